// A failing disk under the built program, for the program-run tests: loaded
// into the program with LD_PRELOAD, it makes every sync (fsync, fdatasync) of
// a file whose path holds TESK_FAILSYNC_NAME fail with EIO, as a disk whose
// writes do not reach it does. What was written stays in the file, as the
// system keeps it after such a failure; other files sync as usual.
#include <dlfcn.h>
#include <unistd.h>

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
