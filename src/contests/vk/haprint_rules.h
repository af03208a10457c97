#pragma once
// The Harry Angel Sprint entry file as a text: a summary page with the total
// score, then the log in time order on pages of 57 lines, an empty line after
// every fifth contact, each page closed by its number and points total.
// HAPrintDialog writes what this returns. No window header.
#include <vector>

#include <wx/string.h>

#include "contests/entryfile_rules.h"

// The band of a log line in MHz ("3.5" for " 80 m ", "XXX" for a band the
// contest does not know).
wxString HABandMHz(const wxString& band);

// One log line, trailing blanks removed (numbers printed whole, the columns
// pushed right by a longer text, never cut).
wxString HALogLine(const ContactRecord& contact);

// The whole file; `log` in time order.
wxString HAEntryText(const std::vector<ContactRecord>& log, const EntrantTexts& entrant);
