#pragma once
// Activated locators of a contest folder: the file "loctrs.txt", one line of
// entries separated by ";". An entry is a 4, 6 or 8-character locator, or an
// 8-character locator computed from a "(lat,lon)" pair followed by that pair
// as typed: QF22PE;QF22PF70(-37.79,145.31). No window code here; the dialogs
// (app/kit/loctrs_dialog.h) and the configuration dialog fill their fields
// from it.
#include <wx/arrstr.h>
#include <wx/string.h>

// folder + "/loctrs.txt".
wxString LoctrsFilePath(const wxString& folder);

struct LoctrsLine {
    bool ok = false;    // the file was read and its first line is not empty
    wxString line;      // the first line, trailing blanks removed
};
// Reads the stored line (any length; "\r\n" line ends accepted).
LoctrsLine ReadLoctrsLine(const wxString& folder);

// The stored line as the dialogs show it: one entry a line, a pair entry as
// "(lat,lon) --> for info: LOCATOR", each line ending in "\n"...
wxString LoctrsMultiLineText(const wxString& line);
// ...or, for a single-line field, the entries joined with "," with a pair
// entry shown as its "(lat,lon)" text only.
wxString LoctrsSingleLineText(const wxString& line);

// The stored locators without their pair texts, upper-cased, in stored order.
// False (list empty) when the file is missing or cannot be read.
bool GetLoctrs(const wxString& folder, wxArrayString& list);
// The same reading at most maxBytes bytes of the file.
bool GetLoctrs(const wxString& folder, wxArrayString& list, size_t maxBytes);

// The longest locator list a save takes, counted as the single-line field
// shows it (entries joined with ",", pairs as their "(lat,lon)" text).
constexpr size_t LoctrsMaxLength = 255;

struct LoctrsSaveResult {
    bool ok = true;
    bool writeFailed = false;   // the entries were valid but the file could not be written
    bool tooLong = false;       // the list is, or would become, longer than LoctrsMaxLength
    wxString error;             // the offending entry, what could not be written, or
                                // (tooLong) the message that says so
    wxString line;              // the new stored line
};
// The input of a multi-line list: its lines, trailing blanks removed, each cut
// after its first ")" when it holds "(" and ")" (dropping the " --> for info:"
// tail the list shows), joined with ",".
wxString LoctrsInputFromLines(const wxString& text);
// Validates input (entries separated by ",") and writes the file: merge adds
// the entries to those stored, else they replace them. On a format error the
// bell rings, the file is not touched and error holds the offending entry.
// A "(lat,lon)" pair is stored as checked: each half without trailing blanks.
// Input longer than LoctrsMaxLength, or a merge that would make the list
// longer, is refused whole (never cut) with tooLong and the message for the
// user in error; nothing rings and the file is not touched. The file is
// replaced through a temporary file; a failed write is reported in the result.
LoctrsSaveResult SaveLoctrsText(const wxString& folder, const wxString& input, bool merge);
