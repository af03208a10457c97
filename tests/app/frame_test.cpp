// The main frame under a display: construction and layout, the contest set-up
// switch, the entry-field handlers, the display refresh and the close.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <vector>

#include <wx/app.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/dialog.h>
#include <wx/textctrl.h>
#include <wx/display.h>
#include <wx/filefn.h>
#include <wx/frame.h>
#include <wx/grid.h>
#include <wx/html/helpctrl.h>
#include <wx/html/helpfrm.h>
#include <wx/panel.h>
#include <wx/radiobox.h>
#include <wx/spinbutt.h>
#include <wx/stattext.h>
#include <wx/uiaction.h>
#include <wx/utils.h>

#include "app/appglobals.h"
#include "app/contestmod.h"
#include "app/frameshape.h"
#include "app/gtkstyle.h"
#include "app/infobox.h"
#include "app/kit/fonts.h"
#include "app/kit/windowsvc.h"
#include "app/kvtextctrl.h"
#include "app/logging.h"
#include "app/tesk.h"
#include "config/cfgstore.h"
#include "config/confg.h"
#include "config/confg_dialog.h"
#include "store/appstate.h"
#include "store/globls.h"
#include "store/logdb.h"
#include "store/logdb_testkit.h"
#include "store/msgsink.h"
#include "store/reftable.h"
#include "support/iofaults.h"
#include "support/modalanswer.h"
#include "support/processreset.h"
#include "support/rdconfig.h"
#include "support/testutil.h"
#include "support/xdisplay.h"

namespace {

// Lets the toolkit deliver what it queued (sizes, focus) and the program run
// its idle work and delete closed windows.
void Pump()
{
    for (int i = 0; i < 10; ++i) {
        wxTheApp->Yield(true);
        wxTheApp->ProcessPendingEvents();
        wxTheApp->ProcessIdle();
        wxMilliSleep(5);
    }
}

class FrameTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!std::getenv("DISPLAY"))
            GTEST_SKIP() << "needs a display";
        ResetTestProcess();
        CreateGlobalFonts();
        InstallCompactToolkitStyle();   // as the program does at start
        OpenConfigStore(wxString(dir.file("Tesk3.ini")));
        contest = dir.path() + "/contest";
        wxMkdir(contest);
        if (!FreshHome()) {
            ASSERT_TRUE(rdconfig::Write(contest, rdconfig::Record("VK3ABC", "Single Op HF")));
            ConfigStore->Write("/Config/dbPath", contest);
        }
    }

    void TearDown() override
    {
        if (frame) {
            frame->Destroy();
            Pump();
        }
        CloseConfigStore();
        ResetTestProcess();
    }

    virtual bool FreshHome() const { return false; }
    virtual bool StartTimerRuns() const { return true; }

    TeskFrame* MakeFrame(const wxPoint& pos = wxPoint(0, 0), const wxSize& size = wxSize(1000, 700))
    {
        EXPECT_TRUE(LoadCurCnfgRec());
        frame = new TeskFrame(nullptr, wxID_ANY, "Tesk", pos, size, wxDEFAULT_FRAME_STYLE);
        // The tests of the first start run the set-up themselves; its timer
        // must not fire while the frame is shown (on a loaded machine the
        // first pumps can take longer than the timer's delay).
        if (!StartTimerRuns())
            frame->startTimer.Stop();
        frame->Show();
        Pump();
        return frame;
    }

    // Types text as the operator would: the change comes with the modified flag.
    static void Type(kvTextCtrl* field, const wxString& text)
    {
        field->ChangeValue(text);
        field->SetInsertionPointEnd();
        field->MarkDirty();
        wxCommandEvent ev(wxEVT_TEXT, field->GetId());
        ev.SetEventObject(field);
        field->GetEventHandler()->ProcessEvent(ev);
    }

    testutil::TempDir dir;
    wxString contest;
    TeskFrame* frame = nullptr;
    MessageCapture messages{wxOK};
};

wxStaticText* FindLabel(wxWindow* parent, const wxString& text)
{
    for (wxWindow* w : parent->GetChildren())
        if (auto* t = dynamic_cast<wxStaticText*>(w); t && t->GetLabel() == text)
            return t;
    return nullptr;
}

}  // namespace

TEST_F(FrameTest, BuildsPanelsEntryAreaAndCaption)
{
    MakeFrame();
    EXPECT_EQ(frame->GetTitle(),
              "VK3ABC  -  Contest:  Remembrance Day  -  Catg:  Single Op HF  -  Tesk Contest Log (Ver 3.10a)");
    // The entry area at the places the layout gives it.
    ASSERT_TRUE(frame->callEntry && frame->sentEntry && frame->rcvdEntry && frame->nameEntry);
    EXPECT_EQ(frame->callEntry->GetParent(), frame->mainPanel);
    // The fields keep the layout's columns and stand in one row, below the
    // labels over them (as low as the toolkit's taller controls make it).
    const int row = frame->callEntry->GetPosition().y;
    EXPECT_GE(row, 40);
    EXPECT_EQ(frame->callEntry->GetPosition(), wxPoint(275, row));
    EXPECT_EQ(frame->sentEntry->GetPosition(), wxPoint(390, row));
    EXPECT_EQ(frame->rcvdEntry->GetPosition(), wxPoint(470, row));
    EXPECT_EQ(frame->nameEntry->GetPosition(), wxPoint(550, row));
    EXPECT_EQ(frame->sentEntry->GetValue(), "59");
    EXPECT_TRUE(frame->sentEntry->digitsOnly);
    EXPECT_TRUE(frame->rcvdEntry->digitsOnly);
    EXPECT_FALSE(frame->callEntry->digitsOnly);
    for (const char* text : {"Call Sign:", "Exch Sent:", "Exch Rcvd:", "Name/Cmnt:", "< F5 >",
                             "< F8 >", "< Esc >", "< Enter >"})
        EXPECT_TRUE(FindLabel(frame->mainPanel, text)) << text;
    for (const char* text : {"  Band:", "  Mode:"})
        EXPECT_TRUE(FindLabel(frame->leftPanel, text)) << text;
    // Labels are wide enough for their text (not cut short by a later font change).
    wxStaticText* callLabel = FindLabel(frame->mainPanel, "Call Sign:");
    ASSERT_TRUE(callLabel);
    EXPECT_GE(callLabel->GetSize().x, callLabel->GetTextExtent("Call Sign:").x);

    auto* save = dynamic_cast<wxButton*>(frame->FindWindow(TeskFrame::IdSave));
    ASSERT_TRUE(save);
    EXPECT_EQ(save->GetLabel(), "Log QSO");
    EXPECT_EQ(save->GetParent(), frame->mainPanel);
    for (int id : {TeskFrame::IdCnfg, TeskFrame::IdView, TeskFrame::IdEdit, TeskFrame::IdHelp,
                   TeskFrame::IdRecall, TeskFrame::IdClear, TeskFrame::IdAbout,
                   TeskFrame::IdVLogWindow, TeskFrame::IdWrkdWindow, TeskFrame::IdStatWindow})
        EXPECT_TRUE(frame->FindWindow(id)) << id;

    // Panels: the entry panel is 800 x 110 at the bottom, centred.
    wxSize cs = frame->GetClientSize();
    EXPECT_EQ(frame->mainPanel->GetSize(), wxSize(800, 110));
    EXPECT_EQ(frame->mainPanel->GetPosition().y, std::max(cs.y, 500) - 110);
    EXPECT_EQ(frame->leftPanel->GetSize().x, 190);
    EXPECT_EQ(frame->rightPanel->GetSize().x, 220);

    // Remembrance Day: "P/p" ticked on the first set-up and remembered.
    ASSERT_TRUE(frame->ppCheck);
    EXPECT_TRUE(frame->ppCheck->GetValue());
    EXPECT_EQ(CurCnfgRec.ppCheck, 1);

    // The logging window exists; without the contest's module its panel is empty.
    ASSERT_TRUE(ChildExists(frame->lgngChild));
    EXPECT_EQ(frame->lgngChild->GetTitle(), "Logging Window");
    wxTheApp->ProcessPendingEvents();
    frame->ReInitDTime();
    if (frame->lgngChild->panel) {
        EXPECT_TRUE(frame->lgngChild->panel->GetChildren().empty());
    }

    // No help book in the test's folder: told once, the program goes on.
    ASSERT_FALSE(messages.shown.empty());
    EXPECT_EQ(messages.shown[0].text, "Cannot open Tesk help file!");
    EXPECT_EQ(messages.shown[0].caption, "Message");
}

