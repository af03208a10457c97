// How often a press repeats a key held down, and the display's time while
// the program works on a press.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "app/keypresses_rules.h"

namespace {

// Fault guarded against: a held key's repeats counted as new presses, or a
// press read twice (by the frame and by its control) counted as a repeat, so
// the bell rang at every repeat or a held Enter answered a question. A press
// counts its repeats until a new press; another key's press starts anew.
TEST(OperatorInput, APressCountsTheRepeatsOfAKeyHeldDown)
{
    const int enter = 36, shift = 50;
    struct Step {
        int key;
        unsigned long time;
        bool repeat;   // as the watch of held keys tells
        int repeats;   // of the press, as counted
    };
    const std::vector<Step> steps = {
        {enter, 1000, false, 0}, {enter, 1000, false, 0},   // read again: the same press
        {enter, 1660, true, 1},  {enter, 1660, true, 1},    // the first repeat, read twice
        {enter, 1700, true, 2},  {enter, 1740, true, 3},    //
        {enter, 1900, false, 0},                            // let go and pressed anew
        {shift, 1910, false, 0}, {enter, 2600, true, 1},    // another key between
    };
    PressRead before;
    for (size_t i = 0; i < steps.size(); ++i) {
        const Step& s = steps[i];
        before = CountRepeats(before, s.key, s.time, s.repeat);
        EXPECT_EQ(before.repeats, s.repeats) << "step " << i;
        EXPECT_EQ(before.key, s.key) << "step " << i;
        EXPECT_EQ(before.time, s.time) << "step " << i;
    }
}

// The display's time while the program works on an input: the input's time
// and the program's work since it read it, on the display's wrapping clock.
TEST(OperatorInput, TheDisplaysTimeWhileAnInputIsHandled)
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
