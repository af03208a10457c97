#include "platform/dbase/file_shim.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace dbase {

File::~File() { close(); }

void File::setError(const char* what) const
{
    err_ = std::string(what) + ": " + std::strerror(errno);
}

bool File::open(const std::string& path)
{
    close();
    fd_ = ::open(path.c_str(), O_RDWR | O_CLOEXEC);
    writable_ = fd_ >= 0;
    if (fd_ < 0 && (errno == EACCES || errno == EROFS || errno == EPERM))
        fd_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd_ < 0) {
        setError("open");
        return false;
    }
    struct stat st;
    if (fstat(fd_, &st) != 0 || !S_ISREG(st.st_mode)) {
        errno = EISDIR;
        setError("open");
        close();
        return false;
    }
    return true;
}

void File::close()
{
    if (fd_ >= 0)
        ::close(fd_);
    fd_ = -1;
    writable_ = false;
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
    if (size_t(n) != len) {
        err_ = "read: unexpected end of file";
        return false;
    }
    return true;
}

bool File::writeAt(int64_t offset, const void* buf, size_t len)
{
    if (!writable_) {
        err_ = "write: the file is open read-only";
        return false;
    }
    size_t done = 0;
    const char* p = static_cast<const char*>(buf);
    while (done < len) {
        ssize_t n = ::pwrite(fd_, p + done, len - done, off_t(offset + int64_t(done)));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            setError("write");
            return false;
        }
        done += size_t(n);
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
    if (ftruncate(fd_, off_t(len)) != 0) {
        setError("truncate");
        return false;
    }
    return true;
}

bool File::sync()
{
    if (fsync(fd_) != 0) {
        setError("fsync");
        return false;
    }
    return true;
}

bool File::lockExclusive()
{
    if (flock(fd_, LOCK_EX | LOCK_NB) != 0) {
        setError("lock");
        return false;
    }
    return true;
}

}  // namespace dbase
