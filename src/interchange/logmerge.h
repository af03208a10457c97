#pragma once
// interchange: the road by which an import writes contacts into a contest
// log, window-free. The file has been read and checked whole before this
// runs. The log, its index and the backup mirror are copied aside first;
// the contacts are merged (ADIF: a contact with the same call, band, date
// and time is written over) or appended (Cabrillo), the log rescored where
// asked, and the mirror rebuilt from the whole log, so every live contact
// has its mirror copy of equal Seq and content. When any step fails the
// three files are put back as they were, byte for byte.
#include <vector>

#include <wx/string.h>

#include "store/contact.h"

enum class MergeKind {
    ByKey,    // ADIF: written over a contact of the same call, band, date and time
    Append,   // Cabrillo: always a new contact, its seconds stepped in its minute
};

struct MergeRequest {
    wxString folder;            // DbPath
    wxString label;             // the caller's name for the log opener
    int contest = 0;            // the configuration's contestIdx
    MergeKind kind = MergeKind::ByKey;
    bool rescore = true;        // run the rescoring hook over the whole log afterwards
    long now = 0;               // seconds since 1970 (the Seq counter starts below it)
};

struct MergeResult {
    bool ok = false;
    wxString error;             // why nothing was changed
    int imported = 0;           // written (new or over an old one)
    int added = 0;              // of those, appended
    int skipped = 0;            // left out by a contest's own rule
};

// Writes the contacts (Seq and, for Append, the seconds of zTime are given
// here). The log is closed on return.
MergeResult MergeContacts(const MergeRequest& request, std::vector<ContactRecord> contacts);
