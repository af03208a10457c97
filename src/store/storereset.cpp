// The store's part of the one process-wide reset. Kept apart from the globals
// in appstate.cpp so that code using only those globals (the text parsers'
// fuzz targets) needs none of the tables.
#include "store/appstate.h"

#include "store/cdist.h"
#include "store/logdb.h"
#include "store/reftable.h"

void ResetStoreState()
{
    ResetLogDbState();
    reftable::ForgetGivenUpTables();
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
