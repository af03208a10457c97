#pragma once
// What the contests' entry files share: the file's name from the own call,
// the log read in time order, the entrant's texts, and the whole text written
// over the old file in one step. No window header.
#include <vector>

#include <wx/string.h>

#include "store/contact.h"

// The entrant's texts as the dialog holds them, and what the file states
// beside the log.
struct EntrantTexts {
    wxString ownCall;            // the configuration's own call as entered
    wxString catgName;
    bool multiOp = false;
    wxString name, email;
    wxString adrs[5];
    wxString today;              // "DD/MM/YY" (the signature line)
    wxString program = "Tesk Contest Log (Ver 3.10a)";
};

// The entry file's name: the own call up to its first "/", trailing blanks
// removed, + ".TXT". Empty, with `refusal` set, when that is empty or holds a
// character other than a letter, a digit or "-" (the name must stay a file
// of the contest folder).
wxString EntryFileName(const wxString& ownCall, wxString* refusal);

// The live contacts of the folder's log in time order (the Time index); the
// log is closed after. False when it could not be opened (told by the opener).
bool ReadLogInTimeOrder(const wxString& folder, const wxString& label, std::vector<ContactRecord>* out);

// Writes the text (as Windows-1252) to a temporary file in the folder and
// renames it over `path`; the old file stays when anything fails.
bool WriteEntryFile(const wxString& path, const wxString& text);

// "DD/MM/CCYY" of a stored "CCYYMMDD" (empty for a date that is not whole).
wxString EntryDate(const wxString& zDate);

// The hour of a stored time (the number before its first colon).
int EntryHour(const wxString& zTime);

// A number field's value (blank: 0).
long EntryNumber(const wxString& field);

// Blanks appended until the line is `column` characters long; a line already
// that long is left as it is, so a wide cell pushes the rest of the line right
// rather than being cut.
void PadToColumn(wxString& line, size_t column);

// The operators list of a multi-operator entry ("oprtrs.txt" in the contest
// folder, found ignoring case): at most its first 1024 bytes, line ends as
// "\n"; empty when there is none.
wxString ReadOperators(const wxString& folder);
// Replaces it with the text followed by one line end (line ends the text
// ends with are not doubled); false when it could not be written (the old
// list stays).
bool WriteOperators(const wxString& folder, const wxString& text);
