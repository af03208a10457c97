#include <gtest/gtest.h>

#include "config/calendar.h"
#include "config/confg.h"

namespace {

CalClock On(int y, int m, int d)
{
    CalClock c;
    c.today = {y, m, d};
    c.utc = {y, m, d};
    return c;
}

CalClock Split(CalDate local, CalDate utc)
{
    CalClock c;
    c.today = local;
    c.utc = utc;
    return c;
}

}  // namespace

TEST(Calendar, SaturdaysOfAMonth)
{
    EXPECT_EQ(NthSaturday(2014, 3, 1), "20140301");   // the 1st is a Saturday
    EXPECT_EQ(NthSaturday(2014, 3, 3), "20140315");
    EXPECT_EQ(NthSaturday(2026, 2, 1), "20260207");
    // c > 0: on or before day c - 1, so a 31-day month keeps the whole weekend.
    EXPECT_EQ(LastSaturday(2014, 8, 31), "20140830");
    EXPECT_EQ(LastSaturday(2015, 10, 31), "20151024");   // 31 Oct 2015 is a Saturday
    EXPECT_EQ(LastSaturday(2015, 11, 30), "20151128");
    // c < 0: on or before day -c.
    EXPECT_EQ(LastSaturday(2020, 2, -29), "20200229");
    EXPECT_EQ(LastSaturday(2021, 2, -28), "20210227");
}

