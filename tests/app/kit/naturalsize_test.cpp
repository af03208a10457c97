// The toolkit's measure of a control's need, taken again and again as the
// layout rule does at every refresh: measured anew when its text or font
// changed, and no drawing of the control when nothing did (nor when only
// its colour did).
#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>

#include <wx/app.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/evtloop.h>
#include <wx/frame.h>
#include <wx/radiobox.h>
#include <wx/statbox.h>
#include <wx/textctrl.h>
#include <wx/stattext.h>
#include <wx/time.h>
#include <wx/utils.h>

#include "app/kit/layout.h"

#include <gtk/gtk.h>

namespace {

// Counts the toolkit's "draw" of a widget.
gboolean DrawHandler(GtkWidget*, cairo_t*, int* count)
{
    ++*count;
    return FALSE;   // the widget draws itself as usual
}

// The draws of one widget, counted while this lives: the handler goes with
// the counter. A handler left on a widget of the test's frame wrote into the
// test's stack long after the test: the frame, destroyed at the test's end,
// is deleted only at a later idle time and, the last window shown, is drawn
// until then, in the next test's event loop, whose own window stood where
// the counters had (its destructor then freed a pointer counted up to 2).
class DrawCount {
public:
    explicit DrawCount(wxWindow* w) : widget_(w->GetHandle())
    {
        id_ = g_signal_connect(widget_, "draw", G_CALLBACK(DrawHandler), &count);
    }
    ~DrawCount()
    {
        if (id_ != 0)
            g_signal_handler_disconnect(widget_, id_);
    }
    DrawCount(const DrawCount&) = delete;
    DrawCount& operator=(const DrawCount&) = delete;

    bool Connected() const { return id_ != 0; }

    int count = 0;

private:
    GtkWidget* widget_;
    gulong id_ = 0;
};

struct DestroyWindow {
    void operator()(wxWindow* w) const { w->Destroy(); }
};

// A small window of the test's own, away from the controls, whose drawing
// shows that the toolkit has drawn a frame.
struct Sentinel {
    explicit Sentinel(wxWindow* w) : window(w), draws(w) {}
    wxWindow* window;
    DrawCount draws;
};

// Runs the event loop until the toolkit has drawn two frames after now: the
// sentinel, asked to be drawn, is drawn in the next frame together with all
// that was laid out or asked to be drawn before; the second frame takes what
// that one's layout asked for. Waiting for the drawing itself, not for a
// number of rounds, sees every draw however late a loaded machine makes it.
void Settle(Sentinel& s)
{
    for (int frame = 0; frame < 2; ++frame) {
        const int before = s.draws.count;
        s.window->Refresh();
        const wxLongLong end = wxGetLocalTimeMillis() + 20000;
        while (s.draws.count == before && wxGetLocalTimeMillis() < end) {
            wxTheApp->Yield(true);
            wxTheApp->ProcessPendingEvents();
            wxTheApp->ProcessIdle();
            wxMilliSleep(5);
        }
        ASSERT_GT(s.draws.count, before) << "the toolkit drew no frame";
    }
}

// Lets the toolkit draw frame after frame until `done` holds (up to 20 s):
// a control given a new font is restyled with it some frames later, and only
// then measured with it.
template <class Done>
bool SettleUntil(Sentinel& s, Done done)
{
    const wxLongLong end = wxGetLocalTimeMillis() + 20000;
    while (!done()) {
        if (wxGetLocalTimeMillis() > end)
            return false;
        Settle(s);
    }
    return true;
}

}  // namespace