namespace {
int initCalls = 0, saveCalls = 0, gridCalls = 0;
bool lastKeep = false;
}  // namespace

// The close of a contest folder where no file can be made (a read-only
// folder): the configuration cannot be written back. Fault guarded against:
// the box said so twice ("could not be written back to ...Dazizi.CFG", then
// "Could not write configuration file ...Dazizi.CFG") and named no error.
// Now once, with the system's reason.
TEST_F(FrameTest, AConfigurationNotWrittenBackAtTheCloseIsToldOnceWithTheReason)
{
    MakeFrame();
    messages.shown.clear();
    {
        testutil::FailIo noNewFile(dbase::IoOp::Create, EACCES);
        frame->Destroy();
        frame = nullptr;
        Pump();
    }
    ASSERT_EQ(messages.shown.size(), 1u) << messages.shown[1].text;
    EXPECT_EQ(messages.shown[0].caption, "Tesk Contest Log Config Error!");
    const std::string text(messages.shown[0].text.utf8_str());
    const std::string path(CnfgFilePath(contest).utf8_str());
    const size_t at = text.find(path);
    ASSERT_NE(at, std::string::npos) << text;
    EXPECT_EQ(text.find("Dazizi.CFG", at + path.size()), std::string::npos) << "the file named twice: " << text;
    EXPECT_NE(text.find(std::strerror(EACCES)), std::string::npos) << text;
}

TEST_F(FrameTest, SetUpSwitchRemovesOldControlsAndCallsTheModule)
{
    initCalls = saveCalls = gridCalls = 0;
    ContestModules[2].initControls = [](TeskFrame* f) {
        ++initCalls;
        const wxString bands[] = {" 80 m ", " 40 m "};
        f->bandRadio = new wxRadioBox(f->leftPanel, TeskFrame::IdBandRadio, "", wxPoint(115, 20),
                                      wxDefaultSize, 2, bands, 1);
        f->AddContestControl(new wxCheckBox(f->leftPanel, TeskFrame::IdCheck1, "x", wxPoint(5, 300)));
    };
    ContestModules[2].saveContact = [](TeskFrame*) { ++saveCalls; };
    ContestModules[2].displGrid = [](LgngPanel*, int, bool keep) {
        ++gridCalls;
        lastKeep = keep;
    };
    MakeFrame();
    EXPECT_EQ(initCalls, 1);
    wxRadioBox* firstBand = frame->bandRadio;
    ASSERT_TRUE(firstBand);
    const size_t leftChildren = frame->leftPanel->GetChildren().size();

    // A second set-up (as after a re-configuration) removes the first
    // set-up's controls before the module makes its own again.
    wxTimer tick;
    wxTimerEvent ev(tick);
    frame->OnTimer1(ev);
    Pump();
    EXPECT_EQ(initCalls, 2);
    EXPECT_NE(frame->bandRadio, nullptr);
    EXPECT_EQ(frame->contestControls.size(), 1u);
    EXPECT_EQ(frame->leftPanel->GetChildren().size(), leftChildren);

    // Log QSO reaches the module's save member, then resets the entry area:
    // the report typed stays when nothing was stored (it was set back to the
    // mode's report after a refused save, and the next Enter stored that),
    // and the mode's report comes back after a stored contact.
    frame->sentEntry->ChangeValue("57");
    wxCommandEvent save(wxEVT_BUTTON, TeskFrame::IdSave);
    frame->OnButtonSave(save);
    EXPECT_EQ(saveCalls, 1);
    EXPECT_EQ(frame->sentEntry->GetValue(), "57");
    ContestModules[2].saveContact = [](TeskFrame* f) {
        ++saveCalls;
        f->EndLoggedEntry();   // the end of a stored contact
    };
    frame->OnButtonSave(save);
    EXPECT_EQ(saveCalls, 2);
    EXPECT_EQ(frame->sentEntry->GetValue(), "59");
    EXPECT_EQ(frame->lastEntry, frame->callEntry);
    ContestModules[2].saveContact = [](TeskFrame*) { ++saveCalls; };

    // The refresh draws the grid through the module.
    Pump();
    gridCalls = 0;
    frame->ReInitGrid(false, true, "test");
    frame->ReInitDTime();
    EXPECT_EQ(gridCalls, 1);
    EXPECT_TRUE(lastKeep);
    frame->ReInitDTime();
    EXPECT_EQ(gridCalls, 1);  // one request, one pass

    // A typed call is judged with its key, not at the next idle pass: the
    // key and the grid it changes are then drawn in the same frame.
    gridCalls = 0;
    Type(frame->callEntry, "VK3ABC");
    EXPECT_EQ(gridCalls, 1);
    EXPECT_FALSE(lastKeep);
    EXPECT_FALSE(DisplayRefresh.Pending());
}

