// VHF-UHF Field Day grid and statistics computed without drawing: the
// contacts that block a repeat, "Time to Go", the verdict on the typed
// contact, totals, summary and the hourly slots.
#include "contests/vhf/vu_grid.h"
#include "contests/vhf/vu_stats.h"
#include "rhvu_testkit.h"

using namespace rhvu;

namespace {

class VUGridTest : public LogTest {
protected:
    VUGridInput Input(const char* time, const char* call = "", const char* name = "")
    {
        VUGridInput in;
        in.folder = DbPath;
        in.band = "  2 m ";
        in.mode = "SSB";
        in.qsoDate = "20260117";
        in.qsoTime = time;
        in.call = call;
        in.name = name;
        in.homeLoctr = home_loc_;
        in.setup = setup_;
        return in;
    }
    VUGridResult Grid(const VUGridInput& in)
    {
        VUGridResult r = ComputeVUGrid(in);
        CloseLogDB();
        return r;
    }
};

TEST_F(VUGridTest, ListsTheContactsThatStillBlockARepeat)
{
    home_loc_ = "QF22";
    ASSERT_TRUE(SaveVUTyped({"VK3AAA", "  2 m ", "SSB", "59001", "QF33", "08:01:00"}).Stored());
    ASSERT_TRUE(SaveVUTyped({"VK3BBB", "  2 m ", "SSB", "59001", "QF34", "08:00:00", "20260117", "QF23"}).Stored());
    ASSERT_TRUE(SaveVUTyped({"VK3CCC", " 70 cm", "SSB", "59001", "QF34", "10:15:00"}).Stored());
    ASSERT_TRUE(SaveVUTyped({"VK3DDD", "  2 m ", "FM ", "59001", "QF35", "10:15:00"}).Stored());

    // 179 minutes after 08:01 it is listed; at 180 it is not. Another square never.
    VUGridResult r = Grid(Input("11:00:00"));
    ASSERT_EQ(2u, r.cells.size());
    EXPECT_EQ("VK3AAA", VUFieldsOf(r.cells[0], r.texts).call);
    EXPECT_EQ("  08:01", VUFieldsOf(r.cells[0], r.texts).when);   // a Saturday
    EXPECT_EQ("QF33", VUFieldsOf(r.cells[0], r.texts).worked);    // a new worked square in upper case
    EXPECT_EQ(VHFShade::LightGreen, r.cells[1].shade);
    r = Grid(Input("11:01:00"));
    ASSERT_EQ(1u, r.cells.size());
    EXPECT_EQ("VK3DDD", VUFieldsOf(r.cells[0], r.texts).call);

    VUGridInput in = Input("11:00:00");
    in.timeToGo = true;
    r = Grid(in);
    EXPECT_EQ("--02:15", VUFieldsOf(r.cells[1], r.texts).when);

    EXPECT_EQ(4, r.totals.contacts);
    EXPECT_EQ(3, r.totals.actv);   // QF22 on 2 m and 70 cm, QF23 on 2 m
    EXPECT_EQ(3, r.bands[1].contacts);
    EXPECT_EQ(1, r.bands[2].contacts);
    const VUTotalsText t = VUTotals(r.totals, in);
    EXPECT_EQ("QSOs:\n      4", t.contacts);
    in.setup.multiOp = true;
    EXPECT_TRUE(VUTotals(r.totals, in).contacts.StartsWith("QSO(  2 m):\n"));
}

TEST_F(VUGridTest, TimeToGoOverMidnight)
{
    home_loc_ = "QF22";
    ASSERT_TRUE(SaveVUTyped({"VK3AAA", "  2 m ", "SSB", "59001", "QF33", "23:30:00"}).Stored());
    VUGridInput in = Input("00:45:00");
    in.qsoDate = "20260118";
    in.timeToGo = true;
    const VUGridResult r = Grid(in);
    ASSERT_EQ(1u, r.cells.size());
    EXPECT_EQ("--01:45", VUFieldsOf(r.cells[0], r.texts).when);
}

TEST_F(VUGridTest, VerdictOnTheTypedContactIsTheSaves)
{
    home_loc_ = "QF22";
    ASSERT_TRUE(SaveVUTyped({"VK3AAA", "  2 m ", "SSB", "59001", "QF33", "09:00:00"}).Stored());
    struct Case {
        const char* call;
        const char* name;
        int status;
        int entryCode;
        const char* warning;
    } cases[] = {
        {"VK3AAA", "", -2, VHFEntryWarning, "WARNING: DUP if not different worked locator!"},
        {"VK3AAA", "QF33", 1, VHFEntryRepeat, ""},
        {"VK3AAA/P", "qf33xx", 1, VHFEntryRepeat, ""},
        {"VK3AAA", "QF34", 0, 2, ""},
        {"VK3ZZZ", "QF34", -1, VHFEntryWarning, "WARNING: Own callsign!"},
    };
    for (const Case& c : cases) {
        const VUGridResult r = Grid(Input("11:00:00", c.call, c.name));
        EXPECT_EQ(c.status, r.verdict.entryStatus) << c.call << " " << c.name;
        EXPECT_EQ(c.entryCode, r.entryCode) << c.call << " " << c.name;
        EXPECT_EQ(c.warning, r.warning);
        // The save stores what the grid showed.
        SaveInput in;
        in.entry = Entry({c.call, "  2 m ", "SSB", "59001", c.name, "11:00:00"});
        in.setup = setup_;
        in.setup.homeLoctr = home_loc_;
        in.folder = DbPath;
        const VUSaveVerdict v = SaveVU(in);
        ASSERT_TRUE(v.Stored());
        EXPECT_EQ(c.status, v.verdict.entryStatus);
        // Take it out again so that the next case meets the same log.
        OpenLogDB(DbPath, "test");
        d4tagSelect(LogTable, nullptr);
        d4bottom(LogTable);
        d4delete(LogTable);
        CloseLogDB();
    }
}

TEST_F(VUGridTest, SummaryLinesByDivision)
{
    VUCounts bands[15];
    bands[14].contacts = 2;
    bands[14].points = 20;
    const auto measure = [](const wxString& s) { return int(s.length()) * 5; };
    auto lines = VUSummaryText("=>1mm ", bands, 0, measure);
    ASSERT_EQ(15u, lines.size());
    EXPECT_TRUE(lines[14].current);   // the stored "=>1mm " is the list's "=>1mm"
    EXPECT_TRUE(lines[14].text.StartsWith(">"));
    lines = VUSummaryText("  2 m ", bands, 1, measure);
    EXPECT_TRUE(lines[1].current);
    EXPECT_EQ("Band        QSO                 Pts", VUSummaryHeader(1));
}

TEST_F(VUGridTest, HourlyStatistics)
{
    home_loc_ = "QF22";
    // 2026-01-18 is a Sunday: 01:20 goes to slot 25; 63 points are 6 in tens.
    ASSERT_TRUE(SaveVUTyped({"VK3AAA", "  2 m ", "SSB", "59001", "QF33", "01:20:00", "20260118"}).Stored());
    ASSERT_TRUE(SaveVUTyped({"VK3BBB", "  6 m ", "SSB", "59001", "QF33", "02:20:00", "20260118"}).Stored());
    ASSERT_TRUE(SaveVUTyped({"VK3CCC", "  6 m ", "SSB", "59001", "QF34", "03:20:00", "20260118"}).Stored());
    // An hour out of range, as a damaged record may hold: skipped.
    OpenLogDB(DbPath, "test");
    d4tagSelect(LogTable, nullptr);
    d4bottom(LogTable);
    AssignText(FldZTime, "30:20:00");
    CloseLogDB();
    VHFHourly h = CollectVUHourly(DbPath, "All", false, 6);
    EXPECT_EQ(1, h.slots[25].nQso);
    EXPECT_EQ(6, h.slots[25].nMult);
    EXPECT_EQ(1, h.slots[26].nQso);
    EXPECT_EQ(0, h.slots[30].nQso);
    EXPECT_EQ(0, h.slots[6].nQso);
    EXPECT_EQ(2, h.actFirst);
    EXPECT_EQ(26, h.actLast);
    h = CollectVUHourly(DbPath, "  6 m ", false, 11);
    EXPECT_EQ(0, h.slots[25].nQso);
    EXPECT_EQ(63, h.slots[25].score);
    EXPECT_EQ(1, h.slots[26].nQso);
    EXPECT_EQ(21, h.slots[26].nMult);   // not scaled for one band
    EXPECT_EQ(1, h.actFirst);
    EXPECT_EQ(25, h.actLast);
}

}  // namespace
