// The worked-stations lists as models on real logs: the builders and styles
// by contest, the marking rules against the frame's clock, /P grouping, the
// band and mode filters, "CanWrk", and the "Export" files against golden files.
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <sys/stat.h>

#include "views/viewlog_testkit.h"
#include "views/wrkdwin_rules.h"

using namespace viewtest;

namespace {

LogRecord Rec(const char* date, const char* time, const char* mode = "SSB", const char* country = "")
{
    LogRecord r;
    std::memset(&r, ' ', sizeof r);
    std::memcpy(r.zDate, date, std::min(std::strlen(date), sizeof r.zDate));
    std::memcpy(r.zTime, time, std::min(std::strlen(time), sizeof r.zTime));
    std::memcpy(r.Mode, mode, std::min(std::strlen(mode), sizeof r.Mode));
    std::memcpy(r.Country, country, std::min(std::strlen(country), sizeof r.Country));
    return r;
}

// The marking styles against the frame's date and time.
TEST(WrkdMarking, Styles)
{
    struct Case {
        int style;
        ContestCode code;
        const char* curDate;
        const char* curTime;
        LogRecord rec;
        bool marked;
        const char* frameMode = "SSB";
        const char* home = "";
    };
    const Case cases[] = {
        // Less than three hours (Remembrance Day), across midnight too.
        {8, ContestCode::RD, "20260815", "12:30:00", Rec("20260815", "09:31:00"), true},
        {8, ContestCode::RD, "20260815", "12:30:00", Rec("20260815", "09:30:00"), false},
        {8, ContestCode::RD, "20260816", "01:59:00", Rec("20260815", "23:00:00"), true},
        {8, ContestCode::RD, "20260815", "12:30:00", Rec("        ", "12:00:00"), false},
        // John Moyle's three-hour blocks (22-00 at 00:30), whatever the date.
        {4, ContestCode::JM, "20260815", "00:30:00", Rec("20260814", "22:10:00"), true},
        {4, ContestCode::JM, "20260815", "00:30:00", Rec("20260814", "23:59:00"), true},
        {4, ContestCode::JM, "20260815", "00:30:00", Rec("20260815", "01:00:00"), false},
        {4, ContestCode::JM, "20260815", "00:30:00", Rec("20260801", "23:00:00"), true},
        // This hour (Jock White), today only.
        {2, ContestCode::JW, "20260815", "14:05:00", Rec("20260815", "14:00:00"), true},
        {2, ContestCode::JW, "20260815", "14:05:00", Rec("20260815", "13:59:00"), false},
        {2, ContestCode::JW, "20260815", "14:05:00", Rec("20260814", "14:00:00"), false},
        // This half hour (WARO).
        {1, ContestCode::WA, "20260815", "14:35:00", Rec("20260815", "14:30:00"), true},
        {1, ContestCode::WA, "20260815", "14:35:00", Rec("20260815", "14:29:00"), false},
        // Less than one and two hours.
        {6, ContestCode::AL, "20260815", "10:00:00", Rec("20260815", "09:01:00"), true},
        {6, ContestCode::AL, "20260815", "10:00:00", Rec("20260815", "09:00:00"), false},
        {7, ContestCode::RD, "20260815", "10:00:00", Rec("20260815", "08:01:00"), true},
        // Ross Hull: today, in the frame's mode class (DIG or the others).
        {9, ContestCode::RH, "20260815", "10:00:00", Rec("20260815", "01:00:00", "DIG"), true, "DIG"},
        {9, ContestCode::RH, "20260815", "10:00:00", Rec("20260815", "01:00:00", "SSB"), false, "DIG"},
        {9, ContestCode::RH, "20260815", "10:00:00", Rec("20260815", "01:00:00", "CW "), true, "CW "},
        {9, ContestCode::RH, "20260815", "10:00:00", Rec("20260815", "01:00:00", "DIG"), false, "CW "},
        {9, ContestCode::RH, "20260815", "10:00:00", Rec("20260814", "11:00:00", "CW "), false, "CW "},
        {9, ContestCode::RH, "20260815", "10:00:00", Rec("20260815", "01:00:00", "CW "), false, ""},
        // The VHF-UHF Field Day: also the activated square of the contact.
        {8, ContestCode::VU, "20260815", "10:00:00", Rec("20260815", "09:30:00", "SSB", "qf22    2 m 12/3"), true,
         "SSB", "QF22ab"},
        {8, ContestCode::VU, "20260815", "10:00:00", Rec("20260815", "09:30:00", "SSB", "QF22    2 m 12/3"), false,
         "SSB", "QF23ab"},
        // No marking.
        {0, ContestCode::QP, "20260815", "10:00:00", Rec("20260815", "10:00:00"), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "style " << c.style << " at " << c.curDate << " " << c.curTime
                                          << " contact " << std::string(c.rec.zDate, 8) << " "
                                          << std::string(c.rec.zTime, 8));
        const WrkdClock clock = MakeWrkdClock(c.curDate, c.curTime);
        EXPECT_EQ(WrkdMarked(c.style, c.rec, clock, WrkdMarkContext{c.code, c.frameMode, c.home}), c.marked);
    }
    EXPECT_EQ(MinuteOfDay("12:30:45"), 750);
    EXPECT_EQ(MinuteOfDay(""), 0);
}

// The band check boxes' block: columns of three while they fit beside x0,
// more to a column where they would not; cells as large as the largest box.
TEST(WrkdBandChecks, Block)
{
    struct Case {
        int count, x0, panelW, panelH, boxW, boxH;
        int perColumn, cellW, cellH, top;
    };
    const Case cases[] = {
        {21, 170, 700, 500, 50, 15, 3, 60, 20, 440},    // the layout's cells: seven columns of three
        {21, 170, 700, 500, 81, 19, 4, 85, 23, 410},    // wider boxes: six columns of four
        {21, 170, 386, 427, 81, 19, 11, 85, 23, 176},   // a narrow page: two columns
        {6, 170, 386, 427, 70, 19, 3, 74, 23, 360},
        {1, 170, 100, 300, 81, 19, 3, 85, 23, 240},     // one box that does not fit: where it was
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.count << " in " << c.panelW << "x" << c.panelH);
        const BandCheckGrid g = PlanBandChecks(c.count, c.x0, c.panelW, c.panelH, c.boxW, c.boxH);
        EXPECT_EQ(g.perColumn, c.perColumn);
        EXPECT_EQ(g.cellW, c.cellW);
        EXPECT_EQ(g.cellH, c.cellH);
        EXPECT_EQ(g.top, c.top);
        EXPECT_LE(g.Y(std::min(c.perColumn, c.count) - 1) + c.boxH, c.panelH);
        EXPECT_EQ(g.X(c.perColumn), c.x0 + c.cellW);
    }
}