// Fault guarded against: the idle pass held back only during the contest's
// set-up. A message shown later, from inside a save (then a failed write's
// error box; a failure is now a notice, and a question the save asks is
// such a box), had the refresh the save asked for and the key it left
// pending run on the idle passes of the box's own loop, in the middle of the
// save's work on the log. They run once the message is answered.
TEST_F(FrameTest, NothingRunsOnTheIdlePassWhileASavesMessageWaits)
{
    gridCalls = 0;
    ContestModules[2].displGrid = [](LgngPanel*, int, bool) { ++gridCalls; };
    ContestModules[2].saveContact = [](TeskFrame* f) {
        f->ReInitGrid(false, false, "save");
        PendingKey = 9;   // a Tab typed during the save
        ShowMessage("Unknown province. Save anyway?", "Save Verification.", wxYES_NO | wxICON_QUESTION);
    };
    MakeFrame();
    ASSERT_FALSE(InitBusy);
    Pump();
    ASSERT_FALSE(DisplayRefresh.Pending());
    gridCalls = 0;

    InstallWindowServices();
    const MessageSink sink = SetMessageSink(nullptr);
    bool acted = false, shownWhileWaiting = false;
    int gridWhileWaiting = -1, keyWhileWaiting = 0;
    testutil::AnswerNextModal(
        Pump,
        [&](wxDialog* box) {
            // The box's loop has had its idle passes; more of them still.
            Pump();
            shownWhileWaiting = MessageShowing();
            gridWhileWaiting = gridCalls;
            keyWhileWaiting = PendingKey;
            box->EndModal(wxID_NO);
        },
        wxID_NO, acted);
    frame->callEntry->ChangeValue("VK2XYZ");
    wxCommandEvent save(wxEVT_BUTTON, TeskFrame::IdSave);
    frame->OnButtonSave(save);
    SetMessageSink(sink);
    ASSERT_TRUE(acted) << "no message box was shown";
    EXPECT_TRUE(shownWhileWaiting);
    EXPECT_EQ(gridWhileWaiting, 0) << "the refresh ran while the message waited";
    EXPECT_EQ(keyWhileWaiting, 9) << "the pending key was acted on while the message waited";

    // Answered, the next idle pass runs both.
    Pump();
    EXPECT_EQ(gridCalls, 1);
    EXPECT_EQ(PendingKey, 0);
    SetMessagePresenter(nullptr);
    SetBellPresenter(nullptr);
    reftable::SetBusyNoticeHooks(nullptr, nullptr);
}

TEST_F(FrameTest, ContestWithoutModuleStoresNothing)
{
    MakeFrame();
    EXPECT_EQ(frame->bandRadio, nullptr);
    frame->callEntry->ChangeValue("VK2XYZ");
    wxCommandEvent save(wxEVT_BUTTON, TeskFrame::IdSave);
    frame->OnButtonSave(save);
    EXPECT_FALSE(wxFileExists(contest + "/Dazizi.dbf") || wxFileExists(contest + "/DAZIZI.DBF"));
}

TEST_F(FrameTest, EntryFieldsCleanFilterAndActOnKeys)
{
    MakeFrame();
    // A pasted call loses every blank, full stop and comma in one change.
    Type(frame->callEntry, "vk 3.a,b c");
    EXPECT_EQ(frame->callEntry->GetValue(), "VK3ABC");
    EXPECT_FALSE(frame->callEntry->IsModified());
    EXPECT_GE(messages.bells, 1);
    // Its refresh has run with the key (no other key waits to be read).
    EXPECT_FALSE(DisplayRefresh.Pending());

    // P/p is ticked for Remembrance Day: a single digit becomes VK and the digit.
    Type(frame->callEntry, "3");
    EXPECT_EQ(frame->callEntry->GetValue(), "VK3");

    // A text longer than the received field's 7 characters (a paste: one
    // more than the contest takes in phone) keeps its first ones.
    Type(frame->rcvdEntry, "59001234");
    EXPECT_EQ(frame->rcvdEntry->GetValue(), "5900123");

    // The name field is bounded.
    Type(frame->nameEntry, wxString(40, 'x'));
    EXPECT_EQ(frame->nameEntry->GetValue().length(), 25u);

    // Key filter on the real control: F7 is acted on at once (the keys typed
    // after it reach the received field), a letter in the digits-only
    // received field is refused with the bell.
    auto sendChar = [](kvTextCtrl* field, int code) {
        wxKeyEvent key(wxEVT_CHAR);
        key.m_keyCode = code;
        key.SetEventObject(field);
        field->GetEventHandler()->ProcessEvent(key);
    };
    PendingKey = 0;
    sendChar(frame->callEntry, WXK_F7);
    EXPECT_EQ(PendingKey, 0);
    EXPECT_EQ(frame->lastEntry, frame->rcvdEntry);
    EXPECT_EQ(wxWindow::FindFocus(), frame->rcvdEntry);
    frame->ReInitDTime();
    EXPECT_EQ(frame->lastEntry, frame->rcvdEntry);
    const int bells = messages.bells;
    sendChar(frame->rcvdEntry, 'A');
    EXPECT_EQ(messages.bells, bells + 1);
    EXPECT_EQ(PendingKey, 0);
    // The line's whole text (a text cut to the line's room keeps it as its tip).
    auto lineText = [](wxStaticText* line) {
        return line->GetToolTipText().empty() ? line->GetLabel() : line->GetToolTipText();
    };
    EXPECT_EQ(lineText(frame->warnText), "ERR: Exch Rcvd takes digits only!");
    // The full received field refuses a digit with the bell, says so and
    // keeps its text; a report of the mode fills the sent field likewise.
    frame->rcvdEntry->SetInsertionPointEnd();
    sendChar(frame->rcvdEntry, '3');
    EXPECT_EQ(messages.bells, bells + 2);
    EXPECT_EQ(frame->rcvdEntry->GetValue(), "5900123");
    EXPECT_EQ(lineText(frame->warnText), "ERR: Exch Rcvd holds 7 characters!");
    frame->sentEntry->ChangeValue("59");
    frame->sentEntry->SetInsertionPointEnd();
    sendChar(frame->sentEntry, '9');
    EXPECT_EQ(messages.bells, bells + 3);
    EXPECT_EQ(frame->sentEntry->GetValue(), "59");
}

