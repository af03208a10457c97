#include "contests/vhf/rh_grid.h"

#include "contests/saveroad.h"
#include "contests/vhf/rh_rules.h"
#include "platform/dbase/dbase.h"
#include "store/arcall.h"
#include "store/fieldtext.h"
#include "store/globls.h"
#include "store/logdb.h"

namespace {

long NumberOf(const wxString& s)
{
    long v = 0;
    wxString t = s;
    t.Trim(true).Trim(false).ToLong(&v);
    return v;
}

void Count(RHCounts& c, const wxString& mode, long points)
{
    if (mode.StartsWith("D")) {
        c.dQso += 1;
        c.dPts += points;
    } else {
        c.aQso += 1;
        c.aPts += points;
    }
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
    const wxString selClass = RHModeClass(in.mode);
    const int bandRow = VHFBandRow(in.band);

    OpenLogDB(in.folder, "LgngPanel::DisplRHGrid");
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
        const ContactRecord c = ReadContact();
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
        if (r.callTyped && RHModeClass(c.Mode) != selClass)
            continue;
        const bool today = TrimRight(c.zDate) == TrimRight(in.qsoDate);
        const int row = VHFBandRow(c.Band);
        if ((!in.dayTotals || today) && TrimRight(c.Status).empty()) {
            const long points = NumberOf(c.Points);
            r.valid += 1;
            Count(r.totals, c.Mode, points);
            if (row >= 0)
                Count(r.bands[row], c.Mode, points);
        }
        if (row != bandRow || row < 0 || !today)
            continue;
        RHCell cell;
        cell.recNo = d4recNo(LogTable);
        cell.call = TrimRight(c.callSign);
        cell.time = c.zTime.Left(5);
        cell.sent = wxString::Format("%.03ld", NumberOf(c.nmbSent));
        cell.rcvd = c.nmbRcvd;
        cell.shade = VHFCellShade(c.Mode, c.Status);
        r.cells.push_back(cell);
    }

    r.entryCode = VHFModeEntryCode(in.mode);
    if (r.callTyped) {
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
        r.ownCall = !own.IsEmpty() && StationKey(own.GetBaseSign()) == StationKey(typedBase);
        if (r.repeat) {
            r.entryCode = VHFEntryRepeat;
        } else if (r.ownCall) {
            r.entryCode = VHFEntryWarning;
            r.warning = "WARNING: Own callsign!";
        }
    } else {
        CloseLogDB();
    }
    return r;
}

wxString RHCellText(const RHCell& cell, const TextMeasure& measure)
{
    return PadTo(cell.call, measure("QQ0QQQ/PQ     "), measure) + "  " + cell.time + "      " + cell.sent +
           "     " + cell.rcvd;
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
