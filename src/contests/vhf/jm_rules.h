#pragma once
// John Moyle Field Day rules: which worked stations count, when a station may
// be worked again (three-hour blocks), and what a contact is worth (mode,
// own station's location, distance bonus on the VHF-UHF bands). The contact
// save, the logging grid, the whole-log rescoring and the edit dialog's
// rescoring all decide through these functions. No window header.
//
// Modes and bands are the stored texts: modes three characters ("CW ", "SSB",
// "AM ", "FM ", "DIG"), bands six ("160 m ", "  2 m ").
#include <string>

#include <wx/string.h>

#include "contests/contest.h"
#include "contests/saveroad.h"
#include "store/contact.h"

class arCall;

// ---- Stations and groups ------------------------------------------------------

// "CW ", "SSB" (for "SSB", "AM " and "FM ") or "DIG"; any other mode is a
// group of its own. Repeats compare groups, not modes.
wxString JMModeGroup(const wxString& mode);

// The station is in VK, ZL or P2: the first two characters of the prefix its
// call is operated under (of its base call when it has none) are one of
// VKZLP2Prefixes. VK2/G3ABC is, VK3ABC/W1 is not.
bool JMListedStation(const arCall& worked);

// A worked station counts: always for an entrant in VK, ZL or P2 (ownInVK),
// else only when it is listed (JMListedStation of the parsed call).
bool JMValidStation(const wxString& callSign, bool ownInVK);

// Two band labels name the same band: by their row in HFVHFBands21 (blanks
// ignored, so a stored "=>1 mm" is "=>1mm"), else by their texts without
// trailing blanks.
bool JMSameBand(const wxString& a, const wxString& b);

// ---- Three-hour blocks --------------------------------------------------------

// When a contact was made, in whole hours and a minute. hour counts from the
// date's day number (day x 24 + hh), so 00:xx is the 24th hour of the day
// before and a log over several dates never mixes its days.
struct JMMoment {
    long hour = 0;
    int minute = 0;
};
JMMoment JMMomentOf(const wxString& zDate, const wxString& zTime);

// The block of a moment: blocks start at 01, 04, 07, 10, 13, 16, 19 and 22
// hours; the block of 22 covers 22:00 to 00:59.
long JMBlockOf(const JMMoment& at);

// The earlier moment lies in the last five minutes of the block just before
// the later one's, less than five minutes before it: a contact then still
// blocks the station in the first minutes of the new block.
bool JMCarriesOver(const JMMoment& earlier, const JMMoment& later);

// An earlier contact as the repeat test reads it.
struct JMPrior {
    wxString station;   // StationKey of the stored baseSign
    wxString band, group;
    JMMoment at;
    bool valid = true;  // Status blank
};
JMPrior JMPriorOf(const ContactRecord& contact);

// The earlier contact makes the new one a repeat: it is valid, with the same
// station, band and mode group, and either in the same block, or in the last
// five minutes of the block just before, less than five minutes before the
// new contact (which is then in the first hour of its block), with no other
// contact on that band in that mode group between them (nothingBetween).
bool JMRepeats(const JMPrior& earlier, const JMPrior& now, bool nothingBetween);
// The time part of JMRepeats, for a valid earlier contact with the same
// station, band and mode group.
bool JMRepeatsInTime(const JMMoment& earlier, const JMMoment& now, bool nothingBetween);

// The open log's verdict on a contact about to be made (or being typed):
// true when an earlier contact of the station repeats it (JMRepeats), found
// through the station index, the nothing-between test through the band
// index. The save and the logging grid both ask this. The log's position and
// tag are moved.
bool JMRepeatInOpenLog(const JMPrior& now);

// No contact on the band in the mode group lies after the time key `after`
// and before `before` ("CCYYMMDDhh:mm:ss", as the time indexes order them) in
// the open log (read through the band index).
bool JMNothingOnBandBetween(const wxString& band, const wxString& group, const std::string& after,
                            const std::string& before);

// The category's bands, rows of HFVHFBands21: the part of catgName before its
// first "/" "All Band" all 21, "H F" the six HF bands, any other the fifteen
// VHF-UHF bands.
struct JMRows {
    int first = 0, count = 0;
};
JMRows JMCategoryRows(const wxString& catgName);

