#include "contests/zl/al_grid.h"

#include <cstring>
#include <string>
#include <vector>

#include "contests/zl/zl_kept.h"
#include "contests/zl/zl_pass.h"
#include "platform/dbase/dbase.h"
#include "store/arcall.h"
#include "store/fieldtext.h"
#include "store/globls.h"
#include "store/logdb.h"
#include "store/vparse.h"

namespace {

const wxString TwoVHF[] = {"  2 m ", " 70 cm"};
static_assert(sizeof TwoVHF / sizeof TwoVHF[0] <= HFBands6Count, "a range's summary lines");

long Number(wxString t)
{
    return vparse::Value(t.Trim(false));
}

// The cell of the current record, read as c.
ALCell CellOf(const ContactRecord& c, long now, bool timeToGo)
{
    ALCell cell;
    cell.recNo = d4recNo(LogTable);
    cell.call = TrimRight(c.callSign);
    cell.when = ALWhen(c.zDate, c.zTime, now, timeToGo);
    cell.sent = wxString::Format("%.03ld", Number(c.nmbSent));
    cell.rcvd = wxString::Format("%.03ld", Number(c.nmbRcvd));
    cell.letter = c.Name.Left(1);
    cell.shade = RDCellShade(c.Mode.empty() ? ' ' : char(c.Mode[0]), c.Status.empty() ? ' ' : char(c.Status[0]));
    return cell;
}

// The summary lines' band bytes.
std::vector<std::string> LineBandsOf(const std::vector<ALBandLine>& lines)
{
    std::vector<std::string> bands;
    for (const ALBandLine& l : lines)
        bands.push_back(ToTableBytes(l.band));
    return bands;
}

// A record of the range counted into the score and the summary lines.
void CountRecord(const std::vector<std::string>& lineBands, int& contacts, long& points, ALBandLine* lines)
{
    const char status = *FldStatus.ptr();
    const long p = status == ' ' ? FldPoints.getLong() : 0;
    const bool cw = *FldMode.ptr() == 'C';
    ++contacts;
    points += p;
    for (size_t i = 0; i < lineBands.size(); ++i) {
        if (lineBands[i].size() != 6 || std::memcmp(lineBands[i].data(), FldBand.ptr(), 6) != 0)
            continue;
        ALBandLine& l = lines[i];
        (cw ? l.cw : l.ph) += 1;
        l.points += p;
        if (status == 'D')
            l.dups += 1;
    }
}

// What the kept rows depend on besides the log: the band shown, the order,
// the range counted and its summary lines.
struct ALKeptInput {
    std::string band;
    bool orderByCall = false;
    bool rangeMode = false, hf = true;
    bool operator==(const ALKeptInput& o) const
    {
        return band == o.band && orderByCall == o.orderByCall && rangeMode == o.rangeMode && hf == o.hf;
    }
};

struct ALTotals {
    int contacts = 0;
    long points = 0;
    ALBandLine lines[HFBands6Count];
};

// The records of the band shown in the range, kept with their minute, and
// the range's score and summary counts.
struct ALWalk {
    KeptLogWalk<ALKeptInput, ALTotals, ZLKeptRow> kept;
    PassTimes minutes{ALMinute};
    ZLWindowLineage lineage;
    ZLCellMemo<ALCell> cells;
};

}  // namespace

wxString ALWhen(const wxString& zDate, const wxString& zTime, long nowMinute, bool timeToGo)
{
    if (timeToGo) {
        const long at = ALMinute(zDate, zTime);
        long left = at + 60 - nowMinute;
        if (left < 0)
            left = 0;
        return wxString::Format("--%.02ld:%.02ld", left / 60, left % 60);
    }
    const std::string d = ToTableBytes(PaddedText(zDate, 8));
    return wxString(date4dow(d.c_str()) == 1 ? "+" : "  ") + zTime.Left(5);
}

