// The layout rule's arithmetic: controls grown to their texts keep the
// layout's arrangement, move on past what they would meet, carry their rows
// and group boxes along, and move back where an area cannot grow.
#include <gtest/gtest.h>

#include <vector>

#include "app/kit/layout_rules.h"

namespace {

LayoutItem Item(int x, int y, int w, int h, int needW = 0, int needH = 0)
{
    LayoutItem it;
    it.design = LayoutRect{x, y, w, h};
    it.needW = needW;
    it.needH = needH;
    return it;
}

LayoutItem Label(int x, int y, int textW, int textH)
{
    LayoutItem it = Item(x, y, textW, textH, textW, textH);
    it.fitWidth = it.fitHeight = true;
    return it;
}

bool Meet(const LayoutRect& a, const LayoutRect& b)
{
    return a.x < b.Right() && b.x < a.Right() && a.y < b.Bottom() && b.y < a.Bottom();
}

void ExpectNoOverlap(const LayoutResult& r)
{
    for (size_t i = 0; i < r.rects.size(); ++i)
        for (size_t j = i + 1; j < r.rects.size(); ++j)
            EXPECT_FALSE(Meet(r.rects[i], r.rects[j])) << i << " and " << j;
}

}  // namespace

// Nothing grows: nothing moves.
TEST(LayoutRule, ALayoutThatFitsIsKept)
{
    const std::vector<LayoutItem> items = {Item(10, 10, 80, 20, 60, 18), Item(100, 10, 80, 20, 70, 18),
                                           Item(10, 40, 170, 25, 0, 22)};
    const LayoutResult r = ResolveLayout(items, 200, 100);
    for (size_t i = 0; i < items.size(); ++i)
        EXPECT_EQ(r.rects[i], items[i].design) << i;
}

// A label wider than its place pushes the controls after it in its row to
// the right, those in the rows below stay; a choice takes its own height and
// a label its text's size, whatever the layout gave them.
TEST(LayoutRule, GrownControlsPushTheirRowOn)
{
    std::vector<LayoutItem> items = {
        Label(20, 20, 100, 18),          // 0: wider than the 80 before the next one
        Label(100, 20, 70, 18),          // 1: pushed right
        Label(180, 20, 60, 18),          // 2: pushed right by 1 in turn
        Item(20, 45, 150, 25, 0, 22),    // 3: the row below stays
    };
    LayoutItem choice = Item(200, 45, 120, 40, 110, 26);   // a drop-down's height held its list
    choice.fitHeight = true;
    items.push_back(choice);
    const LayoutResult r = ResolveLayout(items);
    EXPECT_EQ(r.rects[1].x, 120 + LayoutGap);
    EXPECT_EQ(r.rects[2].x, r.rects[1].Right() + LayoutGap);
    EXPECT_EQ(r.rects[3], items[3].design);
    EXPECT_EQ(r.rects[4].h, 26);
    EXPECT_EQ(r.rects[4].y, 45);
    ExpectNoOverlap(r);
    EXPECT_EQ(r.right, r.rects[4].Right());
}

// One placed a little higher but beside it on the right moves right, not
// the later one down (a check box beside a label row).
TEST(LayoutRule, SlightlyHigherNeighbourOnTheRightMovesRight)
{
    const std::vector<LayoutItem> items = {Label(390, 20, 76, 18), Item(350, 23, 30, 19, 45, 19)};
    const LayoutResult r = ResolveLayout(items);
    EXPECT_EQ(r.rects[1].y, 23);
    EXPECT_EQ(r.rects[0].y, 20);
    EXPECT_EQ(r.rects[0].x, 350 + 45 + LayoutGap);
}

// Text taller than its place pushes what is below down; a row of buttons
// moves down together, also the one the text did not reach.
TEST(LayoutRule, ARowMovesDownTogether)
{
    const std::vector<LayoutItem> items = {
        Label(40, 300, 390, 126),                  // 0: a help text taller than its place
        Item(40, 385, 200, 19, 200, 19),           // 1: below it
        Item(100, 440, 120, 50, 115, 26),          // 2-4: a row of buttons
        Item(275, 440, 120, 50, 125, 26),
        Item(460, 440, 120, 50, 75, 26),
    };
    const LayoutResult r = ResolveLayout(items);
    EXPECT_EQ(r.rects[1].y, 426 + LayoutGap);
    EXPECT_GT(r.rects[2].y, 440);
    EXPECT_EQ(r.rects[3].y, r.rects[2].y);
    EXPECT_EQ(r.rects[4].y, r.rects[2].y);
    ExpectNoOverlap(r);
    EXPECT_EQ(r.bottom, r.rects[2].Bottom());
}

