// Starts over a log whose index is missing or was left stale by another
// program: the frame is on the screen with the keyboard while the log is
// indexed, what the operator types meanwhile reaches the entry fields once
// the contest is set up, and the notice of the repair leaves the set-up whole.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "store/logdb.h"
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
    // A contest whose set-up opens the log (for the serial to send).
    CnfgRec rec = rdconfig::ForContest(ContestCode::ME, "ZL2XYZ", "Open Phone & CW", " 80 m ", "CW ");
    rec.ownInZL = 1;
    ASSERT_TRUE(rdconfig::Write(wxString::FromUTF8(contest.c_str()), rec));
    contestName = "NZART Memorial";
    const int contacts = 100000;
    logdbtest::MakeLogIn(contest, contacts, 1001, true, "RUN");
    if (HasFatalFailure())
        return;
    ASSERT_EQ(std::remove((contest + "/Dazizi.MDX").c_str()), 0);

    program = Start();
    // The frame is on the screen with the keyboard before the index is built.
    std::string frame;
    ASSERT_TRUE(testutil::waitFor(testutil::PatienceMs, [&] {
        frame = WindowNamed("Tesk Contest Log");
        return !frame.empty() && ActiveWindow() == frame && FocusWindow() == frame;
    })) << "the frame did not get the keyboard\n"
        << StillRunningReport(program->pid());
    // The log is indexed by copying it, record by record, into a new log
    // with a new index, whose header counts its records only once the copy
    // is whole. The frame gets the keyboard a moment before the copy
    // begins: the keys are typed once it has begun, so that they are typed
    // while the log is indexed, not before.
    const std::string log = contest + "/Dazizi.DBF";
    ASSERT_TRUE(testutil::waitFor(testutil::PatienceMs, [&] {
        const long n = RecordsIn(log);
        return n >= 0 && n < contacts;
    })) << "the log was not being indexed while the frame had the keyboard (" << RecordsIn(log) << " contacts)";
    Type("ZL1ZAB 599001", 0);
    Key("Return");
    // A log not yet whole was being indexed when the keys were typed.
    const long logWhenTyped = RecordsIn(log);
    EXPECT_TRUE(testutil::waitFor(testutil::PatienceMs, [&] { return RecordsIn(log) == contacts + 1; }))
        << "the contact typed during the start was not logged (" << RecordsIn(log) << " contacts)";
    CloseProgram();
    EXPECT_LT(logWhenTyped, contacts)
        << "the log was indexed before the keys were typed (or it is indexed too fast here to tell)";
    const std::vector<std::string> live = logdbtest::LiveRecords(logdbtest::ReadDbf(log));
    ASSERT_EQ(live.size(), size_t(contacts) + 1);
    EXPECT_NE(live.back().find("ZL1ZAB"), std::string::npos) << live.back();
}

// Regression: the notice of an index rebuilt at the start waited for its
// answer while the frame's idle pass refreshed the grid, which opened and
// closed the log under the set-up's half-done open. The open then failed
// ("CODEBASE ERROR: The table is in use") and the contest started with its
// log closed: the first serial sent was 001 whatever the log held. Nothing
// but the clock runs while the set-up is under way or a message waits.
TEST_F(StartIndexing, TheNoticeOfARepairedIndexLeavesTheSetUpWhole)
{
    CnfgRec rec = rdconfig::ForContest(ContestCode::ME, "ZL2XYZ", "Open Phone & CW", " 80 m ", "CW ");
    rec.ownInZL = 1;
    ASSERT_TRUE(rdconfig::Write(wxString::FromUTF8(contest.c_str()), rec));
    contestName = "NZART Memorial";
    const int contacts = 12;   // each sent serial 001
    logdbtest::MakeLogIn(contest, contacts, 1001, true, "RUN");
    if (HasFatalFailure())
        return;
    // Another program changes a call in place (the call field begins 44
    // bytes into a record): the index no longer fits the log.
    const std::string log = contest + "/Dazizi.DBF";
    std::string bytes = testutil::readFile(log);
    const logdbtest::DbfImage img = logdbtest::ParseDbf(bytes);
    ASSERT_TRUE(img.ok);
    bytes.replace(size_t(img.headerLen) + 4 * size_t(img.recLen) + 44, 12, "ZL9NEWCALL  ");
    testutil::writeFile(log, bytes);

    program = Start();
    std::string notice;
    ASSERT_TRUE(testutil::waitFor(testutil::PatienceMs, [&] {
        notice = WindowNamed("^Tesk Contest Log$");
        return !notice.empty() && ActiveWindow() == notice;
    })) << "no notice of the rebuilt index\n" << StillRunningReport(program->pid());
    Key("Return");
    EXPECT_TRUE(testutil::waitFor(testutil::PatienceMs, [this] {
        const std::string frame = frameWindow();
        return !frame.empty() && ActiveWindow() == frame && FocusWindow() == frame;
    })) << "the frame did not get the keyboard after the notice; in front: " << NameOf(ActiveWindow());
    EXPECT_TRUE(WindowNamed("CODEBASE ERROR").empty()) << "the log could not be opened after its repair";
    Type("ZL1ZAB 599001", 0);
    Key("Return");
    EXPECT_TRUE(testutil::waitFor(testutil::PatienceMs, [&] { return RecordsIn(log) == contacts + 1; }))
        << "the contact was not logged";
    CloseProgram();

    LogDbFolder.clear();
    OpenLogDB(wxString::FromUTF8(contest.c_str()), "test");
    ASSERT_NE(LogTable, nullptr);
    ASSERT_EQ(d4go(LogTable, contacts + 1), r4success);
    EXPECT_EQ(std::string(FldCallSign.ptr(), 6), "ZL1ZAB");
    EXPECT_EQ(FldNmbSent.getLong(), 2) << "the serial did not follow the log";
    CloseAllTables();
    LogDbFolder.clear();
}

}  // namespace
