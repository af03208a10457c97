// The supplied tables "VKShires" and "NZBranch" as the set-up tool writes
// them, read back by other dBASE readers (Python's dbfread, Perl's XBase
// index_dump) and by the program's own shire look-up.
#include <algorithm>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "refdata_testkit.h"
#include "store/globls.h"
#include "store/shiredb.h"

namespace fs = std::filesystem;

namespace {

std::string Tool()
{
    return std::string(TESK_BINARY_DIR) + "/tools/mktables";
}

std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string l; std::getline(in, l);)
        out.push_back(l);
    return out;
}

class MkTablesTest : public HomeFolderTest {
protected:
    std::string Run(const std::string& args, int* rc)
    {
        return testutil::run(Tool() + " " + testutil::sourceDir() + "/data " + home_.path() + " " + args + " 2>&1", rc);
    }
    // The rows of a table as dbfread reads them: one "a|b|c" line per record.
    std::string DbfRows(const std::string& table, const std::string& fields)
    {
        int rc = -1;
        std::string out = testutil::run(
            "/usr/bin/python3 -c \"import dbfread,sys; t=dbfread.DBF(sys.argv[1], char_decode_errors='strict');"
            " print(','.join(t.field_names)); [print('|'.join(str(r[f]) for f in sys.argv[2].split(','))) for r in t]\" '" +
                file(table) + "' " + fields + " 2>&1",
            &rc);
        EXPECT_EQ(0, rc) << out;
        return out;
    }
    // The key expression stored in a tag's header, as the Perl reader finds the header.
    std::string TagExpression(const std::string& mdx, const std::string& tag)
    {
        int rc = -1;
        std::string out = testutil::run(
            "perl -MXBase::Index -e 'my $i = XBase::mdx->new($ARGV[0]) or die; my $t = $i->{tags}{$ARGV[1]} or die;"
            " open my $f, q(<), $ARGV[0] or die; binmode $f; seek $f, $t->{header_page} * 512 + 24, 0;"
            " read $f, my $e, 220; $e =~ s/\\0.*//s; print $e' '" +
                file(mdx) + "' " + tag + " 2>&1",
            &rc);
        EXPECT_EQ(0, rc) << out;
        return out;
    }
    // The rows dbfread read (its first line names the fields) are `want`, one
    // by one.
    static void ExpectRows(const std::vector<std::string>& want, const std::vector<std::string>& read)
    {
        ASSERT_EQ(want.size() + 1, read.size());
        for (size_t i = 0; i < want.size(); ++i)
            EXPECT_EQ(want[i], read[i + 1]) << "row " << i + 1;
    }
    std::vector<std::string> Walk(const std::string& mdx, const std::string& tag)
    {
        int rc = -1;
        std::string out = testutil::run("index_dump '" + file(mdx) + "' " + tag + " 2>&1", &rc);
        EXPECT_EQ(0, rc) << out;
        return Lines(out);
    }
};

TEST_F(MkTablesTest, SuppliedTablesReadBackElsewhere)
{
    int rc = -1;
    std::string out = Run("", &rc);
    ASSERT_EQ(0, rc) << out;

    // NZBranch: every BranchList row, names as written, numbers right-aligned.
    std::vector<std::string> branches = Lines(DbfRows("NZBranch.DBF", "Nmbr,Name"));
    ASSERT_EQ(size_t(BranchListCount), branches.size());   // the header line and 88 rows
    EXPECT_EQ("Name,Nmbr", branches[0]);
    EXPECT_EQ("  1|Asburton", branches[1]);
    EXPECT_EQ(" 89|Radio Electronics Group", branches.back());
    EXPECT_EQ("Nmbr", TagExpression("NZBranch.MDX", "Nmbr"));
    EXPECT_EQ("Name", TagExpression("NZBranch.MDX", "Name"));
    std::vector<std::string> byNumber = Walk("NZBranch.MDX", "Nmbr");
    ASSERT_EQ(88u, byNumber.size());
    EXPECT_EQ("  1 1", byNumber[0]);
    // Right-aligned numbers walk in number order ("  9" before " 10").
    EXPECT_EQ("  9 8", byNumber[7]);
    EXPECT_EQ(" 10 9", byNumber[8]);
    EXPECT_EQ(" 89 88", byNumber.back());
    EXPECT_TRUE(std::is_sorted(byNumber.begin(), byNumber.end()));
    std::vector<std::string> byName = Walk("NZBranch.MDX", "Name");
    EXPECT_TRUE(std::is_sorted(byName.begin(), byName.end()));

    // VKShires: the 73 Queensland shires, tags on name and area digit + code.
    std::vector<std::string> shires = Lines(DbfRows("VKShires.DBF", "State_Name,Shire_Code,Shire_Name"));
    ASSERT_EQ(74u, shires.size());
    EXPECT_EQ("State_Name,Shire_Name,Shire_Code", shires[0]);
    EXPECT_EQ("Qld|AU4|Aurukun", shires[1]);
    EXPECT_EQ("SUBSTR(Shire_Code,3,1)+Shire_Code", TagExpression("VKShires.MDX", "Tag_Code"));
    EXPECT_EQ("Shire_Name", TagExpression("VKShires.MDX", "Tag_Name"));
    std::vector<std::string> byCode = Walk("VKShires.MDX", "Tag_Code");
    ASSERT_EQ(73u, byCode.size());
    EXPECT_EQ("4AU4 1", byCode[0]);
    EXPECT_TRUE(std::is_sorted(byCode.begin(), byCode.end()));

    wxString name;
    EXPECT_EQ(1, LookupShire("AU4", &name));
    EXPECT_EQ("Aurukun", name.Trim());
    EXPECT_EQ(-1, LookupShire("MB3"));   // other states' shires are not shipped
}

