// Syncs failing under the built program (support/preload/failsync.cpp) on
// the roads of a start (the backup log brought in step with the log, a
// contact only the backup log holds thrown away, a backup log that cannot be
// made) and in a re-sequence of the sent numbers. Each is told in one box in
// the program's words, true about what the files hold; the next start on a
// sound disk says nothing and finds the log and the backup log alike.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "../store/logdb_testkit.h"
#include "support/programcontrols.h"
#include "support/programlog.h"

namespace {

using namespace programrun;

// The program's environment that fails every sync of the files whose path
// holds `name`.
std::vector<std::string> SyncsFailOf(const std::string& name)
{
    return {std::string("LD_PRELOAD=") + TESK_FAILSYNC_LIBRARY, "TESK_FAILSYNC_NAME=" + name};
}

// Live records of a table file.
std::vector<std::string> Live(const std::string& path)
{
    return logdbtest::LiveRecords(logdbtest::ReadDbf(path));
}

template <class Run>
class SyncFailsUnder : public WithContestLog<Run> {
protected:
    // A start on a sound disk: it says nothing (no question, no repair told)
    // and the log and the backup log hold the same contacts; their live
    // records.
    std::vector<std::string> RestartFindsLogAndMirrorAlike()
    {
        const std::string said = this->dir.path() + "/restart.messages";
        this->StartWithTheLogOpen({"TESK_MESSAGE_LOG=" + said});
        if (this->HasFatalFailure())
            return {};
        this->CloseProgram();
        for (const std::string& line : MessageLines(said))
            ADD_FAILURE() << "the next start said: " << line;
        const std::vector<std::string> log = Live(this->LogPath());
        EXPECT_EQ(Live(this->MirrorPath()), log) << "the log and the backup log differ";
        return log;
    }

    // The name of the box in front once one of the program's error boxes
    // is ("" when none came).
    static std::string NextErrorBox()
    {
        std::string box;
        testutil::waitFor(15000, [&box] {
            const std::string active = ActiveWindow();
            for (const char* name : {"Tesk Error!!", "CODEBASE ERROR"})
                if (!WindowNamed(name).empty() && WindowNamed(name) == active)
                    box = name;
            return !box.empty();
        });
        return box;
    }

