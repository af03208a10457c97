/*
 * Checks and builds the exchanges of the two New Zealand contests and picks their band and mode
 * lists. A received exchange is tested in order: report, serial, then the branch when Jock White
 * is worked with a New Zealand call; the first failure ends the check. The lists are built once
 * and shared by reference.
 */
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
            // CW needs exactly three digits up to 599, other modes exactly two up to 59; "59"
            // therefore fails in CW.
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
    // Without a branch the whole text must be a number, so a slash is not cut off here but makes
    // the serial fail.
    const wxString serial = branch ? text.BeforeFirst('/') : text;
    if (!vparse::IsNumber(serial)) {
        r.refusal = {"Invalid/none RECEIVED serial number!", Field::NmbRcvd};
        return r;
    }
    // At least three digits, at most six: 7 is stored as "007", and 1234567 keeps its last six
    // digits, "234567".
    r.nmbRcvd = wxString::Format("%03ld", vparse::Value(serial) % 1000000);
    if (!branch)
        return r;
    const wxString b = TrimRight(text.AfterFirst('/'));
    // Text that is no number becomes -1, so the range test below refuses it together with negative
    // values.
    const long n = vparse::IsNumber(b) ? vparse::Value(b) : -1;
    // 0 stands for Home and skips the name lookup; other codes up to 99 need a known branch name.
    if (n < 0 || n > 99 || (n != 0 && GetBranchName(int(n)) == "(Unknown)")) {
        r.refusal = {"Invalid BRANCH code! Use 00 for Home", Field::NmbRcvd};
        return r;
    }
    // Serial 7 with branch 5 is stored as "007/05".
    r.nmbRcvd += wxString::Format("/%02ld", n);
    return r;
}

namespace {

const wxArrayString& CWOnly()
{
    static const wxArrayString a = ModeList({"CW "});
    return a;
}
const wxArrayString& SSBOnly()
{
    static const wxArrayString a = ModeList({"SSB"});
    return a;
}
const wxArrayString& CWAndSSB()
{
    static const wxArrayString a = ModeList({"CW ", "SSB"});
    return a;
}

}  // namespace

const wxArrayString& MEModes(const wxString& catgName)
{
    if (catgName.Contains("CW Only"))
        return CWOnly();
    if (catgName.Contains("Phone Only") || catgName.Contains("SSB"))
        return SSBOnly();
    return CWAndSSB();
}

const wxArrayString& JWBands(const wxString& catgName)
{
    static const wxArrayString one(Band80mCount, Band80m);
    static const wxArrayString two(Bands80m40mCount, Bands80m40m);
    // The whole category text must match here, unlike the partial matches used for the modes.
    return catgName == "80m Only" ? one : two;
}

const wxArrayString& JWModes(const wxString& catgName)
{
    // Only a category with a slash names a mode in front of it; without one both modes are
    // offered.
    if (!catgName.Contains("/"))
        return CWAndSSB();
    const wxString mode = TrimRight(catgName.BeforeFirst('/'));
    if (mode == "CW")
        return CWOnly();
    if (mode == "Phone")
        return SSBOnly();
    return CWAndSSB();
}

wxString JWSerialOnly(const wxString& exch)
{
    return exch.BeforeFirst('/');
}

wxString JWPickedExchange(const wxString& exch, int branch)
{
    wxString text = exch;
    text.Trim(false);
    // Only the digits at the start are kept, so " 12/03" with branch 5 gives "012/05".
    return wxString::Format("%03ld/%02d", vparse::Value(vparse::LeadingDigits(text)) % 1000000, branch);
}

}  // namespace editqso
