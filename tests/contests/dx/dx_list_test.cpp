// The whole-log view lists of the DX contests on logs stored by their saves:
// columns, marks, colours and the claimed score, by tables.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "contests/dx/cq_rules.h"
#include "contests/dx/cx_rules.h"
#include "contests/dx/ia_rules.h"
#include "contests/dx/ja_rules.h"
#include "contests/dx/od_rules.h"
#include "dx_testkit.h"
#include "views/viewlist_rules.h"

using namespace dxtest;

namespace {

class DXListTest : public DXLogTest {
protected:
    ViewListModel Fill(ContestCode code, const char* modes = "All")
    {
        ViewListRequest req;
        req.folder = DbPath;
        req.code = code;
        req.modeChoice = modes;
        return FillViewList(req);
    }
    static std::string Cell(const ViewListModel& m, int row, int col)
    {
        return m.Cell(row, col).text.ToStdString();
    }
};

TEST_F(DXListTest, CQWorldWideMarksColoursAndScore)
{
    SetExchNmb(30);
    for (Typed t : {Typed{"ZL1ABC", " 20 m ", "CW ", "32", "01:00:00"}, Typed{"ZL1ABC", " 20 m ", "CW ", "32", "01:01:00"},
                    Typed{"VK3TDX", " 20 m ", "CW ", "30", "01:02:00"}, Typed{"W1AW", " 40 m ", "SSB", "5", "01:03:00"},
                    Typed{"5B4AA", " 40 m ", "CW ", "20", "01:04:00"}})
        ASSERT_TRUE(Save(CQContest(), t, 1).Stored());
    const ViewListModel m = Fill(ContestCode::CQ);
    ASSERT_EQ(5, m.RowCount());
    ASSERT_EQ(11, m.ColCount());
    EXPECT_EQ("2026-11-28", Cell(m, 0, 0));
    EXPECT_EQ("32", Cell(m, 0, 8));
    EXPECT_EQ("New Zealand", Cell(m, 0, 9));
    EXPECT_EQ(ViewBack::Red, m.Cell(1, 0).back);           // the duplicate
    EXPECT_EQ(ViewBack::Yellow, m.Cell(2, 4).back);        // the own call: invalid
    EXPECT_EQ(ViewBack::None, m.Cell(2, 0).back);
    EXPECT_EQ("", Cell(m, 2, 7));
    EXPECT_EQ("? ? ?", Cell(m, 4, 9));
    EXPECT_EQ(ViewBack::Yellow, m.Cell(4, 7).back);        // no country
    // zones 32/20, 05/40, 20/40; countries NZ/20, US/40; points 1 + 3 + 0 (a duplicate stores none)
    ASSERT_TRUE(m.score);
    EXPECT_EQ(5 * 4, *m.score);
    // a mode filter lists and scores that mode's contacts only: W1AW on SSB
    const ViewListModel phone = Fill(ContestCode::CQ, "Ph");
    ASSERT_EQ(1, phone.RowCount());
    EXPECT_EQ(2 * 3, *phone.score);
    EXPECT_EQ(5 * 4, ViewClaimedScore(ContestCode::CQ, DbPath).value_or(-1));
}

TEST_F(DXListTest, WpxIaruOceaniaAndJapanScores)
{
    struct Case {
        const DXContest& (*row)();
        ContestCode code;
        std::vector<Typed> typed;
        long score;
        int kind;
    };
    const std::vector<Case> cases = {
        // WPX: ZL1 1 pt, W1 3, ZL1ABC dup (0); prefixes 2
        {CXContest, ContestCode::CX,
         {{"ZL1ABC", " 20 m ", "CW ", "1", "01:00:00"}, {"W1AW", " 20 m ", "CW ", "2", "01:01:00"},
          {"ZL1ABC", " 20 m ", "CW ", "3", "01:02:00"}}, 2 * 4, 0},
        // IARU: 3 + 5 + 3 (other mode), zones 60/20, 08/20
        {IAContest, ContestCode::IA,
         {{"ZL1ABC", " 20 m ", "CW ", "60", "01:00:00"}, {"W1AW", " 20 m ", "CW ", "8", "01:01:00"},
          {"ZL1ABC", " 20 m ", "SSB", "5960", "01:02:00"}}, 2 * 11, 2},
        // Oceania: 1 + 20, prefixes ZL1/20, W1/160; the own call counts nothing
        {ODContest, ContestCode::OD,
         {{"ZL1ABC", " 20 m ", "CW ", "1", "01:00:00"}, {"W1AW", "160 m ", "CW ", "2", "01:01:00"},
          {"VK3TDX", " 20 m ", "CW ", "3", "01:02:00"}}, 2 * 21, 0},
        // Japan from outside: prefectures 13/15, 13/10; points 1 + 2
        {JAContest, ContestCode::JA,
         {{"JA1ABC", " 15 m ", "CW ", "13", "01:00:00"}, {"JA2ABC", " 10 m ", "CW ", "13", "01:01:00"},
          {"W1AW", " 10 m ", "CW ", "13", "01:02:00"}}, 2 * 3, 0},
    };
    SetIaruExch("55");
    for (const Case& c : cases) {
        SCOPED_TRACE(IndexOf(c.code));
        CloseLogDB();
        LogDbFolder.clear();
        for (const auto& f : std::filesystem::directory_iterator(folder_.path()))
            std::filesystem::remove(f.path());
        for (const Typed& t : c.typed)
            ASSERT_TRUE(Save(c.row(), t, c.kind).Stored());
        const ViewListModel m = Fill(c.code);
        ASSERT_EQ(3, m.RowCount());
        ASSERT_TRUE(m.score);
        EXPECT_EQ(c.score, *m.score);
        EXPECT_EQ(c.score, ViewClaimedScore(c.code, DbPath).value_or(-1));
    }
}

}  // namespace
