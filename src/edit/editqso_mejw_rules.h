#pragma once
// The edit dialog's save check of NZART Memorial and Jock White, without a
// window: the received report (with the report correction), the received
// number, digits only, and for a New Zealand station in Jock White the branch
// after the "/", with what the log stores.
#include <wx/string.h>

#include "edit/editqso_rules.h"

namespace editqso {

// The received report must be three digits up to 599 on a mode holding "CW",
// else two up to 59 ("Invalid/none RECEIVED signal report!", focus on the
// report); the received number before any "/" must be digits
// ("Invalid/none RECEIVED serial number!", focus on the number: it is never
// stored as "000"). Jock White, New Zealand call: the branch after the first
// "/" must be 00 or a number of the branch list ("Invalid BRANCH code! Use 00
// for Home"). Stored: "%03d", or "%03d/%02d" with the branch.
Received CheckMEJWReceived(bool jockWhite, const wxString& call, const wxString& rptRcvd,
                           const wxString& nmbRcvd, const wxString& mode);

}  // namespace editqso
