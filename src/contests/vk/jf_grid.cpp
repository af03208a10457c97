#include "contests/vk/jf_grid.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <unordered_map>
#include <utility>

#include "contests/vk/jf_rules.h"
#include "platform/dbase/dbase.h"
#include "store/arcall.h"
#include "store/contact.h"
#include "store/globls.h"
#include "store/keptlog.h"
#include "store/logdb.h"
#include "store/fieldtext.h"
#include "store/reftable.h"
#include "store/vparse.h"

namespace {

const char* const kLabel = "LgngPanel::DisplJFGrid";

int HourOf(const wxString& zTime)
{
    wxString h = zTime.BeforeFirst(':');
    h.Trim(false).Trim(true);
    return vparse::IsNumber(h) ? int(vparse::Value(h)) : -1;
}

bool Contains(const std::vector<wxString>& set, const wxString& s)
{
    return std::find(set.begin(), set.end(), s) != set.end();
}

struct Walk {
    Walk(const JFGridInput& input, JFGridResult& result, wxString area)
        : in(input), r(result), ownArea(std::move(area))
    {
    }
    const JFGridInput& in;
    JFGridResult& r;
    wxString ownArea;     // the own call's area
    int entryHour = -1;
    long lastRecNo = 0;   // the last contact (0: none)
    wxString lastBase;
    wxString lastTime;    // its "hh:mm:ss"
    std::string lastTimeBytes;   // the same as the log holds it
    std::string lastWhen;        // its date and time's first 8 characters as the log holds them
    int lastHour = -1;
    wxString typedBase;
    JFTypedCheck typed;
    bool showing = false;  // a new hour: shown from the last contact's time on
    std::vector<wxString> states, shires;
};

// A row's flags: a valid contact, one of the current activation.
constexpr uint8_t kValid = 1, kActivation = 2;

// Whether the contact shows in the hour window of the current activation
// (the last contact always), in walk order (`showing` carries the walk's
// state).
bool Shown(Walk& w, long recNo, bool activation, int hour, const char* time8)
{
    if (recNo == w.lastRecNo)
        return true;
    if (!w.lastRecNo || !activation)
        return false;
    if (w.entryHour == w.lastHour)
        return hour >= w.entryHour;
    if (!w.showing) {
        size_t n = 0;   // the time's first 8 characters, up to a NUL
        while (n < 8 && time8[n] != '\0')
            ++n;
        w.showing = w.lastTimeBytes.compare(0, std::string::npos, time8, n) == 0;
    }
    return w.showing;
}

// A whole walk's reading of each record: its row, with the contact's flags
// and hour, and its multiplier marks, from the record's bytes. What the
// texts of Status, nmbSent (or Contnt) and zTime decide is worked out once
// for each distinct form of the bytes it depends on, through the same
// functions a decoded contact goes through.
class RowReader {
public:
    explicit RowReader(const Walk& w) : in_(w.in), ownArea_(w.ownArea) {}

    // The current record's row; hour: the hour its time gives (unclamped).
    LoggedRow Read(int& hour, int& marks)
    {
        LoggedRow row = LoggedRowOfRecord();
        const StatusFacts& status = Status(row.Status[0]);
        row.shade = status.shade;
        row.flags = uint8_t((status.counted ? kValid : 0) | (Activation(row) ? kActivation : 0));
        hour = Hour(row.zTime);
        row.hour = int16_t(std::max(-1, std::min(hour, 32767)));
        marks = (FieldFirst(FldNPref) != ' ') + (FieldFirst(FldCountry) != ' ');
        return row;
    }

private:
    struct StatusFacts {
        bool known = false;
        bool counted = false;
        uint8_t shade = 0;
    };

    // The one byte of Status: "D" faded, "I" yellow (in either case), and
    // whether it counts (JFNotCounted).
    const StatusFacts& Status(char byte)
    {
        StatusFacts& f = status_[uint8_t(byte)];
        if (!f.known) {
            const wxString text = KeptFieldText(&byte, 1);
            const wxString upper = TrimRight(text).Upper();
            f.shade = uint8_t(upper == "D" ? JFShade::Faded : upper == "I" ? JFShade::Yellow : JFShade::Plain);
            f.counted = !JFNotCounted(text);
            f.known = true;
        }
        return f;
    }

