// A folder the program's user may not write, for the program-run tests that
// run as root (which writes anyway): loaded into the program with
// LD_PRELOAD, it makes the folder TESK_NOWRITE_FOLDER behave as one of
// another user's, mode 0755 with files of mode 0644. Every call that would
// make, remove or rename a name there fails with EACCES, and so does every
// open of one of its files for writing; its files are read as usual. The
// folder is known by its device and inode, whatever name a call gives it.
// The calls are defined under their own names, not the ones the headers'
// 64-bit or checked forms would give them.
#undef _FORTIFY_SOURCE
#undef _FILE_OFFSET_BITS
#include <dlfcn.h>
#include <fcntl.h>
#include <stdarg.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

template <class Call>
Call Next(const char* symbol)
{
    return reinterpret_cast<Call>(dlsym(RTLD_NEXT, symbol));
}

// Whether the folder that `path` (relative to dirfd) names, itself or as
// the folder holding it, is the unwritable one.
bool IsTheFolder(int dirfd, const std::string& folder)
{
    const char* named = std::getenv("TESK_NOWRITE_FOLDER");
    if (!named || !*named)
        return false;
    struct stat no {}, st {};
    return ::stat(named, &no) == 0 && ::fstatat(dirfd, folder.c_str(), &st, 0) == 0 && st.st_dev == no.st_dev &&
           st.st_ino == no.st_ino;
}

// Whether `path` (relative to dirfd) names an entry of the unwritable folder.
bool InFolder(int dirfd, const char* path)
{
    if (!path || !*path)
        return false;
    std::string p(path);
    while (p.size() > 1 && p.back() == '/')
        p.pop_back();
    const size_t slash = p.find_last_of('/');
    const std::string parent = slash == std::string::npos ? std::string(".") : slash == 0 ? "/" : p.substr(0, slash);
    return IsTheFolder(dirfd, parent);
}

bool Exists(int dirfd, const char* path)
{
    struct stat st {};
    return ::fstatat(dirfd, path, &st, 0) == 0;
}

// An open the folder refuses: a file made there, or one of its files opened
// for writing or cut short.
bool RefusedOpen(int dirfd, const char* path, int flags)
{
    if ((flags & O_TMPFILE) == O_TMPFILE)
        return path && IsTheFolder(dirfd, path);
    if (!InFolder(dirfd, path))
        return false;
    if ((flags & O_CREAT) && !Exists(dirfd, path))
        return true;
    return (flags & O_ACCMODE) != O_RDONLY || (flags & O_TRUNC);
}

int Refuse()
{
    errno = EACCES;
    return -1;
}

bool NeedsMode(int flags)
{
    return (flags & O_CREAT) || (flags & O_TMPFILE) == O_TMPFILE;
}

}  // namespace

