#pragma once
// Remembrance Day rules: which contacts count, when a station may be worked
// again, and what a contact is worth. The contact save, the logging grid and
// the whole-log rescoring all decide through these functions, so that they
// never disagree about a stored Status or Points.
//
// Modes and bands are the stored texts: modes three characters ("CW ", "SSB",
// "AM ", "FM ", "DIG"), bands six ("160 m ", " 23 cm").
#include <ctime>

#include <wx/string.h>

#include "contests/contest.h"
#include "contests/saveroad.h"

class arCall;

constexpr int RDRepeatMinutes = 180;   // a station counts again on a band after this

// "CW " for "CW " and "DIG", "SSB" for "SSB", "AM " and "FM "; any other mode
// is a group of its own. Repeats compare groups, not modes.
wxString RDModeGroup(const wxString& mode);

// One of the two-letter prefixes of VKZLP2Prefixes (AX, VH, ... ZM, P2).
bool RDListedPrefix(const wxString& two);

// The station is in VK, ZL or P2: the first two characters of the prefix its
// call is operated under (of its base call when it has none) are one of
// VKZLP2Prefixes. VK2/G3ABC is, VK3ABC/W1 is not. The save, the rescoring and
// the grid's warning all judge a call by this.
bool RDListedStation(const arCall& worked);

// A contact counts only with a listed station (RDListedStation) that is not
// the own station (base calls compared).
bool RDIsValidStation(const arCall& worked, const wxString& ownBase);

// An earlier contact as the log holds it.
struct RDPrior {
    wxString baseSign, band, mode, status, zDate, zTime;
};

// The fields of a contact record the repeat test reads.
RDPrior PriorOf(const ContactRecord& contact);

// The contact being judged.
struct RDContact {
    wxString baseSign, band, mode;
    ContactMinute at;
};

// Minutes from the earlier contact to the new one (negative when the earlier
// one is later).
long RDAgeMinutes(const ContactMinute& newContact, const wxString& zDate, const wxString& zTime);

// The earlier contact makes the new one a repeat: it is valid, with the same
// station (base calls, at most 12 characters) on the same band (trailing
// blanks ignored) in the same mode group, made at most 179 minutes before it.
// A contact made after the new one never does: the earlier of two contacts is
// the one that counts.
bool RDRepeats(const RDPrior& earlier, const RDContact& contact);

// Points of a valid contact: 2 for "CW " and "DIG", else 1; doubled on
// "160 m " and on the centimetre bands from " 23 cm" up; tripled when the
// contact falls from 01:00 to 05:59 local standard time. utcMinuteOfDay is the
// contact's UTC minute of the day; biasMinutes is UTC minus local standard
// time in minutes (-570 in Adelaide, StandardBiasAt); the local time wraps
// into 00:00 - 23:59 past either end of the day.
int RDPoints(const wxString& mode, const wxString& band, int utcMinuteOfDay, int biasMinutes);

// The verdict on one contact: Status " " (valid), "D" (repeat too early) or
// "I" (invalid), and the points of a valid one (0 otherwise). Remembrance Day
// counts no multipliers.
using RDVerdict = Verdict;
RDVerdict RDJudge(bool validStation, bool repeat, const wxString& mode, const wxString& band,
                  int utcMinuteOfDay, int biasMinutes);

// The judge of the contest's row: one contact against the log before it. The
// station must be valid (RDIsValidStation of the record's call against the
// own base call); a valid one is a repeat when an earlier contact of the
// station on the band repeats it (RDRepeats). Save and rescoring both judge
// through this.
Verdict JudgeRD(const ContactRecord& contact, LogState& before, const StationSetup& setup);

// The whole-log rescoring of Remembrance Day on the open log with one bias
// (RescoreOpenLog on the band-and-station walk): every contact is judged again
// against the contacts before it with the same judge as the save; Status and
// Points (blank, and Country cleared, for "D" and "I") are written where they
// changed. The log stays open.
void RDRescoreOpenLog(const wxString& ownCall, int biasMinutes);

// ---- The contact save ---------------------------------------------------------

// Everything the save reads (SaveInput: the entry, the station's
// configuration with biasMinutes from StandardBiasMinutes of the contact's
// time, the folder, the mode of entry, the recalled contact's Seq).
using RDEntry = SaveInput;
using RDSaveVerdict = SaveVerdict;

// Remembrance Day's rules row: its entry check, record and judge, and its data.
const ContestRules& RDRules();

// Checks the entry fields in the save's order. Messages: "ERR: None/Invalid
// Rcvd Report!", "ERR: Invalid Rcvd Report!" (warning text, F7), "ERR: Invalid
// Sent Report!" (F6), "ERR: No callsign!" and, for a call with a character
// other than A-Z, 0-9 and "/" (IsCallText), "ERR: Invalid/NO Callsign!" (F5).
EntryCheck CheckRDEntry(const EntryValues& entry);

// The record of a checked entry with the contest's fields, before the log is
// consulted: Status and Points are set by the judge.
ContactRecord BuildRDRecord(const EntryValues& entry, const StationSetup& setup);

// The whole save on the common road (SaveWithRules with RDRules()).
RDSaveVerdict SaveRD(const RDEntry& entry);
