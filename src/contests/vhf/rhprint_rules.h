#pragma once
// The Ross Hull entry file as a text: the summary of one section
// (non-digital or digital contacts), its log sheet, and the scoring tables of
// the best 2 and the best 7 days. RHPrintDialog writes what this returns. No
// window header.
#include <vector>

#include <wx/string.h>

#include "contests/entryfile_rules.h"
#include "store/contact.h"

// "A:Non-Digital" (every mode but "DIG") and "B:Digital".
extern const char* const RHSections[2];

// The entry file's name: the own call before its first "/" (letters, digits
// and "-" only), "_", the section letter, ".TXT"; empty with the reason in
// `refusal` when the call gives no such name.
wxString RHEntryFileName(const wxString& ownCall, int section, wxString* refusal);

// The days a selection of n best days takes: the days (0 = the log's first
// date) ranked by their totals, the earlier first among equals, the first n
// of them with a total other than 0, in date order.
std::vector<int> RHBestDays(const std::vector<long>& dayTotals, size_t n);

struct RHEntryRequest {
    EntrantTexts entrant;   // name, adrs[0..3] (adrs[3] the post code), email, ownCall, today
    int section = 0;        // 0 "A", 1 "B"
    wxString clubName;      // the portable location
    wxString homeLoctr;
};

// The whole file; `timeOrder` is the whole log in time order.
wxString RHEntryText(const std::vector<ContactRecord>& timeOrder, const RHEntryRequest& request);
