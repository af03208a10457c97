// QRP Day and Harry Angel rules: station groups and points, the entry checks,
// and the saves on real log tables with the repeat rules; a log stored by the
// saves is not changed by the whole-log rescoring, byte for byte.
#include "contests/vk/qpha_testkit.h"
#include "../../store/logdb_testkit.h"
#include "store/arcall.h"
#include "store/globls.h"
#include "support/testutil.h"

using namespace qphatest;
using rdtest::RDLogTest;

namespace {

// The judge of a contact with no contact before it.
Verdict JudgeAlone(Verdict (*judge)(const ContactRecord&, LogState&, const StationSetup&),
                   const char* own, const char* worked, const char* mode = "SSB")
{
    // JudgeAlone fills the record by hand, so the base sign that the save and build functions
    // would otherwise supply is derived here from the call. It keeps calls such as VK3ABC/P
    // comparable with the plain own call.
    ContactRecord c;
    c.callSign = worked;
    c.baseSign = arCall(worked).GetBaseSign();
    c.Band = " 40 m ";
    c.Mode = mode;
    c.zDate = "20260101";
    c.zTime = "08:10:00 ";
    // A freshly made pass state holds no earlier contact, so a 'D' verdict cannot hide the status
    // and points being tested.
    PassState none;
    StationSetup setup;
    setup.ownCall = own;
    return judge(c, none, setup);
}

// The table works out to three home groups: VK mainland, ZL and P2. A contact inside one group
// gives 1 point, between two of them 3, and between a group and the rest of the world 5. Two
// stations outside the groups, such as JA1ZZ with W1AW, make an invalid contact.
TEST(QDRules, GroupsAndPointsByBothStations)
{
    struct Case {
        const char* own;
        const char* worked;
        // A blank status is a valid contact and 'I' an invalid one. The 0 points beside an 'I' are
        // compared here, unlike in the save tests below.
        char status;
        int points;
    };
    // The last two rows show which part of a compound call decides. JA1ZZ gets 5 for VK2/G3ABC
    // because VK counts; taken as G, both stations would be outside the groups and the status
    // would be 'I'. VK3ABC gets 5 for VK3ABD/W1, where a plain VK call would give 1.
    const Case cases[] = {
        {"VK3ABC", "ZL1AA", ' ', 3},   {"VK3ABC", "VK2XX", ' ', 1},  {"VK3ABC", "JA1AA", ' ', 5},
        {"VK3ABC", "VK9XX", ' ', 5},   // not mainland
        {"VK3ABC", "P29AA", ' ', 3},   {"ZL2AA", "ZL1AB", ' ', 1},    {"ZL2AA", "VK4AA", ' ', 3},
        {"ZL2AA", "W1AW", ' ', 5},     {"P29XY", "P29AB", ' ', 1},    {"P29XY", "VK4AA", ' ', 3},
        {"JA1ZZ", "VK3AA", ' ', 5},    {"JA1ZZ", "ZL3AA", ' ', 5},    {"JA1ZZ", "W1AW", 'I', 0},
        {"VK3ABC", "VK3ABC/P", 'I', 0},   // own call with a designator
        {"VK3ABC/P", "VK3ABC", 'I', 0},
        {"JA1ZZ", "VK2/G3ABC", ' ', 5},   // judged by the prefix operated under
        {"VK3ABC", "VK3ABD/W1", ' ', 5},
    };
    for (const Case& c : cases) {
        const Verdict v = JudgeAlone(JudgeQD, c.own, c.worked);
        EXPECT_EQ(v.status, c.status) << c.own << " " << c.worked;
        EXPECT_EQ(v.points, c.points) << c.own << " " << c.worked;
    }
}

TEST(HARules, PointsFollowTheModeAndTheOwnStationIsInvalid)
{
    // Modes are three characters wide, so CW carries a trailing blank here and in the log.
    EXPECT_EQ(JudgeAlone(JudgeHA, "VK3ABC", "VK2XX", "CW ").points, 2);
    EXPECT_EQ(JudgeAlone(JudgeHA, "VK3ABC", "VK2XX", "SSB").points, 1);
    // Both directions are checked, because the designator may sit on the worked call or on the
    // station's own.
    EXPECT_EQ(JudgeAlone(JudgeHA, "VK3ABC", "VK3ABC/P", "CW ").status, 'I');
    EXPECT_EQ(JudgeAlone(JudgeHA, "VK3ABC/P", "VK3ABC", "SSB").status, 'I');
    EXPECT_EQ(JudgeAlone(JudgeHA, "VK3ABC", "ZL2AA", "SSB").status, ' ');   // any station counts
}

// A wrong received report gives a warning, while a wrong call or sent report gives an error. Both
// texts can be set at once, and then the call decides which field is pointed at: an empty call
// with 99012 fills both and expects KeyFocusCall.
TEST(QDRules, EntryChecks)
{
    struct Case {
        const char* call;
        const char* sent;
        const char* rcvd;
        const char* mode;
        const char* err;
        const char* warn;
        // Zero means that no field needs correcting.
        int key;
    };
    // A received field may be the serial alone ("12") or report and serial together ("59012"). An
    // empty field and a field of blanks differ: the first warns, the second passes.
    const Case cases[] = {
        {"VK3AA", "", "12", "SSB", "", "", 0},
        {"VK3AA", "", "   ", "SSB", "", "", 0},   // blanks only pass
        {"VK3AA", "   ", "12", "SSB", "", "", 0},   // a sent field of blanks is not checked
        {"VK3AA", "", "", "SSB", "", "ERR: NO Rcvd Number!", KeyFocusRcvd},
        {"VK3AA", "", "99012", "SSB", "", "ERR: Invalid/NO Rcvd Report!", KeyFocusRcvd},
        {"VK3AA", "69", "59012", "SSB", "ERR: Invalid/NO Sent Report!", "", KeyFocusSent},
        {"", "", "99012", "SSB", "ERR: Invalid/NO Callsign!", "ERR: Invalid/NO Rcvd Report!", KeyFocusCall},
        {"VK3", "", "12", "CW ", "ERR: Invalid/NO Callsign!", "", KeyFocusCall},
        {"VK3A%", "", "12", "CW ", "ERR: Invalid/NO Callsign!", "", KeyFocusCall},
    };
    for (const Case& c : cases) {
        EntryValues e;
        e.call = c.call;
        e.sent = c.sent;
        e.rcvd = c.rcvd;
        e.mode = c.mode;
        const EntryCheck k = CheckQDEntry(e);
        // The texts are compared whole, and an empty expectation also proves that no message was
        // raised.
        EXPECT_EQ(k.errMsg, c.err) << c.call << "/" << c.rcvd;
        EXPECT_EQ(k.warnMsg, c.warn) << c.call << "/" << c.rcvd;
        EXPECT_EQ(k.pendingKey, c.key) << c.call << "/" << c.rcvd;
    }
}

// The length of the report follows the mode, so the same 59012 passes on SSB as 59 and 012 but is
// refused on CW, where the report has three digits. A bare serial is completed with the standard
// report: "12" on CW becomes 599 and 012.
TEST(HARules, EntryChecks)
{
    struct Case {
        const char* call;
        const char* rcvd;
        const char* mode;
        bool rcvdOk;
        bool callOk;
        const char* rpt;
        const char* nmb;
    };
    const Case cases[] = {
        {"VK3AA", "12", "CW ", true, true, "599", "012"},
        {"VK3AA", "599012", "CW ", true, true, "599", "012"},
        {"VK3AA", "5991", "CW ", false, true, "", ""},    // a four-digit serial
        {"VK3AA", "59012", "SSB", true, true, "59", "012"},
        {"VK3AA", "59012", "CW ", false, true, "", ""},
        {"VK3", "59012", "CW ", false, false, "", ""},    // both shown, F5 wins
    };
    for (const Case& c : cases) {
        EntryValues e;
        e.call = c.call;
        e.rcvd = c.rcvd;
        e.mode = c.mode;
        const EntryCheck k = CheckHAEntry(e);
        EXPECT_EQ(k.warnMsg.empty(), c.rcvdOk) << c.rcvd;
        EXPECT_EQ(k.errMsg.empty(), c.callOk) << c.call;
        // The key is compared just for a bad call. The VK3 row also has a bad received field, so
        // it proves that the call takes precedence.
        if (!c.callOk) {
            EXPECT_EQ(k.pendingKey, KeyFocusCall);
        }
        // Refused fields are not built into a record, which is why their expected report and
        // number are left empty in the table.
        if (c.rcvdOk) {
            const ContactRecord r = BuildHARecord(e, StationSetup());
            EXPECT_EQ(r.rptRcvd, c.rpt);
            EXPECT_EQ(r.nmbRcvd, c.nmb);
        }
    }
    // An entry with nothing filled in must not pass.
    if (!CheckHAEntry(EntryValues()).Failed())
        ADD_FAILURE();
}

// Unlike Harry Angel, QRP Day does not fill in a report that was not typed: it stays three blanks.
// The number is padded to at least three digits and longer ones are kept, so "12" gives 012,
// "1234" stays, and blanks give 000.
TEST(QDRules, ReceivedFieldIsStoredAsTyped)
{
    struct Case {
        const char* rcvd;
        const char* rpt;
        const char* nmb;
    };
    const Case cases[] = {{"12", "   ", "012"}, {"1234", "   ", "1234"}, {"  ", "   ", "000"},
                          {"59012", "59", "012"}};
    for (const Case& c : cases) {
        EntryValues e;
        e.call = "VK3AA";
        e.rcvd = c.rcvd;
        e.mode = "SSB";
        StationSetup s;
        // Four digits show that the sent number is padded to three places but not cut to them.
        s.serial = 1000;
        const ContactRecord r = BuildQDRecord(e, s);
        EXPECT_EQ(r.rptRcvd, c.rpt) << c.rcvd;
        EXPECT_EQ(r.nmbRcvd, c.nmb) << c.rcvd;
        EXPECT_EQ(r.nmbSent, "1000");
    }
}

// Regression: a contact saved in the same second as an earlier one was
// judged against it with the stored time's trailing blank, so the save found
// no repeat while the rescoring did.
TEST(QDRules, RepeatInTheSameSecondAsStored)
{
    // Call and band are left at their defaults in both records, so they match, and the trailing
    // blank in the time is the sole difference between the two.
    ContactRecord earlier, now;
    earlier.Status = " ";
    earlier.zDate = now.zDate = "20260613";
    earlier.zTime = "08:10:20 ";
    now.zTime = "08:10:20";
    earlier.Mode = now.Mode = "SSB";
    EXPECT_TRUE(QDRepeats(earlier, now));
    EXPECT_TRUE(HARepeats(earlier, now));
}

class QDSaves : public RDLogTest {
protected:
    void SetUp() override
    {
        RDLogTest::SetUp();
        // This must follow the base SetUp, which sets the index to the Remembrance Day contest.
        // The base TearDown puts it back to None.
        ContestIndex = IndexOf(ContestCode::QP);
    }
};

// The contacts go into one log in rising time, so each is judged against those already stored. The
// hour is the clock hour and not a span of sixty minutes: 08:05 and 08:55 clash, while 09:00
// counts again. The final row, a day later at 09:10, repeats the 09:00 contact because just the
// hour is looked at.
TEST_F(QDSaves, OncePerStationBandModeAndClockHour)
{
    struct Case {
        Typed t;
        char status;
        int points;
    };
    const Case cases[] = {
        {{"VK2AA", " 40 m ", "SSB", "20260502", "08:05:00"}, ' ', 1},
        {{"VK2AA", " 40 m ", "SSB", "20260502", "08:55:10"}, 'D', 0},   // same hour
        {{"VK2AA/P", " 40 m ", "SSB", "20260502", "08:56:00"}, 'D', 0},   // the same station
        {{"VK2AA", " 40 m ", "CW ", "20260502", "08:57:00"}, ' ', 1},   // other mode
        {{"VK2AA", " 80 m ", "SSB", "20260502", "08:58:00"}, ' ', 1},   // other band
        {{"VK2AA", " 40 m ", "SSB", "20260502", "09:00:00"}, ' ', 1},   // next hour
        {{"ZL1AA", " 40 m ", "SSB", "20260502", "09:01:00"}, ' ', 3},
        {{"W1AW", " 40 m ", "SSB", "20260502", "09:02:00"}, ' ', 5},
        {{"VK3ABC/M", " 20 m ", "SSB", "20260502", "09:03:00"}, 'I', 0},   // own station
        {{"VK2AA", " 40 m ", "SSB", "20260503", "09:10:00"}, 'D', 0},   // the date is not compared
    };
    int serial = 1;
    for (const Case& c : cases) {
        const SaveVerdict v = SaveQD(TypedEntry(folder(), c.t, "VK3ABC", serial++));
        // Repeats and invalid contacts are stored too, which keeps record i in step with cases[i]
        // in the checks below.
        ASSERT_TRUE(v.Stored()) << c.t.call << " " << c.t.time;
    }
    const std::vector<ContactRecord> log = StoredLog(folder());
    ASSERT_EQ(log.size(), std::size(cases));
    for (size_t i = 0; i < log.size(); ++i) {
        EXPECT_EQ(log[i].Status, wxString(cases[i].status)) << i;
        // A contact that does not count has blank points in the log, not "0"; the 0 in the table
        // is just a filler.
        EXPECT_EQ(log[i].Points, cases[i].status == ' ' ? wxString::Format("%d", cases[i].points)
                                                        : wxString())
            << i;
    }
    EXPECT_EQ(TrimRight(log[0].nmbSent), "001");
    EXPECT_EQ(TrimRight(log[0].rptRcvd), "59");

    // StoredLog has closed the log by now, so the bytes are read from files at rest. The index
    // path is the log path with its last three letters replaced.
    const std::string logBytes = testutil::readFile(logPath()), mdx = testutil::readFile(
                                                                    logPath().substr(0, logPath().size() - 3) + "MDX");
    Rescore(folder(), IndexOf(ContestCode::QP), "VK3ABC");
    // The save and the whole-log pass must agree on status and points down to how the fields are
    // written. The index is compared as well, since a changed key would show there.
    EXPECT_EQ(testutil::readFile(logPath()), logBytes);
    EXPECT_EQ(testutil::readFile(logPath().substr(0, logPath().size() - 3) + "MDX"), mdx);
    // The mirror holds what the log holds.
    EXPECT_EQ(logdbtest::LiveRecords(logdbtest::ReadDbf(mirrorPath())),
              logdbtest::LiveRecords(logdbtest::ReadDbf(logPath())));
}

// Record order remains the order of saving, so log[0] is the 08:40 contact. It was valid when
// stored and must turn into the repeat once the 08:30 one arrives, which means that the second
// save changes a record other than its own.
TEST_F(QDSaves, AContactStoredBeforeALaterOneRescoresTheLog)
{
    // Logged out of time order: the 08:30 contact comes after the 08:40 one.
    ASSERT_TRUE(SaveQD(TypedEntry(folder(), {"VK2AA", " 40 m ", "SSB", "20260502", "08:40:00"}, "VK3ABC", 1)).Stored());
    ASSERT_TRUE(SaveQD(TypedEntry(folder(), {"VK2AA", " 40 m ", "SSB", "20260502", "08:30:00"}, "VK3ABC", 2)).Stored());
    const std::vector<ContactRecord> log = StoredLog(folder());
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[0].Status, "D");   // the later one is the repeat
    EXPECT_EQ(log[1].Status, " ");
    EXPECT_EQ(log[1].Points, "1");
}

