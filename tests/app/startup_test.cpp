// Start-up refusals: the built program runs as a child process with its own
// home and working folders; its messages go to a file (TESK_MESSAGE_LOG) so
// the test reads what the operator would have been shown.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

#include "app/instlock.h"
#include "platform/dbase/dbase.h"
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
