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

}  // namespace
