// The logging grid in the built program across saves of the configuration
// dialog, for a contest of each family: after each "Save Config" (with
// nothing changed, or with a change) the logging window's page shows the
// grid again, its green heading and the row of the contact logged, read from
// the screen's pixels where the accessibility tree places the page.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "support/programcontrols.h"

namespace {

using namespace programrun;

struct GridPlan {
    const char* name;   // in the frame's caption
    ContestCode code;
    const char* ownCall;
    const char* catg;
    const char* band;
    const char* mode;
    const char* contact;   // a contact as typed, Return logging it
    std::function<void(CnfgRec&, const std::string& folder)> more;
    bool postContest = true;   // the dialog offers post-contest entry
};

// What the page shows of the grid: pixels of its green heading, and dark
// (text) pixels below the heading's last row, in the cells.
struct GridSeen {
    int heading = 0;
    int cellText = 0;
};

class GridAfterConfig : public ProgramWithControls {
protected:
    void SetUp() override
    {
        ProgramWithControls::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        if (!testutil::haveProgram("import"))
            GTEST_SKIP() << "ImageMagick's import is not installed (scripts/install-deps.sh)";
    }

    void Configure(const GridPlan& p)
    {
        CnfgRec rec = rdconfig::ForContest(p.code, p.ownCall, p.catg, p.band, p.mode);
        if (p.more)
            p.more(rec, contest);
        ASSERT_TRUE(rdconfig::Write(wxString::FromUTF8(contest.c_str()), rec));
        contestName = p.name;
    }

    GridSeen Seen()
    {
        GridSeen seen;
        const a11y::Control tab = Find("page tab", "Logging Window");
        const a11y::Control pages = Find("page tab list", "");
        const int x = pages.x + 2, y = tab.y + tab.h + 2;
        const int w = pages.w - 4, h = pages.y + pages.h - y - 2;
        if (tab.w <= 0 || pages.w <= 0 || w <= 0 || h <= 0)
            return seen;
        const ScreenArea a = ReadScreen(x, y, w, h);
        if (a.empty())
            return seen;
        int lastHeadingRow = -1;
        for (int row = 0; row < a.h; ++row) {
            int green = 0;
            for (int col = 0; col < a.w; ++col) {
                int r, g, b;
                a.at(col, row, &r, &g, &b);
                green += g > 90 && r < 60 && b < 60;
            }
            seen.heading += green;
            if (green > 20)
                lastHeadingRow = row;
        }
        for (int row = lastHeadingRow + 1; lastHeadingRow >= 0 && row < a.h; ++row)
            for (int col = 0; col < a.w; ++col) {
                int r, g, b;
                a.at(col, row, &r, &g, &b);
                seen.cellText += r < 90 && g < 90 && b < 90;
            }
        return seen;
    }

    bool GridShown()
    {
        const GridSeen s = Seen();
        return s.heading >= 200 && s.cellText >= 20;
    }

    void RunPlan(const GridPlan& p)
    {
        Configure(p);
        if (HasFatalFailure())
            return;
        StartWithControlsByName();
        if (HasFatalFailure() || IsSkipped())
            return;
        Type(p.contact, 20);
        Key("Return");
        ASSERT_TRUE(testutil::waitFor(testutil::PatienceMs, [this] { return GridShown(); }))
            << "no grid with the logged contact at the start";
        // Eight saves with nothing changed, then two that change the entry
        // mode: into post-contest entry (the date and time typed, each refresh
        // run at once) and back.
        for (int save = 1; save <= (p.postContest ? 10 : 8); ++save) {
            SCOPED_TRACE("save " + std::to_string(save));
            SaveConfig(save <= 8 ? std::function<void()>() : [this] { ClickCheckBox("Post-Contest Entry Mode"); });
            if (HasFatalFailure())
                break;
            EXPECT_TRUE(testutil::waitFor(testutil::PatienceMs, [this] { return GridShown(); }))
                << "the grid is gone after Save Config (heading " << Seen().heading << ", cell text "
                << Seen().cellText << ")";
        }
        CloseProgram();
    }
};

// Regression: after "Save Config" the logging window's page was often left
// empty and white, without heading or rows, until the frame was resized: the
// panel under the grid was made in the window's first size event, from
// inside the toolkit's size allocation, and was left without a size of its
// own on the screen. Eight unchanged saves in a row, and two that switch
// post-contest entry on and off, in a contest of each family, each leave the
// grid shown.
TEST_F(GridAfterConfig, RemembranceDay)
{
    RunPlan({"Remembrance Day", ContestCode::RD, "VK5XYZ", "Single Op", " 80 m ", "SSB", "VK3TAA 59100", nullptr});
}

TEST_F(GridAfterConfig, CQWorldWide)
{
    RunPlan({"CQ WorldWide DX", ContestCode::CQ, "VK3TDX", "Single Op All Bands", " 20 m ", "CW ", "DL1ZAB 14",
             [](CnfgRec& rec, const std::string&) {
                 SetCnfgText(rec.contestMode, "CW ");
                 SetCnfgText(rec.ownCtry, "Australia");
                 SetCnfgText(rec.ownContnt, "Oc");
                 rec.exchNmb = 30;
             }});
}

TEST_F(GridAfterConfig, JohnMoyle)
{
    RunPlan({"John Moyle Field Day", ContestCode::JM, "VK3XYZ", "All Band/All Mode", " 40 m ", "CW ",
             "VK3ZAB 599001", [](CnfgRec& rec, const std::string& folder) {
                 // The home locator the dialog shows, which it needs to save.
                 testutil::writeFile(folder + "/loctrs.txt", "QF22PE\n");
                 SetCnfgText(rec.homeLoctr, "QF22PE");
                 rec.stnLocn = 0;
                 rec.ownInVK = 1;
                 rec.bandRange = 0;
             }});
}

TEST_F(GridAfterConfig, NZARTMemorial)
{
    RunPlan({"NZART Memorial", ContestCode::ME, "ZL2XYZ", "Open Phone & CW", " 80 m ", "CW ", "ZL1ZAB 599001",
             [](CnfgRec& rec, const std::string&) { rec.ownInZL = 1; }});
}

TEST_F(GridAfterConfig, StationLog)
{
    RunPlan({"Station Log", ContestCode::SL, "VK5XYZ", "H F", " 20 m ", "SSB", "VK3TAA 59", nullptr, false});
}

}  // namespace