TEST(Calendar, DefaultStartDates)
{
    struct Case {
        int code;
        const char* mode;
        CalClock clock;
        const char* expected;
    } cases[] = {
        // Around the year turn the local date and the UTC date are in different
        // years: the rules decided by the UTC month take the UTC year with it.
        {2, "", Split({2015, 1, 1}, {2014, 12, 31}), "2015-08-15"},   // east of UTC
        {2, "", Split({2014, 12, 31}, {2015, 1, 1}), "2015-08-15"},   // west of UTC
        {10, "", Split({2015, 1, 1}, {2014, 12, 31}), "2015-01-01"},
        {10, "", Split({2014, 12, 31}, {2015, 1, 1}), "2015-01-01"},
        // Remembrance Day: Saturday nearest 15 August; next year after September.
        {2, "", On(2014, 3, 1), "2014-08-16"},    // 15 Aug 2014 is a Friday
        {2, "", On(2015, 3, 1), "2015-08-15"},    // a Saturday
        {2, "", On(2016, 3, 1), "2016-08-13"},    // a Monday: back to Saturday
        {2, "", On(2014, 10, 2), "2015-08-15"},
        {2, "", On(2012, 8, 31), "2012-08-11"},
        {2, "", On(2012, 9, 1), ""},
        {3, "", On(2007, 8, 31), "2007-08-04"},
        {3, "", On(2008, 1, 1), ""},
        {4, "", On(2013, 5, 31), "2013-05-11"},
        {4, "", On(2013, 6, 1), "2013-07-20"},
        {4, "", On(2014, 1, 1), ""},
        {5, "", On(2007, 7, 1), "2007-07-14"},
        {6, "", On(2013, 12, 1), "2013-05-04"},
        {6, "", On(2014, 1, 1), ""},
        {9, "", On(2014, 1, 10), "2014-03-15"},
        {9, "", On(2014, 4, 20), "2015-03-21"},   // more than 30 days past
        {9, "", On(2014, 4, 14), "2014-03-15"},   // 30 days past is not yet
        {10, "", On(2014, 2, 1), "2014-01-01"},
        {10, "", On(2014, 3, 1), "2015-01-01"},
        {12, "", On(2014, 7, 31), "2014-06-07"},  // second Monday of June 2014: the 9th
        {12, "", On(2014, 8, 1), "2015-06-06"},
        {13, "PH", On(2014, 1, 1), "2014-10-04"},
        {13, "CW ", On(2014, 1, 1), "2014-10-11"},
        {13, "CW", On(2014, 1, 1), "2014-10-04"},  // only "CW " is CW
        {14, "", On(2014, 1, 1), "2014-08-30"},
        {15, "CW ", On(2014, 12, 1), "2014-11-29"},  // last Saturday on or before 29 Nov
        {15, "CW ", On(2015, 12, 1), "2015-11-28"},
        {15, "CW ", On(2015, 12, 31), "2016-11-26"},
        {15, "PH", On(2015, 1, 1), "2015-10-24"},
        {16, "PH", On(2015, 1, 1), "2015-03-28"},
        {16, "CW ", On(2015, 1, 1), "2015-05-30"},
        {17, "PH", On(2015, 1, 1), "2015-03-07"},
        {17, "CW ", On(2015, 1, 1), "2015-02-21"},
        {18, "", On(2015, 1, 1), "2015-12-12"},
        {19, "", On(2015, 1, 1), "2015-07-11"},
        {20, "PH", On(2015, 1, 1), "2015-11-14"},
        {20, "CW ", On(2015, 1, 1), "2015-04-11"},
        {21, "", On(2015, 1, 1), "2015-04-04"},
        {22, "", On(2015, 1, 1), "2015-03-21"},
        {23, "PH", On(2015, 1, 1), "2015-09-05"},
        {23, "CW ", On(2015, 1, 1), "2015-06-20"},
        {24, "", On(2015, 1, 1), "2015-07-04"},
        {25, "", On(2016, 1, 1), "2016-02-27"},    // leap year: up to the 29th
        {25, "", On(2020, 1, 1), "2020-02-29"},
        {25, "", On(2019, 6, 1), "2020-02-29"},    // next year's leap rule
        {26, "", On(2015, 1, 1), "2015-04-11"},
        {0, "", On(2015, 1, 1), ""},
        {27, "", On(2015, 1, 1), ""},
        {7, "", On(2015, 1, 1), ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DefaultStartDate(c.code, c.mode, "", c.clock), c.expected)
            << "code " << c.code << " mode '" << c.mode << "' today " << c.clock.today.year << "-"
            << c.clock.today.month << "-" << c.clock.today.day;
}

TEST(Calendar, GivenDateIsKeptUnlessBlank)
{
    EXPECT_EQ(DefaultStartDate(14, "", "2013-08-31", On(2015, 1, 1)), "2013-08-31");
    EXPECT_EQ(DefaultStartDate(14, "", "   ", On(2015, 1, 1)), "2015-08-29");
    // John Moyle's second-Saturday year goes by the UTC clock.
    CalClock c = On(2009, 1, 1);
    EXPECT_EQ(DefaultStartDate(9, "", "", c), "2009-03-14");
}

TEST(Calendar, StartDateCheck)
{
    struct Case {
        const char* text;
        bool ok;
    } cases[] = {
        {"2014-08-30", true},
        {"2016-02-29", true},
        {"2014-02-29", false},
        {"2100-02-29", false},   // not a leap year
        {"2000-02-29", true},
        {"2034-05-01", true},    // no upper year limit
        {"2099-12-31", true},
        {"1999-12-31", false},
        {"14-08-2014", false},   // day 2014
        {"14-08-30", false},     // 8 characters
        {"2014-13-01", false},
        {"2014-00-10", false},
        {"2014-04-31", false},
        {"2014-04-00", false},
        {"2014/04/10", false},
        {"2014-0a-10", false},
        {"", false},
        {"2014-08-30 ", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CheckCfgDate(c.text), c.ok) << c.text;
}

TEST(Calendar, ContestPeriods)
{
    struct Case {
        int code;
        const char* start;
        const char *sd, *st, *ed, *et;
    } cases[] = {
        {2, "2014-08-16", "2014-08-16", "03:00", "2014-08-17", "03:00"},
        {3, "2014-08-02", "2014-08-02", "08:00", "2014-08-02", "12:00"},
        {5, "2014-07-12", "2014-07-12", "08:00", "2014-07-12", "14:00"},
        {6, "2014-05-03", "2014-05-03", "10:00", "2014-05-03", "11:46"},
        {9, "2014-03-15", "2014-03-15", "01:00", "2014-03-16", "01:00"},
        {10, "2015-01-01", "2015-01-01", "00:00", "2015-01-31", "24:00"},
        {12, "2014-06-07", "2014-06-07", "06:00", "2014-06-08", "06:00"},
        {13, "2014-10-04", "2014-10-04", "08:00", "2014-10-05", "08:00"},
        {15, "2014-12-31", "2014-12-31", "00:00", "2015-01-01", "24:00"},
        {19, "2015-07-11", "2015-07-11", "12:00", "2015-07-12", "12:00"},
        {20, "2016-02-28", "2016-02-28", "07:00", "2016-02-29", "13:00"},
        {21, "2015-04-04", "2015-04-04", "15:00", "2015-04-05", "15:00"},
        {27, "2015-01-01", "2015-01-01", "00:00", "2015-01-01", "00:00"},
    };
    for (const Case& c : cases) {
        CnfgRec rec{};
        SetContestPeriods(rec, c.code, c.start, PeriodOptions{});
        EXPECT_EQ(CnfgText(rec.startDate), c.sd) << c.code;
        EXPECT_EQ(CnfgText(rec.startTime), c.st) << c.code;
        EXPECT_EQ(CnfgText(rec.endDate), c.ed) << c.code;
        EXPECT_EQ(CnfgText(rec.endTime), c.et) << c.code;
        EXPECT_EQ(CnfgText(rec.startDate2), "") << c.code;
    }
}

TEST(Calendar, PausedContestsAndOptions)
{
    CnfgRec rec{};
    SetContestPeriods(rec, 14, "2014-08-30", PeriodOptions{});
    EXPECT_EQ(CnfgText(rec.endDate), "2014-08-31");
    EXPECT_EQ(CnfgText(rec.endTime), "14:00");
    EXPECT_EQ(CnfgText(rec.startDate2), "2014-08-30");
    EXPECT_EQ(CnfgText(rec.startTime2), "14:00");
    EXPECT_EQ(CnfgText(rec.endDate2), "2014-08-31");
    EXPECT_EQ(CnfgText(rec.endTime2), "04:00");

    SetContestPeriods(rec, 25, "2016-02-27", PeriodOptions{});
    EXPECT_EQ(CnfgText(rec.startTime), "02:00");
    EXPECT_EQ(CnfgText(rec.endDate), "2016-02-28");
    EXPECT_EQ(CnfgText(rec.startDate2), "2016-02-27");
    EXPECT_EQ(CnfgText(rec.startTime2), "11:00");
    EXPECT_EQ(CnfgText(rec.endDate2), "2016-02-27");
    EXPECT_EQ(CnfgText(rec.endTime2), "17:00");

    // A contest without a pause leaves the pause fields as they were.
    SetContestPeriods(rec, 2, "2016-08-13", PeriodOptions{});
    EXPECT_EQ(CnfgText(rec.startTime2), "11:00");

    PeriodOptions cw;
    cw.category = "CW Only";
    SetContestPeriods(rec, 4, "2013-05-11", cw);
    EXPECT_EQ(CnfgText(rec.endTime), "13:00");
    SetContestPeriods(rec, 4, "2013-05-11", PeriodOptions{});
    EXPECT_EQ(CnfgText(rec.endTime), "14:00");

    struct Vhf {
        int month;
        bool vk6;
        const char* time;
    } vhf[] = {{1, false, "01:00"}, {1, true, "03:00"}, {6, false, "02:00"}, {8, true, "04:00"},
               {9, false, "01:00"}};
    for (const Vhf& v : vhf) {
        PeriodOptions o;
        o.utcMonth = v.month;
        o.vk6 = v.vk6;
        SetContestPeriods(rec, 11, "2015-01-17", o);
        EXPECT_EQ(CnfgText(rec.startTime), v.time) << v.month << v.vk6;
        EXPECT_EQ(CnfgText(rec.endTime), v.time) << v.month << v.vk6;
        EXPECT_EQ(CnfgText(rec.endDate), "2015-01-18");
    }

    // NZART Memorial: 27 hours, pause overnight.
    SetContestPeriods(rec, 24, "2015-07-04", PeriodOptions{});
    EXPECT_EQ(CnfgText(rec.endTime), "11:00");
    EXPECT_EQ(CnfgText(rec.endTime2), "08:00");
}
