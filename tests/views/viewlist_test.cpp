// The whole-log view's list on real logs: filters, order, the date rule,
// cells and colours, the cursor, and the claimed score of each contest.
#include <string>
#include <vector>

#include "views/viewlist_rules.h"
#include "views/viewlog_testkit.h"

using namespace viewtest;

namespace {

class ViewList : public ViewLogTest {
protected:
    ViewListModel Fill(ContestCode code, const char* mode = "All", int order = 0, long sel = -1, int col = 0,
                       const char* ownCall = "")
    {
        ViewListRequest r;
        r.folder = folder();
        r.code = code;
        r.modeChoice = mode;
        r.orderSelection = order;
        r.selRecNo = sel;
        r.selCol = col;
        r.ownCall = ownCall;
        ViewListModel m = FillViewList(r);
        EXPECT_EQ(LogTable, nullptr);
        return m;
    }
    // The trimmed call signs of the rows, in row order.
    static std::vector<std::string> Calls(const ViewListModel& m, int callCol = 4)
    {
        std::vector<std::string> calls;
        for (int i = 0; i < m.RowCount(); ++i)
            calls.push_back(m.Cell(i, callCol).text.Strip(wxString::both).ToStdString());
        return calls;
    }
    using Calls_ = std::vector<std::string>;
};

// Remembrance Day: "CW" lists CW and digital contacts, "Ph" the others; the
// total counts only valid contacts and is the same under every filter.
TEST_F(ViewList, RDModeFilterKeepsTheTotal)
{
    MakeLog({
        Contact().Call("VK3CW").Mode("CW ").Points(2),
        Contact().Call("VK3DIG").Mode("DIG").Points(3),
        Contact().Call("VK3SSB").Mode("SSB").Points(5),
        Contact().Call("VK3FM").Mode("FM ").Points(7),
        Contact().Call("VK3DUP").Mode("SSB").Status("D").Points(11),
        Contact().Call("VK3INV").Mode("CW ").Status("I").Points(13),
        Contact().Call("VK3S").Mode("CW ").Status("S").Points(17),
    });
    struct Case {
        const char* mode;
        Calls_ calls;
    };
    const Case cases[] = {
        {"CW", {"VK3CW", "VK3DIG", "VK3INV", "VK3S"}},
        {"Ph", {"VK3SSB", "VK3FM", "VK3DUP"}},
        {"All", {"VK3CW", "VK3DIG", "VK3SSB", "VK3FM", "VK3DUP", "VK3INV", "VK3S"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        const ViewListModel m = Fill(ContestCode::RD, c.mode);
        EXPECT_EQ(Calls(m), c.calls);
        ASSERT_TRUE(m.score.has_value());
        EXPECT_EQ(*m.score, 2 + 3 + 5 + 7);
    }
    EXPECT_EQ(ViewClaimedScore(ContestCode::RD, folder()), 17);
}

// The date on the first row of a date, then on every 18th row of it; a new
// date always shows.
TEST_F(ViewList, DateRule)
{
    std::vector<Contact> log;
    for (int i = 0; i < 40; ++i)
        log.push_back(Contact().Call("VK3A" + std::to_string(100 + i)).Time("06:" + std::to_string(10 + i) + ":00"));
    log.push_back(Contact().Date("20260816").Time("01:00:00"));
    MakeLog(log);
    const ViewListModel m = Fill(ContestCode::RD);
    ASSERT_EQ(m.RowCount(), 41);
    for (int i = 0; i < 40; ++i) {
        SCOPED_TRACE(i);
        const bool shown = i == 0 || i == 18 || i == 36;
        EXPECT_EQ(m.Cell(i, 0).text, shown ? "15/08/26" : "");
        EXPECT_EQ(m.Cell(i, 0).align, ViewAlign::Centre);
    }
    EXPECT_EQ(m.Cell(40, 0).text, "16/08/26");
    // The station log and National Field Day write the year first.
    EXPECT_EQ(Fill(ContestCode::SL).Cell(40, 0).text, "2026-08-16");
    EXPECT_EQ(Fill(ContestCode::NF).Cell(0, 0).text, "2026-08-15");
}

// Remembrance Day's cells: the frequency or the band, the call behind four
// blanks, reports and numbers, and the status colours on columns 0 to 6.
TEST_F(ViewList, RDCellsAndColours)
{
    MakeLog({
        Contact().Call("VK5OK").Freq("7050").Sent("59", "025").Rcvd("57", "123").Points(2).Name("Bob"),
        Contact().Call("VK5DUP").Status("D").Points(2),
        Contact().Call("VK5INV").Status("I").Points(2),
    });
    const ViewListModel m = Fill(ContestCode::RD);
    ASSERT_EQ(m.RowCount(), 3);
    EXPECT_EQ(m.ColCount(), 9);
    EXPECT_EQ(m.desc->columns[2].label, std::string("Freq/\nBand"));
    EXPECT_EQ(m.Cell(0, 1).text, "06:00");
    EXPECT_EQ(m.Cell(0, 2).text, "      7050");
    EXPECT_EQ(m.Cell(0, 2).align, ViewAlign::Right);
    EXPECT_EQ(m.Cell(1, 2).text, " 40 m ");
    EXPECT_EQ(m.Cell(1, 2).align, ViewAlign::Centre);
    EXPECT_EQ(m.Cell(0, 4).text, "    VK5OK       ");
    EXPECT_EQ(m.Cell(0, 4).align, ViewAlign::Left);
    EXPECT_EQ(m.Cell(0, 5).text, "59025   ");
    EXPECT_EQ(m.Cell(0, 6).text, "57123   ");
    EXPECT_EQ(m.Cell(0, 7).text, "     2");
    EXPECT_EQ(m.Cell(0, 8).text.Strip(), "Bob");
    EXPECT_EQ(m.Cell(0, 8).align, ViewAlign::Left);
    for (int col = 0; col < 9; ++col) {
        SCOPED_TRACE(col);
        const bool shaded = col <= 6;
        EXPECT_EQ(m.Cell(0, col).back, ViewBack::None);
        EXPECT_EQ(m.Cell(1, col).back, shaded ? ViewBack::Red : ViewBack::None);
        EXPECT_EQ(m.Cell(1, col).whiteText, shaded);
        EXPECT_EQ(m.Cell(2, col).back, shaded ? ViewBack::Yellow : ViewBack::None);
        EXPECT_FALSE(m.Cell(2, col).whiteText);
    }
    EXPECT_EQ(m.Cell(1, 7).text, "  0");
    EXPECT_EQ(m.Cell(2, 7).text, "  0");
    EXPECT_EQ(m.RecNoText(2), "3");
    EXPECT_EQ(m.Cell(3, 0).text, "");   // outside the rows
}

// The cursor: on the asked record when it is shown (the row above it at the
// top), else on the first row's first cell; none in an empty list.
TEST_F(ViewList, CursorFollowsTheRecord)
{
    std::vector<Contact> log;
    for (int i = 0; i < 6; ++i)
        log.push_back(Contact().Call("VK2A" + std::to_string(i)).Mode(i % 2 ? "SSB" : "CW ").Time(
            "07:0" + std::to_string(i) + ":00"));
    MakeLog(log);
    struct Case {
        const char* mode;
        long sel;
        int col;
        bool selected;
        int row, cursorCol, top;
    };
    const Case cases[] = {
        {"All", 5, 3, true, 4, 3, 3},    // record 5 is row 4
        {"CW", 5, 3, true, 2, 3, 1},     // rows 1, 3, 5: record 5 is row 2
        {"All", 1, 2, true, 0, 2, 0},    // the first row needs no scrolling
        {"Ph", 5, 3, false, 0, 0, 0},    // hidden by the filter: nothing selected
        {"All", -1, 4, false, 0, 0, 0},
        {"All", 99, 4, false, 0, 0, 0},  // no such record
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.mode) + " " + std::to_string(c.sel));
        const ViewListModel m = Fill(ContestCode::RD, c.mode, 0, c.sel, c.col);
        EXPECT_EQ(m.selected, c.selected);
        EXPECT_EQ(m.cursorRow, c.row);
        EXPECT_EQ(m.cursorCol, c.cursorCol);
        EXPECT_EQ(m.topRow, c.top);
        EXPECT_EQ(m.RecNoText(m.cursorRow), c.selected ? std::to_string(c.sel) : std::string(m.RecNoText(0)));
    }
}

// "Band" orders by band frequency then time; "CallSign" by base call then
// time, so portable and plain calls of one station stay together.
TEST_F(ViewList, Orders)
{
    MakeLog({
        Contact().Call("VK3ZZ").Band(" 20 m ").Time("06:00:00"),
        Contact().Call("VK3AB/P").Band(" 80 m ").Time("06:01:00"),
        Contact().Call("VK3MM").Band("  2 m ").Time("06:02:00"),
        Contact().Call("VK3AB").Band(" 40 m ").Time("06:03:00"),
        Contact().Call("VK3CC").Band(" 80 m ").Time("06:04:00"),
    });
    EXPECT_EQ(Calls(Fill(ContestCode::RD, "All", 0)), (Calls_{"VK3ZZ", "VK3AB/P", "VK3MM", "VK3AB", "VK3CC"}));
    EXPECT_EQ(Calls(Fill(ContestCode::RD, "All", 1)), (Calls_{"VK3AB/P", "VK3CC", "VK3AB", "VK3ZZ", "VK3MM"}));
    EXPECT_EQ(Calls(Fill(ContestCode::RD, "All", 2)), (Calls_{"VK3AB/P", "VK3AB", "VK3CC", "VK3MM", "VK3ZZ"}));
    // Jack Files offers "Time" and "CallSign": its second choice is the call order.
    EXPECT_EQ(Calls(Fill(ContestCode::JF, "All", 1)), (Calls_{"VK3AB/P", "VK3AB", "VK3CC", "VK3MM", "VK3ZZ"}));
}

// No contest has no list; empty logs.
TEST_F(ViewList, EmptyGridsAndEmptyLogs)
{
    MakeLog({});
    for (ContestCode code : {ContestCode::None}) {
        SCOPED_TRACE(IndexOf(code));
        const ViewListModel m = Fill(code);
        EXPECT_EQ(m.desc, nullptr);
        EXPECT_EQ(m.RowCount(), 0);
        EXPECT_EQ(m.ColCount(), 0);
        EXPECT_EQ(m.cursorRow, -1);
        EXPECT_FALSE(m.score.has_value());
        EXPECT_EQ(m.Cell(0, 0).text, "");
    }
    struct Case {
        ContestCode code;
        bool counts;
    };
    for (const Case& c : {Case{ContestCode::RD, true}, Case{ContestCode::JF, true}, Case{ContestCode::VS, true},
                          Case{ContestCode::NF, true}, Case{ContestCode::OD, true}, Case{ContestCode::CQ, true},
                          Case{ContestCode::QP, false}, Case{ContestCode::TT, false},
                          Case{ContestCode::HA, false}, Case{ContestCode::WT, true}, Case{ContestCode::AJ, true},
                          Case{ContestCode::SL, false}, Case{ContestCode::AA, false}}) {
        SCOPED_TRACE(IndexOf(c.code));
        const ViewListModel m = Fill(c.code);
        ASSERT_NE(m.desc, nullptr);
        EXPECT_EQ(m.RowCount(), 0);
        EXPECT_EQ(m.cursorRow, -1);
        EXPECT_EQ(m.score.has_value(), c.counts);
        if (c.counts) {
            EXPECT_EQ(*m.score, 0);
        }
    }
    EXPECT_TRUE(errors.empty());
}

// The grids' shapes of the lists that are there.
TEST_F(ViewList, GridShapes)
{
    struct Case {
        ContestCode code;
        int x, width, rowLabels, columns;
        const char* firstCallLabel;
    };
    const Case cases[] = {
        {ContestCode::NF, 25, 685, 35, 9, "Call\nSign"},  {ContestCode::RD, 15, 710, 30, 9, "Call Sign"},
        {ContestCode::QP, 25, 685, 30, 9, "Call Sign"},   {ContestCode::TT, 25, 685, 30, 11, "Call Sign"},
        {ContestCode::JF, 25, 685, 35, 10, "Call\nSign"}, {ContestCode::HA, 25, 685, 30, 9, "Call Sign"},
        {ContestCode::WT, 25, 685, 30, 10, "Call Sign"},  {ContestCode::AJ, 25, 685, 30, 9, "Call Sign"},
        {ContestCode::VS, 25, 685, 35, 11, "Call\nSign"}, {ContestCode::SL, 25, 685, 35, 9, "Call\nSign"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(IndexOf(c.code));
        const ViewListDesc* d = ViewListFor(c.code);
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->x, c.x);
        EXPECT_EQ(d->y, 15);
        EXPECT_EQ(d->width, c.width);
        EXPECT_EQ(d->height, 450);
        EXPECT_EQ(d->rowLabelWidth, c.rowLabels);
        ASSERT_EQ(int(d->columns.size()), c.columns);
        const int callCol = c.code == ContestCode::SL ? 5 : 4;
        EXPECT_EQ(std::string(d->columns[callCol].label), c.firstCallLabel);
    }
}

}  // namespace

