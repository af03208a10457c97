#pragma once
// The edit dialog's save check of NZART Memorial and Jock White, without a
// window: the received report (with the report correction), the received
// number, digits only, and for a New Zealand station in Jock White the branch
// after the "/", with what the log stores.
#include <wx/arrstr.h>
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

// The layout's lists. NZART Memorial: 80 m; "CW " alone when the category
// holds "CW Only", "SSB" alone when it holds "Phone Only" or "SSB", else
// both. Jock White: 80 m alone for the category "80m Only", else 80 m and
// 40 m; the modes by the category's text before its first "/" (trailing
// blanks cut): "CW" gives "CW ", "Phone" gives "SSB", any other both.
const wxArrayString& MEModes(const wxString& catgName);
const wxArrayString& JWBands(const wxString& catgName);
const wxArrayString& JWModes(const wxString& catgName);

// Jock White: the received exchange shown for a call that sends no branch
// (the text before its first "/").
wxString JWSerialOnly(const wxString& exch);
// The received exchange after the branch picker chose `branch`: the number
// at the start of the field and the branch, "%03d/%02d" (7 and 12: "007/12").
wxString JWPickedExchange(const wxString& exch, int branch);

}  // namespace editqso
