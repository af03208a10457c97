// A process killed in the middle of saving contacts (log append, then mirror
// append, as the save routines do) leaves a log and a mirror that open, with
// every contact whose save had returned in at least one of them, and the next
// open of the folder recovers the log.
#include "logdb_testkit.h"

#include <algorithm>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <set>
#include <thread>

#include "platform/dbase/dbf_test_support.h"
#include "support/iofaults.h"

using namespace logdbtest;

namespace {

class LogDbCrash : public LogDbTest {};

// Saves contacts until killed; writes each Seq to `ackFd` once its save (log
// and mirror) has returned.
[[noreturn]] void SaveForever(const std::string& folder, int ackFd)
{
    for (int i = 0;; ++i) {
        OpenLogDB(folder, "TeskFrame::SaveRDContact");
        if (!LogTable)
            _exit(3);
        const long seq = NextSeq();
        const std::string call = "VK" + std::to_string(i % 10) + "KIL";
        if (!AddContact(call.c_str(), "20260101", "07:00:00 ", seq))
            _exit(4);
        if (!BackupLogRecord(folder, -1))
            _exit(5);
        if (write(ackFd, &seq, sizeof seq) != sizeof seq)
            _exit(6);
    }
}

std::set<long> SeqsOf(DATA4* d4)
{
    std::set<long> seqs;
    FIELD4* seq = d4field(d4, "Seq");
    for (int rc = d4top(d4); rc == r4success && !d4eof(d4); rc = d4skip(d4, 1))
        if (!d4deleted(d4))
            seqs.insert(f4long(seq));
    return seqs;
}

// The log after an open, as three readers see it: the table layer, dbfread
// (which goes by the file size, not the header's count) and index_dump (the
// first tag of the index): the same records.
void ExpectReadersAgree(const std::string& folder)
{
    DATA4* log = d4open(&DbContext, (folder + "/Dazizi").c_str());
    ASSERT_NE(log, nullptr);
    const long count = d4recCount(log);
    const size_t live = SeqsOf(log).size();
    d4close(log);
    const dbftest::Dump dump = dbftest::dumpWithDbfread(folder + "/Dazizi.DBF");
    ASSERT_EQ(dump.exitCode, 0) << dump.output;
    EXPECT_EQ(dump.raw.size(), live);
    EXPECT_EQ(long(dump.raw.size() + dump.deleted.size()), count);
    int rc = -1;
    const std::string keys = testutil::run("index_dump '" + folder + "/Dazizi.MDX' Time 2>&1", &rc);
    ASSERT_EQ(rc, 0) << keys;
    EXPECT_EQ(size_t(std::count(keys.begin(), keys.end(), '\n')), live) << keys;
}

// Opens the folder in a child that is killed after delayUs (or ends first).
void OpenKilledAfter(const std::string& folder, int delayUs)
{
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        LogDbFolder.clear();
        OpenLogDB(folder, "TeskFrame::OnInit");
        _exit(LogTable ? 0 : 3);
    }
    std::this_thread::sleep_for(std::chrono::microseconds(delayUs));
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
}

}  // namespace

