// A text shown within a room: smaller where it must be, and cut (whole in its
// tip) where even the least size is too wide.
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/frame.h>
#include <wx/stattext.h>

#include "app/kit/controls.h"
#include "app/kit/fonts.h"

TEST(ShowTextWithin, SmallerThenCutToTheRoom)
{
    if (!wxTheApp || !wxTheApp->IsGUI())
        GTEST_SKIP() << "needs a display";
    CreateGlobalFonts();
    auto* frame = new wxFrame(nullptr, wxID_ANY, "within");
    auto* t = new wxStaticText(frame, wxID_ANY, wxString(), wxPoint(10, 10));
    const wxString text = "ERR: Invalid/NO Rcvd Report/serial no/city code!";
    struct Case {
        int room;
        bool cut;
    };
    for (const Case& c : {Case{2000, false}, Case{60, true}}) {
        SCOPED_TRACE(c.room);
        ShowTextWithin(t, text, Font10Bold, c.room);
        EXPECT_LE(t->GetSize().x, c.room);
        EXPECT_EQ(t->GetLabelText() != text, c.cut) << t->GetLabelText();
        EXPECT_EQ(t->GetToolTipText(), c.cut ? text : wxString());
    }
    EXPECT_EQ(t->GetFont().GetPointSize(), 7);
    ShowTextWithin(t, "ERR: No callsign!", Font10Bold, 2000);
    EXPECT_EQ(t->GetLabelText(), "ERR: No callsign!");
    EXPECT_EQ(t->GetFont().GetPointSize(), 10);
    EXPECT_EQ(t->GetToolTipText(), wxString());
    frame->Destroy();
}
