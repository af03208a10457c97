// The QRP Day and Harry Angel grids computed without drawing, on logs stored
// through the saves: the cells and colours, the warnings for a typed call,
// the summaries and scores; and their hourly statistics.
#include <algorithm>
#include <cstring>
#include <string>
#include <tuple>
#include <vector>

#include "contests/pairwidth.h"
#include "contests/vk/hag_grid.h"
#include "contests/vk/qpd_grid.h"
#include "contests/vk/qpha_stats.h"
#include "contests/vk/qpha_testkit.h"
#include "contests/vk/tt_grid.h"
#include "contests/saveroad.h"
#include "store/contact.h"
#include "store/globls.h"
#include "store/vparse.h"

using namespace qphatest;
using rdtest::RDLogTest;

namespace {

int Width(const wxString& s)
{
    return int(s.length()) * 7;
}

class QDGrid : public RDLogTest {
protected:
    void SetUp() override
    {
        RDLogTest::SetUp();
        ContestIndex = IndexOf(ContestCode::QP);
        const Typed log[] = {
            {"VK2AA", " 40 m ", "SSB", "20260502", "09:59:00"},
            {"VK2AA", " 40 m ", "SSB", "20260502", "10:01:00"},
            {"VK2AA", " 40 m ", "SSB", "20260502", "10:02:00"},   // D
            {"JA1AA", " 40 m ", "CW ", "20260502", "10:03:00"},
            {"VK3ABC", " 40 m ", "CW ", "20260502", "10:04:00"},  // I: own call
            {"ZL1AA", " 15 m ", "SSB", "20260502", "10:05:00"},   // off the contest bands
            {"ZL1AB", " 80 m ", "SSB", "20260503", "10:06:00"},   // a Sunday
        };
        int serial = 1;
        for (const Typed& t : log)
            ASSERT_TRUE(SaveQD(TypedEntry(folder(), t, "VK3ABC", serial++)).Stored());
    }
    QDGridInput Input(const char* call = "", const char* mode = "SSB")
    {
        QDGridInput in;
        in.folder = folder();
        in.band = " 40 m ";
        in.mode = mode;
        in.qsoDate = "20260502";
        in.qsoTime = "10:30:00";
        in.clockHour = 10;
        in.call = call;
        in.ownCall = "VK3ABC";
        return in;
    }
};

TEST_F(QDGrid, TheCurrentHourOnTheBandWithItsColours)
{
    const QDGridResult r = ComputeQDGrid(Input());
    ASSERT_EQ(r.shown.Size(), 4u);   // 09:59 is not in the hour; 15 m and 80 m are other bands
    EXPECT_EQ(CellsOf(r.shown, QDCellOf)[0].shade, QDShade::Plain);
    EXPECT_EQ(CellsOf(r.shown, QDCellOf)[1].shade, QDShade::RedWhite);
    EXPECT_EQ(CellsOf(r.shown, QDCellOf)[2].shade, QDShade::Cyan);
    EXPECT_EQ(CellsOf(r.shown, QDCellOf)[3].shade, QDShade::Yellow);
    EXPECT_EQ(QDCellText(CellsOf(r.shown, QDCellOf)[0], Width), "VK2AA          " "  10:01      002      012");
    // Summary: valid contacts on the three bands; hours 8 to 11 count every band.
    EXPECT_EQ(r.bandTotal[1], 3);   // 40 m: 09:59, 10:01, JA1AA
    EXPECT_EQ(r.bandCW[1], 1);
    EXPECT_EQ(r.bandTotal[0], 1);   // 80 m
    EXPECT_EQ(r.hourQsos[1], 1);
    EXPECT_EQ(r.hourQsos[2], 4);    // 10:01, JA1AA, the 15 m contact, the Sunday 80 m one
    EXPECT_EQ(r.hourCount, 4);
    EXPECT_EQ(r.hourPointsNow, 1 + 5 + 3 + 3);
    EXPECT_EQ(QDHourlyScores(r, 10), "\nHourly Scores: (QSOs/Points)\n   0/0   1/1");
    EXPECT_EQ(QDHourlyScores(r, 8), "\nHourly Scores: (QSOs/Points)\n");
    EXPECT_EQ(QDHourlyScores(r, 12).Freq('/'), 5);   // all four hours
    const std::vector<QDSummaryLine> lines = QDSummaryLines(" 40 m ", r, Width);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_TRUE(lines[1].current);
    EXPECT_TRUE(lines[1].text.StartsWith("=>"));
    EXPECT_EQ(QDScoreText(r.hourCount, r.hourPointsNow), "Hourly:\n\n QSOs:       4\n\n Points:     12");
}

TEST_F(QDGrid, TypedCallWarnings)
{
    struct Case {
        const char* call;
        const char* mode;
        const char* own;
        const char* message;
        int code;
    };
    const Case cases[] = {
        {"VK2AA", "SSB", "VK3ABC", "ERROR: Duplicate contact!", 5},
        {"VK2AA", "CW ", "VK3ABC", "", 1},   // the other mode
        {"VK3ABC/P", "SSB", "VK3ABC", "ERROR: Own call!", 6},
        {"W1", "SSB", "JA1ZZ", "", 2},       // two characters: no DX-to-DX warning yet
        {"W1AWX", "SSB", "JA1ZZ", "ERROR: DX to DX contact!", 6},
        {"VK3XY", "SSB", "JA1ZZ", "", 2},
    };
    for (const Case& c : cases) {
        QDGridInput in = Input(c.call, c.mode);
        in.ownCall = c.own;
        const QDGridResult r = ComputeQDGrid(in);
        CloseLogDB();
        EXPECT_EQ(r.message, c.message) << c.call;
        EXPECT_EQ(r.entryCode, c.code) << c.call;
    }
}

TEST_F(QDGrid, HourlyStatisticsByBandFilter)
{
    RDHourly h = CollectQDHourly(folder(), "All");
    EXPECT_EQ(h.slots[9].nQso, 1);
    EXPECT_EQ(h.slots[10].nQso, 3);    // 10:01, JA1AA and the 15 m contact (an HF contest band)
    EXPECT_EQ(h.slots[10 + 24].nQso, 1);   // the Sunday contact
    EXPECT_EQ(h.actFirst, 8);
    EXPECT_EQ(h.actLast, 12);
    h = CollectQDHourly(folder(), " 15 m ");
    EXPECT_EQ(h.slots[10].nQso, 1);
    h = CollectQDHourly(folder(), " 20 m ");
    EXPECT_EQ(h.slots[10].nQso, 0);
    EXPECT_EQ(h.slots[10].nMult, 0);
    EXPECT_GT(h.slots[34].score, h.slots[10].score);   // the score still rises
    EXPECT_EQ(CollectHAHourly(folder(), "All").actFirst, 10);
}

class HAGrid : public RDLogTest {
protected:
    void SetUp() override
    {
        RDLogTest::SetUp();
        ContestIndex = IndexOf(ContestCode::HA);
        const Typed log[] = {
            {"VK3AA", " 80 m ", "CW ", "20260502", "10:01:00"},
            {"VK3AB", " 80 m ", "SSB", "20260502", "10:02:00"},
            {"VK3AA", " 80 m ", "CW ", "20260502", "10:03:00"},   // D
            {"VK2ZZ", " 80 m ", "SSB", "20260503", "10:04:00"},   // a Sunday
        };
        int serial = 1;
        for (const Typed& t : log)
            ASSERT_TRUE(SaveHA(TypedEntry(folder(), t, "VK3ABC", serial++)).Stored());
    }
    HAGridInput Input(const char* call = "", const char* mode = "CW ")
    {
        HAGridInput in;
        in.folder = folder();
        in.band = " 80 m ";
        in.mode = mode;
        in.qsoDate = "20260503";
        in.qsoTime = "11:00:00";
        in.call = call;
        in.ownCall = "VK3ABC";
        return in;
    }
};

TEST_F(HAGrid, CellsScoreAndWarnings)
{
    HAGridResult r = ComputeHAGrid(Input());
    ASSERT_EQ(r.shown.Size(), 4u);
    EXPECT_EQ(r.contacts, 3);
    EXPECT_EQ(r.points, 2 + 1 + 1);
    EXPECT_EQ(CellsOf(r.shown, HACellOf)[0].shade, HAShade::Cyan);
    EXPECT_EQ(CellsOf(r.shown, HACellOf)[2].shade, HAShade::RedWhite);
    EXPECT_TRUE(CellsOf(r.shown, HACellOf)[3].sunday);
    EXPECT_EQ(HACellText(CellsOf(r.shown, HACellOf)[3], Width), "VK2ZZ          +10:04     004        012   ");
    EXPECT_EQ(HAScoreText(r.contacts, r.points), "QSOs    Pnts.\n   3         4");

    struct Case {
        const char* call;
        const char* mode;
        int code;
        size_t cells;
    };
    const Case cases[] = {
        {"VK3AA", "CW ", 5, 2},    // a repeat in the mode
        {"VK3AB", "CW ", 1, 1},    // logged only on SSB
        {"VK3", "SSB", 2, 3},      // a prefix: both stations' rows
        {"ZL2AB", "SSB", 6, 0},    // not VK
        {"K1AR", "SSB", 6, 0},
        {"VK3ABC/P", "SSB", 6, 0}, // own call
        {"K", "SSB", 2, 0},        // one character: no prefix test
    };
    for (const Case& c : cases) {
        r = ComputeHAGrid(Input(c.call, c.mode));
        CloseLogDB();
        EXPECT_EQ(r.entryCode, c.code) << c.call;
        EXPECT_EQ(r.shown.Size(), c.cells) << c.call;
    }
}

// A typed call's rows, repeat and earlier contacts in QRP Day and Harry
// Angel against a straightforward reading of every record: the stations
// whose stored base call begins with the typed text, listed in the order of
// the index each contest looks the call up in (QRP Day: call, date, time;
// Harry Angel: base call, date, time; equal keys by record). The log holds
// portable and prefixed calls of one station, a call that begins another,
// other bands, a contact before the hour shown, a deleted one, a contact
// saved after a refresh in call order with no call typed (its rows are
// followed, not read again), and one saved between typed calls.
class TypedRows : public RDLogTest {
protected:
    struct Record {
        long recNo;
        ContactRecord c;
    };
    std::vector<Record> LiveRecords()
    {
        std::vector<Record> out;
        OpenLogDB(folder(), "test");
        d4tagSelect(LogTable, nullptr);
        for (int rc = d4top(LogTable); rc == r4success && !d4eof(LogTable); rc = d4skip(LogTable, 1))
            if (!d4deleted(LogTable))
                out.push_back({d4recNo(LogTable), ReadContact()});
        CloseLogDB();
        return out;
    }
    static std::string Key(const wxString& text, size_t n)
    {
        return std::string(PaddedText(text, n).ToAscii());
    }
    void Save(const Typed& t, ContestCode code, int serial)
    {
        const SaveInput in = TypedEntry(folder(), t, "VK3ABC", serial);
        ASSERT_TRUE((code == ContestCode::QP ? SaveQD(in) : SaveHA(in)).Stored()) << t.call;
    }
    void WriteLog(ContestCode code)
    {
        ContestIndex = IndexOf(code);
        const Typed log[] = {
            {"VK2AA", " 40 m ", "SSB", "20260502", "10:01:00"},
            {"VK2AAB", " 40 m ", "SSB", "20260502", "10:02:00"},   // begins with VK2AA
            {"VK2AA/P", " 40 m ", "CW ", "20260502", "10:03:00"},
            {"VK2AA", " 80 m ", "SSB", "20260502", "10:04:00"},    // another band
            {"VK2AB", " 40 m ", "SSB", "20260502", "09:50:00"},    // before the hour
            {"VK4/VK2AA", " 40 m ", "SSB", "20260502", "10:05:00"},
            {"VK2/G4ABC", " 40 m ", "SSB", "20260502", "10:06:00"},
            {"VK2AC", " 40 m ", "SSB", "20260502", "10:07:00"},    // deleted below
            {"VK2AA", " 40 m ", "SSB", "20260502", "10:08:00"},    // a repeat
            {"VK3ZZ", " 40 m ", "SSB", "20260502", "10:09:00"},
        };
        int serial = 1;
        for (const Typed& t : log)
            Save(t, code, serial++);
        OpenLogDB(folder(), "test");
        d4tagSelect(LogTable, nullptr);
        d4go(LogTable, 8);
        d4delete(LogTable);
        CloseLogDB();
    }
    void Check(ContestCode code)
    {
        const bool qp = code == ContestCode::QP;
        WriteLog(code);
        const auto haInput = [&](const char* call, const char* mode, bool byCall) {
            HAGridInput in;
            in.folder = folder();
            in.band = " 40 m ";
            in.mode = mode;
            in.qsoDate = "20260502";
            in.qsoTime = "10:30:00";
            in.call = call;
            in.ownCall = "VK3ABC";
            in.orderByCall = byCall;
            return in;
        };
        const auto recNosOf = [](const LoggedRows& shown) {
            std::vector<long> out;
            for (const LoggedRow& row : shown)
                out.push_back(row.recNo);
            return out;
        };
        // A refresh in call order with no call typed, then one more contact.
        auto compute = [&](const char* call, const char* mode, bool byCall, std::vector<long>& rows,
                           std::vector<std::pair<long, wxString>>& others, bool& repeat) {
            rows.clear();
            others.clear();
            if (qp) {
                QDGridInput in;
                in.folder = folder();
                in.band = " 40 m ";
                in.mode = mode;
                in.qsoDate = "20260502";
                in.qsoTime = "10:30:00";
                in.clockHour = 10;
                in.call = call;
                in.ownCall = "VK3ABC";
                in.orderByCall = byCall;
                const QDGridResult r = ComputeQDGrid(in);
                for (const LoggedRow& row : r.shown)
                    rows.push_back(row.recNo);
                for (const QDOther& o : r.others)
                    others.emplace_back(o.recNo, o.band);
                repeat = r.flag == QDFlag::Repeat;
            } else {
                const HAGridResult r = ComputeHAGrid(haInput(call, mode, byCall));
                for (const LoggedRow& row : r.shown)
                    rows.push_back(row.recNo);
                for (const HAOther& o : r.others)
                    others.emplace_back(o.recNo, o.band);
                repeat = r.repeat;
            }
            CloseLogDB();
        };
        std::vector<long> rows;
        std::vector<std::pair<long, wxString>> others;
        bool repeat = false;
        compute("", "SSB", true, rows, others, repeat);
        Save({"VK2AA", " 40 m ", "SSB", "20260502", "10:20:00"}, code, 20);

        // The cases before and after another save (among the rows in the
        // base-call index's order): the typed calls keep what they list by.
        const auto check = [&](const char* stage) {
            SCOPED_TRACE(stage);
            const std::vector<Record> log = LiveRecords();
            struct Case {
                const char* call;
                const char* mode;
            };
            const Case cases[] = {{"V", "SSB"},     {"VK2", "SSB"},     {"VK2AA", "SSB"}, {"VK2AA", "CW "},
                                  {"VK2AA/P", "CW "}, {"VK2AAB", "SSB"}, {"G4ABC", "SSB"}, {"VK2AC", "SSB"},
                                  {"VK5", "SSB"}};
            for (const Case& c : cases) {
                SCOPED_TRACE(c.call);
                const arCall typed(c.call);
                const wxString station = StationKey(typed.GetBaseSign());
                // What the grid should list, straight from the records.
                std::vector<std::tuple<std::string, long>> want;
                std::vector<std::tuple<std::string, long, wxString>> wantOthers;
                bool wantRepeat = false;
                for (const Record& r : log) {
                    const wxString base = StationKey(r.c.baseSign);
                    const std::string when = Key(r.c.zDate, 8) + Key(r.c.zTime, 9);
                    const std::string order = (qp ? Key(r.c.callSign, 12) : Key(r.c.baseSign, 12)) + when;
                    const bool onBand = r.c.Band == " 40 m ";
                    const bool inHour = !qp || QDHourOf(r.c.zTime) >= 10;
                    if (onBand && inHour && base.StartsWith(station)) {
                        want.emplace_back(order, r.recNo);
                        ContactRecord now;
                        now.zDate = "20260502";
                        now.zTime = "10:30:00";
                        now.Mode = c.mode;
                        if (base == station && (qp ? QDRepeats(r.c, now) : HARepeats(r.c, now)))
                            wantRepeat = true;
                    }
                    if (base == station)
                        wantOthers.emplace_back(order, r.recNo, r.c.Band);
                }
                std::sort(want.begin(), want.end());
                std::sort(wantOthers.begin(), wantOthers.end());
                std::vector<long> wantRows;
                for (const auto& w : want)
                    wantRows.push_back(std::get<1>(w));
                std::vector<std::pair<long, wxString>> wantOtherRows;
                for (const auto& w : wantOthers)
                    wantOtherRows.emplace_back(std::get<1>(w), std::get<2>(w));

                compute(c.call, c.mode, false, rows, others, repeat);
                EXPECT_EQ(rows, wantRows);
                EXPECT_EQ(others, wantOtherRows);
                EXPECT_EQ(repeat, wantRepeat);
            }
        };
        check("after a save");
        // The rows of a typed call a grid still shows (Harry Angel lists them
        // shared with the order kept between typed calls) stay as listed
        // when the next save places a row among them; so do the rows of a
        // refresh with no call typed (lent by the walk kept between
        // refreshes), in call order, where the save's row goes among them.
        HAGridResult held, heldWhole;
        std::vector<long> heldRows, heldWholeRows;
        if (!qp) {
            held = ComputeHAGrid(haInput("VK2", "SSB", false));
            CloseLogDB();
            heldRows = recNosOf(held.shown);
            heldWhole = ComputeHAGrid(haInput("", "SSB", true));
            heldWholeRows = recNosOf(heldWhole.shown);
        }
        Save({"VK2AA", " 40 m ", "CW ", "20260502", "10:25:00"}, code, 21);
        check("after another save");
        if (!qp) {
            EXPECT_EQ(recNosOf(held.shown), heldRows);
            EXPECT_EQ(recNosOf(ComputeHAGrid(haInput("VK2", "SSB", false)).shown).size(), heldRows.size() + 1);
            CloseLogDB();
            EXPECT_EQ(recNosOf(heldWhole.shown), heldWholeRows);
            // The next refresh lists the held rows and the save's, placed
            // among them, not after them.
            const std::vector<long> now = recNosOf(ComputeHAGrid(haInput("", "SSB", true)).shown);
            std::vector<long> before;
            size_t placed = now.size();
            for (size_t i = 0; i < now.size(); ++i) {
                if (std::find(heldWholeRows.begin(), heldWholeRows.end(), now[i]) != heldWholeRows.end())
                    before.push_back(now[i]);
                else
                    placed = i;
            }
            EXPECT_EQ(before, heldWholeRows);
            EXPECT_EQ(now.size(), heldWholeRows.size() + 1);
            EXPECT_LT(placed + 1, now.size());
        }
        // The cases above do reach what they test.
        compute("VK2AA", "SSB", false, rows, others, repeat);
        EXPECT_TRUE(repeat);
        EXPECT_GE(rows.size(), 4u);
        EXPECT_EQ(others.size(), 7u);
    }
};

TEST_F(TypedRows, QRPDayListsTheTypedStationsInTheCallIndexsOrder)
{
    Check(ContestCode::QP);
}

TEST_F(TypedRows, HarryAngelListsTheTypedStationsInTheBaseCallIndexsOrder)
{
    Check(ContestCode::HA);
}

// A row's field of `size` bytes: the first n bytes of value, blanks after.
void PutField(char* field, size_t size, const char* value, size_t n)
{
    std::memset(field, ' ', size);
    std::memcpy(field, value, n);
}

}  // namespace

