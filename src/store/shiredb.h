#pragma once
// Look-up of a worked VK shire code in the supplied table "VKShires".
#include <wx/string.h>

// 1 when the 3-character code (trailing blanks removed) is in "VKShires"
// (name, when given, receives its Shire_Name as stored); 0 when the code is
// shorter than 3 characters; -1 when it is longer, not in the table, or the
// table is missing. Shows nothing.
int LookupShire(const wxString& code, wxString* name = nullptr);