    // Whether the contact is of the current activation: for an own VK4
    // station the shire it sent (the text of nmbSent after its leading
    // digits, which only the bytes '0' to '9' give) is the activated one,
    // else its Contnt is the own area.
    bool Activation(const LoggedRow& row)
    {
        if (!in_.ownInVK4)
            return contnt_.Of(FldContnt, [&](const wxString& t) { return TrimRight(t) == ownArea_; });
        const char* p = row.nmbSent;
        size_t i = 0;
        while (i < sizeof row.nmbSent && p[i] >= '0' && p[i] <= '9')
            ++i;
        key_.assign(p + i, sizeof row.nmbSent - i);
        auto it = shire_.find(key_);
        if (it == shire_.end())
            it = shire_.emplace(key_, TrimRight(KeptFieldText(p + i, sizeof row.nmbSent - i)) == in_.actvShire).first;
        return it->second;
    }

    // HourOf the time: its text up to the first ":" decides, which is the
    // bytes up to a ':' (or a NUL, where the text ends).
    int Hour(const char (&zTime)[9])
    {
        size_t n = 0;
        while (n < sizeof zTime && zTime[n] != ':' && zTime[n] != '\0')
            ++n;
        key_.assign(zTime, n);
        auto it = hour_.find(key_);
        if (it == hour_.end())
            it = hour_.emplace(key_, HourOf(KeptFieldText(zTime, n))).first;
        return it->second;
    }

    const JFGridInput& in_;
    const wxString& ownArea_;
    StatusFacts status_[256];
    FieldMemo<bool> contnt_;
    std::unordered_map<std::string, bool> shire_;
    std::unordered_map<std::string, int> hour_;
    std::string key_;
};

// The counts of the whole log: valid contacts and their marks, in all and
// by hour.
struct JFCounts {
    int contacts = 0, marks = 0;
    std::map<int, std::pair<int, int>> byHour;   // hour: contacts, marks
};

// What the kept rows and counts depend on besides the log.
struct KeptInput {
    bool orderByCall = false;
    bool ownInVK4 = false;
    wxString actvShire, ownArea;
    bool operator==(const KeptInput& o) const
    {
        return orderByCall == o.orderByCall && ownInVK4 == o.ownInVK4 && actvShire == o.actvShire &&
               ownArea == o.ownArea;
    }
};

using KeptWalk = KeptLogWalk<KeptInput, JFCounts, LoggedRow>;

KeptWalk& Kept()
{
    static KeptWalk kept;
    return kept;
}

// The counts and rows of the whole log, kept between refreshes. The counts
// are the same in any order, so a whole walk reads the records in their own.
const KeptWalk& FollowKept(const Walk& w, bool byCall)
{
    RowReader reader(w);
    return FollowOpenLog(
        Kept(), KeptInput{byCall, w.in.ownInVK4, w.in.actvShire, w.ownArea}, (byCall ? TagCSignT : TagTime).handle(),
        [&](JFCounts& n, LoggedRow& row) {
            int hour = -1, marks = 0;
            row = reader.Read(hour, marks);
            if (row.flags & kValid) {
                ++n.contacts;
                n.marks += marks;
                auto& counts = n.byHour[hour];
                ++counts.first;
                counts.second += marks;
            }
            return true;
        },
        [&](const LoggedRow& a, const LoggedRow& b) { return LoggedRowBefore(a, b, byCall); });
}

// No call typed: the counts of the whole log, and the rows shown picked from
// its rows.
void ReadWholeLog(Walk& w)
{
    static PickedRowsLineage picked;
    const KeptWalk& k = FollowKept(w, w.in.orderByCall);
    JFGridResult& r = w.r;
    r.contacts = k.totals.contacts;
    r.marks = k.totals.marks;
    const auto hour = k.totals.byHour.find(w.entryHour);
    if (hour != k.totals.byHour.end()) {
        r.hourContacts = hour->second.first;
        r.hourMarks = hour->second.second;
    }
    // The rows shown are found first and copied into a room of their size:
    // an hour of a large log holds thousands, which would otherwise be moved
    // into a larger room again and again as they come.
    static std::vector<uint32_t> shown;
    shown.clear();
    for (size_t i = 0; i < k.rows.size(); ++i) {
        const LoggedRow& row = k.rows[i];
        if (Shown(w, row.recNo, (row.flags & kActivation) != 0, row.hour, row.zTime))
            shown.push_back(uint32_t(i));
    }
    r.shown.rows.reserve(shown.size());
    for (uint32_t i : shown)
        r.shown.rows.push_back(k.rows[i]);
    FollowPickedRows(picked, k.lineage, k.generation, r.shown);
}

// A call typed: the rows of the stations whose base call begins with it that
// the grid shows in time order (the last contact, and the current
// activation's from the entry hour on, or from the last contact's time in a
// new hour), picked from the rows kept for the refresh with no call typed (in
// the order it last asked for, so typing between contacts never makes it
// read the whole log again) and listed in the base-call and band index's
// order; the typed station's rows checked; its contacts told to onOther.
void ReadTyped(Walk& w, const std::function<void(const JFOther&)>& onOther)
{
    JFGridResult& r = w.r;
    const std::string key = ToTableBytes(w.typedBase);
    if (w.lastRecNo && w.lastBase == w.typedBase) {
        r.errFlag = 1;
        r.errTextSet = true;
        r.errText = "ERROR: Consecutive contact!";
    }
    const KeptWalk& k = FollowKept(w, Kept().input.orderByCall);
    static TypedLoggedRowsByBase byBase(TypedRowOrder::BaseCallBand);
    byBase.Pick(k.rows, k.lineage, k.generation, key,
                [&w](const LoggedRow& row) {
                    if (row.recNo == w.lastRecNo)
                        return true;
                    if (!w.lastRecNo || !(row.flags & kActivation))
                        return false;
                    if (w.entryHour == w.lastHour)
                        return row.hour >= w.entryHour;
                    const std::string when =
                        std::string(row.zDate, sizeof row.zDate) + std::string(row.zTime, 8);
                    return when >= w.lastWhen;
                },
                r.shown);
    r.shown.origin = k.lineage;
    for (const LoggedRow& row : r.shown.rows)
        if (RowOfStation(row, key)) {
            const ContactRecord c = ContactOfRow(row);
            if (TrimRight(c.Status).empty() && r.errFlag == 0)
                JFCheckAgainst(w.typed, c, w.states, w.shires, r);
        }
    TellStationContacts(&TagBSignBT, w.typedBase, &r.others, onOther);
}

}  // namespace

