// VK Shires logging grid without drawing: the check of the call being typed
// and its effects on the entry fields, the grid's repeat agreeing with what
// the save then stores, the cells of the activated shire, and the summary and
// score texts.
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "contests/vk/vs_grid.h"
#include "views/viewlist_rules.h"
#include "vs_testkit.h"

using namespace vstest;

namespace {

class VSGridTest : public VSLogTest {
protected:
    VSGridResult Grid(const char* call, const char* rcvd, const char* band = " 40 m ", const char* mode = "CW ")
    {
        VSGridInput in;
        in.folder = DbPath;
        in.band = band;
        in.mode = mode;
        in.call = call;
        in.rcvd = rcvd;
        in.setup = setup_;
        VSGridResult r = ComputeVSGrid(in);
        CloseLogDB();
        return r;
    }
};

TEST_F(VSGridTest, TypedCallCheckAndItsEffects)
{
    ASSERT_TRUE(Save({"VK3ABC", " 40 m ", "CW ", "MB3", "01:00:00"}).Stored());
    ASSERT_TRUE(Save({"VK3QRP/P", " 40 m ", "CW ", "BA3", "01:01:00"}).Stored());
    struct Case {
        const char* call;
        const char* rcvd;
        int check;
        const char* err;
        const char* warn;
        bool rcvdYellow, callYellow, warnBeep;
        int beeps;
    } cases[] = {
        // Worked on this band and mode from this shire, no code yet.
        {"VK3ABC", "", VSCheckNoShire, "WARNING: Need new shire code!", "", true, false, true, 0},
        {"VK3ABC", "599", VSCheckNoShire, "WARNING: Need new shire code!", "", true, false, true, 0},
        // The code already logged: a repeat.
        {"VK3ABC", "599MB3", VSCheckRepeat, "", "", false, false, false, 1},
        // The station's base call decides, not the call as typed.
        {"VK3QRP", "BA3", VSCheckRepeat, "", "", false, false, false, 1},
        // Another shire of its state: nothing to report.
        {"VK3ABC", "BA3", VSCheckNone, "", "Shire: Ballarat", false, false, false, 0},
        // A shire of another state, or none of the table.
        {"VK3ABC", "SY2", VSCheckBadShire, "WARNING: Shire not in State!", "Shire: Sydney", true, false, true, 2},
        {"VK3ABC", "XX3", VSCheckBadShire, "WARNING: Need new shire code!", "WARNING: Invalid shire code!", true,
         false, true, 1},
        // Never worked: the fresh-call checks.
        {"VK3NEW", "XX3", VSCheckBadShire, "", "WARNING: Invalid shire code!", true, false, false, 1},
        {"VK3NEW", "SY2", VSCheckNone, "WARNING: Shire not in State!", "Shire:- Sydney", false, false, false, 1},
        {"VK3NEW", "MB3", VSCheckNone, "", "Shire:- Melbourne", false, false, false, 0},
        {"VK3NEW", "", VSCheckNone, "", "", false, false, false, 0},
        // A station outside Australia by an Australian entrant: no warning.
        {"G3ABC", "59914", VSCheckNone, "", "", false, false, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.call) + " " + c.rcvd);
        const VSGridResult r = Grid(c.call, c.rcvd);
        EXPECT_EQ(c.check, r.check);
        EXPECT_EQ(c.check == VSCheckRepeat, r.repeat);
        EXPECT_EQ(c.err, r.errText);
        EXPECT_EQ(c.warn, r.warnText);
        EXPECT_EQ(c.rcvdYellow, r.rcvdYellow);
        EXPECT_EQ(c.callYellow, r.callYellow);
        EXPECT_EQ(c.warnBeep, r.warnBeep);
        EXPECT_EQ(c.beeps, r.beeps);
    }
}

// A typed call shows the band's contacts in the mode of every station
// beginning with it from the shire activated now, by base call, each
// station's in time order.
TEST_F(VSGridTest, TypedCallShowsTheStationsBeginningWithIt)
{
    ASSERT_TRUE(Save({"VK3ABD", " 40 m ", "CW ", "MB3", "01:00:00"}).Stored());
    ASSERT_TRUE(Save({"VK3ABC", " 40 m ", "CW ", "MB3", "01:01:00"}).Stored());
    ASSERT_TRUE(Save({"VK2ABC", " 40 m ", "CW ", "SY2", "01:02:00"}).Stored());
    ASSERT_TRUE(Save({"VK3ABC/P", " 40 m ", "CW ", "BA3", "01:03:00"}).Stored());
    ASSERT_TRUE(Save({"VK3ABE", " 40 m ", "SSB", "MB3", "01:04:00"}).Stored());
    ASSERT_TRUE(Save({"VK3ABF", " 20 m ", "CW ", "MB3", "01:05:00"}).Stored());
    MoveTo("GC4");
    ASSERT_TRUE(Save({"VK3ABG", " 40 m ", "CW ", "MB3", "01:06:00"}).Stored());
    MoveTo("BN4");
    const auto calls = [this](const char* typed, const char* mode) {
        std::vector<wxString> out;
        for (const VSCell& c : CellsOf(Grid(typed, "", " 40 m ", mode).shown, VSCellOf))
            out.push_back(c.call + " " + c.time);
        return out;
    };
    using Calls = std::vector<wxString>;
    EXPECT_EQ(calls("V", "CW "), (Calls{"VK2ABC 01:02", "VK3ABC 01:01", "VK3ABC/P 01:03", "VK3ABD 01:00"}));
    EXPECT_EQ(calls("VK3AB", "CW "), (Calls{"VK3ABC 01:01", "VK3ABC/P 01:03", "VK3ABD 01:00"}));
    EXPECT_EQ(calls("VK3ABC/P", "CW "), (Calls{"VK3ABC 01:01", "VK3ABC/P 01:03"}));
    EXPECT_EQ(calls("VK3AB", "SSB"), (Calls{"VK3ABE 01:04"}));
    EXPECT_EQ(calls("VK3ABG", "CW "), Calls{});
    EXPECT_EQ(calls("G", "CW "), Calls{});
}

