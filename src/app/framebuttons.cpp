// The frame's buttons that do not belong to contact entry: Set Serial, the
// backup button (B/Up, F9) with the backup run of the idle pass, and About.
#include <wx/button.h>
#include <wx/radiobox.h>
#include <wx/stattext.h>

#include "app/about.h"
#include "app/appglobals.h"
#include "app/kvtextctrl.h"
#include "app/select_rules.h"
#include "app/setserial.h"
#include "app/setserial_rules.h"
#include "app/tesk.h"
#include "config/backup_rules.h"
#include "config/confg.h"
#include "store/appstate.h"
#include "store/contact.h"
#include "store/globls.h"
#include "store/logdb.h"
#include "store/msgroad.h"
#include "store/msgsink.h"
#include "store/reftable.h"

void TeskFrame::OnButtonSerial(wxCommandEvent&)
{
    if (bandRadio && bandRadio->GetSelection() != wxNOT_FOUND) {
        const int band = bandRadio->GetSelection();
        const int slot = BandSlot(ContestIndex, band, rangeRadio != nullptr,
                                  rangeRadio ? rangeRadio->GetSelection() : 0);
        const wxString label = bandRadio->GetString(static_cast<unsigned>(band));
        auto* dialog = new SetSerialDialog(this);
        dialog->DoSetSerial(band, label, slot - band);
        const int result = dialog->ShowModal();
        dialog->Destroy();
        if (result == RetSaved) {
            const long newest = NewestSentOnBand(DbPath, label, "TeskFrame::OnButtonSerial");
            SerialNmb = SerialAfterSet(newest, NextNmbSent(CurCnfgRec, slot, 0), ManualDTime != 0);
            if (serialText)
                serialText->SetLabel(SerialText(SerialNmb, ContestIndex, CurCnfgRec.stnLocn));
        }
    }
    if (lastEntry)
        lastEntry->TakeFocus();
}

void TeskFrame::TakeBackupSettings()
{
    const BackupsInForce b = BackupsInForceOf(ReadBackupSettings(DbPath));
    BackupFolder = b.folder;
    BackupInterval = b.interval;
    BackupAuto = b.automatic ? 1 : 0;
    BackupBell = b.bell ? 1 : 0;
    backupColour = wxNullColour;
    if (backupButton && !b.folder.Strip(wxString::both).empty()) {
        backupButton->SetBackgroundColour(BackupAuto ? *wxGREEN : *wxCYAN);
        backupButton->SetForegroundColour(*wxBLACK);
        backupButton->Refresh();
        backupColour = backupButton->GetBackgroundColour();
    }
}

void TeskFrame::OnButtonBackup(wxCommandEvent& event)
{
    const int id = event.GetId();
    // With no backup folder in force the press looks for settings again.
    if (BackupFolder.Strip(wxString::both).empty() || id == IdBackupReread)
        TakeBackupSettings();
    if (!BackupFolder.Strip(wxString::both).empty() && id == IdBackup)
        BackupRequest = 1;
    if (lastEntry)
        lastEntry->TakeFocus();
}

void TeskFrame::RunBackup()
{
    // The log stays open from keystroke to keystroke while a call is typed:
    // it is closed here (the next user opens it again), so that a requested
    // backup does not wait for as long as the operator types.
    if (LogTable)
        CloseLogDB();
    if (LogTable)
        return;   // it could not be closed: a later idle pass tries again
    if (backupButton) {
        backupButton->SetForegroundColour(*wxBLACK);
        backupButton->SetBackgroundColour(backupColour);
        backupButton->Refresh();
    }
    BackupRequest = 0;
    bool ok;
    wxString error, reason;
    {
        // The busy notice, as over the start's indexing of the log: a box of
        // its own would take the keyboard from the entry field, and keys
        // typed during the run and after it would go to no field. The copies
        // take a moment; the keys wait, in order, for the field that has the
        // keyboard.
        const reftable::BusyNotice notice("DATABASE BACKUP...\nBackingup Databases . . .  Please wait. . .");
        DbBackup run(DbPath, BackupFolder);
        ok = run.ok;
        error = run.error;
        reason = run.reason;
    }
    if (!ok) {
        const wxString told = BackupFailureText(BackupFolder, error, BackupInterval, BackupAuto != 0);
        BackupInterval = BackupAuto = BackupRequest = 0;
        backupColour = wxNullColour;
        if (backupButton) {
            backupButton->SetForegroundColour(*wxBLACK);
            backupButton->SetBackgroundColour(wxNullColour);
            backupButton->Refresh();
        }
        // A run comes when asked or when its period falls due, and the
        // operator types on meanwhile: a box would take the keys typed for
        // the entry and be answered by them unread. The notice never takes
        // the keyboard and stays until it is clicked or a later run works;
        // its reason also goes on the error line, as a failed save's does.
        ShowNotice(told, "Backup Error!", wxICON_ERROR, NoticeCause(NoticeAbout::BackupRun, BackupFolder));
        ShowStepFailure("ERR: backup failed - " + reason);
    } else {
        // A run that worked: the notice of one that failed no longer holds.
        WithdrawNotice(NoticeCause(NoticeAbout::BackupRun, BackupFolder));
    }
}

void TeskFrame::OnButtonAbout(wxCommandEvent&)
{
    auto* dialog = new AboutDialog(this);
    dialog->DoAbout();
    dialog->ShowModal();
    dialog->Destroy();
    if (lastEntry)
        lastEntry->TakeFocus();
}