namespace {

// The record numbers of the log's live records in a tag's order, walked
// through the index itself.
std::vector<long> IndexOrder(const wxString& folder, Tag4& tag)
{
    std::vector<long> out;
    OpenLogDB(folder, "test");
    d4tagSelect(LogTable, tag.handle());
    for (int rc = d4top(LogTable); rc == r4success && !d4eof(LogTable); rc = d4skip(LogTable, 1))
        out.push_back(d4recNo(LogTable));
    CloseLogDB();
    return out;
}

// The rows come in the order of the index of each order, ties (same key)
// and deleted records included.
TEST_F(ViewList, OrdersMatchTheIndexes)
{
    std::vector<Contact> log;
    const char* const bands[] = {" 20 m ", "160 m ", "  2 m ", " 70 cm", " 80 m "};
    for (int i = 0; i < 60; ++i)
        log.push_back(Contact()
                          .Call(i % 7 == 0 ? "VK3AB/P" : "VK" + std::to_string(1 + i % 4) + "Z" + std::to_string(i % 5))
                          .Band(bands[i % 5])
                          .Date(i % 3 ? "20260815" : "20260816")
                          .Time("0" + std::to_string(i % 4) + ":00:00"));   // many equal keys
    MakeLog(log);
    OpenLogDB(folder(), "test");
    for (long recNo : {3L, 17L, 40L}) {
        d4go(LogTable, recNo);
        d4delete(LogTable);
    }
    ASSERT_TRUE(CloseLogDB());
    struct Case {
        int order;
        Tag4* tag;
    };
    for (const Case& c : {Case{0, &TagTime}, Case{1, &TagIBandT}, Case{2, &TagBSignT}}) {
        SCOPED_TRACE(c.order);
        const std::vector<long> expected = IndexOrder(folder(), *c.tag);
        const ViewListModel m = Fill(ContestCode::RD, "All", c.order);
        std::vector<long> got;
        for (int i = 0; i < m.RowCount(); ++i)
            got.push_back(std::stol(m.RecNoText(i).ToStdString()));
        EXPECT_EQ(got.size(), 57u);
        EXPECT_EQ(got, expected);
    }
}

}  // namespace

