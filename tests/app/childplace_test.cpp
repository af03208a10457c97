// Where the program's windows open on the screen: over the main window, also
// after a start that asked a question before the frame was placed.
#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "../store/logdb_testkit.h"
#include "support/a11ytree.h"
#include "support/programcontrols.h"
#include "support/programlog.h"

namespace {

using namespace programrun;

struct Box {
    int x = 0, y = 0, w = 0, h = 0;
};

int AfterLabel(const std::string& text, const std::string& label)
{
    const size_t at = text.find(label);
    return at == std::string::npos ? -1 : std::atoi(text.c_str() + at + label.size());
}

// A window's place and size on the screen, its window manager's border left out.
Box ScreenBox(const std::string& id)
{
    const std::string info = testutil::output("xwininfo -id " + id);
    return Box{AfterLabel(info, "Absolute upper-left X:"), AfterLabel(info, "Absolute upper-left Y:"),
               AfterLabel(info, "Width:"), AfterLabel(info, "Height:")};
}

// Whether `inner` is centred over `outer`, give or take the window manager's
// borders.
bool CentredOver(const Box& inner, const Box& outer)
{
    const int dx = (inner.x + inner.w / 2) - (outer.x + outer.w / 2);
    const int dy = (inner.y + inner.h / 2) - (outer.y + outer.h / 2);
    return std::abs(dx) <= 40 && std::abs(dy) <= 40;
}

class WindowPlace : public WithContestLog<ProgramWithControls> {
protected:
    // Starts the program over a Recall cut short, answers its put-back
    // question with Esc and waits for the frame to come back.
    void StartAfterThePutBackQuestion()
    {
        if (!testutil::haveProgram("dbus-daemon") || !testutil::haveProgram("xwininfo"))
            GTEST_SKIP() << "needs dbus-daemon and xwininfo (scripts/install-deps.sh)";
        ASSERT_TRUE(a11y::SharedBus().up()) << "the test's session bus did not start";
        if (!a11y::Available())
            GTEST_SKIP() << "needs the accessibility library libatspi (scripts/install-deps.sh)";
        KillDuringRecall();
        if (HasFatalFailure())
            return;
        program = Start(a11y::SharedBus().programEnv());
        std::string box;
        ASSERT_TRUE(testutil::waitFor(testutil::PatienceMs, [&box] {
            box = WindowNamed("QSO Recall");
            return !box.empty() && ActiveWindow() == box;
        })) << "no \"QSO Recall\" question";
        Activate(box);
        ASSERT_TRUE(AnswerQuestion(box, "Escape")) << "the question lost the keyboard";
        ASSERT_TRUE(testutil::waitFor(testutil::PatienceMs, [] { return WindowNamed("QSO Recall").empty(); }));
        ASSERT_TRUE(testutil::waitFor(testutil::PatienceMs, [this] {
            const std::string frame = frameWindow();
            return !frame.empty() && ActiveWindow() == frame;
        })) << "the frame did not come back";
    }

    // Presses the frame's "View Log" and returns the whole-log window's place
    // and the frame's.
    void OpenViewLog(Box* dialog, Box* frame)
    {
        // The left panel's "View Log" (the strip above the child windows has
        // a smaller one of the same name, for the whole-log tab).
        a11y::Control button;
        testutil::waitFor(10000, [&] {
            for (const a11y::Control& c : a11y::ControlsOf(program->pid()))
                if (c.role == "push button" && c.name == "View Log" && c.showing && c.h > button.h)
                    button = c;
            return button.h >= 25;
        });
        ASSERT_GE(button.h, 25) << "no View Log button";
        ClickAt(button.centreX(), button.centreY());
        std::string id;
        ASSERT_TRUE(testutil::waitFor(testutil::PatienceMs, [&id] {
            id = WindowNamed("View Contest Log");
            return !id.empty() && ActiveWindow() == id;
        })) << "View Contest Log did not open: " << id << " active: " << NameOf(ActiveWindow());
        // The window manager may map the window before it has its place.
        *frame = ScreenBox(frameWindow());
        testutil::waitFor(3000, [&] {
            *dialog = ScreenBox(id);
            return CentredOver(*dialog, *frame);
        });
        *frame = ScreenBox(frameWindow());
        Key("Escape");
        ASSERT_TRUE(testutil::waitFor(testutil::PatienceMs, [] { return WindowNamed("View Contest Log").empty(); }));
    }
};

std::string Describe(const Box& b)
{
    return std::to_string(b.x) + "," + std::to_string(b.y) + " " + std::to_string(b.w) + "x" + std::to_string(b.h);
}

}  // namespace

