#include "contests/zl/al_grid.h"

#include <string>
#include <vector>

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
    // Totals from the stored bytes; whole records only for the cells shown.
    std::vector<std::string> lineBands;
    for (const ALBandLine& l : r.lines)
        lineBands.push_back(ToTableBytes(l.band));
    const std::string bandNow = ToTableBytes(PaddedText(in.band, 6));
    const std::string typedBytes = ToTableBytes(typedBase);
    int others = 0;
    for (; rc == r4success && !d4eof(LogTable); rc = d4skip(LogTable, 1)) {
        if (!ALInRange(in.setup, FldIBand.getLong()))
            continue;
        const std::string baseBytes(FldBaseSign.ptr(), FldBaseSign.len());
        const bool sameStation = r.callTyped && StationKey(wxString::FromAscii(baseBytes.c_str())) == typedBase;
        if (r.callTyped) {
            if (baseBytes.compare(0, typedBytes.size(), typedBytes) != 0)
                break;
            if (sameStation) {
                r.lastName = FieldTrim(FldName);
                if (onOther) {
                    const long at = ALMinute(FieldText(FldZDate), FieldText(FldZTime));
                    RDOther o;
                    o.recNo = d4recNo(LogTable);
                    o.recent = at <= now && now - at < 60;
                    o.band = FieldText(FldBand);
                    o.count = ++others;
                    onOther(o);
                }
            }
        }
        const char status = *FldStatus.ptr();
        const bool valid = status == ' ';
        const long points = valid ? FldPoints.getLong() : 0;
        const bool cw = *FldMode.ptr() == 'C';
        const std::string band(FldBand.ptr(), 6);
        ++r.contacts;
        r.points += points;
        for (size_t i = 0; i < r.lines.size(); ++i) {
            if (lineBands[i] != band)
                continue;
            ALBandLine& l = r.lines[i];
            (cw ? l.cw : l.ph) += 1;
            l.points += points;
            if (status == 'D')
                l.dups += 1;
        }
        if (band != bandNow || (r.callTyped && cw != cwNow))
            continue;
        const ContactRecord c = ReadContact();
        const long at = ALMinute(c.zDate, c.zTime);
        if (now - at >= 60 || now < at)
            continue;
        const wxString base = StationKey(c.baseSign);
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
