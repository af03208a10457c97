#include "contests/vk/tt_grid.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "platform/dbase/dbase.h"
#include "store/arcall.h"
#include "store/contact.h"
#include "store/fieldtext.h"
#include "store/globls.h"
#include "store/keptlog.h"
#include "store/logdb.h"
#include "store/vparse.h"

namespace {

const char* const kLabel = "LgngPanel::DisplTTGrid";
constexpr long kGroupsFileLimit = 64 * 1024;   // far more than any hour's near groups

// The shade of a contact of the status's and the mode's first letters.
TTShade CellShade(char status, char mode)
{
    if (status == 'D')
        return TTShade::RedWhite;
    if (status == 'I')
        return TTShade::Yellow;
    return mode == 'S' ? TTShade::Plain : mode == 'C' ? TTShade::Cyan : TTShade::LightBlue;
}

struct Walk {
    const TTGridInput& in;
    TTGridResult& r;
    TTMoment now;
    wxString typedBase;
    std::string band;   // the selected band as the log stores it
};

// The contact shows in the hour window: the current hour, or the last five
// minutes before it.
bool InWindow(const TTMoment& rec, const TTMoment& now)
{
    if (rec.hour == now.hour)
        return true;
    return rec.hour == now.hour - 1 && rec.minute >= 55 && now.minute - rec.minute + 60 < 5;
}

// The hour and minute of a stored time's bytes, read as TTHourOf and
// TTMinuteOf read its text (the numbers before the first and after the last
// colon of the first five characters).
TTMoment MomentOf(const char* p, unsigned len)
{
    const std::string five(p, std::min(len, 5u));
    auto number = [](const std::string& t) {
        size_t i = t.find_first_not_of(' ');
        int v = 0;
        for (; i != std::string::npos && i < t.size() && t[i] >= '0' && t[i] <= '9'; ++i)
            v = v * 10 + (t[i] - '0');
        return v;
    };
    const size_t first = five.find(':'), last = five.rfind(':');
    TTMoment m;
    m.hour = number(five.substr(0, first));
    m.minute = last == std::string::npos ? number(five) : number(five.substr(last + 1));
    return m;
}

// Whether a contact at moment m with the Status byte `status` is a valid
// contact of the current hour (counted in its sums).
bool CountsInHour(const TTMoment& m, char status, const TTMoment& now)
{
    return (status == ' ' || status == '\0') && m.hour == now.hour;
}

// A valid contact of the current hour, kept by its stored base call: a
// typed call's sums are those of the stations beginning with it.
struct HourContact {
    long recNo = 0;
    char baseSign[12];
    int points = 0, bonus = 0;
};

// The current hour's sums of the whole log and its valid contacts.
struct KeptTotals : TTHourTotals {
    std::vector<HourContact> hour;
};

bool OnBand(const Walk& w)
{
    return std::string(FldBand.ptr(), FldBand.len()) == w.band;
}

// The current record's row.
LoggedRow RowOf()
{
    LoggedRow row = LoggedRowOfRecord();
    row.shade = uint8_t(CellShade(FieldFirst(FldStatus), FieldFirst(FldMode)));
    return row;
}

// What the kept rows and counts depend on besides the log: the rows of the
// band in the hour window of any minute of the current hour.
struct KeptInput {
    std::string band;
    bool orderByCall = false;
    int hour = 0;
    bool operator==(const KeptInput& o) const
    {
        return band == o.band && orderByCall == o.orderByCall && hour == o.hour;
    }
};

using KeptWalk = KeptLogWalk<KeptInput, KeptTotals, LoggedRow>;

KeptWalk& Kept()
{
    static KeptWalk kept;
    return kept;
}

// Takes the contacts of the records given (ascending) out of the hour's
// sums: the hourly pass after a save rescores many contacts of the hour.
void TakeOutOfHour(KeptTotals& t, const std::vector<long>& recNos)
{
    size_t out = 0;
    for (const HourContact& h : t.hour) {
        if (std::binary_search(recNos.begin(), recNos.end(), h.recNo)) {
            --t.hourCount;
            t.hourPoints -= h.points;
            t.hourBonus -= h.bonus;
        } else {
            t.hour[out++] = h;
        }
    }
    t.hour.resize(out);
}

// The current hour's sums and valid contacts of the whole log and the
// band's rows in the hour window, kept between refreshes in time (or call)
// order. The sums are the same in any order, so a whole walk reads the
// records in their own. A record's part of them depends on that record
// alone, so the records the hourly pass wrote over are read again alone.
const KeptWalk& FollowKept(const Walk& w, bool byCall)
{
    const TTMoment hourStart{w.now.hour, 0, w.now.mode};
    return FollowOpenLog(
        Kept(), KeptInput{w.band, byCall, w.now.hour}, (byCall ? TagCSignT : TagTime).handle(),
        [&](KeptTotals& t, LoggedRow& row) {
            const TTMoment m = MomentOf(FldZTime.ptr(), FldZTime.len());
            if (CountsInHour(m, *FldStatus.ptr(), w.now)) {
                HourContact h;
                h.recNo = d4recNo(LogTable);
                KeepFieldBytes(h.baseSign, FldBaseSign);
                h.points = int(FldPoints.getLong());
                h.bonus = int(FldBonus.getLong());
                ++t.hourCount;
                t.hourPoints += h.points;
                t.hourBonus += h.bonus;
                t.hour.push_back(h);
            }
            if (!OnBand(w) || !InWindow(m, hourStart))
                return false;
            row = RowOf();
            return true;
        },
        [&](const LoggedRow& a, const LoggedRow& b) { return LoggedRowBefore(a, b, byCall); }, TakeOrder::Any,
        RereadWrittenRecords(TakeOutOfHour, SameLoggedRow));
}

// No call typed: the current hour's sums and the rows of the window at the
// current minute, picked from the kept rows.
void ReadWholeLog(Walk& w)
{
    static PickedRowsLineage picked;
    const KeptWalk& k = FollowKept(w, w.in.orderByCall);
    static_cast<TTHourTotals&>(w.r) = k.totals;
    w.r.shown.rows.reserve(k.rows.size());
    for (const LoggedRow& row : k.rows)
        if (InWindow(MomentOf(row.zTime, sizeof row.zTime), w.now))
            w.r.shown.rows.push_back(row);
    FollowPickedRows(picked, k.lineage, k.generation, w.r.shown);
}

// A call typed: the rows of the window at the current minute of the
// stations whose stored base call begins with it, picked from the rows kept
// for the refresh with no call typed (in the order it last asked for, so
// typing between contacts never makes it read the whole log again), listed
// in the base-call and band index's order (kept between typed calls); the
// current hour's sums of those stations on every band; the repeat looked for
// among the typed station's rows; its contacts on every band, in that
// index's order, told to onOther.
void ReadTyped(Walk& w, const std::function<void(const TTOther&)>& onOther)
{
    TTGridResult& r = w.r;
    const wxString station = StationKey(w.typedBase);
    const std::string key = ToTableBytes(station);
    const KeptWalk& k = FollowKept(w, Kept().input.orderByCall);
    if (key.size() <= sizeof(HourContact::baseSign))
        for (const HourContact& h : k.totals.hour)
            if (std::memcmp(h.baseSign, key.data(), key.size()) == 0) {
                ++r.hourCount;
                r.hourPoints += h.points;
                r.hourBonus += h.bonus;
            }
    static TypedLoggedRowsByBase byBase(TypedRowOrder::BaseCallBand);
    byBase.Pick(
        k.rows, k.lineage, k.generation, key,
        [&w](const LoggedRow& row) { return InWindow(MomentOf(row.zTime, sizeof row.zTime), w.now); }, r.shown);
    r.shown.origin = k.lineage;
    for (const LoggedRow& row : r.shown.rows) {
        if (!RowOfStation(row, key))
            continue;
        const ContactRecord c = ContactOfRow(row);
        const wxString st = TrimRight(c.Status);
        if (!st.empty() && st != "S")
            continue;
        const TTMoment m = MomentOf(row.zTime, sizeof row.zTime);
        const TTRepeat repeat = TTRepeatOf({m.hour, m.minute, c.Mode}, w.now);
        if (repeat == TTRepeat::TooSoon || repeat == TTRepeat::Repeat) {
            r.repeatFlag = repeat == TTRepeat::TooSoon ? -1 : 1;
            break;
        }
    }
    ForEachStationContact(&TagBSignBT, station, [&](long recNo, const wxString& band, int count) {
        TTOther o;
        o.recNo = recNo;
        o.band = band;
        o.count = count;
        r.others.push_back(o);
        if (onOther)
            onOther(o);
    });
}

}  // namespace

