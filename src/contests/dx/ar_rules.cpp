/*
 * Judges, stores and scores one International DX contact, and keeps the list of states and
 * provinces still to work. ARContest hands its caller one row of functions: CheckAREntry tests the
 * typed fields, BuildAR fills the record, ARValid decides whether it counts and ScoreAR sets its
 * points and marks. BuildAR needs Country and Contnt already in the record, because the received
 * text is parsed against them. A nonzero arrlLocn selects the W/VE side throughout.
 */
#include "contests/dx/ar_rules.h"

#include "store/globls.h"
#include "store/vparse.h"

wxString ARCountryText(const wxString& country, const wxString& contnt)
{
    const wxString name = DXTrim(country);
    if (name.empty())
        return wxString();
    return name + " (" + DXTrim(contnt) + ")";
}

wxString ARSavedCountryText(const wxString& ctryText)
{
    const DXCountry c = SplitCountryText(ctryText);
    return ARCountryText(DXTrim(c.country.Left(DXCountryWidth)), DXTrim(c.continent.Left(DXContntWidth)));
}

bool ARReportOk(const wxString& rcvd, const wxString& mode)
{
    const bool cw = vparse::IsCWMode(mode);
    const wxString digits = vparse::LeadingDigits(DXTrim(rcvd));
    if (digits.empty())
        return true;
    // The whole run of leading digits is tested, so on phone "59NY" passes with "59" while "599NY"
    // fails on its length.
    return digits.length() == (cw ? 3u : 2u) && vparse::Value(digits) <= (cw ? 599 : 59);
}

void ARFillReceived(const wxString& countryText, const wxString& rcvd, const wxString& mode, bool tenMetre,
                    const CtryRefs& refs, ContactRecord& rec)
{
    const ARExch exch(countryText, rcvd, mode, tenMetre, refs);
    if (exch.Check()) {
        rec.rptRcvd = exch.GetRst();
        rec.nmbRcvd = exch.GetNmbr();
        return;
    }
    const wxString text = DXTrim(rcvd);
    const bool cw = vparse::IsCWMode(mode);
    size_t report = vparse::LeadingDigits(text).length();
    // Reached only when the parser refused the text. In CW "59912345" splits into "599" and
    // "12345", but "5994" is not longer than four and stays whole as the report, leaving the
    // number empty.
    if (report == text.length() && report > 4)
        report = cw ? 3 : 2;
    rec.rptRcvd = report == 0 ? wxString(cw ? "599" : "59") : text.Left(report);
    rec.nmbRcvd = text.substr(report);
}

// Looser than ARReportOk on length: a stored "59" passes in CW here, though the typed check wants
// three digits.
bool ARStoredReportOk(const wxString& rptRcvd, const wxString& mode)
{
    const wxString rpt = DXTrim(rptRcvd);
    if (rpt.empty())
        return true;
    const bool cw = vparse::IsCWMode(mode);
    return vparse::IsNumber(rpt) && rpt.length() <= (cw ? 3u : 2u) && vparse::Value(rpt) <= (cw ? 599 : 59);
}

wxString ARStateKey(const wxString& code, const wxString& bandOrMode)
{
    wxString c = DXTrim(code);
    c.Trim(false);
    // The padding puts the band or mode at the eighth character, so the code can be read back from
    // the front of a stored nPref.
    return DXPrefKey(PaddedText(ARCanonCode(c), 7) + bandOrMode);
}

AREarning AREarningOf(const wxString& countryText, const DXSetup& s, bool tenMetre)
{
    const ARSender who = ARSenderOf(countryText, s.refs, tenMetre);
    // An Unknown sender is not State, so it is taken as the rest of the world: refused when the
    // own station is there too, and Nothing for a W/VE station.
    if (!tenMetre && !DXCrossesBorder(who == ARSender::State, s.arrlLocn != 0))
        return AREarning::Refused;
    return who == ARSender::Unknown ? AREarning::Nothing : AREarning::Scores;
}

bool ARValid(const ContactRecord& c, const DXSetup& s)
{
    const wxString text = ARCountryText(c.Country, c.Contnt);
    if (AREarningOf(text, s, false) == AREarning::Refused)
        return false;
    if (s.arrlLocn != 0)
        return true;
    const wxString code = DXTrim(c.nmbRcvd);
    return code.length() >= 2 && ARStateCodeOk(code, text, s.refs);
}

