#include "contests/dx/cq_rules.h"

#include <climits>
#include <cstdio>
#include <cwctype>
#include <string_view>
#include <string>

#include "store/vparse.h"

wxString CQZoneKey(const wxString& nmbRcvd, const wxString& band)
{
    // The text trimmed on both sides (as DXTrim and wxString::Trim(false)),
    // then its number when it is all digits, read in place.
    std::wstring_view t = DXTrimmedView(nmbRcvd);
    while (!t.empty() && t.front() < 127 && std::iswspace(wint_t(t.front())))
        t.remove_prefix(1);
    long zone = 0;
    for (wchar_t ch : t) {
        if (ch < '0' || ch > '9') {
            zone = 0;
            break;
        }
        const int digit = int(ch - '0');
        // Saturates as vparse::Value: any such value is no zone.
        zone = zone > (LONG_MAX - digit) / 10 ? LONG_MAX : zone * 10 + digit;
    }
    if (zone < 1 || zone > 40)
        return wxString();
    // Two digits; a whole-log pass builds one key per contact.
    const char digits[2] = {char('0' + zone / 10), char('0' + zone % 10)};
    wxString key = wxString::FromAscii(digits, 2);
    key += ' ';
    key += band;
    return key;
}

int CQPoints(const wxString& country, const wxString& continent, const wxString& ownCtry,
             const wxString& ownContnt)
{
    if (DXContains(country, ownCtry) || DXIs(continent, L"Mb"))
        return 0;
    if (!DXContains(continent, ownContnt))
        return 3;
    return DXHas(continent, L"NA") ? 2 : 1;
}

EntryCheck CheckCQEntry(const EntryValues& e, const DXSetup&)
{
    EntryCheck check;
    if (!ZoneExch(e.rcvd, e.mode, true).valid)
        check.RcvdError("ERR: Invalid/NO Rcvd Report/Zone nmbr!");
    CheckDXCallAndSent(e, check);
    return check;
}

namespace {

void BuildCQ(const EntryValues& e, const DXSetup& setup, ContactRecord& rec)
{
    const ZoneExch rcvd(e.rcvd, e.mode, true);
    rec.nmbSent = wxString::Format("%.02d", setup.exchNmb);
    rec.rptSent = e.sent;
    rec.rptRcvd = rcvd.rptText;
    rec.nmbRcvd = rcvd.numText;
}

void ScoreCQ(const ContactRecord& c, const DXSetup& s, DXLogState& before, DXVerdict& v)
{
    const bool known = !DXTrimmedView(c.Country).empty() && !DXTrimmedView(c.Contnt).empty();
    // The country as stored: trailing blanks change no "contains" test.
    const int points = known ? CQPoints(c.Country, DXTrim(c.Contnt), s.ownCtry, s.ownContnt) : 0;
    v.points = DXNumberText(points);
    v.nCtry = DXCountryMark(c, before);
    v.nPref = DXNewPref(CQZoneKey(c.nmbRcvd, c.Band), before);
}

}  // namespace

const DXContest& CQContest()
{
    static const DXContest row = [] {
        DXContest r;
        r.code = ContestCode::CQ;
        r.saveLabel = "TeskFrame::SaveCQContact";
        r.check = CheckCQEntry;
        r.build = BuildCQ;
        r.score = ScoreCQ;
        return r;
    }();
    return row;
}
