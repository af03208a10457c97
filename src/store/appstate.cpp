#include "store/appstate.h"

#include "store/cdist.h"
#include "store/logdb.h"

wxString DbPath;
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

void ResetStoreState()
{
    ResetLogDbState();
    DbPath.clear();
    ContestIndex = 0;
    ManualDTime = 0;
    CurDTime = DateTime6();
    ContestName.clear();
    CatgName.clear();
    ContestTimeMsg.clear();
    PendingKey = 0;
    HostName.clear();
    RigStatus.clear();
    RigInfoText.clear();
    RigFreq = -1;
    SetHomeLoctrReader(nullptr);
    SetStationInfoLookup(nullptr);
}