TEST(ToolkitNaturalSize, FollowsTheTextAndDrawsNothingWhenNothingChanged)
{
    if (!wxTheApp || !wxTheApp->IsGUI())
        GTEST_SKIP() << "needs a display";
    // Destroyed however the test ends, after the draw counts below have let
    // go of its widgets.
    const std::unique_ptr<wxFrame, DestroyWindow> owner(
        new wxFrame(nullptr, wxID_ANY, "natural", wxDefaultPosition, wxSize(500, 400)));
    wxFrame* const frame = owner.get();
    // Each given its size, as the layout rule gives it.
    auto* button = new wxButton(frame, wxID_ANY, "About", wxPoint(10, 10));
    button->SetSize(button->GetBestSize() + wxSize(10, 4));
    auto* label = new wxStaticText(frame, wxID_ANY, "Contacts Summary:", wxPoint(10, 60), wxSize(200, 20));
    auto* check = new wxCheckBox(frame, wxID_ANY, "P/p", wxPoint(10, 110), wxSize(80, 20));
    Sentinel sentinel(new wxWindow(frame, wxID_ANY, wxPoint(440, 330), wxSize(20, 20)));
    ASSERT_TRUE(sentinel.draws.Connected());
    frame->Show();
    Settle(sentinel);
    auto* field = new wxTextCtrl(frame, wxID_ANY, "VK3ABC", wxPoint(10, 140), wxSize(105, 25));
    const wxString hpm[] = {"H", "P", "M"};
    auto* radio = new wxRadioBox(frame, wxID_ANY, wxEmptyString, wxPoint(10, 180), wxDefaultSize, 3, hpm, 0,
                                 wxRA_SPECIFY_COLS);
    auto* group = new wxStaticBox(frame, wxID_ANY, "Table order", wxPoint(200, 10), wxSize(120, 80));
    const wxString codes[] = {"NSW  New South Wales", "VIC  Victoria"};
    auto* choice = new wxChoice(frame, wxID_ANY, wxPoint(200, 120), wxSize(195, -1), 2, codes);
    choice->SetSelection(0);
    Settle(sentinel);

    // Measured as every refresh measures it: the same size, and the control
    // is not drawn again for it; a field or box given a new colour (as the
    // entry fields are after each contact) is drawn for the colour only.
    for (wxWindow* c : std::initializer_list<wxWindow*>{button, field, radio, group, choice}) {
        SCOPED_TRACE(c->GetClassInfo()->GetClassName());
        DrawCount drawn(c);
        int& draws = drawn.count;
        const wxSize first = ToolkitNaturalSize(c);
        ASSERT_GT(first.x, 0);
        Settle(sentinel);
        draws = 0;
        for (int i = 0; i < 5; ++i) {
            EXPECT_EQ(ToolkitNaturalSize(c), first);
            Settle(sentinel);
        }
        EXPECT_EQ(draws, 0) << "measuring an unchanged control drew it again";
        // (The theme fades a control to its new colour over some frames:
        // the count starts once two frames pass without its drawing.)
        c->SetBackgroundColour(*wxCYAN);
        const wxLongLong fadeEnd = wxGetLocalTimeMillis() + 20000;
        do {
            draws = 0;
            Settle(sentinel);
        } while (draws > 0 && wxGetLocalTimeMillis() < fadeEnd);
        ASSERT_EQ(draws, 0) << "the control did not stop drawing its new colour";
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(ToolkitNaturalSize(c), first);
            Settle(sentinel);
        }
        EXPECT_EQ(draws, 0) << "measuring a control with a new colour drew it again";
        c->Refresh();
        Settle(sentinel);
        EXPECT_GT(draws, 0) << "the count sees the control's drawing";
    }

    // A radio box with a longer item, or an item hidden, needs another size.
    const wxSize three = ToolkitNaturalSize(radio);
    radio->SetString(1, "Portable");
    EXPECT_GT(ToolkitNaturalSize(radio).x, three.x);
    radio->SetString(1, "P");
    EXPECT_EQ(ToolkitNaturalSize(radio), three);
    radio->Show(2, false);
    EXPECT_LT(ToolkitNaturalSize(radio).x, three.x);
    radio->Show(2, true);
    EXPECT_EQ(ToolkitNaturalSize(radio), three);

    // A larger font, once the toolkit has restyled the control with it,
    // makes an entry field taller and a radio box (whose font goes to its
    // buttons) and a group box wider.
    for (wxWindow* c : std::initializer_list<wxWindow*>{field, radio, group}) {
        SCOPED_TRACE(c->GetClassInfo()->GetClassName());
        const wxSize was = ToolkitNaturalSize(c);
        const wxFont font = c->GetFont();
        c->SetFont(font.Scaled(3));
        ToolkitNaturalSize(c);
        const auto grown = [&] {
            const wxSize now = ToolkitNaturalSize(c);
            return c == field ? now.y > was.y : now.x > was.x;
        };
        EXPECT_TRUE(SettleUntil(sentinel, grown)) << "the larger font was not measured: " << ToolkitNaturalSize(c).x
                                                  << "x" << ToolkitNaturalSize(c).y;
        c->SetFont(font);
        EXPECT_TRUE(SettleUntil(sentinel, [&] { return ToolkitNaturalSize(c).y == was.y; }))
            << "the first font's need did not come back: " << ToolkitNaturalSize(c).y << " against " << was.y;
    }

    // A new text or font is measured anew: a longer text or a larger font
    // needs more, and the first text and font what they needed.
    for (wxControl* c : std::initializer_list<wxControl*>{button, label, check}) {
        SCOPED_TRACE(c->GetClassInfo()->GetClassName());
        c->SetLabel("Abt");
        const wxSize shortText = ToolkitNaturalSize(c);
        c->SetLabel("About this program");
        EXPECT_GT(ToolkitNaturalSize(c).x, shortText.x);
        c->SetLabel("Abt");
        EXPECT_EQ(ToolkitNaturalSize(c), shortText);
        // A larger font, once the toolkit has restyled the control with it
        // (a measure in the same pass as the new font still sees the old).
        const wxFont was = c->GetFont();
        c->SetFont(was.Larger().Larger());
        ToolkitNaturalSize(c);
        EXPECT_TRUE(SettleUntil(sentinel, [&] { return ToolkitNaturalSize(c).x > shortText.x; }))
            << "the larger font was not measured: " << ToolkitNaturalSize(c).x << " against " << shortText.x;
        c->SetFont(was);
        EXPECT_TRUE(SettleUntil(sentinel, [&] { return ToolkitNaturalSize(c) == shortText; }))
            << "the first font's need did not come back: " << ToolkitNaturalSize(c).x << " against " << shortText.x;
    }
}
