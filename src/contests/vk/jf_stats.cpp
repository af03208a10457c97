/*
 * Walks the log once in time order and fills hourly slots with contact counts and scores. Two
 * pairs of running totals are kept, one over the counted contacts of any band and one over those
 * that pass the filter, so the filter never alters a slot's score. Without a log table the slots
 * come back unfilled.
 */
#include "contests/vk/jf_stats.h"

#include "contests/saveroad.h"
#include "platform/dbase/dbase.h"
#include "store/globls.h"
#include "store/logdb.h"
#include "store/reftable.h"

RDHourly CollectJFHourly(const wxString& folder, const wxString& filter)
{
    RDHourly h;
    h.actFirst = 8;
    h.actLast = 14;
    h.act2First = h.act2Last = 0;
    OpenLogDB(folder, "StatCanvas::CollectJFCPHData");
    if (!LogTable)
        return h;
    long contacts = 0, marks = 0, fContacts = 0, fMarks = 0;
    d4tagSelect(LogTable, TagTime.handle());
    for (int rc = d4top(LogTable); rc == r4success && !d4eof(LogTable); rc = d4skip(LogTable, 1)) {
        if (*FldStatus.ptr() != ' ')
            continue;
        const int slotNo = StatsHourSlot(reftable::FieldText(FldZTime), FldZDate.str());
        if (slotNo < 0)
            continue;
        const int m = (*FldNPref.ptr() != ' ') + (*FldCountry.ptr() != ' ');
        contacts += 1;
        marks += m;
        RDHourSlot& slot = h.slots[slotNo];
        // Overwritten by each contact of the slot, so the value after its last one stays: a 3rd
        // contact bringing the 2nd mark gives 3 * 2 = 6.
        slot.score = int(contacts * marks);
        const wxString band = reftable::FieldText(FldBand);
        bool hf = false;
        for (int i = 0; i < HFBands6Count; ++i)
            hf = hf || HFBands6[i] == band;
        if (hf && (filter == "All" || filter == band)) {
            slot.nQso += 1;
            slot.nMult += m;
            fContacts += 1;
            fMarks += m;
            slot.points = int(fContacts * fMarks);
        }
    }
    CloseLogDB();
    return h;
}
