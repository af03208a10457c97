#pragma once
// Program-wide constants and small shared helpers of the log store: the
// contest names, band, mode and region tables, the display lists of the pick
// lists; the band, call-area and text functions; the manual-entry time-order rule; the Maidenhead locator and
// co-ordinate helpers.
//
// The text tables are exact data: the blanks inside and at the ends of the
// entries are part of what is stored and compared (band labels six characters,
// mode codes three, contest names 25). Nothing writes them after start-up;
// readers index the arrays with the counts below or search the single texts
// with a substring search.
#include <string>

#include <wx/string.h>
#include <wx/wxcrt.h>   // wxIsdigit, wxToupper and the like for the text helpers

#include "store/contestcode.h"

// ---- Dialog and save results shared by the whole program --------------------
constexpr int RetReopen = 5008;   // a picker saved its file: the opener reopens or refreshes
constexpr int RetDeleted = 5031;  // the edited contact was deleted
constexpr int RetSaved = 5100;    // accepted or saved
constexpr int RetCancel = 5101;   // cancelled, Esc, or a check failed

// ---- Contest names ------------------------------------------------------------
// Index = contest code (ContestIndex, the record's contestIdx); each name is
// blank-padded to exactly 25 characters.
constexpr int ContestNameWidth = 25;
extern const wxString ContestNames[ContestCodeCount];

// ---- Bands ----------------------------------------------------------------------
// BandNames24 is the internal band order: every band-indexed array (rig
// frequency per band, modeByBand, nextNmbSent, BandFactor24) follows it.
constexpr int BandNames24Count = 24;
extern const wxString BandNames24[BandNames24Count];
// The band's frequency in whole MHz, right-aligned in six characters, at the
// same index as BandNames24; stored in the log's IBand field.
extern const wxString BandMHz24[BandNames24Count];
// Distance factor of the VHF-UHF field day's distance division, by BandIndex.
extern const double BandFactor24[BandNames24Count];

// Band lists of the contests' band radio boxes and choices. The last VHF entry
// is "=>1mm" (five characters), unlike "=>1 mm" in BandNames24.
constexpr int HFBands6Count = 6;
constexpr int HFBands5Count = 5;
constexpr int HFBands3Count = 3;
constexpr int HFBands9Count = 9;
constexpr int VHFBands15Count = 15;
constexpr int HFVHFBands21Count = 21;
constexpr int Bands80m40mCount = 2;
constexpr int Bands160m80mCount = 2;
constexpr int Band80mCount = 1;
extern const wxString HFBands6[HFBands6Count];
extern const wxString HFBands5[HFBands5Count];
extern const wxString HFBands3[HFBands3Count];
extern const wxString HFBands9[HFBands9Count];
extern const wxString VHFBands15[VHFBands15Count];
extern const wxString HFVHFBands21[HFVHFBands21Count];
extern const wxString Bands80m40m[Bands80m40mCount];
extern const wxString Bands160m80m[Bands160m80mCount];
extern const wxString Band80m[Band80mCount];

// ---- Modes (National Field Day) -----------------------------------------------
// ModeCodes16[i] is the three-character code stored in Mode for the long name
// ModeNames17[i]; ModeNames17[16] "????" stands for a code not in the table.
constexpr int ModeNames17Count = 17;
constexpr int ModeCodes16Count = 16;
extern const wxString ModeNames17[ModeNames17Count];
extern const wxString ModeCodes16[ModeCodes16Count];
extern const wxString PhoneModeCodes;    // "SSB DSB AM  FM  D-S IRL ELi POt"
extern const wxString DigitalModeCodes;  // "PSK MT6 RTT Oli DOt SST ATV"
// Index of a stored mode code in ModeCodes16 (exact match), 16 when absent, so
// ModeNames17[ModeCodeIndex(code)] is always the code's long name.
int ModeCodeIndex(const wxString& code);

// ---- Call-area prefixes (searched for a two-letter prefix) ----------------------
extern const wxString VKZLP2Prefixes;
extern const wxString VKZLPrefixes;      // after the first blank: the New Zealand part
extern const wxString VKPrefixes;

