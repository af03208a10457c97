// The toolkit's measure of a control's need, taken again and again as the
// layout rule does at every refresh: measured anew when its text or font
// changed, and no drawing of the control when nothing did.
#include <gtest/gtest.h>

#include <dlfcn.h>

#include <initializer_list>

#include <wx/app.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/evtloop.h>
#include <wx/frame.h>
#include <wx/stattext.h>
#include <wx/utils.h>

#include "app/kit/layout.h"

namespace {

using ConnectFn = unsigned long (*)(void* instance, const char* signal, void (*handler)(), void* data,
                                   void* destroy, int flags);

// Counts the toolkit's "draw" of a widget.
int DrawHandler(void*, void*, int* count)
{
    ++*count;
    return 0;   // the widget draws itself as usual
}

void Settle()
{
    // Long enough for the toolkit's frame clock to lay out and draw twice.
    for (int i = 0; i < 6; ++i) {
        wxMilliSleep(20);
        wxTheApp->Yield(true);
        wxTheApp->ProcessPendingEvents();
        wxTheApp->ProcessIdle();
    }
}

}  // namespace

TEST(ToolkitNaturalSize, FollowsTheTextAndDrawsNothingWhenNothingChanged)
{
    if (!wxTheApp || !wxTheApp->IsGUI())
        GTEST_SKIP() << "needs a display";
    auto* frame = new wxFrame(nullptr, wxID_ANY, "natural", wxDefaultPosition, wxSize(500, 400));
    // Each given its size, as the layout rule gives it.
    auto* button = new wxButton(frame, wxID_ANY, "About", wxPoint(10, 10));
    button->SetSize(button->GetBestSize() + wxSize(10, 4));
    auto* label = new wxStaticText(frame, wxID_ANY, "Contacts Summary:", wxPoint(10, 60), wxSize(200, 20));
    auto* check = new wxCheckBox(frame, wxID_ANY, "P/p", wxPoint(10, 110), wxSize(80, 20));
    frame->Show();
    Settle();

    auto connect = reinterpret_cast<ConnectFn>(dlsym(RTLD_DEFAULT, "g_signal_connect_data"));
    ASSERT_NE(connect, nullptr);
    int draws = 0;
    connect(button->GetHandle(), "draw", reinterpret_cast<void (*)()>(DrawHandler), &draws, nullptr, 0);

    // Measured as every refresh measures it: the same size, and the button
    // is not drawn again for it.
    const wxSize first = ToolkitNaturalSize(button);
    ASSERT_GT(first.x, 0);
    Settle();
    draws = 0;
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(ToolkitNaturalSize(button), first);
        Settle();
    }
    EXPECT_EQ(draws, 0) << "measuring an unchanged button drew it again";
    button->Refresh();
    Settle();
    EXPECT_GT(draws, 0) << "the count sees the button's drawing";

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
        Settle();
        EXPECT_GT(ToolkitNaturalSize(c).x, shortText.x);
        c->SetFont(was);
        Settle();
        EXPECT_EQ(ToolkitNaturalSize(c), shortText);
    }
    frame->Destroy();
}
