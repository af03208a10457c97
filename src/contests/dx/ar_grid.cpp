#include "contests/dx/ar_grid.h"

#include <cstring>
#include <cstdint>
#include <iterator>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "contests/dx/a1_rules.h"
#include "platform/dbase/dbase.h"
#include "store/arcall.h"
#include "store/fieldtext.h"
#include "store/globls.h"
#include "store/keptlog.h"
#include "store/logdb.h"
#include "store/vparse.h"

namespace {

using C = ContestCode;

long PointsOf(const ContactRecord& c)
{
    wxString p = DXTrim(c.Points);
    p.Trim(false);
    return vparse::Value(p);
}

// The marks of every contact are read through views of the trimmed fields
// and compared with wide literals: a refresh reads the whole log, where each
// narrow literal would be converted again.
DXShade ShadeOf(const ContactRecord& c)
{
    const std::wstring_view status = DXTrimmedView(c.Status);
    if (status == L"D")
        return DXShade::RedWhite;
    if (status == L"I")
        return DXShade::Yellow;
    if (!c.Mode.empty() && c.Mode[0] == 'C')
        return DXShade::Cyan;
    return DXShade::Plain;
}

DXCell BaseCell(const ContactRecord& c, long recNo)
{
    DXCell cell;
    cell.recNo = recNo;
    cell.call = DXTrim(c.callSign);
    cell.when = DXIsSunday(c.zDate) ? wxS("+") : wxS("  ");
    cell.when.append(c.zTime, 0, 5);   // its "hh:mm"
    cell.sent = DXTrim(c.nmbSent);
    cell.rcvd = DXTrim(c.nmbRcvd);
    cell.shade = ShadeOf(c);
    return cell;
}

// International DX: the cell of a shown contact.
DXCell ARCell(const DXGridInput& in, const ContactRecord& c, long recNo)
{
    const bool wve = in.setup.arrlLocn != 0;
    const bool valid = DXTrimmedView(c.Status).empty();
    const bool pref = !DXTrimmedView(c.nPref).empty();
    DXCell cell = BaseCell(c, recNo);
    if (wve) {
        const std::wstring_view nCtry = DXTrimmedView(c.nCtry);
        wxString lead = wxS("   ");
        if (valid) {
            if (nCtry == L"Y")
                lead = wxS("*  ");
            else if (nCtry == L"U")
                lead = wxS("?  ");
            if (DXTrimmedView(c.Multpl) == L"Y")
                lead[1] = '+';
        }
        cell.lead = lead;
    } else {
        cell.trail = valid && pref ? (ARIsProvince(c.nPref) ? wxS(" #") : wxS(" *")) : wxS("   ");
    }
    return cell;
}

// 10-Meter: duplicates have no marks.
DXCell A1Cell(const ContactRecord& c, long recNo)
{
    const bool notDup = DXTrimmedView(c.Status) != L"D";
    const std::wstring_view nCtry = DXTrimmedView(c.nCtry), nPref = DXTrimmedView(c.nPref);
    DXCell cell = BaseCell(c, recNo);
    cell.lead = wxS("   ");
    cell.trail = wxS("   ");
    if (notDup) {
        if (nCtry == L"U") {
            cell.lead = wxS("?  ");
        } else if (nCtry == L"Y") {
            cell.lead = DXTrimmedView(c.Multpl) == L"Y" ? wxS("*+") : wxS("* ");
        } else if (!nPref.empty()) {
            cell.trail = nPref.length() < 3 ? wxS(" *") : wxS("*");
        }
    }
    return cell;
}

// What a stored contact earns by its country (AREarningOf), asked of the
// rules once for each country and continent a walk meets: the counts judge a
// contact by the rules, not by its stored marks alone, so that a contact an
// earlier version stored valid with a mark it does not earn (a station of no
// known country on the DX side) counts nothing before a rescoring.
class EarningOfCountry {
public:
    AREarning Of(const LogRecord& raw, const DXSetup& setup, bool tenMetre)
    {
        key_.assign(raw.Country, sizeof raw.Country);
        key_.append(raw.Contnt, sizeof raw.Contnt);
        const auto known = known_.find(key_);
        if (known != known_.end())
            return known->second;
        const wxString text = ARCountryText(FromCp1252(raw.Country, sizeof raw.Country),
                                            FromCp1252(raw.Contnt, sizeof raw.Contnt));
        return known_.emplace(key_, AREarningOf(text, setup, tenMetre)).first->second;
    }

private:
    std::string key_;
    std::unordered_map<std::string, AREarning> known_;
};

// International DX: counts of valid contacts (allBands: DXAllBands of the
// input, decided once for a pass; earning: the contact's by its country).
// The DX side's states and provinces are counted by ARStatesWorked.
void CountAR(const DXGridInput& in, bool allBands, const ContactRecord& c, AREarning earning, bool shown,
             ARGridResult& r)
{
    const bool wve = in.setup.arrlLocn != 0;
    const bool valid = DXTrimmedView(c.Status).empty() && earning != AREarning::Refused;
    const bool scores = earning == AREarning::Scores;
    const bool newCtry = wve && scores && DXTrimmedView(c.nCtry) == L"Y";
    const int idx = DXBandRow(c.Band);
    if (!valid)
        return;
    const long points = scores ? PointsOf(c) : 0;
    if (allBands || shown) {
        ++r.qsoScope;
        if (newCtry)
            ++r.countriesScope;
        if (idx >= 0)
            r.pointsScope += int(points);
    }
    if (idx >= 0) {
        ARBandCounts& b = r.bands[idx];
        ++b.qso;
        b.points += int(points);
        if (newCtry)
            ++b.countries;
    }
}

// International DX, DX side: the multiplier key a stored contact brings (the
// key of its code and band, which the judge marks on the first contact that
// brings it); empty for a contact that brings none. Made once for each code
// and band a walk meets.
class StateKeys {
public:
    const std::wstring& Of(const DXGridInput& in, const LogRecord& raw, const ContactRecord& c, AREarning earning)
    {
        static const std::wstring none;
        if (in.setup.arrlLocn != 0 || earning != AREarning::Scores || !DXTrimmedView(c.Status).empty())
            return none;
        bytes_.assign(raw.nmbRcvd, sizeof raw.nmbRcvd);
        bytes_.append(raw.Band, sizeof raw.Band);
        const auto known = known_.find(bytes_);
        if (known != known_.end())
            return known->second;
        const wxString key = ARStateKey(FromCp1252(raw.nmbRcvd, sizeof raw.nmbRcvd), c.Band);
        return known_.emplace(bytes_, key.ToStdWstring()).first->second;
    }

private:
    std::string bytes_;
    std::unordered_map<std::string, std::wstring> known_;
};

// The states and provinces worked (International DX, DX side), each key
// counted once however many contacts bring it: the judge's marks of the log,
// also where an earlier version stored a contact that earns nothing with
// the mark of a key, and a later contact that brings it without one.
class ARStatesWorked {
public:
    // inScope: the contact is in the score's scope; shown: on the band box's
    // band, whose list still to work loses the code.
    void Count(const std::wstring& key, const wxString& band, bool inScope, bool shown, ARGridResult& r)
    {
        if (key.empty() || keys_.count(key) != 0)
            return;
        keys_.insert(key);
        const bool prov = ARIsProvince(wxString(key));
        if (inScope)
            (prov ? r.provincesScope : r.statesScope) += 1;
        const int idx = DXBandRow(band);
        if (idx >= 0)
            (prov ? r.bands[idx].provinces : r.bands[idx].states) += 1;
        if (shown)
            ARStrikeWorked(r.toWork, wxString(key));
    }

private:
    std::unordered_set<std::wstring> keys_;
};

// 10-Meter: every scanned contact has a row; duplicates, and contacts that
// earn nothing by their country, count no points and no marks.
void CountA1(const DXGridInput& in, const ContactRecord& c, AREarning earning, ARGridResult& r)
{
    const bool notDup = DXTrimmedView(c.Status) != L"D";
    const std::wstring_view nCtry = DXTrimmedView(c.nCtry), nPref = DXTrimmedView(c.nPref);
    if (!in.setup.multiOp || c.Band == in.band)
        ++r.qsoScope;
    if (notDup && earning == AREarning::Scores) {
        r.pointsScope += int(PointsOf(c));
        if (nCtry == L"Y" && c.Band == in.band)
            ++r.countriesScope;
        if (nCtry != L"U" && nCtry != L"Y" && !nPref.empty())
            ++r.statesScope;
    }
}

DXCell CellOf(ContestCode code, const DXGridInput& in, const ContactRecord& c, long recNo)
{
    return code == C::A1 ? A1Cell(c, recNo) : ARCell(in, c, recNo);
}

// What the counts and rows of a refresh with no call typed depend on besides
// the log.
struct ARWalkInput {
    bool tenMetre = false;
    wxString band;
    bool orderByCall = false, allBands = false, multiOp = false;
    int arrlLocn = 0;
    wxString ctryW, ctryVE;   // what a contact earns by its country depends on them

