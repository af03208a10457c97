/*
 * Collects contacts per hour for two contests that share one band filter and differ only in the
 * hours marked active.
 */
#include "contests/vk/qpha_stats.h"

#include "store/globls.h"

namespace {

RDHourly CollectHF(const wxString& folder, const wxString& filter, int first, int last)
{
    RDHourly h = CollectHourly(folder, "StatCanvas::CollectQDCPHData", [&](const wxString& band) {
        bool hf = false;
        for (int i = 0; i < HFBands6Count; ++i)
            hf = hf || HFBands6[i] == band;
        return hf && (filter == "All" || filter == band);
    });
    h.actFirst = first;
    h.actLast = last;
    // Neither caller gives a second active range, so both of its bounds are zero.
    h.act2First = h.act2Last = 0;
    return h;
}

}  // namespace

RDHourly CollectQDHourly(const wxString& folder, const wxString& filter)
{
    return CollectHF(folder, filter, 8, 12);
}

RDHourly CollectHAHourly(const wxString& folder, const wxString& filter)
{
    return CollectHF(folder, filter, 10, 12);
}
