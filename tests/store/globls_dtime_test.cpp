// The manual-entry time-order rule on real log tables.
#include <gtest/gtest.h>

#include "logdb_testkit.h"
#include "store/globls.h"

namespace {

const char* const EarlierMsg = "Next contact date/time must be later than previous!";
const char* const TooManyMsg = "Too many contacts in the same minute - increment time!";

class GloblsDTime : public logdbtest::LogDbTest {
protected:
    // Opens the folder's log and adds contacts (date, time, band).
    struct Contact {
        const char* date;
        const char* time;
        const char* band;
    };
    void Log(std::initializer_list<Contact> contacts) { Log(folder(), contacts); }
    void Log(const std::string& where, std::initializer_list<Contact> contacts)
    {
        OpenLogDB(where, "test");
        ASSERT_NE(LogTable, nullptr);
        long seq = 1000;
        for (const Contact& c : contacts)
            ASSERT_TRUE(logdbtest::AddContact("VK3ABC", c.date, c.time, ++seq, c.band));
    }
    void OnLast()
    {
        d4tagSelect(LogTable, TagTime.handle());
        d4bottom(LogTable);
    }
};

}  // namespace

TEST(GloblsDTimeValue, SecondsSince2001)
{
    struct { const char* date; const char* time; long secs; } cases[] = {
        {"20010101", "00:00:00", 0},
        {"20010101", "00:00:59", 0},          // seconds do not count
        {"20010101", "01:02:30", 3720},
        {"20010102", "00:00:00", 86400},
        {"20001231", "23:59:00", -60},        // earlier dates are negative
        {"20261212", "14:30:00", (long(date4long("20261212")) - date4long("20010101")) * 86400L + 52200},
        {"20010101", "7:5", 7 * 3600 + 5 * 60},
    };
    for (auto& c : cases)
        EXPECT_EQ(ContactSeconds(c.date, c.time), c.secs) << c.date << " " << c.time;
}

// The one short date of the program: day first; a blank or cut date keeps
// its column's width.
TEST(GloblsDTimeValue, ShortDateDayFirst)
{
    struct { const char* stored; const char* shown; } cases[] = {
        {"20261213", "13/12/26"},
        {"20010102", "02/01/01"},
        {"20261213  ", "13/12/26"},
        {"        ", "        "},
        {"2026", "2026    "},
    };
    for (auto& c : cases)
        EXPECT_EQ(ShortDateText(c.stored).ToStdString(), c.shown) << c.stored;
}

TEST_F(GloblsDTime, EmptyLogPassesAndWritesNothing)
{
    Log({});
    OnLast();
    long prev = 11, next = 22;
    wxString prevTime = "untouched";
    EXPECT_EQ(VerifyDTime(&prev, &next, prevTime, "19990101", "00:00:00"), RetSaved);
    EXPECT_EQ(prev, 11);
    EXPECT_EQ(next, 22);
    EXPECT_EQ(prevTime, "untouched");
    EXPECT_NE(LogTable, nullptr);
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(GloblsDTime, OrderWithinAndAcrossMinutes)
{
    struct Case {
        const char* prevTime;   // stored time of the last contact, 2026-12-12
        const char* newDate;
        const char* newTime;
        int result;
        const char* stored;     // time the save stores; null when refused
        const char* message;
    };
    Case cases[] = {
        {"10:30:10", "20261212", "10:31:00", RetSaved, "10:31:00", nullptr},   // next minute keeps its seconds
        {"10:30:10", "20261212", "10:30:00", RetSaved, "10:30:15", nullptr},   // same minute: +5
        {"10:30:50", "20261212", "10:30:00", RetSaved, "10:30:55", nullptr},
        {"10:30:55", "20261212", "10:30:00", RetCancel, nullptr, TooManyMsg},
        {"10:30:59", "20261212", "10:30:40", RetCancel, nullptr, TooManyMsg},
        {"10:30:10", "20261212", "10:29:59", RetCancel, nullptr, EarlierMsg},  // earlier, larger seconds
        {"10:30:10", "20261211", "23:59:00", RetCancel, nullptr, EarlierMsg},  // earlier day
        {"10:30:10", "20261213", "00:00:00", RetSaved, "00:00:00", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.prevTime) + " -> " + c.newDate + " " + c.newTime);
        testutil::TempDir fresh;   // a log of its own for each case
        Log(fresh.path(), {{"20261212", "09:00:00", " 20 m "}, {"20261212", c.prevTime, " 40 m "}});
        wxString newTime = c.newTime;
        messages.shown.clear();
        EXPECT_EQ(CheckManualTime(false, " 20 m ", c.newDate, newTime), c.result);
        if (c.stored) {
            EXPECT_EQ(newTime, c.stored);
            EXPECT_NE(LogTable, nullptr);
            EXPECT_TRUE(messages.shown.empty());
        } else {
            EXPECT_EQ(LogTable, nullptr);   // a refusal closes the log
            ASSERT_EQ(messages.shown.size(), 1u);
            EXPECT_EQ(messages.shown[0].text, c.message);
            EXPECT_EQ(messages.shown[0].caption, "Save Verification.");
        }
        CloseLogDB();
    }
}

TEST_F(GloblsDTime, VerifyGivesBothValuesAndThePreviousTime)
{
    Log({{"20010101", "00:00:20", " 20 m "}});
    OnLast();
    long prev = -1, next = 0;
    wxString prevTime;
    EXPECT_EQ(VerifyDTime(&prev, &next, prevTime, "20010101", "00:00:40"), RetSaved);
    EXPECT_EQ(prev, 0);
    EXPECT_EQ(next, 0);
    EXPECT_EQ(prevTime.Trim(true), "00:00:20");
    EXPECT_EQ(SteppedTime("00:00:40", prevTime), "00:00:25");

    EXPECT_EQ(VerifyDTime(&prev, &next, prevTime, "20001231", "23:59:00"), RetCancel);
    EXPECT_EQ(next, -60);
    EXPECT_EQ(LogTable, nullptr);
}

TEST_F(GloblsDTime, MultiOperatorComparesWithTheSameBand)
{
    Log({{"20261212", "10:00:00", " 20 m "},
         {"20261212", "10:20:00", " 20 m "},
         {"20261212", "11:00:00", " 40 m "}});
    // Earlier than the 40 m contact, later than the last on 20 m: passes.
    wxString t = "10:30:00";
    EXPECT_EQ(CheckManualTime(true, " 20 m ", "20261212", t), RetSaved);
    EXPECT_EQ(t, "10:30:00");
    // Same minute as the newest 20 m contact: stepped from its seconds.
    t = "10:20:00";
    EXPECT_EQ(CheckManualTime(true, " 20 m ", "20261212", t), RetSaved);
    EXPECT_EQ(t, "10:20:05");
    // A band without contacts is not tested.
    t = "01:00:00";
    EXPECT_EQ(CheckManualTime(true, " 15 m ", "20261212", t), RetSaved);
    EXPECT_EQ(t, "01:00:00");
    EXPECT_TRUE(messages.shown.empty());
    // Earlier than the newest on its own band: refused.
    t = "10:19:00";
    EXPECT_EQ(CheckManualTime(true, " 20 m ", "20261212", t), RetCancel);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, EarlierMsg);
    // Single operator: the 40 m contact at 11:00 is the previous one.
    OpenLogDB(folder(), "test");
    t = "10:30:00";
    EXPECT_EQ(CheckManualTime(false, " 20 m ", "20261212", t), RetCancel);
}
