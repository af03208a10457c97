// VK Shires contacts-per-hour statistics from a saved log: the filtered
// points carried over empty hours, the whole-log score, and contacts that do
// not count left out.
#include <gtest/gtest.h>

#include "contests/vk/vs_stats.h"
#include "vs_testkit.h"

using namespace vstest;

namespace {

class VSStatsTest : public VSLogTest {};

TEST_F(VSStatsTest, PointsCarriedAndScore)
{
    // 12 December 2026 is a Saturday.
    ASSERT_TRUE(Save({"VK3ABC", " 40 m ", "CW ", "MB3", "08:10:00"}).Stored());   // a mark
    ASSERT_TRUE(Save({"VK3XYZ", " 40 m ", "CW ", "MB3", "10:05:00"}).Stored());   // no mark
    ASSERT_TRUE(Save({"VK3XYZ", " 40 m ", "CW ", "MB3", "10:06:00"}).Stored());   // "D": left out
    ASSERT_TRUE(Save({"G3ABC", " 20 m ", "CW ", "59914", "11:00:00"}).Stored());  // another band
    ASSERT_TRUE(Save({"VK2ABC", " 20 m ", "SSB", "SY2", "01:00:00", "20261213"}).Stored());   // Sunday
    const RDHourly all = CollectVSHourly(DbPath, "All");
    EXPECT_EQ(6, all.actFirst);
    EXPECT_EQ(30, all.actLast);
    EXPECT_EQ(1, all.slots[8].nQso);
    EXPECT_EQ(1, all.slots[8].nMult);
    EXPECT_EQ(1, all.slots[8].points);
    EXPECT_EQ(1, all.slots[9].points);    // carried
    EXPECT_EQ(1, all.slots[10].nQso);     // the repeat is not counted
    EXPECT_EQ(2, all.slots[10].points);   // 1 mark x 2 contacts
    EXPECT_EQ(6, all.slots[11].points);   // 2 marks x 3 contacts
    EXPECT_EQ(12, all.slots[25].score);   // 3 marks x 4 contacts
    EXPECT_EQ(1, all.slots[25].nQso);
    const RDHourly forty = CollectVSHourly(DbPath, " 40 m ");
    EXPECT_EQ(0, forty.slots[11].nQso);
    EXPECT_EQ(2, forty.slots[11].points);   // carried: 40 m only
    EXPECT_EQ(6, forty.slots[11].score);    // the score counts every band
}

}  // namespace
