#pragma once
// The ALARA entry file as a text: a summary page (the entrant, the range's
// category, the total score), then the log of one band range in time order on
// pages of 57 lines. ALPrintDialog writes what this returns. No window header.
#include <vector>

#include <wx/string.h>

#include "contests/entryfile_rules.h"

// What the file is written for.
struct ALEntryRequest {
    EntrantTexts entrant;     // catgName: the file's range's category ("H F/OM", "VHF/YL Membe", ...)
    bool rangeMode = false;   // the log keeps two band ranges: the file lists its range only
    bool vhfFile = false;     // the VHF-UHF file (else the HF file)
};

// The file's name: the own call before its first "/", "_hf" or "_vhf" and
// ".TXT", all lower case (the folder keeps its spelling). Empty, with
// `refusal` set, when the own call cannot name a file (EntryFileName).
wxString ALEntryFileName(const wxString& ownCall, bool vhfFile, wxString* refusal);

// The band of a log line in MHz: the HF bands as Harry Angel's, "144" for
// "  2 m ", "470" for " 70 cm", "XXX" for any other.
wxString ALBandMHz(const wxString& band);

// "HF  -  YL Member": the range ("HF" for a category beginning "H F", else
// "VHF/UHF") and the own category written out.
wxString ALCategoryText(const wxString& catgName);

// One log line, trailing blanks removed.
wxString ALLogLine(const ContactRecord& contact);

// The whole file; `log` in time order.
wxString ALEntryText(const std::vector<ContactRecord>& log, const ALEntryRequest& request);
