// A key held down in the built program, with real keys from the X server,
// which repeats the press of a key held down (after its repeat delay, 0.66 s
// by default): the key presses a button once and answers no box; only a new
// press does.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "support/dbfread.h"
#include "support/programcontrols.h"
#include "support/programlog.h"

namespace {

using namespace programrun;

class HeldKeys : public WithContestLog<ProgramWithControls> {
protected:
    // The showing control that has the keyboard (role "" when none).
    a11y::Control Focused() const
    {
        for (const a11y::Control& c : a11y::ControlsOf(program->pid()))
            if (c.focused && c.showing)
                return c;
        return a11y::Control();
    }
    // Tabs through the window in front until the control of that role and
    // name has the keyboard. Each Tab waits until the keyboard has moved; a
    // control that does not tell it has the keyboard (a list's button) gets
    // a few seconds' pause instead: the Tabs reach the program in their
    // order whenever it reads them.
    bool TabTo(const std::string& role, const std::string& name)
    {
        for (int tab = 0; tab < 60; ++tab) {
            const a11y::Control now = Focused();
            if (now.role == role && now.name == name)
                return true;
            Key("Tab");
            testutil::waitFor(now.role.empty() ? 3000 : testutil::PatienceMs, [&] {
                const a11y::Control next = Focused();
                return next.role != now.role || next.name != now.name || next.x != now.x || next.y != now.y;
            });
        }
        return false;
    }
    // Holds the key down for `ms` milliseconds more: an operator's hold,
    // which the display repeats.
    static void HoldOn(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }
};

// Regression: Space held on Edit QSO's "Delete" pressed it, and the first
// repeat of the Space once the "QSO Delete" question could be read answered
// it by its focused Yes: the contact was deleted unasked.
TEST_F(HeldKeys, ASpaceHeldOnDeleteLeavesTheQuestionStanding)
{
    StartWithControlsByName();
    if (HasFatalFailure() || IsSkipped())
        return;
    LogThirtyContacts();
    if (HasFatalFailure())
        return;
    ClickLoggedContact(1);
    PressInFrame("Edit  QSO");
    ASSERT_FALSE(WaitForWindow("Edit  QSO").empty()) << "the edit dialog did not open";
    ASSERT_TRUE(TabTo("push button", "Delete")) << "Tab did not reach \"Delete\"";
    testutil::run("xdotool keydown space");
    std::string box;
    const bool asked = testutil::waitFor(testutil::PatienceMs, [&box] {
        box = WindowNamed("QSO Delete");
        return !box.empty() && FocusWindow() == box;
    });
    // Held on until well after the question could be read, and after the
    // display's repeat delay whenever the question came.
    if (asked)
        HoldOn(QuestionReadMs + 750);
    testutil::run("xdotool keyup space");
    ASSERT_TRUE(asked) << "the held Space asked no \"QSO Delete\" question";
    // A new key answers it: Esc, No, and the edit dialog closes. Had a
    // repeat answered Yes, the contact would be gone, and no question there.
    ASSERT_TRUE(AnswerQuestion(WindowNamed("QSO Delete"), "Escape")) << "the question did not stand";
    EXPECT_TRUE(WaitGone("QSO Delete")) << "Esc did not answer the question";
    EXPECT_TRUE(WaitGone("Edit  QSO"));
    CloseProgram();
    EXPECT_EQ(dbfread::ReadWithDbfread(LogPath()).size(), 30u) << "the held Space deleted the contact";
}

// Regression: Space held on the configuration dialog's "ClrEntrFlds" check
// box toggled it at each of the display's repeats, some 25 times a second.
TEST_F(HeldKeys, ASpaceHeldOnACheckBoxTogglesItOnce)
{
    StartWithControlsByName();
    if (HasFatalFailure() || IsSkipped())
        return;
    PressInFrame("Config");
    ASSERT_FALSE(WaitForWindow("Contest Configuration").empty()) << "the configuration dialog did not open";
    ASSERT_TRUE(TabTo("check box", "ClrEntrFlds")) << "Tab did not reach \"ClrEntrFlds\"";
    const bool before = Focused().checked;
    const auto ticked = [this] { return Find("check box", "ClrEntrFlds").checked; };
    testutil::run("xdotool keydown space");
    const bool toggled = testutil::waitFor(testutil::PatienceMs, [&] { return ticked() != before; });
    // Looked at again and again while the key is held on past the display's
    // repeat delay: toggled at the repeats, it would be found back as it was.
    bool foundBack = false;
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(1500);
    while (toggled && std::chrono::steady_clock::now() < until)
        foundBack = foundBack || ticked() == before;
    testutil::run("xdotool keyup space");
    ASSERT_TRUE(toggled) << "the held Space did not toggle the check box";
    EXPECT_FALSE(foundBack) << "the check box was toggled back while the Space was held";
    // The next key moves the keyboard on: every key before it has been read.
    Key("Tab");
    ASSERT_TRUE(testutil::waitFor(testutil::PatienceMs, [this] { return Focused().name != "ClrEntrFlds"; }));
    EXPECT_NE(ticked(), before) << "the held Space toggled the check box an even number of times";
    Key("Escape");
    EXPECT_TRUE(WaitGone("Contest Configuration"));
}

}  // namespace
