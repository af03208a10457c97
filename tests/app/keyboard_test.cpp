// The program under a window manager, driven by real X events: it never takes
// the keyboard from another application or from its own dialogs, and a second
// copy's start error box is in front, where Enter answers it.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

#include "../store/logdb_testkit.h"
#include "support/programrun.h"

namespace {

using namespace programrun;

// Samples the active window every quarter second for ms milliseconds; returns
// the first other window seen ("" when it stayed `id` throughout).
std::string StaysActive(const std::string& id, int ms)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (std::chrono::steady_clock::now() < end) {
        const std::string active = ActiveWindow();
        if (active != id)
            return active.empty() ? "(none)" : active + " " + NameOf(active);
        std::this_thread::sleep_for(std::chrono::milliseconds(250));
    }
    return std::string();
}

}  // namespace

// Regression: every idle pass gave an entry field the focus, and the toolkit
// activates a window to focus one of its fields: another application brought
// to the front lost the keyboard to the logger within a second.
TEST_F(ProgramRun, AnotherApplicationKeepsTheKeyboard)
{
    if (!testutil::haveProgram("xterm"))
        GTEST_SKIP() << "xterm is not installed (scripts/install-deps.sh)";
    StartProgram();
    others.push_back(std::make_unique<testutil::Child>(
        std::vector<std::string>{"xterm", "-title", "OtherApp", "-geometry", "60x10+500+500"}));
    ASSERT_TRUE(testutil::waitFor(testutil::PatienceMs, [] { return !WindowNamed("OtherApp").empty(); }));
    const std::string other = WindowNamed("OtherApp");
    Activate(other);
    EXPECT_EQ(StaysActive(other, 10000), "") << "the logger took the keyboard";

    // Back in the logger, the keyboard goes to the call field: a contact typed
    // there is logged.
    Activate(frameWindow());
    Type("VK3ABC 59012", 30);
    Key("Return");
    // F1 opens the help window in front, and it keeps the keyboard past the
    // few seconds after which the focus would return to the entry fields.
    Key("F1");
    ASSERT_TRUE(testutil::waitFor(testutil::PatienceMs, [] { return NameOf(ActiveWindow()).find("Help") != std::string::npos; }))
        << NameOf(ActiveWindow());
    const std::string help = ActiveWindow();
    EXPECT_EQ(StaysActive(help, 7000), "") << "the logger took the keyboard from its help window";
    // All of it on the screen (1280 x 1024).
    const std::string g = testutil::output("xdotool getwindowgeometry --shell " + help);
    auto value = [&g](const std::string& key) {
        const size_t at = g.find(key + "=");
        return at == std::string::npos ? -1 : std::atoi(g.c_str() + at + key.size() + 1);
    };
    EXPECT_GE(value("X"), 0) << g;
    EXPECT_GE(value("Y"), 0) << g;
    EXPECT_LE(value("X") + value("WIDTH"), 1280) << g;
    EXPECT_LE(value("Y") + value("HEIGHT"), 1024) << g;
    Key("alt+F4");
    CloseProgram();

    const auto log = logdbtest::LiveRecords(logdbtest::ReadDbf(LogPath()));
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].substr(44, 12), "VK3ABC      ");
    EXPECT_EQ(log[0].substr(81, 3), "012");
}

// Regression: the running copy took the keyboard back from the second copy's
// message, which stayed behind the frame where no key reached it.
TEST_F(ProgramRun, SecondCopysStartErrorIsInFrontAndEnterAnswersIt)
{
    StartProgram();
    auto second = Start();
    ASSERT_TRUE(testutil::waitFor(testutil::PatienceMs, [] {
        return !WindowNamed("Diduriv Ide Dode Start Error").empty();
    })) << "no start error box";
    const std::string box = WindowNamed("Diduriv Ide Dode Start Error");
    ASSERT_TRUE(testutil::waitFor(testutil::PatienceMs, [&box] { return ActiveWindow() == box; }))
        << "active: " << NameOf(ActiveWindow());
    EXPECT_EQ(StaysActive(box, 3000), "");
    Key("Return");
    int status = 0;
    ASSERT_TRUE(second->waitExit(10000, &status)) << "Enter did not answer the box";
    EXPECT_NE(status, 0);
    // The first copy runs on.
    EXPECT_TRUE(program->running());
    CloseProgram();
}
