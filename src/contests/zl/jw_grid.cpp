#include "contests/zl/jw_grid.h"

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

const char* const kLabel = "LgngPanel::DisplJWGrid";
const char* const kBands[2] = {" 80 m ", " 40 m "};

JWCell CellOfCurrent()
{
    JWCell c;
    c.recNo = d4recNo(LogTable);
    c.mult = !TrimRight(FieldText(FldNPref)).empty();
    c.call = TrimRight(FieldText(FldCallSign));
    c.when = wxString(date4dow(FldZDate.str()) == 1 ? "+" : "  ") + FieldText(FldZTime).Left(5);
    c.sent = wxString::Format("%.03ld", vparse::Value(TrimRight(FieldText(FldNmbSent)).Trim(false)));
    c.rcvd = PaddedText(FieldText(FldNmbRcvd), 6);
    c.shade = RDCellShade(*FldMode.ptr(), *FldStatus.ptr());
    return c;
}

// The contact is on the band and in the current clock hour or the last five
// minutes before now.
bool Recent(const wxString& band, long now)
{
    if (TrimRight(FieldText(FldBand)) != TrimRight(band))
        return false;
    const long at = JWMinuteOf(FieldText(FldZDate), FieldText(FldZTime));
    return at / 60 >= now / 60 || now - at < 5;
}

// What the kept rows depend on besides the log: the band shown (blanks at
// the end aside) and the order.
struct JWKeptInput {
    wxString band;
    bool orderByCall = false;
    bool operator==(const JWKeptInput& o) const { return band == o.band && orderByCall == o.orderByCall; }
};

struct JWTotals {
    JWBandLine bands[2];
    int contacts = 0, mults = 0;
    long points = 0;
};

// The band shown's records, kept with their minute, and the whole log's
// score. A record is counted by its fields' bytes, each distinct field
// decoded once (Recent's rules).
struct JWWalk {
    struct BandOf {
        bool shown = false;   // the band shown (blanks at the end aside)
        int line = -1;        // the summary line's band, or -1
    };
    KeptLogWalk<JWKeptInput, JWTotals, ZLKeptRow> kept;
    FieldMemo<BandOf> bandOf;   // for bandOfBand
    wxString bandOfBand;
    PassTimes minutes{JWMinuteOf};
    FieldMemo<bool> validOf, multOf, cwOf;
    FieldMemo<long> pointsOf;
    ZLWindowLineage lineage;
    ZLCellMemo<JWCell> cells;
};

const KeptLogWalk<JWKeptInput, JWTotals, ZLKeptRow>& FollowJWLog(JWWalk& w, const wxString& bandShown,
                                                                  bool orderByCall)
{
    JWKeptInput input;
    input.band = TrimRight(bandShown);
    input.orderByCall = orderByCall;
    if (w.bandOfBand != input.band) {
        w.bandOf = FieldMemo<JWWalk::BandOf>();
        w.bandOfBand = input.band;
    }
    return FollowZLLog(w.kept, input, orderByCall, [&w](JWTotals& t, ZLKeptRow& row) {
        const JWWalk::BandOf& band = w.bandOf.Of(FldBand, [&w](const wxString& text) {
            JWWalk::BandOf b;
            b.shown = TrimRight(text) == w.bandOfBand;
            for (int i = 0; i < 2; ++i)
                if (text == kBands[i])
                    b.line = i;
            return b;
        });
        if (band.shown)
            ReadZLKeptRow(row, w.minutes.Of(FldZDate, FldZTime));
        if (w.validOf.Of(FldStatus, [](const wxString& text) { return TrimRight(text).empty(); })) {
            const long points = w.pointsOf.Of(
                FldPoints, [](const wxString& text) { return long(vparse::Value(TrimRight(text).Trim(false))); });
            const bool mult = w.multOf.Of(FldNPref, [](const wxString& text) { return !TrimRight(text).empty(); });
            ++t.contacts;
            t.points += points;
            t.mults += mult ? 1 : 0;
            if (band.line >= 0) {
                JWBandLine& line = t.bands[band.line];
                ++line.qso;
                if (w.cwOf.Of(FldMode, [](const wxString& text) { return text.StartsWith("C"); }))
                    ++line.cw;
                else
                    ++line.ph;
                line.points += points;
                line.mults += mult ? 1 : 0;
            }
        }
        return band.shown;
    });
}

}  // namespace

