#pragma once
// A thin file shim for the table layer: whole reads and writes at an offset on
// one descriptor (pread/pwrite, retried on short transfers and EINTR), size,
// truncate, fsync and an advisory whole-file lock. No buffering here.
//
// Every call by which the table layer changes a file (create, write,
// truncate, fsync, rename, link, remove, and opening a file for writing) goes
// through the functions of this header, so one hook can make any of them fail
// as a full disk, a read-only file system or a failing device would.

#include <cstddef>
#include <cstdint>
#include <string>

namespace dbase {

// ---- Fault points ---------------------------------------------------------------

enum class IoOp {
    OpenWrite,   // opening an existing file for writing (a failure opens it read-only)
    Create,      // a new file
    Write,
    Truncate,
    Sync,
    Rename,
    Link,
    Remove,
    SyncFolder,  // fsync of a folder
};

struct IoCall {
    IoOp op;
    const std::string& path;   // the file (for rename and link: the source)
    int fd;                    // -1 when the call has no descriptor
    int64_t offset;            // Write: where it starts; Truncate: the new length
    size_t len;                // Write: bytes asked for
    const void* data = nullptr;          // Write: the bytes
    const std::string* target = nullptr; // Rename, Link: the new name
};

// What the hook decides for one call: error 0 lets it run; otherwise it fails
// with that errno, a write after putting down `partial` of its bytes.
struct IoFault {
    int error = 0;
    size_t partial = 0;
};

// Asked before every call above; null (the usual case) costs one test.
using IoFaultHook = IoFault (*)(const IoCall& call);
extern IoFaultHook ioFaultHook;

// Told after every call above that changed something, as it was made: a new
// file under its real name with its descriptor, a file opened for writing
// (OpenWrite, with its descriptor), the bytes a write put down (a short one's
// too, at the offset where they went), a truncate, a sync, a folder sync, a
// rename or link with its new name, a removal (temporary files included).
// Null (the usual case) costs one test. Tests record the calls through it.
using IoRecordHook = void (*)(const IoCall& call);
extern IoRecordHook ioRecordHook;

// The calls themselves. Each returns false (-1 for the descriptors) with errno
// set when it fails. `path` names the file for the hook.
namespace io {
// A new file beside target named target + ".tmpXXXXXX", mode 0666 less the umask.
int createTemp(const std::string& target, std::string* tempPath);
bool writeAll(int fd, const void* buf, size_t len, const std::string& path);
bool pwriteAll(int fd, const void* buf, size_t len, int64_t offset, const std::string& path);
bool truncate(int fd, int64_t len, const std::string& path);
bool sync(int fd, const std::string& path);
// Has the system start putting the file's written data on the disk without
// waiting for it: a hint, so that a later sync finds less to wait for. It
// changes nothing a power cut could keep; its failure is ignored.
void startWriteBack(int fd);
bool rename(const std::string& from, const std::string& to);
// Refuses an existing name (EEXIST): nothing is written over.
bool renameNoReplace(const std::string& from, const std::string& to);
bool link(const std::string& from, const std::string& to);
bool unlink(const std::string& path);
// Removes a temporary file of our own after its work: never refused, its
// failure ignored (a leftover is removed by the next open of its folder).
void removeTemp(const std::string& path);
// Opens read-write when the file and the hook allow it, else read-only;
// *writable says which, and *why (when given) the error that refused
// writing. -1 when it cannot be opened at all.
int openExisting(const std::string& path, bool* writable, int* why = nullptr);
}  // namespace io

// ---- Files ----------------------------------------------------------------------

// What tells one state of a file from another without reading it: the file
// itself (device and inode), its size, its last-write time and the time of
// its inode's last change. Every write and every change of the times moves
// the change time on, and no program can set it back: a file written by
// another program that put its last-write time back is told apart by it.
struct FileIdentity {
    uint64_t dev = 0;
    uint64_t ino = 0;
    int64_t size = -1;
    int64_t mtimeNs = 0;
    int64_t ctimeNs = 0;
    bool operator==(const FileIdentity& o) const
    {
        return dev == o.dev && ino == o.ino && size == o.size && mtimeNs == o.mtimeNs && ctimeNs == o.ctimeNs;
    }
    bool operator!=(const FileIdentity& o) const { return !(*this == o); }
};
// The identity of the file a path names now; false when it cannot be read.
bool pathIdentity(const std::string& path, FileIdentity* out);

class File {
public:
    File() = default;
    ~File();
    File(const File&) = delete;
    File& operator=(const File&) = delete;

