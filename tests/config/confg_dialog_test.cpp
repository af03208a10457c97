// The configuration dialog under Xvfb: the operator's steps are run inside the
// dialog's modal loop, and the files, store keys and globals are checked after.
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/filename.h>
#include <wx/filefn.h>
#include <wx/textfile.h>
#include <wx/textctrl.h>

#include "app/kit/fonts.h"
#include "app/kit/windowsvc.h"
#include "config/cfgstore.h"
#include "config/confg_dialog_rules.h"
#include "config/confg.h"
#include "config/confg_dialog.h"
#include "platform/dbase/dbase.h"
#include "store/appstate.h"
#include "store/globls.h"
#include "store/logdb.h"
#include "store/msgsink.h"
#include "store/reftable.h"
#include "support/processreset.h"
#include "support/testutil.h"

#include <gtk/gtk.h>

using testutil::TempDir;

namespace {

// Each entry holds the two arguments of one rescore. These globals outlive a single test, so SetUp
// clears them before it installs the hook.
std::vector<std::pair<int, int>> RescoreCalls;
bool NoticeShownWhileRescoring = false;
void RecordRescore(int contest, int fromMinute)
{
    RescoreCalls.emplace_back(contest, fromMinute);
    // The notice is looked up from inside the hook, since it is up just for the length of the
    // rescoring. Once the save has returned it can no longer be found.
    NoticeShownWhileRescoring =
        wxWindow::FindWindowByLabel("Please wait, recalculating score...") != nullptr;
}

// CountOpen and CountClose take no arguments and carry no object, so their counts live at
// namespace scope and SetUp sets them back to zero.
int EndpointOpens = 0, EndpointCloses = 0;
void CountOpen() { ++EndpointOpens; }
void CountClose() { ++EndpointCloses; }

class CnfgDialogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // This check comes first because the fonts and the dialog need a display. GoogleTest
        // leaves SetUp here and skips the test body, but still runs TearDown.
        if (!std::getenv("DISPLAY"))
            GTEST_SKIP() << "needs a display (run under xvfb-run)";
        ResetTestProcess();
        CreateGlobalFonts();
        // The store lives in the test's own temporary directory, so what one test writes to it
        // does not reach the next.
        OpenConfigStore(wxString(home.file("Tesk3.ini")));
        RescoreCalls.clear();
        NoticeShownWhileRescoring = false;
        RescoreLogHook = RecordRescore;
        InstallBusyNotice();   // as the program does at start-up
        EndpointOpens = EndpointCloses = 0;
        OpenStatusEndpoint = CountOpen;
        CloseStatusEndpoint = CountClose;
    }
    void TearDown() override
    {
        // A failed ASSERT can leave a test between OpenLogDB and CloseLogDB, so the log is closed
        // here again before the process state is reset.
        CloseLogDB();
        RescoreLogHook = nullptr;
        reftable::SetBusyNoticeHooks(nullptr, nullptr);
        OpenStatusEndpoint = CloseStatusEndpoint = nullptr;
        CloseConfigStore();
        ResetTestProcess();
    }

    // One opening of the dialog, as the frame does it: the steps run inside
    // the modal loop; the result is the dialog's.
    int Open(int previous, std::function<void(CnfgDialog&)> steps)
    {
        CnfgDialog dlg(nullptr);
        dlg.DoCnfg(previous);
        // CallAfter only queues the steps; the event loop started by ShowModal runs them.
        // Capturing by reference holds because ShowModal does not return before the dialog has
        // ended, while this frame is still alive.
        dlg.CallAfter([&] {
            steps(dlg);
            // A save or a folder choice that succeeds has already ended the modal loop, and ending
            // it twice is an error. Otherwise the loop must be ended here or ShowModal would wait
            // for ever. RetCancel from Open therefore tells a test that its steps left the dialog
            // open.
            if (dlg.IsModal())
                dlg.EndModal(RetCancel);   // a step that should have ended it did not
        });
        return dlg.ShowModal();
    }

    static void Choose(CnfgDialog& dlg, wxChoice* choice, int id, int row)
    {
        // SetSelection sends no event, so the one a user's choice would send is built by hand.
        // ProcessEvent runs the handler before it returns, and the handler may rebuild controls:
        // fetch field pointers from the dialog again after a choice.
        choice->SetSelection(row);
        wxCommandEvent ev(wxEVT_CHOICE, id);
        ev.SetEventObject(choice);
        ev.SetInt(row);
        dlg.GetEventHandler()->ProcessEvent(ev);
    }
    static void Press(CnfgDialog& dlg, int id)
    {
        // The handler is found by the id alone, so no button object is needed. When this returns,
        // the save has either ended the modal loop or been refused.
        wxCommandEvent ev(wxEVT_BUTTON, id);
        dlg.GetEventHandler()->ProcessEvent(ev);
    }

    // Fills a Remembrance Day configuration into the dialog.
    static void FillRemembranceDay(CnfgDialog& dlg, const wxString& call, const wxString& date)
    {
        // The order matters. The contest choice rebuilds the area that holds the category choice,
        // and a category can rebuild the fields below it, so the number, locator and date are
        // filled in last. ChangeValue sends no text event, so the rules for typed text do not run
        // on these values.
        dlg.CallField()->ChangeValue(call);
        Choose(dlg, dlg.ContestChoice(), 6093, 1);       // Remembrance Day
        Choose(dlg, dlg.CategoryChoice(), 6060, 1);      // Single Op
        dlg.ExchNmbField()->ChangeValue("25");
        dlg.LocatorField()->ChangeValue("QF22PE");
        dlg.StartDateField()->ChangeValue(date);
    }

    TempDir home;
    MessageCapture capture{wxYES};
};

