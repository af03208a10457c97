// The frame of the built program after its own contest folder could not be
// opened again: another process took the log while the configuration
// dialog showed another folder, and the dialog was cancelled.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include "../store/logdb_testkit.h"
#include "support/programcontrols.h"
#include "support/programlog.h"

namespace {

using namespace programrun;

class TakenLog : public WithContestLog<ProgramWithControls> {};

}  // namespace

// Regression: a first copy whose own folder was taken by another (a copy
// that held its log when the dialog was cancelled) said once that the log
// was in use and kept its frame with no log open: the contact typed next was
// swallowed (the call field kept its first two keys) and the one after was
// stored with those keys in front of its call. A frame whose log could not
// be opened again refuses each entry with the reason and keeps it as typed;
// once the other lets the log go, the same entry is stored as typed.
TEST_F(TakenLog, AFrameWhoseLogIsTakenRefusesEntriesAndKeepsThem)
{
    logdbtest::MakeLogIn(contest, 3, 1001, true, "RUN");
    const std::string other = dir.path() + "/other";
    testutil::run("mkdir -p '" + other + "'");
    logdbtest::MakeLogIn(other, 26, 5001, true, "OTH");
    ASSERT_TRUE(rdconfig::Write(wxString::FromUTF8(other.c_str()), rdconfig::Record()));
    const std::string messages = dir.path() + "/first.messages";
    StartWithControlsByName({"TESK_MESSAGE_LOG=" + messages});
    if (IsSkipped() || HasFatalFailure())
        return;
    OpenFolderChooser();
    ASSERT_FALSE(HasFatalFailure());
    ChooseFolder(other);
    ASSERT_TRUE(WaitGone("Select Contest Folder")) << "the chooser stayed";
    ASSERT_FALSE(WaitForWindow("Contest Configuration").empty()) << "the dialog did not come back for the folder";

    // Another process has the first copy's log open exclusively meanwhile.
    const int taken = ::open(LogPath().c_str(), O_RDWR);
    ASSERT_GE(taken, 0);
    ASSERT_EQ(::flock(taken, LOCK_EX | LOCK_NB), 0);
    PressInDialog("Cancel");
    ASSERT_TRUE(WaitGone("Contest Configuration"));
    ASSERT_TRUE(testutil::waitFor(testutil::PatienceMs, [this] { return ActiveWindow() == frameWindow(); }));
    const auto inUse = [&messages] {
        size_t n = 0;
        for (const std::string& line : MessageLines(messages))
            n += line.find("is in use by another copy of Tesk") != std::string::npos;
        return n;
    };
    ASSERT_TRUE(testutil::waitFor(testutil::PatienceMs, [&] { return inUse() == 1; })) << testutil::readFile(messages);

    // Each key looks at the log again and says nothing; the Return refuses
    // the contact with the reason.
    Type("VK3ABC 59012\n", 30);
    EXPECT_TRUE(testutil::waitFor(testutil::PatienceMs, [&] { return inUse() == 2; })) << testutil::readFile(messages);
    EXPECT_EQ(MessageLines(messages).size(), 2u) << testutil::readFile(messages);
    EXPECT_EQ(LogContacts(), 3u);

    // The other lets the log go: the entry kept is stored as typed.
    ::close(taken);
    Key("Return");
    EXPECT_TRUE(testutil::waitFor(testutil::PatienceMs, [this] { return LogContacts() == 4; })) << "the entry kept was not stored";
    Type("VK4XYZ 59013\n", 30);
    EXPECT_TRUE(testutil::waitFor(testutil::PatienceMs, [this] { return LogContacts() == 5; })) << "the next contact was not stored";
    CloseProgram();
    const std::vector<std::string> live = logdbtest::LiveRecords(logdbtest::ReadDbf(LogPath()));
    ASSERT_EQ(live.size(), 5u);
    EXPECT_NE(live[3].find("VK3ABC      "), std::string::npos) << live[3];
    EXPECT_NE(live[3].find("012"), std::string::npos) << live[3];
    EXPECT_NE(live[4].find("VK4XYZ      "), std::string::npos) << live[4];
    EXPECT_EQ(MirrorContacts(), 5u);
    EXPECT_EQ(MessageLines(messages).size(), 2u) << testutil::readFile(messages);
}
