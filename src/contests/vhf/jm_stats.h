#pragma once
// John Moyle Field Day contacts-per-hour statistics, computed without drawing:
// the statistics window copies the result into its 48 slots.
#include <wx/string.h>

#include "contests/vk/rdc_stats.h"

// The valid contacts of the folder's log in time order (label
// "StatCanvas::CollectJMCPHData"): the slot is the UTC hour, + 24 on a Sunday;
// a contact whose hour falls outside the slots is passed over. Every contact
// adds its points to `score`; one whose band passes the filter ("All", "HF"
// for 160 m to 10 m, "VHF+" for 6 m and up, or a band label; a band outside
// HFVHFBands21 never passes) adds to nQso, nMult and `points`. Slots 1 to 25
// then hold their points in tens, halves up, in nMult. The active period is
// 01:00 to 01:00 the next day.
RDHourly CollectJMHourly(const wxString& folder, const wxString& filter);
