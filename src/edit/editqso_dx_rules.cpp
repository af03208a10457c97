/*
 * Holds the choices that depend on the DX contest code as free functions that keep no state
 * between calls. A received exchange goes through the parser of its contest and comes back as one
 * Received, with either the texts to store or a refusal. The sent exchange has one function for
 * the shown form and another for the stored form, because the two are padded differently.
 */
#include "edit/editqso_dx_rules.h"

#include "config/confg.h"
#include "contests/dx/cx_rules.h"
#include "store/globls.h"
#include "store/vparse.h"

namespace editqso {

using C = ContestCode;

bool IsDXEdit(ContestCode code)
{
    return code == C::OD || code == C::CQ || code == C::CX || code == C::IA || code == C::JA || code == C::AA;
}

Received CheckDXReceived(ContestCode code, const wxString& rptRcvd, const wxString& nmbRcvd,
                         const wxString& mode, bool ownInJA)
{
    Received r;
    // Report and number are joined with no blank between them, so the single-text parsers below
    // must find the split themselves.
    const wxString one = TrimRight(rptRcvd) + TrimRight(nmbRcvd);
    r.rptField = rptRcvd;
    bool ok = false;
    wxString message;
    switch (code) {
    case C::CQ:
    case C::AA: {   // a CQ zone 1 to 40; All Asian DX an age of any value
        const ZoneExch z(one, mode, code == C::CQ);
        ok = z.valid;
        r.rptRcvd = z.rptText;
        r.nmbRcvd = z.numText;
        message = code == C::CQ ? "Invalid RECEIVED Signal Report/CQ Zone!" : "Invalid RECEIVED Signal Report!";
        break;
    }
    case C::JA: {
        const JAExch j(one, mode, ownInJA);
        ok = j.valid;
        r.rptRcvd = j.rptText;
        r.nmbRcvd = j.numText;
        message = "Invalid RECEIVED signal report/exchange!";
        break;
    }
    case C::IA: {
        const IAExch i(one, mode);
        ok = i.valid;
        r.rptRcvd = i.rptText;
        r.nmbRcvd = i.numText.Upper();
        message = "Invalid RECEIVED signal report/exchange!";
        break;
    }
    default: {
        const RstSerial s(rptRcvd, nmbRcvd, mode, 4);
        // The parser's verdict is not enough here: a number field that is blank after trimming is
        // refused as well.
        ok = s.valid && !TrimRight(nmbRcvd).empty();
        r.rptRcvd = s.GetRpt();
        r.nmbRcvd = s.GetNmb();
        message = "Invalid/none RECEIVED signal report/serial number!";
        break;
    }
    }
    // The texts filled in above stay in place on a refusal, so a caller has to test the refusal
    // before using them.
    if (!ok) {
        r.refusal.message = message;
        r.refusal.focus = Field::NmbRcvd;
    }
    return r;
}

wxArrayString DXEditBands(ContestCode code, const wxString& curMode)
{
    // The comparison includes the trailing blank of the stored mode; "CW" without it would get the
    // five-band list.
    if (code == C::AA && curMode != "CW ")
        return wxArrayString(HFBands5Count, HFBands5);
    return wxArrayString(HFBands6Count, HFBands6);
}

wxString DXSentDisplay(ContestCode code, const wxString& nmbSent, int exchNmb, const wxString& ownIaruExch)
{
    wxString t = TrimRight(nmbSent);
    t.Trim(false);
    const long n = vparse::Value(t);
    switch (code) {
    case C::CQ:
    case C::AA: {
        // Padding to two digits guarantees that z[0] and z[1] exist: 14 gives "14" and is shown as
        // "  1 4".
        const wxString z = wxString::Format("%.02ld", n);
        return "  " + wxString(z[0]) + " " + z[1];
    }
    case C::JA: return wxString::Format("%d", exchNmb);
    case C::IA: {
        wxString own = ownIaruExch;
        return own.Trim(true).Trim(false);
    }
    default: return SerialDisplayText(n);
    }
}

wxString DXSentStored(ContestCode code, int exchNmb, const wxString& ownIaruExch)
{
    // Stored with two digits although shown unpadded: 7 is displayed as "7" and saved as "07".
    if (code == C::JA)
        return wxString::Format("%.02d", exchNmb);
    if (code == C::IA)
        return ownIaruExch;
    return wxString();
}

DXCountry EditCountry(const wxString& shown, const wxString& storedCountry, const wxString& storedContnt)
{
    DXCountry c = SplitCountryText(shown);
    // The stored pair is used only when both parts are empty, so country and continent always come
    // from the same source.
    if (c.country.empty() && c.continent.empty()) {
        c.country = TrimRight(storedCountry);
        c.continent = TrimRight(storedContnt);
    }
    return c;
}

wxString DXEditCountryCall(ContestCode code, const wxString& callSign)
{
    const wxString call = TrimRight(callSign);
    if (code != C::CX)
        return call;
    const int slash = call.Find('/');
    if (slash == wxNOT_FOUND)
        return call;
    // Everything after the first slash is compared: "VK4ABC/MM" gives "VK4ABC", while "VK4ABC/P"
    // is returned whole.
    const wxString after = TrimRight(call.Mid(size_t(slash) + 1));
    if (after.empty() || after == "MM" || after == "AE")
        return call.Left(size_t(slash));
    return call;
}

}  // namespace editqso
