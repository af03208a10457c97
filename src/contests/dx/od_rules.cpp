/*
 * Supplies the Oceania DX rules as one DXContest row. Checking and record building are borrowed
 * from the serial-number rules; validity, points by band and the prefix multiplier are decided
 * here from the stored contact.
 */
#include "contests/dx/od_rules.h"

#include "contests/dx/cx_rules.h"
#include "store/arcall.h"

int ODPoints(const wxString& band)
{
    static const struct {
        const char* band;
        int points;
    } table[] = {{"160 m ", 20}, {" 80 m ", 10}, {" 40 m ", 5}, {" 20 m ", 1}, {" 15 m ", 2}, {" 10 m ", 3}};
    // The label must match with its blanks, as in " 80 m ".
    for (const auto& row : table)
        if (band == row.band)
            return row.points;
    return 0;
}

bool ODCounts(const wxString& continent, const wxString& ownContnt)
{
    const wxString c = DXTrim(continent);
    // An Oceania station counts every contact. For one in "Eu", a contact in "As" fails, while
    // "OC" or a blank continent passes.
    return DXTrim(ownContnt).IsSameAs("Oc", false) || c.empty() || c.IsSameAs("Oc", false);
}

wxString ODPrefKey(const wxString& call, const wxString& band)
{
    const wxString prefix = arCall(call).GetPrefix();
    // Without this test a call with no prefix would give a key made of the band alone.
    return prefix.empty() ? wxString() : prefix + " " + band;
}

namespace {

EntryCheck CheckOD(const EntryValues& e, const DXSetup&)
{
    return CheckSerialEntry(e, "ERR: Invalid/NO Rcvd Report!");
}

bool ValidOD(const ContactRecord& c, const DXSetup& s)
{
    return ODCounts(c.Contnt, s.ownContnt);
}

void ScoreOD(const ContactRecord& c, const DXSetup&, DXLogState& before, DXVerdict& v)
{
    v.points = wxString::Format("%d", ODPoints(c.Band));
    // A contact whose continent starts with "M" or whose country holds "Mobile" keeps its band
    // points but brings no prefix.
    if (!DXTrim(c.Contnt).StartsWith("M") && !DXTrim(c.Country).Contains("Mobile"))
        v.nPref = DXNewPref(ODPrefKey(c.callSign, c.Band), before);
}

}  // namespace

const DXContest& ODContest()
{
    static const DXContest row = [] {
        DXContest r;
        r.code = ContestCode::OD;
        r.saveLabel = "TeskFrame::SaveODContact";
        r.check = CheckOD;
        r.build = BuildSerialRecord;
        r.valid = ValidOD;
        r.score = ScoreOD;
        return r;
    }();
    return row;
}
