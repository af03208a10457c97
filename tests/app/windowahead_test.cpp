// A whole-log, worked-stations or statistics window opened by its Ctrl key
// while the built program is busy, with a contact and its Enter typed ahead
// after the key: the keys wait for the program together, as they do on a
// loaded machine, and the save that follows the opening puts the logging
// window in front.
#include <gtest/gtest.h>

#include <csignal>
#include <string>
#include <vector>

#include "support/programcontrols.h"
#include "support/programlog.h"

namespace {

using namespace programrun;

class WindowAhead : public WithContestLog<ProgramWithControls> {};

// The controls shown in the logging window's page: those the tree holds
// after its tab and before the next control outside the page (the tree is
// read depth first, the page's controls right after its tab).
bool LoggingWindowInFront(const std::vector<a11y::Control>& all)
{
    for (size_t i = 0; i + 1 < all.size(); ++i)
        if (all[i].role == "page tab" && all[i].name == "Logging Window")
            return all[i + 1].showing;
    return false;
}

bool Has(const std::vector<a11y::Control>& all, const std::string& role, const std::string& name)
{
    for (const a11y::Control& c : all)
        if (c.role == role && c.name == name)
            return true;
    return false;
}

}  // namespace

// Regression: the toolkit put a window's new tab in front only at its next
// idle time, after every key already waiting: with the program busy, the
// contact typed after Ctrl+F7 (or F6, F5) was saved first, the save put the
// logging window in front, and the new window then went in front of it. The
// logging window the operator was logging into stayed hidden behind it, its
// tab scrolled out of the tab row. The program is stopped here while the
// keys are typed, so that they wait for it together: the window opens, the
// contact is saved, and the logging window is the one in front once the new
// window's page is built (the toolkit's idle time has come by then).
TEST_F(WindowAhead, TheSaveTypedAfterTheWindowsKeyLeavesTheLoggingWindowInFront)
{
    StartWithControlsByName();
    if (HasFatalFailure() || IsSkipped())
        return;
    struct Row {
        const char* key;
        const char* call;
        const char* rcvd;
        // A control of the window's page, there once the page is built.
        const char* role;
        const char* name;
    };
    const Row rows[] = {
        {"ctrl+F7", "VK2BBB", "59002", "panel", "Bands on Display"},
        {"ctrl+F6", "VK3CCC", "59003", "radio button", "Except"},
        {"ctrl+F5", "VK4DDD", "59004", "radio button", "Call"},
    };
    int logged = 0;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.key);
        ASSERT_EQ(kill(program->pid(), SIGSTOP), 0);
        Key(row.key);
        Type(std::string(row.call) + " " + row.rcvd, 0);
        Key("Return");
        ASSERT_EQ(kill(program->pid(), SIGCONT), 0);
        ASSERT_TRUE(WaitLogged(++logged)) << "the contact typed after " << row.key << " is not logged";
        std::vector<a11y::Control> all;
        ASSERT_TRUE(testutil::waitFor(testutil::PatienceMs, [&] {
            all = a11y::ControlsOf(program->pid());
            return Has(all, row.role, row.name);
        })) << "the window opened by " << row.key << " shows no " << row.role << " \"" << row.name << "\"";
        EXPECT_TRUE(LoggingWindowInFront(all)) << "the window opened by " << row.key
                                               << " went in front of the logging window after the save";
    }
    CloseProgram();
    EXPECT_EQ(LogContacts(), 3u);
}
