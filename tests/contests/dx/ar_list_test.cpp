// The whole-log view lists of ARRL International DX (both sides) and ARRL
// 10-Meter on logs stored by their saves: the multiplier column by side,
// the colours of repeats and invalid rows, and the claimed score.
#include <string>

#include <gtest/gtest.h>

#include "contests/dx/a1_rules.h"
#include "contests/dx/ar_rules.h"
#include "ar_testkit.h"
#include "views/viewlist_rules.h"

using namespace dxtest;

namespace {

// Saves typed contacts and checks the list model that FillViewList builds from the log folder.
// Fill passes the contest, the mode choice and the station's side, so a test must call Station and
// Side before it saves or fills. The side decides whether International DX lists states or
// countries as its multipliers. Cell strips the padding from a cell's text so that only its
// content is compared.
class ARListTest : public ARLogTest {
protected:
    ViewListModel Fill(ContestCode code, const char* modes = "All")
    {
        ViewListRequest req;
        req.folder = DbPath;
        req.code = code;
        req.modeChoice = modes;
        req.arrlLocn = setup_.arrlLocn;
        return FillViewList(req);
    }
    static std::string Cell(const ViewListModel& m, int row, int col)
    {
        wxString t = m.Cell(row, col).text;
        return t.Trim(true).Trim(false).ToStdString();
    }
};

// A repeat is red and an invalid row yellow; neither shows a multiplier, though the invalid one
// was stored with its XX.
TEST_F(ARListTest, InternationalDXOutsideListsStatesAndEveryRowsPoints)
{
    Station("DL9XX", "Germany", "EU");
    Side(0, "", 100);
    for (Typed t : {Typed{"W1AW", " 20 m ", "CW ", "599NY", "01:00:00"}, Typed{"W1AW", " 20 m ", "CW ", "599NY", "01:01:00"},
                    Typed{"W2AB", " 20 m ", "CW ", "599XX", "01:02:00"}, Typed{"VE3AB", " 40 m ", "SSB", "59ON", "01:03:00"}})
        ASSERT_TRUE(Save(ARContest(), t).Stored());
    const ViewListModel m = Fill(ContestCode::AR);
    ASSERT_EQ(4, m.RowCount());
    ASSERT_EQ(10, m.ColCount());
    EXPECT_STREQ("New\nState/Prov", m.desc->columns[8].label);
    EXPECT_EQ("NY", Cell(m, 0, 8));
    EXPECT_EQ("3", Cell(m, 0, 7));
    EXPECT_EQ(ViewBack::Red, m.Cell(1, 0).back);
    EXPECT_EQ(ViewBack::Yellow, m.Cell(2, 0).back);
    EXPECT_EQ("", Cell(m, 2, 8));
    EXPECT_EQ("ON", Cell(m, 3, 8));
    ASSERT_TRUE(m.score);
    EXPECT_EQ(2 * 6, *m.score);   // NY, ON; 3 + 3 points (repeat and invalid rows store none)
    // The phone choice leaves only VE3AB on 40 m: one province times 3 points.
    EXPECT_EQ(1 * 3, *Fill(ContestCode::AR, "Ph").score);
}

// The same column now lists countries. Z21AA shows question marks, and VE3AB is invalid because
// Canada is on the station's own side.
TEST_F(ARListTest, InternationalDXFromTheUSAListsCountries)
{
    Station("W1XX", "United States", "NA");
    Side(1, "CT", 100);
    for (Typed t : {Typed{"DL1ABC", " 20 m ", "CW ", "599100", "01:00:00"}, Typed{"Z21AA", " 20 m ", "CW ", "599100", "01:01:00"},
                    Typed{"VE3AB", " 20 m ", "CW ", "599ON", "01:02:00"}})
        ASSERT_TRUE(Save(ARContest(), t).Stored());
    const ViewListModel m = Fill(ContestCode::AR);
    ASSERT_EQ(3, m.RowCount());
    EXPECT_STREQ("New\nCountry", m.desc->columns[8].label);
    EXPECT_EQ("Germany", Cell(m, 0, 8));
    EXPECT_EQ("? ? ?", Cell(m, 1, 8));
    EXPECT_EQ("", Cell(m, 2, 8));
    EXPECT_EQ(ViewBack::Yellow, m.Cell(2, 0).back);
    // Only Germany counts: the unknown country adds neither points nor a multiplier.
    EXPECT_EQ(1 * 3, *m.score);
}

// States and countries both multiply here, so each has its own column, 8 and 9, and the list is
// one column wider than that of International DX.
TEST_F(ARListTest, TenMetreStatesCountriesAndColours)
{
    Station("DL9XX", "Germany", "EU");
    Side(0, "", 100);
    for (Typed t : {Typed{"W1AW", " 10 m ", "CW ", "599NY", "01:00:00"}, Typed{"W1AW", " 10 m ", "CW ", "599NY", "01:01:00"},
                    Typed{"DL1ABC", " 10 m ", "SSB", "59001", "01:02:00"}, Typed{"KL7XX", " 10 m ", "CW ", "599WA", "01:03:00"},
                    Typed{"Z21AA", " 10 m ", "CW ", "599002", "01:04:00"}})
        ASSERT_TRUE(Save(A1Contest(), t).Stored());
    const ViewListModel m = Fill(ContestCode::A1);
    ASSERT_EQ(5, m.RowCount());
    ASSERT_EQ(11, m.ColCount());
    EXPECT_EQ("NY", Cell(m, 0, 8));
    EXPECT_EQ("4", Cell(m, 0, 7));
    EXPECT_EQ(ViewBack::Red, m.Cell(1, 5).back);
    EXPECT_EQ(ViewBack::None, m.Cell(1, 6).back);    // the repeat's received exchange keeps its colours
    EXPECT_EQ("", Cell(m, 1, 7));
    EXPECT_EQ("Germany", Cell(m, 2, 9));
    // An invalid row is coloured at the received exchange only, not across the row as in
    // International DX.
    EXPECT_EQ(ViewBack::Yellow, m.Cell(3, 6).back);
    EXPECT_EQ(ViewBack::None, m.Cell(3, 0).back);
    EXPECT_EQ("? ? ?", Cell(m, 4, 9));
    // NY and Germany are the 2 multipliers; the points are 4 for CW and 2 for SSB, giving 12.
    EXPECT_EQ(2 * (4 + 2), *m.score);   // the unknown country earns nothing
}

}  // namespace
