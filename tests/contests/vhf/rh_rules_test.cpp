// Ross Hull rules on real log tables: the save's repeats by band, date and
// mode class, its points by distance from the activated locator, entry
// errors, and the rescoring of a saved log.
#include "contests/vhf/rh_grid.h"
#include "contests/vhf/rh_stats.h"
#include "rhvu_testkit.h"

using namespace rhvu;

namespace {

TEST(RHPoints, DistanceStepsTimesBandFactor)
{
    struct Case {
        int km;
        const char* band;
        int points;
    } cases[] = {
        {250, "  2 m ", 9}, {250, " 13 cm", 30}, {0, "  2 m ", 3},  {99, "  6 m ", 2},
        {250, " 70 cm", 15}, {100, " 23 cm", 16}, {0, "=>1mm ", 10}, {0, "  4 mm", 10},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.points, RHPoints(c.km, c.band)) << c.km << " km on '" << c.band << "'";
    EXPECT_EQ("DIG", RHModeClass("DIG"));
    for (const char* m : {"CW ", "SSB", "AM ", "FM ", "PH "})
        EXPECT_EQ("PH ", RHModeClass(m)) << m;
}

class RHSaveTest : public LogTest {};

struct Row {
    Typed typed;
    const char* status;
    const char* points;
};

TEST_F(RHSaveTest, RepeatsByBandDateAndModeClass)
{
    home_loc_ = "QF22PE";
    const std::vector<Row> rows = {
        // One subsquare north (5 km) on 2 m: (0 + 1) x 3.
        {{"VK3AAA", "  2 m ", "SSB", "59001", "QF22PF", "01:00:00"}, "", "3"},
        // The same station signing /P: a repeat on the same band, date and class.
        {{"VK3AAA/P", "  2 m ", "CW ", "599002", "QF22PF", "02:00:00"}, "D", ""},
        // Digital is a class of its own.
        {{"VK3AAA", "  2 m ", "DIG", "599003", "", "02:10:00"}, "", "3"},
        {{"VK3AAA", "  2 m ", "DIG", "599004", "", "02:20:00"}, "D", ""},
        // Another band.
        {{"VK3AAA", " 13 cm", "SSB", "59005", "QF22", "02:30:00"}, "", "10"},
        // The next UTC date.
        {{"VK3AAA", "  2 m ", "SSB", "59006", "QF22PF", "00:10:00", "20260118"}, "", "3"},
        // An empty received field is no error.
        {{"VK3BBB", "=>1mm ", "FM ", "", "", "00:20:00", "20260118"}, "", "10"},
    };
    for (const Row& r : rows)
        ASSERT_TRUE(SaveRHTyped(r.typed).Stored()) << r.typed.call << " " << r.typed.time;
    const auto recs = Records();
    ASSERT_EQ(rows.size(), recs.size());
    for (size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(std::string(rows[i].typed.call) + " " + rows[i].typed.time);
        EXPECT_EQ(rows[i].status, T(recs[i].Status));
        EXPECT_EQ(rows[i].points, T(recs[i].Points));
        EXPECT_EQ("QF22PE", T(recs[i].Contnt));
    }
    EXPECT_EQ("5/0", T(recs[0].Country));
    EXPECT_EQ("", T(recs[1].Country));   // a repeat has no distance
    EXPECT_EQ("59", T(recs[6].rptRcvd));
    EXPECT_EQ("000", T(recs[6].nmbRcvd));
    ExpectRescoreKeepsFiles(ContestCode::RH);
}

TEST_F(RHSaveTest, EntryChecks)
{
    struct Case {
        Typed typed;
        bool stored;
        const char* err;
        const char* warn;
        int key;
    } cases[] = {
        {{"VK3AAA", "  2 m ", "SSB", "5901", "", "01:00:00"}, false, "", "ERR: Invalid/NO Rcvd Report!", 346},
        {{"VK3AAA", "  2 m ", "SSB", "59001", "", "01:01:00"}, true, "", "", 0},
        {{"VK3AAB", "  2 m ", "CW ", "599001", "", "01:02:00"}, true, "", "", 0},
        {{"", "  2 m ", "SSB", "x", "", "01:03:00"}, false, "ERR: No callsign!", "ERR: Invalid/NO Rcvd Report!",
         344},
    };
    for (const Case& c : cases) {
        const SaveVerdict v = SaveRHTyped(c.typed);
        EXPECT_EQ(c.stored, v.Stored()) << c.typed.rcvd;
        EXPECT_EQ(c.err, v.check.errMsg);
        EXPECT_EQ(c.warn, v.check.warnMsg);
        EXPECT_EQ(c.key, v.check.pendingKey);
    }
    EntryValues e = Entry({"VK3AAA", "  2 m ", "DIG", "599001", "", "01:00:00"});
    e.sent = "59";
    EXPECT_EQ("ERR: Invalid/NO Sent Report!", VHFCheckEntry(e, true).errMsg);
}

TEST_F(RHSaveTest, AnEditedContactIsJudgedAgainByTheRescoring)
{
    ASSERT_TRUE(SaveRHTyped({"VK3AAA", "  2 m ", "SSB", "59001", "QF22PF", "01:00:00"}).Stored());
    ASSERT_TRUE(SaveRHTyped({"VK3AAA", "  2 m ", "SSB", "59002", "QF22PF", "02:00:00"}).Stored());
    // The first contact's date changed by an edit: the second counts now.
    OpenLogDB(DbPath, "test");
    ASSERT_NE(LogTable, nullptr);
    d4tagSelect(LogTable, nullptr);
    d4top(LogTable);
    AssignText(FldZDate, "20260116");
    d4skip(LogTable, 1);
    CloseLogDB();
    Rescore(ContestCode::RH);
    const auto recs = Records();
    EXPECT_EQ("", T(recs[1].Status));
    EXPECT_EQ("3", T(recs[1].Points));
    EXPECT_EQ("5/0", T(recs[1].Country));
}

TEST_F(RHSaveTest, GridTotalsRepeatAndCells)
{
    ASSERT_TRUE(SaveRHTyped({"VK3AAA", "  2 m ", "SSB", "59001", "QF22PF", "01:00:00", "20260117"}).Stored());
    ASSERT_TRUE(SaveRHTyped({"VK3BBB", "  2 m ", "DIG", "599002", "", "01:05:00", "20260117"}).Stored());
    ASSERT_TRUE(SaveRHTyped({"VK3CCC", " 70 cm", "CW ", "599003", "", "01:10:00", "20260117"}).Stored());
    ASSERT_TRUE(SaveRHTyped({"VK3DDD", "  2 m ", "SSB", "59004", "", "00:10:00", "20260118"}).Stored());

    RHGridInput in;
    in.folder = DbPath;
    in.band = "  2 m ";
    in.mode = "SSB";
    in.qsoDate = "20260118";
    in.homeLoctr = "QF22PE";
    RHGridResult r = ComputeRHGrid(in, "VK3ZZZ");
    ASSERT_EQ(1u, r.cells.size());   // the band and the date on the frame
    EXPECT_EQ("VK3DDD", RHFieldsOf(r.cells[0]).call);
    EXPECT_EQ(3, r.totals.aQso);     // "Tot": the whole log
    EXPECT_EQ(1, r.totals.dQso);
    EXPECT_EQ(3 + 5 + 3, r.totals.aPts);
    EXPECT_EQ(2, r.bands[1].aQso);
    in.dayTotals = true;
    r = ComputeRHGrid(in, "VK3ZZZ");
    EXPECT_EQ(1, r.totals.aQso);
    EXPECT_EQ(0, r.totals.dQso);

    // Typing a station worked today on the band in the same class: red.
    in.dayTotals = false;
    in.qsoDate = "20260117";
    in.call = "VK3AAA";
    r = ComputeRHGrid(in, "VK3ZZZ");
    CloseLogDB();
    EXPECT_TRUE(r.repeat);
    EXPECT_EQ(VHFEntryRepeat, r.entryCode);
    in.mode = "DIG";
    r = ComputeRHGrid(in, "VK3ZZZ");
    CloseLogDB();
    EXPECT_FALSE(r.repeat);
    EXPECT_EQ(4, r.entryCode);
    in.call = "VK3ZZZ/P";
    r = ComputeRHGrid(in, "VK3ZZZ");
    CloseLogDB();
    EXPECT_EQ(VHFEntryWarning, r.entryCode);
    EXPECT_EQ("WARNING: Own callsign!", r.warning);

    // The summary marks the band's line.
    const auto lines = RHSummaryText("  2 m ", r.bands, [](const wxString& s) { return int(s.length()) * 4; });
    ASSERT_EQ(15u, lines.size());
    EXPECT_TRUE(lines[1].current);
    EXPECT_TRUE(lines[1].text.StartsWith(">"));
    EXPECT_FALSE(lines[0].current);
}

TEST_F(RHSaveTest, DailyStatisticsSkipDaysOutOfRange)
{
    ASSERT_TRUE(SaveRHTyped({"VK3AAA", "  2 m ", "SSB", "59001", "", "01:00:00", "20260131"}).Stored());
    ASSERT_TRUE(SaveRHTyped({"VK3BBB", "  2 m ", "SSB", "59001", "", "01:00:00", "20260201"}).Stored());
    ASSERT_TRUE(SaveRHTyped({"VK3CCC", " 70 cm", "SSB", "59001", "", "01:05:00", "20260201"}).Stored());
    // A date whose day is not one of a month, as a damaged record may hold.
    OpenLogDB(DbPath, "test");
    d4tagSelect(LogTable, nullptr);
    d4bottom(LogTable);
    AssignText(FldZDate, "20260299");
    d4skip(LogTable, -1);
    CloseLogDB();
    const VHFHourly all = CollectRHDaily(DbPath, "All");
    EXPECT_EQ(1, all.slots[31].nQso);
    EXPECT_EQ(1, all.slots[1].nQso);
    EXPECT_EQ(0, all.slots[1].nMult);   // 3 points in tens, halves up
    EXPECT_EQ(31, all.actLast);
    const VHFHourly twoM = CollectRHDaily(DbPath, "  2 m ");
    EXPECT_EQ(1, twoM.slots[1].nQso);
}

}  // namespace
