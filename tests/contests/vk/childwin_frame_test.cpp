// The whole-log, worked-stations and statistics windows in the running frame
// on a Remembrance Day log: the three buttons open, raise and close them as
// tabs with their colours, they follow Log QSO, write their keys when they go
// and open again at start-up; Edit QSO after the whole-log window closed
// opens nothing.
#include <gtest/gtest.h>

#include <wx/button.h>
#include <wx/bitmap.h>
#include <wx/checkbox.h>
#include <wx/dcmemory.h>
#include <wx/grid.h>
#include <wx/radiobox.h>

#include "app/childwin.h"
#include "contests/vk/rd_testkit.h"
#include "contests/vk/rdc_stats.h"
#include "contests/vk/rdframe.h"
#include "store/msgsink.h"
#include "views/childwins.h"
#include "views/cphgraph_rules.h"

namespace {

using rdframe::Pump;
using rdframe::PumpUntil;

class ChildWindows : public rdframe::RDFrameTest {
protected:
    void SetUp() override
    {
        RDFrameTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        InstallViewWindows();
    }
    void Press(int id)
    {
        wxCommandEvent ev(wxEVT_BUTTON, id);
        frame->GetEventHandler()->ProcessEvent(ev);
        Pump();
    }
    VLogChild* VLog() const { return dynamic_cast<VLogChild*>(ChildOf(frame, ChildKind::VLog)); }
    WrkdChild* Wrkd() const { return dynamic_cast<WrkdChild*>(ChildOf(frame, ChildKind::Wrkd)); }
    StatChild* Stat() const { return dynamic_cast<StatChild*>(ChildOf(frame, ChildKind::Stat)); }
    void OpenAll()
    {
        Press(TeskFrame::IdVLogWindow);
        Press(TeskFrame::IdWrkdWindow);
        Press(TeskFrame::IdStatWindow);
        // Ready once the three windows have their panels and the last opened
        // has become the active tab. A paint is not waited for: the X server
        // may never draw the window (the drawing is checked through PaintNow).
        ASSERT_TRUE(PumpUntil([this] {
            return VLog() && VLog()->Panel() && Wrkd() && Wrkd()->Panel() && Stat() && Stat()->Panel() &&
                   Stat()->Panel()->canvas && StatActive && frame->GetActiveChild() == Stat();
        }));
    }
    void LogQso(const char* call, const char* rcvd)
    {
        Type(frame->callEntry, call);
        Type(frame->rcvdEntry, rcvd);
        wxCommandEvent ev(wxEVT_BUTTON, TeskFrame::IdSave);
        frame->OnButtonSave(ev);
        Pump();
    }

    // The canvas's paint drawing, run now on a bitmap as a paint of the
    // shown tab runs it.
    static void PaintNow(StatCanvas* canvas)
    {
        wxBitmap bmp(canvas->GetClientSize().x, canvas->GetClientSize().y);
        wxMemoryDC dc(bmp);
        canvas->OnDraw(dc);
    }

