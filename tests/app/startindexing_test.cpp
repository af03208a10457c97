// A start over a large log whose index is missing: the frame is on the
// screen with the keyboard while the log is indexed, and what the operator
// types meanwhile reaches the entry fields once the contest is set up.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "store/logdb_testkit.h"
#include "support/programrun.h"

namespace {

using namespace programrun;

class StartIndexing : public ProgramRun {
protected:
    // The record count in a table's header, read without the records.
    static long RecordsIn(const std::string& path)
    {
        std::ifstream in(path, std::ios::binary);
        unsigned char head[8] = {};
        if (!in.read(reinterpret_cast<char*>(head), sizeof head))
            return -1;
        return long(head[4]) | long(head[5]) << 8 | long(head[6]) << 16 | long(head[7]) << 24;
    }
};

// Regression: a log of many contacts copied without its index was indexed
// inside the making of the main window, before the window was shown: for
// seconds the screen held no window of the program, and keys typed then
// reached none. The frame is now shown, and handed the keyboard, before the
// contest is set up; the keys wait, in order, for the set-up's call field.
TEST_F(StartIndexing, KeysTypedWhileTheLogIsIndexedReachTheCallField)
{
    const int contacts = 100000;
    logdbtest::MakeLogIn(contest, contacts, 1001, true, "RUN");
    if (HasFatalFailure())
        return;
    ASSERT_EQ(std::remove((contest + "/Dazizi.MDX").c_str()), 0);

    program = Start();
    // Before its set-up the frame bears the program's title alone; the set-up
    // gives it the contest's caption.
    std::string frame;
    ASSERT_TRUE(testutil::waitFor(20000, [&] {
        frame = WindowNamed("^Tesk Contest Log");
        return !frame.empty() && ActiveWindow() == frame && FocusWindow() == frame;
    })) << "the frame was not on the screen with the keyboard while the log was indexed\n"
        << StillRunningReport(program->pid());
    Type("VK3TAA 59100", 0);
    Key("Return");
    const bool typedDuringSetUp = NameOf(frame).rfind("Tesk Contest Log", 0) == 0;

    const std::string log = contest + "/Dazizi.DBF";
    EXPECT_TRUE(testutil::waitFor(30000, [&] { return RecordsIn(log) == contacts + 1; }))
        << "the contact typed during the start was not logged (" << RecordsIn(log) << " contacts)";
    EXPECT_TRUE(typedDuringSetUp) << "the set-up ended before the keys were typed: the log is indexed too fast "
                                     "here to show the fault";
    CloseProgram();
    const std::vector<std::string> live = logdbtest::LiveRecords(logdbtest::ReadDbf(log));
    ASSERT_EQ(live.size(), size_t(contacts) + 1);
    EXPECT_NE(live.back().find("VK3TAA"), std::string::npos) << live.back();
}

}  // namespace