// GLib's own warnings and criticals ("invalid unclassed pointer", failed
// assertions) while it lives.
class GLibWarnings {
public:
    // GLib keeps a pointer to this object for each domain, so it must stay where it is until the
    // destructor has removed the handlers. The ids are stored in the order of kDomains, which lets
    // the destructor pair them by index.
    GLibWarnings()
    {
        for (const char* domain : kDomains)
            ids_.push_back(g_log_set_handler(domain, kWarningLevels, &GLibWarnings::Record, this));
    }
    ~GLibWarnings()
    {
        for (size_t i = 0; i < ids_.size(); ++i)
            g_log_remove_handler(kDomains[i], ids_[i]);
    }
    bool Available() const { return !ids_.empty(); }
    std::vector<std::string> messages;

private:
    static constexpr GLogLevelFlags kWarningLevels =
        GLogLevelFlags(G_LOG_LEVEL_CRITICAL | G_LOG_LEVEL_WARNING | G_LOG_LEVEL_ERROR);
    static constexpr const char* kDomains[] = {"GLib-GObject", "GLib", "Gtk", "Gdk"};
    // GLib calls a plain C function, so the object comes back through the user data pointer. A
    // null domain or message is replaced by an empty text, because a std::string cannot be made
    // from a null pointer.
    static void Record(const gchar* domain, GLogLevelFlags, const gchar* message, gpointer self)
    {
        static_cast<GLibWarnings*>(self)->messages.push_back(std::string(domain ? domain : "") + ": " +
                                                             (message ? message : ""));
    }
    std::vector<guint> ids_;
};

// Chooses a row the way a click does: through the combo box's own "changed"
// signal, so that the handler runs while GTK is still inside that signal.
bool ChooseThroughToolkit(wxChoice* choice, int row)
{
    GtkWidget* widget = choice->GetHandle();
    // The cast below is valid only for a GtkComboBox. For another widget the function returns
    // false, and the caller's ASSERT reports it.
    if (!widget || !GTK_IS_COMBO_BOX(widget))
        return false;
    // GTK emits "changed" only when the active row really changes, so a caller must pick a row
    // other than the current one to get the handler run.
    gtk_combo_box_set_active(GTK_COMBO_BOX(widget), row);
    return true;
}

void Put(std::string& image, size_t offset, const std::string& text)
{
    // As many bytes are replaced as are put in, so the image keeps its size as long as the text
    // ends inside it. No terminator is written; the zero bytes already there end the text.
    image.replace(offset, text.size(), text);
}

void PutInt(std::string& image, size_t offset, int32_t v)
{
    // The four bytes are written in the machine's own byte order, as the record holds them in
    // memory.
    image.replace(offset, 4, reinterpret_cast<const char*>(&v), 4);
}

}  // namespace

