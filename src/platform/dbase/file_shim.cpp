/*
 * Makes the table layer's file changes with Linux system calls. Most functions in io run in three
 * steps: ask the fault hook, make the call, and tell the record hook once the call has succeeded.
 * File keeps one descriptor on top of them, with the state that decides whether a write is
 * refused, a sync is owed or a sync can still succeed. Locks taken through File::lockExclusive are
 * also entered in a process-wide list under heldMutex, which close() shortens and
 * heldByThisProcess searches. The folder syncs at the end make name changes last.
 */
#include "platform/dbase/file_shim.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <mutex>
#include <utility>
#include <vector>

namespace dbase {

// Both hooks are plain pointers read without a lock, so set them while no other thread is doing
// file work.
IoFaultHook ioFaultHook = nullptr;
IoRecordHook ioRecordHook = nullptr;

namespace {
bool namesLast = false;

// The files this process holds through File::lockExclusive, by device and
// inode (one entry for each lock).
std::mutex heldMutex;
// Built on first use, so it is ready even for calls made during static initialization. Hold
// heldMutex for as long as the returned reference is in use.
std::vector<std::pair<uint64_t, uint64_t>>& heldFiles()
{
    static std::vector<std::pair<uint64_t, uint64_t>> held;
    return held;
}

void record(IoOp op, const std::string& path, int fd, int64_t offset = 0, size_t len = 0,
            const void* data = nullptr, const std::string* target = nullptr)
{
    if (!ioRecordHook)
        return;
    // The call refers to the caller's path, data and target without copying them; a hook that
    // keeps any of these must copy them before it returns.
    IoCall call{op, path, fd, offset, len};
    call.data = data;
    call.target = target;
    ioRecordHook(call);
}
}  // namespace

namespace io {

namespace {

// The hook's decision for one call; 0 lets it run.
inline IoFault ask(IoOp op, const std::string& path, int fd, int64_t offset = 0, size_t len = 0)
{
    if (!ioFaultHook)
        return IoFault();
    return ioFaultHook(IoCall{op, path, fd, offset, len});
}

// Turns the hook's decision into the usual failure form, errno set and true returned. The partial
// count is dropped here, so only writeSome can act out a short write.
inline bool refused(IoOp op, const std::string& path, int fd, int64_t offset = 0, size_t len = 0)
{
    const IoFault f = ask(op, path, fd, offset, len);
    if (f.error == 0)
        return false;
    errno = f.error;
    return true;
}

// Writes len bytes at offset (sequentially when offset < 0), retrying short
// transfers and EINTR.
bool put(int fd, const char* p, size_t len, int64_t offset)
{
    // Counts the bytes already down. With len 10 and a first transfer of 4, the next round asks
    // for 6 bytes from p + 4, at offset + 4 when an offset was given.
    size_t done = 0;
    while (done < len) {
        ssize_t n = offset < 0 ? ::write(fd, p + done, len - done)
                               : ::pwrite(fd, p + done, len - done, off_t(offset + int64_t(done)));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        // A transfer of 0 bytes sets no errno and would keep the loop turning forever, so it
        // becomes EIO.
        if (n == 0) {
            errno = EIO;
            return false;
        }
        done += size_t(n);
    }
    return true;
}

// put() with the bytes told to the record hook (a sequential write at the
// offset it starts from).
bool putRecorded(int fd, const char* p, size_t len, int64_t offset, const std::string& path)
{
    // A sequential write moves the file position, so its start has to be read before put().
    // Without a record hook nobody needs it and the extra lseek is spared.
    const int64_t at = offset >= 0 || !ioRecordHook ? offset : int64_t(::lseek(fd, 0, SEEK_CUR));
    const bool ok = put(fd, p, len, offset);
    if (ok)
        record(IoOp::Write, path, fd, at, len, p);
    return ok;
}

bool writeSome(int fd, const void* buf, size_t len, int64_t offset, const std::string& path)
{
    const char* p = static_cast<const char*>(buf);
    const IoFault f = ask(IoOp::Write, path, fd, offset, len);
    // With len 100 and partial 30, 30 bytes are written and recorded, then the call fails. A
    // partial above len is cut to len, so nothing beyond the buffer is read.
    if (f.error != 0) {
        // A short write: part of the bytes land, then the call fails.
        if (f.partial > 0)
            putRecorded(fd, p, f.partial < len ? f.partial : len, offset, path);
        // Set last, because the partial write's own system calls may have changed errno.
        errno = f.error;
        return false;
    }
    return putRecorded(fd, p, len, offset, path);
}

}  // namespace

int createTemp(const std::string& target, std::string* tempPath)
{
    std::string tmpl = target + ".tmpXXXXXX";
    // The hook sees the name with its X's still in place, as the real one does not exist yet; the
    // record below gets the real one.
    if (refused(IoOp::Create, tmpl, -1))
        return -1;
    // mkostemp overwrites the X's in place, so it needs a writable copy ending in a null.
    std::vector<char> buf(tmpl.begin(), tmpl.end());
    buf.push_back('\0');
    int fd = mkostemp(buf.data(), O_CLOEXEC);
    if (fd < 0)
        return -1;
    *tempPath = buf.data();
    // The umask can only be read by setting it, so it is put back at once. mkostemp creates the
    // file with mode 0600; under a umask of 022 the fchmod gives it 0644.
    mode_t mask = umask(0);
    umask(mask);
    fchmod(fd, 0666 & ~mask);
    record(IoOp::Create, *tempPath, fd);
    return fd;
}

bool writeAll(int fd, const void* buf, size_t len, const std::string& path)
{
    return writeSome(fd, buf, len, -1, path);
}

bool pwriteAll(int fd, const void* buf, size_t len, int64_t offset, const std::string& path)
{
    // A negative offset would mean a sequential write to writeSome, so it is raised to 0 here.
    return writeSome(fd, buf, len, offset < 0 ? 0 : offset, path);
}

bool truncate(int fd, int64_t len, const std::string& path)
{
    if (refused(IoOp::Truncate, path, fd, len))
        return false;
    if (::ftruncate(fd, off_t(len)) != 0)
        return false;
    record(IoOp::Truncate, path, fd, len);
    return true;
}

// The file's data and what is needed to read it back (its size) reach the
// disk; its times need not.
bool sync(int fd, const std::string& path)
{
    if (refused(IoOp::Sync, path, fd))
        return false;
    if (::fdatasync(fd) != 0)
        return false;
    record(IoOp::Sync, path, fd);
    return true;
}

void startWriteBack(int fd)
{
    // Offset 0 with length 0 covers the file from its start to its end.
    if (fd >= 0)
        (void)::sync_file_range(fd, 0, 0, SYNC_FILE_RANGE_WRITE);
}

bool rename(const std::string& from, const std::string& to)
{
    if (refused(IoOp::Rename, from, -1))
        return false;
    if (::rename(from.c_str(), to.c_str()) != 0)
        return false;
    record(IoOp::Rename, from, -1, 0, 0, nullptr, &to);
    return true;
}

bool renameNoReplace(const std::string& from, const std::string& to)
{
    // The hook is asked once, as a Rename, even when the work ends up being done by link() and a
    // removal.
    if (refused(IoOp::Rename, from, -1))
        return false;
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) {
        record(IoOp::Rename, from, -1, 0, 0, nullptr, &to);
        return true;
    }
    // Only these two errors lead to the fallback. Others, such as EEXIST for a name already taken,
    // are the answer itself.
    if (errno != EINVAL && errno != ENOSYS)
        return false;
    // A file system without the flag: link() refuses an existing name too.
    if (::link(from.c_str(), to.c_str()) != 0)
        return false;
    // Recorded as the steps really made, a link and then a removal: between them the file has both
    // names.
    record(IoOp::Link, from, -1, 0, 0, nullptr, &to);
    removeTemp(from);
    return true;
}

bool link(const std::string& from, const std::string& to)
{
    if (refused(IoOp::Link, from, -1))
        return false;
    if (::link(from.c_str(), to.c_str()) != 0)
        return false;
    record(IoOp::Link, from, -1, 0, 0, nullptr, &to);
    return true;
}

bool unlink(const std::string& path)
{
    if (refused(IoOp::Remove, path, -1))
        return false;
    if (::unlink(path.c_str()) != 0)
        return false;
    record(IoOp::Remove, path, -1);
    return true;
}

void removeTemp(const std::string& path)
{
    if (::unlink(path.c_str()) == 0)
        record(IoOp::Remove, path, -1);
}

int openExisting(const std::string& path, bool* writable, int* why)
{
    int fd = -1;
    // A refusal by the hook takes the same path as one by the system: EROFS from the hook also
    // ends in a read-only open.
    const IoFault f = ask(IoOp::OpenWrite, path, -1);
    if (f.error == 0)
        fd = ::open(path.c_str(), O_RDWR | O_CLOEXEC);
    else
        errno = f.error;
    *writable = fd >= 0;
    // Read before the second open below, which may change errno.
    if (why)
        *why = fd >= 0 ? 0 : errno;
    if (fd >= 0)
        record(IoOp::OpenWrite, path, fd);
    // Only a refusal of writing is worth a second try; with ENOENT, for instance, the result stays
    // -1.
    if (fd < 0 && (errno == EACCES || errno == EROFS || errno == EPERM))
        fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    return fd;
}

}  // namespace io

