// A re-sequence of the sent numbers killed part-way, then the built program
// started on the folder: its start finishes the re-sequence and says so in
// one box, and the start after it says nothing.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "../store/logdb_testkit.h"
#include "store/resequence.h"
#include "support/iofaults.h"
#include "support/programlog.h"

namespace {

using namespace programrun;

// The sent numbers of a table file's live records, in record order.
std::vector<std::string> Sent(const std::string& path)
{
    std::vector<std::string> out;
    for (const std::string& r : logdbtest::LiveRecords(logdbtest::ReadDbf(path)))
        out.push_back(r.substr(72, 3));
    return out;
}

class ReSequenceCutOff : public WithContestLog<ProgramRun> {
protected:
    // Twenty contacts in time order whose sent numbers run 001 002 004 ...
    // 021, and the backup log; then a re-sequence of them killed at the
    // log's tenth write.
    void LayCutOffReSequence()
    {
        LogDbFolder.clear();
        OpenLogDB(contest, "test");
        ASSERT_NE(LogTable, nullptr);
        for (int i = 0; i < 20; ++i) {
            const std::string call = "VK3R" + std::string(1, char('A' + i));
            const std::string time = "06:" + std::string(i < 10 ? "0" : "") + std::to_string(i) + ":00 ";
            ASSERT_TRUE(logdbtest::AddContact(call.c_str(), "20260101", time.c_str(), 1001 + i));
            FldNmbSent.assign(wxString::Format("%.03d", i < 2 ? i + 1 : i + 2).ToStdString());
            ASSERT_EQ(d4flush(LogTable), r4success);
        }
        ASSERT_TRUE(CopyLogToBackup(contest));
        CloseAllTables();
        LogDbFolder.clear();
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            testutil::FaultPlan plan;
            plan.failAt = 10;
            plan.kill = true;
            plan.pathPart = "Dazizi.DBF";
            testutil::IoFaults faults(plan);
            ReSequenceSentNumbers(contest, "All");
            _exit(0);
        }
        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the re-sequence was not killed";
        LogDbFolder.clear();
    }
};

// Fault guarded against: the start said nothing and the log and the backup
// log kept some contacts renumbered and the others with their old numbers.
TEST_F(ReSequenceCutOff, TheNextStartFinishesItAndSaysSoOnce)
{
    LayCutOffReSequence();
    if (HasFatalFailure())
        return;
    std::vector<std::string> renumbered;
    for (int i = 1; i <= 20; ++i)
        renumbered.push_back(wxString::Format("%.03d", i).ToStdString());
    ASSERT_NE(Sent(LogPath()), renumbered) << "the kill came after the last record";
    ASSERT_NE(Sent(LogPath())[2], "004") << "the kill came before the first record";

    for (int start = 0; start < 2; ++start) {
        SCOPED_TRACE(start == 0 ? "the next start" : "the start after it");
        const std::string said = dir.path() + "/start" + std::to_string(start) + ".messages";
        StartWithTheLogOpen({"TESK_MESSAGE_LOG=" + said});
        if (HasFatalFailure())
            return;
        CloseProgram();
        const std::vector<std::string> lines = MessageLines(said);
        if (start == 0) {
            ASSERT_EQ(lines.size(), 1u) << (lines.empty() ? std::string("nothing said") : lines.back());
            EXPECT_EQ(lines[0].rfind("[Tesk Contest Log] A re-sequence of the sent numbers", 0), 0u) << lines[0];
            EXPECT_NE(lines[0].find("It is finished now"), std::string::npos) << lines[0];
        } else {
            for (const std::string& line : lines)
                ADD_FAILURE() << "the start after it said: " << line;
        }
        EXPECT_EQ(Sent(LogPath()), renumbered);
        EXPECT_EQ(Sent(MirrorPath()), renumbered);
    }
}

}  // namespace