    bool operator==(const ARWalkInput& o) const
    {
        return tenMetre == o.tenMetre && band == o.band && orderByCall == o.orderByCall && allBands == o.allBands &&
               multiOp == o.multiOp && arrlLocn == o.arrlLocn && ctryW == o.ctryW && ctryVE == o.ctryVE;
    }
};

// What counting one record adds to the counts, and its shade: the same for
// every record with the same counted fields, so a walk over the log counts
// each distinct set of them once and adds it for the others. Only the state
// or province it brings (DX side) is counted apart, once for the walk by its
// key (ARStatesWorked), with its strike from the list still to work.
struct ARCountStep {
    ARGridResult adds;
    std::wstring stateKey;   // the state or province it brings (StateKeys)
    wxString band;
    bool inScope = false, shown = false;
    DXShade shade = DXShade::Plain;
    // The state key is counted: every record of the step brings the same.
    mutable bool stateCounted = false;

    void AddTo(ARGridResult& r, ARStatesWorked& states) const
    {
        r.qsoScope += adds.qsoScope;
        r.pointsScope += adds.pointsScope;
        r.countriesScope += adds.countriesScope;
        r.statesScope += adds.statesScope;
        r.provincesScope += adds.provincesScope;
        for (size_t i = 0; i < std::size(r.bands); ++i) {
            ARBandCounts& b = r.bands[i];
            const ARBandCounts& a = adds.bands[i];
            b.qso += a.qso;
            b.points += a.points;
            b.countries += a.countries;
            b.states += a.states;
            b.provinces += a.provinces;
        }
        if (!stateCounted) {
            states.Count(stateKey, band, inScope, shown, r);
            stateCounted = true;
        }
    }
};

// The counts of the log walked, from the whole list still to work, with the
// count step of each distinct set of counted fields met on the way.
struct ARWalkTotals {
    ARGridResult counts = Started();
    std::unordered_map<std::string, ARCountStep> steps;
    EarningOfCountry earning;
    StateKeys stateKeys;
    ARStatesWorked states;

