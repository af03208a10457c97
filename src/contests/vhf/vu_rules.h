#pragma once
// Spring, Summer and Winter VHF-UHF Field Day rules: the keys a contact
// carries, the repeat rule (three hours on a band, unless the activated or the
// worked locator differs), the points of the two divisions, and the whole-log
// scoring with or without an eight-hour period. The save, the logging grid,
// the rescoring pass, the edit save check and the entry file all decide
// through these functions. No window header.
#include <functional>
#include <vector>

#include <wx/string.h>

#include "contests/contest.h"
#include "contests/saveroad.h"
#include "store/contact.h"

// The verdict of the logging grid's last run, for the frame's display:
// 0 acceptable, 1 duplicate, -1 own call, -2 repeat without a worked locator.
// The save judges the fields at Enter again with the same rule.
extern int VUEntryStatus;

constexpr int VURepeatMinutes = 180;
constexpr int VUPeriodMinutes = 480;

// The station's values the rules read: ownCall, division (vuDivScored: 0
// locator squares, other values distance), stnLocn (0 home, 1 portable, 2
// rover), multiOp, and at a save serial and homeLoctr.
using VUSetup = StationSetup;

// Activated-square key: the first four characters of the activated locator,
// upper-cased, two blanks and the band label (12 characters).
wxString VUActvKey(const wxString& homeLoctr, const wxString& band);
// Worked-square key: the first four characters of the fourth field's first
// word when that is a 4-, 6- or 8-character locator (else four blanks), two
// blanks and the band label.
wxString VUWrkdKey(const wxString& name, const wxString& band);

// Division 1 band multiplier: 6 m 1, 2 m 3, 70 cm 5, 23 cm 8, others 10.
int VUBandMult(const wxString& band);
// Division 2 distance points without bonuses: on 6 m, 2 m and 70 cm a
// distance above 700 km counts 700 plus one per started 100 km beyond; times
// the band's factor, rounded half up.
int VUDistancePoints(int km, const wxString& band);

// The locators the repeat rule compares, as the division cuts them: the
// activated locator (Contnt: 4 characters upper case, or 6 lower case) and the
// worked one (the worked square of nPref, or the first six characters of
// Name lower case). HasWorkedLoctr: the worked text is a locator of the
// division's kind.
wxString VUOwnLoc(const ContactRecord& c, int division);
wxString VUWorkedLoc(const ContactRecord& c, int division);
bool VUHasWorkedLoctr(const ContactRecord& c, int division);

// A locator as the repeat rule compares it (VUOwnLoc, VUWorkedLoc): at most
// six characters, held in place.
struct VULoc {
    wchar_t c[6] = {};
    unsigned char n = 0;
    bool operator==(const VULoc& o) const;
    bool operator!=(const VULoc& o) const { return !(*this == o); }
};

// What the repeat rule reads of an earlier contact with the station on the
// band: whether it is valid (Status blank), its minute (MinuteOf(...).Total())
// and its activated and worked locators as the division cuts them.
struct VUEarlier {
    bool valid = false;
    long at = 0;
    VULoc own, worked;
};

// The log a contact is judged against: the earlier contacts with the station
// on the band, and whether any earlier contact, whatever its status, holds an
// activated or worked key.
class VULog {
public:
    virtual ~VULog() = default;
    // Each earlier contact in the log's order, until `each` returns false.
    virtual void ForEarlierOnBand(const wxString& band, const wxString& baseSign, int division,
                                  const std::function<bool(const VUEarlier&)>& each) = 0;
    virtual bool HasActvKey(const wxString& key) = 0;
    virtual bool HasWrkdKey(const wxString& key) = 0;
};

struct VUVerdict {
    char status = ' ';    // ' ' valid, 'D' repeat, 'I' own call or repeat without a worked locator
    int entryStatus = 0;  // the same as the grid's verdict: 0, 1, -1, -2
    int points = 0;       // of a valid contact
    bool newActv = false; // division 1: first contact from the activated square on the band
    bool newWrkd = false; // division 1: first contact with the worked square on the band
};

