// Enter where a control of a whole-log, worked-stations or statistics window
// has the keyboard, with the frame's Log QSO as its default button: the
// window's control takes the Enter, and Log QSO pressed by the toolkit for
// it logs nothing. Two guards keep such an Enter from logging, each on its
// own road: the window keeps the Enter its controls did not take, and Log
// QSO refuses a press that is no click while the keyboard is in a window.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>

#include <wx/app.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/uiaction.h>
#include <wx/utils.h>

#include "app/appglobals.h"
#include "app/refresh.h"
#include "app/childwin.h"
#include "app/contestmod.h"
#include "app/gtkstyle.h"
#include "app/kit/fonts.h"
#include "app/kvtextctrl.h"
#include "app/tesk.h"
#include "config/cfgstore.h"
#include "config/confg.h"
#include "store/appstate.h"
#include "store/globls.h"
#include "support/processreset.h"
#include "support/rdconfig.h"
#include "support/testutil.h"

#include <gtk/gtk.h>

namespace {

int saves = 0;

// Pumps until cond holds (at most about four seconds).
bool PumpUntil(const std::function<bool()>& cond)
{
    for (int i = 0; i < 400 && !cond(); ++i) {
        wxTheApp->Yield(true);
        wxTheApp->ProcessPendingEvents();
        wxTheApp->ProcessIdle();
        wxMilliSleep(10);
    }
    return cond();
}

// Lets the toolkit deliver what it queued and the program run its idle work.
void Pump()
{
    for (int i = 0; i < 10; ++i) {
        wxTheApp->Yield(true);
        wxTheApp->ProcessPendingEvents();
        wxTheApp->ProcessIdle();
        wxMilliSleep(5);
    }
}

class ChildEnter : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!std::getenv("DISPLAY"))
            GTEST_SKIP() << "needs a display";
        ResetTestProcess();
        CreateGlobalFonts();
        InstallCompactToolkitStyle();
        OpenConfigStore(wxString(dir.file("Tesk3.ini")));
        const wxString contest = dir.path() + "/contest";
        wxMkdir(contest);
        ASSERT_TRUE(rdconfig::Write(contest, rdconfig::Record("VK3ABC", "Single Op HF")));
        ConfigStore->Write("/Config/dbPath", contest);
        savedSave = ContestModules[2].saveContact;
        ContestModules[2].saveContact = [](TeskFrame*) { ++saves; };
        saves = 0;
        ASSERT_TRUE(LoadCurCnfgRec());
        frame = new TeskFrame(nullptr, wxID_ANY, "Tesk", wxPoint(0, 0), wxSize(1000, 700), wxDEFAULT_FRAME_STYLE);
        frame->Show();
        // The contest set up (it runs from a timer after the frame shows,
        // and gives the call field the keyboard).
        ASSERT_TRUE(PumpUntil([this] { return !frame->startTimer.IsRunning() && frame->callEntry; }));
        Pump();
        ASSERT_TRUE(PumpUntil([] { return !DisplayRefresh.Pending(); }));
        // A window of the frame with a check box in it, which takes the
        // keyboard.
        ToggleChildWindow(frame, ChildKind::Stat);
        child = ChildOf(frame, ChildKind::Stat);
        ASSERT_NE(child, nullptr);
        box = new wxCheckBox(child, wxID_ANY, "Tot Scale", wxPoint(20, 20));
        child->Activate();
        child->MarkActive();
        box->SetFocus();
        ASSERT_TRUE(PumpUntil([this] { return wxWindow::FindFocus() == box; }))
            << "the window's check box did not get the keyboard";
        Pump();
        ASSERT_EQ(wxWindow::FindFocus(), box) << "the window's check box did not keep the keyboard";
        // The frame's return of the keyboard to the entry, seconds after it
        // left the fields, put off past the test.
        frame->FocusWait = 1000000;
    }

    void TearDown() override
    {
        if (frame) {
            frame->Destroy();
            Pump();
        }
        ContestModules[2].saveContact = savedSave;
        CloseConfigStore();
        ResetTestProcess();
    }

    // Log QSO pressed as the toolkit presses a window's default button for
    // an Enter that no control took: the button shows pressed, and a moment
    // later it is clicked and shows released again.
    void PressDefaultButton()
    {
        ASSERT_NE(frame->saveButton, nullptr);
        GtkWidget* button = frame->saveButton->GetHandle();
        ASSERT_TRUE(gtk_widget_activate(button));
        ASSERT_TRUE(PumpUntil([&] { return !(gtk_widget_get_state_flags(button) & GTK_STATE_FLAG_ACTIVE); }))
            << "Log QSO stays pressed";
        Pump();
    }

    testutil::TempDir dir;
    TeskFrame* frame = nullptr;
    TeskChild* child = nullptr;
    wxCheckBox* box = nullptr;
    void (*savedSave)(TeskFrame*) = nullptr;
};

// Enter typed on the window's check box ticks it, as in a window without a
// default button, and logs nothing (the toolkit would have pressed Log QSO
// with it, which refuses the press, and the box would stay clear).
TEST_F(ChildEnter, EnterOnAWindowsControlActsOnIt)
{
    frame->callEntry->ChangeValue("VK2ABC");
    frame->rcvdEntry->ChangeValue("59001");
    wxUIActionSimulator sim;
    sim.Char(WXK_RETURN);
    EXPECT_TRUE(PumpUntil([this] { return box->GetValue(); })) << "Enter on the window's check box did not tick it";
    EXPECT_EQ(saves, 0) << "Enter in the window logged the entry";
    const wxWindow* focus = wxWindow::FindFocus();
    EXPECT_EQ(focus, box) << (focus ? focus->GetClassInfo()->GetClassName() : L"nothing") << " "
                          << (focus ? focus->GetName() : wxString());
}

// Log QSO pressed by the toolkit while the window's check box has the
// keyboard logs nothing; pressed so while a control of the frame has the
// keyboard, it logs.
TEST_F(ChildEnter, TheDefaultButtonPressedForAWindowsEnterLogsNothing)
{
    frame->callEntry->ChangeValue("VK2ABC");
    frame->rcvdEntry->ChangeValue("59001");
    PressDefaultButton();
    EXPECT_EQ(saves, 0) << "Log QSO pressed for an Enter in the window logged the entry";
    frame->rcvdEntry->SetFocus();
    ASSERT_TRUE(PumpUntil([this] { return wxWindow::FindFocus() == frame->rcvdEntry; }));
    PressDefaultButton();
    EXPECT_EQ(saves, 1) << "Log QSO pressed with the keyboard in the entry did not log";
}

}  // namespace
