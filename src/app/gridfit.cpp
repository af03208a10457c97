#include "app/gridfit.h"

#include <algorithm>

namespace {

int RowsFor(const GridCellSize& s, int panelH, int reserve)
{
    const int room = panelH - GridTopMargin - s.labelHeight - reserve;
    return std::max(1, room / std::max(1, s.rowHeight));
}

int ColsFor(int cells, int rows)
{
    return std::max(1, (std::max(cells, 1) + rows - 1) / rows);
}

}  // namespace

bool GridFitsWhole(int cells, int panelW, int panelH, const GridCellSize& s)
{
    return ColsFor(cells, RowsFor(s, panelH, 0)) * s.colWidth <= panelW;
}

int FirstColShown(int newestCol, int freeCol, int inView)
{
    return std::max(0, std::min(newestCol, freeCol - std::max(1, inView) + 1));
}

GridFit FitGridToPanel(int cells, bool newestLast, int panelW, int panelH,
                       const std::vector<GridCellSize>& sizes)
{
    GridFit f;
    if (sizes.empty())
        return f;
    for (size_t i = 0; i < sizes.size(); ++i) {
        const GridCellSize& s = sizes[i];
        if (GridFitsWhole(cells, panelW, panelH, s)) {
            f.sizeIndex = int(i);
            f.rows = RowsFor(s, panelH, 0);
            f.cols = ColsFor(cells, f.rows);
            return f;
        }
    }
    // None is small enough: the smallest, with room for the scroll bar, and
    // the newest contact's column in view when the newest cells are last.
    const GridCellSize& s = sizes.back();
    f.sizeIndex = int(sizes.size()) - 1;
    f.rows = RowsFor(s, panelH, GridScrollBar);
    f.cols = ColsFor(cells, f.rows);
    f.allShown = false;
    const int inView = std::max(1, panelW / std::max(1, s.colWidth));
    const int newest = std::max(0, cells - 2) / f.rows;   // the cell before the free one
    f.firstShownCol = newestLast ? FirstColShown(newest, f.cols - 1, inView) : 0;
    return f;
}
