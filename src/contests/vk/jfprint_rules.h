#pragma once
// The Jack Files entry file as a text: a summary page (with the operators of a
// multi-operator entry and the claimed score), then log sheets of 45 contact
// lines in time order, an empty line after every fifth, each full sheet
// closed by its page number and a form feed. Each line shows the own
// activation, and the state and shire multipliers the rescoring marked.
// JFPrintDialog writes what this returns. No window header.
#include <vector>

#include <wx/string.h>

#include "contests/entryfile_rules.h"

// "Single Op - SSB", "Club - SSB" or "*** UNKNOWN!! ***" by the start of the
// category name.
wxString JFCategoryText(const wxString& catgName);

// One log-sheet line, with its line end.
wxString JFLogLine(const ContactRecord& contact);

// The whole file; `log` in time order. `operators` is the operators field of
// a multi-operator entry: every non-blank line is listed.
wxString JFEntryText(const std::vector<ContactRecord>& log, const EntrantTexts& entrant, const wxString& operators,
                     int claimedScore);