// A group box grows round what it holds, keeping its margins, and what it
// holds moves with it.
TEST(LayoutRule, GroupBoxGrowsRoundItsContentsAndCarriesThem)
{
    LayoutItem box = Item(100, 50, 200, 95, 134, 20);
    box.groupBox = true;
    LayoutItem wide = Label(110, 72, 250, 18);   // held, its text wider than the box
    wide.design.w = 150;
    const std::vector<LayoutItem> items = {
        Label(100, 10, 150, 45),          // 0: above the box, taller than its place
        box,                              // 1
        wide,                             // 2
        Item(110, 114, 150, 25, 0, 22),   // 3: held
    };
    const LayoutResult r = ResolveLayout(items);
    const int down = r.rects[1].y - 50;
    EXPECT_EQ(down, 55 + LayoutGap - 50);
    EXPECT_EQ(r.rects[2].y, 72 + down);
    EXPECT_EQ(r.rects[3].y, 114 + down);
    EXPECT_EQ(r.rects[1].Right(), r.rects[2].Right() + (300 - 260));   // the margin it had on the right
    EXPECT_EQ(r.rects[1].x, 100);
    EXPECT_FALSE(Meet(r.rects[0], r.rects[1]));
}

// In a panel that cannot grow, where moving on would take the last control
// out, the ones before it move back instead (a two-line hint over Recall Last).
TEST(LayoutRule, AreaThatCannotGrowMovesControlsBack)
{
    const std::vector<LayoutItem> items = {
        Item(10, 300, 90, 30, 57, 22),   // 0: room above
        Label(15, 380, 66, 36),          // 1: its second line reaches the button
        Item(10, 410, 90, 50, 87, 22),   // 2: the button
        Label(10, 465, 43, 18),          // 3: the button's key, at the panel's foot
    };
    const LayoutResult r = ResolveLayout(items, 190, 485);
    for (const LayoutRect& rect : r.rects) {
        EXPECT_GE(rect.y, 0);
        EXPECT_LE(rect.Bottom(), 485);
    }
    ExpectNoOverlap(r);
    EXPECT_LT(r.rects[1].y, 380);
    EXPECT_EQ(r.rects[0], items[0].design);
}

// A control placed past the edge of an area that cannot grow comes back in.
TEST(LayoutRule, ControlPastTheEdgeComesBackIn)
{
    LayoutItem choice = Item(15, 485, 150, 40, 150, 26);
    choice.fitHeight = true;
    const std::vector<LayoutItem> items = {choice};
    const LayoutResult r = ResolveLayout(items, 220, 500);
    EXPECT_EQ(r.rects[0].Bottom(), 500);
}

// In a panel that cannot grow: a control past the right edge goes below its
// row, as far right as it fits; the list above the controls gives up height
// rather than push them out; a choice too wide shows its selected item.
TEST(LayoutRule, NarrowPanelWrapsARowAndShrinksTheListAboveIt)
{
    LayoutItem list = Item(5, 5, 383, 306);
    list.shrinks = true;
    LayoutItem choice = Item(150, 355, 150, 26, 300, 26);
    choice.fitHeight = true;
    choice.leastW = 120;
    const std::vector<LayoutItem> items = {
        list,                             // 0
        Item(10, 316, 113, 95, 113, 95),  // 1: three boxes in a row, too wide together
        Item(130, 316, 224, 38, 224, 38), // 2
        Item(370, 316, 168, 38, 168, 38), // 3: past the right edge
        choice,                           // 4
    };
    const LayoutResult r = ResolveLayout(items, 388, 426);
    for (const LayoutRect& rect : r.rects) {
        EXPECT_GE(rect.x, 0);
        EXPECT_LE(rect.Right(), 388);
        EXPECT_LE(rect.Bottom(), 426);
    }
    ExpectNoOverlap(r);
    EXPECT_EQ(r.rects[3].Right(), 388);
    EXPECT_GE(r.rects[3].y, r.rects[2].Bottom());
    EXPECT_EQ(r.rects[0].y, 5);
    EXPECT_LT(r.rects[0].h, 306);
    EXPECT_GE(r.rects[4].w, 120);
}

// Separating lines may cross; a line between two columns moves past the
// text of the left one, and the right column past the line.
TEST(LayoutRule, LinesCrossAndStandBetweenColumns)
{
    LayoutItem across = Item(5, 90, 585, 3);
    across.line = true;
    LayoutItem down = Item(260, 90, 3, 330);
    down.line = true;
    const std::vector<LayoutItem> items = {across, down, Label(20, 105, 274, 66), Label(280, 105, 330, 40)};
    const LayoutResult r = ResolveLayout(items);
    EXPECT_EQ(r.rects[0], items[0].design);
    EXPECT_EQ(r.rects[1].y, 90);
    EXPECT_GE(r.rects[1].x, 20 + 274);
    EXPECT_GE(r.rects[3].x, r.rects[1].Right());
    EXPECT_FALSE(Meet(r.rects[1], r.rects[2]));
    EXPECT_FALSE(Meet(r.rects[1], r.rects[3]));
}

