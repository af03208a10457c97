/*
 * Merges refresh requests by OR-ing their flags until `Take` hands them over as one pass.
 */
#include "app/refresh.h"

void RefreshRequests::Request(bool allWindows, bool keepControls, bool showLogging)
{
    all_ = all_ || allWindows;
    keep_ = keep_ || keepControls;
    show_ = show_ || showLogging;
    pending_ = true;
}

bool RefreshRequests::Take(RefreshPass* pass)
{
    if (!pending_)
        return false;
    pass->allWindows = all_;
    pass->keepControls = keep_;
    pass->showLogging = show_;
    pending_ = all_ = keep_ = show_ = false;
    return true;
}

void RefreshRequests::Reset()
{
    // Unlike `Take`, this also clears `running_`, which `Run` uses to refuse nesting.
    pending_ = all_ = keep_ = show_ = running_ = false;
}