TEST_F(FrameTest, RefreshDeletesRightPanelBoxesUnlessKept)
{
    MakeFrame();
    wxTheApp->ProcessPendingEvents();
    frame->ReInitDTime();
    ASSERT_TRUE(frame->lgngChild && frame->lgngChild->panel);
    NetStatusList.insert("VK3ABC 20m SSB 14195(12)");
    NetStatusList.insert("VK3XYZ 40m CW 7025(33)");
    frame->lgngChild->panel->CreateNwGroupBox(300, "test");
    ASSERT_TRUE(frame->nwText && frame->nwTitle && frame->snpCheck);
    EXPECT_EQ(frame->nwText->GetValue(), "\nVK3ABC 20m SSB 14195\nVK3XYZ 40m CW 7025");
    EXPECT_EQ(frame->snpCheck->GetLabelText(), "S&P");

    frame->ReInitGrid(false, true, "ReInitDTime 0");
    frame->ReInitDTime();
    EXPECT_TRUE(frame->nwText);  // kept
    frame->ReInitGrid(false, false, "test");
    frame->ReInitDTime();
    EXPECT_EQ(frame->nwText, nullptr);
    EXPECT_EQ(frame->snpCheck, nullptr);
}

TEST_F(FrameTest, CloseWritesGeometryAndTheRecordBack)
{
    // A stored geometry far left of every display comes back at (0, 0).
    ConfigStore->Write("/Frame/window", "X -5000 Y 100 W 900 H 700");
    const Rect start = StartFrameGeometry();
    EXPECT_EQ(start, (Rect{0, 0, 900, 700}));
    ConfigStore->Write("/Frame/window", "X 10 Y 10 W 500 H 700");
    const Rect small = StartFrameGeometry();
    EXPECT_EQ(small.w, 800);
    EXPECT_EQ(small.h, 650);

    MakeFrame(wxPoint(start.x, start.y), wxSize(start.w, start.h));
    CurCnfgRec.entrySeq = 1;  // a change made while the program ran
    frame->Close(true);
    Pump();
    frame = nullptr;
    Rect g = ParseGeometry(ConfigStore->Read("/Frame/window", ""));
    EXPECT_EQ(g.w, 900);
    EXPECT_EQ(g.h, 700);
    EXPECT_EQ(ConfigStore->Read("/Frame/vlogDispl", ""), "No");
    CnfgRec back;
    ASSERT_TRUE(ReadCnfgBytes(CnfgFilePath(contest), back));
    EXPECT_EQ(back.entrySeq, 1);
    EXPECT_EQ(back.ppCheck, 1);
    EXPECT_EQ(MainFrame, nullptr);
}

// ---- First start: no configuration yet ------------------------------------------

namespace {

std::function<void(CnfgDialog&, int)> DialogSteps;
int DialogPasses = 0;

// Runs the real configuration dialog with the test's steps inside its modal loop.
int ScriptedCnfgDialog(wxWindow* parent, int previous)
{
    ++DialogPasses;
    CnfgDialog dlg(parent);
    dlg.DoCnfg(previous);
    const int pass = DialogPasses;
    dlg.CallAfter([&dlg, pass] {
        if (DialogSteps)
            DialogSteps(dlg, pass);
        if (dlg.IsModal())
            dlg.EndModal(RetCancel);
    });
    return dlg.ShowModal();
}

void Choose(CnfgDialog& dlg, wxChoice* choice, int id, int row)
{
    choice->SetSelection(row);
    wxCommandEvent ev(wxEVT_CHOICE, id);
    ev.SetEventObject(choice);
    ev.SetInt(row);
    dlg.GetEventHandler()->ProcessEvent(ev);
}

}  // namespace

class FirstStartTest : public FrameTest {
protected:
    bool FreshHome() const override { return true; }
    bool StartTimerRuns() const override { return false; }
};

TEST_F(FirstStartTest, ConfigurationDialogThenTheSavedContest)
{
    DialogPasses = 0;
    DialogSteps = [this](CnfgDialog& dlg, int pass) {
        if (pass == 1) {
            EXPECT_TRUE(dlg.SelectFolder(contest));  // re-opens on the folder
            return;
        }
        dlg.CallField()->ChangeValue("vk3abc");
        Choose(dlg, dlg.ContestChoice(), 6093, 1);   // Remembrance Day
        Choose(dlg, dlg.CategoryChoice(), 6060, 1);  // Single Op
        dlg.ExchNmbField()->ChangeValue("25");
        wxCommandEvent save(wxEVT_BUTTON, 6082);
        dlg.GetEventHandler()->ProcessEvent(save);
    };
    RunCnfgDialog = ScriptedCnfgDialog;
    MakeFrame();
    EXPECT_EQ(CnfgState, 0);
    // The set-up waits for the one-shot timer; run it now.
    wxTimer tick;
    wxTimerEvent ev(tick);
    frame->OnTimer1(ev);
    Pump();
    DialogSteps = nullptr;
    ASSERT_EQ(MainFrame, frame);
    EXPECT_EQ(DialogPasses, 2);
    EXPECT_EQ(DbPath, contest);
    EXPECT_EQ(ContestIndex, 2);
    EXPECT_EQ(frame->GetTitle(),
              "VK3ABC  -  Contest:  Remembrance Day  -  Catg:  Single Op  -  Tesk Contest Log (Ver 3.10a)");
    EXPECT_TRUE(frame->callEntry);
    EXPECT_TRUE(wxFileExists(CnfgFilePath(contest)));
}

TEST_F(FirstStartTest, CancelledFirstDialogEndsTheProgram)
{
    DialogPasses = 0;
    DialogSteps = nullptr;  // the dialog is cancelled
    RunCnfgDialog = ScriptedCnfgDialog;
    MakeFrame();
    wxTimer tick;
    wxTimerEvent ev(tick);
    frame->OnTimer1(ev);
    Pump();
    frame = nullptr;  // destroyed by the set-up
    EXPECT_EQ(MainFrame, nullptr);
    ASSERT_FALSE(messages.shown.empty());
    EXPECT_EQ(messages.shown.back().text, "Cannot start -- No Configuration File!!");
    EXPECT_EQ(messages.shown.back().caption, "Diduriv Ide Dode Start Error!");
}

// ---- Serial numbers, colours, re-configuration, other contacts -------------------

