// John Moyle Field Day logging grid, statistics and whole-log list computed
// without drawing, on logs stored by the save.
#include <gtest/gtest.h>

#include "contests/vhf/jm_grid.h"
#include "contests/vhf/jm_stats.h"
#include "contests/vhf/jm_testkit.h"
#include "views/viewlist_rules.h"

namespace {

using jmtest::JMLogTest;
using jmtest::Typed;

// Puts a few contacts into a log through the fixture's Save, then computes the grid, the hourly
// statistics or the whole-log list from the same folder and compares them with literal values.
// Grid turns its arguments and the fixture's state into one input, and Calls reduces the result to
// call signs. A test sets setup and multiOp before the Grid call that is to see them. The clock is
// an argument, so one log can be looked at from several moments.
class JMGridTest : public JMLogTest {
protected:
    JMGridResult Grid(const char* time, const char* call = "", const char* band = "  2 m ", const char* mode = "SSB",
                      const char* date = "20260613")
    {
        JMGridInput in;
        in.folder = folder();
        in.band = band;
        in.mode = mode;
        in.qsoDate = date;
        in.qsoTime = time;
        in.call = call;
        in.catgName = catg;
        // The "VK3OWN/P" case below depends on this call.
        in.ownCall = "VK3OWN";
        in.ownInVK = setup.ownInVK;
        in.multiOp = multiOp;
        JMGridResult r = ComputeJMGrid(in);
        // Closed after each computation, so that the next Save or Grid does not start with the log
        // left open.
        CloseLogDB();
        return r;
    }
    // Keeps the order of the cells, so a comparison with a CallList also checks their sorting: the
    // expected lists run by call, not by time.
    static std::vector<wxString> Calls(const JMGridResult& r)
    {
        std::vector<wxString> calls;
        for (const JMCell& c : r.cells)
            calls.push_back(JMFieldsOf(c).call);
        return calls;
    }
    wxString catg = "All Band/All Mode";
};

using CallList = std::vector<wxString>;

TEST_F(JMGridTest, CellsAreTheBandsContactsThatStillBlockAStation)
{
    for (const Typed& t : {Typed{"VK3AAA", "  2 m ", "SSB", "01:10:00"}, Typed{"VK3BBB", " 70 cm", "SSB", "02:00:00"},
                           Typed{"VK3CCC", "  2 m ", "CW ", "03:58:00"}, Typed{"VK3DDD", "  2 m ", "SSB", "03:59:00"}})
        ASSERT_TRUE(Save(t).Stored());

    // All three lie in the block from 01:00 to 03:59. VK3BBB is on 70 cm and stays out, while the
    // CW contact is shown although the grid is asked for SSB.
    EXPECT_EQ(Calls(Grid("03:59:30")), (CallList{"VK3AAA", "VK3CCC", "VK3DDD"}));
    // The carried-over minutes: each group's newest contact of the last block.
    EXPECT_EQ(Calls(Grid("04:02:00")), (CallList{"VK3CCC", "VK3DDD"}));
    // VK3CCC, worked at 03:58, is now five minutes old and goes; VK3DDD from 03:59 is four minutes
    // old and stays until 04:04.
    EXPECT_EQ(Calls(Grid("04:03:00")), (CallList{"VK3DDD"}));
    EXPECT_EQ(Calls(Grid("04:04:00")), CallList{});
    EXPECT_EQ(Calls(Grid("03:00:00", "", " 70 cm")), (CallList{"VK3BBB"}));

    // Cell 1 is VK3CCC, the CW contact. It was the third one saved, and its number is 003 although
    // it is the second on 2 m.
    const JMGridResult r = Grid("03:59:30");
    EXPECT_EQ(r.cells[1].shade, RDShade::Cyan);
    EXPECT_EQ(JMFieldsOf(r.cells[1]).when, "  03:58");   // a Saturday
    EXPECT_EQ(JMFieldsOf(r.cells[1]).sent, "003");
    EXPECT_EQ(JMFieldsOf(r.cells[1]).rcvd, "012");
    // With multiOp off the score covers all bands, so the 70 cm contact counts here although it
    // has no cell.
    EXPECT_EQ(r.contacts, 4);
    EXPECT_EQ(r.points, 1 + 1 + 4 + 1);   // home station, no distances: no bonus
}

TEST_F(JMGridTest, TypedCallIsJudgedAsTheSaveJudgesIt)
{
    // Outside VK the entrant may work only VK, ZL and P2, which the JA1ABC case below needs.
    setup.ownInVK = false;
    ASSERT_TRUE(Save({"VK3AAA", "  2 m ", "SSB", "03:58:00", nullptr, "QF22QF"}).Stored());
    ASSERT_TRUE(Save({"VK3BBB", "  2 m ", "CW ", "03:59:00"}).Stored());

    // Four minutes after the 03:58 contact, so it still blocks: /P is the same base call, FM
    // belongs to the phone group, and the later VK3BBB contact is CW and does not come between.
    JMGridResult r = Grid("04:02:00", "VK3AAA/P", "  2 m ", "FM ");
    EXPECT_TRUE(r.repeat);
    EXPECT_EQ(r.entryCode, EntryCodeRepeat);
    EXPECT_EQ(Calls(r), (CallList{"VK3AAA"}));
    ASSERT_EQ(r.others.size(), 1u);
    EXPECT_TRUE(r.others[0].vhf);

    // The save on the same fields agrees.
    const SaveVerdict v = Save({"VK3AAA/P", "  2 m ", "FM ", "04:02:00"});
    EXPECT_EQ(v.record.Status, "D");

    EXPECT_FALSE(Grid("04:02:00", "VK3AAA", "  2 m ", "CW ").repeat);
    // Five minutes after 03:58 the carry-over has ended. The 04:02 contact just saved lies in the
    // current block, but it is a repeat itself and blocks nothing.
    EXPECT_FALSE(Grid("04:03:00", "VK3AAA").repeat);

    // VK2/G3ABC passes because it operates under VK2. A single "J" gives no warning yet, although
    // JA1ABC does.
    struct Case {
        const char* call;
        const char* warning;
        int code;
    } cases[] = {{"JA1ABC", "WARNING: Only VK, ZL, and P2 are valid!", EntryCodeWarning},
                 {"VK3OWN/P", "WARNING: Own callsign!", EntryCodeWarning},
                 {"VK2/G3ABC", "", 2},
                 {"J", "", 2}};
    for (const Case& c : cases) {
        r = Grid("05:00:00", c.call);
        EXPECT_EQ(r.warning, c.warning) << c.call;
        EXPECT_EQ(r.entryCode, c.code) << c.call;
    }
}

// A typed call shows the band's cells of every station beginning with it,
// by base call, that a contact with them would still meet: the block's, and
// the block before's that carry over (none later of their mode group).
TEST_F(JMGridTest, TypedCallShowsTheStationsBeginningWithIt)
{
    // VK3FFF and VK3AAB are later phone contacts on 2 m and end the carry-over of VK3DDD at 04:02;
    // VK3CCC stays, as no CW contact follows it. At 04:00:30 VK3DDD still shows: VK3BBB at 04:00
    // is on another band.
    for (const Typed& t : {Typed{"VK3AAA", "  2 m ", "SSB", "01:10:00"}, Typed{"VK2EEE", "  2 m ", "SSB", "03:50:00"},
                           Typed{"VK3CCC", "  2 m ", "CW ", "03:58:00"}, Typed{"VK3DDD", "  2 m ", "SSB", "03:59:00"},
                           Typed{"VK3BBB", " 70 cm", "SSB", "04:00:00"}, Typed{"VK3FFF", "  2 m ", "SSB", "04:01:00"},
                           Typed{"VK3AAB", "  2 m ", "FM ", "04:01:30"}})
        ASSERT_TRUE(Save(t).Stored());
    struct Case {
        const char *time, *call;
        CallList cells;
    } cases[] = {
        {"04:02:00", "V", {"VK3AAB", "VK3CCC", "VK3FFF"}},
        {"04:02:00", "VK3", {"VK3AAB", "VK3CCC", "VK3FFF"}},
        {"04:02:00", "VK3A", {"VK3AAB"}},
        {"04:02:00", "VK3D", {}},
        {"04:02:00", "VK2", {}},
        {"03:59:30", "VK", {"VK2EEE", "VK3AAA", "VK3CCC", "VK3DDD"}},
        {"04:00:30", "VK", {"VK3AAB", "VK3CCC", "VK3DDD", "VK3FFF"}},   // the block's, after the clock too
    };
    for (const Case& c : cases)
        EXPECT_EQ(Calls(Grid(c.time, c.call)), c.cells) << c.call << " at " << c.time;
}

TEST_F(JMGridTest, ScoreAndSummaryFollowTheCategoryAndOperators)
{
    for (const Typed& t : {Typed{"VK3AAA", " 40 m ", "CW ", "01:10:00"}, Typed{"VK3BBB", " 40 m ", "SSB", "01:11:00"},
                           Typed{"VK3CCC", "  2 m ", "DIG", "01:12:00"}, Typed{"VK3CCC", "  2 m ", "DIG", "01:13:00"}})
        ASSERT_TRUE(Save(t).Stored());
    // With several operators the score is the shown band's alone; the totals still cover all
    // bands.
    multiOp = true;
    JMGridResult r = Grid("02:00:00", "", " 40 m ", "CW ");
    EXPECT_EQ(r.contacts, 2);          // the band's valid contacts only
    EXPECT_EQ(r.points, 4 + 1);
    EXPECT_EQ(r.totals.contacts, 3);   // the repeat counts nowhere
    EXPECT_EQ(JMScoreText(r.contacts, r.points, true, " 40 m "), "Band: 40 m\nQSOs    Pnts.\n   2         5");

    const TextMeasure wide = [](const wxString&) { return 1000; };   // nothing to pad
    catg = "H F/C W          ";
    RDSummary s = JMSummaryText(" 40 m ", catg, r.totals, wide);
    ASSERT_EQ(s.lines.size(), 6u);   // the six HF bands; 2 m counts in no line
    EXPECT_TRUE(s.lines[2].current);
    // After the band come the contacts, three counts by mode and the points. The third count is
    // DIG, as the 2 m line below shows: one contact, 0 0 1, one point.
    EXPECT_EQ(s.lines[2].text, ">40 m    2   1   1   0     5\n");
    EXPECT_EQ(s.lines[0].text, "160 m    0   0   0   0     0\n");
    // The same totals under another category: the list of lines follows the category, and the mark
    // moves to the current band.
    s = JMSummaryText("  2 m ", "VHF-UHF/Digital  ", r.totals, wide);
    ASSERT_EQ(s.lines.size(), 15u);
    EXPECT_EQ(s.lines[1].text, ">2 m    1   0   0   1     1\n");   // no locator: no bonus
}

TEST_F(JMGridTest, StatisticsFilterBandsAndSkipHoursOutsideTheSlots)
{
    for (const Typed& t : {Typed{"VK3AAA", " 40 m ", "CW ", "01:10:00"}, Typed{"VK3BBB", "  2 m ", "SSB", "01:20:00"},
                           Typed{"VK3CCC", " 20 m ", "SSB", "02:00:00"}, Typed{"VK3DDD", " 20 m ", "SSB", "00:30:00", nullptr, "", "20260614"}})
        ASSERT_TRUE(Save(t).Stored());
    const RDHourly hf = CollectJMHourly(folder(), "HF");
    EXPECT_EQ(hf.slots[1].nQso, 1);
    EXPECT_EQ(hf.slots[1].nMult, 0);    // 4 points: (4 + 5) / 10 tens
    // The score ignores the band filter: 4 for the 40 m CW contact and 1 for the 2 m one.
    EXPECT_EQ(hf.slots[1].score, 4 + 1);   // every band (2 m without a locator: no bonus)
    // A running total of the filtered bands: 4 from hour 1 and 1 from 20 m. With 2 m included it
    // would be 6.
    EXPECT_EQ(hf.slots[2].points, 5);
    EXPECT_EQ(hf.slots[24].nQso, 1);    // a Sunday's hour 0
    EXPECT_EQ(hf.actFirst, 1);
    // One past the last hour with a contact, slot 24.
    EXPECT_EQ(hf.actLast, 25);
    const RDHourly two = CollectJMHourly(folder(), "  2 m ");
    EXPECT_EQ(two.slots[1].nQso, 1);
    EXPECT_EQ(CollectJMHourly(folder(), "VHF+").slots[2].nQso, 0);
}

TEST_F(JMGridTest, WholeLogListShowsPointsDistanceAndPosition)
{
    for (const Typed& t : {Typed{"VK3AAA", "  2 m ", "SSB", "01:10:00", nullptr, "120 Fred"},
                           Typed{"VK3AAA", "  2 m ", "SSB", "01:20:00", nullptr, "QF22"},
                           Typed{"VK3BBB", " 40 m ", "CW ", "01:30:00", nullptr, "0"}})
        ASSERT_TRUE(Save(t).Stored());
    ViewListRequest q;
    q.folder = folder();
    q.code = ContestCode::JM;
    q.modeChoice = "All";
    const ViewListModel m = FillViewList(q);
    ASSERT_EQ(m.RowCount(), 3);
    EXPECT_EQ(m.ColCount(), 10);
    // 1 for SSB and 5 for the 120 km; the column is padded on the left.
    EXPECT_EQ(wxString(m.Cell(0, 7).text).Trim(false), "6");
    EXPECT_EQ(m.Cell(0, 8).text, "120/--");
    EXPECT_EQ(m.Cell(0, 9).text.Left(12), "    120 Fred");
    EXPECT_EQ(m.Cell(1, 7).text, "  0");
    EXPECT_EQ(m.Cell(1, 0).back, ViewBack::Red);
    EXPECT_EQ(m.Cell(1, 8).text, "");     // a repeat has no distance
    EXPECT_EQ(m.Cell(2, 8).text, "");     // a distance of 0
    // The request is used again with just the mode changed: CW leaves the 40 m contact, Ph the two
    // SSB ones, the repeat included.
    q.modeChoice = "CW";
    EXPECT_EQ(FillViewList(q).RowCount(), 1);
    q.modeChoice = "Ph";
    EXPECT_EQ(FillViewList(q).RowCount(), 2);
}

}  // namespace
