// Crash safety of the .DBF writes: a kill in the middle of appends, a count
// write that did not land, a failed write (file-size limit) leaving the
// original, and the recovery rules of the opener.
#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "dbf_test_support.h"
#include "support/iofaults.h"
#include "platform/dbase/dbase.h"
#include "support/testutil.h"

using testutil::ErrorCapture;
using testutil::TempDir;

namespace {

constexpr long kHeaderLen = 769;
constexpr long kRecLen = 190;

void appendContact(DATA4* d, long i)
{
    d4appendStart(d);
    d4blank(d);
    f4assign(d4field(d, "callSign"), ("VK" + std::to_string(i)).c_str());
    f4assignLong(d4field(d, "Seq"), i);
    ASSERT_EQ(d4append(d), 0);
}

void makeLog(const std::string& base, int n)
{
    CODE4 c4;
    DATA4* d = d4create(&c4, base.c_str(), dbftest::logFields(), nullptr);
    ASSERT_NE(d, nullptr);
    for (int i = 1; i <= n; ++i)
        appendContact(d, i);
    d4close(d);
}

// Every record r holds contact r; returns the count.
long verify(const std::string& base)
{
    CODE4 c4;
    DATA4* d = d4open(&c4, base.c_str());
    EXPECT_NE(d, nullptr);
    if (!d)
        return -1;
    long n = d4recCount(d);
    for (long r = 1; r <= n; ++r) {
        EXPECT_EQ(d4go(d, r), 0);
        EXPECT_EQ(f4long(d4field(d, "Seq")), r);
    }
    d4close(d);
    return n;
}

// Runs body with the process's file-size limit at limit bytes.
template <class F>
void withFileSizeLimit(rlim_t limit, F body)
{
    struct rlimit saved;
    getrlimit(RLIMIT_FSIZE, &saved);
    auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit l = saved;
    l.rlim_cur = limit;
    setrlimit(RLIMIT_FSIZE, &l);
    body();
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);
}

}  // namespace

TEST(DbfCrash, KilledWhileAppendingKeepsEveryAcknowledgedRecord)
{
    TempDir dir;
    const std::string base = dir.file("Dazizi");
    makeLog(base, 0);
    long acknowledged = 0;
    for (int round = 0; round < 8; ++round) {
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            close(fds[0]);
            CODE4 c4;
            DATA4* d = d4open(&c4, base.c_str());
            if (!d)
                _exit(2);
            for (long i = d4recCount(d) + 1;; ++i) {
                d4appendStart(d);
                d4blank(d);
                f4assignLong(d4field(d, "Seq"), i);
                if (d4append(d) != 0)
                    _exit(3);
                if (write(fds[1], &i, sizeof i) != sizeof i)
                    _exit(4);
            }
        }
        close(fds[1]);
        long got = 0, last = 0;
        // let it run for a while, at a different point each round
        while (got < 200 + round * 37 && read(fds[0], &last, sizeof last) == sizeof last)
            ++got;
        kill(pid, SIGKILL);
        while (read(fds[0], &last, sizeof last) == sizeof last)
            ;   // acknowledgements still in the pipe count too
        close(fds[0]);
        int status = 0;
        waitpid(pid, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "child ended on its own: " << status;
        acknowledged = std::max(acknowledged, last);
        long n = verify(base);
        ASSERT_GE(n, acknowledged);
        ASSERT_LE(n, acknowledged + 1);   // at most the one being written
        acknowledged = n;
        // A torn append left past the count is gone after the open: a reader
        // that goes by the file size sees the same records.
        std::string output;
        EXPECT_EQ(dbftest::countWithDbfread(base + ".DBF", &output), n) << "round " << round << ": " << output;
    }
}

