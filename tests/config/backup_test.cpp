// Backups: "backup.txt" read from the contest folder or the working directory,
// saved and deleted in both places by the settings dialog, and the backup run
// that keeps one older generation of each file.
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iterator>
#include <functional>
#include <string>
#include <fcntl.h>
#include <sys/stat.h>

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/filefn.h>
#include <wx/radiobox.h>
#include <wx/textctrl.h>

#include "app/kit/fonts.h"
#include "config/backcf_dialog.h"
#include "config/cfgstore.h"
#include "config/confg_dialog.h"
#include "config/backup_rules.h"
#include "platform/dbase/dbase.h"
#include "store/globls.h"
#include "store/msgsink.h"
#include "support/iofaults.h"
#include "support/processreset.h"
#include "support/testutil.h"

namespace {

using testutil::readFile;
using testutil::writeFile;

// A home folder as working directory, with a contest folder in it.
class BackupTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        cwd = wxGetCwd();
        wxSetWorkingDirectory(home.path());
        contest = home.path() + "/contest";
        wxMkdir(contest);
    }
    void TearDown() override { wxSetWorkingDirectory(cwd); }

    std::string file(const char* name) const { return std::string(contest.fn_str()) + "/" + name; }

    testutil::TempDir home;
    wxString contest;
    wxString cwd;
};

TEST_F(BackupTest, SettingsComeFromTheContestFolderElseTheWorkingDirectory)
{
    EXPECT_FALSE(ReadBackupSettings(contest).found);

    // Only the working directory's file: settings for all contests. A last
    // line without a line end keeps its text; CR LF ends are taken off.
    writeFile(home.file("backup.txt"), "/media/usb\r\n15 Mins\r\nAutomatic\r\nbell");
    BackupSettings s = ReadBackupSettings(contest);
    EXPECT_TRUE(s.found);
    EXPECT_TRUE(s.fromWorkingDir);
    EXPECT_EQ(s.folder, "/media/usb");
    EXPECT_EQ(s.period, "15 Mins");
    EXPECT_EQ(s.type, "Automatic");
    EXPECT_EQ(s.bell, "bell");

    // The contest folder's own file wins, found whatever its name's case;
    // missing lines read empty.
    writeFile(file("BACKUP.TXT"), "/mnt/own\n5 Mins\n");
    s = ReadBackupSettings(contest);
    EXPECT_FALSE(s.fromWorkingDir);
    EXPECT_EQ(s.folder, "/mnt/own");
    EXPECT_EQ(s.period, "5 Mins");
    EXPECT_EQ(s.type, "");
    EXPECT_EQ(s.bell, "");

    // A NUL ends a line's text, and the line end before it goes with it.
    const char withNuls[] = "/mnt/own\r\0junk\n5 Mins\0\n";
    writeFile(file("BACKUP.TXT"), std::string(withNuls, sizeof withNuls - 1));
    s = ReadBackupSettings(contest);
    EXPECT_EQ(s.folder, "/mnt/own");
    EXPECT_EQ(s.period, "5 Mins");

    // A line of UTF-8 is read as such; any other line byte for byte as
    // Latin-1, a four-byte form past U+10FFFF included, and the settings
    // saved from such lines read back the same.
    writeFile(file("BACKUP.TXT"), "/media/J\xc3\xbcrgen\n\xf4\x99\x99\x95\n\x99s\n");
    s = ReadBackupSettings(contest);
    EXPECT_EQ(s.folder, wxString::FromUTF8("/media/J\xc3\xbcrgen"));
    EXPECT_EQ(s.period, wxString("\xf4\x99\x99\x95", wxConvISO8859_1));
    EXPECT_EQ(s.type, wxString("\x99s", wxConvISO8859_1));
    ASSERT_TRUE(SaveBackupSettings(contest, false, s, nullptr));
    const BackupSettings back = ReadBackupSettings(contest);
    EXPECT_EQ(back.folder, s.folder);
    EXPECT_EQ(back.period, s.period);
    EXPECT_EQ(back.type, s.type);

    // No contest folder: the working directory's file only, never "/backup.txt".
    s = ReadBackupSettings(wxString());
    EXPECT_TRUE(s.fromWorkingDir);
    EXPECT_EQ(s.folder, "/media/usb");
    EXPECT_EQ(BackupSettingsPath(wxString(), false), "backup.txt");
}

