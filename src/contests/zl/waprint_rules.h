#pragma once
// The WARO Thelma Souper entry file as a text: a summary sheet (the entrant,
// the category, points, multipliers and score of the whole log), then the log
// in time order, a page for each day headed by its date, an empty line
// between half-hours, and a continuation page with the same date after 51
// contact lines. Each line shows the time, mode, call (between asterisks when
// the contact opened a multiplier), both exchanges, the worked operator's
// name and category, and the points or the verdict the rescoring left.
// WAPrintDialog writes what this returns. No window header.
#include <vector>

#include <wx/string.h>

#include "contests/entryfile_rules.h"

// The totals the summary states, over every contact of the log: the sum of
// Points and the number of contacts carrying a multiplier key.
struct WAEntryTotals {
    long points = 0;
    long mults = 0;
    long score() const { return points * mults; }
};
WAEntryTotals WATotalsOf(const std::vector<ContactRecord>& log);

// The name shown for a stored Name: the text after its first ":" (the whole
// text when there is none), blanks removed at both ends, at most 10
// characters, then " (Mbr)", " (OM)" or " (Non)" by the category letter M, O
// or N at the start of Name (nothing for another letter).
wxString WAPrintedName(const wxString& name);

// One log line, without its line end. Each column starts at its fixed place
// unless the column before it is wider, which pushes the rest right.
wxString WALogLine(const ContactRecord& contact);

// The whole file; `log` in time order.
wxString WAEntryText(const std::vector<ContactRecord>& log, const EntrantTexts& entrant);
