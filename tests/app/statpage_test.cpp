// The statistics window of a Station Log in the built program under a window
// manager, as the operator sees it: opened by its button it shows its notice
// at once, and it stays the page in front when the frame is maximised. What is
// on the screen is read from the frame's pixels (ImageMagick's import).
#include <gtest/gtest.h>

#include <algorithm>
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

class StatPage : public ProgramWithControls {
protected:
    void SetUp() override
    {
        ProgramWithControls::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        if (!testutil::haveProgram("import"))
            GTEST_SKIP() << "ImageMagick's import is not installed (scripts/install-deps.sh)";
        CnfgRec rec = rdconfig::Record();
        SetCnfgText(rec.contestName, ContestNames[27]);
        rec.contestIdx = 27;
        ASSERT_TRUE(rdconfig::Write(wxString::FromUTF8(contest.c_str()), rec));
    }

    // Started with its accessibility tree on a bus of the test's own, so
    // that its controls are found by name.
    void StartStationLog()
    {
        contestName = "Station Log";
        StartWithControlsByName();
        frame = frameWindow();
    }

    void CloseStationLog() { CloseAndWait(*program, frame); }

    // The frame's width, and the page of the child windows: its place in the
    // frame, below the tabs, from the program's accessibility tree.
    void Measure()
    {
        const std::string info = testutil::output("xwininfo -id " + frame);
        width = AfterLabel(info, "Width:");
        const int fx = AfterLabel(info, "Absolute upper-left X:"), fy = AfterLabel(info, "Absolute upper-left Y:");
        a11y::Control pages, tab;
        for (const a11y::Control& c : a11y::ControlsOf(program->pid())) {
            if (c.role == "page tab list" && c.showing && c.w > pages.w)
                pages = c;
            if (c.role == "page tab" && c.showing && c.h > 0)
                tab = c;
        }
        page = {pages.x - fx, tab.y + tab.h - fy, pages.w, pages.y + pages.h - tab.y - tab.h};
    }

    // The pixels of the child windows' page, below its tabs and down past
    // the notice, as red, green, blue bytes (empty when they could not be read).
    std::string PagePixels()
    {
        const auto& c = page;
        if (c.w <= 20 || c.h <= 10)
            return std::string();
        const std::string crop = std::to_string(c.w - 20) + "x" + std::to_string(std::min(c.h - 10, 140)) + "+" +
                                 std::to_string(c.x + 10) + "+" + std::to_string(c.y + 10);
        const std::string ppm = testutil::output("import -window " + frame + " -crop " + crop +
                                                 " +repage -depth 8 ppm:- 2>/dev/null");
        // "P6", width, height, 255, each followed by one blank, then the bytes.
        size_t at = 0;
        for (int field = 0; field < 4; ++field) {
            at = ppm.find_first_of(" \n", at);
            if (at == std::string::npos)
                return std::string();
            ++at;
        }
        return ppm.substr(at);
    }
    // The statistics page with its notice: dark text on the page, and none
    // of the logging grid's green heading.
    bool NoticeShown()
    {
        const std::string px = PagePixels();
        int dark = 0, green = 0;
        for (size_t i = 0; i + 2 < px.size(); i += 3) {
            const int r = static_cast<unsigned char>(px[i]), g = static_cast<unsigned char>(px[i + 1]),
                      b = static_cast<unsigned char>(px[i + 2]);
            dark += r < 80 && g < 80 && b < 80;
            green += g > 90 && r < 50 && b < 50;
        }
        return !px.empty() && dark > 0 && green == 0;
    }
    bool NoticeStaysShown()
    {
        if (!testutil::waitFor(10000, [this] { return NoticeShown(); }))
            return false;
        testutil::run("sleep 1");
        return NoticeShown();
    }

    std::string frame;
    int width = 0;
    struct {
        int x, y, w, h;
    } page{};
};

}  // namespace

// Regression: the Station Log's statistics window opened as a blank white page
// at the frame's first size (its notice appeared only after the frame had been
// maximised once), and maximising the frame brought the logging window back
// to the front.
TEST_F(StatPage, NoticeShownAtOnceAndKeptInFrontWhenMaximised)
{
    StartStationLog();
    if (HasFatalFailure() || IsSkipped())
        return;
    // The Statistics button of the strip above the child windows.
    const a11y::Control button = Find("push button", "Statistics");
    Measure();
    ASSERT_GT(button.w, 0);
    ClickAt(button.centreX(), button.centreY());
    EXPECT_TRUE(NoticeStaysShown()) << "no notice on the statistics page at the frame's first size";

    // Maximised through the window manager, as its title bar's maximise
    // button does.
    ASSERT_TRUE(testutil::AskToMaximise(frame));
    ASSERT_TRUE(testutil::waitFor(testutil::PatienceMs, [this] {
        Measure();
        return width >= 1270;
    })) << "the frame was not maximised";
    EXPECT_TRUE(NoticeStaysShown()) << "the statistics page did not stay in front";
    CloseStationLog();
}
