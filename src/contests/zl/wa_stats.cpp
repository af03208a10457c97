/*
 * Walks the log once in time order and builds the hourly table from running totals, so a slot ends
 * with the totals reached after its last contact. Two pairs of totals run side by side, one over
 * all valid contacts and one over those passing the band filter.
 */
#include "contests/zl/wa_stats.h"

#include <string>

#include "contests/saveroad.h"
#include "platform/dbase/dbase.h"
#include "store/fieldtext.h"
#include "store/globls.h"
#include "store/logdb.h"

RDHourly CollectWAHourly(const wxString& folder, const wxString& filter, ContestCode code)
{
    RDHourly h;
    if (code == ContestCode::WA) {
        h.actFirst = 8;
        h.act2First = 10;
        h.act2Last = 32;
        h.actLast = 34;
    } else if (code == ContestCode::ME) {
        h.actFirst = 8;
        h.act2First = 11;
        h.act2Last = 32;
        h.actLast = 35;
    } else {
        h.actFirst = 2;
        h.act2First = 11;
        h.act2Last = 17;
        h.actLast = 26;
    }
    OpenLogDB(folder, code == ContestCode::ME ? "StatCanvas::CollectMECPHData" : "StatCanvas::CollectWACPHData");
    if (!LogTable)
        return h;
    long allPoints = 0, allMults = 0, bandPoints = 0, bandMults = 0;
    d4readAhead(LogTable);
    // The running totals make sense only when the contacts come in time order.
    d4tagSelect(LogTable, TagTime.handle());
    for (int rc = d4top(LogTable); rc == r4success && !d4eof(LogTable); rc = d4skip(LogTable, 1)) {
        if (*FldStatus.ptr() != ' ')
            continue;
        const std::string date(FldZDate.ptr(), 8);
        const int slot = StatsHourSlot(FieldText(FldZTime), date.c_str());
        if (slot < 0)
            continue;
        const long points = FldPoints.getLong();
        const bool mult = *FldNPref.ptr() != ' ';
        allPoints += points;
        allMults += mult ? 1 : 0;
        // Overwritten by each contact of the hour, the last one standing: 5 points with a
        // multiplier give 5, another 5 points without one give 10.
        h.slots[slot].score = int(allMults * allPoints);
        const wxString band = FieldText(FldBand);
        const int row = HFVHFBandRow(band);
        // Tested after the score is set, so a contact on a filtered-out band still counts there.
        if (row < 0 || row >= HFBands6Count || (filter != "All" && band != filter))
            continue;
        h.slots[slot].nQso += 1;
        bandPoints += points;
        if (mult) {
            h.slots[slot].nMult += 1;
            bandMults += 1;
        }
        h.slots[slot].points = int(bandMults * bandPoints);
    }
    CloseLogDB();
    return h;
}
