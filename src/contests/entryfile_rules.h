#pragma once
// What the contests' entry files share: the file's name from the own call,
// the log read in time order, the entrant's texts, and the whole text written
// over the old file in one step. No window header.
#include <functional>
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
// The same contacts in the same order, each read into one record with only
// the fields given (ContactFields bits; the others empty) and handed to
// `each`, for a count that needs no copy of the log. False when the log could
// not be opened; it is closed after.
bool ForEachLogContact(const wxString& folder, const wxString& label, unsigned fields,
                       const std::function<void(const ContactRecord&)>& each);

// Writes the text (as Windows-1252) to a temporary file in the folder and
// renames it over `path`; the old file stays when anything fails.
bool WriteEntryFile(const wxString& path, const wxString& text);

// "DD/MM/CCYY" of a stored "CCYYMMDD" (empty for a date that is not whole).
wxString EntryDate(const wxString& zDate);

// The hour of a stored time (the number before its first colon).
int EntryHour(const wxString& zTime);

// A number field's value (blank: 0).
long EntryNumber(const wxString& field);

// Whether a stored contact counts in a claim: in an entry file's or a
// Cabrillo file's contacts, points, multipliers and score, as on the main
// window. It counts when its contest's rules scored it, so that its Points
// field holds a number ("0" included: a counted contact that earns nothing
// itself, as one in the own country of CQ WorldWide). Every judge leaves
// Points blank on a contact it does not count: a repeat, an invalid
// contact, an exchange that earns nothing (a VK Shires code not in the shire
// table), a band the contest does not count.
bool ClaimCounts(const wxString& points);

// The entrant's lines of a summary page: "Callsign:" with the call given,
// "Name:", then "Address:" and the five address lines, empty ones included.
wxString EntrantSummaryLines(const wxString& call, const EntrantTexts& entrant);

// Address lines on one line: those that are not empty, trailing blanks
// removed, joined by ", " in their order, so an empty line leaves no comma.
wxString JoinedAddress(const wxString* lines, size_t count);

// The worked operator's name of a stored "letter: name" field: the text after
// the first ":", blanks removed at both ends (the whole field, trimmed, when
// it holds no ":").
wxString EntryNameText(const wxString& storedName);

// Appends the text at the column of a fixed-column line: blanks up to the
// column, or one blank when the line already reaches it, so that a wide cell
// pushes the rest of the line right and never runs into the next.
void AppendAtColumn(wxString& line, size_t column, const wxString& text);

// One contact's line of a paged log and what it adds to its page's total.
struct PagedLine {
    wxString text;
    long points = 0;
};
// The log part of an entry file on pages of 57 lines: the heading (its lines
// and the empty line after them, counted as 4), the lines with an empty line
// after every fifth contact (the count runs on across pages), each full page
// closed by its number and points total, a form feed and the heading again;
// the last page that holds a contact is filled with empty lines and closed
// the same way, without a line end after its footer.
wxString PagedEntryLog(const std::vector<PagedLine>& lines, const wxString& heading);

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

// The counted form of "oprtrs.txt" some entry files keep: a first line of
// two-digit counts three blanks apart ("%02d   %02d   ..."), then the lines of
// each group in turn, as many as its count. A group is a multi-line box (its
// lines) or a one-line field (0 or 1 line).
using OperatorGroups = std::vector<std::vector<wxString>>;

// Reads `groups` groups. Every line loses its line end ("\n" or "\r\n") and
// nothing else, and is cut to 254 characters; a group whose count runs past
// the file's end gets the lines there are. Groups the caller does not show
// are still read, so the groups after them stay in step. All empty when the
// file is missing.
OperatorGroups ReadCountedOperators(const wxString& folder, size_t groups);
// Rewrites the file from the groups (counts line, then each line followed by
// "\n"); false when it could not be written (the old file stays).
bool WriteCountedOperators(const wxString& folder, const OperatorGroups& groups);
// A box's lines as the counted file keeps them: its text without trailing
// blanks split at line ends; none when that is empty.
std::vector<wxString> BoxLines(const wxString& text);
// A one-line field as a group: none when it is empty after trailing blanks
// are removed, else the field as typed.
std::vector<wxString> FieldLines(const wxString& text);
// A group read back into a box: lines without trailing blanks, empty ones
// left out, joined by "\n".
wxString BoxText(const std::vector<wxString>& lines);
