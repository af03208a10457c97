// The frame's Set Serial and backup buttons: the serial checks, the set-serial
// dialog on a log, and the backup run of the idle pass (B/Up, the log closed
// first, a failing backup folder stopping the periodic backups).
#include <cstdlib>
#include <functional>

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/button.h>
#include <wx/filefn.h>
#include <wx/radiobox.h>
#include <wx/stattext.h>

#include "app/appglobals.h"
#include "app/gtkstyle.h"
#include "app/kit/fonts.h"
#include "app/kvtextctrl.h"
#include "app/setserial.h"
#include "app/setserial_rules.h"
#include "app/tesk.h"
#include "config/cfgstore.h"
#include "config/confg.h"
#include "store/appstate.h"
#include "store/contact.h"
#include "store/globls.h"
#include "store/logdb.h"
#include "store/msgsink.h"
#include "support/processreset.h"
#include "support/rdconfig.h"
#include "support/testutil.h"

namespace {

TEST(SetSerialRules, EntryAgainstTheBandsNewestNumber)
{
    using C = SerialCheck;
    struct {
        const char* typed;
        long current;
        bool manual;
        int slot;
        C check;
        int store;
    } cases[] = {
        {"50", 40, false, 1, C::Accept, 50},
        {"40", 40, false, 1, C::Accept, 40},         // the current number itself
        {"39", 40, false, 1, C::BelowCurrent, 39},
        {"25", 40, true, 1, C::ConfirmBelow, 25},    // post-contest: asked, then stored
        {"0", 0, false, 1, C::Accept, 1},            // a band without contacts: 0 is 1
        {"", 0, false, 7, C::Accept, 1},
        {"", 5, false, 7, C::BelowCurrent, 1},
        {"999999", 0, false, 19, C::Accept, 999999},
        {"1000000", 0, false, 1, C::TooLong, 1},     // longer than the log's field
        {"5", 0, false, 20, C::NoSlot, 1},           // past the record's array
        {"5", 0, false, -1, C::NoSlot, 1},
    };
    for (const auto& c : cases) {
        const SerialVerdict v = CheckSerialEntry(c.typed, c.current, c.manual, c.slot, 20);
        EXPECT_EQ(v.check, c.check) << c.typed << " slot " << c.slot;
        if (v.check == C::Accept || v.check == C::ConfirmBelow) {
            EXPECT_EQ(v.store, c.store) << c.typed;
        }
    }
    // The serial shown afterwards.
    EXPECT_EQ(SerialAfterSet(40, 50, false), 50);
    EXPECT_EQ(SerialAfterSet(40, 25, true), 25);
    EXPECT_EQ(SerialAfterSet(40, 30, false), 41);
    EXPECT_EQ(SerialAfterSet(0, 1, false), 1);
}

void Pump()
{
    for (int i = 0; i < 10; ++i) {
        wxTheApp->Yield(true);
        wxTheApp->ProcessPendingEvents();
        wxTheApp->ProcessIdle();
        wxMilliSleep(5);
    }
}

// Appends one contact on `band` that sent `sent`; the log is left open.
void AddContact(const wxString& folder, const char* band, const char* sent)
{
    OpenLogDB(folder, "test");
    ASSERT_NE(LogTable, nullptr);
    const long seq = NextSeq();
    ASSERT_EQ(d4appendStart(LogTable), 0);
    d4blank(LogTable);
    FldZDate.assign("20260816");
    FldZTime.assign("03:14:27 ");
    FldMode.assign("SSB");
    FldBand.assign(band);
    FldCallSign.assign("VK2AAA");
    FldBaseSign.assign("VK2AAA");
    FldNmbSent.assign(sent);
    FldSeq.assignLong(seq);
    ASSERT_EQ(d4append(LogTable), 0);
}

class FrameButtonsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!std::getenv("DISPLAY"))
            GTEST_SKIP() << "needs a display";
        ResetTestProcess();
        CreateGlobalFonts();
        InstallCompactToolkitStyle();
        cwd = wxGetCwd();
        wxSetWorkingDirectory(dir.path());
        OpenConfigStore(wxString(dir.file("Tesk3.ini")));
        contest = dir.path() + "/contest";
        wxMkdir(contest);
        ASSERT_TRUE(rdconfig::Write(contest, rdconfig::Record("VK3ABC", "Single Op HF")));
        ConfigStore->Write("/Config/dbPath", contest);
    }
    void TearDown() override
    {
        if (frame) {
            frame->Destroy();
            Pump();
        }
        CloseLogDB();
        CloseConfigStore();
        ResetTestProcess();
        wxSetWorkingDirectory(cwd);
    }
    void MakeFrame()
    {
        ASSERT_TRUE(LoadCurCnfgRec());
        frame = new TeskFrame(nullptr, wxID_ANY, "Tesk", wxPoint(0, 0), wxSize(1000, 700),
                              wxDEFAULT_FRAME_STYLE);
        frame->Show();
        Pump();
    }
    void Press(int id)
    {
        wxCommandEvent ev(wxEVT_BUTTON, id);
        frame->GetEventHandler()->ProcessEvent(ev);
    }

    testutil::TempDir dir;
    wxString contest, cwd;
    TeskFrame* frame = nullptr;
    MessageCapture messages{wxOK};
};

