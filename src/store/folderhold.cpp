#include "store/folderhold.h"

#include <cerrno>
#include <limits>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/dbase/dbase.h"
#include "store/logdb.h"

const char* const FolderHoldFileName = "TeskLog.Loc";

namespace {

struct Hold {
    bool held = false;    // a folder is this copy's
    int fd = -1;          // its lock file; -1 where none could be made
    std::string path;     // the lock file
    std::string folder;   // the folder as asked for
    dev_t dev = 0;        // the held folder itself, whatever name it is
    ino_t ino = 0;        // asked by (a symbolic link, a doubled '/')
    // Where no lock file could be made: the folder's log and backup log,
    // each open with a lock of its own on the guard byte, as long as the
    // folder is this copy's (also while the table library has them closed).
    std::vector<int> tableGuards;
};
Hold Current;

// The byte of a log or backup log that a copy holding the folder without a
// lock file keeps locked (an open file description's record lock, which
// the table library's whole-file locks neither take nor meet): far past any
// record, so that no reader's or writer's own record locks touch it.
constexpr off_t GuardByte = std::numeric_limits<off_t>::max() - 1;

struct flock GuardLock(short type)
{
    struct flock l {};
    l.l_type = type;
    l.l_whence = SEEK_SET;
    l.l_start = GuardByte;
    l.l_len = 1;
    return l;
}

// Whether another open of the file (another copy's guard) holds the guard byte.
bool GuardHeldElsewhere(const std::string& path)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct flock l = GuardLock(F_WRLCK);
    const bool held = ::fcntl(fd, F_OFD_GETLK, &l) == 0 && l.l_type != F_UNLCK;
    ::close(fd);
    return held;
}

void DropTableGuards()
{
    for (int fd : Current.tableGuards)
        ::close(fd);
    Current.tableGuards.clear();
}

// The held folder's log and backup log as they are named now, each guarded
// (a guard on a file since replaced is let go for one on the file now named).
void GuardTables()
{
    std::vector<int> guards;
    for (const char* base : {LogBaseName, BackupBaseName}) {
        const std::string path = file4::findIgnoreCase(Current.folder + base + ".DBF");
        struct stat named {};
        if (path.empty() || ::stat(path.c_str(), &named) != 0)
            continue;
        bool kept = false;
        for (int& fd : Current.tableGuards) {
            struct stat held {};
            if (fd >= 0 && ::fstat(fd, &held) == 0 && held.st_dev == named.st_dev && held.st_ino == named.st_ino) {
                guards.push_back(fd);
                fd = -1;
                kept = true;
                break;
            }
        }
        if (kept)
            continue;
        // A read-only folder's files may be read-only too: a read lock on
        // them is a lock all the same to another copy's look.
        short type = F_WRLCK;
        int fd = ::open(path.c_str(), O_RDWR | O_CLOEXEC);
        if (fd < 0) {
            type = F_RDLCK;
            fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        }
        if (fd < 0)
            continue;
        struct flock l = GuardLock(type);
        if (::fcntl(fd, F_OFD_SETLK, &l) != 0) {
            ::close(fd);
            continue;
        }
        guards.push_back(fd);
    }
    DropTableGuards();
    Current.tableGuards = std::move(guards);
}

std::string Folder(const wxString& folder)
{
    std::string f(folder.fn_str());
    while (f.size() > 1 && f.back() == '/')
        f.pop_back();
    return f;
}

// Whether `f` names the folder this copy holds.
bool IsHeldFolder(const std::string& f)
{
    struct stat st {};
    return Current.held && ::stat(f.c_str(), &st) == 0 && st.st_dev == Current.dev && st.st_ino == Current.ino;
}

// Whether another copy has the folder's log or backup log open, or guards
// them. It holds them exclusively while they are open, also where it could
// make no lock file (a read-only folder, a lock file that is a folder) and
// while its configuration dialog has chosen the folder but not saved it;
// where it made no lock file it guards them besides for as long as the
// folder is its own (its dialog showing another folder meanwhile). This
// copy's own guards are not looked at (withGuards false).
bool TablesHeldElsewhere(const std::string& f, bool withGuards)
{
    for (const char* base : {LogBaseName, BackupBaseName}) {
        const std::string path = file4::findIgnoreCase(f + base + ".DBF");
        if (file4::heldElsewhere(path) || (withGuards && !path.empty() && GuardHeldElsewhere(path)))
            return true;
    }
    return false;
}

}  // namespace

