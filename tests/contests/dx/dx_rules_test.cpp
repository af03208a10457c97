// The DX rules without a log: the country-text split, the entry checks of
// the five contests, and the points, validity and key rules, by tables.
#include <string>
#include <utility>

#include <gtest/gtest.h>

#include "contests/dx/cq_rules.h"
#include "contests/dx/cx_rules.h"
#include "contests/dx/dx_rules.h"
#include "contests/dx/ia_rules.h"
#include "contests/dx/ja_rules.h"
#include "contests/dx/od_rules.h"

namespace {

// Gives the wxString results as std::string, so that EXPECT_EQ against a table's const char*
// compares the characters and not two addresses.
std::string S(const wxString& s)
{
    return s.ToStdString();
}

// The last two whole groups show that the continent comes from the last parentheses: "Odd (name)
// (As) 24" keeps "(name)" in the country. A "[/x]" note is dropped while "[Antarctic]" stays part
// of the name. Without a parenthesis both parts are empty; with one that is never closed, only the
// continent is.
TEST(DXCountryText, SplitsCountryAndContinent)
{
    struct {
        const char *text, *country, *continent;
    } cases[] = {
        {"Fiji (Oc) 56", "Fiji", "Oc"},
        {"United States (NA) 5", "United States", "NA"},
        {"Marine Mobile (Mb)", "Marine Mobile", "Mb"},
        {"Italy [/x] (Eu) 15", "Italy", "Eu"},
        {"Russia [Antarctic] (An) 39", "Russia [Antarctic]", "An"},
        {"Odd (name) (As) 24", "Odd (name)", "As"},
        {"", "", ""},
        {"NoParen", "", ""},
        {"Open (Oc", "Open", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const DXCountry d = SplitCountryText(c.text);
        EXPECT_EQ(c.country, S(d.country));
        EXPECT_EQ(c.continent, S(d.continent));
    }
}

// Faults of the received exchange come back in warnMsg, those of the call or the sent report in
// errMsg, and pendingKey names the field to focus, 0 when the entry passes. The mode sets the
// report's length: "59914" in CW is 599 and zone 14, "5914" in SSB is 59 and zone 14.
TEST(DXEntryChecks, MessagesAndFocusOfEachContest)
{
    struct {
        // The row is held as a function and called in the loop, so one table can drive the checks
        // of all five contests.
        const DXContest& (*row)();
        const char *call, *mode, *sent, *rcvd;
        bool inJA;
        const char *warn, *err;
        int key;
    } cases[] = {
        {CQContest, "ZL1ABC", "CW ", "599", "14", false, "", "", 0},
        {CQContest, "ZL1ABC", "CW ", "599", "59914", false, "", "", 0},
        {CQContest, "ZL1ABC", "SSB", "59", "5914", false, "", "", 0},
        {CQContest, "ZL1ABC", "CW ", "599", "41", false, "ERR: Invalid/NO Rcvd Report/Zone nmbr!", "", KeyFocusRcvd},
        {CQContest, "ZL1ABC", "CW ", "599", "0", false, "ERR: Invalid/NO Rcvd Report/Zone nmbr!", "", KeyFocusRcvd},
        {CQContest, "ZL1ABC", "CW ", "599", "60014", false, "ERR: Invalid/NO Rcvd Report/Zone nmbr!", "", KeyFocusRcvd},
        {CQContest, "ZL1ABC", "SSB", "59", "6014", false, "ERR: Invalid/NO Rcvd Report/Zone nmbr!", "", KeyFocusRcvd},
        // an empty call and a bad exchange: both messages, the call focused
        {CQContest, "", "CW ", "599", "41", false, "ERR: Invalid/NO Rcvd Report/Zone nmbr!", "ERR: No callsign!", KeyFocusCall},
        {CQContest, "ZL1ABC", "CW ", "59", "14", false, "", "ERR: Invalid/NO Sent Report!", KeyFocusSent},
        {CQContest, "ZL1-ABC", "CW ", "599", "14", false, "", "ERR: Invalid/NO Callsign!", KeyFocusCall},
        {CXContest, "ZL1ABC", "CW ", "599", "123", false, "", "", 0},
        {CXContest, "ZL1ABC", "CW ", "599", "59912", false, "ERR: Invalid/NO Rcvd Report/serial nmbr!", "", KeyFocusRcvd},
        {CXContest, "ZL1ABC", "CW ", "599", "", false, "ERR: Invalid/NO Rcvd Report/serial nmbr!", "", KeyFocusRcvd},
        {CXContest, "ZL1ABC", "SSB", "59", "12345", false, "", "", 0},
        {ODContest, "ZL1ABC", "CW ", "599", "59912", false, "ERR: Invalid/NO Rcvd Report!", "", KeyFocusRcvd},
        {JAContest, "JA1ABC", "CW ", "599", "47", false, "", "", 0},
        {JAContest, "JA1ABC", "CW ", "599", "51", false, "ERR: Invalid/NO Rcvd Report!", "", KeyFocusRcvd},
        {JAContest, "W1AW", "CW ", "599", "40", true, "", "", 0},
        {JAContest, "W1AW", "CW ", "599", "41", true, "ERR: Invalid/NO Rcvd Report!", "", KeyFocusRcvd},
        {IAContest, "W1AW", "CW ", "599", "28", false, "", "", 0},
        {IAContest, "W1AW", "CW ", "599", "R1", false, "", "", 0},
        {IAContest, "W1AW", "CW ", "599", "599R1", false, "", "", 0},
        {IAContest, "W1AW", "CW ", "599", "599", false, "ERR: Invalid/NO Rcvd Report!", "", KeyFocusRcvd},
        {IAContest, "W1AW", "CW ", "599", "76", false, "ERR: Invalid/NO Rcvd Report!", "", KeyFocusRcvd},
        {IAContest, "W1AW", "CW ", "599", "59R1", false, "ERR: Invalid/NO Rcvd Report!", "", KeyFocusRcvd},
        {IAContest, "W1AW", "CW ", "599", "59", false, "", "", 0},
    };
    for (const auto& c : cases) {
        // The trace names the call and the received text but not the contest, so "ZL1ABC 59912"
        // can be the CX or the OD case; the expected message tells them apart.
        SCOPED_TRACE(std::string(c.call) + " " + c.rcvd);
        EntryValues e;
        e.call = c.call;
        e.mode = c.mode;
        e.sent = c.sent;
        e.rcvd = c.rcvd;
        // A new setup for each case keeps ownInJA from carrying over. It decides the range in the
        // JA cases: 47 passes from outside Japan, while from inside 40 passes and 41 is refused.
        DXSetup setup;
        setup.ownInJA = c.inJA;
        const EntryCheck check = c.row().check(e, setup);
        EXPECT_EQ(c.warn, S(check.warnMsg));
        EXPECT_EQ(c.err, S(check.errMsg));
        EXPECT_EQ(c.key, check.pendingKey);
    }
}

// The own country is tested before the continent: England to England gives 0 and 1, though the
// continents match too. Otherwise the own continent gives 1, or 2 within North America, and
// another gives 3. WPX doubles these on 40, 80 and 160 m, so Canada from the United States on 40 m
// gives 2 and 4.
TEST(DXPoints, CQWorldWideAndWpxByContinentCountryAndBand)
{
    // country, continent, band, own country, own continent, CQ, WPX
    struct {
        const char *country, *cont, *band, *ownCtry, *ownCont;
        int cq, cx;
    } cases[] = {
        {"Canada", "NA", " 20 m ", "United States", "NA", 2, 2},
        {"Canada", "NA", " 40 m ", "United States", "NA", 2, 4},
        {"Germany", "Eu", " 20 m ", "England", "Eu", 1, 1},
        {"Germany", "Eu", " 80 m ", "England", "Eu", 1, 2},
        {"Japan", "As", " 20 m ", "England", "Eu", 3, 3},
        {"Japan", "As", "160 m ", "England", "Eu", 3, 6},
        {"England", "Eu", " 20 m ", "England", "Eu", 0, 1},
        {"Marine Mobile", "Mb", " 20 m ", "England", "Eu", 0, 3},
        // an own call the country file does not know leaves the own country and
        // continent empty: they match no contact's, so no contact scores as the
        // own country's (0 in CQ WorldWide, 1 in WPX) or the own continent's
        {"Japan", "As", " 20 m ", "", "Eu", 3, 3},
        {"Germany", "Eu", " 20 m ", "", "Eu", 1, 1},
        {"Japan", "As", " 40 m ", "England", "", 3, 6},
        {"Canada", "NA", " 40 m ", "", "", 3, 6},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.country) + c.band);
        // CQPoints takes no band, so cases that differ only in the band must agree in the cq
        // column.
        EXPECT_EQ(c.cq, CQPoints(c.country, c.cont, c.ownCtry, c.ownCont));
        EXPECT_EQ(c.cx, CXPoints(c.country, c.cont, c.band, c.ownCtry, c.ownCont));
    }
    // A contact without a country scores a flat 1 in WPX, even on 40 m, where another continent's
    // would bring 6.
    EXPECT_EQ(1, CXPoints("", "", " 40 m ", "England", "Eu"));
}