// Follows one folder through its life: chosen while empty, configured and saved, shown again, and
// locked after the first contact. Each stage needs the files and store keys left by the one
// before.
TEST_F(CnfgDialogTest, RemembranceDayInAnEmptyFolder)
{
    TempDir contest;
    const wxString folder(contest.path());

    // First opening: no folder yet; the operator chooses an empty one.
    int rc = Open(RetSaved, [&](CnfgDialog& dlg) {
        EXPECT_EQ(dlg.Folder(), "");
        EXPECT_FALSE(dlg.ContestChoice()->IsEnabled());
        EXPECT_TRUE(dlg.SelectFolder(folder));
    });
    // Choosing a folder does not refill the open dialog. It stores the choice under /Select/dbPath
    // and ends with RetReopen, and the next opening reads the folder from there. /Config/dbPath is
    // a separate key, written by the save.
    ASSERT_EQ(rc, RetReopen);
    EXPECT_EQ(ConfigStore->Read("/Select/dbPath", ""), folder);

    // Reopened on that folder: fill in and save.
    rc = Open(RetReopen, [&](CnfgDialog& dlg) {
        EXPECT_EQ(dlg.Folder(), folder);
        EXPECT_TRUE(dlg.ContestChoice()->IsEnabled());
        FillRemembranceDay(dlg, "vk3abc", "2026-08-15");
        Press(dlg, 6082);
    });
    ASSERT_EQ(rc, RetSaved);
    EXPECT_TRUE(capture.shown.empty()) << capture.shown[0].text;

    // The expected file is built byte by byte on a background of zeros. Every byte not put in
    // below must therefore be zero in the saved file too, including the rest of each text field
    // after its end.
    std::string expected(2304, '\0');
    Put(expected, 0, "Ver3c");
    Put(expected, 10, "VK3ABC");
    Put(expected, 28, "Remembrance Day          ");
    Put(expected, 62, "Single Op");
    Put(expected, 96, "MIX");
    Put(expected, 100, " 20 m ");
    Put(expected, 108, "SSB");
    PutInt(expected, 112, 2);
    // Twenty integers of -1, at offsets 116 to 192, so the run ends just before offset 196.
    for (int i = 0; i < 20; ++i)
        PutInt(expected, 116 + 4 * i, -1);
    // Only the start date was entered. The save derives the rest of the period: from 03:00 on
    // 2026-08-15 to 03:00 on 2026-08-16, which is 24 hours.
    Put(expected, 252, "2026-08-15");
    Put(expected, 264, "03:00");
    Put(expected, 270, "2026-08-16");
    Put(expected, 282, "03:00");
    PutInt(expected, 1356, 25);
    Put(expected, 1586, "QF22PE");
    Put(expected, 1598, "VK3ABC");
    EXPECT_EQ(testutil::readFile(contest.file("Dazizi.CFG")), expected);

    EXPECT_EQ(testutil::readFile(contest.file("loctrs.txt")), "QF22PE\n");
    EXPECT_EQ(ConfigStore->Read("/Config/dbPath", ""), folder);
    EXPECT_EQ(ConfigStore->Read("/Global/CallSign", ""), "VK3ABC");
    // The store reached its file.
    EXPECT_NE(testutil::readFile(home.file("Tesk3.ini")).find("VK3ABC"), std::string::npos);

    // The record in memory is held against the same image as the file, so the two cannot drift
    // apart unnoticed.
    EXPECT_EQ(std::memcmp(&CurCnfgRec, expected.data(), 2304), 0);
    // The contest choice counts its rows from 0 and the contest codes run one ahead: row 1 gives
    // code 2 here, and row 3 gives code 4 in the trans-Tasman test.
    EXPECT_EQ(ContestIndex, 2);
    EXPECT_EQ(DbPath, folder);
    EXPECT_EQ(ContestName, "Remembrance Day          ");
    EXPECT_EQ(CatgName, "Single Op");
    ASSERT_EQ(RescoreCalls.size(), 1u);
    EXPECT_EQ(RescoreCalls[0], std::make_pair(2, -1));
    EXPECT_TRUE(NoticeShownWhileRescoring);
    EXPECT_EQ(wxWindow::FindWindowByLabel("Please wait, recalculating score..."), nullptr);
    EXPECT_EQ(EndpointCloses, 1);   // a single operator has no status board
    // The save makes the log files but leaves the log closed, so the test has to open it before
    // counting records.
    EXPECT_EQ(LogTable, nullptr);

    // An empty log with its index.
    EXPECT_FALSE(file4::findIgnoreCase(contest.file("Dazizi.dbf")).empty());
    EXPECT_FALSE(file4::findIgnoreCase(contest.file("Dazizi.mdx")).empty());
    OpenLogDB(folder, "test");
    ASSERT_NE(LogTable, nullptr);
    EXPECT_EQ(d4recCount(LogTable), 0);

    // Opened again, the dialog shows what was saved.
    rc = Open(RetSaved, [&](CnfgDialog& dlg) {
        EXPECT_EQ(dlg.CallField()->GetValue(), "VK3ABC");
        EXPECT_EQ(dlg.ContestChoice()->GetSelection(), 1);
        EXPECT_EQ(dlg.CategoryChoice()->GetSelection(), 1);
        EXPECT_EQ(dlg.ExchNmbField()->GetValue(), "25");
        EXPECT_EQ(dlg.LocatorField()->GetValue(), "QF22PE");
        EXPECT_EQ(dlg.StartDateField()->GetValue(), "2026-08-15");
        EXPECT_EQ(dlg.NwStatCheck(), nullptr);
        EXPECT_TRUE(dlg.ContestChoice()->IsEnabled());
    });
    // The steps only looked at the fields, so the dialog was still open and Open ended it with
    // RetCancel.
    EXPECT_EQ(rc, RetCancel);

    // Once a contact is logged the contest and its options are locked.
    OpenLogDB(folder, "test");
    ASSERT_NE(LogTable, nullptr);
    // One blank record is enough, because the lock goes by the number of records and not by what
    // they hold.
    ASSERT_EQ(d4appendStart(LogTable), 0);
    d4blank(LogTable);
    ASSERT_EQ(d4append(LogTable), 0);
    CloseLogDB();
    rc = Open(RetSaved, [&](CnfgDialog& dlg) {
        EXPECT_EQ(dlg.RecordCopy().logRecCount, 1);
        EXPECT_FALSE(dlg.ContestChoice()->IsEnabled());
        EXPECT_FALSE(dlg.CategoryChoice()->IsEnabled());
        EXPECT_FALSE(dlg.LocatorField()->IsEnabled());
        // The own call can still be corrected after the first contact, unlike the contest,
        // category and locator.
        EXPECT_TRUE(dlg.CallField()->IsEnabled());
    });
    EXPECT_EQ(rc, RetCancel);
}

