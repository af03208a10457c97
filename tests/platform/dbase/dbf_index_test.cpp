// The table with its real production index (.mdx): creation flags it in the
// header, maintenance on append / write-back / delete, reopening, and the
// repair on open after a kill between the table's and the index's writes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

#include "dbf_test_support.h"
#include "platform/dbase/dbase.h"
#include "support/testutil.h"

using testutil::ErrorCapture;
using testutil::TempDir;

namespace {

const TAG4INFO kTags[] = {
    {"Time", "DTOS(zDate)+zTime", ".NOT. DELETED()", 0, 0},
    {"cSignT", "callSign+DTOS(zDate)+zTime", ".NOT. DELETED()", 0, 0},
    {"RBandT", "Band+DTOS(zDate)+zTime", ".NOT. DELETED()", 0, r4descending},
    {"Country", "Country+Band+nCtry", ".NOT. DELETED()", 0, 0},
    {nullptr, nullptr, nullptr, 0, 0},
};

const char* const kBands[] = {" 80 m ", " 40 m ", " 20 m "};

void add(DATA4* d, int i)
{
    d4appendStart(d);
    d4blank(d);
    f4assign(d4field(d, "zDate"), date4fromLong(2460000 + (i * 7919) % 13).c_str());
    char t[16];
    std::snprintf(t, sizeof t, "%02d:%02d:%02d ", (i * 31) % 24, (i * 17) % 60, i % 60);
    f4assign(d4field(d, "zTime"), t);
    f4assign(d4field(d, "Band"), kBands[i % 3]);
    f4assign(d4field(d, "callSign"), ("VK" + std::to_string((i * 37) % 50)).c_str());
    f4assign(d4field(d, "Country"), i % 4 ? "Australia" : "");
    f4assignLong(d4field(d, "Seq"), i);
    ASSERT_EQ(d4append(d), r4success);
}

// Record numbers of the live records in the order of callSign+zDate+zTime.
std::vector<long> expectedCallOrder(DATA4* d)
{
    std::vector<std::pair<std::string, long>> v;
    d4tagSelect(d, nullptr);
    for (int rc = d4top(d); rc == r4success; rc = d4skip(d, 1)) {
        if (d4deleted(d))
            continue;
        v.push_back({std::string(f4str(d4field(d, "callSign"))) + f4str(d4field(d, "zDate")) +
                         f4str(d4field(d, "zTime")),
                     d4recNo(d)});
    }
    std::sort(v.begin(), v.end());
    std::vector<long> out;
    for (auto& e : v)
        out.push_back(e.second);
    return out;
}

std::vector<long> walk(DATA4* d, TAG4* t)
{
    std::vector<long> out;
    d4tagSelect(d, t);
    for (int rc = d4top(d); rc == r4success; rc = d4skip(d, 1))
        out.push_back(d4recNo(d));
    return out;
}

DATA4* makeLog(CODE4& c4, const std::string& base, int n)
{
    DATA4* d = d4create(&c4, base.c_str(), dbftest::logFields(), kTags);
    if (!d)
        return nullptr;
    for (int i = 1; i <= n; ++i)
        add(d, i);
    return d;
}

}  // namespace

