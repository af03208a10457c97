// Tooltips in the built program under a window manager: a button's tooltip
// does not outlive the frame losing the activation to the dialog the button
// opened, and comes back once the frame is active again.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "support/a11ytree.h"
#include "support/programcontrols.h"

namespace {

using namespace programrun;

int AfterLabel(const std::string& text, const std::string& label)
{
    const size_t at = text.find(label);
    return at == std::string::npos ? -1 : std::atoi(text.c_str() + at + label.size());
}

struct ScreenRect {
    int x = 0, y = 0, w = 0, h = 0;
    bool Contains(int px, int py) const { return px >= x && py >= y && px < x + w && py < y + h; }
};

ScreenRect WindowRect(const std::string& id)
{
    const std::string info = testutil::output("xwininfo -id " + id);
    return {AfterLabel(info, "Absolute upper-left X:"), AfterLabel(info, "Absolute upper-left Y:"),
            AfterLabel(info, "Width:"), AfterLabel(info, "Height:")};
}

// The tooltip windows on the screen now (their ids, one a line).
std::string ShownTooltips()
{
    return testutil::output(
        "for w in $(xwininfo -root -children | awk '/^ +0x/{print $1}'); do"
        " xprop -id $w _NET_WM_WINDOW_TYPE 2>/dev/null | grep -q TOOLTIP &&"
        " xwininfo -id $w 2>/dev/null | grep -q IsViewable && echo $w; done");
}

void PointerTo(int x, int y)
{
    testutil::run("xdotool mousemove " + std::to_string(x) + " " + std::to_string(y));
}

}  // namespace

// Regression: the tooltip of the button that opened a dialog was drawn over
// the dialog (the pointer resting on the button beside it), hiding the
// dialog's fields under it.
TEST_F(ProgramWithControls, NoTooltipOverTheDialogAButtonOpened)
{
    StartWithControlsByName();
    if (HasFatalFailure() || IsSkipped())
        return;
    const std::string frame = frameWindow();
    a11y::Control button;
    ASSERT_TRUE(a11y::WaitForControl(program->pid(), "push button", "Config", &button))
        << "the program shows no Config button";
    const ScreenRect config{button.x, button.y, button.w, button.h};

    // Over the button, its tooltip shows.
    PointerTo(config.x + config.w / 2, config.y + config.h + 60);   // off the button
    PointerTo(config.x + 5, config.y + config.h / 2);
    testutil::run("sleep 0.2");
    PointerTo(config.x + 6, config.y + config.h / 2 + 1);
    ASSERT_TRUE(testutil::waitFor(testutil::PatienceMs, [] { return !ShownTooltips().empty(); }))
        << "the Config button's tooltip did not show";

    testutil::run("xdotool click 1");
    std::string dialog;
    ASSERT_TRUE(testutil::waitFor(testutil::PatienceMs, [&] {
        dialog = WindowNamed("Contest Configuration");
        return !dialog.empty() && ActiveWindow() == dialog;
    })) << "the configuration dialog did not open";
    // The pointer goes on resting on, and moving over, the part of the
    // button that the dialog leaves uncovered.
    // The dialog with the window manager's border round it.
    ScreenRect d = WindowRect(dialog);
    d = {d.x - 8, d.y - 30, d.w + 16, d.h + 38};
    int px = -1;
    const int top = config.y + config.h / 3;   // the rows the pointer rests on: top to top + 4
    for (int x = config.x + 2; x < config.x + config.w - 4 && px < 0; ++x)
        if (!d.Contains(x, top) && !d.Contains(x + 2, top) && !d.Contains(x, top + 4) && !d.Contains(x + 2, top + 4))
            px = x;
    ASSERT_GE(px, 0) << "the dialog covers the whole button";
    for (int step = 0; step < 12; ++step) {
        PointerTo(px + step % 3, top + step % 5);
        testutil::run("sleep 0.25");
        EXPECT_EQ(ShownTooltips(), "") << "a tooltip is shown while the dialog is open (step " << step << ")";
        if (HasFailure())
            break;
    }

    // Back in the frame, the button has its tooltip again.
    Key("Escape");
    ASSERT_TRUE(testutil::waitFor(testutil::PatienceMs, [&] { return WindowNamed("Contest Configuration").empty(); }));
    ASSERT_TRUE(testutil::waitFor(testutil::PatienceMs, [&] { return ActiveWindow() == frame; }));
    PointerTo(config.x + config.w / 2, config.y + config.h + 60);   // off the button
    testutil::run("sleep 0.2");
    PointerTo(config.x + 20, config.y + config.h / 2);
    testutil::run("sleep 0.2");
    PointerTo(config.x + 21, config.y + config.h / 2 + 1);
    EXPECT_TRUE(testutil::waitFor(testutil::PatienceMs, [] { return !ShownTooltips().empty(); }))
        << "the Config button has no tooltip once the frame is active again";
    CloseProgram();
}