// QRP Day's, Harry Angel's and trans-Tasman's cells read the fields they
// show from the row's bytes: each as the fields read whole as a contact
// gave them (the call padded to twelve or as stored, the time's "hh:mm",
// the numbers as printf's "%.03ld" of their value after leading blanks, or
// Harry Angel's as stored), over numbers with a sign, leading blanks, five
// digits or none, a high byte, fields cut short by a NUL, and dates on a
// Sunday, on another day and cut short.
TEST(LoggedRowCellFields, TextsFromTheRowsBytes)
{
    const TextMeasure chars = [](const wxString& s) { return int(s.length()); };
    struct Case {
        const char* call;
        size_t callBytes;   // bytes of call put in the field (a NUL ends it early)
        const char* time;
        size_t timeBytes;
        const char* sent;
        size_t sentBytes;
        const char* rcvd;
        const char* date;
    };
    const Case cases[] = {
        {"VK4CC", 5, "09:58:30", 8, "5", 1, "12", "20260614"},   // a Sunday
        {"VK3AA/P", 7, "23:59:00", 8, "-5", 2, "12345", "20260613"},
        {"VK2BB", 5, "00:00:00", 8, " 7", 2, "\t 42", "20260614"},
        {"VK4XYZ\0AB", 9, "10:1\0", 5, "abc", 3, "", "2026061"},
        {"ZL1ABCDEFGHI", 12, "12:34:56 ", 9, "+9", 2, "099", "20260614"},
        {"VK5ZZ", 5, "01:02:03", 8, "1\0" "23", 4, "\xA0" "77", "20260615"},   // a NUL in a number, a high blank
    };
    for (const Case& c : cases) {
        LoggedRow row{};
        PutField(row.callSign, sizeof row.callSign, c.call, c.callBytes);
        PutField(row.zDate, sizeof row.zDate, c.date, std::strlen(c.date));
        PutField(row.zTime, sizeof row.zTime, c.time, c.timeBytes);
        PutField(row.nmbSent, sizeof row.nmbSent, c.sent, c.sentBytes);
        PutField(row.nmbRcvd, sizeof row.nmbRcvd, c.rcvd, std::strlen(c.rcvd));
        row.recNo = 4;
        SCOPED_TRACE(c.call);
        // The fields as a contact read whole gives them.
        const ContactRecord whole = ContactOfRow(row);
        const auto threeDigits = [](wxString t) {
            t.Trim(false);
            return wxString::Format("%.03ld", vparse::Value(t));
        };
        const wxString hourMinute = whole.zTime.length() > 4 ? whole.zTime.Left(whole.zTime.length() - 4) : "";

        const bool sunday = std::strcmp(c.date, "20260614") == 0;
        const wxString mark = sunday ? "+" : "  ";
        const QDCell qd = QDCellOf(row);
        EXPECT_EQ(qd.call, PaddedText(whole.callSign, 12));
        EXPECT_EQ(qd.sunday, sunday);
        EXPECT_EQ(qd.time, hourMinute);
        EXPECT_EQ(qd.sent, threeDigits(whole.nmbSent));
        EXPECT_EQ(qd.rcvd, threeDigits(whole.nmbRcvd));
        EXPECT_EQ(QDCellText(qd, chars), PadTo(qd.call, 15, chars) + mark + qd.time + "      " + qd.sent +
                                             "      " + qd.rcvd);

        const HACell ha = HACellOf(row);
        EXPECT_EQ(ha.call, PaddedText(whole.callSign, 12));
        EXPECT_EQ(ha.time, whole.zTime.Left(5));
        EXPECT_EQ(ha.sent, PaddedText(whole.nmbSent, 6));
        EXPECT_EQ(ha.rcvd, PaddedText(whole.nmbRcvd, 6));
        EXPECT_EQ(HACellText(ha, chars),
                  PadTo(ha.call, 15, chars) + mark + ha.time + "     " + ha.sent + "     " + ha.rcvd);

        const TTCell tt = TTCellOf(row);
        EXPECT_EQ(tt.call, whole.callSign);
        EXPECT_EQ(tt.time, hourMinute);
        EXPECT_EQ(tt.sent, threeDigits(whole.nmbSent));
        EXPECT_EQ(tt.rcvd, threeDigits(whole.nmbRcvd));
        EXPECT_EQ(TTCellText(tt, chars), PadTo(TrimRight(tt.call), 15, chars) + mark + tt.time + "      " +
                                             tt.sent + "     " + tt.rcvd);
    }
}

