// Recall Last (F2) in the built program, with contacts typed as real X keys
// while the program's clock stands still (libfaketime), so that every
// contact shares one second: F2 takes back the contact logged last, and the
// serials sent after its re-log are never ones already sent to a contact in
// the log. The log is read back with the independent dBASE reader.
#include <gtest/gtest.h>

#include <ctime>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <unistd.h>

#include "support/dbfread.h"
#include "support/programcontrols.h"
#include "support/programlog.h"

namespace {

using namespace programrun;

class RecallLastRun : public WithContestLog<ProgramWithControls> {
protected:
    // Starts Jock White (one serial sequence per band) from New Zealand on
    // 80 m in phone, the program's clock stopped at the test's now.
    void StartJockWhite()
    {
        if (access(ShiftedClockLibrary, R_OK) != 0)
            GTEST_SKIP() << "needs libfaketime (scripts/install-deps.sh)";
        CnfgRec rec = rdconfig::ForContest(ContestCode::JW, "ZL2XYZ", "Phone / 80m & 40m", " 80 m ", "SSB");
        rec.ownInZL = 1;
        rec.nzBranch = 5;
        ASSERT_TRUE(rdconfig::Write(wxString::FromUTF8(contest.c_str()), rec));
        contestName = "Jock White Mem FD";
        // An absolute time in the clock file stops the clock there.
        const std::time_t now = std::time(nullptr);
        struct tm local {};
        localtime_r(&now, &local);
        char stopped[32];
        std::strftime(stopped, sizeof stopped, "%Y-%m-%d %H:%M:%S\n", &local);
        const std::string clockFile = dir.path() + "/clock.rc";
        testutil::writeFile(clockFile, stopped);
        StartWithControlsByName(ShiftedClockEnv(clockFile));
    }

    std::vector<std::map<std::string, std::string>> Log() const
    {
        const std::string log = LogPath();
        return log.empty() ? std::vector<std::map<std::string, std::string>>() : dbfread::ReadWithDbfread(log);
    }
    static std::string Calls(const std::vector<std::map<std::string, std::string>>& log)
    {
        std::string calls;
        for (const auto& rec : log)
            calls += "[" + rec.at("callSign") + " " + rec.at("nmbSent") + "]";
        return calls;
    }
};

// Regression: Jock White's F2 looked for the newest contact on the band by
// its date and time, and of two contacts in one second it took the earlier:
// ZL1JJJ came back into the fields and out of the log while ZL1AAA, logged
// last, stayed. The re-log then sent ZL1JJJ's serial again and set the
// serial back, so that the next contact was sent the serial already sent to
// ZL1AAA. Every contest's F2 takes the last contact logged (the largest
// Seq) back, whatever time its neighbours share.
TEST_F(RecallLastRun, F2TakesTheLastLoggedBackWhenTwoShareASecond)
{
    StartJockWhite();
    if (HasFatalFailure() || IsSkipped())
        return;
    Type("ZL1JJJ 59013/23\nZL1AAA 59014/23\n", 12);
    ASSERT_TRUE(testutil::waitFor(testutil::PatienceMs, [this] { return LogContacts() == 2; }))
        << "the two contacts were not logged";

    Key("F2");
    ASSERT_TRUE(testutil::waitFor(testutil::PatienceMs, [this] { return LogContacts() == 1; }))
        << "Recall Last did not run";
    std::vector<std::string> fields;
    EXPECT_TRUE(testutil::waitFor(testutil::PatienceMs, [&] {
        fields = EntryTexts();
        return !fields.empty() && fields.front() == "ZL1AAA";
    })) << "the fields hold " << (fields.empty() ? std::string() : fields.front()) << " in place of ZL1AAA";
    const auto during = Log();
    ASSERT_EQ(during.size(), 1u);
    EXPECT_EQ(during[0].at("callSign"), "ZL1JJJ") << "the contact before the last was taken out";

    // The recalled contact logged again, then the next contact.
    Key("F7");
    Key("Return");
    ASSERT_TRUE(testutil::waitFor(testutil::PatienceMs, [this] { return LogContacts() == 2; }))
        << "the recalled contact was not logged again";
    Type("ZL2BBB 59015/23\n", 12);
    ASSERT_TRUE(testutil::waitFor(testutil::PatienceMs, [this] { return LogContacts() == 3; }))
        << "the next contact was not logged";
    CloseProgram();

    const auto log = Log();
    ASSERT_EQ(log.size(), 3u) << Calls(log);
    std::set<std::string> sent;
    for (const auto& rec : log)
        EXPECT_TRUE(sent.insert(rec.at("nmbSent")).second)
            << rec.at("callSign") << " was sent a serial already sent: " << Calls(log);
    std::map<std::string, std::string> serialOf;
    for (const auto& rec : log)
        serialOf[rec.at("callSign")] = rec.at("nmbSent");
    EXPECT_EQ(serialOf["ZL1JJJ"], "001") << Calls(log);
    EXPECT_EQ(serialOf["ZL1AAA"], "002") << Calls(log);
    EXPECT_EQ(serialOf["ZL2BBB"], "003") << Calls(log);
}

}  // namespace
