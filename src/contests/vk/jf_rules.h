#pragma once
// Jack Files rules: the received exchange, the record a save appends, and the
// state-and-shire rescoring (ScanStateMults) with its "stmlts.txt" report. The
// save, the logging grid, the edit save and the whole-log rescoring all decide
// a contact's status and multiplier marks through the functions here.
//
// A contact's own activation is where the own station worked from: its
// Contnt (the own call area, "VK1".."VK8", empty outside Australia), and for
// an own "VK4" the shire it sent behind its serial in nmbSent. Status letters:
// " " valid; "D" a consecutive contact or a repeat within the hour that gives
// nothing new; "d" such a repeat with a VK4 station that gave no shire; "E" a
// VK4 station whose shire is missing or not a VK4 shire code; "I" the own call,
// or a station outside Australia worked from outside Australia. Country holds
// the state multiplier key on the first contact of a state in an hour from an
// activation, nPref the shire multiplier key on the first contact of a shire
// from an activation.
#include <vector>

#include <wx/string.h>

#include "contests/contest.h"
#include "contests/saveroad.h"
#include "store/contact.h"

// ---- The fields as the contest fills them ---------------------------------------

// The received text as the save takes it: trailing blanks removed, its digits
// in typed order padded with "0" in front to at least three, followed by its
// other characters ("7" gives "007", "BR" gives "000BR", "59012BR" stays);
// an empty text stays empty (the check refuses it).
wxString JFNormaliseRcvd(const wxString& typed);

// A stored number's shire code: the text after its leading digits, trailing
// blanks removed ("012BR " gives "BR", "012" gives "").
wxString JFShireOf(const wxString& number);

// Whether a code is one of the VK4 shire codes (two letters, as listed).
bool IsJFShireCode(const wxString& code);

// The call area of a call ("VK" and its digit, empty for a call outside VK1 to
// VK8), judged by the prefix it is operated under.
wxString JFArea(const wxString& call);

// The own activation of a contact: Contnt without trailing blanks, followed
// for "VK4" by a blank and the shire sent (JFShireOf of nmbSent).
wxString JFActivation(const wxString& contnt, const wxString& nmbSent);

// The shire multiplier key of a contact with a VK4 station: the shire received,
// a blank, and the own activation (for an own "VK4" the shire sent, else
// Contnt as stored), cut to the 12 characters of nPref.
wxString JFShireKey(const ContactRecord& c);

// The state multiplier key: the worked station's area, a blank, the own
// activation (for an own "VK4" the shire sent and a blank, else Contnt without
// trailing blanks), a blank and the hour of zTime ("VK3 VK2 08", "VK3 BR  08").
wxString JFStateKey(const ContactRecord& c);

// A stored Status that does not count as a contact ("D", "d" and "I").
bool JFNotCounted(const wxString& status);

// ---- The contact save -----------------------------------------------------------

// The entry check in the save's order: the received exchange (report and serial
// with an optional suffix of "P", "M" or two characters) gives "ERR:
// Invalid/NO Rcvd Report/serial no/city code!" (F7); a call shorter than four
// characters "ERR: Invalid/NO Callsign!" (F5). The received text is taken as
// JFNormaliseRcvd gives it.
EntryCheck CheckJFEntry(const EntryValues& entry);

// The record of a checked entry (Status, Country and nPref blank): Contnt the
// own call area, nmbSent the serial "%.03d" followed for an own "VK4" by the
// activated shire, rptSent the sent field trimmed, rptRcvd and nmbRcvd from
// the normalised received exchange.
ContactRecord BuildJFRecord(const EntryValues& entry, const StationSetup& setup,
                            const wxString& actvShire);

// Jack Files' rules row: the entry check and the record (the activated shire
// empty: the module's save adds it); no judge, the contest is scored by
// ScanStateMults, which the row's rescoring runs over the whole log (from
// hour 0, "stmlts.txt" beside the log).
const ContestRules& JFRules();

// ---- ScanStateMults ---------------------------------------------------------------

// What the pass reads besides the log.
struct JFScanSetup {
    wxString ownCall;
    bool ownInVK4 = false;   // the configuration's ownInVK4 above 0
    wxString actvShire;      // the activated shire of an own VK4 station
    wxString folder;         // where "stmlts.txt" is written; empty: not written
};

// What the passes read and set of one contact: the log's fields of these
// names, as stored. JFScoreLog and JFStateMultsText take a log of these; the
// pass on the open log reads the records into a compact form of its own (each
// field a number of its distinct text), not into one of these per contact.
struct JFContact {
    wxString zDate, zTime, Band, callSign, baseSign, Status, nmbSent, nmbRcvd, Country, Contnt, nPref;
};

// The pass's setup of the station's setup: the own call, ownInVK4, and the
// activated shire trimmed at the end and in capitals.
JFScanSetup JFScanSetupOf(const StationSetup& setup, const wxString& folder);

// One contact of the log in time order with its record number.
struct JFLogEntry {
    long recNo = 0;
    JFContact rec;
};

// The status and multiplier passes on a log held in time order: Status,
// Country and nPref are set again for the contacts from the first one of
// `hour` on (the first contact's date), as the module describes; contacts
// before keep theirs. The multiplier pass covers the whole log.
void JFScoreLog(std::vector<JFLogEntry>& log, int hour, const JFScanSetup& setup);

// The text of "stmlts.txt" for a scored log in time order: the state
// multipliers counted per hour 08 to 13 (up to `hour` when it is one of them),
// the states still required in `hour` from the current activation, and the
// shire multipliers in the order of the nPref index.
wxString JFStateMultsText(const std::vector<JFLogEntry>& log, int hour, const JFScanSetup& setup);

// The pass on the open log (OpenLogDB): reads it in time order, scores it
// (JFScoreLog), writes the changed Status, Country and nPref fields only, and
// replaces "stmlts.txt" in the setup's folder. The log stays open with the
// nPref tag selected. A second run over the same log writes nothing.
// The pass is kept between runs: a run over a log that only had records
// appended since the last run (a save's) reads only those.
class ScanStateMults {
public:
    ScanStateMults(const JFScanSetup& setup, int hour);

    // False when "stmlts.txt" could not be written (the old file stays).
    bool ReportWritten() const { return reportWritten_; }
    // Records whose scored fields were written.
    const std::vector<long>& Changed() const { return changed_; }

private:
    bool reportWritten_ = true;
    std::vector<long> changed_;
};

// Forgets the pass kept between runs: the next run reads the whole log.
void JFForgetKeptPass();

// The save of one contact: the check (on an error the messages and the pending
// key, nothing opened), the record with the activated shire of the setup, the
// store step (open, time-order rule, append, mirror), then ScanStateMults from
// the setup's clock hour on the open log and the new record mirrored again
// with its scored fields. The log is left open, as the grid's refresh expects
// it.
struct JFSaveVerdict : SaveVerdict {
    wxString normalisedRcvd;   // what the received field shows after the save
    bool reportWritten = true; // "stmlts.txt" was replaced
};
JFSaveVerdict SaveJF(const SaveInput& input);
