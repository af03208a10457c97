#pragma once
// Remembrance Day contacts-per-hour statistics, computed without drawing:
// StatCanvas::CollectRDCPHData copies the result into its 48 slots and writes
// the filter text to "/Stat/band".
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

// Reads the log of the folder in time order (label
// "StatCanvas::CollectRDCPHData") and closes it. filter: "All", "HF", "VHF+"
// or a band label; a contact on a band outside HFVHFBands21 never passes.
RDHourly CollectRDHourly(const wxString& folder, const wxString& filter);
