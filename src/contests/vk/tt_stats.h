#pragma once
// VK/trans-Tasman contacts-per-hour statistics, computed without drawing (the
// 48 slots of RDHourly): only valid contacts (a blank status; a second
// digital contact "S" is not counted) add their points and bonus; one on a
// band the filter lets through ("All" or its label, one of the six HF contest
// bands) also counts as a contact, and as 5 for the group it carries when its
// bonus is above 5.
#include "contests/vk/rdc_stats.h"

// Label "StatCanvas::CollectTTCPHData", active hours 8 to 14.
RDHourly CollectTTHourly(const wxString& folder, const wxString& filter);
