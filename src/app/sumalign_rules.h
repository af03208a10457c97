#pragma once
// The counts of a contacts summary under their column headings. The summary
// lines are written with blanks between the band and its counts, but in the
// panel's proportional font a blank is narrower than a digit, so counts padded
// with blanks drift off their headings (and off the lines above them). Here
// each count is set with its right edge at its heading's right edge, measured
// in pixels of the fonts the header and the lines are drawn in. No windows.
#include <functional>
#include <vector>

#include <wx/string.h>

// The width in pixels of a text in the font it is drawn in.
using TextWidthFn = std::function<int(const wxString&)>;

// The right edges of the header's column headings after the first ("Band"),
// in pixels from the left of the header's first character; headings are the
// header's words, separated by blanks.
std::vector<int> HeadingRightEdges(const wxString& header, const TextWidthFn& headerWidth);

// The line with its last rightEdges.size() words (the counts) placed so that
// each ends as near as blanks allow to its right edge (pixels from the line's
// left), at least one blank after what stands before it; what comes before
// the counts (the band and its marker) and a final "\n" are kept. A line with
// fewer words than counts is returned as it is.
wxString AlignCountsUnder(const wxString& line, const std::vector<int>& rightEdges, const TextWidthFn& lineWidth);
