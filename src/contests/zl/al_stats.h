#pragma once
// ALARA contacts-per-hour statistics, computed without drawing: per hour slot
// (the UTC hour, plus 24 on a Sunday) the valid contacts passing the band
// filter, their points (one each for a VHF-UHF entrant), the running filtered
// points, and the running points of the entrant's range as the score. A
// contact whose hour is not 0-23 is skipped.
#include <wx/string.h>

#include "contests/vk/rdc_stats.h"

// Reads the folder's log in time order (label "StatCanvas::CollectALCPHData")
// and closes it. filter: "All" or a band label. Active 04-14 on both days.
RDHourly CollectALHourly(const wxString& folder, const wxString& filter, const wxString& catgName);
