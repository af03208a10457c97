#include "contests/zl/wa_grid.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <unordered_map>

#include "contests/zl/wa_rules.h"
#include "contests/zl/zl_kept.h"
#include "platform/dbase/dbase.h"
#include "store/arcall.h"
#include "store/contact.h"
#include "store/fieldtext.h"
#include "store/globls.h"
#include "store/logdb.h"
#include "store/vparse.h"

namespace {

WACell MakeCell(const ContactRecord& c)
{
    WACell cell;
    cell.recNo = d4recNo(LogTable);
    cell.mult = !TrimRight(c.nPref).empty();
    cell.call = TrimRight(c.callSign);
    const std::string date = ToTableBytes(PaddedText(c.zDate, 8));
    cell.when = wxString(date4dow(date.c_str()) == 1 ? "+" : "  ") + c.zTime.Left(5);
    wxString sent = c.nmbSent, rcvd = c.nmbRcvd;
    cell.sent = wxString::Format("%.03ld", vparse::Value(sent.Trim(false)));
    cell.rcvd = wxString::Format("%.03ld", vparse::Value(rcvd.Trim(false)));
    cell.letter = c.Name.Left(1);
    cell.shade = RDCellShade(c.Mode.empty() ? ' ' : char(c.Mode[0]), c.Status.empty() ? ' ' : char(c.Status[0]));
    return cell;
}

WACell CellOfCurrent()
{
    return MakeCell(ReadContact());
}

// What the kept rows depend on besides the log.
struct WAKeptInput {
    bool orderByCall = false;
    bool operator==(const WAKeptInput& o) const { return orderByCall == o.orderByCall; }
};

struct WATotals {
    int contacts = 0;
    long points = 0;
    int mults = 0;
};

// Every record of the log, kept with the half-hour of its time's "hh:mm"
// (each distinct one worked out once), and the whole log's score.
struct WAWalk {
    KeptLogWalk<WAKeptInput, WATotals, ZLKeptRow> kept;
    std::unordered_map<std::string, int> halves;
    std::string hhmm;
    ZLWindowLineage lineage;
    ZLCellMemo<WACell> cells;
};

const KeptLogWalk<WAKeptInput, WATotals, ZLKeptRow>& FollowWALog(WAWalk& w, bool orderByCall)
{
    WAKeptInput input;
    input.orderByCall = orderByCall;
    return FollowZLLog(w.kept, input, orderByCall, [&w](WATotals& t, ZLKeptRow& row) {
        ++t.contacts;
        if (*FldStatus.ptr() == ' ') {
            t.points += FldPoints.getLong();
            if (*FldNPref.ptr() != ' ')
                ++t.mults;
        }
        w.hhmm.assign(FldZTime.ptr(), 5);
        auto half = w.halves.find(w.hhmm);
        if (half == w.halves.end())
            half = w.halves.emplace(w.hhmm, WAHalfHour(wxString::FromAscii(w.hhmm.c_str()))).first;
        ReadZLKeptRow(row, half->second);
        return true;
    });
}

}  // namespace

WAGridResult ComputeWAGrid(const WAGridInput& in, const std::function<void(const RDOther&)>& onOther)
{
    WAGridResult r;
    if (in.folder.empty())
        return r;
    OpenLogDB(in.folder, "LgngPanel::DisplWAGrid");
    if (!LogTable)
        return r;
    const arCall typed(TrimRight(in.call));
    const wxString typedBase = StationKey(typed.GetBaseSign());
    r.callTyped = !TrimRight(in.call).empty();
    const long day = MinuteOf(in.qsoDate, in.qsoTime).day;
    const int half = WAHalfHour(in.qsoTime);

    // The current half-hour by the stored bytes of date and time, so that a
    // refresh reads whole records only for the cells it shows.
    const std::string today = ToTableBytes(PaddedText(in.qsoDate, 8));
    // The rows and score kept between refreshes: a refresh with no call
    // typed keeps them in the order it asks for, and a typed call follows
    // them in that order, so that typing never makes the next refresh read
    // the whole log again.
    static WAWalk walk;
    const auto shown = [&](const ZLKeptRow& row) {
        return row.at == half && today.size() == sizeof(LogRecord::zDate) &&
               std::memcmp(row.Date(), today.data(), sizeof(LogRecord::zDate)) == 0;
    };
    const auto& kept = FollowWALog(walk, r.callTyped ? walk.kept.input.orderByCall : in.orderByCall);
    const uint64_t lineage = walk.lineage.Of(kept.lineage, day, half);
    if (r.callTyped) {
        // The typed station's own contacts (its run of the base-call index):
        // the name it gave last, and the other contacts' box.
        int others = 0;
        ForEachOfStation(TagBSignT, typedBase, [&] {
            r.lastName = FieldTrim(FldName);
            if (onOther) {
                RDOther o;
                o.recNo = d4recNo(LogTable);
                o.band = FieldText(FldBand);
                o.count = ++others;
                onOther(o);
            }
        });
        // The cells: the current half-hour's contacts with the stations
        // beginning with the typed call, in the base-call index's order.
        if (day != 0)
            r.cells = ZLTypedCells<WACell>(kept.rows, ToTableBytes(typedBase), shown, CellOfCurrent, walk.cells,
                                           lineage);
    } else {
        // The score kept since the last refresh; the cells of the current
        // half-hour read from their records.
        r.contacts = kept.totals.contacts;
        r.points = kept.totals.points;
        r.mults = kept.totals.mults;
        r.lineage = lineage;
        if (day != 0)
            r.cells = walk.cells.Of(kept.rows, r.lineage, shown, CellOfCurrent);
        r.generation = kept.generation;
    }

    r.entryCode = RDModeEntryCode(in.mode);
    if (r.callTyped) {
        const char v = WAVerdictInOpenLog(in.ownInZL, in.call, in.qsoDate, in.qsoTime);
        if (v == 'D') {
            r.verdict = 1;
            r.entryCode = EntryCodeRepeat;
        } else if (v == 'I' && !typed.GetPrefix().empty()) {
            r.verdict = -1;
            r.warning = "INVALID:Only NZ stations are allowed!";
            r.entryCode = EntryCodeWarning;
        } else if (!typedBase.empty() && typedBase == StationKey(TrimRight(in.ownCall))) {
            r.warning = "WARNING: Own callsign!";
            r.entryCode = EntryCodeWarning;
        }
    } else {
        CloseLogDB();
    }
    return r;
}

wxString WACellText(const WACell& c, const TextMeasure& measure)
{
    wxString text = PadTo(c.call, measure("QQ0QQQ/PQ  "), measure);
    return wxString(c.mult ? "*" : "  ") + text + c.when + "      " + c.sent + "      " + c.rcvd + c.letter;
}

wxString WAQsoText(int contacts)
{
    return wxString::Format("QSOs:\n%6d", contacts);
}

wxString WAPointsText(long points, int mults)
{
    return wxString::Format("Pnts:    Mlts:\n%4ld      %4d", points, mults);
}

wxString WAScoreText(long points, int mults)
{
    return wxString::Format("          Score:\n      %8ld", points * mults);
}