TEST_F(CnfgDialogTest, RefusedEntriesKeepTheDialogOpen)
{
    TempDir contest;
    ConfigStore->Write("/Select/dbPath", wxString(contest.path()));
    struct Case {
        const char* name;
        std::function<void(CnfgDialog&)> spoil;
        const char* message;   // "" when only the bell rings
    } cases[] = {
        {"no category", [](CnfgDialog& dlg) { Choose(dlg, dlg.CategoryChoice(), 6060, 0); }, ""},
        {"no call", [](CnfgDialog& dlg) { dlg.CallField()->ChangeValue(""); }, ""},
        {"no years", [](CnfgDialog& dlg) { dlg.ExchNmbField()->ChangeValue(""); }, ""},
        {"bad date", [](CnfgDialog& dlg) { dlg.StartDateField()->ChangeValue("2014-02-29"); },
         "Date not correctly specified!"},
        {"bad locator", [](CnfgDialog& dlg) { dlg.LocatorField()->ChangeValue("QF22p"); }, ""},
        {"bad lat/lon", [](CnfgDialog& dlg) { dlg.LocatorField()->ChangeValue("(91,145)"); }, ""},
    };
    for (const Case& c : cases) {
        // The cases share one fixture, so the messages and bells of the case before must be
        // cleared or they would be counted again.
        capture.shown.clear();
        capture.bells = 0;
        int rc = Open(RetSaved, [&](CnfgDialog& dlg) {
            // The form is first filled with entries that would be saved, then one of them is
            // spoiled, so a refusal can only come from that one. For example, 2014-02-29 has the
            // right form but names a day that 2014, not a leap year, does not have.
            FillRemembranceDay(dlg, "VK3ABC", "2026-08-15");
            c.spoil(dlg);
            Press(dlg, 6082);
            // This is checked inside the steps, before Open ends the dialog itself. It shows that
            // the refused save left the dialog open.
            EXPECT_TRUE(dlg.IsModal()) << c.name;
        });
        EXPECT_EQ(rc, RetCancel) << c.name;
        EXPECT_GE(capture.bells, 1) << c.name;
        if (*c.message) {
            ASSERT_EQ(capture.shown.size(), 1u) << c.name;
            EXPECT_EQ(capture.shown[0].text, c.message);
            EXPECT_EQ(capture.shown[0].caption, "Tesk Contest Log Config Error!");
        } else {
            EXPECT_TRUE(capture.shown.empty()) << c.name;
        }
        // A refused save must leave no file behind. This also gives the next case a folder without
        // a configuration to start from.
        EXPECT_FALSE(wxFileExists(contest.file("Dazizi.CFG"))) << c.name;
        EXPECT_EQ(ContestIndex, 0) << c.name;
    }
}

TEST_F(CnfgDialogTest, StationOutsideTheRegionIsAsked)
{
    TempDir contest;
    ConfigStore->Write("/Select/dbPath", wxString(contest.path()));
    // The capture answers yes unless told otherwise. With no as the answer the warning must stop
    // the save; with yes, further down, the same entries are saved.
    capture.answer = wxNO;
    int rc = Open(RetSaved, [&](CnfgDialog& dlg) {
        FillRemembranceDay(dlg, "W1AW", "2026-08-15");
        Press(dlg, 6082);
    });
    EXPECT_EQ(rc, RetCancel);
    ASSERT_EQ(capture.shown.size(), 1u);
    EXPECT_EQ(capture.shown[0].caption, "Tesk Contest Log Config Check!");
    EXPECT_TRUE(capture.shown[0].text.StartsWith("WARNING: Only stations within VK, ZL, or P2"));

    capture.shown.clear();
    capture.answer = wxYES;
    rc = Open(RetSaved, [&](CnfgDialog& dlg) {
        FillRemembranceDay(dlg, "W1AW", "2026-08-15");
        Press(dlg, 6082);
    });
    EXPECT_EQ(rc, RetSaved);
}

