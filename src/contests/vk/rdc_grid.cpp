#include "contests/vk/rdc_grid.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "platform/dbase/dbase.h"
#include "store/arcall.h"
#include "store/globls.h"
#include "store/keptlog.h"
#include "store/logdb.h"
#include "store/reftable.h"
#include "store/vparse.h"

namespace {

const char* const kLabel = "LgngPanel::DisplRDGrid";

void CountValid(RDTotals& t, int bandIdx, char modeLetter, long points)
{
    t.contacts += 1;
    t.points += points;
    if (bandIdx < 0)
        return;
    t.counts.qso[bandIdx] += 1;
    switch (modeLetter) {
    case 'C': t.counts.cw[bandIdx] += 1; break;
    case 'D': t.counts.dig[bandIdx] += 1; break;
    case 'F': t.counts.fm[bandIdx] += 1; break;
    default: t.counts.ssb[bandIdx] += 1; break;
    }
}

// Counts the current record when it is valid.
void CountRecord(RDTotals& t)
{
    if (*FldStatus.ptr() != ' ')
        return;
    CountValid(t, HFVHFBandRow(reftable::FieldText(FldBand)), *FldMode.ptr(), FldPoints.getLong());
}

struct NoInput {
    bool operator==(const NoInput&) const { return true; }
};

bool CountOnly(RDTotals& t, NoKeptRow&)
{
    CountRecord(t);
    return false;
}

// The whole-log totals of the last refresh with no call typed, kept between
// refreshes (store/keptlog.h).
RDTotals LogTotals()
{
    static KeptLogWalk<NoInput, RDTotals> kept;
    return FollowOpenLog(kept, NoInput(), nullptr, CountOnly, NoKeptRowBefore).totals;
}

// Appends "%.03d" of a number field's leading digits (after blanks), read
// from its bytes: a cell is made for every recent contact of the band.
void AppendThreeDigits(wxString& text, const Field4& f)
{
    const char* p = f.ptr();
    const unsigned n = f.len();
    unsigned i = 0;
    while (i < n && p[i] == ' ')
        ++i;
    long v = 0;
    for (; i < n && p[i] >= '0' && p[i] <= '9' && v < 100000000; ++i)
        v = v * 10 + (p[i] - '0');
    AppendZeroPadded(text, v, 3);
}

// The "-hh:mm" a contact of the given age leaves to go before the station
// counts again.
wxString TimeToGo(long age)
{
    const long left = RDRepeatMinutes - age;
    char text[48];
    std::snprintf(text, sizeof text, "-%.02ld:%.02ld", left / 60, left % 60);
    return wxString::FromAscii(text);
}

// The cell of the current record; age is its distance from the grid's clock.
RDCell MakeCell(long age, bool timeToGo)
{
    RDCell c;
    c.recNo = d4recNo(LogTable);
    c.call = reftable::FieldTrim(FldCallSign);
    if (timeToGo) {
        c.when = TimeToGo(age);
    } else {
        // zTime without its last four characters: "hh:mm" of "hh:mm:ss ".
        c.when = date4dow(FldZDate.str()) == 1 ? wxS("+") : wxS("  ");
        AppendBytesAsCodes(c.when, FldZTime.ptr(), FldZTime.len() > 4 ? FldZTime.len() - 4 : 0);
    }
    AppendThreeDigits(c.sent, FldNmbSent);
    AppendThreeDigits(c.rcvd, FldNmbRcvd);
    c.shade = RDCellShade(*FldMode.ptr(), *FldStatus.ptr());
    return c;
}

long CurrentAge(const ContactMinute& now)
{
    return RDAgeMinutes(now, reftable::FieldText(FldZDate), reftable::FieldText(FldZTime));
}

// A contact of the band's window: its cell, its minute and the keys of the
// band-and-time index (date and time, then the record number) and of the
// call index (call, date and time, then the record number).
struct RDWindowRow {
    long minute = 0;
    std::string key;    // callSign, zDate and zTime as stored
    std::string base;   // baseSign as stored
    RDCellRef cell;

