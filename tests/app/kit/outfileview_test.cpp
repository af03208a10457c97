// The output-file viewer: the file's bytes shown and written back (coding and
// line ends kept, byte-identical without edits, written through a temporary
// file, read-only files refused), and the dialog's states.
#include <cstdlib>
#include <functional>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/button.h>
#include <wx/dir.h>
#include <wx/textctrl.h>

#include "app/kit/fonts.h"
#include "app/kit/outfileview.h"
#include "app/kit/outfileview_rules.h"
#include "store/fileview.h"
#include "store/globls.h"
#include "store/msgsink.h"
#include "support/testutil.h"

namespace {

using testutil::readFile;
using testutil::writeFile;

TEST(OutFileViewRules, BytesComeBackUnchangedWithoutEdits)
{
    const std::string cases[] = {
        "START-OF-LOG: 3.0\r\nQSO: 7000 CW\r\nEND-OF-LOG:\r\n",
        "a\nb\n",
        "a\rb\r",
        "mixed\r\nends\nhere\r",
        "no line end at the end",
        "",
        std::string("caf\xE9 \x80 \x81\x8D\x8F\x90\x9D \xFF\r\n"),   // Windows-1252, undefined bytes too
        "UTF-8 \xE2\x82\xAC \xC3\xA9\n",
        std::string("a\0b\n", 4),
    };
    for (const std::string& bytes : cases) {
        const TextFileImage image = DecodeTextBytes(bytes);
        EXPECT_EQ(EncodeShownText(image.text, image), bytes) << bytes;
        // The coding is lossless: written out as if edited, a file with one
        // kind of line end comes back the same too.
        TextFileImage edited = image;
        edited.text = "(before the edit)";
        if (bytes.find("mixed") == std::string::npos) {
            EXPECT_EQ(EncodeShownText(image.text, edited), bytes) << bytes;
        }
    }
}

TEST(OutFileViewRules, EditedTextKeepsCodingAndLineEnds)
{
    struct Case {
        std::string bytes;
        wxString edited;
        std::string expected;
    } cases[] = {
        {"one\r\ntwo\r\n", "one\nTWO\nthree\n", "one\r\nTWO\r\nthree\r\n"},
        {"one\ntwo", "one\ntwo!", "one\ntwo!"},
        {"a\rb\r", "a\rc\r", "a\rc\r"},
        {std::string("caf\xE9\n"), wxString::FromUTF8("caf\xC3\xA9 \xE2\x82\xAC\n"),
         std::string("caf\xE9 \x80\n")},
        {std::string("caf\xE9\n"), wxString::FromUTF8("\xD0\x96\n"), "?\n"},   // no byte for it
        {"\xC3\xA9\n", wxString::FromUTF8("\xC3\xA9\xC3\xA9\n"), "\xC3\xA9\xC3\xA9\n"},
    };
    for (const Case& c : cases) {
        const TextFileImage image = DecodeTextBytes(c.bytes);
        wxString edited = c.edited;
        edited.Replace("\r", "\n");
        EXPECT_EQ(EncodeShownText(edited, image), c.expected) << c.bytes;
    }
    EXPECT_FALSE(DecodeTextBytes(std::string("caf\xE9")).utf8);
    EXPECT_TRUE(DecodeTextBytes("caf\xC3\xA9").utf8);
    EXPECT_EQ(DecodeTextBytes("a\r\nb").text, "a\nb");
}

TEST(OutFileViewRules, SaveReplacesThroughATemporaryFileAndRefusesReadOnly)
{
    testutil::TempDir dir;
    const std::string path = dir.file("VK3ABC.TXT");
    writeFile(path, "old\r\n");
    ::chmod(path.c_str(), 0640);
    std::string why;
    ASSERT_TRUE(SaveTextFile(path, "new\r\n", &why)) << why;
    EXPECT_EQ(readFile(path), "new\r\n");
    struct stat st;
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u);   // the file's permissions stay
    wxArrayString left;
    wxDir::GetAllFiles(dir.path(), &left);
    EXPECT_EQ(left.size(), 1u);            // no temporary file left behind

    // A link: the file it names is replaced, the link stays a link.
    const std::string link = dir.file("link.txt");
    ASSERT_EQ(::symlink(path.c_str(), link.c_str()), 0);
    ASSERT_TRUE(SaveTextFile(link, "via link\n", &why)) << why;
    EXPECT_EQ(readFile(path), "via link\n");
    struct stat lst;
    ASSERT_EQ(::lstat(link.c_str(), &lst), 0);
    EXPECT_TRUE(S_ISLNK(lst.st_mode));

    // A read-only file in a writable folder is not replaced (a rename would be).
    ::chmod(path.c_str(), 0444);
    EXPECT_FALSE(SaveTextFile(path, "changed\n", &why));
    EXPECT_EQ(readFile(path), "via link\n");
    ::chmod(path.c_str(), 0644);

    // An unwritable folder: the old file stays.
    EXPECT_FALSE(SaveTextFile(dir.file("none/x.txt"), "x", &why));
}

// ---- The dialog --------------------------------------------------------------

class OutFileViewTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!std::getenv("DISPLAY"))
            GTEST_SKIP() << "needs a display (run under xvfb-run)";
        CreateGlobalFonts();
        path = dir.file("QRPDAY.TXT");
        writeFile(path, original);
    }

    // Shows the viewer on the file and runs the steps inside its modal loop.
    int Run(bool allowEdit, const std::function<void(OutFileView&)>& steps)
    {
        OutFileView view(nullptr);
        view.DoOutFile(path, "QRP Day Contest Log", allowEdit);
        EXPECT_EQ(view.GetTitle(), "QRP Day Contest Log");
        view.CallAfter([&view, steps] {
            steps(view);
            if (view.IsModal())
                view.EndModal(4242);
        });
        return view.ShowModal();
    }

    static void Press(OutFileView& view, int id)
    {
        wxCommandEvent ev(wxEVT_BUTTON, id);
        view.GetEventHandler()->ProcessEvent(ev);
    }

    testutil::TempDir dir;
    std::string path;
    const std::string original = "Line 1\r\nLine 2\r\n";
};

