// The All Asian DX grid computed without drawing, on logs stored by the
// saves: the cells and marks of the band, the band lines (duplicates left
// out), the scope of the score texts by category and operator count, and the
// verdict on a typed call (yellow and a warning when it counts nothing, red
// for a duplicate, and what the save then stores).
#include <string>

#include <gtest/gtest.h>

#include "aa_testkit.h"
#include "contests/dx/dx_grid.h"

using namespace dxtest;

namespace {

const TextMeasure Chars = [](const wxString& s) { return int(s.length()); };

class AAGridTest : public AALogTest {
protected:
    DXGridResult Grid(const char* band, const char* mode, const char* call = "")
    {
        in_.folder = DbPath;
        in_.band = band;
        in_.mode = mode;
        in_.call = call;
        in_.ctryText = DXLookupCountry(*dxcc_, call, 0);
        in_.setup = setup_;
        DXGridResult r = ComputeDXGrid(AAContest(), in_);
        CloseLogDB();
        return r;
    }
    void SaveAll(std::initializer_list<Typed> typed)
    {
        for (const Typed& t : typed)
            ASSERT_TRUE(Save(AAContest(), t).Stored()) << t.call;
    }
    DXGridInput Input(const char* band, const char* mode) const
    {
        DXGridInput i = in_;
        i.band = band;
        i.mode = mode;
        return i;
    }
    DXGridInput in_;
};

TEST_F(AAGridTest, AsianStationsCellsBandLinesAndScore)
{
    setup_.catgName = "Single-Op/All Bands";
    SaveAll({{"G4ABC", "160 m ", "CW ", "45", "01:00:00"},            // 9 pts, England
             {"BY1AA", " 20 m ", "CW ", "7", "01:01:00"},             // 1, China
             {"BY1AA", " 20 m ", "CW ", "7", "01:02:00"},             // duplicate
             {"JA2ABC", " 20 m ", "CW ", "50", "01:03:00"},           // own country: invalid
             {"5B4AA", " 20 m ", "CW ", "20", "01:04:00"},            // not known: "U", 0
             {"W1AW", "  6 m ", "CW ", "33", "01:05:00"}});           // off the contest's bands: invalid
    DXGridResult r = Grid(" 20 m ", "CW ");
    ASSERT_EQ(4u, r.cells.size());
    const wxString text = DXCellText(ContestCode::AA, r.cells[0], Chars);
    EXPECT_EQ("*  BY1AA     " "  01:01" "       45" "       07", text.ToStdString());
    EXPECT_EQ("   ", r.cells[1].lead.ToStdString());   // the duplicate
    EXPECT_EQ(DXShade::RedWhite, r.cells[1].shade);
    EXPECT_EQ("   ", r.cells[2].lead.ToStdString());
    EXPECT_EQ(DXShade::Yellow, r.cells[2].shade);
    EXPECT_EQ("?  ", r.cells[3].lead.ToStdString());
    EXPECT_EQ(DXShade::Cyan, r.cells[3].shade);

    EXPECT_EQ(6, r.qsoScope);             // every contact, the duplicate too
    EXPECT_EQ(2, r.multsScope);           // England 160, China 20; nothing for 6 m
    EXPECT_EQ(9 + 1 + 0, r.pointsScope);
    EXPECT_EQ(20, r.score);               // the entry file's score
    EXPECT_EQ(2, r.bands[3].qso);         // 20 m as the entry file claims it: no duplicate, no invalid
    EXPECT_EQ(1, r.bands[3].points);
    EXPECT_EQ(1, r.bands[3].mults);
    EXPECT_EQ(1, r.bands[0].qso);
    EXPECT_EQ(9, r.bands[0].points);

    const DXSummary s = DXSummaryText(ContestCode::AA, in_, r, Chars);
    EXPECT_EQ("Band       QSO    Pnts   Mults", s.header.ToStdString());
    ASSERT_EQ(6u, s.lines.size());        // CW: from 160 m
    EXPECT_TRUE(s.lines[3].current);
    EXPECT_EQ('>', s.lines[3].text[0]);
    EXPECT_EQ(std::string(39, ' ') + "160 m " + std::string(26, ' ') + "   1" + std::string(31, ' ') +
                  "   9" + std::string(21, ' ') + "   1\n",
              s.lines[0].text.ToStdString());
    const DXScoreTexts t = DXScoreText(ContestCode::AA, in_, r);
    EXPECT_EQ("QSOs:\n     6", t.qsoPts.ToStdString());
    EXPECT_EQ("Pnts:    Mlts:\n  10         2", t.mult.ToStdString());
    EXPECT_EQ("          Score:\n            20", t.score.ToStdString());

    // A phone log's summary starts at 80 m.
    EXPECT_EQ(5u, DXSummaryText(ContestCode::AA, Input(" 20 m ", "SSB"), r, Chars).lines.size());
}

TEST_F(AAGridTest, ScopeFollowsTheCategoryAndTheOperatorCount)
{
    SaveAll({{"G4ABC", "160 m ", "CW ", "45", "01:00:00"}, {"BY1AA", " 20 m ", "CW ", "7", "01:01:00"},
             {"HL1AA", " 20 m ", "CW ", "7", "01:02:00"}});
    struct Row {
        const char* catg;
        bool multiOp;
        int qsos, points, mults;
        const char* score;
    };
    for (const Row& row : {Row{"Single-Op/All Bands", false, 3, 11, 3, "          Score:\n            33"},
                           Row{"Single-Op/Slctd Band", false, 2, 2, 2, " 20 m  Score:\n             4"},
                           // a multi-operator entry counts its band only, whatever the category says
                           Row{"Single-Op/All Bands", true, 2, 2, 2, "          Score:\n             4"}}) {
        SCOPED_TRACE(row.catg + std::string(row.multiOp ? " multi" : ""));
        setup_.catgName = row.catg;
        setup_.multiOp = row.multiOp;
        const DXGridResult r = Grid(" 20 m ", "CW ");
        EXPECT_EQ(row.qsos, r.qsoScope);
        EXPECT_EQ(row.points, r.pointsScope);
        EXPECT_EQ(row.mults, r.multsScope);
        EXPECT_EQ(row.score, DXScoreText(ContestCode::AA, in_, r).score.ToStdString());
    }
}

TEST_F(AAGridTest, TypedCallVerdictIsWhatTheSaveStores)
{
    SaveAll({{"BY1AA", " 20 m ", "CW ", "7", "01:00:00"}});
    struct Row {
        bool inAsia;
        const char* call;
        int entryCode;
        const char* status1;
        const char* stored;   // the Status the save gives the call now
    };
    const char* const own = "WARNING: Own country - no points!";
    const char* const non = "WARNING: Non=Asian contact - no points!";
    // Each typed call is then saved into the same log; no row's contact is
    // an earlier valid contact of a later row.
    for (const Row& row : std::vector<Row>{
             {false, "BY1AA", 5, "", "D"},
             {false, "G4ABC", 6, non, "I"},
             {false, "G4ABC/MM", 6, non, "I"},
             {false, "5B4AA", 1, "", "I"},    // no country: no warning, still not counted
             {true, "BY1AA/P", 5, "", "D"},
             {true, "BY1BB", 1, "", ""},
             {true, "JA2ABC", 6, own, "I"},
             {true, "JA1XYZ", 6, "", "I"},   // the own call: yellow, no message
             {true, "5B4AA", 1, "", ""},      // no country: no warning, stored "U"
         }) {
        SCOPED_TRACE(std::string(row.call) + (row.inAsia ? " asian" : " other"));
        if (row.inAsia)
            InAsia();
        else
            OutsideAsia();
        const DXGridResult r = Grid(" 20 m ", "CW ", row.call);
        EXPECT_EQ(row.entryCode, r.entryCode);
        EXPECT_EQ(row.status1, r.status1.ToStdString());
        const SaveVerdict v = Save(AAContest(), {row.call, " 20 m ", "CW ", "33", "02:00:00"});
        ASSERT_TRUE(v.Stored());
        EXPECT_EQ(row.stored, T(v.record.Status));
    }
}

}  // namespace
