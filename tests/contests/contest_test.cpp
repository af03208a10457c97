// The contest rows: one per code, in code order, and the flags that the
// frame's rules still decide by contest number equal to the rows' flags; the
// road every save takes, with a row that has no frame save.
#include <dirent.h>

#include <set>
#include <string>

#include <gtest/gtest.h>

#include "app/clock_rules.h"
#include "app/tesk_rules.h"
#include "contests/contest.h"
#include "contests/saveroad.h"
#include "store/globls.h"
#include "store/logdb.h"
#include "store/msgsink.h"
#include "support/testutil.h"

TEST(ContestRows, OneRowPerCodeWithItsTag)
{
    std::set<std::string> tags;
    for (int i = 0; i < ContestCodeCount; ++i) {
        const ContestRules& r = RulesFor(i);
        EXPECT_EQ(IndexOf(r.code), i);
        EXPECT_EQ(&RulesFor(CodeOf(i)), &r);
        EXPECT_EQ(std::string(r.tag).size(), i == 0 ? 0u : 2u) << i;
        EXPECT_TRUE(tags.insert(r.tag).second) << "tag " << r.tag << " twice";
        // A row with a frame save has all three of its functions: no save may find half
        // a row. Every contest with entry controls is built; the contests
        // entered after the event (NF, WT, AJ) have their judge for the
        // rescoring. VK/trans-Tasman and Jack Files are judged by passes of
        // their own over the log (a contact's score depends on others), so
        // they have none. The DX contests' checks read the station's setup.
        const bool dx = CodeIn(i, {ContestCode::OD, ContestCode::CQ, ContestCode::CX, ContestCode::AR,
                                   ContestCode::A1, ContestCode::IA, ContestCode::JA, ContestCode::SP,
                                   ContestCode::UA, ContestCode::AA});
        EXPECT_EQ(r.frameSave, dx || CodeIn(i, {ContestCode::RD, ContestCode::QP, ContestCode::TT, ContestCode::JF,
                                            ContestCode::HA, ContestCode::ME, ContestCode::JW, ContestCode::AL,
                                            ContestCode::WA, ContestCode::JM, ContestCode::RH, ContestCode::VU,
                                            ContestCode::VS, ContestCode::SL}))
            << r.tag;
        EXPECT_EQ(bool(r.check || r.checkWithSetup), r.frameSave) << r.tag;
        EXPECT_EQ(bool(r.checkWithSetup), dx) << r.tag;
        EXPECT_EQ(bool(r.build), r.frameSave) << r.tag;
        EXPECT_EQ(bool(r.judge), (r.frameSave && !CodeIn(i, {ContestCode::TT, ContestCode::JF})) ||
                                     CodeIn(i, {ContestCode::NF, ContestCode::WT, ContestCode::AJ}))
            << r.tag;
        EXPECT_GT(r.hfBands.count, 0) << r.tag;
        EXPECT_GT(r.vhfBands.count, 0) << r.tag;
        // The default period: start "hh:mm", a comma, the duration in four characters.
        const wxString period = r.period;
        EXPECT_EQ(period.length(), 10u) << r.tag;
        EXPECT_EQ(period.Mid(2, 1) + period.Mid(5, 1), ":,") << r.tag;
    }
    EXPECT_EQ(std::string(RulesFor(ContestCode::RD).tag), "RD");
    EXPECT_EQ(std::string(RulesFor(ContestCode::SL).tag), "SL");
    for (int outside : {-1, ContestCodeCount, 99})
        EXPECT_EQ(&RulesFor(outside), &RulesFor(ContestCode::None)) << outside;
    EXPECT_EQ(RcvdLengthLimit(99, 1, 0), 0) << "a code outside the table has no limit";
}

// Flags the frame's rules still test by contest number, against the rows.
TEST(ContestRows, FlagsEqualTheFramesRules)
{
    for (int c = 0; c < ContestCodeCount; ++c) {
        const ContestRules& r = RulesFor(c);
        SCOPED_TRACE(testing::Message() << "code " << c << " " << r.tag);

        PeriodTexts texts;
        texts.startDate = texts.endDate = texts.pauseDate = texts.restartDate = "2026-08-15";
        texts.startTime = "01:00";
        texts.pauseTime = "02:00";
        texts.restartTime = "03:00";
        texts.endTime = "04:00";
        ContestPeriods periods;
        ASSERT_TRUE(MakePeriods(c, texts, &periods));
        EXPECT_EQ(periods.twoPeriods, r.twoPeriods);

        // The name field's locator: a refresh of its own (ALARA and WARO read an
        // operator category there instead).
        if (r.code != ContestCode::AL && r.code != ContestCode::WA) {
            EXPECT_EQ(EditName(c, "QF56", 4).refreshLabel == "TeskFrame::OnNameCmnt 2", r.locatorInName);
        }
    }
}

