// The window side of the reference tables: the distance label, the names
// table's text and the oblast label and text, each replaced in the caller's
// slots only when there is something to show.
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/dcclient.h>
#include <wx/frame.h>
#include <wx/panel.h>
#include <wx/stattext.h>

#include "../../store/cdist_testkit.h"
#include "../../store/namedb_testkit.h"
#include "../../store/oblast_testkit.h"
#include "app/kit/fonts.h"

namespace {

class NameDbShow : public NameDbTest {};
class OblastShow : public OblastTest {};

}  // namespace

TEST(CdistShow, ReplacesTheLabelOnlyWhenThereIsAResult)
{
    if (!wxTheApp || !wxTheApp->IsGUI())
        GTEST_SKIP() << "needs a display";
    HomeAt home("QF22pe", "Fred");
    CreateGlobalFonts();
    auto* frame = new wxFrame(nullptr, wxID_ANY, "dist");
    wxStaticText* slot = nullptr;

    EXPECT_EQ(StnDist::ShowDist(frame, &slot, wxPoint(20, 70), "VK2XYZ", "QF56od"), "691/52");
    ASSERT_NE(slot, nullptr);
    EXPECT_EQ(slot->GetLabel(), "VK2XYZ\nFred\nDistance:    691 Km\n  Bearing:    52 deg");
    EXPECT_EQ(slot->GetPosition(), wxPoint(20, 70));
    EXPECT_EQ(slot->GetName(), "staticText");
    EXPECT_EQ(slot->GetFont(), Font11Bold);
    wxStaticText* first = slot;

    // An unreadable location leaves the label as it was.
    EXPECT_EQ(StnDist::ShowDist(frame, &slot, wxPoint(20, 70), "VK2XYZ", "junk"), "");
    EXPECT_EQ(slot, first);

    // The home square gives 0/0 with an empty information text: the label is
    // replaced by an empty one.
    EXPECT_EQ(StnDist::ShowDist(frame, &slot, wxPoint(20, 70), "VK3XYZ", "QF22pe"), "0/0");
    ASSERT_NE(slot, nullptr);
    EXPECT_EQ(slot->GetLabel(), "");
    size_t texts = 0;
    for (wxWindow* child : frame->GetChildren())
        texts += wxDynamicCast(child, wxStaticText) ? 1 : 0;
    EXPECT_EQ(texts, 1u);   // the earlier label is gone

    // The callers that pass a sixth argument (the identifier) build too.
    EXPECT_EQ(StnDist::ShowDist(frame, &slot, wxPoint(20, 70), "VK2XYZ", "120", -1), "120/--");
    EXPECT_EQ(slot->GetLabel(), "VK2XYZ\n\nDistance:    120 Km");

    // Names-table texts are shown as they are, "&" included.
    HomeAt amp("QF22pe", "Fred & Joan");
    EXPECT_EQ(StnDist::ShowDist(frame, &slot, wxPoint(20, 70), "VK2XYZ", "QF56od"), "691/52");
    EXPECT_EQ(slot->GetLabelText(), "VK2XYZ\nFred & Joan\nDistance:    691 Km\n  Bearing:    52 deg");
    frame->Destroy();
}

TEST_F(NameDbShow, ShowInfoReplacesTheTextOnlyForAKnownCall)
{
    if (!wxTheApp || !wxTheApp->IsGUI())
        GTEST_SKIP() << "needs a display";
    CreateGlobalFonts();
    home_ = "QF22pe";
    auto* frame = new wxFrame(nullptr, wxID_ANY, "test");
    wxStaticText* slot = nullptr;
    NameDB names(false);
    EXPECT_EQ(691, names.ShowInfo(frame, &slot, wxPoint(20, 70), "VK5FAR"));
    ASSERT_TRUE(slot);
    EXPECT_EQ(wxPoint(20, 70), slot->GetPosition());
    EXPECT_TRUE(slot->GetLabelText().StartsWith("VK5FAR\n    Far"));
    wxStaticText* shown = slot;
    EXPECT_EQ(0, names.ShowInfo(frame, &slot, wxPoint(20, 70), "VK9ZZZ"));
    EXPECT_EQ(shown, slot);
    frame->Destroy();
}

// Regression: the label was sized in the panel's font before its bold font
// was set, so the location line never showed and long names wrapped.
TEST_F(NameDbShow, ShowInfoShowsEveryLineInsideThePanel)
{
    if (!wxTheApp || !wxTheApp->IsGUI())
        GTEST_SKIP() << "needs a display";
    CreateGlobalFonts();
    auto* frame = new wxFrame(nullptr, wxID_ANY, "test");
    auto* panel = new wxPanel(frame);   // as wide as the frame's right panel
    frame->SetClientSize(220, 350);
    frame->Show();
    ASSERT_EQ(panel->GetClientSize().x, 220);
    for (const char* call : {"VK6NOL", "VK4LNG"}) {
        SCOPED_TRACE(call);
        wxStaticText* slot = nullptr;
        NameDB names(false);
        names.ShowInfo(panel, &slot, wxPoint(20, 70), call);
        ASSERT_TRUE(slot);
        const wxString text = slot->GetLabelText();
        EXPECT_EQ(wxSplit(text, '\n').size(), 3u) << text;
        wxClientDC dc(slot);
        dc.SetFont(slot->GetFont());
        wxCoord w = 0, h = 0;
        dc.GetMultiLineTextExtent(text, &w, &h);
        EXPECT_GE(slot->GetSize().y, h) << "every line is shown";
        EXPECT_GE(slot->GetSize().x, w);
        EXPECT_LE(20 + w, 220) << "inside the panel";
        delete slot;
    }
    frame->Destroy();
}

TEST_F(OblastShow, ShowPutsLabelAndTextInTheSlots)
{
    if (!wxTheApp || !wxTheApp->IsGUI())
        GTEST_SKIP() << "needs a display";
    CreateGlobalFonts();
    auto* frame = new wxFrame(nullptr, wxID_ANY, "test");
    wxStaticText *label = nullptr, *text = nullptr;
    Oblast o(false);
    EXPECT_EQ("City of Moscow [MA] (Eu) ", o.ShowOblast(frame, &label, &text, wxPoint(300, 40), "UA3ABC", true));
    ASSERT_TRUE(label);
    ASSERT_TRUE(text);
    EXPECT_EQ("Oblast:", label->GetLabel());
    EXPECT_EQ(wxPoint(300, 40), label->GetPosition());
    EXPECT_EQ(wxPoint(305, 60), text->GetPosition());
    EXPECT_EQ("City of Moscow [MA] (Eu) ", text->GetLabelText());

    // A call that is not Russian leaves both controls alone.
    wxStaticText *keptLabel = label, *keptText = text;
    EXPECT_EQ("", o.ShowOblast(frame, &label, &text, wxPoint(300, 40), "DL1ABC", true));
    EXPECT_EQ(keptLabel, label);
    EXPECT_EQ(keptText, text);

    // Without show the text is removed and nothing is made.
    EXPECT_EQ("Central [XX] (Eu) ", o.ShowOblast(frame, &label, &text, wxPoint(300, 40), "UA3XYZ", false));
    EXPECT_EQ(keptLabel, label);
    EXPECT_FALSE(text);
    frame->Destroy();
}
