#include "app/entrylines_rules.h"

#include <algorithm>

namespace {

// The places at one size: the warning as far right as its place allows and
// no further left than the end of the error line, but never right of its
// place (an error line too long for the room left of it is cut there).
EntryLinesPlan PlaceAt(int errHome, int warnHome, int right, int gap, int points, int e, int w)
{
    EntryLinesPlan p;
    p.points = points;
    p.errX = errHome;
    const int errEnd = e > 0 ? errHome + e + gap : errHome;
    p.warnX = w > 0 ? std::max(std::min(warnHome, right - gap - w), std::min(errEnd, warnHome)) : warnHome;
    p.errRoom = std::max(0, (w > 0 ? p.warnX - gap : right - gap) - errHome);
    p.warnRoom = std::max(0, right - gap - p.warnX);
    return p;
}

}  // namespace

EntryLinesPlan PlanEntryLines(int errHome, int warnHome, int right, int gap, int fullPoints, int leastPoints,
                              const LineWidthAt& errWidth, const LineWidthAt& warnWidth)
{
    leastPoints = std::min(leastPoints, fullPoints);
    for (int points = fullPoints;; --points) {
        const int e = errWidth(points), w = warnWidth(points);
        const EntryLinesPlan p = PlaceAt(errHome, warnHome, right, gap, points, e, w);
        if ((e <= p.errRoom && w <= p.warnRoom) || points <= leastPoints)
            return p;
    }
}