ALGridResult ComputeALGrid(const ALGridInput& in, const std::function<void(const RDOther&)>& onOther)
{
    ALGridResult r;
    const bool hf = !in.setup.rangeMode || ALHFRange(in.setup);
    if (hf) {
        for (int i = 0; i < HFBands6Count; ++i)
            r.lines.push_back({HFBands6[i]});
    } else {
        for (const wxString& b : TwoVHF)
            r.lines.push_back({b});
    }
    if (in.folder.empty())
        return r;
    OpenLogDB(in.folder, "LgngPanel::DisplALGrid");
    if (!LogTable)
        return r;
    const arCall typed(TrimRight(in.call));
    const wxString typedBase = StationKey(typed.GetBaseSign());
    r.callTyped = !TrimRight(in.call).empty();
    const long now = ALMinute(in.qsoDate, in.qsoTime);
    const bool cwNow = ALCWClass(in.mode);

    const std::vector<std::string> lineBands = LineBandsOf(r.lines);
    const std::string bandNow = ToTableBytes(PaddedText(in.band, 6));
    // The band's rows in the range, in time or call order, and the range's
    // score, kept in `walk` since its last refresh.
    const auto followBand = [&](ALWalk& walk, bool byCall) -> const auto& {
        ALKeptInput input;
        input.band = bandNow;
        input.orderByCall = byCall;
        input.rangeMode = in.setup.rangeMode;
        input.hf = hf;
        return FollowZLLog(walk.kept, input, byCall, [&](ALTotals& t, ZLKeptRow& row) {
            if (!ALInRange(in.setup, FldIBand.getLong()))
                return false;
            CountRecord(lineBands, t.contacts, t.points, t.lines);
            if (bandNow.size() != 6 || std::memcmp(FldBand.ptr(), bandNow.data(), 6) != 0)
                return false;
            ReadZLKeptRow(row, walk.minutes.Of(FldZDate, FldZTime));
            return true;
        });
    };
    // The band's rows kept since the last refresh, in the order the last
    // refresh with no call typed asked for.
    static ALWalk walk;
    const auto& kept = followBand(
        walk, r.callTyped && walk.kept.mark.known ? walk.kept.input.orderByCall : in.orderByCall);
    // The window shown: the band's contacts of the last hour; the lineage of
    // its cells.
    const uint64_t lineage = walk.lineage.Of(kept.lineage, now, in.timeToGo ? 1 : 0);
    const auto inWindow = [now](const ZLKeptRow& row) { return row.at <= now && now - row.at < 60; };
    const auto cellOf = [&] { return CellOf(ReadContact(), now, in.timeToGo); };
    if (r.callTyped) {
        // The typed station's own contacts in the range (its run of the
        // base-call index): the other contacts' box, the name it gave last
        // and the repeat verdict.
        int others = 0;
        ForEachOfStation(TagBSignT, typedBase, [&] {
            if (!ALInRange(in.setup, FldIBand.getLong()))
                return;
            r.lastName = FieldTrim(FldName);
            const long at = ALMinute(FieldText(FldZDate), FieldText(FldZTime));
            if (std::string(FldBand.ptr(), 6) == bandNow && (*FldMode.ptr() == 'C') == cwNow && at <= now &&
                now - at < 60 && *FldStatus.ptr() == ' ')
                r.repeat = true;
            if (onOther) {
                RDOther o;
                o.recNo = d4recNo(LogTable);
                o.recent = at <= now && now - at < 60;
                o.band = FieldText(FldBand);
                o.count = ++others;
                onOther(o);
            }
        });
        // The cells: the band's contacts of the last hour in the mode class
        // with every station whose base call begins with the typed one, in
        // the base-call index's order, picked from the rows kept in the order
        // the refreshes without a call keep them (typing never makes that
        // refresh read the whole log again), the cells those refreshes made
        // taken as they are.
        r.cells = ZLTypedCells<ALCell>(
            kept.rows, ToTableBytes(typedBase),
            [&](const ZLKeptRow& row) { return inWindow(row) && (row.mode == 'C') == cwNow; }, cellOf, walk.cells,
            lineage);
    } else {
        // The range's score kept since the last refresh; the window's cells
        // read from their records.
        r.contacts = kept.totals.contacts;
        r.points = kept.totals.points;
        for (size_t i = 0; i < r.lines.size(); ++i) {
            const ALBandLine& l = kept.totals.lines[i];
            r.lines[i].cw = l.cw;
            r.lines[i].ph = l.ph;
            r.lines[i].dups = l.dups;
            r.lines[i].points = l.points;
        }
        r.lineage = lineage;
        r.cells = walk.cells.Of(kept.rows, r.lineage, inWindow, cellOf);
        r.generation = kept.generation;
        CloseLogDB();
    }

    r.entryCode = RDModeEntryCode(in.mode);
    if (r.repeat) {
        r.entryCode = EntryCodeRepeat;
    } else if (!TrimRight(in.name).empty()) {
        const wxString stored = YLStoredName(in.name, in.catgLetter);
        if (!ALMayWork(in.setup, stored)) {
            r.mayNotWork = true;
            r.entryCode = EntryCodeWarning;
        }
    }
    return r;
}

wxString ALCellText(const ALCell& c, const TextMeasure& measure)
{
    return PadTo(c.call, measure("QQ0QQQ/PQ  "), measure) + c.when + "      " + c.sent + "      " + c.rcvd +
           c.letter;
}

wxString ALScoreText(int contacts, long points)
{
    return wxString::Format("QSOs    Pnts.\n%4d   %7ld", contacts, points);
}
