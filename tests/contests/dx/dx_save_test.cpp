// The saves of the DX contests on real log tables, with the DXCC tables
// built from the tests' country list: a table of typed contacts per contest
// with what each must store, then the rescoring pass of the contest, which
// must leave the log and its index byte for byte as the saves wrote them.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "contests/dx/cq_rules.h"
#include "contests/dx/cx_rules.h"
#include "contests/dx/ia_rules.h"
#include "contests/dx/ja_rules.h"
#include "contests/dx/od_rules.h"
#include "dx_testkit.h"

using namespace dxtest;

namespace {

class DXSaveTest : public DXLogTest {
protected:
    void Run(const DXContest& row, const std::vector<Case>& cases, int kind = 0) { ExpectSaved(row, cases, kind); }
};

const char* const NZ = "New Zealand";
const char* const US = "United States";
const char* const AU = "Australia";
const char* const Congo30 = "Democratic Republic of the Con";

TEST_F(DXSaveTest, CQWorldWideStoresZonesCountriesAndPointsAndRescoringKeepsTheFiles)
{
    SetExchNmb(30);
    Run(CQContest(), {
        {{"ZL1ABC", " 20 m ", "CW ", "32", "01:00:00"}, "", "1", "32  20 m", "Y", NZ, "599", "32"},
        {{"ZL1XYZ", " 20 m ", "CW ", "59932", "01:01:00"}, "", "1", "", "", NZ, "599", "32"},
        // the same base call on the band: a duplicate, whatever the designator
        {{"ZL1ABC/P", " 20 m ", "CW ", "32", "01:02:00"}, "D", "", "", "", NZ},
        {{"ZL1ABC", " 40 m ", "CW ", "32", "01:03:00"}, "", "1", "32  40 m", "Y", NZ},
        {{"W1AW", " 20 m ", "CW ", "5995", "01:04:00"}, "", "3", "05  20 m", "Y", US, "599", "05"},
        {{"VK2ABC", " 20 m ", "CW ", "30", "01:05:00"}, "", "0", "30  20 m", "Y", AU},
        // the own call counts nothing
        {{"VK3TDX", " 20 m ", "CW ", "30", "01:06:00"}, "I", "", "", "", AU},
        // a maritime mobile: no country mark and no points
        {{"G4ABC/MM", " 20 m ", "CW ", "14", "01:07:00"}, "", "0", "14  20 m", "", "Marine Mobile"},
        // an entity name over 30 characters is keyed by its first 30
        {{"9Q1AA", " 15 m ", "CW ", "36", "01:08:00"}, "", "3", "36  15 m", "Y", Congo30},
        {{"9Q2BB", " 15 m ", "CW ", "36", "01:09:00"}, "", "3", "", "", Congo30},
        // no country: "U", no points, the zone still counts
        {{"5B4AA", " 20 m ", "CW ", "20", "01:10:00"}, "", "0", "20  20 m", "U", ""},
    }, 1);
    ExpectRescoreKeepsFiles(ContestCode::CQ);
}

TEST_F(DXSaveTest, CQWorldWideWithinNorthAmericaScoresTwo)
{
    Station("W1XX", "United States", "NA");
    Run(CQContest(), {
        {{"VE3ABC", " 20 m ", "SSB", "594", "12:00:00"}, "", "2", "04  20 m", "Y", "Canada", "59", "04"},
        {{"K2ABC", " 20 m ", "SSB", "5", "12:01:00"}, "", "0", "05  20 m", "Y", US, "59", "05"},
        {{"G4ABC", " 20 m ", "SSB", "14", "12:02:00"}, "", "3", "14  20 m", "Y", "England"},
    }, 1);
    ExpectRescoreKeepsFiles(ContestCode::CQ);
}

TEST_F(DXSaveTest, CQWpxCountsEachPrefixOnceInTheWholeLog)
{
    Run(CXContest(), {
        {{"ZL1ABC", " 20 m ", "CW ", "123", "02:00:00"}, "", "1", "ZL1", "", NZ, "599", "0123"},
        {{"ZL1XYZ", " 40 m ", "CW ", "599001", "02:01:00"}, "", "2", "", "", NZ, "599", "0001"},
        {{"W1AW", " 40 m ", "CW ", "12", "02:02:00"}, "", "6", "W1", "", US},
        {{"W1AW", " 20 m ", "CW ", "13", "02:03:00"}, "", "3", "", "", US},
        {{"VK30AB", " 20 m ", "CW ", "14", "02:04:00"}, "", "1", "VK30", "", AU},
        // a prefix that begins a worked one is a new multiplier
        {{"VK3ABC", " 20 m ", "CW ", "15", "02:05:00"}, "", "1", "VK3", "", AU},
        // operated under a prefix without a digit: no prefix
        {{"DL/ZL1ABC", " 15 m ", "CW ", "16", "02:06:00"}, "", "3", "", "", "Germany"},
        // the prefix operated under, new though the home call's (VK3) is worked
        {{"ZL2/VK3ABC", " 40 m ", "CW ", "20", "02:06:30"}, "", "2", "ZL2", "", NZ},
        {{"ZL1ABC/P", " 20 m ", "CW ", "17", "02:07:00"}, "D", "", "", "", NZ},
        {{"5B4AA", " 20 m ", "CW ", "18", "02:08:00"}, "", "1", "5B4", "", ""},
        {{"VK3TDX", " 15 m ", "CW ", "19", "02:09:00"}, "I", "", "", "", AU},
    });
    ExpectRescoreKeepsFiles(ContestCode::CX);
}

TEST_F(DXSaveTest, CQWpxNorthAmericanStationDoublesItsOwnContinent)
{
    Station("W1XX", "United States", "NA");
    Run(CXContest(), {
        {{"VE3ABC", " 20 m ", "SSB", "59012", "12:00:00"}, "", "2", "VE3", "", "Canada", "59", "0012"},
        {{"VE3ABD", " 80 m ", "SSB", "12345", "12:01:00"}, "", "4", "", "", "Canada", "12", "0345"},
        {{"G4ABC/MM", " 20 m ", "SSB", "7", "12:02:00"}, "", "3", "G4", "", "Marine Mobile"},
    });
    ExpectRescoreKeepsFiles(ContestCode::CX);
}

TEST_F(DXSaveTest, OceaniaDxFromOceaniaScoresByBandWithPrefixesPerBand)
{
    Run(ODContest(), {
        {{"ZL1ABC", " 20 m ", "CW ", "1", "08:00:00"}, "", "1", "ZL1  20 m", "", NZ},
        {{"ZL1XYZ", " 20 m ", "CW ", "2", "08:01:00"}, "", "1", "", "", NZ},
        {{"ZL1XYZ", " 40 m ", "CW ", "3", "08:02:00"}, "", "5", "ZL1  40 m", "", NZ},
        {{"W1AW", "160 m ", "CW ", "4", "08:03:00"}, "", "20", "W1 160 m", "", US},
        {{"G4ABC/MM", " 10 m ", "CW ", "5", "08:04:00"}, "", "3", "", "", "Marine Mobile"},
        {{"VK3TDX", " 20 m ", "CW ", "6", "08:05:00"}, "I", "", "", "", AU},
        {{"ZL1XYZ", " 40 m ", "CW ", "7", "08:06:00"}, "D", "", "", "", NZ},
    });
    ExpectRescoreKeepsFiles(ContestCode::OD);
}

TEST_F(DXSaveTest, OceaniaDxFromElsewhereCountsOnlyOceania)
{
    Station("W1XX", "United States", "NA");
    Run(ODContest(), {
        {{"ZL1ABC", " 20 m ", "SSB", "5901", "08:00:00"}, "", "1", "ZL1  20 m", "", NZ},
        {{"DL1ABC", " 20 m ", "SSB", "5902", "08:01:00"}, "I", "", "", "", "Germany"},
        // a repeat outside the rule stays "I", not "D"
        {{"DL1ABC", " 20 m ", "SSB", "5903", "08:02:00"}, "I", "", "", "", "Germany"},
        {{"5B4AA", " 15 m ", "SSB", "5904", "08:03:00"}, "", "2", "5B4  15 m", "", ""},
        {{"G4ABC/MM", " 15 m ", "SSB", "5905", "08:04:00"}, "I", "", "", "", "Marine Mobile"},
    });
    ExpectRescoreKeepsFiles(ContestCode::OD);
}

TEST_F(DXSaveTest, JapanFromJapanCountsCountriesAndZonesOutsideJapan)
{
    Station("JA1XYZ", "Japan", "As");
    SetOwnInJA(true);
    SetExchNmb(13);
    Run(JAContest(), {
        {{"W1AW", " 20 m ", "CW ", "5995", "07:00:00"}, "", "1", "05      20 m", "Y", US, "599", "05"},
        {{"JA2ABC", " 20 m ", "CW ", "25", "07:01:00"}, "I", "", "", "", "Japan"},
        {{"7K1ABC", " 20 m ", "CW ", "25", "07:02:00"}, "I", "", "", "", "Japan"},
        {{"W1AW", " 80 m ", "CW ", "5", "07:03:00"}, "", "2", "05      80 m", "Y", US},
        {{"VK2ABC", "160 m ", "CW ", "30", "07:04:00"}, "", "4", "30     160 m", "Y", AU},
        {{"W1AW/P", " 20 m ", "CW ", "5", "07:05:00"}, "D", "", "", "", US},
        {{"K2ABC", " 20 m ", "CW ", "5", "07:06:00"}, "", "1", "", "", US},
    }, 1);
    ExpectRescoreKeepsFiles(ContestCode::JA);
}

TEST_F(DXSaveTest, JapanFromOutsideCountsPrefecturesOfJapaneseStations)
{
    SetExchNmb(30);
    Run(JAContest(), {
        {{"JA1ABC", " 15 m ", "SSB", "13", "07:00:00"}, "", "1", "13      15 m", "", "Japan", "59", "13"},
        {{"JA2ABC", " 15 m ", "SSB", "5913", "07:01:00"}, "", "1", "", "", "Japan"},
        {{"JA3ABC", " 10 m ", "SSB", "13", "07:02:00"}, "", "2", "13      10 m", "", "Japan"},
        {{"W1AW", " 15 m ", "SSB", "13", "07:03:00"}, "I", "", "", "", US},
        {{"JA1ABC/MM", " 20 m ", "SSB", "47", "07:04:00"}, "I", "", "", "", "Marine Mobile"},
        // the operating prefix decides the side
        {{"VK2/JA1ABC", " 20 m ", "SSB", "47", "07:05:00"}, "I", "", "", "", AU},
        {{"W1AW/JA1", " 20 m ", "SSB", "47", "07:06:00"}, "", "1", "47      20 m", "", "Japan"},
    });
    ExpectRescoreKeepsFiles(ContestCode::JA);
}

TEST_F(DXSaveTest, IaruHfCountsAStationOncePerBandAndMode)
{
    SetIaruExch("55");
    Run(IAContest(), {
        {{"ZL1ABC", " 20 m ", "CW ", "60", "12:00:00"}, "", "3", "60  20 m", "", NZ, "599", "60"},
        {{"ZL1ABC", " 20 m ", "SSB", "5960", "12:01:00"}, "", "3", "", "", NZ, "59", "60"},
        // a duplicate keeps a blank nPref
        {{"ZL1ABC/P", " 20 m ", "CW ", "60", "12:02:00"}, "D", "", "", "", NZ},
        {{"W1AW", " 20 m ", "CW ", "8", "12:03:00"}, "", "5", "08  20 m", "", US, "599", "08"},
        {{"VK2ABC", " 20 m ", "CW ", "55", "12:04:00"}, "", "1", "55  20 m", "", AU},
        {{"VK2WI", " 20 m ", "CW ", "R1", "12:05:00"}, "", "1", "R1  20 m", "", AU, "599", "R1"},
        {{"VK4WI", " 20 m ", "CW ", "599R1", "12:06:00"}, "", "1", "", "", AU},
        {{"5B4AA", " 20 m ", "CW ", "20", "12:07:00"}, "", "0", "20  20 m", "U", ""},
        {{"VK3TDX", " 20 m ", "CW ", "55", "12:08:00"}, "I", "", "", "", AU},
        {{"ZL1ABC", " 15 m ", "CW ", "60", "12:09:00"}, "", "3", "60  15 m", "", NZ},
    }, 2);
    ExpectRescoreKeepsFiles(ContestCode::IA);
}

TEST_F(DXSaveTest, IaruHfOwnZoneComparesAsANumber)
{
    SetIaruExch("5");
    Run(IAContest(), {
        {{"VK2ABC", " 40 m ", "CW ", "5", "12:00:00"}, "", "1", "05  40 m", "", AU, "599", "05"},
        {{"VK2ABD", " 40 m ", "CW ", "59906", "12:01:00"}, "", "3", "06  40 m", "", AU},
    }, 2);
    ExpectRescoreKeepsFiles(ContestCode::IA);
}

TEST_F(DXSaveTest, ARefusedEntryStoresNothing)
{
    const SaveVerdict v = Save(CQContest(), {"ZL1ABC", " 20 m ", "CW ", "41", "01:00:00"});
    EXPECT_FALSE(v.checked);
    EXPECT_EQ("ERR: Invalid/NO Rcvd Report/Zone nmbr!", v.check.warnMsg);
    EXPECT_EQ(KeyFocusRcvd, v.check.pendingKey);
    EXPECT_TRUE(LogPath().empty() || Records().empty());
}

}  // namespace

