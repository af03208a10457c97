#pragma once
// Athol Johnson Memorial rules: only Tasmanian (VK7) stations count; a station
// counts again on a band and mode after 60 minutes, after 20 when either
// contact is mobile; points by band, doubled for a mobile or portable station,
// half again for a Foundation call. Asked by the whole-log rescoring and the
// edit dialog; no window header.
#include <wx/string.h>

#include "contests/contest.h"
#include "contests/saveroad.h"

constexpr int AJFixedWindow = 60;    // minutes before a station counts again
constexpr int AJMobileWindow = 20;   // the same when either call holds "/M"

// Points of a valid contact: 4 on "  6 m " and "  2 m ", 6 on " 70 cm", 8 on
// " 23 cm", 2 elsewhere; doubled when the call holds "/M" or "/P"; then half
// of them (rounded down) added for a base call of seven characters with "F"
// as its fourth.
int AJPoints(const wxString& band, const wxString& call, const wxString& baseSign);

// The judge of the row: a station that is not Australian with the call area
// VK7 (the prefix it operates under wins), or the own station, is invalid
// ("I"); a repeat ("D") follows an earlier valid contact of the station on the
// band in the same mode by less than the window.
Verdict JudgeAJ(const ContactRecord& contact, LogState& before, const StationSetup& setup);

// Athol Johnson Memorial's row: its judge and its data.
const ContestRules& AJRules();