class HASaves : public RDLogTest {
protected:
    void SetUp() override
    {
        RDLogTest::SetUp();
        // Set after the base SetUp for the same reason as in QDSaves.
        ContestIndex = IndexOf(ContestCode::HA);
    }
};

// The hour plays no part here, in contrast to QRP Day: CW at 11:30 still repeats CW at 10:05.
// VK2AA/P on SSB repeats the second row, because the base sign is compared and the mode must
// match.
TEST_F(HASaves, OncePerStationAndMode)
{
    struct Case {
        Typed t;
        char status;
        int points;
    };
    const Case cases[] = {
        {{"VK2AA", " 80 m ", "CW ", "20260502", "10:05:00"}, ' ', 2},
        {{"VK2AA", " 80 m ", "SSB", "20260502", "10:06:00"}, ' ', 1},   // other mode
        {{"VK2AA", " 80 m ", "CW ", "20260502", "11:30:00"}, 'D', 0},   // once per contest
        {{"VK2AA/P", " 80 m ", "SSB", "20260502", "11:31:00"}, 'D', 0},
        {{"VK3ABC/P", " 80 m ", "CW ", "20260502", "11:32:00"}, 'I', 0},   // own station
        {{"VK4BB", " 80 m ", "SSB", "20260502", "11:33:00"}, ' ', 1},
    };
    // Starting at 999 makes the second contact number 1000, so the step from three to four digits
    // is covered by the check on log[1] below.
    int serial = 999;
    for (const Case& c : cases)
        ASSERT_TRUE(SaveHA(TypedEntry(folder(), c.t, "VK3ABC", serial++)).Stored());
    const std::vector<ContactRecord> log = StoredLog(folder());
    ASSERT_EQ(log.size(), std::size(cases));
    for (size_t i = 0; i < log.size(); ++i) {
        EXPECT_EQ(log[i].Status, wxString(cases[i].status)) << i;
        EXPECT_EQ(log[i].Points, cases[i].status == ' ' ? wxString::Format("%d", cases[i].points)
                                                        : wxString())
            << i;
    }
    EXPECT_EQ(TrimRight(log[1].nmbSent), "1000");

    const std::string logBytes = testutil::readFile(logPath());
    // As in QRP Day, the pass must come to the verdicts that the saves have already stored.
    Rescore(folder(), IndexOf(ContestCode::HA), "VK3ABC");
    EXPECT_EQ(testutil::readFile(logPath()), logBytes);
    EXPECT_EQ(logdbtest::LiveRecords(logdbtest::ReadDbf(mirrorPath())),
              logdbtest::LiveRecords(logdbtest::ReadDbf(logPath())));
}

