#pragma once
// Contacts-per-hour statistics of WARO Thelma Souper, Jock White Memorial
// Field Day and NZART Memorial (the same counts), computed without drawing: per hour slot (the UTC hour, plus 24
// on a Sunday) the valid contacts on the six HF bands passing the band
// filter, the multipliers they opened, the filtered multipliers times the
// filtered points, and the score (all multipliers times all points). A
// contact whose hour is not 0-23 is skipped.
#include <wx/string.h>

#include "contests/vk/rdc_stats.h"
#include "store/contestcode.h"

// Reads the folder's log in time order (label "StatCanvas::CollectWACPHData",
// "StatCanvas::CollectMECPHData" for NZART Memorial) and closes it. filter:
// "All" or a band label. The active period: 08-10 on both days for WARO,
// 08-11 on both days for NZART Memorial, 02-11 and 17-26 for any other code.
RDHourly CollectWAHourly(const wxString& folder, const wxString& filter, ContestCode code);
