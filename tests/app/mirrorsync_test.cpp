// The backup mirror's sync failing under the built program: a library loaded
// into it (support/preload/failsync.cpp) fails every sync of TeskBck.DBF, as
// a failing disk does, while the contest log syncs as usual. Each step the
// log takes (a save, a re-log, an edit, a deletion) is saved and said so in
// one box in the program's words; the next start, on a sound disk, says
// nothing and finds the log and the mirror alike.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../store/logdb_testkit.h"
#include "support/programcontrols.h"
#include "support/programlog.h"

namespace {

using namespace programrun;

// The program's environment that fails the mirror's syncs.
std::vector<std::string> MirrorSyncsFail()
{
    return {std::string("LD_PRELOAD=") + TESK_FAILSYNC_LIBRARY, "TESK_FAILSYNC_NAME=TeskBck.DBF"};
}

template <class Run>
class MirrorSyncFailsIn : public WithContestLog<Run> {
protected:
    std::vector<std::string> Live(const std::string& path) const
    {
        return logdbtest::LiveRecords(logdbtest::ReadDbf(path));
    }

    // A start on a sound disk: it says nothing (no question, no repair told)
    // and the log and the mirror hold the same contacts; their live records.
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
        EXPECT_EQ(Live(this->MirrorPath()), log) << "the log and the mirror differ";
        return log;
    }
};

class MirrorSyncFailsInTheFrame : public MirrorSyncFailsIn<ProgramRun> {};
class MirrorSyncFailsInTheEditDialog : public MirrorSyncFailsIn<ProgramWithControls> {
protected:
    // After a press in the edit dialog: answers the dialog's time-order
    // question (Yes) and the deletion's (Yes) until another box is in front;
    // its name ("" when none came).
    static std::string NextBox()
    {
        return BoxAfterQuestions({"Save Verification.", "QSO Delete"}, {"Tesk Error!!", "CODEBASE ERROR"}).name;
    }

    // The texts the program shows (the labels of its windows) that hold `part`.
    std::vector<std::string> TextsHolding(const std::string& part)
    {
        std::vector<std::string> out;
        for (const a11y::Control& c : a11y::ControlsOf(program->pid()))
            if (c.role == "label" && c.name.find(part) != std::string::npos)
                out.push_back(c.name);
        return out;
    }

    // The box in front is the program's one box of a step stored in the log
    // whose mirror could not be put on the disk; Return closes it.
    void ExpectOneStoredBox(const char* stored)
    {
        EXPECT_EQ(NextBox(), "Tesk Error!!") << "the first box is not the program's";
        const std::vector<std::string> texts = TextsHolding(stored);
        ASSERT_EQ(texts.size(), 1u) << "no box says \"" << stored << "\"";
        EXPECT_NE(texts[0].find("Input/output error"), std::string::npos) << texts[0];
        EXPECT_NE(texts[0].find("TeskBck.DBF"), std::string::npos) << texts[0];
        Key("Return");
    }
};

}  // namespace

// Log QSO, Recall Last (F2) and the corrected contact's re-log (Enter), then
// another contact, typed as real keys. Fault guarded against: each save showed three boxes,
// two of the table library's ("Cannot sync the table: fsync: Input/output
// error", then the same "in an earlier sync of the file") and the program's
// "cannot be written", though the contact was in log and mirror alike.
TEST_F(MirrorSyncFailsInTheFrame, EachSaveIsToldInOneBox)
{
    logdbtest::MakeLogIn(contest, 3, 1001, true, "RUN");
    const std::string said = dir.path() + "/failing.messages";
    std::vector<std::string> env = MirrorSyncsFail();
    env.push_back("TESK_MESSAGE_LOG=" + said);
    StartProgram(env);
    if (HasFatalFailure())
        return;
    Type("VK3ABC 59012\n", 30);
    ASSERT_TRUE(testutil::waitFor(testutil::PatienceMs, [this] { return LogContacts() == 4 && MirrorContacts() == 4; }));
    Key("F2");
    ASSERT_TRUE(testutil::waitFor(testutil::PatienceMs, [this] { return LogContacts() == 3; })) << "Recall Last did not run";
    Key("BackSpace");   // the correction: VK3ABD
    Type("D", 30);
    Key("Return Return");   // from the call field to the received one, and the save
    ASSERT_TRUE(testutil::waitFor(testutil::PatienceMs, [this] { return LogContacts() == 4; })) << "the re-log did not run";
    // The entry was cleared: the next contact is typed into empty fields.
    Type("VK4XYZ 59013\n", 30);
    ASSERT_TRUE(testutil::waitFor(testutil::PatienceMs, [this] { return LogContacts() == 5 && MirrorContacts() == 5; }));
    CloseProgram();

    const std::vector<std::string> lines = MessageLines(said);
    EXPECT_EQ(lines.size(), 3u) << "a box for each of the three saves";
    for (const std::string& line : lines) {
        EXPECT_EQ(line.rfind("[Tesk Error!!] The contact is saved in the contest log", 0), 0u) << line;
        EXPECT_NE(line.find("Input/output error"), std::string::npos) << line;
    }

    const std::vector<std::string> live = RestartFindsLogAndMirrorAlike();
    ASSERT_EQ(live.size(), 5u);
    EXPECT_EQ(live[3].substr(44, 12), "VK3ABD      ");
    EXPECT_EQ(live[4].substr(44, 12), "VK4XYZ      ");
    EXPECT_EQ(live[4].substr(81, 6), "013   ");
}

// A deletion and an edit's save in the edit dialog, with clicks and keys as
// the operator gives them. Fault guarded against: the table library's two
// boxes came first; the edit, stored in the log, counted as not saved and
// its dialog stayed open.
TEST_F(MirrorSyncFailsInTheEditDialog, ADeletionAndAnEditCloseTheDialogWithOneBoxEach)
{
    StartWithControlsByName();
    if (HasFatalFailure() || IsSkipped())
        return;
    LogThirtyContacts();
    if (HasFatalFailure())
        return;
    CloseProgram();

    StartWithControlsByName(MirrorSyncsFail());
    if (HasFatalFailure())
        return;
    // The deletion first: the edit then takes the contact that comes into
    // its place, which stays.
    ClickLoggedContact(1);
    PressInFrame("Edit  QSO");
    ASSERT_FALSE(WaitForWindow("Edit  QSO").empty()) << "the edit dialog did not open";
    PressInDialog("Delete");
    ExpectOneStoredBox("The deletion is stored in the contest log");
    EXPECT_TRUE(WaitGone("Edit  QSO")) << "the edit dialog stayed open";
    EXPECT_TRUE(testutil::waitFor(testutil::PatienceMs, [this] { return LogContacts() == 29; }));

    ClickLoggedContact(1);
    PressInFrame("Edit  QSO");
    ASSERT_FALSE(WaitForWindow("Edit  QSO").empty()) << "the edit dialog did not open";
    Key("Tab Tab Tab Tab");   // to the name, its text selected
    Type("BOB", 30);
    Key("alt+s");
    ExpectOneStoredBox("The edited contact is saved in the contest log");
    EXPECT_TRUE(WaitGone("Edit  QSO")) << "the edit dialog stayed open";
    CloseProgram();

    const std::vector<std::string> live = RestartFindsLogAndMirrorAlike();
    EXPECT_EQ(live.size(), 29u);
    int named = 0;
    for (const std::string& r : live)
        named += r.substr(150, 3) == "BOB" ? 1 : 0;
    EXPECT_EQ(named, 1) << "the edited contact";
}
