#include "contests/vk/qpd_grid.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "contests/vk/light_grid.h"
#include "platform/dbase/dbase.h"
#include "store/arcall.h"
#include "store/contact.h"
#include "store/fieldtext.h"
#include "store/globls.h"
#include "store/keptlog.h"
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

// The band's place in the contest's bands, from the current record's band
// field; -1 for another band.
int QDBandIndexOfRecord()
{
    static const std::vector<std::string> bands = TableBytesOf(HFBands3, QDBands);
    for (int i = 0; i < QDBands; ++i)
        if (FieldEquals(FldBand, bands[size_t(i)]))
            return i;
    return -1;
}

struct Walk {
    const QDGridInput& in;
    QDGridResult& r;
    int currentHour;
    ContactRecord typed;   // the typed call as a contact now, for the repeat test
};

// The hour of the current record's time (QDHourOf: the number before its
// first ':').
int RecordHour()
{
    return int(FieldValue(FldZTime));
}

void TakeRecord(QDCounts& n, int currentHour, const CountedFields& c, int hour)
{
    if (!c.valid)
        return;
    const int b = QDBandIndexOfRecord();
    if (b >= 0) {
        ++n.bandTotal[b];
        ++(c.mode == 'C' ? n.bandCW[b] : n.bandOther[b]);
    }
    if (hour >= QDFirstHour && hour < QDFirstHour + QDHours) {
        ++n.hourQsos[hour - QDFirstHour];
        n.hourPoints[hour - QDFirstHour] += int(c.points);
    }
    if (hour == currentHour) {
        ++n.hourCount;
        n.hourPointsNow += int(c.points);
    }
}

// The current record's row.
LoggedRow RowOf(const CountedFields& c)
{
    LoggedRow row = LoggedRowOfRecord();
    row.shade = uint8_t(CellShade(c.mode, c.status));
    return row;
}

// What the rows and counts of a refresh with no call typed depend on
// besides the log.
struct KeptInput {
    wxString band;
    bool orderByCall = false;
    int currentHour = 0;
    bool operator==(const KeptInput& o) const
    {
        return band == o.band && orderByCall == o.orderByCall && currentHour == o.currentHour;
    }
};

using KeptWalk = KeptLogWalk<KeptInput, QDCounts, LoggedRow>;

KeptWalk& Kept()
{
    static KeptWalk kept;
    return kept;
}

// The counts of the whole log and the rows shown with no call typed, kept
// between refreshes.
const KeptWalk& FollowKept(const QDGridInput& in, int currentHour, bool orderByCall)
{
    const KeptInput input{in.band, orderByCall, currentHour};
    return FollowOpenLog(
        Kept(), input, (orderByCall ? TagCSignT : TagTime).handle(),
        [&, band = ToTableBytes(in.band)](QDCounts& n, LoggedRow& row) {
            const CountedFields c = ReadCountedFields();
            const int hour = RecordHour();
            TakeRecord(n, currentHour, c, hour);
            // Shown: the band's contacts of the current hour and after.
            if (!FieldEquals(FldBand, band) || hour < currentHour)
                return false;
            row = RowOf(c);
            return true;
        },
        [&](const LoggedRow& a, const LoggedRow& b) { return LoggedRowBefore(a, b, orderByCall); });
}

// No call typed: the counts of the whole log and the rows shown.
void ReadWholeLog(const QDGridInput& in, int currentHour, QDGridResult& r)
{
    const KeptWalk& w = FollowKept(in, currentHour, in.orderByCall);
    static_cast<QDCounts&>(r) = w.totals;
    r.shown.rows = w.rows;
    r.shown.lineage = w.lineage;
    r.shown.generation = w.generation;
    r.shown.origin = w.lineage;
}

// A call typed: the shown rows of the stations whose base call begins with
// it, picked from the rows kept for the refresh with no call typed (in the
// order it last asked for, so typing between contacts never makes it read
// the whole log again), listed in the call index's order; the repeat looked
// for among the typed station's; its contacts on every band, in the call
// index's order, told to onOther.
void ReadTyped(Walk& w, const std::function<void(const QDOther&)>& onOther)
{
    QDGridResult& r = w.r;
    const std::string key = ToTableBytes(StationKey(r.typedBase));
    const KeptWalk& kept = FollowKept(w.in, w.currentHour, Kept().input.orderByCall);
    PickTypedLoggedRows(kept.rows, key, TypedRowOrder::Call, nullptr, r.shown);
    r.shown.origin = kept.lineage;
    for (const LoggedRow& row : r.shown.rows)
        if (RowOfStation(row, key) && QDRepeats(ContactOfRow(row), w.typed)) {
            r.flag = QDFlag::Repeat;
            break;
        }
    if (w.in.keep)
        return;
    TellStationContacts(nullptr, StationKey(r.typedBase), &r.others, onOther);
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
        if (r.callTyped)
            ReadTyped(w, onOther);
        else {
            ReadWholeLog(in, w.currentHour, r);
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

QDCell QDCellOf(const LoggedRow& row)
{
    // Only the fields the cell shows are read, from the row's bytes: a
    // grid's widths make the cell of every contact it shows.
    QDCell cell;
    cell.recNo = row.recNo;
    cell.call = PaddedText(KeptFieldText(row.callSign), sizeof row.callSign);
    cell.sunday = LoggedRowOnSunday(row);
    cell.time = LoggedRowHourMinute(row);
    AppendLoggedRowNumber(cell.sent, row.nmbSent, 3);
    AppendLoggedRowNumber(cell.rcvd, row.nmbRcvd, 3);
    cell.shade = QDShade(row.shade);
    return cell;
}

wxString QDCellText(const QDCell& cell, const TextMeasure& measure)
{
    static const wxString callRoom = wxS("QQ0QQQ/P       ");
    return CallFirstCellText(cell.call, callRoom, measure,
                             {cell.sunday ? L"+" : L"  ", cell.time, L"      ", cell.sent, L"      ", cell.rcvd});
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
