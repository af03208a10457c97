/*
 * Judges the received exchange by the worked call: a VK call needs a shire code, another call a
 * zone. The display and the save ask the same helpers, but the save is stricter and returns at its
 * first refusal.
 */
#include "edit/editqso_vs_rules.h"

#include "contests/vk/vs_rules.h"
#include "store/arcall.h"
#include "store/globls.h"
#include "store/shiredb.h"
#include "store/vparse.h"

namespace editqso {

bool VSExchangeShownWrong(const wxString& call, const wxString& exch)
{
    if (arCall(TrimRight(call)).IsVK())
        return LookupShire(TrimRight(exch)) == -1;
    return !VSZoneValid(exch);
}

Received CheckVSEditSave(const VSEditEntry& e)
{
    Received out;
    const bool cw = e.mode == "CW ";
    const wxString rpt = TrimRight(e.rptRcvd);
    if (!vparse::IsNumber(rpt) || rpt.length() != (cw ? 3u : 2u) || vparse::Value(rpt) > (cw ? 599 : 59)) {
        out.refusal = Refusal{"Invalid/none RECEIVED signal report!", Field::RptRcvd};
        return out;
    }
    const wxString exch = TrimRight(e.nmbRcvd);
    if (arCall(TrimRight(e.call)).IsVK()) {
        // Only the answer 1 passes here, while the display marks just -1, so a code can look right
        // in the dialog and still be refused.
        if (LookupShire(exch) != 1) {
            out.refusal = Refusal{"Invalid worked SHIRE code!", Field::NmbRcvd};
            return out;
        }
        out.nmbRcvd = exch;
    } else {
        if (!VSZoneValid(exch)) {
            out.refusal = Refusal{"Invalid worked ZONE number!", Field::NmbRcvd};
            return out;
        }
        out.nmbRcvd = wxString::Format("%.02ld", vparse::Value(wxString(exch).Trim(false)));
    }
    out.rptRcvd = rpt;
    out.rptField = e.rptRcvd;
    return out;
}

}  // namespace editqso
