#pragma once
// The QRP Day entry file as a text: a summary page of the four contest hours
// (08 to 11 UTC) claiming the best three, then one log sheet per hour.
// QPPrintDialog writes what this returns. No window header.
#include <vector>

#include <wx/string.h>

#include "contests/entryfile_rules.h"

// The contacts and points of each contest hour, over the contacts that count
// in a claim (ClaimCounts: a repeat or an invalid contact is listed on its
// sheet but is none), and the lowest-scoring hour (the first of equal ones).
struct QPHours {
    int qsos[4] = {};
    int points[4] = {};
    int lowHour = 0;
    int TotalQsos() const { return qsos[0] + qsos[1] + qsos[2] + qsos[3]; }
    int TotalPoints() const { return points[0] + points[1] + points[2] + points[3]; }
    int Claimed() const { return TotalPoints() - points[lowHour]; }
};
QPHours CountQPHours(const std::vector<ContactRecord>& log);

// The whole file; `log` in time order. The year and the sheets' date come
// from the first contact.
wxString QPEntryText(const std::vector<ContactRecord>& log, const EntrantTexts& entrant);
