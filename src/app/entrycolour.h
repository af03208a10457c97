#pragma once
// The entry-state colour codes of the four entry fields, and the ";COLOUR"
// suffix of the texts shown in the information boxes.
#include <wx/string.h>

struct Rgb {
    unsigned char r = 0, g = 0, b = 0;
    bool operator==(const Rgb& o) const { return r == o.r && g == o.g && b == o.b; }
};

extern const Rgb LightGreenRgb;  // (208, 237, 164)
extern const Rgb LightBlueRgb;   // (180, 210, 255)

// Background and text colour of an entry-state code 0..6; false for any other
// code (nothing is to change).
bool EntryStateColours(int code, Rgb* background, Rgb* text);

// Splits a box text at its first ";": the label before it and the colour name
// after it (empty when there is no ";" or nothing follows it).
void SplitColourSuffix(const wxString& value, wxString* label, wxString* colour);