// A heading that a row carries down takes the lines it heads with it, each
// line below the one before (the layout made them meet), though nothing
// above them moved; the line of a heading that did not move stays, and so
// does a control under the heading's far end.
TEST(LayoutRule, LinesStayBelowTheirHeading)
{
    const std::vector<LayoutItem> items = {
        Label(30, 400, 150, 100),   // 0: a list grown taller than its place
        Label(30, 440, 40, 15),     // 1: the row below it, pushed down...
        Label(220, 440, 170, 15),   // 2: ...with the heading beside it
        Label(240, 460, 110, 17),   // 3-5: the lines it heads
        Label(240, 475, 136, 17),
        Label(240, 490, 160, 17),
        Label(400, 300, 60, 17),    // 6: a heading of nothing moved
        Label(420, 320, 60, 17),    // 7: its line stays
        Label(360, 462, 40, 17),    // 8: under the heading's end, a column of its own: stays
    };
    const LayoutResult r = ResolveLayout(items);
    EXPECT_GT(r.rects[2].y, 440);
    EXPECT_EQ(r.rects[3].y, r.rects[2].Bottom() + 5);
    EXPECT_EQ(r.rects[4].y, r.rects[3].Bottom() + LayoutGap);
    EXPECT_EQ(r.rects[5].y, r.rects[4].Bottom() + LayoutGap);
    EXPECT_EQ(r.rects[3].x, 240);
    EXPECT_EQ(r.rects[7], items[7].design);
    EXPECT_EQ(r.rects[8], items[8].design);
    ExpectNoOverlap(r);
}

// Two controls the layout put at the same place are left there.
TEST(LayoutRule, TwoControlsAtOnePlaceStay)
{
    const std::vector<LayoutItem> items = {Item(10, 380, 101, 19, 101, 19), Item(10, 380, 101, 19, 101, 19),
                                           Item(110, 370, 70, 114, 53, 114)};
    const LayoutResult r = ResolveLayout(items, 190, 485);
    EXPECT_EQ(r.rects[0], items[0].design);
    EXPECT_EQ(r.rects[1], items[1].design);
    EXPECT_FALSE(Meet(r.rects[0], r.rects[2]));
}

TEST(LayoutRule, ScaleRounds)
{
    EXPECT_EQ(ScaleLayout(800, 1.0), 800);
    EXPECT_EQ(ScaleLayout(275, 1.25), 344);
    EXPECT_EQ(ScaleLayout(-10, 1.5), -15);
}

// A window the rule grew or shrank: its change spread round its centre, then
// moved onto the work area whole, or with its top-left corner on it when it
// is larger than the area.
TEST(LayoutRule, ResizedWindowStaysCentredAndOnTheScreen)
{
    const LayoutRect screen{0, 0, 800, 620};
    struct Case {
        const char* what;
        LayoutRect was, area;
        int w, h;
        LayoutRect placed;
    } cases[] = {
        {"grown inside the screen", {80, 110, 640, 400}, screen, 700, 420, {50, 100, 700, 420}},
        {"grown past the screen if kept at its left edge", {80, 97, 640, 400}, screen, 741, 400, {30, 97, 741, 400}},
        {"grown past the right edge", {150, 97, 640, 400}, screen, 741, 400, {59, 97, 741, 400}},
        {"placed past the right edge", {700, 50, 500, 400}, screen, 530, 400, {270, 50, 530, 400}},
        {"grown past the bottom", {80, 300, 640, 300}, screen, 640, 380, {80, 240, 640, 380}},
        {"shrunk", {100, 100, 400, 300}, screen, 380, 300, {110, 100, 380, 300}},
        {"left of and above the area", {-40, -10, 300, 200}, {0, 30, 800, 590}, 300, 200, {0, 30, 300, 200}},
        {"larger than the area", {10, 10, 700, 500}, {0, 0, 640, 480}, 800, 600, {0, 0, 800, 600}},
        {"on a second screen", {1500, 100, 600, 400}, {1280, 0, 1024, 768}, 900, 400, {1350, 100, 900, 400}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PlaceResizedWindow(c.was, c.w, c.h, c.area), c.placed) << c.what;
}

// The desktop's text scale, lowered where the layout scaled to it would not
// fit the screen, never below the normal size.
TEST(LayoutRule, TextScaleFitsTheScreen)
{
    struct Case {
        const char* what;
        double wanted;
        int areaW, areaH;
        double scale;
    } cases[] = {
        {"large screen", 1.22, 1280, 1024, 1.22},
        {"small screen", 1.22, 800, 620, 1.0},
        {"screen smaller than the layout", 1.22, 640, 480, 1.0},
        {"wide screen with a panel: height decides", 1.5, 1366, 744, 1.2},
        {"narrow tall screen: width decides", 1.5, 1000, 1200, 1.25},
        {"normal text", 1.0, 640, 480, 1.0},
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(FittingTextScale(c.wanted, 800, 620, c.areaW, c.areaH), c.scale) << c.what;
}
