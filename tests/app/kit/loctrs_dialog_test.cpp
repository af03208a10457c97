/*
 * Drives the locator dialog through its real modal loop and checks both its return code and what
 * ends up in loctrs.txt. A test seeds that file if it needs to, calls DoGetLoctr to fill the
 * dialog, then hands Run a set of steps that type text and press buttons by id. Results the steps
 * see inside the loop are copied to locals and checked after it ends.
 */
#include <cstdlib>
#include <functional>
#include <vector>

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "app/kit/fonts.h"
#include "app/kit/loctrs_dialog.h"
#include "store/appstate.h"
#include "store/globls.h"
#include "store/msgsink.h"
#include "support/processreset.h"
#include "support/testutil.h"

using testutil::TempDir;

namespace {

class LoctrDialogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!std::getenv("DISPLAY"))
            GTEST_SKIP() << "needs a display (run under xvfb-run)";
        ResetTestProcess();
        CreateGlobalFonts();
        // The dialog's loctrs.txt is then read and written in this test's own temporary directory.
        DbPath = wxString(dir.path());
    }
    // Runs for a skipped test too, since GoogleTest calls TearDown after a skip in SetUp.
    void TearDown() override { ResetTestProcess(); }

    // Shows the dialog modally and runs the test's steps inside its loop.
    int Run(GetLoctrDialog& dlg, std::function<void()> steps)
    {
        // Queued before ShowModal blocks, so the modal loop picks the steps up. They must close
        // the dialog themselves, or ShowModal never returns; they may capture locals by reference
        // because they run before Run returns.
        dlg.CallAfter(steps);
        return dlg.ShowModal();
    }

    // The event is handled before this returns, so a test can look at the result on the next line,
    // even with no modal loop running.
    void Press(GetLoctrDialog& dlg, int id)
    {
        wxCommandEvent ev(wxEVT_BUTTON, id);
        dlg.GetEventHandler()->ProcessEvent(ev);
    }

    TempDir dir;
    MessageCapture capture;
};

}  // namespace

TEST_F(LoctrDialogTest, NewEntriesAreStored)
{
    GetLoctrDialog dlg(nullptr);
    dlg.DoGetLoctr();
    EXPECT_FALSE(dlg.ListText()->IsEditable());   // nothing stored yet
    int rc = Run(dlg, [&] {
        dlg.EntryText()->ChangeValue("QF22pe,(-37.79,145.31)");
        Press(dlg, 6140);
    });
    EXPECT_EQ(rc, RetReopen);
    // The comma between entries becomes a semicolon, while the one inside the parentheses stays.
    // The locator comes from the coordinates: 145.31 + 180 = 325.31 gives Q, 2, P, 7 and -37.79 +
    // 90 = 52.21 gives F, 2, F, 0, interleaved as QF22PF70.
    EXPECT_EQ(testutil::readFile(dir.file("loctrs.txt")), "QF22PE;QF22PF70(-37.79,145.31)\n");

    // Reopened, the list shows one entry a line.
    GetLoctrDialog again(nullptr);
    again.DoGetLoctr();
    EXPECT_EQ(again.ListText()->GetValue(), "QF22PE\n(-37.79,145.31) --> for info: QF22PF70\n");
}

TEST_F(LoctrDialogTest, FormatErrorKeepsTheDialogOpen)
{
    testutil::writeFile(dir.file("loctrs.txt"), "QF22PE\n");
    GetLoctrDialog dlg(nullptr);
    dlg.DoGetLoctr();
    wxString shown;
    int rc = Run(dlg, [&] {
        // The stored list is editable and saved as it stands, then the entry fails.
        dlg.EntryText()->ChangeValue("(91,145)");
        // Latitude 91 is past the limit of 90, so this press leaves the dialog open and the steps
        // have to end it.
        Press(dlg, 6140);
        if (dlg.FormatError())
            shown = dlg.FormatError()->GetLabel();
        dlg.EndModal(RetCancel);
    });
    EXPECT_EQ(rc, RetCancel);
    EXPECT_EQ(shown, "Format Error: 91,145");
    EXPECT_EQ(capture.bells, 2);   // the check's bell and the dialog's
    EXPECT_EQ(testutil::readFile(dir.file("loctrs.txt")), "QF22PE\n");
}

