#include "contests/zl/me_grid.h"

#include "platform/dbase/dbase.h"
#include "store/arcall.h"
#include "store/fieldtext.h"
#include "store/globls.h"
#include "store/logdb.h"
#include "store/vparse.h"

namespace {

const char* const kLabel = "LgngPanel::DisplMEGrid";
constexpr size_t kCallWidth = 12;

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

    // The last valid contact is listed whatever its hour.
    long lastValid = -1;
    d4tagSelect(LogTable, TagTime.handle());
    for (int rc = d4bottom(LogTable); rc == r4success && !d4bof(LogTable) && !d4eof(LogTable);
         rc = d4skip(LogTable, -1))
        if (TrimRight(FieldText(FldStatus)).empty()) {
            lastValid = d4recNo(LogTable);
            break;
        }

    const wxString typedBase = StationKey(typed.GetBaseSign());
    if (r.callTyped) {
        const std::string seek = ToTableBytes(typedBase.Left(kCallWidth));
        d4tagSelect(LogTable, TagBSignT.handle());
        int count = 0;
        for (int rc = d4seekN(LogTable, seek.data(), int(seek.size()));
             (rc == r4success || rc == r4after) && !d4eof(LogTable); rc = d4skip(LogTable, 1)) {
            const wxString base = StationKey(FieldText(FldBaseSign));
            if (!base.StartsWith(typedBase))
                break;
            if (base == typedBase && onOther) {
                RDOther o;
                o.recNo = d4recNo(LogTable);
                o.band = FieldText(FldBand);
                o.count = ++count;
                onOther(o);
            }
            if (d4recNo(LogTable) == lastValid ||
                MEHourOf(FieldText(FldZDate), FieldText(FldZTime)) == nowHour)
                r.cells.push_back(CellOfCurrent());
        }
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
        d4tagSelect(LogTable, in.orderByCall ? TagCSignT.handle() : TagTime.handle());
        for (int rc = d4top(LogTable); rc == r4success && !d4eof(LogTable); rc = d4skip(LogTable, 1)) {
            ++r.contacts;
            if (TrimRight(FieldText(FldStatus)).empty()) {
                r.points += vparse::Value(TrimRight(FieldText(FldPoints)).Trim(false));
                if (!TrimRight(FieldText(FldNPref)).empty())
                    ++r.mults;
            }
            if (d4recNo(LogTable) == lastValid ||
                MEHourOf(FieldText(FldZDate), FieldText(FldZTime)) == nowHour)
                r.cells.push_back(CellOfCurrent());
        }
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
