// The dialog base: Esc and a right-button click cancel a modal dialog, F1
// asks for the dialog's help page (the contents when it names none), other
// keys reach the focused control.
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/display.h>
#include <wx/frame.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "app/kit/dialog.h"
#include "store/globls.h"
#include "support/testutil.h"
#include "support/xdisplay.h"

// Xlib's names (None, Status...) are macros: after the program's headers.
#include <gtk/gtk.h>
#include <gdk/gdkx.h>
#include <X11/Xlib.h>
#include <X11/Xatom.h>

namespace {

std::vector<wxString> HelpAsked;
void RecordHelp(const wxString& page) { HelpAsked.push_back(page); }

void Pump()
{
    for (int i = 0; i < 10; ++i) {
        wxTheApp->Yield(true);
        wxTheApp->ProcessPendingEvents();
        wxMilliSleep(5);
    }
}

// A dialog like the program's: a label, a focused entry field and a static box.
struct SampleDialog : TeskDialog {
    explicit SampleDialog(const wxString& page, wxWindow* parent = nullptr)
        : TeskDialog(parent, wxID_ANY, "Sample", wxPoint(50, 50), wxSize(300, 200),
                     wxDEFAULT_DIALOG_STYLE, page)
    {
        label = new wxStaticText(this, wxID_ANY, "A label", wxPoint(20, 20));
        field = new wxTextCtrl(this, wxID_ANY, wxString(), wxPoint(20, 60), wxSize(200, 30));
        box = new wxStaticBox(this, wxID_ANY, "Box", wxPoint(20, 100), wxSize(150, 60));
    }
    wxStaticBox* box;
    wxStaticText* label;
    wxTextCtrl* field;
};

class TeskDialogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!std::getenv("DISPLAY"))
            GTEST_SKIP() << "needs a display (run under xvfb-run)";
        HelpAsked.clear();
        DialogHelpHook = RecordHelp;
    }
    void TearDown() override { DialogHelpHook = nullptr; }

    // Shows the dialog modally and runs the steps inside its loop; a dialog
    // the steps left open is ended with a code no handler gives.
    int Run(SampleDialog& dlg, std::function<void()> steps)
    {
        dlg.CallAfter([&dlg, steps] {
            steps();
            if (dlg.IsModal())
                dlg.EndModal(StillOpen);
        });
        return dlg.ShowModal();
    }

    static constexpr int StillOpen = 4242;
};

void Send(wxWindow* w, wxEvent& ev)
{
    ev.SetEventObject(w);
    w->GetEventHandler()->ProcessEvent(ev);
}

}  // namespace

