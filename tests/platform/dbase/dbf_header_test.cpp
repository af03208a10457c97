// Damaged, truncated and foreign .DBF files: a report under "CODEBASE ERROR",
// a null table, no crash. Also the header codec on its own.
#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <string>

#include "dbf_test_support.h"
#include "platform/dbase/dbase.h"
#include "platform/dbase/dbf_format.h"
#include "support/testutil.h"

using testutil::ErrorCapture;
using testutil::TempDir;

namespace {

// A good two-field table (NAME C10, N N5) with two records, as bytes.
std::string goodTable()
{
    std::string b(32, '\0');
    b[0] = 0x03;
    b[1] = 124;
    b[2] = 1;
    b[3] = 2;
    b[4] = 2;                      // 2 records
    b[8] = char(32 + 64 + 1);      // header length 97
    b[10] = 16;                    // record length 1 + 10 + 5
    std::string f1(32, '\0'), f2(32, '\0');
    f1.replace(0, 4, "NAME");
    f1[11] = 'C';
    f1[16] = 10;
    f2.replace(0, 1, "N");
    f2[11] = 'N';
    f2[16] = 5;
    b += f1 + f2 + "\x0d";
    b += " first         1";
    b += "*second        2";
    b += "\x1a";
    return b;
}

struct Damage {
    const char* what;
    std::function<void(std::string&)> apply;
    int code;
};

}  // namespace

TEST(DbfHeader, GoodTableOpens)
{
    TempDir dir;
    testutil::writeFile(dir.file("t.dbf"), goodTable());
    CODE4 c4;
    ErrorCapture errors;
    DATA4* d = d4open(&c4, dir.file("t").c_str());
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d4recCount(d), 2);
    d4bottom(d);
    EXPECT_EQ(f4long(d4field(d, "N")), 2);
    EXPECT_EQ(d4deleted(d), 1);
    EXPECT_TRUE(errors.empty());
    d4close(d);
    // the layer's own reading agrees with dbfread's
    dbftest::Dump dump = dbftest::dumpWithDbfread(dir.file("t.dbf"));
    ASSERT_EQ(dump.exitCode, 0) << dump.output;
    EXPECT_EQ(dump.raw[1]["NAME"], "first     ");
}

TEST(DbfHeader, DamagedFilesAreReportedNotOpened)
{
    const std::vector<Damage> cases = {
        {"empty file", [](std::string& b) { b.clear(); }, e4read},
        {"ten bytes", [](std::string& b) { b.resize(10); }, e4read},
        {"cut in the descriptors", [](std::string& b) { b.resize(50); }, e4read},
        {"cut before the terminator", [](std::string& b) { b.resize(96); }, e4read},
        {"FoxPro version byte", [](std::string& b) { b[0] = 0x30; }, e4data},
        {"text file", [](std::string& b) { b = std::string(400, 'a'); }, e4data},
        {"header length too small", [](std::string& b) { b[8] = 40; }, e4data},
        {"header length past the file", [](std::string& b) { b[9] = 0x10; }, e4read},
        {"record length differs", [](std::string& b) { b[10] = 17; }, e4data},
        {"record length zero", [](std::string& b) { b[10] = 0; b[11] = 0; }, e4data},
        {"unknown field type", [](std::string& b) { b[32 + 11] = 'X'; }, e4data},
        {"field width zero", [](std::string& b) { b[32 + 16] = 0; }, e4data},
        {"date width not 8", [](std::string& b) { b[64 + 11] = 'D'; }, e4data},
        {"empty field name", [](std::string& b) { b[32] = 0; }, e4data},
        {"field name with a blank", [](std::string& b) { b[33] = ' '; }, e4data},
        {"no terminator", [](std::string& b) { b[96] = 'Z'; }, e4data},
        {"decimals wider than the field", [](std::string& b) { b[64 + 17] = 9; }, e4data},
        {"encrypted", [](std::string& b) { b[15] = 1; }, e4data},
    };
    TempDir dir;
    for (const Damage& c : cases) {
        std::string bytes = goodTable();
        c.apply(bytes);
        testutil::writeFile(dir.file("bad.dbf"), bytes);
        CODE4 c4;
        ErrorCapture errors;
        EXPECT_EQ(d4open(&c4, dir.file("bad").c_str()), nullptr) << c.what;
        ASSERT_EQ(errors.reports().size(), 1u) << c.what;
        EXPECT_EQ(errors.reports()[0].caption, "CODEBASE ERROR");
        EXPECT_EQ(errors.reports()[0].code, c.code) << c.what << ": " << errors.reports()[0].message;
        EXPECT_NE(errors.reports()[0].message.find("bad.dbf"), std::string::npos) << c.what;
        EXPECT_TRUE(c4.open.empty());
    }
}

