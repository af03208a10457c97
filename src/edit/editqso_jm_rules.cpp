/*
 * Maps the two halves of a "bands/mode" category to the lists the layout offers, and converts
 * numbers between their stored, shown and typed forms. The mode lists are built on first use and
 * handed out by reference, while the band lists are made anew for each call. The received check
 * runs its parser inside WithCorrection, which supplies the report text to try.
 */
#include "edit/editqso_jm_rules.h"

#include "store/globls.h"
#include "store/vparse.h"

namespace editqso {

wxArrayString JMEditBands(const wxString& catgText)
{
    // BeforeFirst gives the whole text when there is no slash, so a plain "H F" still selects the
    // HF bands.
    const wxString part = catgText.BeforeFirst('/');
    if (part == "All Band")
        return wxArrayString(HFVHFBands21Count, HFVHFBands21);
    if (part == "H F")
        return wxArrayString(HFBands6Count, HFBands6);
    return wxArrayString(VHFBands15Count, VHFBands15);
}

const wxArrayString& JMEditModes(const wxString& catgText)
{
    static const wxArrayString all = [] {
        wxArrayString a;
        for (const char* m : {"CW ", "SSB", "AM ", "FM ", "DIG"})
            a.Add(m);
        return a;
    }();
    static const wxArrayString phone = [] {
        wxArrayString a;
        for (const char* m : {"SSB", "AM ", "FM "})
            a.Add(m);
        return a;
    }();
    // The array copies its strings during construction, so the temporary list may end with this
    // statement.
    static const wxArrayString digital(1, std::initializer_list<wxString>{"DIG"}.begin());
    static const wxArrayString cw(1, std::initializer_list<wxString>{"CW "}.begin());
    const wxString part = TrimRight(catgText.AfterLast('/'));
    // AfterLast also gives the whole text when there is no slash; without this test a bare "Phone"
    // would select the phone modes instead of CW.
    if (catgText.Find('/') != wxNOT_FOUND) {
        if (part == "All Mode")
            return all;
        if (part == "Phone")
            return phone;
        if (part == "Digital")
            return digital;
    }
    return cw;
}

int JMBandItem(const wxArrayString& bands, const wxString& storedBand)
{
    const int row = HFVHFBandRow(storedBand);
    // Rows are compared when the stored band has one; otherwise the trimmed texts must match, and
    // the first match wins.
    for (size_t i = 0; i < bands.size(); ++i)
        if (row >= 0 ? HFVHFBandRow(bands[i]) == row : TrimRight(bands[i]) == TrimRight(storedBand))
            return int(i);
    return wxNOT_FOUND;
}

wxString JMSentLabel(const wxString& nmbSent)
{
    const wxString n = TrimRight(nmbSent);
    if (n.length() > 3)
        return n;
    wxString spaced;
    for (size_t i = 0; i < n.length(); ++i)
        spaced << (i ? " " : "") << n[i];
    return spaced;
}

Received CheckJMReceived(const wxString& rptRcvd, const wxString& nmbRcvd, const wxString& mode)
{
    return WithCorrection(
        rptRcvd, mode,
        [&](const wxString& rpt, Received& r) {
            // This may run a second time with a corrected report, so r is written only after the
            // parser has accepted the text.
            RstSerialSfx parsed(TrimRight(rpt), TrimRight(nmbRcvd).Upper(), mode, 4);
            if (!parsed.valid)
                return false;
            wxString number = parsed.GetNmb();
            // The parser works with four digits, so a serial below 1000 loses its first character:
            // "0012P" becomes "012P", while "1234" stays whole.
            if (vparse::Value(number) < 1000)
                number = number.Mid(1);
            r.nmbRcvd = number;
            r.rptRcvd = parsed.GetRpt();
            return true;
        },
        {"Invalid RECEIVED Signal Report/serial number!", Field::NmbRcvd});
}

}  // namespace editqso
