#include "contests/vhf/jm_grid.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <utility>

#include "contests/vhf/vhf_kept_rules.h"
#include "platform/dbase/dbase.h"
#include "store/arcall.h"
#include "store/fieldtext.h"
#include "store/globls.h"
#include "store/keptlog.h"
#include "store/logdb.h"
#include "store/vparse.h"

namespace {

const char* const kLabel = "LgngPanel::DisplJMGrid";

long SentNumber(const wxString& text)
{
    wxString sent = text;
    sent.Trim(false);
    return vparse::Value(sent);
}

// The mode's group as a number: its bytes and their count.
uint32_t GroupNumber(const wxString& mode)
{
    const std::string bytes = ToTableBytes(JMModeGroup(mode));
    uint32_t n = uint32_t(std::min<size_t>(bytes.size(), 3)) << 24;
    for (size_t i = 0; i < bytes.size() && i < 3; ++i)
        n |= uint32_t(static_cast<unsigned char>(bytes[i])) << (8 * i);
    return n;
}

// Decodes each distinct content of a field the cells and totals read once.
struct FieldsRead {
    FieldMemo<long> sent;
    FieldMemo<uint32_t> group;
    FieldMemo<int> row;
};

// The cell of the open log's current record.
JMCell MakeCell(FieldsRead& f)
{
    JMCell c;
    c.recNo = d4recNo(LogTable);
    KeepFieldBytes(c.zDate, FldZDate);
    KeepFieldBytes(c.zTime, FldZTime);
    KeepFieldBytes(c.callSign, FldCallSign);
    KeepFieldBytes(c.nmbRcvd, FldNmbRcvd);
    KeepFieldBytes(c.baseSign, FldBaseSign);
    c.at = JMMomentOf(KeptFieldText(c.zDate), KeptFieldText(c.zTime));
    c.sent = f.sent.Of(FldNmbSent, SentNumber);
    c.group = f.group.Of(FldMode, GroupNumber);
    c.shade = RDCellShade(*FldMode.ptr(), *FldStatus.ptr());
    return c;
}

// "CCYYMMDDhh:mm" of a moment (blank date for day 0).
std::string MomentKey(long hour, int minute)
{
    const long day = hour >= 0 ? hour / 24 : 0;
    const long hh = hour - day * 24;
    return (day > 0 ? date4fromLong(day) : std::string(8, ' ')) +
           std::string(wxString::Format("%.02ld:%.02d", hh, minute).ToAscii());
}

void CountCurrent(JMBandTotals& t, FieldMemo<int>& rows)
{
    if (*FldStatus.ptr() != ' ')
        return;
    const long points = FldPoints.getLong();
    t.contacts += 1;
    t.points += points;
    const int row = rows.Of(FldBand, HFVHFBandRow);
    if (row < 0)
        return;
    t.qso[row] += 1;
    t.pts[row] += points;
    switch (*FldMode.ptr()) {
    case 'C': t.cw[row] += 1; break;
    case 'D': t.dg[row] += 1; break;
    default: t.ph[row] += 1; break;
    }
}

// What the kept rows depend on besides the log: the band, and the key of the
// band index they start at (the last hour of the block before the current
// one).
struct KeptInput {
    std::string band;
    std::string from;
    bool operator==(const KeptInput& o) const { return band == o.band && from == o.from; }
};

using KeptWalk = KeptLogWalk<KeptInput, JMBandTotals, JMCell>;

// The band's contacts from the key on, in the band index's order, and the
// totals of every live record, kept between refreshes (store/keptlog.h).
const KeptWalk& ReadKept(const KeptInput& input, KeptWalk& walk)
{
    FieldsRead f;
    const auto take = [&](JMBandTotals& t, JMCell& cell) {
        CountCurrent(t, f.row);
        if (std::memcmp(FldBand.ptr(), input.band.data(), input.band.size()) != 0)
            return false;
        // The band index's key from the date on against the key's first bytes.
        const size_t fromDate = std::min<size_t>(input.from.size(), 8);
        const size_t fromTime = std::min<size_t>(input.from.size() - fromDate, 9);
        const int c = std::memcmp(FldZDate.ptr(), input.from.data(), fromDate);
        if (c < 0 || (c == 0 && std::memcmp(FldZTime.ptr(), input.from.data() + fromDate, fromTime) < 0))
            return false;
        cell = MakeCell(f);
        return true;
    };
    // The whole log is read in record order (faster than through the band
    // index), its rows then put in the index's order.
    const uint64_t lineage = walk.lineage;
    // The walk read is another than the one passed while the grid checks
    // walk the whole log (FollowOpenLogWalksWhole).
    auto& read = FollowOpenLog(walk, input, nullptr, take, TimeKeyBefore<JMCell>);
    if (read.lineage != lineage)
        std::sort(read.rows.begin(), read.rows.end(), TimeKeyBefore<JMCell>);
    return read;
}

bool After(const JMMoment& a, const JMMoment& b)
{
    return a.hour > b.hour || (a.hour == b.hour && a.minute > b.minute);
}

// The band's contacts from the last hour of the block before the clock's on,
// and the totals of every live record: kept between refreshes, with a call
// typed and without (a walk of its own, `whole`, while followKept is off).
const KeptWalk& ReadBandFrom(const JMGridInput& in, const JMMoment& now, KeptWalk& whole)
{
    KeptInput input;
    input.band = ToTableBytes(PaddedText(in.band, 6));
    if (now.hour >= 24)
        input.from = MomentKey(JMBlockOf(now) * 3, 0);   // the last hour of the block before
    static KeptWalk kept;
    return ReadKept(input, in.followKept ? kept : whole);
}

// No call typed: the band's contacts of the current block and those carried
// over from the block before (each mode group's newest of its last minutes),
// none after the clock; and the totals of the whole log.
void ReadBand(const JMGridInput& in, const JMMoment& now, JMGridResult& r)
{
    const long block = JMBlockOf(now);
    static PickedRowsLineage shownLineage;
    KeptWalk whole;
    const KeptWalk& walk = ReadBandFrom(in, now, whole);
    r.totals = walk.totals;

    // A carried-over contact is listed when no later one of its group is.
    std::vector<const JMCell*> read;
    read.reserve(walk.rows.size());
    for (const JMCell& c : walk.rows)
        if (!After(c.at, now))
            read.push_back(&c);
    std::vector<char> listed(read.size(), 0);
    std::vector<uint32_t> laterGroups;
    for (size_t i = read.size(); i-- > 0;) {
        const JMCell& c = *read[i];
        if (JMBlockOf(c.at) == block)
            listed[i] = 1;
        else if (JMCarriesOver(c.at, now))
            listed[i] = std::find(laterGroups.begin(), laterGroups.end(), c.group) == laterGroups.end();
        if (std::find(laterGroups.begin(), laterGroups.end(), c.group) == laterGroups.end())
            laterGroups.push_back(c.group);
    }
    for (size_t i = 0; i < read.size(); ++i)
        if (listed[i])
            r.cells.push_back(*read[i]);
    if (in.followKept) {
        shownLineage.Follow(walk.lineage, walk.generation, r.cells, std::string());
        r.lineage = shownLineage.Lineage();
        r.generation = shownLineage.Generation();
    }
    if (in.orderByCall)
        std::sort(r.cells.begin(), r.cells.end(), CallKeyBefore<JMCell>);
}

// A call typed: the typed station's earlier contacts (its run of the
// base-call index) and the band's cells of the stations beginning with it,
// taken from the band's kept contacts.
void ReadTypedStation(const JMGridInput& in, const JMMoment& now, JMGridResult& r,
                      const std::function<void(const JMOther&)>& onOther)
{
    const wxString typedKey = StationKey(r.typedBase);
    const std::string seek = ToTableBytes(typedKey);
    const wxString group = JMModeGroup(in.mode);
    const long block = JMBlockOf(now);
    const std::string nowKey = MomentKey(now.hour, now.minute) + ":99";

    constexpr size_t kBase = sizeof(JMCell::baseSign);
    int count = 0;
    if (!in.quiet)
        ForEachOfStation(TagBSignT, typedKey, [&] {
            JMOther o;
            o.recNo = d4recNo(LogTable);
            o.vhf = vparse::Value(FieldText(FldIBand).Trim(false)) >= 50;
            o.band = FieldText(FldBand);
            o.count = ++count;
            r.others.push_back(o);
            if (onOther)
                onOther(o);
        });

    // The band's contacts of the stations beginning with the typed call, in
    // the base-call index's order: those of the current block, and those of
    // the block before that carry over when no later contact of their mode
    // group is on the band before the clock's minute is out.
    KeptWalk whole;
    const KeptWalk& band = ReadBandFrom(in, now, whole);
    const auto keyOf = [](const JMCell& c) { return std::string(c.zDate, 8) + std::string(c.zTime, 9); };
    std::vector<std::pair<uint32_t, std::string>> lastOfGroup;   // the band's newest key of each group
    std::vector<const JMCell*> candidates;
    for (const JMCell& c : band.rows) {
        const std::string key = keyOf(c);
        if (key < nowKey) {
            auto last = std::find_if(lastOfGroup.begin(), lastOfGroup.end(),
                                     [&c](const auto& g) { return g.first == c.group; });
            if (last == lastOfGroup.end())
                lastOfGroup.emplace_back(c.group, key);
            else
                last->second = key;
        }
        if (seek.size() <= kBase && std::memcmp(c.baseSign, seek.data(), seek.size()) == 0)
            candidates.push_back(&c);
    }
    std::stable_sort(candidates.begin(), candidates.end(), [](const JMCell* a, const JMCell* b) {
        return std::memcmp(a->baseSign, b->baseSign, kBase) < 0;
    });
    for (const JMCell* c : candidates) {
        bool listed = JMBlockOf(c->at) == block;
        if (!listed && JMCarriesOver(c->at, now)) {
            const auto last = std::find_if(lastOfGroup.begin(), lastOfGroup.end(),
                                           [c](const auto& g) { return g.first == c->group; });
            listed = last == lastOfGroup.end() || last->second <= keyOf(*c);
        }
        if (listed) {
            r.cells.push_back(*c);
            r.cells.back().generation = 0;
        }
    }
    JMPrior probe;
    probe.station = typedKey;
    probe.band = in.band;
    probe.group = group;
    probe.at = now;
    r.repeat = JMRepeatInOpenLog(probe);
}

}  // namespace

