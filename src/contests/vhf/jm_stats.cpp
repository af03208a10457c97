/*
 * Collects a John Moyle log's hourly figures through CollectHourly with a band filter, then scales
 * the points and sets the active span.
 */
#include "contests/vhf/jm_stats.h"

#include "store/globls.h"

RDHourly CollectJMHourly(const wxString& folder, const wxString& filter)
{
    RDHourly h = CollectHourly(folder, "StatCanvas::CollectJMCPHData", [&](const wxString& band) {
        const int row = HFVHFBandRow(band);
        if (row < 0)
            return false;
        if (filter == "All")
            return true;
        if (filter == "HF")
            return row < HFBands6Count;
        if (filter == "VHF+")
            return row >= HFBands6Count;
        return row == HFVHFBandRow(filter);
    });
    // Adding 5 before the division rounds to the nearest ten: 14 points give 1, 15 give 2.
    for (int s = 1; s <= 25; ++s)
        h.slots[s].nMult = (h.slots[s].nMult + 5) / 10;
    h.actFirst = 1;
    h.act2First = 0;
    h.act2Last = 0;
    h.actLast = 25;
    return h;
}
