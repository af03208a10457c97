#include "contests/dx/dx_grid.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstddef>
#include <cstring>
#include <tuple>
#include <string>
#include <string_view>
#include <unordered_map>

#include "contests/dx/aa_rules.h"
#include "contests/dx/cx_rules.h"
#include "contests/dx/od_rules.h"
#include "contests/entryfile_rules.h"
#include "platform/dbase/dbase.h"
#include "store/arcall.h"
#include "store/fieldtext.h"
#include "store/globls.h"
#include "store/keptlog.h"
#include "store/logdb.h"
#include "store/vparse.h"

namespace {

using C = ContestCode;

int HFBand6Row(const wxString& band)
{
    for (int i = 0; i < HFBands6Count; ++i)
        if (band == HFBands6[i])
            return i;
    return -1;
}

bool AllBands(const DXGridInput& in)
{
    return in.setup.catgName.Contains("All Bands") || in.setup.catgName.Contains("Multi");
}

// Japan's category test: the text after the first "/" is "All Bands".
bool JAAllBands(const DXGridInput& in)
{
    const int slash = in.setup.catgName.Find('/');
    return slash != wxNOT_FOUND && DXTrim(in.setup.catgName.Mid(size_t(slash) + 1)) == "All Bands";
}

// The field's number in at least `digits` digits (zeros before it), as
// printf's "%.<digits>ld" writes it.
wxString Number(const wxString& text, int digits)
{
    // The value begins after the leading blanks; it stops at the first
    // character that is no digit, so trailing blanks need no cutting.
    const std::wstring_view t(text.wc_str(), text.length());
    size_t first = 0;
    while (first < t.size() && t[first] < 127 && std::isspace(int(t[first])))
        ++first;
    wxString out;
    AppendZeroPadded(out, vparse::Value(t.substr(first)), digits);
    return out;
}

// Whether the date ("YYYYMMDD") is a Sunday; the last date asked is
// remembered (a grid's cells come in runs of the same date).
bool IsSunday(const wxString& zDate)
{
    static wxString lastDate;
    static bool lastSunday = false;
    if (zDate == lastDate && !lastDate.empty())
        return lastSunday;
    const std::string d = zDate.ToStdString();
    lastSunday = date4long(d.c_str()) > 0 && date4dow(d.c_str()) == 1;
    lastDate = zDate;
    return lastSunday;
}

// The fields the counts read, from the record's bytes (a refresh reads the
// whole log); the cell's fields only for a record that is shown.
template <size_t N>
wxString Bytes(const char (&field)[N])
{
    return FromCp1252(field, N);
}
template <size_t N>
void BytesInto(const char (&field)[N], wxString& out)
{
    FromCp1252Into(field, N, out);
}

// The record's fields into c, whose texts' room is used again; a record not
// shown has the cell's fields emptied.
void GridFieldsInto(const LogRecord& r, bool shown, ContactRecord& c)
{
    BytesInto(r.Status, c.Status);
    BytesInto(r.nPref, c.nPref);
    BytesInto(r.nCtry, c.nCtry);
    BytesInto(r.Band, c.Band);
    BytesInto(r.Mode, c.Mode);
    BytesInto(r.Points, c.Points);
    BytesInto(r.baseSign, c.baseSign);
    if (shown) {
        BytesInto(r.Multpl, c.Multpl);
        BytesInto(r.callSign, c.callSign);
        BytesInto(r.zDate, c.zDate);
        BytesInto(r.zTime, c.zTime);
        BytesInto(r.nmbSent, c.nmbSent);
        BytesInto(r.nmbRcvd, c.nmbRcvd);
    } else {
        for (wxString* f : {&c.Multpl, &c.callSign, &c.zDate, &c.zTime, &c.nmbSent, &c.nmbRcvd})
            f->clear();
    }
}

ContactRecord GridFields(const LogRecord& r, bool shown)
{
    ContactRecord c;
    GridFieldsInto(r, shown, c);
    return c;
}

// The counts and the cell of one record.
void Count(ContestCode code, const DXGridInput& in, const ContactRecord& c, bool inScope, DXGridResult& r)
{
    const wxString status = DXTrim(c.Status);
    const bool valid = status.empty(), notDup = status != "D";
    const bool hasPref = !DXTrim(c.nPref).empty(), newCtry = DXTrim(c.nCtry) == "Y";
    const int idx = HFBand6Row(c.Band);
    if ((code == C::SP || code == C::UA) && !valid)
        return;   // these two count valid records only
    bool prefCounts = false, ctryCounts = false, pointsCount = false;
    switch (code) {
    case C::CQ: prefCounts = valid && hasPref; ctryCounts = valid && newCtry; pointsCount = valid; break;
    case C::JA: prefCounts = valid && hasPref; ctryCounts = in.setup.ownInJA && valid && newCtry; pointsCount = valid; break;
    case C::CX: prefCounts = hasPref; pointsCount = notDup; break;
    case C::OD: prefCounts = hasPref; pointsCount = true; break;
    case C::SP:
    case C::UA: prefCounts = valid && hasPref; ctryCounts = valid && newCtry; pointsCount = valid; break;
    case C::AA: prefCounts = notDup && (in.setup.ownInAsia ? newCtry : hasPref); pointsCount = notDup; break;
    default: prefCounts = notDup && hasPref; pointsCount = notDup; break;   // IARU HF
    }
    long points = 0;
    wxString p = DXTrim(c.Points);
    p.Trim(false);
    if (pointsCount)
        points = vparse::Value(p);
    // Japan: a multi-operator entry counts multipliers and points of the band only.
    const bool multScope = code == C::JA && in.setup.multiOp ? c.Band == in.band : inScope;
    if (inScope)
        ++r.qsoScope;
    if (multScope) {
        if (prefCounts)
            (code == C::CQ || code == C::JA ? r.zonesScope : r.multsScope) += 1;
        if (ctryCounts)
            ++r.countriesScope;
        if (idx >= 0)
            r.pointsScope += int(points);
    }
    if (idx >= 0) {
        DXBandCounts& b = r.bands[idx];
        // All Asian DX: a band's line counts the contacts its entry file
        // claims, so repeats and invalid contacts stay out.
        if (code != C::AA || ClaimCounts(c.Points))
            ++b.qso;
        if (notDup)
            (c.Mode.StartsWith("C") ? b.cw : b.ph) += 1;
        b.points += int(points);
        if (prefCounts)
            (code == C::CQ || code == C::JA ? b.zones : b.mults) += 1;
        if (ctryCounts)
            ++b.countries;
        if (!valid)
            ++b.invalid;
    }
}

// The fields of a record a cell is made of, in the order a shown row holds
// their bytes.
struct FieldSpan {
    size_t offset, size;
};
#define TESK_SPAN(field) FieldSpan{offsetof(LogRecord, field), sizeof(LogRecord::field)}
constexpr FieldSpan CellSpans[] = {TESK_SPAN(zDate),   TESK_SPAN(zTime),  TESK_SPAN(Mode),    TESK_SPAN(callSign),
                                   TESK_SPAN(baseSign), TESK_SPAN(Status), TESK_SPAN(nmbSent), TESK_SPAN(nmbRcvd),
                                   TESK_SPAN(Multpl),  TESK_SPAN(nPref),  TESK_SPAN(nCtry)};
#undef TESK_SPAN

constexpr size_t CellBytes()
{
    size_t n = 0;
    for (const FieldSpan& f : CellSpans)
        n += f.size;
    return n;
}
static_assert(CellBytes() == std::tuple_size<decltype(DXShownRow::bytes)>::value,
              "a shown row holds the bytes of the fields its cell is made of");

void KeepCellBytes(const LogRecord& raw, DXShownRow& row)
{
    std::memcpy(row.iBand.data(), raw.IBand, sizeof raw.IBand);
    size_t at = 0;
    for (const FieldSpan& f : CellSpans) {
        std::memcpy(row.bytes.data() + at, reinterpret_cast<const char*>(&raw) + f.offset, f.size);
        at += f.size;
    }
}

// What Count adds to the counts for one record, and the record's shade: the
// same for every record with the same counted fields, so a walk over the
// log counts each distinct set of them once and adds it for the others.
struct CountStep {
    int qsoScope = 0, pointsScope = 0, zonesScope = 0, countriesScope = 0, multsScope = 0;
    int band = -1;
    DXBandCounts counts;
    DXShade shade = DXShade::Plain;

