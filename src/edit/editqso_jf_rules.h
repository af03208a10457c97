#pragma once
// The edit dialog's rules of Jack Files, without a window: the modes the
// layout offers by category, the own shire shown below the sent serial, and
// the save's check of the received exchange with the numbers it stores.
#include <wx/arrstr.h>
#include <wx/string.h>

#include "edit/editqso_rules.h"

namespace editqso {

// {"CW ", "SSB", "DIG"} for a category containing "All Mode"; else {"CW "}
// for one containing "CW"; else {"SSB"} for one containing "SSB"; else {"DIG"}.
wxArrayString JFModes(const wxString& catg);

// The own shire sent: the stored nmbSent from its fourth character on,
// trailing blanks removed.
wxString JFOwnShireShown(const wxString& nmbSent);

// The received report and number: one to three digits of serial followed by
// nothing, "P", "M" or two characters (a VK4 station's shire), upper-cased.
// Refused with "Invalid/none RECEIVED signal report/serial number!" and the
// focus on the received number.
struct JFReceived {
    Refusal refusal;
    wxString rptRcvd, nmbRcvd;
};
JFReceived CheckJFReceived(const wxString& rptRcvd, const wxString& nmbRcvd, const wxString& mode);

// The received number with a shire picked from the list: the number without
// the letters at its end, followed by the code.
wxString JFWithShire(const wxString& nmbRcvd, const wxString& code);

}  // namespace editqso