TEST_F(VSGridTest, EntrantOutsideAustraliaTypingAStationOutsideIt)
{
    DXEntrant("W1AW", 5);
    for (const char* call : {"G3ABC", "JA1XYZ"}) {
        SCOPED_TRACE(call);
        const VSGridResult r = Grid(call, "");
        EXPECT_FALSE(r.mayScore);
        EXPECT_TRUE(r.callYellow);
        EXPECT_TRUE(r.warnBeep);
        EXPECT_EQ("ONLY VK1->8 contacts earn points!", r.errText);
    }
    // Two characters typed: no warning yet; an Australian call: none.
    EXPECT_TRUE(Grid("G3", "").mayScore);
    EXPECT_TRUE(Grid("VK3ABC", "").mayScore);
}

// What the grid says of a typed contact is what its save stores.
TEST_F(VSGridTest, SaveStoresTheGridsRepeat)
{
    ASSERT_TRUE(Save({"VK3ABC", " 40 m ", "CW ", "MB3", "01:00:00"}).Stored());
    ASSERT_TRUE(Save({"G3ABC", " 40 m ", "CW ", "59914", "01:01:00"}).Stored());
    struct Case {
        const char* call;
        const char* mode;
        const char* rcvd;
        const char* shire;   // the activated shire at the time
    } cases[] = {
        {"VK3ABC/P", "CW ", "MB3", "BN4"}, {"VK3ABC", "SSB", "MB3", "BN4"}, {"VK3ABC", "CW ", "BA3", "BN4"},
        {"G3ABC", "CW ", "59915", "BN4"},  {"G3ABC", "CW ", "59914", "GC4"}, {"VK3ABC", "CW ", "MB3", "GC4"},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.call) + " " + c.mode + c.rcvd + " from " + c.shire);
        MoveTo(c.shire);
        const VSGridResult r = Grid(c.call, c.rcvd, " 40 m ", c.mode);
        char time[16];
        snprintf(time, sizeof time, "02:%02d:00", n++);
        ASSERT_TRUE(Save({c.call, " 40 m ", c.mode, c.rcvd, time}).Stored());
        EXPECT_EQ(r.repeat, T(Records().back().Status) == "D");
    }
    ExpectRescoreKeepsFiles();
}

TEST_F(VSGridTest, CellsCountsAndScore)
{
    // Two shire marks on 40 m, one zone mark on 20 m, a repeat, a bad code,
    // and a contact from another activated shire.
    ASSERT_TRUE(Save({"VK3ABC", " 40 m ", "CW ", "MB3", "01:00:00"}).Stored());
    ASSERT_TRUE(Save({"VK3ABC", " 40 m ", "CW ", "MB3", "01:01:00"}).Stored());
    ASSERT_TRUE(Save({"VK2ABC", " 40 m ", "SSB", "SY2", "01:02:00"}).Stored());
    ASSERT_TRUE(Save({"VK2XYZ", " 40 m ", "SSB", "XX2", "01:03:00"}).Stored());
    ASSERT_TRUE(Save({"G3ABC", " 20 m ", "CW ", "59914", "01:04:00"}).Stored());
    MoveTo("GC4");
    ASSERT_TRUE(Save({"VK3XYZ", " 40 m ", "CW ", "MB3", "01:05:00"}).Stored());
    MoveTo("BN4");
    const VSGridResult r = Grid("", "");
    EXPECT_EQ(6, r.contacts);   // every status counts here
    EXPECT_EQ(3, r.shireMarks);
    EXPECT_EQ(1, r.zoneMarks);
    EXPECT_EQ(4, r.points);
    // The 40 m cells from BN4: the GC4 contact is not shown.
    ASSERT_EQ(4u, r.shown.rows.size());
    EXPECT_EQ(VSShade::Cyan, CellsOf(r.shown, VSCellOf)[0].shade);
    EXPECT_EQ(" *", CellsOf(r.shown, VSCellOf)[0].mark);
    EXPECT_EQ(VSShade::RedWhite, CellsOf(r.shown, VSCellOf)[1].shade);
    EXPECT_EQ(VSShade::Plain, CellsOf(r.shown, VSCellOf)[2].shade);
    EXPECT_EQ(VSShade::Yellow, CellsOf(r.shown, VSCellOf)[3].shade);
    EXPECT_EQ("XX2", CellsOf(r.shown, VSCellOf)[3].rcvd);
    EXPECT_EQ("01:03", CellsOf(r.shown, VSCellOf)[3].time);
    const int forty = 1, twenty = 2;
    EXPECT_EQ(3, r.counts.cw[forty]);
    EXPECT_EQ(2, r.counts.other[forty]);
    EXPECT_EQ(3, r.counts.shires[forty]);
    EXPECT_EQ(1, r.counts.zones[twenty]);
    EXPECT_EQ("          Score:\n            16", VSScoreText(r.shireMarks, r.zoneMarks, r.points));
}

