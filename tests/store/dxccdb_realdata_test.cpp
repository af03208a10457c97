// The country data shipped with the program: cty.dat converted by cty2prefix
// and rebuilt into the DXCC table resolves common calls correctly.
#include <filesystem>

#include <gtest/gtest.h>

#include "refdata_testkit.h"
#include "store/dxccdb.h"

namespace fs = std::filesystem;

namespace {

const char* const kCtyDat = "/usr/share/hamradio-files/cty.dat";

class DxccRealDataTest : public HomeFolderTest {
protected:
    void SetUp() override
    {
        HomeFolderTest::SetUp();
        if (!fs::exists(kCtyDat))
            GTEST_SKIP() << "package hamradio-files is not installed";
        int rc = -1;
        std::string out = testutil::run(std::string(TESK_BINARY_DIR) + "/tools/cty2prefix " + kCtyDat + " " +
                                            file("prefix.lst") + " 2>&1",
                                        &rc);
        ASSERT_EQ(0, rc) << out;
        fs::copy_file(testutil::sourceDir() + "/data/Prefix1.txt", file("Prefix1.txt"));
    }
};

TEST_F(DxccRealDataTest, CommonCallsResolveToTheirEntityContinentAndZone)
{
    DXCCDB db(false);
    ASSERT_TRUE(db.IsReady());
    const std::pair<const char*, const char*> cq[] = {
        {"VK3ABC", "Australia (Oc) 30"},   {"VK6ABC", "Australia (Oc) 29"},
        {"W1AW", "United States (NA) 5"},  {"W6ABC", "United States (NA) 3"},
        {"JA1ABC", "Japan (As) 25"},       {"ZL2ABC", "New Zealand (Oc) 32"},
        {"G4ABC", "England (Eu) 14"},      {"LU1ABC", "Argentina (SA) 13"},
        {"UA9ABC", "Asiatic Russia (As) 17"}, {"UA3ABC", "European Russia (Eu) 16"},
        {"VK9XX", "Christmas Island (Oc) 29"}, {"DL1ABC", "Fed. Rep. of Germany (Eu) 14"},
        {"IT9ABC", "Italy (Eu) 15"},       {"GM4ABC", "Scotland (Eu) 14"},
    };
    for (const auto& c : cq)
        EXPECT_EQ(c.second, db.LookupCountry(c.first, 1)) << c.first;
    EXPECT_EQ("Australia (Oc) 59", db.LookupCountry("VK3ABC", 2));
    EXPECT_EQ("New Zealand (Oc)", db.LookupCountry("ZL1/VK3ABC", 0));
    EXPECT_EQ("Marine Mobile (Mb)", db.LookupCountry("VK3ABC/MM", 0));
}

// Portable forms, island prefixes, exact calls of the country file and the
// calls that begin with them: entity, continent and ITU zone as the file says.
TEST_F(DxccRealDataTest, VariedCallsResolveAsTheCountryFileSays)
{
    DXCCDB db(false);
    ASSERT_TRUE(db.IsReady());
    const std::pair<const char*, const char*> itu[] = {
        {"VK3ABC/P", "Australia (Oc) 59"},
        {"KH6/W1AW", "Hawaii (Oc) 61"},
        {"W1AW/KH6", "Hawaii (Oc) 61"},
        {"KH6XYZ", "Hawaii (Oc) 61"},
        {"KL7XYZ", "Alaska (NA) 1"},
        {"VY0XYZ", "Canada (NA) 4"},
        {"3D2AB", "Fiji (Oc) 56"},
        {"3D2/VK3ABC", "Fiji (Oc) 56"},
        {"CE0Y/DL1ABC", "Easter Island (SA) 63"},   // a prefix that looks like a call
        {"VK9N/VK3ABC", "Norfolk Island (Oc) 60"},
        {"3D2CR", "Conway Reef (Oc) 56"},
        {"EA8ABC", "Canary Islands (Af) 36"},
        {"EA8/DL1ABC", "Canary Islands (Af) 36"},
        {"CE0YAB", "Easter Island (SA) 63"},
        {"CE0ZAB", "Juan Fernandez Islands (SA) 14"},
        {"VP8DMN", "Falkland Islands (SA) 16"},
        {"VP8/G3ABC", "Falkland Islands (SA) 16"},
        {"UA2ABC", "Kaliningrad (Eu) 29"},
        {"UA0ABC", "Asiatic Russia (As) 32"},
        {"4U1UN", "United Nations HQ (NA) 8"},
        {"4U1A", "Austria (Eu) 28"},        // listed by a WAE-only entity first
        {"KG4AB", "Guantanamo Bay (NA) 11"},
        {"LZ0AA", "Bulgaria (Eu) 28"},      // LZ0A alone is a South Shetland call
        {"VK9NS", "Norfolk Island (Oc) 60"},
        {"VK0EK", "Heard Island (Af) 68"},
        {"E51WL", "North Cook Islands (Oc) 63"},
        {"E51ABC", "South Cook Islands (Oc) 63"},
        {"ZL7AB", "Chatham Islands (Oc) 60"},
        {"FR/G3ABC", "Reunion Island (Af) 53"},
        {"JW5NM", "Svalbard (Eu) 18"},
        {"OH0AB", "Aland Islands (Eu) 18"},
        {"HB0ABC", "Liechtenstein (Eu) 28"},
        {"IS0ABC", "Sardinia (Eu) 28"},
        {"IS2ABC", "Italy (Eu) 28"},
    };
    for (const auto& c : itu)
        EXPECT_EQ(c.second, db.LookupCountry(c.first, 2)) << c.first;
    EXPECT_EQ("Canada (NA) 2", db.LookupCountry("VY0XYZ", 1));
    // The prefixes whose names the configuration keeps for the Russian DX contest.
    EXPECT_EQ("Franz Josef Land (Eu)", db.LookupCountry("R1FJ", 0));
    EXPECT_EQ("Kaliningrad (Eu)", db.LookupCountry("UA2", 0));
}

}  // namespace