// ---- The edit save ----

#include "edit/editqso_dx_rules.h"

namespace {

// An edit of the received zone rewrites the record and rescores the log: the
// zone mark moves to the contact that now brings it, and a second rescoring
// leaves the files as the edit left them.
TEST_F(DXSaveTest, EditOfTheZoneRescoresTheLog)
{
    InstallScanDups();
    CurCnfgRec.contestIdx = IndexOf(ContestCode::CQ);
    Run(CQContest(), {
        {{"ZL1ABC", " 20 m ", "CW ", "32", "01:00:00"}, "", "1", "32  20 m", "Y", NZ},
        {{"ZL1XYZ", " 20 m ", "CW ", "32", "01:01:00"}, "", "1", "", "", NZ},
    }, 1);
    const editqso::Received rcvd = editqso::CheckDXReceived(ContestCode::CQ, "599", "31", "CW ", false);
    ASSERT_FALSE(rcvd.refusal.Refused());
    ASSERT_EQ(editqso::Outcome::Done,
              editqso::RewriteContact(DbPath, 1, IndexOf(ContestCode::CQ),
                                      [&](ContactRecord& rec) {
                                          rec.rptRcvd = rcvd.rptRcvd;
                                          rec.nmbRcvd = rcvd.nmbRcvd;
                                      },
                                      "EditDialog::OnCQButtonSave"));
    const std::vector<ContactRecord> recs = Records();
    ASSERT_EQ(2u, recs.size());
    EXPECT_EQ("31  20 m", T(recs[0].nPref));
    EXPECT_EQ("32  20 m", T(recs[1].nPref));
    EXPECT_EQ("New Zealand", T(recs[0].Country));
    ExpectRescoreKeepsFiles(ContestCode::CQ);
}

}  // namespace

