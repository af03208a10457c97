/*
 * Supplies the Polish DX rules as one DXContest row, with helpers for provinces, received
 * exchanges and keys. SPReadReceived is the common reading of the received text: the check, the
 * save question and the record all go through it, so what was judged is what gets stored. Validity
 * depends on the contact crossing the Polish border. Scoring then splits by side: provinces
 * outside Poland, countries inside.
 */
#include "contests/dx/sp_rules.h"

#include "store/globls.h"
#include "store/vparse.h"

const char* const SPSaveQuestion = "Unknown RECEIVED Province code!\n\nSave it anyway?";
const char* const SPRefusedText = "ERR: Unknown Province Code!";

bool SPIsProvince(const wxString& code)
{
    // Only a single capital reaches the search, so a blank or a longer piece of the code list
    // cannot match.
    if (code.length() != 1 || code[0] < 'A' || code[0] > 'Z')
        return false;
    return PolishProvCodes.Contains(code + L" ");
}

wxString SPProvinceName(const wxString& code)
{
    if (!SPIsProvince(code))
        return wxString();
    // Starts at 1, so row 0 is never taken as a province.
    for (int i = 1; i < PolishProvListCount; ++i)
        if (PolishProvList[i].Left(1) == code)
            return PolishProvList[i].Mid(3);
    return wxString();
}

bool SPPolish(const wxString& country, const wxString& ctrySP)
{
    // A pass asks with the same configured text for every contact: its
    // country is kept rather than split each time.
    thread_local wxString lastText, polish;
    thread_local bool known = false;
    // The known flag forces the split on a thread's first call, when an empty ctrySP would already
    // equal the empty lastText.
    if (!known || ctrySP != lastText) {
        polish = SplitCountryText(ctrySP).country;
        lastText = ctrySP;
        known = true;
    }
    // The first test keeps an empty country from matching an empty Polish one.
    return !polish.empty() && DXTrimmedView(country) == std::wstring_view(polish.wc_str(), polish.length());
}

bool SPPointsAllowed(const wxString& country, const DXSetup& s)
{
    return DXCrossesBorder(SPPolish(country, s.ctrySP), s.ownInSP != 0);
}

wxString SPCodePart(const wxString& rcvd)
{
    const wxString t = DXTrim(rcvd);
    // "599w" gives "W".
    return t.Mid(vparse::LeadingDigits(t).length()).Upper();
}

SPReceived SPReadReceived(bool numberForm, const wxString& rcvdIn, const wxString& mode)
{
    SPReceived r;
    const wxString rcvd = DXTrim(rcvdIn).Upper();
    const SPExch exch(numberForm, rcvd, mode);
    // The parser's reading wins. The split by leading digits below is only for text it refuses,
    // and there exchValid stays false.
    if (exch.Check()) {
        r.exchValid = r.reportOk = true;
        r.rpt = exch.GetRst();
        r.nmb = exch.GetNmbr();
        return r;
    }
    const bool cw = mode == "CW ";
    const wxString digits = vparse::LeadingDigits(rcvd);
    r.rpt = digits.empty() ? wxString(cw ? "599" : "59") : digits;
    r.nmb = rcvd.Mid(digits.length());
    // The report length depends on the mode: refused text "579AB" is storable in CW as "579" and
    // "AB", but not in SSB, where a report has two digits below 60. Text without leading digits
    // passes with the default report.
    r.reportOk = digits.empty() || (cw ? digits.length() == 3 && vparse::Value(digits) < 600
                                       : digits.length() == 2 && vparse::Value(digits) < 60);
    return r;
}

EntryCheck CheckSPEntry(const EntryValues& e, const DXSetup& s)
{
    EntryCheck check;
    // An exchange the record cannot keep whole (a province text longer than
    // the log holds, with the report or without it) would be stored cut.
    if (!SPReadReceived(s.ownInSP != 0, e.rcvd, e.mode).reportOk || !DXRcvdKeptWhole(ContestCode::SP, e, s))
        check.warnMsg = "ERR: Invalid Rcvd Report!";
    CheckDXCallAndSent(e, check);
    return check;
}

// Meant for an entry that passed CheckSPEntry. That check tests reportOk and not exchValid, which
// lets an unread number get as far as the question.
bool SPNeedsQuestion(const EntryValues& e, const DXSetup& s)
{
    const SPReceived r = SPReadReceived(s.ownInSP != 0, e.rcvd, e.mode);
    return r.reportOk && !r.exchValid;
}

wxString SPProvinceKey(const wxString& nmbRcvd, const wxString& band)
{
    // "W" padded to six, a blank and " 20 m " make 13 characters; the cut takes only the final
    // blank.
    return (PaddedText(DXTrim(nmbRcvd), DXNmbWidth) + L" " + band).Left(DXPrefWidth);
}

int SPHomePoints(const wxString& country, const wxString& continent, const DXSetup& s)
{
    // The continent is compared first, so the country matters only within the own continent.
    if (DXTrimmedView(continent) != DXTrimmedView(s.ownContnt))
        return 3;
    return DXTrimmedView(country) != DXTrimmedView(s.ownCtry) ? 1 : 0;
}

namespace {

void BuildSP(const EntryValues& e, const DXSetup& s, ContactRecord& rec)
{
    const SPReceived r = SPReadReceived(s.ownInSP != 0, e.rcvd, e.mode);
    // The serial is filled to at least four digits: 7 becomes "0007", and 12345 stays whole.
    rec.nmbSent = s.ownInSP ? DXTrim(s.spProvince) : wxString::Format("%.04d", s.serial);
    rec.rptSent = e.sent;
    rec.rptRcvd = r.rpt;
    rec.nmbRcvd = r.nmb;
}

bool ValidSP(const ContactRecord& c, const DXSetup& s)
{
    return SPPointsAllowed(c.Country, s);
}

void ScoreSP(const ContactRecord& c, const DXSetup& s, DXLogState& before, DXVerdict& v)
{
    if (!s.ownInSP) {
        // Only Polish stations reach here (ValidSP).
        if (!SPIsProvince(DXTrim(c.nmbRcvd))) {
            // Returns before points and multiplier are set, so an unknown province brings neither.
            v.status = 'i';
            return;
        }
        v.points = L"3";
        v.nPref = DXNewPref(SPProvinceKey(c.nmbRcvd, c.Band), before);
        return;
    }
    // A serial the parser could not read was stored after the question: no
    // points. A contact that scores nothing brings no multiplier either.
    const bool exchValid = vparse::IsNumber(DXTrim(c.nmbRcvd));
    // With a readable serial, another continent gives 3, a neighbour on the own continent 1. An
    // unread serial gives 0 but leaves the status alone.
    const int points = exchValid ? SPHomePoints(c.Country, c.Contnt, s) : 0;
    v.points = DXNumberText(points);
    if (points > 0)
        v.nCtry = DXCountryMark(c, before);
}

}  // namespace

const DXContest& SPContest()
{
    static const DXContest row = [] {
        DXContest r;
        r.code = ContestCode::SP;
        r.saveLabel = "TeskFrame::SaveSPContact";
        r.bandAndMode = true;
        r.perBandTimeOrder = false;
        r.check = CheckSPEntry;
        r.build = BuildSP;
        r.valid = ValidSP;
        r.score = ScoreSP;
        return r;
    }();
    return row;
}