    static ARGridResult Started()
    {
        ARGridResult r;
        r.toWork = ARToWorkStart();
        return r;
    }
};

using ARKeptWalk = KeptLogWalk<ARWalkInput, ARWalkTotals, DXShownRow>;

ARKeptWalk& KeptWalk()
{
    static ARKeptWalk walk;
    return walk;
}

// The counts and the band's rows (every row on 10-Meter), in time or call
// order, kept between refreshes (store/keptlog.h). The counts are sums of
// each record's step and the codes struck from the list, whatever the order,
// so a whole walk reads the records in their own order.
const ARKeptWalk& FollowWalk(const DXGridInput& in, const ARWalkInput& input)
{
    const std::string bandBytes = ToTableBytes(PaddedText(in.band, 6));
    LogRecord raw;
    std::string key;
    const bool byCall = input.orderByCall;
    return FollowOpenLog(
        KeptWalk(), input, (byCall ? TagCSignT : TagTime).handle(),
        [&](ARWalkTotals& totals, DXShownRow& row) {
            std::memcpy(&raw, d4record(LogTable), sizeof raw);
            const bool shown =
                input.tenMetre || std::memcmp(raw.Band, bandBytes.data(), sizeof raw.Band) == 0;
            // What a step counts depends on the country too (its earning)
            // and, on the DX side, on the code of the state key.
            DXCountKey(raw, shown, key);
            key.append(raw.Country, sizeof raw.Country);
            key.append(raw.Contnt, sizeof raw.Contnt);
            if (!input.tenMetre && input.arrlLocn == 0)
                key.append(raw.nmbRcvd, sizeof raw.nmbRcvd);
            auto step = totals.steps.find(key);
            if (step == totals.steps.end()) {
                const AREarning earning = totals.earning.Of(raw, in.setup, input.tenMetre);
                const ContactRecord c = DXGridFields(raw, false);
                ARCountStep made;
                if (input.tenMetre) {
                    CountA1(in, c, earning, made.adds);
                } else {
                    CountAR(in, input.allBands, c, earning, shown, made.adds);
                    made.stateKey = totals.stateKeys.Of(in, raw, c, earning);
                    made.band = c.Band;
                    made.inScope = input.allBands || shown;
                    made.shown = shown;
                }
                made.shade = ShadeOf(c);
                step = totals.steps.emplace(key, std::move(made)).first;
            }
            step->second.AddTo(totals.counts, totals.states);
            if (!shown)
                return false;
            row = DXShownRowOf(raw, d4recNo(LogTable));
            row.shade = step->second.shade;
            return true;
        },
        [&](const DXShownRow& a, const DXShownRow& b) { return DXShownBefore(a, b, byCall); });
}

ARWalkInput WalkInputOf(const DXContest& row, const DXGridInput& in)
{
    ARWalkInput input;
    input.tenMetre = row.code == C::A1;
    input.band = in.band;
    input.orderByCall = in.orderByCall;
    input.allBands = DXAllBands(in);
    input.multiOp = in.setup.multiOp;
    input.arrlLocn = in.setup.arrlLocn;
    input.ctryW = in.setup.refs.ctryW;
    input.ctryVE = in.setup.refs.ctryVE;
    return input;
}

}  // namespace

