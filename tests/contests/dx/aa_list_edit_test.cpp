// All Asian DX in the whole-log view's list and in the edit dialog, on logs
// stored by its saves: the list's columns by the side of Asia (the name shown
// on both sides), marks and colours; the edit layout (bands by the logging
// mode, the age shown, the received age checked and stored, the log rescored).
#include <cstdlib>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <wx/choice.h>
#include <wx/stattext.h>
#include <wx/timer.h>

#include "aa_testkit.h"
#include "edit/editqso.h"
#include "edit/editqso_dx_rules.h"
#include "store/msgsink.h"
#include "views/viewlist_rules.h"

using namespace dxtest;

namespace {

// Works on logs that the contest's own saves have written, so the list is tested on records as the
// program stores them.
class AAListTest : public AALogTest {
protected:
    // The side of Asia is passed in and not read from the station's setup, so a test must give the
    // same side here as its saves were made with.
    ViewListModel Fill(bool ownInAsia, const char* modes = "All")
    {
        ViewListRequest req;
        req.folder = DbPath;
        req.code = ContestCode::AA;
        req.modeChoice = modes;
        req.ownInAsia = ownInAsia;
        return FillViewList(req);
    }
    static std::string Cell(const ViewListModel& m, int row, int col)
    {
        return T(m.Cell(row, col).text);
    }
    // A label may hold a line break, as in "New\nCtry", and the tests compare it with the break in
    // place.
    static std::string Label(const ViewListModel& m, int col) { return m.desc->columns[size_t(col)].label; }
    // Stored() is true for duplicates and invalid contacts too, so such rows can be in the list. A
    // failed ASSERT here leaves this helper only; the calling test goes on.
    void SaveAll(std::initializer_list<Typed> typed)
    {
        for (Typed t : typed) {
            const SaveVerdict v = Save(AAContest(), t);
            ASSERT_TRUE(v.Stored()) << t.call;
        }
    }
};

TEST_F(AAListTest, AsianStationShowsContinentNewCountryAndTheName)
{
    // The second contact repeats the first in call, band and mode to give a duplicate. The last is
    // the one phone contact, which the "Ph" choice at the end must find alone.
    SaveAll({{"G4ABC", "160 m ", "CW ", "45", "01:00:00"}, {"G4ABC", "160 m ", "CW ", "45", "01:01:00"},
             {"JA2ABC", " 20 m ", "CW ", "50", "01:02:00"}, {"BY1AA", " 20 m ", "SSB", "5930", "01:03:00"}});
    // Names: the saves store what the name field held; give the first one a comment.
    OpenLogDB(DbPath, "test");
    // With no tag selected the table is in record order, so d4top goes to the first contact stored
    // and the name is written into that record.
    d4tagSelect(LogTable, nullptr);
    d4top(LogTable);
    FldName.assign("big signal");
    CloseLogDB();

    const ViewListModel m = Fill(true);
    ASSERT_EQ(4, m.RowCount());
    ASSERT_EQ(11, m.ColCount());
    EXPECT_EQ("Cont", Label(m, 8));
    EXPECT_EQ("New\nCtry", Label(m, 9));
    struct Row {
        const char *pts, *cont, *ctry, *comment;
        ViewBack back;
    };
    // In record order: G4ABC on 160 m earns 9 points and BY1AA on 20 m earns 1. The duplicate and
    // the own-country contact keep their rows but show no points, continent or country.
    const Row rows[] = {{"9", "Eu", "England", "big signal", ViewBack::None},
                        {"", "", "", "", ViewBack::Red},       // the duplicate
                        {"", "", "", "", ViewBack::Yellow},    // own country
                        {"1", "As", "China", "", ViewBack::None}};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        // Trim changes the string it is called on, so it works on a copy of the cell; false cuts
        // the blanks in front of the number.
        wxString pts = m.Cell(i, 7).text;
        EXPECT_EQ(rows[i].pts, pts.Trim(false).ToStdString());
        EXPECT_EQ(rows[i].cont, Cell(m, i, 8));
        EXPECT_EQ(rows[i].ctry, Cell(m, i, 9));
        EXPECT_EQ(rows[i].comment, Cell(m, i, 10));
        // The colour marks part of the row: column 0 has it, the points column stays plain even
        // for a duplicate.
        EXPECT_EQ(rows[i].back, m.Cell(i, 0).back);
        EXPECT_EQ(ViewBack::None, m.Cell(i, 7).back);
    }
    EXPECT_EQ(ViewAlign::Left, m.Cell(0, 4).align);
    // Report and age stand together in one cell: 599 and 45 sent in CW, 59 and 30 received in
    // phone.
    EXPECT_EQ("59945", Cell(m, 0, 5));
    EXPECT_EQ("5930", Cell(m, 3, 6));
    EXPECT_FALSE(m.score);   // the entry-file dialog works out its own score
    EXPECT_EQ(1, Fill(true, "Ph").RowCount());
}