TEST_F(OutFileViewTest, WithoutEditOnlyCancelAndTheTextIsReadOnly)
{
    Run(false, [](OutFileView& v) {
        EXPECT_EQ(v.editButton, nullptr);
        ASSERT_NE(v.cancelButton, nullptr);
        EXPECT_FALSE(v.textCtrl->IsEditable());
        EXPECT_EQ(v.textCtrl->GetValue(), "Line 1\nLine 2\n");
    });
    EXPECT_EQ(Run(false, [](OutFileView& v) { Press(v, OutFileView::IdCancel); }), RetCancel);
}

TEST_F(OutFileViewTest, SaveAnsweredYesNoAndCancel)
{
    // Cancel: still editing, cyan, caution shown, nothing written.
    {
        MessageCapture messages(wxCANCEL);
        Run(true, [](OutFileView& v) {
            Press(v, OutFileView::IdEdit);
            EXPECT_EQ(v.editButton, nullptr);
            ASSERT_NE(v.saveButton, nullptr);
            EXPECT_TRUE(v.textCtrl->IsEditable());
            v.textCtrl->SetValue("Edited\n");
            Press(v, OutFileView::IdSave);
            EXPECT_NE(v.saveButton, nullptr);
            EXPECT_NE(v.cautionText, nullptr);
            EXPECT_EQ(v.textCtrl->GetBackgroundColour(), *wxCYAN);
            EXPECT_EQ(v.textCtrl->GetValue(), "Edited\n");
        });
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_EQ(messages.shown[0].caption, "File Save Confirmation");
        EXPECT_EQ(readFile(path), original);
    }
    // No: the edits are thrown away, the file is read again, read-only.
    {
        MessageCapture messages(wxNO);
        Run(true, [](OutFileView& v) {
            Press(v, OutFileView::IdEdit);
            v.textCtrl->SetValue("Edited\n");
            Press(v, OutFileView::IdSave);
            EXPECT_EQ(v.saveButton, nullptr);
            EXPECT_EQ(v.cautionText, nullptr);
            EXPECT_EQ(v.editButton, nullptr);    // Edit does not come back
            EXPECT_FALSE(v.textCtrl->IsEditable());
            EXPECT_EQ(v.textCtrl->GetValue(), "Line 1\nLine 2\n");
        });
        EXPECT_EQ(readFile(path), original);
    }
    // Yes without edits: the file stays byte for byte.
    {
        MessageCapture messages(wxYES);
        Run(true, [](OutFileView& v) {
            Press(v, OutFileView::IdEdit);
            Press(v, OutFileView::IdSave);
        });
        EXPECT_EQ(readFile(path), original);
    }
    // Yes with edits: written with the file's line ends.
    {
        MessageCapture messages(wxYES);
        Run(true, [](OutFileView& v) {
            Press(v, OutFileView::IdEdit);
            v.textCtrl->SetValue("Line 1\nLine 2 changed\n");
            Press(v, OutFileView::IdSave);
            EXPECT_FALSE(v.textCtrl->IsEditable());
            EXPECT_EQ(v.textCtrl->GetBackgroundColour(), *wxWHITE);
        });
        EXPECT_EQ(readFile(path), "Line 1\r\nLine 2 changed\r\n");
    }
}

TEST_F(OutFileViewTest, AReadOnlyFileIsReportedAndTheEditsStay)
{
    ::chmod(path.c_str(), 0444);
    MessageCapture messages(wxYES);
    Run(true, [](OutFileView& v) {
        Press(v, OutFileView::IdEdit);
        v.textCtrl->SetValue("Edited\n");
        Press(v, OutFileView::IdSave);
        EXPECT_TRUE(v.textCtrl->IsEditable());
        EXPECT_NE(v.saveButton, nullptr);
        EXPECT_EQ(v.textCtrl->GetValue(), "Edited\n");
    });
    ASSERT_EQ(messages.shown.size(), 2u);
    EXPECT_EQ(messages.shown[1].caption, "File Save Error");
    EXPECT_TRUE(messages.shown[1].text.StartsWith("Log File could not be saved!"));
    EXPECT_EQ(readFile(path), original);
    ::chmod(path.c_str(), 0644);
}

TEST_F(OutFileViewTest, AMissingFileGivesTheLoadErrorAndNoButtons)
{
    path = dir.file("missing.txt");
    MessageCapture messages(wxOK);
    Run(true, [](OutFileView& v) {
        EXPECT_EQ(v.editButton, nullptr);
        EXPECT_EQ(v.cancelButton, nullptr);
    });
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, "Log File does not exist!");
    EXPECT_EQ(messages.shown[0].caption, "File Load Error");
}

// Window-free callers reach the viewer through the store's hook.
wxString ViewedPath;
void RecordView(wxWindow*, const wxString& path, const wxString&, bool) { ViewedPath = path; }

TEST(FileViewHook, CallsTheInstalledViewer)
{
    FileViewer previous = SetFileViewer(nullptr);
    EXPECT_FALSE(ViewOutFile(nullptr, "a.txt", "A", true));
    SetFileViewer(RecordView);
    EXPECT_TRUE(ViewOutFile(nullptr, "a.txt", "A", true));
    EXPECT_EQ(ViewedPath, "a.txt");
    SetFileViewer(previous);
}

}  // namespace