// Real X input, as the toolkit delivers it: Esc reaches the dialog's key
// hook from the focused field; a right-button release on a label or a static
// box goes to that control, not to the dialog, and still cancels; a text
// field keeps its own right button.
TEST_F(TeskDialogTest, KeysAndRightButtonFromTheXServer)
{
    if (!testutil::haveProgram("xdotool"))
        GTEST_SKIP() << "xdotool is not installed (scripts/install-deps.sh)";
    enum class Where { Field, Label, Box, Background };
    struct Case {
        const char* name;
        const char* helpPage;
        const char* input;   // xdotool words after the pointer moved to `where`
        Where where;
        int rc;
        std::vector<wxString> helpAsked;
        const char* fieldText;
    };
    const Case cases[] = {
        {"Esc", "config.htm", "key Escape", Where::Field, RetCancel, {}, ""},
        {"F1 with a page", "config.htm", "key F1", Where::Field, StillOpen, {"config.htm"}, ""},
        {"F1 without a page", "", "key F1", Where::Field, StillOpen, {""}, ""},
        {"another key", "", "key a", Where::Field, StillOpen, {}, "a"},
        {"right button on the dialog", "", "click 3", Where::Background, RetCancel, {}, ""},
        {"right button on a label", "", "click 3", Where::Label, RetCancel, {}, ""},
        {"right button on a static box", "", "click 3", Where::Box, RetCancel, {}, ""},
        {"right button on a text field", "", "click 3", Where::Field, StillOpen, {}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HelpAsked.clear();
        SampleDialog dlg(c.helpPage);
        wxString typed;
        const int rc = Run(dlg, [&] {
            for (int i = 0; i < 100 && !dlg.IsShownOnScreen(); ++i)
                Pump();
            dlg.field->SetFocus();
            Pump();
            wxPoint at;
            switch (c.where) {
            case Where::Field: at = dlg.field->GetScreenPosition() + wxPoint(5, 5); break;
            case Where::Label: at = dlg.label->GetScreenPosition() + wxPoint(5, 5); break;
            case Where::Box: at = dlg.box->GetScreenPosition() + wxPoint(5, 5); break;
            case Where::Background: at = dlg.ClientToScreen(wxPoint(250, 150)); break;
            }
            testutil::run("xdotool mousemove " + std::to_string(at.x) + " " + std::to_string(at.y) +
                          " " + c.input);
            for (int i = 0; i < 20 && dlg.IsModal(); ++i)
                Pump();
            typed = dlg.field->GetValue();
        });
        EXPECT_EQ(rc, c.rc);
        EXPECT_EQ(HelpAsked, c.helpAsked);
        EXPECT_EQ(typed, c.fieldText);
    }
}

namespace {

// The X window of the top-level window named `name` ("" when none).
std::string WindowNamed(const std::string& name)
{
    return testutil::output("xdotool search --name '^" + name + "$' 2>/dev/null | head -1");
}
std::string KeyboardWindow() { return testutil::output("xdotool getwindowfocus 2>/dev/null"); }

// Names `xid` the active window on the root window, as a window manager
// does (0: none).
void SetActiveWindow(unsigned long xid)
{
    GdkDisplay* display = gdk_display_get_default();
    ASSERT_TRUE(display && GDK_IS_X11_DISPLAY(display));
    Display* x = GDK_DISPLAY_XDISPLAY(display);
    const Atom active = XInternAtom(x, "_NET_ACTIVE_WINDOW", False);
    if (xid) {
        const long value = long(xid);
        XChangeProperty(x, XDefaultRootWindow(x), active, XA_WINDOW, 32, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(&value), 1);
    } else {
        XDeleteProperty(x, XDefaultRootWindow(x), active);
    }
    XFlush(x);
}

}  // namespace

// Fault guarded against: a dialog shown again after it ended kept the
// departure of its first showing, and the keys typed into it went on to the
// window it had left for. (A modal showing hides that: the toolkit gives
// every key to the modal window whatever window it was sent to; a dialog
// shown without its own loop the second time shows it.)
TEST_F(TeskDialogTest, ADialogShownAgainTakesTheKeysTypedIntoIt)
{
    if (!testutil::haveProgram("xdotool"))
        GTEST_SKIP() << "xdotool is not installed (scripts/install-deps.sh)";
    auto* frame = new wxFrame(nullptr, wxID_ANY, "Under the dialog", wxPoint(500, 400), wxSize(300, 150));
    auto* under = new wxTextCtrl(frame, wxID_ANY, wxString(), wxPoint(10, 10), wxSize(200, 30));
    frame->Show();
    under->SetFocus();
    Pump();
    {
        SampleDialog dlg("", frame);
        // Its first showing ends as soon as it is on the screen.
        Run(dlg, [&] {
            for (int i = 0; i < 100 && !dlg.IsShownOnScreen(); ++i)
                Pump();
        });
        dlg.Show();
        for (int i = 0; i < 100 && !dlg.IsShownOnScreen(); ++i)
            Pump();
        dlg.field->SetFocus();
        // Shown without a window manager, it takes the keyboard itself.
        const std::string sample = WindowNamed("Sample");
        for (int i = 0; i < 200 && KeyboardWindow() != sample; ++i)
            Pump();
        testutil::run("xdotool type --delay 12 abc");
        for (int i = 0; i < 400 && dlg.field->GetValue().size() + under->GetValue().size() < 3; ++i)
            Pump();
        EXPECT_EQ(dlg.field->GetValue(), "abc");
        EXPECT_EQ(under->GetValue(), "") << "the keys typed into the dialog went to the window under it";
        dlg.Hide();
    }
    frame->Destroy();
    Pump();
}

// Fault guarded against: a dialog that ended while another application was
// the active one (the operator turned to it) handed the keyboard to the
// program's window in front, which took the keys typed in the other
// application. With none active, the window in front gets it at once.
TEST_F(TeskDialogTest, AnEndingDialogHandsTheKeyboardOnOnlyWhileNoOtherApplicationIsActive)
{
    for (const char* tool : {"xdotool", "xmessage"})
        if (!testutil::haveProgram(tool))
            GTEST_SKIP() << tool << " is not installed (scripts/install-deps.sh)";
    testutil::Child other({"xmessage", "-title", "Elsewhere", "elsewhere"});
    std::string elsewhere;
    ASSERT_TRUE(testutil::waitFor(testutil::PatienceMs, [&elsewhere] {
        elsewhere = WindowNamed("Elsewhere");
        return !elsewhere.empty();
    })) << "the other application's window did not come up";
    auto* frame = new wxFrame(nullptr, wxID_ANY, "Under the dialog", wxPoint(500, 400), wxSize(300, 150));
    frame->Show();
    Pump();
    const std::string front = WindowNamed("Under the dialog");
    for (const bool otherActive : {true, false}) {
        SCOPED_TRACE(otherActive ? "another application active" : "none active");
        SampleDialog dlg("", frame);
        Run(dlg, [&] {
            for (int i = 0; i < 100 && !dlg.IsShownOnScreen(); ++i)
                Pump();
            // The toolkit gives it the keyboard (there is no window manager
            // to do so).
            const std::string sample = WindowNamed("Sample");
            dlg.Raise();
            for (int i = 0; i < 200 && KeyboardWindow() != sample; ++i)
                Pump();
            ASSERT_EQ(KeyboardWindow(), sample) << "the dialog did not get the keyboard";
            SetActiveWindow(otherActive ? std::stoul(elsewhere) : 0);
        });
        Pump();
        if (otherActive)
            EXPECT_NE(KeyboardWindow(), front) << "the program took the keyboard";
        else
            EXPECT_EQ(KeyboardWindow(), front);
    }
    SetActiveWindow(0);
    frame->Destroy();
    Pump();
}

// A dialog shown without its own loop is hidden with RetCancel (ending a
// loop that does not run is a toolkit assertion).
TEST_F(TeskDialogTest, CancelOutsideAModalLoopHides)
{
    SampleDialog dlg("");
    dlg.Show();
    Pump();
    wxMouseEvent up(wxEVT_RIGHT_UP);
    Send(&dlg, up);
    EXPECT_FALSE(dlg.IsShown());
    EXPECT_EQ(dlg.GetReturnCode(), RetCancel);
}

// A dialog whose texts need more room than it was made with grows round its
// centre (one centred on its opener stays centred) and stays whole on the
// screen's work area, wherever it was put: with no window manager to move it
// back, what the program asks for is what the operator sees.
TEST_F(TeskDialogTest, GrownDialogStaysCentredAndWholeOnTheScreen)
{
    const wxRect area = wxDisplay(0u).GetClientArea();
    const wxSize made(300, 200);
    struct Case {
        const char* name;
        wxPoint at;
        bool staysCentred;
    } cases[] = {
        {"centred", area.GetPosition() + (area.GetSize() - made) / 2, true},
        {"near the right edge", wxPoint(area.GetRight() - made.x, area.y + 50), false},
        {"near the bottom", wxPoint(area.x + 50, area.GetBottom() - made.y), false},
        {"beyond the right edge", wxPoint(area.GetRight() - 100, area.y + 50), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TeskDialog dlg(nullptr, wxID_ANY, "Grows", c.at, made);
        // A line of text twice the dialog's width and a column of lines
        // below the dialog's bottom.
        new wxStaticText(&dlg, wxID_ANY, wxString('W', 60), wxPoint(20, 20));
        new wxStaticText(&dlg, wxID_ANY, "1\n2\n3\n4\n5\n6\n7\n8\n9\n10\n11\n12", wxPoint(20, 150));
        const wxRect before = dlg.GetScreenRect();
        dlg.Show();
        Pump();
        const wxRect shown = dlg.GetScreenRect();
        EXPECT_GT(shown.width, before.width + 100);
        EXPECT_GT(shown.height, before.height);
        EXPECT_TRUE(area.Contains(shown)) << shown.x << "," << shown.y << " " << shown.width << "x" << shown.height;
        if (c.staysCentred) {
            const wxPoint was = before.GetPosition() + before.GetSize() / 2;
            const wxPoint now = shown.GetPosition() + shown.GetSize() / 2;
            EXPECT_LE(std::abs(now.x - was.x), 1);
            EXPECT_LE(std::abs(now.y - was.y), 1);
        }
        dlg.Hide();
    }
}
