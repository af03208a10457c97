// Files of the contest folder that the start finds there and cannot read, in
// the built program: the contest log on a drive whose reads fail, and a
// configuration file the program's user may not read. Both through the
// failing-disk preload; what the program says is read from its message file
// (TESK_MESSAGE_LOG), what it stores from the folder's files.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "support/programcontrols.h"
#include "support/programlog.h"

namespace {

using namespace programrun;

class StartReads : public WithContestLog<ProgramWithControls> {
protected:
    void SetUp() override
    {
        WithContestLog<ProgramWithControls>::SetUp();
        failing = dir.path() + "/failing";
    }
    std::string MessageFile() const { return dir.path() + "/messages.log"; }
    std::string Messages() const { return testutil::readFile(MessageFile()); }
    // Waits until the message file holds `part`; false when it did not come.
    bool WaitForMessage(const std::string& part) const
    {
        return testutil::waitFor(testutil::PatienceMs,
                                 [&] { return Messages().find(part) != std::string::npos; });
    }
    // Names in the contest folder that hold "kept" (files moved aside).
    std::string KeptAside() const { return testutil::output("ls '" + contest + "' | grep kept"); }

    // While the file `failing` exists the preload makes the failure.
    std::string failing;
};

}  // namespace

// Regression: reads of the log failing with EIO at the start (a failing
// drive) were taken for a log of a later revision: the box "... unknown,
// probably later, revision level ... Please upgrade to a later version" and
// the program ended. Now the start goes on: one notice names the log and
// the system's reason and says the file is left as it is; the log stays
// closed (the contact typed is refused and kept in the entry), and the
// first try once the drive reads again stores it. Nothing of the log is
// moved or written meanwhile.
TEST_F(StartReads, ALogThatCannotBeReadIsToldAndStoresOnceItCanBe)
{
    logdbtest::MakeLogIn(contest, 3, 1001, true, "RUN");
    const std::string before = testutil::readFile(LogPath());
    testutil::writeFile(failing, "");
    StartWithControlsByName({"TESK_MESSAGE_LOG=" + MessageFile(), std::string("LD_PRELOAD=") + TESK_FAILSYNC_LIBRARY,
                             "TESK_FAILREAD_NAME=/Dazizi.DBF", "TESK_FAILREAD_SWITCH=" + failing});
    if (IsSkipped() || HasFatalFailure())
        return;
    ASSERT_TRUE(WaitForMessage("cannot be read (Input/output error)")) << Messages();
    const std::vector<std::string> said = MessageLines(MessageFile());
    ASSERT_EQ(said.size(), 1u) << Messages();
    EXPECT_NE(said[0].find(LogPath()), std::string::npos) << said[0];
    EXPECT_NE(said[0].find("left as it is"), std::string::npos) << said[0];
    EXPECT_EQ(said[0].find("revision"), std::string::npos) << said[0];

    Type("VK3ABC 59012", 30);
    Key("Return");
    EXPECT_TRUE(testutil::waitFor(testutil::PatienceMs, [this] {
        for (const a11y::Control& c : a11y::ControlsOf(program->pid()))
            if (c.role == "label" && c.showing &&
                c.name.find("ERR: QSO not saved - the log cannot be read: Dazizi.DBF: Input/output error") !=
                    std::string::npos)
                return true;
        return false;
    })) << "no error line";
    EXPECT_EQ(testutil::readFile(LogPath()), before) << "the unreadable log was written";
    EXPECT_EQ(KeptAside(), "");

    std::remove(failing.c_str());
    Key("Return");
    EXPECT_TRUE(testutil::waitFor(testutil::PatienceMs, [this] { return LogContacts() == 4; }))
        << "the contact kept in the entry was not stored once the log could be read";
    CloseProgram();
    EXPECT_EQ(MessageLines(MessageFile()).size(), 1u) << Messages();
    const auto log = logdbtest::LiveRecords(logdbtest::ReadDbf(LogPath()));
    ASSERT_EQ(log.size(), 4u);
    EXPECT_EQ(log[3].substr(44, 12), "VK3ABC      ");
    EXPECT_EQ(log[3].substr(81, 3), "012");
}

