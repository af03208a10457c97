// The QRP Day and Harry Angel entry-file dialogs: the entrant's texts go to
// the configuration store and into the file named after the own call; an own
// call that cannot name a file is refused with a message and nothing written.
#include <wx/dir.h>
#include <wx/filename.h>
#include <wx/textctrl.h>

#include "config/cfgstore.h"
#include "contests/vk/entrydlg.h"
#include "contests/vk/qpha_testkit.h"
#include "support/testutil.h"

using namespace qphatest;
using rdtest::RDLogTest;

namespace {

// Both tests get a log folder with one stored QRP Day contact and a configuration store inside
// that same folder, so the settings and the entry files a dialog writes stay within the test's own
// directory.
class EntryDialogs : public RDLogTest {
protected:
    void SetUp() override
    {
        // The dialogs are real windows, so the skip comes before any store or log is set up.
        if (!std::getenv("DISPLAY"))
            GTEST_SKIP() << "needs a display";
        RDLogTest::SetUp();
        OpenConfigStore(wxString(dir.file("Tesk3.ini")));
        ConfigStore->Write("/Global/Adrs1", "1 Example Street");
        SetCnfgText(CurCnfgRec.catgName, "Single-Op/CW");
        // The Harry Angel test keeps this contest index too; it changes only the own call.
        ContestIndex = IndexOf(ContestCode::QP);
        ASSERT_TRUE(SaveQD(TypedEntry(folder(), {"VK2AA", " 40 m ", "CW ", "20260613", "08:10:00"}, "VK3ABC", 1))
                        .Stored());
    }
    // GoogleTest runs this after a skipped SetUp as well, so both calls can come with no store
    // opened.
    void TearDown() override
    {
        CloseConfigStore();
        RDLogTest::TearDown();
    }
};

TEST_F(EntryDialogs, QrpDayFileNamedAfterTheCallBeforeItsDesignator)
{
    SetCnfgText(CurCnfgRec.ownCall, "VK3ABC/P");
    QPPrintDialog dialog(nullptr);
    dialog.DoQPPrint();
    EXPECT_EQ(dialog.adrsCtrl[0]->GetValue(), "1 Example Street");
    // Typed after DoQPPrint, which fills the address from the store; WriteOutput must take these
    // texts from the controls.
    dialog.nameCtrl->SetValue("Pat Example");
    dialog.emailCtrl->SetValue("pat@example.org");
    ASSERT_TRUE(dialog.WriteOutput());
    EXPECT_EQ(dialog.OutPath(), folder() + "/VK3ABC.TXT");
    const std::string text = testutil::readFile(dir.file("VK3ABC.TXT"));
    // Searching backwards from position 0 can match only there, so this tests how the file starts.
    EXPECT_EQ(text.rfind("                        2026 QRP Day Contest\n", 0), 0u);
    EXPECT_NE(text.find("        Name:           Pat Example\n"), std::string::npos);
    EXPECT_EQ(ConfigStore->Read("/Global/Name", ""), "Pat Example");
    EXPECT_EQ(ConfigStore->Read("/Global/eMail", ""), "pat@example.org");
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(EntryDialogs, AnOwnCallThatCannotNameAFileIsRefused)
{
    // An empty call, one with path characters and one with an inner space.
    for (const char* call : {"", "../VK3ABC", "VK3 ABC"}) {
        SetCnfgText(CurCnfgRec.ownCall, call);
        HAPrintDialog dialog(nullptr);
        dialog.DoHAPrint();
        // Cleared after DoHAPrint so that the count of one covers WriteOutput alone, not an
        // earlier pass.
        messages.shown.clear();
        EXPECT_FALSE(dialog.WriteOutput()) << call;
        ASSERT_EQ(messages.shown.size(), 1u) << call;
        EXPECT_NE(messages.shown[0].text.Find("cannot name the output file"), wxNOT_FOUND);
    }
    wxArrayString files;
    // The search goes into subfolders too, and runs once after all three refusals.
    wxDir::GetAllFiles(folder(), &files, "*.TXT");
    EXPECT_TRUE(files.empty());
}

}  // namespace
