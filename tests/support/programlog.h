#pragma once
// What a run of the built program left in its contest folder: the live
// contacts of the log and of its backup mirror, and a Recall cut short by a
// kill, for the program-run tests (a fixture derives from
// WithContestLog<ProgramRun> or WithContestLog<ProgramWithControls>).
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <string>
#include <vector>

#include "../store/logdb_testkit.h"
#include "platform/dbase/dbase.h"
#include "support/programrun.h"
#include "support/testutil.h"

namespace programrun {

// The messages a run of the program with TESK_MESSAGE_LOG=path showed, one
// a line ("[caption] text", the text's line ends written as "\\n"); none
// when the file is not there.
inline std::vector<std::string> MessageLines(const std::string& path)
{
    const std::string text = testutil::readFile(path);
    std::vector<std::string> lines;
    size_t at = 0;
    while (at < text.size()) {
        const size_t end = text.find('\n', at);
        lines.push_back(text.substr(at, end == std::string::npos ? std::string::npos : end - at));
        at = end == std::string::npos ? text.size() : end + 1;
    }
    return lines;
}

template <class Run>
class WithContestLog : public Run {
protected:
    std::string MirrorPath() const { return file4::findIgnoreCase(this->contest + "/TeskBck.DBF"); }
    // 0 while the folder holds no log.
    size_t LogContacts() const { return Contacts(this->LogPath()); }
    size_t MirrorContacts() const { return Contacts(MirrorPath()); }

    // Logs two contacts, recalls the second (F2) and kills the program
    // (SIGKILL): the next start asks whether to put the recalled contact
    // back ("QSO Recall").
    void KillDuringRecall()
    {
        this->StartProgram();
        if (this->HasFatalFailure())
            return;
        Type("VK3ABC 59012\n", 30);
        Type("VK4XYZ 59013\n", 30);
        ASSERT_TRUE(testutil::waitFor(testutil::PatienceMs,
                                      [this] { return LogContacts() == 2 && MirrorContacts() == 2; }));
        Key("F2");
        ASSERT_TRUE(testutil::waitFor(testutil::PatienceMs, [this] { return LogContacts() == 1; }))
            << "Recall Last did not run";
        ASSERT_EQ(kill(this->program->pid(), SIGKILL), 0);
        ASSERT_TRUE(this->program->waitExit(testutil::PatienceMs));
        this->program.reset();
    }

    // Starts the program and waits until its start has the contest's log
    // open. The folder's first open (its repairs, the backup log brought in
    // step, the put-back question, a re-sequence finished, each told) runs
    // on the set-up's timer after the frame is shown, so a close sent as
    // soon as the frame is in front may come before it.
    void StartWithTheLogOpen(const std::vector<std::string>& env = {})
    {
        this->StartProgram(env);
        if (this->HasFatalFailure())
            return;
        ASSERT_TRUE(testutil::waitFor(testutil::PatienceMs, [this] { return HasLogOpen(this->program->pid()); }))
            << "the start did not open the contest log";
    }

private:
    // Whether the process has a file named Dazizi.DBF open (its descriptors
    // read from /proc).
    static bool HasLogOpen(pid_t pid)
    {
        const std::string name = "/Dazizi.DBF";
        std::error_code ec;
        for (std::filesystem::directory_iterator it("/proc/" + std::to_string(pid) + "/fd", ec), end;
             !ec && it != end; it.increment(ec)) {
            std::error_code linkEc;
            const std::string target = std::filesystem::read_symlink(it->path(), linkEc).string();
            if (!linkEc && target.size() >= name.size() &&
                target.compare(target.size() - name.size(), name.size(), name) == 0)
                return true;
        }
        return false;
    }

    static size_t Contacts(const std::string& path)
    {
        return path.empty() ? 0 : logdbtest::LiveRecords(logdbtest::ReadDbf(path)).size();
    }
};

}  // namespace programrun