    void AddTo(DXGridResult& r) const
    {
        r.qsoScope += qsoScope;
        r.pointsScope += pointsScope;
        r.zonesScope += zonesScope;
        r.countriesScope += countriesScope;
        r.multsScope += multsScope;
        if (band < 0)
            return;
        DXBandCounts& b = r.bands[band];
        b.qso += counts.qso;
        b.cw += counts.cw;
        b.ph += counts.ph;
        b.points += counts.points;
        b.zones += counts.zones;
        b.countries += counts.countries;
        b.mults += counts.mults;
        b.invalid += counts.invalid;
    }
};

DXShade ShadeOf(const wxString& status, const wxString& mode);
void Count(ContestCode code, const DXGridInput& in, const ContactRecord& c, bool inScope, DXGridResult& r);

// The fields Count reads, as the record holds them, and whether the record
// is in the score's scope.
void CountKey(const LogRecord& raw, bool inScope, std::string& key)
{
    key.clear();
    key.append(raw.Status, sizeof raw.Status);
    key.append(raw.nPref, sizeof raw.nPref);
    key.append(raw.nCtry, sizeof raw.nCtry);
    key.append(raw.Band, sizeof raw.Band);
    key.append(raw.Mode, sizeof raw.Mode);
    key.append(raw.Points, sizeof raw.Points);
    key += inScope ? 'S' : '-';
}

CountStep StepOf(ContestCode code, const DXGridInput& in, const ContactRecord& c, bool inScope)
{
    DXGridResult r;
    Count(code, in, c, inScope, r);
    CountStep step;
    step.qsoScope = r.qsoScope;
    step.pointsScope = r.pointsScope;
    step.zonesScope = r.zonesScope;
    step.countriesScope = r.countriesScope;
    step.multsScope = r.multsScope;
    step.band = HFBand6Row(c.Band);
    if (step.band >= 0)
        step.counts = r.bands[step.band];
    step.shade = ShadeOf(DXTrim(c.Status), c.Mode);
    return step;
}

// Where a field's bytes stand in a shown row.
constexpr size_t RowOffset(size_t fieldOffset)
{
    size_t at = 0;
    for (const FieldSpan& f : CellSpans) {
        if (f.offset == fieldOffset)
            return at;
        at += f.size;
    }
    return size_t(-1);
}
constexpr size_t RowDate = RowOffset(offsetof(LogRecord, zDate));
constexpr size_t RowCall = RowOffset(offsetof(LogRecord, callSign));
constexpr size_t RowBase = RowOffset(offsetof(LogRecord, baseSign));
static_assert(RowOffset(offsetof(LogRecord, zTime)) == RowDate + sizeof(LogRecord::zDate),
              "a shown row holds the date and time together, as the time index's key");

// The order of the time index ("DTOS(zDate)+zTime") or the call index
// ("callSign+DTOS(zDate)+zTime"): by key bytes, equal keys by record number.
bool ShownBefore(const DXShownRow& a, const DXShownRow& b, bool byCall)
{
    if (byCall) {
        const int c = std::memcmp(a.bytes.data() + RowCall, b.bytes.data() + RowCall, sizeof(LogRecord::callSign));
        if (c != 0)
            return c < 0;
    }
    const size_t timeKey = sizeof(LogRecord::zDate) + sizeof(LogRecord::zTime);
    const int c = std::memcmp(a.bytes.data() + RowDate, b.bytes.data() + RowDate, timeKey);
    return c != 0 ? c < 0 : a.recNo < b.recNo;
}

// Polish and Russian DX: the country mark of a valid record ("*  " new
// country, "?  " none found), "+" second when the entity was picked.
wxString SPUACountryMark(const ContactRecord& c)
{
    wxString lead = DXTrim(c.nCtry) == "Y" ? "*  " : DXTrim(c.nCtry) == "U" ? "?  " : "   ";
    if (DXTrim(c.Multpl) == "Y")
        lead[1] = '+';
    return lead;
}

// A cell's colours: duplicates red, contacts that count nothing yellow, CW cyan.
DXShade ShadeOf(std::wstring_view status, const wxString& mode)
{
    if (status == L"D")
        return DXShade::RedWhite;
    if (status == L"I")
        return DXShade::Yellow;
    if (!mode.empty() && mode[0] == 'C' && status != L"i")
        return DXShade::Cyan;
    return DXShade::Plain;
}

DXShade ShadeOf(const wxString& status, const wxString& mode)
{
    return ShadeOf(std::wstring_view(status.wc_str(), status.length()), mode);
}

// The text without its trailing blanks, into `out` (its room used again).
void AssignTrimmed(wxString& out, const wxString& text)
{
    const std::wstring_view v = DXTrimmedView(text);
    out.assign(v.data(), v.size());
}

// Makes the cell into `cell`, whose texts' room is used again: a grid's
// widths make the cell of every contact of the band.
void CellInto(ContestCode code, const DXGridInput& in, const ContactRecord& c, long recNo, DXCell& cell)
{
    // The marks are read through views of the trimmed fields and compared
    // with wide literals, where each narrow literal would be converted again.
    const std::wstring_view status = DXTrimmedView(c.Status), nCtry = DXTrimmedView(c.nCtry);
    const bool valid = status.empty(), hasPref = !DXTrimmedView(c.nPref).empty();
    const bool picked = DXTrimmedView(c.Multpl) == L"Y";
    cell.recNo = recNo;
    cell.lead.clear();
    cell.sent.clear();
    cell.rcvd.clear();
    cell.trail.clear();
    AssignTrimmed(cell.call, code == C::OD ? c.baseSign : c.callSign);
    cell.when = IsSunday(c.zDate) ? wxS("+") : wxS("  ");
    cell.when.append(c.zTime, 0, 5);   // its "hh:mm"
    switch (code) {
    case C::CQ:
    case C::JA: {
        const bool marks = code == C::CQ || in.setup.ownInJA;
        const bool ready = code == C::JA || in.dxccReady;
        wxString lead = wxS("   ");
        if (marks && valid) {
            if (nCtry == L"Y")
                lead = wxS("*  ");
            else if (ready && nCtry == L"U")
                lead = wxS("?  ");
            if (ready && picked)
                lead[1] = '+';
        }
        cell.lead = lead;
        cell.sent = Number(c.nmbSent, 2);
        cell.rcvd = Number(c.nmbRcvd, 2);
        cell.trail = hasPref && valid ? wxS(" *") : wxS("   ");
        break;
    }
    case C::AA: {
        wxString lead = wxS("   ");
        if (status != L"D") {
            if (in.setup.ownInAsia ? nCtry == L"Y" : hasPref)
                lead = wxS("*  ");
            if (in.dxccReady && nCtry == L"U")
                lead = wxS("?  ");
            if (in.dxccReady && picked)
                lead[1] = '+';
        }
        cell.lead = lead;
        cell.sent = Number(c.nmbSent, 2);
        cell.rcvd = Number(c.nmbRcvd, 2);
        break;
    }
    case C::CX:
    case C::OD:
        cell.lead = hasPref ? wxS("* ") : wxS("   ");
        cell.sent = Number(c.nmbSent, 4);
        cell.rcvd = Number(c.nmbRcvd, 4);
        break;
    case C::SP:
    case C::UA:
        cell.lead = valid ? SPUACountryMark(c) : wxString(wxS("   "));
        cell.sent = PaddedText(DXTrim(c.nmbSent), 4);
        AssignTrimmed(cell.rcvd, c.nmbRcvd);
        cell.trail = hasPref && valid ? wxS(" *") : wxS("   ");
        break;
    default:
        AssignTrimmed(cell.sent, c.nmbSent);
        AssignTrimmed(cell.rcvd, c.nmbRcvd);
        cell.trail = hasPref && status != L"D" ? wxS(" *") : wxS("   ");
        break;
    }
    cell.shade = ShadeOf(status, c.Mode);
}

DXCell CellOf(ContestCode code, const DXGridInput& in, const ContactRecord& c, long recNo)
{
    DXCell cell;
    CellInto(code, in, c, recNo, cell);
    return cell;
}

// The contact the typed call would make, as the save would build it.
ContactRecord TypedContact(const DXGridInput& in)
{
    EntryValues e;
    e.call = in.call;
    e.band = in.band;
    e.mode = in.mode;
    ContactRecord c = CommonFields(e);
    const DXCountry ctry = SplitCountryText(in.ctryText);
    c.Country = ctry.country;
    c.Contnt = ctry.continent;
    FitDXFields(c);
    return c;
}

// Adds a record to the counts by the step of its counted fields (counted
// once per distinct set of them); true when it is on the band shown, with
// its row.
bool CountByStep(ContestCode code, const DXGridInput& in, bool all, const LogRecord& raw, long recNo,
                 const std::string& bandBytes, std::unordered_map<std::string, CountStep>& steps, std::string& key,
                 DXGridResult& r, DXShownRow& row)
{
    const bool shown = std::memcmp(raw.Band, bandBytes.data(), sizeof raw.Band) == 0;
    const bool inScope = code == C::IA || all || shown;
    CountKey(raw, inScope, key);
    auto it = steps.find(key);
    if (it == steps.end())
        it = steps.emplace(key, StepOf(code, in, GridFields(raw, false), inScope)).first;
    it->second.AddTo(r);
    if (!shown)
        return false;
    row = DXShownRow();
    row.recNo = recNo;
    row.shade = it->second.shade;
    KeepCellBytes(raw, row);
    return true;
}

// What the counts and shown rows of a refresh with no call typed depend on
// besides the log.
struct DXWalkInput {
    ContestCode code = C::CQ;
    wxString band;
    bool orderByCall = false, all = false, dxccReady = false, ownInJA = false, multiOp = false;
    int ownInAsia = 0;

