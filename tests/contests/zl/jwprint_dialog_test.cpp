// The Jock White Memorial Field Day entry-file dialog: the counted operators
// file read into the fields the entrant has (every group read, so the later
// ones stay in step) and written back with the entry file; the file named
// after the own call; refusals and failed writes told with the dialog left
// open; "Create File" followed by viewing ends the dialog once, saved.
#include <cstdlib>

#include <wx/dir.h>
#include <wx/filefn.h>
#include <wx/textctrl.h>

#include "app/contestmod.h"
#include "config/cfgstore.h"
#include "config/confg.h"
#include "contests/zl/jw.h"
#include "contests/zl/jw_rules.h"
#include "contests/zl/jwprintdlg.h"
#include "contests/zl/zl_testkit.h"
#include "store/fileview.h"
#include "store/msgsink.h"

namespace {

int viewed = 0;
wxString viewedPath, viewedTitle;

void RecordView(wxWindow*, const wxString& path, const wxString& title, bool)
{
    ++viewed;
    viewedPath = path;
    viewedTitle = title;
}

// Members 2, senior 1, non-members 1, equipment 2, power 1, with Windows line
// ends and trailing blanks on a member line.
const char* const kOperators =
    "02   01   01   02   01\r\n"
    "Pat Example ZL2ABC  \r\n"
    "Lee Other ZL2LEE\r\n"
    "Sam Senior ZL2SS\r\n"
    "Jo Visitor\r\n"
    "FT-101\r\n"
    "Dipole\r\n"
    "100 W\r\n";

class JWDialog : public zltest::ZLLogTest {
protected:
    void SetUp() override
    {
        if (!std::getenv("DISPLAY"))
            GTEST_SKIP() << "needs a display";
        ZLLogTest::SetUp();
        OpenConfigStore(wxString(dir.file("Tesk3.ini")));
        ConfigStore->Write("/Global/Adrs1", "1 Example Street");
        SetCnfgText(CurCnfgRec.ownCall, "ZL2ABC/P");
        SetCnfgText(CurCnfgRec.catgName, "Northern Region");
        CurCnfgRec.ownInZL = 1;
        CurCnfgRec.nzBranch = 5;
        CurCnfgRec.stnLocn = 1;
        SaveInput in;
        in.entry.call = "ZL1AA";
        in.entry.sent = "599";
        in.entry.rcvd = "599012/23";
        in.entry.band = " 80 m ";
        in.entry.mode = "CW ";
        in.entry.qsoDate = "20260613";
        in.entry.qsoTime = "10:00:00";
        in.setup.nzBranch = 5;
        in.folder = folder();
        ASSERT_TRUE(SaveJW(in).Stored());
        viewed = 0;
        previousViewer_ = SetFileViewer(RecordView);
    }
    void TearDown() override
    {
        SetFileViewer(previousViewer_);
        CloseConfigStore();
        ZLLogTest::TearDown();
    }
    std::string Text(const char* name) const { return testutil::readFile(dir.file(name)); }