// Regression: after a start whose put-back question was answered with Esc,
// View Contest Log opened at the screen's top-left corner, away from the frame.
TEST_F(WindowPlace, ViewLogOpensOverTheFrameAfterAStartThatAsked)
{
    StartAfterThePutBackQuestion();
    if (HasFatalFailure() || IsSkipped())
        return;

    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE("opened " + std::to_string(round + 1) + " time(s)");
        Box dialog, frame;
        OpenViewLog(&dialog, &frame);
        if (HasFatalFailure())
            return;
        EXPECT_TRUE(CentredOver(dialog, frame))
            << "View Contest Log at " << Describe(dialog) << ", the frame at " << Describe(frame);
    }
    CloseProgram();
}

// Regression guard: a message box that the window manager maps at the
// screen's corner is moved over the window it stands over, as View Contest
// Log is. Here the manager is told to map the boxes titled "QSO Recall" at
// the corner (the start's put-back question is one), after a start that
// asked; the box is the question of the frame's close while a recalled
// contact is in the entry.
TEST_F(WindowPlace, AMessageBoxMappedAtTheCornerGoesOverTheFrame)
{
    const std::string rc = dir.path() + "/openbox-rc.xml";
    testutil::writeFile(rc, "<?xml version=\"1.0\"?>\n"
                            "<openbox_config xmlns=\"http://openbox.org/3.4/rc\"><applications>\n"
                            "<application title=\"QSO Recall\"><position force=\"yes\"><x>0</x><y>0</y>"
                            "</position></application>\n"
                            "</applications></openbox_config>\n");
    wm.reset();
    testutil::run("xprop -root -remove _NET_SUPPORTING_WM_CHECK -remove _NET_ACTIVE_WINDOW >/dev/null 2>&1");
    wm = std::make_unique<testutil::Child>(std::vector<std::string>{"openbox", "--config-file", rc});
    ASSERT_TRUE(testutil::waitFor(testutil::PatienceMs, [] {
        return testutil::output("xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null").find("window id") !=
               std::string::npos;
    })) << "the window manager did not start";
    StartAfterThePutBackQuestion();
    if (HasFatalFailure() || IsSkipped())
        return;

    Key("F2");
    ASSERT_TRUE(testutil::waitFor(testutil::PatienceMs, [this] { return LogContacts() == 0; })) << "Recall Last did not run";
    EXPECT_TRUE(testutil::AskToClose(frameWindow())) << "no close could be asked of the window manager";
    const std::string box = WaitForWindow("QSO Recall");
    ASSERT_FALSE(box.empty()) << "no \"QSO Recall\" box; in front: " << NameOf(ActiveWindow());
    Box placed, frame = ScreenBox(frameWindow());
    testutil::waitFor(3000, [&] {
        placed = ScreenBox(box);
        return CentredOver(placed, frame);
    });
    EXPECT_TRUE(CentredOver(placed, frame))
        << "\"QSO Recall\" at " << Describe(placed) << ", the frame at " << Describe(frame);
    // The contact put back: the program then closes.
    EXPECT_TRUE(AnswerQuestion(box, "alt+y")) << "the question lost the keyboard";
    EXPECT_TRUE(WaitGone("QSO Recall"));
    CloseAndWait(*program, std::string());
    EXPECT_EQ(LogContacts(), 1u) << "the recalled contact was not put back";
}
