#include "edit/editqso_mejw_rules.h"

#include "store/arcall.h"
#include "store/globls.h"
#include "store/vparse.h"

namespace editqso {

Received CheckMEJWReceived(bool jockWhite, const wxString& call, const wxString& rptRcvd,
                           const wxString& nmbRcvd, const wxString& mode)
{
    const bool cw = mode.Contains("CW");
    Received r = WithCorrection(
        rptRcvd, mode,
        [&](const wxString& rpt, Received& out) {
            const wxString t = TrimRight(rpt);
            if (!vparse::IsNumber(t) || t.length() != (cw ? 3u : 2u) || vparse::Value(t) > (cw ? 599 : 59))
                return false;
            out.rptRcvd = t;
            return true;
        },
        {"Invalid/none RECEIVED signal report!", Field::RptRcvd});
    if (r.refusal.Refused())
        return r;
    const bool branch = jockWhite && arCall(TrimRight(call)).IsZL();
    wxString text = TrimRight(nmbRcvd);
    text.Trim(false);
    const wxString serial = branch ? text.BeforeFirst('/') : text;
    if (!vparse::IsNumber(serial)) {
        r.refusal = {"Invalid/none RECEIVED serial number!", Field::NmbRcvd};
        return r;
    }
    r.nmbRcvd = wxString::Format("%03ld", vparse::Value(serial) % 1000000);
    if (!branch)
        return r;
    const wxString b = TrimRight(text.AfterFirst('/'));
    const long n = vparse::IsNumber(b) ? vparse::Value(b) : -1;
    if (n < 0 || n > 99 || (n != 0 && GetBranchName(int(n)) == "(Unknown)")) {
        r.refusal = {"Invalid BRANCH code! Use 00 for Home", Field::NmbRcvd};
        return r;
    }
    r.nmbRcvd += wxString::Format("/%02ld", n);
    return r;
}

}  // namespace editqso
