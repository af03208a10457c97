#pragma once
// The DX contests' contacts-per-hour statistics, computed without drawing:
// the statistics canvas copies the result into its 48 slots. One collector
// for the family; each contest's row says which multiplier marks it counts
// and its active period.
#include <wx/string.h>

#include "store/contestcode.h"

struct DXHourSlot {
    int nQso = 0;     // valid contacts of the hour passing the band filter
    int nMult = 0;    // their multiplier marks
    int points = 0;   // running marks x running points of the filtered contacts
    int score = 0;    // running marks x running points of the whole log
};

struct DXHourly {
    DXHourSlot slots[48];   // hour of zTime, + 24 on a Sunday (UTC)
    int actFirst = 0, act2First = 0, act2Last = 0, actLast = 48;
};

// Reads the log of the folder in time order (label "StatCanvas::Collect<XX>CPHData")
// and closes it. filter: "All" or a band label; only the six HF bands pass.
// Only valid contacts count; a mark is a non-blank nPref or an nCtry "Y"
// (IARU HF counts only nPref on the chosen band). A code without a row
// gives empty slots.
DXHourly CollectDXHourly(ContestCode code, const wxString& folder, const wxString& filter);
