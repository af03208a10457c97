// The configuration dialog's "Select/New Folder" in the built program: the
// folder chooser driven with real keys, what the program says read from its
// message file (TESK_MESSAGE_LOG), what it stores from the log.
#include <gtest/gtest.h>

#include <string>

#include <unistd.h>

#include "support/programcontrols.h"
#include "support/programlog.h"

namespace {

using namespace programrun;

class FolderChoice : public WithContestLog<ProgramWithControls> {
protected:
    std::string MessageFile() const { return dir.path() + "/messages.log"; }
    std::string Messages() const { return testutil::readFile(MessageFile()); }
};

}  // namespace

// Regression: the chooser opens in the contest folder the program has open,
// and that folder chosen again (Enter at once, its path typed, or a link to
// it) met the program's own hold on its log: the table library's "The table
// is in use (exclusive access refused)", then "...unknown, probably later,
// revision level... Please upgrade..." under "Tesk Contest Log Start Error!",
// and the choice was dropped. It is now taken as the folder it is: the
// dialog comes back for it with nothing said, and the program logs on into
// the same log.
TEST_F(FolderChoice, TheOpenFolderChosenAgainIsTakenAsItIs)
{
    logdbtest::MakeLogIn(contest, 26, 1001, true, "RUN");
    const std::string link = dir.path() + "/link";
    ASSERT_EQ(::symlink(contest.c_str(), link.c_str()), 0);
    StartWithControlsByName({"TESK_MESSAGE_LOG=" + MessageFile()});
    if (IsSkipped() || HasFatalFailure())
        return;

    size_t logged = 26;
    for (const std::string& typed : {std::string(), contest, link}) {
        SCOPED_TRACE(typed.empty() ? std::string("Enter at once") : "typed " + typed);
        OpenFolderChooser();
        if (HasFatalFailure())
            break;
        ChooseFolder(typed);
        ASSERT_TRUE(WaitGone("Select Contest Folder")) << "the chooser stayed";
        ASSERT_FALSE(WaitForWindow("Contest Configuration").empty()) << "the configuration dialog did not come back";
        PressInDialog("Save Config");
        ASSERT_TRUE(WaitGone("Contest Configuration")) << "the configuration was not saved";
        EXPECT_EQ(Messages(), "") << "the folder chosen again was refused";
        ASSERT_TRUE(testutil::waitFor(testutil::PatienceMs, [this] { return ActiveWindow() == frameWindow(); }));
        Type("VK3ABC 59012\n", 30);
        ++logged;
        EXPECT_TRUE(testutil::waitFor(testutil::PatienceMs, [&] { return LogContacts() == logged; }))
            << "the program did not log on into its log";
    }
    CloseProgram();
    EXPECT_EQ(LogContacts(), logged);
    EXPECT_EQ(MirrorContacts(), logged);
}

// Regression: the folder chooser closed by Esc and the configuration dialog
// by a second Esc typed at once: the second Esc reached neither (the
// chooser handed nothing on as it ended), the configuration dialog stayed,
// and the next contact typed for the entry pressed its focused "Select/New
// Folder" (the Space) and was typed into the chooser that opened again. Both
// close, and the contact is logged.
TEST_F(FolderChoice, TwoEscsAtOnceCloseTheChooserAndTheConfigurationAndTheContactIsLogged)
{
    StartWithControlsByName();
    if (IsSkipped() || HasFatalFailure())
        return;
    OpenFolderChooser();
    if (HasFatalFailure())
        return;
    testutil::run("xdotool key --delay 12 Escape Escape type --delay 12 --args 1 'VK3ABC 59012' key --delay 12 Return");
    EXPECT_TRUE(WaitGone("Contest Configuration")) << "the configuration dialog stayed";
    EXPECT_TRUE(testutil::waitFor(testutil::PatienceMs, [this] { return LogContacts() == 1; }))
        << "the contact typed next was not logged; in front: " << NameOf(ActiveWindow());
    EXPECT_TRUE(WindowNamed("Select Contest Folder").empty()) << "the chooser opened again";
    CloseProgram();
}