namespace {

// Appends one contact to the contest's log (opened and left open).
void AddContact(const wxString& folder, const char* call, const char* band, const char* date,
                const char* time, const char* sent, const char* rcvd, const char* name = "")
{
    OpenLogDB(folder, "test");
    ASSERT_NE(LogTable, nullptr);
    const long seq = NextSeq();  // before the append: it moves about the log
    ASSERT_EQ(d4appendStart(LogTable), 0);
    d4blank(LogTable);
    FldZDate.assign(date);
    FldZTime.assign(time);
    FldMode.assign("SSB");
    FldBand.assign(band);
    FldCallSign.assign(call);
    FldBaseSign.assign(call);
    FldNmbSent.assign(sent);
    FldNmbRcvd.assign(rcvd);
    FldName.assign(name);
    FldSeq.assignLong(seq);
    ASSERT_EQ(d4append(LogTable), 0);
}

void MakeBandRadio(TeskFrame* f)
{
    const wxString bands[] = {" 80 m ", " 40 m ", " 20 m "};
    f->bandRadio = new wxRadioBox(f->leftPanel, TeskFrame::IdBandRadio, "", wxPoint(115, 20),
                                  wxDefaultSize, 3, bands, 1);
    f->bandRadio->SetSelection(1);
}

}  // namespace

TEST_F(FrameTest, SerialNumberFromTheLogAndTheBandsFirstSerial)
{
    // QRP Day (3) computes its serial; Remembrance Day does not.
    CnfgRec rec;
    ASSERT_TRUE(ReadCnfgBytes(CnfgFilePath(contest), rec));
    SetCnfgText(rec.contestName, ContestNames[3]);
    rec.contestIdx = 3;
    rec.multiOp = 1;
    SetNextNmbSent(rec, 1, 25);
    ASSERT_TRUE(WriteCnfgFile(CnfgFilePath(contest), rec, true).ok);
    ContestModules[3].initControls = MakeBandRadio;
    AddContact(contest, "VK2AAA", " 40 m ", "20260816", "03:14:27 ", "012", "59001");
    AddContact(contest, "VK2BBB", " 20 m ", "20260816", "03:20:00 ", "040", "59002");
    CloseLogDB();

    MakeFrame();
    // Several operators: the newest on 40 m sent 12, the band starts at 25.
    EXPECT_EQ(CurCnfgRec.nextNmbSent[1], 25);
    EXPECT_EQ(CurCnfgRec.multiOp, 1);
    EXPECT_EQ(frame->bandRadio->GetSelection(), 1);
    EXPECT_EQ(SerialNmb, 25);
    EXPECT_EQ(frame->serialText->GetLabel(), "0 2 5");
    EXPECT_EQ(LogTable, nullptr);

    // A single operator takes the newest contact of the whole log.
    CurCnfgRec.multiOp = 0;
    wxTimer tick;
    wxTimerEvent ev(tick);
    frame->OnTimer1(ev);
    EXPECT_EQ(SerialNmb, 41);
    EXPECT_EQ(frame->serialText->GetLabel(), "0 4 1");
    // QRP Day sends no report.
    EXPECT_EQ(frame->sentEntry->GetValue(), "");
}

TEST_F(FrameTest, EntryColoursByStateCode)
{
    MakeFrame();
    frame->SetEntryColour(5);
    for (kvTextCtrl* f : {frame->callEntry, frame->sentEntry, frame->rcvdEntry, frame->nameEntry}) {
        EXPECT_EQ(f->GetBackgroundColour(), wxColour(255, 0, 0));
        EXPECT_EQ(f->GetForegroundColour(), wxColour(255, 255, 255));
    }
    frame->SetEntryColour(7);  // no such code: nothing changes
    frame->SetEntryColour(-1);
    EXPECT_EQ(frame->callEntry->GetBackgroundColour(), wxColour(255, 0, 0));
    // An entry area without a sent field is coloured without failing.
    frame->sentEntry->Destroy();
    frame->sentEntry = nullptr;
    frame->SetEntryColour(3);
    EXPECT_EQ(frame->rcvdEntry->GetBackgroundColour(), LightGreen);
}

TEST_F(FrameTest, CancelledReconfigurationKeepsTheContestControls)
{
    ContestModules[2].initControls = MakeBandRadio;
    MakeFrame();
    wxRadioBox* band = frame->bandRadio;
    ASSERT_TRUE(band);
    RunCnfgDialog = [](wxWindow*, int) { return 5101; };
    wxCommandEvent ev(wxEVT_BUTTON, TeskFrame::IdCnfg);
    frame->OnButtonCnfg(ev);
    EXPECT_EQ(frame->bandRadio, band);
    EXPECT_EQ(CnfgState, 0);
    EXPECT_EQ(ConfigStore->Read("/Select/dbPath", ""), contest);

    // Saved: the set-up runs again and the module makes new controls.
    RunCnfgDialog = [](wxWindow*, int) { return 5100; };
    frame->OnButtonCnfg(ev);
    Pump();
    EXPECT_TRUE(frame->bandRadio);
    EXPECT_TRUE(frame->callEntry);
}

TEST_F(FrameTest, OtherContactsBoxListsEarlierContacts)
{
    ContestModules[2].initControls = MakeBandRadio;
    MakeFrame();
    Pump();
    frame->ReInitDTime();
    ASSERT_TRUE(frame->lgngChild && frame->lgngChild->panel);
    // 16 August 2026 is a Sunday.
    AddContact(contest, "VK2AAA", " 40 m ", "20260816", "03:14:27 ", "7", "59001", "Bob");
    wxString name = frame->lgngChild->panel->DisplOtherContacts(200, 0, " 40 m ", "VK2AAA", 1, "test");
    EXPECT_EQ(name, "Bob");
    ASSERT_TRUE(frame->othersText && frame->othersLabel && frame->othersHeader);
    EXPECT_EQ(frame->othersLabel->GetLabel(), "Other Contacts for:  VK2AAA  (1)");
    wxString text = frame->othersText->GetValue();
    EXPECT_TRUE(text.Contains("+03:14   007   59001")) << text;
    EXPECT_TRUE(text.EndsWith("Cmnt: Bob\n")) << text;
    // A band the band box does not offer gives no name back.
    EXPECT_EQ(frame->lgngChild->panel->DisplOtherContacts(200, 0, " 15 m ", "VK2AAA", 2, "t"), "");
    CloseLogDB();
}