    // Opens read-write, or read-only when the file cannot be written (only
    // for EACCES, EROFS or EPERM; any other failure is a failure).
    bool open(const std::string& path);
    // A new file beside target, open read-write: see io::createTemp. path()
    // names it.
    bool createTemp(const std::string& target);
    // False when the close reports an error (a write the system deferred).
    bool close();
    const std::string& path() const { return path_; }
    bool isOpen() const { return fd_ >= 0; }
    bool writable() const { return writable_; }
    // From now on every write is refused (the file is kept as it stands).
    void refuseWrites() { writable_ = false; }
    // Why a write is refused when the file is not writable: the system's
    // words for why it could not be opened for writing ("Permission
    // denied"), or that it is open read-only.
    std::string refusal() const;

    bool readAt(int64_t offset, void* buf, size_t len) const;
    // Reads up to len bytes; returns how many were read (short at end of file), -1 on error.
    long readSome(int64_t offset, void* buf, size_t len) const;
    // needsSync false: a write whose loss a power cut may bring (the next
    // open puts it right) and that therefore asks for no sync of its own;
    // a sync made for other writes takes it along.
    bool writeAt(int64_t offset, const void* buf, size_t len, bool needsSync = true);
    int64_t size() const;
    bool truncate(int64_t len);
    // Puts what was written on the disk. Once a sync of this object failed,
    // every later one fails too: the system may have dropped the writes it
    // could not put down and report the next sync as a success, so only a
    // reopened file is trusted again.
    bool sync();
    // io::startWriteBack of the file; it stays dirty (a sync is still owed).
    void startWriteBack() { io::startWriteBack(fd_); }
    // Something that needs a sync was written or cut since the file was
    // opened or last synced.
    bool dirty() const { return dirty_; }
    // A sync of this object failed: every later one fails too.
    bool syncFailed() const { return syncFailed_; }
    // Counts the writes and cuts made through this object, and its opens.
    uint64_t writes() const { return writes_; }
    // The identity of the open file (fstat); false when it cannot be read.
    bool identity(FileIdentity* out) const;
    // Sets the file's last-write time (a change of its times only: no fault
    // point, nothing recorded). False when it cannot be set.
    bool setLastWrite(int64_t ns);
    // Non-blocking; false when another holder has it. The lock is known to
    // this process (heldByThisProcess) until the file is closed.
    bool lockExclusive();

    // errno of the last failure, as text.
    const std::string& lastError() const { return err_; }

private:
    void setError(const char* what) const;
    int fd_ = -1;
    bool writable_ = false;
    int readOnlyError_ = 0;   // why open() found the file read-only (errno), 0 when it did not
    bool dirty_ = false;
    bool syncFailed_ = false;
    std::string syncError_;   // the system's words for the sync that failed
    uint64_t writes_ = 0;
    bool locked_ = false;         // lockExclusive took the lock
    uint64_t lockedDev_ = 0, lockedIno_ = 0;
    std::string path_;
    mutable std::string err_;
};

// Takes the exclusive lock (flock) on `fd` without waiting for a holder,
// but outlasting another process's look at whether the file is in use,
// which holds a shared lock on it for an instant. False with errno set when
// the lock cannot be had.
bool lockExclusive(int fd);

// Whether the file `path` names is one this process holds through
// File::lockExclusive (a table it has open exclusively). A second open of it
// by this process is refused the lock as another process's would be: the
// lock belongs to the open file, not to the process.
bool heldByThisProcess(const std::string& path);

// Puts the folder holding path on disk (fsync of the folder), so that a
// rename into it lasts. False with errno set when the folder cannot be opened
// or synced (a fault point): the name change it follows is made, but may not
// last a power cut.
bool syncFolder(const std::string& path);

// Names made to last: while on, every new file, rename and link made through
// file4 and the table layer is followed by a sync of its folder. Off at
// start; the log store turns it on with its synced writes.
void setSyncNames(bool on);
bool syncNames();
// syncFolder(path) when names are made to last; true otherwise.
bool syncFolderOfName(const std::string& path);

// Asks the system to back [p, p + len) with huge pages (a hint: nothing
// happens where it cannot).
void adviseHuge(void* p, size_t len);

}  // namespace dbase
