/*
 * Supplies the Russian DX rules, which UAContest hands to the shared contest code as one row of
 * callbacks. CheckUAEntry, UANeedsQuestion and BuildUA all split the received text through
 * UAReadReceived, so what is checked is what gets stored. ScoreUA later rates a stored contact
 * against the log state before it. Whether a station is Russian is decided by comparing its entity
 * text, country plus continent in brackets, with the six reference texts.
 */
#include "contests/dx/ua_rules.h"

#include "contests/dx/sp_rules.h"
#include "store/globls.h"
#include "store/vparse.h"

const char* const UASaveQuestion = "Unknown RECEIVED Oblast code!\n\nSave it anyway?";
const char* const UARefusedText = "ERR: Unknown Oblast Code!";

wxString UAHostText(const CtryRefs& r)
{
    return DXTrim(r.ctryUA1) + DXTrim(r.ctryUA9) + DXTrim(r.ctryUA2) + DXTrim(r.ctryR1FJ) +
           DXTrim(r.ctryR1MV) + DXTrim(r.ctryUAAnt);
}

bool UARussian(const wxString& ctryText, const CtryRefs& r)
{
    // Compared in place: a rescoring asks for every contact.
    const std::wstring_view t = DXTrimmedView(ctryText);
    // A reference text left blank also trims to nothing and would otherwise match an empty
    // country.
    if (t.empty())
        return false;
    for (const wxString* e : {&r.ctryUA1, &r.ctryUA9, &r.ctryUA2, &r.ctryR1FJ, &r.ctryR1MV, &r.ctryUAAnt})
        if (t == DXTrimmedView(*e))
            return true;
    return false;
}

wxString UAEntityText(const wxString& country, const wxString& contnt)
{
    const wxString c = DXTrim(country);
    return c.empty() ? wxString() : c + L" (" + DXTrim(contnt) + L")";
}

namespace {

// UAPoints with the trimmed continent and the entity text (UAEntityText)
// already made: a rescoring makes them once per contact.
int PointsOfEntity(const wxString& country, const wxString& contnt, const wxString& full, const DXSetup& s)
{
    // Tested before the own class, so "Mb" earns 5 whatever the two stations' countries are.
    if (DXIs(contnt, L"Mb"))
        return 5;
    const CtryRefs& r = s.refs;
    const auto is = [&](const wxString& e) {
        const std::wstring_view t = DXTrimmedView(e);
        return !t.empty() && std::wstring_view(full.wc_str(), full.length()) == t;
    };
    const bool otherContinent = std::wstring_view(contnt.wc_str(), contnt.length()) != DXTrimmedView(s.ownContnt);
    switch (s.ownInUA) {
    // From outside Russia the tests run from the highest value down: Russian 10, other continent
    // 5, same continent but another country 3, own country 2.
    case 0:
        if (UARussian(full, r))
            return 10;
        if (otherContinent)
            return 5;
        return DXTrimmedView(country) != DXTrimmedView(s.ownCtry) ? 3 : 2;
    // UA9 earns 5 by its entity text, whatever continent the contact carries. The FJ and MV
    // entities match neither test and fall through to the continent rule at the end.
    case 1:
        if (is(r.ctryUA9) || is(r.ctryUAAnt))
            return 5;
        if (is(r.ctryUA1) || is(r.ctryUA2))
            return 2;
        break;
    case 2:
    // Only the station's own entity earns 2. Class 2 working UA1 matches nothing here and gets 3
    // or 5 by continent.
    case 3:
        if (is(r.ctryUA9) || is(r.ctryUAAnt))
            return 5;
        if (is(s.ownInUA == 2 ? r.ctryR1FJ : r.ctryR1MV))
            return 2;
        break;
    case 4:
    case 5:
        // The own entity must be tested before UARussian, which is true for it as well and would
        // give 5 instead of 2.
        if (is(s.ownInUA == 4 ? r.ctryUA9 : r.ctryUAAnt))
            return 2;
        if (UARussian(full, r))
            return 5;
        break;
    default:
        break;
    }
    return otherContinent ? 5 : 3;
}

}  // namespace

int UAPoints(const wxString& country, const wxString& contntIn, const DXSetup& s)
{
    // PointsOfEntity compares the continent as it is given, so the blanks have to go here.
    const wxString contnt = DXTrim(contntIn);
    return PointsOfEntity(country, contnt, UAEntityText(country, contnt), s);
}

bool UAIsOblast(const wxString& code)
{
    // The length test keeps a lone letter out: "A" plus a blank would be found at the end of a
    // code such as "MA ".
    if (code.length() != 2)
        return false;
    for (wxUniChar ch : code)
        if (ch < 'A' || ch > 'Z')
            return false;
    return OblastCodes.Contains(code + L" ");
}

int UAOblastRow(const wxString& oblastText)
{
    const int open = oblastText.Find('[');
    if (open == wxNOT_FOUND)
        return -1;
    // By the code alone: the oblast table's names ("City of Moscow") need
    // not be the list's ("Moscow"), and each code has one row.
    const wxString code = oblastText.Mid(size_t(open) + 1, 2).Upper();
    // Also refuses a text cut off after the bracket, since "[M" yields a single letter.
    if (!UAIsOblast(code))
        return -1;
    // Starts at 1 because row 0 is the list's heading.
    for (int i = 1; i < OblastListCount; ++i)
        if (OblastList[i].StartsWith(code + " "))
            return i;
    return -1;
}

