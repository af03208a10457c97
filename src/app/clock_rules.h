#pragma once
// The decisions of the frame's once-per-second work and of the manual date/time
// stepping, kept apart from the controls so that tests give them a clock of
// their own: the contest countdown, the per-contest time-left text, the focus
// return wait, the minute work, the backup reminder step, the date/time steps
// and what a pending key does. TeskFrame::ReInitDTime and the spin handlers
// read the clock and the controls, call these and write the results back.
#include <functional>

#include <wx/string.h>

#include "app/kvtextctrl_rules.h"
#include "store/appstate.h"

// ---- Countdown ---------------------------------------------------------------

// Seconds since 2001-01-01 00:00 of a configured date "CCYY-MM-DD" (a year below
// 100 counts from 2000) and time "hh:mm". endRule: an end time whose minutes end
// in 9 counts one minute later (23:59 becomes the next day's 00:00). A date that
// cannot be read gives false.
bool PeriodSeconds(const wxString& date, const wxString& time, bool endRule, long* seconds);

// The same count for a clock value, seconds included.
long ClockSeconds(const DateTime6& t);

struct ContestPeriods {
    long start = 0, pause = 0, restart = 0, end = 0;
    bool twoPeriods = false;   // AL, ME, JW, WA: a pause and a re-start
};

// Works the periods out of the configured texts; false when the start date is
// blank or a date cannot be read (no countdown then).
struct PeriodTexts {
    wxString startDate, startTime, endDate, endTime;
    wxString pauseDate, pauseTime, restartDate, restartTime;
};
bool MakePeriods(int contest, const PeriodTexts& texts, ContestPeriods* periods);

// The countdown text at `now` (seconds as ClockSeconds counts them).
wxString CountdownText(const ContestPeriods& periods, long now);

// ---- Time left -----------------------------------------------------------------

struct TimeLeft {
    bool shown = false;    // false: the text is deleted
    wxString text;
    int x = 15, y = 380;   // where the text is made on the left panel
};
TimeLeft TimeLeftFor(int contest, const DateTime6& now, bool startTimeBlank);

// ---- Focus return ----------------------------------------------------------------

// The wait a focus return starts with (seconds): 60 for the contests with longer
// waits and whenever the frequency box exists (code 1 excepted), else 4.
int FocusWaitStart(int contest, bool freqBoxExists);

// ---- Minute work ------------------------------------------------------------------

enum class MinuteScan { None, Walk, ScanDups, ScanHourlyLog, ScanStateMults };

struct RefreshAsk {
    bool asked = false;
    bool allWindows = false, keepControls = false;
    wxString label;
};

struct MinuteWork {
    MinuteScan scan = MinuteScan::None;
    wxString openLabel;   // label of the log opener for a walk or a scan
    RefreshAsk refresh;   // for the scans and the contests without a walk
};

// What second 0 of `now` asks for in this contest. modeSSB: the mode box shows
// "SSB" (code 4 also scans at minutes 1 to 4 then).
MinuteWork MinuteWorkFor(int contest, const DateTime6& now, bool modeSSB);

// One contact of a walk, newest first: its age in minutes, and for code 8
// whether it counts as mobile (its call or the own call holds "/M").
struct WalkContact {
    long age = 0;
    bool mobile = false;
};
// A contact's minute count: the table library's day number of "CCYYMMDD" x
// 1440 plus the hours and minutes of "hh:mm..." (ages are differences of these).
long ContactMinutes(const wxString& date, const wxString& time);

// Walks the contacts `next` gives (false at the log's start) and returns the
// refresh the walk asks for (RD, AJ, VU and AL).
RefreshAsk WalkLog(int contest, const std::function<bool(WalkContact*)>& next);

// The minute step of the backup reminder: the interval when it is 5, 15 or 30,
// else 10. 0 when there are no backups.
int BackupStep(int interval);

// What the clock's tick at `nowMinute` (ClockSeconds / 60) has to do, the last
// tick that did the minute's work having been at `lastMinute` (-1: none yet,
// and this tick only notes the minute). The work is done once for each minute
// the clock moves to, also where the tick of its second 0 never came (a busy
// moment, a message waiting): a backup falls due when a mark of `backupStep`
// minutes lies after `lastMinute` and at or before `nowMinute`, or, with the
// clock set back, at the mark itself.
struct MinuteTick {
    bool minuteWork = false;
    bool backupDue = false;
};
MinuteTick MinuteTickAt(long lastMinute, long nowMinute, int backupStep);

// ---- Manual date/time stepping ------------------------------------------------------

enum class StepUnit { Day, Hour, Minute };

// Steps t by one unit up (+1) or down (-1) with carry and borrow through hour,
// day, month and year; the second is not touched. Returns true when the date
// changed.
bool StepDateTime(DateTime6& t, StepUnit unit, int direction);

int DaysInMonth(int year, int month);

// "CCYYMMDD" and "hh:mm:ss" of a clock value (seconds as given).
wxString QsoDateText(const DateTime6& t);
// The date as one number (yyyymmdd) and the instant to the second as one
// number, for telling whether the clock has moved on.
long DateKey(const DateTime6& t);
long long SecondKey(const DateTime6& t);
wxString QsoTimeText(const DateTime6& t, bool zeroSeconds = false);

// ---- Pending keys ------------------------------------------------------------------------

enum class PendingDo {
    Nothing,
    Focus,        // give `field` the focus
    Clear,        // OnButtonClear, id 6255
    SpinUp,       // OnSpinUp for the minute control
    SpinDown,     // OnSpinDown for the minute control
    Help,         // OnButtonHelp
    Recall,       // OnButtonRecall
    Beep,         // F2 while a recalled contact is corrected
    Backup,       // OnButtonBackup
    HpmSelect,    // select `item` of the home/portable/mobile box, OnRadioBox 6270
    CatgSelect,   // select `item` of the category box, OnRadioBox 6271
};

struct PendingState {
    EntryField focused = EntryField::None;
    bool hasSent = true;
    bool manual = false;        // the manual date/time mode is on
    bool recallActive = false;
    bool hpmRadio = false, catgRadio = false;
    int contest = 0;
};

struct PendingVerdict {
    PendingDo action = PendingDo::Nothing;
    EntryField field = EntryField::None;
    int item = -1;
};

PendingVerdict DecidePendingKey(int key, const PendingState& state);