extern "C" {

int open(const char* path, int flags, ...)
{
    mode_t mode = 0;
    if (NeedsMode(flags)) {
        va_list ap;
        va_start(ap, flags);
        mode = va_arg(ap, mode_t);
        va_end(ap);
    }
    if (RefusedOpen(AT_FDCWD, path, flags))
        return Refuse();
    static const auto next = Next<int (*)(const char*, int, ...)>("open");
    return next(path, flags, mode);
}

int open64(const char* path, int flags, ...)
{
    mode_t mode = 0;
    if (NeedsMode(flags)) {
        va_list ap;
        va_start(ap, flags);
        mode = va_arg(ap, mode_t);
        va_end(ap);
    }
    if (RefusedOpen(AT_FDCWD, path, flags))
        return Refuse();
    static const auto next = Next<int (*)(const char*, int, ...)>("open64");
    return next(path, flags, mode);
}

int openat(int dirfd, const char* path, int flags, ...)
{
    mode_t mode = 0;
    if (NeedsMode(flags)) {
        va_list ap;
        va_start(ap, flags);
        mode = va_arg(ap, mode_t);
        va_end(ap);
    }
    if (RefusedOpen(dirfd, path, flags))
        return Refuse();
    static const auto next = Next<int (*)(int, const char*, int, ...)>("openat");
    return next(dirfd, path, flags, mode);
}

int openat64(int dirfd, const char* path, int flags, ...)
{
    mode_t mode = 0;
    if (NeedsMode(flags)) {
        va_list ap;
        va_start(ap, flags);
        mode = va_arg(ap, mode_t);
        va_end(ap);
    }
    if (RefusedOpen(dirfd, path, flags))
        return Refuse();
    static const auto next = Next<int (*)(int, const char*, int, ...)>("openat64");
    return next(dirfd, path, flags, mode);
}

// The checked opens a build with _FORTIFY_SOURCE calls when it cannot see
// the flags.
int __open_2(const char* path, int flags)
{
    if (RefusedOpen(AT_FDCWD, path, flags))
        return Refuse();
    static const auto next = Next<int (*)(const char*, int)>("__open_2");
    return next(path, flags);
}

int __open64_2(const char* path, int flags)
{
    if (RefusedOpen(AT_FDCWD, path, flags))
        return Refuse();
    static const auto next = Next<int (*)(const char*, int)>("__open64_2");
    return next(path, flags);
}

int __openat_2(int dirfd, const char* path, int flags)
{
    if (RefusedOpen(dirfd, path, flags))
        return Refuse();
    static const auto next = Next<int (*)(int, const char*, int)>("__openat_2");
    return next(dirfd, path, flags);
}

int __openat64_2(int dirfd, const char* path, int flags)
{
    if (RefusedOpen(dirfd, path, flags))
        return Refuse();
    static const auto next = Next<int (*)(int, const char*, int)>("__openat64_2");
    return next(dirfd, path, flags);
}

int creat(const char* path, mode_t mode)
{
    if (RefusedOpen(AT_FDCWD, path, O_CREAT | O_WRONLY | O_TRUNC))
        return Refuse();
    static const auto next = Next<int (*)(const char*, mode_t)>("creat");
    return next(path, mode);
}

int creat64(const char* path, mode_t mode)
{
    if (RefusedOpen(AT_FDCWD, path, O_CREAT | O_WRONLY | O_TRUNC))
        return Refuse();
    static const auto next = Next<int (*)(const char*, mode_t)>("creat64");
    return next(path, mode);
}

FILE* fopen(const char* path, const char* mode)
{
    if (mode && std::strpbrk(mode, "wa+") && InFolder(AT_FDCWD, path)) {
        errno = EACCES;
        return nullptr;
    }
    static const auto next = Next<FILE* (*)(const char*, const char*)>("fopen");
    return next(path, mode);
}

FILE* fopen64(const char* path, const char* mode)
{
    if (mode && std::strpbrk(mode, "wa+") && InFolder(AT_FDCWD, path)) {
        errno = EACCES;
        return nullptr;
    }
    static const auto next = Next<FILE* (*)(const char*, const char*)>("fopen64");
    return next(path, mode);
}

// The temporary files a replacing write makes beside its target.
int mkstemp(char* tmpl)
{
    if (InFolder(AT_FDCWD, tmpl))
        return Refuse();
    static const auto next = Next<int (*)(char*)>("mkstemp");
    return next(tmpl);
}

int mkstemp64(char* tmpl)
{
    if (InFolder(AT_FDCWD, tmpl))
        return Refuse();
    static const auto next = Next<int (*)(char*)>("mkstemp64");
    return next(tmpl);
}

int mkostemp(char* tmpl, int flags)
{
    if (InFolder(AT_FDCWD, tmpl))
        return Refuse();
    static const auto next = Next<int (*)(char*, int)>("mkostemp");
    return next(tmpl, flags);
}

int mkostemp64(char* tmpl, int flags)
{
    if (InFolder(AT_FDCWD, tmpl))
        return Refuse();
    static const auto next = Next<int (*)(char*, int)>("mkostemp64");
    return next(tmpl, flags);
}

int mkstemps(char* tmpl, int suffixLen)
{
    if (InFolder(AT_FDCWD, tmpl))
        return Refuse();
    static const auto next = Next<int (*)(char*, int)>("mkstemps");
    return next(tmpl, suffixLen);
}

int mkostemps(char* tmpl, int suffixLen, int flags)
{
    if (InFolder(AT_FDCWD, tmpl))
        return Refuse();
    static const auto next = Next<int (*)(char*, int, int)>("mkostemps");
    return next(tmpl, suffixLen, flags);
}

int mkdir(const char* path, mode_t mode)
{
    if (InFolder(AT_FDCWD, path))
        return Refuse();
    static const auto next = Next<int (*)(const char*, mode_t)>("mkdir");
    return next(path, mode);
}

int mkdirat(int dirfd, const char* path, mode_t mode)
{
    if (InFolder(dirfd, path))
        return Refuse();
    static const auto next = Next<int (*)(int, const char*, mode_t)>("mkdirat");
    return next(dirfd, path, mode);
}

int rename(const char* from, const char* to)
{
    if (InFolder(AT_FDCWD, from) || InFolder(AT_FDCWD, to))
        return Refuse();
    static const auto next = Next<int (*)(const char*, const char*)>("rename");
    return next(from, to);
}

int renameat(int fromDir, const char* from, int toDir, const char* to)
{
    if (InFolder(fromDir, from) || InFolder(toDir, to))
        return Refuse();
    static const auto next = Next<int (*)(int, const char*, int, const char*)>("renameat");
    return next(fromDir, from, toDir, to);
}

int renameat2(int fromDir, const char* from, int toDir, const char* to, unsigned int flags)
{
    if (InFolder(fromDir, from) || InFolder(toDir, to))
        return Refuse();
    static const auto next = Next<int (*)(int, const char*, int, const char*, unsigned int)>("renameat2");
    return next(fromDir, from, toDir, to, flags);
}

int link(const char* from, const char* to)
{
    if (InFolder(AT_FDCWD, to))
        return Refuse();
    static const auto next = Next<int (*)(const char*, const char*)>("link");
    return next(from, to);
}

int linkat(int fromDir, const char* from, int toDir, const char* to, int flags)
{
    if (InFolder(toDir, to))
        return Refuse();
    static const auto next = Next<int (*)(int, const char*, int, const char*, int)>("linkat");
    return next(fromDir, from, toDir, to, flags);
}

int symlink(const char* target, const char* path)
{
    if (InFolder(AT_FDCWD, path))
        return Refuse();
    static const auto next = Next<int (*)(const char*, const char*)>("symlink");
    return next(target, path);
}

int unlink(const char* path)
{
    if (InFolder(AT_FDCWD, path))
        return Refuse();
    static const auto next = Next<int (*)(const char*)>("unlink");
    return next(path);
}

int unlinkat(int dirfd, const char* path, int flags)
{
    if (InFolder(dirfd, path))
        return Refuse();
    static const auto next = Next<int (*)(int, const char*, int)>("unlinkat");
    return next(dirfd, path, flags);
}

int rmdir(const char* path)
{
    if (InFolder(AT_FDCWD, path))
        return Refuse();
    static const auto next = Next<int (*)(const char*)>("rmdir");
    return next(path);
}

int truncate(const char* path, off_t length)
{
    if (InFolder(AT_FDCWD, path))
        return Refuse();
    static const auto next = Next<int (*)(const char*, off_t)>("truncate");
    return next(path, length);
}

}  // extern "C"
