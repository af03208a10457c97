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
#include "contests/vk/loggedrows_grid.h"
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
// made of) or bounded (boundOf(cell, measure), see WidthBoundAt), its shade's
// colours (shadeOf(cell.shade)).
template <class Cell>
class ComputedCells : public ComputedGridCells<Cell> {
public:
    using Base = ComputedGridCells<Cell>;
    using ShadeOf = std::function<GridShade(decltype(Cell::shade))>;
    ComputedCells(std::vector<Cell> cells, typename Base::TextOf textOf, typename Base::KeyOf keyOf, ShadeOf shadeOf,
                  typename Base::BoundOf boundOf = nullptr)
        : Base(
              std::move(cells), std::move(textOf), std::move(keyOf),
              [shadeOf = std::move(shadeOf)](const Cell& c) { return PlainGridCell(c.recNo, shadeOf(c.shade)); },
              std::move(boundOf))
    {
    }
};

// The heading of the grids of call, time, sent and received.
extern const char* const kCellGridHeader;

// Draws a grid computation's cells (each with recNo and shade) with
// DrawCellGrid under kCellGridHeader: the contest's text of a cell
// (textOf(cell, measure)) made when the grid draws it, its width known by
// keyOf(cell, key) (the fields the text is made of), in its shade
// (shadeOf(cell.shade)).
template <class Cell, class TextOf, class KeyOf, class ShadeOf>
void DrawComputedCells(LgngPanel* panel, std::vector<Cell> cells, TextOf textOf, KeyOf keyOf, ShadeOf shadeOf,
                       long recNo, bool orderByCall)
{
    DrawCellGrid(panel, std::make_shared<ComputedCells<Cell>>(std::move(cells), textOf, keyOf, shadeOf), recNo,
                 orderByCall, kCellGridHeader);
}

// A grid computation's rows (contests/vk/loggedrows_grid.h) as the plain
// grid draws them: each row's cell made (cellOf(row)) and its text
// (textOf(cell, measure)) only when the grid draws it, its width known by the
// row's bytes, its colours from the contest's shade kept in the row
// (shadeOf(Shade(row.shade))); rows of a lineage have only the rows that came
// in since measured. With pairWidthOf, a row's text's width by the pair rule
// worked out from its bytes (see LgngGridSource::PairWidthAt). One type per
// contest's cell, so that contests whose texts differ never share a width.
template <class Cell>
class LoggedRowCells : public LgngGridSource {
public:
    using PairWidthOf =
        std::function<int(const LoggedRow&, PairTextWidths&, const std::function<int(const wxString&)>&)>;
    template <class CellOf, class TextOf, class ShadeOf>
    LoggedRowCells(LoggedRows rows, CellOf cellOf, TextOf textOf, ShadeOf shadeOf, PairWidthOf pairWidthOf = nullptr)
        : rows_(std::move(rows)),
          pairWidthOf_(std::move(pairWidthOf)),
          textOf_([cellOf, textOf](const LoggedRow& r, const std::function<int(const wxString&)>& measure) {
              return textOf(cellOf(r), measure);
          }),
          cellOf_([shadeOf](const LoggedRow& r) {
              return PlainGridCell(r.recNo, shadeOf(static_cast<decltype(Cell::shade)>(r.shade)));
          })
    {
    }
    size_t Count() const override { return rows_.Size(); }
    LgngCell CellAt(size_t i) const override { return cellOf_(rows_[i]); }
    long RecNoAt(size_t i) const override { return rows_[i].recNo; }
    wxString TextAt(size_t i, const std::function<int(const wxString&)>& measure) const override
    {
        return textOf_(rows_[i], measure);
    }
    void KeyAt(size_t i, std::string& key) const override { LoggedRowKey(rows_[i], key); }
    int PairWidthAt(size_t i, PairTextWidths& pairs,
                    const std::function<int(const wxString&)>& measure) const override
    {
        return pairWidthOf_ ? pairWidthOf_(rows_[i], pairs, measure) : -1;
    }
    uint64_t Lineage() const override { return rows_.lineage; }
    uint32_t Generation() const override { return rows_.lineage != 0 ? rows_.generation : 0; }
    uint64_t Origin() const override { return rows_.origin; }
    void CellsAfter(uint32_t generation, std::vector<size_t>& cells) const override
    {
        cells.clear();
        if (rows_.lineage == 0)
            return;
        for (size_t i = 0; i < rows_.Size(); ++i)
            if (rows_[i].generation > generation)
                cells.push_back(i);
    }

private:
    LoggedRows rows_;
    PairWidthOf pairWidthOf_;
    std::function<wxString(const LoggedRow&, const std::function<int(const wxString&)>&)> textOf_;
    std::function<LgngCell(const LoggedRow&)> cellOf_;
};

// Draws a grid computation's rows with DrawCellGrid under kCellGridHeader
// (see LoggedRowCells).
template <class Cell, class CellOf, class TextOf, class ShadeOf>
void DrawLoggedRows(LgngPanel* panel, LoggedRows rows, CellOf cellOf, TextOf textOf, ShadeOf shadeOf, long recNo,
                    bool orderByCall, const wxString& header = kCellGridHeader,
                    typename LoggedRowCells<Cell>::PairWidthOf pairWidthOf = nullptr)
{
    DrawCellGrid(panel,
                 std::make_shared<LoggedRowCells<Cell>>(std::move(rows), cellOf, textOf, shadeOf,
                                                        std::move(pairWidthOf)),
                 recNo, orderByCall, header);
}

// The key of a cell whose text is made of its call, Sunday mark, time, sent
// and received fields (and the measure).
template <class Cell>
void CallTimeExchangeKey(const Cell& c, std::string& key)
{
    AddKeyFields(key, c.call, c.sunday, c.time, c.sent, c.rcvd);
}

// The key of a cell whose text is made of its call, time ("when": time to go
// or Sunday mark and time), sent and received fields (and the measure).
template <class Cell>
void CallWhenExchangeKey(const Cell& c, std::string& key)
{
    AddKeyFields(key, c.call, c.when, c.sent, c.rcvd);
}

// A cell of a grid computation (with recNo and a Remembrance Day-style
// shade) as the logging grid draws it.
template <class Cell>
LgngCell ShadedGridCell(const Cell& c)
{
    return PlainGridCell(c.recNo, GridShadeOf(c.shade));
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
