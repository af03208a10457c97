#pragma once
// The VK/trans-Tasman hourly rescoring as the module runs it: the own station
// from the station's setup in force, the contest folder and the hour of the
// current date and time. For the frame, the entry-file dialog and the
// module's own passes.
#include "config/stationsetup.h"
#include "contests/vk/tthourly_rules.h"
#include "store/appstate.h"

inline TTRunSetup TTRunOfConfig()
{
    return TTRunOf(StationSetupOfConfig(), DbPath);
}
