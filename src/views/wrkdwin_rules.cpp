#include "views/wrkdwin_rules.h"

#include <algorithm>
#include <cstring>
#include <deque>
#include <string>

#include "platform/dbase/dbase.h"
#include "store/arcall.h"
#include "store/fieldtext.h"
#include "store/globls.h"
#include "views/logwalk_rules.h"

using namespace logwalk;

namespace {

using C = ContestCode;
using B = WrkdBuilder;

bool HandlesStyle(B builder, int style)
{
    switch (builder) {
    case B::AllBand: return style == 0 || style == 4 || style == 7 || style == 8;
    case B::VHFBand: return style == 0 || style == 8 || style == 9;
    case B::HFBand: return style == 0 || style == 2 || style == 6;
    case B::OneBand: return style == 0 || style == 1 || style == 2;
    default: return false;
    }
}

// A mode as the "Log" filter compares it: AM (and, in the all-band list, FM)
// counts as SSB.
wxString LogModeClass(B builder, const wxString& mode)
{
    if (mode == "AM " || (builder == B::AllBand && mode == "FM "))
        return "SSB";
    return mode;
}

// The mode box's choice, read once a build.
class ModeFilter {
public:
    ModeFilter(B builder, const wxString& choice, const wxString& current)
        : builder_(builder), current_(LogModeClass(builder, current)), hasCurrent_(!current.empty())
    {
        for (const char* c : {"All", "Log", "CW", "DIG", "Phone", "SSB", "FM"})
            if (choice == c)
                choice_ = c;
    }
    bool Keep(const LogRecord& r) const
    {
        const wxChar m = ModeLetter(r);
        const std::string c = choice_;
        if (c == "All")
            return true;
        if (c == "Log")
            return hasCurrent_ && LogModeClass(builder_, Text(r.Mode)) == current_;
        if (c == "CW")
            return m == 'C';
        if (c == "DIG")
            return m == 'D';
        switch (builder_) {
        case B::AllBand: return c == "Phone" && m != 'C' && m != 'D';
        case B::VHFBand:
            if (c == "FM")
                return m == 'F';
            return c == "SSB" && m != 'C' && m != 'F' && m != 'D';
        case B::HFBand: return c == "SSB" && m == 'S';
        case B::OneBand: return c == "SSB" && m != 'C' && m != 'F';
        default: return true;
        }
    }

private:
    B builder_;
    const char* choice_ = "";
    wxString current_;
    bool hasCurrent_;
};

bool KeepStatus(B builder, const LogRecord& r)
{
    const wxChar s = StatusOf(r);
    if (s == 'D' || s == 'I')
        return false;
    return builder == B::HFBand || s != 'd';
}

// The row text of a VHF+ band: the part of Country after its first "/",
// shown as three digits ("---" for none) where the list asks for it.
wxString RowText(const LogRecord& r, bool digits)
{
    const wxString country = Text(r.Country);
    const int slash = country.Find('/');
    wxString part = slash == wxNOT_FOUND ? wxString() : country.Mid(size_t(slash) + 1);
    part.Trim(true);
    if (!digits)
        return part;
    if (part.empty())
        return "---";
    long v = 0;
    part.Trim(false).ToLong(&v);
    return wxString::Format("%.3ld", v);
}

wxString TrimBoth(wxString s)
{
    return s.Trim(true).Trim(false);
}

struct Station {
    wxString call;                 // the first taken contact's call, as parsed
    char base[sizeof(LogRecord::baseSign)] = {};
    std::vector<int> count;
    std::vector<bool> mark;
    std::vector<wxString> text;
    bool oneMark = false;          // the one-band list's station mark
};

}  // namespace

