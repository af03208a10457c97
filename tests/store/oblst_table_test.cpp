// The oblast table: rebuild from "Oblast.txt" and the look-up of a Russian
// call's oblast under the key "R" + district + suffix.
#include <filesystem>

#include <gtest/gtest.h>

#include "oblast_testkit.h"
#include "store/globls.h"
#include "store/oblstdb.h"
#include "store/reftable.h"

namespace fs = std::filesystem;

namespace {

TEST_F(OblastTest, RussianCallsFindTheirLongestPrefix)
{
    Oblast o(false);
    ASSERT_TRUE(o.IsReady());
    const std::pair<const char*, const char*> cases[] = {
        {"UA3ABC", "City of Moscow [MA] (Eu) "},
        {"RA3ABC", "City of Moscow [MA] (Eu) "},
        {"U3ABC", "City of Moscow [MA] (Eu) "},
        {"RK3CAA", "City of Moscow [MA] (Eu) "},
        {"R3BB", "City of Moscow [MA] (Eu) "},
        {"ua3xyz", "Central [XX] (Eu) "},
        {"UI9ABC", "Asian [AS] (As) "},   // the first of two codes in tag order
        {"RW8ABC", "Asian [AS] (As) "},
        {"R15AB", "Leningrad [LO] (Eu) "},
        {"R0ABC", "Slash [SL] [/x] (As) "},
        {"DL/UA3ABC", "City of Moscow [MA] (Eu) "},
        {"UA3ABC/P", "City of Moscow [MA] (Eu) "},
        {"UR5ABC", ""},   // U followed by J to Z is not Russian
        {"K1ABC", ""},
        {"UA", ""},
        {"RA7ABC", ""},   // starred and nameless lines are not stored
        {"RA6ABC", ""},
        {"RA5ABC", ""},
        {"RA4ABC", ""},   // after the end line
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.second, Lookup(o, c.first)) << c.first;
    EXPECT_EQ("R3ABC   ", o.OblastKey("ua3abc"));   // UA3, RK3 and U3 are sought as R3
    EXPECT_EQ("R3ABC   ", o.OblastKey("RK3ABC"));
    EXPECT_EQ("", o.OblastKey("DL1ABC"));

    EXPECT_EQ(1, CountPrefix("R3A"));   // the same prefix and name twice: once
    EXPECT_EQ(2, CountPrefix("R9"));
    EXPECT_EQ(1, CountPrefix("K"));
    EXPECT_EQ(1, CountPrefix("N"));
    EXPECT_EQ(1, CountPrefix("W"));
    EXPECT_EQ(1, CountPrefix("R17"));
    EXPECT_TRUE(errors_.empty());
}

// A name holding NUL bytes (a damaged file) is compared whole: a line given
// twice stores its prefixes once, and the hundreds of prefixes of a range
// that the table's code page writes alike ("R2?") are stored once instead of
// each walking all the earlier ones (which took minutes for a few thousand).
TEST_F(OblastTest, NamesWithNulBytesAreStoredOnce)
{
    const std::string name = std::string("Nul") + '\0' + "name (NN)";
    const std::string range = "R2\xC4\x80-R2\xC8\x80";   // U+0100 to U+0200 in UTF-8
    write("Oblast.txt", "--------------------\n"
                        "R3A:" + name + ":Eu::::::\n"
                        "R3A:" + name + ":Eu::::::\n"
                        "R2:" + name + ":Eu::::::" + range + "\n"
                        "--------------------\n");
    Oblast oblast(true);
    ASSERT_TRUE(oblast.IsReady());
    EXPECT_EQ(1, CountPrefix("R3A"));
    EXPECT_EQ(1, CountPrefix("R2?"));
}

TEST_F(OblastTest, FreshnessAndMissingSource)
{
    auto past = fs::file_time_type::clock::now() - std::chrono::seconds(100);
    fs::last_write_time(file("Oblast.txt"), past);
    { Oblast build(false); }
    std::string dbf = file4::findIgnoreCase(file("oblast.dbf"));
    ASSERT_FALSE(dbf.empty());
    fs::last_write_time(dbf, past + std::chrono::seconds(10));

    write("Oblast.txt", "--------------------\nR3:Changed (CH):Eu::::\n");
    fs::last_write_time(file("Oblast.txt"), past + std::chrono::seconds(20));
    {
        Oblast plain(false);
        EXPECT_EQ("City of Moscow [MA] (Eu) ", Lookup(plain, "UA3ABC"));
    }
    {
        Oblast checked(true);
        EXPECT_TRUE(checked.IsReady());
        EXPECT_EQ("Changed [CH] (Eu) ", Lookup(checked, "UA3ABC"));
    }

    // No marker line: an empty table, still ready.
    reftable::RemoveTable("oblast");
    write("Oblast.txt", "R3:No marker (NM):Eu::::\n");
    {
        Oblast empty(false);
        EXPECT_TRUE(empty.IsReady());
        EXPECT_EQ("", Lookup(empty, "UA3ABC"));
    }

    // Neither table nor source: not ready, nothing made.
    reftable::RemoveTable("oblast");
    fs::remove(file("Oblast.txt"));
    Oblast none(true);
    EXPECT_FALSE(none.IsReady());
    EXPECT_EQ("", none.OblastKey("UA3ABC"));
    EXPECT_EQ("", none.LookupOblast("UA3ABC"));
}

TEST_F(OblastTest, ShippedListGivesTheOblastCodeAfterTheBracket)
{
    fs::copy_file(testutil::sourceDir() + "/data/Oblast.txt", file("Oblast.txt"),
                  fs::copy_options::overwrite_existing);
    Oblast o(false);
    ASSERT_TRUE(o.IsReady());
    const std::pair<const char*, const char*> cases[] = {
        {"UA3ABC", "City of Moscow [MA] (Eu) "},
        {"RA1AAA", "City of St. Petersburg [SP] (Eu) "},
        {"RK9CAB", "Sverdlovskaya oblast [SV] (As) "},
        {"UA2FAB", "Kaliningrad [KA] (Eu) "},
        {"R0QAA", "Republic of Sakha [YA] (As) "},
        {"UA9XAB", "Republic of Komi [KO] (Eu) "},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.second, Lookup(o, c.first)) << c.first;
}

}  // namespace
