#pragma once
// What the configuration dialog's contest options decide without a window:
// the station's location classes from its home country and call, the
// typed-field rules of the number fields, and the texts the option controls
// start with. The dialog (confg_options.cpp) shows the answers.
#include <wx/string.h>

#include "config/confg.h"

// Location classes from the home country as shown ("Name (Co)", trailing
// blanks removed) and the cached DXCC names of the record copy.
// ARRL Intnl DX: 2 Canada, 1 USA, 0 other.
int ArrlIntlClass(const wxString& country, const CnfgRec& rec);
// ARRL 10-Meter: 3 Mexico, 2 Canada, 1 USA (Alaska and Hawaii too), -1 mobile, 0 other.
int Arrl10Class(const wxString& country, const CnfgRec& rec);
// Japan Intnl DX: 1 in Japan (or a "JD" call), else 0.
int JapanClass(const wxString& country, const wxString& call, const CnfgRec& rec);
// Russian DX: 1 European Russia or Kaliningrad, 2 Franz Josef Land, 3 Malyj
// Vysotskij, 4 Asiatic Russia, 5 Antarctic station, 0 elsewhere.
int RussianArea(const wxString& country, const CnfgRec& rec);
// All Asian DX: 2 Japan (or a "JD" call), 1 elsewhere in Asia, 0 outside Asia.
int AsiaClass(const wxString& country, const wxString& call, const CnfgRec& rec);
// A call with a prefix that is a New Zealand call.
bool IsZLStation(const wxString& call);
// The Russian DX location radio's rows (other, European Russia, Franz Josef
// and Malyj Vysotskij, Asiatic Russia) as ownInUA codes, and back (-1: no row).
int UARowToArea(int row);
int UAAreaToRow(int area);

// The oblast code of an oblast answer "Name [XX] (Co) ": the two characters
// after its first "[", empty without one.
wxString OblastCodeOf(const wxString& answer);

// The rule of a typed number field (identifiers 6074 to 6080): the text to
// write back (trailing blanks cut, upper case) and whether the bell rings.
struct EntryTextRule {
    wxString text;
    bool bell = false;
    bool write = true;   // false: the field keeps its text
};
EntryTextRule ApplyEntryTextRule(int id, const wxString& typed, int arrlLocn);

// The home shire of a VK Shires home station read from "shires.txt": its
// first three characters.
wxString HomeShireText(const wxString& fileText);

// The text the shires field shows after the picker saved: a VK Shires home
// station takes the picked text; everyone else appends it to the field (with
// "," between when the field is not empty and does not already end with one).
wxString MergePickedShires(const wxString& field, const wxString& picked, bool replace);

// The leading number of a text (atoi): 0 without one.
int LeadingNumberOf(const wxString& text);
