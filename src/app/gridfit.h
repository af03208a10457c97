#pragma once
// How a logging grid fits its panel: the grids fill their cells column by
// column, and a grid wider than its panel scrolls sideways, where the
// columns out of view take their calls with them. This picks the largest of
// the offered cell sizes at which every cell is in view; when none is small
// enough, the smallest, with the newest contact's column in view. Plain
// arithmetic, no windows.
#include <vector>

// One candidate cell size (a font size): pixels of a column, a row and the
// column label row.
struct GridCellSize {
    int colWidth = 0;
    int rowHeight = 0;
    int labelHeight = 0;
};

struct GridFit {
    int sizeIndex = 0;      // the chosen entry of the offered sizes
    int rows = 1;           // rows per column
    int cols = 1;           // columns the cells take
    bool allShown = true;   // every cell is in view without scrolling
    int firstShownCol = 0;  // the column to scroll to (the newest in view)
};

// Room the grid leaves above its label row, and the height of a sideways
// scroll bar, in pixels.
constexpr int GridTopMargin = 5;
constexpr int GridScrollBar = 20;

// True when all `cells` are in view at the cell size `s`: the test the fit
// makes of each offered size. A size whose column is only known to be at
// least s.colWidth wide fails it at any true width when it fails it at that.
bool GridFitsWhole(int cells, int panelW, int panelH, const GridCellSize& s);

// The first column to show of a grid that scrolls by whole columns, with
// inView columns in view: the column of the newest contact (newestCol) from
// its left edge, where its call is, and the column of the free cell after it
// (freeCol) too where there is room for both.
int FirstColShown(int newestCol, int freeCol, int inView);

// cells: the cells to show (with the grid cursor's free cell when it is
// shown); newestLast: the newest cells are the last ones (time order), the
// very last the free cell after the newest contact; sizes: from the largest
// to the smallest; panel: the room in pixels.
GridFit FitGridToPanel(int cells, bool newestLast, int panelW, int panelH,
                       const std::vector<GridCellSize>& sizes);
