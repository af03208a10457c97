// The lists of ALARA, NZART Memorial, Jock White Field Day and WARO Thelma
// Souper on real logs: ALARA's band ranges and number pairs, the mode
// filters, the marks, points and names, and the status colours.
#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include "views/viewlist_rules.h"
#include "views/viewlog_testkit.h"

using namespace viewtest;

namespace {

using Texts = std::vector<std::string>;

class ZLList : public ViewLogTest {
protected:
    ViewListModel Fill(ContestCode code, const char* mode = "All", int bandRange = -1)
    {
        ViewListRequest r;
        r.folder = folder();
        r.code = code;
        r.modeChoice = mode;
        r.bandRange = bandRange;
        return FillViewList(r);
    }
    // One column's texts, row by row, without their outer blanks.
    static Texts Column(const ViewListModel& m, int col)
    {
        Texts out;
        for (int i = 0; i < m.RowCount(); ++i)
            out.push_back(m.Cell(i, col).text.Strip(wxString::both).ToStdString());
        return out;
    }
    // Overwrites a stored record's band frequency with a text of the test's.
    void SetIBand(long recNo, const char* text)
    {
        OpenLogDB(folder(), "test");
        ASSERT_NE(LogTable, nullptr);
        ASSERT_EQ(d4go(LogTable, recNo), r4success);
        FldIBand.assign(text);
        d4flush(LogTable);
        CloseLogDB();
    }
};

const ContestCode kCodes[] = {ContestCode::AL, ContestCode::ME, ContestCode::JW, ContestCode::WA};

// An empty log, or a filter no contact passes: the columns and no rows, no
// cursor; none of these lists counts a claimed score.
TEST_F(ZLList, EmptyListsKeepTheirColumns)
{
    MakeLog({});
    for (ContestCode code : kCodes) {
        SCOPED_TRACE(IndexOf(code));
        const ViewListModel m = Fill(code);
        ASSERT_NE(m.desc, nullptr);
        EXPECT_EQ(m.ColCount(), code == ContestCode::AL ? 9 : 10);
        EXPECT_EQ(m.RowCount(), 0);
        EXPECT_EQ(m.cursorRow, -1);
        EXPECT_FALSE(m.selected);
    }
    MakeLog({Contact().Call("VK3SSB").Mode("SSB")});
    for (ContestCode code : kCodes) {
        SCOPED_TRACE(IndexOf(code));
        const ViewListModel m = Fill(code, "CW");
        EXPECT_EQ(m.RowCount(), 0);
        EXPECT_EQ(m.cursorRow, -1);
        EXPECT_FALSE(Fill(code).score.has_value());
    }
}

// The grid's place, row labels and the columns that tell the lists apart;
// ALARA in range mode stands further left and narrower.
TEST_F(ZLList, GridGeometryAndHeadings)
{
    MakeLog({Contact()});
    struct Case {
        ContestCode code;
        int bandRange;
        int x, width, rowLabels, dateWidth;
        Texts labels;   // columns 4 on
    };
    const Case cases[] = {
        {ContestCode::AL, -1, 25, 685, 30, 60, {"Call Sign", "Nmbr Sent", "Nmbr Rcvd", "Name", "Pnts"}},
        {ContestCode::AL, 0, 15, 635, 30, 60, {"Call Sign", "Nmbr Sent", "Nmbr Rcvd", "Name", "Pnts"}},
        {ContestCode::AL, 1, 15, 635, 30, 60, {"Call Sign", "Nmbr Sent", "Nmbr Rcvd", "Name", "Pnts"}},
        {ContestCode::ME, -1, 25, 685, 35, 70,
         {"Call\nSign", "Exhg\nSent", "Exhg\nRcvd", "Pnts", "Multpr\nPrefix", "Name"}},
        {ContestCode::JW, -1, 25, 685, 35, 70,
         {"Call\nSign", "Exhg\nSent", "Exhg\nRcvd", "Multpr\nBrnch", "Pnts", "Name"}},
        {ContestCode::WA, -1, 25, 685, 30, 60, {"Call Sign", "Nmbr Sent", "Nmbr Rcvd", "Name", "Pnts", "Mult"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(IndexOf(c.code)) + " range " + std::to_string(c.bandRange));
        const ViewListModel m = Fill(c.code, "All", c.bandRange);
        ASSERT_NE(m.desc, nullptr);
        EXPECT_EQ(m.desc->x, c.x);
        EXPECT_EQ(m.desc->y, 15);
        EXPECT_EQ(m.desc->width, c.width);
        EXPECT_EQ(m.desc->height, 450);
        EXPECT_EQ(m.desc->rowLabelWidth, c.rowLabels);
        EXPECT_EQ(m.desc->columns[0].width, c.dateWidth);
        const char* tag = c.code == ContestCode::AL ? "AL" : c.code == ContestCode::ME ? "ME"
                          : c.code == ContestCode::JW ? "JW" : "WA";
        EXPECT_EQ(std::string(m.desc->label), "ViewDialog::Show" + std::string(tag) + "List");
        Texts labels;
        for (size_t i = 4; i < m.desc->columns.size(); ++i)
            labels.push_back(m.desc->columns[i].label);
        EXPECT_EQ(labels, c.labels);
    }
    // A range asked of another contest changes nothing.
    EXPECT_EQ(Fill(ContestCode::WA, "All", 1).RowCount(), 1);
}

// "Ph" is every mode that does not begin with "C" in all four lists (NZART
// and Jock White too, whose dialog offers no "SSB" choice).
TEST_F(ZLList, ModeFilters)
{
    MakeLog({
        Contact().Call("CW").Mode("CW "),
        Contact().Call("SSB").Mode("SSB"),
        Contact().Call("FM").Mode("FM "),
        Contact().Call("AM").Mode("AM "),
        Contact().Call("DIG").Mode("DIG"),
    });
    for (ContestCode code : kCodes) {
        SCOPED_TRACE(IndexOf(code));
        EXPECT_EQ(Column(Fill(code, "CW"), 4), (Texts{"CW"}));
        EXPECT_EQ(Column(Fill(code, "Ph"), 4), (Texts{"SSB", "FM", "AM", "DIG"}));
        EXPECT_EQ(Column(Fill(code, "All"), 4), (Texts{"CW", "SSB", "FM", "AM", "DIG"}));
    }
}

// ALARA's report and serial: the leading whole numbers, the report in three
// places, the serial zero-filled to three digits and shown whole from 1000; a
// text that begins with no number counts as 0.
TEST_F(ZLList, AlaraNumberPairs)
{
    struct Case {
        const char *rpt, *nmb, *shown;
    };
    const Case cases[] = {
        {"59", "007", "59 007"}, {"599", "012", "599012"}, {"59", "1234", "59 1234"}, {"599", "7", "599007"},
        {"", "", "0  000"},      {"5A", "X1", "5  000"},   {"59", "0", "59 000"},
    };
    std::vector<Contact> log;
    for (const Case& c : cases)
        log.push_back(Contact().Sent(c.rpt, c.nmb).Rcvd(c.rpt, c.nmb));
    MakeLog(log);
    const ViewListModel m = Fill(ContestCode::AL);
    ASSERT_EQ(m.RowCount(), int(std::size(cases)));
    for (int i = 0; i < m.RowCount(); ++i) {
        SCOPED_TRACE(cases[i].shown);
        EXPECT_EQ(m.Cell(i, 5).text, cases[i].shown);
        EXPECT_EQ(m.Cell(i, 6).text, cases[i].shown);
        EXPECT_EQ(m.Cell(i, 5).align, ViewAlign::Centre);
    }
}

// ALARA's band ranges: HF lists 1 to 28 MHz, VHF 50 MHz and up; a band
// frequency that begins with no number counts as 0 MHz (HF). The range
// filter and the mode filter both apply; without a range every contact is
// listed.
TEST_F(ZLList, AlaraBandRanges)
{
    MakeLog({
        Contact().Call("B160").Band("160 m "),
        Contact().Call("B80").Band(" 80 m ").Mode("SSB"),
        Contact().Call("B10").Band(" 10 m "),
        Contact().Call("B6").Band("  6 m ").Mode("SSB"),
        Contact().Call("B2").Band("  2 m "),
        Contact().Call("B70").Band(" 70 cm"),
        Contact().Call("ODD").Band(" 40 m "),
    });
    SetIBand(7, "  ?");
    struct Case {
        int range;
        const char* mode;
        Texts calls;
    };
    const Case cases[] = {
        {0, "All", {"B160", "B80", "B10", "ODD"}},
        {1, "All", {"B6", "B2", "B70"}},
        {0, "Ph", {"B80"}},
        {1, "CW", {"B2", "B70"}},
        {-1, "All", {"B160", "B80", "B10", "B6", "B2", "B70", "ODD"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.range) + " " + c.mode);
        const ViewListModel m = Fill(ContestCode::AL, c.mode, c.range);
        EXPECT_EQ(Column(m, 4), c.calls);
        // The row list's record numbers follow the filter.
        for (int i = 0; i < m.RowCount(); ++i)
            EXPECT_EQ(m.RecNoText(i), wxString::Format("%ld", m.rows[size_t(i)].recNo));
    }
    // In band order the VHF list runs 6 m, 2 m, 70 cm.
    ViewListRequest r;
    r.folder = folder();
    r.code = ContestCode::AL;
    r.modeChoice = "All";
    r.orderSelection = 1;
    r.bandRange = 1;
    EXPECT_EQ(Column(FillViewList(r), 4), (Texts{"B6", "B2", "B70"}));
}

// ALARA's colours and points: a valid CW contact is cyan up to the received
// number with its points shown; a repeat is red with white text and an
// invalid contact yellow, over the CW colour, and neither shows points.
TEST_F(ZLList, AlaraColoursAndPoints)
{
    MakeLog({
        Contact().Call("CWOK").Mode("CW ").Points(10).Name("M: Ann"),
        Contact().Call("CWDUP").Mode("CW ").Status("D").Points(10),
        Contact().Call("CWBAD").Mode("CW ").Status("I").Points(3),
        Contact().Call("SSBOK").Mode("SSB").Points(4),
        Contact().Call("SSBDUP").Mode("SSB").Status("D").Points(4),
    });
    const ViewListModel m = Fill(ContestCode::AL);
    ASSERT_EQ(m.RowCount(), 5);
    struct Row {
        ViewBack back;
        bool white;
        const char* points;
    };
    const Row rows[] = {
        {ViewBack::Cyan, false, "10"},
        {ViewBack::Red, true, ""},
        {ViewBack::Yellow, false, ""},
        {ViewBack::None, false, "4"},
        {ViewBack::Red, true, ""},
    };
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        for (int col = 0; col < 9; ++col) {
            EXPECT_EQ(m.Cell(i, col).back, col <= 6 ? rows[i].back : ViewBack::None) << "col " << col;
            EXPECT_EQ(m.Cell(i, col).whiteText, col <= 6 && rows[i].white) << "col " << col;
        }
        EXPECT_EQ(m.Cell(i, 8).text.Strip(wxString::both), rows[i].points);
    }
    // The name behind four blanks, as stored.
    EXPECT_TRUE(m.Cell(0, 7).text.StartsWith("    M: Ann"));
    EXPECT_EQ(m.Cell(0, 7).align, ViewAlign::Left);
    EXPECT_EQ(m.Cell(0, 4).text, "    CWOK        ");
}

// NZART Memorial and Jock White: the exchanges with one blank between report
// and number (four-digit serials whole), the stored points for every status,
// and the names behind one blank.
TEST_F(ZLList, NZExchangesPointsAndNames)
{
    MakeLog({
        Contact().Call("A").Sent("599", "007").Rcvd("59", "1000").Points(2).Name("Bob"),
        Contact().Call("B").Status("D").Points(2),
        Contact().Call("C").Status("d").Points(3),
        Contact().Call("D").Status("I").Points(0),
        Contact().Call("E").Status("T").Points(4),
    });
    for (ContestCode code : {ContestCode::ME, ContestCode::JW}) {
        SCOPED_TRACE(IndexOf(code));
        const int pointsCol = code == ContestCode::ME ? 7 : 8;
        const ViewListModel m = Fill(code);
        ASSERT_EQ(m.RowCount(), 5);
        EXPECT_EQ(m.Cell(0, 5).text, "599 007   ");
        EXPECT_EQ(m.Cell(0, 6).text, "59 1000  ");
        EXPECT_EQ(Column(m, pointsCol), (Texts{"2", "2", "3", "0", "4"}));
        EXPECT_EQ(m.Cell(0, 9).text.Trim(true), " Bob");
        EXPECT_EQ(m.Cell(0, 9).align, ViewAlign::Left);
    }
    // WARO shows its exchanges the same way, points only on valid contacts.
    const ViewListModel wa = Fill(ContestCode::WA);
    EXPECT_EQ(wa.Cell(0, 6).text, "59 1000  ");
    EXPECT_EQ(Column(wa, 8), (Texts{"2", "", "3", "", "4"}));
    EXPECT_TRUE(wa.Cell(0, 7).text.StartsWith("    Bob"));
}

// The status colours of NZART Memorial and Jock White, cell by cell: which
// columns turn red (white text) or yellow.
TEST_F(ZLList, NZStatusColours)
{
    MakeLog({
        Contact().Call("OK"),
        Contact().Call("DUP").Status("D"),
        Contact().Call("DUPL").Status("d"),
        Contact().Call("BAD").Status("I"),
        Contact().Call("CONS").Status("T"),
        Contact().Call("BRCH").Multpl("X"),
        Contact().Call("BOTH").Status("D").Multpl("X"),
    });
    const std::vector<int> none, upTo6 = {0, 1, 2, 3, 4, 5, 6}, call = {4}, timeCall = {1, 4}, rcvd = {6};
    struct Case {
        ContestCode code;
        int row;
        std::vector<int> red, yellow;
    };
    const Case cases[] = {
        {ContestCode::ME, 0, none, none},
        {ContestCode::ME, 1, upTo6, none},
        {ContestCode::ME, 2, upTo6, none},
        {ContestCode::ME, 3, none, call},
        {ContestCode::ME, 4, none, timeCall},
        {ContestCode::ME, 5, none, none},   // NZART has no branch check
        {ContestCode::JW, 0, none, none},
        {ContestCode::JW, 2, upTo6, none},
        {ContestCode::JW, 3, none, call},
        {ContestCode::JW, 4, none, none},   // "T" is NZART's
        {ContestCode::JW, 5, none, rcvd},
        {ContestCode::JW, 6, {0, 1, 2, 3, 4, 5}, rcvd},   // the failed branch over the red
    };
    const ViewListModel me = Fill(ContestCode::ME), jw = Fill(ContestCode::JW);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(IndexOf(c.code)) + " row " + std::to_string(c.row));
        const ViewListModel& m = c.code == ContestCode::ME ? me : jw;
        for (int col = 0; col < 10; ++col) {
            const bool red = std::find(c.red.begin(), c.red.end(), col) != c.red.end();
            const bool yellow = std::find(c.yellow.begin(), c.yellow.end(), col) != c.yellow.end();
            const ViewCell cell = m.Cell(c.row, col);
            EXPECT_EQ(cell.back, red ? ViewBack::Red : yellow ? ViewBack::Yellow : ViewBack::None) << "col " << col;
            EXPECT_EQ(cell.whiteText, red || (yellow && c.row == 6)) << "col " << col;
        }
    }
}