    MessageCapture messages{wxOK};
};

TEST_F(ChildWindows, ButtonsOpenRaiseAndClose)
{
    rdtest::WriteContacts(contest, {{"VK2AAA", " 80 m ", "SSB", "20260815", "10:00:00"},
                                    {"VK2BBB", " 40 m ", "CW ", "20260815", "10:05:00"}});
    OpenAll();
    EXPECT_TRUE(VLogDispl && WrkdDispl && StatDispl);
    EXPECT_EQ(VLog()->GetTitle(), "View Whole Log Window");
    EXPECT_EQ(Wrkd()->GetTitle(), "Worked Stations List");
    EXPECT_EQ(Stat()->GetTitle(), "Statistics Window");
    EXPECT_EQ(frame->vlogButton->GetBackgroundColour(), wxColour("YELLOW GREEN"));
    EXPECT_EQ(frame->wrkdButton->GetBackgroundColour(), wxColour("AQUAMARINE"));
    EXPECT_EQ(frame->statButton->GetBackgroundColour(), wxColour("WHITE"));
    // The whole-log grid is the frame's, one record number a row; the mode
    // box starts on "Phone".
    ASSERT_EQ(frame->vlogGrid, VLog()->Panel()->grid);
    EXPECT_EQ(VLog()->Panel()->modeBox->GetStringSelection(), "Phone");
    EXPECT_EQ(frame->vlogGrid->GetNumberRows(), 1);
    ASSERT_EQ(frame->vlogRecNos.size(), 1u);
    EXPECT_EQ(frame->vlogRecNos[0], "1");

    // The last opened is the active tab; the whole-log button brings its
    // window to the front, and pressed again closes it.
    EXPECT_TRUE(StatActive);
    Press(TeskFrame::IdVLogWindow);
    EXPECT_TRUE(VLogActive);
    EXPECT_FALSE(StatActive || WrkdActive || LgngActive);
    EXPECT_EQ(frame->GetActiveChild(), VLog());
    ASSERT_TRUE(VLog());
    Press(TeskFrame::IdVLogWindow);
    ASSERT_TRUE(PumpUntil([this] { return VLog() == nullptr; }));
    EXPECT_FALSE(VLogDispl);
    EXPECT_FALSE(VLogActive);
    EXPECT_EQ(frame->vlogButton->GetBackgroundColour(), frame->defaultButtonColour);
    EXPECT_EQ(frame->vlogGrid, nullptr);
    EXPECT_TRUE(frame->vlogRecNos.empty());
    EXPECT_TRUE(GeometryParses(ConfigStore->Read("/VLog/window", "")));
    EXPECT_TRUE(WrkdDispl && StatDispl);
}

// A tab the operator activates makes its window the active child.
TEST_F(ChildWindows, ActiveFlagsFollowTheActivatedTab)
{
    OpenAll();
    Wrkd()->Activate();
    ASSERT_TRUE(PumpUntil([] { return WrkdActive; }));
    EXPECT_FALSE(StatActive || VLogActive || LgngActive);
    Stat()->Activate();
    ASSERT_TRUE(PumpUntil([] { return StatActive; }));
    EXPECT_FALSE(WrkdActive);
}

// Log QSO rebuilds the three windows from the log.
TEST_F(ChildWindows, WindowsFollowLogQso)
{
    rdtest::WriteContacts(contest, {{"VK2AAA", " 80 m ", "SSB", "20260815", "10:00:00"}});
    OpenAll();
    ASSERT_EQ(Wrkd()->Panel()->Model().rows.size(), 1u);
    LogQso("VK3ABC", "59012");
    ASSERT_EQ(frame->vlogGrid->GetNumberRows(), 2);
    EXPECT_EQ(frame->vlogGrid->GetCellValue(1, 4), "    VK3ABC      ");
    EXPECT_EQ(frame->vlogRecNos.Last(), "2");
    EXPECT_EQ(Wrkd()->Panel()->Model().rows.size(), 2u);
    // The rebuilt graph paints from the log when its tab is shown.
    Stat()->Activate();
    ASSERT_TRUE(PumpUntil([] { return StatActive; }));
    ASSERT_TRUE(Stat()->Panel()->canvas);
    PaintNow(Stat()->Panel()->canvas);
    EXPECT_GT(Stat()->Panel()->canvas->Paints(), 0);
    int contacts = 0;
    for (const CPHRec& r : Stat()->Panel()->canvas->cphData.slots)
        contacts += r.nQso;
    EXPECT_EQ(contacts, 2);
}

// Closing the frame writes which windows were open; a new frame opens them again.
TEST_F(ChildWindows, KeysWrittenOnCloseAndReopenedAtStartUp)
{
    Press(TeskFrame::IdWrkdWindow);
    Press(TeskFrame::IdStatWindow);
    ASSERT_TRUE(PumpUntil([this] { return Wrkd() && Stat(); }));
    frame->Close(true);
    Pump();
    frame = nullptr;
    EXPECT_EQ(ConfigStore->Read("/Frame/vlogDispl", ""), "No");
    EXPECT_EQ(ConfigStore->Read("/Frame/wrkdDispl", ""), "Yes");
    EXPECT_EQ(ConfigStore->Read("/Frame/statDispl", ""), "Yes");
    EXPECT_TRUE(GeometryParses(ConfigStore->Read("/Stat/window", "")));

    VLogDispl = WrkdDispl = StatDispl = false;
    frame = new TeskFrame(nullptr, wxID_ANY, "Tesk", wxPoint(0, 0), wxSize(1000, 700), wxDEFAULT_FRAME_STYLE);
    frame->Show();
    Pump();
    EXPECT_TRUE(WrkdDispl && StatDispl);
    EXPECT_FALSE(VLogDispl);
    EXPECT_TRUE(Wrkd() && Stat());
    EXPECT_EQ(VLog(), nullptr);
}

// The configuration run closes the windows and writes "No" for each.
TEST_F(ChildWindows, ConfigurationRunClosesThem)
{
    OpenAll();
    CloseChildWindows(frame);
    ASSERT_TRUE(PumpUntil([this] { return !VLog() && !Wrkd() && !Stat(); }));
    EXPECT_FALSE(VLogDispl || WrkdDispl || StatDispl);
    for (const char* key : {"/Frame/vlogDispl", "/Frame/wrkdDispl", "/Frame/statDispl"})
        EXPECT_EQ(ConfigStore->Read(key, ""), "No") << key;
}

// Edit QSO edits the whole-log window's contact while that window is the
// active child; once it is closed, Edit QSO opens nothing.
TEST_F(ChildWindows, EditQsoAfterClosingTheWholeLogWindowOpensNothing)
{
    rdtest::WriteContacts(contest, {{"VK2AAA", " 80 m ", "SSB", "20260815", "10:00:00"},
                                    {"VK2BBB", " 40 m ", "CW ", "20260815", "10:05:00"}});
    static std::vector<wxString> opened;
    opened.clear();
    RunEditDialog = [](wxWindow*, const wxString& recNo, const wxString&) {
        opened.push_back(recNo);
        return 5101;
    };
    ConfigStore->Write("/VLog/rbmode", "All");
    Press(TeskFrame::IdVLogWindow);
    ASSERT_TRUE(PumpUntil([this] { return VLog() && VLog()->Panel() && frame->vlogGrid; }));
    VLog()->MarkActive();
    frame->vlogGrid->SetGridCursor(0, 1);
    wxCommandEvent edit(wxEVT_BUTTON, TeskFrame::IdEdit);
    frame->OnButtonEdit(edit);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], frame->vlogRecNos[0]);
    // A double click on the window's grid reaches the frame's edit too.
    frame->vlogGrid->SetGridCursor(1, 2);
    wxGridEvent dclick(frame->vlogGrid->GetId(), wxEVT_GRID_CELL_LEFT_DCLICK, frame->vlogGrid, 1, 2);
    frame->vlogGrid->GetEventHandler()->ProcessEvent(dclick);
    Pump();
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_EQ(opened[1], frame->vlogRecNos[1]);

    // The window is active: its button closes it.
    VLog()->MarkActive();
    Press(TeskFrame::IdVLogWindow);
    ASSERT_TRUE(PumpUntil([this] { return VLog() == nullptr; }));
    EXPECT_FALSE(VLogActive);
    EXPECT_TRUE(frame->vlogRecNos.empty());
    frame->OnButtonEdit(edit);
    EXPECT_EQ(opened.size(), 2u);
    RunEditDialog = nullptr;
}