TEST(WrkdBuilders, ByContest)
{
    struct Case {
        ContestCode code;
        WrkdBuilder builder;
        int style;
        size_t bands;
        bool exportButton;
    };
    const Case cases[] = {
        {ContestCode::RD, WrkdBuilder::AllBand, 8, 21, false}, {ContestCode::JM, WrkdBuilder::AllBand, 4, 21, true},
        {ContestCode::RH, WrkdBuilder::VHFBand, 9, 15, false}, {ContestCode::VU, WrkdBuilder::VHFBand, 8, 15, true},
        {ContestCode::TT, WrkdBuilder::HFBand, 2, 2, false},   {ContestCode::AL, WrkdBuilder::HFBand, 6, 6, false},
        {ContestCode::JW, WrkdBuilder::HFBand, 2, 6, false},   {ContestCode::QP, WrkdBuilder::HFBand, 0, 6, false},
        {ContestCode::AA, WrkdBuilder::HFBand, 0, 6, false},   {ContestCode::JF, WrkdBuilder::OneBand, 2, 0, false},
        {ContestCode::ME, WrkdBuilder::OneBand, 2, 0, false},  {ContestCode::WA, WrkdBuilder::OneBand, 1, 0, false},
        {ContestCode::SL, WrkdBuilder::StationLog, 0, 0, false}, {ContestCode::NF, WrkdBuilder::None, 0, 0, false},
        {ContestCode::WT, WrkdBuilder::None, 0, 0, false},     {ContestCode::None, WrkdBuilder::None, 0, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(IndexOf(c.code));
        const WrkdBuilderPlan s = WrkdBuilderFor(c.code);
        EXPECT_EQ(s.builder, c.builder);
        EXPECT_EQ(s.style, c.style);
        EXPECT_EQ(s.bands.size(), c.bands);
        EXPECT_EQ(s.exportButton, c.exportButton);
    }
    EXPECT_TRUE(WrkdBuilderFor(ContestCode::TT).canWrkDisabled);
    EXPECT_EQ(WrkdLegend(WrkdBuilder::HFBand, 4), "Marking style not implemented!");
    EXPECT_FALSE(WrkdStyleMarks(WrkdBuilder::HFBand, 4));
    EXPECT_FALSE(WrkdStyleMarks(WrkdBuilder::HFBand, 0));
    EXPECT_EQ(WrkdLegend(WrkdBuilder::AllBand, 8), "(..)  Wrkd less than 3 hours ago");
    EXPECT_EQ(WrkdLegend(WrkdBuilder::OneBand, 0), "");
    EXPECT_EQ(WrkdMaskDefault(6312, ContestCode::QP), "6");
    EXPECT_EQ(WrkdMaskDefault(6312, ContestCode::TT), "2");
    EXPECT_EQ(WrkdMaskDefault(6314, ContestCode::RD), "9");
    EXPECT_EQ(WrkdMaskDefault(6309, ContestCode::SL), "9");
}

class WrkdList : public ViewLogTest {
protected:
    WrkdModel Build(ContestCode code, const char* band = "All", const char* mode = "All")
    {
        WrkdRequest q;
        q.folder = folder();
        q.code = code;
        q.bandChoice = band;
        q.modeChoice = mode;
        q.ticked = ticked;
        q.canWork = canWork;
        q.frameBand = frameBand;
        q.frameMode = frameMode;
        q.curDate = "20260815";
        q.curTime = curTime;
        q.homeLoctr = "QF22";
        q.panelWidth = 1000;
        return BuildWrkdList(q);
    }
    static std::vector<std::string> Row(const WrkdModel& m, size_t r)
    {
        std::vector<std::string> out;
        for (const wxString& c : m.rows.at(r))
            out.push_back(c.ToStdString());
        return out;
    }
    static std::vector<std::string> Labels(const WrkdModel& m)
    {
        std::vector<std::string> out;
        for (const wxString& c : m.labels)
            out.push_back(c.ToStdString());
        return out;
    }
    std::vector<bool> ticked;
    bool canWork = false;
    wxString frameBand = " 80 m ", frameMode = "SSB", curTime = "12:30:00";
};

using V = std::vector<std::string>;

// A station worked plain and portable is one row with the earlier call.
TEST_F(WrkdList, PortableCallsAreOneStation)
{
    MakeLog({Contact().Call("VK3ABC").Time("10:00:00").Band(" 80 m "),
             Contact().Call("VK3ABC/P").Time("11:00:00").Band(" 80 m "),
             Contact().Call("VK2ZZ").Time("09:00:00").Band(" 40 m ")});
    curTime = "23:00:00";
    const WrkdModel m = Build(ContestCode::RD);
    EXPECT_EQ(Labels(m), (V{"Call Sign", "80 m", "40 m"}));
    ASSERT_EQ(m.rows.size(), 2u);
    EXPECT_EQ(Row(m, 0), (V{"    VK2ZZ", "", " 1  "}));
    EXPECT_EQ(Row(m, 1), (V{"    VK3ABC", " 2  ", ""}));
    EXPECT_EQ(m.legend, "(..)  Wrkd less than 3 hours ago");
    EXPECT_EQ(m.gridWidth, 250);
    EXPECT_EQ(LogTable, nullptr);
}

// Marked counts in parentheses; statuses D, d and I are left out.
TEST_F(WrkdList, MarksAndStatuses)
{
    MakeLog({Contact().Call("VK3A").Time("10:00:00").Band(" 80 m "),
             Contact().Call("VK3A").Time("12:00:00").Band(" 40 m "),
             Contact().Call("VK3B").Time("12:00:00").Band(" 80 m ").Status("D"),
             Contact().Call("VK3C").Time("12:00:00").Band(" 80 m ").Status("d"),
             Contact().Call("VK3D").Time("12:00:00").Band(" 80 m ").Status("I")});
    const WrkdModel m = Build(ContestCode::RD);
    ASSERT_EQ(m.rows.size(), 1u);
    EXPECT_EQ(Row(m, 0), (V{"    VK3A", " (1) ", " (1) "}));
    // At 13:01 the 10:00 contact is 181 minutes old: no longer marked.
    curTime = "13:01:00";
    EXPECT_EQ(Row(Build(ContestCode::RD), 0), (V{"    VK3A", " 1  ", " (1) "}));
}

// "Except" leaves out the frame's band but keeps its column; "HF" and
// "VHF+" take their columns only; "Selected" with nothing ticked has none.
TEST_F(WrkdList, BandFilters)
{
    MakeLog({Contact().Call("VK3A").Band(" 40 m "), Contact().Call("VK3B").Band(" 40 m "),
             Contact().Call("VK3B").Band(" 80 m "), Contact().Call("VK3C").Band("  2 m ").Country("x/12"),
             Contact().Call("VK3D").Band("=>1 mm")});
    frameBand = " 40 m ";
    WrkdModel m = Build(ContestCode::RD, "Except");
    EXPECT_EQ(Labels(m), (V{"Call Sign", "80 m", "40 m", "2 m", "=>1mm"}));
    ASSERT_EQ(m.rows.size(), 3u);
    EXPECT_EQ(Row(m, 0), (V{"    VK3B", " 1  ", "", "", ""}));
    m = Build(ContestCode::RD, "HF");
    EXPECT_EQ(Labels(m), (V{"Call Sign", "80 m", "40 m"}));
    EXPECT_EQ(m.rows.size(), 2u);
    m = Build(ContestCode::RD, "VHF+");
    EXPECT_EQ(Labels(m), (V{"Call Sign", "2 m", "=>1mm"}));
    ASSERT_EQ(m.rows.size(), 2u);
    EXPECT_EQ(Row(m, 0), (V{"    VK3C", " 1  12", ""}));
    ticked.assign(21, false);
    m = Build(ContestCode::RD, "Selected");
    EXPECT_EQ(Labels(m), (V{"Call Sign"}));
    EXPECT_TRUE(m.rows.empty());
    ticked[20] = true;   // "=>1mm" takes the stored "=>1 mm"
    m = Build(ContestCode::RD, "Selected");
    EXPECT_EQ(Labels(m), (V{"Call Sign", "=>1mm"}));
    ASSERT_EQ(m.rows.size(), 1u);
    EXPECT_EQ(Row(m, 0)[0], "    VK3D");
}

// Jock White at 14:05 with "CanWrk": a station worked only this hour goes;
// one worked this hour on 80 m and earlier on 40 m shows its 40 m count.
TEST_F(WrkdList, CanWrk)
{
    MakeLog({Contact().Call("ZL1AA").Time("14:00:00").Band(" 80 m "),
             Contact().Call("ZL2BB").Time("14:00:00").Band(" 80 m "),
             Contact().Call("ZL2BB").Time("13:00:00").Band(" 40 m "),
             Contact().Call("ZL3CC").Time("13:00:00").Band("  2 m ")});
    curTime = "14:05:00";
    WrkdModel m = Build(ContestCode::JW);
    EXPECT_EQ(Labels(m), (V{"Call Sign", "80 m", "40 m"}));
    ASSERT_EQ(m.rows.size(), 3u);
    EXPECT_EQ(Row(m, 0), (V{"    ZL1AA", "(1)", ""}));
    EXPECT_EQ(Row(m, 1), (V{"    ZL2BB", "(1)", " 1"}));
    EXPECT_EQ(Row(m, 2), (V{"    ZL3CC", "", ""}));   // worked off the list's bands only
    canWork = true;
    m = Build(ContestCode::JW);
    ASSERT_EQ(m.rows.size(), 1u);
    EXPECT_EQ(Row(m, 0), (V{"    ZL2BB", "", " 1"}));
    EXPECT_TRUE(m.legend.empty());
}

// Only "160 m " and " 80 m " in VK/trans-Tasman's list; no marking where the
// style marks nothing.
TEST_F(WrkdList, TransTasmanAndUnmarkedLists)
{
    MakeLog({Contact().Call("VK3A").Band("160 m "), Contact().Call("VK3A").Band(" 40 m "),
             Contact().Call("VK3B").Band(" 80 m ")});
    EXPECT_EQ(Labels(Build(ContestCode::TT)), (V{"Call Sign", "160 m", "80 m"}));
    const WrkdModel qp = Build(ContestCode::QP);
    EXPECT_FALSE(qp.keepCanWrk);
    EXPECT_TRUE(qp.legend.empty());
    canWork = true;   // a stale tick does nothing without marking
    EXPECT_EQ(Build(ContestCode::QP).rows.size(), 2u);
}

// "Log": the frame's mode, AM taken as SSB (and FM too in the all-band list).
TEST_F(WrkdList, LogMode)
{
    MakeLog({Contact().Call("VK3A").Mode("SSB"), Contact().Call("VK3B").Mode("AM "),
             Contact().Call("VK3C").Mode("FM "), Contact().Call("VK3D").Mode("CW ")});
    frameMode = "AM ";
    EXPECT_EQ(Build(ContestCode::RD, "All", "Log").rows.size(), 3u);
    EXPECT_EQ(Build(ContestCode::QP, "All", "Log").rows.size(), 2u);
    frameMode.clear();   // no mode box on the frame: nothing is in its mode
    EXPECT_TRUE(Build(ContestCode::QP, "All", "Log").rows.empty());
    frameMode = "SSB";
    EXPECT_EQ(Build(ContestCode::RD, "All", "Phone").rows.size(), 3u);
    EXPECT_EQ(Build(ContestCode::QP, "All", "SSB").rows.size(), 1u);
}

// The VHF list's modes: "FM" alone, "SSB" neither CW, FM nor digital.
TEST_F(WrkdList, VHFModes)
{
    MakeLog({Contact().Call("VK3A").Mode("SSB").Band("  2 m "), Contact().Call("VK3B").Mode("AM ").Band("  2 m "),
             Contact().Call("VK3C").Mode("FM ").Band("  2 m "), Contact().Call("VK3D").Mode("DIG").Band("  2 m ")});
    EXPECT_EQ(Build(ContestCode::RH, "All", "FM").rows.size(), 1u);
    EXPECT_EQ(Build(ContestCode::RH, "All", "SSB").rows.size(), 2u);
    EXPECT_EQ(Build(ContestCode::RH, "All", "DIG").rows.size(), 1u);
    frameMode = "AM ";
    EXPECT_EQ(Build(ContestCode::RH, "All", "Log").rows.size(), 2u);   // SSB and AM, not FM
}

// The one-band list counts every band in one column under the frame's band.
TEST_F(WrkdList, OneBand)
{
    MakeLog({Contact().Call("VK3A").Band(" 80 m ").Time("12:10:00"), Contact().Call("VK3A").Band(" 40 m "),
             Contact().Call("VK3B").Band(" 40 m ")});
    WrkdModel m = Build(ContestCode::JF);
    EXPECT_EQ(Labels(m), (V{"Call Sign", "80 m"}));
    EXPECT_EQ(m.gridWidth, 200);
    ASSERT_EQ(m.rows.size(), 2u);
    EXPECT_EQ(Row(m, 0), (V{"    VK3A", " (2)"}));
    EXPECT_EQ(Row(m, 1), (V{"    VK3B", " 1 "}));
    canWork = true;
    m = Build(ContestCode::JF);
    ASSERT_EQ(m.rows.size(), 1u);
    EXPECT_EQ(Row(m, 0)[0], "    VK3B");
}

// VHF rows: the bearing of the latest contact as three digits, "---" for none.
TEST_F(WrkdList, VHFRowText)
{
    MakeLog({Contact().Call("VK3A").Band("  2 m ").Country("QF22    2 m 120/45").Time("06:00:00"),
             Contact().Call("VK3A").Band("  2 m ").Country("QF22    2 m 121/7").Time("07:00:00"),
             Contact().Call("VK3B").Band(" 70 cm")});
    curTime = "23:00:00";
    const WrkdModel m = Build(ContestCode::VU);
    ASSERT_EQ(m.rows.size(), 2u);
    EXPECT_EQ(Row(m, 0), (V{"    VK3A", " 2  007", ""}));
    EXPECT_EQ(Row(m, 1), (V{"    VK3B", "", " 1  ---"}));
}

TEST_F(WrkdList, EmptyLog)
{
    MakeLog({});
    const WrkdModel m = Build(ContestCode::RD);
    EXPECT_EQ(Labels(m), (V{"Call Sign"}));
    EXPECT_TRUE(m.rows.empty());
}

// ---- Export ----------------------------------------------------------------------

std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST(WrkdExport, CellCounts)
{
    struct Case {
        const char* cell;
        int count;
    };
    const Case cases[] = {{"", 0}, {" 2  123", 2}, {" (3) 045", 3}, {"(12)", 12}, {" 7 ", 7}, {"x", 0},
                          {" (1) (4)", 4}};
    for (const Case& c : cases)
        EXPECT_EQ(WrkdCellCount(c.cell), c.count) << c.cell;
}

class WrkdExportFiles : public ViewLogTest {};

// A list built from a real log, written to both files: compared with the
// golden files byte for byte; a long call is written whole; a second export
// overwrites.
TEST_F(WrkdExportFiles, MatchGoldenFiles)
{
    MakeLog({Contact().Call("VK3ABC").Band("  2 m ").Country("QF22    2 m 120/45").Time("11:50:00"),
             Contact().Call("VK3ABC").Band("  2 m ").Country("QF22    2 m 121/46").Time("11:55:00"),
             Contact().Call("VK2LONGCAL/P").Band(" 70 cm").Country("QF22   70 cm 300/180").Time("06:00:00"),
             Contact().Call("VK4Q").Band(" 23 cm").Time("06:00:00")});
    WrkdRequest q;
    q.folder = folder();
    q.code = ContestCode::VU;
    q.curDate = "20260815";
    q.curTime = "12:00:00";
    q.homeLoctr = "QF22";
    q.frameMode = "SSB";
    const WrkdModel m = BuildWrkdList(q);
    ASSERT_EQ(m.rows.size(), 3u);
    const std::string dir = std::string(folder().utf8_str());
    std::ofstream(dir + "/worked.txt") << "old contents that are longer than the new ones ...........";
    wxString message;
    ASSERT_TRUE(WriteWorkedFiles(folder(), m, &message));
    EXPECT_EQ(ReadFile(dir + "/worked.txt"), ReadFile(std::string(TESK_FIXTURES_DIR) + "/worked/worked.txt"));
    EXPECT_EQ(ReadFile(dir + "/worked.csv"), ReadFile(std::string(TESK_FIXTURES_DIR) + "/worked/worked.csv"));

    // Header only for a grid without rows.
    WrkdModel empty;
    empty.labels = {"Call Sign"};
    ASSERT_TRUE(WriteWorkedFiles(folder(), empty, &message));
    EXPECT_EQ(ReadFile(dir + "/worked.txt"), "Call Sign   \n");
    EXPECT_EQ(ReadFile(dir + "/worked.csv"), "Call Sign\n");
}

// A file that cannot be written gives its message and keeps the old file;
// a failed worked.csv leaves worked.txt written.
TEST_F(WrkdExportFiles, FailuresAreReported)
{
    WrkdModel m;
    m.labels = {"Call Sign", "2 m"};
    m.rows = {{"    VK3ABC", " 2  045"}};
    wxString message;
    EXPECT_FALSE(WriteWorkedFiles(folder() + "/missing", m, &message));
    EXPECT_EQ(message, "Cannot Open/Create output file!: worked.txt");

    const std::string dir = std::string(folder().utf8_str());
    ASSERT_EQ(mkdir((dir + "/worked.csv").c_str(), 0755), 0);   // cannot be replaced by a file
    EXPECT_FALSE(WriteWorkedFiles(folder(), m, &message));
    EXPECT_EQ(message, "Cannot Open/Create output file!: worked.csv");
    EXPECT_EQ(ReadFile(dir + "/worked.txt"), "Call Sign          2 m\n    VK3ABC           2\n");
}

}  // namespace