TEST_F(CnfgDialogTest, FailedWriteKeepsThePreviousConfiguration)
{
    TempDir contest;
    ConfigStore->Write("/Select/dbPath", wxString(contest.path()));
    int rc = Open(RetSaved, [&](CnfgDialog& dlg) {
        FillRemembranceDay(dlg, "VK3ABC", "2026-08-15");
        // Something that cannot be replaced by a file stands where the .CFG
        // goes, made after the dialog found no file there (one there when it
        // opened would be a configuration it could not read).
        ASSERT_TRUE(wxMkdir(contest.file("Dazizi.CFG")));
        Press(dlg, 6082);
        EXPECT_TRUE(dlg.IsModal());
    });
    EXPECT_EQ(rc, RetCancel);
    ASSERT_EQ(capture.shown.size(), 1u);
    EXPECT_EQ(capture.shown[0].caption, "Tesk Contest Log Config Error!");
    EXPECT_TRUE(capture.shown[0].text.Contains("Dazizi.CFG"));
    // The save writes the file before it takes over anything else. When that write fails, the
    // contest code, the folder in use, the store key and the score must all be as they were.
    EXPECT_EQ(ContestIndex, 0);
    EXPECT_EQ(DbPath, "");
    EXPECT_EQ(ConfigStore->Read("/Config/dbPath", "none"), "none");
    EXPECT_TRUE(RescoreCalls.empty());
}

TEST_F(CnfgDialogTest, MultiOperatorRemembranceDayOpensTheStatusBoard)
{
    TempDir contest;
    ConfigStore->Write("/Select/dbPath", wxString(contest.path()));
    int rc = Open(RetSaved, [&](CnfgDialog& dlg) {
        FillRemembranceDay(dlg, "VK3ABC", "");
        Choose(dlg, dlg.CategoryChoice(), 6060, 2);   // Multi Op: rebuilt with the network options
        // The network options exist only for a category with several operators, so the check box
        // appears with this choice. The rebuild also makes the fields anew, which is why the
        // number is filled in again below.
        ASSERT_NE(dlg.NwStatCheck(), nullptr);
        EXPECT_FALSE(dlg.StationIdField()->IsEnabled());
        dlg.NwStatCheck()->SetValue(true);
        // SetValue does not send an event either. Without this one the dialog would not learn of
        // the tick and the station field would stay disabled.
        wxCommandEvent ev(wxEVT_CHECKBOX, 6070);
        ev.SetInt(1);
        dlg.GetEventHandler()->ProcessEvent(ev);
        EXPECT_TRUE(dlg.StationIdField()->IsEnabled());
        dlg.StationIdField()->ChangeValue("STATION12");
        dlg.ExchNmbField()->ChangeValue("25");
        dlg.StartDateField()->ChangeValue("");   // the rebuild offered the default date
        Press(dlg, 6082);
    });
    ASSERT_EQ(rc, RetSaved);
    EXPECT_EQ(CurCnfgRec.multiOp, 1);
    EXPECT_EQ(CurCnfgRec.nwStat, 1);
    // Nine characters were entered and seven are kept: "STATION12" becomes "STATION".
    EXPECT_EQ(CnfgText(CurCnfgRec.nwStnId), "STATION");
    EXPECT_EQ(CnfgText(CurCnfgRec.catgName), "Multi Op");
    // No start date: no contest period.
    EXPECT_EQ(CnfgText(CurCnfgRec.startDate), "");
    EXPECT_EQ(CnfgText(CurCnfgRec.endTime), "");
    // Several operators with the network status ticked open the endpoint, where the single
    // operator's save closed it.
    EXPECT_EQ(EndpointOpens, 1);
}

