#include "app/instlock.h"

#include <cstring>

#include <unistd.h>

#include "store/folderhold.h"

const char* const LockFileName = "Tesk.Loc";

InstanceLock::~InstanceLock()
{
    Release();
}

bool InstanceLock::Acquire(const std::string& path)
{
    Release();
    heldElsewhere_ = false;
    error_.clear();
    int error = 0;
    const int fd = TakeLockFile(path, false, &heldElsewhere_, &error);
    if (fd < 0) {
        if (!heldElsewhere_)
            error_ = std::strerror(error);
        return false;
    }
    fd_ = fd;
    path_ = path;
    return true;
}

void InstanceLock::Release()
{
    if (fd_ < 0)
        return;
    ::unlink(path_.c_str());
    ::close(fd_);
    fd_ = -1;
}

std::string LockNotMadeMessage(const std::string& path, const std::string& error)
{
    return "The lock file\n\n    " + path + "\n\ncannot be made or locked: " + error +
           ".\n\nTesk starts without it. Until it can be made, nothing keeps a second copy of Tesk from "
           "being started in this folder.";
}
