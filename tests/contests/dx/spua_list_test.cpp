// The Polish DX and Russian DX whole-log lists on logs stored by the saves:
// points on every row, marks on valid rows, the status colours, the Russian
// Antarctic country shown as "Antarctica", and the claimed score.
#include <string>

#include <gtest/gtest.h>

#include "contests/dx/sp_rules.h"
#include "contests/dx/ua_rules.h"
#include "spua_testkit.h"
#include "views/viewlist_rules.h"

using namespace dxtest;

namespace {

class SPUAListTest : public SPUALogTest {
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
    // A numeric cell as stored, its leading blanks dropped.
    static std::string Number(const ViewListModel& m, int row, int col)
    {
        wxString t = m.Cell(row, col).text;
        return t.Trim(false).ToStdString();
    }
};

TEST_F(SPUAListTest, PolishDXColumnsColoursAndScore)
{
    Station("DL1ABC", "Germany", "Eu");
    for (const Typed& t : {Typed{"SP9ABC", " 20 m ", "CW ", "599B", "15:00:00"},
                           Typed{"SP9ABC", " 20 m ", "CW ", "599B", "15:01:00"},   // D
                           Typed{"DL2ZZZ", " 20 m ", "CW ", "599", "15:02:00"},    // I
                           Typed{"SP7AAA", " 20 m ", "CW ", "599X", "15:03:00"},   // i
                           Typed{"SP6AAA", " 40 m ", "SSB", "59C", "15:04:00"}})
        ASSERT_TRUE(SaveAt(SPContest(), t).Stored());
    const ViewListModel m = Fill(ContestCode::SP);
    ASSERT_EQ(5, m.RowCount());
    ASSERT_EQ(11, m.ColCount());
    EXPECT_EQ("New\nProvince", std::string(m.desc->columns[8].label));
    EXPECT_EQ("3", Number(m, 0, 7));
    EXPECT_EQ("B", Cell(m, 0, 8));
    EXPECT_EQ(ViewBack::Red, m.Cell(1, 6).back);
    EXPECT_EQ(ViewBack::None, m.Cell(1, 7).back);
    struct {
        int row, col;
        ViewBack back;
    } colours[] = {
        {2, 4, ViewBack::Yellow}, {2, 6, ViewBack::None},                             // "I": the call
        {3, 6, ViewBack::Yellow}, {3, 8, ViewBack::Yellow}, {3, 4, ViewBack::None},   // "i": exchange, province
        {4, 0, ViewBack::None},
    };
    for (const auto& c : colours)
        EXPECT_EQ(c.back, m.Cell(c.row, c.col).back) << c.row << "," << c.col;
    EXPECT_EQ("", Cell(m, 3, 8));
    ASSERT_TRUE(m.score);
    EXPECT_EQ(2 * 6, *m.score);   // provinces B/20, C/40; points 3 + 3
    EXPECT_EQ(1 * 3, *Fill(ContestCode::SP, "Ph").score);
}

TEST_F(SPUAListTest, RussianDXAntarcticaAndInvalidExchange)
{
    Station("DL1ABC", "Germany", "Eu");
    for (const Typed& t : {Typed{"RI1ANA", " 20 m ", "CW ", "599AN", "12:00:00"},
                           Typed{"UA3ABC", " 20 m ", "CW ", "599XX", "12:01:00"},   // I
                           Typed{"G3ABC", " 20 m ", "CW ", "599001", "12:02:00"},
                           Typed{"XX1XX", " 20 m ", "CW ", "599002", "12:03:00"}})   // U
        ASSERT_TRUE(SaveAt(UAContest(), t).Stored());
    const ViewListModel m = Fill(ContestCode::UA);
    ASSERT_EQ(4, m.RowCount());
    EXPECT_EQ("Antarctica", Cell(m, 0, 9));
    EXPECT_EQ("AN", Cell(m, 0, 8));
    EXPECT_EQ("10", Number(m, 0, 7));
    EXPECT_EQ(ViewBack::Yellow, m.Cell(1, 6).back);
    EXPECT_EQ(ViewBack::Yellow, m.Cell(1, 8).back);
    EXPECT_EQ(ViewBack::None, m.Cell(1, 4).back);
    EXPECT_EQ("England", Cell(m, 2, 9));
    EXPECT_EQ("? ? ?", Cell(m, 3, 9));
    EXPECT_EQ("0", Number(m, 3, 7));
    ASSERT_TRUE(m.score);
    EXPECT_EQ(3 * 13, *m.score);   // oblast AN, countries Russia [Antarctic] and England; 10 + 3 + 0
}

}  // namespace
