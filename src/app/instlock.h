#pragma once
// The single-instance lock: the file "Tesk.Loc" in the working directory,
// held with an exclusive advisory lock for the whole run. A second copy
// started in the same folder cannot take the lock. A lock file left behind by
// a crashed run holds no lock and is simply taken again.
#include <string>

extern const char* const LockFileName;  // "Tesk.Loc"

class InstanceLock {
public:
    InstanceLock() = default;
    ~InstanceLock();
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;

    // Creates or opens the file and takes the lock; false when another
    // process holds it (or the file cannot be made).
    bool Acquire(const std::string& path = LockFileName);
    // Deletes the file while still holding the lock, then releases it.
    void Release();
    bool Held() const { return fd_ >= 0; }

private:
    int fd_ = -1;
    std::string path_;
};