    static constexpr size_t kCall = 12;
    bool TimeBefore(const RDWindowRow& o) const
    {
        const int c = key.compare(kCall, std::string::npos, o.key, kCall, std::string::npos);
        return c != 0 ? c < 0 : cell->recNo < o.cell->recNo;
    }
    bool CallBefore(const RDWindowRow& o) const
    {
        const int c = key.compare(o.key);
        return c != 0 ? c < 0 : cell->recNo < o.cell->recNo;
    }
    // The order of the base-call index: base call, date, time, record number.
    bool BaseBefore(const RDWindowRow& o) const
    {
        const int c = base.compare(o.base);
        return c != 0 ? c < 0 : TimeBefore(o);
    }
};

// The window's row of the current record.
RDWindowRow WindowRow(long age, const ContactMinute& now, bool timeToGo)
{
    RDWindowRow row;
    row.minute = now.Total() - age;
    row.key.assign(FldCallSign.ptr(), RDWindowRow::kCall);
    row.key.append(FldZDate.ptr(), FldZDate.len()).append(FldZTime.ptr(), FldZTime.len());
    row.base.assign(FldBaseSign.ptr(), FldBaseSign.len());
    row.cell = std::make_shared<const RDCell>(MakeCell(age, timeToGo));
    return row;
}

// The band's contacts of the window, as the last refresh with no call typed
// read them, kept between refreshes: after saves the next refresh reads only
// the records appended since, drops the contacts the window has left behind
// and makes only the new cells (store/keptlog.h tells what else makes it
// read the band again).
struct RDKeptWindow {
    LogAppendMark mark;   // not known: nothing kept
    std::string band;
    bool timeToGo = false;
    long now = 0;         // the clock's minute
    std::string start;    // the band-and-time index key the window starts at
    std::vector<RDWindowRow> rows;   // in the band-and-time index's order
    uint64_t origin = 0;             // new whenever a kept cell's text changes
};

RDKeptWindow& KeptWindow()
{
    static RDKeptWindow kept;
    return kept;
}

// Brings the window up to the open log: the records appended since, and
// the clock's minute. False when what is kept cannot be brought up so.
bool FollowWindow(RDKeptWindow& w, const std::string& band, const std::string& start, const ContactMinute& now,
                  bool timeToGo)
{
    if (FollowOpenLogWalksWhole || !w.mark.known || w.band != band || w.timeToGo != timeToGo ||
        now.Total() < w.now || start < w.start || !OnlyAppendedSince(w.mark))
        return false;
    const LogAppendMark mark = MarkOpenLog();
    if (mark.recCount > w.mark.recCount) {
        d4tagSelect(LogTable, nullptr);
        int rc = d4go(LogTable, w.mark.recCount + 1);
        for (; rc == r4success && !d4eof(LogTable); rc = d4skip(LogTable, 1)) {
            if (d4deleted(LogTable) || std::memcmp(FldBand.ptr(), band.data(), band.size()) != 0)
                continue;
            // As the walk of the band index from the window's start finds it.
            const std::string key = band + std::string(FldZDate.ptr(), FldZDate.len()) +
                                    std::string(FldZTime.ptr(), FldZTime.len());
            const long age = CurrentAge(now);
            if (key.compare(0, start.size(), start) < 0 || age >= RDRepeatMinutes)
                continue;
            const RDWindowRow row = WindowRow(age, now, timeToGo);
            w.rows.insert(std::upper_bound(w.rows.begin(), w.rows.end(), row,
                                           [](const RDWindowRow& a, const RDWindowRow& b) { return a.TimeBefore(b); }),
                          row);
        }
        if (rc < 0)
            return false;
    }
    if (now.Total() != w.now) {
        // The contacts the window has left behind go; the others are a
        // minute older (their time to go a new text).
        std::vector<RDWindowRow> kept;
        kept.reserve(w.rows.size());
        for (RDWindowRow& row : w.rows) {
            const long age = now.Total() - row.minute;
            const std::string key = band + row.key.substr(RDWindowRow::kCall);
            if (age >= RDRepeatMinutes || key.compare(0, start.size(), start) < 0)
                continue;
            if (timeToGo) {
                auto cell = std::make_shared<RDCell>(*row.cell);
                cell->when = TimeToGo(age);
                row.cell = std::move(cell);
            }
            kept.push_back(std::move(row));
        }
        w.rows = std::move(kept);
        if (timeToGo)
            w.origin = NewKeptLineage();
    }
    w.mark = mark;
    w.now = now.Total();
    w.start = start;
    return true;
}

// The band's recent contacts, read from the band index starting 179 minutes
// before the clock, or kept from the last refresh and brought up to the log.
const RDKeptWindow& BandWindow(const RDGridInput& in, const ContactMinute& now)
{
    const std::string band = reftable::ToTableBytes(PaddedText(in.band, 6));
    std::string key = band;
    const long start = now.Total() - (RDRepeatMinutes - 1);
    if (now.day > 0 && start > 0) {
        const long day = start / 1440, minute = start % 1440;
        key += date4fromLong(day) + wxString::Format("%.02ld:%.02ld", minute / 60, minute % 60).ToStdString();
    }
    static RDKeptWindow whole;
    RDKeptWindow& w = FollowOpenLogWalksWhole ? whole : KeptWindow();
    if (FollowWindow(w, band, key, now, in.timeToGo))
        return w;
    w = RDKeptWindow();
    w.origin = NewKeptLineage();
    w.mark = MarkOpenLog();
    w.band = band;
    w.timeToGo = in.timeToGo;
    w.now = now.Total();
    w.start = key;
    d4tagSelect(LogTable, TagBandT.handle());
    int rc = d4seekN(LogTable, key.data(), int(key.size()));
    if (rc == r4success || rc == r4after) {
        for (rc = r4success; rc == r4success && !d4eof(LogTable); rc = d4skip(LogTable, 1)) {
            if (std::memcmp(FldBand.ptr(), band.data(), 6) != 0)
                break;
            const long age = CurrentAge(now);
            if (age < RDRepeatMinutes)
                w.rows.push_back(WindowRow(age, now, in.timeToGo));
        }
    }
    w.mark.known = w.mark.known && rc >= 0;
    return w;
}

// No call typed: the cells of the band's recent contacts, then the totals of
// the log.
void ReadWholeLog(const RDGridInput& in, const ContactMinute& now, RDGridResult& r)
{
    const RDKeptWindow& w = BandWindow(in, now);
    r.origin = w.origin;
    r.cells.reserve(w.rows.size());
    if (in.orderByCall) {
        // The order of the call-sign index: call, date, time, record number.
        std::vector<const RDWindowRow*> byCall;
        byCall.reserve(w.rows.size());
        for (const RDWindowRow& row : w.rows)
            byCall.push_back(&row);
        std::sort(byCall.begin(), byCall.end(),
                  [](const RDWindowRow* a, const RDWindowRow* b) { return a->CallBefore(*b); });
        for (const RDWindowRow* row : byCall)
            r.cells.push_back(row->cell);
    } else {
        for (const RDWindowRow& row : w.rows)
            r.cells.push_back(row.cell);
    }

    // Totals: every live record once.
    const RDTotals t = LogTotals();
    r.contacts = t.contacts;
    r.points = t.points;
    r.counts = t.counts;
}

// A call typed: the typed station's contacts and the cells of the stations
// beginning with it.
void ReadTypedStation(const RDGridInput& in, const ContactMinute& now, RDGridResult& r,
                      const std::function<void(const RDOther&)>& onOther)
{
    const wxString typedKey = StationKey(r.typedBase);
    const std::string typed = reftable::ToTableBytes(typedKey);
    RDContact contact;
    contact.baseSign = typedKey;
    contact.band = in.band;
    contact.mode = in.mode;
    contact.at = now;
    const std::string band = reftable::ToTableBytes(PaddedText(in.band, 6));

    // The station's own contacts, on any band at any time: the other
    // contacts' box and the repeat verdict.
    {
        int count = 0;
        ForEachOfStation(TagBSignT, typedKey, [&] {
            const long age = CurrentAge(now);
            const bool recent = age < RDRepeatMinutes;
            if (std::memcmp(FldBand.ptr(), band.data(), 6) == 0 && recent &&
                RDRepeats(PriorOf(ReadContact()), contact))
                r.repeat = true;
            if (!in.keep) {
                RDOther o;
                o.recNo = d4recNo(LogTable);
                o.recent = recent;
                o.band = reftable::FieldText(FldBand);
                o.count = ++count;
                r.others.push_back(o);
                if (onOther)
                    onOther(o);
            }
        });
    }

    // The cells: the band's recent contacts with every station whose base
    // call begins with what is typed, in the base-call index's order.
    std::vector<const RDWindowRow*> matching;
    const RDKeptWindow& w = BandWindow(in, now);
    r.origin = w.origin;
    for (const RDWindowRow& row : w.rows)
        if (row.base.compare(0, typed.size(), typed) == 0)
            matching.push_back(&row);
    std::sort(matching.begin(), matching.end(),
              [](const RDWindowRow* a, const RDWindowRow* b) { return a->BaseBefore(*b); });
    r.cells.reserve(matching.size());
    for (const RDWindowRow* row : matching)
        r.cells.push_back(row->cell);
}

}  // namespace

