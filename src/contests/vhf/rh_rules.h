#pragma once
// Ross Hull Memorial rules: a station counts once per band, UTC date and mode
// class ("DIG" apart, every other mode one class); a contact scores by band
// and by the distance from the activated locator it was made from. The save,
// the logging grid and the rescoring pass decide through these functions. No
// window header.
#include <wx/string.h>

#include "contests/contest.h"
#include "contests/saveroad.h"
#include "store/contact.h"

// "DIG" for the mode "DIG", "PH " for every other mode.
wxString RHModeClass(const wxString& mode);

// Band factor: 6 m 2, 2 m 3, 70 cm 5, 23 cm 8, every other band 10.
int RHBandFactor(const wxString& band);

// Points of a valid contact km away: (km / 100 + 1) x the band factor.
int RHPoints(int km, const wxString& band);

// The earlier contact makes the new one a repeat: it is valid, on the same
// band with the same station (the caller's run), on the same date, in the
// same mode class.
bool RHRepeats(const ContactRecord& earlier, const ContactRecord& contact);

// The distance text a valid contact stores in Country: the distance of its
// fourth field from the activated locator it was made from (Contnt) when that
// is at least 1 km, else two blanks.
wxString RHCountryText(const ContactRecord& contact);

// The judge: "D" for a repeat (RHRepeats against the earlier contacts of the
// station on the band), else valid with RHPoints of its distance.
Verdict JudgeRH(const ContactRecord& contact, LogState& before, const StationSetup& setup);

// The record of a checked entry: the common fields and Contnt (the activated
// locator).
ContactRecord BuildRHRecord(const EntryValues& entry, long serial, const wxString& homeLoctr);

// The whole save: the entry check (an empty received field is no error), the
// record (with setup.serial and setup.homeLoctr), and the verdict against the
// open log at Enter; a multi-operator station keeps the time order of the
// whole log.
SaveVerdict SaveRH(const SaveInput& in);

// The rescoring of the open log: every contact judged again in the
// band-and-station order; Status, Points and Country written where they
// changed. The log stays open.
void RHRescoreOpenLog();

// The contest's row: the entry check, the record, JudgeRH and the rescoring
// (RHRescoreOpenLog).
const ContestRules& RHRules();
