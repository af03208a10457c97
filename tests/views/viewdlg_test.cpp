// The whole-log view dialog under a display: the grid shows the model's cells
// and colours, a mode change keeps the selected contact, the edit loop
// reopens and refills on the same contact, Esc closes.
#include <cstdlib>
#include <cstring>
#include <vector>

#include <wx/button.h>
#include <wx/grid.h>
#include <wx/radiobox.h>

#include "app/contestmod.h"
#include "config/confg.h"
#include "store/globls.h"
#include "views/viewdlg.h"
#include "views/viewlog_testkit.h"

using namespace viewtest;

namespace {

// Each test starts from the same four-contact log and reaches the program through shared globals:
// ContestIndex picks the contest, ViewHooks stands in for the edit, rescoring and export steps.
// The tests drive a ViewDialog by handing it events with the control ids it listens for.
class ViewDialogTest : public ViewLogTest {
protected:
    void SetUp() override
    {
        // GTEST_SKIP returns from SetUp here, so neither the base SetUp nor the log is reached and
        // the test body does not run; TearDown is still called.
        if (!std::getenv("DISPLAY"))
            GTEST_SKIP() << "needs a display (run under xvfb-run)";
        ViewLogTest::SetUp();
        // Set anew before each test, so a test may switch contests without putting this one back.
        ContestIndex = IndexOf(ContestCode::RD);
        // The tests count on this order: grid row n holds record n + 1 when all modes show. The
        // claimed score is 2 + 3 + 4 = 9, the duplicate adding nothing.
        MakeLog({
            Contact().Call("VK3CW").Mode("CW ").Time("06:00:00").Points(2),
            Contact().Call("VK3SSB").Mode("SSB").Time("06:01:00").Points(3),
            Contact().Call("VK3DUP").Mode("SSB").Time("06:02:00").Status("D"),
            Contact().Call("VK3DIG").Mode("DIG").Time("06:03:00").Points(4),
        });
    }
    void TearDown() override
    {
        // The hooks outlive a test; left in place, they would answer the button presses of the
        // next one, which may expect no hook.
        ViewHooks = ViewDialogHooks{};
        ViewLogTest::TearDown();
    }
    static long CursorRecNo(ViewDialog& dlg)
    {
        // Turns the cursor's grid row into a record number through the model, so a test can follow
        // a contact while its row changes. The grid must have a cursor: row -1 would become a huge
        // index.
        return dlg.Model().rows[size_t(dlg.grid->GetGridCursorRow())].recNo;
    }
};

TEST_F(ViewDialogTest, GridShowsTheModel)
{
    ViewDialog dlg(nullptr);
    dlg.DoView();
    ASSERT_NE(dlg.grid, nullptr);
    ASSERT_EQ(dlg.grid->GetNumberRows(), 4);
    ASSERT_EQ(dlg.grid->GetNumberCols(), 9);
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 9; ++col)
            EXPECT_EQ(dlg.grid->GetCellValue(row, col), dlg.Model().Cell(row, col).text);
    EXPECT_EQ(dlg.grid->GetColLabelValue(4), "Call Sign");
    // Row 2 is the duplicate, VK3DUP; its column 3 is marked white on red, while column 7 of the
    // same row is not.
    EXPECT_EQ(dlg.grid->GetCellBackgroundColour(2, 3), *wxRED);
    EXPECT_EQ(dlg.grid->GetCellTextColour(2, 3), *wxWHITE);
    EXPECT_NE(dlg.grid->GetCellBackgroundColour(2, 7), *wxRED);
    EXPECT_EQ(dlg.claimedScore, 9);
    EXPECT_EQ(dlg.modeBox->GetStringSelection(), "All");
    EXPECT_EQ(dlg.orderBox->GetStringSelection(), "Time");
    ASSERT_NE(dlg.exportButton, nullptr);
    EXPECT_EQ(dlg.exportButton->GetLabel(), "Exp. Cabrillo Log");
}

TEST_F(ViewDialogTest, ModeChangeKeepsTheSelection)
{
    ViewDialog dlg(nullptr);
    dlg.DoView();
    dlg.grid->SetGridCursor(3, 4);   // VK3DIG, record 4
    dlg.modeBox->SetSelection(0);    // "CW": CW and digital
    // SetSelection sends no event by itself, so the click is imitated with the mode box's id.
    wxCommandEvent ev(wxEVT_RADIOBOX, 6239);
    dlg.GetEventHandler()->ProcessEvent(ev);
    ASSERT_EQ(dlg.grid->GetNumberRows(), 2);
    // Record 4 was in row 3 and only two rows are left, so the cursor must have been placed by
    // record, not by row.
    EXPECT_EQ(CursorRecNo(dlg), 4);
    EXPECT_EQ(dlg.grid->GetGridCursorCol(), 4);
    // Hidden by the next filter: the cursor goes to the first row.
    dlg.modeBox->SetSelection(1);
    dlg.GetEventHandler()->ProcessEvent(ev);
    ASSERT_EQ(dlg.grid->GetNumberRows(), 2);
    EXPECT_EQ(dlg.grid->GetGridCursorRow(), 0);
    // The phone filter shows only records 2 and 3, worth 3 points, yet the claimed score still
    // covers the whole log.
    EXPECT_EQ(dlg.claimedScore, 9);
}

