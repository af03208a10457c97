#include "config/stationsetup.h"

#include "config/confg.h"

StationSetup StationSetupOfConfig()
{
    StationSetup s;
    s.ownCall = CnfgText(CurCnfgRec.ownCall);
    s.exchNmb = CurCnfgRec.exchNmb;
    s.multiOp = CurCnfgRec.multiOp != 0;
    s.locnWT = CurCnfgRec.locnWT;

    // The ZL and ladies' contests.
    s.ownInZL = CurCnfgRec.ownInZL != 0;
    s.nzBranch = CurCnfgRec.nzBranch;
    s.rangeMode = CurCnfgRec.rangeMode != 0;
    s.catgName = CnfgText(CurCnfgRec.catgName);
    return s;
}
