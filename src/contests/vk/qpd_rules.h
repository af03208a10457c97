#pragma once
// QRP Day rules: which station group a call is in, which contacts count, the
// once-per-clock-hour repeat on a band and mode, the points by the two
// stations' groups, the entry check and the record of a save. The save, the
// logging grid's warnings, the whole-log rescoring and the edit dialog all
// decide through these functions. No window header.
#include <wx/arrstr.h>
#include <wx/string.h>

#include "contests/contest.h"
#include "contests/saveroad.h"

class arCall;

// The four groups of stations: P29 (the prefix is exactly "P29"), New
// Zealand, mainland Australia (area digit neither 9 nor 0), and the rest.
// A call is judged by the prefix it is operated under.
enum class QDGroup { P29, ZL, VK, Other };
QDGroup QDGroupOf(const arCall& call);

// Points of a contact between the own group and the worked group: 1 within
// one of the three groups, 3 between two of them, 5 between one of them and
// any other station; 0 between two other stations (such a contact is
// invalid).
int QDPoints(QDGroup own, QDGroup worked);

// Why a worked station does not count, or None: neither station is in one of
// the three groups (DX to DX), or the base calls are the same (own call).
enum class QDRefusal { None, DxToDx, OwnCall };
QDRefusal QDStationRefusal(const arCall& worked, const arCall& own);

// The clock hour of a stored time ("hh:mm:ss"; 0 without digits).
int QDHourOf(const wxString& zTime);

// The earlier contact makes the new one a repeat: the earlier one is valid,
// made no later than the new one, in the same clock hour (the date is not
// compared) and in the same mode. Station and band are those of the run the
// log state gives.
bool QDRepeats(const ContactRecord& earlier, const ContactRecord& contact);

// The judge of the row: "I" for a refused station, "D" for a repeat in the
// clock hour on the band and mode, else the points of the two groups.
Verdict JudgeQD(const ContactRecord& contact, LogState& before, const StationSetup& setup);

// The mode choices of a category: "SSB" when it contains "Phone", else "CW "
// when it contains "CW", else both.
const wxArrayString& QDModes(const wxString& catgName);

// Checks the entry in the save's order (a later check's pending key wins):
// a received text longer than four characters must parse as report and
// serial ("ERR: Invalid/NO Rcvd Report!", F7); a sent report, when given,
// must be valid ("ERR: Invalid/NO Sent Report!", F6); an empty received
// field ("ERR: NO Rcvd Number!", F7); a call shorter than four characters or
// holding a character other than A-Z, 0-9 and "/" ("ERR: Invalid/NO
// Callsign!", F5).
EntryCheck CheckQDEntry(const EntryValues& entry);

// The record of a checked entry: the common fields, the serial sent
// (setup.serial, "%.03d"), the sent report as typed, and the received report
// and serial (a text of up to four characters is the serial alone, with a
// report of three blanks). Status and Points come from the judge.
ContactRecord BuildQDRecord(const EntryValues& entry, const StationSetup& setup);

// QRP Day's rules row.
const ContestRules& QPRules();

// The whole-log rescoring of QRP Day on the open log (the judge folded over
// the band-and-station index). The log stays open.
void QDRescoreOpenLog(const StationSetup& setup);

// The rescoring of one station's run on one band of the open log (the part of
// the whole-log pass that one appended contact can change).
void QDRescoreRun(const wxString& band, const wxString& baseSign, const StationSetup& setup);

// The contact save: the row's check, the record judged against the open log,
// appended and mirrored; then the contact's run on its band is rescored, so a
// contact stored out of time order leaves the later ones of the station
// scored too. Every other road that changes the log (edit, deletion, import,
// configuration, the pass on the hour) rescores the whole log, so the rest of
// a log is scored already when a contact is saved. The log is closed on
// return.
SaveVerdict SaveQD(const SaveInput& input);
