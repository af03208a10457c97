#pragma once
// Westlakes Cup rules: a station counts once per contest on any band and mode,
// a bonus station ("/B" .. "/BONUS") once per clock hour, and every station
// once per clock hour where the configuration's location says so. Asked by
// the whole-log rescoring and the edit dialog; no window header.
#include <wx/string.h>

#include "contests/contest.h"
#include "contests/saveroad.h"

class arCall;

// What the designator of a call (the text after its last "/", the whole call
// without one) makes of a station: a bonus station when it is a leading part
// of "BONUS" (an empty one too), a club station when it is one of "CLUB".
enum class WTStation { Other, Bonus, Club };
WTStation WTStationOf(const arCall& call);

// The judge of the row: the own station is invalid ("I"); a contact is a
// repeat ("D") of an earlier valid contact with the station (any band and
// mode) made in the same clock hour (the date is not compared) when the
// location (setup.locnWT) is 2 or the earlier contact is with a bonus station,
// and in any hour otherwise. Points 1; bonus 3 for a bonus station, 1 for a
// club station.
Verdict JudgeWT(const ContactRecord& contact, LogState& before, const StationSetup& setup);

// Westlakes Cup's row: its judge (Bonus written) and its data.
const ContestRules& WTRules();
