// Russian DX's Cabrillo file from logs stored by its saves, on both sides:
// the sent oblast or serial, the received oblast or serial, checked against
// a hand-checked golden file; the claimed score is the list's.
#include <string>

#include <gtest/gtest.h>

#include "contests/dx/ua_rules.h"
#include "interchange/cabrillo_rules.h"
#include "spua_testkit.h"
#include "views/viewlist_rules.h"

using namespace dxtest;

namespace {

class UACabrilloTest : public SPUALogTest {
protected:
    CabrilloEntry Entry(const char* ownCall, const char* catg)
    {
        CabrilloEntry e;
        e.contest = IndexOf(ContestCode::UA);
        e.catgName = catg;
        e.ownCall = ownCall;
        e.contestMode = "MIX";
        e.cwContest = true;
        e.programTitle = "Tesk Contest Log (Ver 3.10a)";
        e.arrlSection = "dx";
        e.name = "Ann Example";
        e.power = " Low <= 100W   ";
        e.bandEntry = 6;
        e.bandEntryText = "All Bands: - 0";
        e.claimedScore = int(ViewClaimedScore(ContestCode::UA, DbPath).value_or(-1));
        return e;
    }
    void ExpectGolden(const std::string& name, const std::string& text)
    {
        const std::string path = testutil::fixture("interchange/cabrillo/" + name);
        EXPECT_EQ(testutil::readFile(path), text) << "golden " << path;
    }
};

TEST_F(UACabrilloTest, OblastsAndSerialsFromBothSides)
{
    Station("UA3XYZ", "European Russia", "Eu");
    SetUA(1, "MA");
    for (const Typed& t : {Typed{"UA9ABC", " 20 m ", "CW ", "599NS", "12:00:10"},
                           Typed{"W1AW", " 20 m ", "CW ", "579012", "12:03:00"},
                           Typed{"UA9ABC", " 20 m ", "SSB", "57NS", "12:10:00"},
                           Typed{"UA9ABC", " 20 m ", "SSB", "57NS", "12:11:00"}})   // duplicate, still listed
        ASSERT_TRUE(SaveAt(UAContest(), t).Stored());
    // in Russia: 5 + 5 + 5 points; oblast NS, countries Asiatic Russia and USA
    const CabrilloEntry home = Entry("UA3XYZ", "Single Op/All Bands");
    EXPECT_EQ(3 * 15, home.claimedScore);
    ExpectGolden("ua-home-oblasts.log", CabrilloFileText(home, Records()));
}

TEST_F(UACabrilloTest, SerialsSentFromOutsideRussia)
{
    Station("VK3ABC", "Australia", "Oc");
    for (const Typed& t : {Typed{"UA3ABC", " 40 m ", "CW ", "599MA", "12:00:00"},
                           Typed{"JA1ABC", " 40 m ", "CW ", "599001", "12:01:00"}})
        ASSERT_TRUE(SaveAt(UAContest(), t).Stored());
    const CabrilloEntry dx = Entry("VK3ABC/P", "Single Op/All Bands");
    EXPECT_EQ(3 * 15, dx.claimedScore);   // MA, European Russia, Japan; 10 + 5
    ExpectGolden("ua-dx-serials.log", CabrilloFileText(dx, Records()));
}

}  // namespace