TEST_F(ViewDialogTest, EditReopensThenRefillsOnTheSameContact)
{
    static std::vector<int> results;
    static std::vector<wxString> asked;
    // One result for each expected call: the first asks for the dialog again, the second ends the
    // loop. The hook takes from the front, so a third call would read an empty vector.
    results = {RetReopen, RetSaved};
    asked.clear();
    ViewHooks.runEdit = [](wxWindow*, const wxString& recNo, const wxString&) {
        asked.push_back(recNo);
        const int r = results.front();
        results.erase(results.begin());
        return r;
    };
    ViewDialog dlg(nullptr);
    dlg.DoView();
    dlg.grid->SetGridCursor(1, 5);
    wxCommandEvent ev(wxEVT_BUTTON, 6243);
    dlg.GetEventHandler()->ProcessEvent(ev);
    // Row 1 is record 2, and the reopened dialog must ask for that same record.
    EXPECT_EQ(asked, (std::vector<wxString>{"2", "2"}));
    EXPECT_EQ(CursorRecNo(dlg), 2);
    EXPECT_EQ(dlg.grid->GetGridCursorCol(), 5);
}

TEST_F(ViewDialogTest, EscCloses)
{
    ViewDialog dlg(nullptr);
    dlg.DoView();
    // ShowModal blocks until the dialog ends, so the key press is queued beforehand and handled
    // once its event loop runs.
    dlg.CallAfter([&dlg] {
        wxKeyEvent esc(wxEVT_CHAR_HOOK);
        esc.m_keyCode = WXK_ESCAPE;
        dlg.GetEventHandler()->ProcessEvent(esc);
    });
    EXPECT_EQ(dlg.ShowModal(), RetCancel);
}

TEST_F(ViewDialogTest, ContestsWithoutAListShowAnEmptyGrid)
{
    for (ContestCode code : {ContestCode::OD, ContestCode::SL}) {
        SCOPED_TRACE(IndexOf(code));
        ContestIndex = IndexOf(code);
        ViewDialog dlg(nullptr);
        dlg.DoView();
        ASSERT_NE(dlg.grid, nullptr);
        // Both contests lack a list, but only SL also lacks the export button.
        EXPECT_EQ(dlg.exportButton == nullptr, code == ContestCode::SL);
        wxCommandEvent ev(wxEVT_BUTTON, 6243);
        dlg.GetEventHandler()->ProcessEvent(ev);   // no hook: nothing opens
    }
}

// The export rescores first and hands on the whole log's score as the
// rescoring left it, not the fill's from before, whatever the filter.
TEST_F(ViewDialogTest, ExportRescoresThenTakesTheWholeLogScore)
{
    static int passes = 0;
    static int handed = -1;
    passes = 0;
    handed = -1;
    ViewHooks.rescore = [](int contest) {
        ++passes;
        // The rescoring hook counts on the log table being open. A failed ASSERT leaves only the
        // lambda, not the test.
        ASSERT_NE(LogTable, nullptr);
        d4go(LogTable, 1);
        FldPoints.assignLong(20);   // VK3CW: 2 becomes 20
        // Writes the changed record out, so that the score is summed from the new points.
        d4flush(LogTable);
    };
    ViewHooks.runExport = [](wxWindow*, int contest, int score) { handed = score; };
    ViewDialog dlg(nullptr);
    dlg.DoView();
    // This filter hides VK3CW, the very contact the hook rescores, so a score summed over the
    // visible rows would miss the change.
    dlg.modeBox->SetSelection(1);   // "Ph"
    wxCommandEvent radio(wxEVT_RADIOBOX, 6239);
    dlg.GetEventHandler()->ProcessEvent(radio);
    EXPECT_EQ(dlg.claimedScore, 9);
    wxCommandEvent press(wxEVT_BUTTON, 6242);
    dlg.GetEventHandler()->ProcessEvent(press);
    EXPECT_EQ(passes, 1);
    // 20 + 3 + 4: the new points of VK3CW with the unchanged rest, against 9 before the rescoring.
    EXPECT_EQ(handed, 27);
    EXPECT_EQ(LogTable, nullptr);

    // NZART Memorial is rescored twice; its button says so in its own words.
    passes = 0;
    ContestIndex = IndexOf(ContestCode::ME);
    ViewDialog me(nullptr);
    me.DoView();
    ASSERT_NE(me.exportButton, nullptr);
    EXPECT_EQ(me.exportButton->GetLabel(), "Export Text Loge");
    me.GetEventHandler()->ProcessEvent(press);
    EXPECT_EQ(passes, 2);
}

