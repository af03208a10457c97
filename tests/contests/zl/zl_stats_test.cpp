// The NZART Memorial and Jock White statistics through their modules'
// collector slots, on logs stored by the saves: Saturday and Sunday slots,
// only valid contacts on the six HF bands counted while every valid contact
// raises the score, and a contact whose hour is not 0-23 left out.
#include <gtest/gtest.h>

#include "contests/zl/jw.h"
#include "contests/zl/jw_rules.h"
#include "contests/zl/me.h"
#include "contests/zl/me_rules.h"
#include "contests/zl/zl_testkit.h"
#include "views/cphgraph_rules.h"

namespace {

using zltest::Typed;

class ZLStatsTest : public zltest::ZLLogTest {};

TEST_F(ZLStatsTest, NZARTSlotsThroughTheModule)
{
    InstallMEModule();
    const char* sat = "20260613";
    const char* sun = "20260614";
    long serial = 1;
    for (const Typed& t : {Typed{"ZL1AA", "CW ", "08:10:00", sat},     // 2 points, ZL1 CW
                           Typed{"ZL2BB", "SSB", "08:20:00", sat},     // 1 point, ZL2 SSB
                           Typed{"ZL2BB", "SSB", "08:30:00", sat},     // consecutive: not counted
                           Typed{"ZL4DD", "CW ", "30:10:00", sat},     // no such hour
                           Typed{"ZL3CC", "CW ", "09:00:00", sun},     // 2 points, ZL3 CW
                           Typed{"ZL5EE", "CW ", "09:30:00", sun, "  2 m "}}) {   // off 80 m: invalid
        SaveInput in;
        in.entry = Entry(t);
        in.folder = folder();
        in.setup.serial = serial++;
        ASSERT_TRUE(SaveME(in).Stored());
    }
    struct Case {
        const char* band;
        int slot, nQso, nMult, points, score;
    } cases[] = {
        {"All", 8, 2, 2, 2 * 3, 2 * 3},
        {"All", 33, 1, 1, 3 * 5, 3 * 5},   // the 2 m contact counts nowhere
        {"All", 30, 0, 0, 0, 0},
        {"All", 6, 0, 0, 0, 0},
        {" 80 m ", 33, 1, 1, 3 * 5, 3 * 5},
        {"  2 m ", 33, 0, 0, 0, 3 * 5},
        {" 40 m ", 8, 0, 0, 0, 2 * 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.band) + " slot " + std::to_string(c.slot));
        const CPHData d = CollectCPH(ContestCode::ME, folder(), c.band);
        EXPECT_EQ(d.slots[c.slot].nQso, c.nQso);
        EXPECT_EQ(d.slots[c.slot].nMult, c.nMult);
        EXPECT_EQ(d.slots[c.slot].points, c.points);
        EXPECT_EQ(d.slots[c.slot].score, c.score);
    }
    const CPHData d = CollectCPH(ContestCode::ME, folder(), "All");
    EXPECT_EQ(d.actFirst, 8);
    EXPECT_EQ(d.act2First, 11);
    EXPECT_EQ(d.act2Last, 32);
    EXPECT_EQ(d.actLast, 35);
    EXPECT_EQ(LogTable, nullptr);   // the collector closes the log
}

TEST_F(ZLStatsTest, JockWhiteSharesTheWAROCollector)
{
    InstallJWModule();
    long serial = 1;
    for (const Typed& t : {Typed{"ZL1AA", "CW ", "14:02:00", "20260613", " 80 m ", "599012/23"},
                           Typed{"VK2AB", "SSB", "14:40:00"}}) {
        SaveInput in;
        in.entry = Entry(t);
        in.setup.nzBranch = 5;
        in.folder = folder();
        in.setup.serial = serial++;
        ASSERT_TRUE(SaveJW(in).Stored());
    }
    const CPHData d = CollectCPH(ContestCode::JW, folder(), "All");
    EXPECT_EQ(d.slots[14].nQso, 2);
    EXPECT_EQ(d.slots[14].nMult, 1);
    EXPECT_EQ(d.slots[14].points, 1 * (5 + 10));
    EXPECT_EQ(d.slots[14].score, 1 * (5 + 10));
    EXPECT_EQ(d.actFirst, 2);
    EXPECT_EQ(d.act2First, 11);
    EXPECT_EQ(d.act2Last, 17);
    EXPECT_EQ(d.actLast, 26);
}

}  // namespace
