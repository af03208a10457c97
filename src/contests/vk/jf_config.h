#pragma once
// Jack Files' state-and-shire pass as the program runs it outside a save: its
// setup from the live configuration and the current contest folder, and one
// run on the folder's log from the current UTC hour. For the frame, the edit
// dialog and the whole-log rescoring (libraries that read the configuration).
#include "config/confg.h"
#include "contests/vk/jf_rules.h"
#include "store/appstate.h"
#include "store/globls.h"
#include "store/logdb.h"

inline JFScanSetup JFScanSetupOfConfig()
{
    JFScanSetup s;
    s.ownCall = CnfgText(CurCnfgRec.ownCall);
    s.ownInVK4 = CurCnfgRec.ownInVK4 > 0;
    s.actvShire = TrimRight(CnfgText(CurCnfgRec.actvShire)).Upper();
    s.folder = DbPath;
    return s;
}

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
    ScanStateMults pass(JFScanSetupOfConfig(), CurDTime.hour);
    const bool written = pass.ReportWritten();
    return CloseLogDB() && written;
}
