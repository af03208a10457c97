// The WARO Thelma Souper grid computed without drawing: the current
// half-hour's cells, the score, and the verdict on a typed call, which is the
// save's own (a repeat turns into "D" when saved).
#include <gtest/gtest.h>

#include "contests/zl/wa_grid.h"
#include "contests/zl/wa_rules.h"
#include "contests/zl/yl_testkit.h"

namespace {

using yltest::Entry;
using yltest::Typed;

// Saves four contacts on either side of 08:30 through SaveWA, then asks ComputeWAGrid about chosen
// times and calls and checks the cells, totals and verdicts that come back. The expected serials,
// counts and repeats hang on the list in SetUp and its order. Grid closes the log after each
// query, so a test can query the same folder repeatedly.
class WAGridTest : public yltest::LogTest {
protected:
    void SetUp() override
    {
        yltest::LogTest::SetUp();
        long serial = 1;
        for (const Typed& t : {Typed{"ZL1ABC", "08:29:00", "M: Mary"}, Typed{"ZL2XYZ", "08:31:00", "N: Jane"},
                               Typed{"ZL2XYZ", "08:40:00", "N: Jane"}, Typed{"ZL6YL", "08:45:00", "Jo", "CW "}}) {
            SaveInput in;
            in.entry = Entry(t);
            in.entry.band = " 80 m ";
            in.setup.ownInZL = true;
            in.folder = folder();
            in.setup.serial = serial++;
            ASSERT_TRUE(SaveWA(in).Stored());
        }
    }
    WAGridResult Grid(const char* call, const char* time, bool ownInZL = true)
    {
        WAGridInput in;
        in.folder = folder();
        in.mode = "SSB";
        in.qsoDate = "20260613";
        in.qsoTime = time;
        in.call = call;
        in.ownCall = "ZL3OWN";
        in.ownInZL = ownInZL;
        const WAGridResult r = ComputeWAGrid(in);
        CloseLogDB();
        return r;
    }
};

TEST_F(WAGridTest, CurrentHalfHourAndScore)
{
    // 08:50 lies in the half-hour from 08:30, so the 08:29 contact has no cell, yet it still
    // counts in the totals below.
    const WAGridResult r = Grid("", "08:50:00");
    ASSERT_EQ(r.cells.size(), 3u);   // 08:31, 08:40 (a repeat, shown red), 08:45
    EXPECT_EQ(r.cells[0].call, "ZL2XYZ");
    EXPECT_EQ(r.cells[1].shade, RDShade::RedWhite);
    EXPECT_TRUE(r.cells[2].mult);
    EXPECT_EQ(r.cells[2].letter, "M");
    EXPECT_EQ(r.cells[2].when, "  08:45");
    EXPECT_EQ(r.contacts, 4);
    // ZL1ABC gives 5, ZL2XYZ 4, its repeat nothing and ZL6YL 5; with two multipliers the score is
    // 14 x 2 = 28.
    EXPECT_EQ(r.points, 5 + 4 + 5);
    EXPECT_EQ(r.mults, 2);
    EXPECT_EQ(WAScoreText(r.points, r.mults), "          Score:\n            28");

    // Measuring by character count keeps fonts out of the padding, so the text can be compared
    // exactly.
    const TextMeasure chars = [](const wxString& s) { return int(s.length()); };
    EXPECT_EQ(WACellText(r.cells[2], chars), "*ZL6YL        08:45      004      012M");
}

TEST_F(WAGridTest, TypedCallVerdicts)
{
    // The half-hour decides, not the order in time: 08:15 repeats the contact of 08:29, while
    // 08:31 does not. The earlier name is offered either way.
    struct Case {
        const char* call;
        const char* time;
        bool ownInZL;
        int verdict;
        const char* warning;
        const char* lastName;
    } cases[] = {
        {"ZL1ABC", "08:15:00", true, 1, "", "M: Mary"},
        {"ZL1ABC", "08:31:00", true, 0, "", "M: Mary"},
        {"ZL2XYZ", "08:59:00", true, 1, "", "N: Jane"},
        {"VK3ABC", "08:50:00", false, -1, "INVALID:Only NZ stations are allowed!", ""},
        {"VK3ABC", "08:50:00", true, 0, "", ""},
        {"ZL3OWN", "08:50:00", true, 0, "WARNING: Own callsign!", ""},
    };
    for (const Case& c : cases) {
        const WAGridResult r = Grid(c.call, c.time, c.ownInZL);
        EXPECT_EQ(r.verdict, c.verdict) << c.call << " " << c.time;
        EXPECT_EQ(r.warning, c.warning) << c.call << " " << c.time;
        EXPECT_EQ(r.lastName, c.lastName) << c.call << " " << c.time;
    }
}

}  // namespace
