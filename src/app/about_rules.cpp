/*
 * Cuts the About box's texts out of the program title, product version and build date by plain
 * string work, with no window or shared state.
 */
#include "app/about_rules.h"

#include <cstdlib>

#include <wx/tokenzr.h>

#include "version.h"

wxString AboutVersionText(const wxString& title)
{
    const wxString afterParen = title.AfterFirst('(');
    // atol stops at the first character that is not a digit, so "3.10a)" gives 3; a title without
    // "(" gives 0.
    const long major = std::atol(afterParen.AfterFirst(' ').ToStdString().c_str());
    const wxString minor = title.AfterFirst('.').BeforeFirst(')');
    return wxString::Format("%ld.%s", major, minor);
}

wxString BuildReference(const wxString& productVersion)
{
    wxString pv(productVersion);
    if (pv.Trim(true).empty())
        return wxString();
    // Empty fields are kept so that the positions hold: in "3,,12,345" the third part is still 12.
    const wxArrayString parts = wxStringTokenize(pv, ",", wxTOKEN_RET_EMPTY_ALL);
    auto part = [&parts](size_t i) {
        return i < parts.size() ? std::atol(parts[i].ToStdString().c_str()) : 0L;
    };
    wxString ref = wxString::Format("%.5ld.%.6ld", part(2), part(3));
    // "00012.000345" becomes "00012.0003".
    ref.RemoveLast(2);
    return ref;
}

wxString CopyrightLine(const wxString& buildDate)
{
    return "Copyright (C) 2024-" + buildDate.Left(4).Right(2) + "  The Tesk Project contributors";
}

wxString ContactEmail() { return TESK_CONTACT_EMAIL; }
wxString WebPage() { return TESK_WEB_PAGE; }
wxString ProductVersion() { return TESK_PRODUCT_VERSION; }
