// A second copy of the built program started from another home folder over
// the contest folder a first copy has open (two home folders, one contest
// folder on a shared disk).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../store/logdb_testkit.h"
#include "support/programlog.h"
#include "support/programrun.h"

namespace {

using namespace programrun;

class SecondCopy : public WithContestLog<ProgramRun> {};

std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    size_t at = 0;
    while (at < text.size()) {
        const size_t end = text.find('\n', at);
        lines.push_back(text.substr(at, end == std::string::npos ? std::string::npos : end - at));
        at = end == std::string::npos ? text.size() : end + 1;
    }
    return lines;
}

}  // namespace

// Regression: the second copy showed the table library's "The table is in
// use (exclusive access refused)" and "Unknown database revision! Aborting!"
// three times over, then a main window with no contacts and serial 1 whose
// every key raised the boxes again. It now says once, in the program's
// words, that another copy has the contest log, and ends; the first copy
// goes on logging into its log.
TEST_F(SecondCopy, SaysTheLogIsInUseAndEndsLeavingTheFirstCopyLogging)
{
    logdbtest::MakeLogIn(contest, 20, 1001, true, "RUN");
    ASSERT_EQ(LogContacts(), 20u);
    StartProgram();

    const std::string home2 = dir.path() + "/home2", run2 = dir.path() + "/run2";
    testutil::run("mkdir -p '" + home2 + "' '" + run2 + "'");
    int rc = 0;
    testutil::run("bash '" + testutil::sourceDir() + "/scripts/prepare-home.sh' '" + std::string(TESK_BINARY_DIR) +
                      "' '" + run2 + "' >/dev/null 2>&1",
                  &rc);
    ASSERT_EQ(rc, 0) << "prepare-home.sh";
    testutil::writeFile(home2 + "/.Tesk3", "[Config]\ndbPath=" + contest + "\n");
    const std::string messages = dir.path() + "/second.messages";
    testutil::Child second({Program()},
                           {"HOME=" + home2, "NO_AT_BRIDGE=1", "GTK_A11Y=none", "DBUS_SESSION_BUS_ADDRESS=disabled:",
                            "TESK_MESSAGE_LOG=" + messages},
                           run2, dir.path() + "/second.out");
    int status = 0;
    const bool ended = second.waitExit(20000, &status);
    EXPECT_TRUE(ended) << "the second copy went on with the contest\n" << StillRunningReport(second.pid());

    const std::vector<std::string> said = Lines(testutil::readFile(messages));
    ASSERT_EQ(said.size(), 1u) << testutil::readFile(messages);
    EXPECT_NE(said[0].find("is in use by another copy of Tesk"), std::string::npos) << said[0];
    EXPECT_NE(said[0].find(contest), std::string::npos) << said[0];

    // The first copy has its log as it was and logs on.
    Activate(frameWindow());
    Type("VK3ABC 59012\n", 30);
    EXPECT_TRUE(testutil::waitFor(10000, [this] { return LogContacts() == 21; })) << "the first copy did not log";
    CloseProgram();
    EXPECT_EQ(LogContacts(), 21u);
}
