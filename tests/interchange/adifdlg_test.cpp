// The ADIF dialog under a display: its layout and the import half by the
// import rule, the export's question, the refusals of a bad file, and the
// whole-log view refilled after an import.
#include <cstdlib>

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <gmock/gmock.h>

#include "app/appglobals.h"
#include "app/kit/fonts.h"
#include "edit/scandups.h"
#include "interchange/adifdlg.h"
#include "interchange/interchange.h"
#include "store/fileview.h"
#include "interchange/interchange_testkit.h"
#include "views/viewdlg.h"

using namespace interchangetest;
using viewtest::Contact;

namespace {

// Runs a table over the function that picks the state of the import half, then drives real
// dialogs. A dialog test sets its globals first (contest, multiOp, AllowAdifImport), builds the
// dialog, calls DoADIF and then calls a button handler directly with a made-up event. The outcome
// is read from the recorded messages, the return code, the files in the log folder and the
// replaceable viewer and view hooks. Those hooks and the global records outlive a dialog, so the
// fixture resets them between tests.
TEST(AdifImportCase, ByStartSwitchContestAndMultiOp)
{
    const struct {
        bool allow;
        ContestCode code;
        const char* catg;
        int multiOp;
        int want;
    } cases[] = {
        {true, ContestCode::None, "", 0, 1},
        {true, ContestCode::SP, "Single Op", -3, 1},
        {false, ContestCode::VS, "VK Multi Op", 0, 2},
        {false, ContestCode::VS, "VK MULTI", 0, 6},      // case counts
        {false, ContestCode::VS, "VK multi", 1, 6},
        {false, ContestCode::VS, "Single Op", 0, 6},     // left open: the note
        {false, ContestCode::CQ, "", 1, 3},
        {false, ContestCode::RH, "", 1, 3},
        {false, ContestCode::TT, "", -1, 4},
        {false, ContestCode::CX, "", -2, 4},
        {false, ContestCode::RH, "", 0, 5},
        {false, ContestCode::SP, "", -3, 6},
        {false, ContestCode::JW, "", -2, 6},
        {false, ContestCode::RD, "", 0, 6},
    };
    for (const auto& c : cases)
        EXPECT_EQ(AdifImportCase(c.allow, IndexOf(c.code), c.catg, c.multiOp), c.want)
            << IndexOf(c.code) << " " << c.catg << " " << c.multiOp;
}

// Gives each dialog test a Remembrance Day log of two contacts in its own folder, and takes the
// viewer and hooks away again afterwards.
class AdifDialogTest : public InterchangeTest {
protected:
    void SetUp() override
    {
        // The skip leaves SetUp at this point, but GoogleTest still calls TearDown, so the resets
        // there must not rely on the steps below having run.
        if (!std::getenv("DISPLAY"))
            GTEST_SKIP() << "needs a display (run under xvfb-run)";
        InterchangeTest::SetUp();
        CreateGlobalFonts();
        InstallScanDups();
        UseContest(ContestCode::RD);
        // Other tests count on these two contacts: the export looks for VK3ABD, and the view test
        // expects 2 rows before its import and 3 after.
        MakeLog({Contact().Call("VK3ABC").Time("06:00:00"), Contact().Call("VK3ABD").Time("06:01:00")});
    }
    void TearDown() override
    {
        // Both are globals. A lambda left in them would be called by whatever test runs next in
        // the same process.
        SetFileViewer(nullptr);
        ViewHooks = ViewDialogHooks{};
        InterchangeTest::TearDown();
    }

