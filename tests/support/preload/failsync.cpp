// A failing disk under the built program, for the program-run tests: loaded
// into the program with LD_PRELOAD, it makes every sync (fsync, fdatasync) of
// a file whose path holds TESK_FAILSYNC_NAME fail with EIO, as a disk whose
// writes do not reach it does. What was written stays in the file, as the
// system keeps it after such a failure; other files sync as usual.
//
// With TESK_FAILSYNC_AT naming a file, only one sync fails: the syncs of the
// named files are counted, the count so far is written to that file with
// ".count" added, and the sync whose number the file itself holds fails (none
// while it holds none). A test reads the count when the program waits for
// it, and names the sync a step to come makes.
//
// A slow disk: with TESK_SYNCGATE naming a file, every sync of a file whose
// path holds TESK_SYNCGATE_NAME waits while that file exists, as a slow stick
// or network folder keeps a program in its sync; the file with ".waiting"
// added exists while a sync waits. A test makes the file, sees the program
// wait in a sync, does what it tests meanwhile and removes the file.
//
// It also takes back the right to write a file: while the file that
// TESK_FAILOPEN_SWITCH names exists, an open for writing of a file whose
// path holds TESK_FAILOPEN_NAME fails with EACCES (an open for reading
// succeeds), as for a file whose rights were taken back; with
// TESK_FAILOPEN_ERRNO=EPERM it fails with EPERM instead, as for a file made
// unchangeable (chattr +i).
//
// It takes back the right to read a file too: every open of the file that
// TESK_NOREAD_FILE names (known by its device and inode, whatever name a
// call gives it) fails with EACCES, as for another user's file of mode
// 0600; the file is still seen by stat and listed in its folder.
//
// And it fills the disk: while the file that TESK_FAILWRITE_SWITCH names
// exists, a write (write, pwrite, writev, pwritev) that would make a file
// whose path holds TESK_FAILWRITE_NAME longer fails with ENOSPC, as on a
// disk with no room left; writes within a file's length, reads, and cutting
// a file shorter go on as usual.
//
// A drive that cannot be read: while the file that TESK_FAILREAD_SWITCH
// names exists, a read (read, pread, readv, preadv) of a file whose path
// holds TESK_FAILREAD_NAME fails with EIO; writes go on as usual.
//
// A file the program's user may not read: with TESK_FAILOPEN_READS=1 the
// refused opens of TESK_FAILOPEN_NAME (while its switch file exists) are
// opens for reading too, through fopen as well, as for another user's file
// of mode 0600; the file is still seen in its folder.
// open and open64 are both defined here, under their own names.
#undef _FILE_OFFSET_BITS
#include <dlfcn.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/uio.h>
#include <unistd.h>

#include <cstdarg>
#include <cstdio>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>

