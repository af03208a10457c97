#include "contests/vk/qpd_grid.h"

#include <cstring>
#include <string>

#include "contests/vk/light_grid.h"
#include "platform/dbase/dbase.h"
#include "store/arcall.h"
#include "store/globls.h"
#include "store/logdb.h"
#include "store/reftable.h"
#include "store/vparse.h"

namespace {

const char* const kLabel = "LgngPanel::DisplQDGrid";

QDShade CellShade(char modeLetter, char status)
{
    if (status == 'D')
        return QDShade::RedWhite;
    if (status == 'I')
        return QDShade::Yellow;
    return modeLetter == 'C' ? QDShade::Cyan : QDShade::Plain;
}

wxString ThreeDigits(const wxString& field)
{
    wxString t = field;
    t.Trim(false);
    return wxString::Format("%.03ld", vparse::Value(t));
}

int QDBandIndex(const wxString& band)
{
    for (int i = 0; i < QDBands; ++i)
        if (HFBands3[i] == band)
            return i;
    return -1;
}

struct Walk {
    const QDGridInput& in;
    QDGridResult& r;
    int currentHour;
    ContactRecord typed;   // the typed call as a contact now, for the repeat test
};

void TakeRecord(Walk& w, const ContactRecord& c)
{
    const bool valid = TrimRight(c.Status).empty();
    const int hour = QDHourOf(c.zTime);
    wxString p = c.Points;
    p.Trim(false);
    const long points = vparse::Value(p);
    if (valid) {
        const int b = QDBandIndex(c.Band);
        if (b >= 0) {
            ++w.r.bandTotal[b];
            ++(c.Mode.StartsWith("C") ? w.r.bandCW[b] : w.r.bandOther[b]);
        }
        if (hour >= QDFirstHour && hour < QDFirstHour + QDHours) {
            ++w.r.hourQsos[hour - QDFirstHour];
            w.r.hourPoints[hour - QDFirstHour] += int(points);
        }
        if (hour == w.currentHour) {
            ++w.r.hourCount;
            w.r.hourPointsNow += int(points);
        }
    }
}

void ListRecord(Walk& w, const ContactRecord& c)
{
    if (c.Band != w.in.band || QDHourOf(c.zTime) < w.currentHour)
        return;
    QDCell cell;
    cell.recNo = d4recNo(LogTable);
    cell.call = PaddedText(c.callSign, 12);
    cell.sunday = date4dow(ToTableBytes(c.zDate).c_str()) == 1;
    cell.time = c.zTime.length() > 4 ? c.zTime.Left(c.zTime.length() - 4) : wxString();
    cell.sent = ThreeDigits(c.nmbSent);
    cell.rcvd = ThreeDigits(c.nmbRcvd);
    cell.shade = CellShade(c.Mode.empty() ? ' ' : char(c.Mode[0].GetValue()),
                           c.Status.empty() ? ' ' : char(c.Status[0].GetValue()));
    w.r.cells.push_back(cell);
    if (w.r.callTyped && StationKey(c.baseSign) == StationKey(w.r.typedBase) && QDRepeats(c, w.typed))
        w.r.flag = QDFlag::Repeat;
}

}  // namespace

wxString QDStationWarning(const wxString& typedCall, const wxString& ownCall)
{
    const arCall typed(typedCall), own(ownCall);
    switch (QDStationRefusal(typed, own)) {
    case QDRefusal::DxToDx:
        return typed.GetBaseSign().length() >= 3 ? "ERROR: DX to DX contact!" : wxString();
    case QDRefusal::OwnCall:
        return "ERROR: Own call!";
    default:
        return wxString();
    }
}

