/*
 * Computes the field day grid, its totals and its cell texts from the open log. ComputeVUGrid has
 * ReadWholeLog bring one kept walk of the log up to date, then picks rows from it by the clock or
 * by the typed call, so both kinds of refresh share the same rows and totals. Cells carry raw
 * field bytes; VUCellText turns them into text later through VUFieldsOf, under the settings the
 * result carries in its texts member. VUCellKey identifies a text by what it is made of and has to
 * stay in step with VUFieldsOf.
 */
#include "contests/vhf/vu_grid.h"

#include <algorithm>
#include <iterator>
#include <string>

#include "contests/saveroad.h"
#include "contests/vhf/vhf_kept_rules.h"
#include "platform/dbase/dbase.h"
#include "store/arcall.h"
#include "store/contact.h"
#include "store/fieldtext.h"
#include "store/globls.h"
#include "store/keptlog.h"
#include "store/logdb.h"

namespace {

wxString Trimmed(const wxString& s)
{
    wxString t = s;
    t.Trim(true).Trim(false);
    return t;
}

// Blank text gives 0, so an empty points or serial field adds nothing.
long NumberOf(const wxString& s)
{
    long v = 0;
    Trimmed(s).ToLong(&v);
    return v;
}

}  // namespace

namespace {

// The current record's cell.
VUCell MakeCell(FieldMemo<long>& sentNumbers)
{
    VUCell cell;
    cell.recNo = d4recNo(LogTable);
    KeepFieldBytes(cell.zDate, FldZDate);
    KeepFieldBytes(cell.zTime, FldZTime);
    KeepFieldBytes(cell.callSign, FldCallSign);
    KeepFieldBytes(cell.baseSign, FldBaseSign);
    KeepFieldBytes(cell.nmbRcvd, FldNmbRcvd);
    KeepFieldBytes(cell.nPref, FldNPref);
    KeepFieldBytes(cell.nCtry, FldNCtry);
    KeepFieldBytes(cell.Name, FldName);
    // The minute is worked out once here, so the clock tests and the time to go need no parsing of
    // the kept bytes.
    cell.at = MinuteOf(KeptFieldText(cell.zDate), KeptFieldText(cell.zTime));
    cell.sent = sentNumbers.Of(FldNmbSent, NumberOf);
    cell.shade = RDCellShade(*FldMode.ptr(), *FldStatus.ptr());
    return cell;
}

// The flags add as 0 or 1: a contact with multpl set and nCtry clear raises contacts and actv by
// one and leaves wrkd alone.
void CountValid(VUCounts& c, bool multpl, bool nCtry, long points)
{
    c.contacts += 1;
    c.actv += multpl;
    c.wrkd += nCtry;
    c.points += points;
}

// A contact exactly VURepeatMinutes old is no longer recent. One later than `now` gives a negative
// difference and still counts as recent.
bool Recent(const ContactMinute& at, const ContactMinute& now)
{
    return now.Total() - at.Total() < VURepeatMinutes;
}

// What the kept rows and totals depend on besides the log.
struct KeptInput {
    int bandRow = -1;
    wxString homeSquare;
    bool multiOp = false;
    bool orderByCall = false;
    // Every field takes part, since each one changes the rows, their order or the totals. The
    // clock and the division stay out: the clock picks rows after the walk, and the division only
    // shapes the texts.
    bool operator==(const KeptInput& o) const
    {
        return bandRow == o.bandRow && homeSquare == o.homeSquare && multiOp == o.multiOp &&
               orderByCall == o.orderByCall;
    }
};

struct KeptTotals {
    VUCounts totals;
    // Indexed by VHFBandRow, so the size must cover the rows of VHFBands15.
    VUCounts bands[15];
};

using KeptWalk = KeptLogWalk<KeptInput, KeptTotals, VUCell>;

KeptWalk& Kept()
{
    static KeptWalk kept;
    return kept;
}

// The band's contacts made from the activated square (those the clock lets
// into the grid are picked from them), in the time index's order or the call
// index's, and the totals of the whole log, kept between refreshes
// (store/keptlog.h).
const KeptWalk& ReadWholeLog(const VUGridInput& in, const wxString& homeSquare, bool orderByCall, KeptWalk& walk)
{
    KeptInput input;
    input.bandRow = VHFBandRow(in.band);
    input.homeSquare = homeSquare;
    input.multiOp = in.setup.multiOp;
    input.orderByCall = orderByCall;
    // Each distinct field content decoded once.
    FieldMemo<bool> valid, fromHome;
    FieldMemo<int> rows;
    FieldMemo<long> points, sent;
    // Runs for a record of the log and tells whether it becomes a row. Counting comes before the
    // row tests, so valid contacts on other bands or from other squares still reach the totals.
    const auto take = [&](KeptTotals& t, VUCell& cell) {
        const int row = rows.Of(FldBand, VHFBandRow);
        if (valid.Of(FldStatus, [](const wxString& s) { return TrimRight(s).empty(); })) {
            const long p = points.Of(FldPoints, NumberOf);
            const bool multpl = *FldMultpl.ptr() == 'Y', nCtry = *FldNCtry.ptr() == 'Y';
            // A multi-operator station totals the selected band only, a single operator the whole
            // log; the per-band counts below are the same for both.
            if (!input.multiOp || row == input.bandRow)
                CountValid(t.totals, multpl, nCtry, p);
            if (row >= 0)
                CountValid(t.bands[row], multpl, nCtry, p);
        }
        // The second test matters when the selected band is not in the list: both rows are then -1
        // and would match.
        if (row != input.bandRow || row < 0)
            return false;
        // The memo keeps the answer by field content alone, which holds because homeSquare is
        // fixed for the pass. A field beginning "qf56" matches the square "QF56"; an empty home
        // square matches nothing.
        if (!fromHome.Of(FldCountry, [&](const wxString& c) {
                return Trimmed(c.Left(4)).Upper() == input.homeSquare && !input.homeSquare.empty();
            }))
            return false;
        cell = MakeCell(sent);
        return true;
    };
    // The whole log is read in record order (faster than through an index),
    // its rows then put in the order of the call or time index.
    const auto before = orderByCall ? CallKeyBefore<VUCell> : TimeKeyBefore<VUCell>;
    // Noted before FollowOpenLog, which may change the walk, so that the comparison below can tell
    // a new lineage from a continued one.
    const uint64_t lineage = walk.lineage;
    // The walk read is another than the one passed while the grid checks
    // walk the whole log (FollowOpenLogWalksWhole).
    auto& read = FollowOpenLog(walk, input, nullptr, take, before);
    // Only rows of a new lineage are sorted here; a continued one relies on FollowOpenLog, which
    // was given the same order.
    if (read.lineage != lineage)
        std::sort(read.rows.begin(), read.rows.end(), before);
    return read;
}

// The minutes to go of a contact made at `at` (by the time of day).
long MinutesToGo(const ContactMinute& at, const ContactMinute& now)
{
    long then = at.minuteOfDay;
    // A later time of day than now means the contact was made before midnight. At 00:10 (10), one
    // of 23:50 (1430) becomes -10, so 20 minutes have passed.
    if (then > now.minuteOfDay)
        then -= 1440;
    return VURepeatMinutes - (now.minuteOfDay - then);
}

}  // namespace