EntryCheck CheckAREntry(const EntryValues& e, const DXSetup& s)
{
    EntryCheck check;
    const ARExch exch(ARSavedCountryText(s.ctryText), e.rcvd, e.mode, false, s.refs);
    // An exchange the record cannot keep whole is refused as one the
    // exchange's parse refuses: it would be stored cut.
    const bool tooLong = !DXRcvdKeptWhole(ContestCode::AR, e, s);
    if (!exch.Check() || tooLong) {
        // On the DX side a refused exchange with a good report that fits the record raises no
        // error here; ARValid then decides whether it counts.
        if (s.arrlLocn != 0)
            check.RcvdError("ERR: Invalid/NO Rcvd Report/exchange!");
        else if (tooLong || !ARReportOk(e.rcvd, e.mode))
            check.RcvdError("ERR: Invalid Rcvd Report!");
    }
    CheckDXCallAndSent(e, check);
    return check;
}

wxString StateProvName(const wxString& exch)
{
    const wxString text = DXTrim(exch);
    wxString code = DXTrim(text.substr(vparse::LeadingDigits(text).length()).Left(3));
    // Two-letter codes get a blank to match the three-character column of the list: "599NY" gives
    // "NY", then "NY ". A single letter stays short and returns no name.
    if (code.length() == 2)
        code += " ";
    if (code.length() != 3)
        return wxString();
    const wxString canon = ARCanonCode(DXTrim(code));
    for (int i = 1; i < StateProvListCount; ++i) {
        const wxString row = StateProvList[i];
        if (ARCanonCode(DXTrim(row.Left(3))) == canon) {
            wxString name = row.Mid(3);
            return name.Trim(true).Trim(false);
        }
    }
    return "(Unknown)";
}

ARToWork ARToWorkStart()
{
    ARToWork w;
    w.list = StateProvCodes;
    return w;
}

bool ARIsProvince(const wxString& nPref)
{
    return CodeInCodes(ARCanonCode(DXTrim(nPref.Left(3))), VEProvinceCodes);
}

void ARStrikeWorked(ARToWork& w, const wxString& nPref)
{
    const wxString code = ARCanonCode(DXTrim(nPref.Left(3)));
    if (code.empty())
        return;
    const wxString token = code + " ";
    for (size_t at = w.list.find(token); at != wxString::npos; at = w.list.find(token, at + 1)) {
        // The match must start a code, otherwise the tail of a longer code would be cut out. The
        // count drops only with an erased code, so striking the same one twice changes nothing.
        if (at == 0 || w.list[at - 1] == ' ') {
            w.list.erase(at, token.length());
            (ARIsProvince(nPref) ? w.provinces : w.states) -= 1;
            return;
        }
    }
}

namespace {

void BuildAR(const EntryValues& e, const DXSetup& s, ContactRecord& rec)
{
    rec.nmbSent = s.arrlLocn != 0 ? DXTrim(s.ownState) : wxString::Format("%ld", s.txPower);
    rec.rptSent = e.sent;
    ARFillReceived(ARCountryText(rec.Country, rec.Contnt), e.rcvd, e.mode, false, s.refs, rec);
}

void ScoreAR(const ContactRecord& c, const DXSetup& s, DXLogState& before, DXVerdict& v)
{
    // A station of no known country earns nothing (AREarningOf): only the
    // W/VE side scores it at all, ARValid refusing it on the DX side.
    if (DXTrimmedView(c.Country).empty()) {
        v.points = L"0";
        v.nCtry = L"U";
        return;
    }
    v.points = L"3";
    if (s.arrlLocn != 0) {
        // A contact with continent "Mb" keeps its 3 points but gets no country mark.
        if (!DXIs(DXTrim(c.Contnt), L"Mb"))
            v.nCtry = DXCountryMark(c, before);
    } else {
        // The key includes the band, so the same state can be new again on another band.
        v.nPref = DXNewPref(ARStateKey(c.nmbRcvd, c.Band), before);
    }
}

}  // namespace

const DXContest& ARContest()
{
    static const DXContest row = [] {
        DXContest r;
        r.code = ContestCode::AR;
        r.saveLabel = "TeskFrame::SaveARContact";
        r.perBandTimeOrder = false;
        r.check = CheckAREntry;
        r.build = BuildAR;
        r.valid = ARValid;
        r.score = ScoreAR;
        r.marksRefusedNoCountry = true;
        return r;
    }();
    return row;
}
