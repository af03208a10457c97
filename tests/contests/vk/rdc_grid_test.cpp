// The Remembrance Day grid computed from real log tables, without drawing:
// which contacts get a cell, in which order, with which text and colour; the
// repeat verdict and the warnings for a typed call; totals and the summary.
#include <functional>
#include <map>
#include <utility>

#include "contests/vk/rd_testkit.h"
#include "contests/vk/rdc_grid.h"
#include "store/globls.h"
#include "store/keptlog.h"
#include "store/logdb.h"

using namespace rdtest;

namespace {

class RDGrid : public RDLogTest {
protected:
    // A Saturday afternoon on 40 m; the clock reads 13:00 UTC.
    void MakeAfternoonLog()
    {
        MakeLog({
            {"VK3AAA", " 40 m ", "CW ", "20260815", "10:01:00"},       // 1: 179 minutes ago
            {"VK3BBB", " 40 m ", "SSB", "20260815", "10:00:00"},       // 2: 180 minutes ago
            {"VK3CCC", " 40 m ", "FM ", "20260815", "12:10:00"},       // 3
            {"VK3DDD", " 40 m ", "DIG", "20260815", "11:00:00", "D"},  // 4
            {"W1AW", " 40 m ", "CW ", "20260815", "12:00:00", "I"},    // 5
            {"VK4EEE", " 80 m ", "CW ", "20260815", "12:30:00"},       // 6: other band
            {"VK2AAA", " 40 m ", "SSB", "20260815", "12:30:00"},       // 7
        });
    }
    RDGridInput Input(const char* call = "", const char* mode = "CW ") const
    {
        RDGridInput in;
        in.folder = folder();
        in.band = " 40 m ";
        in.mode = mode;
        in.qsoDate = "20260815";
        in.qsoTime = "13:00:00";
        in.call = call;
        return in;
    }
    static std::vector<long> RecNos(const RDGridResult& r)
    {
        std::vector<long> v;
        for (const RDCellRef& c : r.cells)
            v.push_back(c->recNo);
        return v;
    }
};

TEST_F(RDGrid, CellsOfTheBandsLast180MinutesInTimeOrCallOrder)
{
    MakeAfternoonLog();
    RDGridResult r = ComputeRDGrid(Input());
    EXPECT_FALSE(r.callTyped);
    EXPECT_EQ(RecNos(r), (std::vector<long>{1, 4, 5, 3, 7}));
    EXPECT_EQ(LogTable, nullptr) << "no call typed: the grid closes the log";

    RDGridInput byCall = Input();
    byCall.orderByCall = true;
    r = ComputeRDGrid(byCall);
    EXPECT_EQ(RecNos(r), (std::vector<long>{7, 1, 3, 4, 5}));

    struct Want {
        long recNo;
        const char *call, *when;
        RDShade shade;
    };
    const Want want[] = {
        {7, "VK2AAA", "  12:30", RDShade::Plain},
        {1, "VK3AAA", "  10:01", RDShade::Cyan},
        {3, "VK3CCC", "  12:10", RDShade::LightGreen},
        {4, "VK3DDD", "  11:00", RDShade::RedWhite},
        {5, "W1AW", "  12:00", RDShade::Yellow},
    };
    ASSERT_EQ(r.cells.size(), 5u);
    for (size_t i = 0; i < 5; ++i) {
        SCOPED_TRACE(want[i].call);
        EXPECT_EQ(r.cells[i]->recNo, want[i].recNo);
        EXPECT_EQ(r.cells[i]->call, want[i].call);
        EXPECT_EQ(r.cells[i]->when, want[i].when);
        EXPECT_EQ(r.cells[i]->sent, "025");
        EXPECT_EQ(r.cells[i]->rcvd, "010");
        EXPECT_EQ(r.cells[i]->shade, want[i].shade);
    }

    // Totals over the whole log: valid contacts only, per band and mode.
    EXPECT_EQ(r.contacts, 5);
    EXPECT_EQ(r.points, 5);
    EXPECT_EQ(r.counts.qso[2], 4);   // 40 m
    EXPECT_EQ(r.counts.cw[2], 1);
    EXPECT_EQ(r.counts.ssb[2], 2);
    EXPECT_EQ(r.counts.fm[2], 1);
    EXPECT_EQ(r.counts.dig[2], 0);
    EXPECT_EQ(r.counts.qso[1], 1);   // 80 m
    EXPECT_EQ(r.counts.cw[1], 1);
    EXPECT_EQ(r.entryCode, 1);       // CW: cyan
}

// Time to go: 180 minutes from the contact, across midnight too; without it a
// Sunday (UTC) contact shows "+" before its time.
TEST_F(RDGrid, TimeToGoAndSundayMark)
{
    MakeLog({
        {"VK3AAA", " 40 m ", "CW ", "20260815", "23:50:00"},   // Saturday
        {"VK3BBB", " 40 m ", "CW ", "20260816", "00:10:00"},   // Sunday
    });
    RDGridInput in = Input();
    in.qsoDate = "20260816";
    in.qsoTime = "00:20:00";
    RDGridResult r = ComputeRDGrid(in);
    ASSERT_EQ(r.cells.size(), 2u);
    EXPECT_EQ(r.cells[0]->when, "  23:50");
    EXPECT_EQ(r.cells[1]->when, "+00:10");

    in.timeToGo = true;
    r = ComputeRDGrid(in);
    ASSERT_EQ(r.cells.size(), 2u);
    EXPECT_EQ(r.cells[0]->when, "-02:30");
    EXPECT_EQ(r.cells[1]->when, "-02:50");

    in.qsoDate = "20260815";
    in.qsoTime = "23:59:00";
    r = ComputeRDGrid(in);
    EXPECT_EQ(r.cells.size(), 2u) << "a contact later than the clock is still shown";
    in.qsoTime = "23:50:00";
    in.qsoDate = "20260815";
    r = ComputeRDGrid(in);
    EXPECT_EQ(r.cells.front()->when, "-03:00");
}

// The band's window kept between refreshes follows saves (each appended as a
// save appends it, the log left open between) and the clock's minutes, with
// no call typed and with one: at every step the cells and totals are a fresh
// reading's.
TEST_F(RDGrid, KeptWindowFollowsSavesAndTheClock)
{
    MakeAfternoonLog();
    const auto append = [this](const char* call, const char* band, const char* date, const char* time) {
        return [=] {
            OpenLogDB(folder(), "test");
            ASSERT_NE(LogTable, nullptr);
            d4tagSelect(LogTable, nullptr);
            ASSERT_EQ(d4appendStart(LogTable), r4success);
            d4blank(LogTable);
            FldZDate.assign(date);
            FldZTime.assign((std::string(time) + " ").c_str());
            FldMode.assign("SSB");
            FldBand.assign(band);
            FldCallSign.assign(call);
            FldBaseSign.assign(call);
            FldStatus.assign(" ");
            FldNmbSent.assign("031");
            FldNmbRcvd.assign("044");
            FldPoints.assignLong(1);
            ASSERT_EQ(d4append(LogTable), r4success);
            CloseLogDB();
        };
    };
    struct Step {
        const char* what;
        std::function<void()> change;
        const char* time;
        bool timeToGo, byCall;
        const char* call = "";
    } steps[] = {
        {"first refresh", [] {}, "13:00:00", false, false},
        {"a save", append("VK3FFF", " 40 m ", "20260815", "12:59:30"), "13:00:00", false, false},
        {"a minute on: 10:01 leaves the window", [] {}, "13:01:00", false, false},
        {"saves on the band and another", append("VK3GGG", " 40 m ", "20260815", "13:01:00"), "13:02:00", false,
         false},
        {"", append("VK4HHH", " 80 m ", "20260815", "13:01:30"), "13:02:00", false, false},
        {"time to go", [] {}, "13:02:00", true, false},
        {"time to go, minutes on", [] {}, "13:05:00", true, false},
        {"a save of an earlier time", append("VK3III", " 40 m ", "20260815", "12:00:00"), "13:05:00", true, false},
        {"call order", [] {}, "13:05:00", true, true},
        {"a save in call order", append("VK2JJJ", " 40 m ", "20260815", "13:05:00"), "13:06:00", false, true},
        {"a call typed after a save", append("VK3KKK", " 40 m ", "20260815", "13:06:00"), "13:07:00", false, false,
         "VK3"},
        {"the next letter", [] {}, "13:07:00", false, false, "VK3K"},
        {"the clock put back", [] {}, "12:40:00", false, false},
        {"hours on: every contact gone", [] {}, "23:00:00", false, false},
    };
    // The cells of one origin are one text per record number: the grid
    // keeps their widths by it.
    std::map<std::pair<uint64_t, long>, wxString> textsOfOrigin;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.change();
        RDGridInput in = Input(step.call);
        in.qsoTime = step.time;
        in.timeToGo = step.timeToGo;
        in.orderByCall = step.byCall;
        const RDGridResult kept = ComputeRDGrid(in);
        FollowOpenLogWalksWhole = true;
        const RDGridResult fresh = ComputeRDGrid(in);
        FollowOpenLogWalksWhole = false;
        EXPECT_EQ(RecNos(kept), RecNos(fresh));
        for (size_t i = 0; i < kept.cells.size() && i < fresh.cells.size(); ++i) {
            EXPECT_EQ(kept.cells[i]->call, fresh.cells[i]->call);
            EXPECT_EQ(kept.cells[i]->when, fresh.cells[i]->when) << kept.cells[i]->call;
            EXPECT_EQ(kept.cells[i]->sent, fresh.cells[i]->sent);
            EXPECT_EQ(kept.cells[i]->shade, fresh.cells[i]->shade);
        }
        EXPECT_EQ(kept.contacts, fresh.contacts);
        EXPECT_NE(kept.origin, 0u);
        for (const RDCellRef& c : kept.cells) {
            const wxString text = c->call + "|" + c->when + "|" + c->sent + "|" + c->rcvd;
            const auto was = textsOfOrigin.emplace(std::make_pair(kept.origin, c->recNo), text).first;
            EXPECT_EQ(was->second, text) << "record " << c->recNo << " changed within its origin";
        }
    }
}