// Regression: a category change rebuilt the contest area by destroying the
// category choice inside its own "changed" signal, and GLib reported an
// invalid pointer cast once the signal returned into the freed widget.
TEST_F(CnfgDialogTest, CategoryChosenThroughTheToolkitKeepsItsChoiceAlive)
{
    TempDir contest;
    ConfigStore->Write("/Select/dbPath", wxString(contest.path()));
    struct Case {
        int row;
        bool networkOptions;
    } cases[] = {{2, true}, {1, false}, {2, true}, {0, false}};
    // The handlers are in place before the dialog is built and stay until after it is destroyed,
    // so messages from its teardown are caught as well.
    GLibWarnings warnings;
    if (!warnings.Available())
        GTEST_SKIP() << "GLib's log handlers are not reachable";
    Open(RetSaved, [&](CnfgDialog& dlg) {
        FillRemembranceDay(dlg, "VK3ABC", "2026-08-15");
        wxChoice* const choice = dlg.CategoryChoice();
        for (const Case& c : cases) {
            ASSERT_TRUE(ChooseThroughToolkit(dlg.CategoryChoice(), c.row)) << c.row;
            // Lets pending events run, so that work put off until the signal has returned is done
            // before the controls are checked.
            wxYield();
            // The same pointer means that the rebuild kept the category choice itself and replaced
            // only what depends on it. Each row in the list differs from the one before, starting
            // from row 1, so every step does raise the signal.
            EXPECT_EQ(dlg.CategoryChoice(), choice) << c.row;
            EXPECT_EQ(dlg.CategoryChoice()->GetSelection(), c.row);
            EXPECT_EQ(dlg.NwStatCheck() != nullptr, c.networkOptions) << c.row;
            EXPECT_EQ(dlg.RecordCopy().multiOp, c.networkOptions ? 1 : 0) << c.row;
            EXPECT_NE(dlg.ExchNmbField(), nullptr) << c.row;
        }
        // The contest choice rebuilds the whole area, the category choice included.
        Choose(dlg, dlg.ContestChoice(), 6093, 1);
        EXPECT_NE(dlg.CategoryChoice(), nullptr);
        // Three rows: row 0, which the save refuses as no category, then Single Op and Multi Op.
        EXPECT_EQ(dlg.CategoryChoice()->GetCount(), 3u);
    });
    for (const std::string& m : warnings.messages)
        ADD_FAILURE() << m;
}

// Every help page the dialog opens is in the help book and says something.
TEST_F(CnfgDialogTest, HelpPagesItOpensAreInTheBook)
{
    // Static, so that the hook's lambda can reach it without a capture. It keeps its contents
    // between runs in one process, hence the clear.
    static std::vector<wxString> asked;
    asked.clear();
    DialogHelpHook = [](const wxString& page) { asked.push_back(page); };
    Open(RetSaved, [&](CnfgDialog& dlg) { Press(dlg, 6081); });
    DialogHelpHook = nullptr;
    ASSERT_FALSE(asked.empty());

    const wxString helpDir = wxString(TESK_SOURCE_DIR) + "/help/";
    wxTextFile project(helpDir + "tesk3.hhp");
    ASSERT_TRUE(project.Open());
    std::vector<wxString> listed;
    for (wxString line = project.GetFirstLine(); !project.Eof(); line = project.GetNextLine())
        listed.push_back(line.Trim().Trim(false));
    // wxTextFile reports Eof as soon as the current line is the last one, so the loop stops before
    // adding that line and it is added here.
    listed.push_back(project.GetLastLine().Trim().Trim(false));
    for (const wxString& page : asked) {
        SCOPED_TRACE(page.ToStdString());
        EXPECT_NE(std::find(listed.begin(), listed.end(), page), listed.end()) << "not in tesk3.hhp";
        const std::string text = testutil::readFile(std::string((helpDir + page).fn_str()));
        EXPECT_NE(text.find("<h2>"), std::string::npos);
        EXPECT_NE(text.find("Save Config"), std::string::npos);
    }
}

TEST_F(CnfgDialogTest, FolderWithAnOlderOrUnknownLogIsRefused)
{
    TempDir previous;
    // A folder is already selected, so that the end of each case can show that a refused folder
    // did not take its place.
    ConfigStore->Write("/Select/dbPath", wxString(previous.path()));
    struct Case {
        const char* firstField;
        const char* message;
    } cases[] = {
        {"H", "The contest database being selected is at older revision"},
        {"Z", "The contest database being selected is at unknown,"},
    };
    for (const Case& c : cases) {
        TempDir old;
        // The dialog tells log revisions apart by the name of the first field: "H" is taken for an
        // older one, "Z" for an unknown one. The entry with a null name ends the list.
        const FIELD4INFO fields[] = {{c.firstField, 'C', 1, 0, 0}, {"zDate", 'D', 8, 0, 0}, {nullptr, 0, 0, 0, 0}};
        {
            // The inner block ends the life of the database object, so the table is closed and its
            // files released before the dialog looks at them.
            CODE4 c4;
            c4.autoOpen = 0;
            DATA4* t = d4create(&c4, old.file("Dazizi").c_str(), fields, nullptr);
            ASSERT_NE(t, nullptr);
            d4close(t);
        }
        capture.shown.clear();
        int rc = Open(RetSaved, [&](CnfgDialog& dlg) { EXPECT_FALSE(dlg.SelectFolder(wxString(old.path()))); });
        EXPECT_EQ(rc, RetCancel);
        ASSERT_EQ(capture.shown.size(), 1u) << c.firstField;
        EXPECT_EQ(capture.shown[0].caption, "Tesk Contest Log Start Error!");
        EXPECT_TRUE(capture.shown[0].text.StartsWith(c.message)) << capture.shown[0].text;
        EXPECT_EQ(ConfigStore->Read("/Select/dbPath", ""), wxString(previous.path()));
    }
}

