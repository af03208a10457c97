// The DX grid computed without drawing, on logs stored by the DX saves: the
// cells and marks of the current band, the counts and score texts, and the
// verdict on a typed call (red for a duplicate, yellow for a contact that
// counts nothing, "New MULTIPLIER" until the prefix is stored).
#include <algorithm>
#include <cstring>
#include <string>
#include <utility>

#include <gtest/gtest.h>

#include "contests/dx/ar_grid.h"
#include "contests/dx/cq_rules.h"
#include "contests/dx/cx_rules.h"
#include "contests/dx/dx_grid.h"
#include "contests/dx/ia_rules.h"
#include "contests/dx/ja_rules.h"
#include "contests/dx/od_rules.h"
#include "dx_testkit.h"

using namespace dxtest;

namespace {

// One character one pixel: the padding rules are checked by length.
const TextMeasure Chars = [](const wxString& s) { return int(s.length()); };

class DXGridTest : public DXLogTest {
protected:
    DXGridResult Grid(const DXContest& row, const char* band, const char* mode, const char* call = "",
                      int kind = 0)
    {
        in_.folder = DbPath;
        in_.band = band;
        in_.mode = mode;
        in_.call = call;
        in_.ctryText = DXLookupCountry(*dxcc_, call, kind);
        in_.setup = setup_;
        DXGridResult r = ComputeDXGrid(row, in_);
        CloseLogDB();
        return r;
    }
    DXGridInput in_;
};

TEST_F(DXGridTest, CQWorldWideCellsCountsAndScore)
{
    SetExchNmb(30);
    setup_.catgName = "Single Op All Bands";
    const char* sunday = "20261129";
    for (Typed t : {Typed{"ZL1ABC", " 20 m ", "CW ", "32", "01:00:00", sunday},
                    Typed{"ZL1ABC", " 20 m ", "CW ", "32", "01:01:00", sunday},
                    Typed{"W1AW", " 20 m ", "CW ", "5", "01:02:00", sunday},
                    Typed{"W1AW", " 40 m ", "CW ", "5", "01:03:00", sunday},
                    Typed{"5B4AA", " 20 m ", "CW ", "20", "01:04:00"}})
        ASSERT_TRUE(Save(CQContest(), t, 1).Stored());
    DXGridResult r = Grid(CQContest(), " 20 m ", "CW ");
    ASSERT_EQ(4u, r.cells.size());
    std::rotate(r.cells.begin(), r.cells.begin() + 1, r.cells.end());
    const wxString text = DXCellText(ContestCode::CQ, r.cells[0], Chars);
    EXPECT_TRUE(text.StartsWith("*  ZL1ABC   ")) << text;
    EXPECT_TRUE(text.EndsWith(" +01:00       30       32 *")) << text;
    EXPECT_EQ(70u + 26u, text.length());
    EXPECT_EQ("*  ", r.cells[0].lead.ToStdString());
    EXPECT_EQ("+01:00", r.cells[0].when.ToStdString());   // a Sunday
    EXPECT_EQ(DXShade::RedWhite, r.cells[1].shade);
    EXPECT_EQ(DXShade::Cyan, r.cells[2].shade);
    // the Saturday contact came first in time order (rotated to the end above)
    EXPECT_EQ("?  ", r.cells[3].lead.ToStdString());
    EXPECT_EQ("  01:04", r.cells[3].when.ToStdString());
    EXPECT_EQ(5, r.qsoScope);
    // zones 32/20, 5/20, 5/40, 20/20; countries NZ/20, US/20, US/40; points 1+3+3+0
    EXPECT_EQ(4, r.zonesScope);
    EXPECT_EQ(3, r.countriesScope);
    EXPECT_EQ(7, r.pointsScope);
    EXPECT_EQ(49, r.score);
    EXPECT_EQ(4, r.bands[3].qso);
    EXPECT_EQ(1, r.bands[2].countries);
    const DXScoreTexts t = DXScoreText(ContestCode::CQ, in_, r);
    EXPECT_EQ("Zone      Ctry\n     4         3", t.mult.ToStdString());
    EXPECT_EQ("          Score:\n            49", t.score.ToStdString());
    const DXSummary s = DXSummaryText(ContestCode::CQ, in_, r, Chars);
    ASSERT_EQ(6u, s.lines.size());
    EXPECT_TRUE(s.lines[3].current);
    EXPECT_EQ('>', s.lines[3].text[0]);

    // a single-band category counts the band only and names it
    setup_.catgName = "Single Op";
    const DXGridResult band = Grid(CQContest(), " 40 m ", "CW ");
    EXPECT_EQ(1, band.qsoScope);
    EXPECT_EQ(" 40 m  Score:\n             6", DXScoreText(ContestCode::CQ, in_, band).score.ToStdString());
}

TEST_F(DXGridTest, TypedCallTurnsRedForADuplicateAndYellowForTheOwnCall)
{
    ASSERT_TRUE(Save(CQContest(), {"ZL1ABC/P", " 20 m ", "CW ", "32", "01:00:00"}).Stored());
    ASSERT_TRUE(Save(CQContest(), {"ZL1ABCD", " 20 m ", "CW ", "32", "01:01:00"}).Stored());
    const DXGridResult dup = Grid(CQContest(), " 20 m ", "CW ", "ZL1ABC");
    EXPECT_TRUE(dup.duplicate);
    EXPECT_EQ(5, dup.entryCode);
    EXPECT_EQ(2u, dup.cells.size());   // base calls beginning with the typed one
    EXPECT_FALSE(Grid(CQContest(), " 40 m ", "CW ", "ZL1ABC").duplicate);
    const DXGridResult own = Grid(CQContest(), " 20 m ", "CW ", "VK3TDX/P");
    EXPECT_TRUE(own.warning);
    EXPECT_EQ(6, own.entryCode);
    EXPECT_EQ(1, Grid(CQContest(), " 20 m ", "CW ", "W1AW").entryCode);
    EXPECT_EQ(2, Grid(CQContest(), " 20 m ", "SSB", "W1AW").entryCode);
}

// A call typed on a band the contest does not count (the radio followed onto
// 2 m): yellow, as the save will store it "I", and no new multiplier.
TEST_F(DXGridTest, ATypedCallOnABandTheContestDoesNotCountIsYellow)
{
    const DXGridResult cq = Grid(CQContest(), "  2 m ", "CW ", "W1AW");
    EXPECT_TRUE(cq.warning);
    EXPECT_EQ(6, cq.entryCode);
    EXPECT_FALSE(Grid(CQContest(), " 20 m ", "CW ", "W1AW").warning);
    const DXGridResult cx = Grid(CXContest(), "  2 m ", "CW ", "VK30AB");
    EXPECT_TRUE(cx.warning);
    EXPECT_EQ("", cx.status1.ToStdString());
    const DXGridResult od = Grid(ODContest(), "  2 m ", "CW ", "ZL1ABC");
    EXPECT_TRUE(od.warning);
    EXPECT_EQ("", od.status1.ToStdString());
}

TEST_F(DXGridTest, NewMultiplierGoesOnceThePrefixIsStored)
{
    EXPECT_EQ("New MULTIPLIER", Grid(CXContest(), " 20 m ", "CW ", "VK30AB").status1.ToStdString());
    ASSERT_TRUE(Save(CXContest(), {"VK30AB", " 20 m ", "CW ", "1", "02:00:00"}).Stored());
    EXPECT_EQ("", Grid(CXContest(), " 40 m ", "CW ", "VK30XY").status1.ToStdString());
    // the whole key: VK3 after VK30 is new
    EXPECT_EQ("New MULTIPLIER", Grid(CXContest(), " 20 m ", "CW ", "VK3ABC").status1.ToStdString());
    EXPECT_EQ("", Grid(CXContest(), " 20 m ", "CW ", "DL/ZL1ABC").status1.ToStdString());
    // Oceania DX: per band
    ASSERT_TRUE(Save(ODContest(), {"ZL1ABC", " 20 m ", "CW ", "1", "02:01:00"}).Stored());
    EXPECT_EQ("", Grid(ODContest(), " 20 m ", "CW ", "ZL1XYZ").status1.ToStdString());
    EXPECT_EQ("New MULTIPLIER", Grid(ODContest(), " 40 m ", "CW ", "ZL1XYZ").status1.ToStdString());
}

TEST_F(DXGridTest, OceaniaWarnsOfContactsThatScoreNothing)
{
    Station("W1XX", "United States", "NA");
    const DXGridResult eu = Grid(ODContest(), " 20 m ", "CW ", "DL1ABC");
    EXPECT_TRUE(eu.warning);
    EXPECT_EQ("WARNIBG: Non Oceania contact - no points!", eu.status1.ToStdString());
    EXPECT_FALSE(Grid(ODContest(), " 20 m ", "CW ", "ZL1ABC").warning);
    // with the summary: invalid column and contacts per multiplier
    ASSERT_TRUE(Save(ODContest(), {"ZL1ABC", " 20 m ", "CW ", "1", "02:00:00"}).Stored());
    ASSERT_TRUE(Save(ODContest(), {"DL1ABC", " 20 m ", "CW ", "2", "02:01:00"}).Stored());
    setup_.catgName = "All Bands";
    const DXGridResult r = Grid(ODContest(), " 20 m ", "CW ");
    EXPECT_EQ(1, r.bands[3].invalid);
    EXPECT_EQ(DXShade::Yellow, r.cells[1].shade);
    EXPECT_EQ("\n   QSOs/Mult:       2.0", DXSummaryText(ContestCode::OD, in_, r, Chars).footer.ToStdString());
}

TEST_F(DXGridTest, JapanWarnsOfTheSameSideAndIaruRedOnlyInTheSameMode)
{
    Station("JA1XYZ", "Japan", "As");
    SetOwnInJA(true);
    EXPECT_TRUE(Grid(JAContest(), " 20 m ", "CW ", "JA2ABC", 1).warning);
    EXPECT_FALSE(Grid(JAContest(), " 20 m ", "CW ", "W1AW", 1).warning);

    Station("VK3TDX", "Australia", "Oc");
    SetIaruExch("55");
    ASSERT_TRUE(Save(IAContest(), {"ZL1ABC", " 20 m ", "CW ", "60", "12:00:00"}, 2).Stored());
    EXPECT_TRUE(Grid(IAContest(), " 20 m ", "CW ", "ZL1ABC", 2).duplicate);
    EXPECT_FALSE(Grid(IAContest(), " 20 m ", "SSB", "ZL1ABC", 2).duplicate);
    const DXGridResult r = Grid(IAContest(), " 20 m ", "CW ");
    EXPECT_EQ(1, r.bands[3].cw);
    EXPECT_EQ(3, r.score);
}

}  // namespace