WrkdBuilderPlan WrkdBuilderFor(ContestCode code)
{
    WrkdBuilderPlan s;
    const int i = IndexOf(code);
    if (code == C::RD || code == C::JM) {
        s.builder = B::AllBand;
        s.style = code == C::RD ? 8 : 4;
    } else if (code == C::RH || code == C::VU) {
        s.builder = B::VHFBand;
        s.style = code == C::RH ? 9 : 8;
    } else if (code == C::TT || code == C::AL || code == C::JW || code == C::QP || code == C::HA ||
               code == C::VS || code == C::OD || (i >= IndexOf(C::CQ) && i <= IndexOf(C::AA))) {
        s.builder = B::HFBand;
        s.style = code == C::TT || code == C::JW ? 2 : code == C::AL ? 6 : 0;
    } else if (code == C::JF || code == C::ME || code == C::WA) {
        s.builder = B::OneBand;
        s.style = code == C::WA ? 1 : 2;
    } else if (code == C::SL) {
        s.builder = B::StationLog;
        return s;
    } else {
        return s;
    }
    switch (s.builder) {
    case B::AllBand:
        s.bands.assign(HFVHFBands21, HFVHFBands21 + HFVHFBands21Count);
        s.bandBoxId = 6314;
        s.bandEntries = {"All", "HF", "VHF+", "Except", "Selected"};
        s.modeEntries = {"All", "Log", "CW", "Phone", "DIG"};
        s.restoreBand = s.restoreMode = true;
        s.modeDefault = "Phone";
        s.modeX = 210;
        s.canWrkX = 150;
        s.exportButton = code == C::JM;
        s.label1 = "WrkdPanel::DoAllBandList 1";
        s.label2 = "WrkdPanel::DoAllBandList 2";
        break;
    case B::VHFBand:
        s.bands.assign(VHFBands15, VHFBands15 + VHFBands15Count);
        s.bandBoxId = 6313;
        s.bandEntries = {"All", "Except", "Selected"};
        s.modeEntries = {"All", "Log", "CW", "SSB", "FM", "DIG"};
        s.restoreBand = true;
        s.exportButton = code == C::VU;
        s.label1 = "WrkdPanel::DoVHFBandList 1";
        s.label2 = "WrkdPanel::DoVHFBandList 2";
        break;
    case B::HFBand:
        s.bands.assign(HFVHFBands21, HFVHFBands21 + (code == C::TT ? 2 : HFBands6Count));
        s.bandBoxId = 6312;
        s.bandEntries = {"All", "Except", "Selected"};
        s.modeEntries = {"All", "Log", "CW", "SSB", "DIG"};
        s.restoreBand = true;
        s.canWrkDisabled = code == C::TT;
        s.label1 = "WrkdPanel::DoHF_BandList 1";
        s.label2 = "WrkdPanel::DoHF_BandList 2";
        break;
    default:   // one band
        s.bandEntries = {"Log"};
        s.modeEntries = {"All", "Log", "CW", "SSB"};
        s.restoreMode = true;
        s.modeDefault = "SSB";
        s.label1 = s.label2 = "WrkdPanel::DoOneBandList";
        break;
    }
    return s;
}

wxString WrkdMaskDefault(int bandBoxId, ContestCode code)
{
    if (bandBoxId == 6312)
        return code == C::TT ? "2" : "6";
    return "9";
}

wxString WrkdLegend(WrkdBuilder builder, int style)
{
    if (!HandlesStyle(builder, style))
        return "Marking style not implemented!";
    switch (style) {
    case 1: return "(..)  Worked in this half hour";
    case 2: return "(..)  Worked in this hour";
    case 4: return "(..)  Wrkd in current 3 hour block";
    case 6: return "(..)  Wrkd less than 1 hour ago";
    case 7: return "(..)  Wrkd less than 2 hours ago";
    case 8: return "(..)  Wrkd less than 3 hours ago";
    case 9: return "(..)  Worked today";
    default: return wxString();
    }
}

bool WrkdStyleMarks(WrkdBuilder builder, int style)
{
    return style != 0 && HandlesStyle(builder, style);
}

namespace {

// The integer at the start of a text (blanks skipped), as the time texts'
// parts are read; 0 when none.
long LeadingLong(const char* p, size_t n)
{
    size_t i = 0;
    while (i < n && p[i] == ' ')
        ++i;
    bool neg = false;
    if (i < n && (p[i] == '-' || p[i] == '+'))
        neg = p[i++] == '-';
    long v = 0;
    while (i < n && p[i] >= '0' && p[i] <= '9' && v < 100000)
        v = v * 10 + (p[i++] - '0');
    return neg ? -v : v;
}

}  // namespace

