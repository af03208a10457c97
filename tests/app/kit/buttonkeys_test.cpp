// Buttons pressed by a key, with real keys from the X server: the button acts
// as the key is delivered, before any key typed after it is, and is not left
// shown pressed; check boxes toggle once a key.
#include <cstdlib>
#include <map>
#include <string>

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/textctrl.h>

#include "app/kit/buttonkeys.h"
#include "app/kit/dialog.h"
#include "app/kit/heldkeys.h"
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
            ++presses[ev.GetKeyCode()];
            if (KeyPressIsRepeat(ev))
                ++repeats[ev.GetKeyCode()];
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
    // The presses of each key that reached the dialog, repeats included.
    std::map<int, int> presses;
    // Those of them told repeats of a key held down.
    std::map<int, int> repeats;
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

// Regression: each of the display's repeats of a key held down clicked the
// button again (a held Space toggled a check box at every repeat). A key held
// down presses once; pressed again, it presses again. Each hold lasts until
// the display has repeated the key twice.
TEST(ButtonKeys, AKeyHeldDownPressesOnce)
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
        const char* key;        // xdotool's name
        int code;               // the framework's
        const char* modifier;   // held round the key ("": none)
        int holds;              // the key held down this many times, let go between
        int clicks;
        int toggles;
    };
    const Case cases[] = {
        {"its mnemonic, the field focused", Focus::Field, "g", 'G', "alt", 1, 1, 0},
        {"Enter in the field (the default button)", Focus::Field, "Return", WXK_RETURN, "", 1, 1, 0},
        {"Space, the button focused", Focus::Button, "space", WXK_SPACE, "", 1, 1, 0},
        {"Enter, the button focused", Focus::Button, "Return", WXK_RETURN, "", 1, 1, 0},
        {"Space on the check box", Focus::Check, "space", WXK_SPACE, "", 1, 0, 1},
        {"Space on the check box, held twice", Focus::Check, "space", WXK_SPACE, "", 2, 0, 2},
        {"Space on the button, held twice", Focus::Button, "space", WXK_SPACE, "", 2, 2, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ButtonDialog dlg;
        bool repeated = true;
        dlg.CallAfter([&dlg, &c, &repeated] {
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
            const std::string modifier = *c.modifier ? std::string(c.modifier) + " " : std::string();
            for (int hold = 0; hold < c.holds; ++hold) {
                const int before = dlg.presses[c.code];
                testutil::run("xdotool keydown " + modifier + c.key);
                // The display repeats the press of a key held down once it
                // has been down its repeat delay (0.66 s by default).
                for (int i = 0; i < 2000 && dlg.presses[c.code] < before + 3; ++i)
                    Pump();
                repeated = repeated && dlg.presses[c.code] >= before + 3;
                testutil::run(std::string("xdotool keyup ") + c.key + (*c.modifier ? " " : "") + c.modifier);
            }
            testutil::run("xdotool key x");
            for (int i = 0; i < 400 && dlg.clicksAtX < 0; ++i)
                Pump();
            dlg.EndModal(wxID_CANCEL);
        });
        dlg.ShowModal();
        ASSERT_TRUE(repeated) << "the display did not repeat the key held down";
        EXPECT_EQ(dlg.clicksAtX, c.clicks) << "clicks when the next key arrived";
        EXPECT_EQ(dlg.togglesAtX, c.toggles) << "toggles when the next key arrived";
        EXPECT_EQ(dlg.check->GetValue(), c.toggles % 2 == 1);
        EXPECT_EQ(dlg.repeats[c.code], dlg.presses[c.code] - c.holds)
            << "each press but the first of each hold is a repeat, to the framework's key events too";
    }
}
