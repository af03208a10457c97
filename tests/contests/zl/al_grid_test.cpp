// The ALARA grid computed without drawing: the last 60 minutes on the band,
// the repeat warning in the mode class, the OM and club warning, the summary
// and the score.
#include <gtest/gtest.h>

#include "contests/zl/al_grid.h"
#include "contests/zl/yl_testkit.h"

namespace {

using yltest::Entry;
using yltest::Typed;

// Before a test body runs, four contacts are stored through SaveAL: VK3ABC twice in CW and VK4XYZ
// on 40 m, and VK5OM on 20 m. Grid then computes the result for a given clock time over that
// stored log, so a change to one of these contacts shifts the counts, points and cells the tests
// expect.
class ALGridTest : public yltest::LogTest {
protected:
    void SetUp() override
    {
        yltest::LogTest::SetUp();
        long serial = 1;
        for (const Typed& t : {Typed{"VK3ABC", "10:00:00", "M: Mary", "CW "}, Typed{"VK3ABC", "10:20:00", "M: Mary", "CW "},
                               Typed{"VK4XYZ", "10:30:00", "N: Jane"}, Typed{"VK5OM", "10:35:00", "O: Bob", "SSB", " 20 m "}}) {
            SaveInput in;
            in.entry = Entry(t);
            in.setup = yltest::ALSetupFor(false, "H F/YL Membe");
            in.folder = folder();
            // Set after the whole setup has been assigned, because that assignment would overwrite
            // the serial.
            in.setup.serial = serial++;
            ASSERT_TRUE(SaveAL(in).Stored());
        }
    }
    // Band and date are fixed, so the 20 m contact can reach the totals but not the cells. The log
    // is closed before the result goes back, and the checks run without it open.
    ALGridResult Grid(const char* call, const char* time, const char* mode = "SSB", const char* name = "",
                      const char* catg = "H F/YL Membe", const char* letter = "O")
    {
        ALGridInput in;
        in.folder = folder();
        in.band = " 40 m ";
        in.mode = mode;
        in.qsoDate = "20260613";
        in.qsoTime = time;
        in.call = call;
        in.name = name;
        in.catgLetter = letter;
        in.setup = yltest::ALSetupFor(false, catg);
        const ALGridResult r = ComputeALGrid(in);
        CloseLogDB();
        return r;
    }
};

TEST_F(ALGridTest, RecentContactsSummaryAndScore)
{
    // With no call typed the mode does not filter: SSB is passed, yet both CW contacts are among
    // the three cells.
    const ALGridResult r = Grid("", "10:59:00");
    ASSERT_EQ(r.cells.size(), 3u);   // 10:00 (59 minutes ago), 10:20 (a repeat), 10:30
    EXPECT_EQ(r.cells[1].shade, RDShade::RedWhite);
    EXPECT_EQ(Grid("", "11:00:00").cells.size(), 2u);   // 60 minutes: no longer shown
    EXPECT_EQ(r.contacts, 4);
    // The repeat counts as a contact but earns nothing: M in CW gives 10, N in SSB 4 and O in SSB
    // 3, so four contacts make 17.
    EXPECT_EQ(r.points, 10 + 4 + 3);
    ASSERT_EQ(r.lines.size(), 6u);
    EXPECT_EQ(r.lines[2].band, " 40 m ");
    EXPECT_EQ(r.lines[2].cw, 2);
    EXPECT_EQ(r.lines[2].ph, 1);
    EXPECT_EQ(r.lines[2].dups, 1);
    EXPECT_EQ(r.lines[2].points, 14);
    EXPECT_EQ(r.lines[3].points, 3);
    EXPECT_EQ(ALScoreText(r.contacts, r.points), "QSOs    Pnts.\n   4        17");

    // The countdown shows what is left of the 60 minutes: 23:50 to 00:10 is 20 minutes across
    // midnight, which leaves 40. With false as the last argument the contact's own clock time is
    // shown instead.
    EXPECT_EQ(ALWhen("20260612", "23:50:00", ALMinute("20260613", "00:10:00"), true), "--00:40");
    EXPECT_EQ(ALWhen("20260613", "00:10:00", ALMinute("20260613", "00:10:00"), true), "--01:00");
    EXPECT_EQ(ALWhen("20260614", "05:30:00", 0, false), "+05:30");
    EXPECT_EQ(ALWhen("20260613", "05:30:00", 0, false), "  05:30");
}

TEST_F(ALGridTest, TypedCallWarnings)
{
    // At 11:01 the valid contact of 10:00 is 61 minutes old and the repeat of 10:20 only 41, so no
    // warning proves that the window runs from the valid one. The last name is still found then,
    // and also from the other mode class.
    struct Case {
        const char* call;
        const char* time;
        const char* mode;
        const char* name;
        const char* catg;
        const char* letter;
        bool repeat, mayNotWork;
        const char* lastName;
    } cases[] = {
        {"VK3ABC", "10:30:00", "SSB", "", "H F/YL Membe", "O", false, false, "M: Mary"},   // other mode class
        {"VK3ABC", "10:30:00", "CW ", "", "H F/YL Membe", "O", true, false, "M: Mary"},
        {"VK3ABC", "11:01:00", "CW ", "", "H F/YL Membe", "O", false, false, "M: Mary"},
        {"VK6NEW", "10:30:00", "SSB", "Al", "H F/OM", "C", false, true, ""},
        {"VK6NEW", "10:30:00", "SSB", "Al", "H F/OM", "M", false, false, ""},
        {"VK6NEW", "10:30:00", "SSB", "N: Al", "H F/Club", "C", false, false, ""},   // the typed letter wins
    };
    for (const Case& c : cases) {
        const ALGridResult r = Grid(c.call, c.time, c.mode, c.name, c.catg, c.letter);
        EXPECT_EQ(r.repeat, c.repeat) << c.call << " " << c.time << " " << c.mode;
        EXPECT_EQ(r.mayNotWork, c.mayNotWork) << c.call << " " << c.name << " " << c.letter;
        EXPECT_EQ(r.lastName, c.lastName) << c.call;
    }
}

// A typed call shows the band's contacts of the last hour in the mode class
// with every station beginning with it, by base call, each station's in time
// order.
TEST_F(ALGridTest, TypedCallShowsTheStationsBeginningWithIt)
{
    // Stored last but timed between the others, so the expected order by call cannot come from the
    // record order.
    SaveInput in;
    in.entry = Entry(Typed{"VK2AAA", "10:25:00", "M: Ann", "CW "});
    in.setup = yltest::ALSetupFor(false, "H F/YL Membe");
    in.folder = folder();
    in.setup.serial = 5;
    ASSERT_TRUE(SaveAL(in).Stored());
    struct Case {
        const char *call, *time, *mode;
        std::vector<wxString> cells;
    } cases[] = {
        {"V", "10:40:00", "CW ", {"VK2AAA 10:25", "VK3ABC 10:00", "VK3ABC 10:20"}},
        {"VK3", "10:40:00", "CW ", {"VK3ABC 10:00", "VK3ABC 10:20"}},
        {"VK", "10:40:00", "SSB", {"VK4XYZ 10:30"}},
        {"VK3", "10:40:00", "SSB", {}},
        {"V", "11:05:00", "CW ", {"VK2AAA 10:25", "VK3ABC 10:20"}},
        {"VK3ABC", "10:10:00", "CW ", {"VK3ABC 10:00"}},   // none after the clock
    };
    for (const Case& c : cases) {
        std::vector<wxString> cells;
        for (const ALCell& cell : Grid(c.call, c.time, c.mode).cells)
            cells.push_back(cell.call + " " + wxString(cell.when).Trim(false));
        EXPECT_EQ(cells, c.cells) << c.call << " " << c.time << " " << c.mode;
    }
}

}  // namespace
