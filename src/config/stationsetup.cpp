#include "config/stationsetup.h"

#include "config/confg.h"

StationSetup StationSetupOfConfig()
{
    StationSetup s;
    s.ownCall = CnfgText(CurCnfgRec.ownCall);
    s.exchNmb = CurCnfgRec.exchNmb;
    s.multiOp = CurCnfgRec.multiOp != 0;
    s.locnWT = CurCnfgRec.locnWT;
    return s;
}