namespace {

// The dialog's choices and export button by contest.
TEST(ViewDialogRows, ChoicesAndExport)
{
    struct Case {
        ContestCode code;
        std::vector<wxString> modes;
        int modeX;
        size_t orders;
        int orderX;
        const char* label;
        bool takesScore, refill;
        int passes;
    };
    const Case cases[] = {
        {ContestCode::NF, {"CW", "Ph", "Dig", "All"}, 10, 3, 195, "Export Text Log", true, false, 1},
        {ContestCode::RD, {"CW", "Ph", "All"}, 25, 3, 170, "Exp. Cabrillo Log", true, false, 1},
        {ContestCode::TT, {"CW", "Ph", "All"}, 25, 3, 170, "Export Log to File", false, false, 1},
        {ContestCode::JF, {"CW", "SSB", "PSK", "All"}, 25, 2, 230, "Export Text Log", true, false, 1},
        {ContestCode::AJ, {"SSB", "FM ", "All"}, 25, 3, 170, "Export Text Log", true, false, 1},
        {ContestCode::RH, {"Dg", "An", "All"}, 25, 3, 170, "Export Text Log", false, true, 1},
        {ContestCode::VS, {"CW", "SSB", "All"}, 25, 3, 170, "Exp. Cabrillo Log", true, false, 1},
        {ContestCode::UA, {"CW", "Ph", "All"}, 25, 3, 170, "Exp. Cabrillo Log", true, false, 1},
        {ContestCode::AA, {"CW", "Ph", "All"}, 25, 3, 170, "Export Text Log", false, true, 1},
        {ContestCode::ME, {"CW", "Ph", "All"}, 25, 3, 170, "Export Text Loge", false, true, 2},
        {ContestCode::WA, {"CW", "Ph", "All"}, 25, 3, 170, "Export Text Log", false, true, 2},
        {ContestCode::SL, {"CW", "Ph", "All"}, 25, 3, 170, "", false, false, 1},
        {ContestCode::None, {"CW", "Ph", "All"}, 25, 3, 170, "", false, false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(IndexOf(c.code));
        const ViewChoices ch = ViewChoicesFor(c.code);
        EXPECT_EQ(ch.modes, c.modes);
        EXPECT_EQ(ch.modeX, c.modeX);
        EXPECT_EQ(ch.orders.size(), c.orders);
        EXPECT_EQ(ch.orderX, c.orderX);
        const ViewExport e = ViewExportFor(c.code);
        EXPECT_EQ(e.label, c.label);
        EXPECT_EQ(e.takesScore, c.takesScore);
        EXPECT_EQ(e.refill, c.refill);
        EXPECT_EQ(e.rescorePasses, c.passes);
    }
}

}  // namespace