TimeParts ReadTimeParts(const char* t, size_t n)
{
    TimeParts parts;
    const char* first = static_cast<const char*>(std::memchr(t, ':', n));
    const size_t beforeFirst = first ? size_t(first - t) : n;
    parts.hour = LeadingLong(t, beforeFirst);
    if (first)
        parts.minutesAfterFirstColon = LeadingLong(first + 1, std::min<size_t>(2, n - beforeFirst - 1));
    // The minute of the day from "HH:MM": the hours, and the minutes after the
    // last ":" of the first five characters.
    const size_t five = std::min<size_t>(5, n);
    size_t last = five;
    for (size_t i = five; i > 0; --i)
        if (t[i - 1] == ':') {
            last = i - 1;
            break;
        }
    const long minutes = last < five ? LeadingLong(t + last + 1, five - last - 1) : 0;
    parts.minuteOfDay = parts.hour * 60 + minutes;
    return parts;
}

int MinuteOfDay(const wxString& time)
{
    const std::string t = ToCp1252(time);
    return int(ReadTimeParts(t.data(), t.size()).minuteOfDay);
}

WrkdClock MakeWrkdClock(const wxString& curDate, const wxString& curTime)
{
    WrkdClock c;
    c.today = date4long(ToCp1252(curDate).c_str());
    const std::string t = ToCp1252(curTime);
    c.time = ReadTimeParts(t.data(), t.size());
    c.minute = int(c.time.minuteOfDay);
    return c;
}

namespace {

long Block(long h)
{
    const long hh = h == 0 ? 24 : h;
    return 3 * ((hh - 1) / 3) + 1;
}

wxString ModeClass(const wxString& mode)
{
    return mode == "DIG" ? "DIG" : "ANG";
}

}  // namespace

namespace {

long DayNumber(const LogRecord& r)
{
    char date[sizeof r.zDate + 1];
    std::memcpy(date, r.zDate, sizeof r.zDate);
    date[sizeof r.zDate] = '\0';
    return date4long(date);
}

// The day numbers of a build's contacts: most share a few dates.
class DayCache {
public:
    long Of(const LogRecord& r)
    {
        if (!valid_ || std::memcmp(last_, r.zDate, sizeof last_) != 0) {
            std::memcpy(last_, r.zDate, sizeof last_);
            day_ = DayNumber(r);
            valid_ = true;
        }
        return day_;
    }

private:
    char last_[sizeof(LogRecord::zDate)] = {};
    long day_ = 0;
    bool valid_ = false;
};

// The band keys and table rows of a build's contacts, by the stored label.
class BandCache {
public:
    explicit BandCache(const std::vector<wxString>& keys) : keys_(keys) {}
    const wxString& Key(const LogRecord& r) { return Find(r).key; }
    int Row(const LogRecord& r) { return Find(r).row; }

private:
    struct Entry {
        std::string raw;
        wxString key;
        int row;
    };
    const Entry& Find(const LogRecord& r)
    {
        const std::string raw(r.Band, sizeof r.Band);
        for (const Entry& e : seen_)
            if (e.raw == raw)
                return e;
        const wxString key = BandKeyOf(r);
        const auto at = std::find(keys_.begin(), keys_.end(), key);
        seen_.push_back(Entry{raw, key, at == keys_.end() ? -1 : int(at - keys_.begin())});
        return seen_.back();
    }
    const std::vector<wxString>& keys_;
    std::deque<Entry> seen_;
};

bool MarkedOnDay(int style, const LogRecord& r, long day, const WrkdClock& clk, const WrkdMarkContext& ctx);

}  // namespace

bool WrkdMarked(int style, const LogRecord& r, const WrkdClock& clk, const WrkdMarkContext& ctx)
{
    return MarkedOnDay(style, r, DayNumber(r), clk, ctx);
}