TEST_F(FrameTest, PpBoxByContestAndItsStoredState)
{
    MakeFrame();
    struct Case {
        int contest, stored;
        bool box, ticked;
        int storedAfter;
    } cases[] = {
        {4, 0, true, true, 1},     // ticked the first time, and remembered
        {9, 0, true, false, 0},
        {9, 1, true, true, 1},
        {2, -1, true, false, -1},  // cleared by the operator stays cleared
        {15, 1, false, false, 1},  // DX contests have no such box
        {27, 0, true, false, 0},
    };
    for (const Case& c : cases) {
        CurCnfgRec.contestIdx = c.contest;
        ContestIndex = c.contest;
        CurCnfgRec.ppCheck = c.stored;
        wxTimer tick;
        wxTimerEvent ev(tick);
        frame->OnTimer1(ev);
        SCOPED_TRACE(c.contest);
        EXPECT_EQ(frame->ppCheck != nullptr, c.box);
        if (frame->ppCheck) {
            EXPECT_EQ(frame->ppCheck->GetValue(), c.ticked);
        }
        EXPECT_EQ(CurCnfgRec.ppCheck, c.storedAfter);
    }
}

TEST_F(FrameTest, EnterInTheReceivedFieldLogsTheContact)
{
    saveCalls = 0;
    ContestModules[2].saveContact = [](TeskFrame*) { ++saveCalls; };
    MakeFrame();
    auto enter = [this](kvTextCtrl* field) {
        wxCommandEvent ev(wxEVT_TEXT_ENTER, field->GetId());
        ev.SetEventObject(field);
        frame->OnTextEnter(ev);
        Pump();
    };
    frame->callEntry->ChangeValue("VK2ABC");
    enter(frame->callEntry);
    EXPECT_EQ(saveCalls, 0);
    EXPECT_EQ(frame->lastEntry, frame->rcvdEntry);
    enter(frame->rcvdEntry);  // empty: back to the sent report
    EXPECT_EQ(saveCalls, 0);
    EXPECT_EQ(frame->lastEntry, frame->sentEntry);
    frame->rcvdEntry->ChangeValue("59001");
    frame->rcvdEntry->TakeFocus();
    enter(frame->rcvdEntry);
    EXPECT_EQ(saveCalls, 1);
    EXPECT_EQ(frame->lastEntry, frame->callEntry);
}

TEST_F(FrameTest, HelpBookInTheWorkingFolderIsOpened)
{
    const wxString book = wxString(TESK_BINARY_DIR) + "/tesk3.htb";
    if (!wxFileExists(book))
        GTEST_SKIP() << "help book not built";
    const wxString previous = wxGetCwd();
    ASSERT_TRUE(wxCopyFile(book, wxString(dir.file("tesk3.htb"))));
    wxSetWorkingDirectory(wxString(dir.path()));
    // A frame in the screen's lower right corner.
    const wxRect screen = wxDisplay(0u).GetClientArea();
    MakeFrame(wxPoint(screen.GetRight() - 500, screen.GetBottom() - 400));
    wxSetWorkingDirectory(previous);
    for (const ShownMessage& m : messages.shown)
        EXPECT_NE(m.text, "Cannot open Tesk help file!");

    // Regression: the help window opened partly below the screen. It opens
    // over the frame, wholly on the screen.
    wxCommandEvent help(wxEVT_BUTTON, TeskFrame::IdHelp);
    frame->OnButtonHelp(help);
    Pump();
    ASSERT_TRUE(HelpController && HelpController->GetFrame());
    wxFrame* window = HelpController->GetFrame();
    EXPECT_TRUE(window->IsShown());
    EXPECT_TRUE(screen.Contains(window->GetScreenRect())) << window->GetScreenRect().GetBottom();
    EXPECT_TRUE(window->GetScreenRect().Intersects(frame->GetScreenRect()));
    window->Close();
    Pump();
}

// Fault guarded against: closing the program with a recalled contact that
// was not logged again asked whether to put it back; when the close could not
// be refused, its box had no Cancel, so Esc and the box's close button
// answered No and the contact was thrown away from the backup log too. They
// keep the contact now: it goes back into the log.
TEST_F(FrameTest, ClosingWithARecallKeepsTheContactUnlessNoIsPressed)
{
    if (!testutil::haveProgram("xdotool"))
        GTEST_SKIP() << "xdotool is not installed (scripts/install-deps.sh)";
    struct Case {
        const char* what;
        std::function<void(wxDialog*)> answer;
        std::vector<long> log, mirror;
    } cases[] = {
        {"Esc",
         [](wxDialog* box) {
             testutil::LetQuestionBeRead(box, Pump);
             const wxPoint at = box->GetScreenPosition() + wxPoint(box->GetSize().x / 2, box->GetSize().y / 2);
             testutil::run("xdotool mousemove " + std::to_string(at.x) + " " + std::to_string(at.y) +
                           " key Escape");
         },
         {1001, 1002}, {1001, 1002}},
        {"the close box", [](wxDialog* box) { box->Close(); }, {1001, 1002}, {1001, 1002}},
        {"No",
         [](wxDialog* box) {
             wxCommandEvent press(wxEVT_BUTTON, wxID_NO);
             press.SetEventObject(box->FindWindow(wxID_NO));
             box->FindWindow(wxID_NO)->GetEventHandler()->ProcessEvent(press);
         },
         {1001}, {1001}},
    };
    InstallWindowServices();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const char* f : {"/Dazizi.DBF", "/Dazizi.MDX", "/TeskBck.DBF"})
            std::remove((contest + f).utf8_str());
        logdbtest::MakeLogIn(std::string(contest.utf8_str()), 2, 1001, true, "RCL");
        MakeFrame();
        ASSERT_EQ(DbPath, contest);
        // A Recall of the last contact: deleted in the log, kept in the mirror.
        OpenLogDB(DbPath, "TeskFrame::OnButtonRecall");
        ASSERT_NE(LogTable, nullptr);
        ASSERT_EQ(d4go(LogTable, 2), r4success);
        d4delete(LogTable);
        ASSERT_TRUE(CloseLogDB());
        RecallActive = 1;
        RecalledSeq = 1002;
        RecalledRecNo = 2;

        const MessageSink sink = SetMessageSink(nullptr);
        bool answered = false;
        testutil::AnswerNextModal(Pump, [&](wxDialog* box) { c.answer(box); }, wxID_CANCEL, answered);
        frame->Close(true);   // the session ends: the close cannot be refused
        frame = nullptr;
        Pump();
        SetMessageSink(sink);
        EXPECT_TRUE(answered);
        CloseLogDB();
        EXPECT_EQ(logdbtest::LiveSeqs(std::string(contest.utf8_str()) + "/Dazizi.DBF"), c.log);
        EXPECT_EQ(logdbtest::LiveSeqs(std::string(contest.utf8_str()) + "/TeskBck.DBF"), c.mirror);
    }
    SetMessagePresenter(nullptr);
    SetBellPresenter(nullptr);
    reftable::SetBusyNoticeHooks(nullptr, nullptr);
}

