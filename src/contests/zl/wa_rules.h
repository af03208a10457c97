#pragma once
// WARO Thelma Souper rules: who may be worked (an entrant outside New Zealand
// works New Zealand stations only), the repeat within a clock half-hour of a
// date, the points by category letter (shared with ALARA, al_rules.h), and
// the multiplier keys: each member station once, the club station ZL6YL once
// per weekday. Keys are compared whole (12 characters), so ZL1AB after ZL1ABC
// is a multiplier of its own. The save, the logging grid and the whole-log
// rescoring decide through these functions. No window header.
#include <wx/string.h>

#include "contests/saveroad.h"
#include "contests/zl/al_rules.h"
#include "store/contact.h"

// The station whose key carries the weekday, and which always counts as a member.
extern const char* const WASpecialStation;   // "ZL6YL"

// A station may be worked: always by an entrant in New Zealand, else only
// when the call is a New Zealand call.
bool WAMayWork(bool ownInZL, const wxString& callSign);

// The clock half-hour of a contact: hour x 2, plus 1 from minute 30.
int WAHalfHour(const wxString& zTime);

// The day name of a date, "Sun" .. "Sat"; "???" when the date gives no day.
wxString WADayName(const wxString& zDate);

// The multiplier key a valid contact would open: empty unless the stored name
// begins "M"; the base call of the call, for ZL6YL followed by a blank and the
// day name of the date.
wxString WAMultKey(const wxString& callSign, const wxString& name, const wxString& zDate);

// The name stored for a contact: for ZL6YL "M: " and the text after the
// field's last ":" (without leading blanks); else YLStoredName.
wxString WAStoredName(const wxString& callSign, const wxString& field, const wxString& letter);

// The open log's verdict on a contact about to be made or being typed: 'I' a
// station that may not be worked, 'D' a valid contact with the station in the
// same half-hour of the same date, else ' '. Read through the station index;
// the log's tag and position are moved.
char WAVerdictInOpenLog(bool ownInZL, const wxString& callSign, const wxString& zDate, const wxString& zTime);

// A valid contact holds the key in the open log (whole-key comparison through
// the nPref index).
bool WAKeyInOpenLog(const wxString& key);

// A contact judged against the earlier contacts with the station
// (LogState::ForStation): 'I' for a station that may not be worked, 'D' for a
// valid one in the same half-hour of the same date, else valid with the
// category letter's points, counting for its multiplier key (WAMultKey) when
// it has one.
Verdict JudgeWA(const ContactRecord& contact, LogState& before, const StationSetup& setup);

// Rescoring of the open log: Status, Points and nPref of every contact derived
// again, each station's contacts met together in time order through the
// station index, once: "I", "D" (a valid contact of the station in the same
// half-hour of the date), else the points, and the key on the first valid
// contact that opens it. Only changed fields are written. Leaves the bSignT
// tag selected.
void ScanWAROLog(bool ownInZL);

// ---- The contact save -----------------------------------------------------------------

// The entry check without the category box: CheckYLEntry with WARO's letters
// on the name WAStoredName would store. The box offers WARO's letters alone,
// and which one is chosen changes no message, so the check of a save (SaveWA)
// and this one agree.
EntryCheck CheckWAEntry(const EntryValues& entry);

// The record of a checked entry: BuildYLRecord with the setup's serial, the
// name as WAStoredName with the setup's category letter.
ContactRecord BuildWARecord(const EntryValues& entry, const StationSetup& setup);

// The whole save: check, record, then on the open log the verdict from the
// entry as it is at Enter (WAVerdictInOpenLog), the points and the key. The
// setup gives ownInZL, the serial sent and the category box's letter.
SaveVerdict SaveWA(const SaveInput& in);