TEST(DbfIndex, CreateFlagsTheIndexAndTagsFollowEdits)
{
    TempDir dir;
    CODE4 c4;
    ErrorCapture errors;
    DATA4* d = makeLog(c4, dir.file("Dazizi"), 300);
    ASSERT_NE(d, nullptr);
    ASSERT_TRUE(errors.empty()) << errors.reports().front().message;
    EXPECT_TRUE(file4::exists(dir.file("Dazizi.MDX")));
    TAG4* call = d4tag(d, "cSignT");
    ASSERT_NE(call, nullptr);
    EXPECT_EQ(walk(d, call), expectedCallOrder(d));

    // a walk through the tag that deletes and re-keys as it goes
    d4tagSelect(d, call);
    int step = 0;
    for (int rc = d4top(d); rc == r4success; rc = d4skip(d, 1)) {
        if (++step % 7 == 0)
            d4delete(d);
        else if (step % 11 == 0)
            f4assign(d4field(d, "callSign"), "ZZ9");   // moves past the end of the walk
    }
    EXPECT_EQ(d4check(d), r4success);
    EXPECT_EQ(walk(d, call), expectedCallOrder(d));
    ASSERT_EQ(d4close(d), r4success);

    std::string bytes = testutil::readFile(dir.file("Dazizi.DBF"));
    EXPECT_EQ(bytes[28], 1);
    d = d4open(&c4, dir.file("Dazizi").c_str());
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d4check(d), r4success);
    call = d4tag(d, "CSIGNT");
    ASSERT_NE(call, nullptr);
    EXPECT_EQ(walk(d, call), expectedCallOrder(d));
    // the descending tag: a band label finds that band's newest contact
    d4tagSelect(d, d4tag(d, "RBandT"));
    ASSERT_EQ(d4seek(d, " 40 m "), r4success);
    EXPECT_EQ(std::string(f4str(d4field(d, "Band"))), " 40 m ");
    EXPECT_TRUE(errors.empty());
    d4close(d);
}

TEST(DbfIndex, KillBetweenTableAndIndexWritesIsRepairedOnOpen)
{
    TempDir dir;
    CODE4 c4;
    ErrorCapture errors;
    DATA4* d = makeLog(c4, dir.file("Dazizi"), 50);
    ASSERT_NE(d, nullptr);
    d4close(d);
    // The table takes a record the index never hears of (as when the kill
    // comes after the count write): opened without its index.
    c4.autoOpen = 0;
    d = d4open(&c4, dir.file("Dazizi").c_str());
    add(d, 51);
    d4close(d);
    c4.autoOpen = 1;
    d = d4open(&c4, dir.file("Dazizi").c_str());
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d4check(d), r4success);
    EXPECT_EQ(walk(d, d4tag(d, "cSignT")), expectedCallOrder(d));
    d4close(d);
    // Earlier still: record and end mark written, count not.
    c4.autoOpen = 0;
    d = d4open(&c4, dir.file("Dazizi").c_str());
    add(d, 52);
    d4close(d);
    std::string bytes = testutil::readFile(dir.file("Dazizi.DBF"));
    bytes[4] = 51;
    testutil::writeFile(dir.file("Dazizi.DBF"), bytes);
    c4.autoOpen = 1;
    d = d4open(&c4, dir.file("Dazizi").c_str());
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d4recCount(d), 52);
    EXPECT_EQ(d4check(d), r4success);
    d4close(d);
    EXPECT_TRUE(errors.empty()) << errors.reports().front().message;
}

// Fault guarded against: a process killed after an edited or deleted record
// reached the table but before the index was written (it is written on close)
// left an index that still held the old keys and the deleted record; the
// open repaired only a missing last record, so seeks missed the edited contact
// and walks gave the deleted one.
TEST(DbfIndex, KillAfterEditsBeforeTheIndexIsWrittenIsRepairedOnOpen)
{
    TempDir dir;
    CODE4 c4;
    ErrorCapture errors;
    DATA4* d = makeLog(c4, dir.file("Dazizi"), 50);
    ASSERT_NE(d, nullptr);
    ASSERT_EQ(d4close(d), r4success);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        DATA4* e = d4open(&c4, dir.file("Dazizi").c_str());
        if (!e)
            _exit(2);
        d4go(e, 10);
        f4assign(d4field(e, "callSign"), "AAA");
        d4go(e, 20);
        d4delete(e);
        d4go(e, 1);   // both records are in the table now; the index only in memory
        add(e, 51);
        _exit(0);     // dies without closing
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

    d = d4open(&c4, dir.file("Dazizi").c_str());
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d4recCount(d), 51);
    ASSERT_EQ(d4check(d), r4success);   // (a walk over a stale index would never end)
    EXPECT_EQ(walk(d, d4tag(d, "cSignT")), expectedCallOrder(d));
    d4tagSelect(d, d4tag(d, "cSignT"));
    EXPECT_EQ(d4seek(d, "AAA"), r4success);
    EXPECT_EQ(d4recNo(d), 10);
    d4close(d);
    // The repair is written: the next open finds a sound index as it is.
    d = d4open(&c4, dir.file("Dazizi").c_str());
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d4check(d), r4success);
    d4close(d);
    EXPECT_TRUE(errors.empty()) << errors.reports().front().message;
    EXPECT_EQ(testutil::readFile(dir.file("Dazizi.DBF"))[14], 0);
}

