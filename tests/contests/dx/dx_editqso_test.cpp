// The edit dialog's DX layout on a log stored by the DX saves: the stored
// exchange, the sent exchange shown, the entity of the call, the mode choice
// held; a refused received exchange writes nothing (log and mirror keep
// every byte) and names the contest's message.
#include <cstdlib>
#include <string>

#include <gtest/gtest.h>
#include <wx/choice.h>
#include <wx/stattext.h>

#include "contests/dx/cq_rules.h"
#include "contests/dx/ia_rules.h"
#include "dx_testkit.h"
#include "edit/editqso.h"
#include "store/msgsink.h"

using namespace dxtest;

namespace {

// Each test stores one contact through the DX save, makes its contest the current one, then opens
// an EditDialog on record "1" and reads its controls. The dialogs are real windows, so without a
// display the tests are skipped.
class DXEditTest : public DXLogTest {
protected:
    void SetUp() override
    {
        // GTEST_SKIP returns from SetUp here, so the base set-up does not run, nor does the test
        // body.
        if (!std::getenv("DISPLAY"))
            GTEST_SKIP() << "needs a display";
        DXLogTest::SetUp();
        InstallScanDups();
    }
    // The static texts of the dialog.
    static bool HasLabel(wxWindow* dialog, const wxString& text)
    {
        // Only direct children are searched, and the label must match exactly, blanks included.
        for (wxWindow* w : dialog->GetChildren())
            if (auto* t = wxDynamicCast(w, wxStaticText); t && t->GetLabel() == text)
                return true;
        return false;
    }
    void PressSave(EditDialog* d)
    {
        // The event goes straight to the dialog's handler, which has finished when ProcessEvent
        // returns, so a test can check the result at once.
        wxCommandEvent ev(wxEVT_BUTTON, EditDialog::IdSave);
        ev.SetEventObject(d);
        d->GetEventHandler()->ProcessEvent(ev);
    }
};

TEST_F(DXEditTest, CQWorldWideLayoutAndARefusedZoneWritesNothing)
{
    SetExchNmb(5);
    ASSERT_TRUE(Save(CQContest(), {"ZL1ABC", " 20 m ", "CW ", "32", "01:00:00"}, 1).Stored());
    ContestIndex = CurCnfgRec.contestIdx = IndexOf(ContestCode::CQ);
    auto* d = new EditDialog(nullptr);
    ASSERT_TRUE(d->InitEdit("1", "Single Op All Bands"));
    ASSERT_TRUE(d->nmbRcvdText && d->modeChoice && d->bandChoice);
    EXPECT_EQ("32", d->nmbRcvdText->GetValue());
    EXPECT_FALSE(d->modeChoice->IsEnabled());
    EXPECT_EQ(" 20 m ", d->bandChoice->GetStringSelection());
    EXPECT_TRUE(HasLabel(d, "  0 5"));
    EXPECT_TRUE(HasLabel(d, "Rpt    Zone"));
    ASSERT_TRUE(d->ctryLabel);
    EXPECT_EQ("New Zealand (Oc) 32", d->ctryLabel->GetLabel());

    const std::string dbf = testutil::readFile(LogPath());
    const std::string mirror = testutil::readFile(folder_.file("TeskBck.DBF"));
    MessageCapture messages(wxOK);
    // CQ zones run from 1 to 40, so 41 is the first number too high. ChangeValue sets the text
    // without sending a text event.
    d->nmbRcvdText->ChangeValue("41");
    PressSave(d);
    ASSERT_FALSE(messages.shown.empty());
    EXPECT_EQ("Invalid RECEIVED Signal Report/CQ Zone!", messages.shown.back().text);
    // Comparing inside EXPECT_TRUE keeps a failure from printing the binary files.
    EXPECT_TRUE(dbf == testutil::readFile(LogPath()));
    EXPECT_TRUE(mirror == testutil::readFile(folder_.file("TeskBck.DBF")));
    d->Destroy();
}

TEST_F(DXEditTest, IaruModeChoiceOnlyInTheMixedCategory)
{
    SetIaruExch("55");
    SetCnfgText(CurCnfgRec.ownIaruExch, "55");
    ASSERT_TRUE(Save(IAContest(), {"ZL1ABC", " 20 m ", "CW ", "60", "12:00:00"}, 2).Stored());
    ContestIndex = CurCnfgRec.contestIdx = IndexOf(ContestCode::IA);
    // The same stored contact is opened twice with only the category changed, so the mode choice
    // must be enabled the first time and disabled the second.
    for (const char* catg : {"Mixed (Ph or CW)", "CW only"}) {
        auto* d = new EditDialog(nullptr);
        ASSERT_TRUE(d->InitEdit("1", catg));
        ASSERT_TRUE(d->modeChoice);
        EXPECT_EQ(std::string(catg) == "Mixed (Ph or CW)", d->modeChoice->IsEnabled()) << catg;
        EXPECT_TRUE(HasLabel(d, "55"));
        // A missing label gives an empty text, which fails the comparison instead of dereferencing
        // null.
        EXPECT_EQ("New Zealand (Oc) 60", d->ctryLabel ? d->ctryLabel->GetLabel() : wxString());
        d->Destroy();
    }
}

}  // namespace
