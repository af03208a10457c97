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
// succeeds), as for a file whose rights were taken back.
// open and open64 are both defined here, under their own names.
#undef _FILE_OFFSET_BITS
#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdarg>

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
    if ((flags & O_ACCMODE) == O_RDONLY || !path)
        return false;
    const char* name = std::getenv("TESK_FAILOPEN_NAME");
    const char* when = std::getenv("TESK_FAILOPEN_SWITCH");
    return name && *name && when && *when && std::strstr(path, name) && access(when, F_OK) == 0;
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
    if (WriteRefused(path, flags)) {
        errno = EACCES;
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
    if (WriteRefused(path, flags)) {
        errno = EACCES;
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
    if (WriteRefused(path, flags)) {
        errno = EACCES;
        return -1;
    }
    static const auto next = Next<int (*)(int, const char*, int, ...)>("openat");
    return next(dir, path, flags, mode);
}