// Remembrance Day's module feeds the graph through its collector slot.
TEST_F(ChildWindows, RDCollectorSlotFeedsTheGraph)
{
    rdtest::WriteContacts(contest, {{"VK2AAA", " 80 m ", "SSB", "20260815", "10:00:00"},
                                    {"VK2BBB", " 40 m ", "CW ", "20260816", "02:05:00"}});
    ASSERT_TRUE(HasCPHCollector(ContestCode::RD));
    const CPHData d = CollectCPH(ContestCode::RD, contest, "All");
    const RDHourly h = CollectRDHourly(contest, "All");
    for (int s = 0; s < CPHSlots; ++s) {
        EXPECT_EQ(d.slots[s].nQso, h.slots[s].nQso) << s;
        EXPECT_EQ(d.slots[s].score, h.slots[s].score) << s;
    }
    EXPECT_EQ(d.actFirst, h.actFirst);
    EXPECT_EQ(d.actLast, h.actLast);
}

}  // namespace

// Regression: Esc and Enter, which act as in the last entry field wherever
// else the keyboard is in the frame, acted in the whole-log, worked-stations
// and statistics windows too: Esc in the whole-log grid cleared the entry
// typed, Enter on a window's Export button logged it. There they are the
// window's own; F5 goes on to the entry and leaves what it holds.
TEST_F(ChildWindows, FrameKeysLeaveTheWindowsAlone)
{
    rdtest::WriteContacts(contest, {{"VK2AAA", " 80 m ", "SSB", "20260815", "10:00:00"}});
    OpenAll();
    Press(TeskFrame::IdVLogWindow);
    ASSERT_TRUE(PumpUntil([this] { return frame->GetActiveChild() == VLog(); }));
    Type(frame->callEntry, "VK3ABC");
    Type(frame->rcvdEntry, "59012");
    wxWindow* cells = frame->vlogGrid;
    cells->SetFocus();
    ASSERT_TRUE(PumpUntil([&] { return wxWindow::FindFocus() == cells; }));
    for (int key : {WXK_ESCAPE, WXK_RETURN, WXK_F5}) {
        wxKeyEvent hook(wxEVT_CHAR_HOOK);
        hook.m_keyCode = key;
        hook.SetEventObject(cells);
        frame->OnCharHook(hook);
        Pump();
        EXPECT_EQ(hook.GetSkipped(), key != WXK_F5) << key;
        EXPECT_EQ(frame->callEntry->GetValue(), "VK3ABC") << key;
        EXPECT_EQ(frame->rcvdEntry->GetValue(), "59012") << key;
    }
    EXPECT_EQ(frame->vlogRecNos.size(), 1u) << "the keys logged the entry";
}