    MessageCapture answers{wxNO};
    FileViewer previousViewer_ = nullptr;
};

TEST_F(JWDialog, NewZealandEntrantReadsAndWritesEveryGroup)
{
    testutil::writeFile(dir.file("oprtrs.txt"), kOperators);
    JWPrintDialog dialog(nullptr);
    dialog.DoJWPrint();
    ASSERT_TRUE(dialog.membersCtrl && dialog.seniorCtrl && dialog.nonMembersCtrl);
    EXPECT_EQ(dialog.membersCtrl->GetValue(), "Pat Example ZL2ABC\nLee Other ZL2LEE");
    EXPECT_EQ(dialog.seniorCtrl->GetValue(), "Sam Senior ZL2SS");
    EXPECT_EQ(dialog.nonMembersCtrl->GetValue(), "Jo Visitor");
    EXPECT_EQ(dialog.equipmentCtrl->GetValue(), "FT-101\nDipole");
    EXPECT_EQ(dialog.powerCtrl->GetValue(), "100 W");
    EXPECT_EQ(dialog.adrsCtrl[0]->GetValue(), "1 Example Street");

    dialog.nameCtrl->SetValue("Pat Example");
    dialog.nonMembersCtrl->SetValue("");
    dialog.equipmentCtrl->SetValue("FT-101\n\nDipole\n\n");
    ASSERT_TRUE(dialog.WriteOutput());
    EXPECT_TRUE(answers.shown.empty());
    EXPECT_EQ(dialog.OutPath(), folder() + "/ZL2ABC.TXT");
    const std::string text = Text("ZL2ABC.TXT");
    EXPECT_NE(text.find("\tNAME:\t\tPat Example\n"), std::string::npos);
    EXPECT_NE(text.find("\n\tPat Example ZL2ABC                      \n\tLee Other ZL2LEE"), std::string::npos);
    EXPECT_NE(text.find("\n\n\tSENIOR OPERATOR:   Sam Senior ZL2SS"), std::string::npos);
    EXPECT_NE(text.find("\n\tFT-101                                  100 W"), std::string::npos);
    EXPECT_EQ(ConfigStore->Read("/Global/Name", ""), "Pat Example");
    EXPECT_EQ(Text("oprtrs.txt"),
              "02   01   00   03   01\n"
              "Pat Example ZL2ABC\nLee Other ZL2LEE\nSam Senior ZL2SS\nFT-101\n\nDipole\n100 W\n");

    // Read back by a new dialog: the empty equipment line is left out.
    JWPrintDialog again(nullptr);
    again.DoJWPrint();
    EXPECT_EQ(again.membersCtrl->GetValue(), "Pat Example ZL2ABC\nLee Other ZL2LEE");
    EXPECT_EQ(again.nonMembersCtrl->GetValue(), "");
    EXPECT_EQ(again.equipmentCtrl->GetValue(), "FT-101\nDipole");
    EXPECT_EQ(again.powerCtrl->GetValue(), "100 W");
}

TEST_F(JWDialog, OverseasEntrantShowsEquipmentInStepAndKeepsTheOtherGroups)
{
    CurCnfgRec.ownInZL = 0;
    SetCnfgText(CurCnfgRec.ownCall, "W1XYZ");
    testutil::writeFile(dir.file("oprtrs.txt"), kOperators);
    JWPrintDialog dialog(nullptr);
    dialog.DoJWPrint();
    EXPECT_FALSE(dialog.membersCtrl);
    EXPECT_FALSE(dialog.seniorCtrl);
    EXPECT_FALSE(dialog.nonMembersCtrl);
    EXPECT_EQ(dialog.equipmentCtrl->GetValue(), "FT-101\nDipole");
    EXPECT_EQ(dialog.powerCtrl->GetValue(), "100 W");
    dialog.powerCtrl->SetValue("");
    ASSERT_TRUE(dialog.WriteOutput());
    const std::string text = Text("W1XYZ.TXT");
    EXPECT_NE(text.find("(Overseas)"), std::string::npos);
    EXPECT_EQ(text.find("Lee Other"), std::string::npos);
    EXPECT_EQ(Text("oprtrs.txt"),
              "02   01   01   02   00\n"
              "Pat Example ZL2ABC  \nLee Other ZL2LEE\nSam Senior ZL2SS\nJo Visitor\nFT-101\nDipole\n");
}

TEST_F(JWDialog, RefusalsAndFailedWritesKeepTheDialogOpen)
{
    for (const char* call : {"", "/P", "../ZL2ABC"}) {
        SetCnfgText(CurCnfgRec.ownCall, call);
        JWPrintDialog dialog(nullptr);
        dialog.DoJWPrint();
        answers.shown.clear();
        EXPECT_FALSE(dialog.WriteOutput()) << call;
        ASSERT_EQ(answers.shown.size(), 1u) << call;
        EXPECT_NE(answers.shown[0].text.Find("cannot name the output file"), wxNOT_FOUND);
    }
    // The entry file's name is taken by a folder: the write fails whole and
    // the operators file is not written either.
    SetCnfgText(CurCnfgRec.ownCall, "ZL2ABC");
    ASSERT_TRUE(wxMkdir(dir.file("ZL2ABC.TXT")));
    JWPrintDialog dialog(nullptr);
    dialog.DoJWPrint();
    answers.shown.clear();
    EXPECT_FALSE(dialog.WriteOutput());
    ASSERT_EQ(answers.shown.size(), 1u);
    EXPECT_EQ(answers.shown[0].text, "Cannot Open/Create output File!");
    EXPECT_EQ(answers.shown[0].caption, "Create Log Output File");
    wxArrayString files;
    wxDir::GetAllFiles(folder(), &files, "*.txt", wxDIR_FILES);
    EXPECT_TRUE(files.empty());
}

// Through the module's slot as the view's print button opens it: "Create
// File", Yes to viewing, and the dialog ends once with the file saved.
TEST_F(JWDialog, CreateFileThenViewEndsOnceSaved)
{
    InstallJWModule();
    ASSERT_TRUE(ModuleFor(ContestCode::JW).runEntryFileDialog);
    answers.answer = wxYES;
    JWPrintDialog dialog(nullptr);
    dialog.DoJWPrint();
    dialog.CallAfter([&dialog] {
        wxCommandEvent press(wxEVT_BUTTON, JWPrintDialog::IdOutput);
        dialog.GetEventHandler()->ProcessEvent(press);
    });
    EXPECT_EQ(dialog.ShowModal(), RetSaved);
    EXPECT_EQ(viewed, 1);
    EXPECT_EQ(viewedPath, folder() + "/ZL2ABC.TXT");
    EXPECT_EQ(viewedTitle, "NZART Jock White Field Day Log");
    ASSERT_EQ(answers.shown.size(), 1u);
    EXPECT_EQ(answers.shown[0].caption, "Contest Log Output");
    EXPECT_TRUE(answers.shown[0].text.EndsWith("\n\n      View Output File?"));

    // The file exists now: "View Existing" shows it and cancels.
    JWPrintDialog next(nullptr);
    next.DoJWPrint();
    ASSERT_TRUE(next.FindWindow(JWPrintDialog::IdView));
    next.CallAfter([&next] {
        wxCommandEvent press(wxEVT_BUTTON, JWPrintDialog::IdView);
        next.GetEventHandler()->ProcessEvent(press);
    });
    EXPECT_EQ(next.ShowModal(), RetCancel);
    EXPECT_EQ(viewed, 2);
}

}  // namespace