bool ARCodeTyping(const wxString& countryText, const wxString& rcvd, const CtryRefs& refs, bool tenMetre)
{
    const wxString text = DXTrim(rcvd);
    const wxString code = text.substr(vparse::LeadingDigits(text).length());
    const wxString country = DXTrim(countryText);
    const wxString* list = nullptr;
    if (country == DXTrim(refs.ctryW))
        list = &USStatesByArea;
    else if (country == DXTrim(refs.ctryVE))
        list = &VEProvinceCodes;
    else if (tenMetre && country == DXTrim(refs.ctryXE))
        list = &MexStateCodes;
    if (!list || code.empty())
        return true;
    return list->Contains(code) || ARStateCodeOk(code, country, refs);
}

ARGridResult ComputeARGrid(const DXContest& row, const ARGridInput& in)
{
    ARGridResult r;
    r.toWork = ARToWorkStart();
    const bool ten = row.code == C::A1;
    const arCall typed(DXTrim(in.call));
    r.callTyped = !typed.IsEmpty();
    r.typedBase = StationKey(typed.GetBaseSign());
    r.entryCode = in.mode == "CW " ? 1 : 2;
    OpenLogDB(in.folder, wxString("LgngPanel::Displ") + RulesFor(row.code).tag + "Grid");
    if (!LogTable)
        return r;
    const std::string typedKey = ToTableBytes(r.typedBase);
    if (!in.cellsMade && !r.callTyped) {
        const ARKeptWalk& w = FollowWalk(in, WalkInputOf(row, in));
        const bool callTyped = r.callTyped;
        const wxString typedBase = r.typedBase;
        const int entryCode = r.entryCode;
        r = w.totals.counts;
        r.callTyped = callTyped;
        r.typedBase = typedBase;
        r.entryCode = entryCode;
        r.shown = w.rows;
        r.lineage = w.lineage;
        r.generation = w.generation;
        r.origin = w.lineage;
    } else if (!in.cellsMade) {
        // The rows of the calls beginning with the typed one, from the rows
        // kept in the order the last refresh with no call typed asked for.
        ARWalkInput input = WalkInputOf(row, in);
        input.orderByCall = KeptWalk().input.orderByCall;
        const ARKeptWalk& w = FollowWalk(in, input);
        DXPickTypedRows(w.rows, typedKey, r.shown);
        r.origin = w.lineage;
    } else if (r.callTyped) {
        d4tagSelect(LogTable, TagBSignBT.handle());
        d4seekN(LogTable, typedKey.data(), int(typedKey.size()));
    } else {
        d4tagSelect(LogTable, (in.orderByCall ? TagCSignT : TagTime).handle());
        d4top(LogTable);
    }
    const std::string bandBytes = ToTableBytes(PaddedText(in.band, 6));
    const bool allBands = DXAllBands(in);
    EarningOfCountry earningOf;
    StateKeys stateKeys;
    ARStatesWorked states;
    LogRecord raw;
    for (; in.cellsMade && !d4eof(LogTable); d4skip(LogTable, 1)) {
        std::memcpy(&raw, d4record(LogTable), sizeof raw);
        const bool shown = ten || std::memcmp(raw.Band, bandBytes.data(), sizeof raw.Band) == 0;
        const ContactRecord c = DXGridFields(raw, shown && in.cellsMade);
        if (r.callTyped) {
            const std::string base = ToTableBytes(StationKey(c.baseSign));
            if (base.compare(0, typedKey.size(), typedKey) != 0)
                break;
        }
        const AREarning earning = earningOf.Of(raw, in.setup, ten);
        if (ten) {
            CountA1(in, c, earning, r);
        } else {
            CountAR(in, allBands, c, earning, shown, r);
            states.Count(stateKeys.Of(in, raw, c, earning), c.Band, allBands || shown, shown, r);
        }
        if (shown) {
            DXShownRow cell = DXShownRowOf(raw, d4recNo(LogTable));
            cell.shade = ShadeOf(c);
            if (in.cellsMade)
                r.cells.push_back(CellOf(row.code, in, c, cell.recNo));
            r.shown.push_back(cell);
        }
    }
    if (ten)
        r.score = long(r.countriesScope + r.statesScope) * r.pointsScope;
    else if (in.setup.arrlLocn != 0)
        r.score = long(r.countriesScope) * r.pointsScope;
    else
        r.score = long(r.statesScope + r.provincesScope) * r.pointsScope;

    if (!r.callTyped) {
        CloseLogDB();
        return r;
    }
    OpenLogState before;
    r.duplicate = before.HasValid(in.band, r.typedBase, row.bandAndMode ? in.mode : wxString());
    // The side's warning, as the save judges the call: a country the side
    // does not count, and a call the table gives no country once it is a
    // whole call (the prefix typed so far names no country yet).
    const wxString country = ARSavedCountryText(in.ctryText);
    if (!country.empty() || typed.IsValidCall())
        r.warning = AREarningOf(country, in.setup, ten) == AREarning::Refused;
    if (!country.empty() && !r.warning)
        r.warning = !ARCodeTyping(country, in.rcvd, in.setup.refs, ten);
    if (!DXTrim(in.rcvd).empty()) {
        if (ten) {
            const wxString name = A1StateName(country, in.rcvd, in.setup.refs);
            if (!name.empty())
                r.lookup = "State/Prov: " + name;
        } else if (in.setup.arrlLocn == 0) {
            const wxString name = StateProvName(in.rcvd);
            if (!name.empty())
                r.lookup = "Stat/Prov: " + name;
        }
    }
    if (r.duplicate)
        r.entryCode = 5;
    else if (r.warning)
        r.entryCode = 6;
    return r;
}

