#pragma once
// What the NZART Memorial and Jock White frame members share: a grid cell's
// colours from its shade, and the end of a logging-grid refresh.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <wx/string.h>

#include "app/lgnggrid.h"
#include "contests/vk/rdc_grid.h"
#include "contests/vk/vkframe.h"

LgngCell MEJWCell(long recNo, RDShade shade);

// The end of a grid refresh once the grid is computed: the cells drawn under
// the call, time, sent and received header, the right panel's boxes made
// when missing, the entry coloured by entryCode, the bell rung when asked,
// and the error line given `warning` when there is one or when it still
// shows one of the grid's own texts (isGridMessage), so a stale grid message
// is cleared and a save's error is left for the operator.
void ShowMEJWGrid(LgngPanel* panel, TeskFrame* f, std::shared_ptr<const LgngGridSource> cells, long recNo,
                  bool orderByCall, const wxString& band, int entryCode, bool ringBell, const wxString& warning,
                  bool (*isGridMessage)(const wxString&));

// A computed grid `r`'s cells as the grid draws them: each cell's text by
// cellText(cell, measure), made only when the grid draws it, its width known
// by its key (cellKey(cell, key): the fields its text is made of), its
// colours by its shade. Cells made from rows kept between refreshes
// (r.lineage not 0) tell the grid their lineage, so that a refresh measures
// only the cells that came in since.
template <class Result, class CellText, class CellKey>
std::shared_ptr<const LgngGridSource> KeptCellsOf(const Result& r, CellText cellText, CellKey cellKey)
{
    using Cell = typename decltype(r.cells)::value_type;
    auto cells = std::make_shared<ComputedCells<Cell>>(r.cells, cellText, cellKey, GridShadeOf);
    if (r.lineage != 0)
        cells->FollowLineage(r.lineage, r.generation, [](const Cell& c) { return c.generation; });
    return cells;
}

// The same end of a refresh for a computed grid `r` (its cells, entryCode,
// ringBell and warning), its cells drawn as KeptCellsOf gives them.
template <class Result, class CellText, class CellKey>
void ShowMEJWGrid(LgngPanel* panel, TeskFrame* f, const Result& r, CellText cellText, CellKey cellKey, long recNo,
                  bool orderByCall, const wxString& band, bool (*isGridMessage)(const wxString&))
{
    ShowMEJWGrid(panel, f, KeptCellsOf(r, cellText, cellKey), recNo, orderByCall, band, r.entryCode, r.ringBell,
                 r.warning, isGridMessage);
}
