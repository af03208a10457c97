/*
 * Walks the log once in time order and turns the contacts with a blank Status into figures per
 * hour slot. Two sums run side by side, one over all counted contacts and one over those on the
 * chosen band, and a slot keeps each sum as it stood after its last contact.
 */
#include "contests/vhf/vu_stats.h"

#include "contests/saveroad.h"
#include "platform/dbase/dbase.h"
#include "store/contact.h"
#include "store/fieldtext.h"
#include "store/globls.h"
#include "store/logdb.h"

VHFHourly CollectVUHourly(const wxString& folder, const wxString& band, bool scaleByScore, int month)
{
    VHFHourly h;
    OpenLogDB(folder, "StatCanvas::CollectVUCPHData");
    if (LogTable && TagTime.isValid()) {
        const bool all = band == "All";
        const int row = VHFBandRow(band);
        long total = 0, bandTotal = 0;
        d4readAhead(LogTable);
        // The tag has to be selected before d4top, otherwise the walk would not follow time and
        // the running sums would be wrong per slot.
        d4tagSelect(LogTable, TagTime.handle());
        for (int rc = d4top(LogTable); rc == r4success && !d4eof(LogTable); rc = d4skip(LogTable, 1)) {
            const ContactRecord c = ReadContact();
            if (!TrimRight(c.Status).empty())
                continue;
            long hour = -1;
            if (!c.zTime.Left(2).ToLong(&hour) || hour < 0 || hour > 23)
                continue;   // no slot for a time that is not one of the day
            const std::string date = ToTableBytes(c.zDate);
            const int slot = StatsHourSlot(c.zTime, date.c_str());
            if (slot < 0)
                continue;
            long points = 0;
            TrimRight(c.Points).ToLong(&points);
            total += points;
            h.slots[slot].score = int(total);
            // A band with a row matches by row, one without (negative) by its trimmed text; a
            // blank band matches nothing.
            const bool passes = all || (!TrimRight(band).empty() && row >= 0 && VHFBandRow(c.Band) == row) ||
                                (row < 0 && !TrimRight(band).empty() && TrimRight(c.Band) == TrimRight(band));
            if (passes) {
                h.slots[slot].nQso += 1;
                h.slots[slot].nMult += int(points);
                bandTotal += points;
                h.slots[slot].points = int(bandTotal);
            }
        }
    }
    CloseLogDB();
    // Adding 5 before the integer division rounds halves up: 25 points become 3, 24 become 2.
    if (band == "All" || scaleByScore)
        for (int s = 1; s < 48; ++s)
            h.slots[s].nMult = (h.slots[s].nMult + 5) / 10;
    const bool winter = month >= 5 && month <= 9;
    h.actFirst = winter ? 2 : 1;
    h.actLast = winter ? 26 : 25;
    return h;
}