    bool operator==(const DXWalkInput& o) const
    {
        return code == o.code && band == o.band && orderByCall == o.orderByCall && all == o.all &&
               dxccReady == o.dxccReady && ownInJA == o.ownInJA && multiOp == o.multiOp && ownInAsia == o.ownInAsia;
    }
};

// The counts of the log walked, with the count step of each distinct set of
// counted fields met on the way.
struct DXWalkTotals {
    DXGridResult counts;
    std::unordered_map<std::string, CountStep> steps;
};

using DXKeptWalk = KeptLogWalk<DXWalkInput, DXWalkTotals, DXShownRow>;

DXKeptWalk& KeptWalk()
{
    static DXKeptWalk walk;
    return walk;
}

DXWalkInput WalkInputOf(ContestCode code, const DXGridInput& in, bool all)
{
    DXWalkInput input;
    input.code = code;
    input.band = in.band;
    input.orderByCall = in.orderByCall;
    input.all = all;
    input.dxccReady = in.dxccReady;
    input.ownInJA = in.setup.ownInJA;
    input.multiOp = in.setup.multiOp;
    input.ownInAsia = in.setup.ownInAsia;
    return input;
}

// The counts and rows of the log with no call typed, kept between refreshes
// (store/keptlog.h): rows in time or call order, followed by the records a
// save appends. The counts are sums of each record's step, whatever the
// order, so a whole walk reads the records in their own order.
const DXKeptWalk& FollowWalk(const DXGridInput& in, const DXWalkInput& input)
{
    const std::string bandBytes = ToTableBytes(PaddedText(in.band, 6));
    std::string key;
    LogRecord raw;
    const bool byCall = input.orderByCall;
    return FollowOpenLog(
        KeptWalk(), input, (byCall ? TagCSignT : TagTime).handle(),
        [&](DXWalkTotals& totals, DXShownRow& row) {
            std::memcpy(&raw, d4record(LogTable), sizeof raw);
            return CountByStep(input.code, in, input.all, raw, d4recNo(LogTable), bandBytes, totals.steps, key,
                               totals.counts, row);
        },
        [&](const DXShownRow& a, const DXShownRow& b) { return ShownBefore(a, b, byCall); });
}

void WholeLog(ContestCode code, const DXGridInput& in, bool all, DXGridResult& r)
{
    const DXKeptWalk& w = FollowWalk(in, WalkInputOf(code, in, all));
    r = w.totals.counts;
    r.shown = w.rows;
    r.lineage = w.lineage;
    r.generation = w.generation;
    r.origin = w.lineage;
}

// A call typed: the band's rows of the stations whose base call begins with
// it, picked from the band's rows kept between refreshes. The kept rows stay
// in the order the last refresh with no call typed asked for, so typing
// between contacts never makes that refresh read the whole log again.
void TypedRows(ContestCode code, const DXGridInput& in, bool all, const std::string& typedKey, DXGridResult& r)
{
    DXWalkInput input = WalkInputOf(code, in, all);
    input.orderByCall = KeptWalk().input.orderByCall;
    const DXKeptWalk& w = FollowWalk(in, input);
    DXPickTypedRows(w.rows, typedKey, r.shown);
    r.origin = w.lineage;
}

// A call typed: each earlier contact with the typed station, told to onOther.
void TellOthers(const wxString& typedBase, const std::function<void(const DXOther&)>& onOther)
{
    if (!onOther)
        return;
    int matches = 0;
    LogRecord raw;
    ForEachOfStation(TagBSignBT, typedBase, [&] {
        std::memcpy(&raw, d4record(LogTable), sizeof raw);
        DXOther o;
        o.recNo = d4recNo(LogTable);
        o.band = Bytes(raw.Band);
        o.count = ++matches;
        onOther(o);
    });
}

}  // namespace

