// Start-up refusals: the built program runs as a child process with its own
// home and working folders; its messages go to a file (TESK_MESSAGE_LOG) so
// the test reads what the operator would have been shown.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <csignal>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "app/instlock.h"
#include "platform/dbase/dbase.h"
#include "store/logdb_testkit.h"
#include "support/ftpserver.h"
#include "support/testutil.h"

namespace {

const std::string Program = std::string(TESK_BINARY_DIR) + "/tesk";

std::string ConfigRecord(const std::string& tag, const std::string& contestName)
{
    std::string rec(2304, '\0');
    rec.replace(0, tag.size(), tag);
    rec.replace(10, 6, "VK3ABC");
    rec.replace(28, contestName.size(), contestName);
    rec.replace(62, 9, "Single Op");
    return rec;
}

class StartupTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!std::getenv("DISPLAY"))
            GTEST_SKIP() << "needs a display";
        if (access(Program.c_str(), X_OK) != 0)
            GTEST_SKIP() << "the program is not built: " << Program;
        home = dir.path() + "/home";
        run = dir.path() + "/run";
        contest = dir.path() + "/contest";
        for (const std::string& d : {home, run, contest})
            testutil::run("mkdir -p '" + d + "'");
        testutil::writeFile(home + "/.Tesk3", "[Config]\ndbPath=" + contest + "\n");
    }

    // Runs the program to its end; returns its exit status (-1 for a signal,
    // 124 when it did not end by itself).
    int Start(const std::string& args = "")
    {
        int rc = 0;
        testutil::run("cd '" + run + "' && HOME='" + home + "' TESK_MESSAGE_LOG='" + dir.path() +
                          "/messages.log' timeout 30 '" + Program + "' " + args +
                          " >/dev/null 2>&1",
                      &rc);
        return rc;
    }

    std::string Messages() { return testutil::readFile(dir.path() + "/messages.log"); }

    // Starts the program on a contest folder (Remembrance Day unless named) and lets it run
    // until its messages hold every one of `shown` and `settled` holds for
    // the folder (the repairs are done), then ends it. False when that did
    // not come about within the program's time (30 s).
    bool RunUntil(const std::vector<std::string>& shown, const std::function<bool()>& settled,
                  const std::string& contestName = "Remembrance Day          ")
    {
        testutil::writeFile(contest + "/Dazizi.CFG", ConfigRecord("Ver3c", contestName));
        const pid_t child = fork();
        if (child < 0)
            return false;
        if (child == 0) {
            const std::string cmd = "cd '" + run + "' && HOME='" + home + "' TESK_MESSAGE_LOG='" + dir.path() +
                                    "/messages.log' exec timeout 30 '" + Program + "' >/dev/null 2>&1";
            execl("/bin/sh", "sh", "-c", cmd.c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
        bool done = false;
        int status = 0;
        for (;;) {
            const std::string m = Messages();
            done = std::all_of(shown.begin(), shown.end(),
                               [&](const std::string& t) { return m.find(t) != std::string::npos; }) &&
                   settled();
            if (done || waitpid(child, &status, WNOHANG) == child)
                break;
            usleep(50 * 1000);
        }
        if (done) {
            kill(child, SIGTERM);
            waitpid(child, &status, 0);
        }
        return done;
    }

    // Lines of the message log other than the missing help book's.
    std::vector<std::string> RepairMessages()
    {
        std::vector<std::string> lines;
        std::istringstream in(Messages());
        for (std::string l; std::getline(in, l);)
            if (l.find("help file") == std::string::npos)
                lines.push_back(l);
        return lines;
    }

    std::vector<long> LogSeqs() { return logdbtest::LiveSeqs(contest + "/Dazizi.DBF"); }
    std::vector<long> MirrorSeqs() { return logdbtest::LiveSeqs(contest + "/TeskBck.DBF"); }

    testutil::TempDir dir;
    std::string home, run, contest;
};

}  // namespace

TEST_F(StartupTest, SecondCopyInTheSameFolderIsRefused)
{
    InstanceLock first;
    ASSERT_TRUE(first.Acquire(run + "/Tesk.Loc"));
    int rc = Start();
    EXPECT_NE(rc, 0);
    EXPECT_NE(rc, 124);
    EXPECT_NE(rc, -1);
    EXPECT_EQ(Messages(), "[Diduriv Ide Dode Start Error!] Diduriv Ide Dode is already started!!\n");
}

