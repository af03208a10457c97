#include "contests/vk/rdc_stats.h"

#include <string>

#include "contests/saveroad.h"
#include "platform/dbase/dbase.h"
#include "store/globls.h"
#include "store/logdb.h"
#include "store/reftable.h"

namespace {

bool Passes(const wxString& filter, int idx)
{
    if (idx < 0)
        return false;
    if (filter == "All")
        return true;
    if (filter == "HF")
        return idx < HFBands6Count;
    if (filter == "VHF+")
        return idx >= HFBands6Count;
    return HFVHFBandRow(filter) == idx;
}

}  // namespace

RDHourly CollectRDHourly(const wxString& folder, const wxString& filter)
{
    return CollectHourly(folder, "StatCanvas::CollectRDCPHData",
                         [&](const wxString& band) { return Passes(filter, HFVHFBandRow(band)); });
}

RDHourly CollectHourly(const wxString& folder, const wxString& label,
                       const std::function<bool(const wxString& band)>& passes)
{
    RDHourly h;
    OpenLogDB(folder, label);
    if (!LogTable)
        return h;
    long total = 0, filtered = 0;
    // A log holds few bands: each band text is judged once per run of it.
    std::string lastBand;
    bool haveBand = false, lastPasses = false;
    d4tagSelect(LogTable, TagTime.handle());
    for (int rc = d4top(LogTable); rc == r4success && !d4eof(LogTable); rc = d4skip(LogTable, 1)) {
        if (*FldStatus.ptr() != ' ')
            continue;
        const int hour = StatsHourSlot(reftable::FieldText(FldZTime), FldZDate.str());
        if (hour < 0)
            continue;
        const long points = FldPoints.getLong();
        total += points;
        RDHourSlot& slot = h.slots[hour];
        slot.score = int(total);
        const std::string band(FldBand.ptr(), FldBand.len());
        if (!haveBand || band != lastBand) {
            haveBand = true;
            lastBand = band;
            lastPasses = passes(reftable::FieldText(FldBand));
        }
        if (lastPasses) {
            slot.nQso += 1;
            slot.nMult += int(points);
            filtered += points;
            slot.points = int(filtered);
        }
    }
    CloseLogDB();
    return h;
}
