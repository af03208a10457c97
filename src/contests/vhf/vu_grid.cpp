#include "contests/vhf/vu_grid.h"

#include "contests/saveroad.h"
#include "platform/dbase/dbase.h"
#include "store/arcall.h"
#include "store/fieldtext.h"
#include "store/globls.h"
#include "store/logdb.h"

namespace {

wxString Trimmed(const wxString& s)
{
    wxString t = s;
    t.Trim(true).Trim(false);
    return t;
}

long NumberOf(const wxString& s)
{
    long v = 0;
    Trimmed(s).ToLong(&v);
    return v;
}

}  // namespace

wxString VUGridHeader()
{
    return "Call               Time     Sent    Rcvd    WLctr";
}

VUGridResult ComputeVUGrid(const VUGridInput& in, const std::function<void(const VUOther&)>& onOther)
{
    VUGridResult r;
    const arCall typed(Trimmed(in.call));
    r.callTyped = !typed.IsEmpty();
    const wxString typedBase = typed.GetBaseSign();
    const int div = in.setup.division;
    const ContactMinute now = MinuteOf(in.qsoDate, in.qsoTime);
    const wxString homeSquare = Trimmed(in.homeLoctr).Left(4).Upper();
    const int bandRow = VHFBandRow(in.band);

    OpenLogDB(in.folder, "LgngPanel::DisplVUGrid");
    if (!LogTable)
        return r;
    if (r.callTyped) {
        const std::string key = ToTableBytes(typedBase);
        d4tagSelect(LogTable, TagCSignT.handle());
        d4seekN(LogTable, key.data(), int(key.size()));
    } else {
        d4readAhead(LogTable);
        d4tagSelect(LogTable, in.orderByCall ? TagCSignT.handle() : TagTime.handle());
        d4top(LogTable);
    }
    int count = 0;
    for (; !d4eof(LogTable); d4skip(LogTable, 1)) {
        // A refresh with no call typed reads every contact of the log: only
        // the fields the totals need, the whole record for a listed one.
        ContactRecord c;
        if (r.callTyped) {
            c = ReadContact();
        } else {
            c.Band = FieldText(FldBand);
            c.Status = FieldText(FldStatus);
            c.Points = FieldTrim(FldPoints);
            c.Multpl = FieldText(FldMultpl);
            c.nCtry = FieldText(FldNCtry);
        }
        const wxString base = r.callTyped ? arCall(TrimRight(c.callSign)).GetBaseSign() : wxString();
        if (r.callTyped && base == typedBase) {
            ++count;
            if (onOther)
                onOther({d4recNo(LogTable), c.Band, count});
            if (!c.Name.StartsWith(" ") && VHFBandRow(c.Band) >= 0)
                r.lastName = TrimRight(c.Name);
        }
        if (r.callTyped && !base.StartsWith(typedBase))
            break;
        const int row = VHFBandRow(c.Band);
        if (TrimRight(c.Status).empty()) {
            const long points = NumberOf(c.Points);
            if (!in.setup.multiOp || row == bandRow) {
                r.totals.contacts += 1;
                r.totals.actv += c.Multpl == "Y";
                r.totals.wrkd += c.nCtry == "Y";
                r.totals.points += points;
            }
            if (row >= 0) {
                r.bands[row].contacts += 1;
                r.bands[row].actv += c.Multpl == "Y";
                r.bands[row].wrkd += c.nCtry == "Y";
                r.bands[row].points += points;
            }
        }
        if (row != bandRow || row < 0)
            continue;
        if (!r.callTyped) {
            c.zDate = FieldText(FldZDate);
            c.zTime = FieldText(FldZTime);
            c.Country = FieldText(FldCountry);
        }
        const ContactMinute at = MinuteOf(c.zDate, c.zTime);
        const bool recent = now.Total() - at.Total() < VURepeatMinutes &&
                            Trimmed(c.Country.Left(4)).Upper() == homeSquare && !homeSquare.empty();
        if (!recent)
            continue;
        if (!r.callTyped)
            c = ReadContact();
        VUCell cell;
        cell.recNo = d4recNo(LogTable);
        cell.call = TrimRight(c.callSign);
        if (in.timeToGo) {
            long then = at.minuteOfDay;
            if (then > now.minuteOfDay)
                then -= 1440;
            const long left = VURepeatMinutes - (now.minuteOfDay - then);
            cell.when = wxString::Format("--%.02ld:%.02ld", left / 60, left % 60);
        } else {
            const std::string date = ToTableBytes(c.zDate);
            cell.when = (date4dow(date.c_str()) == 1 ? "+" : "  ") + c.zTime.Left(5);
        }
        cell.sent = wxString::Format("%.03ld", NumberOf(c.nmbSent));
        cell.rcvd = PaddedText(c.nmbRcvd, 6);
        if (div)
            cell.worked = c.Name.Left(6).Lower();
        else
            cell.worked = c.nCtry == "Y" ? c.nPref.Left(4).Upper() : c.nPref.Left(4).Lower();
        cell.shade = VHFCellShade(c.Mode, c.Status);
        r.cells.push_back(cell);
    }

    r.entryCode = VHFModeEntryCode(in.mode);
    if (r.callTyped) {
        EntryValues e;
        e.call = in.call;
        e.name = in.name;
        e.band = in.band;
        e.mode = in.mode;
        e.qsoDate = in.qsoDate;
        e.qsoTime = in.qsoTime;
        r.verdict = VUJudgeTyped(e, in.homeLoctr, in.setup);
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
    } else {
        CloseLogDB();
    }
    return r;
}

wxString VUCellText(const VUCell& cell, const TextMeasure& measure)
{
    const int width = measure("QQ0QQQ/PQ     ");
    return PadTo(cell.call, width, measure) + cell.when + "      " + cell.sent + "     " + cell.rcvd + "    " +
           cell.worked;
}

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

std::vector<VUSummaryLine> VUSummaryText(const wxString& band, const VUCounts* bands, int division,
                                         const TextMeasure& measure)
{
    std::vector<VUSummaryLine> lines;
    const int current = VHFBandRow(band);
    for (int i = 0; i < VHFBands15Count; ++i) {
        const VUCounts& b = bands[i];
        auto num = [&](long v, int px) { return SummaryCount(v, 4, px, measure); };
        wxString line = PadTo(VHFBands15[i], 48, measure, true) + num(b.contacts, 28);
        if (division == 0)
            line += num(b.actv, 28) + num(b.wrkd, 28) + num(b.points, 34);
        else
            line += num(b.points, 60);
        VUSummaryLine l;
        l.current = i == current;
        if (l.current)
            line = ">" + line.Mid(3);
        l.text = line + "\n";
        lines.push_back(l);
    }
    return lines;
}
