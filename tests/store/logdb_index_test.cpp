// The log's production index: every way the log comes into being (created,
// rebuilt from the mirror, packed) leaves an index with the twelve tags, bound
// to the tag objects, in the right order, and readable by another dBASE reader.
#include "logdb_testkit.h"

#include <algorithm>
#include <sstream>

using namespace logdbtest;

namespace {

class LogDbIndex : public LogDbTest {};

Tag4* const AllTags[] = {&TagTime,   &TagCSignT, &TagCSignBT, &TagBandC,   &TagNPref,  &TagCountry,
                         &TagBandT,  &TagRBandT, &TagBSignT,  &TagBSignBT, &TagIBandT, &TagRIBandT};

// Record numbers of the open log in the order of a tag.
std::vector<long> WalkTag(Tag4& tag)
{
    std::vector<long> order;
    d4tagSelect(LogTable, tag.handle());
    for (int rc = d4top(LogTable); rc == r4success && !d4eof(LogTable); rc = d4skip(LogTable, 1))
        order.push_back(d4recNo(LogTable));
    d4tagSelect(LogTable, nullptr);
    return order;
}

// Record numbers that index_dump lists for a tag (its last column).
std::vector<long> DumpTag(const std::string& mdx, const std::string& tag, int* rc, std::string* outText)
{
    // Tag names are matched as stored; dBASE writers store them upper-cased,
    // so that spelling is tried too.
    std::string out = testutil::run("index_dump '" + mdx + "' " + tag + " 2>&1", rc);
    if (out.find("No tag") != std::string::npos) {
        std::string upper = tag;
        std::transform(upper.begin(), upper.end(), upper.begin(), ::toupper);
        out = testutil::run("index_dump '" + mdx + "' " + upper + " 2>&1", rc);
    }
    *outText = out;
    std::vector<long> recs;
    std::istringstream lines(out);
    std::string line;
    while (std::getline(lines, line)) {
        const size_t sp = line.find_last_of(' ');
        if (sp == std::string::npos)
            continue;
        recs.push_back(std::strtol(line.c_str() + sp + 1, nullptr, 10));
    }
    return recs;
}

}  // namespace

TEST_F(LogDbIndex, PackedLogHasTwelveTagsInOrderForAnotherReader)
{
    OpenLogDB(folder(), "a");
    ASSERT_NE(LogTable, nullptr);
    for (Tag4* t : AllTags)
        EXPECT_TRUE(t->isValid());
    // Out of time order on purpose; bands differ so the band tags differ too.
    ASSERT_TRUE(AddContact("VK3CCC", "20260101", "03:00:00 ", 3, " 40 m "));
    ASSERT_TRUE(AddContact("VK1AAA", "20260101", "01:00:00 ", 1, " 20 m "));
    ASSERT_TRUE(AddContact("VK4DDD", "20260101", "04:00:00 ", 4, " 20 m "));
    ASSERT_TRUE(AddContact("VK2BBB", "20260101", "02:00:00 ", 2, " 80 m "));
    ASSERT_EQ(d4go(LogTable, 3), r4success);
    d4delete(LogTable);
    CloseLogDB();
    ::remove(mdxPath().c_str());
    LogDbFolder.clear();

    OpenLogDB(folder(), "a");   // packed: record 3 goes, records renumber 1..3
    ASSERT_NE(LogTable, nullptr);
    ASSERT_EQ(d4recCount(LogTable), 3);
    for (Tag4* t : AllTags)
        EXPECT_TRUE(t->isValid());
    // Records now: 1 VK3CCC 03:00, 2 VK1AAA 01:00, 3 VK2BBB 02:00.
    EXPECT_EQ(WalkTag(TagTime), (std::vector<long>{2, 3, 1}));
    EXPECT_EQ(WalkTag(TagCSignT), (std::vector<long>{2, 3, 1}));
    EXPECT_EQ(WalkTag(TagBandT), (std::vector<long>{2, 1, 3}));    // " 20 m " < " 40 m " < " 80 m "
    EXPECT_EQ(WalkTag(TagRBandT), (std::vector<long>{3, 1, 2}));
    // A deleted record leaves every tag.
    ASSERT_EQ(d4go(LogTable, 1), r4success);
    d4delete(LogTable);
    EXPECT_EQ(WalkTag(TagTime), (std::vector<long>{2, 3}));
    CloseLogDB();

    const std::string mdx = file4::findIgnoreCase(mdxPath());
    ASSERT_NE(mdx, "");
    for (const TAG4INFO* t = LogTagInfo; t->name; ++t) {
        SCOPED_TRACE(t->name);
        int rc = -1;
        std::string out;
        const std::vector<long> recs = DumpTag(mdx, t->name, &rc, &out);
        EXPECT_EQ(rc, 0) << out;
        EXPECT_EQ(recs.size(), 2u);
        if (std::string(t->name) == "Time") {
            EXPECT_EQ(recs, (std::vector<long>{2, 3}));
        }
    }
}

// Created, rebuilt and upgraded logs all come with their index.
TEST_F(LogDbIndex, EveryNewLogHasItsIndex)
{
    OpenLogDB(folder(), "a");
    ASSERT_NE(LogTable, nullptr);
    for (Tag4* t : AllTags)
        EXPECT_TRUE(t->isValid());
    ASSERT_TRUE(AddContact("VK7AAA", "20260101", "05:00:00 ", 70));
    ASSERT_TRUE(BackupLogRecord(folder(), -1));
    EXPECT_NE(file4::findIgnoreCase(mdxPath()), "");

    ::remove(logPath().c_str());
    ::remove(mdxPath().c_str());
    OpenLogDB(folder(), "a");   // rebuilt from the mirror
    ASSERT_NE(LogTable, nullptr);
    EXPECT_TRUE(TagTime.isValid());
    EXPECT_EQ(WalkTag(TagTime), (std::vector<long>{1}));
    CloseLogDB();
    EXPECT_NE(file4::findIgnoreCase(mdxPath()), "");
}

// An upgraded log is packed by the opener, which gives it its index.
TEST_F(LogDbIndex, UpgradedLogGetsAnIndex)
{
    static const FIELD4INFO revJ[] = {
        {"J", 'C', 1, 0, 0},        {"zDate", 'D', 8, 0, 0},   {"zTime", 'C', 9, 0, 0},
        {"Mode", 'C', 3, 0, 0},     {"Band", 'C', 6, 0, 0},    {"IBand", 'C', 6, 0, 0},
        {"Freq", 'N', 10, 0, 0},    {"callSign", 'C', 79, 0, 0}, {"Multpl", 'C', 60, 0, 0},
        {nullptr, 0, 0, 0, 0},
    };
    ASSERT_TRUE(MakeTable(folder() + "/Dazizi", revJ,
                          {{{"zDate", "20200102"}, {"zTime", "02:00:00 "}},
                           {{"zDate", "20200101"}, {"zTime", "01:00:00 "}}}));
    OpenLogDB(folder(), "a");
    ASSERT_NE(LogTable, nullptr);
    EXPECT_NE(file4::findIgnoreCase(mdxPath()), "");
    EXPECT_EQ(WalkTag(TagTime), (std::vector<long>{2, 1}));
}
