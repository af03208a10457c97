/*
 * Decides what an edited Polish DX or Russian DX contact stores as received report and number.
 * Both checks trim the texts, capitalize the number and fill one SPUAEditCheck, which ends as
 * accepted, refused or a question. Where a serial or an oblast is expected, the report is read as
 * typed and, if that fails, once more after the report correction. The Polish province path
 * instead reads report and letter as one joined text. The last two functions serve the layout and
 * the fallback country, and share nothing with the checks.
 */
#include "edit/editqso_spua_rules.h"

#include "contests/dx/sp_rules.h"
#include "contests/dx/ua_rules.h"
#include "store/globls.h"
#include "store/vparse.h"

namespace editqso {

namespace {

// The blank in "CW " counts: modes are compared as three-character texts, so "CW" without it would
// be taken for phone.
bool CWMode(const wxString& mode)
{
    return mode == "CW " || mode == "DIG";
}

// A received report as typed: none, or three digits up to 599 (CW, DIG) or two up to 59.
bool ReportOk(const wxString& rpt, const wxString& mode)
{
    // An empty report passes because the readers then store the mode's default, 599 or 59.
    if (rpt.empty())
        return true;
    const bool cw = CWMode(mode);
    // The length is tested besides the value: on phone "059" has the value 59 but is refused for
    // its three digits.
    return vparse::IsNumber(rpt) && rpt.length() == (cw ? 3u : 2u) && vparse::Value(rpt) <= (cw ? 599 : 59);
}

// Report and serial as two texts: the serial digits only, at most the six
// characters the log keeps; written "%.04d".
bool ReadSerial(const wxString& rpt, const wxString& nmb, const wxString& mode, SPUAEditCheck& c)
{
    if (!ReportOk(rpt, mode) || !vparse::IsNumber(nmb) || nmb.length() > DXNmbWidth)
        return false;
    // Written only once both texts have passed, so a failed first read leaves nothing behind for
    // the second.
    c.rptRcvd = rpt.empty() ? wxString(CWMode(mode) ? "599" : "59") : rpt;
    // Four is the least width, not a limit: 5 becomes "0005", 12345 stays "12345".
    c.nmbRcvd = wxString::Format("%.04ld", vparse::Value(nmb));
    return true;
}

// The received-report correction (599 in phone, 59 in CW) and a second read.
template <typename Read>
bool ReadAdjusted(const wxString& rpt, const wxString& mode, SPUAEditCheck& c, Read read)
{
    const wxString adjusted = AdjustRptRcvd(mode, rpt);
    if (adjusted.empty())
        return false;
    // Recorded before the second read, so the correction reaches the field even if that read fails
    // too. On "SSB", "599" becomes "59" and is read again.
    c.rptChanged = true;
    c.rptField = adjusted;
    return read(adjusted);
}

}  // namespace

SPUAEditCheck CheckSPEdit(bool ownInSP, const wxString& rptIn, const wxString& nmbIn, const wxString& mode)
{
    SPUAEditCheck c;
    const wxString rpt = TrimRight(rptIn), nmb = TrimRight(nmbIn).Upper();
    if (ownInSP) {
        const auto read = [&](const wxString& r) { return ReadSerial(r, nmb, mode, c); };
        if (!read(rpt) && !ReadAdjusted(rpt, mode, c, read)) {
            c.refusal.message = "Invalid RECEIVED signal report/exchange!";
            c.refusal.focus = Field::NmbRcvd;
        }
        return c;
    }
    // Here report and letter go in as one text, "59" and "K" as "59K"; SPExch takes them apart
    // again.
    const SPExch exch(false, rpt + nmb, mode);
    if (exch.Check()) {
        c.rptRcvd = rpt.empty() ? exch.GetRst() : rpt;
        c.nmbRcvd = exch.GetNmbr();
        return c;
    }
    // Whatever was typed, a failed exchange sets the report to the mode's default, also when the
    // answer is a refusal.
    c.rptChanged = true;
    c.rptField = mode == "CW " ? "599" : "59";
    const wxString code = exch.GetNmbr();
    // A blank, a number or more than one character is refused outright. A single other character
    // that SPExch did not accept may still be saved after the question.
    if (TrimRight(code).empty() || vparse::IsNumber(code) || code.length() > 1) {
        c.refusal.message = "Invalid Province code!";
        c.refusal.focus = Field::NmbRcvd;
        return c;
    }
    c.question = "Invalid Province!\n\nSave it anyway?";
    c.rptRcvd = c.rptField;
    c.nmbRcvd = code;
    return c;
}

SPUAEditCheck CheckUAEdit(const wxString& ctryStr, const wxString& rptIn, const wxString& nmbIn,
                          const wxString& mode, const CtryRefs& refs)
{
    SPUAEditCheck c;
    const wxString rpt = TrimRight(rptIn), nmb = TrimRight(nmbIn).Upper();
    const wxString ctry = TrimRight(ctryStr);
    // No country: the form of the text (digits a serial, else an oblast).
    const bool russian = ctry.empty() ? !vparse::IsNumber(nmb) : UARussian(ctry, refs);
    const auto read = [&](const wxString& r) {
        if (!russian)
            return ReadSerial(r, nmb, mode, c);
        if (!ReportOk(r, mode) || !UAIsOblast(nmb))
            return false;
        c.rptRcvd = r.empty() ? wxString(CWMode(mode) ? "599" : "59") : r;
        c.nmbRcvd = nmb;
        return true;
    };
    // With both fields empty no read is tried and the question follows at once.
    if (!(rpt + nmb).empty() && (read(rpt) || ReadAdjusted(rpt, mode, c, read)))
        return c;
    c.question = "Invalid RECEIVED signal report and/or Oblast!\n\nSave it anyway?";
    // "Yes" keeps what was typed: the report, or the mode's default, and the text.
    const wxString r = c.rptChanged ? c.rptField : rpt;
    // These texts passed no check, so they are cut to length: "5999" is kept as "599".
    c.rptRcvd = r.empty() ? wxString(CWMode(mode) ? "599" : "59") : r.Left(3);
    c.nmbRcvd = nmb.Left(DXNmbWidth);
    return c;
}

DXCountry SPFallbackCountry(const wxString& choice, const wxString& ctrySP, const wxString& storedCountry,
                            const wxString& storedContnt)
{
    if (choice == "Poland (Eu)") {
        const DXCountry poland = SplitCountryText(ctrySP);
        // The configured country wins; the fixed "Poland", "Eu" serves only when ctrySP yields
        // none.
        if (!poland.country.empty())
            return poland;
        DXCountry c;
        c.country = "Poland";
        c.continent = "Eu";
        return c;
    }
    DXCountry c;
    // The literal name is tested too, so a stored "Poland" counts as Polish even when it does not
    // match ctrySP. A Polish country then gives an empty result, which clears the stored one.
    if (!SPPolish(storedCountry, ctrySP) && TrimRight(storedCountry) != "Poland") {
        c.country = TrimRight(storedCountry);
        c.continent = TrimRight(storedContnt);
    }
    return c;
}

int SPEditListRow(const wxString& nmbRcvd)
{
    const wxString code = TrimRight(nmbRcvd);
    // A stored serial such as "0012" is no province letter and selects the heading.
    if (code.length() != 1)
        return 0;
    // Starts at 1 so that the heading's own first letter cannot match.
    for (int i = 1; i < PolishProvListCount; ++i)
        if (PolishProvList[i].Left(1) == code)
            return i;
    return 0;
}

}  // namespace editqso
