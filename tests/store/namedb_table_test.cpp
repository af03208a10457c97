// The names table: rebuild from the two name lists, contest-specific records,
// and the information text with distance and bearing.
#include <cstring>
#include <filesystem>

#include <gtest/gtest.h>

#include "namedb_testkit.h"
#include "store/cdist.h"
#include "store/globls.h"
#include "store/namedb.h"
#include "store/msgsink.h"
#include "store/reftable.h"
#include "support/iofaults.h"

namespace fs = std::filesystem;

namespace {

TEST_F(NameDbTest, LooksUpTheBaseCallForTheCurrentContest)
{
    NameDB names(false);
    ASSERT_TRUE(names.IsReady());
    EXPECT_EQ("Alan\n Melbourne", names.GetInfo("VK3ABC/P"));
    EXPECT_EQ("Alan\n Melbourne", names.GetInfo("vk3abc"));
    ContestIndex = 2;   // Remembrance Day: its own record comes first
    EXPECT_EQ("Alan RD\n Bendigo", names.GetInfo("VK3ABC"));
    ContestIndex = 9;
    EXPECT_EQ("Alan\n Melbourne", names.GetInfo("VK3ABC"));

    EXPECT_EQ("New name\n New town", names.GetInfo("VK4NEW"));   // the user's list wins
    EXPECT_EQ("", names.GetInfo("VK7AFT"));
    EXPECT_EQ("", names.GetInfo("VK9ZZZ"));
    EXPECT_EQ("", names.GetInfo(""));
    EXPECT_EQ("QF22pe", StoredLocator("VK3ABC"));
    EXPECT_EQ("QF22pe67", StoredLocator("VK2XYZ"));   // the position decides the locator
    EXPECT_TRUE(errors_.empty());
}

// A line whose call holds a NUL byte (a damaged list) is a station of its own:
// it neither overwrites the station whose call begins like it nor is taken
// for it. Before, the NUL cut the looked-up key short and the line
// overwrote VK2XYZ's name and town.
TEST_F(NameDbTest, CallWithANulByteOverwritesNoOtherStation)
{
    write("nameUser.txt", std::string("BEGIN NAME DATA.\nVK2") + '\0' + "Q:Intruder:Nowhere:::\nEND NAME DATA.\n");
    NameDB names(true);
    ASSERT_TRUE(names.IsReady());
    EXPECT_EQ("Zoe\n Sydney", names.GetInfo("VK2XYZ"));
    EXPECT_EQ("", names.GetInfo("VK2"));
}

TEST_F(NameDbTest, InformationTextWithDistanceAndBearing)
{
    home_ = "QF22pe";
    NameDB names(false);
    wxString info = "unchanged";
    EXPECT_EQ(691, names.GetDistInfo("VK5FAR", &info));
    EXPECT_EQ("VK5FAR\n    Far\n    Away\n\nDistance:    691 Km\n  Bearing:    52 deg", info);

    EXPECT_EQ(0, names.GetDistInfo("VK6NOL", &info));
    EXPECT_EQ("VK6NOL\n    No locator\n    Perth", info);

    info = "unchanged";
    EXPECT_EQ(0, names.GetDistInfo("VK9ZZZ", &info));
    EXPECT_EQ("unchanged", info);

    home_.clear();   // no home locator: no distance
    EXPECT_EQ(0, names.GetDistInfo("VK5FAR", &info));
    EXPECT_EQ("VK5FAR\n    Far\n    Away", info);
}

TEST_F(NameDbTest, FreshnessRule)
{
    auto past = fs::file_time_type::clock::now() - std::chrono::seconds(100);
    fs::last_write_time(file("nameTesk.txt"), past);
    fs::last_write_time(file("nameUser.txt"), past);
    { NameDB build(false); }
    std::string dbf = file4::findIgnoreCase(file("namedb.dbf"));
    ASSERT_FALSE(dbf.empty());
    fs::last_write_time(dbf, past + std::chrono::seconds(50));

    write("nameUser.txt", "BEGIN NAME DATA.\nVK4NEW:Newer name::::\nEND NAME DATA.\n");
    fs::last_write_time(file("nameUser.txt"), past + std::chrono::seconds(60));
    EXPECT_EQ("New name\n New town", NameDB(false).GetInfo("VK4NEW"));
    NameDB checked(true);
    EXPECT_EQ("Newer name", checked.GetInfo("VK4NEW"));
    EXPECT_EQ("Alan\n Melbourne", checked.GetInfo("VK3ABC"));   // both lists again

    // No table and no source: nothing is found.
    reftable::RemoveTable("namedb");
    fs::remove(file("nameTesk.txt"));
    fs::remove(file("nameUser.txt"));
    NameDB none(true);
    EXPECT_FALSE(none.IsReady());
    EXPECT_EQ("", none.GetInfo("VK3ABC"));
}

TEST_F(NameDbTest, SourceWithoutBeginLineAddsNothing)
{
    write("nameTesk.txt", "VK3ABC:Alan::::\nEND NAME DATA.\n");
    fs::remove(file("nameUser.txt"));
    NameDB names(false);
    EXPECT_TRUE(names.IsReady());
    EXPECT_EQ("", names.GetInfo("VK3ABC"));
}

// A names table that cannot be made (a home folder this user may not write)
// or filled (a disk that fills at any step of the building) is said once, in
// the program's words, naming the file and the system's reason; the part
// made is not left to pass for the table at the next look-up or start, and
// the look-ups find no names. Before, the table library's "CODEBASE ERROR"
// came at every look-up (every key of a call typed), and a table cut short
// by a failed write was used from then on.
TEST_F(NameDbTest, ATableThatCannotBeMadeIsSaidOnceAndLeftOut)
{
    int calls = 0;
    {
        testutil::FaultPlan count;
        count.pathPart = "namedb";
        testutil::IoFaults faults(count);
        NameDB names(true);
        ASSERT_TRUE(names.IsReady());
        calls = faults.calls();
    }
    std::vector<testutil::FaultPlan> plans;
    testutil::FaultPlan refused;
    refused.failAt = 1;
    refused.error = EACCES;
    refused.persistent = true;
    plans.push_back(refused);
    for (int n = 1; n <= calls; ++n) {
        testutil::FaultPlan full;
        full.failAt = n;
        full.error = ENOSPC;
        full.persistent = true;
        full.extendingOnly = true;
        plans.push_back(full);
    }
    int fired = 0;
    for (testutil::FaultPlan& plan : plans) {
        SCOPED_TRACE(testutil::Describe(plan));
        ResetTestProcess();
        fs::remove(file("namedb.DBF"));
        fs::remove(file("namedb.MDX"));
        errors_.clear();
        plan.pathPart = "namedb";
        MessageCapture said(wxOK);
        {
            testutil::IoFaults faults(plan);
            for (int lookUp = 0; lookUp < 3; ++lookUp) {
                NameDB names(lookUp == 0);
                EXPECT_EQ(names.IsReady(), !faults.fired());
                EXPECT_EQ(names.GetInfo("VK3ABC"), faults.fired() ? "" : "Alan\n Melbourne");
            }
            if (!faults.fired()) {
                EXPECT_TRUE(said.shown.empty());
                continue;
            }
        }
        ++fired;
        EXPECT_TRUE(errors_.empty()) << errors_.reports()[0].message;
        ASSERT_EQ(said.shown.size(), 1u);
        const wxString text = said.shown[0].text;
        const std::string reason = std::strerror(plan.error);
        EXPECT_TRUE(text.StartsWith("The names table\n\n    " + wxString::FromUTF8(file("namedb.").c_str()))) << text;
        EXPECT_TRUE(text.Contains("\n\ncannot be made in the program's folder: " + reason + ".\n\n")) << text;
        EXPECT_TRUE(file4::findIgnoreCase(file("namedb.dbf")).empty()) << "a part of the table was left";
        // The next run makes it where it can.
        ResetTestProcess();
        NameDB names(false);
        EXPECT_TRUE(names.IsReady());
        EXPECT_EQ("Alan\n Melbourne", names.GetInfo("VK3ABC"));
    }
    EXPECT_GT(fired, 2);
}

}  // namespace
