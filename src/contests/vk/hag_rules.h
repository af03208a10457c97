#pragma once
// Harry Angel Sprint rules: a station counts once per mode over the whole
// contest, the own station never, and a contact is worth 2 points on CW and 1
// otherwise. The save, the logging grid's warnings, the whole-log rescoring
// and the edit dialog decide through these functions. No window header.
#include <wx/arrstr.h>
#include <wx/string.h>

#include "contests/contest.h"
#include "contests/saveroad.h"

class arCall;

// The earlier contact makes the new one a repeat: it is valid, made no later
// than the new one and in the same mode (any band). The station is that of
// the run the log state gives.
bool HARepeats(const ContactRecord& earlier, const ContactRecord& contact);

// The worked station is the own one (base calls compared, so a designator
// such as "/P" does not hide it).
bool HAOwnStation(const arCall& worked, const arCall& own);

// Points of a valid contact: 2 when the mode begins with "C" (CW), else 1.
int HAPoints(const wxString& mode);

// The judge of the row: "I" for the own station, "D" for a repeat in the
// mode, else HAPoints of the contact's mode.
Verdict JudgeHA(const ContactRecord& contact, LogState& before, const StationSetup& setup);

// The mode choices of a category: both for "Mixed", "SSB" for "Phone", "CW "
// for any other text (compared exactly).
const wxArrayString& HAModeChoices(const wxString& catgName);

// The three-digit report setting after set-up: "Mixed" follows the mode last
// selected, "Phone" 0, any other category 1.
int HARstMode(const wxString& catgName, const wxString& curMode);

// Checks the entry: the received text must parse as a serial, or a report
// and a serial of up to three digits ("ERR: Invalid/NO Rcvd Report/serial
// no/city code!", F7); a call shorter than four characters or holding a
// character other than A-Z, 0-9 and "/" ("ERR: Invalid/NO Callsign!", F5,
// which wins). The sent report is not checked.
EntryCheck CheckHAEntry(const EntryValues& entry);

// The record of a checked entry: the common fields, the serial sent
// (setup.serial, "%.03d"), the sent report as typed (three characters), the
// parsed received report and serial.
ContactRecord BuildHARecord(const EntryValues& entry, const StationSetup& setup);

// Harry Angel's rules row.
const ContestRules& HARules();

// The whole-log rescoring on the open log (the judge folded over the station
// index). The log stays open.
void HARescoreOpenLog(const StationSetup& setup);

// The contact save on the common road (SaveWithRules with HARules()).
SaveVerdict SaveHA(const SaveInput& input);
