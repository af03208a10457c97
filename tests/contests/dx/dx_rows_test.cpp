// The DX codes' rules rows as any caller of RulesFor finds them: their check
// and record read the station's setup, and their judge, asked about the open
// log or about a rescoring pass's keys through LogState, gives what the
// family's own save stores (status, points, multiplier and country marks).
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "config/stationsetup.h"
#include "dx_testkit.h"

using namespace dxtest;

namespace {

struct RowCase {
    ContestCode code;
    int kind;                 // the entity texts the frame looks up for the contest
    bool ownInJA;
    std::vector<Typed> typed;
};

class DXRowsTest : public DXLogTest {
protected:
    std::vector<std::unique_ptr<testutil::TempDir>> folders_;
};

TEST_F(DXRowsTest, RowJudgeGivesWhatTheFamilySaveStores)
{
    const RowCase cases[] = {
        {ContestCode::CQ, 1, false,
         {{"DL1ABC", " 20 m ", "CW ", "59914", "01:00:00"},
          {"DL2XYZ", " 20 m ", "CW ", "59914", "01:01:00"},    // the same zone and country: no new marks
          {"DL1ABC", " 20 m ", "CW ", "59914", "01:02:00"},    // a repeat
          {"VK2AA", " 20 m ", "CW ", "59930", "01:03:00"},     // own country: no points
          {"DL1ABC", " 40 m ", "CW ", "59914", "01:04:00"}}},  // another band: new marks again
        {ContestCode::CX, 0, false,
         {{"JA1XYZ", " 15 m ", "CW ", "599001", "02:00:00"},
          {"JA1XYZ", " 15 m ", "CW ", "599002", "02:01:00"},
          {"W1AW", " 15 m ", "CW ", "599003", "02:02:00"}}},
        {ContestCode::JA, 0, true,
         {{"DL1ABC", " 20 m ", "CW ", "59914", "03:00:00"},
          {"JA1XYZ", " 20 m ", "CW ", "59925", "03:01:00"},    // Japan from Japan: not counted
          {"DL2XYZ", " 80 m ", "CW ", "59914", "03:02:00"}}},
        {ContestCode::JA, 0, false,
         {{"JA1XYZ", " 20 m ", "CW ", "59910", "04:00:00"},
          {"DL1ABC", " 20 m ", "CW ", "59914", "04:01:00"},    // outside Japan from outside: not counted
          {"JA2XYZ", " 20 m ", "CW ", "59910", "04:02:00"}}},
        {ContestCode::IA, 2, false,
         {{"DL1ABC", " 20 m ", "CW ", "59928", "05:00:00"},
          {"DL1ABC", " 20 m ", "SSB", "5928", "05:01:00"},     // another mode: a new contact
          {"W1AW", " 20 m ", "CW ", "5998", "05:02:00"}}},
    };
    for (const RowCase& rc : cases) {
        SCOPED_TRACE(RulesFor(rc.code).tag);
        // Each contest's contacts in a log of their own.
        folders_.emplace_back(new testutil::TempDir);
        DbPath = wxString::FromUTF8(folders_.back()->path().c_str());
        SetOwnInJA(rc.ownInJA);
        const ContestRules& row = RulesFor(rc.code);
        ASSERT_TRUE(row.frameSave && row.checkWithSetup && row.build && row.judge && row.rescore);
        std::vector<ContactRecord> built;
        std::vector<Verdict> judged;
        for (const Typed& t : rc.typed) {
            SCOPED_TRACE(t.time);
            const SaveInput in = Input(t, rc.kind);
            // The row, before the family's save stores the contact.
            ASSERT_FALSE(row.checkWithSetup(in.entry, in.setup).Failed());
            built.push_back(row.build(in.entry, in.setup));
            OpenLogDB(DbPath, "test");
            OpenLogState open;
            judged.push_back(row.judge(built.back(), open, in.setup));
            CloseLogDB();
            ASSERT_TRUE(SaveDX(rc.code, in).Stored());
            CloseLogDB();
        }
        const std::vector<ContactRecord> stored = Records();
        ASSERT_EQ(stored.size(), rc.typed.size());
        DXPassState pass;
        for (size_t i = 0; i < stored.size(); ++i) {
            SCOPED_TRACE(i);
            const ContactRecord& s = stored[i];
            EXPECT_EQ(T(built[i].Country), T(s.Country));
            EXPECT_EQ(T(built[i].Contnt), T(s.Contnt));
            EXPECT_EQ(T(built[i].nmbSent), T(s.nmbSent));
            EXPECT_EQ(T(built[i].nmbRcvd), T(s.nmbRcvd));
            // Judged against the open log before the save, and against the
            // rescoring's keys of the contacts before it.
            const Verdict atPass = row.judge(s, pass, setup_);
            for (const Verdict& v : {judged[i], atPass}) {
                EXPECT_EQ(std::string(1, v.status), T(s.Status).empty() ? std::string(" ") : T(s.Status));
                EXPECT_EQ(v.status == ' ' ? std::to_string(v.points) : std::string(), T(s.Points));
                EXPECT_EQ(T(v.nPref), T(s.nPref));
                EXPECT_EQ(T(v.nCtry), T(s.nCtry));
            }
            pass.Add(s);
        }
    }
}

// What the DX rules read of the configuration reaches every caller through
// the one station setup.
TEST(DXStationSetup, ConfigurationFillsTheDXBlock)
{
    CnfgRec saved = CurCnfgRec;
    SetCnfgText(CurCnfgRec.ownCtry, "Poland");
    SetCnfgText(CurCnfgRec.ownContnt, "Eu");
    SetCnfgText(CurCnfgRec.ownIaruExch, "R1");
    SetCnfgText(CurCnfgRec.catgName, "SO/All Bands");
    SetCnfgText(CurCnfgRec.contestMode, "MIX");
    CurCnfgRec.ownInJA = 1;
    CurCnfgRec.arrlLocn = 2;
    SetCnfgText(CurCnfgRec.ownState, "ON");
    CurCnfgRec.txPower = 400;
    CurCnfgRec.ownInSP = 1;
    CurCnfgRec.ownInUA = 1;
    SetCnfgText(CurCnfgRec.ctrySP, "Poland (Eu)");
    SetCnfgText(CurCnfgRec.spProvince, "K");
    SetCnfgText(CurCnfgRec.ownOblast, "MA");
    SetCnfgText(CurCnfgRec.ctryW, "W");
    SetCnfgText(CurCnfgRec.ctryVE, "VE");
    SetCnfgText(CurCnfgRec.ctryXE, "XE");
    SetCnfgText(CurCnfgRec.ctryUA1, "UA1");
    SetCnfgText(CurCnfgRec.ctryUA2, "UA2");
    SetCnfgText(CurCnfgRec.ctryUA9, "UA9");
    SetCnfgText(CurCnfgRec.ctryR1FJ, "R1FJ");
    SetCnfgText(CurCnfgRec.ctryR1MV, "R1MV");
    SetCnfgText(CurCnfgRec.ctryUAAnt, "Ant");
    CurCnfgRec.ownInAsia = 2;
    CurCnfgRec.oprAge = 42;
    const StationSetup s = StationSetupOfConfig();
    CurCnfgRec = saved;

    const std::pair<wxString, const char*> texts[] = {
        {s.ownCtry, "Poland"}, {s.ownContnt, "Eu"}, {s.ownIaruExch, "R1"}, {s.catgName, "SO/All Bands"},
        {s.contestMode, "MIX"}, {s.ownState, "ON"}, {s.ctrySP, "Poland (Eu)"}, {s.spProvince, "K"},
        {s.ownOblast, "MA"}, {s.refs.ctryW, "W"}, {s.refs.ctryVE, "VE"}, {s.refs.ctryXE, "XE"},
        {s.refs.ctryUA1, "UA1"}, {s.refs.ctryUA2, "UA2"}, {s.refs.ctryUA9, "UA9"}, {s.refs.ctryR1FJ, "R1FJ"},
        {s.refs.ctryR1MV, "R1MV"}, {s.refs.ctryUAAnt, "Ant"},
    };
    for (const auto& [got, want] : texts)
        EXPECT_EQ(T(got), want);
    EXPECT_TRUE(s.ownInJA);
    EXPECT_EQ(s.refs.ownInJA, 1);
    EXPECT_EQ(s.arrlLocn, 2);
    EXPECT_EQ(s.txPower, 400);
    EXPECT_EQ(s.ownInSP, 1);
    EXPECT_EQ(s.ownInUA, 1);
    EXPECT_EQ(s.ownInAsia, 2);
    EXPECT_EQ(s.oprAge, 42);
    EXPECT_TRUE(s.ctryText.empty()) << "the entity of a call is the frame's, at a save";
    EXPECT_FALSE(s.picked);
}

}  // namespace
