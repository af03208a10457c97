#include "contests/vk/rdc_stats.h"

#include <string>

#include "platform/dbase/dbase.h"
#include "store/globls.h"
#include "store/logdb.h"
#include "store/reftable.h"

namespace {

// The band filter, read once: "All", "HF", "VHF+" or one band's row.
struct BandFilter {
    explicit BandFilter(const wxString& filter)
        : all(filter == "All"), hf(filter == "HF"), vhf(filter == "VHF+"), row(HFVHFBandRow(filter))
    {
    }
    bool Passes(int idx) const
    {
        if (idx < 0)
            return false;
        if (all)
            return true;
        if (hf)
            return idx < HFBands6Count;
        if (vhf)
            return idx >= HFBands6Count;
        return row == idx;
    }
    bool all, hf, vhf;
    int row;
};

}  // namespace

RDHourly CollectRDHourly(const wxString& folder, const wxString& filter)
{
    RDHourly h;
    OpenLogDB(folder, "StatCanvas::CollectRDCPHData");
    if (!LogTable)
        return h;
    long total = 0, filtered = 0;
    const BandFilter bands(filter);
    // Most contacts share a few dates and bands: their Sunday test and band
    // row are worked out once each.
    std::string lastDate, lastBand;
    bool sunday = false;
    int bandRow = -1;
    d4tagSelect(LogTable, TagTime.handle());
    for (int rc = d4top(LogTable); rc == r4success && !d4eof(LogTable); rc = d4skip(LogTable, 1)) {
        if (*FldStatus.ptr() != ' ')
            continue;
        const char* time = FldZTime.ptr();
        const unsigned timeLen = FldZTime.len();
        long hour = 0;
        unsigned i = 0;
        while (i < timeLen && i < 4 && time[i] >= '0' && time[i] <= '9')
            hour = hour * 10 + (time[i++] - '0');
        const std::string date(FldZDate.ptr(), FldZDate.len());
        if (date != lastDate) {
            lastDate = date;
            sunday = date4dow(date.c_str()) == 1;
        }
        if (sunday)
            hour += 24;
        if (hour < 0 || hour > 47)
            continue;
        const long points = FldPoints.getLong();
        total += points;
        RDHourSlot& slot = h.slots[hour];
        slot.score = int(total);
        const std::string band(FldBand.ptr(), FldBand.len());
        if (band != lastBand) {
            lastBand = band;
            bandRow = HFVHFBandRow(reftable::FieldText(FldBand));
        }
        if (bands.Passes(bandRow)) {
            slot.nQso += 1;
            slot.nMult += int(points);
            filtered += points;
            slot.points = int(filtered);
        }
    }
    CloseLogDB();
    return h;
}