// The score an entry claims (the Cabrillo file's CLAIMED-SCORE) is the one
// the main window shows: a contact whose exchange earns nothing (a shire
// code not in the table, stored with Multpl "S" and a blank Status) and a
// contact on a band the contest does not count (160 m, from an import) add
// no contact and no multiplier to either.
TEST_F(VSGridTest, TheClaimedScoreIsTheMainWindowsScore)
{
    ASSERT_TRUE(Save({"VK4AA", " 20 m ", "SSB", "GC4", "01:00:00"}).Stored());
    ASSERT_TRUE(Save({"JA1ABC", " 20 m ", "SSB", "25", "01:01:00"}).Stored());
    ASSERT_TRUE(Save({"VK3XYZ", " 20 m ", "SSB", "MP3", "01:02:00"}).Stored());
    ASSERT_TRUE(Save({"VK2ABC", "160 m ", "SSB", "SY2", "01:03:00"}).Stored());
    const std::vector<ContactRecord> recs = Records();
    ASSERT_EQ(4u, recs.size());
    EXPECT_EQ("S", T(recs[2].Multpl));
    EXPECT_EQ("", T(recs[2].Status));
    EXPECT_EQ("", T(recs[2].Points));
    EXPECT_EQ("I", T(recs[3].Status));
    EXPECT_EQ("", T(recs[3].nCtry));

    const VSGridResult r = Grid("", "");
    EXPECT_EQ(2, r.points);
    EXPECT_EQ(1, r.shireMarks);
    EXPECT_EQ(1, r.zoneMarks);
    EXPECT_EQ("          Score:\n             4", VSScoreText(r.shireMarks, r.zoneMarks, r.points));
    const std::optional<long> claimed = ViewClaimedScore(ContestCode::VS, DbPath);
    ASSERT_TRUE(claimed.has_value());
    EXPECT_EQ(4, *claimed);
    ExpectRescoreKeepsFiles();
}

TEST(VSGridTexts, LabelsSummaryAndCells)
{
    EXPECT_EQ("          Score:\n            50", VSScoreText(3, 2, 10));
    EXPECT_EQ("Shirs      Zons\n     3         2", VSMarksText(3, 2, true));
    EXPECT_EQ("Shires\n     3", VSMarksText(3, 2, false));
    EXPECT_EQ("QSOs:\n    12", VSQsoText(12));
    const TextMeasure chars = [](const wxString& s) { return int(s.length()) * 4; };
    VSBandCounts counts;
    counts.cw[1] = 7;
    counts.zones[1] = 2;
    const std::vector<VSSummaryLine> vk = VSSummaryLines(" 40 m ", counts, true, chars);
    ASSERT_EQ(5u, vk.size());
    EXPECT_TRUE(vk[1].current);
    EXPECT_FALSE(vk[0].current);
    // At four pixels a character: the band 40 pixels wide, each number 33.
    EXPECT_EQ("   > 40 m         7        0        0        2\n", vk[1].text);
    const std::vector<VSSummaryLine> dx = VSSummaryLines(" 40 m ", counts, false, chars);
    EXPECT_EQ("   > 40 m         7        0        0\n", dx[1].text);
    EXPECT_EQ("Band        CW      SSB     Shires", VSSummaryHeader(false));
    VSCell cell;
    cell.call = "VK3ABC";
    cell.sunday = true;
    cell.time = "01:00";
    cell.sent = "BN4";
    cell.rcvd = "MB3";
    cell.mark = " *";
    EXPECT_EQ(" VK3ABC    +01:00     BN4     MB3 *", VSCellText(cell, chars));
    const std::vector<wxString> board = {"VK3ABC 40m CW (op)", "VK2XYZ 20m"};
    EXPECT_EQ("\nVK3ABC 40m CW \nVK2XYZ 20m", VSNetworkText(board));
}

}  // namespace
