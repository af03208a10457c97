// The ALARA entry-file dialog: the file of the chosen range named in lower
// case inside the folder as it is spelled, the range's own category, Cancel
// as the default button, an own call that cannot name a file refused, a
// failed write told with the dialog left open, and a dialog that ends once
// when the written file is viewed.
#include <cstdlib>

#include <wx/button.h>
#include <wx/dir.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/textctrl.h>
#include <wx/timer.h>

#include "app/contestmod.h"
#include "config/cfgstore.h"
#include "config/confg.h"
#include "contests/zl/al.h"
#include "contests/zl/al_rules.h"
#include "contests/zl/alprintdlg.h"
#include "contests/zl/yl_testkit.h"
#include "store/fileview.h"
#include "store/msgsink.h"

namespace {

using yltest::Entry;
using yltest::Typed;

struct Viewed {
    wxString path, title;
    int times = 0;
} viewed;

void RecordViewer(wxWindow*, const wxString& path, const wxString& title, bool)
{
    viewed.path = path;
    viewed.title = title;
    ++viewed.times;
}

int asserts = 0;

class ALDialog : public yltest::LogTest {
protected:
    void SetUp() override
    {
        if (!std::getenv("DISPLAY"))
            GTEST_SKIP() << "needs a display";
        yltest::LogTest::SetUp();
        NewFolder("Contest_AL");   // the folder's capitals stay in the path
        OpenConfigStore(wxString(dir.file("Tesk3.ini")));
        SetCnfgText(CurCnfgRec.ownCall, "VK3XYZ/P");
        CurCnfgRec.rangeMode = 1;
        SetCnfgText(CurCnfgRec.catgName, "H F/OM");
        SetCnfgText(CurCnfgRec.hfCatg, "H F/OM");
        SetCnfgText(CurCnfgRec.vhfCatg, "VHF/OM");
        viewed = Viewed();
        previousViewer_ = SetFileViewer(RecordViewer);
        asserts = 0;
        previousAssert_ = wxSetAssertHandler([](const wxString&, int, const wxString&, const wxString&,
                                                const wxString&) { ++asserts; });
        Save({"VK4BAA", "05:00:00", "M: Mary", "FM ", "  2 m "}, yltest::ALSetupFor(true, "VHF/OM"));
        Save({"VK3HF", "05:10:00", "M: Mary", "SSB", " 40 m "}, yltest::ALSetupFor(true, "H F/OM"));
    }
    void TearDown() override
    {
        if (!std::getenv("DISPLAY"))
            return;
        wxSetAssertHandler(previousAssert_);
        SetFileViewer(previousViewer_);
        CloseConfigStore();
        yltest::LogTest::TearDown();
    }
    void Save(const Typed& t, const ALSetup& setup)
    {
        SaveInput in;
        in.entry = Entry(t);
        in.setup = setup;
        in.folder = folder();
        in.setup.catgLetter = "M";
        in.setup.serial = serial_++;
        ASSERT_TRUE(SaveAL(in).Stored());
    }
    static void Press(wxDialog* d, int id)
    {
        wxCommandEvent ev(wxEVT_BUTTON, id);
        ev.SetEventObject(d);
        d->GetEventHandler()->ProcessEvent(ev);
    }
    // Runs the dialog modally; `inside` acts on it once it is up. The result
    // of ShowModal.
    int RunModal(ALPrintDialog& dialog, const std::function<void()>& inside)
    {
        bool ran = false;
        wxTimer poll;
        poll.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
            if (ran || !dialog.IsModal())
                return;
            ran = true;
            poll.Stop();
            inside();
            if (dialog.IsModal())
                dialog.EndModal(0);   // the dialog did not end itself
        });
        poll.Start(20);
        const int result = dialog.ShowModal();
        poll.Stop();
        EXPECT_TRUE(ran);
        return result;
    }

    MessageCapture answers{wxNO};

private:
    FileViewer previousViewer_ = nullptr;
    wxAssertHandler_t previousAssert_ = nullptr;
    long serial_ = 1;
};

