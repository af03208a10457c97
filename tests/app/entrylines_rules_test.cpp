// Where the two status lines under the entry fields stand and in what size.
#include <algorithm>

#include <gtest/gtest.h>

#include "app/entrylines_rules.h"

namespace {

// Texts 6 pixels a character at 10 points, one less a point below.
LineWidthAt Text(int chars)
{
    return [chars](int points) { return chars == 0 ? 0 : chars * (6 - (10 - points)); };
}

TEST(EntryLines, PlacesAndSizes)
{
    struct Case {
        const char* what;
        int errChars, warnChars;
        int points, errX, warnX;
        bool errCut, warnCut;
    };
    // Error line at 275, warning at 490, "Log QSO" at 675, 5 pixels apart.
    const Case cases[] = {
        {"short lines stay at their places", 10, 20, 10, 275, 490, false, false},
        {"an error line alone takes the whole room", 65, 0, 10, 275, 490, false, false},
        {"a long warning moves left", 10, 45, 10, 275, 400, false, false},
        {"not past the error line's end", 30, 32, 10, 275, 478, false, false},
        {"no room for both: a smaller size", 30, 40, 9, 275, 470, false, false},
        {"too long at the least size: both cut", 80, 80, 7, 275, 490, true, true},
        {"a long error line alone: cut at the column", 140, 0, 7, 275, 490, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const EntryLinesPlan p = PlanEntryLines(275, 490, 675, 5, 10, 7, Text(c.errChars), Text(c.warnChars));
        EXPECT_EQ(p.points, c.points);
        EXPECT_EQ(p.errX, c.errX);
        EXPECT_EQ(p.warnX, c.warnX);
        const int e = Text(c.errChars)(p.points), w = Text(c.warnChars)(p.points);
        EXPECT_EQ(e > p.errRoom, c.errCut);
        EXPECT_EQ(w > p.warnRoom, c.warnCut);
        // Whatever is shown ends before the column and apart from the other line.
        EXPECT_LE(p.warnX + std::min(w, p.warnRoom), 670);
        if (w > 0)
            EXPECT_LE(p.errX + std::min(e, p.errRoom), p.warnX - 5);
    }
}

}  // namespace
