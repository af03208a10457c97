/*
 * Walks the folder's log once in time order, places each contact of blank status in an hour slot,
 * and keeps two running totals: one for the entrant's range, one for what the band filter lets
 * through. When the log cannot be opened, the result carries the active hours alone.
 */
#include "contests/zl/al_stats.h"

#include <string>

#include "contests/saveroad.h"
#include "platform/dbase/dbase.h"
#include "store/fieldtext.h"
#include "store/logdb.h"

RDHourly CollectALHourly(const wxString& folder, const wxString& filter, const wxString& catgName)
{
    RDHourly h;
    // Slots from 24 on are the second day's: 28 and 38 are 04 and 14 plus 24.
    h.actFirst = 4;
    h.act2First = 14;
    h.act2Last = 28;
    h.actLast = 38;
    OpenLogDB(folder, "StatCanvas::CollectALCPHData");
    if (!LogTable)
        return h;
    const bool vhf = catgName.Contains("VHF");
    long rangeSum = 0, filteredSum = 0;
    d4readAhead(LogTable);
    d4tagSelect(LogTable, TagTime.handle());
    for (int rc = d4top(LogTable); rc == r4success && !d4eof(LogTable); rc = d4skip(LogTable, 1)) {
        if (*FldStatus.ptr() != ' ')
            continue;
        const std::string date(FldZDate.ptr(), 8);
        const int slot = StatsHourSlot(FieldText(FldZTime), date.c_str());
        if (slot < 0)
            continue;
        const long points = FldPoints.getLong();
        const long mhz = FldIBand.getLong();
        if (vhf ? mhz > 40 : mhz < 40)
            rangeSum += points;
        // Assigned, not added, so a slot ends with the total as of its last contact; set before
        // the band filter, so other bands count too.
        h.slots[slot].score = int(rangeSum);
        if (filter != "All" && FieldText(FldBand) != filter)
            continue;
        h.slots[slot].nQso += 1;
        h.slots[slot].nMult += vhf ? 1 : int(points);
        filteredSum += points;
        h.slots[slot].points = int(filteredSum);
    }
    CloseLogDB();
    return h;
}
