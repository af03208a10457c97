#include "config/backup_rules.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/dbase/dbase.h"
#include "store/globls.h"

namespace {

std::string Std(const wxString& s)
{
    return std::string(s.fn_str());
}

wxString ContestFile(const wxString& folder, const char* name)
{
    return folder + "/" + name;
}

// The settings file of a contest folder, as spelt on disk.
wxString FoundIgnoringCase(const wxString& path)
{
    const std::string found = file4::findIgnoreCase(Std(path));
    return found.empty() ? wxString() : wxString(found.c_str(), wxConvFile);
}

bool ReadLines(const wxString& path, BackupSettings* s)
{
    std::ifstream in(Std(path), std::ios::binary);
    if (!in)
        return false;
    wxString* lines[] = {&s->folder, &s->period, &s->type, &s->bell};
    for (wxString* line : lines) {
        std::string text;
        if (!std::getline(in, text))
            break;
        // A NUL ends the line's text (NUL bytes are what a cut-off write
        // leaves); the line end before it goes too.
        text.resize(std::min(text.size(), text.find('\0')));
        while (!text.empty() && (text.back() == '\r' || text.back() == '\n'))
            text.pop_back();
        if (IsUtf8(text.data(), text.size()))
            *line = wxString::FromUTF8Unchecked(text.data(), text.size());
        else
            *line = wxString(text.c_str(), wxConvISO8859_1);
    }
    s->found = true;
    return true;
}

// Modification time in nanoseconds; `missing` when the file is not there.
int64_t TimeOf(const std::string& path, int64_t missing)
{
    if (path.empty())
        return missing;
    const int64_t t = file4::lastWrite(path);
    return t < 0 ? missing : t;
}

bool CopyTime(const std::string& from, const std::string& to)
{
    struct stat st;
    if (::stat(from.c_str(), &st) != 0)
        return false;
    struct timespec times[2] = {st.st_atim, st.st_mtim};
    return ::utimensat(AT_FDCWD, to.c_str(), times, 0) == 0;
}

}  // namespace

BackupSettings ReadBackupSettings(const wxString& contestFolder)
{
    BackupSettings s;
    wxString folder(contestFolder);
    folder.Trim(true).Trim(false);
    if (!folder.empty()) {
        const wxString own = FoundIgnoringCase(ContestFile(folder, "backup.txt"));
        if (!own.empty() && ReadLines(own, &s))
            return s;
    }
    BackupSettings shared;
    if (ReadLines("backup.txt", &shared)) {
        shared.fromWorkingDir = true;
        return shared;
    }
    return BackupSettings();
}

int BackupIntervalOf(const wxString& periodLine)
{
    // The integer at the start of the line, as the C library reads one.
    const std::string s = periodLine.ToStdString();
    return std::atoi(s.c_str());
}

bool BackupAutoOf(const wxString& typeLine) { return typeLine.Contains("Automatic"); }
bool BackupBellOf(const wxString& bellLine) { return bellLine.Contains("bell"); }

BackupsInForce BackupsInForceOf(const BackupSettings& read)
{
    BackupsInForce b;
    if (!read.found)
        return b;
    b.folder = read.folder;
    b.interval = BackupIntervalOf(read.period);
    b.automatic = BackupAutoOf(read.type);
    b.bell = BackupBellOf(read.bell);
    return b;
}

wxString BackupFailureText(const wxString& folder, const wxString& error, int interval, bool automatic)
{
    const wxString stopped = interval == 0 ? wxString()
                             : automatic   ? wxString("Automatic backups are stopped; ")
                                           : wxString("Backup reminders are stopped; ");
    return "The backup to  " + folder + "  failed:\n" + error + "\n\n" + stopped +
           (stopped.empty() ? "The" : "the") + " earlier backup copies are kept.";
}

wxString CleanBackupFolder(const wxString& typed)
{
    // White space before a removed separator is trailing then too: the
    // folder that is saved comes out of a second cleaning unchanged.
    wxString f(typed);
    f.Trim(true);
    while (f.length() > 1 && (f.EndsWith("\\") || f.EndsWith("/"))) {
        f.RemoveLast();
        f.Trim(true);
    }
    if (f == "\\")
        f.clear();
    return f;
}