DXGridResult ComputeDXGrid(const DXContest& row, const DXGridInput& in,
                           const std::function<void(const DXOther&)>& onOther)
{
    DXGridResult r;
    const ContestCode code = row.code;
    const arCall typed(DXTrim(in.call));
    r.callTyped = !typed.IsEmpty();
    r.typedBase = StationKey(typed.GetBaseSign());
    r.entryCode = in.mode == "CW " ? 1 : 2;

    wxString label = wxString("LgngPanel::Displ") + RulesFor(code).tag + "Grid";
    OpenLogDB(in.folder, label);
    if (!LogTable)
        return r;   // the opener told why: an empty grid
    const bool all = code == C::JA || code == C::UA ? JAAllBands(in)
                     : code == C::AA              ? !in.setup.multiOp && JAAllBands(in)
                     : code == C::SP              ? in.setup.catgName.Contains(" Bands")
                                                  : AllBands(in);
    const std::string typedKey = ToTableBytes(r.typedBase);
    if (!r.callTyped && !in.cellsMade) {
        const bool callTyped = r.callTyped;
        const wxString typedBase = r.typedBase;
        const int entryCode = r.entryCode;
        WholeLog(code, in, all, r);
        r.callTyped = callTyped;
        r.typedBase = typedBase;
        r.entryCode = entryCode;
    } else if (r.callTyped && !in.cellsMade) {
        TellOthers(r.typedBase, onOther);
        TypedRows(code, in, all, typedKey, r);
    } else {
        if (r.callTyped) {
            // From the first base call that begins with the typed one; the
            // scan ends at the first that does not.
            d4tagSelect(LogTable, TagBSignBT.handle());
            d4seekN(LogTable, typedKey.data(), int(typedKey.size()));
        } else {
            d4tagSelect(LogTable, (in.orderByCall ? TagCSignT : TagTime).handle());
            d4top(LogTable);
        }
        int matches = 0;
        const std::string bandBytes = ToTableBytes(PaddedText(in.band, 6));
        LogRecord raw;
        for (; !d4eof(LogTable); d4skip(LogTable, 1)) {
            std::memcpy(&raw, d4record(LogTable), sizeof raw);
            const bool shown = std::memcmp(raw.Band, bandBytes.data(), sizeof raw.Band) == 0;
            const bool inScope = code == C::IA || all || shown;
            const ContactRecord c = GridFields(raw, shown && in.cellsMade);
            if (r.callTyped) {
                const std::string base = ToTableBytes(StationKey(c.baseSign));
                if (base.compare(0, typedKey.size(), typedKey) != 0)
                    break;
                if (base == typedKey && onOther) {
                    DXOther o;
                    o.recNo = d4recNo(LogTable);
                    o.band = c.Band;
                    o.count = ++matches;
                    onOther(o);
                }
            }
            Count(code, in, c, inScope, r);
            if (shown) {
                DXShownRow row;
                row.recNo = d4recNo(LogTable);
                row.shade = ShadeOf(DXTrim(c.Status), c.Mode);
                KeepCellBytes(raw, row);
                r.shown.push_back(row);
                if (in.cellsMade)
                    r.cells.push_back(CellOf(code, in, c, row.recNo));
            }
        }
    }
    if (code == C::CQ || code == C::JA)
        r.score = long(r.zonesScope + r.countriesScope) * r.pointsScope;
    else if (code == C::SP || code == C::UA)
        r.score = long(r.multsScope + r.countriesScope) * r.pointsScope;
    else
        r.score = long(r.multsScope) * r.pointsScope;

    if (r.callTyped) {
        // The verdict the save would give the typed call now.
        const ContactRecord c = TypedContact(in);
        OpenLogState before;
        const wxString own = DXOwnBase(in.setup.ownCall);
        const bool bandCounts = CountsBand(RulesFor(code), in.band);
        r.warning = (!own.empty() && r.typedBase == own) || !bandCounts ||
                    (row.valid && !DXTrim(in.ctryText).empty() && !row.valid(c, in.setup)) ||
                    (code == C::JA && !row.valid(c, in.setup));
        r.duplicate = before.HasValid(in.band, r.typedBase, row.bandAndMode ? in.mode : wxString());
        wxString key;
        if (code == C::CX)
            key = typed.GetPrefix();
        else if (code == C::OD && !c.Country.Contains("Mobile"))
            key = ODPrefKey(c.callSign, in.band);
        if (!key.empty() && bandCounts && !before.HasPrefKey(key))
            r.status1 = "New MULTIPLIER";
        if (code == C::OD && r.warning && !r.duplicate && bandCounts)
            r.status1 = "WARNIBG: Non Oceania contact - no points!";
        if (code == C::AA && !(!own.empty() && r.typedBase == own))
            r.status1 = AAWarning(c.Country, c.Contnt, in.setup);
        if (r.duplicate)
            r.entryCode = 5;
        if (r.warning && (code == C::AA || !r.duplicate))   // All Asian DX: no points before a duplicate
            r.entryCode = 6;
    } else {
        CloseLogDB();
    }
    return r;
}