// A typed call: only that station's run of the index is read, the log stays
// open for the next keystroke, and the repeat verdict is the save's.
TEST_F(RDGrid, TypedCallRepeatOthersAndWarnings)
{
    MakeAfternoonLog();
    struct Case {
        const char *call, *mode;
        bool repeat;
        int entryCode;
        size_t others;
        std::vector<long> cells;
    };
    const Case cases[] = {
        {"VK3AAA/P", "DIG", true, 5, 1, {1}},   // CW contact 179 minutes ago, same group
        {"VK3AAA", "SSB", false, 2, 1, {1}},
        {"VK3CCC", "AM ", true, 5, 1, {3}},
        {"VK3DDD", "DIG", false, 4, 1, {4}},    // a repeat does not block
        {"VK3BBB", "SSB", false, 2, 1, {}},     // 180 minutes: gone from the grid
        {"VK3", "CW ", false, 1, 0, {1, 3, 4}},
        {"W1AW", "CW ", false, 6, 1, {5}},      // warned, not a repeat (invalid contact)
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.call) + " " + c.mode);
        RDGridResult r = ComputeRDGrid(Input(c.call, c.mode));
        EXPECT_TRUE(r.callTyped);
        EXPECT_EQ(r.repeat, c.repeat);
        EXPECT_EQ(r.entryCode, c.entryCode);
        EXPECT_EQ(r.others.size(), c.others);
        std::vector<long> nos = RecNos(r);
        std::sort(nos.begin(), nos.end());
        EXPECT_EQ(nos, c.cells);
        EXPECT_NE(LogTable, nullptr);
    }

    // The save agrees with the grid: VK3AAA/P in DIG now is a repeat.
    RDEntry e = Entry("VK3AAA/P", " 40 m ", "DIG", "20260815", "13:00:00");
    e.folder = folder();
    EXPECT_EQ(SaveRD(e).record.Status, "D");

    RDGridInput keep = Input("VK3AAA", "CW ");
    keep.keep = true;
    EXPECT_TRUE(ComputeRDGrid(keep).others.empty());
}