wxString BackupSettingsPath(const wxString& contestFolder, bool allContests)
{
    wxString folder(contestFolder);
    folder.Trim(true).Trim(false);
    if (allContests || folder.empty())
        return "backup.txt";
    const wxString found = FoundIgnoringCase(ContestFile(folder, "backup.txt"));
    return found.empty() ? ContestFile(folder, "backup.txt") : found;
}

bool SaveBackupSettings(const wxString& contestFolder, bool allContests, const BackupSettings& s,
                        wxString* why)
{
    const wxString path = BackupSettingsPath(contestFolder, allContests);
    const wxString text = s.folder + "\n" + s.period + "\n" + s.type + "\n" + s.bell + "\n";
    const wxScopedCharBuffer bytes = text.utf8_str();
    errno = 0;
    if (!file4::writeReplace(Std(path), std::string(bytes.data(), bytes.length()))) {
        if (why)
            *why = path + ": " + (errno ? wxString(std::strerror(errno)) : wxString("not written"));
        return false;
    }
    if (allContests) {
        wxString folder(contestFolder);
        folder.Trim(true).Trim(false);
        if (!folder.empty()) {
            const wxString own = FoundIgnoringCase(ContestFile(folder, "backup.txt"));
            if (!own.empty())
                file4::remove(Std(own));
        }
    }
    return true;
}

const BackupFile BackupFiles[4] = {
    {"Dazizi.CFG", "Dazizi.CFK"},
    {"DAZIZI.DBF", "DAZIZI.DBK"},
    {"loctrs.txt", "loctrs.txk"},
    {"shires.txt", "shires.txk"},
};

namespace {

// Whether a new file can be made in `folder` now (one is made and removed);
// else the system's reason in *why.
bool FolderTakesFiles(const wxString& folder, std::string* why)
{
    std::string probe = Std(folder) + "/.tesk-backup-XXXXXX";
    const int fd = mkstemp(&probe[0]);
    if (fd < 0) {
        *why = std::strerror(errno);
        return false;
    }
    close(fd);
    file4::remove(probe);
    return true;
}

}  // namespace

DbBackup::DbBackup(const wxString& contestFolder, const wxString& backupFolder) : folder(backupFolder)
{
    auto fail = [this](const wxString& what, const wxString& why) {
        if (ok) {
            error = what + (why.empty() ? wxString() : ": " + why);
            reason = why.empty() ? what : why;
        }
        ok = false;
    };
    wxString contestDir(contestFolder);
    if (contestDir.Trim(true).Trim(false).empty()) {
        fail("there is no contest folder to back up", wxString());
        return;
    }
    int tried = 0;   // files found newer than their copies
    for (const BackupFile& f : BackupFiles) {
        const std::string source = file4::findIgnoreCase(Std(ContestFile(contestFolder, f.name)));
        const std::string copy = file4::findIgnoreCase(Std(ContestFile(folder, f.name)));
        // A missing file is never copied; a copy that is not there counts as oldest.
        if (!source.empty() && TimeOf(source, -1) > TimeOf(copy, 0)) {
            const std::string target = Std(ContestFile(folder, f.name));
            const std::string part = target + ".part";
            file4::remove(part);   // left by a run that was cut off
            errno = 0;
            if (!file4::copyNoOverwrite(source, part)) {
                const int e = errno;
                fail(wxString::Format("%s could not be copied to %s", f.name, folder),
                     e ? std::strerror(e) : "copy failed");
                file4::remove(part);
            } else {
                CopyTime(source, part);
                bool placed = true;
                if (!copy.empty()) {
                    const std::string older = file4::findIgnoreCase(Std(ContestFile(folder, f.previous)));
                    if (!older.empty())
                        file4::remove(older);
                    placed = file4::renameReplace(copy, Std(ContestFile(folder, f.previous)));
                }
                if (placed)
                    placed = file4::renameReplace(part, target);
                if (placed) {
                    ++copied;
                } else {
                    const int e = errno;
                    fail(wxString::Format("%s could not be put in place in %s", f.name, folder), std::strerror(e));
                    file4::remove(part);
                }
            }
            ++tried;
        }
    }
    // Nothing changed since the copies there were made: they are the files
    // as they stand, and copying them again would put the previous
    // generation out. The folder is still looked at, so that a drive taken
    // away or a folder that can no longer be written is told now, not at the
    // next change of a file.
    std::string why;
    if (tried == 0 && !FolderTakesFiles(folder, &why))
        fail(wxString::Format("%s cannot be written", folder), why);
}