    // The texts the program shows that hold `part` (with its accessibility
    // tree on the test's bus).
    std::vector<std::string> TextsHolding(const std::string& part)
    {
        std::vector<std::string> out;
        for (const a11y::Control& c : a11y::ControlsOf(this->program->pid()))
            if (c.role == "label" && c.name.find(part) != std::string::npos)
                out.push_back(c.name);
        return out;
    }
};

// One start on a failing disk: the contest folder as the case lays it, the
// files whose syncs fail, and what the boxes shown say, in order.
struct StartCase {
    const char* name;
    std::function<void(const std::string& contest)> lay;
    const char* failing;
    bool typeAContact;                 // a contact is typed and saved in the run
    std::vector<std::vector<const char*>> boxes;   // the words of each box
    size_t contactsAfter;
};

void PrintTo(const StartCase& c, std::ostream* os)
{
    *os << c.name;
}

// Adds contacts to the log of the folder that its backup log lacks.
void AddToLogOnly(const std::string& contest)
{
    LogDbFolder.clear();
    OpenLogDB(contest, "test");
    ASSERT_NE(LogTable, nullptr);
    ASSERT_TRUE(logdbtest::AddContact("VK4NEW", "20260101", "07:00:00 ", 1004));
    ASSERT_TRUE(logdbtest::AddContact("VK5NEW", "20260101", "07:01:00 ", 1005));
    CloseAllTables();
    LogDbFolder.clear();
}

// Deletes the log's second record in the log only, as a Recall cut short
// leaves it.
void DeleteSecondInLogOnly(const std::string& contest)
{
    LogDbFolder.clear();
    OpenLogDB(contest, "test");
    ASSERT_NE(LogTable, nullptr);
    ASSERT_EQ(d4go(LogTable, 2), r4success);
    d4delete(LogTable);
    CloseAllTables();
    LogDbFolder.clear();
}

class StartOnAFailingDisk : public SyncFailsUnder<ProgramRun>, public ::testing::WithParamInterface<StartCase> {};

// Faults guarded against: at the start the table library's "Cannot sync the
// table" box came first, then the program's "the contacts it lacks cannot be
// added to it" of a backup log that held them, or "cannot be marked deleted"
// of a deletion mark it held; with no backup log that could be made, a
// library box came beside the program's at the start and at every save, and
// the save's box did not say the contact is stored in the contest log.
TEST_P(StartOnAFailingDisk, EachStepIsToldInOneTrueBox)
{
    const StartCase& c = GetParam();
    c.lay(contest);
    if (HasFatalFailure())
        return;
    const std::string said = dir.path() + "/failing.messages";
    std::vector<std::string> env = SyncsFailOf(c.failing);
    env.push_back("TESK_MESSAGE_LOG=" + said);
    StartWithTheLogOpen(env);
    if (HasFatalFailure())
        return;
    if (c.typeAContact) {
        Type("VK3ABC 59012\n", 30);
        ASSERT_TRUE(testutil::waitFor(testutil::PatienceMs, [this, &c] { return LogContacts() == c.contactsAfter; }))
            << "the contact was not saved";
    }
    CloseProgram();

    // The question ("QSO Recall", answered No by the message log) is no box
    // of a failure.
    std::vector<std::string> boxes;
    for (const std::string& line : MessageLines(said))
        if (line.rfind("[QSO Recall]", 0) != 0)
            boxes.push_back(line);
    ASSERT_EQ(boxes.size(), c.boxes.size()) << (boxes.empty() ? std::string() : boxes.back());
    for (size_t i = 0; i < boxes.size(); ++i) {
        EXPECT_EQ(boxes[i].rfind("[Tesk Error!!] ", 0), 0u) << boxes[i];
        EXPECT_NE(boxes[i].find("Input/output error"), std::string::npos) << boxes[i];
        EXPECT_EQ(boxes[i].find("earlier sync"), std::string::npos) << boxes[i];
        for (const char* words : c.boxes[i])
            EXPECT_NE(boxes[i].find(words), std::string::npos) << "no \"" << words << "\" in " << boxes[i];
    }
    EXPECT_EQ(LogContacts(), c.contactsAfter);
    EXPECT_EQ(RestartFindsLogAndMirrorAlike().size(), c.contactsAfter);
}

INSTANTIATE_TEST_SUITE_P(
    Roads, StartOnAFailingDisk,
    ::testing::Values(
        StartCase{"BackupLogBroughtInStep",
                  [](const std::string& contest) {
                      logdbtest::MakeLogIn(contest, 3, 1001, true, "RUN");
                      AddToLogOnly(contest);
                  },
                  "TeskBck.DBF", false, {{"TeskBck.DBF", "was brought in step with the contest log"}}, 5},
        StartCase{"ContactThrownAway",
                  [](const std::string& contest) {
                      logdbtest::MakeLogIn(contest, 3, 1001, true, "RUN");
                      DeleteSecondInLogOnly(contest);
                  },
                  "TeskBck.DBF", false, {{"TeskBck.DBF", "are marked deleted in the backup log"}}, 2},
        StartCase{"BackupLogThatCannotBeMade",
                  [](const std::string& contest) { logdbtest::MakeLogIn(contest, 3, 1001, false, "RUN"); },
                  "TeskBck", true,
                  {{"TeskBck.DBF", "cannot be made from the contest log"},
                   {"The contact is saved in the contest log", "TeskBck.DBF", "cannot be made"}},
                  4}),
    [](const ::testing::TestParamInfo<StartCase>& info) { return std::string(info.param.name); });

// A QRP Day log in post-contest entry whose sent numbers run 001 002 004 ...
// 031 in time order, and its backup log.
class ReSequenceOnAFailingDisk : public SyncFailsUnder<ProgramWithControls> {
protected:
    void LayQrpDayLog()
    {
        CnfgRec rec = rdconfig::ForContest(ContestCode::QP, "VK3ABC", "Single-Op/All Modes", " 80 m ", "SSB");
        ASSERT_TRUE(rdconfig::Write(wxString::FromUTF8(contest.c_str()), rec));
        contestName = "QRP Day";
        LogDbFolder.clear();
        OpenLogDB(contest, "test");
        ASSERT_NE(LogTable, nullptr);
        for (int i = 0; i < 30; ++i) {
            const std::string call = "VK3Q" + std::string(1, char('A' + i / 26)) + std::string(1, char('A' + i % 26));
            const std::string time =
                "06:" + std::string(i < 10 ? "0" : "") + std::to_string(i) + ":00 ";
            ASSERT_TRUE(logdbtest::AddContact(call.c_str(), "20260101", time.c_str(), 1001 + i));
            const int sent = i < 2 ? i + 1 : i + 2;
            FldNmbSent.assign((std::string(sent < 10 ? "00" : "0") + std::to_string(sent)).c_str());
            ASSERT_EQ(d4flush(LogTable), r4success);
        }
        ASSERT_TRUE(CopyLogToBackup(contest));
        CloseAllTables();
        LogDbFolder.clear();
    }

