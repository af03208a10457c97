#pragma once
// Spots of the running program's screen found from its control tree: the
// page of the child windows and the empty stretches of a panel, where a
// click lands on no control.
#include <algorithm>
#include <utility>
#include <vector>

#include "support/a11ytree.h"

namespace spots {

struct Point {
    int x = -1, y = -1;
    bool ok() const { return x >= 0 && y >= 0; }
};

// The page of the child windows, their tabs included.
inline a11y::Control Pages(const std::vector<a11y::Control>& all)
{
    a11y::Control pages;
    for (const a11y::Control& c : all)
        if (c.role == "page tab list" && c.showing && c.w > pages.w)
            pages = c;
    return pages;
}

// The roles that are no control of their own: the frame and the panels that
// only hold controls (a named panel is a group box, drawn over its spot).
inline bool HoldsControlsOnly(const a11y::Control& c)
{
    return c.role == "application" || c.role == "frame" || c.role == "filler" ||
           (c.role == "panel" && c.name.empty());
}

// The middle of the longest stretch of the screen column x between top and
// bottom that no control covers: a spot of the panel where there is none
// (-1 when no stretch is 10 pixels high).
inline int MiddleOfEmptyStretch(const std::vector<a11y::Control>& all, int x, int top, int bottom)
{
    std::vector<std::pair<int, int>> taken;
    for (const a11y::Control& c : all)
        if (c.showing && c.w > 0 && c.h > 0 && !HoldsControlsOnly(c) && c.x <= x && x < c.x + c.w &&
            c.y + c.h > top && c.y < bottom)
            taken.emplace_back(c.y, c.y + c.h);
    std::sort(taken.begin(), taken.end());
    int from = top, bestFrom = top, bestTo = top;
    for (const auto& [y0, y1] : taken) {
        if (y0 - from > bestTo - bestFrom) {
            bestFrom = from;
            bestTo = y0;
        }
        from = std::max(from, y1);
    }
    if (bottom - from > bestTo - bestFrom) {
        bestFrom = from;
        bestTo = bottom;
    }
    return bestTo - bestFrom >= 10 ? (bestFrom + bestTo) / 2 : -1;
}

}  // namespace spots
