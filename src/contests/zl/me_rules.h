#pragma once
// NZART Memorial rules: who may be worked, consecutive contacts, hourly
// repeats, points and the prefix-per-mode multiplier key. The contact save,
// the logging grid, the whole-log rescoring and the edit dialog's rescoring
// all decide through JudgeME, in one order: a station that may not be worked
// ("I"), then a consecutive contact ("T"), then a repeat ("D"), then a
// contact off the contest's band ("I"). No window header.
#include <wx/string.h>

#include "contests/saveroad.h"
#include "store/contact.h"

constexpr size_t MEPrefWidth = 12;   // nPref in the log

// The station values the rules read: ownInZL (the entrant is in New Zealand).
using MESetup = StationSetup;

// The contest is worked on 80 m alone: a contact stored on another band (an
// import, or a log edited by an older program) counts for nothing.
extern const wxString MEBand;   // " 80 m "
bool MEOnContestBand(const wxString& band);

// A worked station counts: always for an entrant in New Zealand, else only a
// New Zealand station (judged by the prefix the call is operated under).
bool MEStationAllowed(const wxString& callSign, bool ownInZL);

// The clock hour of a contact counted from its date's day number, so that the
// same hour on two dates is two hours.
long MEHourOf(const wxString& zDate, const wxString& zTime);

// 2 points on "CW ", 1 on any other mode.
int MEPoints(const wxString& mode);

// The multiplier key: the call's prefix, a blank and the mode text, cut to the
// 12 characters of nPref; empty when the call has no prefix (a call without a
// prefix is no prefix multiplier).
wxString MEMultKey(const wxString& callSign, const wxString& mode);

// What the judge asks about the contacts before the one it judges.
class MELogState {
public:
    virtual ~MELogState() = default;
    // The station (StationKey of baseSign) of the newest earlier contact that
    // is neither "I" nor "T"; empty when there is none.
    virtual wxString LastCountedStation() = 0;
    // A valid (Status blank) earlier contact with the station in the mode in
    // the clock hour (MEHourOf).
    virtual bool HasValidInHour(const wxString& station, const wxString& mode, long hour) = 0;
    // An earlier contact holds the multiplier key in nPref (12 characters).
    virtual bool HasPrefKey(const wxString& key) = 0;
};

// The open log as a save or the grid finds it: every contact in it is before
// the one judged (the Time, bSignT and nPref indexes).
class OpenMELogState : public MELogState {
public:
    wxString LastCountedStation() override;
    bool HasValidInHour(const wxString& station, const wxString& mode, long hour) override;
    bool HasPrefKey(const wxString& key) override;
};

// The fields the judge decides: Status (" ", "I", "T" or "D"), Points ("%d"
// of a valid contact, blank otherwise) and nPref (the new multiplier key,
// blank otherwise).
struct MEVerdict {
    char status = ' ';
    wxString points;
    wxString nPref;
};

MEVerdict JudgeME(const ContactRecord& contact, MELogState& before, const MESetup& setup);

// The verdict into a record: Status, Points, nPref; Country cleared on a
// contact that does not count.
void ApplyMEVerdict(const MEVerdict& v, ContactRecord& rec);

// Rescoring of the open log in time order, each contact judged against those
// before it in the judge's order, the contacts judged so far kept as keys
// made of the records' bytes; the scored fields are written only where they
// changed, so a log stored by the saves is left byte for byte. The log stays
// open with the Time tag selected.
void MERescoreOpenLog(const MESetup& setup);

// ---- The contact save -------------------------------------------------------------

// Checks the entry fields in the save's order: "ERR: Invalid/NO Rcvd
// Report/serial number!" (F7), "ERR: No callsign!" (F5), "ERR: Invalid/NO Sent
// Report!" (F6).
EntryCheck CheckMEEntry(const EntryValues& entry);

// The record of a checked entry before the log is consulted, with the
// setup's serial sent.
ContactRecord BuildMERecord(const EntryValues& entry, const StationSetup& setup);

// The whole save: check, record, then the store step with the judge asked
// about the open log from the entry as it is at Enter.
SaveVerdict SaveME(const SaveInput& in);