const ContactRecord& DXShownFields(const DXShownRow& row)
{
    // One record's texts for every cell made: a grid's widths make the cell
    // of every contact of the band.
    thread_local ContactRecord fields;
    LogRecord raw;
    std::memset(&raw, ' ', sizeof raw);
    size_t at = 0;
    for (const FieldSpan& f : CellSpans) {
        std::memcpy(reinterpret_cast<char*>(&raw) + f.offset, row.bytes.data() + at, f.size);
        at += f.size;
    }
    GridFieldsInto(raw, true, fields);
    return fields;
}

void DXShownBytes(const DXShownRow& row, size_t fieldOffset, std::string& key)
{
    size_t at = 0;
    for (const FieldSpan& f : CellSpans) {
        if (f.offset == fieldOffset) {
            key.append(row.bytes.data() + at, f.size);
            return;
        }
        at += f.size;
    }
}

bool DXShownBefore(const DXShownRow& a, const DXShownRow& b, bool byCall)
{
    return ShownBefore(a, b, byCall);
}

void DXPickTypedRows(const std::vector<DXShownRow>& rows, const std::string& typedKey,
                     std::vector<DXShownRow>& picked)
{
    if (typedKey.size() > sizeof(LogRecord::baseSign))
        return;
    // Sorted by reference and copied once: a row is some hundred bytes.
    std::vector<const DXShownRow*> matched;
    for (const DXShownRow& row : rows)
        if (std::memcmp(row.bytes.data() + RowBase, typedKey.data(), typedKey.size()) == 0)
            matched.push_back(&row);
    std::sort(matched.begin(), matched.end(), [](const DXShownRow* a, const DXShownRow* b) {
        int c = std::memcmp(a->bytes.data() + RowBase, b->bytes.data() + RowBase, sizeof(LogRecord::baseSign));
        if (c == 0)
            c = std::memcmp(a->iBand.data(), b->iBand.data(), a->iBand.size());
        return c != 0 ? c < 0 : ShownBefore(*a, *b, false);
    });
    picked.reserve(picked.size() + matched.size());
    for (const DXShownRow* row : matched) {
        picked.push_back(*row);
        picked.back().generation = 0;
    }
}