// Runs the set-serial dialog for band item 1 (" 40 m ") of the given series,
// types `typed` and presses Save; returns the result (4242: left open).
int RunSetSerial(int offset, const wxString& typed)
{
    SetSerialDialog dlg(nullptr);
    dlg.DoSetSerial(1, " 40 m ", offset);
    dlg.CallAfter([&dlg, typed] {
        dlg.numberEntry->ChangeValue(typed);
        wxCommandEvent ev(wxEVT_BUTTON, SetSerialDialog::IdSave);
        dlg.GetEventHandler()->ProcessEvent(ev);
        if (dlg.IsModal())
            dlg.EndModal(4242);
    });
    return dlg.ShowModal();
}

TEST_F(FrameButtonsTest, SetSerialDialogStoresOnlyAcceptedNumbers)
{
    LoadCurCnfgRec();
    DbPath = contest;
    AddContact(contest, " 40 m ", "040");
    CloseLogDB();
    SetNextNmbSent(CurCnfgRec, 1, 12);

    // Below the newest sent number: refused, nothing stored.
    EXPECT_EQ(RunSetSerial(0, "39"), 4242);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, SerialTooLowText);
    EXPECT_EQ(NextNmbSent(CurCnfgRec, 1), 12);
    // Longer than the sent-number field: refused too.
    EXPECT_EQ(RunSetSerial(0, "1234567"), 4242);
    EXPECT_EQ(messages.shown.back().text, SerialTooLongText);
    // A slot past the record's array (band 14 of the second series).
    {
        SetSerialDialog dlg(nullptr);
        dlg.DoSetSerial(14, " 40 m ", 6);
        dlg.CallAfter([&dlg] {
            wxCommandEvent ev(wxEVT_BUTTON, SetSerialDialog::IdSave);
            dlg.GetEventHandler()->ProcessEvent(ev);
            if (dlg.IsModal())
                dlg.EndModal(4242);
        });
        EXPECT_EQ(dlg.ShowModal(), 4242);
        EXPECT_EQ(messages.shown.back().text, SerialNoSlotText);
    }
    // The second series: stored in the second half, the first unchanged.
    EXPECT_EQ(RunSetSerial(6, "50"), RetSaved);
    EXPECT_EQ(NextNmbSent(CurCnfgRec, 7), 50);
    EXPECT_EQ(NextNmbSent(CurCnfgRec, 1), 12);
    // Post-contest mode: a lower number is stored once confirmed.
    ManualDTime = -1;
    messages.shown.clear();
    EXPECT_EQ(RunSetSerial(0, "25"), RetSaved);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].caption, SerialBelowWarningCaption);
    EXPECT_EQ(NextNmbSent(CurCnfgRec, 1), 25);
    EXPECT_EQ(LogTable, nullptr);
}

