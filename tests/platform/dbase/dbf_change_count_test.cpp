// code4changeCount: appends leave it alone, every other change to a table file
// moves it, so totals kept over a table can tell "only appended" from "edited".
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "dbf_test_support.h"
#include "platform/dbase/dbase.h"
#include "support/testutil.h"

using dbftest::logFields;
using testutil::TempDir;

namespace {

// More changes than the table library remembers one by one.
constexpr int kMoreThanRemembered = 40000;

// Points is set to i, and the tests build on that: record 2 of a fresh table holds 2, so they can
// pick values that do or don't change its bytes. A failed ASSERT here returns from this helper
// only; the calling test runs on.
void appendContact(DATA4* d, int i)
{
    ASSERT_EQ(d4appendStart(d), r4success);
    d4blank(d);
    f4assign(d4field(d, "callSign"), ("VK" + std::to_string(i) + "ABC").c_str());
    f4assignLong(d4field(d, "Points"), i);
    ASSERT_EQ(d4append(d), r4success);
}

}  // namespace

TEST(DbfChangeCount, AppendsAndReadsLeaveItAlone)
{
    TempDir dir;
    CODE4 c4;
    DATA4* d = d4create(&c4, dir.file("Dazizi").c_str(), logFields(), nullptr);
    ASSERT_NE(d, nullptr);
    // The mark is taken after d4create because making a table moves the count by itself.
    // Everything below, a close and a reopen included, has to leave this one value standing.
    const uint64_t before = code4changeCount();
    for (int i = 1; i <= 5; ++i)
        appendContact(d, i);
    ASSERT_EQ(d4flush(d), r4success);
    for (int rc = d4top(d); rc == r4success && !d4eof(d); rc = d4skip(d, 1))
        f4long(d4field(d, "Points"));
    ASSERT_EQ(d4go(d, 3), r4success);
    ASSERT_EQ(d4close(d), r4success);
    d = d4open(&c4, dir.file("Dazizi").c_str());
    ASSERT_NE(d, nullptr);
    appendContact(d, 6);
    // An assignment written back with the same bytes is no change.
    ASSERT_EQ(d4go(d, 2), r4success);
    // appendContact gave record 2 the value 2, so this marks the record as assigned without
    // altering a byte. Another value would make the close write a real change and break the
    // comparison.
    f4assignLong(d4field(d, "Points"), 2);
    ASSERT_EQ(d4close(d), r4success);
    EXPECT_EQ(code4changeCount(), before);
}

TEST(DbfChangeCount, EditsDeletesRecallsAndFilesMoveIt)
{
    TempDir dir;
    CODE4 c4;
    uint64_t last = code4changeCount();
    // Each call compares with the count at the previous call and then takes the new one, so it
    // speaks only for the steps in between. A step added without its own call is credited to the
    // next one.
    auto moved = [&last] {
        const uint64_t now = code4changeCount();
        const bool changed = now != last;
        last = now;
        return changed;
    };
    DATA4* d = d4create(&c4, dir.file("Dazizi").c_str(), logFields(), nullptr);
    ASSERT_NE(d, nullptr);
    EXPECT_TRUE(moved()) << "create";
    for (int i = 1; i <= 3; ++i)
        appendContact(d, i);
    EXPECT_FALSE(moved());

    ASSERT_EQ(d4go(d, 2), r4success);
    f4assignLong(d4field(d, "Points"), 9);
    // The assignment alone only fills the record buffer; leaving record 2 is what writes it.
    // Record 1 is now current, and the deletion and recall below act on it.
    ASSERT_EQ(d4go(d, 1), r4success);
    EXPECT_TRUE(moved()) << "edit written on a move";

    d4delete(d);
    ASSERT_EQ(d4flush(d), r4success);
    EXPECT_TRUE(moved()) << "deletion mark";

    d4recall(d);
    ASSERT_EQ(d4close(d), r4success);
    EXPECT_TRUE(moved()) << "recall written on close";

    d = d4open(&c4, dir.file("Dazizi").c_str());
    ASSERT_NE(d, nullptr);
    ASSERT_EQ(d4go(d, 3), r4success);
    // Record 3 still holds 3 from its append, so 1 is a real change. d4write puts it down at once,
    // which is why the close after it has nothing left to count.
    f4assignLong(d4field(d, "Points"), 1);
    ASSERT_EQ(d4write(d, 3), r4success);
    EXPECT_TRUE(moved()) << "d4write";
    ASSERT_EQ(d4close(d), r4success);
    EXPECT_FALSE(moved());

    ASSERT_TRUE(file4::copyNoOverwrite(dir.file("Dazizi.DBF"), dir.file("Copy.dbf")));
    EXPECT_TRUE(moved()) << "copy";
    ASSERT_TRUE(file4::renameReplace(dir.file("Copy.dbf"), dir.file("Dazizi.DBF")));
    EXPECT_TRUE(moved()) << "rename over";
    // The count belongs to no single table: replacing a plain text file through file4 moves it
    // too. Telling such changes apart takes the queries with a file name, tested below.
    ASSERT_TRUE(file4::writeReplace(dir.file("Other.txt"), "x\n"));
    EXPECT_TRUE(moved()) << "file replaced";
    ASSERT_TRUE(file4::remove(dir.file("Dazizi.DBF")));
    EXPECT_TRUE(moved()) << "remove";
}

