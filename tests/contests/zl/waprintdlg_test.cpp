// The WARO Thelma Souper entry-file dialog: the file named after the own call
// before its "/", the entrant's texts kept; an own call that cannot name a
// file and a failed write told with the dialog left open; "Create &File" then
// "View" shows the file once and ends the dialog once with the writer's result.
#include <cstdlib>

#include <wx/button.h>
#include <wx/dir.h>
#include <wx/filefn.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "app/contestmod.h"
#include "config/cfgstore.h"
#include "config/confg.h"
#include "contests/zl/wa.h"
#include "contests/zl/wa_rules.h"
#include "contests/zl/waprintdlg.h"
#include "contests/zl/yl_testkit.h"
#include "store/fileview.h"
#include "store/msgsink.h"

namespace {

using yltest::Entry;

// At file scope because the recorder below is a plain function with no fixture to reach. SetUp
// puts it back to zero, so a count belongs to one test.
struct ViewerCalls {
    int count = 0;
    wxString path, title;
} viewed;

// Takes the viewer's place and opens nothing. The count grows with each call while path and title
// keep the last one, so a file shown twice is seen as a count of 2.
void RecordView(wxWindow*, const wxString& path, const wxString& title, bool)
{
    ++viewed.count;
    viewed.path = path;
    viewed.title = title;
}

class WADialog : public yltest::LogTest {
protected:
    void SetUp() override
    {
        // The skip returns from SetUp at once, and gtest then leaves the test body out.
        if (!std::getenv("DISPLAY"))
            GTEST_SKIP() << "needs a display";
        yltest::LogTest::SetUp();
        OpenConfigStore(wxString(dir.file("Tesk3.ini")));
        ConfigStore->Write("/Global/Adrs1", "1 Example Street");
        // The "/P" is there for the file name: the part before the "/" gives ZL2XYZ.TXT.
        SetCnfgText(CurCnfgRec.ownCall, "ZL2XYZ/P");
        SetCnfgText(CurCnfgRec.catgName, "WARO Member");
        SaveInput in;
        // This one contact is the whole log: a member worth 5 points who is also a multiplier, so
        // the written score is 5 x 1 = 5.
        in.entry = Entry({"ZL1AAA", "08:05:00", "M: Mary", "SSB", " 80 m "});
        in.setup.ownInZL = true;
        in.folder = folder();
        in.setup.serial = 7;
        ASSERT_TRUE(SaveWA(in).Stored());
        viewed = ViewerCalls();
        // The viewer found here is kept so that TearDown can put it back for later tests.
        previousViewer_ = SetFileViewer(RecordView);
    }
    void TearDown() override
    {
        SetFileViewer(previousViewer_);
        CloseConfigStore();
        yltest::LogTest::TearDown();
    }
    // Handles the click before returning, unlike a posted event, so a test can look at the
    // dialog's state on the next line.
    static void Click(wxDialog& dialog, int id)
    {
        wxCommandEvent click(wxEVT_BUTTON, id);
        click.SetEventObject(dialog.FindWindow(id));
        dialog.GetEventHandler()->ProcessEvent(click);
    }
    // Records each message and answers it with Yes, so no message box waits for a user, and "View
    // Output File?" leads on to the viewer.
    MessageCapture answers{wxYES};
    FileViewer previousViewer_ = nullptr;
};

TEST_F(WADialog, WritesTheFileOfTheCallAndKeepsTheEntrantsTexts)
{
    WAPrintDialog dialog(nullptr);
    dialog.DoWAPrint();
    EXPECT_EQ(dialog.GetTitle(), "NZART Thelma Souper Contest File Output");
    EXPECT_EQ(dialog.adrsCtrl[0]->GetValue(), "1 Example Street");
    EXPECT_FALSE(dialog.emailCtrl);
    // The note on printing names no particular product.
    wxString notes;
    // Collects the labels among the dialog's direct children, so the two checks below do not
    // depend on which label holds the note.
    for (wxWindow* child : dialog.GetChildren())
        if (auto* label = wxDynamicCast(child, wxStaticText))
            notes += label->GetLabel() + "\n";
    EXPECT_NE(notes.Find(" preferably in a word processor or"), wxNOT_FOUND) << notes;
    EXPECT_EQ(notes.Find("Word for"), wxNOT_FOUND) << notes;

    // Typed into the field only; the stored setting checked at the end can therefore only come
    // from WriteOutput.
    dialog.nameCtrl->SetValue("Pat Example");
    ASSERT_TRUE(dialog.WriteOutput());
    EXPECT_EQ(dialog.OutPath(), folder() + "/ZL2XYZ.TXT");
    const std::string text = testutil::readFile(dir.file("ZL2XYZ.TXT"));
    // A search limited to position 0 succeeds only if the file begins with this heading.
    EXPECT_EQ(text.rfind("                    2026  NZART Thelma Souper Contest\n", 0), 0u);
    EXPECT_NE(text.find("        Name:           Pat Example\n"), std::string::npos);
    EXPECT_NE(text.find("        Category:       WARO Member\n"), std::string::npos);
    EXPECT_NE(text.find("Total Points:    5    Multipliers:   1       Score:    5\n"), std::string::npos);
    // The form feed puts the log on a new page after the summary.
    EXPECT_NE(text.find("\f\n        Log for  13/06/2026\n"), std::string::npos);
    EXPECT_NE(text.find("        08:05   SSB    *ZL1AAA*     59 007    59 012    Mary (Mbr)       5\n"),
              std::string::npos);
    EXPECT_EQ(ConfigStore->Read("/Global/Name", ""), "Pat Example");
    // A successful WriteOutput is silent; the question about viewing belongs to the button's
    // handler, as the test of "Create" then "View" shows.
    EXPECT_TRUE(answers.shown.empty());
}

TEST_F(WADialog, OwnCallThatCannotNameAFileAndAFailedWriteAreTold)
{
    // Cut before the "/", "" and "/P" leave nothing and "../ZL2XYZ" leaves ".."; "ZL2 XYZ" has a
    // blank inside.
    for (const char* call : {"", "/P", "../ZL2XYZ", "ZL2 XYZ"}) {
        SetCnfgText(CurCnfgRec.ownCall, call);
        WAPrintDialog dialog(nullptr);
        dialog.DoWAPrint();
        // Emptied after the dialog is filled, so the count of one below covers WriteOutput alone.
        answers.shown.clear();
        EXPECT_FALSE(dialog.WriteOutput()) << call;
        ASSERT_EQ(answers.shown.size(), 1u) << call;
        EXPECT_NE(answers.shown[0].text.Find("cannot name the output file"), wxNOT_FOUND) << call;
    }
    wxArrayString files;
    wxDir::GetAllFiles(folder(), &files, "*.TXT");
    EXPECT_TRUE(files.empty());

    // The file's name is taken by a folder: the write fails, the dialog stays
    // open until Cancel.
    SetCnfgText(CurCnfgRec.ownCall, "ZL2XYZ");
    // A folder of that name makes opening the file fail whatever the user's rights are.
    ASSERT_TRUE(wxMkdir(dir.file("ZL2XYZ.TXT")));
    WAPrintDialog dialog(nullptr);
    dialog.DoWAPrint();
    answers.shown.clear();
    bool stayedOpen = false;
    // Queued before ShowModal and run by its event loop, since the clicks must arrive while the
    // dialog is modal. 6205 creates the file and 6206 cancels; without the second click ShowModal
    // would not return.
    dialog.CallAfter([&] {
        Click(dialog, 6205);
        // Must be read before the Cancel click, which ends the modal state.
        stayedOpen = dialog.IsModal();
        Click(dialog, 6206);
    });
    EXPECT_EQ(dialog.ShowModal(), RetCancel);
    EXPECT_TRUE(stayedOpen);
    ASSERT_EQ(answers.shown.size(), 1u);
    EXPECT_EQ(answers.shown[0].text, "Cannot Open/Create output File!");
    EXPECT_EQ(answers.shown[0].caption, "Create Log Output File");
    EXPECT_EQ(viewed.count, 0);
}

TEST_F(WADialog, CreateThenViewEndsOnceWithTheWritersResult)
{
    WAPrintDialog dialog(nullptr);
    dialog.DoWAPrint();
    // One click has to do everything: write, ask, view and end the dialog. If the dialog stayed
    // open, ShowModal would wait here for good.
    dialog.CallAfter([&] { Click(dialog, 6205); });
    EXPECT_EQ(dialog.ShowModal(), RetSaved);
    EXPECT_EQ(viewed.count, 1);
    EXPECT_EQ(viewed.path, folder() + "/ZL2XYZ.TXT");
    EXPECT_EQ(viewed.title, "WARO Thelma Souper Contest Log");
    ASSERT_EQ(answers.shown.size(), 1u);
    const wxString& q = answers.shown[0].text;
    EXPECT_EQ(answers.shown[0].caption, "Contest Log Output");
    EXPECT_NE(q.Find("\n\n(REMEMBER: To use a word processor or\n   equivalent to PRINT the file.)"
                     "\n\n      View Output File?\n\n(You should check the log and correct"),
              wxNOT_FOUND)
        << q;

    // The file now exists: a new dialog offers "View", which ends it as Cancel does.
    WAPrintDialog again(nullptr);
    again.DoWAPrint();
    ASSERT_TRUE(again.FindWindow(6207));
    again.CallAfter([&] { Click(again, 6207); });
    // Viewing writes nothing, so the result is not RetSaved. The count is not reset between the
    // two dialogs and goes from 1 to 2.
    EXPECT_EQ(again.ShowModal(), RetCancel);
    EXPECT_EQ(viewed.count, 2);
}

TEST_F(WADialog, TheContestsModuleBringsTheDialog)
{
    ContestModule& slot = ModuleSlot(ContestCode::WA);
    const ContestModule saved = slot;
    // Emptied first, so that a dialog installed earlier cannot satisfy the check.
    slot = ContestModule();
    InstallWAModule();
    // EXPECT rather than ASSERT, so the line restoring the shared slot is reached even on a
    // failure.
    EXPECT_TRUE(slot.runEntryFileDialog);
    slot = saved;
}

}  // namespace
