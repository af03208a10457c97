// The rescoring pass's ALARA and WARO rows on logs stored by the saves: the
// configuration's entrant values reach the passes, an unchanged log keeps
// every byte, and a changed configuration rescores.
#include <gtest/gtest.h>

#include "app/contestmod.h"
#include "config/confg.h"
#include "contests/zl/al.h"
#include "contests/zl/wa.h"
#include "contests/zl/al_rules.h"
#include "contests/zl/wa_rules.h"
#include "contests/zl/yl_testkit.h"
#include "edit/scandups.h"

namespace {

using yltest::Entry;
using yltest::Typed;

class YLRescoreTest : public yltest::LogTest {
protected:
    // Runs one rescoring pass as its own open and close of the log, so the files are closed before
    // Bytes or Log reads them. The configuration must be set before the call, as the entrant's
    // values are taken from it.
    void Pass(ContestCode code)
    {
        OpenLogDB(folder(), "test");
        ASSERT_NE(LogTable, nullptr);
        ScanDups(IndexOf(code), -1);
        CloseLogDB();
    }
};

TEST_F(YLRescoreTest, ALARARowKeepsAStoredLogAndFollowsTheCategory)
{
    // The same category as in the saves' setup below; with another one the first pass would
    // rightly change the log.
    SetCnfgTextN(CurCnfgRec.catgName, sizeof CurCnfgRec.catgName, "H F/YL Membe", 32);
    CurCnfgRec.rangeMode = 0;
    long serial = 1;
    for (const Typed& t : {Typed{"VK3ABC", "10:00:00", "O: Bob"}, Typed{"VK3ABC", "10:30:00", "O: Bob"},
                           Typed{"VK4XYZ", "10:40:00", "M: Mary", "CW "}}) {
        SaveInput in;
        in.entry = Entry(t);
        in.setup = yltest::ALSetupFor(false, "H F/YL Membe");
        in.folder = folder();
        in.setup.serial = serial++;
        ASSERT_TRUE(SaveAL(in).Stored());
    }
    ASSERT_TRUE(ScanDups::HasBranch(IndexOf(ContestCode::AL)));
    // Taken straight after the saves, so equal bytes mean that the pass reaches the same verdicts
    // and points as the saves did.
    const std::string dbf = Bytes("DAZIZI.DBF"), mdx = Bytes("DAZIZI.MDX");
    // The second pass works on what the first one left, which also shows that repeating it changes
    // nothing.
    Pass(ContestCode::AL);
    Pass(ContestCode::AL);
    EXPECT_EQ(Bytes("DAZIZI.DBF"), dbf);
    EXPECT_EQ(Bytes("DAZIZI.MDX"), mdx);

    // The entrant turns out to be an OM: OM contacts become invalid.
    SetCnfgTextN(CurCnfgRec.catgName, sizeof CurCnfgRec.catgName, "H F/OM", 32);
    // Only the category differs now: both "O:" contacts turn invalid, while the "M:" contact in CW
    // stays valid with 10 points.
    Pass(ContestCode::AL);
    const std::vector<ContactRecord> log = Log();
    ASSERT_EQ(log.size(), 3u);
    EXPECT_EQ(log[0].Status, "I");
    EXPECT_EQ(log[1].Status, "I");
    EXPECT_EQ(TrimRight(log[2].Status), "");
    EXPECT_EQ(yltest::Trimmed(log[2].Points), "10");
}

TEST_F(YLRescoreTest, WARORowKeepsAStoredLogAndFollowsTheEntrantsCountry)
{
    // Set here for the pass and again in each save's setup; the two must agree for the bytes to
    // stay equal.
    CurCnfgRec.ownInZL = 1;
    long serial = 1;
    // VK3ABC counts only for an entrant in New Zealand. ZL1ABC at 08:10 falls in the same
    // half-hour as at 08:05 and is a duplicate.
    for (const Typed& t : {Typed{"VK3ABC", "08:00:00"}, Typed{"ZL1ABC", "08:05:00"}, Typed{"ZL1ABC", "08:10:00"}}) {
        SaveInput in;
        in.entry = Entry(t);
        in.setup.ownInZL = true;
        in.folder = folder();
        in.setup.serial = serial++;
        ASSERT_TRUE(SaveWA(in).Stored());
    }
    ASSERT_TRUE(ScanDups::HasBranch(IndexOf(ContestCode::WA)));
    const std::string dbf = Bytes("DAZIZI.DBF"), mdx = Bytes("DAZIZI.MDX");
    Pass(ContestCode::WA);
    Pass(ContestCode::WA);
    EXPECT_EQ(Bytes("DAZIZI.DBF"), dbf);
    EXPECT_EQ(Bytes("DAZIZI.MDX"), mdx);

    // Now VK3ABC becomes invalid and has no multiplier, ZL1ABC keeps its own, and the repeat stays
    // "D".
    CurCnfgRec.ownInZL = 0;
    Pass(ContestCode::WA);
    const std::vector<ContactRecord> log = Log();
    ASSERT_EQ(log.size(), 3u);
    EXPECT_EQ(log[0].Status, "I");
    EXPECT_EQ(yltest::Trimmed(log[0].nPref), "");
    EXPECT_EQ(TrimRight(log[1].nPref), "ZL1ABC");
    EXPECT_EQ(log[2].Status, "D");
}

// Clear runs the current contest's pass through the module's slot.
TEST_F(YLRescoreTest, ClearSlotsRunTheirPasses)
{
    InstallALModule();
    InstallWAModule();
    // Checked before use, because the passes are called through these slots further down.
    ASSERT_TRUE(ModuleFor(ContestCode::AL).clearPass);
    ASSERT_TRUE(ModuleFor(ContestCode::WA).clearPass);
    CurCnfgRec.ownInZL = 1;
    SaveInput in;
    in.entry = Entry(Typed{"VK3ABC", "08:00:00"});
    in.setup.ownInZL = true;
    in.folder = folder();
    ASSERT_TRUE(SaveWA(in).Stored());
    // The contact was saved as valid for an entrant in New Zealand, so the "I" below can only come
    // from the pass.
    CurCnfgRec.ownInZL = 0;
    ModuleFor(ContestCode::WA).clearPass(folder());
    // The pass opens the log from the folder it is given and must leave it closed.
    EXPECT_EQ(LogTable, nullptr);
    EXPECT_EQ(Log().at(0).Status, "I");

    // The same contact is now scored by ALARA's rules: its pass replaces the empty score of the
    // invalid contact with 5 points.
    SetCnfgTextN(CurCnfgRec.catgName, sizeof CurCnfgRec.catgName, "H F/YL Membe", 32);
    ModuleFor(ContestCode::AL).clearPass(folder());
    EXPECT_EQ(yltest::Trimmed(Log().at(0).Points), "5");
}

}  // namespace