// ---- The hourly statistics ----

#include "contests/dx/dx_stats.h"

namespace {

TEST_F(DXGridTest, HourlyCollectorCountsValidContactsAndTheirMarks)
{
    SetExchNmb(30);
    const char* sunday = "20261129";
    for (Typed t : {Typed{"ZL1ABC", " 20 m ", "CW ", "32", "01:00:00"},     // 1 pt, zone + country
                    Typed{"ZL1ABC", " 20 m ", "CW ", "32", "01:30:00"},     // duplicate
                    Typed{"5B4AA", " 40 m ", "CW ", "20", "01:40:00"},      // 0 pt, zone, "U" not counted
                    Typed{"W1AW", " 20 m ", "CW ", "5", "13:30:00", sunday}})   // 3 pts, zone + country
        ASSERT_TRUE(Save(CQContest(), t, 1).Stored());
    const DXHourly all = CollectDXHourly(ContestCode::CQ, DbPath, "All");
    EXPECT_EQ(0, all.actFirst);
    EXPECT_EQ(48, all.actLast);
    EXPECT_EQ(2, all.slots[1].nQso);
    EXPECT_EQ(3, all.slots[1].nMult);
    EXPECT_EQ(3 * 1, all.slots[1].score);
    EXPECT_EQ(1, all.slots[37].nQso);
    EXPECT_EQ(5 * 4, all.slots[37].score);
    const DXHourly band = CollectDXHourly(ContestCode::CQ, DbPath, " 20 m ");
    EXPECT_EQ(1, band.slots[1].nQso);
    EXPECT_EQ(2 * 1, band.slots[1].points);
    EXPECT_EQ(3 * 1, band.slots[1].score);
    EXPECT_EQ(4 * 4, band.slots[37].points);

    const DXHourly ja = CollectDXHourly(ContestCode::JA, DbPath, "All");
    EXPECT_EQ(7, ja.actFirst);
    EXPECT_EQ(37, ja.actLast);
    const DXHourly ia = CollectDXHourly(ContestCode::IA, DbPath, "All");
    EXPECT_EQ(12, ia.actFirst);
    EXPECT_EQ(2, ia.slots[1].nMult);   // IARU HF: only nPref on the chosen band
    EXPECT_EQ(8, CollectDXHourly(ContestCode::OD, DbPath, "All").actFirst);
}

}  // namespace

