#pragma once
// Revisions of the log table. A table names its layout in the name of its first
// field ("K" current; "J" and "I" are upgraded; "A" to "H" and anything else are
// refused). DBChk is the check run at start-up and when a contest folder is
// selected; ConvertRevI / ConvertRevJ turn an older log into the current layout.
#include <wx/string.h>

#include "store/folderhold.h"

class DBChk {
public:
    explicit DBChk(wxString folder);
    ~DBChk();
    // True when the folder may be used: no log yet, or a log of revision K, J or
    // I. False after the message box for an older or unknown revision, or for
    // a log another copy of the program has open (said as `where` asks). Uses
    // a table handle of its own: an open LogTable is left as it is.
    bool CheckRevision(FolderInUseWhere where = FolderInUseWhere::InConfiguration);

private:
    wxString folder_;
};

// Turn the log of the folder (closed; revision I or J) into a current-layout
// log without an index; the opener packs it next. On a failure the old log is
// put back, the user told, and the result is false.
bool ConvertRevI(wxString folder);
bool ConvertRevJ(wxString folder);
