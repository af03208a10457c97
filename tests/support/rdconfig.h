#pragma once
// The Remembrance Day configuration record the frame and program tests start
// from, written as the configuration dialog writes it.
#include <cstring>

#include <wx/string.h>

#include "config/confg.h"
#include "store/globls.h"

namespace rdconfig {

// VK5XYZ (or ownCall), single operator, 25 years licenced, on 80 m SSB.
inline CnfgRec Record(const char* ownCall = "VK5XYZ", const char* catg = "Single Op")
{
    CnfgRec rec;
    std::memset(&rec, 0, sizeof rec);
    SetStartupDefaults(rec);
    SetCnfgText(rec.verTag, "Ver3c");
    SetCnfgText(rec.ownCall, ownCall);
    SetCnfgText(rec.contestName, ContestNames[2]);
    SetCnfgText(rec.catgName, catg);
    SetCnfgText(rec.curBand, " 80 m ");
    SetCnfgText(rec.curMode, "SSB");
    rec.contestIdx = 2;
    rec.exchNmb = 25;
    return rec;
}

// The record of another contest, from the same defaults: its code and name,
// own call, category, band and mode.
inline CnfgRec ForContest(ContestCode code, const char* ownCall, const char* catg, const char* band, const char* mode)
{
    CnfgRec rec = Record(ownCall, catg);
    rec.contestIdx = IndexOf(code);
    SetCnfgText(rec.contestName, ContestNames[IndexOf(code)]);
    SetCnfgText(rec.curBand, band);
    SetCnfgText(rec.curMode, mode);
    return rec;
}

// ARRL International DX from outside the USA and Canada, in CW: a German
// station sending 100 W, with the two countries' texts as the country
// display writes them.
inline void SetArrlDxFromGermany(CnfgRec& rec)
{
    SetCnfgText(rec.contestMode, "CW ");
    SetCnfgText(rec.ownCtry, "Germany");
    SetCnfgText(rec.ownContnt, "Eu");
    SetCnfgText(rec.ctryW, "United States (NA)");
    SetCnfgText(rec.ctryVE, "Canada (NA)");
    SetCnfgText(rec.ctryXE, "Mexico (NA)");
    rec.arrlLocn = 0;
    rec.txPower = 100;
}

// Writes rec into folder/Dazizi.CFG; false when that failed.
inline bool Write(const wxString& folder, const CnfgRec& rec)
{
    return WriteCnfgFile(CnfgFilePath(folder), rec, true).ok;
}

}  // namespace rdconfig
