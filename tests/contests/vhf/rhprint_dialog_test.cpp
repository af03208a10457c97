// The Ross Hull entry-file dialog: "Create File" writes the file of the
// chosen section and ends the dialog as saved, as every entry-file dialog
// does; "View" of the file already there ends it as Cancel does.
#include <cstdlib>

#include <wx/filefn.h>
#include <wx/radiobox.h>

#include "contests/vhf/rhprint.h"
#include "rhvu_testkit.h"
#include "store/fileview.h"
#include "store/msgsink.h"

using namespace rhvu;

namespace {

int viewerCalls = 0;

void CountView(wxWindow*, const wxString&, const wxString&, bool)
{
    ++viewerCalls;
}

class RHDialog : public LogTest {
protected:
    void SetUp() override
    {
        if (!std::getenv("DISPLAY"))
            GTEST_SKIP() << "needs a display";
        LogTest::SetUp();
        viewerCalls = 0;
        previousViewer_ = SetFileViewer(CountView);
        ASSERT_TRUE(SaveRHTyped({"VK3AAA", "  2 m ", "SSB", "59001", "QF22PF", "01:00:00"}).Stored());
    }
    void TearDown() override
    {
        SetFileViewer(previousViewer_);
        LogTest::TearDown();
    }
    static void Click(wxDialog& dialog, int id)
    {
        wxCommandEvent click(wxEVT_BUTTON, id);
        click.SetEventObject(dialog.FindWindow(id));
        dialog.GetEventHandler()->ProcessEvent(click);
    }
    MessageCapture answers{wxYES};
    FileViewer previousViewer_ = nullptr;
};

// Regression: the dialog ended as cancelled after writing its file.
TEST_F(RHDialog, CreateFileEndsAsSavedAndViewExistingAsCancel)
{
    RHPrintDialog dialog(nullptr);
    dialog.DoRHPrint();
    dialog.CallAfter([&] { Click(dialog, 6175); });
    EXPECT_EQ(dialog.ShowModal(), RetSaved);
    EXPECT_EQ(dialog.outFilePath, DbPath + "/VK3ZZZ_A.TXT");
    EXPECT_TRUE(wxFileExists(dialog.outFilePath));
    ASSERT_EQ(answers.shown.size(), 1u);
    EXPECT_EQ(answers.shown[0].caption, "Contest Log Output");
    EXPECT_EQ(viewerCalls, 1);

    RHPrintDialog again(nullptr);
    again.DoRHPrint();
    ASSERT_NE(again.viewButton, nullptr);
    again.CallAfter([&] { Click(again, 6177); });
    EXPECT_EQ(again.ShowModal(), RetCancel);
    EXPECT_EQ(viewerCalls, 2);
}

}  // namespace
