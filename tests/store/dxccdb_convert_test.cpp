// The country-file converter: zone overrides, exact calls, duplicates and
// WAE-only entities of cty.dat, read back through the DXCC table.
#include <algorithm>
#include <filesystem>

#include <gtest/gtest.h>

#include "refdata_testkit.h"
#include "store/arcall.h"
#include "store/dxccdb.h"

namespace fs = std::filesystem;

namespace {

std::string Converter()
{
    return std::string(TESK_BINARY_DIR) + "/tools/cty2prefix";
}

class CtyConvertTest : public HomeFolderTest {};

TEST_F(CtyConvertTest, ConvertedEntitiesResolveWithTheirOwnZones)
{
    int rc = -1;
    std::string out = testutil::run(Converter() + " " + testutil::fixture("dxcc/mini-cty.dat") + " " +
                                        file("prefix.lst") + " 2>&1",
                                    &rc);
    ASSERT_EQ(0, rc) << out;
    std::string lst = testutil::readFile(file("prefix.lst"));
    // Positions in 1/180 degree, east positive; the entity's prefix in
    // brackets where longer prefixes of the same line begin with it.
    EXPECT_NE(std::string::npos, lst.find("01|1440|9000|Testland|[TL]|14|27|EU|")) << lst;
    EXPECT_NE(std::string::npos, lst.find("01|-16290|7200|Otherland|OL|5|8|NA|")) << lst;
    EXPECT_EQ(std::string::npos, lst.find("VERSION"));
    // Exact calls go to their own field (13), prefixes to the last one. Calls
    // that their prefix answers alike are left out (TM2AB, TL1XYZ/P is kept
    // for its "/"), and so is a call longer than 16 characters.
    EXPECT_NE(std::string::npos, lst.find("|OL|||TL3A,TL4AB/P,TL4CS,TM1VIC|\n")) << lst;
    EXPECT_NE(std::string::npos, lst.find("|TL|||TL1XYZ/P,TL5ZZ|TL,TL2Y,TL59,TL7S,TM\n")) << lst;
    EXPECT_NE(std::string::npos, lst.find("|16|27|EU|-1.0|TL|||TL2Q,TLVERYLONGCALL|\n")) << lst;
    EXPECT_EQ(std::string::npos, lst.find("TLMUCH"));
    EXPECT_EQ(std::string::npos, lst.find("TM2AB"));

    DXCCDB db(false);
    ASSERT_TRUE(db.IsReady());
    const std::pair<const char*, const char*> cases[] = {
        {"TL1ABC", "Testland (Eu) 14"},
        {"TL5ABC", "Testland (Eu) 15"},     // zone override
        {"TL5ZZ", "Testland (Eu) 14"},      // exact call back to the entity's zone
        {"TL59AB", "Testland (Eu) 14"},
        {"TM2AB", "Testland (Eu) 14"},      // listed twice: the first entity wins
        {"OL1AB", "Otherland (NA) 5"},
        {"TL7SAB", "Testland (Eu) 14"},     // WAE-only entity under its DXCC entity
        {"TL8AB", "Testland (Af) 33"},      // keeping its own continent and zone
        {"TM1VIC", "Otherland (NA) 5"},     // a DXCC entity's call before a WAE-only one's
        {"TM1VX", "Testland (Eu) 14"},
        // An exact call answers only itself (and itself with a designator),
        // never a longer call.
        {"TL3A", "Otherland (NA) 5"},
        {"TL3AB", "Testland (Eu) 14"},
        {"TL3AZZ", "Testland (Eu) 14"},
        {"TL2Q", "Testland (Eu) 16"},
        {"TL2QR", "Testland (Eu) 14"},
        {"TL4CS", "Otherland (NA) 5"},
        {"TL4CSW", "Testland (Eu) 14"},
        {"TL4CS/P", "Otherland (NA) 5"},
        {"TL4CS/QRP", "Otherland (NA) 5"},
        {"TL4CS/OL1AB", "Otherland (NA) 5"},   // not a prefix: TL4CS is the station
        {"TL4AB/P", "Otherland (NA) 5"},       // an exact call with "/"
        {"TL4AB", "Testland (Eu) 14"},
        {"TLVERYLONGCALL", "Testland (Eu) 16"},
        // An entity's own prefix that no alias lists names the entity.
        {"OL9F", "Far Rock (Af) 33"},
        {"OL9FB", "Far Rock (Af) 33"},
        {"OL9ABC", "Otherland (NA) 5"},
        {"OL81AB", "Split Isle (NA) 5"},   // its prefix only labels longer ones
        {"OL82AB", "Otherland (NA) 5"},
        // Prefixes that look like calls are kept for the A/B decision of the parser.
        {"TL2Y/OL1AB", "Testland (Eu) 14"},
        {"OL5R/TL1ABC", "Rock Isle (NA) 5"},
        {"OL5ABC", "Rock Isle (NA) 5"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.second, db.LookupCountry(c.first, 1)) << c.first;
    // The parser asks the prefix table only: an exact call is no prefix.
    EXPECT_FALSE(db.HasPrefix("TL4CS"));
    EXPECT_EQ("TL4CS", arCall("TL4CS/OL1AB").GetBaseSign());
    EXPECT_TRUE(db.HasPrefix("TL2Y"));
}

TEST_F(CtyConvertTest, LeavesOutWhatTheListCouldNotCarry)
{
    // Entities and aliases whose texts would give a line the program cannot
    // read: a "|" (the list's separator) in a field, no continent (the reader
    // passes such a line over, its prefixes with it).
    write("odd.dat",
          "Good Land:      14:  27:  EU:   50.00:    -8.00:    -1.0:  GL:\n"
          "    GL,GL5{ ,EU},GL6(1|2),GL7{OC};\n"
          "Pipe|Land:      14:  27:  EU:   51.00:    -9.00:    -1.0:  PL:\n"
          "    PL,=PL1ABC;\n"
          "Blank Cont:     14:  27:    :   52.00:    -9.00:    -1.0:  BC:\n"
          "    BC;\n"
          "Late Land:      14:  27:  AF;EU:  53.00:  -9.00:   -1.0:  LL:\n"
          "    LL;\n");
    int rc = -1;
    const std::string out =
        testutil::run(Converter() + " " + file("odd.dat") + " " + file("prefix.lst") + " 2>&1", &rc);
    ASSERT_EQ(0, rc) << out;
    // The entity lines (the comment lines name the file's folder).
    const std::string all = testutil::readFile(file("prefix.lst"));
    std::string lst;
    size_t lines = 0;
    for (size_t start = 0, end; (end = all.find('\n', start)) != std::string::npos; start = end + 1) {
        const std::string line = all.substr(start, end - start);
        if (line[0] == '#')
            continue;
        ++lines;
        EXPECT_EQ(13, std::count(line.begin(), line.end(), '|')) << line;
        lst += line + "\n";
    }
    EXPECT_EQ(3u, lines) << lst;
    EXPECT_NE(std::string::npos, lst.find("|Good Land|GL|14|27|EU|")) << lst;
    EXPECT_NE(std::string::npos, lst.find("|Good Land|[GL]|14|27|OC|")) << lst;
    EXPECT_NE(std::string::npos, lst.find("|Late Land|LL|14|27|AF;EU|")) << lst;
    for (const char* left : {"GL5", "GL6", "Pipe", "PL1ABC", "Blank", "BC"})
        EXPECT_EQ(std::string::npos, lst.find(left)) << left << "\n" << lst;
}

TEST_F(CtyConvertTest, ReportsAnUnreadableCountryFileAndKeepsTheOldList)
{
    write("prefix.lst", "old list\n");
    int rc = 0;
    std::string out = testutil::run(Converter() + " " + file("missing.dat") + " " + file("prefix.lst") + " 2>&1", &rc);
    EXPECT_NE(0, rc);
    EXPECT_NE(std::string::npos, out.find("cannot read the country file")) << out;
    EXPECT_EQ("old list\n", testutil::readFile(file("prefix.lst")));

    write("empty.dat", "no entities here\n");
    out = testutil::run(Converter() + " " + file("empty.dat") + " " + file("prefix.lst") + " 2>&1", &rc);
    EXPECT_NE(0, rc);
    EXPECT_NE(std::string::npos, out.find("holds no entity")) << out;
    EXPECT_EQ("old list\n", testutil::readFile(file("prefix.lst")));
}

}  // namespace
