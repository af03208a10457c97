// Where the keyboard goes when a window of the program leaves the screen:
// when the display's keyboard is handed to the window in front, and where a
// key sent to a window that left goes, whenever the program reads it.
#include <gtest/gtest.h>

#include <vector>

#include "app/kit/keyhandover_rules.h"

namespace {

constexpr unsigned long Frame = 0x100, FrameInside = 0x101, Dialog = 0x200, DialogInside = 0x201, Box = 0x300,
                        BoxInside = 0x301, Box2 = 0x400, Other = 0x900;

}  // namespace

// Regression: the keyboard was held with a grab after a box was answered,
// ended by a timer that cannot run while the program is busy: other
// applications and the window manager got no key meanwhile. The keyboard is
// now handed over once, only when the leaving window has it, and never held.
TEST(KeyHandOver, TheKeyboardGoesToTheFrontOnlyFromTheLeavingWindow)
{
    struct Case {
        const char* name;
        LeavingScene scene;
        bool handed;
    } cases[] = {
        {"the leaving window has it", {KeyboardOn::LeavingWindow, false, true}, true},
        {"another window of the program has it", {KeyboardOn::OtherProgramWindow, false, true}, false},
        {"no window of the program has it", {KeyboardOn::NoProgramWindow, false, true}, false},
        {"another application is active", {KeyboardOn::LeavingWindow, true, true}, false},
        {"another application has it and is active", {KeyboardOn::NoProgramWindow, true, true}, false},
        {"the window in front is not on the screen", {KeyboardOn::LeavingWindow, false, false}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(HandKeyboardToFront(c.scene), c.handed) << c.name;
}

// Keys the display sent to a window that left go to the window in front
// after it, however late the program reads them (no time enters the rule: a
// busy program reads them seconds later), and on along a chain of windows
// that left (a box answered over a dialog that then ends).
TEST(KeyHandOver, KeysSentToAWindowThatLeftGoToTheWindowInFront)
{
    Departures left;
    EXPECT_EQ(left.FrontFor(Box), 0u) << "nothing left yet";
    left.Left({Box, BoxInside}, Dialog);
    struct Case {
        const char* name;
        unsigned long sentTo;
        unsigned long goesTo;
    };
    for (const Case& c : {Case{"the box", Box, Dialog}, Case{"the box's keyboard window", BoxInside, Dialog},
                          Case{"the dialog, still shown", Dialog, 0}, Case{"another window", Other, 0}})
        EXPECT_EQ(left.FrontFor(c.sentTo), c.goesTo) << "after the box left: a key sent to " << c.name;

    left.Left({Dialog, DialogInside}, Frame);
    for (const Case& c : {Case{"the box", Box, Frame}, Case{"the box's keyboard window", BoxInside, Frame},
                          Case{"the dialog", Dialog, Frame}, Case{"the dialog's keyboard window", DialogInside, Frame},
                          Case{"the frame", Frame, 0}, Case{"the frame's keyboard window", FrameInside, 0}})
        EXPECT_EQ(left.FrontFor(c.sentTo), c.goesTo) << "after the dialog left too: a key sent to " << c.name;

    // A window in front again (the same window shown anew under a new box)
    // has not left: its keys stay its own, and the chain has no loop.
    left.Left({Box2}, Dialog);
    EXPECT_EQ(left.FrontFor(Dialog), 0u);
    EXPECT_EQ(left.FrontFor(Box2), Dialog);
    EXPECT_EQ(left.FrontFor(Box), Dialog) << "the box's front is shown again";
    left.Left({Dialog}, Box2);   // no loop even when asked for one
    EXPECT_EQ(left.FrontFor(Box2), 0u);
    EXPECT_EQ(left.FrontFor(Dialog), Box2);

    // A dialog shown anew after it left takes its keys again.
    left.Left({Box}, Frame);
    left.Back(Box);
    EXPECT_EQ(left.FrontFor(Box), 0u) << "a window shown again";
    EXPECT_EQ(left.FrontFor(BoxInside), 0u) << "inside a window shown again";

    // A departure without a window in front is none.
    left.Left({Other}, 0);
    EXPECT_EQ(left.FrontFor(Other), 0u);
}

// A key read only after several windows left in a row (a box over a box over
// a dialog, each answered or ended by keys typed at once, the program busy
// meanwhile) goes to the window in front after the last of them, however
// long the chain, and to no window that left.
TEST(KeyHandOver, AKeyReadAfterAChainOfWindowsLeftGoesToTheFrontAfterTheLast)
{
    // Each window leaves for the one in front after it: windows[i] for
    // windows[i + 1], the last for the frame.
    const std::vector<unsigned long> windows = {0x500, 0x501, 0x502, 0x503, 0x504};
    for (size_t length = 1; length <= windows.size(); ++length) {
        Departures left;
        for (size_t i = 0; i < length; ++i)
            left.Left({windows[i], windows[i] + 0x100}, i + 1 < length ? windows[i + 1] : Frame);
        for (size_t i = 0; i < length; ++i) {
            EXPECT_EQ(left.FrontFor(windows[i]), Frame)
                << "a chain of " << length << " windows: a key sent to window " << i;
            EXPECT_EQ(left.FrontFor(windows[i] + 0x100), Frame)
                << "a chain of " << length << " windows: a key sent inside window " << i;
        }
    }
}

// The bound: the newest departures are remembered, many more than the boxes
// a key can be typed ahead over; the oldest are forgotten one by one.
TEST(KeyHandOver, TheNewestDeparturesAreRemembered)
{
    Departures left;
    for (unsigned long i = 0; i < Departures::Kept + 3; ++i)
        left.Left({0x1000 + i}, Frame);
    EXPECT_EQ(left.size(), Departures::Kept);
    EXPECT_EQ(left.FrontFor(0x1000), 0u);
    EXPECT_EQ(left.FrontFor(0x1002), 0u);
    EXPECT_EQ(left.FrontFor(0x1003), Frame);
    EXPECT_EQ(left.FrontFor(0x1000 + Departures::Kept + 2), Frame);
}

// Regression: a question box was answered by the keys typed on after the
// Enter that raised it (the next contact typed at once), unread; and a key
// pressed at the box to answer it a moment too soon was kept and typed into
// the window under it after the answer (a Return that moved the next
// contact into the wrong field). A key answers only when its run of keys
// began more than the read time after the box got the keyboard; a run begun
// before then is the window's under the box only when it began before the
// box had the keyboard, else it came too early and is dropped. Times are
// the display's, which wrap.
TEST(QuestionKeys, OnlyAKeyTypedAfterTheBoxCouldBeReadAnswersIt)
{
    constexpr unsigned long Wrap = 0xffffffffUL;
    using Q = QuestionKey;
    struct Case {
        const char* name;
        std::vector<unsigned long> presses;   // the times of the presses read, in order
        bool hasKeyboard;
        unsigned long keyboardAt;
        Q verdict;                            // what the last press is
    } cases[] = {
        {"typed before the box got the keyboard", {900}, true, 1000, Q::TypedAhead},
        {"the box has not had the keyboard", {5000}, false, 0, Q::TypedAhead},
        {"as the box got the keyboard", {1000}, true, 1000, Q::TooEarly},
        {"within the read time", {1300}, true, 1000, Q::TooEarly},
        {"at the read time's end", {1400}, true, 1000, Q::TooEarly},
        {"alone after the read time", {1401}, true, 1000, Q::Answers},
        {"a run begun before the box goes on past the read time", {900, 1100, 1300, 1500, 1700}, true, 1000,
         Q::TypedAhead},
        {"a run begun just before the box got the keyboard", {999, 1200}, true, 1000, Q::TypedAhead},
        {"a run begun within the read time", {1350, 1550, 1750}, true, 1000, Q::TooEarly},
        {"a pause of the run gap after a run ends it", {900, 1100, 1350}, true, 1000, Q::TooEarly},
        {"a pause of the run gap after the read time", {900, 1100, 1350, 1600}, true, 1000, Q::Answers},
        {"a gap just under the run gap keeps the run", {1300, 1549}, true, 1000, Q::TooEarly},
        {"a second press after a pause, past the read time", {1300, 1550}, true, 1000, Q::Answers},
        {"the clock wraps during the read time", {Wrap - 50, 299}, true, Wrap - 100, Q::TooEarly},
        {"the clock wraps, answered after the read time", {Wrap - 50, 300}, true, Wrap - 100, Q::Answers},
        {"the clock wraps, typed before the box", {Wrap - 150, 40}, true, Wrap - 100, Q::TypedAhead},
        {"no key pressed", {}, true, 1000, Q::TypedAhead},
    };
    for (const Case& c : cases) {
        QuestionKeys keys;
        for (unsigned long t : c.presses)
            keys.Pressed(t);
        EXPECT_EQ(keys.Judge(c.hasKeyboard, c.keyboardAt), c.verdict) << c.name;
    }
}

// Regression: the call's letters typed at a box a second after the key that
// raised it vanished (pressed too soon to answer), and the Space of the run
// then answered the box's focused Yes unread. A run begun by a key that
// types text is typing, whenever it begins: none of its keys answers the box
// (its blank and Enter included) and none is dropped; a run begun by a key
// that can answer (Enter, Space, Esc) is judged by the read time as before.
TEST(QuestionKeys, ARunBegunByTypingNeverAnswersTheBox)
{
    using Q = QuestionKey;
    struct Press {
        unsigned long time;
        bool typesText;
        bool modifier = false;
    };
    struct Case {
        const char* name;
        std::vector<Press> presses;   // read in order
        Q verdict;                    // what the last press is, at a box that got the keyboard at 1000
    } cases[] = {
        {"a letter within the read time", {{1100, true}}, Q::TypedAhead},
        {"a letter after the read time", {{3000, true}}, Q::TypedAhead},
        {"the blank of a run of letters after the read time", {{3000, true}, {3012, true}, {3024, false}},
         Q::TypedAhead},
        {"the Enter ending a run of typing begun in the read time", {{1100, true}, {1300, true}, {1540, false}},
         Q::TypedAhead},
        {"an Enter after a pause that ends the typing", {{3000, true}, {3300, false}}, Q::Answers},
        {"an Enter within the read time, then letters", {{1100, false}, {1200, true}}, Q::TooEarly},
        {"an Esc within the read time", {{1100, false}}, Q::TooEarly},
        {"a blank after the read time", {{3000, false}}, Q::Answers},
        {"the Shift of a capital begins the typing", {{3000, false, true}, {3010, true}, {3030, false}},
         Q::TypedAhead},
        {"Alt held for Alt+Y", {{3000, false, true}, {3010, false}}, Q::Answers},
        {"a modifier alone after the read time", {{3000, false, true}}, Q::Answers},
        {"a run of a modifier after typing says nothing of the typing", {{1100, true}, {3000, false, true}},
         Q::Answers},
    };
    for (const Case& c : cases) {
        QuestionKeys keys;
        for (const Press& p : c.presses)
            keys.Pressed(p.time, p.typesText, p.modifier);
        EXPECT_EQ(keys.Judge(true, 1000), c.verdict) << c.name;
    }
}

// What types text: a character other than a blank or a control, with no
// Ctrl or Alt held (Alt+S presses a button, Ctrl+A selects); what is a
// modifier (GDK's key values).
TEST(QuestionKeys, WhatTypesTextAndWhatIsAModifier)
{
    for (unsigned long keyval : {0xffe1UL, 0xffe2UL, 0xffe3UL, 0xffe9UL, 0xffeaUL, 0xffebUL, 0xfe03UL, 0xff7fUL})
        EXPECT_TRUE(IsModifierKey(keyval)) << std::hex << keyval;
    for (unsigned long keyval : {0x56UL, 0x20UL, 0xff0dUL, 0xff1bUL, 0xff09UL, 0xffbeUL, 0xffe0UL, 0xfe20UL})
        EXPECT_FALSE(IsModifierKey(keyval)) << std::hex << keyval;
    struct Case {
        unsigned long character;
        bool ctrlOrAlt;
        bool types;
    } cases[] = {
        {'V', false, true}, {'7', false, true}, {'/', false, true}, {0xe9, false, true}, {0x416, false, true},
        {' ', false, false}, {'\r', false, false}, {0x1b, false, false}, {'\t', false, false}, {0x7f, false, false},
        {0x8, false, false}, {0, false, false}, {0xa0, false, false}, {'s', true, false}, {'y', true, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TypesText(c.character, c.ctrlOrAlt), c.types) << std::hex << c.character << " " << c.ctrlOrAlt;
}

// The keys of a dialog's closing step: every key read while it runs; after
// it ended with the dialog open, the keys typed before its end (read late),
// until the first typed after it; none once the dialog has gone (the keys
// then go on with it). Nested steps end with the outermost. Display times
// wrap.
TEST(ClosingHold, HoldsTheKeysTypedUntilTheStepEnds)
{
    ClosingHold hold;
    EXPECT_FALSE(hold.Holds(500)) << "no step runs";
    hold.Begin();
    EXPECT_TRUE(hold.Holds(1000));
    hold.Begin();
    hold.End(1500, true);
    EXPECT_TRUE(hold.Active()) << "the inner step ended the outer one";
    hold.End(2000, true);
    EXPECT_FALSE(hold.Active());
    EXPECT_TRUE(hold.Holds(1990)) << "typed before the end, read after it";
    EXPECT_TRUE(hold.Holds(2000));
    EXPECT_FALSE(hold.Holds(2001)) << "typed after the end: the dialog's";
    EXPECT_FALSE(hold.Holds(1995)) << "read after a key typed after the end";

    hold.Begin();
    hold.End(3000, false);
    EXPECT_FALSE(hold.Holds(2990)) << "the dialog has gone";

    constexpr unsigned long Wrap = 0xffffffffUL;
    hold.Begin();
    hold.End(20, true);
    EXPECT_TRUE(hold.Holds(Wrap - 10)) << "the clock wrapped during the step";
    EXPECT_FALSE(hold.Holds(21));
}
