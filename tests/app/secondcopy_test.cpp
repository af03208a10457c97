// A second copy of the built program started from another home folder over
// the contest folder a first copy has open (two home folders, one contest
// folder on a shared disk).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <sys/stat.h>

#include "../store/logdb_testkit.h"
#include "support/programcontrols.h"
#include "support/programlog.h"

namespace {

using namespace programrun;

class SecondCopy : public WithContestLog<ProgramWithControls> {
protected:
    // Starts a second copy from a home folder of its own over `folder` and
    // checks that it says, once, that the log is in use by another copy,
    // and ends.
    void SecondCopyIsTurnedAway(const std::string& folder)
    {
        const std::string home2 = dir.path() + "/home2", run2 = dir.path() + "/run2";
        testutil::run("mkdir -p '" + home2 + "' '" + run2 + "'");
        int rc = 0;
        testutil::run("bash '" + testutil::sourceDir() + "/scripts/prepare-home.sh' '" +
                          std::string(TESK_BINARY_DIR) + "' '" + run2 + "' >/dev/null 2>&1",
                      &rc);
        ASSERT_EQ(rc, 0) << "prepare-home.sh";
        testutil::writeFile(home2 + "/.Tesk3", "[Config]\ndbPath=" + folder + "\n");
        const std::string messages = dir.path() + "/second.messages";
        testutil::Child second({Program()},
                               {"HOME=" + home2, "NO_AT_BRIDGE=1", "GTK_A11Y=none",
                                "DBUS_SESSION_BUS_ADDRESS=disabled:", "TESK_MESSAGE_LOG=" + messages},
                               run2, dir.path() + "/second.out");
        int status = 0;
        const bool ended = second.waitExit(testutil::PatienceMs, &status);
        EXPECT_TRUE(ended) << "the second copy went on with the contest\n" << StillRunningReport(second.pid());

        const std::vector<std::string> said = MessageLines(messages);
        ASSERT_EQ(said.size(), 1u) << testutil::readFile(messages);
        EXPECT_NE(said[0].find("is in use by another copy of Tesk"), std::string::npos) << said[0];
        EXPECT_NE(said[0].find(folder), std::string::npos) << said[0];
    }
};

}  // namespace

// Regression: the second copy showed the table library's "The table is in
// use (exclusive access refused)" and "Unknown database revision! Aborting!"
// three times over, then a main window with no contacts and serial 1 whose
// every key raised the boxes again. It now says once, in the program's
// words, that another copy has the contest log, and ends; the first copy
// goes on logging into its log.
TEST_F(SecondCopy, SaysTheLogIsInUseAndEndsLeavingTheFirstCopyLogging)
{
    logdbtest::MakeLogIn(contest, 20, 1001, true, "RUN");
    ASSERT_EQ(LogContacts(), 20u);
    StartProgram();
    SecondCopyIsTurnedAway(contest);

    // The first copy has its log as it was and logs on.
    Activate(frameWindow());
    Type("VK3ABC 59012\n", 30);
    EXPECT_TRUE(testutil::waitFor(testutil::PatienceMs, [this] { return LogContacts() == 21; }))
        << "the first copy did not log";
    CloseProgram();
    EXPECT_EQ(LogContacts(), 21u);
}

// Regression: a first copy that could make no lock file in the folder (here
// "TeskLog.Loc" is a folder) guards its log by the tables alone, and the
// second copy was let through to the table library's refusal: "The table is
// in use (exclusive access refused)", "Unknown database revision! Aborting!",
// then a main window with QSOs 0 over the log of 26 contacts, in which a
// contact typed was lost. The log another copy has open is in use whatever
// guards it: the second copy says so once and ends, and the first logs on.
TEST_F(SecondCopy, ALogGuardedWithoutItsLockFileIsInUseAllTheSame)
{
    logdbtest::MakeLogIn(contest, 26, 1001, true, "RUN");
    ASSERT_EQ(::mkdir((contest + "/TeskLog.Loc").c_str(), 0755), 0);
    StartProgram();
    SecondCopyIsTurnedAway(contest);

    Activate(frameWindow());
    Type("VK3ABC 59012\n", 30);
    EXPECT_TRUE(testutil::waitFor(testutil::PatienceMs, [this] { return LogContacts() == 27; }))
        << "the first copy did not log";
    CloseProgram();
    EXPECT_EQ(LogContacts(), 27u);
    EXPECT_EQ(MirrorContacts(), 27u);
}

