// Crash safety of the .DBF writes: a kill in the middle of appends, a count
// write that did not land, a failed write (file-size limit) leaving the
// original, and the recovery rules of the opener.
#include <gtest/gtest.h>

#include <csignal>
#include <cstring>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "dbf_test_support.h"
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

void setHeaderCount(const std::string& path, uint32_t n)
{
    std::string b = testutil::readFile(path);
    for (int i = 0; i < 4; ++i)
        b[size_t(4 + i)] = char((n >> (8 * i)) & 0xff);
    testutil::writeFile(path, b);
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
    }
    dbftest::Dump dump = dbftest::dumpWithDbfread(base + ".DBF");
    ASSERT_EQ(dump.exitCode, 0) << dump.output;
    EXPECT_EQ(dump.raw.size(), size_t(acknowledged));
}

TEST(DbfCrash, RecordWrittenButCountNotIsRecovered)
{
    TempDir dir;
    const std::string base = dir.file("Dazizi");
    makeLog(base, 5);
    setHeaderCount(base + ".DBF", 4);   // the kill came between the two writes
    EXPECT_EQ(verify(base), 5);
    // and the header says so again
    std::string b = testutil::readFile(base + ".DBF");
    EXPECT_EQ(uint8_t(b[4]), 5);
}

TEST(DbfCrash, PartialRecordIsIgnoredAndOverwritten)
{
    TempDir dir;
    const std::string base = dir.file("Dazizi");
    makeLog(base, 3);
    std::string b = testutil::readFile(base + ".DBF");
    ASSERT_EQ(long(b.size()), kHeaderLen + 3 * kRecLen + 1);
    b.pop_back();                       // the end mark was overwritten ...
    b += std::string(100, 'x');         // ... by part of a record
    testutil::writeFile(base + ".DBF", b);
    EXPECT_EQ(verify(base), 3);
    // two complete records beyond the count are not trusted either
    b = testutil::readFile(base + ".DBF");
    {
        CODE4 c4;
        DATA4* d = d4open(&c4, base.c_str());
        ASSERT_NE(d, nullptr);
        appendContact(d, 4);
        d4close(d);
    }
    EXPECT_EQ(file4::size(base + ".DBF"), kHeaderLen + 4 * kRecLen + 1);
    EXPECT_EQ(verify(base), 4);
    dbftest::Dump dump = dbftest::dumpWithDbfread(base + ".DBF");
    ASSERT_EQ(dump.exitCode, 0) << dump.output;
    EXPECT_EQ(dump.raw.size(), 4u);
}

TEST(DbfCrash, ExtraRecordsBeyondOneAreNotCounted)
{
    TempDir dir;
    const std::string base = dir.file("Dazizi");
    makeLog(base, 6);
    setHeaderCount(base + ".DBF", 4);
    CODE4 c4;
    DATA4* d = d4open(&c4, base.c_str());
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d4recCount(d), 4);   // the header's count is the safe one
    appendContact(d, 5);
    d4close(d);
    EXPECT_EQ(file4::size(base + ".DBF"), kHeaderLen + 5 * kRecLen + 1);
    EXPECT_EQ(verify(base), 5);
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
