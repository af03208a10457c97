#include "store/dbchk.h"

DBChk::DBChk(wxString folder) : folder_(folder) {}
DBChk::~DBChk() = default;
bool DBChk::CheckRevision() { return true; }
char ProbeLogRevision(const wxString&) { return 0; }
bool ConvertRevI(wxString) { return false; }
bool ConvertRevJ(wxString) { return false; }