TEST_F(AAListTest, StationOutsideAsiaShowsTheNewPrefixAndTheName)
{
    // The side must be set before the saves, as they judge by it: from here Japan counts and G4ABC
    // does not.
    OutsideAsia();
    SaveAll({{"JA1ABC", " 20 m ", "CW ", "45", "01:00:00"}, {"JA1XYZ", " 20 m ", "CW ", "45", "01:01:00"},
             {"G4ABC", " 20 m ", "CW ", "45", "01:02:00"}});
    OpenLogDB(DbPath, "test");
    d4tagSelect(LogTable, nullptr);
    d4top(LogTable);
    FldName.assign("Taro");
    CloseLogDB();
    const ViewListModel m = Fill(false);
    ASSERT_EQ(3, m.RowCount());
    // This layout has one column for the new prefix where the Asian one has continent and country,
    // so the name stands in column 9 and not 10.
    EXPECT_EQ("New\nPrfx", Label(m, 8));
    EXPECT_EQ("Name\nCmnt", Label(m, 9));
    // JA1ABC is the first with prefix JA1 on 20 m and shows it; JA1XYZ has the same prefix on the
    // same band, so its cell is empty.
    EXPECT_EQ("JA1", Cell(m, 0, 8));
    EXPECT_EQ("Taro", Cell(m, 0, 9));
    EXPECT_EQ("", Cell(m, 0, 10));
    EXPECT_EQ("", Cell(m, 1, 8));
    EXPECT_EQ("", Cell(m, 2, 7));
    EXPECT_EQ(ViewBack::Yellow, m.Cell(2, 6).back);
}

// ---- The edit dialog ----------------------------------------------------------------

TEST(AAEditRules, ReceivedAgeAndBands)
{
    struct Row {
        const char *rpt, *nmb, *mode;
        bool ok;
        const char *rptOut, *nmbOut;
    };
    // With an empty report, "123" in phone is split into report 12 and age 3, stored as "03",
    // while "45" in CW is all age and gets the report 599. With the report given as 59, "123"
    // stays whole as the age.
    for (const Row& r : std::vector<Row>{
             {"", "123", "SSB", true, "12", "03"},
             {"59", "123", "SSB", true, "59", "123"},
             {"599", "00", "CW ", true, "599", "00"},
             {"", "45", "CW ", true, "599", "45"},
             {"60", "45", "SSB", false, "", ""},
             {"599", "4x", "CW ", false, "", ""},
         }) {
        SCOPED_TRACE(std::string(r.rpt) + "|" + r.nmb);
        const editqso::Received got = editqso::CheckDXReceived(ContestCode::AA, r.rpt, r.nmb, r.mode, false);
        EXPECT_EQ(r.ok, !got.refusal.Refused());
        // A refused row has no output to compare; its last two texts only fill the table.
        if (!r.ok) {
            EXPECT_EQ("Invalid RECEIVED Signal Report!", got.refusal.message.ToStdString());
            continue;
        }
        EXPECT_EQ(r.rptOut, got.rptRcvd.ToStdString());
        EXPECT_EQ(r.nmbOut, got.nmbRcvd.ToStdString());
    }
    // Only All Asian in phone loses a band: its CW list and the phone list of CQ both have six.
    EXPECT_EQ(6u, editqso::DXEditBands(ContestCode::AA, "CW ").size());
    EXPECT_EQ(5u, editqso::DXEditBands(ContestCode::AA, "SSB").size());
    EXPECT_EQ(6u, editqso::DXEditBands(ContestCode::CQ, "SSB").size());
    // The age is shown with its digits apart and two blanks in front, and a leading zero is kept:
    // "07" reads "  0 7".
    EXPECT_EQ("  4 5", editqso::DXSentDisplay(ContestCode::AA, "45", 0, "").ToStdString());
    EXPECT_EQ("  0 7", editqso::DXSentDisplay(ContestCode::AA, "07", 0, "").ToStdString());
}

