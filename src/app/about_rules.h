#pragma once
// The About box's texts, apart from its window: the version taken from the
// program title, the build reference taken from the product version, and the
// project's contact lines.
#include <wx/string.h>

// "Tesk Contest Log (Ver 3.10a)" gives "3.10a": the integer after "(" and the
// next blank, then the text between the first "." and the following ")".
wxString AboutVersionText(const wxString& title);

// The product version's third and fourth comma-separated numbers as
// "%.5ld.%.6ld" less its last two characters (missing parts read 0):
// "3,10,12,345" gives "00012.0003". Empty for an empty product version.
wxString BuildReference(const wxString& productVersion);

// The copyright line, ending in the build year's last two digits.
wxString CopyrightLine(const wxString& buildDate);

// The contact lines the build was given (empty when none).
wxString ContactEmail();
wxString WebPage();
wxString ProductVersion();
