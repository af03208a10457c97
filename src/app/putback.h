#pragma once
// The question the first open of a contest folder asks when the backup log
// holds contacts the contest log has deleted or lacks (the program stopped
// during a Recall, or between a deletion in the log and in the backup log).
#include <vector>

#include <wx/string.h>

#include "store/logdb.h"

class wxWindow;

// The question's text: how many, the first of them one a line, and what Yes,
// No and Cancel do.
wxString PutBackQuestion(const std::vector<BackupOnlyContact>& contacts);

// Asks it through the message road: Yes puts them back into the log, No
// throws them away; Cancel, Esc and the close box leave them in the backup
// log, to be asked about again at the next open. Installed as the log store's
// PutBackContactsHook.
PutBackAnswer AskPutBack(const std::vector<BackupOnlyContact>& contacts, wxWindow* parent);
