#pragma once
// The single-instance lock: the file "Tesk.Loc" in the working directory,
// held with an exclusive advisory lock for the whole run. A second copy
// started in the same folder cannot take the lock. A lock file left behind by
// a crashed run, or by another user's run, holds no lock and is simply taken
// again: a running copy is known by its lock, not by the file.
#include <string>

extern const char* const LockFileName;  // "Tesk.Loc"

class InstanceLock {
public:
    InstanceLock() = default;
    ~InstanceLock();
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;

    // Creates or opens the file and takes the lock; false when another
    // process holds it (HeldElsewhere) or the file cannot be made or locked
    // (Error says why).
    bool Acquire(const std::string& path = LockFileName);
    // Deletes the file while still holding the lock, then releases it.
    void Release();
    bool Held() const { return fd_ >= 0; }
    // After a refused Acquire: whether a running copy holds the lock, and
    // otherwise the system's words for what failed.
    bool HeldElsewhere() const { return heldElsewhere_; }
    const std::string& Error() const { return error_; }

private:
    int fd_ = -1;
    std::string path_;
    bool heldElsewhere_ = false;
    std::string error_;
};

// What the start says when the lock file cannot be made or locked for a
// reason other than a running copy: the file, the error, and that the
// program runs on without it.
std::string LockNotMadeMessage(const std::string& path, const std::string& error);
