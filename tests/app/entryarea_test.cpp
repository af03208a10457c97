// Entry-area building blocks and the other-contacts line.
#include <gtest/gtest.h>

#include <cstdlib>

#include <wx/frame.h>
#include <wx/panel.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

#include "app/infobox.h"
#include "app/kit/fonts.h"
#include "app/kvtextctrl.h"
#include "app/logging.h"
#include "store/globls.h"

TEST(OtherContactLine, BandModeTimeAndNumbers)
{
    // Six pixels a character: the band is padded to 30 pixels, the mode
    // column to 68.
    auto measure = [](const wxString& t) { return static_cast<int>(t.length()) * 6; };
    OtherContactRow r{" 20 m ", "SSB", "20260816", "03:14:27 ", "  7   ", "59012 "};
    EXPECT_EQ(OtherContactLine(r, 2, false, measure), " 20 m    SSB  03:14   007   59012 ");
    // A Sunday contact is marked "+"; VK Shires and Oceania DX show the sent
    // exchange as typed.
    EXPECT_EQ(OtherContactLine(r, 12, true, measure), " 20 m    SSB+03:14  7   59012 ");
    OtherContactRow shortBand{"2m", "CW ", "20260816", "03:14:27 ", "12", "5"};
    EXPECT_EQ(OtherContactLine(shortBand, 10, false, measure), "   2m   CW    03:14   012   5");
    // A font that draws nothing never hangs the padding loops.
    auto zero = [](const wxString&) { return 0; };
    EXPECT_FALSE(OtherContactLine(r, 2, false, zero).empty());
}

class EntryAreaTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!std::getenv("DISPLAY"))
            GTEST_SKIP() << "needs a display";
        CreateGlobalFonts();
        frame = new wxFrame(nullptr, wxID_ANY, "boxes");
        panel = new wxPanel(frame);
    }
    void TearDown() override
    {
        if (frame)
            frame->Destroy();
    }
    wxFrame* frame = nullptr;
    wxPanel* panel = nullptr;
};

TEST_F(EntryAreaTest, InfoBoxTextsTakeAColourSuffix)
{
    InfoBox box(panel, "Rig", 10, 20, "Rig1;RED", "7050");
    EXPECT_EQ(box.box->GetPosition(), wxPoint(10, 20));
    EXPECT_EQ(box.box->GetSize(), wxSize(200, 50));
    EXPECT_EQ(box.text->GetPosition(), wxPoint(20, 43));
    EXPECT_EQ(box.text2->GetPosition(), wxPoint(170, 43));
    EXPECT_EQ(box.text->GetLabel(), "Rig1");
    EXPECT_EQ(box.text->GetForegroundColour(), *wxRED);
    // Without a suffix the text keeps its colour.
    box.SetText("Rig1");
    EXPECT_EQ(box.text->GetForegroundColour(), *wxRED);
    box.SetText("");
    EXPECT_EQ(box.text->GetLabel(), "");
    EXPECT_EQ(box.text->GetForegroundColour(), *wxRED);
    box.SetText2("A;BLUE");
    EXPECT_EQ(box.text2->GetLabel(), "A");
    EXPECT_EQ(box.text2->GetForegroundColour(), *wxBLUE);
}

TEST_F(EntryAreaTest, FreqBoxIsDigitsOnlyAndDropsTheColour)
{
    FreqBox box(panel, "Freq", 10, 80, "14195;BLUE");
    ASSERT_TRUE(box.freqCtrl);
    EXPECT_TRUE(box.freqCtrl->digitsOnly);
    EXPECT_FALSE(box.freqCtrl->hasFocus);
    EXPECT_EQ(box.freqCtrl->GetValue(), "14195");
    EXPECT_EQ(box.freqCtrl->GetToolTipText(), "Current operating freq in kHz - digits only, max 8 digits");
    box.freqCtrl->ChangeValue(" 7050  ");
    EXPECT_EQ(box.GetFreq(), " 7050");
}