namespace {

bool MarkedOnDay(int style, const LogRecord& r, long day, const WrkdClock& clk, const WrkdMarkContext& ctx)
{
    const TimeParts time = ReadTimeParts(r.zTime, sizeof r.zTime);
    const TimeParts& now = clk.time;
    const bool today = day == clk.today && day > 0;
    const long elapsed = (clk.today - day) * 1440L + clk.minute - time.minuteOfDay;
    switch (style) {
    case 1:
        return today && time.hour * 2 + (time.minutesAfterFirstColon >= 30) ==
                            now.hour * 2 + (now.minutesAfterFirstColon >= 30);
    case 2: return today && time.hour == now.hour;
    case 4: return Block(time.hour) == Block(now.hour);
    case 6: return day > 0 && elapsed < 60;
    case 7: return day > 0 && elapsed < 120;
    case 8:
        if (!(day > 0 && elapsed < 180))
            return false;
        if (ctx.code == C::VU)
            return Text(r.Country).Left(4).Upper() == ctx.homeLoctr.Left(4).Upper();
        return true;
    case 9: return today && !ctx.frameMode.empty() && ModeClass(Text(r.Mode)) == ModeClass(ctx.frameMode);
    default: return false;
    }
}

}  // namespace

WrkdModel BuildWrkdList(const WrkdRequest& q)
{
    WrkdModel m;
    const WrkdBuilderPlan plan = WrkdBuilderFor(q.code);
    const B builder = plan.builder;
    if (builder == B::None || builder == B::StationLog)
        return m;
    const bool marks = WrkdStyleMarks(builder, plan.style);
    m.keepCanWrk = marks;
    m.legend = WrkdLegend(builder, plan.style);
    const bool canWork = q.canWork && marks;
    if (canWork)
        m.legend.clear();
    const WrkdClock clock = MakeWrkdClock(q.curDate, q.curTime);
    const WrkdMarkContext mctx{q.code, q.frameMode, q.homeLoctr};
    const bool oneBand = builder == B::OneBand;
    const int rowsN = oneBand ? 1 : int(plan.bands.size());
    std::vector<wxString> keys;
    for (const wxString& b : plan.bands)
        keys.push_back(BandKey(b));
    BandCache bands(keys);
    DayCache days;
    auto rowOf = [&](const LogRecord& r) -> int { return oneBand ? 0 : bands.Row(r); };

    std::vector<LogRecord> records;
    std::vector<int> order;   // record indexes in base-call order
    auto readLog = [&]() {
        OpenLogDB(q.folder, plan.label1);
        if (LogTable)
            WalkLog(ViewOrder::Call, records, [&](const LogRecord&, long, int i) { order.push_back(i); });
    };

    // Columns: the ticked boxes, or the bands found in the log.
    std::vector<bool> column(size_t(rowsN), false);
    const ModeFilter modes(builder, q.modeChoice, q.frameMode);
    const bool bandAll = q.bandChoice == "All", bandHF = q.bandChoice == "HF", bandVHF = q.bandChoice == "VHF+",
               bandExcept = q.bandChoice == "Except", bandSelected = q.bandChoice == "Selected";
    const bool selected = bandSelected && !oneBand;
    bool logRead = false;
    if (oneBand) {
        column[0] = true;
    } else if (selected) {
        for (int i = 0; i < rowsN && size_t(i) < q.ticked.size(); ++i)
            column[size_t(i)] = q.ticked[size_t(i)];
    } else {
        readLog();
        logRead = true;
        for (int i : order) {
            const LogRecord& r = records[size_t(i)];
            if (!KeepStatus(builder, r))
                continue;
            if (builder != B::HFBand && !modes.Keep(r))
                continue;
            const int row = rowOf(r);
            if (row < 0 || column[size_t(row)])
                continue;
            if (builder == B::AllBand && bandHF && Number(r.IBand) > 30)
                continue;
            if (builder == B::AllBand && bandVHF && Number(r.IBand) < 30)
                continue;
            column[size_t(row)] = true;
        }
    }
    std::vector<int> shown;   // the table rows with a column, in table order
    for (int i = 0; i < rowsN; ++i)
        if (column[size_t(i)])
            shown.push_back(i);

    m.labels.push_back("Call Sign");
    m.widths.push_back(90);
    if (oneBand) {
        m.labels.push_back(TrimBoth(q.frameBand));
        m.widths.push_back(50);
        m.gridWidth = std::min(q.panelWidth - 5, 200);
    } else {
        for (int i : shown) {
            m.labels.push_back(TrimBoth(plan.bands[size_t(i)]));
            m.widths.push_back(50);
        }
        m.gridWidth = std::min(q.panelWidth - 5, 150 + 50 * int(shown.size()));
    }

    std::vector<wxString> selectedKeys;
    for (int i = 0; i < rowsN && size_t(i) < q.ticked.size(); ++i)
        if (q.ticked[size_t(i)] && !oneBand)
            selectedKeys.push_back(keys[size_t(i)]);
    const wxString frameKey = BandKey(q.frameBand);
    auto keepBand = [&](const LogRecord& r) {
        if (oneBand || bandAll)
            return true;
        if (builder == B::AllBand && bandHF)
            return Number(r.IBand) <= 30;
        if (builder == B::AllBand && bandVHF)
            return Number(r.IBand) >= 30;
        if (bandExcept)
            return q.frameBand.empty() || bands.Key(r) != frameKey;
        if (bandSelected)
            return std::find(selectedKeys.begin(), selectedKeys.end(), bands.Key(r)) != selectedKeys.end();
        return true;
    };

    const bool digits = builder == B::VHFBand || q.code == C::JM;
    auto writeRow = [&](const Station& st) {
        bool anyFree = false;
        if (oneBand)
            anyFree = st.count[0] > 0 && !st.oneMark;
        else
            for (int i : shown)
                anyFree = anyFree || (st.count[size_t(i)] > 0 && !st.mark[size_t(i)]);
        if (canWork && !anyFree)
            return;
        std::vector<wxString> cells;
        cells.push_back("    " + st.call);
        if (oneBand) {
            const int n = st.count[0];
            if (n <= 0)
                cells.push_back(wxString());
            else if (st.oneMark)
                cells.push_back(canWork ? wxString() : wxString::Format(" (%d)", n));
            else
                cells.push_back(wxString::Format(" %d ", n));
        } else {
            for (int i : shown) {
                const int n = st.count[size_t(i)];
                const bool marked = st.mark[size_t(i)];
                wxString cell;
                if (n > 0 && !(marked && canWork)) {
                    if (builder == B::HFBand)
                        cell = wxString::Format(marked ? "(%d)" : " %d", n);
                    else
                        cell = wxString::Format(marked ? " (%d) %s" : " %d  %s", n, st.text[size_t(i)]);
                }
                cells.push_back(cell);
            }
        }
        m.rows.push_back(std::move(cells));
    };

    if (!shown.empty()) {
        if (!logRead)
            readLog();
        Station st;
        bool collecting = false;
        for (int i : order) {
            const LogRecord& r = records[size_t(i)];
            if (!KeepStatus(builder, r) || !modes.Keep(r) || !keepBand(r))
                continue;
            // Stations by the stored base call, the order's key; the call of a
            // station's first contact is parsed for its row.
            if (!collecting || std::memcmp(st.base, r.baseSign, sizeof st.base) != 0) {
                if (collecting)
                    writeRow(st);
                st = Station();
                st.call = arCall(Trimmed(r.callSign)).GetCallSign();
                st.call.Trim(true);
                std::memcpy(st.base, r.baseSign, sizeof st.base);
                st.count.assign(size_t(rowsN), 0);
                st.mark.assign(size_t(rowsN), false);
                st.text.assign(size_t(rowsN), wxString());
                collecting = true;
            }
            const int row = rowOf(r);
            if (row < 0)
                continue;
            st.count[size_t(row)] += 1;
            if (marks && MarkedOnDay(plan.style, r, days.Of(r), clock, mctx)) {
                st.mark[size_t(row)] = true;
                st.oneMark = true;
            }
            if (builder == B::VHFBand || (builder == B::AllBand && row >= HFBands6Count))
                st.text[size_t(row)] = RowText(r, digits);
        }
        if (collecting)
            writeRow(st);
    }
    CloseLogDB();
    return m;
}

