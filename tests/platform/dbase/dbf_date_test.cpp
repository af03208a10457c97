// dBASE date conversions: Julian day numbers, day of week, pictures, parsing.
#include <gtest/gtest.h>

#include <string>

#include "platform/dbase/dbase.h"

TEST(DbfDate, DayNumbers)
{
    struct Case {
        const char* date;
        long day;
    };
    const Case cases[] = {
        {"19700101", 2440588},  {"20000101", 2451545}, {"20000229", 2451604}, {"20010101", 2451911},
        {"18581117", 2400001},  {"00010101", 1721426}, {"99991231", 5373484}, {"20240229", 2460370},
        {"19000228", 2415079},  {"19000301", 2415080},  // 1900 is not a leap year
        {"        ", 0},        {"", 0},                {"00000000", 0},
        {"19000229", -1},       {"20231301", -1},       {"20230001", -1},     {"20230431", -1},
        {"2023010", -1},        {"2023-1-1", -1},       {"2023 101", -1},     {"abcdefgh", -1},
        {"00000101", -1},
    };
    for (const Case& c : cases) {
        if (c.day > 0) {
            EXPECT_EQ(date4long(c.date), c.day) << c.date;
            EXPECT_EQ(date4fromLong(c.day), c.date) << c.day;
        } else if (c.day == 0) {
            EXPECT_EQ(date4long(c.date), 0) << c.date;
        } else {
            EXPECT_LT(date4long(c.date), 0) << c.date;
        }
    }
    EXPECT_EQ(date4long(nullptr), 0);
    EXPECT_EQ(date4fromLong(0), "        ");
    EXPECT_EQ(date4fromLong(-5), "        ");
    // past 31 December 9999 there is no date (and no overflow on the way)
    EXPECT_EQ(date4fromLong(5373485), "        ");
    EXPECT_EQ(date4fromLong(9223372036854775807L), "        ");
    // a field pointer: only the first eight bytes count
    EXPECT_EQ(date4long("19700101VK3ABC"), 2440588);
    // every day of a few centuries goes there and back
    for (long d = date4long("18991225"); d < date4long("21010110"); ++d)
        ASSERT_EQ(date4long(date4fromLong(d).c_str()), d);
    // the contest clocks count days from 1 January 2001
    EXPECT_EQ(date4long("20010102") - date4long("20010101"), 1);
}

TEST(DbfDate, DayOfWeek)
{
    const std::pair<const char*, int> cases[] = {
        {"19700101", 5},   // Thursday
        {"20240303", 1},   // Sunday
        {"20240304", 2}, {"20240309", 7},   // Saturday
        {"19991231", 6},
        {"        ", 0}, {"20241301", 0}, {"xx", 0},
    };
    for (auto& c : cases)
        EXPECT_EQ(date4dow(c.first), c.second) << c.first;
}

TEST(DbfDate, Format)
{
    struct Case {
        const char* date;
        const char* picture;
        const char* out;
    };
    const Case cases[] = {
        {"20240229", "CCYY-MM-DD", "2024-02-29"}, {"20240229", "DD/MM/YY", "29/02/24"},
        {"20240229", "DD/MM/CCYY", "29/02/2024"}, {"19991231", "YY", "99"},
        {"19991231", "CCYYMMDD", "19991231"},     {"20240105", "MMM DD, CCYY", "Jan 05, 2024"},
        {"20240905", "MMMMMMMMM", "September"},   {"20240229", "YYYY.MM.DD", "2024.02.29"},
        {"        ", "DD/MM/CCYY", "          "}, {"        ", "CCYY-MM-DD", "          "},
    };
    for (const Case& c : cases)
        EXPECT_EQ(date4format(c.date, c.picture), c.out) << c.date << " " << c.picture;
    EXPECT_EQ(date4format("20240229", nullptr), "");
}

TEST(DbfDate, Parse)
{
    struct Case {
        const char* text;
        const char* picture;
        const char* out;
    };
    const Case cases[] = {
        {"29/02/2024", "DD/MM/CCYY", "20240229"}, {"01/01/1970", "DD/MM/CCYY", "19700101"},
        {" 1/ 2/2024", "DD/MM/CCYY", "20240201"}, {"31/12/1999", "DD/MM/CCYY", "19991231"},
        {"2024-02-29", "CCYY-MM-DD", "20240229"}, {"20240229", "CCYYMMDD", "20240229"},
        {"29/02/2023", "DD/MM/CCYY", "        "},  // not a leap year
        {"32/01/2024", "DD/MM/CCYY", "        "}, {"00/01/2024", "DD/MM/CCYY", "        "},
        {"01/13/2024", "DD/MM/CCYY", "        "}, {"1/2/2024", "DD/MM/CCYY", "        "},
        {"ab/cd/efgh", "DD/MM/CCYY", "        "}, {"", "DD/MM/CCYY", "        "},
        {"  /  /    ", "DD/MM/CCYY", "        "}, {"29/02/24", "DD/MM/YY", "20240229"},
        {"05 Jan 2024", "DD MMM CCYY", "20240105"},
        // a picture with a long run of digits: no overflow, no date
        {"99999999999/01/2024", "DDDDDDDDDDD/MM/CCYY", "        "},
    };
    for (const Case& c : cases)
        EXPECT_EQ(date4init(c.text, c.picture), c.out) << c.text << " " << c.picture;
    EXPECT_EQ(date4init(nullptr, "DD/MM/CCYY"), "        ");
    // what the edit dialog does: picture in, day number above 0 to accept
    EXPECT_GT(date4long(date4init("15/06/2023", "DD/MM/CCYY").c_str()), 0);
    EXPECT_EQ(date4long(date4init("15/6/2023", "DD/MM/CCYY").c_str()), 0);
}

TEST(DbfDate, Today)
{
    std::string t = date4today();
    ASSERT_EQ(t.size(), 8u);
    EXPECT_GT(date4long(t.c_str()), date4long("20240101"));
}
