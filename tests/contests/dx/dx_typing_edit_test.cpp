// The edit dialog while the operator types, on logs stored by the DX saves: a
// changed call shows its country again (CQ WorldWide with the CQ zone, the
// zone of the old country dropped), a typed received exchange is cut and
// upper-cased by the contest with the insertion point kept, and in Russian
// DX the chosen country and the oblast list follow the call.
#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/choice.h>
#include <wx/stattext.h>

#include "config/pickers.h"
#include "contests/dx/cq_rules.h"
#include "contests/dx/ua_rules.h"
#include "dx_testkit.h"
#include "edit/editqso.h"
#include "edit_testkit.h"
#include "spua_testkit.h"
#include "store/msgsink.h"

using namespace dxtest;

namespace {

// A user's edit of a field: its text changed, the insertion point after the
// key (at the end unless given), and its change handler run as for a key.
void Type(EditDialog* d, wxTextCtrl* field, const wxString& text, long at = -1)
{
    field->ChangeValue(text);
    field->SetInsertionPoint(at < 0 ? long(text.length()) : at);
    wxCommandEvent ev(wxEVT_TEXT, field->GetId());
    ev.SetEventObject(field);
    ev.SetString(text);
    d->GetEventHandler()->ProcessEvent(ev);
}

using DXTypingTest = EditDialogTest<DXLogTest>;

TEST_F(DXTypingTest, CQWorldWideCallShowsItsCountryAndTheZoneIsCut)
{
    SetExchNmb(30);
    ASSERT_TRUE(Save(CQContest(), {"ZL1ABC", " 20 m ", "CW ", "32", "01:00:00"}, 1).Stored());
    MessageCapture messages(wxOK);
    const int r = RunEditDialog(ContestCode::CQ, "1", "Single Op All Bands", [&](EditDialog* d) {
        ASSERT_TRUE(d->ctryLabel && d->nmbRcvdText);
        EXPECT_EQ("New Zealand (Oc) 32", d->ctryLabel->GetLabel());
        Type(d, d->callText, "dl1 abc", 4);   // a blank typed after "dl1"
        EXPECT_EQ("DL1ABC", d->callText->GetValue());
        EXPECT_EQ(3, d->callText->GetInsertionPoint());   // back by the blank removed
        ASSERT_TRUE(d->ctryLabel);
        EXPECT_EQ("Germany (Eu) 14", d->ctryLabel->GetLabel());
        Type(d, d->callText, "JA1ABC");
        ASSERT_TRUE(d->ctryLabel);
        EXPECT_EQ("Japan (As) 25", d->ctryLabel->GetLabel());
        Type(d, d->callText, "DL1ABC");
        // The zone keeps 2 characters; the insertion point stays in the text.
        Type(d, d->nmbRcvdText, "145");
        EXPECT_EQ("14", d->nmbRcvdText->GetValue());
        EXPECT_EQ(2, d->nmbRcvdText->GetInsertionPoint());
        // Loading leaves stored texts alone: only typing runs the rules.
        d->nmbRcvdText->ChangeValue("141");
        EXPECT_EQ("141", d->nmbRcvdText->GetValue());
        d->nmbRcvdText->ChangeValue("14");
        PressEditSave(d);
    });
    EXPECT_EQ(RetSaved, r);
    for (const ShownMessage& m : messages.shown)
        ADD_FAILURE() << m.text;
    const auto recs = Records();
    ASSERT_EQ(1u, recs.size());
    EXPECT_EQ("DL1ABC", T(recs[0].callSign));
    EXPECT_EQ("14", T(recs[0].nmbRcvd));
    EXPECT_EQ("Germany", T(recs[0].Country));
}

TEST_F(DXTypingTest, AddPrefixSavedReopensTheDialog)
{
    ASSERT_TRUE(Save(CQContest(), {"ZL1ABC", " 20 m ", "CW ", "32", "01:00:00"}, 1).Stored());
    static wxString offered;
    static int answer;
    const PrefixDialogRunner kept = RunPrefixDialog;
    RunPrefixDialog = [](wxWindow*, const wxString& call) {
        offered = call;
        return answer;
    };
    for (int a : {RetCancel, RetReopen}) {
        SCOPED_TRACE(a);
        answer = a;
        offered.clear();
        bool stillOpen = false;
        const int r = RunEditDialog(ContestCode::CQ, "1", "Single Op All Bands", [&](EditDialog* d) {
            ASSERT_TRUE(d->addPrefixButton);
            EXPECT_EQ("Add Prefix", d->addPrefixButton->GetLabel());
            Type(d, d->callText, "ZL1ABD");
            wxCommandEvent ev(wxEVT_BUTTON, EditDialog::IdPrefix);
            ev.SetEventObject(d->addPrefixButton);
            d->GetEventHandler()->ProcessEvent(ev);
            stillOpen = d->IsModal();
        });
        EXPECT_EQ("ZL1ABD", offered);
        EXPECT_EQ(a == RetCancel, stillOpen);
        EXPECT_EQ(a == RetReopen ? RetReopen : RetCancel, r);
    }
    RunPrefixDialog = kept;
    // Nothing was saved by either run.
    EXPECT_EQ("ZL1ABC", T(Records().at(0).callSign));
}

using UATypingTest = EditDialogTest<SPUALogTest>;

TEST_F(UATypingTest, RussianDXChosenCountryAndOblastListFollowTheCall)
{
    Station("DL1XYZ", "Germany", "Eu");
    ASSERT_TRUE(SaveAt(UAContest(), {"DL2ABC", " 20 m ", "CW ", "599001", "12:00:00"}).Stored());
    MessageCapture messages(wxYES);
    const int r = RunEditDialog(ContestCode::UA, "1", "All Bands", [&](EditDialog* d) {
        ASSERT_TRUE(d->exchChoice);
        EXPECT_FALSE(d->exchChoice->IsEnabled());
        struct Case {
            const char* call;
            const char* chosen;
            bool list;
        } cases[] = {
            {"ua9abc", "Asiatic Russia (As)", true},
            {"DL2ABC", "Germany (Eu)", false},
            {"UA3ABC", "European Russia (Eu)", true},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(c.call);
            Type(d, d->callText, c.call);
            EXPECT_EQ(c.chosen, d->ctryStr);
            EXPECT_EQ(c.list, d->exchChoice->IsEnabled());
        }
        EXPECT_TRUE(d->addPrefixButton);
        // A picked oblast is the received exchange, the insertion point at its end.
        d->exchChoice->SetSelection(1);
        wxCommandEvent pick(wxEVT_CHOICE, EditDialog::IdExchChoice);
        pick.SetEventObject(d->exchChoice);
        pick.SetInt(1);
        d->GetEventHandler()->ProcessEvent(pick);
        EXPECT_EQ(TrimRight(d->exchChoice->GetString(1).Left(4)), d->nmbRcvdText->GetValue());
        EXPECT_EQ(long(d->nmbRcvdText->GetValue().length()), d->nmbRcvdText->GetInsertionPoint());
        // No cut in this contest: the field keeps what was typed.
        Type(d, d->nmbRcvdText, "mo");
        EXPECT_EQ("mo", d->nmbRcvdText->GetValue());
        d->nmbRcvdText->ChangeValue("MO");
        PressEditSave(d);
    });
    EXPECT_EQ(RetSaved, r);
    const auto recs = Records();
    ASSERT_EQ(1u, recs.size());
    EXPECT_EQ("UA3ABC", T(recs[0].callSign));
    EXPECT_EQ("European Russia", T(recs[0].Country));
}

}  // namespace