TEST(BackupRules, LineMeaningsAndTheTypedFolder)
{
    struct {
        const char* line;
        int minutes;
    } periods[] = {{"5 Mins", 5}, {"30 Mins", 30}, {"Mins", 0}, {"", 0}, {" 15", 15}};
    for (const auto& p : periods)
        EXPECT_EQ(BackupIntervalOf(p.line), p.minutes) << p.line;
    EXPECT_TRUE(BackupAutoOf("Automatic"));
    EXPECT_FALSE(BackupAutoOf("Manual"));
    EXPECT_TRUE(BackupBellOf("bell"));
    EXPECT_FALSE(BackupBellOf("none"));

    struct {
        const char* typed;
        const char* saved;
    } folders[] = {
        {"E:\\backup\\\\  ", "E:\\backup"}, {"/media/usb/ ", "/media/usb"},
        {"/", "/"}, {"   ", ""}, {"\\", ""},
        // Blanks before a separator are trailing once it is gone: what is
        // saved comes out of the next cleaning as it went in.
        {"/media/usb /", "/media/usb"}, {"E:\\backup \\ \\", "E:\\backup"},
    };
    for (const auto& f : folders)
        EXPECT_EQ(CleanBackupFolder(f.typed), f.saved) << f.typed;
}

// The backups the frame puts in force at each set-up are what the settings
// file says; once the dialog's Delete has removed it, none are (the periodic
// runs went on after "CANCEL further backups").
TEST_F(BackupTest, TheBackupsInForceAreWhatTheSettingsFileSays)
{
    BackupSettings s;
    s.folder = "/media/usb";
    s.period = "5 Mins";
    s.type = "Automatic";
    s.bell = "none";
    ASSERT_TRUE(SaveBackupSettings(contest, false, s, nullptr));
    BackupsInForce b = BackupsInForceOf(ReadBackupSettings(contest));
    EXPECT_EQ(b.folder, "/media/usb");
    EXPECT_EQ(b.interval, 5);
    EXPECT_TRUE(b.automatic);
    EXPECT_FALSE(b.bell);

    s.period = "30 Mins";
    s.type = "Manual";
    s.bell = "bell";
    ASSERT_TRUE(SaveBackupSettings(contest, false, s, nullptr));
    b = BackupsInForceOf(ReadBackupSettings(contest));
    EXPECT_EQ(b.interval, 30);
    EXPECT_FALSE(b.automatic);
    EXPECT_TRUE(b.bell);

    ASSERT_TRUE(wxRemoveFile(BackupSettingsPath(contest, false)));
    b = BackupsInForceOf(ReadBackupSettings(contest));
    EXPECT_TRUE(b.folder.empty());
    EXPECT_EQ(b.interval, 0);
    EXPECT_FALSE(b.automatic);
}

// ---- The settings dialog -----------------------------------------------------

class BackCfDialogTest : public BackupTest {
protected:
    void SetUp() override
    {
        if (!std::getenv("DISPLAY"))
            GTEST_SKIP() << "needs a display";
        BackupTest::SetUp();
        CreateGlobalFonts();
    }

    // Makes the dialog, runs the steps in its modal loop and returns its result.
    int Run(const std::function<void(BackCfDialog&)>& steps)
    {
        BackCfDialog dlg(nullptr, contest);
        dlg.DoBackCf();
        dlg.CallAfter([&dlg, steps] {
            steps(dlg);
            if (dlg.IsModal())
                dlg.EndModal(4242);
        });
        return dlg.ShowModal();
    }
    static void Press(BackCfDialog& dlg, int id)
    {
        wxCommandEvent ev(wxEVT_BUTTON, id);
        dlg.GetEventHandler()->ProcessEvent(ev);
    }
};

