#pragma once
// The edit dialog's rules of VK Shires, without a window: whether the layout
// shows the received exchange as wrong, and the save's check of the received
// report and exchange with what it stores. An Australian call's exchange is
// a shire code, any other call's a CQ zone (1 to 40), as the contest's judge
// takes them (contests/vk/vs_rules.h).
#include <wx/string.h>

#include "edit/editqso_rules.h"

namespace editqso {

// The layout marks the exchange wrong (yellow, a beep): an Australian call's
// code that LookupShire answers -1 for (a code of 3 characters not in the
// table, or a longer text); another call's text that is no zone 1 to 40.
bool VSExchangeShownWrong(const wxString& call, const wxString& exch);

struct VSEditEntry {
    wxString call, rptRcvd, nmbRcvd, mode;
};

// Refused, in this order: a received report that is not 3 digits up to 599
// ("CW ") or 2 up to 59 ("Invalid/none RECEIVED signal report!"); an
// Australian call's code that is not in the shire table ("Invalid worked
// SHIRE code!"); another call's zone outside 1 to 40 ("Invalid worked ZONE
// number!"). Accepted: the report, and the exchange as the log stores it (a
// shire code as typed, a zone as "%.02d", so that the same zone is always the
// same multiplier).
Received CheckVSEditSave(const VSEditEntry& e);

}  // namespace editqso