TEST_F(FrameTest, RecallLastMovesToTheFillerWhenTheEntryPanelIsCentred)
{
    if (wxDisplay(0u).GetGeometry().width < 1000)
        GTEST_SKIP() << "needs a display at least 1000 pixels wide";
    MakeFrame();
    frame->SetClientSize(1000, 600);
    Pump();
    EXPECT_EQ(frame->mainPanel->GetPosition(), wxPoint(100, 490));
    EXPECT_EQ(frame->recallButton->GetParent(), frame->leftFiller);
    EXPECT_EQ(frame->recallButton->GetPosition(), wxPoint(5, 35));
    EXPECT_EQ(ConfigStore->Read("/Frame/activeSize", ""), "590 x 480");
    frame->SetClientSize(800, 600);
    Pump();
    EXPECT_EQ(frame->recallButton->GetParent(), frame->leftPanel);
    EXPECT_EQ(frame->recallButton->GetPosition(), wxPoint(10, 410));
    EXPECT_FALSE(frame->leftFiller->IsShown());
}

// Grown to hold larger text, the frame stays whole on the screen's work
// area: one opened near the screen's lower right corner moves back onto it.
TEST_F(FrameTest, GrownFrameStaysWholeOnTheScreen)
{
    const wxRect area = wxDisplay(0u).GetClientArea();
    const wxSize grown(975, 744);   // the least client size at 1.25 times the text
    if (area.width < grown.x + 50 || area.height < grown.y + 50)
        GTEST_SKIP() << "needs a larger display";
    MakeFrame(wxPoint(area.GetRight() - 850, area.GetBottom() - 700), wxSize(800, 620));
    ASSERT_TRUE(frame->GrowClientTo(grown, true));
    Pump();
    EXPECT_EQ(frame->GetClientSize(), grown);
    const wxRect r = frame->GetScreenRect();
    EXPECT_TRUE(area.Contains(r)) << r.x << "," << r.y << " " << r.width << "x" << r.height;
}

namespace {
std::vector<wxString> EditedRecords;
int EditResults = 0;
}  // namespace

TEST_F(FrameTest, EditOpensTheDialogOnTheGridCellsContact)
{
    MakeFrame();
    Pump();
    frame->ReInitDTime();
    ASSERT_TRUE(frame->lgngChild && frame->lgngChild->panel);
    EditedRecords.clear();
    EditResults = 0;
    RunEditDialog = [](wxWindow*, const wxString& recNo, const wxString&) {
        EditedRecords.push_back(recNo);
        return ++EditResults < 2 ? 5008 : 5100;  // re-opened once
    };
    // Edit with the logging window active but no contacts in its grid: a beep.
    LgngActive = true;
    const int bells = messages.bells;
    wxCommandEvent edit(wxEVT_BUTTON, TeskFrame::IdEdit);
    frame->OnButtonEdit(edit);
    EXPECT_EQ(messages.bells, bells + 1);
    EXPECT_TRUE(EditedRecords.empty());

    // A grid of two columns of three rows: the cursor on row 1 of column 1 is
    // entry 4 in filling order.
    frame->lgngGrid = new wxGrid(frame->lgngChild->panel, TeskFrame::IdLgngGrid);
    frame->lgngGrid->CreateGrid(3, 2);
    frame->lgngRows = 3;
    frame->lgngRecNos = {11, 12, 13, 14, 15};
    frame->lgngGrid->SetGridCursor(1, 1);
    frame->OnButtonEdit(edit);
    ASSERT_EQ(EditedRecords.size(), 2u);
    EXPECT_EQ(EditedRecords[0], "15");
    EXPECT_EQ(EditedRecords[1], "15");
    EXPECT_TRUE(DisplayRefresh.Pending());

    // A cell past the last contact beeps and opens nothing.
    frame->lgngGrid->SetGridCursor(2, 1);
    frame->OnButtonEdit(edit);
    EXPECT_EQ(EditedRecords.size(), 2u);
    EXPECT_EQ(messages.bells, bells + 2);

    // Neither the logging nor the whole-log window active: nothing.
    LgngActive = false;
    frame->OnButtonEdit(edit);
    EXPECT_EQ(EditedRecords.size(), 2u);
    RunEditDialog = nullptr;
}

// A double click edits the contact double-clicked, wherever the grid's cursor
// stands: a refresh between the two clicks puts it back on the free cell.
TEST_F(FrameTest, DoubleClickEditsTheContactDoubleClicked)
{
    MakeFrame();
    Pump();
    frame->ReInitDTime();
    ASSERT_TRUE(frame->lgngChild && frame->lgngChild->panel);
    EditedRecords.clear();
    RunEditDialog = [](wxWindow*, const wxString& recNo, const wxString&) {
        EditedRecords.push_back(recNo);
        return 5100;
    };
    LgngActive = true;
    frame->lgngGrid = new wxGrid(frame->lgngChild->panel, TeskFrame::IdLgngGrid);
    frame->lgngGrid->CreateGrid(3, 2);
    frame->lgngRows = 3;
    frame->lgngRecNos = {11, 12, 13, 14, 15};
    struct Case {
        int row, col;
        const char* edited;   // nullptr: a beep and no dialog
    } cases[] = {{0, 0, "11"}, {1, 0, "12"}, {1, 1, "15"}, {2, 1, nullptr}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "cell " << c.row << ", " << c.col);
        EditedRecords.clear();
        frame->lgngGrid->SetGridCursor(2, 1);   // the free cell, where a refresh leaves it
        const int bellsBefore = messages.bells;
        wxGridEvent dclick(frame->lgngGrid->GetId(), wxEVT_GRID_CELL_LEFT_DCLICK, frame->lgngGrid, c.row, c.col);
        frame->lgngGrid->GetEventHandler()->ProcessEvent(dclick);
        if (c.edited) {
            ASSERT_EQ(EditedRecords.size(), 1u);
            EXPECT_EQ(EditedRecords[0], c.edited);
            EXPECT_EQ(messages.bells, bellsBefore);
        } else {
            EXPECT_TRUE(EditedRecords.empty());
            EXPECT_EQ(messages.bells, bellsBefore + 1);
        }
    }
    RunEditDialog = nullptr;
}