// Bands are matched as six-character texts with their blanks, as the log keeps them. A band
// outside the contest, such as 6 m, falls to each rule's default: 0 for OD, 1 for JA.
TEST(DXPoints, OceaniaAndJapanByBand)
{
    struct {
        const char* band;
        int od, ja;
    } cases[] = {{"160 m ", 20, 4}, {" 80 m ", 10, 2}, {" 40 m ", 5, 1},
                 {" 20 m ", 1, 1},  {" 15 m ", 2, 1},  {" 10 m ", 3, 2}, {"  6 m ", 0, 1}};
    for (const auto& c : cases) {
        EXPECT_EQ(c.od, ODPoints(c.band)) << c.band;
        EXPECT_EQ(c.ja, JAPoints(c.band)) << c.band;
    }
}

TEST(DXValidity, OceaniaRuleAndJapaneseSides)
{
    // The contact's continent comes first, the station's own second. "oc" in lower case still
    // matches, and an empty contact continent counts, unlike "Mb", which is known not to be
    // Oceania.
    EXPECT_TRUE(ODCounts("NA", "oc"));
    EXPECT_TRUE(ODCounts("Oc", "NA"));
    EXPECT_TRUE(ODCounts("", "NA"));
    EXPECT_FALSE(ODCounts("Mb", "NA"));
    EXPECT_FALSE(ODCounts("Eu", "NA"));

    // Where call and country disagree, the country decides: VK2/JA1ABC is Australia and does not
    // count from outside Japan, W1AW/JA1 is Japan and does. The one-letter call without a country
    // must be handled too.
    struct {
        const char *call, *country;
        bool inJA, counts;
    } cases[] = {
        {"W1AW", "United States", true, true},   {"JA1ABC", "Japan", true, false},
        {"7K1ABC", "Japan", true, false},        {"8N1ABC", "Japan", true, false},
        {"JA1ABC", "Japan", false, true},        {"W1AW", "United States", false, false},
        {"JA1ABC/MM", "Marine Mobile", false, false}, {"VK2/JA1ABC", "Australia", false, false},
        {"W1AW/JA1", "Japan", false, true},      {"J", "", false, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.counts, JACounts(c.call, c.country, c.inJA)) << c.call << " " << c.inJA;
}

// An equal exchange gives 1, and zones compare as numbers, so "05" equals "5". Another zone gives
// 3 on the own continent and 5 elsewhere. "R1" gives 1 even without a country, since that exchange
// needs none.
TEST(DXPoints, IaruZonesSocietiesAndUnknownCountries)
{
    struct {
        const char *exch, *country, *cont, *own, *ownCont;
        int points;
        bool unknown;
    } cases[] = {
        {"55", "Australia", "Oc", "55", "Oc", 1, false},
        {"05", "Australia", "Oc", "5", "Oc", 1, false},
        {"56", "Fiji", "Oc", "55", "Oc", 3, false},
        {"08", "United States", "NA", "55", "Oc", 5, false},
        {"08", "Marine Mobile", "Mb", "55", "Oc", 5, false},
        {"08", "United States", "NA", "55", "", 5, false},   // no own continent: another one
        {"R1", "", "", "55", "Oc", 1, false},
        {"20", "", "", "55", "Oc", 0, true},
        {"WIA", "Australia", "Oc", "WIA", "Oc", 1, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.exch);
        const IAScore s = IAPoints(c.exch, c.country, c.cont, c.own, c.ownCont);
        EXPECT_EQ(c.points, s.points);
        // The flag tells a 0 for want of a country from a real score; the save tests expect such a
        // contact to be stored with "U" as its country mark.
        EXPECT_EQ(c.unknown, s.unknown);
    }
}

// A received CQ zone is a multiplier only when it is a zone, 1 to 40: a
// text from an import or an older log that is none gives no key.
TEST(DXKeys, CQZoneKeyOnlyForZonesOneToForty)
{
    // The zone is padded to two digits and followed by a blank and the six-character band: "5" on
    // " 20 m " gives "05  20 m ". "1X" must give no key rather than be read as zone 1.
    const std::pair<const char*, const char*> cases[] = {
        {"14", "14  20 m "}, {"01", "01  20 m "}, {"5", "05  20 m "}, {" 7", "07  20 m "},
        {"40", "40  20 m "}, {"XX", ""},          {"0", ""},          {"00", ""},
        {"", ""},            {"45", ""},          {"41", ""},         {"1X", ""},
    };
    // The quotes in the failure text make the empty and the blank-led inputs visible.
    for (const auto& c : cases)
        EXPECT_EQ(c.second, S(CQZoneKey(c.first, " 20 m "))) << "'" << c.first << "'";
}

TEST(DXKeys, MultiplierKeysAreCutToTwelveCharacters)
{
    // Uncut, this key would be 13 characters, the number padded and then " 20 m "; the cut takes
    // the band's last blank. "ABCDEF" below loses it the same way, while shorter keys such as "ZL1
    // 20 m " keep it.
    EXPECT_EQ("03      20 m", S(JANumberKey("03", " 20 m ")));
    EXPECT_EQ("ZL1  20 m ", S(ODPrefKey("ZL1ABC", " 20 m ")));
    // The prefix operated under, DL, has no digit, so there is no key, and the home call's ZL1 is
    // not used instead.
    EXPECT_EQ("", S(ODPrefKey("DL/ZL1ABC", " 20 m ")));
    EXPECT_EQ("08  20 m ", S(IAMultKey("08", " 20 m ")));
    EXPECT_EQ("ABCDEF  20 m", S(IAMultKey("ABCDEF", " 20 m ")));
    // Serials below 1000 are shown as three digits set apart by blanks; 1000 is shown without any.
    EXPECT_EQ("0 0 7", S(SerialDisplayText(7)));
    EXPECT_EQ("1000", S(SerialDisplayText(1000)));
}

}  // namespace
