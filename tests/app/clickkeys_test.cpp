// Clicks on the frame's radio items, check boxes and buttons in the built
// program, then keys typed as real X events: every click, whether or not it
// changes anything, leaves the keyboard in the entry field it was in, and
// the frame's keys work wherever the keyboard is in the frame.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "support/dbfread.h"
#include "support/programcontrols.h"

namespace {

using namespace programrun;

class ClickKeys : public ProgramWithControls {
protected:
    std::vector<std::map<std::string, std::string>> Log() const
    {
        const std::string log = LogPath();
        return log.empty() ? std::vector<std::map<std::string, std::string>>() : dbfread::ReadWithDbfread(log);
    }
};

// Regression: in ARRL DX with the one mode "CW ", a click on that mode's
// (already selected) radio item left the keyboard on it: the toolkit sends
// no change for such a click, so no handler gave the keyboard back, and F5,
// the call and the exchange typed next were lost ("ERR: No callsign!" at the
// Enter). Each click below is followed at once by keys for the entry
// fields, and each contact typed after one is stored: the one-item mode
// box, the selected band's item, the entry-order check box (ticked and
// unticked), Edit QSO with no contact chosen (it only beeps), and a cell of
// the logging grid, after which F5, Esc and Enter act as in the fields.
TEST_F(ClickKeys, EveryClickLeavesTheKeyboardInTheEntryFields)
{
    CnfgRec rec = rdconfig::ForContest(ContestCode::AR, "DL9XX", "Single Op All Bands", " 20 m ", "CW ");
    rdconfig::SetArrlDxFromGermany(rec);
    ASSERT_TRUE(rdconfig::Write(wxString::FromUTF8(contest.c_str()), rec));
    contestName = "ARRL Intnl DX";
    StartWithControlsByName();
    if (HasFatalFailure() || IsSkipped())
        return;
    auto click = [this](const std::string& role, const std::string& name) {
        const a11y::Control c = Find(role, name);
        if (c.w > 0)
            ClickAt(c.centreX(), c.centreY());
    };
    auto contact = [](const std::string& call, const std::string& rcvd) {
        Type(call, 30);
        Key("space");
        Type(rcvd, 30);
        Key("Return");
    };
    click("radio button", "CW ");
    Key("F5");
    contact("W1AW", "599MA");
    ASSERT_TRUE(WaitLogged(1)) << "the contact typed after the mode's item was clicked is not logged";
    click("radio button", " 20 m ");
    contact("K1ABC", "599NH");
    ASSERT_TRUE(WaitLogged(2));
    click("check box", "");
    click("check box", "");
    contact("K2ABC", "599NY");
    ASSERT_TRUE(WaitLogged(3));
    click("push button", "Edit  QSO");
    contact("K3ABC", "599PA");
    ASSERT_TRUE(WaitLogged(4));
    // A cell of the logging grid (its first row) keeps the keyboard; F5
    // takes it to the call field, Esc clears the entry as in a field, and
    // Enter logs what the fields hold.
    const a11y::Control tab = Find("page tab", "Logging Window");
    auto clickGrid = [&] {
        if (tab.w > 0)
            ClickAt(tab.x + 40, tab.y + tab.h + 30);
    };
    clickGrid();
    Key("F5");
    contact("K4ABC", "599GA");
    ASSERT_TRUE(WaitLogged(5));
    Type("K5XXX", 30);
    clickGrid();
    Key("Escape");
    Type("K5ABC", 30);
    Key("space");
    Type("599TX", 30);
    clickGrid();
    Key("Return");
    ASSERT_TRUE(WaitLogged(6));
    CloseProgram();

    std::vector<std::string> calls;
    for (const auto& r : Log())
        calls.push_back(r.at("callSign"));
    EXPECT_EQ(calls, (std::vector<std::string>{"W1AW", "K1ABC", "K2ABC", "K3ABC", "K4ABC", "K5ABC"}));
}

}  // namespace
