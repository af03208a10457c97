#include "contests/vhf/rh_grid.h"

#include <algorithm>
#include <iterator>
#include <string>

#include "contests/saveroad.h"
#include "contests/vhf/vhf_kept_rules.h"
#include "contests/vhf/rh_rules.h"
#include "platform/dbase/dbase.h"
#include "store/arcall.h"
#include "store/contact.h"
#include "store/fieldtext.h"
#include "store/globls.h"
#include "store/keptlog.h"
#include "store/logdb.h"

namespace {

long NumberOf(const wxString& s)
{
    long v = 0;
    wxString t = s;
    t.Trim(true).Trim(false).ToLong(&v);
    return v;
}

void Count(RHCounts& c, char modeLetter, long points)
{
    if (modeLetter == 'D') {
        c.dQso += 1;
        c.dPts += points;
    } else {
        c.aQso += 1;
        c.aPts += points;
    }
}

bool Digital(const wxString& mode)
{
    return RHModeClass(mode) == "DIG";
}

// The current record's cell.
RHCell MakeCell(FieldMemo<long>& sentNumbers, FieldMemo<bool>& digital)
{
    RHCell cell;
    cell.recNo = d4recNo(LogTable);
    KeepFieldBytes(cell.zDate, FldZDate);
    KeepFieldBytes(cell.zTime, FldZTime);
    KeepFieldBytes(cell.callSign, FldCallSign);
    KeepFieldBytes(cell.baseSign, FldBaseSign);
    KeepFieldBytes(cell.nmbRcvd, FldNmbRcvd);
    cell.sent = sentNumbers.Of(FldNmbSent, NumberOf);
    cell.digital = digital.Of(FldMode, Digital);
    cell.shade = RDCellShade(*FldMode.ptr(), *FldStatus.ptr());
    return cell;
}

// What the grid's rows and totals depend on besides the log.
struct KeptInput {
    int bandRow = -1;
    wxString qsoDate;
    bool dayTotals = false;
    bool orderByCall = false;
    bool operator==(const KeptInput& o) const
    {
        return bandRow == o.bandRow && qsoDate == o.qsoDate && dayTotals == o.dayTotals &&
               orderByCall == o.orderByCall;
    }
};

struct KeptTotals {
    RHCounts totals;
    RHCounts bands[15];
    int valid = 0;
};

using KeptWalk = KeptLogWalk<KeptInput, KeptTotals, RHCell>;

KeptWalk& Kept()
{
    static KeptWalk kept;
    return kept;
}

// The walk as the current record's fields decide it: the same for every
// record with the same field, so each distinct one is decoded once.
struct WalkFields {
    FieldMemo<bool> valid, today, digital;
    FieldMemo<int> row;
    FieldMemo<long> points, sent;
};

// The band's contacts of the day, in the time index's order or the call
// index's, and the totals of the whole log (or the day), kept between
// refreshes (store/keptlog.h).
const KeptWalk& ReadWholeLog(const RHGridInput& in, bool orderByCall, KeptWalk& walk)
{
    KeptInput input;
    input.bandRow = VHFBandRow(in.band);
    input.qsoDate = TrimRight(in.qsoDate);
    input.dayTotals = in.dayTotals;
    input.orderByCall = orderByCall;
    WalkFields f;
    const auto take = [&](KeptTotals& t, RHCell& cell) {
        const bool today = f.today.Of(FldZDate, [&](const wxString& d) { return TrimRight(d) == input.qsoDate; });
        const int row = f.row.Of(FldBand, VHFBandRow);
        if ((!input.dayTotals || today) && f.valid.Of(FldStatus, [](const wxString& s) { return TrimRight(s).empty(); })) {
            const long points = f.points.Of(FldPoints, NumberOf);
            t.valid += 1;
            Count(t.totals, *FldMode.ptr(), points);
            if (row >= 0)
                Count(t.bands[row], *FldMode.ptr(), points);
        }
        if (row != input.bandRow || row < 0 || !today)
            return false;
        cell = MakeCell(f.sent, f.digital);
        return true;
    };
    // The whole log is read in record order (faster than through an index),
    // its rows then put in the order of the call or time index.
    const auto before = orderByCall ? CallKeyBefore<RHCell> : TimeKeyBefore<RHCell>;
    const uint64_t lineage = walk.lineage;
    // The walk read is another than the one passed while the grid checks
    // walk the whole log (FollowOpenLogWalksWhole).
    auto& read = FollowOpenLog(walk, input, nullptr, take, before);
    if (read.lineage != lineage)
        std::sort(read.rows.begin(), read.rows.end(), before);
    return read;
}

}  // namespace

wxString RHGridHeader()
{
    return "Call               Time     Sent    Rcvd";
}

