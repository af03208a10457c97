#pragma once
// The edit dialog's rules of Polish DX and Russian DX, without a window: the
// check of the received report and exchange (report and number read as two
// texts, so that report 599 and serial 5 stay apart), the question a refused
// exchange may be saved after, and the country a Polish DX save writes when
// the DXCC table could not be used.
#include <wx/string.h>

#include "contests/dx/dx_rules.h"
#include "edit/editqso_rules.h"

namespace editqso {

// The outcome of a check: accepted (write rptRcvd and nmbRcvd), refused with
// a message, or a question whose "Yes" writes them.
struct SPUAEditCheck {
    Refusal refusal;
    wxString question;            // ask this; "Yes" saves, "No" keeps the dialog open
    wxString rptRcvd, nmbRcvd;    // what the save writes
    bool rptChanged = false;      // the report field was set to rptField
    wxString rptField;
};

// Polish DX. In Poland (ownInSP): report and serial; elsewhere report and
// province letter (capital or not).
SPUAEditCheck CheckSPEdit(bool ownInSP, const wxString& rptRcvd, const wxString& nmbRcvd, const wxString& mode);

// Russian DX: report and oblast from the six Russian entities, report and
// serial from any other; with no country the form is the text's.
SPUAEditCheck CheckUAEdit(const wxString& ctryStr, const wxString& rptRcvd, const wxString& nmbRcvd,
                          const wxString& mode, const CtryRefs& refs);

// Polish DX without a usable DXCC table: the country of the fallback choice
// ("Poland (Eu)" gives the country of ctrySP; "Outside Poland" keeps a stored
// country that is not Polish, else none).
DXCountry SPFallbackCountry(const wxString& choice, const wxString& ctrySP, const wxString& storedCountry,
                            const wxString& storedContnt);

// The row of PolishProvList a stored nmbRcvd selects (0: the heading).
int SPEditListRow(const wxString& nmbRcvd);

}  // namespace editqso