File::~File() { close(); }

// Reads errno, so call it straight after the failure, before any call that may change errno. err_
// is mutable so that const readers can report too.
void File::setError(const char* what) const
{
    err_ = std::string(what) + ": " + std::strerror(errno);
}

bool File::open(const std::string& path)
{
    close();
    ++writes_;   // another file (or the same again) counts as a change
    path_ = path;
    fd_ = io::openExisting(path, &writable_, &readOnlyError_);
    if (fd_ < 0) {
        setError("open");
        return false;
    }
    struct stat st;
    // Only regular files are accepted; a device or a pipe is turned away with the same words as a
    // folder.
    if (fstat(fd_, &st) != 0 || !S_ISREG(st.st_mode)) {
        errno = EISDIR;
        setError("open");
        close();
        return false;
    }
    return true;
}

bool File::createTemp(const std::string& target)
{
    close();
    fd_ = io::createTemp(target, &path_);
    if (fd_ < 0) {
        // io::createTemp fills in the name only on success, so without this path_ would still name
        // the previous file.
        path_ = target;
        setError("create");
        return false;
    }
    writable_ = true;
    return true;
}

bool File::close()
{
    bool ok = true;
    if (locked_) {
        const std::lock_guard<std::mutex> guard(heldMutex);
        auto& held = heldFiles();
        // Looked up by the device and inode noted when the lock was taken, so a rename since then
        // does not matter. The entry goes before ::close gives up the lock.
        const auto it = std::find(held.begin(), held.end(), std::make_pair(lockedDev_, lockedIno_));
        if (it != held.end())
            held.erase(it);
        locked_ = false;
    }
    if (fd_ >= 0 && ::close(fd_) != 0) {
        setError("close");
        ok = false;
    }
    // Reset even when ::close failed: Linux has released the descriptor by then, and a second
    // close could hit another file's. path_, err_ and writes_ are kept, so the error can still be
    // read.
    fd_ = -1;
    writable_ = false;
    readOnlyError_ = 0;
    dirty_ = false;
    syncFailed_ = false;
    return ok;
}

