#pragma once
// The edit dialog's rules of National Field Day, without a window: what the
// layout shows of the stored numbers and mode, and the save's check of the
// received number and the two suffixes with the numbers it stores.
#include <wx/arrstr.h>
#include <wx/string.h>

#include "edit/editqso_rules.h"

namespace editqso {

// The sixteen long mode names the layout offers (the log stores the first
// three characters of each, its mode code).
const wxArrayString& NFModes();
// The long name to select for a stored mode code; empty when the code is
// not among the sixteen (nothing selected).
wxString NFModeName(const wxString& storedMode);

// The stored sent number as the layout shows it: its number "%.03d" with
// blanks between the first three characters, and its last character (the
// suffix letter, or a digit when it has none) for the suffix field.
struct NFSentShown {
    wxString label, suffix;
};
NFSentShown NFSentDisplay(const wxString& nmbSent);

// What the save checks: the received field (digits and a suffix letter), the
// sent-suffix field, the stored sent number, and whether the station is at
// home (configuration stnLocn 0) or portable/rover.
struct NFEntry {
    wxString rcvd, sentSfx, storedNmbSent;
    bool homeStation = true;
};
// Accepted: the numbers as the log stores them ("%.03d" and the suffix
// letter, upper case). Refused: the message and the field for the focus;
// a number with its suffix longer than the log's field is refused too.
struct NFNumbers {
    Refusal refusal;
    wxString nmbSent, nmbRcvd;
};
NFNumbers CheckNFSave(const NFEntry& e);

}  // namespace editqso