namespace {

// The path an open descriptor names ("" when it cannot be read).
std::string PathOf(int fd)
{
    const std::string link = "/proc/self/fd/" + std::to_string(fd);
    std::string path(256, '\0');
    for (;;) {
        const ssize_t n = readlink(link.c_str(), &path[0], path.size());
        if (n < 0)
            return std::string();
        if (size_t(n) < path.size()) {
            path.resize(size_t(n));
            return path;
        }
        path.resize(path.size() * 2);
    }
}

// The whole text of a small file ("" when it cannot be read), through the
// system calls themselves.
std::string ReadSmall(const std::string& path)
{
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return std::string();
    char buf[64];
    const ssize_t n = read(fd, buf, sizeof buf);
    close(fd);
    return n > 0 ? std::string(buf, size_t(n)) : std::string();
}

void WriteSmall(const std::string& path, const std::string& text)
{
    const std::string part = path + ".part";
    const int fd = open(part.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0)
        return;
    const ssize_t n = write(fd, text.data(), text.size());
    close(fd);
    if (n == ssize_t(text.size()))
        rename(part.c_str(), path.c_str());
}

bool Fails(int fd)
{
    const char* name = std::getenv("TESK_FAILSYNC_NAME");
    if (!name || !*name || PathOf(fd).find(name) == std::string::npos)
        return false;
    const char* at = std::getenv("TESK_FAILSYNC_AT");
    if (!at || !*at)
        return true;
    static std::mutex lock;
    static long count = 0;
    const std::lock_guard<std::mutex> hold(lock);
    ++count;
    WriteSmall(std::string(at) + ".count", std::to_string(count));
    const std::string wanted = ReadSmall(at);
    return !wanted.empty() && std::strtol(wanted.c_str(), nullptr, 10) == count;
}

void WaitAtGate(int fd)
{
    const char* gate = std::getenv("TESK_SYNCGATE");
    const char* name = std::getenv("TESK_SYNCGATE_NAME");
    if (!gate || !*gate || !name || !*name || access(gate, F_OK) != 0 ||
        PathOf(fd).find(name) == std::string::npos)
        return;
    const std::string waiting = std::string(gate) + ".waiting";
    WriteSmall(waiting, "1");
    while (access(gate, F_OK) == 0)
        usleep(5000);
    unlink(waiting.c_str());
}

template <class Call>
Call Next(const char* symbol)
{
    return reinterpret_cast<Call>(dlsym(RTLD_NEXT, symbol));
}

bool WriteRefused(const char* path, int flags)
{
    if (!path)
        return false;
    if ((flags & O_ACCMODE) == O_RDONLY) {
        const char* reads = std::getenv("TESK_FAILOPEN_READS");
        if (!reads || std::strcmp(reads, "1") != 0)
            return false;
    }
    const char* name = std::getenv("TESK_FAILOPEN_NAME");
    const char* when = std::getenv("TESK_FAILOPEN_SWITCH");
    return name && *name && when && *when && std::strstr(path, name) && access(when, F_OK) == 0;
}

// The open flags of an fopen mode ("r", "rb", "r+", "w", "a" ...).
int FlagsOfMode(const char* mode)
{
    if (!mode || !*mode)
        return O_RDONLY;
    const bool plus = std::strchr(mode, '+') != nullptr;
    return mode[0] == 'r' && !plus ? O_RDONLY : plus ? O_RDWR : O_WRONLY;
}

// A read of a descriptor that the unreadable drive refuses.
bool ReadFails(int fd)
{
    const char* name = std::getenv("TESK_FAILREAD_NAME");
    const char* when = std::getenv("TESK_FAILREAD_SWITCH");
    return name && *name && when && *when && access(when, F_OK) == 0 &&
           PathOf(fd).find(name) != std::string::npos;
}

// An open of the file whose reading is refused, in any mode.
bool ReadRefused(int dir, const char* path)
{
    const char* named = std::getenv("TESK_NOREAD_FILE");
    if (!named || !*named || !path)
        return false;
    struct stat no {}, st {};
    return ::stat(named, &no) == 0 && ::fstatat(dir, path, &st, 0) == 0 && st.st_dev == no.st_dev &&
           st.st_ino == no.st_ino;
}

// The error a refused open gives.
int RefusalError()
{
    const char* e = std::getenv("TESK_FAILOPEN_ERRNO");
    return e && std::strcmp(e, "EPERM") == 0 ? EPERM : EACCES;
}

// A write of len bytes at offset (-1: the file's current offset) that the
// full disk refuses: one that would make the file longer.
bool DiskFull(int fd, off64_t offset, size_t len)
{
    const char* name = std::getenv("TESK_FAILWRITE_NAME");
    const char* when = std::getenv("TESK_FAILWRITE_SWITCH");
    if (!name || !*name || !when || !*when || access(when, F_OK) != 0 ||
        PathOf(fd).find(name) == std::string::npos)
        return false;
    struct stat64 st {};
    if (fstat64(fd, &st) != 0)
        return false;
    if (offset < 0) {
        const int flags = fcntl(fd, F_GETFL);
        offset = flags >= 0 && (flags & O_APPEND) ? st.st_size : lseek64(fd, 0, SEEK_CUR);
    }
    return offset >= 0 && offset + off64_t(len) > st.st_size;
}

size_t Total(const struct iovec* iov, int count)
{
    size_t n = 0;
    for (int i = 0; i < count; ++i)
        n += iov[i].iov_len;
    return n;
}

// The mode argument, which the caller passes when it may create the file.
mode_t ModeOf(int flags, va_list args)
{
    return (flags & (O_CREAT | O_TMPFILE)) ? mode_t(va_arg(args, int)) : 0;
}

}  // namespace

extern "C" int fsync(int fd)
{
    WaitAtGate(fd);
    if (Fails(fd)) {
        errno = EIO;
        return -1;
    }
    static const auto next = Next<int (*)(int)>("fsync");
    return next(fd);
}

extern "C" int fdatasync(int fd)
{
    WaitAtGate(fd);
    if (Fails(fd)) {
        errno = EIO;
        return -1;
    }
    static const auto next = Next<int (*)(int)>("fdatasync");
    return next(fd);
}

extern "C" int open(const char* path, int flags, ...)
{
    va_list args;
    va_start(args, flags);
    const mode_t mode = ModeOf(flags, args);
    va_end(args);
    if (ReadRefused(AT_FDCWD, path)) {
        errno = EACCES;
        return -1;
    }
    if (WriteRefused(path, flags)) {
        errno = RefusalError();
        return -1;
    }
    static const auto next = Next<int (*)(const char*, int, ...)>("open");
    return next(path, flags, mode);
}

extern "C" int open64(const char* path, int flags, ...)
{
    va_list args;
    va_start(args, flags);
    const mode_t mode = ModeOf(flags, args);
    va_end(args);
    if (ReadRefused(AT_FDCWD, path)) {
        errno = EACCES;
        return -1;
    }
    if (WriteRefused(path, flags)) {
        errno = RefusalError();
        return -1;
    }
    static const auto next = Next<int (*)(const char*, int, ...)>("open64");
    return next(path, flags, mode);
}

