#pragma once
// The VK/trans-Tasman entry file: the categories an entry can be made for,
// the file's name, the category marks and the rescoring of the chosen
// category, and the text (a summary of the six contest hours claiming the
// best five, then one log sheet per hour with its group and QRP bonus).
// TTPrintDialog runs what this gives. No window header.
#include <vector>

#include <wx/string.h>

#include "contests/entryfile_rules.h"
#include "contests/vk/tthourly_rules.h"

// One entry of the category choice.
struct TTCategory {
    const char* text;     // 23 characters
    const char* suffix;   // of the file name
};
// The six-entry list (multiOp 0 or -1) or the four-entry list (multiOp 1 or more).
const std::vector<TTCategory>& TTCategories(bool multiTx);
// The choice's entry the dialog opens on: the last.
int TTDefaultCategory(bool multiTx);
// The configured category offers a choice (it holds "Both").
bool TTHasCategoryChoice(const wxString& catgName);
// A contact counts for the chosen entry of the list.
bool TTInCategory(bool multiTx, int choice, const wxString& band, const wxString& mode);

// The entry file's name: the own call up to its first "/", the choice's
// suffix when the category offers a choice, ".TXT". Empty, with `refusal`
// set, when the own call cannot name a file.
wxString TTEntryFileName(const wxString& ownCall, const wxString& catgName, bool multiTx, int choice,
                         wxString* refusal);

// What the file states beside the log.
struct TTEntryTexts {
    EntrantTexts entrant;     // own call, name, address, e-mail, program
    int multiOp = 0;          // the configuration's multiOp
    bool qrpStn = false, fndtnLic = false;
    wxString category;        // the chosen entry's text, or the configured category
    wxString operators;       // the operators box as typed
};

// The six hours' sums over every contact of the hours 8 to 13 (excluded,
// repeated and invalid contacts carry no points after the rescoring), and the
// lowest-scoring hour (the first of equal ones).
struct TTHourSums {
    int points[TTHours] = {}, bonus[TTHours] = {}, records[TTHours] = {};
    int lowHour = 0;
    int Total(int h) const { return points[h] + bonus[h]; }
    int Score() const;
};
TTHourSums SumTTHours(const std::vector<ContactRecord>& log);

// The whole file; `log` in time order; `counts` of the rescoring that scored it.
wxString TTEntryText(const std::vector<ContactRecord>& log, const TTEntryTexts& texts, const TTHourCounts& counts);

// The operator lines the file prints: every line of the box that is not blank.
std::vector<wxString> TTOperatorLines(const wxString& operators);

// One run of "Create File" without the dialog: marks the contacts of the
// chosen category in Multpl (all of them without a choice) and rescores the
// contest hours for it, writes the file over the old one, and rescores the
// whole contest again when a single category was scored, so the grid and the
// statistics show the whole score. Multi-operator settings with operators
// write "oprtrs.txt" too.
struct TTEntryRequest {
    wxString folder;
    wxString catgName;        // the configured category
    int choice = 0;           // the category choice's selection
    TTEntryTexts texts;
    TTRunSetup run;
};
enum class TTEntryOutcome { Written, NameRefused, LogUnavailable, WriteFailed, OperatorsFailed };
struct TTEntryResult {
    TTEntryOutcome outcome = TTEntryOutcome::LogUnavailable;
    wxString path;            // the file's path
    wxString message;         // what to tell when it is not Written
};
TTEntryResult WriteTTEntry(const TTEntryRequest& request);