// Fault guarded against: three names of the shipped shire list had lost their
// first letter ("oowoomba"), so the shire picker and the look-up of the table
// showed them so. Every shipped row is the program's own list's, row for row.
TEST_F(MkTablesTest, ShippedTablesHoldTheProgramsOwnLists)
{
    int rc = -1;
    std::string out = Run("", &rc);
    ASSERT_EQ(0, rc) << out;

    std::vector<std::string> want;
    for (int i = 1; i < ShireListCount; ++i) {
        const wxString code = ShireList[i].Left(2);
        want.push_back("Qld|" + std::string(code.utf8_str()) + "4|" + std::string(GetShireName(code).utf8_str()));
    }
    ExpectRows(want, Lines(DbfRows("VKShires.DBF", "State_Name,Shire_Code,Shire_Name")));

    want.clear();
    for (int i = 1; i < BranchListCount; ++i) {
        long number = 0;
        ASSERT_TRUE(BranchList[i].BeforeFirst(' ').ToLong(&number)) << BranchList[i];
        want.push_back(std::string(wxString::Format("%3ld|", number).utf8_str()) +
                       std::string(GetBranchName(int(number)).utf8_str()));
    }
    ExpectRows(want, Lines(DbfRows("NZBranch.DBF", "Nmbr,Name")));
}

TEST_F(MkTablesTest, UserShiresAreAddedAndBadListsKeepTheOldTables)
{
    int rc = -1;
    write("VKShires-user.txt", "# my shires\nVic,MB3,Melbourne\n\nNSW, sy2 ,Sydney\n");
    std::string out = Run("", &rc);
    ASSERT_EQ(0, rc) << out;
    EXPECT_EQ(1, LookupShire("MB3"));
    EXPECT_EQ(1, LookupShire("SY2"));
    EXPECT_EQ(1, LookupShire("AU4"));
    std::string rows = DbfRows("VKShires.DBF", "State_Name,Shire_Code");
    EXPECT_NE(std::string::npos, rows.find("Vic|MB3"));

    const std::pair<const char*, const char*> bad[] = {
        {"Vic,MB4,Melbourne\n", "area digit 3"},          // the digit is not the state's
        {"Xyz,AB1,Nowhere\n", "unknown state"},
        {"Vic,AU4,Again\n", "area digit"},
        {"Qld,AU4,Twice\n", "there already"},           // a shipped code
        {"Vic,MB3\n", "state,code,name"},
    };
    for (const auto& [text, message] : bad) {
        write("mine.txt", text);
        out = Run(file("mine.txt"), &rc);
        EXPECT_NE(0, rc) << text;
        EXPECT_NE(std::string::npos, out.find(message)) << out;
        EXPECT_NE(std::string::npos, out.find("mine.txt:1")) << out;
        EXPECT_EQ(1, LookupShire("MB3")) << "the previous table stays: " << text;
    }
    EXPECT_FALSE(fs::exists(file(".VKShires.new")));
}

}  // namespace