TEST_F(BackCfDialogTest, ShowsDefaultsSavesAndDeletesInBothPlaces)
{
    // No file: empty folder, "10 Mins", "Manual", bell ticked, all contests not.
    EXPECT_EQ(Run([](BackCfDialog& d) {
        EXPECT_EQ(d.folderText->GetValue(), "");
        EXPECT_EQ(d.periodRadio->GetStringSelection(), "10 Mins");
        EXPECT_EQ(d.typeRadio->GetStringSelection(), "Manual");
        EXPECT_TRUE(d.bellCheck->GetValue());
        EXPECT_FALSE(d.allCheck->GetValue());
        // An empty folder is refused; the dialog stays open.
        MessageCapture messages(wxOK);
        Press(d, BackCfDialog::IdSave);
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_EQ(messages.shown[0].text, "No directory specified for backup files!!");
        EXPECT_TRUE(d.IsModal());
        // Saved for all contests: the working directory's file.
        d.folderText->SetValue("/media/usb\\\\  ");
        d.periodRadio->SetSelection(3);
        d.typeRadio->SetSelection(1);
        d.bellCheck->SetValue(false);
        d.allCheck->SetValue(true);
        Press(d, BackCfDialog::IdSave);
    }), RetSaved);
    EXPECT_EQ(readFile(home.file("backup.txt")), "/media/usb\n30 Mins\nAutomatic\nnone\n");
    EXPECT_FALSE(wxFileExists(contest + "/backup.txt"));

    // Read back; saved with "All Contests?" cleared: the contest's own file,
    // the shared one left in place.
    EXPECT_EQ(Run([](BackCfDialog& d) {
        EXPECT_EQ(d.folderText->GetValue(), "/media/usb");
        EXPECT_EQ(d.periodRadio->GetStringSelection(), "30 Mins");
        EXPECT_FALSE(d.bellCheck->GetValue());
        EXPECT_TRUE(d.allCheck->GetValue());
        d.allCheck->SetValue(false);
        d.periodRadio->SetSelection(0);
        Press(d, BackCfDialog::IdSave);
    }), RetSaved);
    EXPECT_EQ(readFile(file("backup.txt")), "/media/usb\n5 Mins\nAutomatic\nnone\n");
    EXPECT_TRUE(wxFileExists(home.file("backup.txt")));

    // Delete the contest's own file (asked first); then the shared one serves again.
    {
        MessageCapture messages(wxYES);
        EXPECT_EQ(Run([](BackCfDialog& d) { Press(d, BackCfDialog::IdDelete); }), RetSaved);
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_EQ(messages.shown[0].caption, "Backup Cancellation");
    }
    EXPECT_FALSE(wxFileExists(file("backup.txt")));
    EXPECT_TRUE(ReadBackupSettings(contest).fromWorkingDir);
    // Delete for all contests; a second delete finds nothing and only rings.
    {
        MessageCapture messages(wxYES);
        EXPECT_EQ(Run([](BackCfDialog& d) { Press(d, BackCfDialog::IdDelete); }), RetSaved);
        EXPECT_FALSE(wxFileExists(home.file("backup.txt")));
        EXPECT_EQ(Run([](BackCfDialog& d) { Press(d, BackCfDialog::IdDelete); }), 4242);
        EXPECT_EQ(messages.bells, 1);
    }
}

TEST_F(BackCfDialogTest, AFailedWriteIsReportedAndTheDialogStaysOpen)
{
    writeFile(file("backup.txt"), "/old\n10 Mins\nManual\nbell\n");
    MessageCapture messages(wxOK);
    testutil::FaultPlan plan;
    plan.failAt = 1;
    plan.persistent = true;
    plan.error = ENOSPC;
    EXPECT_EQ(Run([&plan](BackCfDialog& d) {
        d.folderText->SetValue("/new");
        testutil::IoFaults faults(plan);
        Press(d, BackCfDialog::IdSave);
        EXPECT_TRUE(d.IsModal());
    }), 4242);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_TRUE(messages.shown[0].text.StartsWith("The backup configuration could not be saved!!"));
    EXPECT_EQ(readFile(file("backup.txt")), "/old\n10 Mins\nManual\nbell\n");
}

// The configuration dialog's Backup button: one button and one note however
// often the contest area is rebuilt; it opens the settings dialog and the
// configuration dialog then ends with that dialog's result.
TEST_F(BackCfDialogTest, ConfigurationDialogsBackupButton)
{
    ResetTestProcess();
    OpenConfigStore(wxString(home.file("Tesk3.ini")));
    ConfigStore->Write("/Select/dbPath", contest);
    MessageCapture messages(wxYES);
    bool sawSettings = false;
    CnfgDialog dlg(nullptr);
    dlg.DoCnfg(RetSaved);
    dlg.CallAfter([&] {
        for (int row : {1, 2, 1}) {
            dlg.ContestChoice()->SetSelection(row);
            wxCommandEvent ev(wxEVT_CHOICE, 6093);
            ev.SetEventObject(dlg.ContestChoice());
            ev.SetInt(row);
            dlg.GetEventHandler()->ProcessEvent(ev);
        }
        int buttons = 0, notes = 0;
        for (wxWindow* w : dlg.GetChildren()) {
            buttons += w->GetId() == 6089;
            notes += w->GetLabel() == "(If config changed, save first!)";
        }
        EXPECT_EQ(buttons, 1);
        EXPECT_EQ(notes, 1);
        // The settings dialog is cancelled from inside its own loop.
        wxTheApp->CallAfter([&sawSettings] {
            for (wxWindow* w : wxTopLevelWindows)
                if (auto* b = dynamic_cast<BackCfDialog*>(w)) {
                    sawSettings = true;
                    wxCommandEvent cancel(wxEVT_BUTTON, BackCfDialog::IdCancel);
                    b->GetEventHandler()->ProcessEvent(cancel);
                }
        });
        wxCommandEvent press(wxEVT_BUTTON, 6089);
        dlg.GetEventHandler()->ProcessEvent(press);
        if (dlg.IsModal())
            dlg.EndModal(4242);
    });
    EXPECT_EQ(dlg.ShowModal(), RetCancel);
    EXPECT_TRUE(sawSettings);
    CloseConfigStore();
    ResetTestProcess();
}