// New entries that would make the list longer than a save takes are refused
// with the reason in a message box, not as a format error.
TEST_F(LoctrDialogTest, ListTooLongIsToldWhy)
{
    testutil::writeFile(dir.file("loctrs.txt"), "QF22PE\n");
    GetLoctrDialog dlg(nullptr);
    dlg.DoGetLoctr();
    wxString more;
    // The new text alone would fit in 255; joining it to the stored entry makes 254 + 1 separator
    // + 6 = 261.
    for (int i = 0; i < 50; ++i)
        more += "QF22,";
    more += "QF23";   // 254 characters, 261 with the stored QF22PE
    // Starts true so that the check below fails if the steps never run.
    bool formatError = true;
    int rc = Run(dlg, [&] {
        dlg.EntryText()->ChangeValue(more);
        Press(dlg, 6140);
        formatError = dlg.FormatError() != nullptr;
        dlg.EndModal(RetCancel);
    });
    EXPECT_EQ(rc, RetCancel);
    EXPECT_FALSE(formatError);
    // An assertion that stops the test, because the next lines index the first message.
    ASSERT_EQ(capture.shown.size(), 1u);
    EXPECT_EQ(capture.shown[0].text, "The locator list is too long: 261 characters, at most 255 can be "
                                     "saved.\nRemove some locators and save again.");
    EXPECT_EQ(capture.shown[0].caption, "Tesk Contest Log Config Error!");
    EXPECT_EQ(testutil::readFile(dir.file("loctrs.txt")), "QF22PE\n");
}

TEST_F(LoctrDialogTest, EditedListReplacesTheStoredOne)
{
    testutil::writeFile(dir.file("loctrs.txt"), "QF22PE;QF22PF70(-37.79,145.31)\n");
    GetLoctrDialog dlg(nullptr);
    dlg.DoGetLoctr();
    bool editGone = false;
    int rc = Run(dlg, [&] {
        Press(dlg, 6143);
        editGone = dlg.EditButton() == nullptr;
        // QF22PE is left out and so disappears from the file; the coordinate line, in display
        // order, is turned back into locator first, then parentheses.
        dlg.ListText()->ChangeValue("(-37.79,145.31) --> for info: QF22PF70\nQF22QD\n");
        Press(dlg, 6140);
    });
    EXPECT_TRUE(editGone);
    EXPECT_EQ(rc, RetReopen);
    EXPECT_EQ(testutil::readFile(dir.file("loctrs.txt")), "QF22PF70(-37.79,145.31);QF22QD\n");
}

TEST_F(LoctrDialogTest, HelpIsShownOnceAtATime)
{
    GetLoctrDialog dlg(nullptr);
    dlg.DoGetLoctr();
    Press(dlg, 6142);
    EXPECT_TRUE(FormatHelpShown);
    // Counted after the first press, so a second help window would show up as an extra child.
    size_t children = dlg.GetChildren().size();
    Press(dlg, 6142);
    EXPECT_EQ(dlg.GetChildren().size(), children);
}

namespace {
std::vector<wxString> HelpAsked;
void RecordHelp(const wxString& page) { HelpAsked.push_back(page); }
}  // namespace

TEST_F(LoctrDialogTest, KeysF1ShowsHelpContentsAndEscCancels)
{
    // The vector outlives a single test, so entries from an earlier run in this process must go.
    HelpAsked.clear();
    DialogHelpHook = RecordHelp;
    GetLoctrDialog dlg(nullptr);
    dlg.DoGetLoctr();
    bool openAfterF1 = false;
    int rc = Run(dlg, [&] {
        wxKeyEvent f1(wxEVT_CHAR_HOOK);
        f1.m_keyCode = WXK_F1;
        dlg.GetEventHandler()->ProcessEvent(f1);
        // Read before Esc is sent, as it would be false afterwards whichever key closed the
        // dialog.
        openAfterF1 = dlg.IsModal();
        wxKeyEvent esc(wxEVT_CHAR_HOOK);
        esc.m_keyCode = WXK_ESCAPE;
        dlg.GetEventHandler()->ProcessEvent(esc);
    });
    // The hook is global and would otherwise stay set for later tests.
    DialogHelpHook = nullptr;
    EXPECT_TRUE(openAfterF1);
    EXPECT_EQ(HelpAsked, std::vector<wxString>{wxString()});   // the contents
    EXPECT_EQ(rc, RetCancel);
}
