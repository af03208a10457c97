#pragma once
// How a DX contest module fills its slot of the contest switches: its set-up,
// save and grid members, each called with the contest's code, and the hourly
// counts that every DX contest collects alike.
#include "app/contestmod.h"
#include "contests/dx/dx_stats.h"
#include "views/cphgraph_rules.h"

class LgngPanel;
class TeskFrame;

template <ContestCode Code, void (*Init)(TeskFrame*, ContestCode), void (*Save)(TeskFrame*, ContestCode),
          void (*Displ)(LgngPanel*, ContestCode, int, bool)>
void InstallDXSlot()
{
    ContestModule& m = ModuleSlot(Code);
    m.initControls = [](TeskFrame* f) { Init(f, Code); };
    m.saveContact = [](TeskFrame* f) { Save(f, Code); };
    m.displGrid = [](LgngPanel* p, int recNo, bool keep) { Displ(p, Code, recNo, keep); };
    m.collectStats = [](const wxString& folder, const wxString& band, CPHData& d) {
        FillCPH(CollectDXHourly(Code, folder, band), d);
    };
}
