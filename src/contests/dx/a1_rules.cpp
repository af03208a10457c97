/*
 * Sorts the worked station into region, state, number or unknown with ARSenderOf and lets that
 * class decide what exchange is accepted, what is stored and what the contact earns. The check and
 * the warning classify from the setup's country text at entry. Build, validity and scoring
 * classify from the record's Country and Contnt, so both must be filled before BuildA1 runs.
 * A1Contest hands the check, build, validity and scoring functions over as one row. The other
 * functions turn country and exchange texts into names, pick lists and labels, and keep no state.
 */
#include "contests/dx/a1_rules.h"

#include "store/globls.h"
#include "store/vparse.h"

wxString A1Region(const wxString& text)
{
    // The match is case-sensitive and the first hit in this order wins: "59R2" gives "R2", and a
    // text holding both R1 and R3 gives "R1".
    for (const char* r : {"R1", "R2", "R3"})
        if (text.Contains(r))
            return r;
    return wxString();
}

EntryCheck CheckA1Entry(const EntryValues& e, const DXSetup& s)
{
    EntryCheck check;
    const ARSender who = ARSenderOf(ARSavedCountryText(s.ctryText), s.refs, true);
    // A mobile that did send a region still goes on to the length test below, so its text is
    // refused too when the record would cut it.
    if (who == ARSender::Region && A1Region(DXTrim(e.rcvd)).empty())
        check.RcvdError("ERR: Must be R1, R2, or R3!");
    // An exchange the record cannot keep whole would be stored cut.
    else if (!DXRcvdKeptWhole(ContestCode::A1, e, s))
        check.RcvdError("ERR: Invalid/NO Rcvd Report/exchange!");
    CheckDXCallAndSent(e, check);
    return check;
}

wxString A1ExchangeWarning(const EntryValues& e, const DXSetup& s)
{
    const wxString text = ARSavedCountryText(s.ctryText);
    if (ARSenderOf(text, s.refs, true) == ARSender::Region)
        return wxString();
    return ARExch(text, e.rcvd, e.mode, true, s.refs).Check() ? wxString()
                                                              : wxString("ERR: Invalid/NO Rcvd Report/exchange!");
}

bool A1Valid(const ContactRecord& c, const DXSetup& s)
{
    const wxString text = ARCountryText(c.Country, c.Contnt);
    const wxString rcvd = DXTrim(c.nmbRcvd);
    // A sender of unknown country takes the default branch: with an acceptable report and a number
    // it is valid here, and ScoreA1 then gives it "0" points.
    switch (ARSenderOf(text, s.refs, true)) {
    case ARSender::Region: return !A1Region(rcvd).empty();
    case ARSender::State: return ARStoredReportOk(c.rptRcvd, c.Mode) && ARStateCodeOk(rcvd, text, s.refs);
    default: return ARStoredReportOk(c.rptRcvd, c.Mode) && vparse::IsNumber(rcvd);
    }
}

namespace {

// The name of the row whose code (the first `width` characters) is the code,
// in either spelling; "(Unknown)" when none.
wxString RowName(const wxString* rows, int count, const wxString& code, size_t width)
{
    const wxString canon = ARCanonCode(code);
    // The search starts at row 1, so row 0 is never matched.
    for (int i = 1; i < count; ++i)
        if (ARCanonCode(DXTrim(rows[i].Left(width))) == canon) {
            wxString name = rows[i].Mid(width);
            return name.Trim(true).Trim(false);
        }
    return "(Unknown)";
}

}  // namespace

wxString A1StateName(const wxString& countryText, const wxString& exch, const CtryRefs& refs)
{
    const wxString text = DXTrim(exch);
    // Digits typed ahead of the code are dropped: "599CA" leaves "CA".
    const wxString code = text.substr(vparse::LeadingDigits(text).length());
    const wxString country = DXTrim(countryText);
    // A blank country has to stop here, because it would equal an entity text in refs that is
    // blank as well.
    if (country.empty())
        return wxString();
    if (country == DXTrim(refs.ctryW))
        return code.length() == 2 ? RowName(USStateList, USStateListCount, code, 2) : wxString();
    if (country == DXTrim(refs.ctryVE)) {
        // Codes of two and of three letters share a column three characters wide, which RowName
        // trims before it compares.
        if (code.length() == 2 || code == "NWT" || code == "PEI")
            return RowName(VEProvinceList, VEProvinceListCount, code, 3);
        return wxString();
    }
    if (country == DXTrim(refs.ctryXE)) {
        if (code.length() == 3 || code == "DF")
            return RowName(MexStateList, MexStateListCount, code, 3);
        return wxString();
    }
    return wxString();
}

