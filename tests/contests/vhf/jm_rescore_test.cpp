// The rescoring pass's John Moyle row on a log stored by the saves: the
// configuration's entrant values reach the rules, an unchanged log keeps every
// byte, and a changed location rescores the points.
#include <gtest/gtest.h>

#include "config/confg.h"
#include "contests/vhf/jm_testkit.h"
#include "edit/scandups.h"

namespace {

using jmtest::JMLogTest;
using jmtest::Typed;

TEST_F(JMLogTest, ScanDupsRowRescoresWithTheConfiguration)
{
    CurCnfgRec.ownInVK = 0;
    CurCnfgRec.stnLocn = 0;
    setup.ownInVK = false;
    setup.stnLocn = 0;
    for (const Typed& t : {Typed{"VK3ABC", "  2 m ", "SSB", "01:10:00", nullptr, "120"},
                           Typed{"VK3ABC", "  2 m ", "SSB", "02:10:00", nullptr, "120"},
                           Typed{"W1AW", " 20 m ", "CW ", "02:20:00"}})
        ASSERT_TRUE(Save(t).Stored());
    const std::string log = Bytes("DAZIZI.DBF"), mdx = Bytes("DAZIZI.MDX");
    OpenLogDB(folder(), "test");
    ScanDups(IndexOf(ContestCode::JM), -1);
    CloseLogDB();
    EXPECT_EQ(Bytes("DAZIZI.DBF"), log);
    EXPECT_EQ(Bytes("DAZIZI.MDX"), mdx);

    CurCnfgRec.stnLocn = 1;   // the station turns out to have been portable
    OpenLogDB(folder(), "test");
    ScanDups(IndexOf(ContestCode::JM), -1);
    CloseLogDB();
    const std::vector<ContactRecord> l = Log();
    ASSERT_EQ(l.size(), 3u);
    EXPECT_EQ(TrimRight(l[0].Points).Trim(false), "12");   // 2 + the 100 km bonus 10
    EXPECT_EQ(l[1].Status, "D");
    EXPECT_EQ(l[2].Status, "I");
}

}  // namespace
