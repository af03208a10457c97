// VK/trans-Tasman's grid computed without drawing (the hour window, the
// typed-call repeat check and warnings, the hour's sums), its statistics
// collector, and the save on real log tables: log and mirror alike, a save
// after the contest hours leaves the contact unscored, and the whole-log
// rescoring of a log stored by the saves changes no byte.
#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

#include "../../store/logdb_testkit.h"
#include "config/confg.h"
#include "contests/vk/tt_grid.h"
#include "contests/vk/tt_stats.h"
#include "contests/vk/tt_testkit.h"
#include "edit/scandups.h"
#include "store/keptlog.h"
#include "support/testutil.h"

using namespace tttest;
using rdtest::RDLogTest;

namespace {

class TTGrid : public RDLogTest {
protected:
    void SetUp() override
    {
        RDLogTest::SetUp();
        ContestIndex = IndexOf(ContestCode::TT);
    }
    TTGridResult Grid(const char* call, const char* time, const char* mode = "CW ", const char* band = " 80 m ")
    {
        TTGridInput in;
        in.folder = folder();
        in.band = band;
        in.mode = mode;
        in.qsoDate = "20260613";
        in.qsoTime = time;
        in.call = call;
        in.run = RunSetup(folder(), "VK3ABC", TTHourOf(time));
        TTGridResult r = ComputeTTGrid(in);
        CloseLogDB();
        return r;
    }
    SaveInput Entry(const char* call, const char* band, const char* mode, const char* time, int serial)
    {
        SaveInput in;
        in.entry.call = call;
        in.entry.rcvd = "12";
        in.entry.band = band;
        in.entry.mode = mode;
        in.entry.qsoDate = "20260613";
        in.entry.qsoTime = time;
        in.folder = folder();
        in.setup.ownCall = "VK3ABC";
        in.setup.serial = serial;
        return in;
    }
    std::vector<std::string> Live(const char* name) const
    {
        return logdbtest::LiveRecords(logdbtest::ReadDbf(file4::findIgnoreCase(dir.file(name))));
    }
};

TEST(TTGridRules, TypedCallWarnings)
{
    struct Case {
        const char* call;
        const char* band;
        int repeatFlag;
        const char* warning;
    };
    const Case cases[] = {
        {"G3ABC", " 80 m ", 0, "WARNING: Non-scoring contact!"},
        {"VK3FABC", "160 m ", 0, "WARNING: Non-scoring contact!"},
        {"VK3FABC", " 80 m ", 0, ""},
        {"VK2AB", " 80 m ", -1, "WARNING: Less than 5 min!"},
        {"VKAB", " 80 m ", 0, "WARNING: Third char should probably be a digit!"},
        {"VK3ABC/3", " 80 m ", 0, "WARNING: If port interstate, use full port State prefix!"},
        {"VK", " 80 m ", 0, ""},   // still being typed
        {"V", " 80 m ", 0, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TTTypedWarning(c.call, c.band, c.repeatFlag), c.warning) << c.call;
}

TEST_F(TTGrid, HourWindowAndTheHoursSums)
{
    WriteLog(folder(), {
                           {"VK1AAA", " 80 m ", "CW ", "09:57:00"},
                           {"VK1BBB", " 80 m ", "CW ", "09:58:00"},
                           {"VK1CCC", " 80 m ", "SSB", "09:59:00"},
                           {"VK2AAA", " 80 m ", "CW ", "10:00:00"},
                           {"VK2AAA", " 80 m ", "CW ", "10:01:00"},    // less than five minutes: I
                           {"VK4AAA", "160 m ", "CW ", "10:00:00"},    // another band: counted, not shown
                           {"VK5AAA", " 80 m ", "DIG", "10:01:00"},
                           {"VK5AAA", " 80 m ", "DIG", "10:40:00"},    // second digital: S, not counted
                       });
    const TTGridResult r = Grid("", "10:42:00");
    EXPECT_FALSE(r.callTyped);
    // 09:5x are outside the window at 10:42; at 10:02 09:58 and 09:59 show,
    // 09:57 does not.
    EXPECT_EQ(r.shown.rows.size(), 4u);
    EXPECT_EQ(r.hourCount, 3);   // VK2AAA, VK4AAA, VK5AAA at 10:01
    EXPECT_EQ(r.hourPoints, 3 + 6 + 3);
    EXPECT_EQ(r.hourBonus, 0);

    const TTGridResult early = Grid("", "10:02:00");
    std::vector<long> shown;
    for (const TTCell& c : CellsOf(early.shown, TTCellOf))
        shown.push_back(c.recNo);
    EXPECT_EQ(shown, (std::vector<long>{2, 3, 4, 5, 7, 8}));   // the whole current hour
    EXPECT_EQ(CellsOf(early.shown, TTCellOf)[3].shade, TTShade::Yellow);    // the invalid repeat
    EXPECT_EQ(CellsOf(early.shown, TTCellOf)[0].shade, TTShade::Cyan);
    EXPECT_EQ(CellsOf(early.shown, TTCellOf)[1].shade, TTShade::Plain);     // SSB
    EXPECT_EQ(CellsOf(early.shown, TTCellOf)[4].shade, TTShade::LightBlue); // DIG
    EXPECT_EQ(CellsOf(early.shown, TTCellOf)[0].time, "09:58");
}

TEST_F(TTGrid, TypedCallAgainstTheStationsContactsOnTheBand)
{
    WriteLog(folder(), {
                           {"VK2AAA", " 80 m ", "CW ", "10:00:00"},
                           {"VK5DIG", " 80 m ", "DIG", "10:10:00"},
                       });
    struct Case {
        const char* call;
        const char* time;
        const char* mode;
        int code;
        const char* message;
    };
    const Case cases[] = {
        {"VK2AAA", "10:03:00", "CW ", 6, "WARNING: Less than 5 min!"},
        {"VK2AAA", "10:07:00", "CW ", 5, ""},
        {"VK2AAA", "10:07:00", "DIG", 4, ""},
        {"VK2AAA", "11:07:00", "CW ", 1, ""},
        {"VK5DIG", "10:40:00", "DIG", 4, ""},   // the other half hour
        {"VK5DIG", "10:25:00", "DIG", 5, ""},
        {"VK3XYZ", "10:25:00", "SSB", 2, ""},
    };
    for (const Case& c : cases) {
        const TTGridResult r = Grid(c.call, c.time, c.mode);
        EXPECT_EQ(r.entryCode, c.code) << c.call << " " << c.time << " " << c.mode;
        EXPECT_EQ(r.message, c.message) << c.call << " " << c.time;
    }
    const TTGridResult other = Grid("VK2AAA", "10:07:00", "CW ", "160 m ");
    EXPECT_EQ(other.entryCode, 1);
    EXPECT_EQ(other.others.size(), 1u);
}

// A typed call's rows, sums, repeat and earlier contacts against a plain
// reading of every record: the rows of the window at the clock's minute of
// the stations whose stored base call begins with the typed text, in the
// base-call and band index's order; the current hour's valid contacts of
// those stations on every band; the repeat among the typed station's rows;
// its contacts on every band. The log holds portable and prefixed calls of
// one station, a call that begins another, another band, the last minutes of
// the hour before, a later hour, a second digital contact, a deleted one,
// statuses the rescoring gave, and a contact appended after a refresh in
// call order with no call typed (its rows are followed, not read again).
TEST_F(TTGrid, TypedCallAgainstAReadingOfEveryRecord)
{
    WriteLog(folder(), {
                           {"VK2AA", " 80 m ", "CW ", "09:58:00"},
                           {"VK2AAB", " 80 m ", "CW ", "10:00:00"},   // begins with VK2AA
                           {"VK2AA/P", " 80 m ", "CW ", "10:01:00"},
                           {"VK2AA", "160 m ", "CW ", "10:03:00"},    // another band
                           {"VK2AB", " 80 m ", "CW ", "09:50:00"},    // before the window
                           {"VK4/VK2AA", " 80 m ", "SSB", "10:05:00"},
                           {"VK2AC", " 80 m ", "CW ", "10:06:00"},    // deleted below
                           {"VK2/G4ABC", " 80 m ", "SSB", "10:07:00"},
                           {"VK5DIG", " 80 m ", "DIG", "10:10:00"},
                           {"VK5DIG", " 80 m ", "DIG", "10:40:00"},   // second digital: S
                           {"VK2AA", " 80 m ", "CW ", "10:20:00"},    // a repeat: D
                           {"VK3ZZ", " 80 m ", "CW ", "11:05:00"},    // a later hour
                           {"VK2AAB", " 80 m ", "CW ", "09:59:00"},
                       });
    OpenLogDB(folder(), "test");
    ASSERT_NE(LogTable, nullptr);
    d4go(LogTable, 7);
    d4delete(LogTable);
    CloseLogDB();
    // The refresh with no call typed rescores the hour and keeps its rows in
    // call order; typed calls follow them, before and after one more contact
    // comes (earlier than the newest).
    TTGridInput in;
    in.folder = folder();
    in.band = " 80 m ";
    in.mode = "CW ";
    in.qsoDate = "20260613";
    in.qsoTime = "10:30:00";
    in.orderByCall = true;
    in.run = RunSetup(folder(), "VK3ABC", 10);
    EXPECT_FALSE(ComputeTTGrid(in).shown.rows.empty());
    CloseLogDB();
    int repeats = 0, tooSoon = 0, rowsSeen = 0;
    const auto check = [&](const char* when, size_t live) {
        SCOPED_TRACE(when);
        // Every live record, read whole.
        OpenLogDB(folder(), "test");
        ASSERT_NE(LogTable, nullptr);
        struct Record {
            long recNo;
            ContactRecord c;
        };
        std::vector<Record> log;
        d4tagSelect(LogTable, nullptr);
        for (int rc = d4top(LogTable); rc == r4success && !d4eof(LogTable); rc = d4skip(LogTable, 1))
            if (!d4deleted(LogTable))
                log.push_back({d4recNo(LogTable), ReadContact()});
        CloseLogDB();
        ASSERT_EQ(log.size(), live);
        const auto key = [](const Record& r) {
            const auto pad = [](const wxString& t, size_t n) { return std::string(PaddedText(t, n).ToAscii()); };
            return std::make_tuple(pad(r.c.baseSign, 12), pad(r.c.IBand, 6), pad(r.c.zDate, 8), pad(r.c.zTime, 9),
                                   r.recNo);
        };
        const auto byKey = [&key](const Record& a, const Record& b) { return key(a) < key(b); };
        std::sort(log.begin(), log.end(), byKey);

        const char* const calls[] = {"V", "VK2", "VK2AA", "VK2AA/P", "VK2AAB", "G4ABC", "VK5DIG", "VK2AC", "VK7"};
        const char* const clocks[] = {"10:02:00", "10:24:00", "10:44:00"};
        const char* const modes[] = {"CW ", "SSB", "DIG"};
        for (const char* call : calls)
            for (const char* clock : clocks)
                for (const char* mode : modes) {
                    SCOPED_TRACE(std::string(call) + " " + clock + " " + mode);
                    const wxString station = StationKey(arCall(call).GetBaseSign());
                    const TTMoment now{TTHourOf(clock), TTMinuteOf(clock), mode};
                    std::vector<long> wantRows, wantOthers;
                    std::vector<wxString> wantBands;
                    int wantFlag = 0, wantCount = 0;
                    for (const Record& r : log) {
                        const wxString base = StationKey(r.c.baseSign);
                        const TTMoment at{TTHourOf(r.c.zTime), TTMinuteOf(r.c.zTime), r.c.Mode};
                        const wxString status = TrimRight(r.c.Status);
                        if (base == station) {
                            wantOthers.push_back(r.recNo);
                            wantBands.push_back(r.c.Band);
                        }
                        if (!base.StartsWith(station))
                            continue;
                        if (status.empty() && at.hour == now.hour)
                            ++wantCount;
                        const bool inWindow =
                            at.hour == now.hour ||
                            (at.hour == now.hour - 1 && at.minute >= 55 && now.minute - at.minute + 60 < 5);
                        if (r.c.Band != " 80 m " || !inWindow)
                            continue;
                        wantRows.push_back(r.recNo);
                        if (wantFlag == 0 && base == station && (status.empty() || status == "S")) {
                            const TTRepeat repeat = TTRepeatOf(at, now);
                            wantFlag = repeat == TTRepeat::TooSoon ? -1 : repeat == TTRepeat::Repeat ? 1 : 0;
                        }
                    }
                    TTGridInput typed = in;
                    typed.call = call;
                    typed.qsoTime = clock;
                    typed.mode = mode;
                    typed.orderByCall = false;
                    std::vector<long> told;
                    const TTGridResult r = ComputeTTGrid(typed, [&told](const TTOther& o) { told.push_back(o.recNo); });
                    CloseLogDB();
                    std::vector<long> rows, others;
                    std::vector<wxString> bands;
                    for (const LoggedRow& row : r.shown.rows)
                        rows.push_back(row.recNo);
                    for (const TTOther& o : r.others) {
                        others.push_back(o.recNo);
                        bands.push_back(o.band);
                    }
                    EXPECT_EQ(rows, wantRows);
                    EXPECT_EQ(others, wantOthers);
                    EXPECT_EQ(bands, wantBands);
                    EXPECT_EQ(told, wantOthers);
                    EXPECT_EQ(r.repeatFlag, wantFlag);
                    EXPECT_EQ(r.hourCount, wantCount);
                    repeats += wantFlag > 0;
                    tooSoon += wantFlag < 0;
                    rowsSeen += int(wantRows.size());
                }
    };
    check("before an append", 12);
    OpenLogDB(folder(), "test");
    ASSERT_NE(LogTable, nullptr);
    ASSERT_EQ(d4appendStart(LogTable), r4success);
    d4blank(LogTable);
    ContactRecord added;
    added.callSign = "VK2AA/P";
    added.baseSign = "VK2AA";
    added.zDate = "20260613";
    added.zTime = "10:25:00 ";
    added.Mode = "SSB";
    added.Band = " 80 m ";
    added.IBand = BandToMHz(added.Band);
    added.Points = "3";
    AssignContact(added);
    ASSERT_EQ(d4append(LogTable), r4success);
    CloseLogDB();
    check("after an append", 13);
    // The table reaches what it checks.
    EXPECT_GT(repeats, 0);
    EXPECT_GT(tooSoon, 0);
    EXPECT_GT(rowsSeen, 50);
}

TEST_F(TTGrid, StatisticsCountValidContactsAndTheGroupCarrier)
{
    WriteLog(folder(), {
                           {"VK1AAA", "160 m ", "CW ", "08:01:00"},
                           {"VK2AAA", " 80 m ", "CW ", "08:02:00"},
                           {"VK4AAA", " 80 m ", "DIG", "08:03:00"},
                           {"VK4AAA", " 80 m ", "DIG", "08:40:00"},   // S: scored, not counted
                           {"VK5AAA", " 80 m ", "CW ", "08:04:00"},
                           {"ZL1AAA", " 80 m ", "CW ", "08:05:00"},
                       });
    RunPass(8, false, RunSetup(folder(), "VK3ABC", 8));
    const int slot = StatsHourSlot("08:00:00", "20260613");
    const RDHourly all = CollectTTHourly(folder(), "All");
    EXPECT_EQ(all.actFirst, 8);
    EXPECT_EQ(all.actLast, 14);
    EXPECT_EQ(all.slots[slot].nQso, 5);
    EXPECT_EQ(all.slots[slot].nMult, 5);   // one group's last member
    // 6 (160 m CW) + 3 + 3 + 3 + 4 (ZL) points, 30 group bonus.
    EXPECT_EQ(all.slots[slot].score, 49);
    const RDHourly eighty = CollectTTHourly(folder(), " 80 m ");
    EXPECT_EQ(eighty.slots[slot].nQso, 4);
    EXPECT_EQ(eighty.slots[slot].points, 43);
    EXPECT_EQ(eighty.slots[slot].score, 49);
}

TEST_F(TTGrid, SavesKeepLogAndMirrorAlikeAndRescoringChangesNoByte)
{
    const char* calls[] = {"VK1AA", "VK2AA", "VK4AA", "VK5AA", "ZL1AA", "VK2AA"};
    const char* times[] = {"08:10:00", "08:11:00", "08:12:00", "08:13:00", "08:14:00", "08:40:00"};
    for (int i = 0; i < 6; ++i) {
        const SaveVerdict v = SaveTT(Entry(calls[i], " 80 m ", "CW ", times[i], i + 1), RunSetup(folder(), "VK3ABC", 8));
        ASSERT_TRUE(v.Stored()) << calls[i];
    }
    // Each contact's mirror copy is the contact; the last one saved is
    // mirrored with its score, the copies of the earlier ones keep theirs.
    const std::vector<std::string> log = Live("DAZIZI.DBF"), mirror = Live("TeskBck.DBF");
    ASSERT_EQ(log.size(), 6u);
    ASSERT_EQ(mirror.size(), 6u);
    for (size_t i = 0; i < 6; ++i)
        EXPECT_EQ(ContactPart(log[i]), ContactPart(mirror[i])) << i;
    EXPECT_EQ(log[5], mirror[5]);
    EXPECT_NE(log[0], mirror[0]);   // its group letter came with the fifth contact
    const std::vector<Scored> scored = ReadScored(folder());
    EXPECT_EQ(scored[0].group, "A");
    EXPECT_EQ(scored[4].bonus, 30);
    EXPECT_EQ(scored[5].status, 'D');

    const std::string bytes = testutil::readFile(file4::findIgnoreCase(dir.file("DAZIZI.DBF")));
    SetCnfgText(CurCnfgRec.ownCall, "VK3ABC");
    OpenLogDB(folder(), "test");
    {
        ScanDups pass(IndexOf(ContestCode::TT), -1);
        (void)pass;
    }
    CloseLogDB();
    EXPECT_EQ(testutil::readFile(file4::findIgnoreCase(dir.file("DAZIZI.DBF"))), bytes);
}

// The saves of a contest hour, whose hourly pass writes over earlier
// contacts of the hour (group letters, the group's bonus), and the refreshes
// after them: the grid with no call typed and with the first letters of a
// call shows what a refresh reading the whole log shows (each row's bytes
// and shade, in order, and the hour's sums), while its rows stay those of
// the reading before the saves, followed rather than read again.
TEST_F(TTGrid, RefreshesAfterSavesInTheHourShowWhatAReadingOfTheWholeLogShows)
{
    WriteLog(folder(), {
                           {"VK1AA", " 80 m ", "CW ", "09:57:00"},
                           {"VK3AA", " 80 m ", "CW ", "10:01:00"},
                           {"VK6AA", "160 m ", "CW ", "10:02:00"},
                           {"ZL2AA", " 80 m ", "SSB", "10:03:00"},
                           {"VK7AA", " 80 m ", "CW ", "10:04:00"},
                           {"VK8AA", " 80 m ", "DIG", "10:05:00"},
                       });
    const auto grid = [&](const char* call, bool whole) {
        TTGridInput in;
        in.folder = folder();
        in.band = " 80 m ";
        in.mode = "CW ";
        in.qsoDate = "20260613";
        in.qsoTime = "10:30:00";
        in.call = call;
        in.run = RunSetup(folder(), "VK3ABC", 10);
        FollowOpenLogWalksWhole = whole;
        TTGridResult r = ComputeTTGrid(in);
        FollowOpenLogWalksWhole = false;
        CloseLogDB();
        return r;
    };
    const uint64_t origin = grid("", false).shown.origin;
    struct Save {
        const char* call;
        const char* band;
        const char* time;
    } saves[] = {
        {"VK1BB", " 80 m ", "10:20:00"}, {"VK2BB", " 80 m ", "10:21:00"}, {"VK4BB", "160 m ", "10:22:00"},
        {"VK5BB", " 80 m ", "10:23:00"}, {"ZL1BB", " 80 m ", "10:24:00"}, {"VK2BB", " 80 m ", "10:25:00"},
        {"ZL3BB", " 80 m ", "10:26:00"}, {"VK6BB", " 80 m ", "10:27:00"}, {"ZL4BB", "160 m ", "10:28:00"},
    };
    int serial = 1;
    size_t writtenOver = 0;
    for (const Save& save : saves) {
        SCOPED_TRACE(std::string(save.call) + " " + save.time);
        OpenLogDB(folder(), "test");
        ASSERT_NE(LogTable, nullptr);
        const LogAppendMark mark = MarkOpenLog();
        CloseLogDB();
        ASSERT_TRUE(SaveTT(Entry(save.call, save.band, "CW ", save.time, serial++), RunSetup(folder(), "VK3ABC", 10))
                        .Stored());
        OpenLogDB(folder(), "test");
        std::vector<long> rewritten;
        EXPECT_TRUE(OnlyWrittenSince(mark, rewritten));
        writtenOver += rewritten.size();
        CloseLogDB();
        for (const char* call : {"", "V", "VK2", "Z"}) {
            SCOPED_TRACE(std::string("typed: ") + call);
            const TTGridResult kept = grid(call, false), whole = grid(call, true);
            ASSERT_EQ(kept.shown.rows.size(), whole.shown.rows.size());
            for (size_t i = 0; i < kept.shown.rows.size(); ++i)
                EXPECT_TRUE(SameLoggedRow(kept.shown.rows[i], whole.shown.rows[i])) << i;
            EXPECT_EQ(kept.hourCount, whole.hourCount);
            EXPECT_EQ(kept.hourPoints, whole.hourPoints);
            EXPECT_EQ(kept.hourBonus, whole.hourBonus);
            EXPECT_EQ(kept.shown.origin, origin);
        }
    }
    EXPECT_GE(writtenOver, 3u) << "the passes wrote over earlier contacts";
    EXPECT_GT(grid("", true).hourBonus, 0) << "a group was formed";
}

TEST_F(TTGrid, ASaveAfterTheContestHoursLeavesTheContactUnscored)
{
    testutil::writeFile(dir.file("groups.txt"), "VK1  VK2  \n");
    const SaveVerdict v = SaveTT(Entry("VK2AA", " 80 m ", "CW ", "14:05:00", 1), RunSetup(folder(), "VK3ABC", 14));
    ASSERT_TRUE(v.Stored());
    OpenLogDB(folder(), "test");
    ASSERT_NE(LogTable, nullptr);
    d4go(LogTable, 1);
    const ContactRecord c = ReadContact();
    CloseLogDB();
    EXPECT_EQ(TrimRight(c.Status), "");
    EXPECT_EQ(TrimRight(c.Points), "");
    EXPECT_EQ(TrimRight(c.nmbRcvd), "012");
    EXPECT_EQ(testutil::readFile(dir.file("stats.txt")), StatsLines(0, {}));
    EXPECT_FALSE(file4::exists(dir.file("groups.txt")));
    EXPECT_EQ(Live("DAZIZI.DBF"), Live("TeskBck.DBF"));
}

}  // namespace