TEST_F(HASaves, RescoringMarksAnEditedRepeat)
{
    ASSERT_TRUE(SaveHA(TypedEntry(folder(), {"VK2AA", " 80 m ", "CW ", "20260502", "10:05:00"}, "VK3ABC", 1)).Stored());
    ASSERT_TRUE(SaveHA(TypedEntry(folder(), {"VK2AA", " 80 m ", "SSB", "20260502", "10:06:00"}, "VK3ABC", 2)).Stored());
    // The second contact's mode edited to CW: the rescoring marks it.
    OpenLogDB(folder(), "test");
    d4tagSelect(LogTable, nullptr);
    // Record 2 is the second contact saved, as records are numbered in the order they were added.
    d4go(LogTable, 2);
    // Status and points still hold the verdict for SSB, blank and 1, so the rescoring has
    // something to correct.
    FldMode.assign("CW ");
    CloseLogDB();
    Rescore(folder(), IndexOf(ContestCode::HA), "VK3ABC");
    const std::vector<ContactRecord> log = StoredLog(folder());
    EXPECT_EQ(log[0].Status, " ");
    EXPECT_EQ(log[0].Points, "2");
    // The edited contact now matches the first on station and mode. Its old point must be cleared
    // along with the change of status.
    EXPECT_EQ(log[1].Status, "D");
    EXPECT_EQ(log[1].Points, "");
}

