#pragma once
// Backups of a contest folder: the settings file "backup.txt" (read, saved,
// deleted) and the backup run that copies the contest's files into the backup
// folder, keeping one older generation. No window here: the settings dialog
// (backcf_dialog) and the frame's B/Up button call these.

#include <wx/string.h>

// The four lines of "backup.txt", as read (each empty when the file has fewer).
struct BackupSettings {
    wxString folder, period, type, bell;
    bool found = false;         // a file was read
    bool fromWorkingDir = false; // it was the working directory's (settings for all contests)
};

// The contest folder's file (found ignoring case) first, else "backup.txt" in
// the working directory. Without a contest folder only the working
// directory's file is read. Whole lines; only a trailing CR and LF are
// removed, so a last line without a line end keeps its text; a NUL byte ends
// a line's text.
BackupSettings ReadBackupSettings(const wxString& contestFolder);

// What the frame makes of the lines: the period in minutes (the integer at the
// start of line 2, 0 when none), automatic backups, the bell.
int BackupIntervalOf(const wxString& periodLine);
bool BackupAutoOf(const wxString& typeLine);
bool BackupBellOf(const wxString& bellLine);

// The backups in force by the settings read: the folder, the period in
// minutes, automatic runs (else reminders), the bell. Settings not found
// (no file, or the file deleted to stop backups) put none in force: no
// folder and no period.
struct BackupsInForce {
    wxString folder;
    int interval = 0;
    bool automatic = false;
    bool bell = false;
};
BackupsInForce BackupsInForceOf(const BackupSettings& read);

// What the frame tells of a run that failed (DbBackup's error): the backup
// folder, the first failure, and that the backups the period brings stop:
// an automatic setting's runs, a manual setting's reminders (none without a
// period). The earlier copies are kept.
wxString BackupFailureText(const wxString& folder, const wxString& error, int interval, bool automatic);

// The folder as typed, with trailing white space and trailing "\" and "/"
// removed, in any mix ("E:\backup \" gives "E:\backup"; a lone "/" stays).
wxString CleanBackupFolder(const wxString& typed);

// The file the dialog writes or deletes: the working directory's when
// allContests is set or there is no contest folder, else the contest folder's.
wxString BackupSettingsPath(const wxString& contestFolder, bool allContests);

// Writes the four lines (each ended by "\n") to the file BackupSettingsPath
// names, through a temporary file renamed over the old one; with allContests
// the contest folder's own file is deleted afterwards, so the shared settings
// hold for it. False with the reason when the file cannot be written (the old
// one is then as it was).
bool SaveBackupSettings(const wxString& contestFolder, bool allContests, const BackupSettings& s,
                        wxString* why);

// The files of a backup run, in the order they are copied, with the name the
// previous copy keeps.
struct BackupFile {
    const char* name;
    const char* previous;
};
extern const BackupFile BackupFiles[4];

// One backup run of `contestFolder` into `backupFolder`: each file that is
// newer than its copy there is copied under a temporary name, the copy before
// becomes the previous generation (the one before that is deleted), and the
// new copy is renamed into place; a copy keeps its file's modification time,
// so an unchanged file is never copied again; a run that finds nothing to
// copy still fails when no file can be made in the backup folder (a drive
// taken away). Files are found ignoring case.
// A failed copy keeps the previous copy, clears ok and the run goes on.
class DbBackup {
public:
    DbBackup(const wxString& contestFolder, const wxString& backupFolder);

    bool ok = true;
    wxString folder;
    wxString error;     // the first failure, for the operator
    wxString reason;    // its system's reason alone, for the error line
    int copied = 0;     // files copied
};
