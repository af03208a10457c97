// The rules rows of the ZL and ladies' contests: their data, the entry check
// of a row against the save's own, the ALARA and WARO judges against their
// whole-log passes, and the configuration's ALARA range reaching the
// rescoring through the row.
#include <gtest/gtest.h>

#include "config/confg.h"
#include "contests/contest.h"
#include "contests/saveroad.h"
#include "contests/zl/al_rules.h"
#include "contests/zl/wa_rules.h"
#include "contests/zl/yl_testkit.h"
#include "edit/scandups.h"

namespace {

using yltest::Entry;
using yltest::Trimmed;
using yltest::Typed;

// The data each contest had before its row was built.
TEST(ZLRows, KeepTheirContestsData)
{
    struct Case {
        ContestCode code;
        RcvdLimit rcvd;
        const char* period;
        int vhfBands;
        const char* firstVhfBand;
    };
    const Case cases[] = {
        {ContestCode::ME, {7, 6}, "08:00, 27h", 15, nullptr},
        {ContestCode::JW, {0, 0}, "02:00, 24h", 15, nullptr},
        {ContestCode::AL, {6, 5}, "04:00, 10h", 2, "  2 m "},
        {ContestCode::WA, {6, 5}, "08:00, 26h", 15, nullptr},
    };
    for (const Case& c : cases) {
        const ContestRules& r = RulesFor(c.code);
        SCOPED_TRACE(r.tag);
        EXPECT_EQ(r.code, c.code);
        EXPECT_TRUE(r.frameSave && r.check && r.build && r.judge && r.rescore);
        EXPECT_EQ(r.rcvdLimit.threeDigit, c.rcvd.threeDigit);
        EXPECT_EQ(r.rcvdLimit.twoDigit, c.rcvd.twoDigit);
        EXPECT_EQ(r.rcvdLimitArrlLocn.threeDigit, c.rcvd.threeDigit);
        EXPECT_EQ(r.rcvdLimitArrlLocn.twoDigit, c.rcvd.twoDigit);
        EXPECT_EQ(wxString(r.period), c.period);
        EXPECT_EQ(r.report, ReportKind::Rst);
        EXPECT_EQ(r.serial, SerialKind::Always);
        EXPECT_TRUE(r.twoPeriods && r.entryControls && r.offered);
        EXPECT_FALSE(r.localTime || r.locatorInName || r.scoresByOwnCountry);
        EXPECT_EQ(r.hfBands.count, 6);
        EXPECT_EQ(r.vhfBands.count, c.vhfBands);
        if (c.firstVhfBand) {
            EXPECT_EQ(r.vhfBands.bands[0], c.firstVhfBand);
        }
        EXPECT_EQ(bool(r.inBandRange), c.code == ContestCode::AL);
    }
    const auto inRange = RulesFor(ContestCode::AL).inBandRange;
    EXPECT_TRUE(inRange(true, 28) && inRange(true, 30) && !inRange(true, 50));
    EXPECT_TRUE(inRange(false, 144) && inRange(false, 30) && !inRange(false, 14));
}

// The row's check reads no category box: for every letter the box offers, the
// save's check (with that letter) gives the same messages and key.
TEST(ZLRows, EntryCheckAgreesWithTheSaveForEveryBoxLetter)
{
    const char* const names[] = {"", "Mary", "M: Mary", "M:Mary", "X: Mary", "M:", "M:   ", "C: Club", "T: Tess", "Jo"};
    const char* const calls[] = {"VK3ABC", "ZL6YL", ""};
    for (const char* call : calls) {
        for (const char* name : names) {
            EntryValues e = Entry(Typed{call, "10:00:00", name});
            SCOPED_TRACE(testing::Message() << "call '" << call << "' name '" << name << "'");
            const EntryCheck al = RulesFor(ContestCode::AL).check(e);
            for (const char* letter : {"O", "C", "M", "N"}) {
                const EntryCheck save = CheckYLEntry(e, YLStoredName(e.name, letter), ALNameLetters);
                EXPECT_EQ(al.errMsg, save.errMsg) << letter;
                EXPECT_EQ(al.warnMsg, save.warnMsg) << letter;
                EXPECT_EQ(al.pendingKey, save.pendingKey) << letter;
            }
            const EntryCheck wa = RulesFor(ContestCode::WA).check(e);
            for (const char* letter : {"O", "M", "N"}) {
                const EntryCheck save = CheckYLEntry(e, WAStoredName(e.call, e.name, letter), WANameLetters);
                EXPECT_EQ(wa.errMsg, save.errMsg) << letter;
                EXPECT_EQ(wa.warnMsg, save.warnMsg) << letter;
                EXPECT_EQ(wa.pendingKey, save.pendingKey) << letter;
            }
        }
    }
}

class ZLRowLogTest : public yltest::LogTest {
protected:
    void TearDown() override
    {
        CurCnfgRec.rangeMode = 0;
        CurCnfgRec.ownInZL = 0;
        yltest::LogTest::TearDown();
    }
};

// The ALARA judge folded over the band-and-station walk decides every contact
// of a log its pass scored as the pass did: nothing to write.
TEST_F(ZLRowLogTest, ALARAJudgeAgreesWithItsPass)
{
    for (const char* catg : {"H F/YL Membe", "H F/OM"}) {
        NewFolder(catg[4] == 'O' ? "om" : "member");
        const StationSetup setup = yltest::ALSetupFor(false, catg);
        long serial = 1;
        // Repeats inside and after the hour, the two mode classes, other
        // bands, and stations an OM may not work.
        const Typed log[] = {
            {"VK3ABC", "10:00:00", "M: Mary", "SSB"}, {"VK3ABC", "10:30:00", "M: Mary", "FM "},
            {"VK3ABC", "10:40:00", "M: Mary", "CW "}, {"VK3ABC", "11:00:00", "M: Mary", "SSB"},
            {"VK3ABC", "11:05:00", "M: Mary", "SSB", " 20 m "}, {"VK4OM", "10:10:00", "O: Bob"},
            {"VK4OM", "10:20:00", "O: Bob"}, {"VK5CL", "12:00:00", "C: Club", "CW "},
            {"VK6NN", "12:10:00", "N: Nell"}, {"VK6NN", "12:50:00", "N: Nell"},
        };
        for (const Typed& t : log) {
            SaveInput in;
            in.entry = Entry(t);
            in.setup = setup;
            in.setup.catgLetter = wxString(t.name).Left(1);
            in.setup.serial = serial++;
            in.folder = folder();
            ASSERT_TRUE(SaveAL(in).Stored());
        }
        const std::vector<ContactRecord> scored = Log();
        const std::string dbf = Bytes("DAZIZI.DBF");
        OpenLogDB(folder(), "test");
        ASSERT_NE(LogTable, nullptr);
        RescoreOpenLog(RulesFor(ContestCode::AL), RescoreWalk::BandAndStation, setup, false);
        CloseLogDB();
        EXPECT_EQ(Bytes("DAZIZI.DBF"), dbf) << catg;
        // The log holds every verdict the judge gives.
        std::string statuses;
        for (const ContactRecord& c : scored)
            statuses += TrimRight(c.Status).empty() ? '.' : char(c.Status[0]);
        EXPECT_EQ(statuses, catg[4] == 'O' ? ".D...III.D" : ".D....D..D") << catg;
    }
}

// The WARO judge folded over the station walk: the marks and points its pass
// gave, for an entrant in New Zealand and for one outside.
TEST_F(ZLRowLogTest, WAROJudgeAgreesWithItsPass)
{
    for (bool ownInZL : {true, false}) {
        NewFolder(ownInZL ? "zl" : "dx");
        StationSetup setup;
        setup.ownInZL = ownInZL;
        long serial = 1;
        for (const Typed& t : {Typed{"ZL1ABC", "08:00:00"}, Typed{"ZL1ABC", "08:29:00"}, Typed{"ZL1ABC", "08:30:00"},
                               Typed{"ZL1ABC", "08:00:00", "M: Mary", "SSB", " 80 m ", "20260614"},
                               Typed{"VK3ABC", "09:00:00", "N: Nell"}, Typed{"ZL6YL", "09:10:00", "Jo", "CW "},
                               Typed{"ZL6YL", "09:20:00", "Jo", "CW "}, Typed{"ZL2OM", "09:30:00", "O: Bob"}}) {
            SaveInput in;
            in.entry = Entry(t);
            in.entry.band = " 80 m ";
            in.setup = setup;
            in.setup.catgLetter = "M";
            in.setup.serial = serial++;
            in.folder = folder();
            ASSERT_TRUE(SaveWA(in).Stored());
        }
        OpenLogDB(folder(), "test");
        ASSERT_NE(LogTable, nullptr);
        ScanWAROLog(ownInZL);
        CloseLogDB();
        const std::vector<ContactRecord> scored = Log();
        const std::string dbf = Bytes("DAZIZI.DBF");
        OpenLogDB(folder(), "test");
        RescoreOpenLog(RulesFor(ContestCode::WA), RescoreWalk::Station, setup, false);
        CloseLogDB();
        EXPECT_EQ(Bytes("DAZIZI.DBF"), dbf) << ownInZL;
        std::string statuses;
        for (const ContactRecord& c : scored)
            statuses += TrimRight(c.Status).empty() ? '.' : char(c.Status[0]);
        EXPECT_EQ(statuses, ownInZL ? ".D....D." : ".D..I.D.") << ownInZL;
    }
}

// The whole-log rescoring reads ALARA's two ranges from the configuration:
// the other range's contacts are left unscored.
TEST_F(ZLRowLogTest, RescoringReadsTheConfiguredRange)
{
    long serial = 1;
    for (const Typed& t :
         {Typed{"VK3ABC", "10:00:00", "M: Mary"}, Typed{"VK3ABD", "10:10:00", "M: Mary", "FM ", "  2 m "}}) {
        SaveInput in;
        in.entry = Entry(t);
        in.setup = yltest::ALSetupFor(false, "H F/YL Membe");
        in.setup.serial = serial++;
        in.folder = folder();
        ASSERT_TRUE(SaveAL(in).Stored());
    }
    SetCnfgTextN(CurCnfgRec.catgName, sizeof CurCnfgRec.catgName, "H F/YL Membe", 32);
    CurCnfgRec.rangeMode = 1;
    OpenLogDB(folder(), "test");
    ASSERT_NE(LogTable, nullptr);
    ScanDups(IndexOf(ContestCode::AL), -1);
    CloseLogDB();
    std::vector<ContactRecord> log = Log();
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(Trimmed(log[0].Points), "5");
    EXPECT_EQ(Trimmed(log[1].Points), "");

    SetCnfgTextN(CurCnfgRec.catgName, sizeof CurCnfgRec.catgName, "VHF/YL Membe", 32);
    OpenLogDB(folder(), "test");
    ScanDups(IndexOf(ContestCode::AL), -1);
    CloseLogDB();
    log = Log();
    EXPECT_EQ(Trimmed(log[0].Points), "");
    EXPECT_EQ(Trimmed(log[1].Points), "5");
}

}  // namespace