UAReceived UAReadReceived(const wxString& ctryText, const wxString& rcvdIn, const wxString& mode,
                          const CtryRefs& refs)
{
    UAReceived r;
    const wxString rcvd = DXTrim(rcvdIn).Upper();
    wxString country = DXTrim(ctryText);
    if (country.empty())   // the form the text has: a serial, or an oblast as a Russian one
        country = vparse::IsNumber(rcvd) ? wxString("?") : DXTrim(refs.ctryUA1);
    const UAExch exch(country, rcvd, mode, refs);
    // The parser's report and number are read only after it accepts the exchange. Otherwise
    // exchValid stays false and the Polish splitter supplies the parts, so reportOk can be true by
    // itself, which is the case UANeedsQuestion looks for.
    if (exch.Check()) {
        r.exchValid = r.reportOk = true;
        r.rpt = exch.GetRst();
        r.nmb = exch.GetNmbr();
        return r;
    }
    const SPReceived fallback = SPReadReceived(false, rcvd, mode);
    r.reportOk = fallback.reportOk;
    r.rpt = fallback.rpt;
    r.nmb = fallback.nmb;
    return r;
}

EntryCheck CheckUAEntry(const EntryValues& e, const DXSetup& s)
{
    EntryCheck check;
    // An exchange the record cannot keep whole would be stored cut.
    if (!UAReadReceived(s.ctryText, e.rcvd, e.mode, s.refs).reportOk || !DXRcvdKeptWhole(ContestCode::UA, e, s))
        check.warnMsg = "ERR: Invalid Rcvd Report!";
    CheckDXCallAndSent(e, check);
    return check;
}

bool UANeedsQuestion(const EntryValues& e, const DXSetup& s)
{
    // With no country the form was only guessed from the text, so there is no ground for a
    // question.
    if (DXTrim(s.ctryText).empty())
        return false;
    const UAReceived r = UAReadReceived(s.ctryText, e.rcvd, e.mode, s.refs);
    return r.reportOk && !r.exchValid;
}

namespace {

void BuildUA(const EntryValues& e, const DXSetup& s, ContactRecord& rec)
{
    const UAReceived r = UAReadReceived(s.ctryText, e.rcvd, e.mode, s.refs);
    // Every Russian class sends its oblast. Others send the serial padded to four digits, so 7
    // becomes "0007".
    rec.nmbSent = s.ownInUA ? DXTrim(s.ownOblast) : wxString::Format("%.04d", s.serial);
    rec.rptSent = e.sent;
    rec.rptRcvd = r.rpt;
    rec.nmbRcvd = r.nmb;
}

// The exchange fits the worked station: an oblast code from a Russian
// station, a serial number from any other.
bool UAExchangeFits(const ContactRecord& c, bool russian)
{
    const wxString nmb = DXTrim(c.nmbRcvd);
    return russian ? UAIsOblast(nmb) : vparse::IsNumber(nmb);
}

void ScoreUA(const ContactRecord& c, const DXSetup& s, DXLogState& before, DXVerdict& v)
{
    // The trimmed texts and the entity text in buffers that keep their room
    // from contact to contact of a pass.
    thread_local wxString country, contnt, full;
    const std::wstring_view ctryView = DXTrimmedView(c.Country), contntView = DXTrimmedView(c.Contnt);
    // The buffers still hold the previous contact's texts, so each must be assigned before it is
    // read.
    country.assign(ctryView.data(), ctryView.size());
    contnt.assign(contntView.data(), contntView.size());
    // An unknown country ends the scoring before the exchange is looked at, so such a contact is
    // marked "U" and not "I".
    if (country.empty()) {
        v.points = L"0";
        v.nCtry = L"U";
        return;
    }
    // UAEntityText(country, contnt)
    full = country;
    full += L" (";
    full += contnt;
    full += L")";
    const bool russian = UARussian(full, s.refs);
    // An unfit exchange returns before points and multipliers are set, so it earns neither a
    // country nor an oblast.
    if (!UAExchangeFits(c, russian)) {
        v.status = 'I';
        return;
    }
    v.points = DXNumberText(PointsOfEntity(country, contnt, full, s));
    // Mobile contacts keep the points just given but never count as a new country.
    if (!DXIs(contnt, L"Mb") && !DXHas(country, L" Mobile")) {
        bool worked;
        // Either Antarctic name already worked on the band uses up the credit for both, which
        // makes them one country.
        if (DXHas(country, L"Antarctic"))
            worked = before.HasCountry(L"Antarctica", c.Band) || before.HasCountry(L"Russia [Antarctic]", c.Band);
        else
            worked = before.HasCountry(country, c.Band);
        if (!worked)
            v.nCtry = L"Y";
    }
    // The key includes the band, so an oblast worked on one band can count again on another.
    if (russian)
        v.nPref = DXNewPref(SPProvinceKey(c.nmbRcvd, c.Band), before);
}

}  // namespace

const DXContest& UAContest()
{
    // Built once, on the first call; every caller gets a reference to the same row.
    static const DXContest row = [] {
        DXContest r;
        r.code = ContestCode::UA;
        r.saveLabel = "TeskFrame::SaveUAContact";
        r.bandAndMode = true;
        r.perBandTimeOrder = false;
        r.check = CheckUAEntry;
        r.build = BuildUA;
        r.score = ScoreUA;
        return r;
    }();
    return row;
}
