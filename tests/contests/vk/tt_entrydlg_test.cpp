// The VK/trans-Tasman entry-file dialog in the running program: the category
// choice of a two-band entry on its last entry, the operators list read from
// "oprtrs.txt" (CR LF accepted), and "Create File" writing the chosen
// category's file and the operators list.
#include <gtest/gtest.h>

#include <wx/choice.h>
#include <wx/textctrl.h>

#include "contests/vk/entrydlg_tt.h"
#include "contests/vk/rdframe.h"
#include "contests/vk/tt.h"
#include "contests/vk/tt_testkit.h"
#include "support/testutil.h"

namespace {

class TTDialog : public rdframe::RDFrameTest {
protected:
    CnfgRec Config() const override { return tttest::TTConfig(-1); }
    void InstallModule() override { InstallTTModule(); }
    std::string File(const char* name) const { return std::string(contest.utf8_str()) + "/" + name; }
    MessageCapture messages{wxOK};
};

}  // namespace

TEST_F(TTDialog, CategoryOperatorsAndTheFileOfTheChosenCategory)
{
    tttest::WriteLog(contest, {{"VK2AAA", " 80 m ", "CW ", "08:10:00"}, {"ZL1BBB", "160 m ", "SSB", "08:15:00"}});
    testutil::writeFile(File("oprtrs.txt"), "VK3AAA\r\nVK3BBB\r\n");
    TTPrintDialog dialog(frame);
    dialog.DoTTPrint();
    ASSERT_TRUE(dialog.catgChoice);
    EXPECT_EQ(dialog.catgChoice->GetCount(), 6u);
    EXPECT_EQ(dialog.catgChoice->GetSelection(), 5);
    ASSERT_TRUE(dialog.oprtrsCtrl);
    EXPECT_EQ(dialog.oprtrsCtrl->GetValue(), "VK3AAA\nVK3BBB\n");
    EXPECT_TRUE(dialog.OutPath().EndsWith("/VK3ABC_BothMulti.TXT"));

    dialog.catgChoice->SetSelection(1);   // " 80m - CW"
    wxCommandEvent pick(wxEVT_CHOICE, dialog.catgChoice->GetId());
    dialog.catgChoice->GetEventHandler()->ProcessEvent(pick);
    EXPECT_TRUE(dialog.OutPath().EndsWith("/VK3ABC_80mCW.TXT"));
    dialog.nameCtrl->ChangeValue("Pat Example");
    ASSERT_TRUE(dialog.WriteOutput());
    const std::string text = testutil::readFile(File("VK3ABC_80mCW.TXT"));
    EXPECT_NE(text.find("        Name:           Pat Example"), std::string::npos);
    EXPECT_NE(text.find("        Operators:      VK3AAA\n                        VK3BBB"), std::string::npos);
    EXPECT_NE(text.find("ZL1BBB        001    001      ---"), std::string::npos);
    EXPECT_EQ(testutil::readFile(File("oprtrs.txt")), "VK3AAA\nVK3BBB\n");
    EXPECT_EQ(ConfigStore->Read("/Global/Name", wxString()), "Pat Example");
}