// ---- Export --------------------------------------------------------------------------

int WrkdCellCount(const wxString& cell)
{
    const int open = cell.Find('(', true);
    const wxString rest = open == wxNOT_FOUND ? cell : cell.Mid(size_t(open) + 1);
    size_t i = 0;
    while (i < rest.length() && rest[i] == ' ')
        ++i;
    long v = 0;
    size_t j = i;
    if (j < rest.length() && (rest[j] == '-' || rest[j] == '+'))
        ++j;
    while (j < rest.length() && rest[j] >= '0' && rest[j] <= '9')
        ++j;
    rest.Mid(i, j - i).ToLong(&v);
    return int(v);
}

namespace {

wxString TrailingTrimmed(wxString s)
{
    return s.Trim(true);
}

wxString PadRight(const wxString& s, size_t width)
{
    return s.length() >= width ? s : s + wxString(' ', width - s.length());
}

wxString PadLeft(const wxString& s, size_t width)
{
    return s.length() >= width ? s : wxString(' ', width - s.length()) + s;
}

}  // namespace

wxString WorkedText(const WrkdModel& m)
{
    wxString out;
    for (size_t c = 0; c < m.labels.size(); ++c)
        out += c == 0 ? PadRight(TrailingTrimmed(m.labels[c]), 12) : PadLeft(TrailingTrimmed(m.labels[c]), 10);
    out += "\n";
    for (const std::vector<wxString>& row : m.rows) {
        out += PadRight(row.empty() ? wxString() : TrailingTrimmed(row[0]), 12);
        for (size_t c = 1; c < m.labels.size(); ++c)
            out += wxString::Format("         %d", c < row.size() ? WrkdCellCount(row[c]) : 0);
        out += "\n";
    }
    return out;
}

