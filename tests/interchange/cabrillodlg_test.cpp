// The Cabrillo dialog under a display: its controls by contest and category,
// the handlers that rebuild the power box and the extra field, and Create
// File answered No; the Cabrillo import dialog's import.
#include <cstdlib>

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/radiobox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <gmock/gmock.h>

#include "app/appglobals.h"
#include "app/kit/fonts.h"
#include "interchange/cabrillodlg.h"
#include "interchange/interchange.h"
#include "store/fileview.h"
#include "interchange/interchange_testkit.h"

using namespace interchangetest;
using viewtest::Contact;

namespace {

class CabrilloDialogTest : public InterchangeTest {
protected:
    void SetUp() override
    {
        if (!std::getenv("DISPLAY"))
            GTEST_SKIP() << "needs a display (run under xvfb-run)";
        InterchangeTest::SetUp();
        CreateGlobalFonts();
        SetCnfgText(CurCnfgRec.ownCall, "VK3ABC");
    }
    void TearDown() override
    {
        SetFileViewer(nullptr);
        InterchangeTest::TearDown();
    }
    void Use(ContestCode code, const char* catg, int multiOp = 0, const char* power = "")
    {
        UseContest(code);
        SetCnfgText(CurCnfgRec.catgName, catg);
        SetCnfgText(CurCnfgRec.txPowerCatg, power);
        CurCnfgRec.multiOp = multiOp;
    }
    static bool HasLabel(wxWindow* dlg, const wxString& text)
    {
        for (wxWindow* w : dlg->GetChildren())
            if (auto* t = wxDynamicCast(w, wxStaticText); t && t->GetLabel() == text)
                return true;
        return false;
    }
    static std::vector<wxString> Entries(wxRadioBox* r)
    {
        std::vector<wxString> out;
        for (unsigned i = 0; i < r->GetCount(); ++i)
            out.push_back(r->GetString(i));
        return out;
    }
};

TEST_F(CabrilloDialogTest, MultiTwoCqWorldWide)
{
    MakeLog({Contact().Call("W1AW").Band(" 20 m ").Points(3).NPref("W1"),
             Contact().Call("JA1AA").Band(" 15 m ").Points(2).NPref("JA1").NCtry("Y")});
    Use(ContestCode::CQ, "Multi Op - Two Tx", 1);
    CabrilloDialog dlg(nullptr);
    dlg.DoCabrillo(77);
    EXPECT_TRUE(HasLabel(&dlg, "Category - Multi-Two:"));
    ASSERT_NE(dlg.catgChoice, nullptr);
    EXPECT_EQ(dlg.catgChoice->GetSelection(), 6);
    EXPECT_FALSE(dlg.catgChoice->IsThisEnabled());
    EXPECT_EQ(dlg.catgChoice->GetString(6), "All Bands:  - 15");
    ASSERT_NE(dlg.operatorsText, nullptr);
    EXPECT_EQ(dlg.soapboxText[0]->GetPosition().y, 390);
    ASSERT_NE(dlg.powerRadio, nullptr);
    EXPECT_EQ(Entries(dlg.powerRadio), std::vector<wxString>{" High          "});
    EXPECT_EQ(dlg.extraText, nullptr);
    EXPECT_EQ(dlg.assistedCheck, nullptr);
    EXPECT_EQ(dlg.oprCallText->GetValue(), "VK3ABC");
}

TEST_F(CabrilloDialogTest, PowerBoxFollowsAssistedCategoryAndPower)
{
    MakeLog({});
    Use(ContestCode::CX, "Single Op", 0, " QRP <= 5 W    ");
    {
        CabrilloDialog dlg(nullptr);
        dlg.DoCabrillo(0);
        ASSERT_NE(dlg.assistedCheck, nullptr);
        EXPECT_EQ(Entries(dlg.powerRadio).size(), 3u);
        EXPECT_EQ(dlg.powerRadio->GetStringSelection(), " QRP <= 5 W    ");
        dlg.assistedCheck->SetValue(true);
        wxCommandEvent click(wxEVT_CHECKBOX, 6044);
        dlg.OnCheckBox(click);
        EXPECT_EQ(Entries(dlg.powerRadio), (std::vector<wxString>{" High          ", " Low <= 100W   "}));
        EXPECT_EQ(dlg.powerRadio->GetStringSelection(), " High          ");
        // Rookie shows the date field and locks Tribander.
        dlg.rookieCheck->SetValue(true);
        wxCommandEvent rookie(wxEVT_CHECKBOX, 6045);
        dlg.OnCheckBox(rookie);
        EXPECT_NE(dlg.extraText, nullptr);
        EXPECT_FALSE(dlg.tribanderCheck->IsThisEnabled());
        // No band scores: All Bands is chosen.
        EXPECT_EQ(dlg.catgChoice->GetSelection(), 6);
    }
    Use(ContestCode::AR, "Single Op");
    {
        CabrilloDialog dlg(nullptr);
        dlg.DoCabrillo(0);
        dlg.assistedCheck->SetValue(true);
        wxCommandEvent click(wxEVT_CHECKBOX, 6044);
        dlg.OnCheckBox(click);
        EXPECT_EQ(dlg.catgChoice->GetSelection(), 6);
        EXPECT_FALSE(dlg.catgChoice->IsThisEnabled());
        dlg.catgChoice->SetSelection(3);
        wxCommandEvent pick(wxEVT_CHOICE, 6047);
        dlg.OnCatgChoice(pick);
        EXPECT_EQ(Entries(dlg.powerRadio), std::vector<wxString>{" High          "});
        EXPECT_NE(dlg.powerRadio->GetId(), 6048);
    }
    Use(ContestCode::CQ, "Single Op", 0, " Low <= 100W   ");
    {
        CabrilloDialog dlg(nullptr);
        dlg.DoCabrillo(0);
        EXPECT_NE(dlg.extraText, nullptr);
        dlg.powerRadio->SetSelection(0);
        wxCommandEvent pick(wxEVT_RADIOBOX, 6048);
        dlg.OnRadioBox(pick);
        EXPECT_EQ(dlg.extraText, nullptr);
    }
}

TEST_F(CabrilloDialogTest, RemembranceDayModeSectionAndCreateFileThenNo)
{
    MakeLog({Contact().Call("VK2AA").Mode("CW ").Points(4), Contact().Call("VK2AB").Mode("DIG").Time("06:05:00").Points(2)});
    Use(ContestCode::RD, "Single Op");
    int viewed = 0;
    static int* viewedAt;
    viewedAt = &viewed;
    SetFileViewer([](wxWindow*, const wxString&, const wxString&, bool) { ++*viewedAt; });
    CabrilloDialog dlg(nullptr);
    dlg.DoCabrillo(99);
    ASSERT_NE(dlg.modeChoice, nullptr);
    EXPECT_EQ(dlg.modeChoice->GetSelection(), 0);
    EXPECT_FALSE(dlg.modeChoice->IsThisEnabled());
    ASSERT_NE(dlg.qrpCheck, nullptr);
    EXPECT_EQ(dlg.qrpCheck->GetLabel(), "QRP");
    EXPECT_EQ(dlg.viewButton, nullptr);
    dlg.nameText->SetValue("Ann");
    dlg.clubText->SetValue("Club");
    messages.answer = wxNO;
    wxCommandEvent press(wxEVT_BUTTON, 6040);
    dlg.OnButtonOutput(press);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].caption, "Contest Log Output");
    EXPECT_EQ(dlg.outFilePath, folder() + "/VK3ABC.LOG");
    EXPECT_THAT(messages.shown[0].text.ToStdString(), testing::HasSubstr("in Cabrilo format!"));
    EXPECT_EQ(viewed, 0);
    const std::string text = testutil::readFile(std::string(dlg.outFilePath.utf8_str()));
    EXPECT_THAT(text, testing::HasSubstr("CONTEST: REMEMBRANCE DAY\n"));
    EXPECT_THAT(text, testing::HasSubstr("CATEGORY-MODE: CW\n"));
    EXPECT_THAT(text, testing::HasSubstr("CLAIMED-SCORE: 6\n"));
    EXPECT_THAT(text, testing::HasSubstr("NAME: Ann\n"));
    EXPECT_EQ(CnfgText(CurCnfgRec.clubName), "Club");
    // Yes shows the file.
    messages.answer = wxYES;
    dlg.OnButtonOutput(press);
    EXPECT_EQ(viewed, 1);
}