int TTModeColour(const wxString& mode)
{
    return mode == "SSB" ? 2 : mode == "CW " ? 1 : 4;
}

wxString TTTypedWarning(const wxString& typedCall, const wxString& band, int repeatFlag)
{
    const arCall typed(typedCall);
    const wxString base = typed.GetBaseSign();
    // A call still being typed has no prefix yet: its first two characters decide.
    const wxString prefix = typed.GetPrefix().empty() ? typed.GetAreaText().Left(2) : typed.GetPrefix().Left(2);
    const bool listed = TTListedPrefix(prefix);
    if (base.length() > 1 && !listed)
        return "WARNING: Non-scoring contact!";
    if (typed.IsFoundation() && band == "160 m ")
        return "WARNING: Non-scoring contact!";
    if (repeatFlag == -1)
        return "WARNING: Less than 5 min!";
    wxString warning;
    if (base.length() >= 3 && listed && !wxIsdigit(base[2]))
        warning = "WARNING: Third char should probably be a digit!";
    const int slash = typedCall.Find('/');
    if (slash != wxNOT_FOUND) {
        const wxString after = typedCall.Mid(size_t(slash) + 1);
        if (!after.empty() && wxIsdigit(after[0]))
            warning = "WARNING: If port interstate, use full port State prefix!";
    }
    return warning;
}

