#pragma once
// The main frame's caption: own call, contest, entry category with the
// contest's own words, and the program title.
#include <wx/string.h>

extern const char* const ProgramTitle;  // "Tesk Contest Log (Ver 3.10a)"

struct CaptionFields {
    int contest = 0;
    wxString ownCall, contestName, catgName, txPowerCatg;
    int stnLocn = 0, multiOp = 0, fndtnLic = 0, qrpStn = 0, ownInVK = 0, assisted = 0;
};

wxString BuildCaption(const CaptionFields& f);