extern "C" int openat(int dir, const char* path, int flags, ...)
{
    va_list args;
    va_start(args, flags);
    const mode_t mode = ModeOf(flags, args);
    va_end(args);
    if (ReadRefused(dir, path)) {
        errno = EACCES;
        return -1;
    }
    if (WriteRefused(path, flags)) {
        errno = RefusalError();
        return -1;
    }
    static const auto next = Next<int (*)(int, const char*, int, ...)>("openat");
    return next(dir, path, flags, mode);
}

extern "C" ssize_t write(int fd, const void* buf, size_t len)
{
    if (len > 0 && DiskFull(fd, -1, len)) {
        errno = ENOSPC;
        return -1;
    }
    static const auto next = Next<ssize_t (*)(int, const void*, size_t)>("write");
    return next(fd, buf, len);
}

extern "C" ssize_t pwrite(int fd, const void* buf, size_t len, off_t offset)
{
    if (len > 0 && DiskFull(fd, offset, len)) {
        errno = ENOSPC;
        return -1;
    }
    static const auto next = Next<ssize_t (*)(int, const void*, size_t, off_t)>("pwrite");
    return next(fd, buf, len, offset);
}

extern "C" ssize_t pwrite64(int fd, const void* buf, size_t len, off64_t offset)
{
    if (len > 0 && DiskFull(fd, offset, len)) {
        errno = ENOSPC;
        return -1;
    }
    static const auto next = Next<ssize_t (*)(int, const void*, size_t, off64_t)>("pwrite64");
    return next(fd, buf, len, offset);
}

extern "C" ssize_t writev(int fd, const struct iovec* iov, int count)
{
    if (count > 0 && DiskFull(fd, -1, Total(iov, count))) {
        errno = ENOSPC;
        return -1;
    }
    static const auto next = Next<ssize_t (*)(int, const struct iovec*, int)>("writev");
    return next(fd, iov, count);
}

extern "C" ssize_t pwritev(int fd, const struct iovec* iov, int count, off_t offset)
{
    if (count > 0 && DiskFull(fd, offset, Total(iov, count))) {
        errno = ENOSPC;
        return -1;
    }
    static const auto next = Next<ssize_t (*)(int, const struct iovec*, int, off_t)>("pwritev");
    return next(fd, iov, count, offset);
}

extern "C" FILE* fopen(const char* path, const char* mode)
{
    if (ReadRefused(AT_FDCWD, path)) {
        errno = EACCES;
        return nullptr;
    }
    if (WriteRefused(path, FlagsOfMode(mode))) {
        errno = RefusalError();
        return nullptr;
    }
    static const auto next = Next<FILE* (*)(const char*, const char*)>("fopen");
    return next(path, mode);
}

extern "C" FILE* fopen64(const char* path, const char* mode)
{
    if (ReadRefused(AT_FDCWD, path)) {
        errno = EACCES;
        return nullptr;
    }
    if (WriteRefused(path, FlagsOfMode(mode))) {
        errno = RefusalError();
        return nullptr;
    }
    static const auto next = Next<FILE* (*)(const char*, const char*)>("fopen64");
    return next(path, mode);
}

extern "C" ssize_t read(int fd, void* buf, size_t len)
{
    if (len > 0 && ReadFails(fd)) {
        errno = EIO;
        return -1;
    }
    static const auto next = Next<ssize_t (*)(int, void*, size_t)>("read");
    return next(fd, buf, len);
}

extern "C" ssize_t pread(int fd, void* buf, size_t len, off_t offset)
{
    if (len > 0 && ReadFails(fd)) {
        errno = EIO;
        return -1;
    }
    static const auto next = Next<ssize_t (*)(int, void*, size_t, off_t)>("pread");
    return next(fd, buf, len, offset);
}

extern "C" ssize_t pread64(int fd, void* buf, size_t len, off64_t offset)
{
    if (len > 0 && ReadFails(fd)) {
        errno = EIO;
        return -1;
    }
    static const auto next = Next<ssize_t (*)(int, void*, size_t, off64_t)>("pread64");
    return next(fd, buf, len, offset);
}

extern "C" ssize_t readv(int fd, const struct iovec* iov, int count)
{
    if (count > 0 && ReadFails(fd)) {
        errno = EIO;
        return -1;
    }
    static const auto next = Next<ssize_t (*)(int, const struct iovec*, int)>("readv");
    return next(fd, iov, count);
}

extern "C" ssize_t preadv(int fd, const struct iovec* iov, int count, off_t offset)
{
    if (count > 0 && ReadFails(fd)) {
        errno = EIO;
        return -1;
    }
    static const auto next = Next<ssize_t (*)(int, const struct iovec*, int, off_t)>("preadv");
    return next(fd, iov, count, offset);
}
