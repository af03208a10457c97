/*
 * Supplies the rules that check, store and score an IARU HF contact, gathered in one DXContest
 * row. The received text is parsed once for the check and again for the record. Scoring then works
 * from the stored number, country and continent, and compares them with the station's own set-up.
 */
#include "contests/dx/ia_rules.h"

#include "store/vparse.h"

bool IASameExch(const wxString& a, const wxString& b)
{
    wxString x = DXTrim(a), y = DXTrim(b);
    x.Trim(false);
    y.Trim(false);
    // Nine digits fit a 32-bit integer, so only numbers up to that length are compared by value.
    // Longer ones are compared as text.
    if (vparse::IsNumber(x) && vparse::IsNumber(y))
        return x.length() <= 9 && y.length() <= 9 ? vparse::Value(x) == vparse::Value(y) : x == y;
    return x == y;
}

IAScore IAPoints(const wxString& exchIn, const wxString& country, const wxString& continent,
                 const wxString& ownExch, const wxString& ownContnt)
{
    IAScore s;
    const wxString exch = DXTrim(exchIn);
    // Tested before the country, so a society or the own zone earns its point even when the
    // country is unknown. With own zone 28, "28" gives 1; "14" gives 3 or 5 by continent, or 0 and
    // unknown without a country.
    if (!vparse::IsNumber(exch) || IASameExch(exch, ownExch)) {
        s.points = 1;
    } else if (DXTrim(country).empty()) {
        s.unknown = true;
    } else {
        s.points = DXContains(continent, ownContnt) ? 3 : 5;
    }
    return s;
}

wxString IAMultKey(const wxString& nmbRcvd, const wxString& band)
{
    // The number is not padded: "28" and " 20 m " give "28  20 m ", nine characters.
    return (DXTrim(nmbRcvd) + " " + band).Left(DXPrefWidth);
}

EntryCheck CheckIAEntry(const EntryValues& e, const DXSetup& s)
{
    EntryCheck check;
    // An exchange the record cannot keep whole (a zone or society longer
    // than the log holds, with the report or without it) would be stored cut.
    if (!IAExch(e.rcvd, e.mode).valid || !DXRcvdKeptWhole(ContestCode::IA, e, s))
        check.RcvdError("ERR: Invalid/NO Rcvd Report!");
    // Runs even after a received error, adding to the same check result.
    CheckDXCallAndSent(e, check);
    return check;
}

namespace {

void BuildIA(const EntryValues& e, const DXSetup& setup, ContactRecord& rec)
{
    const IAExch rcvd(e.rcvd, e.mode);
    rec.nmbSent = DXTrim(setup.ownIaruExch);
    rec.rptSent = e.sent;
    rec.rptRcvd = rcvd.rptText;
    // Capitals matter because the multiplier key is built from this text and does not change its
    // case.
    rec.nmbRcvd = rcvd.numText.Upper();
}

void ScoreIA(const ContactRecord& c, const DXSetup& s, DXLogState& before, DXVerdict& v)
{
    const IAScore score = IAPoints(c.nmbRcvd, c.Country, DXTrim(c.Contnt), s.ownIaruExch, s.ownContnt);
    v.points = wxString::Format("%d", score.points);
    if (score.unknown)
        v.nCtry = "U";
    // Asked for whatever the points, so a contact with an unknown country can still bring its
    // zone.
    v.nPref = DXNewPref(IAMultKey(c.nmbRcvd, c.Band), before);
}

}  // namespace

const DXContest& IAContest()
{
    static const DXContest row = [] {
        DXContest r;
        r.code = ContestCode::IA;
        r.saveLabel = "TeskFrame::SaveIAContact";
        r.bandAndMode = true;
        r.perBandTimeOrder = false;
        r.check = CheckIAEntry;
        r.build = BuildIA;
        r.score = ScoreIA;
        return r;
    }();
    return row;
}