TEST_F(CnfgDialogTest, FileWithoutVer3LeavesOnlyTheTitle)
{
    TempDir contest;
    ConfigStore->Write("/Select/dbPath", wxString(contest.path()));
    // The file has the full size of a record but no version tag, so it is the missing tag that is
    // refused and not the length.
    testutil::writeFile(contest.file("Dazizi.CFG"), std::string(2304, '\0'));
    int rc = Open(RetSaved, [&](CnfgDialog& dlg) {
        // The refusal comes before the controls are built, so the accessors return null here.
        EXPECT_EQ(dlg.CallField(), nullptr);
        EXPECT_EQ(dlg.ContestChoice(), nullptr);
    });
    EXPECT_EQ(rc, RetCancel);
    ASSERT_EQ(capture.shown.size(), 1u);
    EXPECT_EQ(capture.shown[0].text, "NOT a Ver 3 Configuration File -- Abort!!");
    EXPECT_EQ(capture.shown[0].caption, "Tesk Contest Log Config Error!");
}

TEST_F(CnfgDialogTest, TransTasmanOptions)
{
    TempDir contest;
    ConfigStore->Write("/Select/dbPath", wxString(contest.path()));
    int rc = Open(RetSaved, [&](CnfgDialog& dlg) {
        dlg.CallField()->ChangeValue("VK3ABC");
        Choose(dlg, dlg.ContestChoice(), 6093, 3);   // VK/trans-Tasman
        // The box for several transmitters depends on the category: it is absent until a category
        // that offers it is chosen, and then disabled until several operators are ticked.
        EXPECT_EQ(dlg.MultiTxCheck(), nullptr);
        Choose(dlg, dlg.CategoryChoice(), 6060, 2);  // " Both Bands "
        ASSERT_NE(dlg.MultiTxCheck(), nullptr);
        EXPECT_FALSE(dlg.MultiTxCheck()->IsEnabled());
        dlg.MultiOpCheck()->SetValue(true);
        wxCommandEvent ev(wxEVT_CHECKBOX, 6071);
        dlg.GetEventHandler()->ProcessEvent(ev);
        EXPECT_TRUE(dlg.MultiTxCheck()->IsEnabled());
        dlg.MultiTxCheck()->SetValue(true);
        dlg.StartDateField()->ChangeValue("2013-05-11");
        Press(dlg, 6082);
    });
    ASSERT_EQ(rc, RetSaved);
    // The category is stored with its blanks at both ends. A stored text finds its row again only
    // by an exact match, so they must not be trimmed.
    EXPECT_EQ(CnfgText(CurCnfgRec.catgName), " Both Bands ");
    EXPECT_EQ(CurCnfgRec.multiOp, 1);
    EXPECT_EQ(CurCnfgRec.nwStat, 0);
    EXPECT_EQ(CnfgText(CurCnfgRec.endTime), "14:00");
    EXPECT_EQ(ContestIndex, 4);
}

