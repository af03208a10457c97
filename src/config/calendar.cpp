/*
 * Works out calendar dates in integer arithmetic and turns contest codes into default start dates
 * and contest periods. Weekday searches and next-day steps go through DayNumber and
 * DateFromDayNumber, so month and year ends need no special handling. DefaultStartDate picks a
 * rule by contest and, for many of them, moves a date long gone to next year. A start date has to
 * pass CheckCfgDate before SetContestPeriods, which parses it again without checks and fills the
 * record from fixed hours or from the contest's rule row.
 */
#include "config/calendar.h"
#include "store/globls.h"

#include <ctime>

#include "config/confg.h"
#include "contests/contest.h"
#include "store/appstate.h"

CalClock CurrentCalClock()
{
    CalClock c;
    // One reading serves both conversions, so the local date and the fallback UTC date describe
    // the same instant.
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    c.today = {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
    if (CurDTime.year > 0) {
        c.utc = {CurDTime.year, CurDTime.month, CurDTime.day};
    } else {
        std::tm utc{};
        gmtime_r(&now, &utc);
        c.utc = {utc.tm_year + 1900, utc.tm_mon + 1, utc.tm_mday};
    }
    return c;
}

bool IsLeapYear(int year)
{
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int MonthLength(int year, int month)
{
    static const int days[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // The guard keeps the table index in range; the result 0 leaves no valid day for such a month.
    if (month < 1 || month > 12)
        return 0;
    return month == 2 && IsLeapYear(year) ? 29 : days[month - 1];
}

// Julian day number (the day count the dBASE dates use).
long DayNumber(const CalDate& d)
{
    // January and February count as months 10 and 11 of the year before (a is 1), which puts the
    // leap day at the end of the counted year. The day is simply added, so day 0 gives the last
    // day of the previous month and a day past the month's end runs into the next.
    long a = (14 - d.month) / 12;
    long y = d.year + 4800 - a;
    long m = d.month + 12 * a - 3;
    return d.day + (153 * m + 2) / 5 + 365 * y + y / 4 - y / 100 + y / 400 - 32045;
}

// The inverse of DayNumber: it splits off 400-year blocks of 146097 days, then 4-year blocks of
// 1461, then months counted from March. For m of 10 or 11, m / 10 is 1, which turns them back into
// January and February of the following year.
CalDate DateFromDayNumber(long n)
{
    long a = n + 32044;
    long b = (4 * a + 3) / 146097;
    long c = a - 146097 * b / 4;
    long d = (4 * c + 3) / 1461;
    long e = c - 1461 * d / 4;
    long m = (5 * e + 2) / 153;
    CalDate r;
    r.day = int(e - (153 * m + 2) / 5 + 1);
    r.month = int(m + 3 - 12 * (m / 10));
    r.year = int(100 * b + d - 4800 + m / 10);
    return r;
}

int DayOfWeek(const CalDate& d)
{
    // Julian day 0 was a Monday; 1 = Sunday ... 7 = Saturday.
    return int((DayNumber(d) + 1) % 7) + 1;
}

wxString FormatCCYYMMDD(const CalDate& d)
{
    return wxString::Format("%04d%02d%02d", d.year, d.month, d.day);
}

wxString FormatIsoDate(const CalDate& d)
{
    return wxString::Format("%04d-%02d-%02d", d.year, d.month, d.day);
}

namespace {

CalDate NthSaturdayDate(int year, int month, int n)
{
    CalDate first{year, month, 1};
    int dow = DayOfWeek(first);
    // With the 1st on a Sunday (1) this gives day 7, on a Saturday (7) day 1. Whole weeks are then
    // added to the day number, so n = 3 adds 14 days.
    int day = 1 + (7 - dow) % 7;   // first Saturday, day 1..7
    return DateFromDayNumber(DayNumber({year, month, day}) + 7L * (n - 1));
}

CalDate LastSaturdayDate(int year, int month, int c)
{
    // A positive c stops one day short: with c the month's length, the Sunday after the chosen
    // Saturday still lies in the month. For August 2024, c = 31 starts from Friday the 30th and
    // gives the 24th, although the 31st is a Saturday. A negative c includes the day itself.
    int limit = c > 0 ? c - 1 : -c;
    CalDate d{year, month, limit};
    long n = DayNumber(d);
    int back = (DayOfWeek(d) % 7);   // days since the last Saturday (Saturday: 0)
    return DateFromDayNumber(n - back);
}

// A date more than 30 days past gives way to the next year's.
bool LongPast(const CalDate& d, const CalDate& today)
{
    // Exactly 30 days back still counts as current: a date of 1 June is kept on 1 July and given
    // up on 2 July.
    return DayNumber(d) + 30 < DayNumber(today);
}

CalDate NthSaturdayNext(int year, int month, int n, const CalDate& today)
{
    CalDate d = NthSaturdayDate(year, month, n);
    // The next year's date is searched afresh, since the same Saturday falls on another day of the
    // month.
    return LongPast(d, today) ? NthSaturdayDate(year + 1, month, n) : d;
}

CalDate LastSaturdayNext(int year, int month, int c, const CalDate& today)
{
    CalDate d = LastSaturdayDate(year, month, c);
    return LongPast(d, today) ? LastSaturdayDate(year + 1, month, c) : d;
}

}  // namespace

wxString NthSaturday(int year, int month, int n)
{
    return FormatCCYYMMDD(NthSaturdayDate(year, month, n));
}

wxString LastSaturday(int year, int month, int c)
{
    return FormatCCYYMMDD(LastSaturdayDate(year, month, c));
}

wxString DefaultStartDate(int code, const wxString& mode, const wxString& given, const CalClock& clock)
{
    if (!TrimRight(given).empty())
        return given;
    // The trailing blank is part of the mode row's text; "CW" without it selects the other dates.
    const bool cw = mode == "CW ";
    const CalDate& today = clock.today;
    const CalDate& utc = clock.utc;
    const int y = today.year;
    CalDate d;
    switch (CodeOf(code)) {
    case ContestCode::RD: {
        if (utc.year == 2012)
            return utc.month <= 8 ? wxString("2012-08-11") : wxString();
        // The year goes with the UTC month that decides it: around the year
        // turn the local year is already (or still) another one.
        CalDate aug15{utc.month > 9 ? utc.year + 1 : utc.year, 8, 15};
        // 15 August 2023 was a Tuesday (3), so three days come off and the 12th results; in 2024
        // it was a Thursday (5), so two are added for the 17th. A Saturday (7) stays.
        long n = DayNumber(aug15);
        int dow = DayOfWeek(aug15);
        // Sunday to Tuesday back to the Saturday before, Wednesday to Friday on.
        if (dow <= 3)
            n -= dow;
        else if (dow < 7)
            n += 7 - dow;
        d = DateFromDayNumber(n);
        break;
    }
    case ContestCode::QP:
        return utc.year == 2007 && utc.month <= 8 ? wxString("2007-08-04") : wxString();
    case ContestCode::TT:
        if (utc.year != 2013)
            return wxString();
        return utc.month <= 5 ? wxString("2013-05-11") : wxString("2013-07-20");
    case ContestCode::JF:
        return utc.year == 2007 && utc.month <= 7 ? wxString("2007-07-14") : wxString();
    case ContestCode::HA:
        return utc.year == 2013 ? wxString("2013-05-04") : wxString();
    case ContestCode::JM:
        d = NthSaturdayNext(y, 3, utc.year == 2009 ? 2 : 3, today);
        break;
    case ContestCode::RH:
        // January and February keep the current UTC year; from March on the next year's 1 January
        // is offered.
        d = {utc.month <= 2 ? utc.year : utc.year + 1, 1, 1};
        break;
    case ContestCode::VS: {
        int year = today.month > 7 ? y + 1 : y;
        // Second Monday of June, less two days.
        CalDate june1{year, 6, 1};
        // 1 June 2024 was a Saturday (7), so the first Monday is 1 + 2 = 3, the second the 10th,
        // and two days less gives Saturday the 8th.
        int firstMonday = 1 + (9 - DayOfWeek(june1)) % 7;
        d = DateFromDayNumber(DayNumber({year, 6, firstMonday + 7}) - 2);
        break;
    }
    case ContestCode::OD: d = NthSaturdayNext(y, 10, cw ? 2 : 1, today); break;
    case ContestCode::AL: d = LastSaturdayNext(y, 8, 31, today); break;
    case ContestCode::CQ: d = cw ? LastSaturdayNext(y, 11, 30, today) : LastSaturdayNext(y, 10, 31, today); break;
    case ContestCode::CX: d = cw ? LastSaturdayNext(y, 5, 31, today) : LastSaturdayNext(y, 3, 31, today); break;
    case ContestCode::AR: d = cw ? NthSaturdayNext(y, 2, 3, today) : NthSaturdayNext(y, 3, 1, today); break;
    case ContestCode::A1: d = NthSaturdayNext(y, 12, 2, today); break;
    case ContestCode::IA: d = NthSaturdayNext(y, 7, 2, today); break;
    case ContestCode::JA: d = cw ? NthSaturdayNext(y, 4, 2, today) : NthSaturdayNext(y, 11, 2, today); break;
    case ContestCode::SP: d = NthSaturdayNext(y, 4, 1, today); break;
    case ContestCode::UA: d = NthSaturdayNext(y, 3, 3, today); break;
    case ContestCode::AA: d = cw ? NthSaturdayNext(y, 6, 3, today) : NthSaturdayNext(y, 9, 1, today); break;
    case ContestCode::ME: d = NthSaturdayNext(y, 7, 1, today); break;
    case ContestCode::JW: {
        // The negative day lets a Saturday on the last day of February count. The leap test has to
        // be repeated for the following year, whose February may differ in length.
        d = LastSaturdayDate(y, 2, IsLeapYear(y) ? -29 : -28);
        if (LongPast(d, today)) {
            int next = DateFromDayNumber(DayNumber(today) + 365).year;
            d = LastSaturdayDate(next, 2, IsLeapYear(next) ? -29 : -28);
        }
        break;
    }
    case ContestCode::WA: d = NthSaturdayNext(y, 4, 2, today); break;
    default:
        return wxString();
    }
    return FormatIsoDate(d);
}

bool CheckCfgDate(const wxString& date)
{
    if (date.length() != 10 || date.Freq('-') != 2)
        return false;
    // Every other character must be a digit: the period filler does day
    // arithmetic on the stored text.
    for (wxUniChar c : date)
        if (c != '-' && (c < '0' || c > '9'))
            return false;
    long year = 0, month = 0, day = 0;
    int first = date.Find('-');
    int last = date.Find('-', true);
    // Refuses an empty year, month or day, which the length and hyphen count alone would let
    // through.
    if (first == 0 || last == int(date.length()) - 1 || last == first + 1)
        return false;
    date.Mid(0, first).ToLong(&year);
    date.Mid(first + 1, last - first - 1).ToLong(&month);
    date.Mid(last + 1).ToLong(&day);
    // A year below 100 is taken as 20xx, so "0024-06-01" passes as 2024; ParseIsoDate applies the
    // same step, and the two must stay alike.
    if (year < 100)
        year += 2000;
    if (year < 2000 || month < 1 || month > 12)
        return false;
    return day >= 1 && day <= MonthLength(int(year), int(month));
}

namespace {

// Relies on both hyphens being present, as CheckCfgDate ensures.
CalDate ParseIsoDate(const wxString& s)
{
    long y = 0, m = 0, d = 0;
    int first = s.Find('-');
    int last = s.Find('-', true);
    s.Mid(0, first).ToLong(&y);
    s.Mid(first + 1, last - first - 1).ToLong(&m);
    s.Mid(last + 1).ToLong(&d);
    if (y < 100)
        y += 2000;
    return {int(y), int(m), int(d)};
}

void SetPeriod(CnfgRec& rec, const wxString& sDate, const wxString& sTime, const wxString& eDate,
               const wxString& eTime)
{
    SetCnfgText(rec.startDate, sDate);
    SetCnfgText(rec.startTime, sTime);
    SetCnfgText(rec.endDate, eDate);
    SetCnfgText(rec.endTime, eTime);
}

// The second set of fields is not a second period: the start pair holds when operation pauses, the
// end pair when it resumes.
void SetPause(CnfgRec& rec, const wxString& pDate, const wxString& pTime, const wxString& rDate,
              const wxString& rTime)
{
    SetCnfgText(rec.startDate2, pDate);
    SetCnfgText(rec.startTime2, pTime);
    SetCnfgText(rec.endDate2, rDate);
    SetCnfgText(rec.endTime2, rTime);
}

// Hour 24 is written "24:00" and stays on its date instead of becoming 00:00 of the next day.
wxString Hour(long h)
{
    return wxString::Format("%.02ld:00", h);
}

}  // namespace

void SetContestPeriods(CnfgRec& rec, int code, const wxString& start, const PeriodOptions& opt)
{
    const CalDate sd = ParseIsoDate(start);
    // Formatted anew from the parsed numbers, so the record gets a four-digit year even when the
    // typed one was below 100.
    const wxString s = FormatIsoDate(sd);
    const wxString s1 = FormatIsoDate(DateFromDayNumber(DayNumber(sd) + 1));
    switch (CodeOf(code)) {
    case ContestCode::TT:
        SetPeriod(rec, s, "08:00", s,
                  opt.category.Contains("CW") || opt.category.Contains("Dig") ? "13:00" : "14:00");
        return;
    case ContestCode::HA:
        SetPeriod(rec, s, "10:00", s, "11:46");
        return;
    case ContestCode::RH:
        SetPeriod(rec, wxString::Format("%04d-01-01", sd.year), "00:00",
                  wxString::Format("%04d-01-31", sd.year), "24:00");
        return;
    // Start and end span both days and the pause cuts out the night, leaving 04:00 to 14:00 on
    // each day.
    case ContestCode::AL:
        SetPeriod(rec, s, "04:00", s1, "14:00");
        SetPause(rec, s, "14:00", s1, "04:00");
        return;
    case ContestCode::ME:
        SetPeriod(rec, s, "08:00", s1, "11:00");
        SetPause(rec, s, "11:00", s1, "08:00");
        return;
    // Here the pause lies within the first day, taking six hours out of a 24-hour period.
    case ContestCode::JW:
        SetPeriod(rec, s, "02:00", s1, "02:00");
        SetPause(rec, s, "11:00", s, "17:00");
        return;
    case ContestCode::WA:
        SetPeriod(rec, s, "08:00", s1, "10:00");
        SetPause(rec, s, "10:00", s1, "08:00");
        return;
    default:
        break;
    }
    // The rule row is looked up by code, so a code outside the table leaves the record untouched.
    if (code < 0 || code >= ContestCodeCount)
        return;
    const wxString row = RulesFor(code).period;
    const wxString t = row.BeforeFirst(',');
    long h = 0, dur = 0;
    t.BeforeFirst(':').ToLong(&h);
    wxString after = row.AfterFirst(',');
    after.Trim(false);
    // The whole number after the comma; the unit letter that follows is ignored.
    wxString digits;
    for (wxUniChar c : after) {
        // A minus sign is taken only as the first character; any other non-digit ends the number.
        if ((c >= '0' && c <= '9') || (digits.empty() && c == '-'))
            digits += c;
        else
            break;
    }
    digits.ToLong(&dur);
    // A row "06:00,12h" would end at 18:00 on the start date.
    if (dur < 24) {
        SetPeriod(rec, s, t, s, Hour(h + dur));
    } else if (dur == 48) {
        // Two full calendar days, whatever start time the row gives.
        SetPeriod(rec, s, "00:00", s1, "24:00");
    } else if (dur == 24) {
        if (CodeOf(code) == ContestCode::VU) {
            // June to August use 02:00, or 04:00 with vk6; the other months 01:00, or 03:00. The
            // row's own time is not used.
            bool winter = opt.utcMonth < 6 || opt.utcMonth > 8;
            wxString tt = winter ? (opt.vk6 ? "03:00" : "01:00") : (opt.vk6 ? "04:00" : "02:00");
            SetPeriod(rec, s, tt, s1, tt);
        } else {
            SetPeriod(rec, s, t, s1, t);
        }
    } else {
        // The end is on the next day, so 24 hours come off: 12:00 with 30 hours ends at 18:00.
        SetPeriod(rec, s, t, s1, Hour(h + dur - 24));
    }
}
