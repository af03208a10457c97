// Where the child windows open from their stored geometry, and the checked
// reading of the values the windows keep in the configuration store.
#include <gtest/gtest.h>

#include <wx/defs.h>

#include "app/childwin_rules.h"

namespace {

TEST(ChildWindowRules, OpenGeometry)
{
    struct Case {
        ChildKind kind;
        const char* stored;
        const char* active;
        Rect want;
    };
    const Case cases[] = {
        {ChildKind::VLog, "X 10 Y 20 W 400 H 300", "800 x 600", {10, 20, 400, 300}},
        {ChildKind::VLog, "X 0 Y 0 W 379 H 479", "380 x 450", {0, 0, 379, 479}},
        // Height under 50, y above -10, off the active area: the fallback.
        {ChildKind::VLog, "X 10 Y 20 W 400 H 49", "800 x 600", {5, 5, 750, 300}},
        {ChildKind::Wrkd, "X 10 Y -11 W 400 H 300", "800 x 600", {5, 5, 350, 300}},
        {ChildKind::Stat, "X 771 Y 20 W 400 H 300", "800 x 600", {5, 5, 750, 300}},
        {ChildKind::Stat, "X 770 Y 550 W 400 H 300", "800 x 600", {770, 550, 400, 300}},
        {ChildKind::Stat, "X 770 Y 551 W 400 H 300", "800 x 600", {5, 5, 750, 300}},
        // A geometry that does not parse takes the default place.
        {ChildKind::Wrkd, "", "800 x 600", {0, 0, 379, 479}},
        {ChildKind::Wrkd, "X ten Y 20 W 400 H 300", "800 x 600", {0, 0, 379, 479}},
        {ChildKind::Wrkd, "X 10 Y 20 W 400", "800 x 600", {0, 0, 379, 479}},
        // An active size that does not parse is the default "380 x 450".
        {ChildKind::VLog, "X 360 Y 20 W 400 H 300", "wide", {5, 5, 750, 300}},
        {ChildKind::VLog, "X 360 Y 20 W 400 H 300", "800 x 600", {360, 20, 400, 300}},
        // Values at the ends of int's range do not overflow the comparisons.
        {ChildKind::VLog, "X -2147483647 Y 0 W 400 H 300", "-2147483647 x 600", {5, 5, 750, 300}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        const Rect r = ChildOpenGeometry(c.kind, c.stored, c.active);
        EXPECT_EQ(r, c.want) << r.x << " " << r.y << " " << r.w << " " << r.h;
    }
}

TEST(ChildWindowRules, ChildInfos)
{
    EXPECT_STREQ(ChildInfoOf(ChildKind::VLog).title, "View Whole Log Window");
    EXPECT_STREQ(ChildInfoOf(ChildKind::Wrkd).geometryKey, "/Wrkd/window");
    EXPECT_STREQ(ChildInfoOf(ChildKind::Stat).displKey, "/Frame/statDispl");
    EXPECT_STREQ(ChildInfoOf(ChildKind::Stat).colour, "WHITE");
}

// A mask that is not a number is 0; one that is round-trips.
TEST(ChildWindowRules, BandMask)
{
    struct Case {
        const char* text;
        unsigned long want;
    };
    const Case cases[] = {
        {"9", 9},         {" 6 ", 6},  {"0", 0},        {"", 0},     {"abc", 0},
        {"-1", 0},        {"12x", 0},  {"0x1F", 0},     {"1 2", 0},  {"99999999999999999999999", 0},
        {"2097151", 2097151},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ParseBandMask(c.text), c.want) << c.text;
    EXPECT_EQ(PackBandMask({true, false, false, true}), 9u);
    EXPECT_EQ(FormatBandMask(PackBandMask({false, true})), "2");
    EXPECT_TRUE(MaskBit(9, 3));
    EXPECT_FALSE(MaskBit(9, 1));
    EXPECT_FALSE(MaskBit(~0UL, 200));
    EXPECT_FALSE(MaskBit(~0UL, -1));
}

// A stored text that is not an entry selects the first entry.
TEST(ChildWindowRules, EntryIndex)
{
    const std::vector<wxString> entries = {"All", "HF", "VHF+", "Selected"};
    EXPECT_EQ(EntryIndex(entries, "Selected"), 3);
    EXPECT_EQ(EntryIndex(entries, "selected"), 0);
    EXPECT_EQ(EntryIndex(entries, "selected", true), 3);
    EXPECT_EQ(EntryIndex(entries, "Except"), 0);
    EXPECT_EQ(EntryIndex({}, "All"), 0);
}

// The keys typed where a control of a window has the keyboard that go on to
// the entry field: the entry's own, but not Enter or Esc, which act in the window,
// nor the keys that move about it or are typed with Ctrl or Alt.
TEST(ChildWindowRules, KeysThatGoOnToTheEntry)
{
    struct Case {
        int key, unicode, modifiers;
        bool entry;
    };
    const Case cases[] = {
        {'V', 'V', wxMOD_SHIFT, true}, {'5', '5', 0, true},          {'/', '/', 0, true},
        {WXK_SPACE, ' ', 0, true},     {WXK_BACK, 8, 0, true},       {WXK_F5, 0, 0, true},
        {WXK_F2, 0, 0, true},          {WXK_ESCAPE, 27, 0, false},    {WXK_NUMPAD5, '5', 0, true},
        {WXK_RETURN, 13, 0, false},    {WXK_NUMPAD_ENTER, 0, 0, false}, {WXK_UP, 0, 0, false},
        {WXK_DOWN, 0, 0, false},       {WXK_PAGEUP, 0, 0, false},    {WXK_PAGEDOWN, 0, 0, false},
        {WXK_TAB, 9, 0, false},        {WXK_HOME, 0, 0, false},      {WXK_F6, 0, wxMOD_CONTROL, false},
        {'C', 'C', wxMOD_CONTROL, false}, {'E', 'E', wxMOD_ALT, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ChildKeyBelongsToEntry(c.key, c.unicode, c.modifiers), c.entry)
            << "key " << c.key << " modifiers " << c.modifiers;
}

}  // namespace
