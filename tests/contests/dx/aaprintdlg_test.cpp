// The All Asian DX entry-file dialog: the category it opens on and the band
// choice of the logged bands, the entrant's texts kept in the configuration
// store, the file named after the own call before its "/", an own call that
// cannot name a file refused with a message, and a file that cannot be
// written told with the dialog left open and the old file kept.
#include <cstdlib>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>
#include <wx/choice.h>
#include <wx/fileconf.h>
#include <wx/radiobox.h>
#include <wx/textctrl.h>

#include "aa_testkit.h"
#include "app/appglobals.h"
#include "config/cfgstore.h"
#include "contests/dx/aaprintdlg.h"
#include "store/msgsink.h"
#include "support/iofaults.h"

using namespace dxtest;

namespace {

class AAPrintDialogTest : public AALogTest {
protected:
    void SetUp() override
    {
        if (!std::getenv("DISPLAY"))
            GTEST_SKIP() << "needs a display";
        AALogTest::SetUp();
        OpenConfigStore(wxString(file("Tesk3.ini")));
        ConfigStore->Write("/Global/Adrs1", "1-2-3 Example Street");
        ConfigStore->Write("/AACont/Power", "100W");
        SetCnfgText(CurCnfgRec.catgName, "Single-Op/Slctd Band");
        SetCnfgText(CurCnfgRec.txPowerCatg, "High");
        RstMode = 1;
        for (const Typed& t : {Typed{"BY1AA", " 20 m ", "CW ", "30", "01:00:00"},
                               Typed{"G4ABC", "160 m ", "CW ", "45", "01:01:00"},
                               Typed{"HL1AA", " 20 m ", "CW ", "50", "01:02:00"}})
            ASSERT_TRUE(Save(AAContest(), t).Stored());
    }
    void TearDown() override
    {
        CloseConfigStore();
        AALogTest::TearDown();
    }
    std::string Out(const char* name) const { return folder_.file(name); }
    MessageCapture messages{wxNO};
};

TEST_F(AAPrintDialogTest, SingleBandEntryOfTheChosenBand)
{
    SetCnfgText(CurCnfgRec.ownCall, "JA1XYZ/3");
    AAPrintDialog dialog(nullptr);
    dialog.DoAAPrint();
    ASSERT_TRUE(dialog.catgRadio && dialog.bandChoice);
    EXPECT_EQ(0, dialog.catgRadio->GetSelection());
    // the logged bands in frequency order, then "All Bands", which is chosen
    ASSERT_EQ(3u, dialog.bandChoice->GetCount());
    EXPECT_EQ("160 m ", dialog.bandChoice->GetString(0));
    EXPECT_EQ(" 20 m ", dialog.bandChoice->GetString(1));
    EXPECT_EQ("All Bands", dialog.bandChoice->GetStringSelection());
    EXPECT_EQ("1-2-3 Example Street", dialog.adrsText[0]->GetValue());
    EXPECT_EQ("100W", dialog.powerText->GetValue());
    EXPECT_EQ(nullptr, dialog.viewButton);   // no file yet

    dialog.bandChoice->SetStringSelection(" 20 m ");
    dialog.nameText->ChangeValue("Taro Example");
    dialog.eqptText->ChangeValue("IC-7300");
    ASSERT_TRUE(dialog.WriteOutput());
    EXPECT_EQ(DbPath + "/JA1XYZ.TXT", dialog.OutPath());
    const std::string text = testutil::readFile(Out("JA1XYZ.TXT"));
    EXPECT_NE(std::string::npos, text.find("<CATEGORYCODE>SO20HP</CATEGORYCODE>\n"));
    EXPECT_NE(std::string::npos, text.find("<SCORE BAND=20M>2,2,2</SCORE>\n"));
    EXPECT_NE(std::string::npos, text.find("<POWER>100</POWER>\n"));
    EXPECT_EQ(std::string::npos, text.find("G4ABC"));
    EXPECT_EQ("Taro Example", ConfigStore->Read("/Global/Name", ""));
    EXPECT_EQ("IC-7300", ConfigStore->Read("/AACont/Eqpnt", ""));

    // "Multi Band" takes the band choice away; the file is written for all bands.
    dialog.catgRadio->SetSelection(1);
    wxCommandEvent click(wxEVT_RADIOBOX, AAPrintDialog::IdCatg);
    dialog.GetEventHandler()->ProcessEvent(click);
    EXPECT_EQ(nullptr, dialog.bandChoice);
    ASSERT_TRUE(dialog.WriteOutput());
    EXPECT_NE(std::string::npos, testutil::readFile(Out("JA1XYZ.TXT")).find("<SCORE BAND=TOTAL>3,11,3</SCORE>"));
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(AAPrintDialogTest, AllBandsCategoryOpensOnMultiBand)
{
    SetCnfgText(CurCnfgRec.catgName, "Single-Op/All Bands");
    AAPrintDialog dialog(nullptr);
    dialog.DoAAPrint();
    EXPECT_EQ(1, dialog.catgRadio->GetSelection());
    EXPECT_EQ(nullptr, dialog.bandChoice);
}

TEST_F(AAPrintDialogTest, AnOwnCallThatCannotNameAFileIsRefused)
{
    for (const char* call : {"", "/P", "../JA1XYZ", "JA1 XYZ"}) {
        SetCnfgText(CurCnfgRec.ownCall, call);
        AAPrintDialog dialog(nullptr);
        dialog.DoAAPrint();
        messages.shown.clear();
        EXPECT_FALSE(dialog.WriteOutput()) << call;
        ASSERT_EQ(1u, messages.shown.size()) << call;
        EXPECT_NE(wxNOT_FOUND, messages.shown[0].text.Find("cannot name the output file")) << call;
    }
    for (const auto& f : std::filesystem::directory_iterator(folder_.path()))
        EXPECT_NE(".TXT", f.path().extension().string()) << f.path();
}

TEST_F(AAPrintDialogTest, AFailedWriteIsToldAndTheOldFileStays)
{
    SetCnfgText(CurCnfgRec.ownCall, "JA1XYZ");
    testutil::writeFile(Out("JA1XYZ.TXT"), "the entry sent last year");
    AAPrintDialog dialog(nullptr);
    dialog.DoAAPrint();
    {
        testutil::FaultPlan full;   // the disk is full for the entry file
        full.failAt = 1;
        full.persistent = true;
        full.error = ENOSPC;
        full.pathPart = "JA1XYZ.TXT";
        testutil::IoFaults faults(full);
        EXPECT_FALSE(dialog.WriteOutput());
        EXPECT_TRUE(faults.fired());
    }
    ASSERT_FALSE(messages.shown.empty());
    EXPECT_EQ("Cannot Open/Create output File!", messages.shown.back().text);
    EXPECT_EQ("the entry sent last year", testutil::readFile(Out("JA1XYZ.TXT")));
}

}  // namespace
