#pragma once
// ALARA rules: the worked operator's category letter at the start of the
// stored name, who an OM or club entrant may work, the 60-minute repeat on a
// band within a mode class, the points, and the two band ranges. The contact
// save, the logging grid and the whole-log rescoring decide through these
// functions. The category-letter pieces (entry check, stored name, points by
// letter) are shared with WARO Thelma Souper. No window header.
#include <functional>
#include <initializer_list>
#include <utility>

#include <wx/string.h>

#include "contests/saveroad.h"
#include "store/contact.h"

// ---- Category letter (ALARA and WARO) ------------------------------------------

// Points of a worked station by the first letter of its stored name: 5 for
// "M", 4 for "N", 3 for any other.
int YLCategoryPoints(const wxString& name);

// The name as stored: the field as typed when its second character is ":",
// else the category letter, ": " and the field.
wxString YLStoredName(const wxString& field, const wxString& letter);

// The category letters a stored name may begin with: ALARA's members,
// non-members, OMs, clubs and "T"; WARO's members, non-members and OMs.
extern const char* const ALNameLetters;   // "MNOCT"
extern const char* const WANameLetters;   // "MNO"

// A stored name carries its category: one of `letters` (upper case), ":"
// and a name after it; the blank after the colon may be left out ("M: Mary"
// and "M:Mary" alike). The logging saves and the edit dialog's save both
// refuse a name without it, so every stored contact can be edited and saved
// again.
bool YLNameHasCategory(const wxString& name, const wxString& letters);

// The entry check of both ladies' contests: received report and serial
// ("ERR: Invalid/NO Rcvd Report/serial number!", F7), else the name
// ("ERR: NO Name!" for an empty one or nothing after the letter and colon,
// "ERR: No/Invalid name category!" when the name the save would store,
// `storedName`, has no category of `letters`; F8); the call ("ERR: No
// callsign!", F5), else the sent report ("ERR: Invalid/NO Sent Report!",
// F6). The call side takes the focus when both sides fail.
EntryCheck CheckYLEntry(const EntryValues& entry, const wxString& storedName, const wxString& letters);

// Report, serial ("%03d", four digits from 1000) and the common fields of a
// checked entry; Name as YLStoredName with the letter given.
ContactRecord BuildYLRecord(const EntryValues& entry, long serial, const wxString& letter);

// The next-serial label: the three digits spaced ("0 1 2"), four digits
// unspaced from 1000 on.
wxString YLSerialLabel(long serial);

// The own category's short form shown beside the serial: the category name's
// part after its last "/", shortened as `forms` says (that part, its short
// form), else as it is.
wxString YLCategoryShort(const wxString& catgName,
                         std::initializer_list<std::pair<const char*, const char*>> forms);

// ---- ALARA --------------------------------------------------------------------------

// The station values the rules read: rangeMode (two band ranges) and
// catgName ("H F/OM", "VHF/YL Membe", ...); a save also catgLetter and serial.
using ALSetup = StationSetup;

// The entrant's current range is HF: catgName contains "H F".
bool ALHFRange(const ALSetup& setup);

// A contact on a band of `mhz` whole MHz belongs to the HF range (hf: up to
// 30 MHz) or to the VHF-UHF range (from 30 MHz).
bool ALBandInRange(bool hf, long mhz);

// A contact (by its IBand, whole MHz) belongs to the current range: always
// without rangeMode, else ALBandInRange of the entrant's range.
bool ALInRange(const ALSetup& setup, long iBand);
bool ALInRange(const ALSetup& setup, const wxString& iBand);

// An OM or club entrant ("OM" or "Club" in catgName) may work only members
// ("M") and non-members ("N").
bool ALMayWork(const ALSetup& setup, const wxString& name);

// The two mode classes a repeat compares: modes beginning "C" and the others.
bool ALCWClass(const wxString& mode);

// Points of a valid contact: YLCategoryPoints, doubled on "CW ".
int ALPoints(const wxString& name, const wxString& mode);

// The later contact (minutes on the whole-log scale) repeats the earlier
// valid one: less than 60 minutes after it.
bool ALRepeats(long earlierMinute, long laterMinute);

// A contact's minute on the whole-log scale (day number x 1440 + minute of day).
long ALMinute(const wxString& zDate, const wxString& zTime);

// The bands of the VHF-UHF range: "  2 m " and " 70 cm".
extern const wxString ALVHFBands[2];

// A contact judged against the earlier contacts with the station on its band
// (LogState::ForStationOnBand, as stored or as judged): no mark and no points
// outside the entrant's range; 'I' for a station the entrant may not work;
// 'D' when the last valid contact of the run in the mode class is less than
// 60 minutes before it; else valid with ALPoints. The same decisions as
// ScanALARALog's, one contact at a time.
Verdict JudgeAL(const ContactRecord& contact, LogState& before, const ALSetup& setup);

// Rescoring of the open log: every contact's Status and Points derived again
// (out-of-range contacts blank, "I" for a station the entrant may not work,
// "D" for a repeat of the station's last valid contact on the band in the mode
// class, points for the valid ones). Each station's run on a band is met
// together through the band-and-station index, once. Only changed fields are
// written, so rescoring a rescored log writes nothing. Leaves the BandC tag
// selected, and the log known to be scored for the setup (ALLogScoredFor)
// when no write failed.
void ScanALARALog(const ALSetup& setup);

// The same pass over the contacts with the station of the record the log is
// on, on its band: all that a new contact can change in a scored log.
void ScanALARARunOfRecord(const ALSetup& setup);

// The folder's log is known to be scored for the setup as it stands: the
// last whole pass (ScanALARALog) was for that setup and nothing but the
// saves (SaveAL, which score the new contact's run) changed the log since,
// in this run or before the clean close that ended the last one
// (NoteLogContent).
bool ALLogScoredFor(const wxString& folder, const ALSetup& setup);

// The folder's log rescored for the setup unless it is known to be scored for
// it already (ALLogScoredFor); opened and closed here; nothing happens when
// it cannot be opened, which the opener tells.
void RescoreALFolder(const wxString& folder, const ALSetup& setup, const char* label);

// Runs `write` with the folder's log scored for the file's range. The log is
// kept scored for the range in force, which leaves the other range's
// contacts unscored: for a file of the other range it is rescored for that
// range first and for the range in force after. Returns what `write` does.
int WithALFileRangeScored(const wxString& folder, const ALSetup& inForce, const ALSetup& fileRange,
                          const std::function<int()>& write);

// ---- The contact save -----------------------------------------------------------------

// The entry check without the category box: CheckYLEntry with ALARA's
// letters. The box offers ALARA's letters alone, and which one is chosen
// changes no message, so the check of a save (SaveAL) and this one agree.
EntryCheck CheckALEntry(const EntryValues& entry);

// The record of a checked entry: BuildYLRecord with the setup's serial and
// category letter.
ContactRecord BuildALRecord(const EntryValues& entry, const ALSetup& setup);

// Places the open log on the contact a manually timed contact must follow:
// the newest in time order; with two ranges the newest of the current range,
// or the first contact of the log when the range has none. False when the log
// is closed or empty.
bool ALPlaceTimeOrderContact(const ALSetup& setup);

// The whole save: check, record (in the manual date/time mode kept after the
// contact ALPlaceTimeOrderContact finds, its time stepped within that
// contact's minute), append, the rescoring pass on the open log,
// then the mirror copy of the new contact as the pass scored it. The serial
// sent and the category box's letter are the setup's.
SaveVerdict SaveAL(const SaveInput& in);
