#pragma once
// Static texts sized to their text as their own font draws it. The toolkit
// sizes a label in the font it had when it was made (and again whenever its
// text is set); a label left smaller than its text wraps it and loses its
// last lines.
#include <wx/string.h>

class wxFont;
class wxPoint;
class wxStaticText;
class wxWindow;

// Sizes t to every line of its text in its font.
void FitLabelToText(wxStaticText* t);

// A new label in `font`, sized to its text.
wxStaticText* NewFittedLabel(wxWindow* parent, const wxString& text, const wxPoint& pos,
                             const wxFont& font);

// Shows text (as written, "&" included) in t in `font`, or in a smaller size,
// down to 7 points, where its widest line would be wider than `room` pixels;
// sizes t to it.
void ShowTextWithin(wxStaticText* t, const wxString& text, const wxFont& font, int room);