// A reader that has read a table's first records can tell whether the
// changes since were only writes over records appended after them, and
// whether any touched the table or its index at all.
TEST(DbfChangeCount, WritesOverRecordsAppendedSinceAreToldApart)
{
    TempDir dir;
    CODE4 c4;
    DATA4* d = d4create(&c4, dir.file("Dazizi").c_str(), logFields(), nullptr);
    DATA4* other = d4create(&c4, dir.file("Mirror").c_str(), logFields(), nullptr);
    ASSERT_NE(d, nullptr);
    ASSERT_NE(other, nullptr);
    for (int i = 1; i <= 3; ++i) {
        appendContact(d, i);
        appendContact(other, i);
    }
    const std::string name = d4fileName(d);
    // The points passed must differ from what the record holds, since writing equal bytes is no
    // change. Appended contacts hold 4 and 5, hence values such as 40 and 50 in the cases.
    auto writeOver = [](DATA4* t, long recNo, int points) {
        ASSERT_EQ(d4go(t, recNo), r4success);
        f4assignLong(d4field(t, "Points"), points);
        ASSERT_EQ(d4write(t, recNo), r4success);
    };
    // Each case: the reader has read the table's first `read` records; two
    // are appended, and then the case's changes.
    struct Case {
        const char* what;
        // Gets the record count from before the case's two appends, so read + 1 and read + 2 are
        // the new records and read is the last old one. The table grows from case to case, so
        // fixed numbers would not do.
        std::function<void(long read)> change;
        bool onlyAbove;
        bool spared;   // neither the table nor its index touched
    } cases[] = {
        {"nothing", [](long) {}, true, true},
        {"an appended record written over", [&](long read) { writeOver(d, read + 1, 40); }, true, false},
        {"both appended records, one twice",
         [&](long read) {
             writeOver(d, read + 1, 41);
             writeOver(d, read + 2, 50);
             writeOver(d, read + 1, 42);
         },
         true, false},
        {"a deletion mark on an appended record",
         [&](long read) {
             ASSERT_EQ(d4go(d, read + 2), r4success);
             d4delete(d);
             ASSERT_EQ(d4flush(d), r4success);
         },
         true, false},
        {"a record read before", [&](long read) { writeOver(d, read, 30); }, false, false},
        {"an appended one, then one read before",
         [&](long read) {
             // The write above the limit comes first and is harmless alone; the one to record 1
             // must still turn the answer to no.
             writeOver(d, read + 2, 51);
             writeOver(d, 1, 10);
         },
         false, false},
        {"the appended record of another table", [&](long) { writeOver(other, d4recCount(other), 40); }, false, true},
        {"a report file written whole",
         [&](long) { ASSERT_TRUE(file4::writeReplace(dir.file("Other.txt"), "x\n")); }, true, true},
        {"another table's file written whole",
         [&](long) { ASSERT_TRUE(file4::writeReplace(dir.file("Another.dbf"), "x\n")); }, true, true},
        {"the table's index written whole",
         [&](long) { ASSERT_TRUE(file4::writeReplace(dir.file("DAZIZI.mdx"), "x\n")); }, false, false},
        {"a report written, renamed and removed",
         [&](long) {
             ASSERT_TRUE(file4::writeReplace(dir.file("Other.txt"), "x\n"));
             ASSERT_TRUE(file4::renameReplace(dir.file("Other.txt"), dir.file("Other2.txt")));
             ASSERT_TRUE(file4::remove(dir.file("Other2.txt")));
         },
         true, true},
        {"a file renamed over the table's index",
         [&](long) {
             ASSERT_TRUE(file4::writeReplace(dir.file("Other.txt"), "x\n"));
             // The target differs from the table's name in letter case only, and both answers must
             // be no: the index is matched without regard to case.
             ASSERT_TRUE(file4::renameReplace(dir.file("Other.txt"), dir.file("dazizi.MDX")));
         },
         false, false},
        {"a file of the table's name removed in another folder",
         [&](long) {
             ASSERT_TRUE(file4::makeDirs(dir.file("old")));
             // The folder is not part of the match: a file of the same name elsewhere counts as a
             // change to this table, so both answers are no though the open table was not touched.
             ASSERT_TRUE(file4::writeReplace(dir.file("old/Dazizi.dbf"), "x\n"));
             ASSERT_TRUE(file4::remove(dir.file("old/Dazizi.dbf")));
         },
         false, false},
        {"more writes than are remembered",
         [&](long read) {
             // All these writes hit one appended record, so only their number can make the answers
             // no. The value rises with i because a repeated one would be no change and would not
             // use up the memory.
             for (int i = 0; i < kMoreThanRemembered; ++i)
                 writeOver(d, read + 1, 100 + i);
         },
         false, false},
        {"the table's settings file (its name, another extension)",
         [&](long) { ASSERT_TRUE(file4::writeReplace(dir.file("Dazizi.CFG"), "x\n")); }, false, true},
        {"another table made",
         [&](long) {
             DATA4* made = d4create(&c4, dir.file("Made").c_str(), logFields(), nullptr);
             ASSERT_NE(made, nullptr);
             ASSERT_EQ(d4close(made), r4success);
         },
         true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases share both tables and are not reset. The first starts with read at 3, the
        // second at 5, so its written record is 6.
        const long read = d4recCount(d);
        const uint64_t mark = code4changeCount();
        appendContact(d, 4);
        appendContact(d, 5);
        // An append to the second table in every case shows that appends elsewhere spoil neither
        // answer, as the case "nothing" expects yes twice.
        appendContact(other, 4);
        ASSERT_EQ(d4flush(d), r4success);
        ASSERT_EQ(d4flush(other), r4success);
        c.change(read);
        // The limit itself counts as read: writing record read gives no, writing read + 1 gives
        // yes.
        EXPECT_EQ(code4changesOnlyAbove(mark, name.c_str(), read), c.onlyAbove);
        EXPECT_EQ(code4changesSpared(mark, name.c_str()), c.spared);
    }
    // Without a table name both queries answer no, even with a mark so fresh that nothing can have
    // changed since.
    EXPECT_FALSE(code4changesOnlyAbove(code4changeCount(), nullptr, 0));
    EXPECT_FALSE(code4changesSpared(code4changeCount(), nullptr));
    ASSERT_EQ(d4close(d), r4success);
    ASSERT_EQ(d4close(other), r4success);
}

// A reader that has read a table's records can find the ones written over
// since, to read just those again, as long as nothing else changed.
TEST(DbfChangeCount, RecordsWrittenOverSinceAreListed)
{
    TempDir dir;
    CODE4 c4;
    DATA4* d = d4create(&c4, dir.file("Dazizi").c_str(), logFields(), nullptr);
    DATA4* other = d4create(&c4, dir.file("Mirror").c_str(), logFields(), nullptr);
    ASSERT_NE(d, nullptr);
    ASSERT_NE(other, nullptr);
    for (int i = 1; i <= 5; ++i) {
        appendContact(d, i);
        appendContact(other, i);
    }
    ASSERT_EQ(d4flush(d), r4success);
    const std::string name = d4fileName(d);
    auto writeOver = [](DATA4* t, long recNo, int points) {
        ASSERT_EQ(d4go(t, recNo), r4success);
        f4assignLong(d4field(t, "Points"), points);
        ASSERT_EQ(d4write(t, recNo), r4success);
    };
    const long read = d4recCount(d);
    const uint64_t mark = code4changeCount();
    // The stale 99 shows that the call empties the list before filling it.
    std::vector<long> rewritten{99};
    EXPECT_TRUE(code4changesOnlyRecordWrites(mark, name.c_str(), read, rewritten));
    EXPECT_TRUE(rewritten.empty()) << "nothing since";

    // Written out of order and twice, an appended one, and a report file:
    // the records read before, ascending, once each.
    writeOver(d, 4, 40);
    writeOver(d, 2, 20);
    writeOver(d, 4, 41);
    appendContact(d, 6);
    writeOver(d, 6, 60);
    ASSERT_TRUE(file4::writeReplace(dir.file("Other.txt"), "x\n"));
    EXPECT_TRUE(code4changesOnlyRecordWrites(mark, name.c_str(), read, rewritten));
    // Record 6 is above the limit of 5 and is left out, and 4, written twice, appears once. The
    // same writes make code4changesOnlyAbove say no, since 2 and 4 lie within the records read.
    EXPECT_EQ(rewritten, (std::vector<long>{2, 4}));
    EXPECT_FALSE(code4changesOnlyAbove(mark, name.c_str(), read));

    // Enough for a pass over thousands of records.
    const uint64_t before = code4changeCount();
    // Records 1 to 5 take turns, 2000 writes each, every one with a new value. The total stays
    // under what is remembered, so the list must still be complete.
    for (int i = 0; i < 10000; ++i)
        writeOver(d, 1 + i % 5, 1000 + i);
    EXPECT_TRUE(code4changesOnlyRecordWrites(before, name.c_str(), read, rewritten));
    EXPECT_EQ(rewritten, (std::vector<long>{1, 2, 3, 4, 5}));

    struct Case {
        const char* what;
        std::function<void()> change;
    } unknown[] = {
        {"a record of another table", [&] { writeOver(other, 1, 10); }},
        {"the table's index written whole",
         [&] { ASSERT_TRUE(file4::writeReplace(dir.file("DAZIZI.mdx"), "x\n")); }},
        {"more writes than are remembered",
         [&] {
             for (int i = 0; i < kMoreThanRemembered; ++i)
                 writeOver(d, 1 + i % 5, 100 + i);
         }},
    };
    for (const Case& c : unknown) {
        SCOPED_TRACE(c.what);
        const uint64_t since = code4changeCount();
        // A rewrite that could be listed comes before the change that cannot. In the first case
        // record 3 goes from 10997 to 30, yet the list must come back empty rather than hold just
        // 3.
        writeOver(d, 3, 30);
        c.change();
        EXPECT_FALSE(code4changesOnlyRecordWrites(since, name.c_str(), read, rewritten));
        EXPECT_TRUE(rewritten.empty());
    }
    EXPECT_FALSE(code4changesOnlyRecordWrites(code4changeCount(), nullptr, 0, rewritten));
    ASSERT_EQ(d4close(d), r4success);
    ASSERT_EQ(d4close(other), r4success);
}
