// A backup run in the built program, asked for each way the operator has (F9,
// a click on "B/Up <F9>", the period falling due), with contacts typed as
// real X keys at once after it and a couple of seconds later: the entry keeps
// the keyboard through the run, every key reaches its field in order, and
// the run's copies are in the backup folder.
#include <gtest/gtest.h>

#include <chrono>
#include <ctime>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include <unistd.h>
#include <utime.h>

#include "support/dbfread.h"
#include "support/programcontrols.h"
#include "support/programlog.h"

namespace {

using namespace programrun;

enum class AskedBy { F9, Click, Period };

struct BackupCase {
    const char* name;
    AskedBy by;
};

void PrintTo(const BackupCase& c, std::ostream* os)
{
    *os << c.name;
}

class BackupKeys : public WithContestLog<ProgramWithControls>,
                   public ::testing::WithParamInterface<BackupCase> {
protected:
    void SetUp() override
    {
        WithContestLog<ProgramWithControls>::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        usb = dir.path() + "/usb";
        testutil::run("mkdir -p '" + usb + "'");
        testutil::writeFile(contest + "/backup.txt", usb + "\n5 Mins\nAutomatic\nnone\n");
    }

    bool InBackup(const std::string& name) const { return !file4::findIgnoreCase(usb + "/" + name).empty(); }

    // The contest configuration's time on the disk set `ahead` seconds past
    // now: the next run copies it again (keeping the copy before as
    // Dazizi.CFK), which tells the test that it ran.
    void ChangeConfiguration(int ahead) const
    {
        const std::string cfg = file4::findIgnoreCase(contest + "/Dazizi.CFG");
        utimbuf t{};
        t.actime = t.modtime = std::time(nullptr) + ahead;
        ASSERT_EQ(utime(cfg.c_str(), &t), 0) << cfg;
    }

    // The program's clock, `seconds` past the real one from the next second on.
    void ShiftClock(long seconds) const { testutil::writeFile(clockFile, "+" + std::to_string(seconds) + "\n"); }

    // Asks for a backup as the case does and waits until it has run.
    void RunBackup()
    {
        switch (GetParam().by) {
        case AskedBy::F9:
            Key("F9");
            break;
        case AskedBy::Click:
            PressInFrame("B/Up <F9>");
            break;
        case AskedBy::Period: {
            // The period is read at the first backup asked for; the clock is
            // then moved to three seconds before the next five minutes.
            Key("F9");
            ASSERT_TRUE(testutil::waitFor(testutil::PatienceMs, [this] { return InBackup("Dazizi.CFG"); }))
                << "the backup asked for with F9 did not run";
            ChangeConfiguration(100);
            if (HasFatalFailure())
                return;
            long ahead = 300 - long(std::time(nullptr)) % 300 - 3;
            if (ahead <= 0)
                ahead += 300;
            ShiftClock(ahead);
            ASSERT_TRUE(testutil::waitFor(testutil::PatienceMs, [this] { return InBackup("Dazizi.CFK"); }))
                << "no backup ran when the period fell due";
            return;
        }
        }
        ASSERT_TRUE(testutil::waitFor(testutil::PatienceMs, [this] { return InBackup("Dazizi.CFG"); }))
            << "the backup did not run";
    }

    std::string usb;
    std::string clockFile;
};

// Regression: the run stood behind an application-modal progress box. The
// box took the keyboard, and once it was gone no field had it for about five
// seconds (until the frame's focus return), F5 and F7 not bringing it back:
// a call typed then was lost, and its exchange went into the call field.
// The notice of the run now never takes the keyboard; what is typed during
// and after the run reaches the fields in order.
TEST_P(BackupKeys, ContactsTypedAtOnceAndLaterAreLogged)
{
    const BackupCase& c = GetParam();
    std::vector<std::string> env;
    if (c.by == AskedBy::Period) {
        if (access(ShiftedClockLibrary, R_OK) != 0)
            GTEST_SKIP() << "needs libfaketime (scripts/install-deps.sh)";
        clockFile = dir.path() + "/clock.rc";
        ShiftClock(0);
        env = ShiftedClockEnv(clockFile);
    }
    if (c.by == AskedBy::Click)
        StartWithControlsByName();
    else
        StartProgram(env);
    if (HasFatalFailure() || IsSkipped())
        return;
    RunBackup();
    if (HasFatalFailure())
        return;
    Type("VK3ABC 59012", 20);
    Key("Return");
    std::this_thread::sleep_for(std::chrono::seconds(2));
    Type("VK4XYZ 59013", 20);
    Key("Return");
    ASSERT_TRUE(testutil::waitFor(testutil::PatienceMs, [this] { return LogContacts() >= 2; }))
        << "the contacts typed after the backup were not both logged";
    CloseProgram();

    const auto log = dbfread::ReadWithDbfread(LogPath());
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[0].at("callSign"), "VK3ABC");
    EXPECT_EQ(log[0].at("nmbRcvd"), "012");
    EXPECT_EQ(log[1].at("callSign"), "VK4XYZ");
    EXPECT_EQ(log[1].at("nmbRcvd"), "013");
    for (const char* copy : {"Dazizi.CFG", "DAZIZI.DBF"})
        EXPECT_TRUE(InBackup(copy)) << copy << " is not in the backup folder";
}

INSTANTIATE_TEST_SUITE_P(EachWay, BackupKeys,
                         ::testing::Values(BackupCase{"F9", AskedBy::F9}, BackupCase{"ClickOnBUp", AskedBy::Click},
                                           BackupCase{"PeriodFallingDue", AskedBy::Period}),
                         [](const ::testing::TestParamInfo<BackupCase>& info) { return std::string(info.param.name); });

}  // namespace