// Regression: the first copy's configuration dialog has chosen another
// contest folder (its log open to show its configuration) and not saved it
// yet, so the folder's lock file is not that copy's: a second copy started
// over that folder met the table library's refusal and "Unknown database
// revision! Aborting!", as above. It is now told the log is in use and ends;
// the first copy, its dialog cancelled, logs on in its own folder, and the
// other log is as it was.
TEST_F(SecondCopy, AFolderAnotherCopysDialogHasChosenIsInUse)
{
    logdbtest::MakeLogIn(contest, 3, 1001, true, "RUN");
    const std::string other = dir.path() + "/other";
    testutil::run("mkdir -p '" + other + "'");
    logdbtest::MakeLogIn(other, 26, 5001, true, "OTH");
    ASSERT_TRUE(rdconfig::Write(wxString::FromUTF8(other.c_str()), rdconfig::Record()));
    StartWithControlsByName();
    if (IsSkipped() || HasFatalFailure())
        return;
    OpenFolderChooser();
    ASSERT_FALSE(HasFatalFailure());
    ChooseFolder(other);
    ASSERT_TRUE(WaitGone("Select Contest Folder")) << "the chooser stayed";
    ASSERT_FALSE(WaitForWindow("Contest Configuration").empty()) << "the dialog did not come back for the folder";

    SecondCopyIsTurnedAway(other);

    PressInDialog("Cancel");
    ASSERT_TRUE(WaitGone("Contest Configuration"));
    ASSERT_TRUE(testutil::waitFor(testutil::PatienceMs, [this] { return ActiveWindow() == frameWindow(); }));
    Type("VK3ABC 59012\n", 30);
    EXPECT_TRUE(testutil::waitFor(testutil::PatienceMs, [this] { return LogContacts() == 4; }))
        << "the first copy did not log";
    CloseProgram();
    EXPECT_EQ(LogContacts(), 4u);
    EXPECT_EQ(logdbtest::LiveRecords(logdbtest::ReadDbf(other + "/Dazizi.DBF")).size(), 26u);
}

// Regression: a first copy that could make no lock file in its folder (here
// "TeskLog.Loc" is a folder) held it only by its log and backup log, and let
// them go when its configuration dialog opened another folder's log to show
// it: a second copy started over the first copy's folder then opened it with
// no word, and the first copy, its dialog cancelled, met that copy's hold,
// said the log was in use and kept a frame with no log, which swallowed the
// next contact and stored the one after with the first one's keys in front.
// The folder stays the first copy's until its dialog's choice is saved: the
// second copy is turned away, and the first logs on in its own folder.
TEST_F(SecondCopy, AFolderWithoutALockFileStaysHeldWhileTheDialogShowsAnother)
{
    logdbtest::MakeLogIn(contest, 3, 1001, true, "RUN");
    ASSERT_EQ(::mkdir((contest + "/TeskLog.Loc").c_str(), 0755), 0);
    const std::string other = dir.path() + "/other";
    testutil::run("mkdir -p '" + other + "'");
    logdbtest::MakeLogIn(other, 26, 5001, true, "OTH");
    ASSERT_TRUE(rdconfig::Write(wxString::FromUTF8(other.c_str()), rdconfig::Record()));
    StartWithControlsByName();
    if (IsSkipped() || HasFatalFailure())
        return;
    OpenFolderChooser();
    ASSERT_FALSE(HasFatalFailure());
    ChooseFolder(other);
    ASSERT_TRUE(WaitGone("Select Contest Folder")) << "the chooser stayed";
    ASSERT_FALSE(WaitForWindow("Contest Configuration").empty()) << "the dialog did not come back for the folder";

    SecondCopyIsTurnedAway(contest);

    PressInDialog("Cancel");
    ASSERT_TRUE(WaitGone("Contest Configuration"));
    ASSERT_TRUE(testutil::waitFor(testutil::PatienceMs, [this] { return ActiveWindow() == frameWindow(); }))
        << "the frame is not in front after the dialog: " << NameOf(ActiveWindow());
    Type("VK3ABC 59012\n", 30);
    EXPECT_TRUE(testutil::waitFor(testutil::PatienceMs, [this] { return LogContacts() == 4; })) << "the first copy did not log";
    Type("VK4XYZ 59013\n", 30);
    EXPECT_TRUE(testutil::waitFor(testutil::PatienceMs, [this] { return LogContacts() == 5; })) << "the first copy did not log";
    CloseProgram();
    const std::vector<std::string> live = logdbtest::LiveRecords(logdbtest::ReadDbf(LogPath()));
    ASSERT_EQ(live.size(), 5u);
    EXPECT_NE(live[3].find("VK3ABC "), std::string::npos) << live[3];
    EXPECT_NE(live[4].find("VK4XYZ "), std::string::npos) << live[4];
    EXPECT_EQ(MirrorContacts(), 5u);
    EXPECT_EQ(logdbtest::LiveRecords(logdbtest::ReadDbf(other + "/Dazizi.DBF")).size(), 26u);
}
