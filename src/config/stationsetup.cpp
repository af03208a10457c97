#include "config/stationsetup.h"

#include "config/confg.h"

StationSetup StationSetupOfConfig()
{
    StationSetup s;
    s.ownCall = CnfgText(CurCnfgRec.ownCall);
    s.exchNmb = CurCnfgRec.exchNmb;
    s.multiOp = CurCnfgRec.multiOp != 0;
    s.locnWT = CurCnfgRec.locnWT;
    // -- The field days (John Moyle, Ross Hull, VHF-UHF) --
    s.homeLoctr = CnfgText(CurCnfgRec.homeLoctr);
    s.division = CurCnfgRec.vuDivScored;
    s.stnLocn = CurCnfgRec.stnLocn;
    // -- VK Shires (own in VK: John Moyle too) --
    s.ownInVK = CurCnfgRec.ownInVK != 0;
    s.actvShire = CnfgText(CurCnfgRec.actvShire);
    return s;
}
