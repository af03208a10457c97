// The once-per-second decisions with a clock the test gives: countdown and
// time-left texts, the minute work and the log walks, the date/time steps of
// the manual mode, the pending keys; and what band, mode and range choices do
// to the sent report and the per-band slots.
#include <gtest/gtest.h>

#include <vector>

#include <wx/defs.h>

#include "app/clock_rules.h"
#include "app/select_rules.h"

namespace {

// Fields are stored as given with no range check, so a case must pass a real calendar date.
// Seconds default to 0, which keeps the rows that don't depend on them short.
DateTime6 At(int y, int mo, int d, int h, int mi, int s = 0)
{
    DateTime6 t;
    t.year = y;
    t.month = mo;
    t.day = d;
    t.hour = h;
    t.minute = mi;
    t.second = s;
    return t;
}

// Pause and restart stay unset, and contest 2 is passed as one that runs in a single period. Both
// times go in as the texts a user would enter, so every countdown case also goes through the
// parsing in MakePeriods.
ContestPeriods OnePeriod(const char* startDate, const char* startTime, const char* endDate,
                         const char* endTime)
{
    PeriodTexts p;
    p.startDate = startDate;
    p.startTime = startTime;
    p.endDate = endDate;
    p.endTime = endTime;
    ContestPeriods out;
    // EXPECT and not ASSERT, because ASSERT returns without a value and can't be used in a
    // function that returns one. After a failure the caller still gets an object and its later
    // checks run on it.
    EXPECT_TRUE(MakePeriods(2, p, &out));
    return out;
}

}  // namespace