TEST_F(CnfgDialogTest, JackFilesShiresOfAVK4Station)
{
    TempDir contest;
    ConfigStore->Write("/Select/dbPath", wxString(contest.path()));
    testutil::writeFile(contest.file("shires.txt"), "BN");
    auto fill = [](CnfgDialog& dlg, const wxString& shires) {
        Choose(dlg, dlg.ContestChoice(), 6093, 4);   // Jack Files Memorial
        ASSERT_NE(dlg.ShiresField(), nullptr);
        EXPECT_EQ(dlg.ShiresField()->GetValue(), "BN");
        Choose(dlg, dlg.CategoryChoice(), 6060, 1);
        dlg.ShiresField()->ChangeValue(shires);
        dlg.StartDateField()->ChangeValue("");
        Press(dlg, 6082);
    };
    // The folder has no configuration file yet, so the dialog takes the call from here. A VK4 call
    // is what brings up the shire controls.
    ConfigStore->Write("/Global/CallSign", "VK4ABC");

    int rc = Open(RetSaved, [&](CnfgDialog& dlg) { fill(dlg, "BN, XQ"); });
    EXPECT_EQ(rc, RetCancel);   // XQ is no shire
    EXPECT_EQ(capture.bells, 1);
    // The refused list did not reach the file, so the next opening offers "BN" again, as fill
    // expects.
    EXPECT_EQ(testutil::readFile(contest.file("shires.txt")), "BN");

    rc = Open(RetSaved, [&](CnfgDialog& dlg) { fill(dlg, "BN, CR  "); });
    ASSERT_EQ(rc, RetSaved);
    EXPECT_EQ(testutil::readFile(contest.file("shires.txt")), "BN, CR");
    EXPECT_EQ(CurCnfgRec.ownInVK4, 1);
    EXPECT_EQ(CnfgText(CurCnfgRec.catgName), "Single Op - SSB");

    // Outside VK4 there are no shire controls (a folder without a file takes
    // the call from the store).
    ConfigStore->Write("/Global/CallSign", "VK3ABC");
    // The saved configuration holds VK4ABC and would win over the store, so it is removed to let
    // the new call take effect.
    wxRemoveFile(contest.file("Dazizi.CFG"));
    rc = Open(RetSaved, [&](CnfgDialog& dlg) {
        Choose(dlg, dlg.ContestChoice(), 6093, 4);
        EXPECT_EQ(dlg.ShiresField(), nullptr);
    });
    EXPECT_EQ(rc, RetCancel);
}

TEST_F(CnfgDialogTest, OptionFieldsAreTidiedAsTyped)
{
    TempDir contest;
    ConfigStore->Write("/Select/dbPath", wxString(contest.path()));
    Open(RetSaved, [&](CnfgDialog& dlg) {
        Choose(dlg, dlg.ContestChoice(), 6093, 1);
        struct Case {
            wxTextCtrl* field;
            int id;
            const char* typed;
            const char* shown;
        } cases[] = {
            {dlg.ExchNmbField(), 6074, "123", "23"},
            {dlg.ExchNmbField(), 6074, "12", "12"},
            {dlg.LocatorField(), 6080, "qf22pe ", "QF22PE"},
        };
        for (const Case& c : cases) {
            // ChangeValue sends no event and leaves the field marked as unmodified. Marking it
            // dirty and sending the text event makes the change look typed, so the rules apply:
            // "123" keeps its last two digits, and "qf22pe " loses its blank and is put in
            // capitals.
            c.field->ChangeValue(c.typed);
            c.field->MarkDirty();
            wxCommandEvent ev(wxEVT_TEXT, c.id);
            ev.SetEventObject(c.field);
            dlg.GetEventHandler()->ProcessEvent(ev);
            EXPECT_EQ(c.field->GetValue(), c.shown) << c.typed;
        }
    });
}

// The contest and category choices show their rows whole: the contest rows
// without the blanks that pad them as stored, each choice at least as wide as
// its longest row, and short of the option column at x = 280.
TEST_F(CnfgDialogTest, ChoicesShowTheirRowsWhole)
{
    TempDir contest;
    ConfigStore->Write("/Select/dbPath", wxString(contest.path()));
    Open(RetSaved, [&](CnfgDialog& dlg) {
        Choose(dlg, dlg.ContestChoice(), 6093, 1);
        struct Case {
            const char* name;
            wxChoice* choice;
        } cases[] = {{"contest", dlg.ContestChoice()}, {"category", dlg.CategoryChoice()}};
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            ASSERT_NE(c.choice, nullptr);
            EXPECT_LE(c.choice->GetPosition().x + c.choice->GetSize().x, 280);
            EXPECT_GE(c.choice->GetSize().x, 180);
            for (unsigned i = 0; i < c.choice->GetCount(); ++i) {
                const wxString row = c.choice->GetString(i);
                EXPECT_FALSE(row.EndsWith(" ")) << row;
                // Only rows that can fit are held to this. The 40 pixels allow for the frame and
                // arrow: for a choice at x = 8, a row up to 280 - 8 - 40 = 232 pixels wide must
                // show whole.
                if (c.choice->GetTextExtent(row).x + 40 <= 280 - c.choice->GetPosition().x) {
                    EXPECT_GE(c.choice->GetBestSize().x, c.choice->GetTextExtent(row).x) << row;
                }
            }
        }
        EXPECT_EQ(dlg.ContestChoice()->GetString(1), "Remembrance Day");
        // The choice must reach its best width or 232 pixels, whichever is less, so a long row
        // cannot demand more than the space before the option column.
        EXPECT_GE(dlg.ContestChoice()->GetSize().x,
                  std::min(dlg.ContestChoice()->GetBestSize().x, 280 - 8 - 40));
    });
}