// A cell's numbers and Sunday mark straight from the record's bytes, as
// printf writes the number in at least two digits (four for the contests
// with serials), for dates that change from cell to cell.
TEST(DXCellFields, NumbersAsPrintfWritesThemAndSundaysByEachCellsOwnDate)
{
    struct Case {
        const char* field;   // as the record holds it (6 bytes at most)
        const char* date;
        long value;          // the number the field reads as
        bool sunday;
    };
    const Case cases[] = {
        {"5", "20261129", 5, true},      {"05", "20261128", 5, false}, {"0", "20261129", 0, true},
        {"", "20261129", 0, true},       {"123", "20261130", 123, false}, {"  7", "20261129", 7, true},
        {"-3", "20261128", -3, false},   {"12345", "20261128", 12345, false}, {"-12345", "20261129", -12345, true},
        {"abc", "", 0, false},           {"40", "20261206", 40, true},
    };
    for (const Case& c : cases) {
        LogRecord rec;
        std::memset(&rec, ' ', sizeof rec);
        std::memcpy(rec.nmbSent, c.field, std::strlen(c.field));
        std::memcpy(rec.nmbRcvd, c.field, std::strlen(c.field));
        std::memcpy(rec.zDate, c.date, std::strlen(c.date));
        std::memcpy(rec.zTime, "01:02:03 ", 9);
        std::memcpy(rec.callSign, "W1AW", 4);
        const DXShownRow row = DXShownRowOf(rec, 1);
        DXGridInput in;
        for (const auto& [code, format] : {std::pair{ContestCode::CQ, "%.02ld"}, std::pair{ContestCode::CX, "%.04ld"}}) {
            SCOPED_TRACE(std::string("field '") + c.field + "' date " + c.date + " " + format);
            const DXCell cell = DXCellAt(code, in, row);
            EXPECT_EQ(wxString::Format(format, c.value), cell.sent);
            EXPECT_EQ(wxString::Format(format, c.value), cell.rcvd);
            EXPECT_EQ(c.sunday ? "+01:02" : "  01:02", cell.when);
        }
    }
}

