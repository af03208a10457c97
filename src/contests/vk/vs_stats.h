#pragma once
// VK Shires contacts-per-hour statistics, computed without drawing: the
// statistics window's collector copies the result into its 48 slots. Only
// contacts with a blank Status are counted.
#include <wx/string.h>

#include "contests/vk/rdc_stats.h"

// The 48 slots (hour of zTime, + 24 on a Sunday) of the folder's log, read in
// time order (label "StatCanvas::CollectVSCPHData") and closed after:
//  - nQso: contacts on a band of HFBands6 passing the filter ("All" or a
//    band label); nMult: those of them with a mark ("S" or "Z");
//  - points: marks x contacts so far over the filtered contacts, after the
//    slot's last one; a slot from 7 to 29 left at 0 takes the slot before's;
//  - score: marks x contacts so far over every band.
// The active period is the hours 6 to 30.
RDHourly CollectVSHourly(const wxString& folder, const wxString& filter);
