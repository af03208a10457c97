// VK/trans-Tasman's edit layout in the running program: the bands and modes
// the categories offer (another band offers its own modes), the sent serial
// shown, an empty received serial refused with nothing written, and a saved
// edit storing the serial with three digits, keeping Seq, Contnt and nmbSent,
// and rescoring the contest hours.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include <wx/choice.h>
#include <wx/stattext.h>

#include "contests/vk/rdframe.h"
#include "contests/vk/tt.h"
#include "contests/vk/tt_testkit.h"
#include "edit/editqso.h"
#include "edit/editqso_tt_rules.h"
#include "edit/scandups.h"
#include "support/editdialogrun.h"

namespace {

// The category and serial rules are checked first by direct calls, then through the edit dialog
// opened on a two-contact log. The fixture writes that log, marks record 1 and closes the tables,
// so the dialog starts from files on disk. Each dialog test passes a function that works the
// controls while the dialog is open and copies what it finds into locals, which are checked after
// it has closed. The saved contact is then read back from the reopened log.
wxArrayString Items(wxChoice* c)
{
    return c ? c->GetStrings() : wxArrayString();
}

class TTEdit : public rdframe::RDFrameTest {
protected:
    CnfgRec Config() const override { return tttest::TTConfig(); }
    void InstallModule() override { InstallTTModule(); }
    void SetUp() override
    {
        rdframe::RDFrameTest::SetUp();
        // A skip raised in the base SetUp only returns from that function, so it has to be tested
        // here before the rest relies on the frame and the contest folder.
        if (IsSkipped())
            return;
        InstallEditDialog();
        InstallScanDups();
        // Same call, band and mode within one hour: the second contact starts out as a repeat of
        // the first.
        tttest::WriteLog(contest, {
                                      {"VK2AAA", "160 m ", "CW ", "08:10:00"},
                                      {"VK2AAA", "160 m ", "CW ", "08:30:00"},
                                  });
        OpenLogDB(contest, "test");
        ASSERT_NE(LogTable, nullptr);
        // Record 1 gets a sent number unlike the 001 of record 2, so a save of record 2 that
        // renumbered its neighbour would show.
        d4go(LogTable, 1);
        FldContnt.assign("X");
        FldNmbSent.assign("007");
        CloseAllTables();   // the files closed, as the program's end leaves them
        LogDbFolder.clear();
        ManualDTime = 0;
    }
    int OpenRecord(const char* recNo, const std::function<void(EditDialog*)>& inside)
    {
        return edittest::RunEditDialog(frame, recNo, CnfgText(CurCnfgRec.catgName), inside);
    }
    static void Press(EditDialog* d, int id) { edittest::Press(d, id); }
    static bool HasLabel(wxWindow* dialog, const wxString& text)
    {
        // dynamic_cast gives null for children that are not static texts, and those are passed
        // over.
        for (wxWindow* w : dialog->GetChildren())
            if (auto* t = dynamic_cast<wxStaticText*>(w); t && t->GetLabel() == text)
                return true;
        return false;
    }
    std::string Log() const
    {
        return testutil::readFile(file4::findIgnoreCase(std::string(contest.utf8_str()) + "/DAZIZI.DBF"));
    }
    MessageCapture messages{wxOK};
};

}  // namespace

TEST(TTEditRules, ChoicesAndReceivedSerial)
{
    EXPECT_EQ(editqso::TTEditBands(" 80m - Ph   ").GetCount(), 1u);
    // The phone category keeps its single mode even when asked about 160 m, a band it does not
    // offer.
    EXPECT_EQ(editqso::TTEditModes(" 80m - Ph   ", "160 m ").GetCount(), 1u);
    EXPECT_EQ(editqso::TTEditModes(" Both Bands ", "160 m ").GetCount(), 3u);
    EXPECT_EQ(editqso::TTEditModes(" Both Bands ", " 80 m ").GetCount(), 2u);
    struct Case {
        const char* typed;
        const char* stored;
        bool refused;
    };
    // Short serials are padded to three digits (7 becomes 007), four digits stay as typed, five
    // are refused, and blanks count as empty. A refused serial leaves nothing to store.
    const Case cases[] = {{"7", "007", false}, {"1234", "1234", false}, {"", "", true},
                          {"   ", "", true},   {"12345", "", true}};
    for (const Case& c : cases) {
        const editqso::TTNumbers n = editqso::CheckTTSave(c.typed);
        EXPECT_EQ(n.refusal.Refused(), c.refused) << c.typed;
        EXPECT_EQ(n.nmbRcvd, c.stored) << c.typed;
    }
    EXPECT_EQ(editqso::CheckTTSave("").refusal.message, "No RECEIVED derial number!");
}