JWGridResult ComputeJWGrid(const JWGridInput& in, const std::function<void(const RDOther&)>& onOther)
{
    JWGridResult r;
    const arCall typed(TrimRight(in.call));
    r.callTyped = !typed.GetPlainSign().empty();
    if (in.folder.empty())
        return r;
    OpenLogDB(in.folder, kLabel);
    if (!LogTable)
        return r;
    const long now = JWMinuteOf(in.qsoDate, in.qsoTime);
    const wxString typedBase = StationKey(typed.GetBaseSign());
    // The band's rows and the score kept between refreshes: a refresh with
    // no call typed keeps them in the order it asks for, and a typed call
    // follows them in that order, so that typing never makes the next
    // refresh read the whole log again.
    static JWWalk walk;
    const auto& kept = FollowJWLog(walk, in.band, r.callTyped ? walk.kept.input.orderByCall : in.orderByCall);
    // The cells shown: the band's contacts of the current hour and of the
    // last five minutes; the lineage of the window's cells.
    const uint64_t lineage = walk.lineage.Of(kept.lineage, now);
    const auto recent = [now](const ZLKeptRow& row) { return row.at / 60 >= now / 60 || now - row.at < 5; };
    if (r.callTyped) {
        // The typed station's own contacts: its run of the base-call index.
        if (onOther)
            ForEachStationContact(&TagBSignT, typedBase, [&](long recNo, const wxString& band, int count) {
                RDOther o;
                o.recNo = recNo;
                o.recent = Recent(in.band, now);
                o.band = band;
                o.count = count;
                onOther(o);
            });
        // The cells: the window's contacts with the stations beginning with
        // the typed call, in the base-call index's order.
        r.cells = ZLTypedCells<JWCell>(kept.rows, ToTableBytes(typedBase), recent, CellOfCurrent, walk.cells, lineage);
        ContactRecord c;
        c.callSign = typed.GetCallSign();
        c.baseSign = typed.GetBaseSign();
        c.Mode = in.mode;
        c.Band = in.band;
        c.zDate = in.qsoDate;
        c.zTime = in.qsoTime;
        OpenJWLogState before;
        const JWVerdict v = JudgeJW(c, before, in.setup);
        r.verdict = v.status == 'D' ? 1 : v.status == 'I' ? -1 : 0;
    } else {
        // The score kept since the last refresh; the window's cells read
        // from their records.
        const JWTotals& t = kept.totals;
        r.bands[0] = t.bands[0];
        r.bands[1] = t.bands[1];
        r.contacts = t.contacts;
        r.mults = t.mults;
        r.points = t.points;
        r.lineage = lineage;
        r.cells = walk.cells.Of(kept.rows, r.lineage, recent, CellOfCurrent);
        r.generation = kept.generation;
    }
    CloseLogDB();

    r.entryCode = RDModeEntryCode(in.mode);
    if (r.verdict > 0) {
        r.entryCode = EntryCodeRepeat;
        r.ringBell = true;
    } else if (r.verdict < 0) {
        if (!JWStationAllowed(typed.GetCallSign(), in.setup.ownInZL))
            r.warning = in.setup.ownInZL ? "INVALID:Only NZ, and South Pacific are allowed!"
                                         : "INVALID:Only NZ stations are allowed!";
        else
            r.warning = "INVALID: Five minute rule broken!";
        r.entryCode = EntryCodeWarning;
        r.ringBell = true;
    } else if (r.callTyped && typedBase == StationKey(arCall(TrimRight(in.ownCall)).GetBaseSign())) {
        r.warning = "WARNING: Own callsign!";
        r.entryCode = EntryCodeWarning;
    }
    if (r.callTyped && typed.IsZL()) {
        // The branch as the save reads it: a number that is no branch gets
        // the save's own message, never a name.
        const JWExch rcvd(in.rcvd, in.mode, 3);
        if (rcvd.branchValid) {
            const wxString name = GetBranchName(int(vparse::Value(rcvd.branch)));
            if (!name.empty())
                r.branchText = "Branch: " + name;
        } else if (!rcvd.branchTyped.empty()) {
            r.branchText = "ERR: Invalid Branch Number!";
        }
    }
    return r;
}

wxString JWCellText(const JWCell& cell, const TextMeasure& measure)
{
    return " " + PadTo(cell.call, measure("QQ0QQQ/PQ   "), measure, false) + cell.when + "    " + cell.sent +
           "    " + cell.rcvd + (cell.mult ? "*" : "");
}

wxString JWSummaryLine(const wxString& band, bool selected, const JWBandLine& l)
{
    return wxString(selected ? "=>" : "  ") + band +
           SummaryCount(l.qso, 4) + SummaryCount(l.cw, 4) + SummaryCount(l.ph, 4) +
           SummaryCount(l.points, 5) + SummaryCount(l.mults, 4) + "\n";
}

wxString JWQsoText(int contacts)
{
    return wxString::Format("QSOs\n%4d", contacts);
}

wxString JWMultsText(int mults, long points)
{
    return wxString::Format("Mlts    Pnts.\n%4d   %7ld", mults, points);
}

wxString JWScoreText(int mults, long points)
{
    return wxString::Format("Score\n%4ld", points * mults);
}
