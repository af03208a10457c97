#pragma once
// A contest log of any size for the grid checks and benchmarks, written
// straight into the contest's table, and the clock standing at its end.
#include <string>
#include <vector>

#include <wx/datetime.h>
#include <wx/string.h>

#include "platform/dbase/dbase.h"
#include "store/contact.h"
#include "store/globls.h"
#include "store/logdb.h"

namespace contestlog {

// Sunday 14 June 2026, 01:59:30 UTC: the log's last minute.
inline wxDateTime LogsLastMinute()
{
    return wxDateTime(14, wxDateTime::Jun, 2026, 1, 59, 30).FromTimezone(wxDateTime::UTC);
}

// A log of `contacts` over the six hours before LogsLastMinute (Saturday
// 20:00 to Sunday 01:59 UTC) on the bands given: a few stations worked
// again, some /P, some on CW, a few marked duplicate or invalid, serials and
// exchanges of varied widths, sent from a shire and a locator (mostly the
// home ones: "BR", "QF22PE"), and a few contacts whose texts differ from
// the contact before them in the exchange or the call alone. False when the
// table cannot be written.
inline bool Write(const wxString& folder, long contacts, const std::vector<const char*>& bands)
{
    static const char* const prefixes[] = {"VK2", "VK3", "VK4", "VK5", "ZL1", "W1", "JA1", "VK7"};
    static const char* const shires[] = {"", "", "BR", "GC", "MEL", "W", ""};
    OpenLogDB(folder, "test");
    if (!LogTable)
        return false;
    unsigned seed = 11;
    auto next = [&seed] { return seed = seed * 1103515245u + 12345u, (seed >> 8) & 0xffffff; };
    bool ok = true;
    ContactRecord previous;
    for (long i = 0; i < contacts; ++i) {
        const long second = 20 * 3600 + i * (6 * 3600) / (contacts + 1);
        const long inDay = second % 86400;
        ContactRecord r;
        r.Band = bands[next() % bands.size()];
        r.IBand = BandToMHz(r.Band);
        r.Mode = next() % 5 == 0 ? "CW " : "SSB";
        r.zDate = second < 86400 ? "20260613" : "20260614";
        r.zTime = wxString::Format("%02ld:%02ld:%02ld", inDay / 3600, inDay / 60 % 60, inDay % 60);
        wxString suffix;
        const unsigned letters = 1 + next() % 3;
        for (unsigned k = 0; k < letters; ++k)
            suffix << char('A' + next() % 26);
        r.callSign = next() % 11 == 0 ? wxString::Format("VK3%uAA", unsigned(next() % 3))
                                      : wxString(prefixes[next() % 8]) + suffix;
        if (next() % 23 == 0)
            r.callSign += "/P";
        r.baseSign = r.callSign.BeforeFirst('/');
        r.rptSent = "59";
        r.rptRcvd = wxString::Format("5%u", 1 + unsigned(next() % 9));
        r.nmbSent = wxString::Format("%03ld%s", 1 + i % 999, i % 50 == 49 ? "GC" : "BR");
        r.nmbRcvd = wxString::Format("%03u%s", unsigned(next() % 1200), shires[next() % 7]);
        r.Status = next() % 17 == 0 ? "D" : next() % 29 == 0 ? "I" : "";
        r.Multpl = next() % 5 == 0 ? "Y" : "";
        r.nCtry = next() % 7 == 0 ? "Y" : "";
        r.Name = wxString::Format("QF%02u%c%c", unsigned(next() % 40), char('A' + next() % 24),
                                  char('A' + next() % 24));
        r.Country = next() % 9 == 0 ? "QF23AA" : "QF22PE";   // the activated locator
        r.Contnt = "VK4";
        // Now and then a contact logged again in the same minute with the
        // widest exchange, or a long call with the same exchange: cells
        // that share all but one field of their texts.
        if (i % 41 == 40 || i % 43 == 42) {
            r.Band = previous.Band;
            r.IBand = previous.IBand;
            r.Mode = previous.Mode;
            r.zDate = previous.zDate;
            r.zTime = previous.zTime;
            r.nmbSent = previous.nmbSent;
            r.nmbRcvd = i % 41 == 40 ? wxString("88888WIDEST") : previous.nmbRcvd;
            if (i % 41 == 40) {
                r.callSign = previous.callSign;
                r.baseSign = previous.baseSign;
            } else {
                r.callSign = "VK100WWW/MM";
                r.baseSign = "VK100WWW";
            }
        }
        previous = r;
        r.Seq = 1000000 + i;
        ok = d4appendStart(LogTable) == r4success && ok;
        d4blank(LogTable);
        AssignContact(r);
        ok = d4append(LogTable) == r4success && ok;
    }
    CloseLogDB();
    return ok;
}

}  // namespace contestlog
