// The contests whose log is kept through View Log (National Field Day,
// Westlakes Cup, Athol Johnson Memorial) as the operator meets them in the
// built program: the entry row is shown inactive, and Enter or Log QSO logs
// nothing and says so on the status line.
#include <gtest/gtest.h>

#include <string>

#include "../store/logdb_testkit.h"
#include "app/tesk_rules.h"
#include "support/programcontrols.h"

namespace {

using namespace programrun;

class ViewLogOnly : public ProgramWithControls {
protected:
    size_t LogContacts() const
    {
        const std::string log = LogPath();
        return log.empty() ? 0 : logdbtest::LiveRecords(logdbtest::ReadDbf(log)).size();
    }

    // The control of that role and name as the program shows it now (an
    // empty role when there is none).
    a11y::Control Shown(const std::string& role, const std::string& name)
    {
        for (const a11y::Control& c : a11y::ControlsOf(program->pid()))
            if (c.role == role && c.name == name && c.showing)
                return c;
        return a11y::Control{};
    }

    bool StatusSays(const std::string& start)
    {
        for (const a11y::Control& c : a11y::ControlsOf(program->pid()))
            if (c.role == "label" && c.showing && c.name.rfind(start, 0) == 0)
                return true;
        return false;
    }
};

}  // namespace

// Regression: the row took keys, and "VK3ZZQ 599001" Enter moved the focus,
// stored nothing and said nothing.
TEST_F(ViewLogOnly, TheEntryRowIsInactiveAndLogQsoSaysWhereTheContactsGo)
{
    const struct {
        ContestCode code;
        const char* caption;
    } contests[] = {{ContestCode::NF, "National Field Day"},
                    {ContestCode::WT, "Westlakes Cup"},
                    {ContestCode::AJ, "Athol Johnson Memrl"}};
    const std::string said = std::string(NotEnteredHereMessage).substr(0, 30);
    for (const auto& c : contests) {
        SCOPED_TRACE(c.caption);
        CnfgRec rec = rdconfig::Record();
        rec.contestIdx = IndexOf(c.code);
        SetCnfgText(rec.contestName, ContestNames[IndexOf(c.code)]);
        ASSERT_TRUE(rdconfig::Write(wxString::FromUTF8(contest.c_str()), rec));
        contestName = c.caption;
        StartWithControlsByName();
        if (HasFatalFailure() || IsSkipped())
            return;
        ASSERT_TRUE(testutil::waitFor(testutil::PatienceMs, [&] { return Shown("push button", "Log QSO").w > 0; }));

        int fields = 0;
        for (const a11y::Control& f : a11y::ControlsOf(program->pid()))
            if (f.role == "text" && f.showing) {
                ++fields;
                EXPECT_FALSE(f.enabled) << "an entry field takes keys at " << f.x << "," << f.y;
            }
        EXPECT_GE(fields, 4);
        EXPECT_FALSE(Shown("push button", "Clear").enabled);
        EXPECT_FALSE(Shown("push button", "Recall Last").enabled);
        EXPECT_FALSE(Shown("check box", "P/p").enabled);
        EXPECT_TRUE(Shown("push button", "Log QSO").enabled);
        EXPECT_FALSE(StatusSays(said));

        if (c.code != ContestCode::WT) {
            // Typed as a contact: nothing is stored, and Enter says why.
            Type("VK3ZZQ 599001\n", 30);
            EXPECT_TRUE(testutil::waitFor(testutil::PatienceMs, [&] { return StatusSays(said); }))
                << "Enter said nothing on the status line";
        } else {
            PressInFrame("Log QSO");
            EXPECT_TRUE(testutil::waitFor(testutil::PatienceMs, [&] { return StatusSays(said); }))
                << "Log QSO said nothing on the status line";
        }
        EXPECT_EQ(LogContacts(), 0u);
        CloseProgram();
        program.reset();
    }
}