// Regression: a configuration file the program's user may not read was
// taken for none: the configuration dialog opened on "(Select Contest)" with
// no word, and a cancel went on into the contest with a fresh record, which
// the close wrote over the operator's file once it could be written. Now the
// start names the file and the reason, the dialog opens, and a cancel ends
// the start saying why, with the file as it was, also when the file could
// be written again meanwhile.
TEST_F(StartReads, AConfigurationThatCannotBeReadIsToldAndNotWrittenOver)
{
    const std::string cfg = contest + "/Dazizi.CFG";
    const std::string before = testutil::readFile(cfg);
    ASSERT_FALSE(before.empty());
    testutil::writeFile(failing, "");
    if (!testutil::haveProgram("dbus-daemon"))
        GTEST_SKIP() << "needs dbus-daemon (scripts/install-deps.sh)";
    // The bus first: the accessibility library connects once, to the bus
    // named when it starts.
    ASSERT_TRUE(a11y::SharedBus().up()) << "the test's session bus did not start";
    if (!a11y::Available())
        GTEST_SKIP() << "needs the accessibility library libatspi (scripts/install-deps.sh)";
    std::vector<std::string> env = a11y::SharedBus().programEnv();
    for (const std::string& e :
         {"TESK_MESSAGE_LOG=" + MessageFile(), std::string("LD_PRELOAD=") + TESK_FAILSYNC_LIBRARY,
          std::string("TESK_FAILOPEN_NAME=/Dazizi.CFG"), std::string("TESK_FAILOPEN_READS=1"),
          "TESK_FAILOPEN_SWITCH=" + failing})
        env.push_back(e);
    program = Start(env);
    ASSERT_TRUE(WaitForMessage("cannot be read")) << "nothing said of the configuration\n" << Messages();
    {
        const std::vector<std::string> said = MessageLines(MessageFile());
        ASSERT_EQ(said.size(), 1u) << Messages();
        EXPECT_EQ(said[0].rfind("[Tesk Contest Log Start Error!] ", 0), 0u) << said[0];
        EXPECT_NE(said[0].find(cfg), std::string::npos) << said[0];
        EXPECT_NE(said[0].find("(Permission denied)"), std::string::npos) << said[0];
    }
    ASSERT_FALSE(WaitForWindow("Contest Configuration").empty()) << "the configuration dialog did not open";
    // The operator makes the file readable again while the dialog shows a new configuration.
    std::remove(failing.c_str());
    PressInDialog("Cancel");
    int status = 0;
    ASSERT_TRUE(program->waitExit(testutil::PatienceMs, &status)) << "the start went on\n" << Messages();
    const std::vector<std::string> said = MessageLines(MessageFile());
    ASSERT_EQ(said.size(), 2u) << Messages();
    EXPECT_NE(said[1].find("Cannot start -- the configuration file"), std::string::npos) << said[1];
    EXPECT_NE(said[1].find("(Permission denied)"), std::string::npos) << said[1];
    EXPECT_EQ(testutil::readFile(cfg), before) << "the configuration file was written over";
}

// Regression: the program remembered one configuration file it could not
// read. With the start's own file unreadable and the folder chooser pointed
// at a second folder whose file could not be read either, the read of the
// second forgot the first: a cancel went on into the contest with a fresh
// record, and the close wrote it over the first folder's file once that
// could be written. Now every file found unreadable stays known as such: the
// cancel ends the start naming the start's file and its reason, and neither
// file is written over.
TEST_F(StartReads, TwoConfigurationsThatCannotBeReadAreBothLeftAsTheyAre)
{
    const std::string cfgA = contest + "/Dazizi.CFG";
    const std::string other = dir.path() + "/other";
    testutil::run("mkdir -p '" + other + "'");
    ASSERT_TRUE(rdconfig::Write(wxString::FromUTF8(other.c_str()), rdconfig::Record()));
    const std::string cfgB = other + "/Dazizi.CFG";
    const std::string beforeA = testutil::readFile(cfgA), beforeB = testutil::readFile(cfgB);
    ASSERT_FALSE(beforeA.empty());
    ASSERT_FALSE(beforeB.empty());
    testutil::writeFile(failing, "");
    if (!testutil::haveProgram("dbus-daemon"))
        GTEST_SKIP() << "needs dbus-daemon (scripts/install-deps.sh)";
    ASSERT_TRUE(a11y::SharedBus().up()) << "the test's session bus did not start";
    if (!a11y::Available())
        GTEST_SKIP() << "needs the accessibility library libatspi (scripts/install-deps.sh)";
    // Every file of that name refuses this user, for reading and writing;
    // the start stops at the configuration dialog, before the frame.
    std::vector<std::string> env = a11y::SharedBus().programEnv();
    for (const std::string& e :
         {"TESK_MESSAGE_LOG=" + MessageFile(), std::string("LD_PRELOAD=") + TESK_FAILSYNC_LIBRARY,
          std::string("TESK_FAILOPEN_NAME=/Dazizi.CFG"), std::string("TESK_FAILOPEN_READS=1"),
          "TESK_FAILOPEN_SWITCH=" + failing})
        env.push_back(e);
    program = Start(env);
    ASSERT_TRUE(WaitForMessage(cfgA)) << "nothing said of the start's configuration\n" << Messages();
    ASSERT_FALSE(WaitForWindow("Contest Configuration").empty()) << "the configuration dialog did not open";
    PressInDialog("Select/New Folder");
    ASSERT_FALSE(WaitForWindow("Select Contest Folder").empty()) << "the folder chooser did not open";
    ChooseFolder(other);
    ASSERT_TRUE(WaitForMessage(cfgB)) << "nothing said of the chosen folder's configuration\n" << Messages();
    ASSERT_FALSE(WaitForWindow("Contest Configuration").empty()) << "the configuration dialog did not come back";
    // Both files become readable and writable again before the cancel.
    std::remove(failing.c_str());
    PressInDialog("Cancel");
    int status = 0;
    const bool ended = program->waitExit(testutil::PatienceMs, &status);
    if (!ended)   // the start went on: its close is what writes a record back
        CloseAndWait(*program, WindowNamed("Contest:"));
    EXPECT_TRUE(ended) << "the start went on with a fresh record\n" << Messages();
    EXPECT_EQ(testutil::readFile(cfgA), beforeA) << "the start's configuration file was written over";
    EXPECT_EQ(testutil::readFile(cfgB), beforeB) << "the chosen folder's configuration file was written over";
    const std::vector<std::string> said = MessageLines(MessageFile());
    ASSERT_EQ(said.size(), 3u) << Messages();
    EXPECT_NE(said[2].find("Cannot start -- the configuration file\\n" + cfgA), std::string::npos) << said[2];
    EXPECT_NE(said[2].find("(Permission denied)"), std::string::npos) << said[2];
}
