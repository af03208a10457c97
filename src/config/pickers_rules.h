#pragma once
// What the shire picker, the branch picker and the add-prefix dialog decide
// without a window: the rows of the supplied tables, the state a call
// preselects, the picked-codes file, the branch number of a list line, and
// the user's prefix additions to "Prefix2.txt".
#include <vector>

#include <wx/string.h>

// ---- Shire picker --------------------------------------------------------------
// The state choice's row texts ("ACT" ... "NT ", then "All").
extern const char* const ShireStates[9];
// The state a call preselects: the third character of its prefix ("1" ACT ..
// "8" NT), "All" for anything else; "Qld" in Jack Files Memorial.
wxString ShireStateOfCall(const wxString& call, const wxString& contestName);

struct ShireRow {
    wxString state, name, code;   // as stored (code three characters)
};
// The shires of "VKShires" in name or code order, of one state ("All": every
// state). False, with the message to show in *error, when the table is
// missing or cannot be read.
bool ReadShireRows(const wxString& state, bool byCode, std::vector<ShireRow>* rows, wxString* error);
// The picked codes: each line's last three characters, blanks removed at both
// ends, followed by ",".
wxString PickedShiresText(const std::vector<wxString>& lines);
// Writes "slcts.txt" in the folder through a temporary file (no line end).
// False with the message in *error.
bool WritePickedShires(const wxString& folder, const wxString& text, wxString* error);

// ---- Branch picker -------------------------------------------------------------
struct BranchRow {
    wxString name, number;   // as stored ("Nmbr" right-aligned, three characters)
};
bool ReadBranchRows(bool byNumber, std::vector<BranchRow>* rows, wxString* error);
// The branch number at the end of a list line: its last three characters read
// as a decimal number (leading blanks skipped).
int BranchNumberOfLine(const wxString& line);

// ---- Add prefix ------------------------------------------------------------------
// The typed prefix: trimmed, upper-cased. False with the message when it is
// empty, longer than 8 characters or holds ":" or a control character.
bool CheckNewPrefix(const wxString& typed, wxString* prefix, wxString* error);
// The entity list of the DXCC table in name order: "Name (Co);  itu;  cq",
// once per entity and continent.
std::vector<wxString> DxccEntityList();
// The record line of a prefix for a list entry; latd/longd given when the
// entity was found in the table by its name.
wxString PrefixRecordLine(const wxString& prefix, const wxString& entry, bool found, const wxString& latd,
                          const wxString& longd);
// The position of an entity, found in the DXCC table by its name.
bool DxccEntityPosition(const wxString& name, wxString* latd, wxString* longd);
// The new text of "Prefix2.txt" with the record line added: a file shorter
// than 50 bytes starts anew with its header; the line goes before the
// end-of-data line (an end line is added when the file has none); every
// other line is kept.
wxString InsertPrefixRecord(const wxString& oldText, bool fileShort, const wxString& record);
// The whole save in the home folder: "dxtemp.txt" is written and renamed over
// "Prefix2.txt". False with the message when a file cannot be read or written
// ("Prefix2.txt" is then unchanged).
bool AddUserPrefix(const wxString& prefix, const wxString& entry, wxString* error);
