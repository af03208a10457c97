#include "app/clock_rules.h"

#include <wx/defs.h>

#include "contests/contest.h"
#include "platform/dbase/dbase.h"

namespace {

// Day number of 2001-01-01 in the table library's date count.
long Epoch2001()
{
    static const long day = date4long("20010101");
    return day;
}

// Reads the digits of s from `from` for `count` characters; false when one is
// not a digit.
bool Digits(const wxString& s, size_t from, size_t count, long* value)
{
    if (s.length() < from + count)
        return false;
    long v = 0;
    for (size_t i = from; i < from + count; ++i) {
        const wxUniChar c = s[i];
        if (c < '0' || c > '9')
            return false;
        v = v * 10 + (c.GetValue() - '0');
    }
    *value = v;
    return true;
}

wxString Trimmed(const wxString& s)
{
    wxString t(s);
    t.Trim(true).Trim(false);
    return t;
}

RefreshAsk Ask(bool all, bool keep, const char* label)
{
    RefreshAsk r;
    r.asked = true;
    r.allWindows = all;
    r.keepControls = keep;
    r.label = label;
    return r;
}

}  // namespace

// ---- Countdown -------------------------------------------------------------------

bool PeriodSeconds(const wxString& dateIn, const wxString& timeIn, bool endRule, long* seconds)
{
    const wxString date = Trimmed(dateIn);
    const wxString time = Trimmed(timeIn);
    // "CCYY-MM-DD", or "YY-MM-DD" for a year counted from 2000.
    const int dash = date.Find('-');
    if (dash == wxNOT_FOUND)
        return false;
    long year = 0, month = 0, day = 0;
    if (!date.Left(dash).ToLong(&year) || !Digits(date, size_t(dash) + 1, 2, &month) ||
        !Digits(date, size_t(dash) + 4, 2, &day))
        return false;
    if (year < 100)
        year += 2000;
    const long dayNo = date4long(wxString::Format("%04ld%02ld%02ld", year, month, day).mb_str());
    if (dayNo <= 0)
        return false;
    long hours = 0, minutes = 0;
    Digits(time, 0, 2, &hours);
    Digits(time, 3, 2, &minutes);
    long s = (dayNo - Epoch2001()) * 86400 + hours * 3600 + minutes * 60;
    if (endRule && minutes % 10 == 9)
        s += 60;
    *seconds = s;
    return true;
}

long ClockSeconds(const DateTime6& t)
{
    const long dayNo = date4long(QsoDateText(t).mb_str());
    return (dayNo - Epoch2001()) * 86400 + t.hour * 3600L + t.minute * 60L + t.second;
}

bool MakePeriods(int contest, const PeriodTexts& texts, ContestPeriods* p)
{
    if (Trimmed(texts.startDate).empty())
        return false;
    ContestPeriods out;
    out.twoPeriods = RulesFor(contest).twoPeriods;
    if (!PeriodSeconds(texts.startDate, texts.startTime, false, &out.start) ||
        !PeriodSeconds(texts.endDate, texts.endTime, true, &out.end))
        return false;
    if (out.twoPeriods &&
        (!PeriodSeconds(texts.pauseDate, texts.pauseTime, false, &out.pause) ||
         !PeriodSeconds(texts.restartDate, texts.restartTime, false, &out.restart)))
        return false;
    *p = out;
    return true;
}

wxString CountdownText(const ContestPeriods& p, long now)
{
    if (now > p.end)
        return "\nCONTEST  FINISHED!!!";
    wxString phase;
    long s;
    if (now < p.start) {
        phase = "Time to Contest START:\n";
        s = p.start - now;
    } else if (p.twoPeriods && now < p.pause) {
        phase = "Time to Contest PAUSE:\n";
        s = p.pause - now;
    } else if (p.twoPeriods && now < p.restart) {
        phase = "Time to Contest RE-START:\n";
        s = p.restart - now;
    } else {
        phase = "Time to Contest END:\n";
        s = p.end - now;
    }
    // Whole minutes counted upwards.
    long minutes = (s / 60) % 60 + 1;
    long hours = (s / 3600) % 24;
    long days = s / 86400;
    if (minutes == 60) {
        minutes = 0;
        ++hours;
    }
    if (hours == 24) {
        hours = 0;
        ++days;
    }
    const char* minWord = minutes == 1 ? "min" : "mins";
    const char* hourWord = hours == 1 ? "hour" : "hrs";
    const char* dayWord = days == 1 ? "day" : "days";
    if (days > 0)
        return phase + wxString::Format("    %ld %s, %ld %s, %ld %s", days, dayWord, hours, hourWord,
                                        minutes, minWord);
    return phase + wxString::Format("       %ld %s, %ld %s", hours, hourWord, minutes, minWord);
}

// ---- Time left ---------------------------------------------------------------------

