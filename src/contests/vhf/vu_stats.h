#pragma once
// VHF-UHF Field Day contacts-per-hour statistics, computed without drawing.
#include <wx/string.h>

#include "contests/vhf/vhf_rules.h"

// The valid contacts of the folder's log (label "StatCanvas::CollectVUCPHData")
// in time order: each adds its points to the running score of all contacts;
// one whose band passes ("All" or the band, compared by row) adds 1 to its
// slot's nQso, its points to nMult and to the band's running total (points).
// The slot is the UTC hour, plus 24 on a Sunday; a contact whose hour is out
// of range is skipped. nMult is scaled to tens (halves up) for "All" or when
// the graph scales by the score. `month` (1..12, UTC) sets the active period:
// May to September 2 to 26, else 1 to 25.
VHFHourly CollectVUHourly(const wxString& folder, const wxString& band, bool scaleByScore, int month);
