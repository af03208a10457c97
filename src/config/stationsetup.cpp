#include "config/stationsetup.h"

#include "config/confg.h"
#include "store/appstate.h"

StationSetup StationSetupOfConfig()
{
    StationSetup s;
    s.ownCall = CnfgText(CurCnfgRec.ownCall);
    s.exchNmb = CurCnfgRec.exchNmb;
    s.multiOp = CurCnfgRec.multiOp != 0;
    s.locnWT = CurCnfgRec.locnWT;
    // Jack Files and VK/trans-Tasman.
    s.qrpStn = CurCnfgRec.qrpStn != 0;
    s.fndtnLic = CurCnfgRec.fndtnLic != 0;
    s.ownInVK4 = CurCnfgRec.ownInVK4 > 0;
    s.actvShire = CnfgText(CurCnfgRec.actvShire);
    s.clockHour = CurDTime.hour;
    return s;
}