A1List A1ListFor(const wxString& countryText, const CtryRefs& refs)
{
    const wxString country = DXTrim(countryText);
    if (country.empty())
        return {};
    if (country == DXTrim(refs.ctryW) || country.Contains("Alaska") || country.Contains("Hawaii"))
        return {USStateList, USStateListCount};
    if (country == DXTrim(refs.ctryVE))
        return {VEProvinceList, VEProvinceListCount};
    if (country == DXTrim(refs.ctryXE))
        return {MexStateList, MexStateListCount};
    return {};
}

wxString A1SerialLabel(long serial)
{
    if (serial > 999)
        return wxString::Format("%.04ld", serial);
    // A negative serial is shown as 0; 7 becomes "007" and then "0 0 7".
    const wxString digits = wxString::Format("%.03ld", serial < 0 ? 0 : serial);
    return wxString(digits[0]) + " " + digits[1] + " " + digits[2];
}

namespace {

void BuildA1(const EntryValues& e, const DXSetup& s, ContactRecord& rec)
{
    rec.nmbSent = s.arrlLocn != 0 ? DXTrim(s.ownState) : wxString::Format("%.03d", s.serial);
    rec.rptSent = e.sent;
    const wxString text = ARCountryText(rec.Country, rec.Contnt);
    if (ARSenderOf(text, s.refs, true) == ARSender::Region) {
        rec.rptRcvd = ARExch(text, e.rcvd, e.mode, true, s.refs).GetRst();
        // The whole trimmed text is kept, not the region alone, so A1Valid and ScoreA1 each take
        // the region out of it again with A1Region.
        rec.nmbRcvd = DXTrim(e.rcvd);
        return;
    }
    ARFillReceived(text, e.rcvd, e.mode, true, s.refs, rec);
}

void ScoreA1(const ContactRecord& c, const DXSetup& s, DXLogState& before, DXVerdict& v)
{
    const wxString text = ARCountryText(c.Country, c.Contnt);
    const ARSender who = ARSenderOf(text, s.refs, true);
    // A station of no known country earns nothing (AREarningOf).
    if (who == ARSender::Unknown) {
        v.points = "0";
        v.nCtry = "U";
        return;
    }
    v.points = c.Mode.StartsWith("C") ? "4" : "2";
    // The mode goes into the state and region keys, and keys are compared whole, so it is brought
    // to the fixed width of three characters first.
    const wxString mode = PaddedText(c.Mode, 3);
    switch (who) {
    case ARSender::Unknown: break;
    case ARSender::State: v.nPref = DXNewPref(ARStateKey(c.nmbRcvd, mode), before); break;
    case ARSender::Region: v.nPref = DXNewPref(ARStateKey(A1Region(c.nmbRcvd), mode), before); break;
    case ARSender::Number:
        // nCtry stays blank when a valid earlier contact in this mode already holds the country's
        // mark.
        if (!before.HasCountryInMode(DXTrim(c.Country), mode))
            v.nCtry = "Y";
        break;
    }
}

}  // namespace

const DXContest& A1Contest()
{
    // Built once, on the first call; later calls return the same object, so a reference to it
    // stays good.
    static const DXContest row = [] {
        DXContest r;
        r.code = ContestCode::A1;
        r.saveLabel = "TeskFrame::SaveA1Contact";
        r.bandAndMode = true;
        r.perBandTimeOrder = false;
        r.check = CheckA1Entry;
        r.build = BuildA1;
        r.valid = A1Valid;
        r.score = ScoreA1;
        return r;
    }();
    return row;
}