// ---- Region code lists (searched for a code as a substring) ---------------------
extern const wxString USStatesByArea;    // one blank-separated group per US call area 1..0
extern const wxString USStateCodes;
extern const wxString VEProvinceCodes;
extern const wxString VEProvinceAltCodes;
extern const wxString StateProvCodes;
extern const wxString MexStateCodes;
extern const wxString PolishProvCodes;
extern const wxString OblastCodes;
extern const wxString ShireCodes;

// ---- Display lists of the pick lists (entry 0 is the heading) -------------------
constexpr int PolishProvListCount = 17;
constexpr int VEProvinceListCount = 14;
constexpr int MexStateListCount = 33;
constexpr int USStateListCount = 52;
constexpr int StateProvListCount = 64;
constexpr int OblastListCount = 93;
constexpr int ShireListCount = 74;
constexpr int BranchListCount = 89;
extern const wxString PolishProvList[PolishProvListCount];
extern const wxString VEProvinceList[VEProvinceListCount];
extern const wxString MexStateList[MexStateListCount];
extern const wxString USStateList[USStateListCount];
extern const wxString StateProvList[StateProvListCount];
extern const wxString OblastList[OblastListCount];
extern const wxString ShireList[ShireListCount];
extern const wxString BranchList[BranchListCount];

// ---- Band, call-area and text functions -------------------------------------------
// Position of a band label in BandNames24 (exact match, blanks count); 23 for
// any label not there, which is also the index of "=>1 mm".
int BandIndex(const wxString& band);
// Row of a band label in HFVHFBands21 with all blanks ignored, so the stored
// "=>1 mm" and the list's "=>1mm" are one band; -1 for a label not there.
int HFVHFBandRow(const wxString& band);
// The band label of BandNames24 whose range (kHz) holds the frequency; empty
// when none does. The edit dialog's frequency check and the ADIF import ask it.
wxString BandOfFrequency(long kHz);
// BandMHz24 of the label's BandIndex ("300000" for a label not in the table).
wxString BandToMHz(const wxString& band);
// "P2..." unchanged; "Z..." becomes "ZL" + the rest from the third character;
// anything else "VK" + the rest from the third character.
wxString NormVKZL(const wxString& s);
// The three-character call area of a VK, ZL or P2 call (VK3, ZL2, P29); a
// portable area after "/" (VK3ABC/ZL2) wins over the home call.
wxString GetCallArea(const wxString& call);
// Name of a VK4 shire from its two-letter code (case counts); "(Unknown)" when
// no row has the code; empty when the code is not two characters or begins
// with a digit.
wxString GetShireName(const wxString& code);
// Name of an NZART branch from its number; empty for 0, "(Unknown)" when no
// row has the number.
wxString GetBranchName(int number);
// Copies at most n characters of source, fills the rest of the n positions
// with NULs and writes a NUL at position n: destination holds n + 1 characters.
char* StrNCopy(char* destination, const char* source, int n);
// Whether n bytes are well-formed UTF-8: no overlong forms, no surrogates,
// nothing past U+10FFFF (wxWidgets' own decoders let those through, and such
// text cannot be encoded again).
bool IsUtf8(const char* s, size_t n);
// Bytes of a text file (one line, or a whole file) as text: UTF-8 when they
// are valid UTF-8, else Windows-1252 as the tables' fields are read.
wxString TextFromFileBytes(const std::string& bytes);
// The text without its trailing blanks (field contents are blank-padded).
wxString TrimRight(const wxString& text);
// Only ASCII letters (true for the empty text).
bool IsAlphaStr(const wxString& text);
// An optional leading "-" and decimal digits; a lone "-" is false, the empty
// text true.
bool IsIntStr(const wxString& text);
// Only digits and "-", ".", "e", "E" in any order (true for the empty text).
bool IsNumStr(const wxString& text);
// The system's text for an error number (errno), without a trailing line end;
// empty when the system has none for it.
wxString SysErrorText(unsigned long code);
// Looks up the text of a failed system call's error number for the caller's
// label and description. Shows nothing to the user (debug log only).
void ReportSysError(const char* label, const char* message, unsigned long code);