// ---- Points -------------------------------------------------------------------

// No distance known: the location field holds no locator, position or
// distance that measures (a comment, a locator typed twice, nothing).
constexpr long JMNoDistance = -1;

// The distance (km) of a distance text: its leading whole number; a negative
// one (a distance typed as "-250": more than 250 km) counts as 1 - d;
// JMNoDistance when the text has none.
long JMDistanceKm(const wxString& distText);

// The distance text of a contact's location field, measured from the home
// locator (StnDist::CalcDist) without trailing blanks; the field is cut to
// the 127 characters the locator services take.
wxString JMDistanceText(const wxString& callSign, const wxString& name);

// The station's values the rules read: ownInVK (an entrant in VK, ZL or P2),
// stnLocn (0 home, 1 portable, 2 rover), and at a save serial, multiOp and
// workedHome.
using JMSetup = StationSetup;

// Points of a valid contact: 4 on "CW "; else 2 for a portable or rover
// entrant, or for a home entrant when the stored received number holds "P",
// else 1; on a band outside HFBands6 plus the distance bonus (home / portable:
// below 50 km 1/2, to 99 2/5, to 149 5/10, to 299 10/20, to 499 15/30, from
// 500 km 15/30 but 2 on "  6 m "). A contact without a distance (km is
// JMNoDistance) earns no bonus: it is never taken for one below 50 km.
int JMPoints(const JMSetup& setup, const wxString& band, const wxString& mode, const wxString& nmbRcvd,
             long km);

// The scored fields of a contact: Status " ", "D" or "I"; a valid one gets
// Points and Country (its distance text, or "  " when it has none), the
// others blank Points and Country.
void JMApplyVerdict(char status, const JMSetup& setup, ContactRecord& rec);

// ---- The judge ------------------------------------------------------------------

// The status of a contact on the open log: "I" for a station that does not
// count (JMValidStation), "D" for a repeat (JMRepeatInOpenLog), else " ".
char JMStatusInOpenLog(const ContactRecord& contact, const JMSetup& setup);

// The row's judge: JMStatusInOpenLog and the points of a valid contact. The
// repeat rule reads the open log's band order (nothing worked between two
// contacts), so the judge asks the open log, not `before`: it judges a save.
// The whole-log rescoring keeps its own pass (JMRescoreOpenLog).
Verdict JudgeJM(const ContactRecord& contact, LogState& before, const StationSetup& setup);

// ---- The whole-log rescoring ----------------------------------------------------

// Rescoring of the open log in time order: a contact with a station that does
// not count is "I", one that an earlier valid contact repeats "D", every
// other contact valid and scored; the scored fields are written only where
// they changed (WriteScoredFields), so a log stored by the saves is left
// byte for byte. The log stays open with the Time tag selected.
void JMRescoreOpenLog(const JMSetup& setup);

// ---- The contact save -------------------------------------------------------------

// Checks the entry fields in the save's order: "ERR: Invalid/NO Rcvd Report!"
// (F7), "ERR: Invalid/NO Sent Report!" (F6), "ERR: No callsign!" (F5).
EntryCheck CheckJMEntry(const EntryValues& entry);

// The record of a checked entry before the log is consulted: reports, the
// sent serial "%.03d", the received number (three digits below 1000, a typed
// "P" or "M" and what follows dropped, "P" appended when the worked station
// is not at home: setup.workedHome false), the location field in Name.
ContactRecord BuildJMRecord(const EntryValues& entry, const JMSetup& setup);

// The whole save: check, record, then the store step (time order per band
// for a multi-operator station); on the open log the station is judged
// (JMStatusInOpenLog) from the entry as it is at Enter and the contact
// scored (JMApplyVerdict).
SaveVerdict SaveJM(const SaveInput& in);

// The contest's row: CheckJMEntry, BuildJMRecord, JudgeJM and the whole-log
// rescoring (JMRescoreOpenLog with the run's setup).
const ContestRules& JMRules();

// The next-serial label after a save: "%.03dP" for a portable or rover
// entrant; else "%.04d" above 999 and the three digits spaced ("0 1 2").
wxString JMSerialLabel(long serial, int stnLocn);
