/*
 * Supplies the Japan International DX rules as one DXContest row. The set-up's ownInJA flag steers
 * nearly everything: how the received exchange is parsed, which contacts are valid and which
 * multipliers are marked. The check and the record must parse with the same flag, or a number
 * accepted as a prefecture could be refused as a zone.
 */
#include "contests/dx/ja_rules.h"

#include "store/arcall.h"
#include "store/vparse.h"

const char* const JAPrefixes =
    "JA JB JC JD JE JF JG JH JI JJ JK JL JM JN JO JP JQ JR JS 7J 7K 7L 7M 7N 8J 8K 8L 8M 8N ";

bool JAStation(const wxString& call)
{
    const arCall parsed(DXTrim(call));
    const wxString two = parsed.GetAreaText().Left(2);
    // The length test is needed because of the substring search: a single "A" would find "A "
    // inside "JA ". The blank after each prefix, the last one included, is part of the match.
    return two.length() == 2 && wxString(JAPrefixes).Contains(two + " ");
}

bool JACounts(const wxString& call, const wxString& country, bool ownInJA)
{
    // The country is not looked at here, so the mobile exclusion applies only to stations outside
    // Japan.
    if (ownInJA)
        return !JAStation(call);
    return JAStation(call) && !country.Contains("Mobile");
}

int JAPoints(const wxString& band)
{
    // Band labels are six characters wide and compared with their blanks.
    if (band == "160 m ")
        return 4;
    if (band == " 80 m " || band == " 10 m ")
        return 2;
    return 1;
}

wxString JANumberKey(const wxString& nmbRcvd, const wxString& band)
{
    // "12" padded to six, a blank and " 40 m " make 13 characters. The cut drops only the label's
    // last blank, so the band stays in the key.
    return (PaddedText(nmbRcvd, DXNmbWidth) + " " + band).Left(DXPrefWidth);
}

EntryCheck CheckJAEntry(const EntryValues& e, const DXSetup& setup)
{
    EntryCheck check;
    if (!JAExch(e.rcvd, e.mode, setup.ownInJA).valid)
        check.RcvdError("ERR: Invalid/NO Rcvd Report!");
    CheckDXCallAndSent(e, check);
    return check;
}

namespace {

void BuildJA(const EntryValues& e, const DXSetup& setup, ContactRecord& rec)
{
    const JAExch rcvd(e.rcvd, e.mode, setup.ownInJA);
    rec.nmbSent = wxString::Format("%d", setup.exchNmb);
    rec.rptSent = e.sent;
    rec.rptRcvd = rcvd.rptText;
    rec.nmbRcvd = rcvd.numText;
}

bool ValidJA(const ContactRecord& c, const DXSetup& s)
{
    return JACounts(c.callSign, DXTrim(c.Country), s.ownInJA);
}

void ScoreJA(const ContactRecord& c, const DXSetup& s, DXLogState& before, DXVerdict& v)
{
    v.points = wxString::Format("%d", JAPoints(c.Band));
    // In Japan one contact can bring two marks, its country here and its zone below.
    if (s.ownInJA)
        v.nCtry = DXCountryMark(c, before);
    v.nPref = DXNewPref(JANumberKey(c.nmbRcvd, c.Band), before);
}

}  // namespace

const DXContest& JAContest()
{
    static const DXContest row = [] {
        DXContest r;
        r.code = ContestCode::JA;
        r.saveLabel = "TeskFrame::SaveJAContact";
        r.perBandTimeOrder = false;
        r.check = CheckJAEntry;
        r.build = BuildJA;
        r.valid = ValidJA;
        r.score = ScoreJA;
        return r;
    }();
    return row;
}