wxString VUGridHeader()
{
    return "Call               Time     Sent    Rcvd    WLctr";
}

// With no call typed, the result is the recent rows of the band; with one, it is the station's
// matching rows plus a verdict on the entry. If the log does not open, only callTyped and the text
// settings are filled in.
VUGridResult ComputeVUGrid(const VUGridInput& in, const std::function<void(const VUOther&)>& onOther)
{
    VUGridResult r;
    const arCall typed(Trimmed(in.call));
    r.callTyped = !typed.IsEmpty();
    const int div = in.setup.division;
    const ContactMinute now = MinuteOf(in.qsoDate, in.qsoTime);
    const wxString homeSquare = Trimmed(in.homeLoctr).Left(4).Upper();
    r.texts.division = div;
    r.texts.timeToGo = in.timeToGo;
    r.texts.now = now;

    OpenLogDB(in.folder, "LgngPanel::DisplVUGrid");
    if (!LogTable)
        return r;
    r.entryCode = VHFModeEntryCode(in.mode);
    if (!r.callTyped) {
        static PickedRowsLineage shownLineage;
        // Stands in for the kept walk when followKept is false, so a full computation neither
        // starts from the kept rows nor replaces them. It must outlive the reference taken below.
        KeptWalk whole;
        const KeptWalk& walk = ReadWholeLog(in, homeSquare, in.orderByCall, in.followKept ? Kept() : whole);
        r.cells.reserve(walk.rows.size());
        // Rows age out of the grid without any change to the log, so the clock is applied to a
        // copy and the kept rows stay complete.
        for (const VUCell& cell : walk.rows)
            if (Recent(cell.at, now))
                r.cells.push_back(cell);
        r.totals = walk.totals.totals;
        std::copy(std::begin(walk.totals.bands), std::end(walk.totals.bands), std::begin(r.bands));
        CloseLogDB();
        if (in.followKept) {
            // The texts count from the clock only when they show the time to go.
            std::string textsKey(1, char('0' + div));
            if (in.timeToGo) {
                // With the minute in the key, the texts count as changed whenever the clock moves
                // on; without it, old times to go could stay on the grid.
                textsKey += 'T';
                AddKeptNumber(textsKey, now.Total());
            }
            // The picked rows have a lineage apart from the walk's, because the clock can drop
            // rows while the log stays the same.
            shownLineage.Follow(walk.lineage, walk.generation, r.cells, textsKey);
            r.lineage = shownLineage.Lineage();
            r.generation = shownLineage.Generation();
        }
        return r;
    }

    // The typed station's earlier contacts, on any band.
    const wxString station = StationKey(typed.GetBaseSign());
    r.lastName = TellFieldDayStation(station, onOther);

    // The band's contacts from the activated square with the stations
    // beginning with the typed call that still block a repeat, picked from
    // the rows kept for the refresh with no call typed. They stay in the
    // order that refresh last asked for, so typing between contacts never
    // makes it read the whole log again.
    KeptWalk whole;
    const KeptWalk& walk =
        ReadWholeLog(in, homeSquare, Kept().input.orderByCall, in.followKept ? Kept() : whole);
    // The station is turned into table bytes because the rows hold callSign that way.
    r.cells = PickTypedRows(
        walk.rows, ToTableBytes(station), [now](const VUCell& c) { return Recent(c.at, now); }, CallOf<VUCell>,
        TimeKeyBefore<VUCell>);
    r.totals = walk.totals.totals;
    std::copy(std::begin(walk.totals.bands), std::end(walk.totals.bands), std::begin(r.bands));

    // The sent and received reports are left unset; the judgement here is made on the call, fourth
    // field, band, mode and time.
    EntryValues e;
    e.call = in.call;
    e.name = in.name;
    e.band = in.band;
    e.mode = in.mode;
    e.qsoDate = in.qsoDate;
    e.qsoTime = in.qsoTime;
    r.verdict = VUJudgeTyped(e, in.homeLoctr, in.setup);
    // Any other status keeps the mode's colour set above. A repeat is shown by colour alone,
    // without a warning text.
    switch (r.verdict.entryStatus) {
    case 1: r.entryCode = VHFEntryRepeat; break;
    case -2:
        r.entryCode = VHFEntryWarning;
        r.warning = "WARNING: DUP if not different worked locator!";
        break;
    case -1:
        r.entryCode = VHFEntryWarning;
        r.warning = "WARNING: Own callsign!";
        break;
    default: break;
    }
    return r;
}

