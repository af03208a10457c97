#pragma once
// Process-wide state that the application owns but every layer reads: the
// current contest folder and contest code, the post-contest entry flag, the
// UTC clock of the once-per-second work, the pending key of the entry fields.
// It lives here, below the application, so the store and the configuration
// can use it without depending on the window code.
#include <wx/string.h>

struct DateTime6 {
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
};

extern wxString DbPath;        // current contest folder, no trailing "/"
extern int ContestIndex;       // current contest code 0..27 (= live record's contestIdx)
extern int ManualDTime;        // 1 in post-contest entry mode
extern DateTime6 CurDTime;     // current UTC date and time, refreshed once a second
extern wxString ContestName;   // caption texts copied from the live record
extern wxString CatgName;
extern wxString ContestTimeMsg;
extern int PendingKey;         // key left by an entry field for the next idle pass
extern wxString HostName;      // computer name of the -h option
extern wxString RigStatus;
extern wxString RigInfoText;
extern int RigFreq;            // last rig frequency in kHz, -1 for none

// Puts everything process-wide the store keeps back as a new process finds
// it: the values above, the log and every other table closed, no folder
// remembered by the log opener and none of the caches kept for it, the table
// context's settings at their defaults with no error left, and none of the
// hooks the application installs into the store (rescoring, put-back, home
// locator, station information, locator-list help). The message sink stays
// with whoever installed it (start-up or a test's capture). The first link of
// the one reset chain: ResetCnfgState (config) calls it, ResetProcessState
// (app) calls that; start-up and each test fixture call the highest one their
// program links.
void ResetStoreState();
