// Jack Files saves on a real log table: each save stores the contact, rescores
// the log from its hour and rewrites "stmlts.txt"; log and mirror hold the
// same records; the whole-log rescoring of a log stored by the saves, and a
// second run of it, change no byte of the log or its index.
#include <sys/stat.h>

#include <tuple>

#include "../../store/logdb_testkit.h"
#include "config/confg.h"
#include "contests/vk/jf_rules.h"
#include "contests/vk/qpha_testkit.h"
#include "contests/vk/rd_testkit.h"
#include "edit/scandups.h"
#include "support/testutil.h"

using rdtest::RDLogTest;

namespace {

class JFSaveTest : public RDLogTest {
protected:
    void SetUp() override
    {
        RDLogTest::SetUp();
        ContestIndex = IndexOf(ContestCode::JF);
        SetCnfgText(CurCnfgRec.ownCall, "VK4XYZ");
        CurCnfgRec.ownInVK4 = 1;
        SetCnfgText(CurCnfgRec.actvShire, "BR");
    }

    JFSaveVerdict Save(const char* call, const char* rcvd, const char* time, const char* actv = "BR")
    {
        SaveInput in;
        in.entry.call = call;
        in.entry.sent = "59";
        in.entry.rcvd = rcvd;
        in.entry.band = " 80 m ";
        in.entry.mode = "SSB";
        in.entry.qsoDate = "20260613";
        in.entry.qsoTime = time;
        in.folder = folder();
        in.setup.ownCall = "VK4XYZ";
        in.setup.serial = ++serial_;
        in.setup.actvShire = actv;
        in.setup.ownInVK4 = true;
        in.setup.clockHour = std::atoi(time);
        JFSaveVerdict v = SaveJF(in);
        CloseLogDB();
        return v;
    }

