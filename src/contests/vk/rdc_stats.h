#pragma once
// Remembrance Day contacts-per-hour statistics, computed without drawing:
// StatCanvas::CollectRDCPHData copies the result into its 48 slots and writes
// the filter text to "/Stat/band".
#include <functional>

#include <wx/string.h>

struct RDHourSlot {
    int nQso = 0;     // contacts passing the band filter
    int nMult = 0;    // their points made in the hour
    int points = 0;   // running total of the filtered points
    int score = 0;    // running total of all valid points, every band
};

struct RDHourly {
    RDHourSlot slots[48];   // hour of zTime, + 24 on a Sunday (UTC)
    int actFirst = 3, act2First = 0, act2Last = 0, actLast = 27;
};

// The 48 slots of the valid contacts of the folder's log, read in time order
// (the log opener gets `label`) and closed after: every contact adds its
// points to `score`; one whose band passes adds to nQso, nMult and `points`.
// The active hours are left at RDHourly's defaults.
RDHourly CollectHourly(const wxString& folder, const wxString& label,
                       const std::function<bool(const wxString& band)>& passes);

// Remembrance Day: label "StatCanvas::CollectRDCPHData". filter: "All", "HF", "VHF+"
// or a band label; a contact on a band outside HFVHFBands21 never passes.
RDHourly CollectRDHourly(const wxString& folder, const wxString& filter);