JMGridResult ComputeJMGrid(const JMGridInput& in, const std::function<void(const JMOther&)>& onOther)
{
    JMGridResult r;
    const arCall typed(TrimRight(in.call));
    r.callTyped = !typed.IsEmpty();
    r.typedCall = typed.GetPlainSign();
    r.typedBase = typed.GetBaseSign();
    const JMMoment now = JMMomentOf(in.qsoDate, in.qsoTime);

    OpenLogDB(in.folder, kLabel);
    if (LogTable) {
        if (r.callTyped) {
            ReadTypedStation(in, now, r, onOther);
        } else {
            ReadBand(in, now, r);
            CloseLogDB();
            if (in.multiOp) {
                const int row = HFVHFBandRow(in.band);
                r.contacts = row >= 0 ? r.totals.qso[row] : 0;
                r.points = row >= 0 ? r.totals.pts[row] : 0;
            } else {
                r.contacts = r.totals.contacts;
                r.points = r.totals.points;
            }
        }
    }
    if (r.repeat) {
        r.entryCode = EntryCodeRepeat;
    } else {
        r.entryCode = RDModeEntryCode(in.mode);
        r.warning = JMCallWarning(in.call, in.ownCall, in.ownInVK);
        if (!r.warning.empty())
            r.entryCode = EntryCodeWarning;
    }
    return r;
}