VUCellFields VUFieldsOf(const VUCell& cell, const VUCellTexts& texts)
{
    VUCellFields f;
    f.call = KeptFieldTrimmed(cell.callSign);
    if (texts.timeToGo) {
        // 75 minutes left reads "--01:15".
        const long left = MinutesToGo(cell.at, texts.now);
        f.when = wxString::Format("--%.02ld:%.02ld", left / 60, left % 60);
    } else {
        const std::string date = ToTableBytes(KeptFieldText(cell.zDate));
        f.when = date4dow(date.c_str()) == 1 ? wxS("+") : wxS("  ");
        f.when += KeptFieldText(cell.zTime, 5);
    }
    // A sent serial of 7 reads "007".
    AppendZeroPadded(f.sent, cell.sent, 3);
    f.rcvd = PaddedText(KeptFieldText(cell.nmbRcvd), 6);
    // A division shows the start of the fourth field. Without one, the worked square is in
    // capitals when the contact counts towards wrkd and in small letters otherwise.
    if (texts.division)
        f.worked = KeptFieldText(cell.Name).Left(6).Lower();
    else if (KeptFieldText(cell.nCtry) == "Y")
        f.worked = KeptFieldText(cell.nPref).Left(4).Upper();
    else
        f.worked = KeptFieldText(cell.nPref).Left(4).Lower();
    return f;
}

