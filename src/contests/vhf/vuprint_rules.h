#pragma once
// The VHF-UHF Field Day entry file as a text: the summary page, the log pages
// (one log over all bands, or one per band for a portable multi-operator
// station) and the division's scoring table. VUPrintDialog writes what this
// returns. No window header.
#include <vector>

#include <wx/string.h>

#include "contests/entryfile_rules.h"
#include "store/contact.h"

// The season choices and the section's text.
extern const char* const VUSeasons[3];   // "Spring", "Summer", "Winter"
wxString VUSectionText(int stnLocn, bool multiOp, bool eightHours);

// The season the dialog preselects by the UTC month (1..12): January to
// April "Summer" (1), May to September "Winter" (2), else "Spring" (0).
int VUSeasonOfMonth(int month);

// The log spans more than 480 minutes (true day difference).
bool VUIs24Hours(const std::vector<ContactRecord>& timeOrder);

// The entry file's name: the own call before its first "/" (letters, digits
// and "-" only), "_24h" or "_8h", "_div1" or "_div2", ".TXT". Empty, with
// the reason in `refusal`, when the call gives no such name.
wxString VUEntryFileName(const wxString& ownCall, bool eightHours, int division, wxString* refusal);

// The typed start of the period, "HH:MM": the third character ":", hours 0
// to 23, minutes 0 to 59 (no digits there: 0). False for any other text.
bool VUParseStart(const wxString& text, long* minutes);

// The activated squares the summary lists: the first four characters of
// Country of each contact marked "Y" in Multpl, once each, "  " after each.
wxString VUActivatedList(const std::vector<ContactRecord>& timeOrder);

// The distinct bands of the log, lowest first (IBand order).
std::vector<wxString> VUBandList(const std::vector<ContactRecord>& timeOrder);

struct VUEntryRequest {
    EntrantTexts entrant;          // name, adrs[0..3], email, ownCall, today
    int season = 0;
    int division = 0;              // vuDivScored
    int stnLocn = 0;
    bool multiOp = false;
    bool eightHours = false;
    long periodStart = -1;         // the period's first minute, -1 for 24 hours
    wxString clubName;             // the portable location
    wxString operators;            // the operators box
    wxString activated;            // VUActivatedList of the log before the period was scored
};

// The whole file; `timeOrder` is the log as scored for the section.
wxString VUEntryText(const std::vector<ContactRecord>& timeOrder, const VUEntryRequest& request);

// The operators file "oprtrs.txt" of the folder (found ignoring case): at
// most its first 1024 bytes, "\r\n" read as "\n"; empty when missing.
constexpr size_t VUOperatorsReadMax = 1024;
wxString VUReadOperators(const wxString& folder);
