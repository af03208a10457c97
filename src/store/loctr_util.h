#pragma once
// Text helpers shared by the locator and distance code.
#include <vector>

#include <wx/string.h>

namespace loctr {
// The number at the start of a text as atof reads a decimal text (optional
// sign, digits, fraction, exponent; reading stops at the first character that
// cannot continue it); 0 when there is none. Never NaN or infinite.
double ReadNumber(const wxString& text);
// The tokens of a text as strtok finds them: runs of characters between any
// of the delimiters, empty runs skipped.
std::vector<wxString> Tokens(const wxString& text, const wxString& delimiters);
}  // namespace loctr
