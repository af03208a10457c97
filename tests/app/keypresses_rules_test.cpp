// Which key press repeats a key held down, and the display's time while the
// program works on a press.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "app/keypresses_rules.h"

namespace {

// Fault guarded against: each of the display's repeats of a key held down
// (presses with no release between them) was taken for a new press, so a
// held Enter answered a question. A press counts its repeats until the key
// is let go; the same press read twice (by the frame and by its control) is
// one press; another key held at the same time is a key of its own; and a
// key let go while the program's windows had lost the keyboard presses anew.
TEST(HeldKeys, APressRepeatsUntilItsKeyIsLetGo)
{
    const int enter = 36, shift = 50;
    struct Step {
        char what;   // 'p' press, 'r' release, 'f' the keyboard lost
        int key;
        unsigned long time;
        int repeats;   // of a press, as told
    };
    const std::vector<Step> steps = {
        {'p', enter, 1000, 0}, {'p', enter, 1000, 0},   // read again: the same press
        {'p', enter, 1660, 1}, {'p', enter, 1700, 2},   // held: the display repeats it
        {'p', shift, 1710, 0}, {'p', enter, 1740, 3},   // another key down meanwhile
        {'r', shift, 1750, 0}, {'p', enter, 1780, 4},   //
        {'r', enter, 1790, 0}, {'p', enter, 1900, 0},   // let go: a new press
        {'p', enter, 2560, 1}, {'f', 0, 0, 0},          // let go elsewhere
        {'p', enter, 5000, 0},
    };
    HeldKeys held;
    for (size_t i = 0; i < steps.size(); ++i) {
        const Step& s = steps[i];
        if (s.what == 'r') {
            held.Released(s.key);
        } else if (s.what == 'f') {
            held.Forget();
        } else {
            const KeyPress p = held.Pressed(s.key, s.time);
            EXPECT_EQ(p.repeats, s.repeats) << "step " << i;
            EXPECT_EQ(p.key, s.key) << "step " << i;
            EXPECT_EQ(p.time, s.time) << "step " << i;
        }
    }
}

// The display's time while the program works on an input: the input's time
// and the program's work since it read it, on the display's wrapping clock.
TEST(HeldKeys, TheDisplaysTimeWhileAnInputIsHandled)
{
    OperatorInput key;
    key.kind = OperatorInput::Kind::Key;
    key.time = 4294967000UL;
    key.readAtMs = 70000;
    unsigned long time = 0;
    ASSERT_TRUE(DisplayTimeWhileHandling(key, 70500, time));
    EXPECT_EQ(time, 204u);   // wrapped past 2^32
    ASSERT_TRUE(DisplayTimeWhileHandling(key, 69000, time));
    EXPECT_EQ(time, key.time) << "the program's clock never takes the time back";

    OperatorInput click = key;
    click.kind = OperatorInput::Kind::Click;
    click.time = 5000;
    ASSERT_TRUE(DisplayTimeWhileHandling(click, 70030, time));
    EXPECT_EQ(time, 5030u);

    OperatorInput none;
    EXPECT_FALSE(DisplayTimeWhileHandling(none, 70000, time));
    OperatorInput untimed = key;
    untimed.time = 0;   // an event the program made up
    EXPECT_FALSE(DisplayTimeWhileHandling(untimed, 70000, time));
}

}  // namespace