// What the open makes of the bytes past the header's count, or of a count the
// file ends inside of. Whole records are counted in; what no whole record fills
// is cut, after the keepDamaged hook had the file when those bytes could hold
// part of a record; a read-only handle or a refusing hook changes nothing.
// After each open the layer and dbfread see the same records.
TEST(DbfCrash, OpenSettlesTheRecordsPastTheCount)
{
    // A whole, valid record 4 past a log of 3.
    TempDir src;
    makeLog(src.file("Dazizi"), 6);
    const std::string six = testutil::readFile(src.file("Dazizi.DBF"));
    auto rec = [&](int n) { return six.substr(size_t(kHeaderLen + (n - 1) * kRecLen), size_t(kRecLen)); };
    auto withCount = [](std::string b, uint32_t n) {
        for (int i = 0; i < 4; ++i)
            b[size_t(4 + i)] = char((n >> (8 * i)) & 0xff);
        return b;
    };
    const std::string three = withCount(six.substr(0, size_t(kHeaderLen + 3 * kRecLen)) + "\x1a", 3);
    struct Case {
        const char* what;
        std::string bytes;
        long count;          // records counted after the open
        bool kept;           // the hook was asked
        bool refuse = false; // the hook says no
        bool readOnly = false;
    } cases[] = {
        {"count lags one record", three.substr(0, three.size() - 1) + rec(4) + "\x1a", 4, false},
        {"count lags three records (a power cut)", withCount(six, 3), 6, false},
        {"lagging record without its end mark", withCount(three.substr(0, three.size() - 1) + rec(4), 3), 4, false},
        {"a zeroed record is no record", three.substr(0, three.size() - 1) + std::string(size_t(kRecLen), '\0') + "\x1a", 3, false},
        {"torn append: part of a record past the count", three.substr(0, three.size() - 1) + rec(4).substr(0, 100), 3, true},
        {"leftover bytes past the end mark", three + std::string(100, 'x'), 3, true},
        {"a second end mark", three + "\x1a", 3, false},
        {"the file ends inside the last counted record", six.substr(0, size_t(kHeaderLen + 5 * kRecLen + 40)), 5, true},
        {"a count far past the file", withCount(six, 0x7f000000), 6, true},
        {"refused by the hook", three + std::string(100, 'x'), 3, true, true},
        {"read-only", withCount(six, 3) + "junk", 6, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        const std::string path = dir.file("Dazizi.DBF");
        testutil::writeFile(path, c.bytes);
        CODE4 c4;
        std::vector<std::string> asked;
        c4.keepDamaged = [&](const std::string& p, const std::string& why) {
            asked.push_back(why);
            EXPECT_EQ(testutil::readFile(p), c.bytes);   // still the file as found
            return !c.refuse;
        };
        ErrorCapture errors;
        std::unique_ptr<testutil::FailIo> readOnly;
        if (c.readOnly)
            readOnly = std::make_unique<testutil::FailIo>(dbase::IoOp::OpenWrite, EROFS);
        DATA4* d = d4open(&c4, dir.file("Dazizi").c_str());
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d4recCount(d), c.count);
        for (long r = 1; r <= d4recCount(d); ++r) {
            ASSERT_EQ(d4go(d, r), r4success);
            EXPECT_EQ(f4long(d4field(d, "Seq")), r);
        }
        EXPECT_EQ(asked.size(), c.kept ? 1u : 0u);
        const bool unchanged = c.refuse || c.readOnly;
        if (unchanged) {
            d4appendStart(d);
            d4blank(d);
            EXPECT_EQ(d4append(d), e4write);   // the file is kept as it stands
        }
        d4close(d);
        readOnly.reset();
        EXPECT_TRUE(errors.empty() || unchanged) << errors.reports().front().message;
        if (unchanged) {
            EXPECT_EQ(testutil::readFile(path), c.bytes);
            continue;
        }
        EXPECT_EQ(file4::size(path), kHeaderLen + c.count * kRecLen + 1);
        dbftest::Dump dump = dbftest::dumpWithDbfread(path);
        ASSERT_EQ(dump.exitCode, 0) << dump.output;
        EXPECT_EQ(dump.raw.size(), size_t(c.count));
        EXPECT_EQ(std::stol(dump.header[3]), c.count);
    }
}

TEST(DbfCrash, FailedAppendLeavesTheOriginal)
{
    TempDir dir;
    const std::string base = dir.file("Dazizi");
    makeLog(base, 3);
    const std::string before = testutil::readFile(base + ".DBF");
    for (rlim_t extra : {rlim_t(0), rlim_t(100)}) {   // nothing written / a partial record
        CODE4 c4;
        DATA4* d = d4open(&c4, base.c_str());
        ASSERT_NE(d, nullptr);
        ErrorCapture errors;
        withFileSizeLimit(rlim_t(before.size()) + extra, [&] {
            d4appendStart(d);
            d4blank(d);
            EXPECT_EQ(d4append(d), e4write);
        });
        ASSERT_EQ(errors.reports().size(), 1u);
        EXPECT_EQ(errors.reports()[0].code, e4write);
        EXPECT_EQ(d4recCount(d), 3);
        d4close(d);
        EXPECT_EQ(verify(base), 3);
        EXPECT_EQ(testutil::readFile(base + ".DBF").substr(0, before.size() - 1),
                  before.substr(0, before.size() - 1));
    }
    dbftest::Dump dump = dbftest::dumpWithDbfread(base + ".DBF");
    ASSERT_EQ(dump.exitCode, 0) << dump.output;
    EXPECT_EQ(dump.raw.size(), 3u);
}

