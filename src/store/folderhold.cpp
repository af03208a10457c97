#include "store/folderhold.h"

#include <cerrno>
#include <string>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/dbase/dbase.h"
#include "store/logdb.h"

const char* const FolderHoldFileName = "TeskLog.Loc";

namespace {

struct Hold {
    int fd = -1;
    std::string path;     // the lock file
    dev_t dev = 0;        // the held folder itself, whatever name it is
    ino_t ino = 0;        // asked by (a symbolic link, a doubled '/')
};
Hold Current;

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
    return Current.fd >= 0 && ::stat(f.c_str(), &st) == 0 && st.st_dev == Current.dev && st.st_ino == Current.ino;
}

// Whether another copy has the folder's log or backup log open. It holds
// them exclusively all the while, also where it could make no lock file (a
// read-only folder, a lock file that is a folder) and while its
// configuration dialog has chosen the folder but not saved it.
bool TablesHeldElsewhere(const std::string& f)
{
    for (const char* base : {LogBaseName, BackupBaseName})
        if (file4::heldElsewhere(file4::findIgnoreCase(f + base + ".DBF")))
            return true;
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
    if (IsHeldFolder(f))
        return FolderHoldResult::Held;
    struct stat st {};
    if (::stat(f.c_str(), &st) != 0)
        return FolderHoldResult::NotHeld;
    bool elsewhere = false;
    const std::string path = f + "/" + FolderHoldFileName;
    const int fd = TakeLockFile(path, true, &elsewhere);
    if (fd < 0 && elsewhere)
        return FolderHoldResult::HeldElsewhere;
    if (TablesHeldElsewhere(f)) {
        if (fd >= 0) {
            ::unlink(path.c_str());
            ::close(fd);
        }
        return FolderHoldResult::HeldElsewhere;
    }
    // The folder held before is let go: this copy moves on from it, also
    // where the new one can be guarded by no lock file (its tables guard it).
    ReleaseContestFolder();
    if (fd < 0)
        return FolderHoldResult::NotHeld;
    Current.fd = fd;
    Current.path = path;
    Current.dev = st.st_dev;
    Current.ino = st.st_ino;
    return FolderHoldResult::Held;
}

void ReleaseContestFolder()
{
    if (Current.fd < 0)
        return;
    ::unlink(Current.path.c_str());
    ::close(Current.fd);
    Current = Hold();
}

bool FolderHeldElsewhere(const wxString& folder)
{
    const std::string f = Folder(folder);
    if (f.empty() || IsHeldFolder(f))
        return false;
    if (TablesHeldElsewhere(f))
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
