// The program killed during a Recall and started again, as an operator meets
// it: two contacts logged, the last recalled (F2), the program killed
// (SIGKILL). Each start asks whether to put the recalled contact back ("QSO
// Recall"); every answer, by key or by the close box, leaves the program
// running with its displays drawn, and the log as the answer says.
#include <gtest/gtest.h>

#include <csignal>
#include <functional>
#include <string>

#include "../store/logdb_testkit.h"
#include "support/a11ytree.h"
#include "support/programlog.h"
#include "support/programrun.h"

namespace {

using namespace programrun;

// One answer to the question, and the contacts in the log and its mirror
// afterwards.
struct Answer {
    const char* how;
    const char* key;
    size_t logAfter, mirrorAfter;
};

class PutBackAtStart : public WithContestLog<ProgramRun>, public ::testing::WithParamInterface<Answer> {
protected:
    // Logs two contacts, recalls the second and kills the program; the
    // contest folder so left is kept in `killed`.
    void KillDuringRecallKeepingTheFolder()
    {
        KillDuringRecall();
        if (HasFatalFailure())
            return;
        ASSERT_EQ(MirrorContacts(), 2u);
        killed = dir.path() + "/killed";
        testutil::run("cp -a '" + contest + "' '" + killed + "'");
    }

    // Puts the killed program's folder back in place and starts the program
    // on it; returns the question's window once it is the active window with
    // the keyboard ("" when it never came so).
    std::string StartOnKilledFolder()
    {
        testutil::run("rm -rf '" + contest + "' && cp -a '" + killed + "' '" + contest + "'");
        program = Start(a11y::SharedBus().programEnv());
        std::string box;
        const bool inFront = testutil::waitFor(30000, [&box] {
            box = WindowNamed("QSO Recall");
            return !box.empty() && ActiveWindow() == box && FocusWindow() == box;
        });
        return inFront ? box : std::string();
    }

    // Whether the summary beside the logging grid, which the frame's refresh
    // writes as it draws the grid, counts `n` contacts (read from the
    // program's accessibility tree).
    bool SummaryCounts(size_t n) const
    {
        const std::string count = " " + std::to_string(n) + " ";
        for (const a11y::Control& c : a11y::ControlsOf(program->pid()))
            if (c.role == "label" && c.name.rfind("QSOs", 0) == 0 && (c.name + " ").find(count) != std::string::npos)
                return true;
        return false;
    }

    std::string killed;
};

}  // namespace

// Regression: the idle refresh drew the logging grid on a panel that was
// destroyed while the question waited for its answer; the program ended with
// SIGSEGV within seconds of most answers. Each answer is given on two starts.
TEST_P(PutBackAtStart, TheAnswerLeavesTheProgramRunning)
{
    const Answer& a = GetParam();
    if (!testutil::haveProgram("dbus-daemon"))
        GTEST_SKIP() << "needs dbus-daemon (scripts/install-deps.sh)";
    ASSERT_TRUE(a11y::SharedBus().up()) << "the test's session bus did not start";
    if (!a11y::Available())
        GTEST_SKIP() << "needs the accessibility library libatspi (scripts/install-deps.sh)";
    KillDuringRecallKeepingTheFolder();
    if (HasFatalFailure())
        return;
    constexpr int Rounds = 2;
    for (int round = 0; round < Rounds; ++round) {
        SCOPED_TRACE(std::string("answered by ") + a.how + ", round " + std::to_string(round + 1));
        const std::string box = StartOnKilledFolder();
        ASSERT_FALSE(box.empty()) << "no \"QSO Recall\" question in front with the keyboard\n"
                                  << StillRunningReport(program->pid());
        // The window manager closes the window it has made active (Alt+F4,
        // as the close box): the box is made active through it first.
        Activate(box);
        ASSERT_TRUE(AnswerQuestion(box, a.key)) << "the question lost the keyboard";
        ASSERT_TRUE(testutil::waitFor(testutil::PatienceMs, [] { return WindowNamed("QSO Recall").empty(); }))
            << "the key did not answer the question\n" << StillRunningReport(program->pid());
        // The refresh that asked goes on to draw the logging grid, and others
        // follow: the refresh is seen through, then the frame logs the next
        // contact typed and its refresh is seen through too. A program that
        // ends on the way is caught however late the refresh comes.
        auto endedOr = [this](const std::function<bool()>& state) {
            return testutil::waitFor(30000, [&] { return !program->running() || state(); });
        };
        endedOr([this, &a] {
            const std::string frame = frameWindow();
            return !frame.empty() && ActiveWindow() == frame && FocusWindow() == frame && SummaryCounts(a.logAfter);
        });
        if (program->running()) {
            Type("VK5ABC 59014\n", 30);
            endedOr([this, &a] { return LogContacts() == a.logAfter + 1 && SummaryCounts(a.logAfter + 1); });
        }
        if (!program->running()) {
            int status = 0;
            program->waitExit(0, &status);
            program.reset();
            FAIL() << "the program ended (status " << status << ")";
        }
        ASSERT_TRUE(SummaryCounts(a.logAfter + 1) && LogContacts() == a.logAfter + 1)
            << "the frame did not log and show the next contact\n" << StillRunningReport(program->pid());
        CloseProgram();
        program.reset();
        EXPECT_EQ(LogContacts(), a.logAfter + 1);
        EXPECT_EQ(MirrorContacts(), a.mirrorAfter + 1);
    }
}

INSTANTIATE_TEST_SUITE_P(EachAnswer, PutBackAtStart,
                         ::testing::Values(Answer{"Esc", "Escape", 1, 2}, Answer{"Cancel", "alt+c", 1, 2},
                                           Answer{"the close box", "alt+F4", 1, 2},
                                           Answer{"Yes", "alt+y", 2, 2}, Answer{"No", "alt+n", 1, 1}),
                         [](const ::testing::TestParamInfo<Answer>& info) {
                             const std::string how = info.param.how;
                             return how == "the close box" ? std::string("CloseBox") : how;
                         });