// Regression: the main window showed the date in the locale's short form,
// month first under most ("12/13/26"), where every other date the program
// shows and prints is day first. The clock's date and the date stepped in
// post-contest entry are "DD/MM/YY".
TEST_F(FrameTest, DateShownDayFirst)
{
    MakeFrame();
    ClockNow = [] { return wxDateTime(13, wxDateTime::Dec, 2026, 10, 30, 0).FromUTC(); };
    frame->ReInitDTime();
    ASSERT_TRUE(frame->dateText);
    EXPECT_EQ(frame->dateText->GetLabel().ToStdString(), "13/12/26");

    ManualDTime = 1;
    frame->ReInitDTime();
    ASSERT_TRUE(frame->spinDay);
    wxSpinEvent up(wxEVT_SPIN_UP, TeskFrame::IdSpinDay);
    frame->OnSpinUp(up);
    EXPECT_EQ(frame->qsoDate, "20261214");
    EXPECT_EQ(frame->dateText->GetLabel().ToStdString(), "14/12/26");
}

// The compact style trims GTK 3's padding, so that the layout's fixed sizes
// (entries 25 pixels high, buttons 16 to 50) hold their texts: the controls
// need less room with it than without.
// The layout gives entry fields 25 pixels: with the style the program
// installs, a field's text fits them (GTK's own entries need 34).
TEST(CompactToolkitStyle, ControlsFitTheLayoutsSizes)
{
    if (!std::getenv("DISPLAY"))
        GTEST_SKIP() << "needs a display";
    ASSERT_TRUE(InstallCompactToolkitStyle());
    EXPECT_TRUE(InstallCompactToolkitStyle()) << "installed once, then a no-op";
    wxFrame* top = new wxFrame(nullptr, wxID_ANY, "style");
    top->Show();
    auto* field = new wxTextCtrl(top, wxID_ANY, "599", wxPoint(0, 0), wxSize(30, 25));
    field->SetFont(Font11Bold);
    EXPECT_LE(field->GetBestSize().y, 25);
    top->Destroy();
}

namespace {

// Pumps until cond holds (at most about four seconds).
bool PumpUntil(const std::function<bool()>& cond)
{
    for (int i = 0; i < 400 && !cond(); ++i) {
        wxTheApp->Yield(true);
        wxTheApp->ProcessPendingEvents();
        wxTheApp->ProcessIdle();
        wxMilliSleep(10);
    }
    return cond();
}

// Gives a field the focus as a click would and waits until it has it.
::testing::AssertionResult Focused(kvTextCtrl* field)
{
    field->SetFocus();
    if (PumpUntil([field] { return field->hasFocus != 0; }))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "the field did not get the focus";
}

}  // namespace

// Regression: every refresh ended by giving the focus to the last entry
// field, so the digits of a frequency typed into the frequency box while the
// network board refreshed the displays went into the call field. Keys typed
// as real X events, a refresh between each: the frequency box keeps them
// and the entry fields stay as they were. A refresh that finds the focus
// outside the typing fields still ends in the last entry field.
TEST_F(FrameTest, RefreshLeavesTheFrequencyBeingTypedInItsBox)
{
    MakeFrame();
    frame->freqBox = new FreqBox(frame->rightPanel, "Operating Freq (kHz)", 15, 310, wxString());
    kvTextCtrl* freq = frame->freqBox->freqCtrl;
    Pump();
    ASSERT_TRUE(Focused(frame->callEntry));
    ASSERT_TRUE(Focused(freq));
    wxUIActionSimulator sim;
    for (char c : std::string("14195")) {
        sim.Char(c);
        PumpUntil([&] { return freq->GetValue().Contains(wxString(c)) || !freq->hasFocus; });
        frame->ReInitGrid(false, true, "network board");
        Pump();
    }
    sim.Char(WXK_BACK);
    sim.Text("7");
    PumpUntil([&] { return freq->GetValue() == "14197"; });
    EXPECT_EQ(freq->GetValue(), "14197");
    EXPECT_TRUE(freq->hasFocus);
    for (kvTextCtrl* f : {frame->callEntry, frame->rcvdEntry, frame->nameEntry})
        EXPECT_EQ(f->GetValue(), "") << int(f->role);
    EXPECT_EQ(frame->sentEntry->GetValue(), "59");

    // The focus on a button (a click on it): the refresh gives it back to
    // the last entry field, as before.
    frame->saveButton->SetFocus();
    ASSERT_TRUE(PumpUntil([&] { return !freq->hasFocus; }));
    frame->ReInitGrid(false, true, "network board");
    EXPECT_TRUE(PumpUntil([&] { return frame->callEntry->hasFocus != 0; }));
}

// Regression: the frame's digits-only fields (the reports, the received
// exchange, the frequency box) refused Alt with a letter with the bell, so a
// button's mnemonic did nothing from them. Alt+Z typed as a real X key into
// each presses the "&Zap" button, as it does from the call field, and types
// nothing; a plain letter is still refused.
TEST_F(FrameTest, AltMnemonicFromADigitsOnlyFieldPressesItsButton)
{
    MakeFrame();
    frame->freqBox = new FreqBox(frame->rightPanel, "Operating Freq (kHz)", 15, 310, "14195");
    auto* zap = new wxButton(frame->mainPanel, wxID_ANY, "&Zap", wxPoint(10, 90));
    int presses = 0;
    zap->Bind(wxEVT_BUTTON, [&](wxCommandEvent&) { ++presses; });
    Pump();
    wxUIActionSimulator sim;
    int expected = 0;
    for (kvTextCtrl* f : {frame->callEntry, frame->sentEntry, frame->rcvdEntry, frame->freqBox->freqCtrl}) {
        SCOPED_TRACE(int(f->role));   // the frequency box is Other
        if (f == frame->rcvdEntry)
            f->ChangeValue("59");
        const wxString before = f->GetValue();
        ASSERT_TRUE(Focused(f));
        f->SetInsertionPointEnd();
        const int bells = messages.bells;
        sim.Char('z', wxMOD_ALT);
        ++expected;
        EXPECT_TRUE(PumpUntil([&] { return presses == expected; })) << presses;
        EXPECT_EQ(f->GetValue(), before);
        EXPECT_EQ(messages.bells, bells);
        if (f->digitsOnly) {
            sim.Char('z');
            EXPECT_TRUE(PumpUntil([&] { return messages.bells == bells + 1; }));
            EXPECT_EQ(f->GetValue(), before);
        }
        // The button took the focus: the next field is given it again.
        presses = expected;
    }
}