wxString JMCallWarning(const wxString& typedCall, const wxString& ownCall, bool ownInVK)
{
    const arCall call(TrimRight(typedCall));
    if (call.IsEmpty())
        return wxString();
    if (!ownInVK && call.GetAreaText().length() >= 2 && !JMListedStation(call))
        return "WARNING: Only VK, ZL, and P2 are valid!";
    if (StationKey(call.GetBaseSign()) == StationKey(arCall(TrimRight(ownCall)).GetBaseSign()))
        return "WARNING: Own callsign!";
    return wxString();
}

JMCellFields JMFieldsOf(const JMCell& cell)
{
    JMCellFields f;
    f.call = KeptFieldText(cell.callSign).Trim(true);
    // zTime without its last four characters: "hh:mm" of "hh:mm:ss ".
    const std::string date(cell.zDate, sizeof cell.zDate);
    f.when = date4dow(date.c_str()) == 1 ? wxS("+") : wxS("  ");
    AppendBytesAsCodes(f.when, cell.zTime, sizeof cell.zTime - 4);
    AppendZeroPadded(f.sent, cell.sent, 3);
    f.rcvd = KeptFieldText(cell.nmbRcvd).Trim(true);
    return f;
}

void JMCellKey(const JMCell& cell, std::string& key)
{
    AddKeptBytes(key, cell.callSign);
    AddKeptBytes(key, cell.zDate);
    AddKeptBytes(key, cell.zTime, sizeof cell.zTime - 4);
    AddKeptNumber(key, cell.sent);
    AddKeptBytes(key, cell.nmbRcvd);
}

wxString JMCellText(const JMCell& cell, const TextMeasure& measure)
{
    static const wxString callRoom = wxS("QQ0QQQ/PQ    ");
    const JMCellFields f = JMFieldsOf(cell);
    return CallFirstCellText(f.call, callRoom, measure, {f.when, L"     ", f.sent, L"     ", f.rcvd});
}

RDSummary JMSummaryText(const wxString& band, const wxString& catgName, const JMBandTotals& t,
                        const TextMeasure& measure)
{
    RDSummary s;
    const JMRows rows = JMCategoryRows(catgName);
    const int current = HFVHFBandRow(band);
    long length = 0;
    for (int i = rows.first; i < rows.first + rows.count; ++i) {
        wxString line = PadTo(HFVHFBands21[i], 48, measure, true);
        for (int v : {t.qso[i], t.cw[i], t.ph[i], t.dg[i]})
            line += SummaryCount(v, 4, 22, measure);
        line += SummaryCount(t.pts[i], 6, 28, measure);
        RDSummaryLine l;
        l.current = i == current;
        if (l.current) {
            // The marker takes the place of up to three leading blanks; the
            // band label is never cut.
            size_t blanks = 0;
            while (blanks < 3 && blanks < line.length() && line[blanks] == ' ')
                ++blanks;
            line = ">" + line.Mid(blanks);
        }
        l.text = line + "\n";
        length += long(l.text.length());
        if (i - rows.first == 5)
            s.showFrom = length;
        s.lines.push_back(l);
    }
    if (rows.count < 6)
        s.showFrom = length;
    return s;
}

wxString JMScoreText(int contacts, long points, bool multiOp, const wxString& band)
{
    const wxString score = wxString::Format("QSOs    Pnts.\n%4d   %7ld", contacts, points);
    return multiOp ? "Band: " + TrimRight(band).Trim(false) + "\n" + score : score;
}
