// ARRL International DX (both sides) and ARRL 10-Meter with stations of no
// known country in the log: what each save stores, the score the main window
// shows, the rescoring and the Cabrillo file's claim are the rules' score,
// worked out by hand. A station of no known country earns nothing: on the DX
// side it is stored "I" (no state or province of it counts), elsewhere it is
// a contact of 0 points marked "U". A log an earlier version wrote, with such
// a contact stored valid and holding a multiplier mark, counts as the rules
// count it before and after a rescoring.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "contests/dx/a1_rules.h"
#include "contests/dx/ar_grid.h"
#include "contests/dx/ar_rules.h"
#include "ar_testkit.h"
#include "interchange/cabrillo_rules.h"
#include "views/viewlist_rules.h"

using namespace dxtest;

namespace {

// A typed contact and what the rules store of it.
struct Contact {
    Typed typed;
    const char* status;
    const char* points;
    const char* nPref;   // trailing blanks removed
    const char* nCtry;
};

// How an earlier version stored a contact: valid, with these points and nPref.
struct Earlier {
    const char* call;
    const char* band;
    const char* points;
    const char* nPref;
};

class ARScoreTest : public ARLogTest {
protected:
    void Side(const char* call, const char* ctry, const char* contnt, int arrlLocn, const char* ownState)
    {
        Station(call, ctry, contnt);
        ARLogTest::Side(arrlLocn, ownState, 100);
        setup_.catgName = "Single Op All Bands";
    }

    void SaveLog(const DXContest& row, const std::vector<Contact>& log)
    {
        for (const Contact& c : log)
            ASSERT_TRUE(Save(row, c.typed).Stored()) << c.typed.call;
    }

    // Every record holds what the rules store.
    void ExpectStored(const std::vector<Contact>& log)
    {
        const std::vector<ContactRecord> recs = Records();
        ASSERT_EQ(log.size(), recs.size());
        for (size_t i = 0; i < recs.size(); ++i) {
            const Contact& c = log[i];
            SCOPED_TRACE(std::to_string(i) + " " + c.typed.call + " " + c.typed.rcvd);
            EXPECT_EQ(c.status, T(recs[i].Status));
            EXPECT_EQ(c.points, T(recs[i].Points));
            EXPECT_EQ(c.nPref, T(recs[i].nPref));
            EXPECT_EQ(c.nCtry, T(recs[i].nCtry));
        }
    }

    // The score texts' score, from a refresh that makes the cells and from
    // one that follows the log's walk kept between refreshes.
    void ExpectGridScore(const DXContest& row, const char* band, long score)
    {
        for (bool cellsMade : {true, false}) {
            SCOPED_TRACE(cellsMade ? "cells made" : "kept walk");
            ARGridInput in;
            in.folder = DbPath;
            in.band = band;
            in.mode = "CW ";
            in.cellsMade = cellsMade;
            in.setup = setup_;
            const ARGridResult r = ComputeARGrid(row, in);
            CloseLogDB();
            EXPECT_EQ(score, r.score);
        }
    }

    // The claim of the Cabrillo file as the view's export makes it: the log
    // rescored, then its score counted; and the category entry the Cabrillo
    // dialog offers from the same log.
    long ExportedClaim(ContestCode code)
    {
        Rescore(code);
        CabrilloEntry e;
        e.contest = IndexOf(code);
        e.catgName = setup_.catgName;
        e.ownCall = setup_.ownCall;
        e.contestMode = "CW ";
        e.cwContest = true;
        e.arrlSection = "dx";
        e.bandEntry = 6;
        e.claimedScore = int(ViewClaimedScore(code, DbPath).value_or(-1));
        const std::string text = CabrilloFileText(e, Records());
        const std::string tag = "CLAIMED-SCORE: ";
        const size_t at = text.find(tag);
        if (at == std::string::npos)
            return -1;
        if (code == ContestCode::AR) {
            CabrilloMultSetup s;
            s.contest = e.contest;
            s.arrlLocn = setup_.arrlLocn;
            CabrilloLogCounts counts;
            EXPECT_TRUE(CountCabrilloLog(DbPath, "test", s, &counts));
            EXPECT_EQ(e.claimedScore, counts.bands.totalMults * counts.bands.totalPoints) << "the dialog's entry";
        }
        return std::stol(text.substr(at + tag.size()));
    }

