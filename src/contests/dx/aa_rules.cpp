/*
 * Scores a contact from one of two sides, chosen by AAOwnInAsia: from Asia it can earn a country
 * mark in nCtry, from outside a prefix key in nPref. AACounts decides both the grid's warning and
 * the validity of the stored contact, so the two rest on one rule. The check and the build read
 * the received text through ZoneExch with the same arguments, so what is stored is what was
 * checked.
 */
#include "contests/dx/aa_rules.h"

#include <wx/arrstr.h>

#include "contests/dx/od_rules.h"
#include "store/globls.h"
#include "store/vparse.h"

bool AAOwnInAsia(const DXSetup& setup)
{
    return setup.ownInAsia != 0;
}

bool AAContestBand(const wxString& band)
{
    return CountsBand(RulesFor(ContestCode::AA), band);
}

bool AACounts(const wxString& country, const wxString& continent, const DXSetup& setup)
{
    const std::wstring_view worked = DXTrimmedView(country);
    // From Asia a blank country passes as valid; ScoreAA then gives it 0 points.
    if (AAOwnInAsia(setup))
        return worked.empty() || worked != DXTrimmedView(setup.ownCtry);
    return DXTrimmedView(continent) == L"As";
}

int AAPoints(const wxString& band, const wxString& continent, bool ownInAsia)
{
    int points = 1;
    if (DXIs(band, L"160 m "))
        points = 3;
    else if (DXIs(band, L" 80 m ") || DXIs(band, L" 10 m "))
        points = 2;
    const wxString c = DXTrim(continent);
    // From Asia, " 80 m " with "Eu" gives 3 * 2 = 6. A blank continent is tripled too, which is
    // why ScoreAA tests for a blank country before it asks for points.
    return ownInAsia && !DXIs(c, L"As") && !DXIs(c, L"Mb") ? 3 * points : points;
}

wxString AAWarning(const wxString& country, const wxString& continent, const DXSetup& setup)
{
    if (DXTrim(country).empty() || AACounts(country, continent, setup))
        return wxString();
    return AAOwnInAsia(setup) ? "WARNING: Own country - no points!" : "WARNING: Non=Asian contact - no points!";
}

EntryCheck CheckAAEntry(const EntryValues& e, const DXSetup&)
{
    EntryCheck check;
    if (!ZoneExch(e.rcvd, e.mode, false).valid)
        check.RcvdError("ERR: Invalid/NO Rcvd Report/Age!");
    CheckDXCallAndSent(e, check);
    return check;
}

wxString AAStartBand(const wxString& catgName, const wxString& curBand, const wxArrayString& bands)
{
    // "All Bands" is tested first, so a category that also holds a slash still opens on the
    // current band.
    const wxString candidate = catgName.Contains("All Bands") ? curBand
                               : catgName.Contains("/")      ? catgName.AfterFirst('/')
                                                             : wxString();
    wxString twenty;
    for (const wxString& b : bands) {
        if (!candidate.empty() && b.IsSameAs(candidate, false))
            return b;
        if (b == " 20 m ")
            twenty = b;
    }
    return twenty;
}

wxString AAAgeHint(int oprAge)
{
    // Age 35 gives "3 5", and 5 is padded to "05" and gives "0 5".
    const wxString age = wxString::Format("%.02d", oprAge);
    return wxString(age[0]) + " " + age.Mid(1);
}

namespace {

void BuildAA(const EntryValues& e, const DXSetup& setup, ContactRecord& rec)
{
    const ZoneExch rcvd(e.rcvd, e.mode, false);
    rec.nmbSent = wxString::Format("%.02d", setup.oprAge);
    rec.rptSent = DXTrim(e.sent);
    rec.rptRcvd = rcvd.rptText;
    rec.nmbRcvd = rcvd.numText;
}

bool ValidAA(const ContactRecord& c, const DXSetup& s)
{
    return AACounts(c.Country, c.Contnt, s);
}

void ScoreAA(const ContactRecord& c, const DXSetup& s, DXLogState& before, DXVerdict& v)
{
    if (!AAOwnInAsia(s)) {
        v.points = DXNumberText(AAPoints(c.Band, c.Contnt, false));
        v.nPref = DXNewPref(ODPrefKey(c.callSign, c.Band), before);
        return;
    }
    // A country not known: no points, marked "U" for the operator to look at.
    v.nCtry = DXCountryMark(c, before);
    // Without the test for a blank country, such a contact would earn band points although nobody
    // knows whether it is the entrant's own country.
    v.points = DXNumberText(DXTrim(c.Country).empty() ? 0 : AAPoints(c.Band, c.Contnt, true));
}

}  // namespace

const DXContest& AAContest()
{
    static const DXContest row = [] {
        DXContest r;
        r.code = ContestCode::AA;
        r.saveLabel = "TeskFrame::SaveAAContact";
        r.perBandTimeOrder = false;
        r.check = CheckAAEntry;
        r.build = BuildAA;
        r.valid = ValidAA;
        r.score = ScoreAA;
        return r;
    }();
    return row;
}
