/*
 * Walks one folder's log once in time order, keeping two running pairs of contacts and marks: one
 * over all bands, one over contacts that pass the filter. Each slot stores the product as it stood
 * after its last record, so the totals must carry on from hour to hour. A final pass then fills
 * the idle hours.
 */
#include "contests/vk/vs_stats.h"

#include "contests/saveroad.h"
#include "platform/dbase/dbase.h"
#include "store/fieldtext.h"
#include "store/globls.h"
#include "store/logdb.h"

RDHourly CollectVSHourly(const wxString& folder, const wxString& filter)
{
    RDHourly h;
    h.actFirst = 6;
    h.act2First = 0;
    h.act2Last = 0;
    h.actLast = 30;
    OpenLogDB(folder, "StatCanvas::CollectVSCPHData");
    if (!LogTable)
        return h;
    long allContacts = 0, allMarks = 0, contacts = 0, marks = 0;
    d4tagSelect(LogTable, TagTime.handle());
    for (int rc = d4top(LogTable); rc == r4success && !d4eof(LogTable); rc = d4skip(LogTable, 1)) {
        if (*FldStatus.ptr() != ' ')
            continue;
        const int hour = StatsHourSlot(FieldText(FldZTime), FldZDate.str());
        if (hour < 0)
            continue;
        const char mark = *FldNCtry.ptr();
        const bool marked = mark == 'S' || mark == 'Z';
        RDHourSlot& slot = h.slots[hour];
        allContacts += 1;
        allMarks += marked ? 1 : 0;
        slot.score = int(allMarks * allContacts);
        const wxString band = FieldText(FldBand);
        bool hf = false;
        for (int i = 0; i < HFBands6Count && !hf; ++i)
            hf = band == HFBands6[i];
        if (hf && (filter == "All" || filter == band)) {
            slot.nQso += 1;
            slot.nMult += marked ? 1 : 0;
            marks += marked ? 1 : 0;
            contacts += 1;
            slot.points = int(marks * contacts);
        }
    }
    CloseLogDB();
    // Running upwards lets a value cross several empty slots: with slot 9 at 40 and slots 10 and
    // 11 at 0, both end at 40.
    for (int s = 7; s <= 29; ++s)
        if (h.slots[s].points == 0)
            h.slots[s].points = h.slots[s - 1].points;
    return h;
}
