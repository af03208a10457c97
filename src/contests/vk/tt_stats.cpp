/*
 * Walks the log once in time order with two running totals, one over valid contacts on any band
 * and one over those the filter passes; a slot keeps the totals as they stood at its last such
 * contact.
 */
#include "contests/vk/tt_stats.h"

#include "contests/saveroad.h"
#include "platform/dbase/dbase.h"
#include "store/fieldtext.h"
#include "store/globls.h"
#include "store/logdb.h"

RDHourly CollectTTHourly(const wxString& folder, const wxString& filter)
{
    RDHourly h;
    h.actFirst = 8;
    h.actLast = 14;
    h.act2First = h.act2Last = 0;
    OpenLogDB(folder, "StatCanvas::CollectTTCPHData");
    if (!LogTable)
        return h;
    long total = 0, filtered = 0;
    d4tagSelect(LogTable, TagTime.handle());
    for (int rc = d4top(LogTable); rc == r4success && !d4eof(LogTable); rc = d4skip(LogTable, 1)) {
        if (*FldStatus.ptr() != ' ')
            continue;
        const int slot = StatsHourSlot(FieldText(FldZTime), FldZDate.str());
        if (slot < 0)
            continue;
        const long points = FldPoints.getLong(), bonus = FldBonus.getLong();
        total += points + bonus;
        RDHourSlot& s = h.slots[slot];
        // Overwritten, not added up: contacts worth 3 and 4 in one slot, then 2 in the next, leave
        // 7 and 9.
        s.score = int(total);
        const wxString band = FieldText(FldBand);
        bool hf = false;
        for (int i = 0; i < HFBands6Count; ++i)
            hf = hf || HFBands6[i] == band;
        if (hf && (filter == "All" || filter == band)) {
            s.nQso += 1;
            // The grouping step puts a group's bonus on one member only, so its five contacts are
            // counted once.
            if (bonus > 5)
                s.nMult += 5;
            filtered += points + bonus;
            s.points = int(filtered);
        }
    }
    CloseLogDB();
    return h;
}