TEST(DbfCrash, FailedCreateLeavesNoFile)
{
    TempDir dir;
    CODE4 c4;
    ErrorCapture errors;
    withFileSizeLimit(100, [&] {
        EXPECT_EQ(d4create(&c4, dir.file("Dazizi").c_str(), dbftest::logFields(), nullptr), nullptr);
    });
    EXPECT_EQ(c4.errorCode, e4create);
    EXPECT_EQ(testutil::run("ls -A '" + dir.path() + "'"), "");
}

TEST(DbfCrash, FailedWriteReplaceLeavesTheOriginal)
{
    TempDir dir;
    const std::string path = dir.file("conf.txt");
    ASSERT_TRUE(file4::writeReplace(path, "old contents\n"));
    withFileSizeLimit(5, [&] { EXPECT_FALSE(file4::writeReplace(path, std::string(1000, 'n'))); });
    EXPECT_EQ(testutil::readFile(path), "old contents\n");
    EXPECT_EQ(testutil::run("ls -A '" + dir.path() + "'"), "conf.txt\n");   // no temporary left
}

// Fault guarded against: a sync that failed once was tried again by the
// next flush or close, and its success taken as proof that the records were
// on the disk, though the system may drop the writes it could not put down
// and report the next sync as a success. Now every later sync of that open
// file fails too, and only a reopened file is trusted again.
TEST(DbfCrash, AFailedSyncIsNotTakenBackByARetry)
{
    TempDir dir;
    const std::string base = dir.file("Dazizi");
    makeLog(base, 3);
    CODE4 c4;
    c4.syncWrites = 1;
    DATA4* d = d4open(&c4, base.c_str());
    ASSERT_NE(d, nullptr);
    ErrorCapture errors;
    appendContact(d, 4);
    {
        testutil::FaultPlan plan;
        plan.syncsOnly = true;
        plan.failAt = 1;
        testutil::IoFaults faults(plan);
        EXPECT_EQ(d4flush(d), e4write);
        EXPECT_TRUE(faults.fired());
    }
    // The disk answers again: the records the failed sync should have put
    // down are still not known to be there.
    EXPECT_EQ(d4flush(d), e4write);
    EXPECT_NE(d4close(d), r4success);
    ASSERT_FALSE(errors.reports().empty());
    EXPECT_NE(errors.reports().back().message.find("earlier sync"), std::string::npos)
        << errors.reports().back().message;
    // Opened again, the file syncs as before.
    d = d4open(&c4, base.c_str());
    ASSERT_NE(d, nullptr);
    appendContact(d, 5);
    EXPECT_EQ(d4close(d), r4success);
}

// Fault guarded against: a new file or a copy whose folder could not be
// synced was taken as made, though a power cut may take its name back.
// Now the step fails and nothing is left under the name.
TEST(DbfCrash, ANameWhoseFolderCannotBeSyncedIsNotMade)
{
    TempDir dir;
    const bool wasOn = dbase::syncNames();
    dbase::setSyncNames(true);
    testutil::FaultPlan plan;
    plan.syncsOnly = true;
    plan.failAt = 1;
    ErrorCapture errors;
    CODE4 c4;
    {
        testutil::IoFaults faults(plan);
        EXPECT_EQ(d4create(&c4, dir.file("Dazizi").c_str(), dbftest::logFields(), nullptr), nullptr);
        EXPECT_TRUE(faults.fired());
    }
    EXPECT_EQ(c4.errorCode, e4create);
    EXPECT_EQ(testutil::run("ls -A '" + dir.path() + "'"), "");
    testutil::writeFile(dir.file("a.txt"), "contents");
    {
        testutil::IoFaults faults(plan);
        EXPECT_FALSE(file4::copyNoOverwrite(dir.file("a.txt"), dir.file("b.txt")));
        EXPECT_TRUE(faults.fired());
    }
    EXPECT_EQ(testutil::run("ls -A '" + dir.path() + "'"), "a.txt\n");
    dbase::setSyncNames(wasOn);
}

