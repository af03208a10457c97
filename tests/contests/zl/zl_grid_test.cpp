// The NZART Memorial and Jock White grids computed without drawing, on logs
// typed through the saves: the verdict on a typed call is the save's, with its
// warning, and the listing, branch aid and totals follow the log.
#include <gtest/gtest.h>

#include "contests/zl/jw_grid.h"
#include "contests/zl/me_grid.h"
#include "contests/zl/zl_testkit.h"

namespace {

using zltest::Typed;

class ZLGridTest : public zltest::ZLLogTest {
protected:
    void SaveME(const Typed& t)
    {
        SaveInput in;
        in.entry = Entry(t);
        in.folder = folder();
        in.setup.serial = serial++;
        ASSERT_TRUE(::SaveME(in).Stored());
    }
    void SaveJW(const Typed& t)
    {
        SaveInput in;
        in.entry = Entry(t);
        in.entry.rcvd += "/23";
        in.setup.nzBranch = 5;
        in.folder = folder();
        in.setup.serial = serial++;
        ASSERT_TRUE(::SaveJW(in).Stored());
    }
    long serial = 1;
};

TEST_F(ZLGridTest, MEVerdictsAndWarnings)
{
    SaveME({"ZL3AA", "CW ", "09:10:00"});
    SaveME({"ZL1BB", "CW ", "09:20:00"});
    struct Case {
        const char *call, *mode;
        bool ownInZL;
        int verdict;
        const char* warning;
        int entryCode;
    } cases[] = {
        {"ZL1BB", "SSB", true, -2, "INVALID: Consecutive contact!", EntryCodeWarning},
        {"ZL3AA", "CW ", true, 1, "", EntryCodeRepeat},
        {"ZL3AA", "SSB", true, 0, "New MULTIPLIER", RDModeEntryCode("SSB")},
        {"ZL3CC", "CW ", true, 0, "", RDModeEntryCode("CW ")},
        {"VK2AB", "CW ", false, -1, "INVALID:Only NZ stations are allowed!", EntryCodeWarning},
        {"ZL9ZZ", "CW ", true, 0, "WARNING: Own callsign!", EntryCodeWarning},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.call) + " " + c.mode);
        MEGridInput in;
        in.folder = folder();
        in.mode = c.mode;
        in.band = " 80 m ";
        in.qsoDate = "20260613";
        in.qsoTime = "09:30:00";
        in.call = c.call;
        in.ownCall = "ZL9ZZ";
        in.ownInZL = c.ownInZL;
        const MEGridResult r = ComputeMEGrid(in);
        EXPECT_EQ(r.verdict, c.verdict);
        EXPECT_EQ(r.warning, c.warning);
        EXPECT_EQ(r.entryCode, c.entryCode);
    }
    // No call typed: both contacts of the hour, the score.
    MEGridInput in;
    in.folder = folder();
    in.mode = "CW ";
    in.qsoDate = "20260613";
    in.qsoTime = "10:01:00";
    const MEGridResult r = ComputeMEGrid(in);
    ASSERT_EQ(r.cells.size(), 1u);   // the next hour lists only the last valid contact
    EXPECT_EQ(r.cells[0].call, "ZL1BB");
    EXPECT_EQ(r.contacts, 2);
    EXPECT_EQ(r.points, 4);
    EXPECT_EQ(r.mults, 2);
    EXPECT_EQ(MEScoreText(r.points, r.mults), "          Score:\n             8");
}

// The branch aid under the received field reads the branch as the save
// does: a number that is no branch shows the save's error, where it showed
// "Branch: (Unknown)".
TEST_F(ZLGridTest, JWBranchAidShowsTheInvalidBranchError)
{
    struct Case {
        const char *call, *rcvd, *text;
    } cases[] = {
        {"ZL1AA", "599016/7", "ERR: Invalid Branch Number!"},
        {"ZL1AA", "599016/90", "ERR: Invalid Branch Number!"},
        {"ZL1AA", "599016/2X", "ERR: Invalid Branch Number!"},
        {"ZL1AA", "599016/0", ""},   // branch 0 is accepted and has no name
        {"ZL1AA", "599016/", ""},
        {"ZL1AA", "599016", ""},
        {"VK2AB", "599016/7", ""},   // the aid is for New Zealand calls
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.call) + " " + c.rcvd);
        JWGridInput in;
        in.folder = folder();
        in.mode = "CW ";
        in.band = " 80 m ";
        in.qsoDate = "20260613";
        in.qsoTime = "14:00:00";
        in.call = c.call;
        in.rcvd = c.rcvd;
        in.setup.ownInZL = true;
        EXPECT_EQ(ComputeJWGrid(in).branchText, c.text);
    }
    JWGridInput in;
    in.folder = folder();
    in.mode = "CW ";
    in.band = " 80 m ";
    in.qsoDate = "20260613";
    in.qsoTime = "14:00:00";
    in.call = "ZL1AA";
    in.rcvd = "599016/23";
    in.setup.ownInZL = true;
    EXPECT_EQ(ComputeJWGrid(in).branchText, "Branch: " + GetBranchName(23));
}

TEST_F(ZLGridTest, JWVerdictsWarningsAndBranchAid)
{
    SaveJW({"ZL1AA", "CW ", "13:58:00"});
    struct Case {
        const char *call, *mode, *time, *rcvd;
        bool ownInZL;
        int verdict;
        const char *warning, *branch;
    } cases[] = {
        {"ZL1AA", "CW ", "14:01:00", "", true, -1, "INVALID: Five minute rule broken!", ""},
        {"ZL1AA", "CW ", "14:03:00", "599012/23", true, 0, "", "Branch: "},
        {"ZL1AA", "CW ", "13:59:00", "", true, 1, "", ""},
        {"W1AW", "CW ", "14:30:00", "", true, -1, "INVALID:Only NZ, and South Pacific are allowed!", ""},
        {"VK2AB", "CW ", "14:30:00", "", false, -1, "INVALID:Only NZ stations are allowed!", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.call) + " " + c.time);
        JWGridInput in;
        in.folder = folder();
        in.mode = c.mode;
        in.band = " 80 m ";
        in.qsoDate = "20260613";
        in.qsoTime = c.time;
        in.call = c.call;
        in.rcvd = c.rcvd;
        in.setup.ownInZL = c.ownInZL;
        const JWGridResult r = ComputeJWGrid(in);
        EXPECT_EQ(r.verdict, c.verdict);
        EXPECT_EQ(r.warning, c.warning);
        EXPECT_TRUE(r.branchText.StartsWith(c.branch)) << r.branchText;
        if (*c.branch) {
            EXPECT_EQ(r.branchText, "Branch: " + GetBranchName(23));
        }
    }
    JWGridInput in;
    in.folder = folder();
    in.band = " 80 m ";
    in.mode = "CW ";
    in.qsoDate = "20260613";
    in.qsoTime = "14:02:00";
    const JWGridResult r = ComputeJWGrid(in);
    EXPECT_EQ(r.cells.size(), 1u);   // 13:58 is within the last five minutes
    EXPECT_EQ(r.bands[0].qso, 1);
    EXPECT_EQ(r.bands[0].points, 5);
    EXPECT_EQ(r.bands[0].mults, 1);
    EXPECT_EQ(r.bands[1].qso, 0);
}

}  // namespace
