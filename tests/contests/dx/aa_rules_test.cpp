// All Asian DX rules: the entry check, points, the side of Asia and the
// band the box opens on as tables; then typed contacts saved into a real log
// with the DXCC tables of the tests' country list, from both sides of Asia,
// with what each must store, and the rescoring pass, which must leave the
// log and its index byte for byte as the saves wrote them.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <wx/arrstr.h>

#include "aa_testkit.h"
#include "store/globls.h"
#include "store/vparse.h"

using namespace dxtest;

namespace {

TEST(AARules, ReceivedExchangeIsAReportAndAnAge)
{
    struct Row {
        const char* rcvd;
        const char* mode;
        bool valid;
        const char* rpt;
        const char* age;
    };
    for (const Row& r : std::vector<Row>{
             {"45", "CW ", true, "599", "45"},
             {"45", "SSB", true, "59", "45"},
             {"7", "CW ", true, "599", "07"},
             {"00", "CW ", true, "599", "00"},
             {"59945", "CW ", true, "599", "45"},
             {"5945", "SSB", true, "59", "45"},
             {"57933", "CW ", true, "579", "33"},
             {"123", "SSB", true, "12", "03"},      // a report of two digits and the age 3
             {"59123", "SSB", true, "59", "123"},   // no range on the age
             {"60045", "CW ", false, "", ""},      // report above 599
             {"6045", "SSB", false, "", ""},       // report above 59
             {"05945", "CW ", false, "", ""},      // the report reads back with two digits
             {"4a", "CW ", false, "", ""},
             {"", "CW ", false, "", ""},
         }) {
        SCOPED_TRACE(std::string(r.rcvd) + " " + r.mode);
        EntryValues e;
        e.call = "BY1AA";
        e.sent = std::string(r.mode) == "CW " ? "599" : "59";
        e.rcvd = r.rcvd;
        e.mode = r.mode;
        const EntryCheck check = CheckAAEntry(e, DXSetup());
        EXPECT_EQ(r.valid, !check.Failed());
        if (!r.valid) {
            EXPECT_EQ("ERR: Invalid/NO Rcvd Report/Age!", check.warnMsg.ToStdString());
            EXPECT_EQ(KeyFocusRcvd, check.pendingKey);
            continue;
        }
        const ZoneExch z(e.rcvd, e.mode, false);
        EXPECT_EQ(r.rpt, z.rptText.ToStdString());
        EXPECT_EQ(r.age, z.numText.ToStdString());
    }
}

TEST(AARules, EntryErrorsKeepBothMessagesAndFocusTheFirstField)
{
    EntryValues e;
    e.mode = "CW ";
    e.rcvd = "4x";
    e.sent = "599";
    EntryCheck check = CheckAAEntry(e, DXSetup());   // no call, bad exchange
    EXPECT_EQ("ERR: No callsign!", check.errMsg.ToStdString());
    EXPECT_EQ("ERR: Invalid/NO Rcvd Report/Age!", check.warnMsg.ToStdString());
    EXPECT_EQ(KeyFocusCall, check.pendingKey);
    e.call = "BY1AA";
    e.sent = "59";   // a phone report in CW
    check = CheckAAEntry(e, DXSetup());
    EXPECT_EQ("ERR: Invalid/NO Sent Report!", check.errMsg.ToStdString());
    EXPECT_EQ(KeyFocusSent, check.pendingKey);
}

TEST(AARules, PointsByBandAndSide)
{
    struct Row {
        const char* band;
        const char* continent;
        bool inAsia;
        int points;
    };
    for (const Row& r : std::vector<Row>{
             {"160 m ", "Eu", true, 9}, {"160 m ", "As", true, 3}, {" 80 m ", "NA", true, 6},
             {" 10 m ", "Mb", true, 2}, {" 40 m ", "Oc", true, 3}, {" 20 m ", "As", true, 1},
             {" 15 m ", "Af", true, 3}, {"  6 m ", "Eu", true, 3},   // a band outside the table scores 1
             {" 80 m ", "As", false, 2}, {"160 m ", "As", false, 3}, {" 10 m ", "As", false, 2},
             {" 20 m ", "As", false, 1},
         }) {
        SCOPED_TRACE(std::string(r.band) + r.continent);
        EXPECT_EQ(r.points, AAPoints(r.band, r.continent, r.inAsia));
    }
}

TEST(AARules, WhichContactsCountAndTheGridsWarning)
{
    DXSetup asian;
    asian.ownCtry = "Japan";
    asian.ownInAsia = 2;
    DXSetup other;
    other.ownCtry = "Australia";
    struct Row {
        const DXSetup* setup;
        const char* country;
        const char* continent;
        bool counts;
        const char* warning;
    };
    const char* const own = "WARNING: Own country - no points!";
    const char* const non = "WARNING: Non=Asian contact - no points!";
    for (const Row& r : std::vector<Row>{
             {&asian, "Japan", "As", false, own},
             {&asian, "China", "As", true, ""},
             {&asian, "England", "Eu", true, ""},
             {&asian, "Marine Mobile", "Mb", true, ""},
             {&asian, "", "", true, ""},   // not known: counted, scored 0 and marked "U"
             {&other, "Japan", "As", true, ""},
             {&other, "England", "Eu", false, non},
             {&other, "Marine Mobile", "Mb", false, non},
             {&other, "Australia", "Oc", false, non},
             {&other, "", "", false, ""},   // not known: not counted, and no warning without a country
         }) {
        SCOPED_TRACE(std::string(r.country) + (r.setup == &asian ? " asian" : " other"));
        EXPECT_EQ(r.counts, AACounts(r.country, r.continent, *r.setup));
        EXPECT_EQ(r.warning, AAWarning(r.country, r.continent, *r.setup).ToStdString());
    }
}

TEST(AARules, BandTheBoxOpensOnAndTheAgeHint)
{
    const wxArrayString cw(HFBands6Count, HFBands6), ph(HFBands5Count, HFBands5);
    struct Row {
        const char* catg;
        const char* curBand;
        const wxArrayString* bands;
        const char* start;
    };
    for (const Row& r : std::vector<Row>{
             {"Single-Op/All Bands", " 40 m ", &cw, " 40 m "},
             {"Single-Op/All Bands", "160 m ", &ph, " 20 m "},   // no 160 m in phone
             {"Single-Op/All Bands", "  2 m ", &cw, " 20 m "},
             {"Single-Op/Slctd Band", " 40 m ", &cw, " 20 m "},
             {"Single-Op/ 15 M ", " 40 m ", &cw, " 15 m "},       // without regard to case
             {"(Select Category)", " 40 m ", &cw, " 20 m "},
         }) {
        SCOPED_TRACE(std::string(r.catg) + "|" + r.curBand);
        EXPECT_EQ(r.start, AAStartBand(r.catg, r.curBand, *r.bands).ToStdString());
    }
    EXPECT_EQ("4 5", AAAgeHint(45).ToStdString());
    EXPECT_EQ("0 7", AAAgeHint(7).ToStdString());
    EXPECT_EQ("0 0", AAAgeHint(0).ToStdString());
}

// ---- Saves into a real log ------------------------------------------------------

class AASaveTest : public AALogTest {
protected:
    void Run(const std::vector<Case>& cases)
    {
        ExpectSaved(AAContest(), cases);
        for (const ContactRecord& r : Records())
            EXPECT_EQ("45", T(r.nmbSent));   // the own age
    }
};

const char* const CN = "China";
const char* const JP = "Japan";
const char* const EN = "England";
const char* const DPRK30 = "Democratic People's Republic o";

TEST_F(AASaveTest, AsianStationCountsCountriesPerBandAndTriplesContactsOutsideAsia)
{
    Run({
        {{"G4ABC", "160 m ", "CW ", "45", "01:00:00"}, "", "9", "", "Y", EN, "599", "45"},
        {{"BY1AA", "160 m ", "CW ", "59930", "01:01:00"}, "", "3", "", "Y", CN, "599", "30"},
        {{"BY1BB", "160 m ", "CW ", "00", "01:02:00"}, "", "3", "", "", CN, "599", "00"},
        // the same base call on the band, whatever its designator
        {{"BY1AA/P", "160 m ", "CW ", "30", "01:03:00"}, "D", "", "", "", CN},
        {{"BY1AA", " 20 m ", "CW ", "30", "01:04:00"}, "", "1", "", "Y", CN},
        // the own country and the own call count nothing
        {{"JA2ABC", " 20 m ", "CW ", "50", "01:05:00"}, "I", "", "", "", JP},
        {{"JA1XYZ/P", " 20 m ", "CW ", "45", "01:06:00"}, "I", "", "", "", JP},
        // a maritime mobile: the plain band points and no country mark
        {{"G4ABC/MM", " 10 m ", "CW ", "61", "01:07:00"}, "", "2", "", "", "Marine Mobile"},
        // a country that is not known: "U" and no points
        {{"5B4AA", " 20 m ", "CW ", "20", "01:08:00"}, "", "0", "", "U", ""},
        // an entity name over 30 characters is keyed by its first 30
        {{"P51AA", " 15 m ", "CW ", "40", "01:09:00"}, "", "1", "", "Y", DPRK30},
        {{"P52BB", " 15 m ", "CW ", "41", "01:10:00"}, "", "1", "", "", DPRK30},
        {{"W1AW", " 10 m ", "CW ", "57970", "01:11:00"}, "", "6", "", "Y", "United States", "579", "70"},
        // off the contest's six bands (an import, an older log): counts nothing
        {{"W1AW", "  6 m ", "CW ", "33", "01:12:00"}, "I", "", "", "", "United States"},
    });
    ExpectRescoreKeepsFiles(ContestCode::AA);
}

TEST_F(AASaveTest, StationOutsideAsiaCountsPrefixesPerBandAndOnlyContactsWithAsia)
{
    OutsideAsia();
    Run({
        {{"JA1ABC", " 80 m ", "SSB", "5945", "02:00:00"}, "", "2", "JA1  80 m", "", JP, "59", "45"},
        {{"JA1XYZ", " 80 m ", "SSB", "33", "02:01:00"}, "", "2", "", "", JP, "59", "33"},
        {{"JA1ABC", " 40 m ", "SSB", "45", "02:02:00"}, "", "1", "JA1  40 m", "", JP},
        {{"JA1ABC/P", " 80 m ", "SSB", "45", "02:03:00"}, "D", "", "", "", JP},
        {{"HL1AA", "160 m ", "SSB", "20", "02:04:00"}, "", "3", "HL1 160 m", "", "Republic of Korea"},
        {{"6K2AA", " 10 m ", "SSB", "20", "02:05:00"}, "", "2", "6K2  10 m", "", "Republic of Korea"},
        // outside Asia, a maritime mobile, a country not known, the own call: not counted
        {{"G4ABC", " 80 m ", "SSB", "45", "02:06:00"}, "I", "", "", "", EN},
        {{"BY1AA/MM", " 20 m ", "SSB", "45", "02:07:00"}, "I", "", "", "", "Marine Mobile"},
        {{"5B4AA", " 20 m ", "SSB", "45", "02:08:00"}, "I", "", "", "", ""},
        {{"VK2ABC", " 20 m ", "SSB", "45", "02:09:00"}, "I", "", "", "", "Australia"},
        {{"VK3TDX", " 20 m ", "SSB", "45", "02:10:00"}, "I", "", "", "", "Australia"},
        // a contact that was not counted is no earlier contact with the station
        {{"G4ABC", " 80 m ", "SSB", "45", "02:11:00"}, "I", "", "", "", EN},
        // off the contest's six bands: counts nothing
        {{"JA2ABC", " 30 m ", "SSB", "45", "02:12:00"}, "I", "", "", "", JP},
    });
    ExpectRescoreKeepsFiles(ContestCode::AA);
}

TEST_F(AASaveTest, ASideChangedInTheConfigurationIsRescoredFromTheStoredFields)
{
    OutsideAsia();
    Run({
        {{"JA1ABC", " 20 m ", "CW ", "45", "03:00:00"}, "", "1", "JA1  20 m", "", JP},
        {{"G4ABC", " 20 m ", "CW ", "45", "03:01:00"}, "I", "", "", "", EN},
    });
    // The station was in Asia after all: the same log rescored from the Korean side.
    InAsia("HL1XX", "Republic of Korea", 1);
    Rescore(ContestCode::AA);
    const std::vector<ContactRecord> recs = Records();
    ASSERT_EQ(2u, recs.size());
    EXPECT_EQ("", T(recs[0].Status));
    EXPECT_EQ("1", T(recs[0].Points));
    EXPECT_EQ("", T(recs[0].nPref));
    EXPECT_EQ("Y", T(recs[0].nCtry));
    EXPECT_EQ("", T(recs[1].Status));
    EXPECT_EQ("3", T(recs[1].Points));
    EXPECT_EQ("Y", T(recs[1].nCtry));
}

}  // namespace