// A file system that cannot sync a folder at all (its fsync of a folder
// answers EINVAL, ENOTSUP or ENOSYS) has nothing more to put down: a new
// name on it is made, where failing would refuse every new file and rename
// in a contest folder kept there. Any other error fails the sync.
TEST(DbfCrash, AFolderSyncTheFileSystemCannotDoIsNoFailure)
{
    TempDir dir;
    const struct {
        int error;
        bool synced;
    } cases[] = {{EINVAL, true}, {ENOTSUP, true}, {ENOSYS, true}, {EIO, false}, {EROFS, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::strerror(c.error));
        testutil::FaultPlan plan;
        plan.syncsOnly = true;
        plan.failAt = 1;
        plan.error = c.error;
        testutil::IoFaults faults(plan);
        EXPECT_EQ(dbase::syncFolder(dir.file("Dazizi.DBF")), c.synced);
        EXPECT_TRUE(faults.fired());
    }
}

// A flush that leaves its writes unwaited (a rescoring pass over records
// already on the disk) syncs nothing; a later flush with nothing written
// since waits for nothing either, but the next flush that wrote something
// (an appended contact) and the close sync the table, the unwaited writes
// with it. Without synced writes both flushes sync nothing.
TEST(DbfCrash, AnUnwaitedFlushLeavesItsWritesToTheNextSync)
{
    TempDir dir;
    const std::string base = dir.file("Dazizi");
    makeLog(base, 3);
    for (const int synced : {1, 0}) {
        SCOPED_TRACE(synced ? "synced writes" : "unsynced writes");
        CODE4 c4;
        c4.syncWrites = synced;
        DATA4* d = d4open(&c4, base.c_str());
        ASSERT_NE(d, nullptr);
        FIELD4* status = d4field(d, "Status");
        ASSERT_NE(status, nullptr);
        // The table's syncs that `step` makes.
        auto syncsOf = [](const std::function<void()>& step) {
            testutil::FaultPlan plan;
            plan.syncsOnly = true;
            plan.pathPart = "Dazizi.DBF";
            testutil::IoFaults count(plan);
            step();
            return count.calls();
        };
        const int one = synced ? 1 : 0;
        struct Step {
            const char* what;
            std::function<void()> run;
            int syncs;
        };
        const std::vector<Step> steps = {
            {"an append flushed", [&] { appendContact(d, 4); EXPECT_EQ(d4flush(d), r4success); }, one},
            {"a rewrite flushed unwaited",
             [&] {
                 ASSERT_EQ(d4go(d, 2), r4success);
                 f4assign(status, "D");
                 EXPECT_EQ(d4flushUnwaited(d), r4success);
             },
             0},
            {"a flush with nothing written since", [&] { EXPECT_EQ(d4flush(d), r4success); }, 0},
            {"the write-back started", [&] { d4startWriteBack(d); }, 0},
            {"the next append flushed", [&] { appendContact(d, 5); EXPECT_EQ(d4flush(d), r4success); }, one},
            {"a flush after it", [&] { EXPECT_EQ(d4flush(d), r4success); }, 0},
            {"another rewrite flushed unwaited",
             [&] {
                 ASSERT_EQ(d4go(d, 3), r4success);
                 f4assign(status, "I");
                 EXPECT_EQ(d4flushUnwaited(d), r4success);
             },
             0},
            {"a rewrite flushed",
             [&] {
                 ASSERT_EQ(d4go(d, 1), r4success);
                 f4assign(status, "S");
                 EXPECT_EQ(d4flush(d), r4success);
             },
             one},
            {"a last rewrite flushed unwaited",
             [&] {
                 ASSERT_EQ(d4go(d, 1), r4success);
                 f4assign(status, "D");
                 EXPECT_EQ(d4flushUnwaited(d), r4success);
             },
             0},
            {"the close", [&] { EXPECT_EQ(d4close(d), r4success); }, one},
        };
        for (const Step& s : steps)
            EXPECT_EQ(syncsOf(s.run), s.syncs) << s.what;
        // Every write is in the file.
        d = d4open(&c4, base.c_str());
        ASSERT_NE(d, nullptr);
        std::string statuses;
        for (long r = 1; r <= 3; ++r) {
            ASSERT_EQ(d4go(d, r), r4success);
            statuses += f4str(d4field(d, "Status"));
        }
        EXPECT_EQ(statuses, "DDI");
        EXPECT_EQ(d4recCount(d), 5);
        d4close(d);
        std::remove((base + ".DBF").c_str());
        makeLog(base, 3);
    }
}
