#include "app/instlock.h"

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
    bool elsewhere = false;
    const int fd = TakeLockFile(path, false, &elsewhere);
    if (fd < 0)
        return false;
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