DXShownRow DXShownRowOf(const LogRecord& rec, long recNo)
{
    DXShownRow row;
    row.recNo = recNo;
    KeepCellBytes(rec, row);
    return row;
}

DXCell DXCellAt(ContestCode code, const DXGridInput& in, const DXShownRow& row)
{
    return CellOf(code, in, DXShownFields(row), row.recNo);
}

void DXCellInto(ContestCode code, const DXGridInput& in, const DXShownRow& row, DXCell& cell)
{
    CellInto(code, in, DXShownFields(row), row.recNo, cell);
}

void DXCellKey(ContestCode code, const DXGridInput& in, const DXShownRow& row, std::string& key)
{
    key.clear();
    key += char(IndexOf(code));
    key += in.setup.ownInJA ? 'J' : '-';
    key += in.setup.ownInAsia ? 'A' : '-';
    key += in.dxccReady ? 'R' : '-';
    key.append(row.bytes.data(), row.bytes.size());
}

wxString DXGridHeader()
{
    return "Call               Time     Sent    Rcvd";
}

wxString DXCellText(ContestCode code, const DXCell& cell, const TextMeasure& measure)
{
    wxString text;
    DXCellTextInto(code, cell, measure, text);
    return text;
}

void DXCellTextInto(ContestCode code, const DXCell& cell, const TextMeasure& measure, wxString& text)
{
    const int width = code == C::CQ ? 70 : measure(code == C::AA ? wxS("QQ0QQQ/PQ    ") : wxS("QQ0QQQ/PQ   "));
    const wxChar* gap = code == C::CQ || code == C::JA || code == C::AA ? wxS("       ")
                        : code == C::IA                                 ? wxS("     ")
                                                                        : wxS("    ");
    text.assign(cell.lead);
    text += cell.call;
    PadBackInPlace(text, width, measure);
    text << cell.when << gap << cell.sent << gap << cell.rcvd << cell.trail;
}