// Must cover everything VUFieldsOf reads, or two different texts would share one measured width.
// The letters between the parts keep the variants apart, such as a time to go and a date.
void VUCellKey(const VUCell& cell, const VUCellTexts& texts, std::string& key)
{
    AddKeptBytes(key, cell.callSign);
    if (texts.timeToGo) {
        key += 'T';
        // The minutes left go in rather than the clock, so a key changes only when its text does.
        AddKeptNumber(key, MinutesToGo(cell.at, texts.now));
    } else {
        key += '+';
        AddKeptBytes(key, cell.zDate);
        AddKeptBytes(key, cell.zTime, 5);
    }
    AddKeptNumber(key, cell.sent);
    AddKeptBytes(key, cell.nmbRcvd);
    if (texts.division) {
        key += 'N';
        AddKeptBytes(key, cell.Name, 6);
    } else {
        key += 'P';
        // nCtry decides between capitals and small letters, which differ in width, so it belongs
        // in the key beside nPref.
        AddKeptBytes(key, cell.nCtry);
        AddKeptBytes(key, cell.nPref, 4);
    }
}

wxString VUCellText(const VUCell& cell, const VUCellTexts& texts, const TextMeasure& measure)
{
    static const wxString callRoom = wxS("QQ0QQQ/PQ     ");
    const VUCellFields f = VUFieldsOf(cell, texts);
    return CallFirstCellText(f.call, callRoom, measure,
                             {f.when, L"      ", f.sent, L"     ", f.rcvd, L"    ", f.worked});
}

// With a division, squares stays empty, and the frame hides a label whose text is empty. The band
// is named for a multi-operator station because its totals cover that band only.
VUTotalsText VUTotals(const VUCounts& t, const VUGridInput& in)
{
    VUTotalsText out;
    out.contacts = in.setup.multiOp ? wxString::Format("QSO(%s):\n %6d", TrimRight(in.band), t.contacts)
                                    : wxString::Format("QSOs:\n %6d", t.contacts);
    if (in.setup.division == 0) {
        out.squares = wxString::Format("LctA:  LctW:\n%4d      %4d", t.actv, t.wrkd);
        out.score = wxString::Format("          Score:\n      %8ld", t.points);
    } else {
        out.score = wxString::Format("      Score:\n      %ld", t.points);
    }
    return out;
}

wxString VUSummaryHeader(int division)
{
    return division ? "Band        QSO                 Pts" : "Band        QSO    ALct   WLct     Pts";
}

// `bands` must point to VHFBands15Count entries in the order of VHFBands15. A band not in the list
// gives row -1, so no line is marked as current.
std::vector<VUSummaryLine> VUSummaryText(const wxString& band, const VUCounts* bands, int division,
                                         const TextMeasure& measure)
{
    std::vector<VUSummaryLine> lines;
    const int current = VHFBandRow(band);
    for (int i = 0; i < VHFBands15Count; ++i) {
        const VUCounts& b = bands[i];
        auto num = [&](long v, int px) { return SummaryCount(v, 4, px, measure); };
        wxString line = PadTo(VHFBands15[i], 48, measure, true) + num(b.contacts, 28);
        // The pixel widths follow the columns of VUSummaryHeader: four counts without a division,
        // or contacts and a wider points column with one.
        if (division == 0)
            line += num(b.actv, 28) + num(b.wrkd, 28) + num(b.points, 34);
        else
            line += num(b.points, 60);
        VUSummaryLine l;
        l.current = i == current;
        // The mark replaces the line's first three characters; merely put in front, it would push
        // the columns to the right.
        if (l.current)
            line = ">" + line.Mid(3);
        l.text = line + "\n";
        lines.push_back(l);
    }
    return lines;
}