std::string File::refusal() const
{
    // A file the system would not open for writing is named by why not.
    return readOnlyError_ ? std::strerror(readOnlyError_) : "the file is open read-only";
}

long File::readSome(int64_t offset, void* buf, size_t len) const
{
    size_t done = 0;
    char* p = static_cast<char*>(buf);
    while (done < len) {
        ssize_t n = ::pread(fd_, p + done, len - done, off_t(offset + int64_t(done)));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            setError("read");
            return -1;
        }
        // End of file, not an error: 20 bytes asked at offset 90 of a 100-byte file return 10.
        if (n == 0)
            break;
        done += size_t(n);
    }
    return long(done);
}

bool File::readAt(int64_t offset, void* buf, size_t len) const
{
    long n = readSome(offset, buf, len);
    if (n < 0)
        return false;
    // A short read sets no errno, so it gets its own text instead of going through setError.
    if (size_t(n) != len) {
        err_ = "read: unexpected end of file";
        return false;
    }
    return true;
}

bool File::writeAt(int64_t offset, const void* buf, size_t len, bool needsSync)
{
    if (!writable_) {
        err_ = "write: " + refusal();
        return false;
    }
    // Counted and marked before the write, because one that fails may still have put some bytes
    // down. needsSync false leaves dirty_ as it was, so a sync already owed stays owed.
    ++writes_;
    if (needsSync)
        dirty_ = true;
    if (!io::pwriteAll(fd_, buf, len, offset, path_)) {
        setError("write");
        return false;
    }
    return true;
}

