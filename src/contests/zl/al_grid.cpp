#include "contests/zl/al_grid.h"

#include <string>

#include "platform/dbase/dbase.h"
#include "store/arcall.h"
#include "store/fieldtext.h"
#include "store/globls.h"
#include "store/logdb.h"
#include "store/vparse.h"

namespace {

const wxString TwoVHF[] = {"  2 m ", " 70 cm"};

long Number(wxString t)
{
    return vparse::Value(t.Trim(false));
}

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

ALGridResult ComputeALGrid(const ALGridInput& in)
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

    d4readAhead(LogTable);
    int rc;
    if (r.callTyped) {
        const std::string seek = ToTableBytes(typedBase);
        d4tagSelect(LogTable, TagBSignT.handle());
        rc = seek.empty() ? d4top(LogTable) : d4seekN(LogTable, seek.data(), int(seek.size()));
        if (rc == r4after)
            rc = r4success;
    } else {
        d4tagSelect(LogTable, in.orderByCall ? TagCSignT.handle() : TagTime.handle());
        rc = d4top(LogTable);
    }
    for (; rc == r4success && !d4eof(LogTable); rc = d4skip(LogTable, 1)) {
        const ContactRecord c = ReadContact();
        if (!ALInRange(in.setup, c.IBand))
            continue;
        const wxString base = StationKey(c.baseSign);
        if (r.callTyped) {
            if (!base.StartsWith(typedBase))
                break;
            if (base == typedBase)
                r.lastName = TrimRight(c.Name);
        }
        const bool valid = TrimRight(c.Status).empty();
        ++r.contacts;
        if (valid)
            r.points += Number(c.Points);
        for (ALBandLine& l : r.lines) {
            if (l.band != c.Band)
                continue;
            (ALCWClass(c.Mode) ? l.cw : l.ph) += 1;
            if (valid)
                l.points += Number(c.Points);
            if (c.Status.StartsWith("D"))
                l.dups += 1;
        }
        const long at = ALMinute(c.zDate, c.zTime);
        const bool recent = now - at < 60 && now >= at;
        if (c.Band != in.band || !recent || (r.callTyped && ALCWClass(c.Mode) != cwNow))
            continue;
        ALCell cell;
        cell.recNo = d4recNo(LogTable);
        cell.call = TrimRight(c.callSign);
        cell.when = ALWhen(c.zDate, c.zTime, now, in.timeToGo);
        cell.sent = wxString::Format("%.03ld", Number(c.nmbSent));
        cell.rcvd = wxString::Format("%.03ld", Number(c.nmbRcvd));
        cell.letter = c.Name.Left(1);
        cell.shade = RDCellShade(c.Mode.empty() ? ' ' : char(c.Mode[0]), c.Status.empty() ? ' ' : char(c.Status[0]));
        r.cells.push_back(cell);
        if (valid && r.callTyped && base == typedBase)
            r.repeat = true;
    }
    if (!r.callTyped)
        CloseLogDB();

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
