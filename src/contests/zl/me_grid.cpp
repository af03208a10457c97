#include "contests/zl/me_grid.h"

#include "contests/zl/zl_kept.h"
#include "contests/zl/zl_pass.h"
#include "platform/dbase/dbase.h"
#include "store/arcall.h"
#include "store/contact.h"
#include "store/fieldtext.h"
#include "store/globls.h"
#include "store/logdb.h"
#include "store/vparse.h"

namespace {

const char* const kLabel = "LgngPanel::DisplMEGrid";

MECell CellOfCurrent()
{
    MECell c;
    c.recNo = d4recNo(LogTable);
    c.mult = !TrimRight(FieldText(FldNPref)).empty();
    c.call = TrimRight(FieldText(FldCallSign));
    c.when = wxString(date4dow(FldZDate.str()) == 1 ? "+" : "  ") + FieldText(FldZTime).Left(5);
    c.sent = wxString::Format("%.03ld", vparse::Value(TrimRight(FieldText(FldNmbSent)).Trim(false)));
    c.rcvd = wxString::Format("%.03ld", vparse::Value(TrimRight(FieldText(FldNmbRcvd)).Trim(false)));
    c.name1 = FieldText(FldName).Left(1);
    c.shade = RDCellShade(*FldMode.ptr(), *FldStatus.ptr());
    return c;
}

// What the kept rows depend on besides the log.
struct MEKeptInput {
    bool orderByCall = false;
    bool operator==(const MEKeptInput& o) const { return orderByCall == o.orderByCall; }
};

// The whole log's score and its last valid contact in time order (the time
// index's key, then the record number).
struct METotals {
    int contacts = 0;
    long points = 0;
    int mults = 0;
    bool haveLast = false;
    uint32_t lastValid = 0;
    long lastAt = 0;
    char lastKey[sizeof(LogRecord::zDate) + sizeof(LogRecord::zTime)];
};

// Every record of the log, kept with its clock hour.
struct MEWalk {
    KeptLogWalk<MEKeptInput, METotals, ZLKeptRow> kept;
    PassTimes hours{MEHourOf};
    FieldMemo<long> pointsOf;
    ZLWindowLineage lineage;
    ZLCellMemo<MECell> cells;
};

const KeptLogWalk<MEKeptInput, METotals, ZLKeptRow>& FollowMELog(MEWalk& w, bool orderByCall)
{
    MEKeptInput input;
    input.orderByCall = orderByCall;
    return FollowZLLog(w.kept, input, orderByCall, [&w](METotals& t, ZLKeptRow& row) {
        ReadZLKeptRow(row, w.hours.Of(FldZDate, FldZTime));
        ++t.contacts;
        if (FieldBlank(FldStatus)) {
            t.points += w.pointsOf.Of(FldPoints, [](const wxString& text) {
                return long(vparse::Value(TrimRight(text).Trim(false)));
            });
            if (!FieldBlank(FldNPref))
                ++t.mults;
            const char* key = row.Date();
            const int c = t.haveLast ? std::memcmp(key, t.lastKey, sizeof t.lastKey) : 1;
            if (c > 0 || (c == 0 && row.recNo > t.lastValid)) {
                t.haveLast = true;
                t.lastValid = row.recNo;
                t.lastAt = row.at;
                std::memcpy(t.lastKey, key, sizeof t.lastKey);
            }
        }
        return true;
    });
}

}  // namespace

int MEVerdictCode(char status)
{
    switch (status) {
    case 'D': return 1;
    case 'I': return -1;
    case 'T': return -2;
    default: return 0;
    }
}