DXSummary DXSummaryText(ContestCode code, const DXGridInput& in, const DXGridResult& r,
                        const TextMeasure& measure)
{
    DXSummary s;
    int first = 0;
    switch (code) {
    case C::CQ: s.header = "Band       QSO    Pnts   Znes   Ctys"; break;
    case C::CX: s.header = "Band       QSOs      Pnts    Mult"; break;
    case C::OD: s.header = "  Band     QSOs    Mult     Pts    Inv"; break;
    case C::JA:
        s.header = in.setup.ownInJA ? "Band       QSO      Pnts    Cntry  CQZons" : "Band       QSO      Pnts    Prefectures";
        first = in.mode == "CW " ? 0 : 1;
        break;
    case C::AA:
        s.header = "Band       QSO    Pnts   Mults";
        first = in.mode == "SSB" ? 1 : 0;
        break;
    default: s.header = "Band        CW     Ph      Pnts  Zones"; break;
    }
    for (int i = first; i < HFBands6Count; ++i) {
        const DXBandCounts& b = r.bands[i];
        const bool current = HFBands6[i] == in.band;
        const auto num = [&](int v, int px) { return SummaryCount(v, 4, px, measure); };
        wxString line;
        if (code == C::CX || code == C::OD)
            line = current ? "=>" + PadTo(HFBands6[i], 45 - measure("=>"), measure, true)
                           : PadTo(HFBands6[i], 45, measure, true);
        else
            line = PadTo(HFBands6[i], code == C::IA || code == C::AA ? 45 : 40, measure, true);
        switch (code) {
        case C::CQ: line += num(b.qso, 30) + num(b.points, 35) + num(b.zones, 25) + num(b.countries, 25); break;
        case C::CX: line += num(b.qso, 35) + num(b.points, 40) + num(b.mults, 35); break;
        case C::OD: line += num(b.qso, 30) + num(b.mults, 30) + num(b.points, 30) + num(b.invalid, 30); break;
        case C::AA: line += num(b.qso, 30) + num(b.points, 35) + num(b.mults, 25); break;
        case C::JA:
            line += num(b.qso, 30) + num(b.points, 35);
            line += in.setup.ownInJA ? num(b.countries, 25) + num(b.zones, 25) : num(b.zones, 25);
            break;
        default: line += num(b.cw, 30) + num(b.ph, 30) + num(b.points, 35) + num(b.mults, 30); break;
        }
        if (current && code != C::CX && code != C::OD) {
            size_t blanks = 0;
            while (blanks < 3 && blanks < line.length() && line[blanks] == ' ')
                ++blanks;
            line = ">" + line.Mid(blanks);
        }
        s.lines.push_back({line + "\n", current});
    }
    if (code == C::OD && r.multsScope > 0)
        s.footer = wxString::Format("\n   QSOs/Mult:      %4.1f", double(r.qsoScope) / r.multsScope);
    return s;
}

