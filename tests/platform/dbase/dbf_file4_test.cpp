// file4:: path helpers.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <unistd.h>

#include "platform/dbase/dbase.h"
#include "support/testutil.h"

using testutil::TempDir;

TEST(DbfFile4, FindIgnoreCase)
{
    TempDir dir;
    testutil::writeFile(dir.file("DAZIZI.DBF"), "x");
    EXPECT_EQ(file4::findIgnoreCase(dir.file("Dazizi.dbf")), dir.file("DAZIZI.DBF"));
    EXPECT_EQ(file4::findIgnoreCase(dir.file("DAZIZI.DBF")), dir.file("DAZIZI.DBF"));
    EXPECT_EQ(file4::findIgnoreCase(dir.file("Dazizi.mdx")), "");
    EXPECT_EQ(file4::findIgnoreCase(""), "");
    // the folder part is taken as it stands
    file4::makeDirs(dir.file("Contest"));
    testutil::writeFile(dir.file("Contest/teskbck.dbf"), "y");
    EXPECT_EQ(file4::findIgnoreCase(dir.file("Contest/TeskBck.DBF")), dir.file("Contest/teskbck.dbf"));
    EXPECT_EQ(file4::findIgnoreCase(dir.file("CONTEST/TeskBck.DBF")), "");
    // several spellings: the same choice every time
    testutil::writeFile(dir.file("dazizi.dbf"), "z");
    EXPECT_EQ(file4::findIgnoreCase(dir.file("Dazizi.Dbf")), dir.file("DAZIZI.DBF"));
    // a relative name in the working folder
    std::string cwd = std::filesystem::current_path().string();
    ASSERT_EQ(chdir(dir.path().c_str()), 0);
    EXPECT_EQ(file4::findIgnoreCase("contest"), "Contest");
    ASSERT_EQ(chdir(cwd.c_str()), 0);
}

TEST(DbfFile4, CopyRenameRemove)
{
    TempDir dir;
    testutil::writeFile(dir.file("a"), "alpha");
    EXPECT_TRUE(file4::copyNoOverwrite(dir.file("a"), dir.file("b")));
    EXPECT_EQ(testutil::readFile(dir.file("b")), "alpha");
    testutil::writeFile(dir.file("c"), "keep");
    EXPECT_FALSE(file4::copyNoOverwrite(dir.file("a"), dir.file("c")));
    EXPECT_EQ(testutil::readFile(dir.file("c")), "keep");
    EXPECT_FALSE(file4::copyNoOverwrite(dir.file("missing"), dir.file("d")));
    EXPECT_FALSE(file4::exists(dir.file("d")));
    EXPECT_TRUE(file4::renameReplace(dir.file("a"), dir.file("c")));
    EXPECT_EQ(testutil::readFile(dir.file("c")), "alpha");
    EXPECT_FALSE(file4::exists(dir.file("a")));
    EXPECT_FALSE(file4::renameReplace(dir.file("a"), dir.file("c")));
    EXPECT_TRUE(file4::remove(dir.file("c")));
    EXPECT_TRUE(file4::remove(dir.file("c")));   // gone already: still true
    EXPECT_EQ(testutil::run("ls -A '" + dir.path() + "'"), "b\n");
}

TEST(DbfFile4, SizeTimeDirsReplace)
{
    TempDir dir;
    EXPECT_EQ(file4::size(dir.file("none")), -1);
    EXPECT_EQ(file4::lastWrite(dir.file("none")), -1);
    EXPECT_TRUE(file4::writeReplace(dir.file("f"), "12345"));
    EXPECT_EQ(file4::size(dir.file("f")), 5);
    int64_t t1 = file4::lastWrite(dir.file("f"));
    EXPECT_GT(t1, int64_t(1600000000) * 1000000000);
    usleep(20000);
    EXPECT_TRUE(file4::writeReplace(dir.file("f"), "abc"));
    EXPECT_EQ(testutil::readFile(dir.file("f")), "abc");
    EXPECT_GT(file4::lastWrite(dir.file("f")), t1);
    EXPECT_TRUE(file4::makeDirs(dir.file("x/y/z")));
    EXPECT_TRUE(file4::makeDirs(dir.file("x/y/z")));
    EXPECT_FALSE(file4::makeDirs(dir.file("f/sub")));
    EXPECT_FALSE(file4::writeReplace(dir.file("nofolder/f"), "x"));
}
