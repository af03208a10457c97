/*
 * Turns a contest log into 48 hourly slots for one of the contests in the table. The contest code
 * picks a row, the row gives the active period and the counting rule, and the log is then read
 * once in time order while running totals build up. Two pairs of totals run side by side: one over
 * the whole log, one over the contacts that pass the band filter. The log is shared global state,
 * opened and closed within the one call.
 */
#include "contests/dx/dx_stats.h"

#include "contests/saveroad.h"
#include "platform/dbase/dbase.h"
#include "store/fieldtext.h"
#include "store/globls.h"
#include "store/logdb.h"
#include "store/reftable.h"

namespace {

struct StatsRow {
    ContestCode code;
    const char* label;
    bool bandCountsCountries;   // nCtry "Y" counts on the chosen band too
    int actFirst, actLast;
};

const StatsRow Rows[] = {
    {ContestCode::CQ, "StatCanvas::CollectCQCPHData", true, 0, 48},
    {ContestCode::CX, "StatCanvas::CollectCQCPHData", true, 0, 48},
    {ContestCode::AR, "StatCanvas::CollectARCPHData", true, 0, 48},   // one side marks nCtry, the other nPref
    {ContestCode::A1, "StatCanvas::CollectARCPHData", true, 0, 48},
    {ContestCode::OD, "StatCanvas::CollectODCPHData", false, 8, 32},
    {ContestCode::JA, "StatCanvas::CollectJACPHData", true, 7, 37},
    {ContestCode::IA, "StatCanvas::CollectARCPHData", false, 12, 36},
    {ContestCode::SP, "StatCanvas::CollectSPCPHData", true, 15, 39},
    {ContestCode::UA, "StatCanvas::CollectARCPHData", true, 12, 36},
    {ContestCode::AA, "StatCanvas::CollectCQCPHData", true, 0, 48},
};

bool HFBand(const wxString& band)
{
    for (const wxString& b : HFBands6)
        if (band == b)
            return true;
    return false;
}

}  // namespace

DXHourly CollectDXHourly(ContestCode code, const wxString& folder, const wxString& filter)
{
    DXHourly h;
    const StatsRow* row = nullptr;
    for (const StatsRow& r : Rows)
        if (r.code == code)
            row = &r;
    // A code without a row leaves before the log is opened, so no close is needed here.
    if (!row)
        return h;
    h.actFirst = row->actFirst;
    h.actLast = row->actLast;
    OpenLogDB(folder, row->label);
    // With no log the active period is already set, while all slots stay zero.
    if (!LogTable)
        return h;
    long marks = 0, points = 0, bandMarks = 0, bandPoints = 0;
    d4tagSelect(LogTable, TagTime.handle());
    for (int rc = d4top(LogTable); rc == r4success && !d4eof(LogTable); rc = d4skip(LogTable, 1)) {
        if (*FldStatus.ptr() != ' ')
            continue;
        const int hour = StatsHourSlot(reftable::FieldText(FldZTime), FldZDate.str());
        // A contact without a usable hour is left out of the running totals too, not just out of
        // its slot.
        if (hour < 0)
            continue;
        const bool pref = !FieldTrim(FldNPref).empty();
        const bool ctry = *FldNCtry.ptr() == 'Y';
        const long p = FldPoints.getLong();
        marks += (pref ? 1 : 0) + (ctry ? 1 : 0);
        points += p;
        DXHourSlot& slot = h.slots[hour];
        // Overwritten by each contact, so the slot ends with the total after the hour's last one.
        // Contacts with 3, 1 and 3 points and 1, 0 and 2 marks give 3, then 1 x 4 = 4, then 3 x 7
        // = 21. An hour without contacts keeps 0 instead of the earlier total.
        slot.score = int(marks * points);
        const wxString band = FieldText(FldBand);
        // This test must stay below the score update: a contact on another band still belongs to
        // the whole-log score. "All" means the six HF bands here.
        if ((filter != "All" && filter != band) || !HFBand(band))
            continue;
        const int m = (pref ? 1 : 0) + (ctry && row->bandCountsCountries ? 1 : 0);
        slot.nQso += 1;
        slot.nMult += m;
        bandMarks += m;
        bandPoints += p;
        slot.points = int(bandMarks * bandPoints);
    }
    CloseLogDB();
    return h;
}