TEST(RDGridText, CallWarnings)
{
    struct Case {
        const char *call, *warning;
    };
    const Case cases[] = {
        {"", ""},
        {"W", ""},
        {"W1", "WARNING: Only VK, ZL, and P2 are valid!"},
        {"K1ABC", "WARNING: Only VK, ZL, and P2 are valid!"},
        {"VK", ""},
        {"VKA", "WARNING: Third char should probably be a digit!"},
        {"VK3ABC", ""},
        {"ZL1AB", ""},
        {"P29AB", ""},
        {"VK3ABC/2", "WARNING: If port interstate, use full port State prefix!"},
        {"VK3ABC/VK2", ""},
        {"VK2/G3ABC", ""},
        {"VK3ABC/W1", "WARNING: Only VK, ZL, and P2 are valid!"},
        {"ZL1/K1ABC", ""},
        {"VKA/G3ABC", "WARNING: Third char should probably be a digit!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.call);
        EXPECT_EQ(RDCallWarning(c.call).ToStdString(), c.warning);
    }
}

TEST(RDGridText, CellSummaryAndScoreTexts)
{
    const TextMeasure chars = [](const wxString& s) { return int(s.length()) * 5; };
    RDCell cell;
    cell.call = "VK3AAA";
    cell.when = "  10:01";
    cell.sent = "025";
    cell.rcvd = "010";
    EXPECT_EQ(RDCellText(cell, chars), "VK3AAA          10:01     025     010");
    // A measure that never grows cannot hang the padding.
    EXPECT_FALSE(RDCellText(cell, [](const wxString&) { return 0; }).empty());

    RDBandCounts counts;
    counts.qso[2] = 4;
    counts.cw[2] = 1;
    counts.ssb[2] = 2;
    counts.fm[2] = 1;
    RDSummary hf = RDSummaryText(" 40 m ", counts, chars);
    ASSERT_EQ(hf.lines.size(), size_t(RDSummaryBands));
    EXPECT_EQ(hf.showFrom, 0);
    for (size_t i = 0; i < hf.lines.size(); ++i)
        EXPECT_EQ(hf.lines[i].current, i == 2) << i;
    EXPECT_EQ(hf.lines[2].text, "> 40 m      4   1   0   2   1\n");
    EXPECT_EQ(hf.lines[0].text, "   160 m      0   0   0   0   0\n");

    RDSummary vhf = RDSummaryText(" 23 cm", counts, chars);
    long hfLength = 0;
    for (int i = 0; i < HFBands6Count; ++i)
        hfLength += long(vhf.lines[i].text.length());
    EXPECT_EQ(vhf.showFrom, hfLength);
    EXPECT_TRUE(vhf.lines[9].current);
    EXPECT_TRUE(vhf.lines[9].text.StartsWith("> 23 cm"));

    // A font in which the label needs fewer blanks: the marker never cuts it.
    const TextMeasure wide = [](const wxString& s) { return int(s.length()) * 9; };
    const RDSummary narrow = RDSummaryText(" 40 m ", counts, wide);
    EXPECT_TRUE(narrow.lines[2].text.StartsWith(">40 m")) << narrow.lines[2].text;

    EXPECT_EQ(RDScoreText(5, 27), "QSOs    Pnts.\n   5        27");
}

}  // namespace