RHGridResult ComputeRHGrid(const RHGridInput& in, const wxString& ownCall,
                           const std::function<void(const RHOther&)>& onOther)
{
    RHGridResult r;
    wxString typedText = in.call;
    const arCall typed(typedText.Trim(true).Trim(false));
    r.callTyped = !typed.IsEmpty();
    const wxString typedBase = typed.GetBaseSign();

    OpenLogDB(in.folder, "LgngPanel::DisplRHGrid");
    if (!LogTable)
        return r;
    r.entryCode = VHFModeEntryCode(in.mode);
    if (!r.callTyped) {
        KeptWalk whole;
        const KeptWalk& walk = ReadWholeLog(in, in.orderByCall, in.followKept ? Kept() : whole);
        r.cells = walk.rows;
        if (in.followKept) {
            r.lineage = walk.lineage;
            r.generation = walk.generation;
        }
        r.totals = walk.totals.totals;
        std::copy(std::begin(walk.totals.bands), std::end(walk.totals.bands), std::begin(r.bands));
        r.valid = walk.totals.valid;
        CloseLogDB();
        return r;
    }

    // The typed station's earlier contacts, on any band.
    const wxString station = StationKey(typedBase);
    r.lastName = TellFieldDayStation(station, onOther);

    // The band's contacts of the day in the mode's class with the stations
    // beginning with the typed call, picked from the rows kept for the
    // refresh with no call typed. They stay in the order that refresh last
    // asked for, so typing between contacts never makes it read the whole
    // log again.
    KeptWalk whole;
    const KeptWalk& walk = ReadWholeLog(in, Kept().input.orderByCall, in.followKept ? Kept() : whole);
    const bool digital = Digital(in.mode);
    r.cells = PickTypedRows(
        walk.rows, ToTableBytes(station), [digital](const RHCell& c) { return c.digital == digital; },
        CallOf<RHCell>, TimeKeyBefore<RHCell>);
    r.totals = walk.totals.totals;
    std::copy(std::begin(walk.totals.bands), std::end(walk.totals.bands), std::begin(r.bands));
    r.valid = walk.totals.valid;

    // The verdict the save will give the fields as they stand.
    EntryValues e;
    e.call = in.call;
    e.band = in.band;
    e.mode = in.mode;
    e.qsoDate = in.qsoDate;
    ContactRecord rec = BuildRHRecord(e, 0, in.homeLoctr);
    OpenLogState before;
    r.repeat = JudgeRH(rec, before, StationSetup()).status == 'D';
    const arCall own(ownCall);
    r.ownCall = !own.IsEmpty() && StationKey(own.GetBaseSign()) == station;
    if (r.repeat) {
        r.entryCode = VHFEntryRepeat;
    } else if (r.ownCall) {
        r.entryCode = VHFEntryWarning;
        r.warning = "WARNING: Own callsign!";
    }
    return r;
}

RHCellFields RHFieldsOf(const RHCell& cell)
{
    RHCellFields f;
    f.call = KeptFieldTrimmed(cell.callSign);
    f.time = KeptFieldText(cell.zTime, 5);
    AppendZeroPadded(f.sent, cell.sent, 3);
    f.rcvd = KeptFieldText(cell.nmbRcvd);
    return f;
}

void RHCellKey(const RHCell& cell, std::string& key)
{
    AddKeptBytes(key, cell.callSign);
    AddKeptBytes(key, cell.zTime, 5);
    AddKeptNumber(key, cell.sent);
    AddKeptBytes(key, cell.nmbRcvd);
}

wxString RHCellText(const RHCell& cell, const TextMeasure& measure)
{
    static const wxString callRoom = wxS("QQ0QQQ/PQ     ");
    const RHCellFields f = RHFieldsOf(cell);
    return CallFirstCellText(f.call, callRoom, measure, {L"  ", f.time, L"      ", f.sent, L"     ", f.rcvd});
}

wxString RHTotalsHeading()
{
    return "QSOs  Points\n    ---------";
}

wxString RHNonDigitalText(const RHCounts& t)
{
    return wxString::Format("Non-Digital:\n%4d    %8ld", t.aQso, t.aPts);
}

wxString RHDigitalText(const RHCounts& t)
{
    return wxString::Format("Digital:\n%4d    %8ld", t.dQso, t.dPts);
}

wxString RHSummaryHeader()
{
    return "Band       AQSO   APts     DQSO   DPts";
}

std::vector<RHSummaryLine> RHSummaryText(const wxString& band, const RHCounts* bands, const TextMeasure& measure)
{
    std::vector<RHSummaryLine> lines;
    const int current = VHFBandRow(band);
    for (int i = 0; i < VHFBands15Count; ++i) {
        const RHCounts& b = bands[i];
        auto num = [&](long v, int px) { return SummaryCount(v, 4, px, measure); };
        wxString line = PadTo(VHFBands15[i], 48, measure, true) + num(b.aQso, 28) + num(b.aPts, 28) +
                        num(b.dQso, 34) + num(b.dPts, 28);
        RHSummaryLine l;
        l.current = i == current;
        if (l.current)
            line = ">" + line.Mid(3);
        l.text = line + "\n";
        lines.push_back(l);
    }
    return lines;
}
