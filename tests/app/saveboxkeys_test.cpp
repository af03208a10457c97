// The keys typed after a save's time-order refusal in post-contest entry, in
// the built program, sent as real X keys without waiting: the refusal is
// told in a notice that takes no key and on the error line, the keys reach
// the entry field the Enter was typed in, and the first Enter there saves
// again.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <ctime>
#include <ostream>
#include <sstream>
#include <string>
#include <thread>

#include "support/dbfread.h"
#include "support/programcontrols.h"
#include "support/programlog.h"

namespace {

using namespace programrun;

struct AfterBoxCase {
    const char* name;
    // The program is held (stopped) while the keys after the refusal are
    // typed: all of them wait in its queue, as when the operator types on
    // while the program is busy.
    bool programBusy;
};

const char* const TimeOrderRefusal = "Next contact date/time must be later than previous!";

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
// text. The refusal asks nothing: it is now a notice that takes no key, and
// the same keys, less the answer, store the contact.
TEST_P(SaveBoxKeys, TheFirstEnterAfterTheTimeOrderRefusalSaves)
{
    StartWithControlsByName();
    if (HasFatalFailure() || IsSkipped())
        return;
    Type("VK3ABC 59012", 20);
    Key("Return");
    ASSERT_TRUE(testutil::waitFor(testutil::PatienceMs, [this] { return LogContacts() == 1; })) << "the first contact was not logged";
    SaveConfig([this] { ClickCheckBox("Post-Contest Entry Mode"); });
    if (HasFatalFailure())
        return;
    // The clock now shows the logged contact's minute: one minute back is
    // earlier than that contact, and the save refuses it.
    const std::string frame = frameWindow();
    Activate(frame);
    Type("VK4XYZ 59013", 20);
    Key("Down");
    Key("Return");
    a11y::Control refusal;
    ASSERT_TRUE(a11y::WaitForControl(program->pid(), "label", std::string("ERR: QSO not saved - ") + TimeOrderRefusal,
                                     &refusal))
        << "the refusal is not on the error line";
    EXPECT_EQ(ActiveWindow(), frame) << "in front: " << NameOf(ActiveWindow());
    EXPECT_TRUE(WindowNamed("Save Verification.").empty()) << "the refusal came in a box";
    // The time raised a minute past the logged contact's, the serial
    // received mended, and one Enter, typed in one go.
    const char* const keys = "Up Up BackSpace 4 Return";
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
    EXPECT_TRUE(testutil::waitFor(testutil::PatienceMs, [this] { return LogContacts() == 2; }))
        << "the first Enter after the refusal did not log the contact";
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

// The minute of a stored contact, counted from 1970 ("YYYYMMDD", "HH:MM:SS").
long StoredMinute(const std::string& date, const std::string& time)
{
    std::tm t{};
    t.tm_year = std::stoi(date.substr(0, 4)) - 1900;
    t.tm_mon = std::stoi(date.substr(4, 2)) - 1;
    t.tm_mday = std::stoi(date.substr(6, 2));
    t.tm_hour = std::stoi(time.substr(0, 2));
    t.tm_min = std::stoi(time.substr(3, 2));
    return long(timegm(&t) / 60);
}

class SaveBoxRounds : public WithContestLog<ProgramWithControls> {};

// Regression: a key typed at once after an answered box was now and then
// lost, in the few milliseconds in which the window manager had taken the
// keyboard from the box and not yet given it to the frame, or taken by the
// box on its way out: over many boxes of one run, Up Up Up Return each time,
// a contact was stored a minute early (an Up lost) or not at all (the Enter
// lost). The refusal is now a notice that takes no key: each round's
// contact, its time a minute back, the refused Enter, the time raised three
// minutes and the Enter that stores it are typed in one go, and each contact
// is stored two minutes after the one before.
TEST_F(SaveBoxRounds, NoKeyTypedAfterATimeOrderRefusalIsLost)
{
    StartWithControlsByName();
    if (HasFatalFailure() || IsSkipped())
        return;
    Type("VK3ABC 59012", 20);
    Key("Return");
    ASSERT_TRUE(testutil::waitFor(testutil::PatienceMs, [this] { return LogContacts() == 1; })) << "the first contact was not logged";
    // The clock of the entry mode starts at the minute of the newest contact.
    SaveConfig([this] { ClickCheckBox("Post-Contest Entry Mode"); });
    if (HasFatalFailure())
        return;
    const std::string frame = frameWindow();
    Activate(frame);
    const int rounds = 48;
    for (int i = 0; i < rounds; ++i) {
        // Typed only once the frame has the keyboard: what the round tests
        // are the keys typed after the answer.
        ASSERT_TRUE(testutil::waitFor(testutil::PatienceMs, [&frame] { return FocusWindow() == frame; }))
            << "round " << i << ": the frame did not get the keyboard back; in front: " << NameOf(ActiveWindow());
        const std::string call = std::string("VK4A") + char('A' + i / 26) + char('A' + i % 26);
        // The contact, the time a minute back, Enter, the time raised and
        // Enter, by one typist.
        testutil::run("xdotool type --delay 5 --args 1 '" + call + " 59" + std::to_string(100 + i) +
                      "' key Down Return Up Up Up Return");
        ASSERT_TRUE(testutil::waitFor(testutil::PatienceMs, [this, i] { return LogContacts() == size_t(i) + 2; }))
            << "round " << i << ": the Enter typed after the refusal did not log " << call
            << "; in front: " << NameOf(ActiveWindow());
        EXPECT_TRUE(WindowNamed("Save Verification.").empty()) << "round " << i << ": the refusal came in a box";
    }
    // The keyboard is given back once the frame has it: another application
    // may take it.
    EXPECT_TRUE(testutil::waitFor(testutil::PatienceMs, [] { return testutil::KeyboardFree(); }))
        << "the program still holds the keyboard after the rounds";
    CloseProgram();

    const auto log = dbfread::ReadWithDbfread(LogPath());
    ASSERT_EQ(log.size(), size_t(rounds) + 1);
    std::ostringstream early;
    int lost = 0;
    for (size_t n = 1; n < log.size(); ++n) {
        const long step = StoredMinute(log[n].at("zDate"), log[n].at("zTime")) -
                          StoredMinute(log[n - 1].at("zDate"), log[n - 1].at("zTime"));
        if (step != 2) {
            ++lost;
            early << " " << log[n].at("callSign") << " " << step << " min after the one before;";
        }
    }
    EXPECT_EQ(lost, 0) << "contacts not stored two minutes after the one before (an Up lost):" << early.str();
}

}  // namespace