// NZART's prefix (the key up to its first blank) and Jock White's branch
// (the key's first two characters); a blank key leaves the cell empty.
TEST_F(ZLList, NZMultiplierColumns)
{
    MakeLog({
        Contact().Call("A").NPref("ZL2"),
        Contact().Call("B").NPref("ZL3 CW"),
        Contact().Call("C").NPref("07"),
        Contact().Call("D").NPref("123"),
        Contact().Call("E").NPref(""),
    });
    EXPECT_EQ(Column(Fill(ContestCode::ME), 8), (Texts{"ZL2", "ZL3", "07", "123", ""}));
    EXPECT_EQ(Column(Fill(ContestCode::JW), 7), (Texts{"ZL", "ZL", "07", "12", ""}));
}

// WARO: a valid contact shows its points, and "1" under "Mult" when it
// brought a multiplier; a repeat or invalid contact shows neither, in red or
// yellow up to the received number.
TEST_F(ZLList, WaroPointsMarksAndColours)
{
    MakeLog({
        Contact().Call("NEW").Points(5).NPref("ZL1AB"),
        Contact().Call("OLD").Points(4),
        Contact().Call("DUP").Status("D").Points(5).NPref("ZL1AC"),
        Contact().Call("BAD").Status("I").Points(3).NPref("ZL1AD"),
        Contact().Call("CW").Mode("CW ").Points(3),
    });
    const ViewListModel m = Fill(ContestCode::WA);
    ASSERT_EQ(m.RowCount(), 5);
    EXPECT_EQ(Column(m, 8), (Texts{"5", "4", "", "", "3"}));
    EXPECT_EQ(Column(m, 9), (Texts{"1", "", "", "", ""}));
    for (int col = 0; col < 10; ++col) {
        SCOPED_TRACE(col);
        EXPECT_EQ(m.Cell(2, col).back, col <= 6 ? ViewBack::Red : ViewBack::None);
        EXPECT_EQ(m.Cell(3, col).back, col <= 6 ? ViewBack::Yellow : ViewBack::None);
        EXPECT_EQ(m.Cell(4, col).back, ViewBack::None);   // no CW colour in WARO
    }
}

}  // namespace
