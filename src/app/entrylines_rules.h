#pragma once
// Where the two status lines under the entry fields stand and in what size.
// The error line starts at its place on the left, the warning line at its
// place further right, and neither may run into the "Log QSO" column. A
// warning too long for the room right of its place moves left, up to the end
// of the error line, before either line takes a smaller size; only what fits
// in no size down to the least is cut. No windows.
#include <functional>

struct EntryLinesPlan {
    int points = 0;    // the size both lines are drawn in
    int errX = 0;      // where the error line starts
    int warnX = 0;     // where the warning line starts
    int errRoom = 0;   // the width each line may take (a text wider is cut to it)
    int warnRoom = 0;
};

// The widths of the error and warning texts at a size in points (0 for an
// empty line), in the same pixels as the places.
using LineWidthAt = std::function<int(int points)>;

// errHome, warnHome: the lines' places; right: where the "Log QSO" column
// begins; gap: the least room between the two lines and before the column.
// Sizes are tried from fullPoints down to leastPoints.
EntryLinesPlan PlanEntryLines(int errHome, int warnHome, int right, int gap, int fullPoints, int leastPoints,
                              const LineWidthAt& errWidth, const LineWidthAt& warnWidth);
