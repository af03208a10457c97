// file4:: path helpers for the callers' files. Writes that replace or create a
// file go through a temporary file in the same folder, so a failed write never
// leaves a half-written file under the final name.
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <filesystem>
#include <strings.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "platform/dbase/dbase.h"
#include "platform/dbase/file_shim.h"
#include "platform/dbase/table.h"

namespace file4 {

namespace {

void splitPath(const std::string& path, std::string* dir, std::string* last)
{
    size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) {
        *dir = "";
        *last = path;
    } else {
        *dir = path.substr(0, slash + 1);   // keeps the slash ("/" for the root)
        *last = path.substr(slash + 1);
    }
}

}  // namespace

bool exists(const std::string& path)
{
    struct stat st;
    return !path.empty() && ::stat(path.c_str(), &st) == 0;
}

std::string findIgnoreCase(const std::string& path)
{
    if (path.empty())
        return "";
    if (exists(path))
        return path;
    std::string dir, last;
    splitPath(path, &dir, &last);
    if (last.empty())
        return "";
    DIR* d = opendir(dir.empty() ? "." : dir.c_str());
    if (!d)
        return "";
    std::vector<std::string> matches;
    while (struct dirent* e = readdir(d)) {
        if (strcasecmp(e->d_name, last.c_str()) == 0)
            matches.push_back(e->d_name);
    }
    closedir(d);
    if (matches.empty())
        return "";
    // Several spellings of one name: take the first in byte order, so the
    // choice does not depend on the directory's listing order.
    std::sort(matches.begin(), matches.end());
    return dir + matches.front();
}

bool copyNoOverwrite(const std::string& from, const std::string& to)
{
    if (exists(to))
        return false;
    dbase::noteFileWrite(to);
    int in = ::open(from.c_str(), O_RDONLY | O_CLOEXEC);
    if (in < 0)
        return false;
    std::string temp;
    int out = dbase::io::createTemp(to, &temp);
    if (out < 0) {
        ::close(in);
        return false;
    }
    bool ok = true;
    std::vector<char> buf(1 << 16);
    for (;;) {
        ssize_t n = ::read(in, buf.data(), buf.size());
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            ok = false;
            break;
        }
        if (n == 0)
            break;
        if (!dbase::io::writeAll(out, buf.data(), size_t(n), temp)) {
            ok = false;
            break;
        }
    }
    ::close(in);
    if (ok && !dbase::io::sync(out, temp))
        ok = false;
    if (::close(out) != 0)
        ok = false;
    // link() refuses an existing name, so a file that appeared meanwhile is kept.
    if (ok && !dbase::io::link(temp, to))
        ok = false;
    dbase::io::removeTemp(temp);
    if (ok && !dbase::syncFolderOfName(to)) {
        // A copy whose name may not last is no copy: nothing is made.
        const int saved = errno;
        dbase::io::unlink(to);
        errno = saved;
        ok = false;
    }
    return ok;
}

bool renameReplace(const std::string& from, const std::string& to)
{
    dbase::noteFileWrite(from);
    dbase::noteFileWrite(to);
    if (!dbase::io::rename(from, to))
        return false;
    return dbase::syncFolderOfName(to);
}

bool renameNoReplace(const std::string& from, const std::string& to)
{
    dbase::noteFileWrite(from);
    dbase::noteFileWrite(to);
    if (!dbase::io::renameNoReplace(from, to))
        return false;
    return dbase::syncFolderOfName(to);
}

bool remove(const std::string& path)
{
    dbase::noteFileWrite(path);
    if (dbase::io::unlink(path))
        return true;
    return errno == ENOENT;
}

int64_t lastWrite(const std::string& path)
{
    struct stat st;
    if (::stat(path.c_str(), &st) != 0)
        return -1;
    return int64_t(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
}

int64_t size(const std::string& path)
{
    struct stat st;
    if (::stat(path.c_str(), &st) != 0)
        return -1;
    return int64_t(st.st_size);
}

bool makeDirs(const std::string& path)
{
    std::error_code ec;
    std::filesystem::create_directories(path, ec);
    return std::filesystem::is_directory(path, ec);
}

bool heldElsewhere(const std::string& path)
{
    if (path.empty() || dbase::heldByThisProcess(path))
        return false;
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    // A shared lock is refused while any other holds the exclusive one.
    const bool held = ::flock(fd, LOCK_SH | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    ::close(fd);
    return held;
}

bool lockExclusive(int fd)
{
    return dbase::lockExclusive(fd);
}

bool writeReplace(const std::string& path, const std::string& contents)
{
    dbase::noteFileWrite(path);
    std::string temp;
    int fd = dbase::io::createTemp(path, &temp);
    if (fd < 0)
        return false;
    struct stat st;
    if (::stat(path.c_str(), &st) == 0)
        fchmod(fd, st.st_mode & 07777);
    bool ok = dbase::io::writeAll(fd, contents.data(), contents.size(), temp) && dbase::io::sync(fd, temp);
    int why = ok ? 0 : errno;
    if (::close(fd) != 0 && ok) {
        ok = false;
        why = errno;
    }
    if (ok && !dbase::io::rename(temp, path)) {
        ok = false;
        why = errno;
    }
    if (!ok) {
        dbase::io::removeTemp(temp);
        errno = why;   // the failure's, not the clean-up's
    } else {
        ok = dbase::syncFolderOfName(path);
    }
    return ok;
}

}  // namespace file4