// ---- Dates as the program shows them ------------------------------------------------
// The short date every window and file of the program shows, day first:
// "DD/MM/YY" of a stored "CCYYMMDD" (trailing blanks ignored). A text of
// another length (a blank date) comes back as it is, blank-padded to 8
// characters, so that the columns it stands in stay in line.
wxString ShortDateText(const wxString& ccyymmdd);

// ---- Contact time-order rule (manual date/time entry) -----------------------------
// Time value of a contact: seconds since 2001-01-01 00:00 of its date
// ("CCYYMMDD") and time ("hh:mm[:ss]"), the seconds of the time not counted.
long ContactSeconds(const wxString& date, const wxString& time);
// Compares a new contact with the open log's current record (the caller has
// placed the log on the previous contact). At the log's end: RetSaved and no
// output is written. Otherwise prevSecs/newSecs get both time values and
// prevTime the record's zTime. A new contact in an earlier minute, or in the
// same minute when the previous one's seconds are already 55 or more, is
// refused: the log is closed (LogTable null), the operator told under
// "Save Verification.", and the result is RetCancel.
int VerifyDTime(long* prevSecs, long* newSecs, wxString& prevTime, wxString newDate,
                wxString newTime);
// The time stored for a contact in the previous contact's minute: the entered
// hours and minutes ("hh:mm:") and the previous seconds plus 5.
wxString SteppedTime(const wxString& newTime, const wxString& prevTime);
// The whole rule as the save routines apply it to the open log: place the log
// on the previous contact (multi-operator: the newest on the same band, the
// test skipped when the band has none; else the last in time order), run
// VerifyDTime, and on RetSaved step newTime's seconds when the contact falls
// in the previous contact's minute. Leaves the log on the compared record (or
// closed after a refusal).
int CheckManualTime(bool multiOp, const wxString& band, const wxString& newDate,
                    wxString& newTime);
// The same rule against the record the caller placed the open log on (a
// contest that chooses its own previous contact): VerifyDTime, then the
// stepped seconds in that contact's minute.
int CheckTimeAgainstCurrent(const wxString& newDate, wxString& newTime);

// ---- Maidenhead locators and co-ordinates -----------------------------------------
// Texts of any length are accepted; nothing here keeps state.
// Exactly four characters: two letters A-R (either case) and two digits.
bool IsLoctr4(const wxString& text);
// Six characters (two letters A-R, two digits, two letters A-X, either case)
// or eight (the same and two digits).
bool IsLoctr6(const wxString& text);
// The first word of the text (delimiters blank , ; : +), upper-cased, when it
// is a locator of the kind asked: 1 four characters, 2 six or eight, any other
// value either; else empty.
wxString ExtractLoctr(const wxString& text, int kind);
// Centre of a 6-character subsquare or 8-character extended square in decimal
// degrees (north and east positive); both 0 when the text is no 6- or
// 8-character locator. Either pointer may be null.
void LoctrToLatLong(const wxString& text, double* latitude, double* longitude);
// The 8-character locator (field letters upper case, subsquare letters lower
// case, as QF22pe67) of a latitude and a longitude degrees-minutes-seconds
// text. The texts are not validated here: check the pair with IsLatLong first.
// A position on or beyond the far edge (90 N, 180 E) is taken into the last
// field: 90 N with 180 E gives RR99xx99.
wxString DmsToLoctr(const wxString& latitude, const wxString& longitude);
// The same written into a caller's buffer of at least 9 bytes.
void DmsToLoctr(char* out, const wxString& latitude, const wxString& longitude);
// Decimal degrees of "[-]d[:m[:s]][hemisphere]"; "-", "S" or "W" make it negative.
double DmsToDeg(const wxString& text);
// One latitude (allowed ":NS") or longitude (allowed ":EW") text: at most
// three ":"-separated numbers, minutes and seconds below 60, the whole value
// at most 90 (latitude) or 180 (longitude).
bool IsCoord(const wxString& text, const wxString& allowed);
// "lat,lon" or "(lat,lon)" of two degrees-minutes-seconds texts.
bool IsLatLong(const wxString& text);
