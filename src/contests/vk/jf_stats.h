#pragma once
// Jack Files contacts-per-hour statistics, computed without drawing: only
// contacts whose Status is a blank count ("E" and "d" do not); a slot's
// multipliers are the marks in nPref and Country of its contacts, and its
// score is the running contacts times the running marks.
#include <wx/string.h>

#include "contests/vk/rdc_stats.h"

// Label "StatCanvas::CollectJFCPHData"; filter "All" or a band label (a
// contact outside the six HF contest bands never passes it). Active hours 8
// to 14, no second period.
RDHourly CollectJFHourly(const wxString& folder, const wxString& filter);
