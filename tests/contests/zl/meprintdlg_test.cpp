// The NZART Memorial entry-file dialog: the branch and certificate fields by
// the entrant, the equipment, power, branch and certificate kept in the
// counted "oprtrs.txt" and read back (Windows line ends too, the groups in
// step when a field is not shown), the failures told with the dialog left
// open, and the dialog ending once whether or not the file is viewed.
#include <cstdlib>

#include <wx/dir.h>
#include <wx/filefn.h>
#include <wx/textctrl.h>

#include "app/contestmod.h"
#include "config/cfgstore.h"
#include "contests/zl/me.h"
#include "contests/zl/me_rules.h"
#include "contests/zl/meprintdlg.h"
#include "contests/zl/zl_testkit.h"
#include "store/fileview.h"
#include "store/msgsink.h"

namespace {

struct ViewRecord {
    int calls = 0;
    wxString path, title;
};
ViewRecord viewed;

void RecordView(wxWindow*, const wxString& path, const wxString& title, bool)
{
    ++viewed.calls;
    viewed.path = path;
    viewed.title = title;
}

class MEDialog : public zltest::ZLLogTest {
protected:
    void SetUp() override
    {
        if (!std::getenv("DISPLAY"))
            GTEST_SKIP() << "needs a display";
        ZLLogTest::SetUp();
        OpenConfigStore(wxString(dir.file("Tesk3.ini")));
        SetCnfgText(CurCnfgRec.ownCall, "ZL2XYZ/P");
        SetCnfgText(CurCnfgRec.catgName, "Beginners CW Only");
        CurCnfgRec.ownInZL = 1;
        SaveInput in;
        in.entry = Entry({"ZL1AA", "CW ", "08:00:00"});
        in.folder = folder();
        ASSERT_TRUE(SaveME(in).Stored());
        viewed = ViewRecord();
        previousViewer_ = SetFileViewer(RecordView);
    }
    void TearDown() override
    {
        if (!std::getenv("DISPLAY"))
            return;
        SetFileViewer(previousViewer_);
        CloseConfigStore();
        ZLLogTest::TearDown();
    }
    static void Click(MEPrintDialog& dialog, int id)
    {
        dialog.CallAfter([&dialog, id] {
            wxCommandEvent click(wxEVT_BUTTON, id);
            dialog.GetEventHandler()->ProcessEvent(click);
        });
    }