JFCell JFCellOf(const LoggedRow& row)
{
    // Only the fields the cell shows are read, from the row's bytes: a
    // grid's widths make the cell of every contact of the log.
    JFCell cell;
    cell.recNo = row.recNo;
    cell.call = KeptFieldText(row.callSign);
    cell.sunday = LoggedRowOnSunday(row);
    cell.time = KeptFieldText(row.zTime, 5);   // its "hh:mm"
    cell.sent = int(vparse::Value(row.nmbSent, strnlen(row.nmbSent, sizeof row.nmbSent)));
    cell.rcvd = KeptFieldText(row.nmbRcvd);
    cell.shade = JFShade(row.shade);
    return cell;
}

void JFCheckAgainst(const JFTypedCheck& typed, const ContactRecord& shown, std::vector<wxString>& states,
                    std::vector<wxString>& shires, JFGridResult& r)
{
    auto set = [&r](int flag, const wxString& text) {
        r.errFlag = flag;
        r.errTextSet = true;
        r.errText = text;
    };
    const wxString area = JFArea(shown.callSign);
    if (typed.area.empty() && typed.suffix != "VK") {
        set(1, "ERROR: Duplicate!");
    } else if (typed.area != "VK4") {
        if (area == typed.area || typed.suffix == "VK")
            set(-1, "WARNING: Need diff State!");
        if (!area.empty() && !Contains(states, area))
            states.push_back(area);
        if (typed.area.length() > 2) {
            if (!Contains(states, typed.area))
                set(0, wxString());
            else
                set(-1, "WARNING: Need diff State!");
        }
    } else if (area == "VK4") {
        set(-1, "WARNING: Need diff shire!");
        const wxString code = JFShireOf(shown.nmbRcvd);
        if (!code.empty() && !Contains(shires, code))
            shires.push_back(code);
        if (typed.shire.length() == 2) {
            if (!Contains(shires, typed.shire))
                set(0, wxString());
            else
                set(1, "ERROR: Duplicate shire!");
        }
    }
}

