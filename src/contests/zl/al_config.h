#pragma once
// The ALARA rules' setup from the live configuration record, for the callers
// above the configuration (the frame members and the whole-log rescoring).
#include "config/confg.h"
#include "contests/zl/al_rules.h"

inline ALSetup ALSetupOfConfig()
{
    ALSetup s;
    s.rangeMode = CurCnfgRec.rangeMode != 0;
    s.catgName = CnfgText(CurCnfgRec.catgName);
    return s;
}

// The setup an entry file of a range is scored by: the one in force, with the
// category of the file's range when the log keeps two ranges.
inline ALSetup ALSetupOfFile(bool vhfFile)
{
    ALSetup s = ALSetupOfConfig();
    if (s.rangeMode)
        s.catgName = CnfgText(vhfFile ? CurCnfgRec.vhfCatg : CurCnfgRec.hfCatg);
    return s;
}
