/*
 * Turns the category, the stored sent number and the typed received exchange into what the Jack
 * Files layout offers, shows and saves, using text alone and no window.
 */
#include "edit/editqso_jf_rules.h"

#include "contests/vk/jf_rules.h"
#include "store/globls.h"
#include "store/vparse.h"

namespace editqso {

wxArrayString JFModes(const wxString& catg)
{
    wxArrayString modes;
    if (catg.Contains("All Mode")) {
        modes.Add("CW ");
        modes.Add("SSB");
        modes.Add("DIG");
    } else if (catg.Contains("CW")) {
        modes.Add("CW ");
    } else if (catg.Contains("SSB")) {
        modes.Add("SSB");
    } else {
        modes.Add("DIG");
    }
    return modes;
}

wxString JFOwnShireShown(const wxString& nmbSent)
{
    return TrimRight(nmbSent.Mid(3));
}

JFReceived CheckJFReceived(const wxString& rptRcvd, const wxString& nmbRcvd, const wxString& mode)
{
    JFReceived r;
    // The number is upper-cased before parsing, so a suffix typed in small letters is stored in
    // capitals.
    const RstSerialSfx parsed(rptRcvd, nmbRcvd.Upper(), mode, 3);
    if (!parsed.valid) {
        r.refusal.message = "Invalid/none RECEIVED signal report/serial number!";
        r.refusal.focus = Field::NmbRcvd;
        return r;
    }
    r.rptRcvd = parsed.rpt;
    r.nmbRcvd = parsed.nmb;
    return r;
}

wxString JFWithShire(const wxString& nmbRcvd, const wxString& code)
{
    // The letters behind the serial go, one at a time from the end.
    wxString t = nmbRcvd;
    // "012AB" becomes "012" before the new code is added; text without a digit is emptied, leaving
    // the code alone.
    while (!t.empty() && (t.Last() < '0' || t.Last() > '9'))
        t.RemoveLast();
    return t + TrimRight(code);
}

}  // namespace editqso
