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

// A folder's path wider than the room keeps its start and its end, the
// middle given up, the whole path in the tip; one that fits is shown whole,
// "&" as written.
TEST(ShowTextShortenedWithin, KeepsTheStartAndTheEnd)
{
    if (!wxTheApp || !wxTheApp->IsGUI())
        GTEST_SKIP() << "needs a display";
    CreateGlobalFonts();
    auto* frame = new wxFrame(nullptr, wxID_ANY, "shortened");
    auto* t = new wxStaticText(frame, wxID_ANY, wxString(), wxPoint(10, 10));
    t->SetFont(Font11Bold);
    const wxString path = "/home/vk3abc/Contest Logs/Field Day & VHF/Remembrance Day 2026";
    struct Case {
        int room;
        bool cut;
    };
    for (const Case& c : {Case{2000, false}, Case{250, true}}) {
        SCOPED_TRACE(c.room);
        ShowTextShortenedWithin(t, path, c.room);
        EXPECT_LE(t->GetSize().x, c.room);
        const wxString shown = t->GetLabelText();
        EXPECT_EQ(t->GetToolTipText(), c.cut ? path : wxString());
        if (!c.cut) {
            EXPECT_EQ(shown, path);
            continue;
        }
        const int dots = shown.Find("...");
        ASSERT_GT(dots, 0) << shown;
        EXPECT_TRUE(path.StartsWith(shown.Left(size_t(dots)))) << shown;
        EXPECT_TRUE(path.EndsWith(shown.Mid(size_t(dots) + 3))) << shown;
        EXPECT_GT(shown.length(), size_t(dots) + 3) << shown;
    }
    EXPECT_EQ(t->GetFont().GetPointSize(), Font11Bold.GetPointSize());
    frame->Destroy();
}

// A label given a text is sized as FitLabelToText sizes a label of that text
// (growing and shrinking, one line or two); given the text it shows, it is
// left as it is.
TEST(SetFittedLabel, SizedAsAFittedLabelAndLeftAloneWhenTheTextIsTheSame)
{
    if (!wxTheApp || !wxTheApp->IsGUI())
        GTEST_SKIP() << "needs a display";
    CreateGlobalFonts();
    auto* frame = new wxFrame(nullptr, wxID_ANY, "fitted");
    auto* t = new wxStaticText(frame, wxID_ANY, "Score: 0", wxPoint(10, 10));
    auto* reference = new wxStaticText(frame, wxID_ANY, wxString(), wxPoint(10, 100));
    t->SetFont(Font11Bold);
    reference->SetFont(Font11Bold);
    for (const char* text : {"QSOs: 12345  Points: 67890", "Score: 1", "Mults: 7\nScore: 9999", "x"}) {
        SCOPED_TRACE(text);
        SetFittedLabel(t, text);
        reference->SetLabel(text);
        FitLabelToText(reference);
        EXPECT_EQ(t->GetLabel(), text);
        EXPECT_EQ(t->GetSize(), reference->GetSize());
        EXPECT_EQ(t->GetPosition(), wxPoint(10, 10));
    }
    t->SetSize(300, 40);
    SetFittedLabel(t, "x");
    EXPECT_EQ(t->GetSize(), wxSize(300, 40));
    frame->Destroy();
}

// Two fonts are the same when wxFont's == finds them so.
TEST(SameFont, AgreesWithTheToolkitsComparison)
{
    if (!wxTheApp || !wxTheApp->IsGUI())
        GTEST_SKIP() << "needs a display";
    CreateGlobalFonts();
    wxFont bigger(Font11Bold), lighter(Font11Bold), face(Font11Bold), copy(Font11Bold.GetNativeFontInfoDesc());
    bigger.SetPointSize(14);
    lighter.SetWeight(wxFONTWEIGHT_NORMAL);
    face.SetFaceName("Monospace");
    const wxFont fonts[] = {Font11Bold, copy, bigger, lighter, face, Font8Fixed, wxNullFont};
    for (const wxFont& a : fonts)
        for (const wxFont& b : fonts) {
            SCOPED_TRACE(std::string((a.IsOk() ? a.GetNativeFontInfoDesc() : wxString("null")).utf8_str()) + " / " +
                         std::string((b.IsOk() ? b.GetNativeFontInfoDesc() : wxString("null")).utf8_str()));
            EXPECT_EQ(SameFont(a, b), a == b);
        }
    EXPECT_TRUE(SameFont(Font11Bold, copy));
    EXPECT_FALSE(SameFont(Font11Bold, bigger));
}
