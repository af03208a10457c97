#pragma once
// VK/trans-Tasman rules: the points zone of a station, the points of a
// contact by band and mode, the bonus of a contact, which stations can score,
// the call area a contact counts for in the hourly groups, the repeat rule
// between two contacts with one station on one band, the entry check and the
// record of a save. The hourly rescoring (tthourly_rules), the logging grid's
// typed-call check, the save and the edit dialog all decide through these
// functions. No window header.
#include <wx/arrstr.h>
#include <wx/string.h>

#include "contests/contest.h"
#include "contests/saveroad.h"

class arCall;

constexpr int TTFirstHour = 8;    // the contest hours 08 to 13 UTC
constexpr int TTLastHour = 13;
constexpr int TTHours = 6;
constexpr int TTAreas = 20;       // VK0 .. VK9, ZL0 .. ZL9
constexpr int TTGroupBonus = 30;

// The category text of the 80 m phone contest; every other text is both bands.
extern const char* const TTPhoneCategory;   // " 80m - Ph   "
bool TTIsPhoneCategory(const wxString& catgName);

// The two letters are one of the VK or ZL prefixes (AX .. VZ, ZK, ZL, ZM).
bool TTListedPrefix(const wxString& two);
// The call's prefix begins with one of them.
bool TTInVKZL(const arCall& call);
// The call is operated under an Australian prefix (VK9 and VK0 included).
bool TTIsAustralian(const arCall& call);
// The call's prefix begins ZK, ZL or ZM.
bool TTIsNewZealand(const arCall& call);
// The call-area digit of the prefix (its third character; 0 when that is not
// a digit).
int TTAreaDigit(const arCall& call);

// The points zone: 4 for New Zealand, else by the area digit (0 -> 3, 5 -> 1,
// 6 -> 3, 8 -> 2, any other -> 0).
int TTZoneOf(const arCall& call);
// Groups of 4 call areas for own zones 2 and 3, else of 5.
int TTGroupSize(int ownZone);
// Points of a contact: the 80 m table for a band text holding "80", else the
// 160 m table, doubled when the mode is not "SSB".
int TTPoints(int ownZone, int workedZone, const wxString& band, const wxString& mode);
// The own station's bonus on every contact: 2 QRP, else 1 Foundation, else 0.
int TTOwnBonus(bool qrpStn, bool fndtnLic);
// A contact's bonus: the own bonus, plus 2 when the worked call ends in a "/"
// designator holding "Q", or is Australian with a seven-character base call.
int TTContactBonus(const arCall& worked, int ownBonus);
// The worked call ends in a "/" designator beginning with "Q" (a QRP contact
// of the hourly counts).
bool TTIsQContact(const arCall& worked);
// The group bin of a contact: 10 + digit for New Zealand, else the digit.
int TTAreaBin(const arCall& worked);
// "VK3", "ZL1" of a bin.
wxString TTAreaName(int bin);

// Why a worked station cannot score, or None: a call outside VK and ZL, or a
// Foundation call on 160 m.
enum class TTRefusal { None, NotVKZL, Foundation160 };
TTRefusal TTStationRefusal(const arCall& worked, const wxString& band);

// The hour and the minute of a stored time: the number before the first ":"
// and the number after the last ":" of its first five characters.
int TTHourOf(const wxString& zTime);
int TTMinuteOf(const wxString& zTime);

// A contact with one station on one band as the repeat rule sees it.
struct TTMoment {
    int hour = 0, minute = 0;
    wxString mode;   // three characters
};
// What an earlier contact makes of a later one with the same station on the
// same band: TooSoon ("I") less than five minutes after it, within the hour or
// across its end; Repeat ("D") in the same hour and mode, for "DIG" in the same
// half hour; SecondDigital ("S") a "DIG" contact in the second half of the
// hour after one in the first half; None otherwise (another mode, another hour).
enum class TTRepeat { None, TooSoon, Repeat, SecondDigital };
TTRepeat TTRepeatOf(const TTMoment& earlier, const TTMoment& later);
// The same of the two contacts' hours and minutes, whether their modes are
// the same and whether the earlier one's is "DIG" (a pass that holds the
// modes as numbers).
TTRepeat TTRepeatOf(int earlierHour, int earlierMinute, int laterHour, int laterMinute, bool sameMode,
                    bool earlierDigital);
// The status letter the rescoring gives for a repeat kind (' ' for None).
char TTRepeatStatus(TTRepeat kind);

// The mode choices: "SSB" for the phone contest; else "CW ", "DIG" on a band
// whose text holds "80" and "CW ", "SSB", "DIG" on any other (160 m).
const wxArrayString& TTModes(bool phone, const wxString& band);
// The band box's choices: " 80 m " for the phone category, else 160 and 80 m.
wxArrayString TTBands(const wxString& catgName);

// The received exchange as the save stores it: more than four characters are
// report and serial (3 or 4 digits; the serial "%.03d", a four-digit one as
// typed), else the serial alone with a report of three blanks.
struct TTReceived {
    bool valid = true;
    wxString rptRcvd, nmbRcvd;
};
TTReceived TTParseReceived(const wxString& rcvd, const wxString& mode);

// Checks the entry in the save's order (a later check's pending key wins):
// the received exchange ("ERR: Invalid Rcvd Report!" or "ERR: NO Rcvd Serial
// Nmbr!", F7), a sent report when given ("ERR: Invalid Sent Report!", F6),
// a call shorter than four characters or holding a character other than A-Z,
// 0-9 and "/" ("ERR: Invalid/NO Callsign!", F5).
EntryCheck CheckTTEntry(const EntryValues& entry);

// The record of a checked entry: the common fields, the serial sent
// (setup.serial, "%.03d"), the sent report as typed and the received exchange.
// Status, Points, Bonus and Contnt are left to the hourly rescoring.
ContactRecord BuildTTRecord(const EntryValues& entry, const StationSetup& setup);

// VK/trans-Tasman's rules row: no judge; its rescoring is the hourly pass
// from the first contest hour (RescoreTTLog).
const ContestRules& TTRules();