TTGridResult ComputeTTGrid(const TTGridInput& in, const std::function<void(const TTOther&)>& onOther)
{
    TTGridResult r;
    const arCall typed(in.call);
    r.callTyped = !typed.IsEmpty();
    Walk w{in, r, {TTHourOf(in.qsoTime), TTMinuteOf(in.qsoTime), in.mode}, typed.GetBaseSign(),
           ToTableBytes(PaddedText(in.band, 6))};

    OpenLogDB(in.folder, kLabel);
    if (LogTable) {
        if (r.callTyped) {
            ReadTyped(w, onOther);
        } else {
            // What the grid shows is scored: the hours from now on first.
            ScanHourlyLog pass(in.run.currentHour, false, in.run);
            (void)pass;
            ReadWholeLog(w);
            CloseLogDB();
        }
    }

    r.entryCode = TTModeColour(in.mode);
    if (r.repeatFlag == 1) {
        if (r.hourCount > 0)
            r.entryCode = 5;
    } else if (r.callTyped) {
        r.message = TTTypedWarning(in.call, in.band, r.repeatFlag);
        if (!r.message.empty())
            r.entryCode = 6;
    }
    if (!r.callTyped)
        r.nearGroups = ReadNearGroups(in.folder);
    return r;
}

TTCell TTCellOf(const LoggedRow& row)
{
    // Only the fields the cell shows are read, from the row's bytes: a
    // grid's widths make the cell of every contact it shows.
    TTCell cell;
    cell.recNo = row.recNo;
    cell.call = KeptFieldText(row.callSign);
    cell.sunday = LoggedRowOnSunday(row);
    cell.time = LoggedRowHourMinute(row);
    AppendLoggedRowNumber(cell.sent, row.nmbSent, 3);
    AppendLoggedRowNumber(cell.rcvd, row.nmbRcvd, 3);
    cell.shade = TTShade(row.shade);
    return cell;
}

wxString TTCellText(const TTCell& cell, const TextMeasure& measure)
{
    static const wxString callRoom = wxS("QQ0QQQ/P       ");
    return CallFirstCellText(TrimRight(cell.call), callRoom, measure,
                             {cell.sunday ? L"+" : L"  ", cell.time, L"      ", cell.sent, L"     ", cell.rcvd});
}

wxString TTQsoText(int count)
{
    return wxString::Format("Hourly: QSOs:\n            %6d", count);
}

wxString TTPointsText(int points, int bonus)
{
    return wxString::Format("Pnts:    Bons:\n%4d       %4d", points, bonus);
}

wxString TTScoreText(int points, int bonus)
{
    return wxString::Format("          Score:\n        %6d", points + bonus);
}

wxString ReadNearGroups(const wxString& folder)
{
    const std::string path = file4::findIgnoreCase(std::string(TTGroupsPath(folder).fn_str()));
    if (path.empty())
        return wxString();
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f)
        return wxString();
    std::string bytes;
    char buf[4096];
    size_t n = 0;
    while (bytes.size() < size_t(kGroupsFileLimit) && (n = std::fread(buf, 1, sizeof buf, f)) > 0)
        bytes.append(buf, n);
    std::fclose(f);
    if (bytes.size() <= 3)
        return wxString();
    wxString text(bytes.data(), wxConvISO8859_1, bytes.size());
    text.Replace("\r\n", "\n");
    return text;
}
