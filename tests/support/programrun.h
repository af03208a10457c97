#pragma once
// The built program run as the operator runs it: its home folder prepared by
// the README's set-up script, a Remembrance Day contest configured, a window
// manager on the test program's own X server, and keys typed as real X events
// (xdotool). The tests read what the program shows through the window manager
// (the active window) and what it stores from its log files.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include "app/kit/keyhandover_rules.h"
#include "platform/dbase/dbase.h"
#include "support/rdconfig.h"
#include "support/testutil.h"
#include "support/xdisplay.h"

namespace programrun {

// The C library's clock shifted for the program alone (Debian's libfaketime),
// by the offset the file clockFile holds ("+seconds"), read again every
// second: the library, and the environment that starts the program so.
inline const char* const ShiftedClockLibrary = "/usr/lib/x86_64-linux-gnu/faketime/libfaketime.so.1";
inline std::vector<std::string> ShiftedClockEnv(const std::string& clockFile)
{
    return {std::string("LD_PRELOAD=") + ShiftedClockLibrary, "FAKETIME_TIMESTAMP_FILE=" + clockFile,
            "FAKETIME_CACHE_DURATION=1", "FAKETIME_DONT_FAKE_MONOTONIC=1", "NO_FAKE_STAT=1"};
}

inline const std::string& Program()
{
    static const std::string p = std::string(TESK_BINARY_DIR) + "/tesk";
    return p;
}

// The id of the first window whose name holds `name` ("" when none), of a
// program other than the test itself. xdotool reads the name of every window
// on the server, and a window destroyed while it walks them (a dialog
// closing, a program ending) stops it with an X error and nothing printed:
// that is no answer, so the walk is made again until one ends without an
// error. The test's own windows are passed over: a message box an earlier
// test of this process showed stays on the server, hidden and with its
// name, until the toolkit deletes it at an idle time, and that time may
// not come before the program under test shows a box of the same name.
inline std::string WindowNamed(const std::string& name)
{
    std::string out;
    for (int walk = 0; walk < 50; ++walk) {
        out = testutil::output("xdotool search --name '" + name + "' 2>&1");
        if (out.find("X Error") == std::string::npos)
            break;
    }
    const std::string self = std::to_string(getpid());
    for (size_t at = 0; at < out.size();) {
        const size_t end = std::min(out.find('\n', at), out.size());
        const std::string id = out.substr(at, end - at);
        at = end + 1;
        if (id.empty() || id.find_first_not_of("0123456789") != std::string::npos)
            return std::string();
        if (testutil::output("xdotool getwindowpid " + id + " 2>/dev/null") != self)
            return id;
    }
    return std::string();
}
inline std::string ActiveWindow() { return testutil::output("xdotool getactivewindow 2>/dev/null"); }
// The top-level window that has the X keyboard focus: the one typed keys go to.
inline std::string FocusWindow() { return testutil::output("xdotool getwindowfocus 2>/dev/null"); }
inline std::string NameOf(const std::string& id)
{
    return testutil::output("xdotool getwindowname " + id + " 2>/dev/null");
}
// Asks the window manager to make the window active and waits until it is
// (xdotool's own wait, --sync, gives up after a fixed number of looks).
inline void Activate(const std::string& id)
{
    testutil::run("xdotool windowactivate " + id + " >/dev/null 2>&1");
    testutil::waitFor(testutil::PatienceMs, [&id] { return ActiveWindow() == id; });
}
// Types text into the window that has the keyboard, one key every gapMs.
inline void Type(const std::string& text, int gapMs)
{
    testutil::run("xdotool type --delay " + std::to_string(gapMs) + " '" + text + "'");
}
inline void Key(const std::string& key) { testutil::run("xdotool key " + key); }

// How long a question box (Yes/No, Cancel) has had the keyboard before a key
// answers it: the program takes no key typed sooner (on the display's clock,
// nor any key of a run of keys begun by then) as an answer. The margin
// covers the test's own looks at the display.
constexpr int QuestionReadMs = QuestionKeys::ReadMs + 200;

// Answers a question box as an operator does: waits until the top-level
// window `box` has the keyboard, then until it has had it for the read time
// (counted from when the test saw it have it, which is after it got it), and
// types `keys`. False, with nothing typed, when the box did not have the
// keyboard that long.
inline bool AnswerQuestion(const std::string& box, const std::string& keys)
{
    if (box.empty() || !testutil::waitFor(testutil::PatienceMs, [&box] { return FocusWindow() == box; }))
        return false;
    const auto seen = std::chrono::steady_clock::now();
    if (!testutil::waitFor(testutil::PatienceMs, [&box, seen] {
            return FocusWindow() == box &&
                   std::chrono::steady_clock::now() - seen >= std::chrono::milliseconds(QuestionReadMs);
        }))
        return false;
    Key(keys);
    return true;
}

// A box of the program in front after a press whose step asks questions on
// its way: each of `questions` that comes in front is answered with Return
// (its default, Yes) until a window named one of `boxes` is in front (at
// most 15 s). Its name and id (both "" when none came).
struct FrontBox {
    std::string name, id;
};
inline FrontBox BoxAfterQuestions(const std::vector<std::string>& questions, const std::vector<std::string>& boxes)
{
    FrontBox front;
    testutil::waitFor(15000, [&] {
        for (const std::string& question : questions) {
            const std::string id = WindowNamed(question);
            if (!id.empty() && ActiveWindow() == id)
                AnswerQuestion(id, "Return");
        }
        const std::string active = ActiveWindow();
        for (const std::string& name : boxes)
            if (!active.empty() && WindowNamed(name) == active)
                front = FrontBox{name, active};
        return !front.id.empty();
    });
    return front;
}

// What a program that should have ended is doing: its threads' stacks (when
// gdb is there), the windows it shows and which window has the keyboard.
inline std::string StillRunningReport(pid_t pid)
{
    const std::string id = std::to_string(pid);
    std::string report;
    if (testutil::haveProgram("gdb"))
        report += testutil::output("gdb -p " + id + " -batch -ex 'thread apply all bt' 2>&1"
                                   " | grep -E '^(Thread|#)' | head -80") + "\n";
    report += "its windows:\n" + testutil::output("for w in $(xdotool search --pid " + id +
                                                  " 2>/dev/null); do echo \"$w $(xdotool getwindowname $w)\"; done");
    report += "\nactive: " + NameOf(ActiveWindow()) + "\nkeyboard: " + NameOf(FocusWindow());
    return report;
}

// Closes a program's window by its close box (the window manager's close,
// asked as a task bar asks it) once the window manager has taken the window,
// and waits for the program's end, which must be a clean one.
inline void CloseAndWait(testutil::Child& program, const std::string& window)
{
    if (!window.empty()) {
        // The window manager acts only on windows it manages (it marks them
        // with WM_STATE): the server gives a new program's frame the id its
        // last one had, so a frame found by its name may not be managed yet.
        EXPECT_TRUE(testutil::waitFor(testutil::PatienceMs, [&window] {
            return testutil::output("xprop -id " + window + " WM_STATE 2>/dev/null").find("Normal") !=
                   std::string::npos;
        })) << "the window manager did not take the window";
        EXPECT_TRUE(testutil::AskToClose(window)) << "no close could be asked of the window manager";
    }
    int status = -2;
    if (program.waitExit(testutil::PatienceMs, &status)) {
        EXPECT_EQ(status, 0);
    } else {
        ADD_FAILURE() << "the program did not end\n" << StillRunningReport(program.pid());
    }
}

class ProgramRun : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!std::getenv("DISPLAY"))
            GTEST_SKIP() << "needs a display";
        if (access(Program().c_str(), X_OK) != 0)
            GTEST_SKIP() << "the program is not built: " << Program();
        for (const char* tool : {"openbox", "xdotool", "xprop"})
            if (!testutil::haveProgram(tool))
                GTEST_SKIP() << tool << " is not installed (scripts/install-deps.sh)";
        home = dir.path() + "/home";
        run = dir.path() + "/run";
        contest = dir.path() + "/contest";
        for (const std::string& d : {home, run, contest})
            testutil::run("mkdir -p '" + d + "'");
        int rc = 0;
        testutil::run("bash '" + testutil::sourceDir() + "/scripts/prepare-home.sh' '" +
                          std::string(TESK_BINARY_DIR) + "' '" + run + "' >/dev/null 2>&1",
                      &rc);
        ASSERT_EQ(rc, 0) << "prepare-home.sh";
        testutil::writeFile(home + "/.Tesk3", "[Config]\ndbPath=" + contest + "\n");
        ASSERT_TRUE(rdconfig::Write(wxString::FromUTF8(contest.c_str()), rdconfig::Record()));

        // A window manager that an earlier test on this X server stopped
        // leaves its check window and the window it last made active on the
        // root window. The server gives the same window ids out again, so the
        // stale active window can name the next program's frame before that
        // frame is even shown. Gone, they are set again only by this test's
        // window manager once it runs and once it gives a window the keyboard.
        testutil::run("xprop -root -remove _NET_SUPPORTING_WM_CHECK -remove _NET_ACTIVE_WINDOW"
                      " >/dev/null 2>&1");
        wm = std::make_unique<testutil::Child>(std::vector<std::string>{"openbox"});
        ASSERT_TRUE(testutil::waitFor(testutil::PatienceMs, [] {
            return testutil::output("xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null")
                       .find("window id") != std::string::npos;
        })) << "the window manager did not start";
    }

    void TearDown() override
    {
        others.clear();
        program.reset();
        wm.reset();
    }

    // Starts a copy of the program in the run folder; `env` (NAME=value)
    // goes over the defaults.
    std::unique_ptr<testutil::Child> Start(const std::vector<std::string>& env = {})
    {
        std::vector<std::string> all{"HOME=" + home, "NO_AT_BRIDGE=1", "GTK_A11Y=none",
                                     "DBUS_SESSION_BUS_ADDRESS=disabled:"};
        all.insert(all.end(), env.begin(), env.end());
        return std::make_unique<testutil::Child>(std::vector<std::string>{Program()}, all, run,
                                                 dir.path() + "/program.out");
    }

    // Starts the program and waits until its frame is the active window and
    // has the keyboard: keys typed before then go to no window of the program.
    // A program that ends on the way is reported at once.
    void StartProgram(const std::vector<std::string>& env = {})
    {
        program = Start(env);
        ASSERT_TRUE(testutil::waitFor(testutil::PatienceMs,
                                      [this] { return !program->running() || !frameWindow().empty(); }) &&
                    program->running())
            << "the frame did not appear" << StartReport();
        ASSERT_TRUE(testutil::waitFor(testutil::PatienceMs, [this] {
            if (!program->running())
                return true;
            const std::string frame = frameWindow();
            return ActiveWindow() == frame && FocusWindow() == frame;
        }) && program->running()) << "the frame did not become the active window with the keyboard" << StartReport();
    }
    // What a start that went wrong left: the program's end or what it shows.
    std::string StartReport()
    {
        int status = 0;
        if (program->waitExit(0, &status))
            return "\nthe program ended with status " + std::to_string(status) + "\n" +
                   testutil::readFile(dir.path() + "/program.out");
        return "\n" + StillRunningReport(program->pid());
    }

    std::string frameWindow() const { return WindowNamed("Contest:  " + contestName); }

    // Closes the program by its frame's close box and waits for its end.
    void CloseProgram() { CloseAndWait(*program, frameWindow()); }

    std::string LogPath() const { return file4::findIgnoreCase(contest + "/Dazizi.DBF"); }

    testutil::TempDir dir;
    std::string home, run, contest;
    // The contest in the frame's caption: a test that writes another
    // contest's configuration before StartProgram names it here.
    std::string contestName = "Remembrance Day";
    std::unique_ptr<testutil::Child> wm;
    std::unique_ptr<testutil::Child> program;
    std::vector<std::unique_ptr<testutil::Child>> others;
};

}  // namespace programrun