DXCell ARCellAt(ContestCode code, const DXGridInput& in, const DXShownRow& row)
{
    return CellOf(code, in, DXShownFields(row), row.recNo);
}

wxString ARCellText(const DXCell& cell, const TextMeasure& measure)
{
    wxString text;
    ARCellTextInto(cell, measure, text);
    return text;
}

void ARCellTextInto(const DXCell& cell, const TextMeasure& measure, wxString& text)
{
    // The numbers left-aligned in four characters, as "%-4s" sets them.
    const auto leftIn4 = [](wxString& text, const wxString& number) {
        text << number;
        if (number.length() < 4)
            text.append(4 - number.length(), ' ');
    };
    text.assign(cell.lead);
    text += cell.call;
    PadBackInPlace(text, 70, measure);
    text << cell.when << wxS("    ");
    leftIn4(text, cell.sent);
    text << wxS("    ");
    leftIn4(text, cell.rcvd);
    text.resize(DXTrimmedView(text).size());
    text << cell.trail;
}

DXSummary ARSummaryText(const DXGridInput& in, const ARGridResult& r, const TextMeasure& measure)
{
    DXSummary s;
    const bool wve = in.setup.arrlLocn != 0;
    s.header = wve ? "Band       QSO      Pnts    Countries" : "Band       QSO      Pnts  States  Provs";
    for (int i = 0; i < HFBands6Count; ++i) {
        const ARBandCounts& b = r.bands[i];
        const bool current = HFBands6[i] == in.band;
        const auto num = [&](int v, int px) { return SummaryCount(v, 4, px, measure); };
        wxString line = PadTo(HFBands6[i], 40, measure, true) + num(b.qso, 30) + num(b.points, 35);
        line += wve ? num(b.countries, 25) : num(b.states, 25) + num(b.provinces, 25);
        if (current) {
            size_t blanks = 0;
            while (blanks < 3 && blanks < line.length() && line[blanks] == ' ')
                ++blanks;
            line = ">" + line.Mid(blanks);
        }
        s.lines.push_back({line + "\n", current});
    }
    if (!wve)
        s.footer = "\n" + wxString::Format("To work:  States: %d -- Provs: %d", r.toWork.states, r.toWork.provinces) +
                   "\n\n" + r.toWork.list;
    return s;
}

DXScoreTexts ARScoreText(ContestCode code, const DXGridInput& in, const ARGridResult& r)
{
    DXScoreTexts t;
    t.qsoPts = wxString::Format("QSOs     Pnts.\n%4d    %6d", r.qsoScope, r.pointsScope);
    if (code == C::A1) {
        t.mult = wxString::Format("Ctrys + Stats:\n%4d       %4d", r.countriesScope, r.statesScope);
        t.score = wxString::Format("          Score:\n        %6ld", r.score);
        return t;
    }
    t.mult = in.setup.arrlLocn != 0 ? wxString::Format("Countries:\n%4d", r.countriesScope)
                                    : wxString::Format("State + Prov:\n%4d       %4d", r.statesScope, r.provincesScope);
    t.score = DXAllBands(in) ? wxString::Format("          Score:\n        %6ld", r.score)
                           : wxString::Format("%s Score:\n        %6ld", in.band, r.score);
    return t;
}
