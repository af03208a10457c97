// A failing disk under the built program, for the program-run tests: loaded
// into the program with LD_PRELOAD, it makes every sync (fsync, fdatasync) of
// a file whose path holds TESK_FAILSYNC_NAME fail with EIO, as a disk whose
// writes do not reach it does. What was written stays in the file, as the
// system keeps it after such a failure; other files sync as usual.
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

bool Fails(int fd)
{
    const char* name = std::getenv("TESK_FAILSYNC_NAME");
    return name && *name && PathOf(fd).find(name) != std::string::npos;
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
    if (Fails(fd)) {
        errno = EIO;
        return -1;
    }
    static const auto next = Next<int (*)(int)>("fsync");
    return next(fd);
}

extern "C" int fdatasync(int fd)
{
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