    // The sent numbers of a table file's live records, in record order.
    static std::vector<std::string> Sent(const std::string& path)
    {
        std::vector<std::string> out;
        for (const std::string& r : Live(path))
            out.push_back(r.substr(72, 3));
        return out;
    }

};

// The edit dialog's save with "Re-Sequence Sent Serial Nos" ticked, Yes to
// its question, and the log's sync failing at the second renumbered record,
// clicked and typed as the operator does. Fault guarded against: three boxes
// of the table library, then "The sent numbers cannot be written to the
// contest log" without a reason; the log was left half renumbered (001 002
// 003 004 006 007 ...) with the backup log holding the old number where it
// failed, and the next start said nothing and gave the backup log the log's
// half. Now one box names the reason and says the re-sequence is taken
// back, and log and backup log keep the numbers they had.
TEST_F(ReSequenceOnAFailingDisk, ItIsTakenBackWholeWithOneBox)
{
    LayQrpDayLog();
    if (HasFatalFailure())
        return;
    const std::vector<std::string> before = Sent(LogPath());
    ASSERT_EQ(before.size(), 30u);
    const std::string at = dir.path() + "/failsync.at";
    std::vector<std::string> env = SyncsFailOf("Dazizi.DBF");
    env.push_back("TESK_FAILSYNC_AT=" + at);
    StartWithControlsByName(env);
    if (HasFatalFailure() || IsSkipped())
        return;
    SaveConfig([this] { ClickCheckBox("Post-Contest Entry Mode"); });
    if (HasFatalFailure())
        return;
    ClickLoggedContact(1);
    PressInFrame("Edit  QSO");
    ASSERT_FALSE(WaitForWindow("Edit  QSO").empty()) << "the edit dialog did not open";
    ClickCheckBox("Re-Sequence Sent Serial Nos");
    PressInDialog("Save QSO");
    std::string question;
    ASSERT_TRUE(testutil::waitFor(testutil::PatienceMs, [&question] {
        const std::string verify = WindowNamed("Save Verification.");
        if (!verify.empty() && ActiveWindow() == verify)
            AnswerQuestion(verify, "Return");
        question = WindowNamed("Resequence of Sent Numbers");
        return !question.empty() && ActiveWindow() == question;
    })) << "no re-sequence question; in front: " << NameOf(ActiveWindow());
    // The program waits for the answer: the log's syncs made so far are
    // counted, and the second one the re-sequence makes fails.
    const long made = std::strtol(testutil::readFile(at + ".count").c_str(), nullptr, 10);
    testutil::writeFile(at, std::to_string(made + 2));
    ASSERT_TRUE(AnswerQuestion(question, "alt+y")) << "the question lost the keyboard";

    EXPECT_EQ(NextErrorBox(), "Tesk Error!!") << "the first box is not the program's";
    const std::vector<std::string> texts = TextsHolding("The sent numbers cannot be written");
    ASSERT_EQ(texts.size(), 1u) << "no box says the sent numbers cannot be written";
    EXPECT_NE(texts[0].find("(Input/output error)"), std::string::npos) << texts[0];
    EXPECT_NE(texts[0].find("taken back"), std::string::npos) << texts[0];
    Key("Return");
    // Every box of the step comes before the dialog closes.
    EXPECT_TRUE(WaitGone("Edit  QSO")) << "the edit dialog stayed open; in front: " << NameOf(ActiveWindow());
    EXPECT_TRUE(WindowNamed("CODEBASE ERROR").empty()) << "a box of the table library";
    EXPECT_TRUE(WindowNamed("Tesk Error!!").empty()) << "a second box";
    CloseProgram();

    EXPECT_EQ(Sent(LogPath()), before) << "the log was left renumbered in part";
    EXPECT_EQ(Sent(MirrorPath()), before);
    EXPECT_EQ(RestartFindsLogAndMirrorAlike().size(), 30u);
    EXPECT_EQ(Sent(LogPath()), before);
}

class PutBackOnAFailingDisk : public SyncFailsUnder<ProgramWithControls> {
protected:
    // Whether the box answered is gone and no other of the program's error
    // boxes stands. The answered box hands the keyboard to the frame before
    // it leaves the screen, and its window is destroyed only when the
    // program is next idle, which on a loaded machine may come after the
    // frame is in front: it is waited for. A second box stays until it is
    // answered, so the wait ends false.
    static bool AnsweredBoxGoneAndNoOther() { return WaitGone("Tesk Error!!"); }
};

// A contact the log holds deleted and the backup log live, put back at the
// start (Yes to "QSO Recall", typed) while every sync of the log fails.
// Fault guarded against: five boxes of the table library came before the
// program's, which said the contact could not be put back whatever the log
// held. Now one box, the program's, names the error and says what the log
// holds; the next start on a sound disk asks again only when the log does
// not hold it.
TEST_F(PutBackOnAFailingDisk, AnsweredYesItIsToldInOneBox)
{
    if (!testutil::haveProgram("dbus-daemon"))
        GTEST_SKIP() << "needs dbus-daemon (scripts/install-deps.sh)";
    ASSERT_TRUE(a11y::SharedBus().up()) << "the test's session bus did not start";
    if (!a11y::Available())
        GTEST_SKIP() << "needs the accessibility library libatspi (scripts/install-deps.sh)";
    logdbtest::MakeLogIn(contest, 3, 1001, true, "RUN");
    DeleteSecondInLogOnly(contest);
    if (HasFatalFailure())
        return;
    std::vector<std::string> env = a11y::SharedBus().programEnv();
    for (const std::string& e : SyncsFailOf("Dazizi.DBF"))
        env.push_back(e);
    program = Start(env);
    std::string box;
    ASSERT_TRUE(testutil::waitFor(testutil::PatienceMs, [&box] {
        box = WindowNamed("QSO Recall");
        return !box.empty() && ActiveWindow() == box;
    })) << "no \"QSO Recall\" question in front";
    Activate(box);
    ASSERT_TRUE(AnswerQuestion(box, "alt+y")) << "the question lost the keyboard";

    EXPECT_EQ(NextErrorBox(), "Tesk Error!!") << "the first box is not the program's";
    std::vector<std::string> texts = TextsHolding("into the contest log");
    ASSERT_EQ(texts.size(), 1u) << "no box tells the put-back";
    const std::string text = texts[0];
    EXPECT_NE(text.find("Input/output error"), std::string::npos) << text;
    EXPECT_NE(text.find("Dazizi.DBF"), std::string::npos) << text;
    Key("Return");
    ASSERT_TRUE(testutil::waitFor(testutil::PatienceMs, [this] {
        const std::string frame = frameWindow();
        return !frame.empty() && ActiveWindow() == frame;
    })) << "the frame did not come to the front; in front: " << NameOf(ActiveWindow());
    EXPECT_TRUE(WindowNamed("CODEBASE ERROR").empty()) << "a box of the table library";
    EXPECT_TRUE(AnsweredBoxGoneAndNoOther()) << "a second box";
    CloseProgram();

    const bool held = LogContacts() == 3;
    EXPECT_EQ(text.find("are put back into the contest log") != std::string::npos, held) << text;
    EXPECT_EQ(text.find("cannot all be put back") != std::string::npos, !held) << text;
    if (held) {
        EXPECT_EQ(RestartFindsLogAndMirrorAlike().size(), 3u);
    } else {
        // Asked again (and answered No by the message log): nothing else said.
        const std::string said = dir.path() + "/restart.messages";
        StartWithTheLogOpen({"TESK_MESSAGE_LOG=" + said});
        if (HasFatalFailure())
            return;
        CloseProgram();
        const std::vector<std::string> lines = MessageLines(said);
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0].rfind("[QSO Recall]", 0), 0u) << lines[0];
    }
}