TEST_F(HASaves, RescoringFindsRepeatsAcrossBands)
{
    // A station counts once per mode over the whole contest, whatever the band:
    // the rescoring must find an earlier contact on any band.
    struct Case {
        Typed t;
        char status;
        int points;
    };
    // No repeat in this table is on the same band as the contact it repeats. VK4BB on 80 m SSB,
    // for example, repeats the 40 m one, so a search limited to one band would miss all four.
    const Case cases[] = {
        {{"VK2AA", " 80 m ", "CW ", "20260502", "10:05:00"}, ' ', 2},
        {{"VK2AA", " 40 m ", "CW ", "20260502", "10:10:00"}, 'D', 0},     // same mode, other band
        {{"VK2AA", " 20 m ", "SSB", "20260502", "10:15:00"}, ' ', 1},     // other mode, other band
        {{"VK2AA/P", " 15 m ", "SSB", "20260502", "10:20:00"}, 'D', 0},   // portable is the same station
        {{"VK4BB", " 40 m ", "SSB", "20260502", "10:25:00"}, ' ', 1},
        {{"VK4BB", " 80 m ", "SSB", "20260502", "10:30:00"}, 'D', 0},
        {{"VK4BB", " 20 m ", "CW ", "20260502", "10:35:00"}, ' ', 2},
        {{"VK4BB", " 80 m ", "CW ", "20260502", "10:40:00"}, 'D', 0},
    };
    int serial = 1;
    for (const Case& c : cases)
        ASSERT_TRUE(SaveHA(TypedEntry(folder(), c.t, "VK3ABC", serial++)).Stored());

    // Every verdict wiped: only the rescoring can put them back.
    OpenLogDB(folder(), "test");
    ASSERT_NE(LogTable, nullptr);
    // Walking in record order keeps the loop independent of index keys while it rewrites fields.
    d4tagSelect(LogTable, nullptr);
    for (int rc = d4top(LogTable); rc == r4success && !d4eof(LogTable); rc = d4skip(LogTable, 1)) {
        // Blank makes each contact look valid, and 9 is a value that no row expects. A record
        // skipped by the rescoring would therefore fail the points check, whether it should count
        // or not.
        FldStatus.assign(" ");
        FldPoints.assign("9");
    }
    // The log has to be closed here because Rescore opens it again itself.
    CloseLogDB();

    Rescore(folder(), IndexOf(ContestCode::HA), "VK3ABC");
    const std::vector<ContactRecord> log = StoredLog(folder());
    // A wrong count stops the test before the loop uses the record index on cases.
    ASSERT_EQ(log.size(), std::size(cases));
    for (size_t i = 0; i < log.size(); ++i) {
        EXPECT_EQ(log[i].Status, wxString(cases[i].status)) << cases[i].t.call << cases[i].t.band << cases[i].t.mode;
        EXPECT_EQ(log[i].Points, cases[i].status == ' ' ? wxString::Format("%d", cases[i].points) : wxString())
            << cases[i].t.call << cases[i].t.band << cases[i].t.mode;
    }
}

}  // namespace
