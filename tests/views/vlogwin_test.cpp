// The whole-log window's list as a row model on real logs: the columns of
// every contest, the common and contest cells, status colours, the band,
// mode and day filters, the date rule, the orders, the station log, and the
// window's boxes by contest.
#include <string>
#include <vector>

#include "views/viewlog_testkit.h"
#include "views/vlogwin_rules.h"

using namespace viewtest;

namespace {

// The fields stand in for the window's state, and Fill copies them into a request. A field changed
// in a test holds for every later Fill of that test; the next test starts with a new fixture and
// the defaults.
class VLogList : public ViewLogTest {
protected:
    VLogModel Fill(ContestCode code, const char* mode = "All", const char* band = "All")
    {
        VLogRequest q;
        q.folder = folder();
        q.code = code;
        q.modeChoice = mode;
        q.bandChoice = band;
        q.panelHeight = 400;
        q.ticked = ticked;
        q.frameBand = frameBand;
        q.ownCall = ownCall;
        q.ownContnt = ownContnt;
        q.arrlLocn = arrlLocn;
        q.orderChoice = order;
        q.rhDayOnly = rhDay;
        q.curDate = curDate;
        return FillVLogList(q);
    }
    // Blanks are kept, so expected texts must spell out their padding.
    static std::vector<std::string> Column(const VLogModel& m, int col)
    {
        std::vector<std::string> out;
        for (int r = 0; r < m.RowCount(); ++r)
            out.push_back(m.Cell(r, col).text.ToStdString());
        return out;
    }
    // One entry per band box, in the order of the contest's boxes; empty means nothing is ticked.
    std::vector<bool> ticked;
    // With the default order, contacts written with equal dates and times are expected in record
    // order, so many tests use the row as the contact's index in MakeLog.
    wxString frameBand, ownCall, ownContnt, order = "Time", curDate;
    int arrlLocn = 0;
    bool rhDay = false;
};

// The column count of every code, and the codes without a list.
TEST_F(VLogList, ColumnsOfEveryCode)
{
    MakeLog({Contact()});
    // Indexed by contest code; 0 marks a code without a list (0, 1, 7 and 8). The loop runs to
    // ContestCodeCount, so a new contest needs an entry here.
    const int want[28] = {0, 0, 9, 9, 11, 10, 9, 0, 0, 10, 11, 11, 11, 10,
                          9, 11, 10, 10, 11, 11, 11, 11, 11, 10, 10, 10, 10, 9};
    for (int i = 0; i < ContestCodeCount; ++i) {
        SCOPED_TRACE(i);
        const VLogModel m = Fill(CodeOf(i));
        EXPECT_EQ(m.ColCount(), want[i]);
        // The log holds one contact, so a code with columns must show one row and a code without a
        // list must show none.
        EXPECT_EQ(m.RowCount(), want[i] ? 1 : 0);
        EXPECT_EQ(m.hasList, want[i] != 0);
    }
    // Most headings hang on the code alone, but All Asian also looks at the station's continent,
    // in either letter case: "as" gives countries, "EU" prefixes.
    EXPECT_EQ(VLogColumnsFor(ContestCode::JF, "")[7].label, "New\nShire");
    EXPECT_EQ(VLogColumnsFor(ContestCode::UA, "")[8].label, "New\nOblast");
    EXPECT_EQ(VLogColumnsFor(ContestCode::AA, "as")[8].label, "New\nCountry");
    EXPECT_EQ(VLogColumnsFor(ContestCode::AA, "EU")[8].label, "New\nPrfx");
    EXPECT_EQ(VLogColumnsFor(ContestCode::RH, "")[8].width, -1);
    // Filling opens the log, so it must also have closed it again.
    EXPECT_EQ(LogTable, nullptr);
}

TEST_F(VLogList, CommonCells)
{
    // The first contact has a frequency and the second has none, so column 2 is seen in both its
    // forms: the frequency to the right, or the band text centred.
    MakeLog({Contact().Call("VK3ABC").Freq("7025").Mode("CW ").Sent("599", "025").Rcvd("579", "012").Points(3)
                 .Name("Jim"),
             Contact().Call("VK2XY/P").Band(" 80 m ").Mode("SSB").Sent("59", "026").Rcvd("59", "")});
    const VLogModel m = Fill(ContestCode::RD);
    ASSERT_EQ(m.RowCount(), 2);
    // The stored 20260815 is turned round to day, month and two-digit year, and the time loses its
    // seconds.
    EXPECT_EQ(m.Cell(0, 0).text, "15/08/26");
    EXPECT_EQ(m.Cell(0, 1).text, "06:00");
    EXPECT_EQ(m.Cell(0, 2).align, ViewAlign::Right);
    EXPECT_EQ(m.Cell(0, 2).text.Trim(false), "7025");
    EXPECT_EQ(m.Cell(1, 2).text, " 80 m ");
    EXPECT_EQ(m.Cell(1, 2).align, ViewAlign::Centre);
    // Four blanks, then the call padded to twelve characters: 4 + 6 + 6 = 16.
    EXPECT_EQ(m.Cell(0, 4).text, "    VK3ABC      ");
    EXPECT_EQ(m.Cell(0, 4).align, ViewAlign::Left);
    EXPECT_EQ(m.Cell(0, 5).text, "599025");
    EXPECT_EQ(m.Cell(0, 6).text, "579012");
    // Report and number are joined with no gap, even after a two-digit report; an empty number
    // leaves the report alone, as in the next row.
    EXPECT_EQ(m.Cell(1, 5).text, "59026");
    EXPECT_EQ(m.Cell(1, 6).text, "59");
    // Points are right-aligned in six characters.
    EXPECT_EQ(m.Cell(0, 7).text, "     3");
    EXPECT_EQ(m.Cell(0, 8).text, "Jim");
    EXPECT_EQ(m.Cell(0, 8).align, ViewAlign::Left);
    EXPECT_EQ(m.RecNoText(1), "2");
    EXPECT_EQ(m.Cell(5, 0).text, "");   // outside the rows
}

// Status colours: "D" and "d" red with white text in 0..6, "I" yellow in
// 0..6 (ARRL 10-Meter column 6 only), "E" the points cell, "T" time and call.
TEST_F(VLogList, StatusColours)
{
    // Rows 0 to 5 carry D, d, I, E, T and no mark, in that order; the cases below refer to them by
    // row.
    MakeLog({Contact().Status("D"), Contact().Status("d"), Contact().Status("I"), Contact().Status("E"),
             Contact().Status("T"), Contact()});
    struct Case {
        ContestCode code;
        int row, col;
        ViewBack back;
        bool white;
    };
    // The cases sit on the edges: column 6 is the last one a repeat colours and 7 the first it
    // leaves plain. The last case shows that the station log ignores the status altogether.
    const Case cases[] = {
        {ContestCode::RD, 0, 0, ViewBack::Red, true},   {ContestCode::RD, 0, 6, ViewBack::Red, true},
        {ContestCode::RD, 0, 7, ViewBack::None, false}, {ContestCode::RD, 1, 3, ViewBack::Red, true},
        {ContestCode::RD, 2, 0, ViewBack::Yellow, false}, {ContestCode::RD, 2, 7, ViewBack::None, false},
        {ContestCode::A1, 2, 0, ViewBack::None, false}, {ContestCode::A1, 2, 6, ViewBack::Yellow, false},
        {ContestCode::RD, 3, 7, ViewBack::Yellow, false}, {ContestCode::RD, 3, 6, ViewBack::None, false},
        {ContestCode::ME, 4, 1, ViewBack::Yellow, false}, {ContestCode::ME, 4, 4, ViewBack::Yellow, false},
        {ContestCode::ME, 4, 2, ViewBack::None, false}, {ContestCode::RD, 5, 0, ViewBack::None, false},
        {ContestCode::SL, 0, 1, ViewBack::None, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << IndexOf(c.code) << " " << c.row << "," << c.col);
        const VLogModel m = Fill(c.code);
        const ViewCell cell = m.Cell(c.row, c.col);
        EXPECT_EQ(cell.back, c.back);
        EXPECT_EQ(cell.whiteText, c.white);
    }
}

// Filters: "Phone" leaves digital contacts out; "HF" and "VHF+" split at
// 30 MHz; "Selected" names the ticked boxes' bands ("=>1mm" is the stored
// "=>1 mm"); the one-entry box lists the frame's band, none without one.
TEST_F(VLogList, ModeAndBandFilters)
{
    // Contacts that set no band are on 40 m and those that set no mode are CW, which is why "CW"
    // below also lists TEN, SIX and MM.
    MakeLog({Contact().Call("CW1").Mode("CW "), Contact().Call("SSB1").Mode("SSB"),
             Contact().Call("DIG1").Mode("DIG"), Contact().Call("TEN").Band(" 10 m "),
             Contact().Call("SIX").Band("  6 m "), Contact().Call("MM").Band("=>1 mm")});
    auto calls = [](const VLogModel& m) {
        std::vector<std::string> out;
        for (int r = 0; r < m.RowCount(); ++r)
            out.push_back(m.Cell(r, 4).text.Trim().Trim(false).ToStdString());
        return out;
    };
    using V = std::vector<std::string>;
    EXPECT_EQ(calls(Fill(ContestCode::RD, "Phone")), (V{"SSB1"}));
    EXPECT_EQ(calls(Fill(ContestCode::RD, "CW")), (V{"CW1", "TEN", "SIX", "MM"}));
    EXPECT_EQ(calls(Fill(ContestCode::RD, "Digital")), (V{"DIG1"}));
    EXPECT_EQ(calls(Fill(ContestCode::RD, "All", "HF")), (V{"CW1", "SSB1", "DIG1", "TEN"}));
    EXPECT_EQ(calls(Fill(ContestCode::RD, "All", "VHF+")), (V{"SIX", "MM"}));
    // One entry for each of the 21 boxes this contest has.
    ticked.assign(21, false);
    ticked[5] = ticked[20] = true;   // " 10 m " and "=>1mm"
    EXPECT_EQ(calls(Fill(ContestCode::RD, "All", "Selected")), (V{"TEN", "MM"}));
    ticked.assign(21, false);
    // No ticked box means no rows; it does not fall back to every band.
    EXPECT_TRUE(calls(Fill(ContestCode::RD, "All", "Selected")).empty());
    // Ross Hull's boxes are the VHF+ bands: box 0 is "  6 m ".
    ticked = {true};
    // The vector may be shorter than the row of boxes. Boxes beyond its end count as unticked, so
    // MM stays out although it is a VHF+ contact.
    EXPECT_EQ(calls(Fill(ContestCode::RH, "All", "Selected")), (V{"SIX"}));
    frameBand = " 10 m ";
    EXPECT_EQ(calls(Fill(ContestCode::JF, "All", "Log")), (V{"TEN"}));
    frameBand.clear();
    EXPECT_TRUE(calls(Fill(ContestCode::JF, "All", "Log")).empty());
}

// The date on the first row, at each change of date and every N rows.
TEST_F(VLogList, DateRule)
{
    std::vector<Contact> log;
    // Times run from 06:00 to 06:39, so time order is the writing order and row numbers can be
    // predicted.
    for (int i = 0; i < 40; ++i)
        log.push_back(Contact().Time(wxString::Format("06:%02d:00", i).ToStdString()));
    // Earlier in the day than most of the others but a day later: the date must sort before the
    // time for this contact to land on row 40.
    log.push_back(Contact().Date("20260816"));
    MakeLog(log);
    // Built by hand because Fill fixes the panel height at 400, and the interval depends on the
    // height.
    VLogRequest q;
    q.folder = folder();
    q.code = ContestCode::RD;
    q.modeChoice = "All";
    q.panelHeight = 470;   // N = (470 - 50) / 21 - 4 = 16
    // Checked on its own first, so a wrong interval is not mistaken for a wrong list: 420 / 21 =
    // 20, less 4 is 16.
    ASSERT_EQ(VLogDateInterval(470), 16);
    const VLogModel m = FillVLogList(q);
    std::vector<int> dated;
    for (int r = 0; r < m.RowCount(); ++r)
        if (!m.Cell(r, 0).text.empty())
            dated.push_back(r);
    // Row 0 is the first, 16 and 32 come from the interval, and 40 from the change of date; the
    // interval's next row would have been 48.
    EXPECT_EQ(dated, (std::vector<int>{0, 16, 32, 40}));
    EXPECT_EQ(m.Cell(40, 0).text, "16/08/26");
}

// Orders: call (base call, then time), band (IBand), time.
TEST_F(VLogList, Orders)
{
    // Chosen so that the three orders all differ from one another and from the writing order.
    MakeLog({Contact().Call("VK3BBB").Time("06:00:00").Band(" 20 m "),
             Contact().Call("VK3AAA/P").Time("06:01:00").Band(" 80 m "),
             Contact().Call("VK3AAA").Time("05:00:00").Band(" 40 m ")});
    auto calls = [&](const char* o) {
        order = o;
        return Column(Fill(ContestCode::RD), 4);
    };
    using V = std::vector<std::string>;
    EXPECT_EQ(calls("Time"), (V{"    VK3AAA      ", "    VK3BBB      ", "    VK3AAA/P    "}));
    // Both VK3AAA and VK3AAA/P have the base call VK3AAA, so time decides between them: 05:00
    // comes before 06:01.
    EXPECT_EQ(calls("Call"), (V{"    VK3AAA      ", "    VK3AAA/P    ", "    VK3BBB      "}));
    // Rising frequency, so 80 m comes first and 20 m last.
    EXPECT_EQ(calls("Band"), (V{"    VK3AAA/P    ", "    VK3AAA      ", "    VK3BBB      "}));
}

// Each contest's own columns.
TEST_F(VLogList, ContestColumns)
{
    // The same stored fields mean different things by contest, so one set of four contacts serves
    // all the cases. Their texts carry extra words and blanks on purpose of the cutting rules:
    // "SHIRE1 x" must show as "SHIRE1".
    MakeLog({Contact().Contnt("B").Bonus(5).NPref("SHIRE1 x").Country("QLD x").NCtry("S")
                 .Rcvd("599", "SH 1").Name("Bob"),
             Contact().Contnt("QF22").Multpl("Y").Name("qf23ab comment").NCtry("Y")
                 .Country("QF22    2 m 123/045"),
             Contact().Country("Russia [Antarctic]").NCtry("Y").NPref(" ").Bonus(0),
             Contact().NCtry("U").Country("   0/000")});
    struct Case {
        ContestCode code;
        int row, col;
        const char* text;
    };
    // Cells that differ by contest on the same contact are the telling ones. Row 1's country text
    // is whole in Ross Hull but only "123/045" under VU; row 2's "Russia [Antarctic]" is whole
    // under CQ but "Antarctica" under SP. A bonus of 0 shows as an empty cell, and Ross Hull
    // changes letter case, so "Bob" becomes "bob" while "qf23ab comment" becomes capitals.
    const Case cases[] = {
        {ContestCode::TT, 0, 8, "B"},
        {ContestCode::TT, 0, 9, "5"},
        {ContestCode::TT, 2, 9, ""},
        {ContestCode::TT, 0, 10, "Bob"},
        {ContestCode::JF, 0, 7, "SHIRE1"},
        {ContestCode::JF, 0, 8, "QLD"},
        {ContestCode::JF, 2, 7, ""},
        {ContestCode::JM, 3, 8, ""},
        {ContestCode::RH, 1, 8, "   QF22"},
        {ContestCode::RH, 0, 8, "   b"},
        {ContestCode::RH, 1, 10, "   QF23AB COMMENT"},
        {ContestCode::RH, 0, 10, "   bob"},
        {ContestCode::RH, 2, 10, "   "},
        {ContestCode::RH, 1, 9, "QF22    2 m 123/045"},
        {ContestCode::VU, 1, 9, "123/045"},
        {ContestCode::VS, 0, 8, "SH"},
        {ContestCode::VS, 0, 9, ""},
        {ContestCode::OD, 0, 8, "SHIRE1"},
        {ContestCode::CQ, 0, 9, "QLD x"},
        {ContestCode::SP, 2, 9, "Antarctica"},
        {ContestCode::CQ, 2, 9, "Russia [Antarctic]"},
        {ContestCode::IA, 1, 8, "QF22      "},
        {ContestCode::JW, 0, 8, "SH"},
        {ContestCode::WA, 0, 8, "1"},
        {ContestCode::WA, 2, 8, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << IndexOf(c.code) << " " << c.row << "," << c.col);
        EXPECT_EQ(Fill(c.code).Cell(c.row, c.col).text, c.text);
    }
    // ARRL DX by the station's location.
    EXPECT_EQ(Fill(ContestCode::AR).Cell(0, 8).text, "SHIRE1");
    // The column now follows the new-country mark instead of the prefix: "U" in row 3 gives
    // question marks, "S" in row 0 gives nothing, and "Y" in row 2 gives the country's text.
    arrlLocn = 1;
    EXPECT_EQ(Fill(ContestCode::AR).Cell(3, 8).text, "? ? ?");
    EXPECT_EQ(Fill(ContestCode::AR).Cell(0, 8).text, "");
    EXPECT_EQ(Fill(ContestCode::AR).Cell(2, 8).text.Trim(), "Russia [Antarctic]");
    // All Asian from Asia shows new countries.
    ownContnt = "As";
    // Row 1 is marked "Y" as a new country, so its country text appears; "As" is accepted as Asia
    // in mixed case.
    EXPECT_EQ(Fill(ContestCode::AA).Cell(1, 8).text.Trim(), "QF22    2 m 123/045");
}

// Jack Files: the area the contact was made from after the sent number.
TEST_F(VLogList, JackFilesArea)
{
    // The third contact has no area, which stands for a place outside the VK areas.
    MakeLog({Contact().Contnt("VK3"), Contact().Contnt("VK2"), Contact(), Contact().Contnt("VK4")});
    ownCall = "VK3ABC";
    // Seen from VK3, its own area needs no note, VK2 is named and a blank area reads "(DX)".
    EXPECT_EQ(Column(Fill(ContestCode::JF), 5),
              (std::vector<std::string>{"599025", "599025 (VK2)", "599025 (DX)", "599025"}));
    ownCall = "G3ABC";
    // From an overseas call the blank area is the home one and goes without a note, while VK3 is
    // now named. VK4 gets no note from either station.
    EXPECT_EQ(Column(Fill(ContestCode::JF), 5),
              (std::vector<std::string>{"599025 (VK3)", "599025 (VK2)", "599025", "599025"}));
}

// Ross Hull with the "Day" score lists the frame's date only.
TEST_F(VLogList, RossHullDayFilter)
{
    MakeLog({Contact().Date("20260815"), Contact().Date("20260816")});
    EXPECT_EQ(Fill(ContestCode::RH).RowCount(), 2);
    rhDay = true;
    curDate = "20260816";
    const VLogModel m = Fill(ContestCode::RH);
    ASSERT_EQ(m.RowCount(), 1);
    // Row 0 still reports record 2: record numbers follow the contact, not its place in the
    // filtered list.
    EXPECT_EQ(m.RecNoText(0), "2");
    EXPECT_EQ(Fill(ContestCode::VU).RowCount(), 2);   // the day filter is Ross Hull's
}

// The station log's own columns: end time, reports as stored, no colours.
TEST_F(VLogList, StationLog)
{
    // NPref holds the end time here. The "D" is set to prove that a status which would turn a
    // contest row red leaves this list plain.
    MakeLog({Contact().NPref("06:10:30").Sent("57", "").Rcvd("55", "").Name("Rag chew").Status("D")});
    const VLogModel m = Fill(ContestCode::SL);
    ASSERT_EQ(m.ColCount(), 9);
    EXPECT_EQ(m.colLabelHeight, 40);
    EXPECT_EQ(m.columns[6].label, "RS(T)\nSent");
    EXPECT_EQ(m.Cell(0, 1).text, "06:00");
    // Unlike the start time, the end time keeps its seconds, and the stored blank after them.
    EXPECT_EQ(m.Cell(0, 2).text, "06:10:30 ");
    // The report has its own three-character column and is not joined with a number.
    EXPECT_EQ(m.Cell(0, 6).text, "57 ");
    EXPECT_EQ(m.Cell(0, 7).text, "55 ");
    EXPECT_EQ(m.Cell(0, 8).text.Trim(), "Rag chew");
    EXPECT_EQ(m.Cell(0, 4).back, ViewBack::None);
}

// VK/trans-Tasman runs the hourly rescoring on the open log first.
TEST_F(VLogList, TransTasmanRescoresHourly)
{
    MakeLog({Contact()});
    // Static, so the lambda can use it without a capture and still be assigned to the hook.
    static int calls = 0;
    // The initialiser runs only once per process, so a repeated run of this test needs its own
    // reset.
    calls = 0;
    // The hook also checks its moment: the log must already be open when it is called.
    ViewHourlyRescan = [](int first, int flag) {
        EXPECT_EQ(first, 8);
        EXPECT_EQ(flag, 0);
        EXPECT_NE(LogTable, nullptr);
        ++calls;
    };
    Fill(ContestCode::TT);
    Fill(ContestCode::RD);
    // The hook is process-wide; left set, it would run this test's checks inside later tests.
    ViewHourlyRescan = nullptr;
    // Two lists were filled but only the TT one may rescore.
    EXPECT_EQ(calls, 1);
}

TEST_F(VLogList, EmptyLog)
{
    MakeLog({});
    const VLogModel m = Fill(ContestCode::RD);
    // The columns depend on the contest, not on the contacts, so they are there without any row.
    EXPECT_EQ(m.ColCount(), 9);
    EXPECT_EQ(m.RowCount(), 0);
}

// A plain TEST: these functions work from the contest code alone and need no folder or log.
TEST(VLogBoxes, ByContest)
{
    EXPECT_EQ(VLogBandBoxFor(ContestCode::RD).entries, (std::vector<wxString>{"All", "HF", "VHF+", "Selected"}));
    EXPECT_TRUE(VLogBandBoxFor(ContestCode::ME).oneEntry);
    EXPECT_EQ(VLogBandBoxFor(ContestCode::QP).entries, (std::vector<wxString>{"All", "Selected"}));
    // The order and number of these bands fix what each entry of a request's ticked vector means;
    // the filter test above relies on 21 boxes with " 10 m " at index 5.
    EXPECT_EQ(VLogCheckBands(ContestCode::RD).size(), 21u);
    EXPECT_EQ(VLogCheckBands(ContestCode::TT), (std::vector<wxString>{"160 m ", " 80 m "}));
    // The first box is 6 m here, so index 0 does not mean the same band in every contest.
    EXPECT_EQ(VLogCheckBands(ContestCode::VU).front(), "  6 m ");
    EXPECT_EQ(VLogCheckBands(ContestCode::SL).size(), 24u);
    EXPECT_EQ(VLogCheckBands(ContestCode::QP).size(), 6u);
    EXPECT_EQ(VLogMaskDefault(ContestCode::TT), "2");
    EXPECT_EQ(VLogMaskDefault(ContestCode::RD), "9");
}

}  // namespace