TimeLeft TimeLeftFor(int contest, const DateTime6& now, bool startTimeBlank)
{
    TimeLeft r;
    const int m = now.minute, h = now.hour;
    auto minutesLeft = [&r](const char* head, int value) {
        r.shown = true;
        r.text = wxString::Format("%s\n   %d min", head, value);
    };
    switch (CodeOf(contest)) {
    case ContestCode::NF: case ContestCode::QP: case ContestCode::TT: case ContestCode::JF:
    case ContestCode::ME: case ContestCode::JW:
        minutesLeft("Hour left:", 60 - m);
        break;
    case ContestCode::HA: {
        int value;
        if (h == 10 && startTimeBlank)
            value = 106 - m;
        else if (h == 11)
            value = 46 - m;
        else
            break;
        if (value < 0) {
            r.shown = true;
            r.text = "Time left:\n Finished!";
        } else {
            minutesLeft("Time left:", value);
        }
        break;
    }
    case ContestCode::WT:
        if (startTimeBlank)
            minutesLeft("Time left:", m < 30 ? 30 - m : 90 - m);
        break;
    case ContestCode::JM: {
        const long H = h == 0 ? 24 : h;
        const long t = ((H - 1) / 3) * 10800 - m * 60L - now.second - H * 3600 + 14460;
        r.shown = true;
        r.text = wxString::Format("Time to end\nof 3 hrs block:\n    %ld h, %ld m", t / 3600,
                                  (t / 60) % 60);
        r.x = 7;
        r.y = 360;
        break;
    }
    case ContestCode::WA:
        minutesLeft("1/2 Hour left:", m > 29 ? 60 - m : 30 - m);
        break;
    default:
        break;
    }
    return r;
}

int FocusWaitStart(int contest, bool freqBoxExists)
{
    switch (CodeOf(contest)) {
    case ContestCode::JF: case ContestCode::AR: case ContestCode::A1: case ContestCode::UA:
    case ContestCode::JW:
        return 60;
    default:
        return freqBoxExists && CodeOf(contest) != ContestCode::NF ? 60 : 4;
    }
}

// ---- Minute work --------------------------------------------------------------------

MinuteWork MinuteWorkFor(int contest, const DateTime6& now, bool modeSSB)
{
    MinuteWork w;
    const int m = now.minute, h = now.hour;
    switch (CodeOf(contest)) {
    case ContestCode::NF: case ContestCode::ME:
        if (m == 0)
            w.refresh = Ask(false, false, "TeskFrame::ReInitDTime 5d");
        break;
    case ContestCode::RD:
        w.scan = MinuteScan::Walk;
        w.openLabel = "TeskFrame::ReInitDTime 1";
        break;
    case ContestCode::QP:
        if (m == 0) {
            w.scan = MinuteScan::ScanDups;
            w.openLabel = "TeskFrame::ReInitDTime 5";
            w.refresh = Ask(true, false, "TeskFrame::ReInitDTime 5c");
        }
        break;
    case ContestCode::TT:
        if (m == 0 || m == 5 || (m >= 1 && m <= 4 && modeSSB)) {
            w.scan = MinuteScan::ScanHourlyLog;
            w.openLabel = "TeskFrame::ReInitDTime 3";
            w.refresh = Ask(true, false, "TeskFrame::ReInitDTime 5a");
        }
        break;
    case ContestCode::JF:
        if (m == 0) {
            w.scan = MinuteScan::ScanStateMults;
            w.openLabel = "TeskFrame::ReInitDTime 4";
            w.refresh = Ask(true, false, "TeskFrame::ReInitDTime 5b");
        }
        break;
    case ContestCode::WT: case ContestCode::WA:
        if (m == 0 || m == 30)
            w.refresh = Ask(false, false, "TeskFrame::ReInitDTime 3d");
        break;
    case ContestCode::AJ:
        w.scan = MinuteScan::Walk;
        w.openLabel = "TeskFrame::ReInitDTime 3";
        break;
    case ContestCode::JM:
        // Blocks start at 01, 04, 07 ... 22 hours.
        if (h % 3 == 1 && m <= 5)
            w.refresh = Ask(true, false, "TeskFrame::ReInitDTime 1d");
        break;
    case ContestCode::RH:
        if (h == 0 && m == 0 && now.second == 0)
            w.refresh = Ask(true, false, "TeskFrame::ReInitDTime 2d");
        break;
    case ContestCode::VU: case ContestCode::AL:
        w.scan = MinuteScan::Walk;
        w.openLabel = "TeskFrame::ReInitDTime 2";
        break;
    case ContestCode::JW:
        if (m <= 5)
            w.refresh = Ask(false, false, "TeskFrame::ReInitDTime 4d");
        break;
    default:
        break;
    }
    return w;
}

long ContactMinutes(const wxString& date, const wxString& time)
{
    long day = date4long(date.mb_str());
    if (day < 0)
        day = 0;
    long hours = 0, minutes = 0;
    Digits(time, 0, 2, &hours);
    Digits(time, 3, 2, &minutes);
    return day * 1440 + hours * 60 + minutes;
}