// The repeat and own-call part of the verdict, against the earlier valid
// contacts with the station on the band: own call "I" (-1); an earlier valid
// contact from the same activated locator less than 180 minutes before (a
// later one counts too) makes a contact without a worked locator "I" (-2) and
// one with the same worked locator "D" (1).
VUVerdict VURepeatVerdict(const ContactRecord& c, VULog& before, const VUSetup& setup);

// The whole verdict: the repeat part, then the points of a valid contact.
// The contact carries Band, callSign, baseSign, zDate, zTime, Contnt, Name,
// Country (its activated key) and nPref (its worked key).
VUVerdict JudgeVU(const ContactRecord& c, VULog& before, const VUSetup& setup);

// Country as stored: the activated key (12 characters) and, for a valid
// contact from a 6- or 8-character activated locator with a 6- or 8-character
// worked locator, the distance text.
wxString VUCountryText(const ContactRecord& c, char status);

// The verdict's fields into the record: Status, Points ("%d" when valid, else
// blank), Multpl and nCtry ("Y" or blank), Country.
void ApplyVUVerdict(const VUVerdict& v, ContactRecord& rec);

// The typed contact judged on the open log as the save will judge it (the
// grid's verdict).
VUVerdict VUJudgeTyped(const EntryValues& entry, const wxString& homeLoctr, const VUSetup& setup);

// ---- The save ----------------------------------------------------------------

// The record of a checked entry before the log is asked: the common fields,
// Contnt (the activated locator), Country and nPref (the keys).
ContactRecord BuildVURecord(const EntryValues& entry, long serial, const wxString& homeLoctr);

struct VUSaveVerdict : SaveVerdict {
    VUVerdict verdict;
};
// Checks the entry (received exchange, call, sent report), builds the record
// (with setup.serial and setup.homeLoctr) and stores it, judged against the
// open log at Enter (a multi-operator station keeps the time order per band).
VUSaveVerdict SaveVU(const SaveInput& in);

// The row's judge: JudgeVU with the earlier contacts of the station on the
// band from `before` and the activated and worked keys from the open log's
// indexes (the save's log); the verdict's multiplier keys are the new ones.
// The whole-log rescoring keeps its own pass (VURescoreOpenLog).
Verdict JudgeVURow(const ContactRecord& contact, LogState& before, const StationSetup& setup);

// The contest's row: the entry check, BuildVURecord, JudgeVURow and the
// rescoring (VURescoreOpenLog with the run's setup and window).
const ContestRules& VURules();

// ---- Whole-log scoring ------------------------------------------------------------

// A contact's minute from 00:00 of the first contact's date (true day difference).
long VURelMinute(const ContactRecord& c, long firstDay);

// The contacts (in time order) scored again: every contact judged against the
// contacts before it; with a period start s >= 0 (a minute from 00:00 of the
// first contact's date) only contacts from s to s + 480 are judged, and only
// those before s + 480 get points and square marks. Returns the records with
// Status, Points, Multpl, nCtry, Country and nPref set anew.
std::vector<ContactRecord> VUScoreContacts(const std::vector<ContactRecord>& timeOrder, const VUSetup& setup,
                                           long periodStart);

// The rescoring of the open log (time order): VUScoreContacts and the changed
// fields written; an unchanged record is not written. The log stays open.
void VURescoreOpenLog(const VUSetup& setup, long periodStart);

// The best eight-hour period: every contact up to and including the first
// whose minute is after (last contact's minute - 480) is a candidate start;
// the score of a start is the sum of points of VUScoreContacts with that
// period; the highest wins, the earliest among equals. One pass moves the
// period contact by contact, in memory.
struct VUBestPeriod {
    long start = -1;      // the winning start minute (-1: no contacts)
    long score = 0;
    long candidate = -1;  // its index in timeOrder
};
VUBestPeriod VUBestEightHours(const std::vector<ContactRecord>& timeOrder, const VUSetup& setup);

// The contacts of the open log in time order, with their record numbers;
// only the fields in `fields` (ContactField bits) are read.
std::vector<ContactRecord> VUReadTimeOrder(std::vector<long>* recNos = nullptr,
                                           unsigned fields = AllContactFields);