namespace {

size_t FilesIn(const std::string& dir)
{
    size_t n = 0;
    if (DIR* d = opendir(dir.c_str())) {
        while (const dirent* e = readdir(d))
            n += std::string(e->d_name) != "." && std::string(e->d_name) != "..";
        closedir(d);
    }
    return n;
}

}  // namespace

// The save of a contest whose row has no frame save says so and touches
// nothing: no check message, no log opened or made, no message shown.
TEST(SaveRoad, RowNotBuiltStoresNothing)
{
    testutil::TempDir dir;
    MessageCapture messages;
    for (int c = 0; c < ContestCodeCount; ++c) {
        const ContestRules& r = RulesFor(c);
        if (r.frameSave)
            continue;
        SCOPED_TRACE(r.tag);
        SaveInput in;
        in.entry.call = "VK3ABC";
        in.entry.sent = "59";
        in.entry.rcvd = "59012";
        in.entry.band = " 40 m ";
        in.entry.mode = "SSB";
        in.entry.qsoDate = "20260815";
        in.entry.qsoTime = "10:00:00";
        in.setup.ownCall = "VK5XYZ";
        in.folder = wxString::FromUTF8(dir.path().c_str());
        const SaveVerdict v = SaveWithRules(r, in, "test");
        EXPECT_FALSE(v.built);
        EXPECT_FALSE(v.checked);
        EXPECT_FALSE(v.Stored());
        EXPECT_FALSE(v.check.Failed());
        EXPECT_EQ(v.check.pendingKey, 0);
    }
    EXPECT_EQ(LogTable, nullptr);
    EXPECT_EQ(FilesIn(dir.path()), 0u);
    EXPECT_TRUE(messages.shown.empty());
}

// A verdict into a new record: Status, and Points only for a valid contact.
// A call longer than the log keeps is refused before any contest's save,
// with the keyboard sent back to the call: cut to the log's width it would
// be stored as another station worked. Trailing blanks do not count.
TEST(SaveRoad, ACallLongerThanTheLogKeepsIsRefused)
{
    const wxString twelve("JA1BBBDL1DDD");
    ASSERT_EQ(int(twelve.length()), LogCallWidth);
    const struct {
        wxString call;
        bool refused;
    } cases[] = {{twelve, false}, {twelve + "  ", false}, {twelve + "X", true}, {"UA3ABCRA9XYUVK2", true}, {"", false}};
    for (const auto& c : cases) {
        EntryCheck check;
        CheckCallFitsLog(c.call, check);
        EXPECT_EQ(check.Failed(), c.refused) << c.call;
        if (c.refused) {
            EXPECT_EQ(check.errMsg, "ERR: Callsign longer than 12 characters!");
            EXPECT_EQ(check.pendingKey, KeyFocusCall);
        }
    }
}

TEST(SaveRoad, VerdictIntoANewRecord)
{
    struct Case {
        char status;
        int points;
        const char *wantStatus, *wantPoints;
    };
    const Case cases[] = {{' ', 6, " ", "6"}, {' ', 0, " ", "0"}, {'D', 3, "D", ""}, {'I', 0, "I", ""}};
    for (const Case& c : cases) {
        ContactRecord rec;
        rec.Points = "99";
        Verdict v;
        v.status = c.status;
        v.points = c.points;
        ApplyVerdict(v, rec);
        EXPECT_EQ(rec.Status, c.wantStatus);
        EXPECT_EQ(rec.Points, c.wantPoints) << c.status;
    }
}

// The rescoring pass answers with the contacts of one station on one band in
// the order they were judged, and stops when asked to.
TEST(SaveRoad, PassAnswersByStationAndBand)
{
    auto rec = [](const char* base, const char* band, const char* time) {
        ContactRecord r;
        r.baseSign = base;
        r.Band = band;
        r.zTime = time;
        return r;
    };
    PassState pass;
    pass.Add(rec("VK3ABC      ", " 40 m ", "10:00"));
    pass.Add(rec("VK3ABC      ", " 20 m ", "10:01"));
    pass.Add(rec("VK3ABD      ", " 40 m ", "10:02"));
    pass.Add(rec("VK3ABC", " 40 m", "10:03"));   // trailing blanks do not part a station or band
    std::vector<wxString> seen;
    pass.ForStationOnBand(" 40 m ", "VK3ABC", [&](const ContactRecord& r) {
        seen.push_back(r.zTime);
        return true;
    });
    EXPECT_EQ(seen, (std::vector<wxString>{"10:00", "10:03"}));

    seen.clear();
    pass.ForStationOnBand(" 40 m ", "VK3ABC", [&](const ContactRecord& r) {
        seen.push_back(r.zTime);
        return false;
    });
    EXPECT_EQ(seen.size(), 1u);

    pass.Clear();
    seen.clear();
    pass.ForStationOnBand(" 40 m ", "VK3ABC", [&](const ContactRecord& r) {
        seen.push_back(r.zTime);
        return true;
    });
    EXPECT_TRUE(seen.empty());
}

