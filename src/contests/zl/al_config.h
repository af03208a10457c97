#pragma once
// The setup an ALARA entry file is scored by, from the live configuration
// record (the entry-file dialog of the view).
#include "config/confg.h"
#include "config/stationsetup.h"
#include "contests/zl/al_rules.h"

// The setup in force, with the category of the file's range when the log
// keeps two ranges.
inline ALSetup ALSetupOfFile(bool vhfFile)
{
    ALSetup s = StationSetupOfConfig();
    if (s.rangeMode)
        s.catgName = CnfgText(vhfFile ? CurCnfgRec.vhfCatg : CurCnfgRec.hfCatg);
    return s;
}