// Cells and texts made into the same objects one after another, across
// contests whose cells hold different parts (a trailing mark or none, four
// digits or two, a country mark), are those made afresh: nothing of the
// cell before stays.
TEST(DXCellFields, ACellMadeIntoAnEarlierOneHoldsNothingOfIt)
{
    const TextMeasure chars = [](const wxString& s) { return int(s.length()); };
    struct Record {
        const char* call;
        const char* sent;
        const char* status;
        const char* nPref;
        const char* nCtry;
    };
    const Record records[] = {{"ZL1ABC/MM", "  7", "", "ZL", "Y"}, {"W1AW", "123", "D", "", ""},
                              {"OH0/DL1ABC/P", "", "", "OH0", "U"}, {"5B4AA", "-3", "I", "", "Y"}};
    const ContestCode codes[] = {ContestCode::CQ, ContestCode::AA, ContestCode::CX, ContestCode::OD,
                                 ContestCode::IA, ContestCode::SP, ContestCode::JA};
    DXCell cell;
    wxString text;
    for (const ContestCode code : codes)
        for (const Record& r : records) {
            LogRecord rec;
            std::memset(&rec, ' ', sizeof rec);
            const auto put = [](char* field, const char* value) { std::memcpy(field, value, std::strlen(value)); };
            put(rec.callSign, r.call);
            put(rec.baseSign, r.call);
            put(rec.nmbSent, r.sent);
            put(rec.nmbRcvd, r.sent);
            put(rec.Status, r.status);
            put(rec.nPref, r.nPref);
            put(rec.nCtry, r.nCtry);
            put(rec.zDate, "20261129");
            put(rec.zTime, "01:02:03");
            put(rec.Mode, "CW ");
            const DXShownRow row = DXShownRowOf(rec, 3);
            DXGridInput in;
            in.dxccReady = true;
            SCOPED_TRACE(testing::Message() << "contest " << int(code) << " " << r.call);
            const DXCell fresh = DXCellAt(code, in, row);
            DXCellInto(code, in, row, cell);
            EXPECT_EQ(fresh.lead, cell.lead);
            EXPECT_EQ(fresh.call, cell.call);
            EXPECT_EQ(fresh.when, cell.when);
            EXPECT_EQ(fresh.sent, cell.sent);
            EXPECT_EQ(fresh.rcvd, cell.rcvd);
            EXPECT_EQ(fresh.trail, cell.trail);
            EXPECT_EQ(fresh.shade, cell.shade);
            DXCellTextInto(code, cell, chars, text);
            EXPECT_EQ(DXCellText(code, fresh, chars), text);
            ARCellTextInto(cell, chars, text);
            EXPECT_EQ(ARCellText(fresh, chars), text);
        }
}