wxString WorkedCsv(const WrkdModel& m)
{
    wxString out;
    for (size_t c = 0; c < m.labels.size(); ++c)
        out += (c == 0 ? wxString() : wxString(",")) + TrailingTrimmed(m.labels[c]);
    out += "\n";
    for (const std::vector<wxString>& row : m.rows) {
        out += row.empty() ? wxString() : TrailingTrimmed(row[0]);
        for (size_t c = 1; c < m.labels.size(); ++c)
            out += wxString::Format(",%d", c < row.size() ? WrkdCellCount(row[c]) : 0);
        out += "\n";
    }
    return out;
}

bool WriteWorkedFiles(const wxString& folder, const WrkdModel& m, wxString* message)
{
    const struct {
        const char* name;
        wxString text;
    } files[] = {{"worked.txt", WorkedText(m)}, {"worked.csv", WorkedCsv(m)}};
    for (const auto& f : files) {
        const std::string path(wxString(folder + "/" + f.name).fn_str());
        if (!file4::writeReplace(path, ToCp1252(f.text))) {
            if (message)
                *message = wxString("Cannot Open/Create output file!: ") + f.name;
            return false;
        }
    }
    return true;
}

BandCheckGrid PlanBandChecks(int count, int x0, int panelW, int panelH, int boxW, int boxH)
{
    BandCheckGrid g;
    g.x0 = x0;
    g.cellW = std::max(60, boxW + 4);
    g.cellH = std::max(20, boxH + 4);
    const int n = std::max(1, count);
    auto columns = [n](int per) { return (n + per - 1) / per; };
    while (g.perColumn < n && x0 + columns(g.perColumn) * g.cellW - 4 > panelW - 5)
        ++g.perColumn;
    const int rows = std::min(g.perColumn, n);
    g.top = std::min(panelH - 60, panelH - 2 - ((rows - 1) * g.cellH + boxH));
    return g;
}