    // Finds the first static text directly under the dialog whose label is exactly the given text,
    // line breaks included. Texts inside nested panels are not searched. Null means there is no
    // such label, so callers test the result before they use it.
    static wxStaticText* Label(wxWindow* dlg, const wxString& text)
    {
        for (wxWindow* w : dlg->GetChildren())
            if (auto* t = wxDynamicCast(w, wxStaticText); t && t->GetLabel() == text)
                return t;
        return nullptr;
    }
};

TEST_F(AdifDialogTest, LayoutCentresHeadingsAndOffersTheCheckBoxByContest)
{
    // Three contests that offer the check box and one, QP, that does not.
    for (ContestCode code : {ContestCode::NF, ContestCode::RD, ContestCode::TT, ContestCode::QP}) {
        SCOPED_TRACE(IndexOf(code));
        UseContest(code);
        ADIFDialog dlg(nullptr);
        // Taken before DoADIF builds the layout, so that a heading font left set on the dialog
        // would show up in the comparisons below.
        const wxFont before = dlg.GetFont();
        dlg.DoADIF();
        // The numbers are the x of each heading's centre, not of its left edge. A heading 100 wide
        // placed at 250 has its centre at 250 + 50 = 300. The tolerance of 3 absorbs the halved
        // width and small font differences.
        for (const auto& [text, x] : {std::pair<const char*, int>("ADIF  Format  File  Export/Import", 300),
                                      std::pair<const char*, int>("Export to ADIF File", 430),
                                      std::pair<const char*, int>("Select ADIF File to Import", 130)}) {
            wxStaticText* t = Label(&dlg, text);
            ASSERT_NE(t, nullptr) << text;
            EXPECT_NEAR(t->GetPosition().x + t->GetSize().GetWidth() / 2, x, 3) << text;
        }
        const bool hasCheck = code != ContestCode::QP;
        ASSERT_EQ(dlg.defaultRstCheck != nullptr, hasCheck);
        if (hasCheck) {
            EXPECT_TRUE(dlg.defaultRstCheck->GetValue());
            EXPECT_EQ(dlg.defaultRstCheck->GetPosition(), wxPoint(370, 320));
        }
        EXPECT_EQ(dlg.exportNameText->GetValue(), "ADIFEXP");
        EXPECT_EQ(dlg.exportNameText->GetFont(), Font13Bold);
        EXPECT_EQ(dlg.importPathText->GetFont(), before);
        EXPECT_EQ(dlg.GetFont(), before);
        EXPECT_TRUE(dlg.cancelButton->IsThisEnabled());
    }
}

TEST_F(AdifDialogTest, ImportHalfByTheRule)
{
    // Rows two to five repeat inputs of the table above, with results 3, 4, 5 and 6. Result 5
    // changes the label but leaves the controls enabled; result 6 shows the note and disables
    // them.
    const struct {
        ContestCode code;
        int multiOp;
        bool allow;
        const char* label;
        bool enabled;
    } cases[] = {
        {ContestCode::RD, 0, true, "Path and name of file to import:", true},
        {ContestCode::CQ, 1, false, "Path and name of file to import:", true},
        {ContestCode::TT, -1, false, "Path and name of file to import:", true},
        {ContestCode::RH, 0, false, "Import from VHF-UHF Field Day.", true},
        {ContestCode::SP, -3, false, "Import available only for\nsupported multi-op contests\nand with multi-op selected.",
         false},
        {ContestCode::VS, 0, false, "Import available only for\nsupported multi-op contests\nand with multi-op selected.",
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(IndexOf(c.code));
        // All three globals are set before the dialog is built, and a new dialog is built for each
        // row, so no state carries over from the row before.
        UseContest(c.code);
        CurCnfgRec.multiOp = c.multiOp;
        AllowAdifImport = c.allow;
        ADIFDialog dlg(nullptr);
        dlg.DoADIF();
        EXPECT_NE(Label(&dlg, c.label), nullptr);
        // The controls have different classes, and a braced list needs one element type, hence the
        // casts to wxWindow*.
        for (wxWindow* w : {static_cast<wxWindow*>(dlg.importPathText), static_cast<wxWindow*>(dlg.browseButton),
                            static_cast<wxWindow*>(dlg.viewImportButton), static_cast<wxWindow*>(dlg.importButton)})
            EXPECT_EQ(w->IsThisEnabled(), c.enabled);
    }
}

// What the replacement viewer was last given, with a running count that tells "not called" from
// "called with empty values".
struct ViewerCall {
    wxString path, title;
    bool edit = false;
    int calls = 0;
};
ViewerCall LastViewer;

TEST_F(AdifDialogTest, ExportAsksToViewTheFile)
{
    LastViewer = ViewerCall();
    SetFileViewer([](wxWindow*, const wxString& path, const wxString& title, bool edit) {
        // The right side is built in full before the assignment, so calls + 1 still reads the old
        // count.
        LastViewer = {path, title, edit, LastViewer.calls + 1};
    });
    {
        messages.answer = wxNO;
        ADIFDialog dlg(nullptr);
        dlg.DoADIF();
        dlg.exportNameText->SetValue("field day.txt");
        // Clears the return code, so that the check for 0 further down proves the handler did not
        // end the dialog.
        dlg.SetReturnCode(0);
        wxCommandEvent press(wxEVT_BUTTON, 6009);
        dlg.OnButtonExport(press);
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_EQ(messages.shown[0].caption, "Contest ADIF Export");
        // The typed name is put in capitals and its extension replaced: "field day.txt" becomes
        // "FIELD DAY.ADI" in the log folder.
        EXPECT_EQ(dlg.exportPath, folder() + "/FIELD DAY.ADI");
        EXPECT_EQ(messages.shown[0].text,
                  "Export to file\n\n" + dlg.exportPath + "\n\nin ADIF format!\n\n      View Export File?");
        EXPECT_EQ(LastViewer.calls, 0);
        EXPECT_EQ(dlg.GetReturnCode(), 0);   // No: the dialog stays
        EXPECT_THAT(testutil::readFile(std::string(dlg.exportPath.utf8_str())),
                    testing::HasSubstr("<Call:6>VK3ABD "));
    }
    // The same export answered Yes, with the default name left in place. The viewer is called
    // once, and the dialog ends with RetCancel.
    messages.shown.clear();
    messages.answer = wxYES;
    ADIFDialog dlg(nullptr);
    dlg.DoADIF();
    wxCommandEvent press(wxEVT_BUTTON, 6009);
    dlg.OnButtonExport(press);
    EXPECT_EQ(LastViewer.calls, 1);
    EXPECT_EQ(LastViewer.path, folder() + "/ADIFEXP.ADI");
    EXPECT_EQ(LastViewer.title, "Exported ADIF File");
    EXPECT_TRUE(LastViewer.edit);
    EXPECT_EQ(dlg.GetReturnCode(), RetCancel);
}

TEST_F(AdifDialogTest, RefusedFilesLeaveTheDialogOpenAndTheLogAsItWas)
{
    AllowAdifImport = 1;
    // One opening and closing of the log comes before the snapshot, so that whatever this does to
    // the folder is not taken for a change made by a refused import.
    OpenLogDB(folder(), "test");
    ASSERT_TRUE(CloseLogDB());
    const FolderFiles before = ReadFolderFiles(folder());
    testutil::writeFile(dir.file("other.adi"), "<CONTEST_ID:15>CQ WorldWide DX<EOH>");
    // The contest name is the right one here, so the missing end of header is what gets the file
    // refused.
    testutil::writeFile(dir.file("noeoh.adi"), "<CONTEST_ID:15>Remembrance Day");
    const std::pair<std::string, const char*> cases[] = {
        {dir.file("missing.adi"), "cannot be read"},
        {dir.path(), "is a folder"},
        {dir.file("other.adi"), "Incorrect contest:"},
        {dir.file("noeoh.adi"), "No <End of Header> found!"},
    };
    for (const auto& [path, says] : cases) {
        SCOPED_TRACE(path);
        messages.shown.clear();
        ADIFDialog dlg(nullptr);
        dlg.DoADIF();
        dlg.SetReturnCode(0);
        dlg.importPathText->SetValue(wxString::FromUTF8(path.c_str()));
        wxCommandEvent press(wxEVT_BUTTON, 6010);
        dlg.OnButtonImport(press);
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_EQ(messages.shown[0].caption, "Import Verification.");
        EXPECT_THAT(messages.shown[0].text.ToStdString(), testing::HasSubstr(says));
        EXPECT_EQ(dlg.GetReturnCode(), 0);
        // Compares the whole folder with the snapshot, not just the log table, so a stray or
        // altered file fails too.
        EXPECT_EQ(ReadFolderFiles(folder()), before);
    }
}

// The hook below captures nothing, so the path reaches it through this variable.
std::string ImportPath;

TEST_F(AdifDialogTest, TheViewIsRefilledAfterAnImport)
{
    AllowAdifImport = 1;
    ImportPath = dir.file("in.adi");
    testutil::writeFile(ImportPath, "<CONTEST_ID:15>Remembrance Day<EOH>"
                                    "<call:5>VK7AA<qso_date:8>20260815<time_on:4>0700<band:3>40m<mode:2>CW<eor>");
    // Stands in for the user: it fills in the path, presses Import and hands the dialog's return
    // code back to the view.
    ViewHooks.runAdif = [](wxWindow* parent) {
        ADIFDialog dlg(parent);
        dlg.DoADIF();
        dlg.importPathText->SetValue(wxString::FromUTF8(ImportPath.c_str()));
        wxCommandEvent press(wxEVT_BUTTON, 6010);
        dlg.OnButtonImport(press);
        return dlg.GetReturnCode();
    };
    ViewDialog view(nullptr);
    view.DoView();
    ASSERT_EQ(view.Model().RowCount(), 2);
    // Sent through the view's event handling instead of a direct call, so the button's id must
    // also lead to the right handler.
    wxCommandEvent press(wxEVT_BUTTON, 6245);
    view.ProcessWindowEvent(press);
    EXPECT_EQ(view.Model().RowCount(), 3);
    ASSERT_FALSE(messages.shown.empty());
    EXPECT_EQ(messages.shown.back().caption, "Import Confirmation.");
    EXPECT_EQ(messages.shown.back().text,
              "Number of Records:\n\nIn file: 1   Rejected: 0   Imported: 1  (New: 1   Unknown Data: 0)");
}

}  // namespace
