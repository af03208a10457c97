// Which presses repeat a key held down: as the display marks them where it
// can, and by the key still being down where it cannot.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/kit/heldkeys_rules.h"

namespace {

// A key event as the display sends it: a press (with what the display says
// of it) or a release, of a key code at a time.
struct Ev {
    bool press;
    unsigned code;
    unsigned long time;
    DisplaySays says = DisplaySays::Nothing;
};
Ev Press(unsigned code, unsigned long time, DisplaySays says = DisplaySays::Nothing)
{
    return Ev{true, code, time, says};
}
Ev Release(unsigned code, unsigned long time)
{
    return Ev{false, code, time};
}

// The repeat verdict of each press of `events`, in their order.
std::vector<bool> Verdicts(const std::vector<Ev>& events)
{
    HeldKeys held;
    for (const Ev& e : events) {
        if (e.press)
            held.Pressed(e.code, e.time, e.says);
        else
            held.Released(e.code, e.time);
    }
    std::vector<bool> out;
    for (const Ev& e : events)
        if (e.press)
            out.push_back(held.IsRepeat(e.code, e.time));
    return out;
}

constexpr unsigned Space = 65, Return = 36, LetterA = 38;
constexpr auto New = DisplaySays::NewPress;
constexpr auto Rep = DisplaySays::Repeat;

}  // namespace

TEST(HeldKeys, APressIsARepeatOnlyWhileItsKeyIsHeld)
{
    struct Case {
        const char* name;
        std::vector<Ev> events;
        std::vector<bool> repeats;
    };
    const Case cases[] = {
        {"the display marks its repeats",
         {Press(Space, 100, New), Press(Space, 760, Rep), Press(Space, 800, Rep), Release(Space, 820)},
         {false, true, true}},
        {"the display's mark wins over the key being down (a press it calls new)",
         {Press(Space, 100, New), Press(Space, 140, New)},
         {false, false}},
        {"core events: a press of a key already down",
         {Press(Space, 100), Press(Space, 760), Press(Space, 800), Release(Space, 820)},
         {false, true, true}},
        {"core events: pressed again after its release is a new press (a double key)",
         {Press(Return, 100), Release(Return, 160), Press(Return, 220), Release(Return, 280)},
         {false, false}},
        {"core events: a release sent before each repeat, at the repeat's time",
         {Press(Space, 100), Release(Space, 760), Press(Space, 760), Release(Space, 800), Press(Space, 800),
          Release(Space, 830)},
         {false, true, true}},
        {"another key pressed while one is held is new; the held one goes on repeating",
         {Press(Space, 100), Press(LetterA, 300), Press(Space, 760), Release(LetterA, 770), Release(Space, 800)},
         {false, false, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Verdicts(c.events), c.repeats);
    }
}

TEST(HeldKeys, AnUnseenOrForgottenPressIsANewOne)
{
    HeldKeys held;
    EXPECT_FALSE(held.IsRepeat(Space, 100)) << "a press never seen";
    held.Pressed(Space, 100, New);
    held.Pressed(Space, 140, Rep);
    EXPECT_TRUE(held.IsRepeat(Space, 140));
    EXPECT_FALSE(held.IsRepeat(Return, 140)) << "another key at the same time";
    // The repeat is remembered while the program may still hold it unread.
    for (unsigned long t = 200; t < 200 + HeldKeys::Remembered - 1; ++t)
        held.Pressed(LetterA, t, New);
    EXPECT_TRUE(held.IsRepeat(Space, 140));
    held.Pressed(LetterA, 5000, New);
    EXPECT_FALSE(held.IsRepeat(Space, 140)) << "forgotten after the newer presses";
}
