#pragma once
// The transverter settings file "trnvtcf.txt" in the program's home folder:
// one line per VHF/UHF band (the first 14 of VHFBands15), six fields each
// ended by ":" -- the band label, the first and second texts, "TRUE" or
// "FALSE" for the check box, the chosen item, the third text. The dialog reads
// its rows into TrnvtRows and saves them through these functions, which need
// no window.
#include <array>

#include <wx/string.h>

constexpr int TrnvtBandCount = 14;
extern const char* const TrnvtFileName;         // "trnvtcf.txt"
extern const char* const TrnvtErrorCaption;     // caption of the refusal and failure messages

struct TrnvtRow {
    wxString first, second;
    bool checked = false;
    wxString choice;
    wxString third;
};
using TrnvtRows = std::array<TrnvtRow, TrnvtBandCount>;

// The file's text: 14 lines, each ended by "\n".
wxString TrnvtFileText(const TrnvtRows& rows);

// The message for the first field the file cannot keep (a ":" or a line
// break would split the line; a character outside Windows-1252 cannot be
// written); empty when every field can be stored.
wxString TrnvtCheck(const TrnvtRows& rows);

struct TrnvtSaveResult {
    bool ok = false;
    wxString message;               // why nothing was written
};
// Checks the rows and replaces folder/"trnvtcf.txt" through a temporary file,
// so a refused or failed save leaves the old file as it was.
TrnvtSaveResult SaveTrnvtFile(const wxString& folder, const TrnvtRows& rows);

// Reads folder/"trnvtcf.txt" (found ignoring case) into rows; lines of bands
// it does not know are passed over. False when there is no such file.
bool LoadTrnvtFile(const wxString& folder, TrnvtRows* rows);
