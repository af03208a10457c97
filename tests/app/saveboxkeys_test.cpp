// The keys typed after a box that a save showed, in the built program, sent
// as real X keys without waiting once the box is answered: they reach the
// entry field the Enter that saved was typed in, and the first Enter there
// saves again.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <ostream>
#include <string>
#include <thread>

#include "support/dbfread.h"
#include "support/programcontrols.h"
#include "support/programlog.h"

namespace {

using namespace programrun;

struct AfterBoxCase {
    const char* name;
    // The program is held (stopped) while the answer and the keys after it
    // are typed: all of them wait in its queue, those after the answer
    // addressed to the box, as when the operator types on while the program
    // is busy.
    bool programBusy;
};

void PrintTo(const AfterBoxCase& c, std::ostream* os)
{
    *os << c.name;
}

class SaveBoxKeys : public WithContestLog<ProgramWithControls>, public ::testing::WithParamInterface<AfterBoxCase> {};

// Regression: in post-contest entry, after "Save Verification." ("Next
// contact date/time must be later than previous!") was answered and the time
// raised with Up, the first Enter did nothing and only the second stored: the
// save gave the keyboard to the call field, where Enter goes on to the
// received field. Keys typed before the answered box had left the screen
// went to the box and were lost, and the first key typed in a field given
// the keyboard while the frame was not the active window replaced its whole
// text.
TEST_P(SaveBoxKeys, TheFirstEnterAfterTheTimeOrderBoxSaves)
{
    StartWithControlsByName();
    if (HasFatalFailure() || IsSkipped())
        return;
    Type("VK3ABC 59012", 20);
    Key("Return");
    ASSERT_TRUE(testutil::waitFor(10000, [this] { return LogContacts() == 1; })) << "the first contact was not logged";
    SaveConfig([this] { ClickCheckBox("Post-Contest Entry Mode"); });
    if (HasFatalFailure())
        return;
    // The clock now shows the logged contact's minute: one minute back is
    // earlier than that contact, and the save refuses it with the box.
    Activate(frameWindow());
    Type("VK4XYZ 59013", 20);
    Key("Down");
    Key("Return");
    std::string box;
    ASSERT_TRUE(testutil::waitFor(10000, [&box] {
        box = WindowNamed("Save Verification.");
        return !box.empty() && ActiveWindow() == box;
    })) << "no \"Save Verification.\" box; in front: " << NameOf(ActiveWindow());
    // Answered, the time raised a minute past the logged contact's, the
    // serial received mended, and one Enter, typed in one go.
    const char* const keys = "Return Up Up BackSpace 4 Return";
    if (GetParam().programBusy) {
        ASSERT_EQ(kill(program->pid(), SIGSTOP), 0);
        Key(keys);
        // A request of another client answered: the display has taken the
        // keys in before the program goes on.
        ActiveWindow();
        ASSERT_EQ(kill(program->pid(), SIGCONT), 0);
    } else {
        Key(keys);
    }
    EXPECT_TRUE(testutil::waitFor(10000, [this] { return LogContacts() == 2; }))
        << "the first Enter after the box did not log the contact";
    CloseProgram();

    const auto log = dbfread::ReadWithDbfread(LogPath());
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[1].at("callSign"), "VK4XYZ");
    EXPECT_EQ(log[1].at("nmbRcvd"), "014");
    EXPECT_GT(log[1].at("zDate") + log[1].at("zTime"), log[0].at("zDate") + log[0].at("zTime"))
        << "stored out of time order";
}

INSTANTIATE_TEST_SUITE_P(TypedOn, SaveBoxKeys,
                         ::testing::Values(AfterBoxCase{"AtOnce", false}, AfterBoxCase{"WhileTheProgramIsBusy", true}),
                         [](const ::testing::TestParamInfo<AfterBoxCase>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
