// A process killed in the middle of saving contacts (log append, then mirror
// append, as the save routines do) leaves a log and a mirror that open, with
// every contact whose save had returned in at least one of them, and the next
// open of the folder recovers the log.
#include "logdb_testkit.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <set>
#include <thread>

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

        // The next open of the folder gives a usable log holding them all.
        LogDbFolder.clear();
        OpenLogDB(d.path(), "TeskFrame::OnInit");
        ASSERT_NE(LogTable, nullptr);
        const std::set<long> reopened = SeqsOf(LogTable);
        for (long s : acked)
            EXPECT_TRUE(reopened.count(s)) << "contact " << s << " missing after reopen";
        EXPECT_TRUE(AddContact("VK1NEXT", "20260101", "08:00:00 ", NextSeq()));
        EXPECT_TRUE(BackupLogRecord(d.path(), -1));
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
        d4close(LogTable);
        LogTable = nullptr;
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
    ASSERT_EQ(d4close(LogTable), r4success);
    LogTable = nullptr;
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
        if (!mirror.empty())
            EXPECT_TRUE(LiveRecords(ReadDbf(mirror)) == live)
                << (WIFSIGNALED(status) ? "killed" : "finished") << " after " << delaysUs[round] << " us";
        // and the next save makes a complete one.
        LogDbFolder.clear();
        OpenLogDB(folder(), "a");
        ASSERT_NE(LogTable, nullptr);
        ASSERT_TRUE(BackupLogRecord(folder(), -1));
        EXPECT_EQ(LiveRecords(ReadDbf(file4::findIgnoreCase(dir.file("TeskBck.DBF")))).size(),
                  mirror.empty() ? live.size() : live.size() + 1);
    }
}
