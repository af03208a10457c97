#pragma once
// Jack Files' state-and-shire pass as the program runs it outside a save: its
// setup from the station's setup in force and the current contest folder,
// and one run on the folder's log from the hour of the current date and time.
// For the module's own passes (contests/vk/jf.cpp).
#include "config/stationsetup.h"
#include "contests/vk/jf_rules.h"
#include "store/appstate.h"
#include "store/globls.h"
#include "store/logdb.h"

// Opens the folder's log, rescores it from the hour of the current date and
// time and closes it. False when the log could not be opened (the opener told
// why) or "stmlts.txt" could not be written.
inline bool RescoreJFNow(const wxString& label)
{
    if (TrimRight(DbPath).empty())
        return false;
    OpenLogDB(DbPath, label);
    if (!LogTable)
        return false;
    const StationSetup station = StationSetupOfConfig();
    ScanStateMults pass(JFScanSetupOf(station, DbPath), station.clockHour);
    const bool written = pass.ReportWritten();
    return CloseLogDB() && written;
}
