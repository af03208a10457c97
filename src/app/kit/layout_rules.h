#pragma once
// The layout rule of the program's windows, as arithmetic: the windows give
// their controls pixel positions and sizes drawn for the fonts and control
// heights of another toolkit. Here each control keeps its place and takes
// the size its text needs in the running toolkit; where it would then meet a
// control placed before it, it moves on (right past one beside it in the
// layout, else down), a row of the layout moves down together, and a group
// box grows round what it holds and carries it along. In an area that
// cannot grow, controls that would end outside it move back in (left or up)
// from the last one to the first, and a list above them gives up height to
// them rather than move. The room the controls take is reported,
// so that a window can grow to it. No windows here.
#include <vector>

struct LayoutRect {
    int x = 0, y = 0, w = 0, h = 0;
    int Right() const { return x + w; }
    int Bottom() const { return y + h; }
    bool operator==(const LayoutRect& o) const { return x == o.x && y == o.y && w == o.w && h == o.h; }
    bool operator!=(const LayoutRect& o) const { return !(*this == o); }
};

struct LayoutItem {
    LayoutRect design;          // where the window put it
    int needW = 0, needH = 0;   // the least size its content needs (0: none)
    int leastW = 0;             // in an area too narrow for needW, it may be this narrow (a choice
                                // showing its selected item; its list still shows every item)
    bool fitWidth = false;      // its width is the needed one, whatever the design says
    bool fitHeight = false;     // its height is the needed one, whatever the design says
    bool groupBox = false;      // a box drawn round other controls
    bool shrinks = false;       // it may be lower than the layout made it (a list or drawing that scrolls)
    bool line = false;          // a separating line: lines may cross each other
    bool label = false;         // a text label
    bool field = false;         // an entry field: a label just above its start is its heading, and
                                // goes right as far as the field went (as far as it then meets nothing)
};

// Pixels left between a control and the one it moved past; controls side by
// side stand at least this far apart.
constexpr int LayoutGap = 3;

struct LayoutResult {
    std::vector<LayoutRect> rects;   // one per item, in the items' order
    int right = 0, bottom = 0;       // the largest right and bottom edges
};

// The items' places under the rule in an area of areaW x areaH pixels that
// cannot grow, or one that can where a side is 0. The layout's reading order
// (top to bottom, then left to right) decides which of two controls moves;
// two stand "beside" each other when their designed tops are less than the
// lower one's height apart and their designed heights overlap by at least
// half of it. A group box's contents are the
// controls whose designed rectangle it holds (top-left corner and centre).
LayoutResult ResolveLayout(const std::vector<LayoutItem>& items, int areaW = 0, int areaH = 0);

// A position or size of a layout in pixels of the running toolkit: the
// layout's value times the scale, rounded to the nearest pixel.
int ScaleLayout(int value, double scale);

// Where a window goes that was at `was` when the rule gave it the size
// w x h: its change of size is spread evenly round its centre (a window
// centred on its opener stays centred), and it is then moved, never
// shrunk, to lie inside `area` (the screen's work area); a window larger
// than the area keeps its top-left corner on it.
LayoutRect PlaceResizedWindow(const LayoutRect& was, int w, int h, const LayoutRect& area);

// The text scale a window of least x leastH layout pixels can be drawn at
// and still fit an area of areaW x areaH pixels: `wanted` (the desktop's
// scale), lowered to what fits, but never below 1 (on a screen smaller than
// the layout the text keeps its normal size).
double FittingTextScale(double wanted, int leastW, int leastH, int areaW, int areaH);