TEST_F(CabrilloDialogTest, NoFileWithoutCallSignCharacters)
{
    MakeLog({});
    Use(ContestCode::RD, "Multi Op", 1);
    SetCnfgText(CurCnfgRec.ownCall, "//");
    CabrilloDialog dlg(nullptr);
    dlg.DoCabrillo(0);
    EXPECT_EQ(dlg.qrpCheck->GetLabel(), "Unlimited TX");
    wxCommandEvent press(wxEVT_BUTTON, 6040);
    dlg.OnButtonOutput(press);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].caption, "Create Cabrillo Output File");
}

TEST_F(CabrilloDialogTest, ImportOfferedWithFiveCommentLines)
{
    MakeLog({});
    Use(ContestCode::CQ, "Single Op");
    AllowCabrilloImport = 1;
    CabrilloDialog dlg(nullptr);
    dlg.DoCabrillo(0);
    EXPECT_NE(dlg.importButton, nullptr);
    EXPECT_NE(dlg.soapboxText[4], nullptr);
    EXPECT_EQ(dlg.soapboxText[5], nullptr);

    testutil::writeFile(dir.file("in.log"), "START-OF-LOG: 3.0\r\n"
                                            "QSO: 14025 CW 2014-08-20 1201 VK3ABC 599 001 W1AW 599 017\r\n"
                                            "QSO: 14025 CW 2014-08-40 1201 VK3ABC 599 001 W1AB 599 017\r\n");
    CabrilloImport imp(nullptr);
    imp.DoCabrilloImport();
    imp.importPathText->SetValue(wxString::FromUTF8(dir.file("in.log").c_str()));
    wxCommandEvent press(wxEVT_BUTTON, 6052);
    imp.OnImportFile(press);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, "Contact lines in file: 2\n\nAppended: 1   Rejected: 1");
    imp.importPathText->SetValue(wxString::FromUTF8(dir.path().c_str()));
    imp.OnImportFile(press);
    ASSERT_EQ(messages.shown.size(), 2u);
    EXPECT_THAT(messages.shown[1].text.ToStdString(), testing::HasSubstr("is a folder"));
}

}  // namespace