RDShade RDCellShade(char modeLetter, char status)
{
    if (status == 'D')
        return RDShade::RedWhite;
    if (status == 'I')
        return RDShade::Yellow;
    switch (modeLetter) {
    case 'C': return RDShade::Cyan;
    case 'F': return RDShade::LightGreen;
    case 'D': return RDShade::LightBlue;
    default: return RDShade::Plain;
    }
}

RDGridResult ComputeRDGrid(const RDGridInput& in, const std::function<void(const RDOther&)>& onOther)
{
    RDGridResult r;
    const arCall typed(in.call);
    r.callTyped = !typed.IsEmpty();
    r.typedCall = typed.GetPlainSign();
    r.typedBase = typed.GetBaseSign();
    const ContactMinute now = MinuteOf(in.qsoDate, in.qsoTime);

    OpenLogDB(in.folder, kLabel);
    if (LogTable) {
        if (r.callTyped) {
            ReadTypedStation(in, now, r, onOther);
        } else {
            ReadWholeLog(in, now, r);
            CloseLogDB();
        }
    }

    if (r.repeat) {
        r.entryCode = EntryCodeRepeat;
    } else {
        r.entryCode = RDModeEntryCode(in.mode);
        r.warning = RDCallWarning(in.call);
        if (!r.warning.empty())
            r.entryCode = EntryCodeWarning;
    }
    return r;
}