QDGridResult ComputeQDGrid(const QDGridInput& in, const std::function<void(const QDOther&)>& onOther)
{
    QDGridResult r;
    const arCall typed(in.call);
    r.callTyped = !typed.IsEmpty();
    r.typedPlain = typed.GetPlainSign();
    r.typedBase = typed.GetBaseSign();
    Walk w{in, r, QDHourOf(in.qsoTime), {}};
    w.typed.zDate = in.qsoDate;
    w.typed.zTime = in.qsoTime;
    w.typed.Mode = in.mode;

    OpenLogDB(in.folder, kLabel);
    if (LogTable) {
        if (r.callTyped) {
            const std::string seek = ToTableBytes(StationKey(r.typedBase));
            d4tagSelect(LogTable, TagCSignT.handle());
            int count = 0;
            const int rc = d4seekN(LogTable, seek.data(), int(seek.size()));
            for (bool go = rc == r4success || rc == r4after; go && !d4eof(LogTable); d4skip(LogTable, 1)) {
                const ContactRecord c = ReadContact();
                const wxString base = StationKey(arCall(c.callSign).GetBaseSign());
                if (!in.keep && base == StationKey(r.typedBase)) {
                    QDOther o;
                    o.recNo = d4recNo(LogTable);
                    o.band = c.Band;
                    o.count = ++count;
                    r.others.push_back(o);
                    if (onOther) {
                        onOther(o);
                        d4tagSelect(LogTable, TagCSignT.handle());
                        d4go(LogTable, o.recNo);
                    }
                }
                TakeRecord(w, c);
                if (!base.StartsWith(StationKey(r.typedBase)))
                    break;
                ListRecord(w, c);
            }
        } else {
            d4tagSelect(LogTable, (in.orderByCall ? TagCSignT : TagTime).handle());
            for (int rc = d4top(LogTable); rc == r4success && !d4eof(LogTable); rc = d4skip(LogTable, 1)) {
                const ContactRecord c = ReadCountedFields();
                TakeRecord(w, c);
                if (c.Band == in.band && QDHourOf(c.zTime) >= w.currentHour)
                    ListRecord(w, ReadContact());
            }
            CloseLogDB();
        }
    }

    if (r.callTyped) {
        if (r.flag == QDFlag::Repeat)
            r.message = "ERROR: Duplicate contact!";
        const wxString station = QDStationWarning(in.call, in.ownCall);
        if (!station.empty()) {
            r.flag = QDFlag::Refused;
            r.message = station;
        }
    }
    switch (r.flag) {
    case QDFlag::Repeat: r.entryCode = 5; break;
    case QDFlag::Refused: r.entryCode = 6; break;
    default: r.entryCode = in.mode == "CW " ? 1 : 2; break;
    }
    return r;
}

wxString QDCellText(const QDCell& cell, const TextMeasure& measure)
{
    return PadTo(cell.call, measure("QQ0QQQ/P       "), measure, false) + (cell.sunday ? "+" : "  ") +
           cell.time + "      " + cell.sent + "      " + cell.rcvd;
}

std::vector<QDSummaryLine> QDSummaryLines(const wxString& band, const QDGridResult& r,
                                          const TextMeasure& measure)
{
    std::vector<QDSummaryLine> lines;
    for (int i = 0; i < QDBands; ++i) {
        QDSummaryLine l;
        l.current = HFBands3[i] == band;
        wxString line = HFBands3[i];
        if (l.current) {
            wxString rest = line;
            for (int guard = 0; guard < 64 && measure("=>" + rest) < 45; ++guard)
                rest = " " + rest;
            line = "=>" + rest;
        } else {
            line = PadTo(line, 45, measure, true);
        }
        line += SummaryCount(r.bandTotal[i], 4, 30, measure);
        line += SummaryCount(r.bandCW[i], 4, 30, measure);
        line += SummaryCount(r.bandOther[i], 4, 22, measure);
        l.text = line + "\n";
        lines.push_back(l);
    }
    return lines;
}

wxString QDHourlyScores(const QDGridResult& r, int clockHour)
{
    wxString text = "\nHourly Scores: (QSOs/Points)\n";
    for (int i = 0; i < QDHours && QDFirstHour + i != clockHour; ++i)
        text << wxString::Format("   %d/%d", r.hourQsos[i], r.hourPoints[i]);
    return text;
}

wxString QDScoreText(int qsos, int points)
{
    return wxString::Format("Hourly:\n\n QSOs:  %6d\n\n Points: %6d", qsos, points);
}
