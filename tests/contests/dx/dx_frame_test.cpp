// The DX contest modules in the running frame, keys typed into the entry
// fields: the set-up builds the band and mode boxes and the hint, Log QSO
// stores the contact in the log and the mirror alike (read back by the
// independent dBASE reader dbfread), a duplicate turns the entry red, "New
// MULTIPLIER" shows until the prefix is stored, and Japan International DX
// judges the typed call from either side.
#include "dx_frame_kit.h"
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

using namespace dxframe;

namespace {

TEST_F(DXFrame, CQWorldWideTypedContactsDuplicateTurnsRed)
{
    Start(ContestCode::CQ);
    ASSERT_TRUE(frame->bandRadio && frame->modeRadio);
    EXPECT_EQ(6u, frame->bandRadio->GetCount());
    EXPECT_EQ(" 20 m ", frame->bandRadio->GetStringSelection());
    EXPECT_EQ("CW ", frame->modeRadio->GetStringSelection());
    EXPECT_EQ("599", frame->sentEntry->GetValue());
    ASSERT_TRUE(frame->serialText);
    EXPECT_EQ("3 0", frame->serialText->GetLabel());

    TypeCall("ZL1ABC");
    EXPECT_EQ("New Zealand (Oc) 32", frame->ctryText);
    LogQso("ZL1ABC", "32");
    LogQso("W1AW", "5995");
    auto log = LogAndMirror();
    ASSERT_EQ(2u, log.size());
    EXPECT_EQ("ZL1ABC", log[0]["callSign"]);
    EXPECT_EQ("32  20 m", log[0]["nPref"]);
    EXPECT_EQ("Y", log[0]["nCtry"]);
    EXPECT_EQ("New Zealand", log[0]["Country"]);
    EXPECT_EQ("Oc", log[0]["Contnt"]);
    EXPECT_EQ("1", log[0]["Points"].substr(log[0]["Points"].find_first_not_of(' ')));
    EXPECT_EQ("United States", log[1]["Country"]);
    EXPECT_EQ("05", log[1]["nmbRcvd"]);
    EXPECT_EQ("", frame->callEntry->GetValue());

    const int bells = messages.bells;
    TypeCall("ZL1ABC/P");
    EXPECT_TRUE(EntryIs(*wxRED));
    EXPECT_GT(messages.bells, bells);
    LogQso("ZL1ABC/P", "32");
    log = LogAndMirror();
    ASSERT_EQ(3u, log.size());
    EXPECT_EQ("D", log[2]["Status"]);
    TypeCall("ZL1XYZ");
    EXPECT_FALSE(EntryIs(*wxRED));
}

TEST_F(DXFrame, CQWpxNewMultiplierGoesOnceThePrefixIsStored)
{
    Start(ContestCode::CX);
    TypeCall("VK30AB");
    EXPECT_EQ("New MULTIPLIER", frame->errText->GetLabel());
    LogQso("VK30AB", "1");
    TypeCall("VK30XY");
    EXPECT_EQ("", frame->errText->GetLabel());
    TypeCall("VK3ABC");
    EXPECT_EQ("New MULTIPLIER", frame->errText->GetLabel());
    auto log = LogAndMirror();
    ASSERT_EQ(1u, log.size());
    EXPECT_EQ("VK30", log[0]["nPref"]);
    EXPECT_EQ("0001", log[0]["nmbSent"]);
    EXPECT_EQ("0 0 2", frame->serialText->GetLabel());
}

TEST_F(DXFrame, JapanFromBothSides)
{
    Start(ContestCode::JA, [](CnfgRec& rec) {
        SetCnfgText(rec.ownCall, "JA1XYZ");
        SetCnfgText(rec.ownCtry, "Japan");
        SetCnfgText(rec.ownContnt, "As");
        rec.ownInJA = 1;
        rec.exchNmb = 13;
    });
    TypeCall("JA2ABC");
    EXPECT_TRUE(EntryIs(wxColour("YELLOW")));
    LogQso("JA2ABC", "25");
    LogQso("W1AW", "5");
    auto log = LogAndMirror();
    ASSERT_EQ(2u, log.size());
    EXPECT_EQ("I", log[0]["Status"]);
    EXPECT_EQ("", log[1]["Status"]);
    EXPECT_EQ("Y", log[1]["nCtry"]);
    EXPECT_EQ("13", log[1]["nmbSent"]);

    frame->Destroy();
    frame = nullptr;
    Pump();
    CloseConfigStore();
    std::filesystem::remove_all(std::string(contest.utf8_str()));
    Start(ContestCode::JA);
    TypeCall("W1AW");
    EXPECT_TRUE(EntryIs(wxColour("YELLOW")));
    LogQso("JA1ABC", "47");
    log = LogAndMirror();
    ASSERT_EQ(1u, log.size());
    EXPECT_EQ("", log[0]["Status"]);
    EXPECT_EQ("47      20 m", log[0]["nPref"]);
}

TEST_F(DXFrame, OceaniaAndIaruTypedContacts)
{
    Start(ContestCode::OD, [](CnfgRec& rec) {
        SetCnfgText(rec.ownCall, "W1XX");
        SetCnfgText(rec.ownCtry, "United States");
        SetCnfgText(rec.ownContnt, "NA");
    });
    TypeCall("DL1ABC");
    EXPECT_TRUE(EntryIs(wxColour("YELLOW")));
    EXPECT_EQ("WARNIBG: Non Oceania contact - no points!", frame->errText->GetLabel());
    LogQso("ZL1ABC", "1");
    LogQso("DL1ABC", "2");
    auto log = LogAndMirror();
    ASSERT_EQ(2u, log.size());
    EXPECT_EQ("ZL1  20 m", log[0]["nPref"]);
    EXPECT_EQ("I", log[1]["Status"]);

    frame->Destroy();
    frame = nullptr;
    Pump();
    CloseConfigStore();
    std::filesystem::remove_all(std::string(contest.utf8_str()));
    Start(ContestCode::IA, [](CnfgRec& rec) {
        SetCnfgText(rec.contestMode, "MIX");
        SetCnfgText(rec.curBand, "  2 m ");
    });
    EXPECT_EQ("160 m ", frame->bandRadio->GetStringSelection());
    EXPECT_EQ(2u, frame->modeRadio->GetCount());
    EXPECT_EQ("55", frame->serialText->GetLabel());
    LogQso("ZL1ABC", "R1");
    TypeCall("ZL1ABC");
    EXPECT_TRUE(EntryIs(*wxRED));
    log = LogAndMirror();
    ASSERT_EQ(1u, log.size());
    EXPECT_EQ("R1", log[0]["nmbRcvd"]);
    EXPECT_EQ("R1 160 m", log[0]["nPref"]);
}

TEST_F(DXFrame, AllAsianTypedContactsFromBothSides)
{
    // The country list grown by China for the Asian contacts.
    testutil::writeFile(home_.file("prefix.lst"), testutil::readFile(home_.file("prefix.lst")) +
                                                      "01|7200|-20800|China|BY|24|44|AS|-8|||||BA,BD\n");
    std::filesystem::last_write_time(home_.file("prefix.lst"),
                                     std::filesystem::file_time_type::clock::now() + std::chrono::hours(1));
    {
        DXCCDB build(true, "test");
        ASSERT_TRUE(build.IsReady());
    }
    Start(ContestCode::AA, [](CnfgRec& rec) {
        SetCnfgText(rec.ownCall, "JA1XYZ");
        SetCnfgText(rec.ownCtry, "Japan");
        SetCnfgText(rec.ownContnt, "As");
        SetCnfgText(rec.catgName, "Single-Op/All Bands");
        SetCnfgText(rec.curBand, " 40 m ");
        rec.ownInAsia = 2;
        rec.oprAge = 7;
    });
    ASSERT_TRUE(frame->bandRadio && frame->serialText);
    EXPECT_EQ(6u, frame->bandRadio->GetCount());
    EXPECT_EQ(" 40 m ", frame->bandRadio->GetStringSelection());
    EXPECT_EQ("0 7", frame->serialText->GetLabel());
    EXPECT_EQ("599", frame->sentEntry->GetValue());
    TypeCall("JA2ABC");
    EXPECT_TRUE(EntryIs(wxColour("YELLOW")));
    EXPECT_EQ("WARNING: Own country - no points!", frame->errText->GetLabel());
    LogQso("JA2ABC", "50");
    TypeCall("BY1AA");
    EXPECT_EQ("", frame->errText->GetLabel());
    LogQso("BY1AA", "59930");
    LogQso("G4ABC", "45");
    TypeCall("BY1AA/P");
    EXPECT_TRUE(EntryIs(*wxRED));
    LogQso("BY1AA/P", "30");
    auto log = LogAndMirror();
    ASSERT_EQ(4u, log.size());
    EXPECT_EQ("I", log[0]["Status"]);
    EXPECT_EQ("07", log[0]["nmbSent"]);
    EXPECT_EQ("China", log[1]["Country"]);
    EXPECT_EQ("Y", log[1]["nCtry"]);
    EXPECT_EQ("30", log[1]["nmbRcvd"]);
    EXPECT_EQ("1", log[1]["Points"].substr(log[1]["Points"].find_first_not_of(' ')));
    EXPECT_EQ("3", log[2]["Points"].substr(log[2]["Points"].find_first_not_of(' ')));
    EXPECT_EQ("D", log[3]["Status"]);

    frame->Destroy();
    frame = nullptr;
    Pump();
    CloseConfigStore();
    std::filesystem::remove_all(std::string(contest.utf8_str()));
    Start(ContestCode::AA, [](CnfgRec& rec) {
        SetCnfgText(rec.contestMode, "PH");
        SetCnfgText(rec.catgName, "Single-Op/Slctd Band");
        SetCnfgText(rec.curBand, "160 m ");
        rec.ownInAsia = 0;
        rec.oprAge = 45;
    });
    EXPECT_EQ(5u, frame->bandRadio->GetCount());
    EXPECT_EQ(" 20 m ", frame->bandRadio->GetStringSelection());
    EXPECT_EQ("59", frame->sentEntry->GetValue());
    TypeCall("G4ABC");
    EXPECT_TRUE(EntryIs(wxColour("YELLOW")));
    EXPECT_EQ("WARNING: Non=Asian contact - no points!", frame->errText->GetLabel());
    LogQso("G4ABC", "45");
    LogQso("BY1AA", "5930");
    log = LogAndMirror();
    ASSERT_EQ(2u, log.size());
    EXPECT_EQ("I", log[0]["Status"]);
    EXPECT_EQ("BY1  20 m", log[1]["nPref"]);
    EXPECT_EQ("59", log[1]["rptRcvd"]);
}

}  // namespace
