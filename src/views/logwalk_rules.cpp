/*
 * Turns stored log fields into the texts the lists show and compare. The functions share no state,
 * and each builds a new string from its arguments.
 */
#include "views/logwalk_rules.h"

#include "store/globls.h"

namespace logwalk {

wxString BandKey(const wxString& label)
{
    wxString key;
    key.reserve(label.length());
    for (wxChar c : label)
        if (c != ' ' && c != '\0')
            key += c;
    return key;
}

wxString JFAreaSuffix(const wxString& area, const wxString& home)
{
    if (home.empty()) {
        if (!area.empty() && area != "VK4")
            return " (" + area + ")";
    } else if (area != "VK4" && area != home) {
        return area.empty() ? wxString(" (DX)") : " (" + area + ")";
    }
    return wxString();
}

wxString DateText(const LogRecord& r, bool iso)
{
    // The iso form cuts the eight characters at fixed places: 20240315 gives 2024-03-15.
    const wxString d = FromCp1252(r.zDate, 8);
    if (iso)
        return d.Mid(0, 4) + "-" + d.Mid(4, 2) + "-" + d.Mid(6, 2);
    return ShortDateText(d);
}

}  // namespace logwalk
