#pragma once
// The VK/trans-Tasman hourly rescoring as the program's callers run it: the
// own station from the configuration record, the contest folder and the hour
// of the entry area's clock. For the callers that link the configuration
// (the frame, the edit dialog, the rescoring pass, the views).
#include "config/confg.h"
#include "contests/vk/tthourly_rules.h"
#include "store/appstate.h"

inline TTRunSetup TTRunOfConfig()
{
    TTRunSetup s;
    s.folder = DbPath;
    s.ownCall = CnfgText(CurCnfgRec.ownCall);
    s.qrpStn = CurCnfgRec.qrpStn != 0;
    s.fndtnLic = CurCnfgRec.fndtnLic != 0;
    s.currentHour = CurDTime.hour;
    return s;
}