    MessageCapture answers{wxYES};
    FileViewer previousViewer_ = nullptr;
};

TEST_F(MEDialog, KeepsEquipmentPowerBranchAndCertificateForTheNextShowing)
{
    {
        MEPrintDialog dialog(nullptr);
        dialog.DoMEPrint();
        ASSERT_TRUE(dialog.branchCtrl);
        ASSERT_TRUE(dialog.certificateCtrl);
        EXPECT_TRUE(dialog.equipmentCtrl->GetValue().empty());
        dialog.nameCtrl->SetValue("Pat Example");
        dialog.equipmentCtrl->SetValue("Home-brew transceiver\nDipole  \n\n");
        dialog.powerCtrl->SetValue("100 W");
        dialog.branchCtrl->SetValue("05");
        dialog.certificateCtrl->SetValue("B1234 01/02/2026");
        ASSERT_TRUE(dialog.WriteOutput());
        EXPECT_EQ(dialog.OutPath(), folder() + "/ZL2XYZ.TXT");
    }
    EXPECT_EQ(Bytes("oprtrs.txt"), "02   01   01   01\nHome-brew transceiver\nDipole\n100 W\n05\nB1234 01/02/2026\n");
    EXPECT_EQ(ConfigStore->Read("/Global/Name", ""), "Pat Example");
    const std::string text = Bytes("ZL2XYZ.TXT");
    EXPECT_NE(text.find("\tCALLSIGN:\tZL2XYZ/P             BRANCH:  05\n"), std::string::npos);
    EXPECT_NE(text.find("CERTIFICATE NO.: B1234 01/02/2026"), std::string::npos);
    EXPECT_NE(text.find("\n\tHome-brew transceiver                   100 W\n\tDipole  "), std::string::npos);
    EXPECT_TRUE(answers.shown.empty());

    MEPrintDialog again(nullptr);
    again.DoMEPrint();
    EXPECT_EQ(again.equipmentCtrl->GetValue(), "Home-brew transceiver\nDipole");
    EXPECT_EQ(again.powerCtrl->GetValue(), "100 W");
    EXPECT_EQ(again.branchCtrl->GetValue(), "05");
    EXPECT_EQ(again.certificateCtrl->GetValue(), "B1234 01/02/2026");
}

TEST_F(MEDialog, ReadsWindowsLineEndsAndKeepsTheGroupsInStep)
{
    // Written by a New Zealand beginner; read by an entrant abroad in another
    // section, who has neither a branch nor a certificate field.
    testutil::writeFile(dir.file("oprtrs.txt"), "02   01   01   01\r\nRig\r\nDipole\r\n10 W\r\n05\r\nB1\r\n");
    CurCnfgRec.ownInZL = 0;
    SetCnfgText(CurCnfgRec.catgName, "Open Phone & CW");
    MEPrintDialog dialog(nullptr);
    dialog.DoMEPrint();
    EXPECT_FALSE(dialog.branchCtrl);
    EXPECT_FALSE(dialog.certificateCtrl);
    EXPECT_EQ(dialog.equipmentCtrl->GetValue(), "Rig\nDipole");
    EXPECT_EQ(dialog.powerCtrl->GetValue(), "10 W");
    ASSERT_TRUE(dialog.WriteOutput());
    EXPECT_EQ(Bytes("oprtrs.txt"), "02   01   00   00\nRig\nDipole\n10 W\n");
    const std::string text = Bytes("ZL2XYZ.TXT");
    EXPECT_NE(text.find("\tCALLSIGN:\tZL2XYZ/P\n"), std::string::npos);
    EXPECT_EQ(text.find("BRANCH"), std::string::npos);
    EXPECT_EQ(text.find("CERTIFICATE"), std::string::npos);

    // Counts that run past the file's end take the lines there are.
    testutil::writeFile(dir.file("oprtrs.txt"), "05   01   00   00\nRig");
    MEPrintDialog shortFile(nullptr);
    shortFile.DoMEPrint();
    EXPECT_EQ(shortFile.equipmentCtrl->GetValue(), "Rig");
    EXPECT_TRUE(shortFile.powerCtrl->GetValue().empty());
}

TEST_F(MEDialog, FailuresAreToldAndTheDialogStaysOpen)
{
    // The entry file's name is taken by a folder: the write fails whole.
    ASSERT_TRUE(wxMkdir(dir.file("ZL2XYZ.TXT")));
    MEPrintDialog dialog(nullptr);
    dialog.DoMEPrint();
    dialog.powerCtrl->SetValue("100 W");
    // "Create File" fails and leaves the dialog open: the Cancel after it ends
    // it.
    Click(dialog, MEPrintDialog::IdOutput);
    Click(dialog, MEPrintDialog::IdCancel);
    EXPECT_EQ(dialog.ShowModal(), RetCancel);
    ASSERT_EQ(answers.shown.size(), 1u);
    EXPECT_EQ(answers.shown[0].text, "Cannot Open/Create output File!");
    EXPECT_FALSE(wxFileExists(dir.file("oprtrs.txt")));

    for (const char* call : {"", "/P", "../ZL2XYZ", "ZL2 XYZ"}) {
        SCOPED_TRACE(call);
        SetCnfgText(CurCnfgRec.ownCall, call);
        MEPrintDialog refused(nullptr);
        refused.DoMEPrint();
        EXPECT_TRUE(refused.OutPath().empty());
        answers.shown.clear();
        EXPECT_FALSE(refused.WriteOutput());
        ASSERT_EQ(answers.shown.size(), 1u);
        EXPECT_NE(answers.shown[0].text.Find("cannot name the output file"), wxNOT_FOUND);
    }
    wxArrayString files;
    wxDir::GetAllFiles(folder(), &files, "*.TXT", wxDIR_FILES);
    EXPECT_TRUE(files.empty());
}

TEST_F(MEDialog, EndsOnceWithTheWritersResultAfterViewing)
{
    // The view's print button reaches the dialog through the module's slot.
    InstallMEModule();
    EXPECT_TRUE(ModuleFor(ContestCode::ME).runEntryFileDialog);

    MEPrintDialog dialog(nullptr);
    dialog.DoMEPrint();
    Click(dialog, MEPrintDialog::IdOutput);
    EXPECT_EQ(dialog.ShowModal(), RetSaved);
    EXPECT_EQ(viewed.calls, 1);
    EXPECT_EQ(viewed.path, folder() + "/ZL2XYZ.TXT");
    EXPECT_EQ(viewed.title, "NZART Memorial Contest Log");
    ASSERT_EQ(answers.shown.size(), 1u);
    EXPECT_EQ(answers.shown[0].caption, "Contest Log Output");
    EXPECT_NE(answers.shown[0].text.Find("a word processor"), wxNOT_FOUND);
    EXPECT_EQ(answers.shown[0].text.Find("Word"), wxNOT_FOUND);

    // The file exists now: "View Existing" shows it and cancels.
    MEPrintDialog existing(nullptr);
    existing.DoMEPrint();
    EXPECT_TRUE(existing.FindWindow(MEPrintDialog::IdView));
    Click(existing, MEPrintDialog::IdView);
    EXPECT_EQ(existing.ShowModal(), RetCancel);
    EXPECT_EQ(viewed.calls, 2);
}

}  // namespace
