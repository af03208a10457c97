#pragma once
// A contest-sized Remembrance Day log made fast, for the benchmarks and for
// the tests that need a big log: written straight through the log store, with
// its mirror, and closed.
#include <cstdio>
#include <ctime>
#include <string>

#include "platform/dbase/dbase.h"
#include "store/globls.h"
#include "store/logdb.h"

namespace rdlog {

const char* const kModes[] = {"CW ", "SSB", "DIG", "FM ", "AM "};

// `contacts` contacts over the 24 hours from `start` (UTC) on the six HF
// bands and five modes, or all on `band` and `mode` when given: a tenth as
// many stations ("VK<area>A<nnnn>"), each worked ten times. False when the
// log or its mirror could not be made whole.
inline bool MakeRDLogFrom(const std::string& folder, long contacts, std::time_t start,
                          const wxString& band = wxString(), const char* mode = nullptr)
{
    CloseLogDB();
    LogDbFolder.clear();
    OpenLogDB(folder, "bench");
    bool ok = LogTable != nullptr;
    for (long i = 0; ok && i < contacts; ++i) {
        const std::time_t at = start + std::time_t(i * 86400 / contacts);
        std::tm utc{};
        gmtime_r(&at, &utc);
        char date[48], time[48];
        std::snprintf(date, sizeof date, "%04d%02d%02d", utc.tm_year + 1900, utc.tm_mon + 1, utc.tm_mday);
        std::snprintf(time, sizeof time, "%02d:%02d:%02d ", utc.tm_hour, utc.tm_min, utc.tm_sec);
        // Ten contacts a station whatever the log's size, so a typed call's run
        // of the index is the same length in every log.
        const long station = i % (contacts / 10);
        char call[24];
        std::snprintf(call, sizeof call, "VK%ldA%04ld", 1 + station % 8, station);
        ok = d4appendStart(LogTable) == r4success;
        d4blank(LogTable);
        FldZDate.assign(date);
        FldZTime.assign(time);
        const wxString& onBand = band.empty() ? HFBands6[i % 6] : band;
        FldMode.assign(mode ? mode : kModes[i % 5]);
        FldBand.assign(onBand.ToStdString().c_str());
        FldIBand.assign(BandToMHz(onBand).ToStdString().c_str());
        FldCallSign.assign(call);
        FldBaseSign.assign(call);
        FldStatus.assign(" ");
        FldRptSent.assign("59");
        FldNmbSent.assign("025");
        FldRptRcvd.assign("59");
        FldNmbRcvd.assign("012");
        FldPoints.assignLong(1);
        FldSeq.assignLong(1000000 + i);
        ok = d4append(LogTable) == r4success && ok;
    }
    if (LogTable)
        ok = CopyLogToBackup(folder) && ok;   // closes the log
    CloseLogDB();
    return ok;
}

// The log of MakeRDLogFrom over the 24 hours of 2026-08-15.
inline bool MakeRDLog(const std::string& folder, long contacts)
{
    return MakeRDLogFrom(folder, contacts, 1786752000);   // 2026-08-15 00:00 UTC
}

}  // namespace rdlog
