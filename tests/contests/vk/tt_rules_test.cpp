// VK/trans-Tasman rules and the hourly rescoring: zones, points and bonus,
// the repeat rule, the entry check, and the pass on real log tables with its
// report files compared byte for byte.
#include <map>
#include <string>
#include <vector>

#include <wx/filename.h>

#include "contests/vk/tt_testkit.h"
#include "contests/vk/tt_rules.h"
#include "contests/vk/tthourly_rules.h"
#include "store/arcall.h"
#include "support/testutil.h"

using namespace tttest;
using rdtest::RDLogTest;

namespace {

// Zones are checked indirectly, through the points and group sizes they lead to. VK3ABC working
// ZL1ABC goes from zone 0 to zone 4: 4 points on 80 m, 6 on 160 m in SSB, and 12 there in CW.
TEST(TTRules, ZonesPointsAndGroupSize)
{
    struct Case {
        const char* own;
        const char* worked;
        const char* band;
        const char* mode;
        int points;
    };
    // Band texts are six characters and mode texts three, blanks included, as in " 80 m " and "CW
    // ". New rows should keep that form, since the points are chosen by band and mode.
    const Case cases[] = {
        {"VK3ABC", "ZL1ABC", " 80 m ", "CW ", 4},     // zone 0 to 4
        {"VK3ABC", "ZL1ABC", "160 m ", "SSB", 6},
        {"VK3ABC", "ZL1ABC", "160 m ", "CW ", 12},    // doubled off SSB
        {"VK3ABC", "ZL1ABC", "160 m ", "DIG", 12},
        {"VK6ABC", "VK8ABC", " 80 m ", "CW ", 5},     // zone 3 to 2
        {"VK6ABC", "VK8ABC", "160 m ", "SSB", 8},
        {"VK5ABC", "VK0ABC", " 80 m ", "DIG", 5},     // zone 1 to 3
        {"ZL2ABC", "ZM3ABC", " 80 m ", "CW ", 3},     // zone 4 to 4
        {"VK8ABC", "ZL4ABC", "160 m ", "CW ", 24},
        {"VK2ABC", "VK9XYZ", " 80 m ", "CW ", 3},     // VK9 is zone 0
    };
    for (const Case& c : cases) {
        const int own = TTZoneOf(arCall(c.own)), worked = TTZoneOf(arCall(c.worked));
        EXPECT_EQ(TTPoints(own, worked, c.band, c.mode), c.points) << c.own << " " << c.worked << c.band << c.mode;
    }
    // The size follows from the own station's zone: zone 3 (VK6, VK0) and zone 2 (VK8) group by
    // four, zone 1 (VK5) and zone 4 (ZL1) by five. The worked stations play no part in it.
    EXPECT_EQ(TTGroupSize(TTZoneOf(arCall("VK6ABC"))), 4);
    EXPECT_EQ(TTGroupSize(TTZoneOf(arCall("VK8ABC"))), 4);
    EXPECT_EQ(TTGroupSize(TTZoneOf(arCall("VK0ABC"))), 4);
    EXPECT_EQ(TTGroupSize(TTZoneOf(arCall("VK5ABC"))), 5);
    EXPECT_EQ(TTGroupSize(TTZoneOf(arCall("ZL1ABC"))), 5);
}

// The 160 m table doubles every mode but "SSB" ("DIG" as well as "CW "); the
// 80 m table doubles none.
TEST(TTRules, ModeFactorOf160mOnly)
{
    struct Case {
        const char *own, *worked, *band, *mode;
        int points;
    };
    // The SSB and DIG rows come in pairs, so the factor can be read off: VK8 to ZL4 gives 12 and
    // 24, VK6 to VK6 gives 3 and 6. The three 80 m rows share one pair of zones and must all stay
    // at 5.
    const Case cases[] = {
        {"VK8ABC", "ZL4ABC", "160 m ", "SSB", 12},   // zone 2 to 4
        {"VK8ABC", "ZL4ABC", "160 m ", "DIG", 24},
        {"VK6ABC", "VK6XYZ", "160 m ", "SSB", 3},    // zone 3 to 3
        {"VK6ABC", "VK6XYZ", "160 m ", "DIG", 6},
        {"ZL1ABC", "VK5ABC", "160 m ", "DIG", 16},   // zone 4 to 1
        {"ZL1ABC", "VK5ABC", " 80 m ", "DIG", 5},
        {"ZL1ABC", "VK5ABC", " 80 m ", "CW ", 5},
        {"ZL1ABC", "VK5ABC", " 80 m ", "SSB", 5},
    };
    for (const Case& c : cases) {
        const int own = TTZoneOf(arCall(c.own)), worked = TTZoneOf(arCall(c.worked));
        EXPECT_EQ(TTPoints(own, worked, c.band, c.mode), c.points) << c.own << " " << c.worked << c.band << c.mode;
    }
}

// Covers the rules that look at the form of a call: the bonus it earns, whether it counts as a Q
// contact, whether the station is refused on a band, and which area bin it falls into.
TEST(TTRules, BonusRefusalsAndAreas)
{
    struct Case {
        const char* worked;
        int ownBonus;
        int bonus;
        bool q;
    };
    // The contact's bonus is the own bonus plus 2 for a worked call that qualifies: VK3FABC with
    // an own bonus of 1 gives 3, while VK3ABC/P with 2 stays at 2. The Q flag is a separate
    // question, since VK3ABC/PQ and VK3FABC earn the 2 without being Q contacts. A four-letter
    // suffix on a ZL call earns nothing.
    const Case cases[] = {
        {"VK3ABC", 0, 0, false},      {"VK3ABC/QRP", 0, 2, true}, {"VK3ABC/PQ", 0, 2, false},
        {"VK3FABC", 0, 2, false},     {"VK3FABC", 1, 3, false},   {"ZL1ABCD", 0, 0, false},
        {"VK3ABC/P", 2, 2, false},    {"VK3ABC/Q", 1, 3, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TTContactBonus(arCall(c.worked), c.ownBonus), c.bonus) << c.worked;
        EXPECT_EQ(TTIsQContact(arCall(c.worked)), c.q) << c.worked;
    }
    // The two flags do not add up: with both set the first one decides and the result is 2, not 3.
    EXPECT_EQ(TTOwnBonus(true, true), 2);
    EXPECT_EQ(TTOwnBonus(false, true), 1);
    EXPECT_EQ(TTOwnBonus(false, false), 0);

    // A designator decides where the station counts, not the home call: VK3ABC/W1 is refused
    // although VK3ABC would pass, and VK2/G3XYZ is accepted although G3XYZ is not. VK3FABC is
    // refused on 160 m but passes on 80 m.
    EXPECT_EQ(TTStationRefusal(arCall("G3XYZ"), " 80 m "), TTRefusal::NotVKZL);
    EXPECT_EQ(TTStationRefusal(arCall("VK3ABC/W1"), " 80 m "), TTRefusal::NotVKZL);
    EXPECT_EQ(TTStationRefusal(arCall("VK2/G3XYZ"), " 80 m "), TTRefusal::None);
    EXPECT_EQ(TTStationRefusal(arCall("VK3FABC"), "160 m "), TTRefusal::Foundation160);
    EXPECT_EQ(TTStationRefusal(arCall("VK3FABC"), " 80 m "), TTRefusal::None);
    EXPECT_EQ(TTStationRefusal(arCall("AX4ABC"), "160 m "), TTRefusal::None);

    // A VK call's bin is its digit, and a ZL or ZM call's bin is its digit plus 10, so VK7 gives
    // 7, ZL3 gives 13 and ZM1 gives 11. ZM shares the bins of ZL, so a bin's name cannot tell the
    // two apart.
    EXPECT_EQ(TTAreaBin(arCall("VK7ABC")), 7);
    EXPECT_EQ(TTAreaBin(arCall("ZL3ABC")), 13);
    EXPECT_EQ(TTAreaBin(arCall("ZM1ABC")), 11);
    EXPECT_EQ(TTAreaName(13), "ZL3");
    EXPECT_EQ(TTAreaName(0), "VK0");
}

// The time gap is judged before anything else: under five minutes is too soon whatever the mode or
// hour. After that a contact is a repeat only within the same clock hour and mode, and digital
// contacts are further divided by half hour.
TEST(TTRules, RepeatRuleBetweenTwoContactsWithAStationOnABand)
{
    struct Case {
        TTMoment earlier, later;
        TTRepeat kind;
    };
    // For digital contacts the boundary is the clock's half hour, not thirty elapsed minutes:
    // 08:10 and 08:25 share the first half and are a repeat, as 08:35 and 08:50 are in the second,
    // while 08:10 and 08:40 lie on both sides of it.
    const Case cases[] = {
        {{8, 58, "CW "}, {9, 2, "SSB"}, TTRepeat::TooSoon},   // across the hour, whatever the modes
        {{8, 58, "CW "}, {9, 3, "CW "}, TTRepeat::None},      // five minutes
        {{10, 0, "CW "}, {10, 3, "SSB"}, TTRepeat::TooSoon},
        {{10, 0, "CW "}, {10, 5, "CW "}, TTRepeat::Repeat},
        {{8, 10, "CW "}, {8, 40, "CW "}, TTRepeat::Repeat},
        {{8, 10, "DIG"}, {8, 40, "DIG"}, TTRepeat::SecondDigital},
        {{8, 10, "DIG"}, {8, 25, "DIG"}, TTRepeat::Repeat},
        {{8, 35, "DIG"}, {8, 50, "DIG"}, TTRepeat::Repeat},
        {{8, 10, "CW "}, {8, 20, "SSB"}, TTRepeat::None},
        {{8, 10, "CW "}, {9, 10, "CW "}, TTRepeat::None},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TTRepeatOf(c.earlier, c.later), c.kind)
            << c.earlier.hour << ":" << c.earlier.minute << " " << c.later.hour << ":" << c.later.minute;
    // These letters are what the pass stores in the contact's status. 'S' differs from 'I' in that
    // the contact keeps its points, as the pass tests below show.
    EXPECT_EQ(TTRepeatStatus(TTRepeat::TooSoon), 'I');
    EXPECT_EQ(TTRepeatStatus(TTRepeat::SecondDigital), 'S');
}

TEST(TTRules, EntryCheckAndRecord)
{
    struct Case {
        const char* call;
        const char* sent;
        const char* rcvd;
        const char* mode;
        const char* err;
        const char* warn;
        int key;
        const char* rpt;
        const char* nmb;
    };
    // The mode sets how many leading digits are the report: three in CW, so "599012" splits into
    // 599 and 012, and two in SSB, so "591234" splits into 59 and 1234. The short text "12" is
    // taken as a serial alone, which leaves a blank report and pads the number to 012.
    const Case cases[] = {
        {"VK3ABC", "", "599012", "CW ", "", "", 0, "599", "012"},
        {"VK3ABC", "", "12", "CW ", "", "", 0, "   ", "012"},
        {"VK3ABC", "", "5991234", "CW ", "", "", 0, "599", "1234"},   // a four-digit serial as typed
        {"VK3ABC", "59", "591234", "SSB", "", "", 0, "59", "1234"},
        {"VK3ABC", "", "   ", "CW ", "", "ERR: NO Rcvd Serial Nmbr!", KeyFocusRcvd, "", ""},
        {"VK3ABC", "", "699012", "CW ", "", "ERR: Invalid Rcvd Report!", KeyFocusRcvd, "", ""},
        {"VK3ABC", "5", "599012", "CW ", "ERR: Invalid Sent Report!", "", KeyFocusSent, "", ""},
        {"VK3", "5", "69", "CW ", "ERR: Invalid/NO Callsign!", "", KeyFocusCall, "", ""},
        {"VK3", "", "699012", "CW ", "ERR: Invalid/NO Callsign!", "ERR: Invalid Rcvd Report!", KeyFocusCall, "",
         ""},
        {"VK3-AB", "", "599012", "CW ", "ERR: Invalid/NO Callsign!", "", KeyFocusCall, "", ""},
    };
    // A bad call hides a bad sent report, as the row with "VK3" and "5" shows, and takes the key
    // focus. A bad received report travels in warnMsg instead, so it can stand beside the call's
    // error.
    for (const Case& c : cases) {
        EntryValues e;
        e.call = c.call;
        e.sent = c.sent;
        e.rcvd = c.rcvd;
        e.mode = c.mode;
        // Band, date and time are fixed at usable values, so that a message can come only from the
        // four fields the table varies.
        e.band = " 80 m ";
        e.qsoDate = "20260613";
        e.qsoTime = "08:10:00";
        const EntryCheck check = CheckTTEntry(e);
        EXPECT_EQ(check.errMsg, c.err) << c.call << " " << c.rcvd;
        EXPECT_EQ(check.warnMsg, c.warn) << c.call << " " << c.rcvd;
        EXPECT_EQ(check.pendingKey, c.key) << c.call << " " << c.rcvd;
        // A refused entry is never built into a record, so the rpt and nmb columns of such rows
        // are not looked at.
        if (check.Failed())
            continue;
        StationSetup setup;
        setup.serial = 7;
        // The setup's serial 7 must come out padded to three digits as 007, while the sent report
        // is copied as typed, even when it is empty.
        const ContactRecord rec = BuildTTRecord(e, setup);
        EXPECT_EQ(rec.rptRcvd, c.rpt);
        EXPECT_EQ(rec.nmbRcvd, c.nmb);
        EXPECT_EQ(rec.nmbSent, "007");
        EXPECT_EQ(rec.rptSent, c.sent);
        // A new record carries no status or points. The hourly pass writes them later, and a
        // contact saved outside the contest hours stays without them.
        EXPECT_TRUE(rec.Status.empty() && rec.Points.empty() && rec.Contnt.empty());
    }
}

TEST(TTRules, NearGroupsText)
{
    struct Case {
        std::map<int, int> counts;
        int k;
        const char* text;
    };
    // A line takes one contact from every area that still has some. Counts of 3, 3 and 1 therefore
    // give VK1 VK2 VK3, then VK1 VK2 twice. A single remaining area gives no line, so the second
    // VK7 contact is dropped and five ZL1 contacts give an empty text.
    const Case cases[] = {
        {{{1, 1}, {2, 1}, {3, 1}, {4, 1}}, 4, "VK1  VK2  VK3  VK4  \n"},
        {{{1, 1}, {2, 1}}, 4, "VK1  VK2  \n"},
        {{{7, 2}, {11, 1}, {13, 1}, {2, 1}}, 4, "VK2  VK7  ZL1  ZL3  \n"},
        {{{1, 3}, {2, 3}, {3, 1}}, 4, "VK1  VK2  VK3  \nVK1  VK2  \nVK1  VK2  \n"},
        {{{11, 5}}, 3, ""},
    };
    for (const Case& c : cases) {
        // The array is indexed by area bin and starts at zero, so a row names only the areas that
        // have contacts. Keys must stay below TTAreas.
        int counts[TTAreas] = {};
        for (const auto& a : c.counts)
            counts[a.first] = a.second;
        EXPECT_EQ(TTNearGroupsText(c.k, counts), c.text);
    }
}

// ---- The pass on a log ------------------------------------------------------------

class TTPass : public RDLogTest {
protected:
    // ContestIndex is a global, set after the base fixture's own SetUp so that nothing done there
    // can replace it.
    void SetUp() override
    {
        RDLogTest::SetUp();
        ContestIndex = IndexOf(ContestCode::TT);
    }
    // The reports are read from disk at each call, so a text taken before a run can be compared
    // with the one after it.
    std::string Stats() const { return testutil::readFile(dir.file("stats.txt")); }
    // Absence is tested apart from content because the two differ in meaning: the file exists but
    // is empty when no near group is left, and is removed for an empty log or a run after the
    // contest hours.
    bool HasGroupsFile() const { return file4::exists(dir.file("groups.txt")); }
    std::string Groups() const { return testutil::readFile(dir.file("groups.txt")); }
};

// One hour that brings the statuses together with refusals, doubled points and a group. Own call
// VK3ABC is in zone 0, so a group needs five areas.
TEST_F(TTPass, RepeatsRefusalsScoresAndAGroup)
{
    WriteLog(folder(), {
                           {"VK2AAA", " 80 m ", "CW ", "08:10:00"},
                           {"VK2AAA", " 80 m ", "CW ", "08:40:00"},
                           {"VK4BBB", " 80 m ", "DIG", "08:10:00"},
                           {"VK4BBB", " 80 m ", "DIG", "08:40:00"},
                           {"VK5CCC", " 80 m ", "DIG", "08:10:00"},
                           {"VK5CCC", " 80 m ", "DIG", "08:25:00"},
                           {"VK7DDD", "160 m ", "CW ", "08:10:00"},
                           {"VK7DDD", "160 m ", "SSB", "08:20:00"},
                           {"VK1EEE", " 80 m ", "CW ", "08:58:00"},
                           {"VK1EEE", " 80 m ", "SSB", "09:02:00"},
                           {"G3XYZ", " 80 m ", "CW ", "08:30:00"},
                           {"VK3FABC", "160 m ", "SSB", "08:30:00"},
                           {"VK3FABC", " 80 m ", "CW ", "08:31:00"},
                           {"ZL1ZZZ", "160 m ", "CW ", "08:45:00"},
                       });
    // The arguments are the first hour to score, the category flag, and a setup whose last value
    // is the current hour.
    RunPass(8, false, RunSetup(folder(), "VK3ABC", 8));
    // Record 4 is a second digital contact: it keeps 3 points but joins no group. Record 10 is
    // four minutes after record 9, across the hour. Records 11 and 12 are refused stations. Record
    // 13 shows 32, the group's 30 plus 2 for its own call, although VK1EEE at 08:58 is later: the
    // bonus sits on the group's highest record number here, not on its latest time.
    const std::vector<Scored> want = {
        {' ', 3, 0, "A"}, {'D', 0, 0, ""}, {' ', 3, 0, "A"}, {'S', 3, 0, ""}, {' ', 3, 0, ""},
        {'D', 0, 0, ""},  {' ', 6, 0, "A"}, {' ', 3, 0, ""}, {' ', 3, 0, "A"}, {'I', 0, 0, ""},
        {'I', 0, 0, ""},  {'I', 0, 0, ""}, {' ', 3, 32, "A"}, {' ', 12, 0, ""},
    };
    const std::vector<Scored> got = ReadScored(folder());
    ASSERT_EQ(got.size(), want.size());
    for (size_t i = 0; i < want.size(); ++i) {
        EXPECT_EQ(got[i].status, want[i].status) << "record " << i + 1;
        EXPECT_EQ(got[i].points, want[i].points) << "record " << i + 1;
        EXPECT_EQ(got[i].bonus, want[i].bonus) << "record " << i + 1;
        EXPECT_EQ(got[i].group, want[i].group) << "record " << i + 1;
    }
    // The first value is the own zone, and the pairs are one hour each, starting at hour 8, with
    // the number of groups and then of Q contacts.
    EXPECT_EQ(Stats(), StatsLines(0, {{1, 0}}));
    // Five areas went into group A, which leaves records 5 (VK5), 8 (the second VK7) and 14 (ZL1)
    // valid but without a letter.
    EXPECT_EQ(Groups(), "VK5  VK7  ZL1  \n");
}

// The repeat rule meets a station under every form of its call (a
// designator, lower case) and reaches the contacts after the last hour the
// pass scores.
TEST_F(TTPass, RepeatsMeetAStationUnderEveryFormOfItsCall)
{
    WriteLog(folder(), {
                           {"VK2AAA", " 80 m ", "CW ", "08:10:00"},
                           {"VK2AAA/P", " 80 m ", "CW ", "08:20:00"},
                           {"vk4bbb", "160 m ", "SSB", "09:10:00"},
                           {"VK4BBB/QRP", "160 m ", "SSB", "09:30:00"},
                           {"VK4BBB", " 80 m ", "SSB", "09:31:00"},
                           {"VK5CCC", " 80 m ", "CW ", "13:58:00"},
                           {"VK5CCC/M", " 80 m ", "CW ", "14:02:00"},
                           {"VK5CCD", " 80 m ", "CW ", "14:03:00"},
                       });
    RunPass(8, false, RunSetup(folder(), "VK3ABC", 8));
    // Record 5 stays valid because the earlier VK4BBB contacts are on 160 m. Record 7 lies in hour
    // 14, which is not scored, yet it is marked for following 13:58 by four minutes.
    const std::vector<char> want = {' ', 'D', ' ', 'D', ' ', ' ', 'I', ' '};
    const std::vector<Scored> got = ReadScored(folder());
    ASSERT_EQ(got.size(), want.size());
    for (size_t i = 0; i < got.size(); ++i)
        EXPECT_EQ(got[i].status, want[i]) << "record " << i + 1;
}

// The pass scores 160 m by the mode of each contact: the same station in
// "SSB" and then in "DIG" scores single and double.
TEST_F(TTPass, DigitalContactsOn160mScoreDouble)
{
    WriteLog(folder(), {
                           {"ZL1AAA", "160 m ", "DIG", "08:10:00"},
                           {"VK6DDD", "160 m ", "DIG", "08:12:00"},
                           {"VK5CCC", "160 m ", "SSB", "08:14:00"},
                           {"VK5CCC", "160 m ", "DIG", "08:30:00"},
                           {"VK2EEE", " 80 m ", "DIG", "08:32:00"},
                       });
    RunPass(8, false, RunSetup(folder(), "VK3ABC", 8));
    // From zone 0 on 160 m, digital gives 12 to ZL1 and 18 to VK6. VK5CCC gives 3 in SSB and 6 in
    // DIG; sixteen minutes apart and in different modes, the second is no repeat. VK2EEE on 80 m
    // stays at 3.
    const std::vector<long> want = {12, 18, 3, 6, 3};
    const std::vector<Scored> got = ReadScored(folder());
    ASSERT_EQ(got.size(), want.size());
    for (size_t i = 0; i < want.size(); ++i) {
        EXPECT_EQ(got[i].status, ' ') << "record " << i + 1;
        EXPECT_EQ(got[i].points, want[i]) << "record " << i + 1;
    }
}

TEST_F(TTPass, ASecondRunOverTheSameHoursChangesNoByte)
{
    WriteLog(folder(), {
                           {"VK1AAA", " 80 m ", "CW ", "08:01:00"},
                           {"VK2AAA", " 80 m ", "CW ", "08:02:00"},
                           {"VK2AAA", " 80 m ", "CW ", "08:30:00"},
                           {"VK3AAA", " 80 m ", "DIG", "08:58:00"},
                           {"VK3AAA", " 80 m ", "DIG", "09:01:00"},
                           {"VK4AAA", "160 m ", "SSB", "09:10:00"},
                           {"ZL2AAA", "160 m ", "CW ", "09:11:00"},
                       });
    // Starting at hour 9 leaves hour 8 unscored at first. The next run, from hour 8, fills it in,
    // and the bytes are taken only after that, when nothing should be left to write.
    const Ran first = RunPass(9, false, RunSetup(folder(), "VK5ABC", 9));
    EXPECT_FALSE(first.changed.empty());
    RunPass(8, false, RunSetup(folder(), "VK5ABC", 9));
    const std::string log = testutil::readFile(logPath());
    const Ran again = RunPass(8, false, RunSetup(folder(), "VK5ABC", 9));
    // The list of changed records is the pass's own account of its work. Comparing the file as
    // well catches a write that the list does not mention.
    EXPECT_TRUE(again.changed.empty());
    EXPECT_EQ(testutil::readFile(logPath()), log);
}

// A run repeated over a log nothing changed since, with the same inputs,
// changes nothing; after a scored field was written over, the report
// removed or another hour is current, it runs again.
TEST_F(TTPass, ARepeatedRunFollowsWhatChangedSinceTheLast)
{
    WriteLog(folder(), {
                           {"VK1AAA", " 80 m ", "CW ", "08:01:00"},
                           {"VK2AAA", " 80 m ", "CW ", "08:02:00"},
                           {"VK2AAA", " 80 m ", "CW ", "08:30:00"},
                           {"ZL2AAA", "160 m ", "CW ", "08:40:00"},
                       });
    const Ran first = RunPass(8, false, RunSetup(folder(), "VK5ABC", 8));
    EXPECT_FALSE(first.changed.empty());
    const std::string stats = Stats();
    const Ran again = RunPass(8, false, RunSetup(folder(), "VK5ABC", 8));
    EXPECT_TRUE(again.changed.empty());
    // A run that finds nothing to do must still return its counts, not just an empty list of
    // changes.
    EXPECT_EQ(again.counts.groups[0], first.counts.groups[0]);
    EXPECT_EQ(again.counts.ownZone, first.counts.ownZone);

    OpenLogDB(folder(), "test");
    ASSERT_NE(LogTable, nullptr);
    ASSERT_EQ(d4go(LogTable, 3), r4success);
    // Record 3 is the second VK2AAA contact, 28 minutes after the first and so a 'D'. Its status
    // is blanked directly in the table, behind the pass's back, and the next run must put back
    // that one record and no other.
    FldStatus.assign(" ");
    ASSERT_EQ(d4flush(LogTable), r4success);
    CloseLogDB();
    EXPECT_EQ(RunPass(8, false, RunSetup(folder(), "VK5ABC", 8)).changed, std::vector<long>{3})
        << "the repeat's status written again";

    // The log is fully scored at this point, so the missing report alone has to make the run write
    // it again.
    ASSERT_TRUE(file4::remove(dir.file("stats.txt")));
    RunPass(8, false, RunSetup(folder(), "VK5ABC", 8));
    EXPECT_EQ(Stats(), stats);

    // The report is spoiled first so that a run that did nothing would leave the "x" and fail the
    // comparison. The right text equals the earlier one because the log's contacts did not change.
    ASSERT_TRUE(file4::writeReplace(dir.file("stats.txt"), "x"));
    RunPass(8, false, RunSetup(folder(), "VK5ABC", 9));
    EXPECT_EQ(Stats(), stats) << "another current hour";
}

// A run keeps the contacts it read for the next one, which reads only the
// records appended since: what it writes is what a run over the whole log
// read again writes, so such a run after it changes nothing and writes the
// same reports. The log's first contact gets
// another received number, which no run reads, so that the kept contacts
// are no longer trusted. The contacts come later in the hour, earlier than
// the newest, before the first contact in time, deleted, on a day before the
// log's first, and after an edit of an old contact; they add a group to an
// hour before the run's first (whose letters the run takes from the last
// run's groups), and a run of another own zone groups by fours.
TEST_F(TTPass, ARunAfterAppendsScoresAsARunOverTheWholeLog)
{
    // Runs the pass twice with the same inputs. The first run can build on contacts kept from
    // earlier ones; the second is made to read the whole log. If the first scored anything
    // differently, the second would report changes or leave different reports.
    const auto runAndCheck = [&](int firstHour, const char* what, const char* own = "VK5ABC") {
        SCOPED_TRACE(what);
        const Ran kept = RunPass(firstHour, false, RunSetup(folder(), own, 10));
        // A missing groups file is taken as an empty text here, so this comparison does not tell
        // the two apart.
        const std::string stats = Stats(), groups = HasGroupsFile() ? Groups() : std::string();
        OpenLogDB(folder(), "test");
        ASSERT_NE(LogTable, nullptr);
        ASSERT_EQ(d4go(LogTable, 1), r4success);
        // The number flips between 001 and 002, so the record really changes at each call. Writing
        // a fixed value would alter nothing the second time, and the kept contacts would still be
        // trusted.
        FldNmbRcvd.assign(std::string(FldNmbRcvd.ptr(), 3) == "001" ? "002" : "001");
        ASSERT_EQ(d4flush(LogTable), r4success);
        CloseLogDB();
        const Ran whole = RunPass(firstHour, false, RunSetup(folder(), own, 10));
        EXPECT_EQ(whole.changed, std::vector<long>{}) << "the run before wrote " << kept.changed.size();
        EXPECT_EQ(Stats(), stats);
        EXPECT_EQ(HasGroupsFile() ? Groups() : std::string(), groups);
    };
    const auto append = [&](const std::vector<Contact>& contacts) {
        AppendContacts(folder(), contacts);
        CloseLogDB();
    };
    const char* const areas[] = {"VK1", "VK2", "VK3", "VK4", "VK7", "ZL1", "ZL2", "ZL3"};
    // The contacts' texts, kept in place by the room reserved.
    std::vector<std::string> calls, times;
    calls.reserve(60);
    times.reserve(60);
    std::vector<Contact> log;
    // Contacts 0 to 23 fall in hour 8, 24 to 47 in hour 9 and 48 to 59 in hour 10. Calls repeat
    // after 56, so the last four are stations worked before. The count must not exceed the 60
    // reserved above, because log holds pointers into both vectors.
    for (int i = 0; i < 60; ++i) {
        calls.push_back(std::string(areas[i % 8]) + char('A' + i % 7) + "AA");
        times.push_back(wxString::Format("%02d:%02d:00", 8 + i / 24, (i * 5) % 60).ToStdString());
        log.push_back({calls.back().c_str(), i % 3 ? " 80 m " : "160 m ", i % 4 ? "CW " : "DIG",
                       times.back().c_str()});
    }
    WriteLog(folder(), log);
    // An ASSERT inside a helper or lambda leaves only that function, so the test itself has to
    // stop when the log could not be written.
    ASSERT_FALSE(HasFatalFailure());
    // This run reads the whole log and leaves behind the contacts and groups that the runs below
    // follow.
    RunPass(8, false, RunSetup(folder(), "VK5ABC", 10));

    append({{"VK1AAA", " 80 m ", "CW ", "10:20:00"},    // a repeat in the hour
            {"VK3QQ", " 80 m ", "CW ", "10:21:00"},
            {"ZL4QQ", " 80 m ", "CW ", "10:22:00"},
            {"VK4QQ", "160 m ", "DIG", "10:23:00"}});
    ASSERT_FALSE(HasFatalFailure());
    runAndCheck(10, "later in the hour");

    append({{"VK5QB", " 80 m ", "CW ", "09:10:00"},     // five more areas in hour 9: a group more
            {"VK6QB", " 80 m ", "CW ", "09:11:00"},
            {"VK8QB", " 80 m ", "CW ", "09:12:00"},
            {"ZL4QB", " 80 m ", "CW ", "09:13:00"},
            {"VK1QB", " 80 m ", "CW ", "09:14:00"}});
    ASSERT_FALSE(HasFatalFailure());
    runAndCheck(10, "a group more in an hour before the first");
    append({{"VK2QB", " 80 m ", "CW ", "10:25:00"}});
    ASSERT_FALSE(HasFatalFailure());
    // A new own call changes the points as well as the group size, so kept contacts may be reused
    // but their scores may not. The next check goes back to VK5ABC and so crosses the same change
    // the other way.
    runAndCheck(10, "another own zone", "VK6ABC");

    append({{"VK2QQ", " 80 m ", "CW ", "09:01:00"},     // earlier than the newest: among the others
            {"VK7QQ", " 80 m ", "CW ", "09:58:00"},
            {"VK2ZZ", " 80 m ", "CW ", "07:30:00"},     // before the first contact in time
            {"VK5QQ", " 80 m ", "CW ", "10:24:00"}});
    ASSERT_FALSE(HasFatalFailure());
    OpenLogDB(folder(), "test");
    ASSERT_NE(LogTable, nullptr);
    // The last record is VK5QQ, appended just above. d4delete only marks it, so it keeps its
    // record number and the pass has to skip it.
    ASSERT_EQ(d4go(LogTable, d4recCount(LogTable)), r4success);
    d4delete(LogTable);
    ASSERT_EQ(d4flush(LogTable), r4success);
    CloseLogDB();
    runAndCheck(10, "earlier, before the first contact and deleted");

    append({{"VK2RR", " 80 m ", "CW ", "09:30:00"}});
    ASSERT_FALSE(HasFatalFailure());
    runAndCheck(8, "from the first hour");

    // The fifth value is the contact's category mark and the sixth its date, so the mark has to be
    // given for the date to be reached.
    append({{"VK3RR", " 80 m ", "CW ", "10:30:00", " ", "20260612"}});   // before the log's first day
    ASSERT_FALSE(HasFatalFailure());
    runAndCheck(10, "a day before");

    OpenLogDB(folder(), "test");
    ASSERT_NE(LogTable, nullptr);
    // Record 30 is the loop's contact 29: ZL1BAA on 80 m at 09:25, logged in CW. Its mode is
    // something scoring depends on, and its hour lies before the run's first hour, so the edit
    // must be noticed although the run starts at 10.
    ASSERT_EQ(d4go(LogTable, 30), r4success);
    FldMode.assign("SSB");
    ASSERT_EQ(d4flush(LogTable), r4success);
    CloseLogDB();
    append({{"VK4RR", " 80 m ", "CW ", "10:31:00"}});
    ASSERT_FALSE(HasFatalFailure());
    runAndCheck(10, "after an edit");

    // Both contacts are new, one minute apart, so the second must be checked against a record from
    // the same append and not just against those kept earlier.
    append({{"VK1RR", " 80 m ", "CW ", "10:32:00"}, {"VK1RR", " 80 m ", "CW ", "10:33:00"}});
    ASSERT_FALSE(HasFatalFailure());
    runAndCheck(10, "a repeat within five minutes");
}

TEST_F(TTPass, GroupsOfFourForOwnZonesTwoAndThree)
{
    WriteLog(folder(), {
                           {"VK1AAA", " 80 m ", "CW ", "08:01:00"},
                           {"VK2BBB", " 80 m ", "CW ", "08:02:00"},
                           {"VK3CCC", " 80 m ", "CW ", "08:03:00"},
                           {"ZL2DDD", " 80 m ", "CW ", "08:04:00"},
                       });
    RunPass(8, false, RunSetup(folder(), "VK6ABC", 8));
    const std::vector<Scored> got = ReadScored(folder());
    ASSERT_EQ(got.size(), 4u);
    for (const Scored& s : got)
        EXPECT_EQ(s.group, "A");
    // From VK6 in zone 3, an 80 m contact gives 6 to VK1 in zone 0 and 8 to ZL2 in zone 4. The 30
    // of the group goes to its last contact alone.
    EXPECT_EQ(got[0].points, 6);
    EXPECT_EQ(got[3].points, 8);
    EXPECT_EQ(got[2].bonus, 0);
    EXPECT_EQ(got[3].bonus, 30);
    EXPECT_EQ(Stats(), StatsLines(3, {{1, 0}}));
    // Every contact of the hour is in a group: the file is there, and empty.
    EXPECT_TRUE(HasGroupsFile());
    EXPECT_EQ(Groups(), "");
}

// Six areas with two contacts each, for an own zone that groups by five. Ten contacts get letters
// and two are left over.
TEST_F(TTPass, GroupingAndTheNearGroupCountCanDiffer)
{
    std::vector<Contact> log;
    const char* calls[] = {"VK1AAA", "VK1BBB", "VK2AAA", "VK2BBB", "VK3AAA", "VK3BBB",
                           "VK4AAA", "VK4BBB", "VK5AAA", "VK5BBB", "ZL1AAA", "ZL1BBB"};
    const char* times[] = {"08:01:00", "08:02:00", "08:03:00", "08:04:00", "08:05:00", "08:06:00",
                           "08:07:00", "08:08:00", "08:09:00", "08:10:00", "08:11:00", "08:12:00"};
    for (int i = 0; i < 12; ++i)
        log.push_back({calls[i], " 80 m ", "CW ", times[i]});
    WriteLog(folder(), log);
    RunPass(8, false, RunSetup(folder(), "VK3XYZ", 8));
    const std::vector<Scored> got = ReadScored(folder());
    std::map<std::string, int> letters;
    for (const Scored& s : got)
        ++letters[s.group];
    EXPECT_EQ(letters["A"], 5);
    EXPECT_EQ(letters["B"], 5);
    // The leftovers fit groups that draw on the fullest areas first, the lower bin on a tie: the
    // first takes VK1 to VK5, then ZL1 with two left leads the second together with VK1 to VK4.
    EXPECT_EQ(letters[""], 2);   // one of VK5 and one of ZL1 left over
    EXPECT_EQ(got[9].group, "");
    EXPECT_EQ(got[11].group, "");
    EXPECT_EQ(Stats(), StatsLines(0, {{2, 0}}));
    // VK5 and ZL1 each have a contact without a letter, yet no near group is written. The file
    // comes from a count of its own and is not a list of ungrouped contacts.
    EXPECT_EQ(Groups(), "");
}

TEST_F(TTPass, EveryContactOfAnAreaIsGroupedAndLettersStartAgainAfterTheFiftySecond)
{
    std::vector<std::string> calls;
    std::vector<std::string> times;
    // Four areas of 120 contacts with an own zone that groups by four make 120 full groups. The
    // calls run from VK1AAX upwards, each used once, and all the times stay within hour 8, so no
    // contact is a repeat.
    for (int area = 1; area <= 4; ++area)
        for (int i = 0; i < 120; ++i) {
            calls.push_back(wxString::Format("VK%d%c%cX", area, 'A' + i / 26, 'A' + i % 26).ToStdString());
            times.push_back(wxString::Format("08:%.2d:%.2d", (i / 2) % 60, area * 10 + i % 2).ToStdString());
        }
    std::vector<Contact> log;
    // The pointers are taken only after both vectors are complete, so their growth in the loop
    // above cannot leave them dangling.
    for (size_t i = 0; i < calls.size(); ++i)
        log.push_back({calls[i].c_str(), " 80 m ", "CW ", times[i].c_str()});
    WriteLog(folder(), log);
    RunPass(8, false, RunSetup(folder(), "VK8ABC", 8));
    std::map<std::string, int> letters;
    for (const Scored& s : ReadScored(folder()))
        ++letters[s.group];
    EXPECT_EQ(letters[""], 0);
    // The 52 letters are A to Z and then a to z. Three groups of four share "A", which makes 12
    // contacts, and two share "z", which makes 8.
    EXPECT_EQ(letters["A"], 12);   // groups 1, 53 and 105
    EXPECT_EQ(letters["z"], 8);    // groups 52 and 104
    EXPECT_EQ(Stats(), StatsLines(2, {{120, 0}}));
}

TEST_F(TTPass, CategoryFlagLeavesTheOtherContactsUnscoredAndGroupsFileAlone)
{
    WriteLog(folder(), {
                           {"VK2AAA", " 80 m ", "CW ", "08:10:00", " "},
                           {"VK2AAA", " 80 m ", "CW ", "08:40:00", "1"},
                           {"VK4BBB/QRP", "160 m ", "SSB", "08:15:00", "1"},
                           {"VK5CCC/QRP", " 80 m ", "CW ", "08:20:00", " "},
                       });
    // The first run ignores the category marks and scores all four contacts, so the second one has
    // old results to clear and not merely fields to leave blank.
    RunPass(8, false, RunSetup(folder(), "VK3ABC", 8));
    std::vector<Scored> got = ReadScored(folder());
    EXPECT_EQ(got[1].status, 'D');
    EXPECT_EQ(got[2].points, 3);
    // A known text is put in the groups file so that any write or removal by the run with the flag
    // would show.
    testutil::writeFile(dir.file("groups.txt"), "kept\n");

    RunPass(8, true, RunSetup(folder(), "VK3ABC", 8));
    got = ReadScored(folder());
    EXPECT_EQ(got[0].status, ' ');
    EXPECT_EQ(got[0].points, 3);
    // Records 2 and 3 carry the mark "1". Their earlier results are wiped, the 'D' of record 2
    // included, so a blank status here does not mean a valid contact.
    for (size_t i : {1u, 2u}) {
        EXPECT_EQ(got[i].status, ' ');
        EXPECT_EQ(got[i].points, 0);
        EXPECT_EQ(got[i].bonus, 0);
        EXPECT_EQ(got[i].group, "");
    }
    // Record 4 is inside the category and keeps the 2 for its QRP call. It is also the single Q
    // contact counted in the report below.
    EXPECT_EQ(got[3].bonus, 2);
    EXPECT_EQ(Stats(), StatsLines(0, {{0, 1}}));   // the QRP contact outside the category is not counted
    EXPECT_EQ(Groups(), "kept\n");
}

TEST_F(TTPass, ARunFromALaterHourRewritesThoseHoursOnly)
{
    WriteLog(folder(), {
                           {"VK1AAA", " 80 m ", "CW ", "08:01:00"},
                           {"VK2AAA", " 80 m ", "CW ", "08:02:00"},
                           {"VK3AAA", " 80 m ", "CW ", "08:03:00"},
                           {"VK4AAA", " 80 m ", "CW ", "08:04:00"},
                           {"VK5AAA", " 80 m ", "CW ", "08:05:00"},
                           {"VK1BBB", " 80 m ", "CW ", "10:01:00"},
                           {"VK2BBB", " 80 m ", "CW ", "10:02:00"},
                           {"VK3BBB", " 80 m ", "CW ", "10:03:00"},
                           {"VK4BBB", " 80 m ", "CW ", "10:04:00"},
                           {"VK5BBB", " 80 m ", "CW ", "10:05:00"},
                           {"VK6BBB", " 80 m ", "CW ", "10:06:00"},
                       });
    RunPass(8, false, RunSetup(folder(), "VK3XYZ", 10));
    std::vector<Scored> got = ReadScored(folder());
    EXPECT_EQ(got[0].group, "A");
    EXPECT_EQ(got[5].group, "B");
    // Hours 8 and 10 have one group each and hour 9 has no contacts. The sixth contact of hour 10,
    // VK6BBB, stays ungrouped and, being one area alone, gives no near group either.
    EXPECT_EQ(Stats(), StatsLines(0, {{1, 0}, {0, 0}, {1, 0}}));
    EXPECT_EQ(Groups(), "");

    // The run from hour 10 leaves hours 8 and 9 as they are, and the letters
    // follow on from their groups: a second run from another hour changes
    // nothing.
    const Ran later = RunPass(10, false, RunSetup(folder(), "VK3XYZ", 10));
    EXPECT_TRUE(later.changed.empty());
    got = ReadScored(folder());
    EXPECT_EQ(got[0].group, "A");
    EXPECT_EQ(got[4].bonus, 30);
    EXPECT_EQ(got[5].group, "B");
    EXPECT_EQ(got[9].bonus, 30);
    EXPECT_EQ(got[10].group, "");
    // The report holds zeros for the hours before the run's first, although hour 8 still has group
    // A in the log. Its counts describe the run, while the letters go on from the whole log.
    EXPECT_EQ(Stats(), StatsLines(0, {{0, 0}, {0, 0}, {1, 0}}));
    EXPECT_EQ(Groups(), "");
}

TEST_F(TTPass, EmptyLogAndRunsAfterTheContestHours)
{
    WriteLog(folder(), {});
    testutil::writeFile(dir.file("groups.txt"), "VK1  VK2  \n");
    // An empty log still gets a report with the own zone and no hours, and a groups file left from
    // before is removed.
    RunPass(8, false, RunSetup(folder(), "VK3ABC", 8));
    EXPECT_EQ(Stats(), StatsLines(0, {}));
    EXPECT_FALSE(HasGroupsFile());

    Reset();
    // The second log lives in its own folder, so its reports are looked up through other and not
    // through the fixture's Stats() and Groups().
    testutil::TempDir other;
    const wxString folder2 = wxString::FromUTF8(other.path().c_str());
    WriteLog(folder2, {{"VK2AAA", " 80 m ", "CW ", "08:10:00"}});
    RunPass(8, false, RunSetup(folder2, "VK6ABC", 8));
    const std::vector<Scored> before = ReadScored(folder2);
    testutil::writeFile(other.file("groups.txt"), "VK1  VK2  \n");
    // Hour 14 is past the last hour the pass scores. The stored points must survive, the report
    // keeps just the own zone, 3 for VK6ABC, and the old groups file goes.
    const Ran late = RunPass(14, false, RunSetup(folder2, "VK6ABC", 14));
    EXPECT_TRUE(late.changed.empty());
    EXPECT_EQ(ReadScored(folder2)[0].points, before[0].points);
    EXPECT_EQ(testutil::readFile(other.file("stats.txt")), StatsLines(3, {}));
    EXPECT_FALSE(file4::exists(other.file("groups.txt")));
}

}  // namespace