int64_t File::size() const
{
    struct stat st;
    if (fstat(fd_, &st) != 0) {
        setError("stat");
        return -1;
    }
    return int64_t(st.st_size);
}

bool File::truncate(int64_t len)
{
    if (!writable_) {
        err_ = "truncate: " + refusal();
        return false;
    }
    dirty_ = true;
    ++writes_;
    if (!io::truncate(fd_, len, path_)) {
        setError("truncate");
        return false;
    }
    return true;
}

namespace {

void identityOf(const struct stat& st, FileIdentity* out)
{
    out->dev = uint64_t(st.st_dev);
    out->ino = uint64_t(st.st_ino);
    out->size = int64_t(st.st_size);
    // Seconds and nanoseconds become one number: 5 s and 7 ns give 5000000007.
    out->mtimeNs = int64_t(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    out->ctimeNs = int64_t(st.st_ctim.tv_sec) * 1000000000 + st.st_ctim.tv_nsec;
}

}  // namespace

bool File::identity(FileIdentity* out) const
{
    struct stat st;
    if (fd_ < 0 || fstat(fd_, &st) != 0) {
        setError("stat");
        return false;
    }
    identityOf(st, out);
    return true;
}

bool File::setLastWrite(int64_t ns)
{
    struct timespec times[2];
    times[0].tv_sec = 0;
    // Leaves the access time alone. For the write time, an ns of 1500000000 splits into 1 s and
    // 500000000 ns.
    times[0].tv_nsec = UTIME_OMIT;
    times[1].tv_sec = time_t(ns / 1000000000);
    times[1].tv_nsec = long(ns % 1000000000);
    if (fd_ < 0 || futimens(fd_, times) != 0) {
        setError("set time");
        return false;
    }
    return true;
}

bool pathIdentity(const std::string& path, FileIdentity* out)
{
    struct stat st;
    if (::stat(path.c_str(), &st) != 0)
        return false;
    identityOf(st, out);
    return true;
}

bool File::sync()
{
    // Only close() clears this, and open() and createTemp() go through it.
    if (syncFailed_) {
        // Named by the error of the sync that failed, which this one repeats.
        err_ = "fsync: " + syncError_ +
               " (in an earlier sync of the file; what was written may not be on the disk)";
        errno = EIO;
        return false;
    }
    if (!io::sync(fd_, path_)) {
        // Kept apart from err_, which any later failure overwrites. dirty_ stays set on this path,
        // since the sync is still owed.
        syncError_ = std::strerror(errno);
        setError("fsync");
        syncFailed_ = true;
        return false;
    }
    dirty_ = false;
    return true;
}

bool lockExclusive(int fd)
{
    // A holder's lock outlasts the short wait; a look (file4::heldElsewhere)
    // does not.
    constexpr int Tries = 50;
    constexpr useconds_t Pause = 2000;
    // The 50th failed try returns false, so there are at most 49 pauses of 2 ms, about 98 ms in
    // all. An error other than EWOULDBLOCK ends the loop at once.
    for (int tries = 1; ::flock(fd, LOCK_EX | LOCK_NB) != 0; ++tries) {
        if (errno != EWOULDBLOCK || tries == Tries)
            return false;
        ::usleep(Pause);
    }
    return true;
}

bool File::lockExclusive()
{
    if (!dbase::lockExclusive(fd_)) {
        setError("lock");
        return false;
    }
    struct stat st;
    // flock succeeds again on a descriptor that already holds the lock; the test of locked_ keeps
    // a repeated call from adding a second entry, as close() erases just one.
    if (!locked_ && fstat(fd_, &st) == 0) {
        locked_ = true;
        lockedDev_ = uint64_t(st.st_dev);
        lockedIno_ = uint64_t(st.st_ino);
        const std::lock_guard<std::mutex> guard(heldMutex);
        heldFiles().emplace_back(lockedDev_, lockedIno_);
    }
    return true;
}

bool heldByThisProcess(const std::string& path)
{
    struct stat st;
    if (::stat(path.c_str(), &st) != 0)
        return false;
    const std::lock_guard<std::mutex> guard(heldMutex);
    const auto& held = heldFiles();
    // Compares device and inode, not names, so a symbolic or hard link to a held file is found
    // too.
    return std::find(held.begin(), held.end(), std::make_pair(uint64_t(st.st_dev), uint64_t(st.st_ino))) !=
           held.end();
}

bool syncFolder(const std::string& path)
{
    const size_t slash = path.find_last_of('/');
    // "data/a.dbf" gives the folder "data/" and the hook's name "data"; a bare "a.dbf" gives "."
    // for both. Keeping the slash lets "/a.dbf" open the root folder.
    const std::string folder = slash == std::string::npos ? "." : path.substr(0, slash + 1);
    const std::string named = slash == std::string::npos ? std::string(".") : path.substr(0, slash);
    // A file system that cannot sync a folder at all says so with EINVAL
    // (or ENOTSUP, ENOSYS): there is nothing more to put down there, and a
    // step failed for it could never succeed on that disk. Any other error
    // fails the sync.
    const auto cannotSyncFolders = [](int error) { return error == EINVAL || error == ENOTSUP || error == ENOSYS; };
    // The hook's error is judged like a real one: EINVAL from it still returns true, EIO returns
    // false.
    const IoFault refused = io::ask(IoOp::SyncFolder, named, -1);
    if (refused.error != 0) {
        errno = refused.error;
        return cannotSyncFolders(refused.error);
    }
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool ok = ::fsync(fd) == 0;
    // ::close and the record hook may change errno, which both the caller and the last test need
    // from the fsync.
    const int saved = errno;
    ::close(fd);
    if (ok)
        record(IoOp::SyncFolder, named, -1);
    errno = saved;
    return ok || cannotSyncFolders(saved);
}

void setSyncNames(bool on) { namesLast = on; }

bool syncNames() { return namesLast; }

bool syncFolderOfName(const std::string& path)
{
    // While the switch is off this returns true without touching the disk, so a caller can treat
    // false as a failed sync in either mode.
    return !namesLast || syncFolder(path);
}

void adviseHuge(void* p, size_t len)
{
#ifdef MADV_HUGEPAGE
    ::madvise(p, len, MADV_HUGEPAGE);
#else
    (void)p;
    (void)len;
#endif
}

}  // namespace dbase
