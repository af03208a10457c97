#pragma once
// Contest calendar: the default start date each contest offers in the
// configuration dialog, the start-date check of the save, and the filler of
// the record's contest period (start, end and, for the contests that pause
// overnight, the pause and the restart). Both clocks it reads are passed in,
// so a caller (or a test) decides what "today" is.
#include <wx/string.h>

struct CnfgRec;

struct CalDate {
    int year = 0, month = 0, day = 0;
};

// The two clocks of the calendar: today's local date and the current UTC date.
struct CalClock {
    CalDate today;
    CalDate utc;
};
// Today's local date and the UTC date of the clock of the once-a-second work
// (CurDTime; the system's UTC date while that is not yet set).
CalClock CurrentCalClock();

// Day arithmetic on dates (proleptic Gregorian calendar).
long DayNumber(const CalDate& d);
CalDate DateFromDayNumber(long n);
int DayOfWeek(const CalDate& d);   // 1 = Sunday ... 7 = Saturday
bool IsLeapYear(int year);
int MonthLength(int year, int month);
wxString FormatCCYYMMDD(const CalDate& d);   // "CCYYMMDD"
wxString FormatIsoDate(const CalDate& d);    // "CCYY-MM-DD"

// "CCYYMMDD" of the n-th Saturday of the month.
wxString NthSaturday(int year, int month, int n);
// "CCYYMMDD" of the last Saturday on or before day c - 1 (c > 0) or on or
// before day -c (c < 0) of the month.
wxString LastSaturday(int year, int month, int c);

// The given date when it is not blank, else the contest's default start date
// "CCYY-MM-DD" ("" for a contest without one). "CW" dates apply when mode is
// exactly "CW ".
wxString DefaultStartDate(int code, const wxString& mode, const wxString& given, const CalClock& clock);

// The start-date check of the save: "CCYY-MM-DD" (10 characters, two '-',
// digits elsewhere), a year from 2000 on, a real month and day.
bool CheckCfgDate(const wxString& date);

// What the period filler reads besides the start date.
struct PeriodOptions {
    wxString category;   // selected category text (VK/trans-Tasman: "CW"/"Dig" end earlier)
    bool vk6 = false;    // VK6 check box (seasonal VHF-UHF field day)
    int utcMonth = 1;    // month of the UTC clock
};
// Writes startDate/startTime/endDate/endTime (and for AL, ME, JW and WA the
// pause and restart fields) of rec for a contest starting on `start`
// ("CCYY-MM-DD", already checked). The other fields keep their values.
void SetContestPeriods(CnfgRec& rec, int code, const wxString& start, const PeriodOptions& opt);