    // The saves store what the rules give; the main window, the rescoring
    // and the Cabrillo claim all come to the rules' score.
    void Expect(ContestCode code, const char* band, const std::vector<Contact>& log, long score)
    {
        const DXContest& row = *DXContestFor(code);
        SaveLog(row, log);
        ExpectStored(log);
        ExpectGridScore(row, band, score);
        ExpectRescoreKeepsFiles(code);
        EXPECT_EQ(score, ExportedClaim(code));
    }

    // The contacts of the log rewritten as an earlier version stored them.
    void StoreAsEarlier(const std::vector<Earlier>& earlier)
    {
        OpenLogDB(DbPath, "test");
        ASSERT_NE(LogTable, nullptr);
        d4tagSelect(LogTable, nullptr);
        for (int rc = d4top(LogTable); rc == r4success && !d4eof(LogTable); rc = d4skip(LogTable, 1)) {
            ContactRecord r = ReadContact();
            for (const Earlier& e : earlier)
                if (T(r.callSign) == e.call && r.Band == e.band) {
                    r.Status = " ";
                    r.Points = e.points;
                    r.nPref = e.nPref;
                    AssignContact(r);
                    d4flush(LogTable);
                }
        }
        CloseLogDB();
    }

    // A log an earlier version wrote: the main window counts it as the rules
    // do; the rescoring stores what the rules give, and the claim follows.
    void ExpectEarlierLog(ContestCode code, const char* band, const std::vector<Contact>& log,
                          const std::vector<Earlier>& earlier, long score)
    {
        const DXContest& row = *DXContestFor(code);
        SaveLog(row, log);
        StoreAsEarlier(earlier);
        ExpectGridScore(row, band, score);
        EXPECT_EQ(score, ExportedClaim(code));
        ExpectStored(log);
    }
};

// From outside the USA and Canada: NY and ON on 20 m, MA on 40 m.
const std::vector<Contact>& OutsideLog()
{
    static const std::vector<Contact> log = {
        {{"W1AW", " 20 m ", "CW ", "599NY", "01:00:00"}, "", "3", "NY      20 m", ""},
        {{"QQ7XX", " 20 m ", "CW ", "599100", "01:01:00"}, "I", "", "", "U"},    // no known country
        {{"VE3AB", " 20 m ", "CW ", "599ON", "01:02:00"}, "", "3", "ON      20 m", ""},
        {{"Q1AB", " 40 m ", "CW ", "599MA", "01:03:00"}, "I", "", "", "U"},      // no known country, a fresh band
        {{"K1AB", " 40 m ", "CW ", "599MA", "01:04:00"}, "", "3", "MA      40 m", ""},
        {{"W2AB", " 20 m ", "CW ", "599XX", "01:05:00"}, "I", "", "", ""},       // no state
        {{"DL1ABC", " 20 m ", "CW ", "599NY", "01:06:00"}, "I", "", "", ""},     // the wrong side
        {{"W1AW", " 20 m ", "CW ", "599NY", "01:07:00"}, "D", "", "", ""},
        {{"QQ7XX", " 20 m ", "CW ", "599100", "01:08:00"}, "I", "", "", "U"},    // again: still nothing
    };
    return log;
}
constexpr long OutsideScore = 3 * 9;   // NY, ON, MA; 3 + 3 + 3 points

TEST_F(ARScoreTest, InternationalDXOutsideAStationOfNoCountryIsNotCounted)
{
    Side("VK3TDX", "Australia", "Oc", 0, "");
    Expect(ContestCode::AR, " 20 m ", OutsideLog(), OutsideScore);
}

TEST_F(ARScoreTest, InternationalDXFromTheUSAAStationOfNoCountryEarnsNothing)
{
    Side("W1XX", "United States", "NA", 1, "CT");
    Expect(ContestCode::AR, " 20 m ",
           {
               {{"DL1ABC", " 20 m ", "CW ", "599100", "01:00:00"}, "", "3", "", "Y"},
               {{"QQ7XX", " 20 m ", "CW ", "599100", "01:01:00"}, "", "0", "", "U"},   // no known country
               {{"G3AB", " 20 m ", "CW ", "599100", "01:02:00"}, "", "3", "", "Y"},
               {{"DL2ABC", " 20 m ", "CW ", "599100", "01:03:00"}, "", "3", "", ""},
               {{"VE3AB", " 20 m ", "CW ", "599ON", "01:04:00"}, "I", "", "", ""},    // the wrong side
           },
           2 * 9);   // Germany, England; 3 + 3 + 3 points
}

TEST_F(ARScoreTest, TenMetreAStationOfNoCountryEarnsNothing)
{
    Side("DL9XX", "Germany", "EU", 0, "");
    Expect(ContestCode::A1, " 10 m ",
           {
               {{"W1AW", " 10 m ", "CW ", "599NY", "01:00:00"}, "", "4", "NY     CW", ""},
               {{"QQ7XX", " 10 m ", "CW ", "599005", "01:01:00"}, "", "0", "", "U"},   // no known country
               {{"DL1ABC", " 10 m ", "SSB", "59001", "01:02:00"}, "", "2", "", "Y"},
               {{"Q1AB", " 10 m ", "SSB", "59006", "01:03:00"}, "", "0", "", "U"},     // no known country
           },
           2 * 6);   // NY, Germany; 4 + 2 points
}

TEST_F(ARScoreTest, InternationalDXOutsideAnEarlierLogCountsAsTheRules)
{
    Side("VK3TDX", "Australia", "Oc", 0, "");
    // Stored valid with the mark of their text; K1AB found MA on 40 m taken.
    ExpectEarlierLog(ContestCode::AR, " 20 m ", OutsideLog(),
                     {{"QQ7XX", " 20 m ", "0", "100     20 m"},
                      {"Q1AB", " 40 m ", "0", "MA      40 m"},
                      {"K1AB", " 40 m ", "3", " "}},
                     OutsideScore);
}

TEST_F(ARScoreTest, TenMetreAnEarlierLogCountsAsTheRules)
{
    Side("DL9XX", "Germany", "EU", 0, "");
    ExpectEarlierLog(ContestCode::A1, " 10 m ",
                     {
                         {{"W1AW", " 10 m ", "CW ", "599NY", "01:00:00"}, "", "4", "NY     CW", ""},
                         {{"QQ7XX", " 10 m ", "CW ", "599005", "01:01:00"}, "", "0", "", "U"},
                         {{"DL1ABC", " 10 m ", "SSB", "59001", "01:02:00"}, "", "2", "", "Y"},
                     },
                     {{"QQ7XX", " 10 m ", "4", " "}},   // scored as a contact of a known country
                     2 * 6);
}

// While a call is typed on the DX side, a whole call the table gives no
// country warns as the save will judge it; a prefix typed so far does not.
TEST_F(ARScoreTest, InternationalDXOutsideWarnsOfAWholeCallOfNoCountry)
{
    Side("VK3TDX", "Australia", "Oc", 0, "");
    const struct {
        const char* call;
        int side;
        int entryCode;
    } cases[] = {
        {"QQ7XX", 0, 6}, {"Q", 0, 1}, {"QQ7", 0, 1}, {"W1AW", 0, 1}, {"QQ7XX", 1, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.call) + " side " + std::to_string(c.side));
        ARLogTest::Side(c.side, c.side ? "CT" : "", 100);
        ARGridInput in;
        in.folder = DbPath;
        in.band = " 20 m ";
        in.mode = "CW ";
        in.call = c.call;
        in.ctryText = DXLookupCountry(*dxcc_, c.call, 0);
        in.setup = setup_;
        EXPECT_EQ(c.entryCode, ComputeARGrid(ARContest(), in).entryCode);
        CloseLogDB();
    }
}

}  // namespace
