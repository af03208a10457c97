#pragma once
// What the NZART Memorial and Jock White frame members share: a grid cell's
// colours from its shade, and the end of a logging-grid refresh.
#include <functional>
#include <vector>

#include <wx/string.h>

#include "app/lgnggrid.h"
#include "contests/vk/rdc_grid.h"

LgngCell MEJWCell(long recNo, RDShade shade);

// The end of a grid refresh once the grid is computed: the cells (their
// colours by MEJWCell, their text by textOf) drawn under the call, time, sent
// and received header, the right panel's boxes made when missing, the entry
// coloured by entryCode, the bell rung when asked, and the error line given
// `warning` when there is one or when it still shows one of the grid's own
// texts (isGridMessage), so a stale grid message is cleared and a save's error
// is left for the operator.
void ShowMEJWGrid(LgngPanel* panel, TeskFrame* f, const std::vector<LgngCell>& cells,
                  const std::function<wxString(size_t, const std::function<int(const wxString&)>&)>& textOf,
                  long recNo, bool orderByCall, const wxString& band, int entryCode, bool ringBell,
                  const wxString& warning, bool (*isGridMessage)(const wxString&));

// The same for a computed grid `r` (its cells, entryCode, ringBell and
// warning), each cell's text by cellText(cell, measure).
template <class Result, class CellText>
void ShowMEJWGrid(LgngPanel* panel, TeskFrame* f, const Result& r, CellText cellText, long recNo, bool orderByCall,
                  const wxString& band, bool (*isGridMessage)(const wxString&))
{
    std::vector<LgngCell> cells;
    for (const auto& c : r.cells)
        cells.push_back(MEJWCell(c.recNo, c.shade));
    ShowMEJWGrid(
        panel, f, cells,
        [&](size_t i, const std::function<int(const wxString&)>& measure) { return cellText(r.cells[i], measure); },
        recNo, orderByCall, band, r.entryCode, r.ringBell, r.warning, isGridMessage);
}