// A home folder's lock file that cannot be a lock (a folder of that name) is
// no copy already started: the start says the lock cannot be made, naming
// the file and the error, and goes on to open the contest.
TEST_F(StartupTest, HomeLockThatCannotBeMadeIsToldAndTheStartGoesOn)
{
    const std::string lock = run + "/Tesk.Loc";
    ASSERT_EQ(mkdir(lock.c_str(), 0755), 0);
    EXPECT_TRUE(RunUntil({"cannot be made or locked: Is a directory"},
                         [this] { return access((contest + "/TeskLog.Loc").c_str(), F_OK) == 0; }))
        << "the start did not go on to the contest folder\n" << Messages();
    const std::string shown = Messages();
    EXPECT_EQ(shown.find("already started"), std::string::npos) << shown;
    EXPECT_NE(shown.find(lock), std::string::npos) << "the file is not named\n" << shown;
}

TEST_F(StartupTest, RefusedConfigurationsAndLogs)
{
    struct Case {
        const char* what;
        std::string record;
        bool oldLog;
        std::string expected;
    } cases[] = {
        {"record without Ver3", ConfigRecord("Ver2x", "Remembrance Day          "), false,
         "[Tesk Contest Log Start Error!] NOT a Ver 3 Configuration File -- Abort!!\n"},
        {"unknown contest", ConfigRecord("Ver3c", "Mystery Contest"), false,
         "[Tesk Contest Log Start Error!] The specified contest, <Mystery Contest>, is unknown, "
         "\\npossibly a later implementation, that cannot be processed by\\n Tesk Contest Log "
         "(Ver 3.10a)!\\n\\nPlease make sure you are using the latest version of Tesk.\n"},
        {"log of an older revision", ConfigRecord("Ver3c", "Remembrance Day          "), true,
         "[Tesk Contest Log Start Error!] "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testutil::writeFile(contest + "/Dazizi.CFG", c.record);
        testutil::run("rm -f '" + contest + "'/Dazizi.* '" + dir.path() + "/messages.log'");
        testutil::writeFile(contest + "/Dazizi.CFG", c.record);
        if (c.oldLog) {
            // A log whose first field names revision "A".
            CODE4 ctx;
            const FIELD4INFO fields[] = {{"A", 'C', 1, 0, 0}, {"zDate", 'D', 8, 0, 0},
                                         {nullptr, 0, 0, 0, 0}};
            DATA4* d = d4create(&ctx, (contest + "/Dazizi.dbf").c_str(), fields, nullptr);
            ASSERT_NE(d, nullptr);
            d4close(d);
        }
        int rc = Start();
        EXPECT_NE(rc, 0);
        EXPECT_NE(rc, 124);
        EXPECT_NE(rc, -1);
        std::string shown = Messages();
        EXPECT_EQ(shown.compare(0, c.expected.size(), c.expected), 0) << shown;
        EXPECT_EQ(std::count(shown.begin(), shown.end(), '\n'), 1) << shown;
        // The lock went with the program: the next start may take it.
        InstanceLock next;
        EXPECT_TRUE(next.Acquire(run + "/Tesk.Loc"));
    }
}

TEST_F(StartupTest, RejectedCommandLineShowsTheUsage)
{
    int rc = Start("-q");
    EXPECT_NE(rc, 0);
    EXPECT_NE(rc, 124);
    std::string shown = Messages();
    EXPECT_NE(shown.find("reindex log database"), std::string::npos) << shown;
    EXPECT_NE(shown.find("host computer name"), std::string::npos) << shown;
}

// A contest folder holding its log beside another program's "TEMP.DBF" and
// another contest's log named "ToPack.dbf", and no mirror: the program
// starts on its own log, leaves the first alone, keeps the second aside and
// says so once, and makes the mirror.
TEST_F(StartupTest, StrayWorkFilesLeaveTheLogInPlace)
{
    logdbtest::MakeLogIn(contest, 3, 1001, false, "RUN");
    const FIELD4INFO other[] = {{"ITEM", 'C', 20, 0, 0}, {"PRICE", 'N', 8, 2, 0}, {nullptr, 0, 0, 0, 0}};
    std::vector<std::vector<logdbtest::FieldValue>> items;
    for (int i = 0; i < 10; ++i)
        items.push_back({{"ITEM", "part " + std::to_string(i)}, {"PRICE", "2.50"}});
    ASSERT_TRUE(logdbtest::MakeTable(contest + "/TEMP", other, items));
    const std::string temp = testutil::readFile(contest + "/TEMP.DBF");
    testutil::TempDir elsewhere;
    logdbtest::MakeLogIn(elsewhere.path(), 12, 7001, false, "RUN");
    const std::string toPack = testutil::readFile(elsewhere.path() + "/Dazizi.DBF");
    testutil::writeFile(contest + "/ToPack.dbf", toPack);

    const std::vector<long> own = {1001, 1002, 1003};
    ASSERT_TRUE(RunUntil({"ToPack.dbf"}, [&] { return LogSeqs() == own && MirrorSeqs() == own; })) << Messages();
    const std::vector<std::string> shown = RepairMessages();
    ASSERT_EQ(shown.size(), 1u) << Messages();
    EXPECT_EQ(shown[0].rfind("[Tesk Contest Log] The file\\n" + contest + "/ToPack.dbf\\nbeside the contest log", 0), 0u)
        << shown[0];
    EXPECT_EQ(testutil::readFile(contest + "/TEMP.DBF"), temp);
    EXPECT_FALSE(access((contest + "/ToPack.dbf").c_str(), F_OK) == 0);
    EXPECT_TRUE(logdbtest::FolderHolds(contest, toPack));
}

// A log of 0 bytes beside its mirror: kept aside, the log rebuilt from the
// mirror, and the operator told once, where the damaged file went.
TEST_F(StartupTest, DamagedLogIsRebuiltFromTheMirror)
{
    logdbtest::MakeLogIn(contest, 3, 1001, true, "RUN");
    testutil::writeFile(contest + "/Dazizi.DBF", "");
    const std::vector<long> all = {1001, 1002, 1003};
    ASSERT_TRUE(RunUntil({"is damaged"}, [&] { return LogSeqs() == all; })) << Messages();
    const std::vector<std::string> shown = RepairMessages();
    ASSERT_EQ(shown.size(), 1u) << Messages();
    EXPECT_NE(shown[0].find("[Tesk Contest Log] The contest log\\n" + contest + "/Dazizi.DBF\\nis damaged"),
              std::string::npos)
        << shown[0];
    EXPECT_NE(shown[0].find("rebuilt from the backup log"), std::string::npos) << shown[0];
    const std::vector<std::string> kept = logdbtest::KeptFiles(contest);
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_NE(shown[0].find(kept[0]), std::string::npos) << shown[0];
    EXPECT_EQ(MirrorSeqs(), all);
}

// The contests without entry controls open their folder at the start as the
// others do: a log kept only as its mirror is rebuilt there and then, not
// when View Log is first pressed. (Westlakes Cup, which sends no serial, was
// opened by nothing at the start.)
TEST_F(StartupTest, FolderOfAContestWithoutEntryControlsIsRepairedAtTheStart)
{
    for (const char* name : {"Westlakes Cup            ", "Athol Johnson Memrl      ", "National Field Day       "}) {
        SCOPED_TRACE(name);
        testutil::run("rm -f '" + contest + "'/*");
        logdbtest::MakeLogIn(contest, 3, 1001, true, "RUN");
        testutil::run("rm -f '" + contest + "/Dazizi.DBF' '" + contest + "/Dazizi.MDX'");
        const std::vector<long> all = {1001, 1002, 1003};
        EXPECT_TRUE(RunUntil({}, [&] { return access((contest + "/Dazizi.DBF").c_str(), F_OK) == 0 &&
                                             LogSeqs() == all; },
                             name))
            << Messages();
        EXPECT_EQ(MirrorSeqs(), all);
    }
}

// Log and mirror out of step: a contact the mirror lacks is added to it, and
// the one a Recall left in the mirror only is offered back; the message road
// answers No, so it is thrown away from the mirror too.
TEST_F(StartupTest, LogAndMirrorAreBroughtInStep)
{
    logdbtest::MakeLogIn(contest, 4, 1001, true, "RUN");
    LogDbFolder.clear();
    OpenLogDB(contest, "test");
    ASSERT_NE(LogTable, nullptr);
    ASSERT_EQ(d4go(LogTable, 3), r4success);
    d4delete(LogTable);
    ASSERT_TRUE(logdbtest::AddContact("VK9LOG", "20260101", "06:05:00 ", 1005));
    CloseLogDB();
    LogDbFolder.clear();

    const std::vector<long> kept = {1001, 1002, 1004, 1005};
    ASSERT_TRUE(RunUntil({"[QSO Recall] The backup log holds a contact"},
                         [&] { return LogSeqs() == kept && MirrorSeqs() == kept; }))
        << Messages();
    const std::vector<std::string> shown = RepairMessages();
    ASSERT_EQ(shown.size(), 1u) << Messages();
    EXPECT_NE(shown[0].find("VK2RUN"), std::string::npos) << shown[0];
    EXPECT_NE(shown[0].find("Press  Yes  to put it back into the log,  No  to throw it away,"), std::string::npos)
        << shown[0];
}

// Fault guarded against: a log cut short inside its last record lost that
// contact, and the start asked whether to put it back as if a Recall had been
// stopped; the answer No (as Esc and the close box gave) threw it away from
// the mirror too. The repair knows what it cut off: the mirror's copy goes
// back into the log with no question, and the operator is told once, of the
// damaged file kept aside.
TEST_F(StartupTest, ContactCutOffTheLogComesBackFromTheMirror)
{
    logdbtest::MakeLogIn(contest, 3, 1001, true, "RUN");
    const std::string damaged = testutil::readFile(contest + "/Dazizi.DBF").substr(0, 769 + 2 * 190 + 77);
    testutil::writeFile(contest + "/Dazizi.DBF", damaged);

    const std::vector<long> all = {1001, 1002, 1003};
    ASSERT_TRUE(RunUntil({"is damaged"}, [&] { return LogSeqs() == all && MirrorSeqs() == all; })) << Messages();
    const std::vector<std::string> shown = RepairMessages();
    ASSERT_EQ(shown.size(), 1u) << Messages();
    EXPECT_EQ(shown[0].find("QSO Recall"), std::string::npos) << shown[0];
    const std::vector<std::string> kept = logdbtest::KeptFiles(contest);
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_NE(shown[0].find(kept[0]), std::string::npos) << shown[0];
    EXPECT_TRUE(logdbtest::FolderHolds(contest, damaged));
}

// The silent version check at start-up ("/Frame/verchk" Yes): a newer version
// is offered (answered No: start-up goes on); a server that never answers
// holds start-up only for the check's time-out and shows nothing.
TEST_F(StartupTest, VersionCheckAtStartUp)
{
    if (!testutil::FtpServer::Available())
        GTEST_SKIP() << "python3-pyftpdlib is not installed";
    testutil::run("mkdir -p '" + dir.path() + "/ftp/tesk'");
    testutil::writeFile(dir.path() + "/ftp/tesk/version.txt", "3.020\n");
    testutil::FtpServer server;
    ASSERT_TRUE(server.Start(dir.path() + "/ftp", "teskuser", "pw"));
    const std::string config = "[Config]\ndbPath=" + contest + "\n[Frame]\nverchk=Yes\n[VerChk]\n";
    testutil::writeFile(home + "/.Tesk3", config + "Host=127.0.0.1:" + std::to_string(server.port()) +
                                              "\nUser=teskuser\nPassword1=pw\nDirectory=/tesk\n");
    EXPECT_TRUE(RunUntil({"NEW VERSION AVAILABLE!!", "Cannot open Tesk help file!"}, [] { return true; }))
        << Messages();
    EXPECT_NE(Messages().find("[Tesk Contest Log Version Check!] NEW VERSION AVAILABLE!!"), std::string::npos);

    testutil::SilentServer silent;
    ASSERT_GT(silent.port(), 0);
    testutil::writeFile(dir.path() + "/messages.log", "");
    testutil::writeFile(home + "/.Tesk3", config + "Host=127.0.0.1:" + std::to_string(silent.port()) +
                                              "\nUser=teskuser\nPassword1=pw\n");
    EXPECT_TRUE(RunUntil({"Cannot open Tesk help file!"}, [] { return true; })) << Messages();
    EXPECT_EQ(Messages().find("Version Check"), std::string::npos) << Messages();
}