TEST_F(LogDbCrash, KillDuringSavesLosesNoAcknowledgedContact)
{
    // Kill points spread over the save cycle: right after an acknowledgement
    // the log is being opened and appended; some 100 ms later the mirror is.
    const int delaysUs[] = {0, 300, 1000, 2500, 50000, 100500, 101500, 103000};
    for (int round = 0; round < int(std::size(delaysUs)); ++round) {
        SCOPED_TRACE(round);
        testutil::TempDir d;
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(fds[0]);
            SaveForever(d.path(), fds[1]);
        }
        close(fds[1]);
        std::vector<long> acked;
        const size_t before = 3 + size_t(round % 3);
        long seq;
        while (acked.size() < before && read(fds[0], &seq, sizeof seq) == sizeof seq)
            acked.push_back(seq);
        std::this_thread::sleep_for(std::chrono::microseconds(delaysUs[round]));
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "child ended by itself with " << WEXITSTATUS(status);
        while (read(fds[0], &seq, sizeof seq) == sizeof seq)
            acked.push_back(seq);
        close(fds[0]);
        ASSERT_GE(acked.size(), before);

        // Both tables open as they are.
        DATA4* log = d4open(&DbContext, (d.path() + "/Dazizi").c_str());
        ASSERT_NE(log, nullptr);
        const std::set<long> inLog = SeqsOf(log);
        d4close(log);
        DATA4* mirror = d4open(&DbContext, (d.path() + "/TeskBck").c_str());
        ASSERT_NE(mirror, nullptr);
        const std::set<long> inMirror = SeqsOf(mirror);
        d4close(mirror);
        for (long s : acked)
            EXPECT_TRUE(inLog.count(s) || inMirror.count(s)) << "contact " << s << " lost";

        // The next start is killed too, somewhere in the open's repairs.
        OpenKilledAfter(d.path(), 150 * round);

        // The open after that gives a usable log holding them all, in step
        // with its mirror, read alike by every reader.
        const FolderState st = Reopen(d.path());
        ExpectInStep(st, acked, {});
        ExpectReadersAgree(d.path());
        OpenLogDB(d.path(), "TeskFrame::SaveRDContact");
        ASSERT_NE(LogTable, nullptr);
        EXPECT_TRUE(AddContact("VK1NEXT", "20260101", "08:00:00 ", NextSeq()));
        EXPECT_TRUE(BackupLogRecord(d.path(), -1));
    }
}

// A kill at each file-changing call of the first open's repairs (counted in
// a run without one) leaves a folder that the next open repairs in full:
// every contact in log and mirror once, the strays and the damaged log kept.
TEST_F(LogDbCrash, KillAtEveryWriteOfTheOpensRepairs)
{
    testutil::TempDir model;
    std::vector<std::string> precious;
    std::vector<long> contacts;
    MakeFolderNeedingRepairs(model.path(), &precious, &contacts);
    const std::vector<std::string> names = {"Dazizi.DBF", "TeskBck.DBF", "ToPack.dbf", "TEMP.DBF",
                                            "Dazizi.DBF.tmpAbCdEf"};
    auto lay = [&](const testutil::TempDir& d) {
        for (const std::string& n : names)
            testutil::writeFile(d.file(n), testutil::readFile(model.file(n)));
    };
    int calls = 0;
    {
        testutil::TempDir d;
        lay(d);
        ResetStore();
        testutil::IoFaults count;
        OpenLogDB(d.path(), "TeskFrame::OnInit");
        calls = count.calls();
        ResetStore();
    }
    ASSERT_GT(calls, 10);
    for (int k = 1; k <= calls; ++k) {
        SCOPED_TRACE("killed at call " + std::to_string(k));
        testutil::TempDir d;
        lay(d);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ResetStore();
            testutil::FaultPlan plan;
            plan.failAt = k;
            plan.kill = true;
            testutil::IoFaults faults(plan);
            OpenLogDB(d.path(), "TeskFrame::OnInit");
            _exit(0);
        }
        int status = 0;
        waitpid(child, &status, 0);
        EXPECT_TRUE(WIFSIGNALED(status));
        ResetStore();
        const FolderState st = Reopen(d.path());
        ExpectInStep(st, contacts, {});
        for (const std::string& bytes : precious)
            EXPECT_TRUE(FolderHolds(d.path(), bytes)) << "a file of " << bytes.size() << " bytes is gone";
        if (k % 10 == 1 || k == calls)
            ExpectReadersAgree(d.path());
        if (HasFailure())
            return;
    }
}

