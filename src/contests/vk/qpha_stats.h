#pragma once
// QRP Day and Harry Angel contacts-per-hour statistics, computed without
// drawing (the 48 slots of CollectHourly): a contact passes the band filter
// ("All" or a band label) only on one of the six HF contest bands.
#include "contests/vk/rdc_stats.h"

// QRP Day: label "StatCanvas::CollectQDCPHData", active hours 8 to 12.
RDHourly CollectQDHourly(const wxString& folder, const wxString& filter);
// Harry Angel: the same label, active hours 10 to 12.
RDHourly CollectHAHourly(const wxString& folder, const wxString& filter);
