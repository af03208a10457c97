// Jack Files logging grid without drawing, on real log tables: the hour window
// of the current activation, the totals read from the rescoring's marks, and
// the checks of the call being typed; the hourly statistics.
#include <sys/stat.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <tuple>
#include <vector>

#include "contests/vk/jf_grid.h"
#include "contests/vk/jf_rules.h"
#include "contests/vk/jf_stats.h"
#include "contests/vk/qpha_testkit.h"
#include "contests/vk/rd_testkit.h"
#include "store/contact.h"
#include "store/logdb.h"
#include "support/processreset.h"
#include "support/testutil.h"

using rdtest::RDLogTest;

namespace {

class JFGridTest : public RDLogTest {
protected:
    void SetUp() override
    {
        RDLogTest::SetUp();
        ContestIndex = IndexOf(ContestCode::JF);
    }
    // Saves a contact of the own VK4 station in `actv` (or of `own`).
    void Save(const char* call, const char* rcvd, const char* time, const char* actv = "BR",
              const char* own = "VK4XYZ", const char* date = "20260613", const char* band = " 80 m ")
    {
        SaveInput in;
        in.entry = {call, "59", rcvd, "", band, "SSB", date, time, -1};
        in.folder = folder();
        in.setup.ownCall = own;
        in.setup.serial = ++serial_;
        in.setup.actvShire = actv;
        in.setup.ownInVK4 = wxString(own).StartsWith("VK4");
        in.setup.clockHour = std::atoi(time);
        ASSERT_TRUE(SaveJF(in).Stored()) << call;
        CloseLogDB();
    }
    JFGridResult Grid(const char* call, const char* rcvd, const char* time, const char* actv = "BR",
                      const char* own = "VK4XYZ")
    {
        JFGridInput in;
        in.folder = folder();
        in.call = call;
        in.rcvd = rcvd;
        in.qsoTime = time;
        in.ownCall = own;
        in.ownInVK4 = wxString(own).StartsWith("VK4");
        in.ownInVK = wxString(own).StartsWith("VK");
        in.actvShire = actv;
        JFGridResult r = ComputeJFGrid(in);
        CloseLogDB();
        return r;
    }
    static std::vector<wxString> Times(const JFGridResult& r)
    {
        std::vector<wxString> t;
        for (const JFCell& c : CellsOf(r.shown, JFCellOf))
            t.push_back(c.time);
        return t;
    }

private:
    int serial_ = 0;
};

TEST_F(JFGridTest, HourWindowOfTheCurrentActivationAndTotals)
{
    Save("VK3AA", "59001", "08:50:00");
    Save("VK2BB", "59002", "09:10:00", "GC");
    Save("VK4CC", "59003IP", "09:58:00");
    // A new hour without contacts: from the last contact on.
    JFGridResult r = Grid("", "", "10:01:00");
    EXPECT_EQ(Times(r), (std::vector<wxString>{"09:58"}));
    EXPECT_EQ(r.hourContacts, 0);
    EXPECT_EQ(r.contacts, 3);
    EXPECT_EQ(r.marks, 4);   // three states and one shire
    // The same hour: its contacts from the current activation only.
    r = Grid("", "", "09:59:00");
    EXPECT_EQ(Times(r), (std::vector<wxString>{"09:58"}));
    r = Grid("", "", "09:59:00", "GC");
    EXPECT_EQ(Times(r), (std::vector<wxString>{"09:10", "09:58"}));
    EXPECT_EQ(r.hourContacts, 2);
    EXPECT_EQ(r.hourMarks, 3);
    EXPECT_EQ(JFQsoTotalText(r.contacts, r.hourContacts), "QSOs:\n      3 (  2)");
    EXPECT_EQ(JFMultTotalText(r.marks, r.hourMarks), "Mults:\n      4 (  3)");
    EXPECT_EQ(JFScoreTotalText(r.contacts, r.marks), "Score:\n       12");
}

TEST_F(JFGridTest, TypedCallChecks)
{
    Save("VK3AA", "59001", "08:10:00");
    Save("VK4BB", "59002BR", "08:12:00");
    Save("ZL1CC", "59003", "08:14:00");
    Save("VK5DD", "59004", "08:16:00");
    struct Case {
        const char* call;
        const char* rcvd;
        int errFlag;
        const char* errText;
        int entryCode;
    };
    const Case cases[] = {
        {"VK5DD", "", 1, "ERROR: Consecutive contact!", 5},
        {"ZL1CC", "", 1, "ERROR: Duplicate!", 5},
        {"VK3AA", "", -1, "WARNING: Need diff State!", 6},
        {"VK2/VK3AA", "", 0, "", 0},   // another state: cleared
        {"VK4BB", "", -1, "WARNING: Need diff shire!", 6},
        {"VK4BB", "012BR", 1, "ERROR: Duplicate shire!", 5},
        {"VK4BB", "012GC", 0, "", 0},
        {"VK4XYZ", "", 0, "WARNING: Own callsign!", 6},
        {"VK7EE", "", 0, "", 0},
    };
    for (const Case& c : cases) {
        const JFGridResult r = Grid(c.call, c.rcvd, "08:20:00");
        EXPECT_EQ(r.errFlag, c.errFlag) << c.call << " " << c.rcvd;
        EXPECT_EQ(r.errTextSet ? r.errText : wxString(), c.errText) << c.call << " " << c.rcvd;
        EXPECT_EQ(r.entryCode, c.entryCode) << c.call << " " << c.rcvd;
    }
    // The shire list and the shire's name for a VK4 call.
    JFGridResult r = Grid("VK4BB", "012ZZ", "08:20:00");
    EXPECT_TRUE(r.shireList);
    EXPECT_EQ(r.warnText, "Shire: (Unknown)");
    r = Grid("VK4BB", "012", "08:20:00");
    EXPECT_TRUE(r.warnTextSet);
    EXPECT_EQ(r.warnText, "");
    r = Grid("VK4BB", "012GC", "08:20:00");
    EXPECT_TRUE(r.warnText.StartsWith("Shire: ")) << r.warnText;
    EXPECT_NE(r.warnText, "Shire: (Unknown)");
    // The other contacts of the typed station, whatever their hour.
    EXPECT_EQ(r.others.size(), 1u);
}

// A typed call's rows are those of the stations whose base call begins with
// it among the rows the grid shows with no call typed (the last contact,
// and the current activation's from the entry hour on, or in a new hour
// from the last contact's time on), in the order of the base-call and band
// index; the typed station's contacts come in the same order. Checked
// against a straightforward reading of every record, in the entry hour and
// in a new hour, after a refresh in call order with no call typed and a
// contact saved after it.
TEST_F(JFGridTest, TypedRowsAreTheShownRowsOfTheTypedStationsInTheIndexOrder)
{
    const char* const d = "20260613";
    Save("VK3AA", "59001", "08:50:00", "BR", "VK4XYZ", d, " 80 m ");
    Save("VK3AB", "59002", "09:05:00", "BR", "VK4XYZ", d, " 40 m ");
    Save("VK3AA/P", "59003", "09:10:00", "BR", "VK4XYZ", d, " 40 m ");
    Save("VK3AAB", "59004", "09:12:00", "BR", "VK4XYZ", d, " 80 m ");
    Save("VK3AC", "59005", "09:15:00", "GC", "VK4XYZ", d, " 80 m ");   // another activation
    Save("VK3AA", "59006", "09:20:00", "BR", "VK4XYZ", d, " 40 m ");
    Grid("", "", "09:25:00");
    JFGridInput byCall;
    byCall.folder = folder();
    byCall.qsoTime = "09:25:00";
    byCall.ownCall = "VK4XYZ";
    byCall.ownInVK4 = byCall.ownInVK = true;
    byCall.actvShire = "BR";
    byCall.orderByCall = true;
    ComputeJFGrid(byCall);
    CloseLogDB();
    Save("VK2AB", "59007", "09:30:00", "BR", "VK4XYZ", d, " 40 m ");   // at the last contact's time
    Save("VK2ZZ", "59008", "09:30:00", "BR", "VK4XYZ", d, " 80 m ");   // the last contact

    struct Record {
        long recNo;
        ContactRecord c;
    };
    std::vector<Record> log;
    OpenLogDB(folder(), "test");
    d4tagSelect(LogTable, nullptr);
    for (int rc = d4top(LogTable); rc == r4success && !d4eof(LogTable); rc = d4skip(LogTable, 1))
        log.push_back({d4recNo(LogTable), ReadContact()});
    CloseLogDB();
    const Record* last = nullptr;
    for (const Record& r : log)
        if (!JFNotCounted(r.c.Status) &&
            (!last || r.c.zDate + r.c.zTime >= last->c.zDate + last->c.zTime))
            last = &r;
    ASSERT_TRUE(last);
    ASSERT_EQ(TrimRight(last->c.callSign), "VK2ZZ");

    for (const char* entry : {"09:40:00", "10:05:00"}) {
        const bool newHour = wxString(entry) == "10:05:00";
        for (const char* call : {"V", "VK2", "VK3", "VK3AA", "VK3AA/P", "VK3AAB", "VK2ZZ", "VK5"}) {
            SCOPED_TRACE(std::string(entry) + " " + call);
            const wxString station = StationKey(arCall(call).GetBaseSign());
            std::vector<std::tuple<std::string, long>> want, wantOthers;
            for (const Record& r : log) {
                const wxString base = StationKey(r.c.baseSign);
                const std::string order = std::string(PaddedText(base, 12).ToAscii()) +
                                          std::string(r.c.IBand.ToAscii()) +
                                          std::string((r.c.zDate + r.c.zTime).ToAscii());
                if (base == station)
                    wantOthers.emplace_back(order, r.recNo);
                if (!base.StartsWith(station))
                    continue;
                const bool activation = JFShireOf(r.c.nmbSent) == "BR";
                const bool shown =
                    &r == last ||
                    (activation && (newHour ? r.c.zDate + r.c.zTime.Left(8) >= last->c.zDate + last->c.zTime.Left(8)
                                            : std::atoi(r.c.zTime.ToAscii()) >= 9));
                if (shown)
                    want.emplace_back(order, r.recNo);
            }
            std::sort(want.begin(), want.end());
            std::sort(wantOthers.begin(), wantOthers.end());
            std::vector<long> wantRows, wantOtherRows, rows, others;
            for (const auto& w : want)
                wantRows.push_back(std::get<1>(w));
            for (const auto& w : wantOthers)
                wantOtherRows.push_back(std::get<1>(w));
            const JFGridResult r = Grid(call, "", entry);
            for (const LoggedRow& row : r.shown.rows)
                rows.push_back(row.recNo);
            for (const JFOther& o : r.others)
                others.push_back(o.recNo);
            EXPECT_EQ(rows, wantRows);
            EXPECT_EQ(others, wantOtherRows);
        }
    }
    // The cases reach what they test: the typed station's rows on both bands
    // in the hour, and in a new hour the contacts at the last contact's time
    // only.
    EXPECT_EQ(Grid("VK3AA", "", "09:40:00").shown.rows.size(), 3u);
    EXPECT_EQ(Grid("V", "", "10:05:00").shown.rows.size(), 2u);
}

// A station worked on 40 m, then 80 m, then 40 m again in the activation:
// its typed rows come by band in the index's band order (80 m, the lower
// band, first), each band's in time, and not in the time order the base
// call alone would leave them in.
TEST_F(JFGridTest, TypedStationsRowsComeByBandThenTime)
{
    const char* const d = "20260613";
    Save("VK3QQ", "59001", "09:05:00", "BR", "VK4XYZ", d, " 40 m ");
    Save("VK3QQ", "59002", "09:10:00", "BR", "VK4XYZ", d, " 80 m ");
    Save("VK3QQ", "59003", "09:15:00", "BR", "VK4XYZ", d, " 40 m ");
    Save("VK2ZZ", "59004", "09:20:00", "BR", "VK4XYZ", d, " 80 m ");
    Grid("", "", "09:25:00");
    for (const char* typed : {"VK3Q", "VK3QQ"}) {
        SCOPED_TRACE(typed);
        const JFGridResult r = Grid(typed, "", "09:25:00");
        std::vector<long> rows;
        for (const LoggedRow& row : r.shown.rows)
            rows.push_back(row.recNo);
        EXPECT_EQ(rows, (std::vector<long>{2, 1, 3}));   // 09:10 80 m, 09:05 40 m, 09:15 40 m
    }
}

// The whole log's rows, counts and marks are read from the records' bytes:
// they are what the decoded fields give, whatever bytes the log holds (a
// status in small letters, NULs where a text ends, a shire sent behind
// blanks or in small letters, an hour behind a blank or without a colon, a
// Contnt of other blanks or letters), for an own VK4 station by the shire
// it sent and otherwise by the own area.
TEST_F(JFGridTest, WholeLogReadFromTheBytesAsTheDecodedFieldsGiveIt)
{
    struct Bytes {
        std::string status, nmbSent, contnt, zTime, nPref, country;
    };
    const std::vector<Bytes> odd = {
        {"i", "012BR ", "VK4", "09:11:00 ", "BR VK4", ""},
        {"d", "013BR ", "VK4", "09:12:00 ", "", "VK3 BR  09"},
        {"D", "014BR ", "VK3", "09:13:00 ", "", ""},
        {"I", "015BR ", "VK3", "09:14:00 ", "", ""},
        {"E", "016BR ", "VK3", "09:15:00 ", "GC BR", ""},
        {std::string(1, '\0'), "017br ", "VK3", "09:16:00 ", std::string("\0X", 2), ""},
        {" ", "12 BR ", "VK3  ", " 9:17:00 ", "", "VK2 BR  09"},
        {" ", std::string("0\0BR  ", 6), std::string("VK3\0", 4), "0917:00  ", "", std::string("\0", 1)},
        {" ", "BR    ", " VK3", std::string("09\0:18:00", 9), " ", "VK5"},
        {" ", "999BR ", "vk3", " x:19:00 ", "", ""},
        {" ", "020GC ", std::string("VK3\t", 4), "09:20:00 ", "X", "Y"},
        {" ", "021BR ", "VK3", "09:21:00 ", "", ""},
    };
    for (const bool ownVK4 : {true, false}) {
        SCOPED_TRACE(ownVK4 ? "own VK4" : "own VK3");
        ResetTestProcess();
        DbPath = wxString::FromUTF8(dir.path().c_str());
        ContestIndex = IndexOf(ContestCode::JF);
        const char* own = ownVK4 ? "VK4XYZ" : "VK3XYZ";
        std::remove(dir.file("Dazizi.DBF").c_str());
        std::remove(dir.file("Dazizi.MDX").c_str());
        std::remove(dir.file("TeskBck.DBF").c_str());
        Save("VK2AA", "59001", "09:10:00", "BR", own);
        for (size_t i = 0; i < odd.size(); ++i)
            Save(wxString::Format("VK5A%c", char('A' + i)).c_str(), "59001", "09:30:00", "BR", own);
        Save("VK2ZZ", "59001", "09:40:00", "BR", own);   // the last contact
        OpenLogDB(folder(), "test");
        ASSERT_NE(LogTable, nullptr);
        const auto put = [](Field4& f, const std::string& bytes) {
            std::memset(f.ptr(), ' ', f.len());
            std::memcpy(f.ptr(), bytes.data(), std::min<size_t>(bytes.size(), f.len()));
        };
        for (size_t i = 0; i < odd.size(); ++i) {
            ASSERT_EQ(d4go(LogTable, long(i) + 2), r4success);
            put(FldStatus, odd[i].status);
            put(FldNmbSent, odd[i].nmbSent);
            put(FldContnt, odd[i].contnt);
            put(FldZTime, odd[i].zTime);
            put(FldNPref, odd[i].nPref);
            put(FldCountry, odd[i].country);
            ASSERT_EQ(d4write(LogTable, long(i) + 2), r4success);
        }
        // The grid as the decoded fields give it: rows in the time index's
        // order, shown from the entry hour on (the last contact's) for the
        // current activation, and the last contact.
        struct Want {
            std::string key;
            long recNo;
            JFShade shade;
        };
        std::vector<Want> shown;
        int contacts = 0, marks = 0, hourContacts = 0, hourMarks = 0;
        d4tagSelect(LogTable, nullptr);
        for (int rc = d4top(LogTable); rc == r4success && !d4eof(LogTable); rc = d4skip(LogTable, 1)) {
            const ContactRecord c = ReadContact();
            wxString h = c.zTime.BeforeFirst(':');
            h.Trim(false).Trim(true);
            const long hour = h.empty() || !h.IsNumber() ? -1 : std::atol(h.ToAscii());
            const wxString status = TrimRight(c.Status).Upper();
            const int m = (!c.nPref.empty() && c.nPref[0] != ' ') + (!c.Country.empty() && c.Country[0] != ' ');
            if (!JFNotCounted(c.Status)) {
                ++contacts;
                marks += m;
                hourContacts += hour == 9;
                hourMarks += hour == 9 ? m : 0;
            }
            const bool activation = ownVK4 ? JFShireOf(c.nmbSent) == "BR" : TrimRight(c.Contnt) == "VK3";
            if (TrimRight(c.callSign) == "VK2ZZ" || (activation && hour >= 9))
                shown.push_back({std::string(FldZDate.ptr(), 8) + std::string(FldZTime.ptr(), 9), d4recNo(LogTable),
                                 status == "D" ? JFShade::Faded : status == "I" ? JFShade::Yellow : JFShade::Plain});
        }
        CloseLogDB();
        std::stable_sort(shown.begin(), shown.end(), [](const Want& a, const Want& b) { return a.key < b.key; });
        std::vector<std::pair<long, JFShade>> want, got;
        for (const Want& w : shown)
            want.emplace_back(w.recNo, w.shade);
        const JFGridResult r = Grid("", "", "09:50:00", "BR", own);
        for (const JFCell& c : CellsOf(r.shown, JFCellOf))
            got.emplace_back(c.recNo, c.shade);
        EXPECT_EQ(got, want);
        EXPECT_EQ(r.contacts, contacts);
        EXPECT_EQ(r.marks, marks);
        EXPECT_EQ(r.hourContacts, hourContacts);
        EXPECT_EQ(r.hourMarks, hourMarks);
        // The cases reach what they test: rows of both shades left out and
        // shown, and marks counted.
        EXPECT_GT(want.size(), 4u);
        EXPECT_LT(want.size(), odd.size());
        EXPECT_GT(marks, 3);
    }
}

TEST_F(JFGridTest, OwnStationOutsideAustraliaIsWarnedOfPointsOnlyForVK)
{
    Save("VK3AA", "59001", "08:10:00", "", "ZL2XX");
    const JFGridResult r = Grid("ZL1AB", "", "08:20:00", "", "ZL2XX");
    EXPECT_EQ(r.errText, "WARNING: Points only for VK1 to VK8!");
    EXPECT_EQ(r.entryCode, 6);
}

TEST_F(JFGridTest, MultiplierStatusShownOverFiveBytes)
{
    EXPECT_EQ(JFReadStateMults(folder()), "");
    testutil::writeFile(dir.file("stmlts.txt"), "12345");
    EXPECT_EQ(JFReadStateMults(folder()), "");
    Save("VK3AA", "59001", "08:10:00");
    EXPECT_TRUE(JFReadStateMults(folder()).StartsWith("Worked  State mults each hour:\n    1"));
}

TEST_F(JFGridTest, HourlyStatisticsCountOnlyBlankStatus)
{
    Save("VK3AA", "59001", "08:10:00");
    Save("VK4BB", "59002", "08:20:00");            // E: not counted
    Save("VK2CC", "59003", "09:10:00");
    Save("VK2CC", "59004", "09:11:00");            // D
    Save("VK5DD", "59005", "10:10:00", "BR", "VK4XYZ", "20260614");   // a Sunday
    const RDHourly h = CollectJFHourly(folder(), "All");
    EXPECT_EQ(h.slots[8].nQso, 1);
    EXPECT_EQ(h.slots[8].nMult, 1);
    EXPECT_EQ(h.slots[9].nQso, 1);
    EXPECT_EQ(h.slots[9].score, 2 * 2);
    EXPECT_EQ(h.slots[24 + 10].nQso, 1);
    EXPECT_EQ(h.slots[24 + 10].score, 3 * 3);
    EXPECT_EQ(h.actFirst, 8);
    EXPECT_EQ(h.actLast, 14);
    const RDHourly other = CollectJFHourly(folder(), " 40 m ");
    EXPECT_EQ(other.slots[8].nQso, 0);
    EXPECT_EQ(other.slots[8].score, 1);
}

}  // namespace