    std::string Read(const char* name) const
    {
        return testutil::readFile(file4::findIgnoreCase(dir.file(name)));
    }

private:
    int serial_ = 0;
};

TEST_F(JFSaveTest, SavesScoreTheLogAndWriteTheReport)
{
    struct Step {
        const char* call;
        const char* rcvd;
        const char* time;
        const char* actv;
        const char* status;   // as stored once every save is done
        const char* country;
        const char* nPref;
    };
    const Step steps[] = {
        {"VK4AA", "59012BN", "08:10:00", "BR", " ", "VK4 BR  08", "BN BR"},
        {"VK3BB", "5", "08:12:00", "BR", " ", "VK3 BR  08", ""},
        {"vk3bb", "7", "08:13:00", "BR", "D", "", ""},        // consecutive
        {"VK4AA", "59013GC", "08:20:00", "BR", " ", "", "GC BR"},
        {"VK4CC", "14", "08:30:00", "BR", "E", "", ""},       // no shire
        {"VK4AA", "15GC", "08:40:00", "BR", "D", "", ""},     // the same shire again
        {"VK2DD", "59001", "08:50:00", "GC", " ", "VK2 GC  08", ""},
    };
    for (const Step& s : steps) {
        const JFSaveVerdict v = Save(s.call, s.rcvd, s.time, s.actv);
        ASSERT_TRUE(v.Stored()) << s.call;
        EXPECT_TRUE(v.reportWritten);
        EXPECT_EQ(v.result, StoreResult::Stored);
    }
    const std::vector<ContactRecord> log = qphatest::StoredLog(folder());
    ASSERT_EQ(log.size(), std::size(steps));
    for (size_t i = 0; i < log.size(); ++i) {
        SCOPED_TRACE(steps[i].time);
        EXPECT_EQ(TrimRight(log[i].Status), TrimRight(steps[i].status));
        EXPECT_EQ(TrimRight(log[i].Country), steps[i].country);
        EXPECT_EQ(TrimRight(log[i].nPref), steps[i].nPref);
        EXPECT_EQ(TrimRight(log[i].Contnt), "VK4");
    }
    EXPECT_EQ(TrimRight(log[0].nmbSent), "001BR");
    EXPECT_EQ(TrimRight(log[2].nmbRcvd), "007");
    EXPECT_EQ(TrimRight(log[3].nmbRcvd), "013GC");
    EXPECT_EQ(TrimRight(log[6].nmbSent), "007GC");

    // The last save ran from hour 8 with GC active: states worked from GC only.
    EXPECT_EQ(Read("stmlts.txt"),
              "Worked  State mults each hour:\n"
              "    3\n\n"
              "Required States this hour:\n"
              "VK1  VK3  VK4  VK5  VK6  VK7  VK8       \n\n"
              "Worked Shire multipliers: 2\n"
              "BN GC \n\n");

    // The mirror holds every contact as the log does.
    EXPECT_EQ(logdbtest::LiveRecords(logdbtest::ReadDbf(logPath())),
              logdbtest::LiveRecords(logdbtest::ReadDbf(mirrorPath())));

    // The whole-log rescoring writes nothing on a log the saves scored.
    const std::string dbf = Read("DAZIZI.DBF"), mdx = Read("DAZIZI.MDX");
    for (int run = 0; run < 2; ++run) {
        OpenLogDB(folder(), "test");
        ASSERT_TRUE(ScanDups::HasBranch(IndexOf(ContestCode::JF)));
        ScanDups pass(IndexOf(ContestCode::JF), -1);
        (void)pass;
        ASSERT_TRUE(CloseLogDB());
        EXPECT_TRUE(Read("DAZIZI.DBF") == dbf) << run;
        EXPECT_TRUE(Read("DAZIZI.MDX") == mdx) << run;
    }
}

// Each save's pass reads only the contact it appended into the pass kept
// from the last run; what it leaves in the log and in "stmlts.txt" is what a
// pass reading the whole log gives: such a pass after it changes nothing.
// Contacts stored with an earlier time than the last (the clock put back)
// go among the others; a contact changed between saves makes the next save
// read the whole log.
TEST_F(JFSaveTest, EachSaveLeavesTheLogAsAPassOverTheWholeLogWould)
{
    struct Step {
        const char* call;
        const char* rcvd;
        const char* time;
        const char* actv;
    };
    const Step steps[] = {
        {"VK4AA", "59012BN", "08:10:00", "BR"},
        {"VK3BB", "5", "08:12:00", "BR"},
        {"VK3BB", "7", "08:13:00", "BR"},        // consecutive
        {"VK4AA", "59013GC", "08:20:00", "BR"},
        {"VK2DD", "59001", "08:11:00", "BR"},    // an earlier time: before VK3BB
        {"VK4CC", "14", "08:30:00", "BR"},       // no shire
        {"VK4AA", "15GC", "08:40:00", "BR"},     // the same shire again
        {"VK2DD", "59002", "08:50:00", "GC"},
        {"VK2DD", "59003", "09:05:00", "GC"},    // the next hour
        {"VK4AA", "59014BN", "09:06:00", "GC"},
        {"VK3BB", "59015", "08:55:00", "GC"},    // back into the hour before
        {"VK5EE", "59016", "09:10:00", "BR"},
    };
    int n = 0;
    for (const Step& s : steps) {
        SCOPED_TRACE(testing::Message() << s.call << " at " << s.time);
        ASSERT_TRUE(Save(s.call, s.rcvd, s.time, s.actv).Stored());
        const std::string report = Read("stmlts.txt");
        StationSetup station;
        station.ownCall = "VK4XYZ";
        station.ownInVK4 = true;
        station.actvShire = s.actv;
        JFForgetKeptPass();
        OpenLogDB(folder(), "test");
        ASSERT_NE(LogTable, nullptr);
        {
            ScanStateMults whole(JFScanSetupOf(station, folder()), std::atoi(s.time));
            EXPECT_TRUE(whole.Changed().empty()) << "the save's pass left " << whole.Changed().size()
                                                 << " contacts scored otherwise";
        }
        // After the fourth save a contact changes between saves: its shire
        // received is another, as an edit writes it.
        if (++n == 4) {
            ASSERT_EQ(d4go(LogTable, 1), r4success);
            FldNmbRcvd.assign("012GC");
            ASSERT_EQ(d4flush(LogTable), r4success);
        }
        ASSERT_TRUE(CloseLogDB());
        if (n != 4) {
            EXPECT_EQ(Read("stmlts.txt"), report);
        }
    }
}

// A pass that reads the whole log (as at a start) scores it and writes
// "stmlts.txt" as the log read through its time index and scored in memory
// gives it: a log stored in time order (two contacts of one time among
// them), with a deleted contact that would have taken a state; and the same
// log once a contact with the earliest time is stored after the others.
TEST_F(JFSaveTest, WholeLogPassIsTheLogReadThroughTheTimeIndex)
{
    struct Step {
        const char* call;
        const char* rcvd;
        const char* time;
    };
    const Step inTime[] = {
        {"VK2EE", "59001", "08:10:00"}, {"VK5FF", "59002", "08:15:00"},   // VK5FF deleted
        {"VK2DD", "59003", "08:20:00"}, {"VK5GG", "59004", "08:30:00"},
        {"VK4AA", "012GC", "08:40:00"}, {"VK4HH", "013GC", "08:45:00"},
        {"VK3JJ", "59005", "08:50:00"}, {"VK3KK", "59006", "08:50:00"},   // one time
        {"VK4AA", "014BN", "09:05:00"}, {"VK3JJ", "59007", "09:10:00"},
    };
    for (const Step& s : inTime)
        ASSERT_TRUE(Save(s.call, s.rcvd, s.time).Stored()) << s.call;
    OpenLogDB(folder(), "test");
    ASSERT_NE(LogTable, nullptr);
    ASSERT_EQ(d4go(LogTable, 2), r4success);
    d4delete(LogTable);
    ASSERT_EQ(d4write(LogTable, 2), r4success);
    ASSERT_TRUE(CloseLogDB());

    StationSetup station;
    station.ownCall = "VK4XYZ";
    station.ownInVK4 = true;
    station.actvShire = "BR";
    const JFScanSetup setup = JFScanSetupOf(station, folder());
    const auto expectStraight = [&](const char* when) {
        SCOPED_TRACE(when);
        // Every contact unscored, so that the pass decides each one.
        OpenLogDB(folder(), "test");
        ASSERT_NE(LogTable, nullptr);
        d4tagSelect(LogTable, nullptr);
        for (int rc = d4top(LogTable); rc == r4success && !d4eof(LogTable); rc = d4skip(LogTable, 1)) {
            FldStatus.assign("");
            FldCountry.assign("");
            FldNPref.assign("");
        }
        ASSERT_EQ(d4flush(LogTable), r4success);
        // The straightforward reading: through the time index, every field
        // decoded.
        std::vector<JFLogEntry> log;
        d4tagSelect(LogTable, TagTime.handle());
        for (int rc = d4top(LogTable); rc == r4success && !d4eof(LogTable); rc = d4skip(LogTable, 1)) {
            const ContactRecord c = ReadContact();
            log.push_back({d4recNo(LogTable), {c.zDate, c.zTime, c.Band, c.callSign, c.baseSign, c.Status,
                                               c.nmbSent, c.nmbRcvd, c.Country, c.Contnt, c.nPref}});
        }
        JFScoreLog(log, 8, setup);
        JFForgetKeptPass();
        {
            ScanStateMults pass(setup, 8);
            EXPECT_TRUE(pass.ReportWritten());
        }
        d4tagSelect(LogTable, nullptr);
        for (const JFLogEntry& e : log) {
            ASSERT_EQ(d4go(LogTable, e.recNo), r4success);
            const ContactRecord c = ReadContact();
            EXPECT_EQ(std::make_tuple(TrimRight(c.Status), TrimRight(c.Country), TrimRight(c.nPref)),
                      std::make_tuple(TrimRight(e.rec.Status), TrimRight(e.rec.Country), TrimRight(e.rec.nPref)))
                << "record " << e.recNo << " " << e.rec.callSign << " at " << e.rec.zTime;
        }
        ASSERT_TRUE(CloseLogDB());
        EXPECT_EQ(Read("stmlts.txt"), std::string(JFStateMultsText(log, 8, setup).ToUTF8()));
    };
    expectStraight("stored in time order");
    ASSERT_TRUE(Save("VK2LL", "59008", "08:05:00").Stored());   // before every other
    expectStraight("a contact stored out of time order");
}

// The pass reads the stored calls' areas: each call is judged on its own,
// whatever calls met before begin with ("VK9" and "VK0" are not VK areas,
// the prefix a call is operated under decides).
TEST_F(JFSaveTest, EachStoredCallIsJudgedByItsOwnArea)
{
    struct Step {
        const char* call;
        const char* country;   // as stored once every save is done
    };
    const Step steps[] = {
        {"VK9AA", ""},
        {"VK2AA", "VK2 BR  08"},
        {"VK0AB", ""},
        {"VK2AC", ""},   // VK2 held
        {"ZL1AA", ""},
        {"VK5AB/P", "VK5 BR  08"},
        {"VK3AB/VK6", "VK6 BR  08"},
        {"VK3AC", "VK3 BR  08"},
        {"VK7AD", "VK7 BR  08"},
    };
    int minute = 10;
    for (const Step& s : steps) {
        const std::string time = "08:" + std::to_string(minute++) + ":00";
        ASSERT_TRUE(Save(s.call, "59001", time.c_str()).Stored()) << s.call;
    }
    const std::vector<ContactRecord> log = qphatest::StoredLog(folder());
    ASSERT_EQ(log.size(), std::size(steps));
    for (size_t i = 0; i < log.size(); ++i)
        EXPECT_EQ(TrimRight(log[i].Country), steps[i].country) << steps[i].call;
}

TEST_F(JFSaveTest, RefusedEntryStoresNothingAndGivesTheNormalisedText)
{
    const JFSaveVerdict v = Save("VK2AB", "BR12", "08:10:00");
    EXPECT_TRUE(v.Stored());
    EXPECT_EQ(v.normalisedRcvd, "012BR");
    const JFSaveVerdict bad = Save("VK2AB", "5901", "08:11:00");
    EXPECT_FALSE(bad.checked);
    EXPECT_EQ(bad.check.warnMsg, "ERR: Invalid/NO Rcvd Report/serial no/city code!");
    EXPECT_EQ(qphatest::StoredLog(folder()).size(), 1u);
}

TEST_F(JFSaveTest, FailedReportWriteIsTold)
{
    // A folder in the report's place: the file cannot be replaced.
    ASSERT_EQ(0, ::mkdir(dir.file("stmlts.txt").c_str(), 0755));
    const JFSaveVerdict v = Save("VK2AB", "59012", "08:10:00");
    EXPECT_TRUE(v.Stored());
    EXPECT_FALSE(v.reportWritten);
}

}  // namespace
