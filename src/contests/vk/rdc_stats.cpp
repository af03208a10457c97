#include "contests/vk/rdc_stats.h"

#include "platform/dbase/dbase.h"
#include "store/globls.h"
#include "store/logdb.h"
#include "store/reftable.h"

namespace {

// Position of a stored band in HFVHFBands21, trailing blanks ignored; -1 when absent.
int SummaryIndex(wxString band)
{
    band.Trim(true);
    for (int i = 0; i < HFVHFBands21Count; ++i) {
        wxString b = HFVHFBands21[i];
        if (b.Trim(true) == band)
            return i;
    }
    return -1;
}

bool Passes(const wxString& filter, int idx, const wxString& band)
{
    if (idx < 0)
        return false;
    if (filter == "All")
        return true;
    if (filter == "HF")
        return idx < HFBands6Count;
    if (filter == "VHF+")
        return idx >= HFBands6Count;
    wxString f = filter, b = band;
    return f.Trim(true) == b.Trim(true);
}

}  // namespace

RDHourly CollectRDHourly(const wxString& folder, const wxString& filter)
{
    RDHourly h;
    OpenLogDB(folder, "StatCanvas::CollectRDCPHData");
    if (!LogTable)
        return h;
    long total = 0, filtered = 0;
    d4tagSelect(LogTable, TagTime.handle());
    for (int rc = d4top(LogTable); rc == r4success && !d4eof(LogTable); rc = d4skip(LogTable, 1)) {
        if (*FldStatus.ptr() != ' ')
            continue;
        const wxString time = reftable::FieldText(FldZTime);
        long hour = 0;
        size_t i = 0;
        while (i < time.length() && i < 4 && time[i] >= '0' && time[i] <= '9')
            hour = hour * 10 + (time[i++].GetValue() - '0');
        if (date4dow(FldZDate.str()) == 1)
            hour += 24;
        if (hour < 0 || hour > 47)
            continue;
        const long points = FldPoints.getLong();
        total += points;
        RDHourSlot& slot = h.slots[hour];
        slot.score = int(total);
        const wxString band = reftable::FieldText(FldBand);
        if (Passes(filter, SummaryIndex(band), band)) {
            slot.nQso += 1;
            slot.nMult += int(points);
            filtered += points;
            slot.points = int(filtered);
        }
    }
    CloseLogDB();
    return h;
}