RefreshAsk WalkLog(int contest, const std::function<bool(WalkContact*)>& next)
{
    bool younger = false;
    WalkContact c;
    if (CodeOf(contest) == ContestCode::AJ) {
        while (next(&c)) {
            if (c.mobile && c.age == 20)
                return Ask(false, false, "TeskFrame::ReInitDTime 3a");
            if (c.age >= 60) {
                if (c.age == 60)
                    return Ask(false, false, "TeskFrame::ReInitDTime 1c");
                break;
            }
            younger = true;
        }
        return younger ? Ask(false, true, "TeskFrame::ReInitDTime 2c") : RefreshAsk();
    }
    const bool rd = CodeOf(contest) == ContestCode::RD;
    const long limit = CodeOf(contest) == ContestCode::AL ? 60 : 180;
    while (next(&c)) {
        if (c.age < limit) {
            younger = true;
            continue;
        }
        if (c.age == limit)
            return Ask(true, false, rd ? "TeskFrame::ReInitDTime 1b" : "TeskFrame::ReInitDTime 2b");
        break;
    }
    if (younger)
        return Ask(false, true, rd ? "TeskFrame::ReInitDTime 1a" : "TeskFrame::ReInitDTime 2a");
    return RefreshAsk();
}

int BackupStep(int interval)
{
    if (interval == 0)
        return 0;
    return interval == 5 || interval == 15 || interval == 30 ? interval : 10;
}

MinuteTick MinuteTickAt(long lastMinute, long nowMinute, int backupStep)
{
    MinuteTick t;
    if (lastMinute < 0 || nowMinute == lastMinute)
        return t;
    t.minuteWork = true;
    if (backupStep > 0)
        t.backupDue = nowMinute > lastMinute ? nowMinute / backupStep != lastMinute / backupStep
                                             : nowMinute % backupStep == 0;
    return t;
}

// ---- Manual date/time stepping ----------------------------------------------------------

int DaysInMonth(int year, int month)
{
    static const int days[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month == 2) {
        const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
        return leap ? 29 : 28;
    }
    return month >= 1 && month <= 12 ? days[month - 1] : 31;
}

bool StepDateTime(DateTime6& t, StepUnit unit, int direction)
{
    bool dayStep = unit == StepUnit::Day;
    bool hourStep = unit == StepUnit::Hour;
    if (unit == StepUnit::Minute) {
        if (direction > 0) {
            if (++t.minute > 59) {
                t.minute = 0;
                hourStep = true;
            }
        } else if (t.minute == 0) {
            t.minute = 59;
            hourStep = true;
        } else {
            --t.minute;
        }
    }
    if (hourStep) {
        if (direction > 0) {
            if (++t.hour > 23) {
                t.hour = 0;
                dayStep = true;
            }
        } else if (t.hour == 0) {
            t.hour = 23;
            dayStep = true;
        } else {
            --t.hour;
        }
    }
    if (!dayStep)
        return false;
    if (direction > 0) {
        if (++t.day > DaysInMonth(t.year, t.month)) {
            t.day = 1;
            if (++t.month > 12) {
                t.month = 1;
                ++t.year;
            }
        }
    } else if (t.day <= 1) {
        if (--t.month < 1) {
            t.month = 12;
            --t.year;
        }
        t.day = DaysInMonth(t.year, t.month);
    } else {
        --t.day;
    }
    return true;
}

wxString QsoDateText(const DateTime6& t)
{
    return wxString::Format("%.4d%.02d%.02d", t.year, t.month, t.day);
}

long DateKey(const DateTime6& t)
{
    return long(t.year) * 10000 + t.month * 100 + t.day;
}

long long SecondKey(const DateTime6& t)
{
    return (long long)DateKey(t) * 100000 + t.hour * 3600 + t.minute * 60 + t.second;
}

wxString QsoTimeText(const DateTime6& t, bool zeroSeconds)
{
    return wxString::Format("%.02d:%.02d:%.02d", t.hour, t.minute, zeroSeconds ? 0 : t.second);
}

// ---- Pending keys -----------------------------------------------------------------------

PendingVerdict DecidePendingKey(int key, const PendingState& s)
{
    PendingVerdict v;
    const EntryField target = FocusAfterPendingKey(key, s.focused, s.hasSent);
    if (target != EntryField::None) {
        v.action = PendingDo::Focus;
        v.field = target;
        return v;
    }
    switch (key) {
    case WXK_ESCAPE:
        v.action = PendingDo::Clear;
        break;
    case WXK_UP:
        if (s.manual)
            v.action = PendingDo::SpinUp;
        break;
    case WXK_DOWN:
        if (s.manual)
            v.action = PendingDo::SpinDown;
        break;
    case WXK_F1:
        v.action = PendingDo::Help;
        break;
    case WXK_F2:
        v.action = s.recallActive ? PendingDo::Beep : PendingDo::Recall;
        break;
    case WXK_F9:
        v.action = PendingDo::Backup;
        break;
    case WXK_F10: case WXK_F11: case WXK_F12: {
        const int item = key - WXK_F10;
        if (s.hpmRadio) {
            v.action = PendingDo::HpmSelect;
            v.item = item;
        } else if (s.catgRadio) {
            v.action = PendingDo::CatgSelect;
            v.item = CodeOf(s.contest) == ContestCode::AL ? item + 1 : item;
        }
        break;
    }
    default:
        break;
    }
    return v;
}
