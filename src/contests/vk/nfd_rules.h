#pragma once
// National Field Day rules: a station counts once per band, mode class and
// clock hour; a group station (a "G" in the sent or received number) is never
// a repeat and makes no other contact one. The contest is entered after the
// event, so these rules are asked by the whole-log rescoring and the edit
// dialog; no window header.
#include <wx/string.h>

#include "contests/contest.h"
#include "contests/saveroad.h"

// The class two contacts must share to repeat: "SSB" for a phone mode code
// (PhoneModeCodes), "DIG" for a digital one (DigitalModeCodes), else the
// stored mode code itself.
wxString NFModeClass(const wxString& mode);

// The sent or received number marks a group station.
bool NFGroupNumber(const wxString& number);

// The judge of the row: a contact without a group number is a repeat ("D")
// when an earlier valid contact of the station on the band, also without one,
// has the same mode class and the same clock hour (the date is not compared).
// Points: 50 when the sent number marks a group, else 1.
Verdict JudgeNF(const ContactRecord& contact, LogState& before, const StationSetup& setup);

// National Field Day's row: its judge and its data (no entry check and record:
// the contest has no logging save).
const ContestRules& NFRules();