// ---- The backup run ------------------------------------------------------------

// Sets a file's modification time to `seconds` since 1970.
void SetTime(const std::string& path, long seconds)
{
    struct timespec t[2] = {{seconds, 0}, {seconds, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), t, 0), 0) << path;
}

TEST_F(BackupTest, TwoRunsKeepOneOlderGenerationAndCopyOnlyWhatChanged)
{
    const std::string backup = home.file("usb");
    wxMkdir(backup);
    writeFile(file("Dazizi.CFG"), "config 1");
    writeFile(file("dazizi.dbf"), "log 1");      // found whatever its name's case
    writeFile(file("loctrs.txt"), "QF22");
    SetTime(file("Dazizi.CFG"), 1000);
    SetTime(file("dazizi.dbf"), 1000);
    SetTime(file("loctrs.txt"), 1000);
    DbBackup first(contest, backup);
    EXPECT_TRUE(first.ok) << first.error;
    EXPECT_EQ(first.copied, 3);
    EXPECT_EQ(readFile(backup + "/Dazizi.CFG"), "config 1");
    EXPECT_EQ(readFile(backup + "/DAZIZI.DBF"), "log 1");
    EXPECT_EQ(readFile(backup + "/loctrs.txt"), "QF22");
    EXPECT_FALSE(wxFileExists(backup + "/shires.txt"));
    EXPECT_FALSE(wxFileExists(backup + "/DAZIZI.DBK"));

    // One new contact: only the log is copied; the earlier copy becomes the
    // previous generation and an older one goes.
    writeFile(backup + "/DAZIZI.DBK", "log 0");
    writeFile(file("dazizi.dbf"), "log 2");
    SetTime(file("dazizi.dbf"), 2000);
    DbBackup second(contest, backup);
    EXPECT_TRUE(second.ok) << second.error;
    EXPECT_EQ(second.copied, 1);
    EXPECT_EQ(readFile(backup + "/DAZIZI.DBF"), "log 2");
    EXPECT_EQ(readFile(backup + "/DAZIZI.DBK"), "log 1");
    EXPECT_FALSE(wxFileExists(backup + "/Dazizi.CFK"));
    EXPECT_EQ(readFile(backup + "/Dazizi.CFG"), "config 1");

    // Nothing changed: nothing copied.
    DbBackup third(contest, backup);
    EXPECT_TRUE(third.ok);
    EXPECT_EQ(third.copied, 0);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(backup), std::filesystem::directory_iterator()), 4)
        << "the look at the folder left a file behind";

    // Regression: with nothing changed, a backup folder taken away (a drive
    // unplugged) was never looked at: the run said it worked.
    wxRenameFile(backup, backup + "-away");
    DbBackup away(contest, backup);
    EXPECT_FALSE(away.ok);
    EXPECT_NE(away.error.Find(wxString(backup)), wxNOT_FOUND) << away.error;
    EXPECT_EQ(away.reason, std::strerror(ENOENT));
}

TEST_F(BackupTest, AFailedCopyKeepsThePreviousCopyAndClearsOk)
{
    writeFile(file("Dazizi.CFG"), "config 1");
    writeFile(file("DAZIZI.DBF"), "log 1");
    // No backup folder at all (a drive not plugged in).
    DbBackup missing(contest, home.file("gone"));
    EXPECT_FALSE(missing.ok);
    EXPECT_FALSE(missing.error.empty());

    const std::string backup = home.file("usb");
    wxMkdir(backup);
    ASSERT_TRUE(DbBackup(contest, backup).ok);
    writeFile(file("DAZIZI.DBF"), "log 2");
    SetTime(file("DAZIZI.DBF"), 4000000000L);
    {
        // The disk fills while the new copy is written.
        testutil::FaultPlan plan;
        plan.failAt = 1;
        plan.persistent = true;
        plan.error = ENOSPC;
        testutil::IoFaults faults(plan);
        DbBackup full(contest, backup);
        EXPECT_FALSE(full.ok);
    }
    EXPECT_EQ(readFile(backup + "/DAZIZI.DBF"), "log 1");
    EXPECT_FALSE(wxFileExists(backup + "/DAZIZI.DBK"));
    EXPECT_FALSE(wxFileExists(backup + "/DAZIZI.DBF.part"));
}

}  // namespace