TEST(DbfIndex, EditsWithoutTheIndexNeedAReindex)
{
    TempDir dir;
    CODE4 c4;
    DATA4* d = makeLog(c4, dir.file("Dazizi"), 40);
    ASSERT_NE(d, nullptr);
    d4close(d);
    c4.autoOpen = 0;
    d = d4open(&c4, dir.file("Dazizi").c_str());
    d4go(d, 10);
    f4assign(d4field(d, "callSign"), "AAA");
    d4close(d);
    c4.autoOpen = 1;
    ErrorCapture errors;
    d = d4open(&c4, dir.file("Dazizi").c_str());
    ASSERT_NE(d, nullptr);
    EXPECT_NE(d4check(d), r4success);
    EXPECT_EQ(d4reindex(d), r4success);
    EXPECT_EQ(d4check(d), r4success);
    EXPECT_EQ(walk(d, d4tag(d, "cSignT")).front(), 10);
    d4close(d);
}

// Fault guarded against: over an index that still held a record under its
// old key (the table was changed without its index), a walk through the tag
// went back to the start at that record and ran in a circle for ever.
TEST(DbfIndex, WalkOverAStaleIndexEndsWithAReport)
{
    TempDir dir;
    CODE4 c4;
    DATA4* d = makeLog(c4, dir.file("Dazizi"), 40);
    ASSERT_NE(d, nullptr);
    d4close(d);
    c4.autoOpen = 0;
    d = d4open(&c4, dir.file("Dazizi").c_str());
    d4go(d, 10);
    f4assign(d4field(d, "callSign"), "AAA");   // before every other key
    d4go(d, 20);
    f4assign(d4field(d, "callSign"), "ZZZ");   // after every other key
    d4close(d);
    c4.autoOpen = 1;
    ErrorCapture errors;
    d = d4open(&c4, dir.file("Dazizi").c_str());
    ASSERT_NE(d, nullptr);
    for (int dir : {1, -1}) {
        d4tagSelect(d, d4tag(d, "cSignT"));
        int steps = 0;
        int rc = dir > 0 ? d4top(d) : d4bottom(d);
        while (rc == r4success && !d4eof(d) && !d4bof(d) && steps < 200) {
            ++steps;
            rc = d4skip(d, dir);
        }
        EXPECT_LT(steps, 200) << "direction " << dir;
    }
    ASSERT_FALSE(errors.empty());
    EXPECT_EQ(errors.reports().back().code, e4index);
    EXPECT_EQ(d4reindex(d), r4success);
    EXPECT_EQ(walk(d, d4tag(d, "cSignT")), expectedCallOrder(d));
    d4close(d);
}

TEST(DbfIndex, CreateRefusesAnExistingIndexAndOpensWithoutAMissingOne)
{
    TempDir dir;
    CODE4 c4;
    DATA4* d = makeLog(c4, dir.file("Dazizi"), 3);
    ASSERT_NE(d, nullptr);
    d4close(d);
    ASSERT_TRUE(file4::remove(dir.file("Dazizi.DBF")));
    ErrorCapture errors;
    EXPECT_EQ(d4create(&c4, dir.file("Dazizi").c_str(), dbftest::logFields(), kTags), nullptr);
    EXPECT_EQ(c4.errorCode, e4create);
    // a table whose index went: reported, open in record order
    d = makeLog(c4, dir.file("Other"), 3);
    ASSERT_NE(d, nullptr);
    d4close(d);
    ASSERT_TRUE(file4::remove(dir.file("Other.MDX")));
    errors.clear();
    d = d4open(&c4, dir.file("Other").c_str());
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(errors.reports().size(), 1u);
    EXPECT_EQ(d4tagNext(d, nullptr), nullptr);
    EXPECT_EQ(d4top(d), r4success);
    d4close(d);
}
