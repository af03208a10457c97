// The frame's place on the screen as the built program keeps it under a window
// manager: it opens where "/Frame/window" says, and a close writes back where
// it then was.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "support/programrun.h"

namespace {

using namespace programrun;

// The number after `label` in a tool's output (-1 when none).
int AfterLabel(const std::string& text, const std::string& label)
{
    const size_t at = text.find(label);
    return at == std::string::npos ? -1 : std::atoi(text.c_str() + at + label.size());
}

struct Place {
    int x = -1, y = -1;
};

// The top-left corner of a window's frame (the window manager's border
// included) on the screen.
Place OuterPlace(const std::string& id)
{
    std::string extents;
    testutil::waitFor(5000, [&] {
        extents = testutil::output("xprop -id " + id + " _NET_FRAME_EXTENTS");
        return extents.find('=') != std::string::npos;
    });
    int left = 0, right = 0, top = 0, bottom = 0;
    const size_t eq = extents.find('=');
    if (eq != std::string::npos)
        std::sscanf(extents.c_str() + eq + 1, "%d , %d , %d , %d", &left, &right, &top, &bottom);
    // xwininfo, not xdotool: xdotool counts the border twice for a window
    // that the window manager has put into a frame of its own.
    const std::string info = testutil::output("xwininfo -id " + id);
    return Place{AfterLabel(info, "Absolute upper-left X:") - left,
                 AfterLabel(info, "Absolute upper-left Y:") - top};
}

// The "/Frame/window" line of a settings file ("" when none).
std::string FrameWindowLine(const std::string& settings)
{
    const size_t section = settings.find("[Frame]");
    if (section == std::string::npos)
        return std::string();
    const size_t at = settings.find("\nwindow=", section);
    if (at == std::string::npos)
        return std::string();
    const size_t end = settings.find('\n', at + 1);
    return settings.substr(at + 8, end == std::string::npos ? std::string::npos : end - at - 8);
}

}  // namespace

// Regression: the stored place was given to the frame, yet it opened at the
// screen's top-left corner, and the next close stored X 0 Y 0.
TEST_F(ProgramRun, FrameOpensWhereStoredAndACloseStoresWhereItWas)
{
    testutil::writeFile(home + "/.Tesk3", "[Config]\ndbPath=" + contest +
                                              "\n[Frame]\nwindow=X 200 Y 150 W 900 H 700\n");
    StartProgram();
    const std::string frame = frameWindow();
    // The frame may be mapped before it reaches its place: give it a moment.
    Place opened;
    testutil::waitFor(5000, [&] {
        opened = OuterPlace(frame);
        return opened.x == 200 && opened.y == 150;
    });
    EXPECT_EQ(opened.x, 200);
    EXPECT_EQ(opened.y, 150);
    CloseProgram();
    EXPECT_EQ(FrameWindowLine(testutil::readFile(home + "/.Tesk3")), "X 200 Y 150 W 900 H 700");

    // Moved by the operator (here by the window manager), it stores the new
    // place and opens there next time.
    StartProgram();
    const std::string frame2 = frameWindow();
    testutil::run("xdotool windowmove --sync " + frame2 + " 300 220");
    Place moved;
    testutil::waitFor(5000, [&] {
        moved = OuterPlace(frame2);
        return moved.x != 200;
    });
    EXPECT_NE(moved.x, 200) << "the window manager did not move the frame";
    CloseProgram();
    const std::string stored = FrameWindowLine(testutil::readFile(home + "/.Tesk3"));
    EXPECT_EQ(stored, "X " + std::to_string(moved.x) + " Y " + std::to_string(moved.y) + " W 900 H 700");
    StartProgram();
    Place again;
    testutil::waitFor(5000, [&] {
        again = OuterPlace(frameWindow());
        return again.x == moved.x && again.y == moved.y;
    });
    EXPECT_EQ(again.x, moved.x);
    EXPECT_EQ(again.y, moved.y);
    CloseProgram();
}
