/*
 * Holds the single definitions and starting values of the shared process-wide state.
 */
#include "store/appstate.h"


wxString DbPath;
// Zero is itself a contest code, not a "none" mark.
int ContestIndex = 0;
int ManualDTime = 0;
DateTime6 CurDTime;
wxString ContestName;
wxString CatgName;
wxString ContestTimeMsg;
int PendingKey = 0;
wxString HostName;
wxString RigStatus;
wxString RigInfoText;
int RigFreq = -1;