// Fault guarded against: a process killed while the opener rebuilt a missing
// log from the mirror left a partial log, which later opens took as the log:
// the contacts not yet copied were gone from it for good.
TEST_F(LogDbCrash, KillDuringRebuildFromMirrorLosesNoContact)
{
    // A large mirror, so the rebuild takes long enough to be interrupted.
    testutil::TempDir source;
    OpenLogDB(source.path(), "a");
    ASSERT_NE(LogTable, nullptr);
    for (int i = 0; i < 6000; ++i)
        ASSERT_TRUE(AddContact(("VK" + std::to_string(i % 97) + "RB").c_str(), "20260101", "07:00:00 ", 5000 + i));
    ASSERT_EQ(d4go(LogTable, 7), r4success);
    d4delete(LogTable);
    ASSERT_TRUE(CopyLogToBackup(source.path()));
    const std::string mirrorBytes = testutil::readFile(source.path() + "/TeskBck.DBF");
    const std::vector<std::string> live = LiveRecords(ReadDbf(source.path() + "/TeskBck.DBF"));
    ASSERT_EQ(live.size(), 5999u);

    const int delaysUs[] = {500, 3000, 10000, 30000, 80000};
    for (int round = 0; round < int(std::size(delaysUs)); ++round) {
        SCOPED_TRACE(round);
        testutil::TempDir d;
        testutil::writeFile(d.path() + "/TeskBck.DBF", mirrorBytes);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            LogDbFolder.clear();
            OpenLogDB(d.path(), "TeskFrame::OnInit");
            _exit(LogTable ? 0 : 3);
        }
        std::this_thread::sleep_for(std::chrono::microseconds(delaysUs[round]));
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);

        LogDbFolder.clear();
        OpenLogDB(d.path(), "TeskFrame::OnInit");
        ASSERT_NE(LogTable, nullptr);
        EXPECT_EQ(d4check(LogTable), r4success);
        CloseLogDB();
        const std::vector<std::string> got = ReadDbf(d.path() + "/Dazizi.DBF").records;
        EXPECT_EQ(got.size(), live.size());
        EXPECT_TRUE(got == live) << (WIFSIGNALED(status) ? "killed" : "finished") << " after "
                                 << delaysUs[round] << " us";
        EXPECT_EQ(testutil::readFile(d.path() + "/TeskBck.DBF"), mirrorBytes);
        EXPECT_FALSE(file4::exists(d.path() + "/ToPack.dbf"));
    }
}

// Fault guarded against: a process killed while the mirror was being built
// from the log left a partial mirror under the mirror's name; it was taken
// for complete from then on, so the contacts it lacked could never be rebuilt
// from it.
TEST_F(LogDbCrash, KillWhileTheMirrorIsBuiltLeavesNoPartialMirror)
{
    OpenLogDB(folder(), "a");
    ASSERT_NE(LogTable, nullptr);
    for (int i = 0; i < 6000; ++i)
        ASSERT_TRUE(AddContact(("VK" + std::to_string(i % 97) + "MB").c_str(), "20260101", "07:00:00 ", 9000 + i));
    ASSERT_TRUE(CloseLogDB());
    const std::vector<std::string> live = LiveRecords(ReadDbf(logPath()));

    const int delaysUs[] = {1000, 5000, 15000, 40000};
    for (int round = 0; round < int(std::size(delaysUs)); ++round) {
        SCOPED_TRACE(round);
        file4::remove(dir.file("TeskBck.DBF"));
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            LogDbFolder.clear();
            OpenLogDB(folder(), "TeskFrame::OnInit");
            _exit(LogTable && CopyLogToBackup(folder()) ? 0 : 3);
        }
        std::this_thread::sleep_for(std::chrono::microseconds(delaysUs[round]));
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        // Whatever stands under the mirror's name holds every contact.
        const std::string mirror = file4::findIgnoreCase(dir.file("TeskBck.DBF"));
        if (!mirror.empty()) {
            EXPECT_TRUE(LiveRecords(ReadDbf(mirror)) == live)
                << (WIFSIGNALED(status) ? "killed" : "finished") << " after " << delaysUs[round] << " us";
        }
        // and the next open makes a complete one where there is none.
        LogDbFolder.clear();
        OpenLogDB(folder(), "a");
        ASSERT_NE(LogTable, nullptr);
        CloseLogDB();
        EXPECT_TRUE(LiveRecords(ReadDbf(file4::findIgnoreCase(dir.file("TeskBck.DBF")))) == live);
    }
}
