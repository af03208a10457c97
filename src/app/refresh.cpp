#include "app/refresh.h"

void RefreshRequests::Request(bool allWindows, bool keepControls)
{
    all_ = all_ || allWindows;
    keep_ = keep_ || keepControls;
    pending_ = true;
}

bool RefreshRequests::Take(RefreshPass* pass)
{
    if (!pending_)
        return false;
    pass->allWindows = all_;
    pass->keepControls = keep_;
    pending_ = all_ = keep_ = false;
    return true;
}

void RefreshRequests::Reset()
{
    pending_ = all_ = keep_ = running_ = false;
}
