#pragma once
// Ross Hull statistics, computed without drawing: one slot per day of the month.
#include <wx/string.h>

#include "contests/vhf/vhf_rules.h"

// The valid contacts of the folder's log (label "StatCanvas::CollectRHCPHData")
// on a band of VHFBands15 (compared by row), filtered by `band` ("All" or a
// band label): slot = day of the month of zDate; nQso + 1 and the points into
// nMult, which ends in tens (halves up). A contact whose day is not 1 to 31 is
// skipped. The graph spans days 1 to 31.
VHFHourly CollectRHDaily(const wxString& folder, const wxString& band);