TEST_F(ALDialog, WritesTheChosenRangeUnderALowerCaseName)
{
    ALPrintDialog dialog(nullptr);
    dialog.DoALPrint(1);
    EXPECT_EQ(dialog.GetTitle(), "ALARA Contest File Output");
    EXPECT_EQ(dialog.OutPath(), folder() + "/vk3xyz_vhf.txt");
    auto* cancel = wxDynamicCast(dialog.FindWindow(6163), wxButton);
    ASSERT_TRUE(cancel);
    EXPECT_EQ(dialog.GetDefaultItem(), cancel);   // Enter closes without writing
    EXPECT_FALSE(dialog.FindWindow(6164));        // nothing to view yet
    dialog.nameCtrl->SetValue("Pat Example");
    dialog.adrsCtrl[4]->SetValue("Australia");
    ASSERT_TRUE(dialog.WriteOutput());
    EXPECT_TRUE(answers.shown.empty());
    EXPECT_EQ(ConfigStore->Read("/Global/Name", ""), "Pat Example");
    EXPECT_EQ(ConfigStore->Read("/Global/Adrs5", ""), "Australia");

    const std::string text = testutil::readFile(dir.file("Contest_AL/vk3xyz_vhf.txt"));
    EXPECT_EQ(text.rfind("                2026  A L A R A  Contest\n", 0), 0u);
    EXPECT_NE(text.find("        Name:           Pat Example\n"), std::string::npos);
    EXPECT_NE(text.find("                        Australia\n"), std::string::npos);
    // The category of the file's range, though the HF range is in force.
    EXPECT_NE(text.find("        Category:       VHF/UHF  -  OM\n"), std::string::npos);
    EXPECT_NE(text.find("VK4BAA"), std::string::npos);
    EXPECT_EQ(text.find("VK3HF"), std::string::npos);

    // The next dialog offers the file written, and "View" ends it once.
    ALPrintDialog again(nullptr);
    again.DoALPrint(1);
    ASSERT_TRUE(again.FindWindow(6164));
    EXPECT_EQ(RunModal(again, [&] { Press(&again, 6164); }), RetCancel);
    EXPECT_EQ(viewed.times, 1);
    EXPECT_EQ(viewed.path, folder() + "/vk3xyz_vhf.txt");
    EXPECT_EQ(viewed.title, "ALARA Contest Log");
    EXPECT_EQ(asserts, 0);
}

TEST_F(ALDialog, AnOwnCallThatCannotNameAFileIsRefused)
{
    for (const char* call : {"/P", "../VK3XYZ", "VK3 XYZ"}) {
        SetCnfgText(CurCnfgRec.ownCall, call);
        ALPrintDialog dialog(nullptr);
        dialog.DoALPrint(0);
        answers.shown.clear();
        EXPECT_FALSE(dialog.WriteOutput()) << call;
        ASSERT_EQ(answers.shown.size(), 1u) << call;
        EXPECT_NE(answers.shown[0].text.Find("cannot name the output file"), wxNOT_FOUND) << call;
    }
    wxArrayString files;
    wxDir::GetAllFiles(folder(), &files, "*.txt", wxDIR_FILES);
    EXPECT_TRUE(files.empty());
}

// A write that fails is told and leaves the dialog open; the next press
// writes, Yes to the question views the file, and the dialog ends once.
TEST_F(ALDialog, AFailedWriteKeepsTheDialogOpenAndViewingEndsItOnce)
{
    const wxString target = folder() + "/vk3xyz_hf.txt";
    ASSERT_TRUE(wxMkdir(target));   // the name is taken by a folder: the write fails
    ALPrintDialog dialog(nullptr);
    dialog.DoALPrint(0);
    bool openAfterFailure = false;
    const int result = RunModal(dialog, [&] {
        Press(&dialog, 6162);
        openAfterFailure = dialog.IsModal();
        ASSERT_EQ(answers.shown.size(), 1u);
        EXPECT_EQ(answers.shown[0].text, "Cannot Open/Create output File!");
        EXPECT_EQ(answers.shown[0].caption, "Create Log Output File");
        ASSERT_TRUE(wxRmdir(target));
        answers.answer = wxYES;
        Press(&dialog, 6162);
    });
    EXPECT_TRUE(openAfterFailure);
    EXPECT_EQ(result, RetSaved);   // the writer's result, once
    ASSERT_EQ(answers.shown.size(), 2u);
    EXPECT_EQ(answers.shown[1].caption, "Contest Log Output");
    EXPECT_EQ(answers.shown[1].text, "Log printed to\n\n" + target +
                                         "\n\ntext format file!\n\n      View Output File?"
                                         "\n\n(You should check the log and correct\n  it if necessary by "
                                         "editing the file.)");
    EXPECT_EQ(viewed.times, 1);
    EXPECT_EQ(viewed.path, target);
    EXPECT_EQ(asserts, 0);   // no second end of the modal loop
    const std::string text = testutil::readFile(dir.file("Contest_AL/vk3xyz_hf.txt"));
    EXPECT_NE(text.find("        Category:       HF  -  OM\n"), std::string::npos);
    EXPECT_NE(text.find("VK3HF"), std::string::npos);
    EXPECT_EQ(text.find("VK4BAA"), std::string::npos);
}

TEST(ALModule, InstallsTheEntryFileDialog)
{
    InstallALModule();
    EXPECT_TRUE(ModuleFor(ContestCode::AL).runEntryFileDialog);
}

}  // namespace
