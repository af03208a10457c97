// Buttons pressed by a key, with real keys from the X server: the button acts
// as the key is delivered, before any key typed after it is, and is not left
// shown pressed; check boxes toggle once a key.
#include <cstdlib>
#include <string>

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/textctrl.h>

#include "app/kit/buttonkeys.h"
#include "app/kit/dialog.h"
#include "store/globls.h"
#include "support/testutil.h"
#include "support/xdisplay.h"

#include <gtk/gtk.h>

namespace {

void Pump()
{
    for (int i = 0; i < 5; ++i) {
        wxTheApp->Yield(true);
        wxTheApp->ProcessPendingEvents();
        wxMilliSleep(5);
    }
}

// A dialog with a field, a button with a mnemonic (its window's default
// button) and a check box; it counts the button's clicks and the check
// box's toggles, and notes how many of each there were when the key typed
// after the button's key reached the dialog.
struct ButtonDialog : TeskDialog {
    ButtonDialog() : TeskDialog(nullptr, wxID_ANY, "Buttons by keys", wxPoint(50, 50), wxSize(320, 200))
    {
        field = new wxTextCtrl(this, wxID_ANY, wxString(), wxPoint(20, 20), wxSize(200, 30));
        button = new wxButton(this, wxID_ANY, "&Go", wxPoint(20, 70), wxSize(80, 30));
        check = new wxCheckBox(this, wxID_ANY, "Check", wxPoint(20, 120));
        button->SetDefault();
        button->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { ++clicks; });
        check->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { ++toggles; });
        Bind(wxEVT_CHAR_HOOK, [this](wxKeyEvent& ev) {
            if (ev.GetKeyCode() == 'X' && clicksAtX < 0) {
                clicksAtX = clicks;
                togglesAtX = toggles;
            }
            ev.Skip();
        });
    }
    wxTextCtrl* field;
    wxButton* button;
    wxCheckBox* check;
    int clicks = 0, toggles = 0;
    int clicksAtX = -1, togglesAtX = -1;
};

// Whether the toolkit shows the widget pressed.
bool ShownPressed(wxWindow* w)
{
    return (gtk_widget_get_state_flags(w->GetHandle()) & GTK_STATE_FLAG_ACTIVE) != 0;
}

}  // namespace

// Regression: GTK showed a button activated by a key pressed for a quarter
// second and clicked it only then (or at the release of a key it had the
// focus for); the keys typed meanwhile went to the dialog's focused field,
// so a dialog the button ends took keys typed for the window in front. Each
// case types the button's key and, at once, "x": the button has acted when
// the "x" arrives.
TEST(ButtonKeys, AButtonPressedByAKeyActsBeforeTheNextKeyArrives)
{
    if (!wxTheApp || !wxTheApp->IsGUI())
        GTEST_SKIP() << "needs a display";
    if (!testutil::haveProgram("xdotool"))
        GTEST_SKIP() << "xdotool is not installed (scripts/install-deps.sh)";
    ASSERT_TRUE(ButtonsActAtOnceOnKeys());
    enum class Focus { Field, Button, Check };
    struct Case {
        const char* name;
        Focus focus;
        const char* keys;   // xdotool key names, then "x"
        int clicks;
        int toggles;
    };
    const Case cases[] = {
        {"its mnemonic, the field focused", Focus::Field, "alt+g", 1, 0},
        {"Enter in the field (the default button)", Focus::Field, "Return", 1, 0},
        {"Space, the button focused", Focus::Button, "space", 1, 0},
        {"Enter, the button focused", Focus::Button, "Return", 1, 0},
        {"Space on the check box", Focus::Check, "space", 0, 1},
        {"Space on the check box three times", Focus::Check, "space space space", 0, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ButtonDialog dlg;
        dlg.CallAfter([&dlg, &c] {
            for (int i = 0; i < 100 && !dlg.IsShownOnScreen(); ++i)
                Pump();
            wxWindow* focus = c.focus == Focus::Field ? static_cast<wxWindow*>(dlg.field)
                              : c.focus == Focus::Button ? static_cast<wxWindow*>(dlg.button)
                                                         : static_cast<wxWindow*>(dlg.check);
            focus->SetFocus();
            const std::string id = testutil::output("xdotool search --name '^Buttons by keys$' | head -1");
            testutil::run("xdotool windowfocus " + id);
            for (int i = 0; i < 200 && testutil::output("xdotool getwindowfocus") != id; ++i)
                Pump();
            testutil::run(std::string("xdotool key --delay 12 ") + c.keys + " x");
            for (int i = 0; i < 400 && dlg.clicksAtX < 0; ++i)
                Pump();
            EXPECT_FALSE(ShownPressed(dlg.button)) << "the button waits, shown pressed";
            EXPECT_FALSE(ShownPressed(dlg.check)) << "the check box waits, shown pressed";
            dlg.EndModal(wxID_CANCEL);
        });
        dlg.ShowModal();
        EXPECT_EQ(dlg.clicksAtX, c.clicks) << "clicks when the next key arrived";
        EXPECT_EQ(dlg.togglesAtX, c.toggles) << "toggles when the next key arrived";
        EXPECT_EQ(dlg.clicks, c.clicks);
        EXPECT_EQ(dlg.toggles, c.toggles);
        EXPECT_EQ(dlg.check->GetValue(), c.toggles % 2 == 1);
    }
}