// ---- A log that cannot be opened ----

#include "contests/dx/dx_grid.h"
#include "store/msgsink.h"

namespace {

// A folder whose log cannot be opened: the save stores nothing and says so
// once, the grid is empty, and nothing works on a closed table.
TEST_F(DXSaveTest, ALogThatCannotBeOpenedStoresNothing)
{
    testutil::writeFile(folder_.file("DAZIZI.DBF"), "not a table");
    testutil::writeFile(folder_.file("TeskBck.DBF"), "not a table either");
    MessageCapture messages(wxOK);
    testutil::ErrorCapture errors;
    const SaveVerdict v = Save(CQContest(), {"ZL1ABC", " 20 m ", "CW ", "32", "01:00:00"});
    EXPECT_FALSE(v.Stored());
    EXPECT_TRUE(v.checked);
    EXPECT_EQ(StoreResult::LogUnavailable, v.result);
    DXGridInput in;
    in.folder = DbPath;
    in.band = " 20 m ";
    in.mode = "CW ";
    in.call = "ZL1";
    in.setup = setup_;
    const DXGridResult r = ComputeDXGrid(CQContest(), in);
    EXPECT_TRUE(r.cells.empty());
    EXPECT_FALSE(r.duplicate);
    EXPECT_EQ(nullptr, LogTable);
    EXPECT_FALSE(messages.shown.empty() && errors.empty()) << "the operator is told";
}

}  // namespace
