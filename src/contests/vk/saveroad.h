#pragma once
// contests/vk: the save road of the Australian HF contest modules. The contact
// record and the store step are the store's (store/contact.h); what is left
// here is the contests' own part of a save.
#include <wx/string.h>

#include "store/contact.h"

// The report the sent field returns to after a save: "599" for "CW " and
// "DIG", "59" for any other mode.
wxString DefaultReport(const wxString& mode);