MEGridResult ComputeMEGrid(const MEGridInput& in, const std::function<void(const RDOther&)>& onOther)
{
    MEGridResult r;
    const arCall typed(TrimRight(in.call));
    r.callTyped = !typed.GetPlainSign().empty();
    if (in.folder.empty())
        return r;
    OpenLogDB(in.folder, kLabel);
    if (!LogTable)
        return r;
    const long nowHour = MEHourOf(in.qsoDate, in.qsoTime);

    const wxString typedBase = StationKey(typed.GetBaseSign());
    // The rows and score kept between refreshes: a refresh with no call
    // typed keeps them in the order it asks for, and a typed call follows
    // them in that order, so that typing never makes the next refresh read
    // the whole log again.
    static MEWalk walk;
    const auto& kept = FollowMELog(walk, r.callTyped ? walk.kept.input.orderByCall : in.orderByCall);
    const METotals& t = kept.totals;
    // The window shown: the contacts of the current hour, and the last valid
    // contact whatever its hour; the lineage of its cells.
    const uint32_t lastValid = t.haveLast ? t.lastValid : 0;
    const uint64_t lineage =
        walk.lineage.Of(kept.lineage, nowHour, t.haveLast && t.lastAt != nowHour ? long(lastValid) : 0);
    const auto inWindow = [&](const ZLKeptRow& row) { return row.at == nowHour || row.recNo == lastValid; };
    if (r.callTyped) {
        // The typed station's own contacts: its run of the base-call index.
        if (onOther)
            TellStationContacts<RDOther>(&TagBSignT, typedBase, nullptr, onOther);
        // The cells: the window's contacts with the stations beginning with
        // the typed call, in the base-call index's order.
        r.cells = ZLTypedCells<MECell>(kept.rows, ToTableBytes(typedBase), inWindow, CellOfCurrent, walk.cells,
                                       lineage);
        // The verdict: the save's judge on the contact as it would be stored now.
        ContactRecord c;
        c.callSign = typed.GetCallSign();
        c.baseSign = typed.GetBaseSign();
        c.Mode = in.mode;
        c.Band = in.band;
        c.zDate = in.qsoDate;
        c.zTime = in.qsoTime;
        MESetup setup;
        setup.ownInZL = in.ownInZL;
        OpenMELogState before;
        const MEVerdict v = JudgeME(c, before, setup);
        r.verdict = MEVerdictCode(v.status);
        r.newMult = !v.nPref.empty();
    } else {
        // The score kept since the last refresh; the window's cells read
        // from their records.
        r.contacts = t.contacts;
        r.points = t.points;
        r.mults = t.mults;
        r.lineage = lineage;
        r.cells = walk.cells.Of(kept.rows, r.lineage, inWindow, CellOfCurrent);
        r.generation = kept.generation;
    }
    CloseLogDB();

    r.entryCode = RDModeEntryCode(in.mode);
    if (r.verdict > 0) {
        r.entryCode = EntryCodeRepeat;
        r.ringBell = true;
    } else if (r.verdict == -1) {
        r.warning = "INVALID:Only NZ stations are allowed!";
        r.entryCode = EntryCodeWarning;
        r.ringBell = true;
    } else if (r.verdict == -2) {
        r.warning = "INVALID: Consecutive contact!";
        r.entryCode = EntryCodeWarning;
        r.ringBell = true;
    } else if (r.callTyped && !typedBase.empty() &&
               typedBase == StationKey(arCall(TrimRight(in.ownCall)).GetBaseSign())) {
        r.warning = "WARNING: Own callsign!";
        r.entryCode = EntryCodeWarning;
        r.ringBell = true;
    } else if (r.newMult) {
        r.warning = "New MULTIPLIER";
    }
    return r;
}

wxString MECellText(const MECell& cell, const TextMeasure& measure)
{
    return wxString(cell.mult ? "*" : "  ") + PadTo(cell.call, measure("QQ0QQQ/PQ  "), measure, false) +
           cell.when + "      " + cell.sent + "      " + cell.rcvd + cell.name1;
}

wxString MEQsoText(int contacts)
{
    return wxString::Format("QSOs:\n%6d", contacts);
}

wxString MEPointsText(long points, int mults)
{
    return wxString::Format("Pnts:    Mlts:\n%4ld      %4d", points, mults);
}

wxString MEScoreText(long points, int mults)
{
    return wxString::Format("          Score:\n      %8ld", points * mults);
}
