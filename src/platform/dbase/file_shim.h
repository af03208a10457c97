#pragma once
// A thin file shim for the table layer: whole reads and writes at an offset on
// one descriptor (pread/pwrite, retried on short transfers and EINTR), size,
// truncate, fsync and an advisory whole-file lock. No buffering here.

#include <cstddef>
#include <cstdint>
#include <string>

namespace dbase {

class File {
public:
    File() = default;
    ~File();
    File(const File&) = delete;
    File& operator=(const File&) = delete;

    // Opens read-write, or read-only when the file cannot be written.
    bool open(const std::string& path);
    void close();
    bool isOpen() const { return fd_ >= 0; }
    bool writable() const { return writable_; }

    bool readAt(int64_t offset, void* buf, size_t len) const;
    // Reads up to len bytes; returns how many were read (short at end of file), -1 on error.
    long readSome(int64_t offset, void* buf, size_t len) const;
    bool writeAt(int64_t offset, const void* buf, size_t len);
    int64_t size() const;
    bool truncate(int64_t len);
    bool sync();
    bool lockExclusive();   // non-blocking; false when another holder has it

    // errno of the last failure, as text.
    const std::string& lastError() const { return err_; }

private:
    void setError(const char* what) const;
    int fd_ = -1;
    bool writable_ = false;
    mutable std::string err_;
};

}  // namespace dbase