// A contest whose module brings its own entry-file dialog (All Asian DX) gets
// it from the print button after the rescoring, once, and no Cabrillo dialog.
TEST_F(ViewDialogTest, PrintButtonOpensTheModulesEntryFileDialog)
{
    static int passes = 0, opened = 0, cabrillo = 0;
    passes = opened = cabrillo = 0;
    ViewHooks.rescore = [](int) { ++passes; };
    ViewHooks.runExport = [](wxWindow*, int, int) { ++cabrillo; };
    ContestModule& aa = ModuleSlot(ContestCode::AA);
    // The slot is shared by the whole test program, so it is copied here and put back after the
    // button press.
    const ContestModule saved = aa;
    aa.runEntryFileDialog = [](ViewDialog* view) {
        // Checked at the moment of opening: one rescoring must already have run.
        EXPECT_EQ(passes, 1);
        EXPECT_NE(view, nullptr);
        ++opened;
        return RetSaved;
    };
    ContestIndex = IndexOf(ContestCode::AA);
    ViewDialog dlg(nullptr);
    dlg.DoView();
    ASSERT_NE(dlg.exportButton, nullptr);
    EXPECT_EQ(dlg.exportButton->GetLabel(), "Export Text Log");
    wxCommandEvent press(wxEVT_BUTTON, 6242);
    dlg.GetEventHandler()->ProcessEvent(press);
    aa = saved;
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(cabrillo, 0);
}

}  // namespace

namespace {

// ALARA in range mode: the " Category " box opens on the configured range,
// the edit dialog gets that range's category, the export its band range.
TEST_F(ViewDialogTest, AlaraCategoryBox)
{
    ContestIndex = IndexOf(ContestCode::AL);
    CurCnfgRec.rangeMode = 0;
    {
        ViewDialog dlg(nullptr);
        dlg.DoView();
        EXPECT_EQ(dlg.catgBox, nullptr);
    }
    CurCnfgRec.rangeMode = 1;
    // The name begins with "VHF", which makes the box open on that entry.
    std::strcpy(CurCnfgRec.catgName, "VHF Single Op");
    ViewDialog dlg(nullptr);
    dlg.DoView();
    ASSERT_NE(dlg.catgBox, nullptr);
    EXPECT_EQ(dlg.catgBox->GetStringSelection(), "VHF");
    EXPECT_EQ(dlg.catgBox->GetId(), 6241);
}

// Plain functions on a plain struct, so this needs neither the fixture nor a display.
TEST(ViewCategory, EditCategoryAndExportArgument)
{
    struct Case {
        ContestCode code;
        bool rangeMode;
        int selection;
        const char* catgName;
        const char* editCategory;
        int exportArgument;
    };
    // For AL in range mode the selection decides and the name is ignored: selection 0 with "VHF x"
    // gives "HFC" and 0. Without range mode the name is passed on and itself gives 0 or 1. RD
    // keeps its name and gets the caller's 77 back, even with range mode set.
    const Case cases[] = {
        {ContestCode::AL, true, 0, "VHF x", "HFC", 0},
        {ContestCode::AL, true, 1, "H F x", "VHFC", 1},
        {ContestCode::AL, false, 0, "H F x", "H F x", 0},
        {ContestCode::AL, false, 0, "VHF x", "VHF x", 1},
        {ContestCode::RD, true, 1, "Single", "Single", 77},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.catgName);
        ViewCategory v;
        v.rangeMode = c.rangeMode;
        v.selection = c.selection;
        v.catgName = c.catgName;
        v.hfCatg = "HFC";
        v.vhfCatg = "VHFC";
        EXPECT_EQ(ViewEditCategory(c.code, v), c.editCategory);
        EXPECT_EQ(ViewExportArgument(c.code, v, 77), c.exportArgument);
    }
    // "VHF" contains "HF", so the two names can't be told apart by looking for "HF" alone.
    EXPECT_EQ(ViewCategoryStart("VHF Single"), 1);
    EXPECT_EQ(ViewCategoryStart("HF"), 0);
}

}  // namespace