int TakeLockFile(const std::string& path, bool openToAll, bool* elsewhere, int* error)
{
    *elsewhere = false;
    int why = EAGAIN;
    // A holder that lets go deletes the file; a process that opened it
    // between the other's open and delete would lock a file no longer in the
    // folder. Taking the lock again on the file now named `path` closes that
    // gap.
    for (int attempt = 0; attempt < 5; ++attempt) {
        int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, openToAll ? 0666 : 0644);
        if (fd >= 0 && openToAll) {
            // The file holds nothing: a copy run by another user over a
            // shared folder opens it as well (the umask took write from
            // the others). Only the file's owner can change it.
            (void)::fchmod(fd, 0666);
        } else if (fd < 0 && errno == EACCES) {
            // Another user's file that this user may not write (made before
            // it was open to all, or left in a shared home folder): the lock
            // is taken on it just as well read-only. What tells a copy is
            // running is its lock, not the file. Where there is no such file
            // (a folder this user may not write), what failed is the first
            // open, not this one.
            fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
            if (fd < 0) {
                why = EACCES;
                break;
            }
        }
        if (fd < 0) {
            why = errno;
            break;
        }
        if (!file4::lockExclusive(fd)) {
            why = errno;
            ::close(fd);
            *elsewhere = why == EWOULDBLOCK;
            break;
        }
        struct stat held {}, named {};
        if (::fstat(fd, &held) == 0 && ::stat(path.c_str(), &named) == 0 && held.st_ino == named.st_ino &&
            held.st_dev == named.st_dev)
            return fd;
        ::close(fd);
    }
    if (error)
        *error = why;
    return -1;
}

FolderHoldResult HoldContestFolder(const wxString& folder)
{
    const std::string f = Folder(folder);
    if (f.empty())
        return FolderHoldResult::NotHeld;
    if (IsHeldFolder(f)) {
        if (Current.fd >= 0)
            return FolderHoldResult::Held;
        // Held without a lock file: another copy's open tables still tell.
        if (TablesHeldElsewhere(f, false))
            return FolderHoldResult::HeldElsewhere;
        GuardTables();
        return FolderHoldResult::NotHeld;
    }
    struct stat st {};
    if (::stat(f.c_str(), &st) != 0)
        return FolderHoldResult::NotHeld;
    bool elsewhere = false;
    const std::string path = f + "/" + FolderHoldFileName;
    const int fd = TakeLockFile(path, true, &elsewhere);
    if (fd < 0 && elsewhere)
        return FolderHoldResult::HeldElsewhere;
    if (TablesHeldElsewhere(f, true)) {
        if (fd >= 0) {
            ::unlink(path.c_str());
            ::close(fd);
        }
        return FolderHoldResult::HeldElsewhere;
    }
    // The folder held before is let go: this copy moves on from it, also
    // where the new one can be guarded by no lock file (its tables guard it).
    ReleaseContestFolder();
    Current.held = true;
    Current.folder = f;
    Current.dev = st.st_dev;
    Current.ino = st.st_ino;
    if (fd < 0) {
        GuardTables();
        return FolderHoldResult::NotHeld;
    }
    Current.fd = fd;
    Current.path = path;
    return FolderHoldResult::Held;
}

void ReleaseContestFolder()
{
    if (!Current.held)
        return;
    DropTableGuards();
    if (Current.fd >= 0) {
        ::unlink(Current.path.c_str());
        ::close(Current.fd);
    }
    Current = Hold();
}

bool HoldsContestFolder(const wxString& folder)
{
    const std::string f = Folder(folder);
    return !f.empty() && IsHeldFolder(f);
}

void KeepHeldFolderGuarded(const wxString& folder)
{
    const std::string f = Folder(folder);
    if (!f.empty() && Current.fd < 0 && IsHeldFolder(f))
        GuardTables();
}

bool FolderHeldElsewhere(const wxString& folder)
{
    const std::string f = Folder(folder);
    if (f.empty())
        return false;
    if (IsHeldFolder(f))
        return Current.fd < 0 && TablesHeldElsewhere(f, false);
    if (TablesHeldElsewhere(f, true))
        return true;
    // No lock file: nobody holds the folder (and none is made here).
    return file4::heldElsewhere(f + "/" + FolderHoldFileName);
}

wxString FolderInUseMessage(const wxString& folder, FolderInUseWhere where)
{
    const wxString what = "The contest log in\n\n    " + folder + "\n\nis in use by another copy of Tesk.\n\n";
    if (where == FolderInUseWhere::AtStart)
        return what + "The program ends without opening it: close the other copy, then start the program again.";
    return what + "Select another contest folder, or close the other copy first.";
}
