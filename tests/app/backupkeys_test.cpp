// A backup run in the built program, asked for each way the operator has (F9,
// a click on "B/Up <F9>", the period falling due), with contacts typed as
// real X keys at once after it and a couple of seconds later: the entry keeps
// the keyboard through the run, every key reaches its field in order, and
// the run's copies are in the backup folder. Backups set up (found at the
// start, or saved in the Backup dialog) run at their period without a first
// F9, B/Up in their colour.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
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

// ---- Backups in force from the start ----------------------------------------

class BackupsFromTheStart : public WithContestLog<ProgramWithControls> {
protected:
    void SetUp() override
    {
        WithContestLog<ProgramWithControls>::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        if (access(ShiftedClockLibrary, R_OK) != 0)
            GTEST_SKIP() << "needs libfaketime (scripts/install-deps.sh)";
        usb = dir.path() + "/usb";
        testutil::run("mkdir -p '" + usb + "'");
        clockFile = dir.path() + "/clock.rc";
        testutil::writeFile(clockFile, "+0\n");
    }

    bool InBackup(const std::string& name) const { return !file4::findIgnoreCase(usb + "/" + name).empty(); }

    // The share of B/Up's pixels that are the green of automatic backups, or
    // the cyan of manual ones (0 when the button is not shown).
    double GreenShareOfBUp() { return ShareOfBUp([](int r, int g, int b) { return g > 180 && r < 100 && b < 100; }); }
    double CyanShareOfBUp() { return ShareOfBUp([](int r, int g, int b) { return g > 180 && b > 180 && r < 100; }); }
    template <class Colour>
    double ShareOfBUp(Colour colour)
    {
        a11y::Control button;
        for (const a11y::Control& c : a11y::ControlsOf(program->pid()))
            if (c.role == "push button" && c.showing && c.name == "B/Up <F9>")
                button = c;
        if (button.w <= 4 || button.h <= 4)
            return 0;
        const ScreenArea area = ReadScreen(button.x + 2, button.y + 2, button.w - 4, button.h - 4);
        if (area.empty())
            return 0;
        int green = 0;
        for (int y = 0; y < area.h; ++y)
            for (int x = 0; x < area.w; ++x) {
                int r = 0, g = 0, b = 0;
                area.at(x, y, &r, &g, &b);
                if (colour(r, g, b))
                    ++green;
            }
        return double(green) / double(area.w * area.h);
    }

    // The program's clock moved to three seconds before its next
    // five-minute mark.
    void ClockToTheNextMark() const
    {
        long ahead = 300 - long(std::time(nullptr)) % 300 - 3;
        if (ahead <= 0)
            ahead += 300;
        testutil::writeFile(clockFile, "+" + std::to_string(ahead) + "\n");
    }
    // True once a backup at the next mark has copied the configuration.
    bool BackupAtTheNextMark()
    {
        ClockToTheNextMark();
        return testutil::waitFor(testutil::PatienceMs, [this] { return InBackup("Dazizi.CFG"); });
    }

    std::string usb, clockFile;
};

// Regression: the set-up read backup.txt only while a period was already in
// force, which it never is at a start: a folder set for automatic backups
// every five minutes had no backup at the marks, and B/Up stood plain, until
// F9 or B/Up was pressed once. The settings are in force from the start.
TEST_F(BackupsFromTheStart, TheSettingsFoundAtTheStartRunAtThePeriod)
{
    testutil::writeFile(contest + "/backup.txt", usb + "\n5 Mins\nAutomatic\nnone\n");
    StartWithControlsByName(ShiftedClockEnv(clockFile));
    if (HasFatalFailure() || IsSkipped())
        return;
    EXPECT_TRUE(testutil::waitFor(testutil::PatienceMs, [this] { return GreenShareOfBUp() > 0.3; }))
        << "B/Up is not green from the start";
    EXPECT_FALSE(InBackup("Dazizi.CFG")) << "a backup ran before its period";
    EXPECT_TRUE(BackupAtTheNextMark()) << "no backup ran at the period's mark";
    CloseProgram();
}

