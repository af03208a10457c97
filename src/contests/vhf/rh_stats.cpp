/*
 * Sums the valid contacts and their points per day of the month in one pass over the time index,
 * and scales the points to tens only after the log is closed.
 */
#include "contests/vhf/rh_stats.h"

#include "platform/dbase/dbase.h"
#include "store/contact.h"
#include "store/globls.h"
#include "store/logdb.h"

VHFHourly CollectRHDaily(const wxString& folder, const wxString& band)
{
    VHFHourly h;
    OpenLogDB(folder, "StatCanvas::CollectRHCPHData");
    if (LogTable && TagTime.isValid()) {
        const bool all = band == "All";
        const int filter = VHFBandRow(band);
        d4readAhead(LogTable);
        d4tagSelect(LogTable, TagTime.handle());
        for (int rc = d4top(LogTable); rc == r4success && !d4eof(LogTable); rc = d4skip(LogTable, 1)) {
            const ContactRecord c = ReadContact();
            if (!TrimRight(c.Status).empty())
                continue;
            const int row = VHFBandRow(c.Band);
            if (row < 0 || (!all && row != filter))
                continue;
            long day = 0;
            // The day is the two characters after the year and month; the range test also keeps
            // the index within slots 1 to 31.
            if (!c.zDate.Mid(6, 2).ToLong(&day) || day < 1 || day > 31)
                continue;
            long points = 0;
            TrimRight(c.Points).Trim(false).ToLong(&points);
            h.slots[day].nQso += 1;
            h.slots[day].nMult += int(points);
        }
    }
    CloseLogDB();
    // Rounding the day's sum, not each contact, keeps small scores: 4 + 4 + 4 = 12 gives 1, and 15
    // gives 2.
    for (int d = 1; d <= 31; ++d)
        h.slots[d].nMult = (h.slots[d].nMult + 5) / 10;
    h.actFirst = 1;
    h.actLast = 31;
    return h;
}
