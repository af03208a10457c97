#pragma once
// The activated-shire file "shires.txt" of a contest folder, as the Jack Files
// and VK Shires modules read it, and the activated-shire list each of them
// keeps for its choice. No window header.
//
// The file holds shire codes separated by any run of blanks, ",", ";" or
// ":"; a line end (LF, or CR LF) separates codes too, so a file written one
// code a line reads as those codes, and so does any other control character
// (a tab, NUL bytes): a code never holds one. Only the first 1024 bytes are read. Codes
// are upper-cased; a code longer than three characters does not fit the
// configuration's activated shire and is left out. At most 20 codes are kept,
// in file order. An existing file that holds no code gives one empty code.
#include <string>
#include <vector>

#include <wx/string.h>

constexpr int ActivatedShireMax = 20;        // codes kept from the file
constexpr size_t ShiresFileReadLimit = 1024; // bytes read from the file
constexpr size_t ActivatedShireCodeMax = 3;  // characters of a code that is kept

// The codes of the file's text (its first bytes, as read).
std::vector<wxString> ParseActivatedShires(const std::string& bytes);

struct ShiresFileRead {
    enum Outcome { Missing, Read, Unreadable };
    Outcome outcome = Missing;
    std::vector<wxString> codes;   // Read: at least one (perhaps the empty code)
    wxString error;                // Unreadable: what went wrong, for a message
};

// Reads "shires.txt" of the folder (found ignoring case): a missing file is
// not an error and gives no code.
ShiresFileRead ReadShiresFile(const wxString& folder);

// The list behind an activated-shire choice: 20 entries, each "  " (two
// blanks) until a code is read into it, kept for the life of its owner. A
// read puts the codes into entries 0, 1, ... and the entries past them keep
// what they held but are not offered.
class ActivatedShireList {
public:
    ActivatedShireList();

    // Reads the folder's file. A missing or unreadable file leaves the entries
    // as they were and offers none. Returns the read for its error text.
    ShiresFileRead Load(const wxString& folder);

    // The codes the last read gave (what the choice offers).
    int Count() const { return count_; }
    std::vector<wxString> Offered() const;
    const wxString& Entry(int i) const { return entries_[i]; }

    // The choice's selection for the activated shire: the offered code equal
    // to `actvShire` ignoring case; when there is none, entry 0, and
    // `actvShire` becomes it (empty when nothing is offered). Returns the
    // index selected, -1 when nothing is offered.
    int Select(wxString& actvShire) const;

private:
    wxString entries_[ActivatedShireMax];
    int count_ = 0;
};
