// The station log on real log tables: the save with and without a marked
// start, the reports cut by mode, an empty call; the grid's range, dates and
// counts; a typed call's grid against the log read straight through; the
// worked list by band and mode views.
#include <algorithm>
#include <cmath>
#include <iterator>
#include <string>
#include <tuple>
#include <vector>

#include "contests/vk/qpha_testkit.h"
#include "contests/vk/slog_grid.h"
#include "contests/vk/slog_rules.h"
#include "platform/dbase/dbase.h"
#include "store/arcall.h"
#include "store/contact.h"
#include "store/globls.h"
#include "store/logdb.h"
#include "../../store/logdb_testkit.h"

using rdtest::RDLogTest;

namespace {

class SLTest : public RDLogTest {
protected:
    void SetUp() override
    {
        RDLogTest::SetUp();
        ContestIndex = IndexOf(ContestCode::SL);
    }
    SaveInput Typed(const char* call, const char* band, const char* mode, const char* date, const char* time,
                   const char* sent = "59", const char* rcvd = "57", const char* comment = "")
    {
        SaveInput in;
        in.entry.call = call;
        in.entry.band = band;
        in.entry.mode = mode;
        in.entry.qsoDate = date;
        in.entry.qsoTime = time;
        in.entry.sent = sent;
        in.entry.rcvd = rcvd;
        in.entry.name = comment;
        in.folder = folder();
        return in;
    }
    static int Width(const wxString& s) { return int(s.length()) * 7; }
};

TEST_F(SLTest, SaveStoresStartEndAndReportsByMode)
{
    // Nothing is refused: a report longer than the mode's is stored cut to
    // its width, sent and received alike ("599" in SSB is stored "59").
    // Not marked: start and end are the moment of the save.
    ASSERT_EQ(SaveSL(Typed("VK2AB", " 40 m ", "SSB", "20260510", "10:00:05", "599", "599")), SLSaveOutcome::Stored);
    // Marked at 23:58:10 one day, saved at 00:03:40 the next.
    const SaveInput marked = Typed("G3ABC", " 20 m ", "CW ", "20260511", "00:03:40", "5999", "5799", "nice");
    ASSERT_EQ(SaveSL(marked, "20260510", "23:58:10"), SLSaveOutcome::Stored);
    // Blanks only in the call: nothing.
    EXPECT_EQ(SaveSL(Typed("   ", " 20 m ", "CW ", "20260511", "00:04:00")), SLSaveOutcome::NoCall);

    const std::vector<ContactRecord> log = qphatest::StoredLog(folder());
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(TrimRight(log[0].zTime), "10:00:05");
    EXPECT_EQ(TrimRight(log[0].nPref), "10:00:05");
    EXPECT_EQ(TrimRight(log[0].rptSent), "59");   // SSB: two characters
    EXPECT_EQ(TrimRight(log[0].rptRcvd), "59");
    EXPECT_EQ(log[0].Status, " ");
    EXPECT_EQ(log[0].Points, "");
    EXPECT_EQ(log[1].zDate, "20260510");
    EXPECT_EQ(TrimRight(log[1].zTime), "23:58:10");
    EXPECT_EQ(TrimRight(log[1].nPref), "00:03:40");
    EXPECT_EQ(TrimRight(log[1].rptSent), "599");  // CW: three characters
    EXPECT_EQ(TrimRight(log[1].rptRcvd), "579");
    EXPECT_EQ(TrimRight(log[1].Name), "nice");
    EXPECT_EQ(logdbtest::LiveRecords(logdbtest::ReadDbf(mirrorPath())),
              logdbtest::LiveRecords(logdbtest::ReadDbf(logPath())));
}

TEST_F(SLTest, GridRangeDatesCountsAndOthers)
{
    struct T {
        const char* call;
        const char* band;
        const char* mode;
        const char* date;
        const char* time;
    };
    const T typed[] = {
        {"VK2AB", " 10 m ", "SSB", "20260501", "01:00:00"}, {"VK2AC", " 10 m ", "CW ", "20260501", "01:01:00"},
        {"VK2AD", " 10 m ", "FM ", "20260501", "01:02:00"}, {"VK2AE", " 10 m ", "DIG", "20260501", "01:03:00"},
        {"VK2AF", " 10 m ", "SSB", "20260501", "01:04:00"}, {"VK2AG", " 10 m ", "SSB", "20260501", "01:05:00"},
        {"VK2AH", " 10 m ", "SSB", "20260502", "01:06:00"}, {"VK2AB", "  6 m ", "SSB", "20260502", "01:07:00"},
        {"VK2AB", " 40 m ", "AM ", "20260502", "01:08:00"},
    };
    for (const T& t : typed)
        ASSERT_EQ(SaveSL(Typed(t.call, t.band, t.mode, t.date, t.time)), SLSaveOutcome::Stored);

    SLGridInput in;
    in.folder = folder();
    in.hfRange = true;
    in.band = " 10 m ";
    in.rows = 20;
    SLGridResult r = ComputeSLGrid(in, "SSB");
    ASSERT_EQ(r.cells.size(), 7u);   // the 6 m and 40 m contacts are not on the band
    // Six cells of one date: the date in the first and the sixth; a new date at once.
    const char* dates[] = {"2026-05-01", "", "", "", "", "2026-05-01", "2026-05-02"};
    for (size_t i = 0; i < 7; ++i)
        EXPECT_EQ(r.cells[i].date, dates[i]) << i;
    EXPECT_EQ(r.cells[0].start, "01:00");
    EXPECT_EQ(r.cells[0].end, "01:00");
    EXPECT_EQ(r.cells[1].shade, SLShade::Cyan);
    EXPECT_EQ(r.cells[2].shade, SLShade::LightGreen);
    EXPECT_EQ(r.cells[3].shade, SLShade::LightBlue);
    EXPECT_EQ(r.rangeContacts, 8);   // 6 m (50 MHz) is not in the HF range
    EXPECT_EQ(r.bandContacts, 7);
    const int tenIdx = 8, fortyIdx = 2;   // in HFBands9
    EXPECT_EQ(HFBands9[tenIdx], " 10 m ");
    EXPECT_EQ(HFBands9[fortyIdx], " 40 m ");
    EXPECT_EQ(r.ssb[tenIdx], 4);
    EXPECT_EQ(r.cw[tenIdx], 1);
    EXPECT_EQ(r.fm[tenIdx], 1);
    EXPECT_EQ(r.dig[tenIdx], 1);
    EXPECT_EQ(r.ssb[fortyIdx], 1);   // AM counts with SSB
    const std::vector<SLSummaryLine> lines = SLSummaryLines(true, " 10 m ", r, Width);
    ASSERT_EQ(lines.size(), 9u);
    EXPECT_TRUE(lines[tenIdx].current);
    EXPECT_TRUE(lines[tenIdx].text.StartsWith("=>"));

    // The other range: only the 6 m contact.
    in.hfRange = false;
    in.band = "  6 m ";
    r = ComputeSLGrid(in, "SSB");
    EXPECT_EQ(r.cells.size(), 1u);
    EXPECT_EQ(r.rangeContacts, 1);

    // A typed call lists the station's contacts in both ranges.
    in.call = "VK2AB";
    r = ComputeSLGrid(in, "SSB");
    CloseLogDB();
    EXPECT_EQ(r.others.size(), 3u);
    EXPECT_EQ(r.entryCode, 2);
}

// The log read straight through for a typed call, as the walk of the
// base-call index from the typed text gave it: every live record read, the
// band's contacts of the range whose base call begins with the typed one as
// cells, and the typed station's own contacts (every band and range) as
// others, both in the index's order (base call, date, time, record number).
struct StraightTyped {
    std::vector<SLCell> cells;
    std::vector<SLOther> others;
};

StraightTyped ReadTypedStraight(const wxString& folder, bool hfRange, const wxString& band, const wxString& call,
                                int rows)
{
    struct Read {
        std::string key;
        long recNo;
        ContactRecord c;
        wxString base;
    };
    std::vector<Read> log;
    OpenLogDB(folder, "test");
    if (!LogTable)
        return {};
    d4tagSelect(LogTable, nullptr);
    for (long n = 1; n <= d4recCount(LogTable); ++n) {
        if (d4go(LogTable, n) != r4success || d4deleted(LogTable))
            continue;
        Read r;
        r.c = ReadContact();
        r.recNo = n;
        r.base = StationKey(arCall(r.c.callSign).GetBaseSign());
        r.key = std::string(PaddedText(r.base, 12).ToAscii()) + std::string(r.c.zDate.ToAscii()) +
                std::string(PaddedText(r.c.zTime, 9).ToAscii());
        log.push_back(r);
    }
    CloseLogDB();
    std::sort(log.begin(), log.end(),
              [](const Read& a, const Read& b) { return std::tie(a.key, a.recNo) < std::tie(b.key, b.recNo); });
    const wxString typed = StationKey(arCall(call).GetBaseSign());
    StraightTyped s;
    wxString lastDate;
    int since = 0;
    for (const Read& r : log) {
        const ContactRecord& c = r.c;
        if (r.base == typed) {
            SLOther o;
            o.recNo = r.recNo;
            o.band = c.Band;
            o.date = c.zDate.Left(4) + "-" + c.zDate.Mid(4, 2) + "-" + c.zDate.Mid(6, 2);
            o.start = c.zTime.Left(5);
            o.mode = c.Mode;
            o.comment = c.Name.StartsWith(" ") ? wxString() : TrimRight(c.Name);
            o.count = int(s.others.size()) + 1;
            s.others.push_back(o);
        }
        const bool inRange = hfRange ? SLInHFRange(c.IBand) : SLInVHFRange(c.IBand);
        if (!inRange || c.Band != band || !r.base.StartsWith(typed))
            continue;
        SLCell cell;
        cell.recNo = r.recNo;
        cell.call = TrimRight(arCall(c.callSign).GetCallSign());
        // The date at the head of each column, at a change of date, and
        // every fifth cell of a run of one date.
        const wxString date = TrimRight(c.zDate);
        if (s.cells.size() % size_t(rows) == 0 || date != lastDate || since == 5) {
            cell.date = date.Left(4) + "-" + date.Mid(4, 2) + "-" + date.Mid(6, 2);
            since = 1;
        } else {
            ++since;
        }
        lastDate = date;
        cell.start = c.zTime.Left(5);
        cell.end = PaddedText(c.nPref, 12).Left(5);
        cell.mode = c.Mode;
        cell.sent = c.rptSent;
        cell.rcvd = c.rptRcvd;
        cell.comment = c.Name;
        cell.shade = SLShadeOfMode(char(c.Mode[0].GetValue()));
        s.cells.push_back(cell);
    }
    return s;
}

// A typed call's grid is picked from the band's rows kept between refreshes
// (in either order they are kept in, followed after a save) and the typed
// station's contacts from its own run of the base-call index: the cells, their
// dates and shades, and the other contacts are those of the log read straight
// through, for a first letter, a prefix, the exact call (a prefix of another),
// a portable call and a call of no station.
TEST_F(SLTest, TypedCallIsTheLogReadStraightThrough)
{
    struct T {
        const char* call;
        const char* band;
        const char* mode;
        const char* date;
        const char* time;
        const char* comment;
    };
    const T log[] = {
        {"VK2AB", " 20 m ", "SSB", "20260501", "01:00:00", "first"},
        {"VK2ABC", " 20 m ", "CW ", "20260501", "00:10:00", ""},        // VK2AB begins its base
        {"VK2AB/P", " 20 m ", "CW ", "20260501", "00:30:00", "portable"},
        {"VK2AB", " 40 m ", "SSB", "20260501", "00:40:00", "  lead blank"},   // another band
        {"VK2AB", "  2 m ", "FM ", "20260502", "03:00:00", ""},        // the other range
        {"VK2AB", " 20 m ", "DIG", "20260502", "02:00:00", "to be invalid"},
        {"VK2AB", " 20 m ", "SSB", "20260502", "02:30:00", "to be deleted"},
        {"P4/VK2ABC", " 20 m ", "SSB", "20260502", "00:05:00", ""},
        {"VK2AE", " 20 m ", "SSB", "20260501", "05:00:00", "same key"},
        {"VK2AE", " 20 m ", "CW ", "20260501", "05:00:00", "same key later"},
        {"VK2AD", " 20 m ", "SSB", "20260501", "04:01:00", ""},
        {"VK2AD", " 20 m ", "SSB", "20260501", "04:02:00", ""},
        {"VK2AD", " 20 m ", "SSB", "20260501", "04:03:00", ""},
        {"VK2AD", " 20 m ", "SSB", "20260501", "04:04:00", ""},
        {"VK2AD", " 20 m ", "SSB", "20260501", "04:05:00", ""},
        {"VK2AD", " 20 m ", "SSB", "20260501", "04:06:00", ""},
        {"VK3XY", " 20 m ", "SSB", "20260430", "23:00:00", ""},
        {"W1AW", " 20 m ", "CW ", "20260501", "00:00:00", ""},
        {"VK2A", " 20 m ", "SSB", "20260501", "06:00:00", ""},
    };
    for (const T& t : log)
        ASSERT_EQ(SaveSL(Typed(t.call, t.band, t.mode, t.date, t.time, "59", "57", t.comment)),
                  SLSaveOutcome::Stored);
    OpenLogDB(folder(), "test");
    ASSERT_NE(LogTable, nullptr);
    ASSERT_EQ(d4go(LogTable, 6), r4success);
    FldStatus.assign("X");
    ASSERT_EQ(d4write(LogTable, 6), r4success);
    ASSERT_EQ(d4go(LogTable, 7), r4success);
    d4delete(LogTable);
    ASSERT_EQ(d4write(LogTable, 7), r4success);
    CloseLogDB();

    const char* const calls[] = {"V", "VK2", "VK2AB", "VK2AB/P", "P4/VK2ABC", "VK2ABC", "ZZ9Z"};
    const auto width = [](const wxString& s) { return int(s.length()) * 7 + (s.Contains("W") ? 3 : 0); };
    const auto expectStraight = [&](const char* when, bool keep = false) {
        for (const char* call : calls) {
            SLGridInput in;
            in.folder = folder();
            in.band = " 20 m ";
            in.call = call;
            in.keep = keep;
            in.rows = 4;
            const SLGridResult r = ComputeSLGrid(in, "CW ");
            CloseLogDB();
            const StraightTyped s = ReadTypedStraight(folder(), true, in.band, call, in.rows);
            const std::string at = std::string(when) + ", typed " + call;
            EXPECT_TRUE(r.callTyped) << at;
            EXPECT_EQ(r.entryCode, 1) << at;
            ASSERT_EQ(r.cells.size(), s.cells.size()) << at;
            for (size_t i = 0; i < s.cells.size(); ++i) {
                const SLCell& a = r.cells[i];
                const SLCell& b = s.cells[i];
                EXPECT_EQ(std::tie(a.recNo, a.call, a.date, a.start, a.end, a.mode, a.sent, a.rcvd, a.comment,
                                   a.shade),
                          std::tie(b.recNo, b.call, b.date, b.start, b.end, b.mode, b.sent, b.rcvd, b.comment,
                                   b.shade))
                    << at << ", cell " << i;
            }
            // The rows the panel draws: the same cells, their stops and
            // width bounds those of the cells' texts.
            const SLTypedGrid t = FollowSLTyped(in, "CW ", "font", width, width);
            CloseLogDB();
            ASSERT_EQ(t.rows.size(), r.cells.size()) << at;
            const SLGridStops stops = SLGridStopsFor(r.cells, width, width);
            EXPECT_TRUE(std::equal(std::begin(stops.at), std::end(stops.at), t.stops.at)) << at;
            for (size_t i = 0; i < t.rows.size(); ++i)
                EXPECT_EQ(SLRowWidthBound(t.rows[i], t.stops, SLBlanksOf(width)),
                          SLCellWidthBound(r.cells[i], stops, width))
                    << at << ", cell " << i;
            if (keep) {
                EXPECT_TRUE(r.others.empty()) << at;
                continue;
            }
            ASSERT_EQ(r.others.size(), s.others.size()) << at;
            for (size_t i = 0; i < s.others.size(); ++i) {
                const SLOther& a = r.others[i];
                const SLOther& b = s.others[i];
                EXPECT_EQ(std::tie(a.recNo, a.band, a.date, a.start, a.mode, a.comment, a.count),
                          std::tie(b.recNo, b.band, b.date, b.start, b.mode, b.comment, b.count))
                    << at << ", other " << i;
            }
        }
    };
    // The fixture's corners are there: the straight reading sees them.
    const StraightTyped exact = ReadTypedStraight(folder(), true, " 20 m ", "VK2AB", 4);
    ASSERT_EQ(exact.others.size(), 5u);   // both ranges, the invalid one, not the deleted
    ASSERT_EQ(exact.cells.size(), 5u);    // VK2AB/P, VK2AB, the invalid one, VK2ABC, P4/VK2ABC
    EXPECT_EQ(exact.cells[0].call, "VK2AB/P");

    expectStraight("nothing kept");
    SLGridInput shown;
    shown.folder = folder();
    shown.band = " 20 m ";
    shown.rows = 4;
    shown.orderByCall = true;
    FollowSLGrid(shown, "CW ", "font", width, width);
    expectStraight("kept in call order");
    ASSERT_EQ(SaveSL(Typed("VK2AB", " 20 m ", "CW ", "20260501", "00:20:00", "599", "579", "saved")),
              SLSaveOutcome::Stored);
    ASSERT_EQ(SaveSL(Typed("VK2ABD", "  2 m ", "CW ", "20260501", "00:20:00")), SLSaveOutcome::Stored);
    expectStraight("after saves");
    expectStraight("kept boxes", true);
    shown.orderByCall = false;
    FollowSLGrid(shown, "CW ", "font", width, width);
    expectStraight("kept in time order");
}

// A typed call's refresh that brings the kept rows up to a save leaves the
// next refresh without a typed call what it needs: the saved row measured
// (its wide call moves the stops) and its date written as the whole log
// read again gives them.
TEST_F(SLTest, RowsATypedCallFollowedAreMeasuredByTheNextGrid)
{
    ASSERT_EQ(SaveSL(Typed("VK2AB", " 20 m ", "SSB", "20260501", "01:00:00")), SLSaveOutcome::Stored);
    ASSERT_EQ(SaveSL(Typed("VK3CD", " 20 m ", "SSB", "20260501", "01:05:00")), SLSaveOutcome::Stored);
    SLGridInput in;
    in.folder = folder();
    in.band = " 20 m ";
    in.rows = 4;
    const auto width = [](const wxString& s) { return int(s.length()) * 7; };
    const SLShownGrid before = FollowSLGrid(in, "SSB", "font", width, width);
    ASSERT_EQ(SaveSL(Typed("VK2WWW/QRPP", " 20 m ", "SSB", "20260502", "01:10:00")), SLSaveOutcome::Stored);
    in.call = "V";
    ASSERT_EQ(ComputeSLGrid(in, "SSB").cells.size(), 3u);
    CloseLogDB();
    in.call.clear();
    const SLShownGrid after = FollowSLGrid(in, "SSB", "font", width, width);
    const SLGridResult whole = ComputeSLGrid(in, "SSB");
    const SLGridStops stops = SLGridStopsFor(whole.cells, width, width);
    EXPECT_GT(stops.at[1], before.stops.at[1]);
    EXPECT_TRUE(std::equal(std::begin(stops.at), std::end(stops.at), after.stops.at));
    EXPECT_NE(after.lineage, before.lineage);
    ASSERT_EQ(after.rows.size(), whole.cells.size());
    for (size_t i = 0; i < whole.cells.size(); ++i)
        EXPECT_EQ(SLCellOf(after.rows[i]).date, whole.cells[i].date) << i;
}

// The grid works its pieces' widths out from character pairs and measures
// only the widest whole: in a font where that holds, the stops are those of
// every text measured whole; in one where a long text is wider than its
// pairs make it, or where advances are rounded only over the whole text,
// the widest disagrees and every text is measured whole: for the whole
// grid, for a typed call's few rows (whose widest may be one the whole
// grid's widest hid) and for the grid after them and after a save.
TEST_F(SLTest, PieceWidthsFromPairsGiveTheStopsOfWholeMeasures)
{
    const char* const calls[] = {"VK2AB", "VK3ABC/P", "VK4Z", "P29XYZ/MM", "ZL1AA", "VK2AAA/MM"};
    for (int i = 0; i < 42; ++i)
        ASSERT_EQ(SaveSL(Typed(calls[i % 6], " 20 m ", i % 3 ? "SSB" : "CW ", "20260501",
                               wxString::Format("01:%02d:00", i).ToStdString().c_str(),
                               std::to_string(50 + i).c_str(), "57", i % 4 ? "" : "QSL VIA BUREAU")),
                  SLSaveOutcome::Stored);
    struct Font {
        const char* what;
        std::function<int(const wxString&)> width;
    };
    // "A" 6.6 and "B" 6.4 pixels wide, the rest 7, a text's width its sum
    // rounded: by pairs "VK2AAA/MM" is 61, whole 62, where the grid's widest
    // call, "P29XYZ/MM", is 63 either way.
    const auto rounded = [](const wxString& s) {
        double sum = 0;
        for (const wxUniChar c : s)
            sum += c == 'A' ? 6.6 : c == 'B' ? 6.4 : 7.0;
        return int(std::lround(sum));
    };
    const Font fonts[] = {
        {"additive", [](const wxString& s) { return int(s.length()) * 7 + int(s.Freq('W')) * 2; }},
        {"long texts wider", [](const wxString& s) { return int(s.length()) * 7 + (s.length() > 7 ? 5 : 0); }},
        {"rounded advances", rounded},
    };
    for (const Font& font : fonts) {
        SLGridInput in;
        in.folder = folder();
        in.band = " 20 m ";
        in.rows = 4;
        const auto expectWholeStops = [&](const SLGridStops& at, const SLGridInput& of, const char* when) {
            const SLGridResult whole = ComputeSLGrid(of, "SSB");
            CloseLogDB();
            const SLGridStops stops = SLGridStopsFor(whole.cells, font.width, font.width);
            EXPECT_TRUE(std::equal(std::begin(stops.at), std::end(stops.at), at.at)) << font.what << when;
        };
        expectWholeStops(FollowSLGrid(in, "SSB", font.what, font.width, font.width).stops, in, ", first grid");
        SLGridInput typed = in;
        typed.call = "VK2AA";
        typed.keep = true;
        const SLTypedGrid t = FollowSLTyped(typed, "SSB", font.what, font.width, font.width);
        CloseLogDB();
        expectWholeStops(t.stops, typed, ", typed call");
        expectWholeStops(FollowSLGrid(in, "SSB", font.what, font.width, font.width).stops, in, ", after it");
        ASSERT_EQ(SaveSL(Typed("VK2WWW/QRPP", " 20 m ", "SSB", "20260501", "02:00:00")), SLSaveOutcome::Stored);
        expectWholeStops(FollowSLGrid(in, "SSB", font.what, font.width, font.width).stops, in, ", after a save");
    }
}

TEST_F(SLTest, WorkedListByBandAndModeViews)
{
    struct T {
        const char* call;
        const char* band;
        const char* mode;
    };
    const T typed[] = {
        {"VK2AB/P", " 10 m ", "SSB"}, {"VK2AB", " 10 m ", "FM "}, {"VK2AB", " 40 m ", "CW "},
        {"VK3CD", "  6 m ", "SSB"},   {"VK3CD", " 10 m ", "SSB"}, {"VK4EF", " 40 m ", "SSB"},
    };
    int minute = 0;
    for (const T& t : typed)
        ASSERT_EQ(SaveSL(Typed(t.call, t.band, t.mode, "20260501",
                               wxString::Format("02:%02d:00", minute++).ToStdString().c_str())),
                  SLSaveOutcome::Stored);
    auto run = [&](const char* bandView, const char* modeView, const char* entryBand = " 40 m ",
                   const char* entryMode = "SSB") {
        SLWorkedInput in;
        in.folder = folder();
        in.bandView = bandView;
        in.modeView = modeView;
        in.entryBand = entryBand;
        in.entryMode = entryMode;
        return ComputeSLWorked(in);
    };
    SLWorkedTable t = run("All", "All");
    EXPECT_EQ(t.columns, (std::vector<wxString>{"40 m", "10 m", "6 m"}));
    ASSERT_EQ(t.rows.size(), 3u);
    EXPECT_EQ(t.rows[0].call, "VK2AB/P");   // the earliest contact's call as logged
    EXPECT_EQ(t.rows[0].counts, (std::vector<int>{1, 2, 0}));

    t = run("HF", "Phone");   // 10 m counts, 6 m does not; CW does not
    EXPECT_EQ(t.columns, (std::vector<wxString>{"40 m", "10 m"}));
    ASSERT_EQ(t.rows.size(), 3u);
    EXPECT_EQ(t.rows[0].counts, (std::vector<int>{0, 2}));

    t = run("Except", "Phone");   // the entry form's 40 m keeps its column, empty
    ASSERT_EQ(t.rows.size(), 2u);   // VK4EF was worked only on 40 m
    EXPECT_EQ(t.rows[1].counts, (std::vector<int>{0, 1, 1}));

    t = run("All", "Log", " 40 m ", "FM ");   // FM on the form counts SSB, AM and FM
    EXPECT_EQ(t.rows[0].counts, (std::vector<int>{0, 2, 0}));

    t = run("Selected", "All");   // nothing checked: no band column, no rows
    EXPECT_TRUE(t.columns.empty());
    EXPECT_TRUE(t.rows.empty());
}

}  // namespace