TEST(DbfHeader, MissingFileAndFolder)
{
    TempDir dir;
    CODE4 c4;
    ErrorCapture errors;
    EXPECT_EQ(d4open(&c4, dir.file("none").c_str()), nullptr);
    EXPECT_EQ(c4.errorCode, e4open);
    ASSERT_TRUE(file4::makeDirs(dir.file("folder.dbf")));
    EXPECT_EQ(d4open(&c4, dir.file("folder").c_str()), nullptr);
    EXPECT_EQ(errors.reports().size(), 2u);
}

TEST(DbfHeader, RandomGarbageNeverCrashes)
{
    TempDir dir;
    std::mt19937 rng(12345);
    int opened = 0;
    for (int i = 0; i < 500; ++i) {
        std::string bytes = goodTable();
        // flip a few bytes of the header, or cut, or both
        int flips = 1 + int(rng() % 4);
        for (int k = 0; k < flips; ++k)
            bytes[rng() % 97] = char(rng());
        if (rng() % 3 == 0)
            bytes.resize(rng() % bytes.size());
        testutil::writeFile(dir.file("g.dbf"), bytes);
        CODE4 c4;
        c4.autoOpen = 0;   // a flipped byte 28 would ask for an index
        ErrorCapture errors;
        DATA4* d = d4open(&c4, dir.file("g").c_str());
        if (d) {
            ++opened;
            EXPECT_TRUE(errors.empty());
            for (int rc = d4top(d); rc == r4success; rc = d4skip(d, 1))
                for (int j = 1; j <= d4numFields(d); ++j)
                    f4str(d4fieldJ(d, j));
            d4close(d);
        } else {
            EXPECT_EQ(errors.reports().size(), 1u);
        }
    }
    EXPECT_GT(opened, 0);
}

TEST(DbfHeader, LayoutOfCreatedFields)
{
    std::vector<dbase::FieldDesc> f = {{"A", 'c', 3, 0, 0}, {"B", 'N', 10, 2, 0}, {"C", 'D', 8, 0, 0}};
    int headerLen = 0, recLen = 0;
    std::string why;
    ASSERT_TRUE(dbase::layoutFields(&f, &headerLen, &recLen, &why)) << why;
    EXPECT_EQ(headerLen, 32 + 3 * 32 + 1);
    EXPECT_EQ(recLen, 1 + 3 + 10 + 8);
    EXPECT_EQ(f[0].type, 'C');
    EXPECT_EQ(f[1].offset, 4);
    EXPECT_EQ(f[2].offset, 14);
    for (auto bad : std::vector<std::vector<dbase::FieldDesc>>{
             {{"TOOLONGNAME", 'C', 3, 0, 0}},
             {{"A B", 'C', 3, 0, 0}},
             {{"A", 'C', 0, 0, 0}},
             {{"A", 'C', 255, 0, 0}},
             {{"A", 'D', 10, 0, 0}},
             {{"A", 'M', 10, 0, 0}},
             {{"A", 'N', 5, 4, 0}},
             {}}) {
        EXPECT_FALSE(dbase::layoutFields(&bad, &headerLen, &recLen, &why));
    }
    CODE4 c4;
    ErrorCapture errors;
    TempDir dir;
    static const FIELD4INFO badList[] = {{"A", 'Q', 3, 0, 0}, {nullptr, 0, 0, 0, 0}};
    EXPECT_EQ(d4create(&c4, dir.file("x").c_str(), badList, nullptr), nullptr);
    EXPECT_EQ(c4.errorCode, e4create);
    // No file of any spelling is left behind (the layer would name it "x.DBF").
    EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
}
