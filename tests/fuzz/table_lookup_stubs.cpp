// The two table look-ups the text parsers ask, answered from short fixed
// lists, so the parser targets link the wx base library alone (the real
// look-ups live beside the tables' rebuild and window code, and are fuzzed
// through the DXCC source target).
#include "store/dxccdb.h"
#include "store/shiredb.h"

DXCCDB::DXCCDB(bool, const wxString& label) : label_(label)
{
    ready = true;
}

bool DXCCDB::HasPrefix(const wxString& pfx)
{
    for (const char* p : {"VP2E", "KH6", "VK9", "3D2", "ZL", "VK"})
        if (pfx.Upper() == p)
            return true;
    return false;
}

int LookupShire(const wxString& code, wxString* name)
{
    wxString c = code;
    c.Trim(true);
    if (c.length() < 3)
        return 0;
    if (c.length() == 3 && (c == "BAL" || c == "MEL" || c == "SYD")) {
        if (name)
            *name = c;
        return 1;
    }
    return -1;
}