TEST_F(FrameButtonsTest, BackupRunsOnTheIdlePassWithTheLogClosedFirst)
{
    const wxString usb = dir.path() + "/usb";
    wxMkdir(usb);
    testutil::writeFile(std::string(contest.fn_str()) + "/backup.txt",
                        std::string(usb.fn_str()) + "\n5 Mins\nAutomatic\nbell\n");
    MakeFrame();
    ASSERT_NE(frame->backupButton, nullptr);
    AddContact(contest, " 40 m ", "001");   // the log stays open, as while a call is typed
    Press(TeskFrame::IdBackup);
    EXPECT_EQ(BackupFolder, usb);
    EXPECT_EQ(BackupInterval, 5);
    EXPECT_EQ(BackupAuto, 1);
    EXPECT_EQ(BackupBell, 1);
    EXPECT_EQ(BackupRequest, 1);
    EXPECT_EQ(frame->backupButton->GetBackgroundColour(), *wxGREEN);
    Pump();
    EXPECT_EQ(BackupRequest, 0);
    EXPECT_EQ(LogTable, nullptr);
    EXPECT_TRUE(wxFileExists(usb + "/DAZIZI.DBF"));
    EXPECT_TRUE(wxFileExists(usb + "/Dazizi.CFG"));
    EXPECT_EQ(BackupInterval, 5);   // still on
}

TEST_F(FrameButtonsTest, AFailingBackupFolderStopsThePeriodicBackups)
{
    testutil::writeFile(std::string(contest.fn_str()) + "/backup.txt",
                        dir.file("no-such-drive") + "\n5 Mins\nAutomatic\nnone\n");
    MakeFrame();
    ASSERT_NE(frame->backupButton, nullptr);
    Press(TeskFrame::IdBackup);
    EXPECT_EQ(frame->backupButton->GetBackgroundColour(), *wxGREEN);
    Pump();
    EXPECT_EQ(BackupInterval, 0);
    EXPECT_EQ(BackupAuto, 0);
    EXPECT_EQ(BackupRequest, 0);
    EXPECT_FALSE(frame->backupColour.IsOk());
    EXPECT_NE(frame->backupButton->GetBackgroundColour(), *wxGREEN);
    ASSERT_FALSE(messages.shown.empty());
    EXPECT_EQ(messages.shown.back().caption, "Backup Error!");
    // The button still asks for a run by hand; the period asks no more.
    Press(TeskFrame::IdBackup);
    EXPECT_EQ(BackupRequest, 1);
}

// A failed run says what stops with it: an automatic setting's runs, a
// manual setting's reminders; and, as a failed save does, its reason goes on
// the error line. Faults guarded against: "Automatic backups are stopped"
// told of a manual setting, and no error line.
TEST_F(FrameButtonsTest, AFailedBackupSaysWhatStopsAndLeavesItsReasonOnTheErrorLine)
{
    struct Case {
        const char* type;
        const char* stopped;   // what the notice says stops
        const char* notSaid;
    } cases[] = {
        {"Automatic", "Automatic backups are stopped", "reminders"},
        {"Manual", "Backup reminders are stopped", "Automatic"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        testutil::writeFile(std::string(contest.fn_str()) + "/backup.txt",
                            dir.file("no-such-drive") + "\n10 Mins\n" + c.type + "\nnone\n");
        BackupFolder.clear();   // the first use reads the settings
        MakeFrame();
        ASSERT_NE(frame->errText, nullptr);
        messages.shown.clear();
        Press(TeskFrame::IdBackup);
        Pump();
        ASSERT_EQ(messages.shown.size(), 1u);
        const wxString notice = messages.shown[0].text;
        EXPECT_EQ(messages.shown[0].caption, "Backup Error!");
        EXPECT_TRUE(notice.Contains(dir.file("no-such-drive"))) << notice;
        EXPECT_TRUE(notice.Contains(c.stopped)) << notice;
        EXPECT_FALSE(notice.Contains(c.notSaid)) << notice;
        EXPECT_TRUE(notice.Contains("the earlier backup copies are kept")) << notice;
        const wxString line = frame->errText->GetLabel();
        EXPECT_TRUE(line.StartsWith("ERR: backup failed - ")) << line;
        EXPECT_TRUE(line.Contains("No such file or directory")) << line;
        // The refreshes that follow keep it.
        frame->ReInitGrid(true, false, "test");
        Pump();
        EXPECT_EQ(frame->errText->GetLabel(), line);
        frame->Destroy();
        frame = nullptr;
        Pump();
    }
}

}  // namespace
