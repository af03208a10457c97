// The edit dialog's ARRL 10-Meter layout when the call is changed: the
// country of the new call is shown and the pick list of received codes
// follows it (provinces, Mexican states, US states for Alaska, none for
// another country), and the save checks the exchange against the country
// now shown.
#include <cstdlib>
#include <string>

#include <gtest/gtest.h>
#include <wx/choice.h>
#include <wx/stattext.h>

#include "ar_testkit.h"
#include "contests/dx/a1_rules.h"
#include "edit/editqso.h"
#include "edit_testkit.h"
#include "store/msgsink.h"

using namespace dxtest;

namespace {

class AREditTest : public ARLogTest {
protected:
    void SetUp() override
    {
        if (!std::getenv("DISPLAY"))
            GTEST_SKIP() << "needs a display";
        ARLogTest::SetUp();
        InstallScanDups();
    }
    // The call typed: the dialog's change handler runs as for a key.
    static void TypeCall(EditDialog* d, const wxString& call)
    {
        d->callText->ChangeValue(call);
        wxCommandEvent ev(wxEVT_TEXT, EditDialog::IdCall);
        ev.SetEventObject(d->callText);
        d->callText->GetEventHandler()->ProcessEvent(ev);
    }
};

TEST_F(AREditTest, TenMetreListFollowsTheCountryOfAChangedCall)
{
    Station("DL9XX", "Germany", "EU");
    Side(0, "", 100);
    ASSERT_TRUE(Save(A1Contest(), {"DL1ABC", " 10 m ", "CW ", "599002", "01:00:00"}).Stored());
    MessageCapture messages(wxOK);
    const int r = RunEditDialog(ContestCode::A1, "1", "", [&](EditDialog* d) {
        EXPECT_EQ(nullptr, d->exchChoice);   // a German station sends a serial
        struct Case {
            const char* call;
            const char* country;   // the country shown, up to its continent
            size_t rows;           // 0: no list
            const char* heading;
        } cases[] = {
            {"VE3ABC", "Canada (NA)", 14, "     Canadian Province List"},
            {"XE1ABC", "Mexico (NA)", 33, "     Mexican States List"},
            {"KL7AB", "Alaska (NA)", 52, "     USA State List"},
            {"G3ABC", "England (Eu)", 0, ""},
            {"VE3ABC", "Canada (NA)", 14, "     Canadian Province List"},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(c.call);
            TypeCall(d, c.call);
            ASSERT_TRUE(d->ctryLabel);
            EXPECT_TRUE(d->ctryLabel->GetLabel().StartsWith(c.country)) << d->ctryLabel->GetLabel();
            if (!c.rows) {
                EXPECT_EQ(nullptr, d->exchChoice);
                continue;
            }
            ASSERT_TRUE(d->exchChoice);
            EXPECT_EQ(c.rows, d->exchChoice->GetCount());
            EXPECT_EQ(0, d->exchChoice->GetSelection());
            EXPECT_EQ(c.heading, d->exchChoice->GetString(0));
        }
        d->nmbRcvdText->ChangeValue("ON");
        PressEditSave(d);
    });
    EXPECT_EQ(RetSaved, r);
    for (const ShownMessage& m : messages.shown)
        ADD_FAILURE() << m.text;
    const auto recs = Records();
    ASSERT_EQ(1u, recs.size());
    EXPECT_EQ("VE3ABC", T(recs[0].callSign));
    EXPECT_EQ("ON", T(recs[0].nmbRcvd));
    EXPECT_EQ("Canada", T(recs[0].Country));
}

}  // namespace
