/*
 * Copies the station's values out of the global configuration record into one StationSetup, field
 * by field, and adds the hour of the current clock.
 */
#include "config/stationsetup.h"

#include "config/confg.h"
#include "store/appstate.h"

// The result is a snapshot: a later change to CurCnfgRec does not reach it, so it has to be taken
// again after the configuration changes.
StationSetup StationSetupOfConfig()
{
    StationSetup s;
    s.ownCall = CnfgText(CurCnfgRec.ownCall);
    s.exchNmb = CurCnfgRec.exchNmb;
    // The record keeps such switches as numbers; here any value but 0 means yes.
    s.multiOp = CurCnfgRec.multiOp != 0;
    s.locnWT = CurCnfgRec.locnWT;

    // -- The DX contests --
    s.ownCtry = CnfgText(CurCnfgRec.ownCtry);
    s.ownContnt = CnfgText(CurCnfgRec.ownContnt);
    s.ownIaruExch = CnfgText(CurCnfgRec.ownIaruExch);
    s.catgName = CnfgText(CurCnfgRec.catgName);
    s.contestMode = CnfgText(CurCnfgRec.contestMode);
    s.ownInJA = CurCnfgRec.ownInJA != 0;
    s.arrlLocn = CurCnfgRec.arrlLocn;
    s.ownState = CnfgText(CurCnfgRec.ownState);
    s.txPower = CurCnfgRec.txPower;
    s.ownInSP = CurCnfgRec.ownInSP;
    s.ownInUA = CurCnfgRec.ownInUA;
    s.ctrySP = CnfgText(CurCnfgRec.ctrySP);
    s.spProvince = CnfgText(CurCnfgRec.spProvince);
    s.ownOblast = CnfgText(CurCnfgRec.ownOblast);
    s.refs.ctryW = CnfgText(CurCnfgRec.ctryW);
    s.refs.ctryVE = CnfgText(CurCnfgRec.ctryVE);
    s.refs.ctryXE = CnfgText(CurCnfgRec.ctryXE);
    s.refs.ctryUA1 = CnfgText(CurCnfgRec.ctryUA1);
    s.refs.ctryUA2 = CnfgText(CurCnfgRec.ctryUA2);
    s.refs.ctryUA9 = CnfgText(CurCnfgRec.ctryUA9);
    s.refs.ctryR1FJ = CnfgText(CurCnfgRec.ctryR1FJ);
    s.refs.ctryR1MV = CnfgText(CurCnfgRec.ctryR1MV);
    s.refs.ctryUAAnt = CnfgText(CurCnfgRec.ctryUAAnt);
    // The number is passed on as it stands here, while s.ownInJA above holds only whether it
    // differs from 0.
    s.refs.ownInJA = CurCnfgRec.ownInJA;
    s.ownInAsia = CurCnfgRec.ownInAsia;
    s.oprAge = CurCnfgRec.oprAge;
    // The ZL and ladies' contests.
    s.ownInZL = CurCnfgRec.ownInZL != 0;
    s.nzBranch = CurCnfgRec.nzBranch;
    s.rangeMode = CurCnfgRec.rangeMode != 0;
    // -- The field days (John Moyle, Ross Hull, VHF-UHF) --
    s.homeLoctr = CnfgText(CurCnfgRec.homeLoctr);
    // The division comes from the record's vuDivScored, the one value here whose name differs on
    // the two sides.
    s.division = CurCnfgRec.vuDivScored;
    s.stnLocn = CurCnfgRec.stnLocn;
    // -- VK Shires (own in VK: John Moyle too) --
    s.ownInVK = CurCnfgRec.ownInVK != 0;
    s.actvShire = CnfgText(CurCnfgRec.actvShire);
    // Jack Files and VK/trans-Tasman.
    s.qrpStn = CurCnfgRec.qrpStn != 0;
    s.fndtnLic = CurCnfgRec.fndtnLic != 0;
    // Only a value above 0 counts, so a negative one gives false, unlike the "!= 0" switches
    // above.
    s.ownInVK4 = CurCnfgRec.ownInVK4 > 0;
    // Not a configuration value: it is the hour CurDTime holds at the moment of the call.
    s.clockHour = CurDTime.hour;
    return s;
}