// The text shows the whole minutes left plus one, so it never reads zero while time remains. At
// 06:59 there are 61 minutes to 08:00, shown as 1 hour, 2 mins; at 07:59:30 there are none, shown
// as 1 min. The added minute carries through hours and days. At the start second itself the phase
// has already changed to END.
TEST(Countdown, PhasesAndWholeMinutesCountedUp)
{
    const ContestPeriods p = OnePeriod("2026-08-15", "08:00", "2026-08-16", "07:59");
    struct Case {
        DateTime6 now;
        // The whole string is compared, so spacing and wording count: the day part disappears when
        // it is zero and the indent grows from four to seven spaces, one takes the singular, and
        // zero takes the plural.
        const char* text;
    } cases[] = {
        {At(2026, 8, 15, 7, 59, 30), "Time to Contest START:\n       0 hrs, 1 min"},
        {At(2026, 8, 15, 5, 0, 0), "Time to Contest START:\n       3 hrs, 1 min"},
        {At(2026, 8, 15, 6, 59, 0), "Time to Contest START:\n       1 hour, 2 mins"},
        {At(2026, 8, 13, 7, 0, 0), "Time to Contest START:\n    2 days, 1 hour, 1 min"},
        // 23 h 59 min 30 s: 59 + 1 minutes make the next hour, 24 hours a day.
        {At(2026, 8, 14, 8, 0, 30), "Time to Contest START:\n    1 day, 0 hrs, 0 mins"},
        {At(2026, 8, 15, 8, 0, 0), "Time to Contest END:\n    1 day, 0 hrs, 1 min"},
        // 07:59 counts as 08:00: one second before it there is a minute left.
        {At(2026, 8, 16, 7, 59, 59), "Time to Contest END:\n       0 hrs, 1 min"},
        {At(2026, 8, 16, 8, 0, 1), "\nCONTEST  FINISHED!!!"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CountdownText(p, ClockSeconds(c.now)), c.text)
            << c.now.day << " " << c.now.hour << ":" << c.now.minute << ":" << c.now.second;
}

TEST(Countdown, EndTimesEndingInNineAndTwoPeriods)
{
    long s = 0, t = 0;
    // The third argument marks an end time. A minute ending in 9 is then moved on by one, so 23:59
    // becomes midnight of the next day and a period typed that way covers its last minute. ASSERT
    // stops the test here because the comparison below needs both values.
    ASSERT_TRUE(PeriodSeconds("2026-01-01", "23:59", true, &s));
    ASSERT_TRUE(PeriodSeconds("2026-01-02", "00:00", false, &t));
    EXPECT_EQ(s, t) << "23:59 ends at the next day's midnight";
    ASSERT_TRUE(PeriodSeconds("26-01-01", "11:49", true, &s)) << "two-digit year from 2000";
    ASSERT_TRUE(PeriodSeconds("2026-01-01", "11:50", false, &t));
    EXPECT_EQ(s, t);
    // Read as a start time, 11:49 stays where it is, which leaves 60 seconds to the 11:50 still
    // held in t.
    ASSERT_TRUE(PeriodSeconds("2026-01-01", "11:49", false, &s));
    EXPECT_EQ(t - s, 60) << "only an end time moves";
    EXPECT_FALSE(PeriodSeconds("not a date", "10:00", false, &s));

    PeriodTexts p;
    p.startDate = "2026-03-07";
    p.startTime = "06:00";
    p.pauseDate = "2026-03-07";
    p.pauseTime = "09:00";
    p.restartDate = "2026-03-07";
    p.restartTime = "10:00";
    p.endDate = "2026-03-07";
    p.endTime = "12:00";
    ContestPeriods two;
    // Contest 14 uses all four points: start 06:00, pause 09:00, restart 10:00, end 12:00.
    ASSERT_TRUE(MakePeriods(14, p, &two));
    const char* expected[] = {"Time to Contest START:", "Time to Contest PAUSE:",
                              "Time to Contest RE-START:", "Time to Contest END:",
                              "\nCONTEST  FINISHED!!!"};
    // Each hour is taken at half past, which puts one sample in each phase: 05:30 before the
    // start, 08:30 before the pause, 09:30 inside it, 11:30 before the end and 13:30 after it. The
    // order must match the expected texts, as one index reads both arrays.
    const int hours[] = {5, 8, 9, 11, 13};
    for (int i = 0; i < 5; ++i)
        EXPECT_TRUE(CountdownText(two, ClockSeconds(At(2026, 3, 7, hours[i], 30))).StartsWith(expected[i]))
            << hours[i];
    // The same texts in a one-period contest have no pause.
    ContestPeriods one;
    // The filled pause and restart texts are ignored for contest 2, so 09:30 counts down to the
    // end although it lies in the pause of the two-period case.
    ASSERT_TRUE(MakePeriods(2, p, &one));
    EXPECT_TRUE(CountdownText(one, ClockSeconds(At(2026, 3, 7, 9, 30))).StartsWith("Time to Contest END:"));
    p.startDate = "   ";
    EXPECT_FALSE(MakePeriods(2, p, &one)) << "no start date, no countdown";
}

// What is counted depends on the contest. Contest 1 counts to the full hour, so 03:20 gives 40 and
// 03:00 gives 60, not 0. Contest 6 counts to 11:46, so 10:30 gives 76; 11:46 still reads 0 min,
// 11:47 reads Finished!, and by 12:00 nothing is shown. Contest 26 counts to the next half hour,
// so 12:45 gives 15.
TEST(TimeLeft, PerContestTexts)
{
    struct Case {
        int contest;
        DateTime6 now;
        // This flag changes the result for some times: contest 6 at 10:30 and contest 7 at 12:40
        // show a text when it is true and nothing when it is false, while contest 6 at 11:10 shows
        // one with it false.
        bool startBlank;
        bool shown;
        const char* text;
    } cases[] = {
        {1, At(2026, 1, 1, 3, 20), true, true, "Hour left:\n   40 min"},
        {5, At(2026, 1, 1, 3, 0), false, true, "Hour left:\n   60 min"},
        {6, At(2026, 1, 1, 10, 30), true, true, "Time left:\n   76 min"},
        {6, At(2026, 1, 1, 10, 30), false, false, ""},
        {6, At(2026, 1, 1, 11, 10), false, true, "Time left:\n   36 min"},
        {6, At(2026, 1, 1, 11, 46), true, true, "Time left:\n   0 min"},
        {6, At(2026, 1, 1, 11, 47), true, true, "Time left:\n Finished!"},
        {6, At(2026, 1, 1, 12, 0), true, false, ""},
        {7, At(2026, 1, 1, 12, 10), true, true, "Time left:\n   20 min"},
        {7, At(2026, 1, 1, 12, 40), true, true, "Time left:\n   50 min"},
        {7, At(2026, 1, 1, 12, 40), false, false, ""},
        {26, At(2026, 1, 1, 12, 10), true, true, "1/2 Hour left:\n   20 min"},
        {26, At(2026, 1, 1, 12, 45), true, true, "1/2 Hour left:\n   15 min"},
        // Blocks start at 01, 04 ...: at 01:00:00 the block has 3 h and a minute.
        {9, At(2026, 1, 1, 1, 0, 0), true, true, "Time to end\nof 3 hrs block:\n    3 h, 1 m"},
        {9, At(2026, 1, 1, 3, 59, 0), true, true, "Time to end\nof 3 hrs block:\n    0 h, 2 m"},
        {9, At(2026, 1, 1, 0, 30, 0), true, true, "Time to end\nof 3 hrs block:\n    0 h, 31 m"},
        {2, At(2026, 1, 1, 12, 0), true, false, ""},
    };
    for (const Case& c : cases) {
        const TimeLeft t = TimeLeftFor(c.contest, c.now, c.startBlank);
        EXPECT_EQ(t.shown, c.shown) << c.contest << " " << c.now.hour << ":" << c.now.minute;
        // The text is compared for shown rows alone, so a hidden row says nothing about what the
        // text holds.
        if (c.shown) {
            EXPECT_EQ(t.text, c.text) << c.contest << " " << c.now.hour << ":" << c.now.minute;
        }
    }
    EXPECT_EQ(TimeLeftFor(9, At(2026, 1, 1, 5, 0), true).y, 360);
    // Contest and flag decide together: the flag lifts contest 2 from 4 to 60 but leaves contest 1
    // at 4, and contest 25 gets 60 without it.
    EXPECT_EQ(FocusWaitStart(2, false), 4);
    EXPECT_EQ(FocusWaitStart(2, true), 60);
    EXPECT_EQ(FocusWaitStart(1, true), 4);
    EXPECT_EQ(FocusWaitStart(25, false), 60);
}

TEST(MinuteWork, ScansRefreshesAndLogWalks)
{
    struct Case {
        int contest;
        DateTime6 now;
        // Makes contest 4 scan at minute 3, where the same minute without it does nothing; at
        // minute 5 the scan comes without it too.
        bool ssb;
        MinuteScan scan;
        const char* label;   // "" no refresh asked without a walk
    } cases[] = {
        {1, At(2026, 1, 1, 5, 0), false, MinuteScan::None, "TeskFrame::ReInitDTime 5d"},
        {1, At(2026, 1, 1, 5, 1), false, MinuteScan::None, ""},
        {3, At(2026, 1, 1, 5, 0), false, MinuteScan::ScanDups, "TeskFrame::ReInitDTime 5c"},
        {4, At(2026, 1, 1, 5, 3), true, MinuteScan::ScanHourlyLog, "TeskFrame::ReInitDTime 5a"},
        {4, At(2026, 1, 1, 5, 3), false, MinuteScan::None, ""},
        {4, At(2026, 1, 1, 5, 5), false, MinuteScan::ScanHourlyLog, "TeskFrame::ReInitDTime 5a"},
        {7, At(2026, 1, 1, 5, 30), false, MinuteScan::None, "TeskFrame::ReInitDTime 3d"},
        {9, At(2026, 1, 1, 4, 5), false, MinuteScan::None, "TeskFrame::ReInitDTime 1d"},
        {9, At(2026, 1, 1, 5, 0), false, MinuteScan::None, ""},
        {10, At(2026, 1, 1, 0, 0), false, MinuteScan::None, "TeskFrame::ReInitDTime 2d"},
        {25, At(2026, 1, 1, 5, 6), false, MinuteScan::None, ""},
        {2, At(2026, 1, 1, 5, 17), false, MinuteScan::Walk, ""},
        {27, At(2026, 1, 1, 5, 0), false, MinuteScan::None, ""},
    };
    for (const Case& c : cases) {
        const MinuteWork w = MinuteWorkFor(c.contest, c.now, c.ssb);
        EXPECT_EQ(w.scan, c.scan) << c.contest << " minute " << c.now.minute;
        // A refresh that was not asked for is compared as an empty string, so one label column
        // covers both whether it was asked and which one it was.
        EXPECT_EQ(w.refresh.asked ? w.refresh.label : wxString(), c.label) << c.contest;
    }

    // Walks over contact ages, newest first.
    auto walk = [](int contest, std::vector<WalkContact> ages) {
        // The callback hands out one contact per call and returns false at the end of the list,
        // which is how WalkLog learns that the log is finished. The index is local to the lambda,
        // so each walk starts again at the newest contact.
        size_t i = 0;
        return WalkLog(contest, [&](WalkContact* c) {
            if (i == ages.size())
                return false;
            *c = ages[i++];
            return true;
        });
    };
    // For contest 2 an age of 180 is still inside the limit and 181 is outside. In the second walk
    // the 181 ends it before the 180 behind it is read. A log that begins with an old contact,
    // like the single 200 below, asks for nothing.
    RefreshAsk r = walk(2, {{10, false}, {180, false}});
    EXPECT_EQ(r.label, "TeskFrame::ReInitDTime 1b");
    EXPECT_TRUE(r.allWindows);
    r = walk(2, {{10, false}, {181, false}, {180, false}});
    EXPECT_EQ(r.label, "TeskFrame::ReInitDTime 1a") << "the first old contact ends the walk";
    EXPECT_TRUE(r.keepControls);
    EXPECT_FALSE(walk(2, {}).asked) << "an empty log marks nothing";
    EXPECT_FALSE(walk(2, {{200, false}}).asked);
    EXPECT_EQ(walk(14, {{60, false}}).label, "TeskFrame::ReInitDTime 2b");
    EXPECT_EQ(walk(11, {{60, false}}).label, "TeskFrame::ReInitDTime 2a");
    // The second member of a contact matters for contest 8: a true one gives label 3a. With it
    // false throughout, the age decides, 60 giving 1c and 61 giving 2c.
    EXPECT_EQ(walk(8, {{5, false}, {20, true}}).label, "TeskFrame::ReInitDTime 3a");
    EXPECT_EQ(walk(8, {{20, false}, {60, false}}).label, "TeskFrame::ReInitDTime 1c");
    EXPECT_EQ(walk(8, {{20, false}, {61, false}}).label, "TeskFrame::ReInitDTime 2c");

    EXPECT_EQ(BackupStep(0), 0);
    EXPECT_EQ(BackupStep(15), 15);
    // A step of 20 is not kept but becomes 10, unlike 15, which passes unchanged.
    EXPECT_EQ(BackupStep(20), 10);
}

// Regression: the minute's work and the backup reminder ran only at a tick
// that saw second 0, so a busy second or a message standing over it let the
// period's backup go by.
TEST(MinuteTicks, EachMinuteIsWorkedOnceAndABackupFallsDueAtEachMarkPassed)
{
    struct Case {
        // Running minute counts, not minutes of the hour; -1 means that no tick has been seen yet.
        long last, now;
        // A mark is a minute count divisible by the step, and 0 turns backups off. From 598 to 601
        // with step 10 the mark 600 was passed, so a backup is due; from 601 to 609 none was. When
        // the clock goes back, the new minute itself must be a mark: 605 to 600 with step 5 is
        // due, but 612 to 607 is not, although 610 lies between them.
        int step;
        bool work, backup;
    };
    const Case cases[] = {
        {-1, 600, 10, false, false},   // the first tick only notes the minute
        {600, 600, 10, false, false},  // a later second of the same minute
        {599, 600, 10, true, true},    // second 0 of the mark
        {600, 601, 10, true, false},
        {598, 601, 10, true, true},    // the mark's ticks never came
        {601, 609, 10, true, false},
        {601, 650, 0, true, false},    // no backups
        {605, 600, 5, true, true},     // clock set back onto a mark
        {612, 607, 5, true, false},    // clock set back between marks
    };
    for (const Case& c : cases) {
        const MinuteTick t = MinuteTickAt(c.last, c.now, c.step);
        EXPECT_EQ(t.minuteWork, c.work) << c.last << " -> " << c.now;
        EXPECT_EQ(t.backupDue, c.backup) << c.last << " -> " << c.now << " every " << c.step;
    }
}

// The February rows follow the Gregorian rule: 2024 and 2000 have a 29th, while 2023 and 1900 do
// not, since a century year is a leap year only when 400 divides it. Stepping back a minute from 1
// March must reach the same last day as stepping forward would.
TEST(ManualSteps, CarryAndBorrowThroughTheCalendar)
{
    struct Case {
        DateTime6 from;
        StepUnit unit;
        int dir;
        DateTime6 to;
        bool dateChanged;
    } cases[] = {
        {At(2026, 5, 3, 23, 59, 0), StepUnit::Minute, +1, At(2026, 5, 4, 0, 0, 0), true},
        {At(2025, 12, 31, 23, 59, 0), StepUnit::Minute, +1, At(2026, 1, 1, 0, 0, 0), true},
        {At(2024, 3, 1, 0, 0, 0), StepUnit::Minute, -1, At(2024, 2, 29, 23, 59, 0), true},
        {At(2023, 3, 1, 0, 0, 0), StepUnit::Minute, -1, At(2023, 2, 28, 23, 59, 0), true},
        {At(2026, 1, 1, 0, 0, 0), StepUnit::Minute, -1, At(2025, 12, 31, 23, 59, 0), true},
        {At(2000, 2, 28, 9, 0, 0), StepUnit::Day, +1, At(2000, 2, 29, 9, 0, 0), true},
        {At(2024, 2, 28, 9, 0, 0), StepUnit::Day, +1, At(2024, 2, 29, 9, 0, 0), true},
        {At(1900, 2, 28, 9, 0, 0), StepUnit::Day, +1, At(1900, 3, 1, 9, 0, 0), true},
        {At(2023, 2, 28, 9, 0, 0), StepUnit::Day, +1, At(2023, 3, 1, 9, 0, 0), true},
        {At(2026, 5, 3, 10, 20, 7), StepUnit::Minute, +1, At(2026, 5, 3, 10, 21, 7), false},
        {At(2026, 5, 3, 10, 20, 0), StepUnit::Hour, -1, At(2026, 5, 3, 9, 20, 0), false},
        {At(2026, 5, 3, 23, 20, 0), StepUnit::Hour, +1, At(2026, 5, 4, 0, 20, 0), true},
    };
    for (const Case& c : cases) {
        // StepDateTime changes its argument in place, so the row's start is copied and stays
        // available for the failure message. Its return value reports whether the date moved, and
        // it has to run before the texts below are compared.
        DateTime6 t = c.from;
        EXPECT_EQ(StepDateTime(t, c.unit, c.dir), c.dateChanged) << QsoDateText(c.from);
        EXPECT_EQ(QsoDateText(t) + " " + QsoTimeText(t), QsoDateText(c.to) + " " + QsoTimeText(c.to))
            << QsoDateText(c.from) << " " << QsoTimeText(c.from);
    }
    // With the flag set the seconds are written as 00, whatever second the time holds; here it is
    // 7.
    EXPECT_EQ(QsoTimeText(At(2026, 5, 3, 10, 20, 7), true), "10:20:00");
}

TEST(PendingKeys, WhatEachKeyDoes)
{
    PendingState s;
    s.focused = EntryField::Call;
    struct Case {
        int key;
        bool manual, recall, hpm, catg;
        int contest;
        PendingDo action;
        // The item a function key picks depends on the contest as well as the key: F11 picks item
        // 1 in contest 9, while F10 picks item 1 in contest 14. Other actions carry -1.
        int item;
    } cases[] = {
        {WXK_ESCAPE, false, false, false, false, 2, PendingDo::Clear, -1},
        {WXK_UP, false, false, false, false, 2, PendingDo::Nothing, -1},
        {WXK_UP, true, false, false, false, 2, PendingDo::SpinUp, -1},
        {WXK_DOWN, true, false, false, false, 2, PendingDo::SpinDown, -1},
        {WXK_F1, false, false, false, false, 2, PendingDo::Help, -1},
        {WXK_F2, false, false, false, false, 2, PendingDo::Recall, -1},
        {WXK_F2, false, true, false, false, 2, PendingDo::Beep, -1},
        {WXK_F3, false, false, false, false, 2, PendingDo::Nothing, -1},
        {WXK_F4, false, false, false, false, 2, PendingDo::Nothing, -1},
        {WXK_LEFT, true, false, false, false, 2, PendingDo::Nothing, -1},
        {WXK_F9, false, false, false, false, 2, PendingDo::Backup, -1},
        {WXK_F11, false, false, true, true, 9, PendingDo::HpmSelect, 1},
        {WXK_F10, false, false, false, true, 14, PendingDo::CatgSelect, 1},
        {WXK_F12, false, false, false, true, 26, PendingDo::CatgSelect, 2},
        {WXK_F12, false, false, false, false, 2, PendingDo::Nothing, -1},
    };
    for (const Case& c : cases) {
        // The state object is shared by all rows, so every varying field is set again each time
        // and no row inherits from the one before.
        s.manual = c.manual;
        s.recallActive = c.recall;
        s.hpmRadio = c.hpm;
        s.catgRadio = c.catg;
        s.contest = c.contest;
        const PendingVerdict v = DecidePendingKey(c.key, s);
        EXPECT_EQ(v.action, c.action) << c.key;
        EXPECT_EQ(v.item, c.item) << c.key;
    }
    // A fresh state drops the flags and contest left by the last row. Without a sent field, Tab
    // from the call goes straight to the received one.
    s = PendingState();
    s.focused = EntryField::Call;
    s.hasSent = false;
    PendingVerdict v = DecidePendingKey(WXK_TAB, s);
    EXPECT_EQ(v.action, PendingDo::Focus);
    EXPECT_EQ(v.field, EntryField::Rcvd);
    v = DecidePendingKey(WXK_F6, s);
    EXPECT_EQ(v.action, PendingDo::Nothing) << "no sent field to focus";
}

TEST(Selection, ReportsSlotsAndSerials)
{
    struct Report {
        int contest;
        // Mode names are padded to three characters, so the trailing space in "CW " and "FM " is
        // part of the value.
        const char* mode;
        const char* sent;
        int rst;
        // Fitting adapts the digits already typed: 57 gains a 9 for CW, 579 loses its last digit
        // for SSB, and a lone 5 is left alone. Contests 3 and 4 get a single space here but an
        // empty string on reset, and the two must not be mixed up.
        const char* fitted;   // band change keeps what was typed
        const char* reset;    // Log QSO, Clear and a mode change
    } reports[] = {
        {2, "CW ", "57", 1, "579", "599"},
        {2, "DIG", "579", 1, "579", "599"},
        {2, "SSB", "579", 0, "57", "59"},
        {2, "FM ", "5", 0, "5", "59"},
        {3, "CW ", "579", 1, " ", ""},
        {4, "SSB", "57", 0, " ", ""},
    };
    for (const Report& r : reports) {
        const ModeReport fit = FitSentToMode(r.contest, r.mode, r.sent);
        EXPECT_EQ(fit.rstMode, r.rst) << r.contest << r.mode;
        EXPECT_EQ(fit.report, r.fitted) << r.contest << r.mode;
        const ModeReport reset = ReportForMode(r.contest, r.mode);
        EXPECT_EQ(reset.rstMode, r.rst);
        EXPECT_EQ(reset.report, r.reset) << r.contest << r.mode;
    }

    EXPECT_EQ(ReportForMode(27, "CW ").report, "");
    EXPECT_EQ(BandSlot(2, 3, true, 0), 3);
    // With the flag set, the second range has its own slots: band 3 lands in slot 9, six further
    // on. With the flag off, band 3 stays in slot 3.
    EXPECT_EQ(BandSlot(2, 3, true, 1), 9);
    EXPECT_EQ(BandSlot(10, 3, true, 1), 3) << "Ross Hull has one range";
    EXPECT_EQ(BandSlot(2, 3, false, 1), 3);
    // A remembered item is used while it is a valid index into the list. With 5 items, 2 is kept,
    // but 5 is one past the end and -1 is below the start, so both fall back to 1.
    EXPECT_EQ(RestoredModeItem(2, 5, 1), 2);
    EXPECT_EQ(RestoredModeItem(5, 5, 1), 1);
    EXPECT_EQ(RestoredModeItem(-1, 5, 1), 1);

    // Short serials are filled with zeros to three digits, and the contest and last argument shape
    // the rest: spaced digits here, a trailing P for contest 9. Four digits are not spaced out but
    // get one leading space.
    EXPECT_EQ(SerialText(7, 3, 0), "0 0 7");
    EXPECT_EQ(SerialText(1234, 3, 0), " 1234");
    EXPECT_EQ(SerialText(7, 9, 1), "007P");
    // The result is the larger of the last serial plus one and the starting value: 57 gives 58,
    // below 100, so 100 is used; 120 gives 121. With both at 0 the first serial is 1.
    EXPECT_EQ(NextBandSerial(57, 100), 100);
    EXPECT_EQ(NextBandSerial(120, 100), 121);
    EXPECT_EQ(NextBandSerial(0, 0), 1);
    EXPECT_FALSE(SendsSerial(2, 0, 0, 0));
    EXPECT_TRUE(SendsSerial(3, 0, 0, 0));
    EXPECT_FALSE(SendsSerial(18, 1, 0, 0));
    EXPECT_TRUE(SendsSerial(21, 0, 0, 0));

    // Trailing spaces are cut from both parts before they are joined, otherwise the padding would
    // end up inside the received text.
    EXPECT_EQ(RecalledRcvd("57 ", "012   "), "57012");
    // The stored text may carry more after the category, so "B: Jo" still finds B at index 1. An
    // empty text matches nothing and gives -1.
    EXPECT_EQ(CatgItemFor({"A", "B", "C"}, "B: Jo"), 1);
    EXPECT_EQ(CatgItemFor({"A", "B"}, ""), -1);
    EXPECT_EQ(RangeBands(14, 1).size(), 2u);
    EXPECT_EQ(RangeBands(27, 0).size(), 9u);
    // Band names are padded with spaces on both sides, and comparisons need the exact string.
    EXPECT_EQ(RangeDefaultBand(1), "  2 m ");
}