RDTotals RDCountOpenLog()
{
    KeptLogWalk<NoInput, RDTotals> whole;
    if (LogTable)
        FollowOpenLog(whole, NoInput(), nullptr, CountOnly, NoKeptRowBefore);
    return whole.totals;
}

wxString RDCallWarning(const wxString& typedCall)
{
    // Judged as the save judges the call: by the prefix it is operated under.
    const arCall call(typedCall);
    const wxString area = call.GetAreaText();
    wxString warning;
    if (area.length() < 2)
        return warning;
    if (!RDListedStation(call))
        return "WARNING: Only VK, ZL, and P2 are valid!";
    if (area.length() < 3)
        return warning;
    if (!wxIsdigit(area[2]))
        warning = "WARNING: Third char should probably be a digit!";
    const wxString text = call.GetCallSign();
    const int slash = text.Find('/');
    if (slash != wxNOT_FOUND && size_t(slash) + 1 < text.length() && wxIsdigit(text[slash + 1]))
        warning = "WARNING: If port interstate, use full port State prefix!";
    return warning;
}

int RDModeEntryCode(const wxString& mode)
{
    if (mode == "CW ")
        return 1;
    if (mode == "SSB" || mode == "AM ")
        return 2;
    if (mode == "FM ")
        return 3;
    if (mode == "DIG")
        return 4;
    return 0;
}

wxString RDCellText(const RDCell& cell, const TextMeasure& measure)
{
    static const wxString callRoom = wxS("QQ0QQQ/PQ     ");
    return CallFirstCellText(cell.call, callRoom, measure, {cell.when, L"     ", cell.sent, L"     ", cell.rcvd});
}

RDSummary RDSummaryText(const wxString& band, const RDBandCounts& c, const TextMeasure& measure)
{
    RDSummary s;
    long length = 0;
    int currentIdx = -1;
    for (int i = 0; i < RDSummaryBands; ++i) {
        wxString line = PadTo(HFVHFBands21[i], 45, measure, true);
        line += SummaryCount(c.qso[i], 4, 30, measure);
        for (int v : {c.cw[i], c.dig[i], c.ssb[i], c.fm[i]})
            line += SummaryCount(v, 4, 20, measure);
        RDSummaryLine l;
        l.current = !TrimRight(band).empty() && line.Contains(band);
        if (l.current) {
            // The marker takes the place of up to three leading blanks; with a
            // wider font there are fewer, and the band label is never cut.
            size_t blanks = 0;
            while (blanks < 3 && blanks < line.length() && line[blanks] == ' ')
                ++blanks;
            line = ">" + line.Mid(blanks);
            currentIdx = i;
        }
        l.text = line + "\n";
        length += long(l.text.length());
        s.lines.push_back(l);
        if (i == HFBands6Count - 1)
            s.showFrom = length;
    }
    if (currentIdx < HFBands6Count)
        s.showFrom = 0;
    return s;
}

wxString RDScoreText(int contacts, long points)
{
    return wxString::Format("QSOs    Pnts.\n%4d   %7ld", contacts, points);
}