// The padding rule finds the fewest blanks that make the text reach the
// width, as adding blanks one by one would, for measures whose blank is not
// a whole or steady number of pixels, and stops at 80 blanks for a measure
// that never reaches it.
TEST(SaveRoad, PadToAddsTheFewestBlanksThatReachTheWidth)
{
    // Widths in 1/8 pixel per character, rounded to whole pixels at the end.
    const auto eighths = [](int blank, int letter, int digit) {
        return [=](const wxString& s) {
            int w = 0;
            for (wxUniChar c : s)
                w += c == ' ' ? blank : (c >= '0' && c <= '9') ? digit : letter;
            return (w + 4) / 8;
        };
    };
    const auto oneByOne = [](wxString text, int pixels, const TextMeasure& m, bool front) {
        for (int guard = 0; guard < 80 && m(text) < pixels; ++guard)
            text = front ? " " + text : text + " ";
        return text;
    };
    struct Case {
        const char* name;
        TextMeasure measure;
    } cases[] = {
        {"whole pixels", eighths(24, 56, 48)},
        {"blank of 3.4 px", eighths(27, 61, 49)},
        {"blank of 0.4 px", eighths(3, 61, 49)},   // measures as 0 alone
        {"never grows", [](const wxString&) { return 10; }},
    };
    for (const Case& c : cases) {
        for (const char* text : {"", "VK2ABC", "1234", "QQ0QQQ/PQ"}) {
            for (int pixels : {0, 1, 9, 10, 11, 45, 70, 71, 190, 400}) {
                for (bool front : {false, true}) {
                    SCOPED_TRACE(wxString::Format("%s: \"%s\" to %d px, front %d", c.name, text, pixels, front));
                    EXPECT_EQ(PadTo(text, pixels, c.measure, front), oneByOne(text, pixels, c.measure, front));
                }
            }
        }
    }
}

// A summary count reads as "%*ld" padded in front wherever that already has a
// blank in front (the layout of every count that fits its column); a count as
// wide as its column or wider gets one blank more, and no other change.
TEST(SaveRoad, SummaryCountAlwaysHasABlankInFront)
{
    struct Case {
        long value;
        int width;
        const char* chars;   // SummaryCount(value, width)
    } cases[] = {
        {0, 4, "   0"},        {7, 4, "   7"},          {999, 4, " 999"},   {1000, 4, " 1000"},
        {99999, 4, " 99999"}, {123456, 4, " 123456"}, {9999, 5, " 9999"}, {12345, 5, " 12345"},
        {-12, 4, " -12"},      {-123, 4, " -123"},      {1234567, 6, " 1234567"},
    };
    const TextMeasure fixed = [](const wxString& s) { return int(s.length()) * 5; };
    const TextMeasure proportional = [](const wxString& s) {
        int w = 0;
        for (wxUniChar c : s)
            w += c == ' ' ? 3 : 7;
        return w;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(wxString::Format("%ld in %d", c.value, c.width));
        EXPECT_EQ(SummaryCount(c.value, c.width), c.chars);
        for (const TextMeasure& m : {fixed, proportional}) {
            for (int pixels : {0, 20, 22, 30, 35, 60}) {
                const wxString before = PadTo(wxString::Format("%*ld", c.width, c.value), pixels, m, true);
                EXPECT_EQ(SummaryCount(c.value, c.width, pixels, m), before.StartsWith(" ") ? before : " " + before)
                    << pixels << " px";
            }
        }
    }
}

// A rescoring writes a field only when its text differs once trailing blanks
// are cut: the comparison must agree with comparing TrimRight's copies.
TEST(SaveRoad, SameTrimmedAgreesWithComparingTrimmedCopies)
{
    const struct {
        const wchar_t* a;
        const wchar_t* b;
        size_t n;
    } cases[] = {
        {L"D", L"D", wxString::npos},       {L"D  ", L"D", wxString::npos},
        {L"D\t\r\n", L"D ", wxString::npos}, {L"D", L"I", wxString::npos},
        {L"", L"   ", wxString::npos},       {L"12", L"123", wxString::npos},
        {L" D", L"D", wxString::npos},       {L"D\x1c", L"D", wxString::npos},
        {L"D\x1c ", L"D\x1c", wxString::npos}, {L"VK3 ABC", L"VK3 XYZ", 3},
        {L"VK3 ", L"VK3ABC", 3},             {L"VK3A", L"VK3 ", 4},
    };
    for (const auto& c : cases) {
        const wxString a(c.a), b(c.b);
        EXPECT_EQ(SameTrimmed(a, b, c.n), TrimRight(a.Left(c.n)) == TrimRight(b.Left(c.n)))
            << "'" << a << "' / '" << b << "' n=" << c.n;
    }
}
