#pragma once
// What the Australian contests' frame members share: the logging grid of cells
// drawn column by column, the left panel's score text and the country of the
// typed call. Window code; the rules live in the *_rules files.
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <wx/gdicmn.h>
#include <wx/string.h>

#include "app/framesave.h"
#include "app/lgnggrid.h"
#include "contests/saveroad.h"
#include "contests/vk/rdc_grid.h"

class TeskFrame;
class LgngPanel;

enum class GridShade { Plain, Cyan, LightGreen, LightBlue, RedWhite, Yellow, Faded };   // Faded: button face

// The grid shade of a Remembrance Day-style cell shade (the ladies' contests
// colour their cells with it too).
GridShade GridShadeOf(RDShade shade);

struct GridCellOut {
    long recNo = 0;
    wxString text;
    GridShade shade = GridShade::Plain;
};

// Fills the frame's logging grid: in the panel's font (the font the cells'
// texts were lined up in), columns at least colWidth and as wide as the
// heading and every cell, as many rows as the panel holds above a sideways
// scroll bar, one column per page of cells under `header` (at the left, as
// the cells' texts), the cells' colours, the record numbers in lgngRecNos,
// and the cursor on the record asked for, else (not in call order) on the
// next free cell. The view shows the cursor's column from its left edge;
// on the free cell, the newest contact's column too.
void DrawCellGrid(LgngPanel* panel, const std::vector<GridCellOut>& cells, long recNo, bool orderByCall,
                  const wxString& header, int colWidth = 190);
// The same from a source whose cells' texts are made as the grid draws them.
void DrawCellGrid(LgngPanel* panel, std::shared_ptr<const LgngGridSource> cells, long recNo, bool orderByCall,
                  const wxString& header, int colWidth = 190);

// A cell of the grid: its record number and its shade's colours.
LgngCell PlainGridCell(long recNo, GridShade shade);

// A grid computation's cells (each with recNo and shade) as the plain grid
// draws them: a cell's text made (textOf(cell, measure)) only when it is
// drawn, its width known by its key (keyOf(cell, key): the fields its text is
// made of), its shade's colours (shadeOf(cell.shade)).
template <class Cell>
class ComputedCells : public LgngGridSource {
public:
    using TextOf = std::function<wxString(const Cell&, const std::function<int(const wxString&)>&)>;
    using KeyOf = std::function<void(const Cell&, std::string&)>;
    using ShadeOf = std::function<GridShade(decltype(Cell::shade))>;
    ComputedCells(std::vector<Cell> cells, TextOf textOf, KeyOf keyOf, ShadeOf shadeOf)
        : cells_(std::move(cells)), textOf_(std::move(textOf)), keyOf_(std::move(keyOf)), shadeOf_(std::move(shadeOf))
    {
    }
    size_t Count() const override { return cells_.size(); }
    LgngCell CellAt(size_t i) const override { return PlainGridCell(cells_[i].recNo, shadeOf_(cells_[i].shade)); }
    wxString TextAt(size_t i, const std::function<int(const wxString&)>& measure) const override
    {
        return textOf_(cells_[i], measure);
    }
    void KeyAt(size_t i, std::string& key) const override
    {
        key.clear();
        if (keyOf_)
            keyOf_(cells_[i], key);
    }

private:
    std::vector<Cell> cells_;
    TextOf textOf_;
    KeyOf keyOf_;
    ShadeOf shadeOf_;
};

// The heading of the grids of call, time, sent and received.
extern const char* const kCellGridHeader;

// Draws a computed grid with DrawCellGrid: cell i made by cellAt with the
// measure of the panel's font.
void DrawCellGridOf(LgngPanel* panel, size_t count,
                    const std::function<GridCellOut(size_t, const std::function<int(const wxString&)>&)>& cellAt,
                    long recNo, bool orderByCall, const wxString& header = kCellGridHeader);

// Draws a grid computation's cells (each with recNo and shade): the contest's
// text of a cell (textOf(cell, measure)) in its shade (shadeOf(cell.shade)).
template <class Cell, class TextOf, class ShadeOf>
void DrawComputedCells(LgngPanel* panel, const std::vector<Cell>& cells, TextOf textOf, ShadeOf shadeOf,
                       long recNo, bool orderByCall)
{
    DrawCellGridOf(
        panel, cells.size(),
        [&](size_t i, const std::function<int(const wxString&)>& measure) {
            const Cell& c = cells[i];
            return GridCellOut{c.recNo, textOf(c, measure), shadeOf(c.shade)};
        },
        recNo, orderByCall);
}

// The left panel's score text of the name, made or refilled (Font11Bold).
void ShowLeftScore(TeskFrame* f, const char* name, const wxString& text, const wxPoint& pos);

// The country of the typed call on the right panel at (15, 80).
void ShowCountryOf(TeskFrame* f, const wxString& call);

// How the VK frames that send a serial end a stored contact (FinishLoggedSave):
// the next serial in the serial display's text and the sent field as the
// contest leaves it, its report being the reports in force ("599" with
// RstMode 1, else "59").
SaveEnd VKSaveEnd(SentAfterSave sent);