class AAEditTest : public AALogTest {
protected:
    void SetUp() override
    {
        // The dialog needs real windows, so without a display the test is skipped before the base
        // class sets anything up.
        if (!std::getenv("DISPLAY"))
            GTEST_SKIP() << "needs a display";
        AALogTest::SetUp();
        InstallScanDups();
        // Both globals that hold the contest's index get the same value, so code reading either
        // one finds All Asian.
        ContestIndex = CurCnfgRec.contestIdx = IndexOf(ContestCode::AA);
    }
    // Looks at the dialog's direct children only and wants the whole text equal, blanks included.
    static bool HasLabel(wxWindow* dialog, const wxString& text)
    {
        for (wxWindow* w : dialog->GetChildren())
            if (auto* t = wxDynamicCast(w, wxStaticText); t && t->GetLabel() == text)
                return true;
        return false;
    }
    // ProcessEvent runs the handler before it returns, so messages and file changes can be checked
    // on the next line.
    static void PressSave(EditDialog* d)
    {
        wxCommandEvent ev(wxEVT_BUTTON, EditDialog::IdSave);
        ev.SetEventObject(d);
        d->GetEventHandler()->ProcessEvent(ev);
    }
};

TEST_F(AAEditTest, PhoneLayoutARefusedAgeWritesNothingAndAnEditRescoresTheLog)
{
    // The logging mode must be set before InitEdit, as the band choice follows it.
    SetCnfgText(CurCnfgRec.curMode, "SSB");
    ASSERT_TRUE(Save(AAContest(), {"BY1AA", " 20 m ", "SSB", "5930", "01:00:00"}).Stored());
    ASSERT_TRUE(Save(AAContest(), {"BY1BB", " 40 m ", "SSB", "30", "01:01:00"}).Stored());
    auto* d = new EditDialog(nullptr);
    ASSERT_TRUE(d->InitEdit("2", "Single-Op/All Bands"));
    ASSERT_TRUE(d->nmbRcvdText && d->modeChoice && d->bandChoice);
    EXPECT_EQ(5u, d->bandChoice->GetCount());   // no 160 m in phone
    EXPECT_EQ(" 40 m ", d->bandChoice->GetStringSelection());
    EXPECT_FALSE(d->modeChoice->IsEnabled());
    EXPECT_EQ("30", d->nmbRcvdText->GetValue());
    EXPECT_TRUE(HasLabel(d, "Rpt    Age"));
    EXPECT_TRUE(HasLabel(d, "  4 5"));
    ASSERT_TRUE(d->ctryLabel);
    EXPECT_EQ("China (As)", d->ctryLabel->GetLabel());

    // The log and its second copy are kept as whole files, so a refused save that changed one byte
    // in either would show.
    const std::string dbf = testutil::readFile(LogPath());
    const std::string mirror = testutil::readFile(folder_.file("TeskBck.DBF"));
    {
        MessageCapture messages(wxOK);
        d->rptRcvdText->ChangeValue("60");
        PressSave(d);
        ASSERT_FALSE(messages.shown.empty());
        EXPECT_EQ("Invalid RECEIVED Signal Report!", messages.shown.back().text);
        EXPECT_TRUE(dbf == testutil::readFile(LogPath()));
        EXPECT_TRUE(mirror == testutil::readFile(folder_.file("TeskBck.DBF")));
    }
    // Moved to 20 m with age 123 after an empty report: report 12, age 03; the
    // rescoring finds China already counted on 20 m.
    // A save ends the dialog's modal run: pressed from inside it.
    MessageCapture messages(wxYES);
    // ShowModal does not return until the dialog ends, so the edit has to come from a timer that
    // runs in its event loop. A tick before the dialog is modal does nothing.
    wxTimer poll;
    poll.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
        if (!d->IsModal())
            return;
        // Stopped before the save is pressed, so that no further tick can make the edit again.
        poll.Stop();
        d->bandChoice->SetStringSelection(" 20 m ");
        d->rptRcvdText->ChangeValue("");
        d->nmbRcvdText->ChangeValue("123");
        PressSave(d);
    });
    poll.Start(20);
    EXPECT_EQ(RetSaved, d->ShowModal());
    poll.Stop();
    d->Destroy();
    const std::vector<ContactRecord> recs = Records();
    ASSERT_EQ(2u, recs.size());
    EXPECT_EQ(" 20 m ", recs[1].Band);
    EXPECT_EQ("12", T(recs[1].rptRcvd));
    EXPECT_EQ("03", T(recs[1].nmbRcvd));
    // The moved contact is not a duplicate, as BY1BB was not worked on 20 m before. It keeps its
    // point and loses only the new-country mark, which BY1AA holds there.
    EXPECT_EQ("", T(recs[1].Status));
    EXPECT_EQ("1", T(recs[1].Points));
    EXPECT_EQ("", T(recs[1].nCtry));   // China counted on 20 m already
}

}  // namespace
