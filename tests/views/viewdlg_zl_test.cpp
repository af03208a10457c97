// The ALARA view under a display, in range mode: the grid stands beside the
// " Category " box, shows the CW colour, and a change of range refills the
// list with that range's contacts while the mode filter keeps applying.
#include <cstdlib>
#include <cstring>

#include <wx/grid.h>
#include <wx/radiobox.h>

#include "app/gtkstyle.h"
#include "config/confg.h"
#include "store/globls.h"
#include "views/viewdlg.h"
#include "views/viewlog_testkit.h"
#include "support/scrollarea.h"
#include <wx/app.h>

using namespace viewtest;

namespace {

class AlaraViewTest : public ViewLogTest {
protected:
    void SetUp() override
    {
        if (!std::getenv("DISPLAY"))
            GTEST_SKIP() << "needs a display (run under xvfb-run)";
        ViewLogTest::SetUp();
        ContestIndex = IndexOf(ContestCode::AL);
        CurCnfgRec.rangeMode = 1;
        std::strcpy(CurCnfgRec.catgName, "H F/YL Membe");
        MakeLog({
            Contact().Call("VK3HF").Band(" 40 m ").Mode("CW ").Points(10),
            Contact().Call("VK3VHF").Band("  2 m ").Mode("SSB").Points(5),
            Contact().Call("VK3PH").Band(" 80 m ").Mode("SSB").Points(5),
            Contact().Call("VK3UHF").Band(" 70 cm").Mode("CW ").Points(10),
        });
    }
    static void Send(ViewDialog& dlg, int id)
    {
        wxCommandEvent ev(wxEVT_RADIOBOX, id);
        dlg.GetEventHandler()->ProcessEvent(ev);
    }
    static std::vector<wxString> Calls(ViewDialog& dlg)
    {
        std::vector<wxString> calls;
        for (int row = 0; row < dlg.grid->GetNumberRows(); ++row)
            calls.push_back(dlg.grid->GetCellValue(row, 4).Strip(wxString::both));
        return calls;
    }
};

TEST_F(AlaraViewTest, RangeChoiceRefillsTheList)
{
    ViewDialog dlg(nullptr);
    dlg.DoView();
    ASSERT_NE(dlg.grid, nullptr);
    ASSERT_NE(dlg.catgBox, nullptr);
    EXPECT_EQ(dlg.grid->GetPosition(), wxPoint(15, 15));
    // The layout's size, wider where the columns' texts need it.
    EXPECT_GE(dlg.grid->GetSize().x, 635);
    EXPECT_EQ(dlg.grid->GetSize().y, 450);
    EXPECT_EQ(Calls(dlg), (std::vector<wxString>{"VK3HF", "VK3PH"}));
    // The CW contact's cells are cyan up to the received number.
    EXPECT_EQ(dlg.grid->GetCellBackgroundColour(0, 3), wxColour("CYAN"));
    EXPECT_NE(dlg.grid->GetCellBackgroundColour(0, 7), wxColour("CYAN"));
    EXPECT_NE(dlg.grid->GetCellBackgroundColour(1, 3), wxColour("CYAN"));

    dlg.grid->SetGridCursor(1, 4);
    dlg.catgBox->SetSelection(1);   // "VHF"
    Send(dlg, 6241);
    EXPECT_EQ(Calls(dlg), (std::vector<wxString>{"VK3VHF", "VK3UHF"}));
    EXPECT_EQ(dlg.grid->GetGridCursorRow(), 0);
    EXPECT_EQ(dlg.grid->GetGridCursorCol(), 0);
    EXPECT_EQ(dlg.Model().RecNoText(1), "4");

    // The mode filter works within the chosen range.
    dlg.modeBox->SetSelection(0);   // "CW"
    Send(dlg, 6239);
    EXPECT_EQ(Calls(dlg), (std::vector<wxString>{"VK3UHF"}));
    dlg.catgBox->SetSelection(0);
    Send(dlg, 6241);
    EXPECT_EQ(Calls(dlg), (std::vector<wxString>{"VK3HF"}));
}

// Without range mode the list holds every range and stands at (25, 15).
TEST_F(AlaraViewTest, WithoutRangeModeEveryContactIsListed)
{
    CurCnfgRec.rangeMode = 0;
    ViewDialog dlg(nullptr);
    dlg.DoView();
    ASSERT_NE(dlg.grid, nullptr);
    EXPECT_EQ(dlg.catgBox, nullptr);
    EXPECT_EQ(dlg.grid->GetPosition(), wxPoint(25, 15));
    EXPECT_EQ(dlg.grid->GetNumberRows(), 4);
}

}  // namespace

namespace {

// On a screen narrower than the list's columns the grid is narrower than
// they are: it draws a horizontal scroll bar below its rows, so that the
// last column ("Pnts") can be scrolled into view. (Regression: GTK floated
// the bar over the rows, out of sight, and the column looked cut off.)
TEST_F(AlaraViewTest, ColumnsPastTheGridScrollIntoView)
{
    InstallCompactToolkitStyle();   // as the program does at start
    ViewDialog dlg(nullptr);
    dlg.DoView();
    ASSERT_NE(dlg.grid, nullptr);
    dlg.Show();
    dlg.grid->SetSize(500, dlg.grid->GetSize().y);
    for (int i = 0; i < 5; ++i)
        wxTheApp->Yield(true);
    const int last = dlg.grid->GetNumberCols() - 1;
    ASSERT_EQ(dlg.grid->GetColLabelValue(last), "Pnts");
    int columns = dlg.grid->GetRowLabelSize();
    for (int c = 0; c <= last; ++c)
        columns += dlg.grid->GetColSize(c);
    const wxSize whole = scrollarea::Allocated(dlg.grid), content = scrollarea::ContentArea(dlg.grid);
    ASSERT_NE(content, wxDefaultSize);
    ASSERT_GT(columns, whole.x);
    EXPECT_LT(content.y, whole.y) << "no horizontal scroll bar below the rows";
    dlg.Hide();
}

}  // namespace
