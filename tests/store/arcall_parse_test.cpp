// The call-sign parser: splitting into base call, operating prefix and
// designators, the derived prefix, and the area questions of the contest rules.
#include <gtest/gtest.h>

#include "refdata_testkit.h"
#include "store/arcall.h"

namespace {

// The parser consults the DXCC table for calls of the form A/B; these tests
// run in an empty home folder, where there is none.
class ArCallTest : public HomeFolderTest {};

struct SplitCase {
    const char* call;
    const char* plain;
    const char* base;
    const char* portPref;
    bool mobile;
    bool qrp;
    const char* prefix;
};

TEST_F(ArCallTest, SplitsDesignatorsAndPortablePrefixes)
{
    const SplitCase cases[] = {
        {"VK3ABC", "VK3ABC", "VK3ABC", "", false, false, "VK3"},
        {"vk3abc  ", "VK3ABC", "VK3ABC", "", false, false, "VK3"},
        {"VK3ABC/P", "VK3ABC", "VK3ABC", "VK3", false, false, "VK3"},
        {"VK3ABC/M", "VK3ABC", "VK3ABC", "VK3", true, false, "VK3"},
        {"VK3ABC/Q", "VK3ABC", "VK3ABC", "", false, true, "VK3"},
        {"VK3ABC/QRP", "VK3ABC", "VK3ABC", "", false, true, "VK3"},
        {"VK3ABC/PQ", "VK3ABC", "VK3ABC", "VK3", false, true, "VK3"},
        {"VK3ABC/QP", "VK3ABC", "VK3ABC", "VK3", false, true, "VK3"},
        {"VK3ABC/MQ", "VK3ABC", "VK3ABC", "VK3", true, true, "VK3"},
        {"VK3ABC/QM", "VK3ABC", "VK3ABC", "VK3", true, true, "VK3"},
        {"VK3ABC/MM", "VK3ABC", "VK3ABC", "", true, false, "VK3"},
        {"K1ABC/AM", "K1ABC", "K1ABC", "", true, false, "K1"},
        // one character after the slash is dropped, also an empty one
        {"VK3ABC/7", "VK3ABC", "VK3ABC", "", false, false, "VK3"},
        {"VK3ABC/", "VK3ABC", "VK3ABC", "", false, false, "VK3"},
        // prefix before the call: ZL1 is no call, so it is the prefix
        {"ZL1/VK3ABC", "ZL1/VK3ABC", "VK3ABC", "ZL1", false, false, "ZL1"},
        {"ZL1/VK3ABC/P", "ZL1/VK3ABC", "VK3ABC", "ZL1", false, false, "ZL1"},
        // prefix after the call: without a DXCC table the first part is the station
        {"VK3ABC/ZL1", "VK3ABC/ZL1", "VK3ABC", "ZL1", false, false, "ZL1"},
        // a part after the call that is no area (no digit, no prefix of the
        // country table) is no operating prefix: the call's own area counts
        {"ZL1ABCD/QRPP", "ZL1ABCD/QRPP", "ZL1ABCD", "", false, false, "ZL1"},
        {"VK3ABC/P/QRP", "VK3ABC/P", "VK3ABC", "", false, true, "VK3"},
        {"ZL1ABCD/QRPP/P", "ZL1ABCD/QRPP", "ZL1ABCD", "ZL1", false, false, "ZL1"},
        {"", "", "", "", false, false, ""},
    };
    for (const SplitCase& c : cases) {
        SCOPED_TRACE(c.call);
        arCall a(c.call);
        EXPECT_EQ(c.plain, a.GetPlainSign());
        EXPECT_EQ(c.base, a.GetBaseSign());
        EXPECT_EQ(c.portPref, a.GetPortPref());
        EXPECT_EQ(*c.portPref != 0, a.HasPortPref());
        EXPECT_EQ(c.mobile, a.IsMobile());
        EXPECT_EQ(c.qrp, a.isQRP);
        EXPECT_EQ(c.prefix, a.GetPrefix());
    }
}

TEST_F(ArCallTest, CallSignIsUpperCasedWithoutTrailingBlanks)
{
    arCall a("zl1/vk3abc/qrp   ");
    EXPECT_EQ("ZL1/VK3ABC/QRP", a.GetCallSign());
    EXPECT_FALSE(a.IsEmpty());
    EXPECT_TRUE(arCall("   ").IsEmpty());
}

TEST_F(ArCallTest, GetPrefixForms)
{
    const std::pair<const char*, const char*> cases[] = {
        {"3D2AB", "3D2"}, {"4X4AB", "4X4"}, {"VP2EXX", "VP2"}, {"RAEM", "RA0"},
        {"K1ABC", "K1"},  {"2E0ABC", "2E0"}, {"ZL1", "ZL1"},   {"3D2", "3D2"},
        {"KH6", "KH6"},   {"VK", ""},        {"W", ""},        {"12AB3", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.second, arCall(c.first).GetPrefix()) << c.first;
}

TEST_F(ArCallTest, IsValidCall)
{
    for (const char* good : {"VK3ABC", "3D2AB", "K1ABC", "4X4AB", "VK3FABC", "E73A", "K123A"})
        EXPECT_TRUE(arCall(good).IsValidCall()) << good;
    for (const char* bad : {"ZL1", "VK", "KH6", "", "1A", "VK3-ABC", "33ABC", "K12345A"})
        EXPECT_FALSE(arCall(bad).IsValidCall()) << bad;
}

TEST_F(ArCallTest, VKQuestionsDependOnTheContest)
{
    arCall mainland("VH2XX"), island("VK9XX"), antarctic("VK0XX");
    ContestIndex = 0;
    EXPECT_TRUE(mainland.IsVK());
    EXPECT_EQ("VK2", mainland.GetVKArea());
    EXPECT_EQ("VK2", mainland.GetVKAreaRaw());
    EXPECT_FALSE(island.IsVK());
    EXPECT_FALSE(antarctic.IsVK());
    EXPECT_EQ("", island.GetVKArea());

    ContestIndex = 4;   // the VK/trans-Tasman contest counts VK9 and VK0 as VK
    EXPECT_TRUE(island.IsVK());
    EXPECT_TRUE(antarctic.IsVK());
    EXPECT_EQ("VK9", island.GetVKArea());
    EXPECT_EQ("", island.GetVKAreaRaw());
    EXPECT_EQ("", antarctic.GetVKAreaRaw());
}

TEST_F(ArCallTest, OperatingPrefixDecidesTheArea)
{
    arCall away("ZL1/VK3ABC");
    EXPECT_FALSE(away.IsVK());
    EXPECT_TRUE(away.IsZL());
    EXPECT_EQ("VK3", away.GetVKAreaRaw());   // the raw area looks at the base call only

    arCall visitor("VK4/ZL1ABC");
    EXPECT_TRUE(visitor.IsVK());
    EXPECT_EQ("VK4", visitor.GetVKArea());
    EXPECT_FALSE(visitor.IsZL());
}

TEST_F(ArCallTest, AreaQuestionsTable)
{
    struct Case {
        const char* call;
        bool zl, oceania, foundation, vkzlp29;
    };
    const Case cases[] = {
        {"ZL6AB", true, true, false, true},    {"ZM5AB", true, true, false, true},
        {"M6ZAB", false, false, false, false}, {"L6ZAB", false, false, false, false},
        {"ZL7AB", false, true, false, false},  {"ZL8XX", false, true, false, false},
        {"ZL1AB", true, true, false, true},    {"W1AW", false, false, false, false},
        {"VK9XX", false, true, false, false},  {"3D2AB", false, true, false, false},
        {"3DA0XX", false, false, false, false}, {"FK8AB", false, true, false, false},
        {"P29AB", false, true, false, true},   {"VK3FABC", false, true, true, true},
        {"VK3ABCD", false, true, false, true}, {"VK3FAB", false, true, false, true},
        {"ZK2AB", false, false, false, false}, {"ZK7AB", true, true, false, true},
        {"ZL1ABCD/QRPP", true, true, false, true}, {"VK3ABC/QRPP", false, true, false, true},
        {"VK3ABC/ZL2", true, true, false, true},
        // ZL5 is the Antarctic base: the country file's Antarctica, not New Zealand
        {"ZL5AB", false, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.call);
        arCall a(c.call);
        EXPECT_EQ(c.zl, a.IsZL());
        EXPECT_EQ(c.oceania, a.IsOceaniaDX());
        EXPECT_EQ(c.foundation, a.IsFoundation());
        EXPECT_EQ(c.vkzlp29, a.IsVKZLOrP29());
    }
}

TEST_F(ArCallTest, ReassignmentParsesAgainAndAssignCopiesTheResult)
{
    arCall a("VK3ABC/QM");
    a = "ZL2XX";
    EXPECT_EQ("ZL2XX", a.GetBaseSign());
    EXPECT_FALSE(a.IsMobile());
    EXPECT_FALSE(a.HasPortPref());
    a = static_cast<const char*>(nullptr);
    EXPECT_TRUE(a.IsEmpty());

    arCall b;
    EXPECT_TRUE(b.IsEmpty());
    b.Assign(arCall("VK3ABC/M"));
    EXPECT_EQ("VK3ABC", b.GetBaseSign());
    EXPECT_EQ("VK3", b.GetPortPref());
    EXPECT_TRUE(b.IsMobile());
}

}  // namespace
