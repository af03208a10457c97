// The edit dialog's Polish DX and Russian DX layouts on logs stored by the
// saves: the region list enabled for a station of the country and
// preselected (the stored province; the oblast of the call's prefix), a row
// copied into the received field, "No" to the question writes nothing, and
// the save rescores the log.
#include <cstdlib>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>
#include <wx/choice.h>
#include <wx/stattext.h>

#include "contests/dx/sp_rules.h"
#include "contests/dx/ua_rules.h"
#include "edit/editqso.h"
#include "edit_testkit.h"
#include "spua_testkit.h"
#include "store/msgsink.h"

using namespace dxtest;

namespace {

// Each test stores contacts through the contest's own save, opens one by record number in the
// modal edit dialog and reads the log back afterwards. The station is set before the first save.
// Checks on the dialog's controls sit in the callback, which runs while the dialog is open; the
// return code and the stored fields are checked once it has closed. A MessageCapture made before
// the run answers the questions and keeps their texts.
class SPUAEditTest : public SPUALogTest {
protected:
    void SetUp() override
    {
        if (!std::getenv("DISPLAY"))
            GTEST_SKIP() << "needs a display";
        SPUALogTest::SetUp();
        InstallScanDups();
    }
    int Run(ContestCode code, const char* recNo, const std::function<void(EditDialog*)>& inside)
    {
        return RunEditDialog(code, recNo, "All Bands", inside);
    }
    void PressSave(EditDialog* d) { PressEditSave(d); }
    void Pick(EditDialog* d, int row)
    {
        // SetSelection sends no event, so the choice event is built by hand, with the row in it,
        // and given to the dialog.
        d->exchChoice->SetSelection(row);
        wxCommandEvent ev(wxEVT_CHOICE, EditDialog::IdExchChoice);
        ev.SetEventObject(d->exchChoice);
        ev.SetInt(row);
        d->GetEventHandler()->ProcessEvent(ev);
    }
};

TEST_F(SPUAEditTest, PolishProvinceListAndItsRow)
{
    Station("DL1ABC", "Germany", "Eu");
    ASSERT_TRUE(SaveAt(SPContest(), {"SP9ABC", " 20 m ", "CW ", "599G", "15:00:00"}).Stored());
    ASSERT_TRUE(SaveAt(SPContest(), {"DL2ABC", " 20 m ", "CW ", "599", "15:01:00"}).Stored());
    MessageCapture messages(wxYES);
    const int r = Run(ContestCode::SP, "1", [&](EditDialog* d) {
        ASSERT_TRUE(d->exchChoice && d->oblastLabel && d->nmbRcvdText);
        EXPECT_EQ("Province:", d->oblastLabel->GetLabel());
        EXPECT_TRUE(d->exchChoice->IsEnabled());
        EXPECT_EQ("G  Slaskie", d->exchChoice->GetStringSelection());
        EXPECT_EQ(0, d->nmbRcvdText->digitsOnly);
        // The field still holds the stored G after this pick, so the B below can only come from
        // row 1.
        Pick(d, 0);   // the heading copies nothing
        EXPECT_EQ("G", d->nmbRcvdText->GetValue());
        Pick(d, 1);
        EXPECT_EQ("B", d->nmbRcvdText->GetValue());
        PressSave(d);
    });
    EXPECT_EQ(RetSaved, r);
    EXPECT_TRUE(messages.shown.empty());
    const auto recs = Records();
    EXPECT_EQ("B", T(recs[0].nmbRcvd));
    // Province and band share this field, the band's digits starting in the ninth column, so an
    // edited province has to be rewritten here as well as in nmbRcvd.
    EXPECT_EQ("B       20 m", T(recs[0].nPref));
    ExpectRescoreKeepsFiles(ContestCode::SP);

    Run(ContestCode::SP, "2", [&](EditDialog* d) { EXPECT_FALSE(d->exchChoice->IsEnabled()); });
}

TEST_F(SPUAEditTest, PolishWithoutTheCountryTableOffersTheFallbackChoice)
{
    Station("SP9XYZ", "Poland", "Eu");
    SetSP(1, "K");
    ASSERT_TRUE(SaveAt(SPContest(), {"DL1ABC", " 20 m ", "CW ", "599012", "15:00:00"}).Stored());
    dxcc_.reset();
    // The tables go together with the prefix list they are built from, so the dialog has no
    // country data; rfind at position 0 matches only names that begin with DXC.
    for (const auto& entry : std::filesystem::directory_iterator(home_.path()))
        if (entry.path().filename().string().rfind("DXC", 0) == 0)
            std::filesystem::remove(entry.path());
    std::filesystem::remove(file("prefix.lst"));
    MessageCapture messages(wxYES);
    const int r = Run(ContestCode::SP, "1", [&](EditDialog* d) {
        ASSERT_TRUE(d->spCtryChoice);
        EXPECT_EQ("Outside Poland", d->spCtryChoice->GetStringSelection());
        EXPECT_FALSE(d->exchChoice->IsEnabled());
        EXPECT_EQ(1, d->nmbRcvdText->digitsOnly);
        // Only the serial is replaced: 599012 was stored as report 599 and a serial, and the save
        // pads the 5 to 0005.
        d->nmbRcvdText->ChangeValue("5");   // report 599 and serial 5
        PressSave(d);
    });
    EXPECT_EQ(RetSaved, r);
    const auto recs = Records();
    EXPECT_EQ("599", T(recs[0].rptRcvd));
    EXPECT_EQ("0005", T(recs[0].nmbRcvd));
    // With no table to look the call up in, the country is the one stored by the first save.
    EXPECT_EQ("Germany", T(recs[0].Country));
}

TEST_F(SPUAEditTest, RussianOblastOfThePrefixAndTheQuestion)
{
    Station("DL1ABC", "Germany", "Eu");
    ASSERT_TRUE(SaveAt(UAContest(), {"UA3ABC", " 20 m ", "CW ", "599MO", "12:00:00"}).Stored());
    // Both files are kept whole, so that a "No" can be shown to change not a single byte of the
    // log or its mirror.
    const std::string dbf = testutil::readFile(LogPath());
    const std::string mirror = testutil::readFile(folder_.file("TeskBck.DBF"));
    MessageCapture messages(wxNO);
    const int r = Run(ContestCode::UA, "1", [&](EditDialog* d) {
        ASSERT_TRUE(d->exchChoice && d->oblastLabel);
        EXPECT_EQ("Oblast:", d->oblastLabel->GetLabel());
        EXPECT_TRUE(d->exchChoice->IsEnabled());
        EXPECT_EQ("MA   Moscow", d->exchChoice->GetStringSelection());   // the prefix's, not the stored MO
        EXPECT_EQ("MO", d->nmbRcvdText->GetValue());
        d->nmbRcvdText->ChangeValue("XX");
        PressSave(d);
        // A failed ASSERT leaves only the callback; the dialog is then cancelled and the RetSaved
        // check fails too.
        ASSERT_EQ(1u, messages.shown.size());
        EXPECT_EQ("Invalid RECEIVED signal report and/or Oblast!\n\nSave it anyway?", messages.shown[0].text);
        EXPECT_TRUE(dbf == testutil::readFile(LogPath()));
        EXPECT_TRUE(mirror == testutil::readFile(folder_.file("TeskBck.DBF")));
        // The refused save left the dialog open with XX in the field, so the same entry is saved
        // again, this time answered "Yes".
        messages.answer = wxYES;
        PressSave(d);
    });
    EXPECT_EQ(RetSaved, r);
    const auto recs = Records();
    EXPECT_EQ("XX", T(recs[0].nmbRcvd));
    EXPECT_EQ("I", T(recs[0].Status));
    EXPECT_EQ("", T(recs[0].Points));
    ExpectRescoreKeepsFiles(ContestCode::UA);
}

}  // namespace