// The manual setting's reminder was stopped the same way: B/Up stood plain
// and the period never greyed it. It is cyan from the start and greys at
// the mark, and no copy is made until the operator asks for one.
TEST_F(BackupsFromTheStart, TheManualReminderGreysTheButtonAtThePeriod)
{
    testutil::writeFile(contest + "/backup.txt", usb + "\n5 Mins\nManual\nnone\n");
    StartWithControlsByName(ShiftedClockEnv(clockFile));
    if (HasFatalFailure() || IsSkipped())
        return;
    ASSERT_TRUE(testutil::waitFor(testutil::PatienceMs, [this] { return CyanShareOfBUp() > 0.3; }))
        << "B/Up is not cyan from the start";
    ClockToTheNextMark();
    EXPECT_TRUE(testutil::waitFor(testutil::PatienceMs, [this] { return CyanShareOfBUp() < 0.05; }))
        << "the period's mark did not grey B/Up";
    EXPECT_FALSE(InBackup("Dazizi.CFG")) << "a manual setting's period made a copy";
    Key("F9");
    EXPECT_TRUE(testutil::waitFor(testutil::PatienceMs, [this] { return InBackup("Dazizi.CFG"); }))
        << "F9 made no copy";
    CloseProgram();
}

// Regression: the settings saved in the Backup dialog were not in force
// either: automatic backups every five minutes, saved there, made no copy
// at the marks that followed, and B/Up stood plain.
TEST_F(BackupsFromTheStart, TheSettingsSavedInTheDialogRunAtThePeriod)
{
    StartWithControlsByName(ShiftedClockEnv(clockFile));
    if (HasFatalFailure() || IsSkipped())
        return;
    PressInFrame("Config");
    ASSERT_FALSE(WaitForWindow("Contest Configuration").empty()) << "the configuration dialog did not open";
    PressInDialog("Backup");
    ASSERT_FALSE(WaitForWindow("Backup Configuration").empty()) << "the Backup dialog did not open";
    // The dialog's one text field: the backup folder.
    const std::string geometry =
        testutil::output("xdotool getwindowgeometry --shell " + WindowNamed("Backup Configuration"));
    const auto value = [&geometry](const std::string& name) {
        const size_t at = geometry.find(name + "=");
        return at == std::string::npos ? -1 : std::atoi(geometry.c_str() + at + name.size() + 1);
    };
    const int left = value("X"), top = value("Y"), right = left + value("WIDTH"), bottom = top + value("HEIGHT");
    a11y::Control folder;
    for (const a11y::Control& c : a11y::ControlsOf(program->pid()))
        if (c.role == "text" && c.showing && c.singleLine && c.x >= left && c.y >= top && c.x + c.w <= right &&
            c.y + c.h <= bottom)
            folder = c;
    ASSERT_GT(folder.w, 0) << "the Backup dialog shows no folder field";
    testutil::run("xdotool mousemove " + std::to_string(folder.centreX()) + " " + std::to_string(folder.centreY()) +
                  " click 1");
    Key("ctrl+a");
    Type(usb, 10);
    for (const char* item : {"5 Mins", "Automatic"}) {
        const a11y::Control c = Find("radio button", item);
        testutil::run("xdotool mousemove " + std::to_string(c.centreX()) + " " + std::to_string(c.centreY()) +
                      " click 1");
        EXPECT_TRUE(testutil::waitFor(testutil::PatienceMs, [&] { return Find("radio button", item).checked; }))
            << item << " was not chosen";
    }
    PressInDialog("Save");
    ASSERT_TRUE(WaitGone("Backup Configuration")) << "the Backup dialog did not close";
    ASSERT_TRUE(WaitGone("Contest Configuration")) << "the configuration dialog did not close";
    ASSERT_EQ(testutil::readFile(contest + "/backup.txt"), usb + "\n5 Mins\nAutomatic\nbell\n");

    EXPECT_TRUE(testutil::waitFor(testutil::PatienceMs, [this] { return GreenShareOfBUp() > 0.3; }))
        << "B/Up is not green once the settings were saved";
    EXPECT_TRUE(BackupAtTheNextMark()) << "no backup ran at the period's mark";
    CloseProgram();
}

}  // namespace