// As above, with the put-back's own sync sound and the sync of the
// rescoring that follows it failing. Fault guarded against: two boxes of
// the table library ("Cannot sync the table: fsync: Input/output error",
// then the same "in an earlier sync of the file") and no word of the
// program's. Now one box, the program's, says the contacts are put back and
// on the disk and that the scores cannot be put there, with the reason; the
// contacts typed next are saved (the log is opened afresh).
TEST_F(PutBackOnAFailingDisk, TheRescoringAfterItFailingIsToldInOneBox)
{
    if (!testutil::haveProgram("dbus-daemon"))
        GTEST_SKIP() << "needs dbus-daemon (scripts/install-deps.sh)";
    ASSERT_TRUE(a11y::SharedBus().up()) << "the test's session bus did not start";
    if (!a11y::Available())
        GTEST_SKIP() << "needs the accessibility library libatspi (scripts/install-deps.sh)";
    logdbtest::MakeLogIn(contest, 3, 1001, true, "RUN");
    DeleteSecondInLogOnly(contest);
    if (HasFatalFailure())
        return;
    const std::string at = dir.path() + "/failsync.at";
    std::vector<std::string> env = a11y::SharedBus().programEnv();
    for (const std::string& e : SyncsFailOf("Dazizi.DBF"))
        env.push_back(e);
    env.push_back("TESK_FAILSYNC_AT=" + at);
    program = Start(env);
    std::string box;
    ASSERT_TRUE(testutil::waitFor(testutil::PatienceMs, [&box] {
        box = WindowNamed("QSO Recall");
        return !box.empty() && ActiveWindow() == box;
    })) << "no \"QSO Recall\" question in front";
    // The program waits for the answer: the put-back makes the next two
    // syncs of the log, and the rescoring after it the one after those,
    // which fails.
    const long made = std::strtol(testutil::readFile(at + ".count").c_str(), nullptr, 10);
    testutil::writeFile(at, std::to_string(made + 3));
    Activate(box);
    ASSERT_TRUE(AnswerQuestion(box, "alt+y")) << "the question lost the keyboard";

    EXPECT_EQ(NextErrorBox(), "Tesk Error!!") << "the first box is not the program's";
    const std::vector<std::string> texts = TextsHolding("scores worked out again");
    ASSERT_EQ(texts.size(), 1u) << "no box tells the rescoring: "
                                << (TextsHolding("log").empty() ? std::string() : TextsHolding("log")[0]);
    EXPECT_NE(texts[0].find("are put back into the contest log"), std::string::npos) << texts[0];
    EXPECT_NE(texts[0].find("(Input/output error)"), std::string::npos) << texts[0];
    EXPECT_EQ(texts[0].find("earlier sync"), std::string::npos) << texts[0];
    Key("Return");
    ASSERT_TRUE(testutil::waitFor(testutil::PatienceMs, [this] {
        const std::string frame = frameWindow();
        return !frame.empty() && ActiveWindow() == frame;
    })) << "the frame did not come to the front; in front: " << NameOf(ActiveWindow());
    EXPECT_TRUE(WindowNamed("CODEBASE ERROR").empty()) << "a box of the table library";
    EXPECT_TRUE(AnsweredBoxGoneAndNoOther()) << "a second box";
    EXPECT_EQ(LogContacts(), 3u) << "the put-back itself failed";
    Type("VK3ABC 59012\n", 30);
    EXPECT_TRUE(testutil::waitFor(testutil::PatienceMs, [this] { return LogContacts() == 4; }))
        << "the contact typed next was not saved";
    EXPECT_TRUE(WindowNamed("Tesk Error!!").empty()) << "a box at the save";
    CloseProgram();
    EXPECT_EQ(RestartFindsLogAndMirrorAlike().size(), 4u);
}

}  // namespace