DXScoreTexts DXScoreText(ContestCode code, const DXGridInput& in, const DXGridResult& r)
{
    DXScoreTexts t;
    const bool all = code == C::IA || (code == C::JA || code == C::AA ? JAAllBands(in) : AllBands(in));
    t.score = all ? wxString::Format("          Score:\n      %8ld", r.score)
                  : wxString::Format("%s Score:\n      %8ld", in.band, r.score);
    switch (code) {
    case C::CQ:
        t.qsoPts = wxString::Format("QSOs:    Pnts.\n%6d     %5d", r.qsoScope, r.pointsScope);
        t.mult = wxString::Format("Zone      Ctry\n%6d     %5d", r.zonesScope, r.countriesScope);
        break;
    case C::JA:
        t.qsoPts = wxString::Format("QSOs     Pnts.\n%4d    %6d", r.qsoScope, r.pointsScope);
        t.mult = in.setup.ownInJA
                     ? wxString::Format("Cty + CQZon:\n%4d       %4d", r.countriesScope, r.zonesScope)
                     : wxString::Format("Prefectures:\n%4d", r.zonesScope);
        break;
    default:
        t.qsoPts = wxString::Format("QSOs:\n%6d", r.qsoScope);
        t.mult = wxString::Format("Pnts:    Mlts:\n%4d      %4d", r.pointsScope, r.multsScope);
        break;
    }
    return t;
}

ContactRecord DXGridFields(const LogRecord& rec, bool shown)
{
    return GridFields(rec, shown);
}

void DXCountKey(const LogRecord& rec, bool flag, std::string& key)
{
    CountKey(rec, flag, key);
}

bool DXIsSunday(const wxString& zDate)
{
    return IsSunday(zDate);
}

int DXBandRow(const wxString& band)
{
    return HFBand6Row(band);
}

bool DXAllBands(const DXGridInput& input)
{
    return AllBands(input);
}
