// The ARRL contests' look-ups and grid computed without drawing: the names
// of received codes, the pick lists, the states and provinces still to
// work, the typed call's warnings and look-up text, cells, counts, score
// texts and the hourly collector's rows, on logs stored by the saves.
#include <string>

#include <gtest/gtest.h>

#include "contests/dx/a1_rules.h"
#include "contests/dx/ar_grid.h"
#include "contests/dx/ar_rules.h"
#include "contests/dx/dx_stats.h"
#include "ar_testkit.h"

using namespace dxtest;

namespace {

// Runs the ARRL look-ups on tables of typed exchanges, then drives the whole grid from logs. The
// plain tests need only the country references. The grid tests set station and side first, save
// typed contacts into the log folder, and let the fixture's Grid hand that folder, the band, the
// mode and the entry to ComputeARGrid. The input of the last Grid call stays in a shared member,
// because the summary and score texts are built from input and result together. The measure below
// counts one unit per character, so padded texts can be compared as plain strings.
const TextMeasure Chars = [](const wxString& s) { return int(s.length()); };

// No country is given here, so states and provinces are looked up alike. An empty name means too
// little is typed to judge: 599N leaves one letter after the report. Two letters or more that are
// no code give (Unknown). 5NT is unknown although NT lies within NWT, since a fragment does not
// match.
TEST(ARNames, StateProvName)
{
    const struct {
        const char* exch;
        const char* name;
    } cases[] = {
        {"599NY", "New York"},
        {"NY", "New York"},
        {"5NWT", "Northwest Territories (VE8)"},
        {"5NW", "Northwest Territories (VE8)"},   // the short codes stations send
        {"PE", "Prince Edward Is.(VY2)"},
        {"5NT", "(Unknown)"},
        {"PEI", "Prince Edward Is.(VY2)"},
        {"NYX", "(Unknown)"},
        {"YU", "Yukon (VY1)"},
        {"YT", "Yukon (VY1)"},       // the code lists' spelling shows the name too
        {"599N", ""},
        {"599", ""},
        {"", ""},
        {"599XX", "(Unknown)"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.name, StateProvName(c.exch).ToStdString()) << c.exch;
}

// The country picks the list, so a code is named only for a country that has one. The length
// matters too: JA from Mexico gives no name yet, while DF, just as short, is a known short code,
// and XXX is long enough to be called unknown. Alaska gets no name even for its own AK.
TEST(ARNames, A1StateName)
{
    const CtryRefs refs = ARRefs();
    const struct {
        const char* country;
        const char* exch;
        const char* name;
    } cases[] = {
        {USA, "599NY", "New York"},
        {USA, "599AK", "Alaska"},
        {USA, "599XX", "(Unknown)"},
        {USA, "599N", ""},
        {CAN, "ON", "Ontario (VE3, VA3)"},
        {CAN, "NWT", "Northwest Territories (VE8)"},
        {CAN, "YT", "Yukon (VY1)"},
        {CAN, "YU", "Yukon (VY1)"},
        {CAN, "PE", "Prince Edward Is.(VY2)"},
        {CAN, "ONT", ""},
        {CAN, "XX", "(Unknown)"},
        {MEX, "599JAL", "Jalisco"},
        {MEX, "MOE", "Morelos"},
        {MEX, "MOR", "Morelos"},
        {MEX, "DF", "Distrito Federal"},
        {MEX, "XXX", "(Unknown)"},
        {MEX, "JA", ""},
        {"Alaska (NA)", "AK", ""},
        {"Japan (As)", "599001", ""},
        {"", "NY", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.name, A1StateName(c.country, c.exch, refs).ToStdString()) << c.country << " " << c.exch;
}

// The same country can send different things in the two contests: Mexico, Alaska and Hawaii send a
// number in International DX but a state in 10-Meter. Alaska and Hawaii share the US list there.
// An empty country must give Unknown and no list, not fall through to Number.
TEST(ARNames, WhoSendsWhatAndThePickLists)
{
    const CtryRefs refs = ARRefs();
    const struct {
        const char* country;
        ARSender intl, ten;
        int rows;   // 10-Meter's pick list
    } cases[] = {
        {USA, ARSender::State, ARSender::State, USStateListCount},
        {CAN, ARSender::State, ARSender::State, VEProvinceListCount},
        {MEX, ARSender::Number, ARSender::State, MexStateListCount},
        {"Alaska (NA)", ARSender::Number, ARSender::State, USStateListCount},
        {"Hawaii (Oc)", ARSender::Number, ARSender::State, USStateListCount},
        {"Marine Mobile (Mb)", ARSender::Number, ARSender::Region, 0},
        {"Aeronautical Mobile (Mb)", ARSender::Number, ARSender::Region, 0},
        {"Germany (Eu)", ARSender::Number, ARSender::Number, 0},
        {"", ARSender::Unknown, ARSender::Unknown, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.country);
        EXPECT_EQ(c.intl, ARSenderOf(c.country, refs, false));
        EXPECT_EQ(c.ten, ARSenderOf(c.country, refs, true));
        EXPECT_EQ(c.rows, A1ListFor(c.country, refs).count);
    }
}

// True means the entry draws no warning, either because the code is valid or because it may still
// become so. The last argument is true for the 10-Meter rules.
TEST(ARNames, TypingWarningsAndSerialLabel)
{
    const CtryRefs refs = ARRefs();
    EXPECT_TRUE(ARCodeTyping(USA, "599N", refs, false));    // part of a code: no warning yet
    EXPECT_TRUE(ARCodeTyping(USA, "599", refs, false));
    EXPECT_FALSE(ARCodeTyping(USA, "599XX", refs, false));
    EXPECT_TRUE(ARCodeTyping(CAN, "YU", refs, false));
    EXPECT_TRUE(ARCodeTyping(MEX, "MOR", refs, true));
    EXPECT_FALSE(ARCodeTyping(MEX, "XYZ", refs, true));
    // Germany sends a number, so the letters XX are not judged as a code here.
    EXPECT_TRUE(ARCodeTyping("Germany (Eu)", "599XX", refs, true));

    // Below 1000 the serial is filled to three digits and spaced out; from 1000 on it is shown
    // without blanks.
    EXPECT_EQ("0 0 7", A1SerialLabel(7).ToStdString());
    EXPECT_EQ("9 9 9", A1SerialLabel(999).ToStdString());
    EXPECT_EQ("1000", A1SerialLabel(1000).ToStdString());
}

// Three different codes are struck, one state and two provinces, so 49 and 14 become 48 and 12.
// The marks have the form the saves store in nPref, code first and band last.
TEST(ARNames, ToWorkShrinksByWholeCodes)
{
    ARToWork w = ARToWorkStart();
    EXPECT_EQ(49, w.states);
    EXPECT_EQ(14, w.provinces);
    ARStrikeWorked(w, "NY      20 m");
    ARStrikeWorked(w, "NWT     20 m");
    ARStrikeWorked(w, "YT      20 m");
    ARStrikeWorked(w, "NY      20 m");   // gone already
    // NW is accepted as a received code, but the save stores its mark as NWT, so a mark spelled NW
    // must strike nothing, above all not the start of another code.
    ARStrikeWorked(w, "NW      20 m");   // no code of the list
    EXPECT_EQ(48, w.states);
    EXPECT_EQ(12, w.provinces);
    // The blanks on both sides make this a search for the whole code.
    EXPECT_FALSE(w.list.Contains(" NY "));
    EXPECT_FALSE(w.list.Contains("NWT"));
    EXPECT_TRUE(w.list.Contains(" NV NJ") || w.list.Contains("NV "));
    EXPECT_TRUE(w.list.EndsWith("QC SK "));
}

class ARGridTest : public ARLogTest {
protected:
    // cellsMade false: the counts of the walk kept between refreshes, as
    // the frame's refresh with no call typed takes them.
    ARGridResult Grid(const DXContest& row, const char* band, const char* mode, const char* call = "",
                      const char* rcvd = "", bool cellsMade = true)
    {
        ARGridInput in;
        in.folder = DbPath;
        in.band = band;
        in.mode = mode;
        in.call = call;
        in.rcvd = rcvd;
        in.cellsMade = cellsMade;
        // The country comes from the call as typed, so a test chooses the entry's country through
        // its call alone. With no call the look-up gets an empty string.
        in.ctryText = DXLookupCountry(*dxcc_, call, 0);
        // The set-up is copied at this moment: Station, Side and the category must be set before
        // Grid is called.
        in.setup = setup_;
        in_ = in;
        ARGridResult r = ComputeARGrid(row, in);
        // The result is held by value, so the tests can go on reading it after the log is closed.
        CloseLogDB();
        return r;
    }
    // Input of the latest Grid call. Build the texts for a result before calling Grid again, or
    // they are made from the wrong band and entry.
    ARGridInput in_;
};

// From outside, states and provinces are the multipliers, and each counts once per band. The
// category covers all bands, so the totals reach beyond the 20 m cells being shown.
TEST_F(ARGridTest, InternationalDXOutsideCountsStatesAndWhatIsLeft)
{
    Station("DL9XX", "Germany", "EU");
    Side(0, "", 100);
    setup_.catgName = "Single Op All Bands";
    // W2AB's XX is no code, yet the contact must still be stored; it is kept as invalid. W3AB
    // repeats NY on another band, where it is a new multiplier.
    for (Typed t : {Typed{"W1AW", " 20 m ", "CW ", "599NY", "01:00:00"},
                    Typed{"VE3AB", " 20 m ", "CW ", "599ON", "01:01:00"},
                    Typed{"W2AB", " 20 m ", "CW ", "599XX", "01:02:00"},
                    Typed{"W3AB", " 40 m ", "CW ", "599NY", "01:03:00"}})
        ASSERT_TRUE(Save(ARContest(), t).Stored());
    const ARGridResult r = Grid(ARContest(), " 20 m ", "CW ");
    // Only the 20 m contacts get cells; W3AB on 40 m has none.
    ASSERT_EQ(3u, r.cells.size());
    EXPECT_EQ(" *", r.cells[0].trail.ToStdString());
    EXPECT_EQ(" #", r.cells[1].trail.ToStdString());
    EXPECT_EQ(DXShade::Yellow, r.cells[2].shade);
    // Not the three cells above: the invalid W2AB is left out and W3AB on 40 m comes in.
    EXPECT_EQ(3, r.qsoScope);
    EXPECT_EQ(2, r.statesScope);
    EXPECT_EQ(1, r.provincesScope);
    EXPECT_EQ(9, r.pointsScope);
    // Three valid contacts of 3 points give 9; NY on two bands and ON on one give 3 multipliers; 9
    // * 3 = 27.
    EXPECT_EQ(27, r.score);
    EXPECT_EQ(48, r.toWork.states);     // the band box's band only
    EXPECT_EQ(13, r.toWork.provinces);
    const wxString text = ARCellText(r.cells[0], Chars);
    EXPECT_TRUE(text.StartsWith("W1AW")) << text;
    EXPECT_TRUE(text.EndsWith("01:00    100     NY *")) << text;

    const DXSummary s = ARSummaryText(in_, r, Chars);
    EXPECT_EQ("Band       QSO      Pnts  States  Provs", s.header.ToStdString());
    ASSERT_EQ(6u, s.lines.size());
    EXPECT_TRUE(s.lines[3].current);
    EXPECT_TRUE(s.footer.StartsWith("\nTo work:  States: 48 -- Provs: 13\n\nAL AR")) << s.footer;
    const DXScoreTexts t = ARScoreText(ContestCode::AR, in_, r);
    EXPECT_EQ("State + Prov:\n   2          1", t.mult.ToStdString());
    EXPECT_EQ("          Score:\n            27", t.score.ToStdString());

    // Nothing was worked on 80 m, so the list is full again although 20 m and 40 m have contacts.
    const ARGridResult empty = Grid(ARContest(), " 80 m ", "CW ");
    EXPECT_EQ(49, empty.toWork.states);
    EXPECT_EQ(14, empty.toWork.provinces);

    EXPECT_EQ(5, Grid(ARContest(), " 20 m ", "CW ", "W1AW").entryCode);        // duplicate
    EXPECT_EQ(6, Grid(ARContest(), " 20 m ", "CW ", "DL1AB").entryCode);       // wrong side
    // An unknown code from the right side gives the same entry code as a call from the wrong side.
    const ARGridResult xx = Grid(ARContest(), " 20 m ", "CW ", "W4AB", "599XX");
    EXPECT_EQ(6, xx.entryCode);
    EXPECT_EQ("Stat/Prov: (Unknown)", xx.lookup.ToStdString());
    // One letter may still grow into a code, so there is neither a warning nor a look-up text.
    const ARGridResult n = Grid(ARContest(), " 20 m ", "CW ", "W4AB", "599N");
    EXPECT_EQ(1, n.entryCode);
    EXPECT_EQ("", n.lookup.ToStdString());
    EXPECT_EQ("Stat/Prov: Northwest Territories (VE8)",
              Grid(ARContest(), " 20 m ", "CW ", "VE8AB", "5NWT").lookup.ToStdString());
}

// Regression guard: a state is one multiplier on its band however many
// stations send it. Two stations on 20 m sending MA give one state in the
// counts, the band's line, the list still to work and the score, whether the
// grid walks the log for its cells or takes the walk kept between refreshes
// (where the first contact, which carries the state's mark, and the second,
// which does not, are counted in steps of their own).
TEST_F(ARGridTest, InternationalDXCountsAStateOnceOnItsBand)
{
    Station("DL9XX", "Germany", "EU");
    Side(0, "", 100);
    setup_.catgName = "Single Op All Bands";
    for (Typed t : {Typed{"W1AW", " 20 m ", "CW ", "599MA", "01:00:00"},
                    Typed{"K1ABC", " 20 m ", "CW ", "599MA", "01:01:00"}})
        ASSERT_TRUE(Save(ARContest(), t).Stored());
    for (const bool cellsMade : {true, false}) {
        SCOPED_TRACE(cellsMade ? "cells made" : "kept walk");
        const ARGridResult r = Grid(ARContest(), " 20 m ", "CW ", "", "", cellsMade);
        EXPECT_EQ(2, r.qsoScope);
        EXPECT_EQ(1, r.statesScope);
        EXPECT_EQ(0, r.provincesScope);
        EXPECT_EQ(1, r.bands[DXBandRow(" 20 m ")].states);
        EXPECT_EQ(48, r.toWork.states);
        // Two contacts of 3 points times one state give 6. Counting MA twice would give 12.
        EXPECT_EQ(6, r.pointsScope);
        EXPECT_EQ(6, r.score);
        EXPECT_EQ("State + Prov:\n   1          0", ARScoreText(ContestCode::AR, in_, r).mult.ToStdString());
        EXPECT_EQ("          Score:\n             6", ARScoreText(ContestCode::AR, in_, r).score.ToStdString());
    }
}

// From the USA the countries are the multipliers, and their marks stand in front of the call
// instead of behind the exchange. The single-band category keeps the 40 m contact out of the
// totals.
TEST_F(ARGridTest, InternationalDXFromTheUSACountsCountries)
{
    Station("W1XX", "United States", "NA");
    Side(1, "CT", 100);
    setup_.catgName = "Single Op 20 m";
    for (Typed t : {Typed{"DL1ABC", " 20 m ", "CW ", "599100", "01:00:00"},
                    Typed{"DL2ABC", " 20 m ", "CW ", "599100", "01:01:00"},
                    Typed{"Z21AA", " 20 m ", "CW ", "599100", "01:02:00"},
                    Typed{"G3AB", " 40 m ", "CW ", "599100", "01:03:00"}})
        ASSERT_TRUE(Save(ARContest(), t).Stored());
    const ARGridResult r = Grid(ARContest(), " 20 m ", "CW ");
    ASSERT_EQ(3u, r.cells.size());
    // Germany is new with the first contact and already worked with the second. Z21AA has no known
    // country, so it is marked with a question mark and earns neither points nor a multiplier.
    EXPECT_EQ("*  ", r.cells[0].lead.ToStdString());
    EXPECT_EQ("   ", r.cells[1].lead.ToStdString());
    EXPECT_EQ("?  ", r.cells[2].lead.ToStdString());
    EXPECT_EQ(1, r.countriesScope);
    EXPECT_EQ(6, r.pointsScope);
    EXPECT_EQ(6, r.score);
    const DXScoreTexts t = ARScoreText(ContestCode::AR, in_, r);
    EXPECT_EQ("Countries:\n   1", t.mult.ToStdString());
    // The heading names the band because the category is a single-band one.
    EXPECT_EQ(" 20 m  Score:\n             6", t.score.ToStdString());
    EXPECT_EQ(6, Grid(ARContest(), " 20 m ", "CW ", "W2AB").entryCode);     // wrong side
    // England was worked on 40 m only, so on 20 m this call is neither a duplicate nor refused.
    EXPECT_EQ(1, Grid(ARContest(), " 20 m ", "CW ", "G4AB").entryCode);
}

// The log holds a new state, a duplicate, a new country, an unknown country and an Alaskan station
// sending WA, which is invalid.
TEST_F(ARGridTest, TenMetreMarksScoreAndHourlyRows)
{
    Station("DL9XX", "Germany", "EU");
    Side(0, "", 100);
    for (Typed t : {Typed{"W1AW", " 10 m ", "CW ", "599NY", "01:00:00"},
                    Typed{"W1AW", " 10 m ", "CW ", "599NY", "01:10:00"},
                    Typed{"DL1ABC", " 10 m ", "SSB", "59001", "01:20:00"},
                    Typed{"Z21AA", " 10 m ", "CW ", "599002", "02:00:00"},
                    Typed{"KL7AB", " 10 m ", "CW ", "599WA", "02:10:00"}})
        ASSERT_TRUE(Save(A1Contest(), t).Stored());
    const ARGridResult r = Grid(A1Contest(), " 10 m ", "CW ");
    // The SSB contact has its cell although the grid is asked for CW.
    ASSERT_EQ(5u, r.cells.size());
    EXPECT_EQ("*", r.cells[0].trail.ToStdString());
    EXPECT_EQ("   ", r.cells[1].trail.ToStdString());
    EXPECT_EQ("* ", r.cells[2].lead.ToStdString());
    EXPECT_EQ("?  ", r.cells[3].lead.ToStdString());
    EXPECT_EQ(5, r.qsoScope);                  // duplicates and invalid contacts too
    EXPECT_EQ(4 + 2, r.pointsScope);   // not the duplicate, the unknown country or the invalid
    EXPECT_EQ(1, r.countriesScope);
    EXPECT_EQ(1, r.statesScope);
    // A CW contact earns 4 points and an SSB contact 2; the sum of 6 times one country and one
    // state gives 12.
    EXPECT_EQ(12, r.score);
    EXPECT_EQ("Ctrys + Stats:\n   1          1", ARScoreText(ContestCode::A1, in_, r).mult.ToStdString());

    EXPECT_EQ(5, Grid(A1Contest(), " 10 m ", "CW ", "W1AW").entryCode);
    EXPECT_EQ(2, Grid(A1Contest(), " 10 m ", "SSB", "W1AW").entryCode);   // another mode counts again
    // MOR is a sent spelling of the listed MOE; the name is found from either.
    const ARGridResult mex = Grid(A1Contest(), " 10 m ", "CW ", "XE1AB", "599MOR");
    EXPECT_EQ(1, mex.entryCode);
    EXPECT_EQ("State/Prov: Morelos", mex.lookup.ToStdString());
    EXPECT_EQ(6, Grid(A1Contest(), " 10 m ", "CW ", "VE3AB", "599XX").entryCode);

    const DXHourly h = CollectDXHourly(ContestCode::A1, DbPath, "All");
    EXPECT_EQ(0, h.actFirst);
    EXPECT_EQ(48, h.actLast);
    EXPECT_EQ(2, h.slots[1].nQso);    // the duplicate does not count
    EXPECT_EQ(2, h.slots[1].nMult);   // NY in CW, Germany in SSB
    EXPECT_EQ(1, h.slots[2].nQso);    // the unknown country: no mark; the invalid: nothing
    EXPECT_EQ(0, h.slots[2].nMult);
    // The score runs on from hour to hour: this hour adds no points and no mark, so it still shows
    // the 2 multipliers times 6 points of the hour before.
    EXPECT_EQ(2 * 6, h.slots[2].score);
}

// Both contacts count within the hour, but the second NY on the band brings no mark. Their 3
// points each make the 6 expected below.
TEST_F(ARGridTest, InternationalDXHourlyMarksOfEachSide)
{
    Station("DL9XX", "Germany", "EU");
    Side(0, "", 100);
    ASSERT_TRUE(Save(ARContest(), {"W1AW", " 20 m ", "CW ", "599NY", "01:00:00"}).Stored());
    ASSERT_TRUE(Save(ARContest(), {"W2AW", " 20 m ", "CW ", "599NY", "01:10:00"}).Stored());
    const DXHourly h = CollectDXHourly(ContestCode::AR, DbPath, " 20 m ");
    EXPECT_EQ(2, h.slots[1].nQso);
    EXPECT_EQ(1, h.slots[1].nMult);
    EXPECT_EQ(1 * 6, h.slots[1].points);
    EXPECT_EQ(0, h.actFirst);
    EXPECT_EQ(48, h.actLast);
}

}  // namespace