namespace {

// A proportional measure: capitals wider than small letters, blanks
// narrowest; the heading's bold a pixel wider a character.
int Proportional(const wxString& s)
{
    int w = 0;
    for (wxUniChar c : s)
        w += c == ' ' ? 3 : (c >= 'A' && c <= 'Z') ? 9 : (c >= 'a' && c <= 'z') ? 6 : (c >= '0' && c <= '9') ? 7 : 5;
    return w;
}

int ProportionalBold(const wxString& s)
{
    return Proportional(s) + int(s.length());
}

// Advances of fractions of a pixel, the text's width rounded: blanks do not
// add a whole number of pixels each.
int Fractional(const wxString& s)
{
    double w = 0;
    for (wxUniChar c : s)
        w += c == ' '                  ? 3.4
             : (c >= 'A' && c <= 'Z') ? 9.3
             : (c >= 'a' && c <= 'z') ? 6.2
             : (c >= '0' && c <= '9') ? 7.5
                                      : 5.1;
    return int(w + 0.5);
}

}  // namespace

// The grid sizes its column from the texts that may be the widest by each
// cell's bound: the bound is never under the cell's text; in a font whose
// blanks add their own width it is the text's width, in another it stays
// within a few blanks of it, whatever pieces push the stops right.
TEST(SLCellBound, HoldsEveryCellsTextAndStaysClose)
{
    auto cell = [](const char* call, const char* date, const char* rcvd, const char* comment) {
        SLCell c;
        c.call = call;
        c.date = date;
        c.start = "01:02";
        c.end = "01:09";
        c.mode = "SSB";
        c.sent = "59";
        c.rcvd = rcvd;
        c.comment = comment;
        return c;
    };
    const std::vector<SLCell> cells = {
        cell("VK3A", "2026-05-01", "57", ""),
        cell("VK2WWW/QRPP", "", "57", "note"),                    // a call past its usual stop
        cell("W1AW", "", "599 HELLO THERE", "a long comment"),     // a report past its stop
        cell("JA1XYZ", "2026-05-02", "5", "WWWWWWWWWWWWWWWWWWWW"),  // the widest comment
        cell("VK4Q", "", "", "   trailing   "),
    };
    const struct {
        const char* font;
        int (*measure)(const wxString&);
        bool exact;
    } fonts[] = {{"whole pixels", Proportional, true}, {"fractions of a pixel", Fractional, false}};
    for (const auto& f : fonts) {
        const SLGridStops stops = SLGridStopsFor(cells, f.measure, ProportionalBold);
        EXPECT_GT(stops.at[1], SLGridStops().at[1]) << f.font;   // the long call moved the stops
        for (const SLCell& c : cells) {
            const int width = f.measure(SLCellText(c, stops, f.measure));
            const int bound = SLCellWidthBound(c, stops, f.measure);
            EXPECT_LE(width, bound) << f.font << ": " << c.call;
            EXPECT_LE(bound - width, 3 * f.measure(" ") + 2) << f.font << ": " << c.call;
            if (f.exact) {
                EXPECT_EQ(bound, width) << f.font << ": " << c.call;
            }
        }
    }
}