TEST_F(TTEdit, LayoutRefusalAndSave)
{
    const std::string before = Log();
    wxArrayString bands, modes, modesOn80;
    wxString modeOn80;
    bool sentShown = false;
    wxString refusal;
    const int r = OpenRecord("2", [&](EditDialog* d) {
        ASSERT_TRUE(d->bandChoice && d->modeChoice && d->nmbRcvdText);
        bands = Items(d->bandChoice);
        modes = Items(d->modeChoice);
        sentShown = HasLabel(d, "0 0 1");
        d->modeChoice->SetStringSelection("SSB");   // not offered on 80 m
        d->bandChoice->SetStringSelection(" 80 m ");
        // Setting a selection from code sends no event, so the band change is sent by hand. The
        // dialog then refills the modes, and SSB, missing from the new list, gives way to CW.
        wxCommandEvent pick(wxEVT_CHOICE, EditDialog::IdBandChoice);
        pick.SetEventObject(d->bandChoice);
        d->bandChoice->GetEventHandler()->ProcessEvent(pick);
        modesOn80 = Items(d->modeChoice);
        modeOn80 = d->modeChoice->GetStringSelection();
        // Back on 160 m for the save.
        d->bandChoice->SetStringSelection("160 m ");
        d->bandChoice->GetEventHandler()->ProcessEvent(pick);
        d->nmbRcvdText->ChangeValue("");
        // The refused save leaves the dialog open, so the same run can correct the serial and save
        // again.
        Press(d, EditDialog::IdSave);
        // The check for an empty list keeps back() from being called when no message was shown.
        refusal = messages.shown.empty() ? wxString() : messages.shown.back().text;
        EXPECT_EQ(Log(), before);
        d->nmbRcvdText->ChangeValue("7");
        d->modeChoice->SetStringSelection("SSB");
        Press(d, EditDialog::IdSave);
    });
    EXPECT_EQ(bands.GetCount(), 2u);
    EXPECT_EQ(modes.GetCount(), 3u);
    EXPECT_EQ(modesOn80.GetCount(), 2u);
    EXPECT_EQ(modeOn80, "CW ");
    EXPECT_TRUE(sentShown);
    EXPECT_EQ(refusal, "No RECEIVED derial number!");
    EXPECT_EQ(r, RetSaved);

    // Record 2 is SSB now: no longer a repeat of the CW contact, and scored.
    OpenLogDB(contest, "test");
    ASSERT_NE(LogTable, nullptr);
    // ReadContact takes the record the table stands on, so each read comes right after its own
    // d4go.
    d4go(LogTable, 2);
    const ContactRecord two = ReadContact();
    d4go(LogTable, 1);
    const ContactRecord one = ReadContact();
    CloseLogDB();
    EXPECT_EQ(two.nmbRcvd.Left(3), "007");
    EXPECT_EQ(two.Mode, "SSB");
    EXPECT_EQ(TrimRight(two.Status), "");
    EXPECT_EQ(TrimRight(two.Points), "3");
    EXPECT_EQ(two.Seq, 5002);
    EXPECT_EQ(TrimRight(two.nmbSent), "001");
    EXPECT_EQ(TrimRight(one.nmbSent), "007");
    EXPECT_TRUE(file4::exists(std::string(contest.utf8_str()) + "/stats.txt"));
}

TEST_F(TTEdit, PhoneCategoryOffersOneBandAndOneMode)
{
    // OpenRecord passes on the category held in CurCnfgRec when it is called, so the change has to
    // come first.
    SetCnfgText(CurCnfgRec.catgName, " 80m - Ph   ");
    wxArrayString bands, modes;
    wxString band;
    OpenRecord("1", [&](EditDialog* d) {
        bands = Items(d->bandChoice);
        modes = Items(d->modeChoice);
        band = d->bandChoice->GetStringSelection();   // the stored 160 m is not offered
        Press(d, EditDialog::IdCancel);
    });
    ASSERT_EQ(bands.GetCount(), 1u);
    EXPECT_EQ(bands[0], " 80 m ");
    ASSERT_EQ(modes.GetCount(), 1u);
    EXPECT_EQ(modes[0], "SSB");
    // A wxChoice with nothing selected returns an empty string.
    EXPECT_EQ(band, "");
}
