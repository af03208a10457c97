// The Jack Files entry-file dialog: a multi-operator entry shows the
// operators read from "oprtrs.txt", writes them all into the file named after
// the own call with the claimed score, and keeps them in "oprtrs.txt"; a
// single-operator entry has no operators field and leaves the file alone.
#include <wx/textctrl.h>

#include "config/cfgstore.h"
#include "contests/vk/jf_rules.h"
#include "contests/vk/jfprintdlg.h"
#include "contests/vk/qpha_testkit.h"
#include "support/testutil.h"

using rdtest::RDLogTest;

namespace {

class JFDialog : public RDLogTest {
protected:
    void SetUp() override
    {
        if (!std::getenv("DISPLAY"))
            GTEST_SKIP() << "needs a display";
        RDLogTest::SetUp();
        OpenConfigStore(wxString(dir.file("Tesk3.ini")));
        SetCnfgText(CurCnfgRec.catgName, "Club - SSB");
        ContestIndex = IndexOf(ContestCode::JF);
        SaveInput in;
        in.entry = {"VK2AA", "59", "59012", "", " 80 m ", "SSB", "20260613", "08:10:00", -1};
        in.folder = folder();
        in.setup.ownCall = "VK4XYZ";
        in.setup.actvShire = "BR";
        in.setup.ownInVK4 = true;
        in.setup.clockHour = 8;
        ASSERT_TRUE(SaveJF(in).Stored());
        CloseLogDB();
        testutil::writeFile(dir.file("oprtrs.txt"), "VK4ABC\r\nVK4A\r\n");
    }
    void TearDown() override
    {
        CloseConfigStore();
        RDLogTest::TearDown();
    }
};

TEST_F(JFDialog, MultiOperatorEntryListsAndKeepsItsOperators)
{
    SetCnfgText(CurCnfgRec.ownCall, "VK4XYZ/P");
    CurCnfgRec.multiOp = 1;
    JFPrintDialog dialog(nullptr);
    dialog.DoJFPrint(321);
    ASSERT_TRUE(dialog.operatorsCtrl);
    EXPECT_EQ(dialog.operatorsCtrl->GetValue(), "VK4ABC\nVK4A\n");
    dialog.operatorsCtrl->SetValue("VK4ABC\nVK4A\nVK4DEF");
    ASSERT_TRUE(dialog.WriteOutput());
    EXPECT_EQ(dialog.OutPath(), folder() + "/VK4XYZ.TXT");
    const std::string text = testutil::readFile(dir.file("VK4XYZ.TXT"));
    EXPECT_NE(text.find("        Callsign:       VK4XYZ/P   (Multi)\n"), std::string::npos);
    EXPECT_NE(text.find("\n        Operators:      VK4ABC\n                        VK4A\n"
                        "                        VK4DEF\n"),
              std::string::npos);
    EXPECT_NE(text.find("        Claimed Score:     321\n"), std::string::npos);
    EXPECT_NE(text.find("        08:10   VK4   VK2AA         59001BR   59012"), std::string::npos);
    EXPECT_EQ(testutil::readFile(dir.file("oprtrs.txt")), "VK4ABC\nVK4A\nVK4DEF\n");
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(JFDialog, SingleOperatorEntryLeavesTheOperatorsFile)
{
    SetCnfgText(CurCnfgRec.ownCall, "VK4XYZ");
    CurCnfgRec.multiOp = 0;
    JFPrintDialog dialog(nullptr);
    dialog.DoJFPrint(5);
    EXPECT_FALSE(dialog.operatorsCtrl);
    ASSERT_TRUE(dialog.WriteOutput());
    EXPECT_EQ(testutil::readFile(dir.file("VK4XYZ.TXT")).find("Operators:"), std::string::npos);
    EXPECT_EQ(testutil::readFile(dir.file("oprtrs.txt")), "VK4ABC\r\nVK4A\r\n");
}

}  // namespace