// Harry Angel's grid works a row's width out by the pair rule from its bytes
// (the column's width then makes only the widest text): the width the rule
// gives of the cell's text made with the rule's widths, in fonts where the
// call is narrower than its room (padded, the blanks' guess off by one or
// more) and wider (not padded), whose widths follow the rule or not
// (rounded sums), with kerning, and with blanks of no width; -1 exactly
// where the text holds a character the rule does not hold for (lower case, a
// control character, a high byte).
TEST(HARowPairWidth, IsThePairRulesWidthOfTheCellsText)
{
    const auto own = [](wxUniChar c) {
        const int v = int(c.GetValue());
        if (v == ' ')
            return 3;
        if (v >= '0' && v <= '9')
            return 6;
        if (v >= 'A' && v <= 'Z')
            return 7 + v % 5;
        return 4 + v % 3;
    };
    const auto kerned = [&](const wxString& t) {
        int w = 0;
        for (size_t i = 0; i < t.length(); ++i) {
            w += own(t[i]);
            if (i > 0 && t[i - 1] == 'V' && (t[i] == 'K' || t[i] == 'A'))
                w -= 2;
        }
        return w;
    };
    const std::vector<std::pair<const char*, TextMeasure>> fonts = {
        {"a pixel a character", [](const wxString& t) { return int(t.length()); }},
        {"kerned", kerned},
        {"rounded sums", [&](const wxString& t) { return (kerned(t) * 15 + 5) / 10; }},
        {"blanks of no width", [&](const wxString& t) { return kerned(t) - 3 * int(t.Freq(' ')); }},
    };
    struct Row {
        const char* call;
        size_t callBytes;
        const char* time;
        const char* sent;
        size_t sentBytes;
        const char* rcvd;
        const char* date;
    };
    const Row rows[] = {
        {"VK4CC", 5, "09:58:30", "5", 1, "12", "20260614"},   // a Sunday
        {"VK3AA/P", 7, "23:59:00", "-5", 2, "12345", "20260613"},
        {"VK4XYZ\0AB", 9, "10:1\0", "1\0" "23", 4, "099", "2026061"},
        {"ZL1ABCDEFGHI", 12, "12:34:56 ", "+9", 2, "099", "20260614"},
        {"WWWWWWWWWWWW", 12, "00:00:00", "001", 3, "002", "20260613"},
        {"", 0, "", "", 0, "", ""},
        {"vk2ab", 5, "01:02:03", "001", 3, "002", "20260613"},
        {"VK2BB", 5, "00:00:00", " 7", 2, "\t 42", "20260614"},
        {"VK5ZZ", 5, "01:02:03", "abc", 3, "77", "20260615"},
        {"VK5\xC9Z", 5, "01:02:03", "12", 2, "77", "20260615"},
    };
    for (const auto& [name, measure] : fonts)
        for (const Row& c : rows) {
            SCOPED_TRACE(std::string(name) + " " + c.call);
            LoggedRow row{};
            PutField(row.callSign, sizeof row.callSign, c.call, c.callBytes);
            PutField(row.zDate, sizeof row.zDate, c.date, std::strlen(c.date));
            PutField(row.zTime, sizeof row.zTime, c.time, std::strlen(c.time));
            PutField(row.nmbSent, sizeof row.nmbSent, c.sent, c.sentBytes);
            PutField(row.nmbRcvd, sizeof row.nmbRcvd, c.rcvd, std::strlen(c.rcvd));
            PairTextWidths pairs, rowPairs;
            const TextMeasure byPairs = [&](const wxString& t) { return pairs.Width(t, measure); };
            const wxString text = HACellText(HACellOf(row), byPairs);
            EXPECT_EQ(HARowPairWidth(row, rowPairs, measure),
                      PairTextWidths::Modelled(text) ? pairs.Width(text, measure) : -1)
                << text;
        }
}