JFGridResult ComputeJFGrid(const JFGridInput& in, const std::function<void(const JFOther&)>& onOther)
{
    JFGridResult r;
    const arCall typed(TrimRight(in.call));
    r.callTyped = !typed.IsEmpty();
    r.typedArea = typed.GetVKArea();
    Walk w(in, r, JFArea(in.ownCall));
    w.entryHour = HourOf(in.qsoTime);
    w.typedBase = StationKey(typed.GetBaseSign());
    w.typed.area = r.typedArea;
    w.typed.suffix = typed.GetCallSign().AfterLast('/');
    if (!typed.GetCallSign().Contains("/"))
        w.typed.suffix.clear();
    w.typed.shire = JFShireOf(TrimRight(in.rcvd).Upper());

    if (!TrimRight(in.folder).empty())
        OpenLogDB(in.folder, kLabel);
    if (LogTable && !TrimRight(in.folder).empty()) {
        // The last contact: the newest in time order that is neither D nor I.
        d4tagSelect(LogTable, TagTime.handle());
        for (int rc = d4bottom(LogTable); rc == r4success && !d4bof(LogTable) && !d4eof(LogTable);
             rc = d4skip(LogTable, -1)) {
            const ContactRecord c = ReadContact();
            if (!JFNotCounted(c.Status)) {
                w.lastRecNo = d4recNo(LogTable);
                w.lastBase = StationKey(c.baseSign);
                w.lastTime = c.zTime.Left(8);
                w.lastTimeBytes = ToTableBytes(w.lastTime);
                w.lastWhen = ToTableBytes(c.zDate.Left(8)) + w.lastTimeBytes;
                w.lastHour = HourOf(w.lastTime);
                break;
            }
        }
        if (r.callTyped)
            ReadTyped(w, onOther);
        else {
            ReadWholeLog(w);
            CloseLogDB();
        }
    }

    if (r.callTyped) {
        const arCall own(in.ownCall);
        if (w.typedBase == StationKey(own.GetBaseSign())) {
            r.stationWarning = true;
            r.errTextSet = true;
            r.errText = "WARNING: Own callsign!";
        } else if (!in.ownInVK && !typed.GetPrefix().empty() && !typed.IsVK()) {
            r.stationWarning = true;
            r.errTextSet = true;
            r.errText = "WARNING: Points only for VK1 to VK8!";
        }
        if (r.typedArea == "VK4") {
            r.shireList = true;
            const wxString rcvd = TrimRight(in.rcvd);
            if (rcvd.empty() || vparse::IsNumber(rcvd)) {
                r.warnTextSet = true;
            } else {
                const wxString name = GetShireName(w.typed.shire);
                if (!name.empty()) {
                    r.warnTextSet = true;
                    r.warnText = "Shire: " + name;
                }
            }
        }
    }
    if (r.stationWarning || r.errFlag == -1)
        r.entryCode = 6;
    else if (r.errFlag == 1)
        r.entryCode = 5;
    return r;
}

wxString JFCellText(const JFCell& cell, const TextMeasure& measure)
{
    static const wxString callRoom = wxS("QQ0QQQ/M     ");
    wxString sent;
    AppendZeroPadded(sent, cell.sent, 3);
    return CallFirstCellText(TrimRight(cell.call), callRoom, measure,
                             {cell.sunday ? L"+" : L"  ", cell.time, L"     ", sent, L"    ", cell.rcvd});
}

wxString JFQsoTotalText(int contacts, int hourContacts)
{
    return wxString::Format("QSOs:\n %6d (%3d)", contacts, hourContacts);
}

wxString JFMultTotalText(int marks, int hourMarks)
{
    return wxString::Format("Mults:\n %6d (%3d)", marks, hourMarks);
}

wxString JFScoreTotalText(int contacts, int marks)
{
    return wxString::Format("Score:\n %8d", contacts * marks);
}

wxString JFReadStateMults(const wxString& folder)
{
    const std::string path = file4::findIgnoreCase(std::string((folder + "/stmlts.txt").fn_str()));
    if (path.empty())
        return wxString();
    std::ifstream f(path, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    if (bytes.size() <= 5)
        return wxString();
    return FromCp1252(bytes.data(), bytes.size());
}
