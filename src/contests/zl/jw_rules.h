#pragma once
// Jock White Memorial Field Day rules: who may be worked, repeats in the
// clock hour on a band and mode, the five-minute rule, points and the
// branch-per-band-and-mode multiplier key. The contact save, the logging
// grid, the whole-log rescoring and the edit dialog's rescoring all decide
// through JudgeJW. Times are compared as real minutes counted from the date,
// so 00:00 and 01:00 follow 23:00 of the day before. No window header.
#include <wx/string.h>

#include "contests/saveroad.h"
#include "store/contact.h"

constexpr size_t JWPrefWidth = 12;   // nPref in the log

// The station values the rules read: ownInZL (the entrant is in New
// Zealand) and nzBranch (the entrant's own branch).
using JWSetup = StationSetup;

// A worked station counts: a call without a prefix always; else, for an
// entrant in New Zealand, a station of Oceania, for any other entrant a New
// Zealand station (judged by the prefix the call is operated under).
bool JWStationAllowed(const wxString& callSign, bool ownInZL);

// Real minutes of a contact: the date's day number x 1440 + the minute of
// the day.
long JWMinuteOf(const wxString& zDate, const wxString& zTime);

// Points of a valid contact: a New Zealand station 5 on "CW ", 3 on any other
// mode; any other station 10.
int JWPoints(const wxString& callSign, const wxString& mode);

// The branch number of a stored received number ("012/23" gives 23): the
// digits after its first "/"; -1 when there are none or anything else is there.
long JWBranchOf(const wxString& nmbRcvd);

// The multiplier key of a New Zealand station's contact: the branch as two
// digits, the mode text and the band text ("23CW  80 m "), when the branch is
// above 0 and not the entrant's own; empty otherwise.
wxString JWMultKey(const ContactRecord& contact, int nzBranch);

// An earlier contact on a band, as the five-minute rule reads it.
struct JWLast {
    bool found = false;
    wxString station;   // StationKey of baseSign
    wxString mode;      // without trailing blanks
    long minute = 0;    // JWMinuteOf
    bool valid = false; // Status blank
};

// What the judge asks about the contacts before the one it judges.
class JWLogState {
public:
    virtual ~JWLogState() = default;
    // The newest earlier contact on the band, whatever its status.
    virtual JWLast LastOnBand(const wxString& band) = 0;
    // A valid earlier contact with the station on the band in the mode in
    // the clock hour (real minutes / 60).
    virtual bool HasValidInHour(const wxString& band, const wxString& station, const wxString& mode,
                                long hour) = 0;
    // An earlier contact holds the multiplier key in nPref.
    virtual bool HasPrefKey(const wxString& key) = 0;
};

// The open log as a save or the grid finds it: every contact in it is before
// the one judged (the RBandT, BandC and nPref indexes).
class OpenJWLogState : public JWLogState {
public:
    JWLast LastOnBand(const wxString& band) override;
    bool HasValidInHour(const wxString& band, const wxString& station, const wxString& mode,
                        long hour) override;
    bool HasPrefKey(const wxString& key) override;
};

// The fields the judge decides: Status (" ", "I" or "D"), Points ("%d" of a
// valid contact, blank otherwise) and nPref (the new multiplier key, blank
// otherwise).
struct JWVerdict {
    char status = ' ';
    wxString points;
    wxString nPref;
};

// "I" for a station that may not be worked; "D" for a valid earlier contact
// with the station on the band in the mode in the same clock hour; "I" when
// the newest earlier contact on the band is a valid one with the same
// station less than five minutes before, on another mode or in the clock
// hour before; else valid, with its points and multiplier key.
JWVerdict JudgeJW(const ContactRecord& contact, JWLogState& before, const JWSetup& setup);

// The verdict into a record: Status, Points, nPref; Country cleared on a
// contact that does not count.
void ApplyJWVerdict(const JWVerdict& v, ContactRecord& rec);

// Rescoring of the open log in time order, each contact judged against those
// before it in the judge's order, the contacts judged so far kept as keys
// made of the records' bytes; only changed scored fields are written. The
// log stays open with the Time tag selected.
void JWRescoreOpenLog(const JWSetup& setup);

// ---- The contact save -------------------------------------------------------------

// Checks the entry fields in the save's order: "ERR: Branch Number not
// required!", "ERR: Invalid Branch Number!", "ERR: Invalid/NO Rcvd Report!"
// (F7), then "ERR: No callsign!" (F5) or "ERR: Invalid/NO Sent Report!" (F6).
EntryCheck CheckJWEntry(const EntryValues& entry);

// The record of a checked entry: the received serial with "/" and the branch
// for a New Zealand station ("012/23"); the setup's serial sent.
ContactRecord BuildJWRecord(const EntryValues& entry, const StationSetup& setup);

// The whole save; the time order is kept per band.
SaveVerdict SaveJW(const SaveInput& in);