// A cell read from a kept row's bytes and its text: the call without its
// trailing blanks padded to the call's room, "+" on a Sunday, the time's
// "hh:mm", the serial sent as printf's "%.03d" writes it, the received text
// as stored.
TEST(JFCellFields, TextFromTheRowsBytes)
{
    const TextMeasure chars = [](const wxString& s) { return int(s.length()); };
    struct Case {
        const char* call;
        const char* date;
        const char* sent;   // nmbSent's bytes
        int value;          // the serial they read as
        const char* rcvd;
        bool sunday;
    };
    const Case cases[] = {
        {"VK4CC", "20260614", "5", 5, "5903IP", true},   {"VK3AA/P", "20260613", "-5", -5, "59001", false},
        {"VK2BB", "20260613", "12345", 12345, "", false}, {"VK4XYZ", "20260614", " 7", 0, "59", true},
        {"VK4A", "", "abc", 0, "5", false},
    };
    for (const Case& c : cases) {
        LoggedRow row;
        const auto put = [](char* field, size_t size, const char* value) {
            std::memset(field, ' ', size);
            std::memcpy(field, value, std::strlen(value));
        };
        put(row.callSign, sizeof row.callSign, c.call);
        put(row.zDate, sizeof row.zDate, c.date);
        put(row.zTime, sizeof row.zTime, "09:58:30");
        put(row.nmbSent, sizeof row.nmbSent, c.sent);
        put(row.nmbRcvd, sizeof row.nmbRcvd, c.rcvd);
        row.recNo = 4;
        const JFCell cell = JFCellOf(row);
        SCOPED_TRACE(c.call);
        EXPECT_EQ(cell.sunday, c.sunday);
        EXPECT_EQ(cell.time, "09:58");
        EXPECT_EQ(cell.sent, c.value);
        const wxString rcvd = wxString(c.rcvd) + wxString(' ', 6 - std::strlen(c.rcvd));
        EXPECT_EQ(cell.rcvd, rcvd);
        wxString call = c.call;
        call += wxString(' ', 13 - call.length());   // the call's room: "QQ0QQQ/M     "
        EXPECT_EQ(JFCellText(cell, chars), call + (c.sunday ? "+" : "  ") + "09:58     " +
                                               wxString::Format("%.03d", c.value) + "    " + rcvd);
    }
}
