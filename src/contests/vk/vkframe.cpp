#include "contests/vk/vkframe.h"

#include <algorithm>

#include <wx/choice.h>
#include <wx/dcclient.h>
#include <wx/grid.h>
#include <wx/panel.h>
#include <wx/radiobox.h>
#include <wx/settings.h>
#include <wx/stattext.h>

#include "app/appglobals.h"
#include "app/gridfit.h"
#include "app/kit/controls.h"
#include "app/kit/fonts.h"
#include "app/kit/msgbox.h"
#include "app/kit/textwidth.h"
#include "app/kvtextctrl.h"
#include "app/lgnggrid.h"
#include "app/logging.h"
#include "app/select_rules.h"
#include "app/tesk.h"
#include "config/confg.h"
#include "store/appstate.h"
#include "store/dxccdb.h"
#include "store/globls.h"

namespace {

constexpr int IdGrid = 6287;
constexpr int IdCountry = 6272;
constexpr int GridTop = 0;
// Pixels a grid column has beyond its widest text (the cell's margins).
constexpr int CellPadding = 8;

wxColour ShadeColour(GridShade s, bool text)
{
    switch (s) {
    case GridShade::Cyan: return text ? *wxBLACK : *wxCYAN;
    case GridShade::LightGreen: return text ? *wxBLACK : LightGreen;
    case GridShade::LightBlue: return text ? *wxBLACK : LightBlue;
    case GridShade::RedWhite: return text ? *wxWHITE : *wxRED;
    case GridShade::Yellow: return text ? *wxBLACK : wxColour("YELLOW");
    case GridShade::Faded:
        return wxSystemSettings::GetColour(text ? wxSYS_COLOUR_BTNSHADOW : wxSYS_COLOUR_BTNFACE);
    default: return wxNullColour;
    }
}

}  // namespace

GridShade GridShadeOf(RDShade s)
{
    switch (s) {
    case RDShade::Cyan: return GridShade::Cyan;
    case RDShade::LightGreen: return GridShade::LightGreen;
    case RDShade::LightBlue: return GridShade::LightBlue;
    case RDShade::RedWhite: return GridShade::RedWhite;
    case RDShade::Yellow: return GridShade::Yellow;
    default: return GridShade::Plain;
    }
}

void DrawCellGrid(LgngPanel* panel, const std::vector<GridCellOut>& cells, long recNo, bool orderByCall,
                  const wxString& header, int colWidth)
{
    TeskFrame* f = MainFrame;
    if (!f)
        return;
    const wxSize room = panel->GetClientSize();
    // A grid over another table (made by the shared grid fill) is made again.
    if (f->lgngGrid && !dynamic_cast<wxGridStringTable*>(f->lgngGrid->GetTable()))
        DestroyAndNull(f->lgngGrid);
    if (!f->lgngGrid) {
        f->lgngGrid = new wxGrid(panel, IdGrid, wxPoint(0, GridTop), room, wxWANTS_CHARS);
        f->lgngGrid->CreateGrid(0, 0);
        f->lgngGrid->SetLabelBackgroundColour(wxColour("GREEN"));
        f->lgngGrid->SetRowLabelSize(0);
        f->lgngGrid->EnableEditing(false);
        f->lgngGrid->SetDefaultRenderer(NewLgngCellRenderer());
    }
    wxGrid* grid = f->lgngGrid;
    grid->SetSize(0, GridTop, room.x, room.y);   // the panel is resized, not made again

    // The cells' texts were lined up in the panel's font, so they are drawn
    // in it; the heading in its bold. Columns, rows and the heading row are
    // measured in the fonts they are drawn with: no text is cut.
    const wxFont cellFont = panel->GetFont();
    wxFont labelFont(cellFont);
    labelFont.SetWeight(wxFONTWEIGHT_BOLD);
    wxClientDC dc(panel);
    dc.SetFont(labelFont);
    const wxSize heading = dc.GetTextExtent(header);
    int width = std::max(colWidth, heading.x + CellPadding);
    dc.SetFont(cellFont);
    for (const GridCellOut& cell : cells)
        width = std::max(width, CachedTextWidth(dc, cell.text) + CellPadding);
    const int labelHeight = std::max(15, heading.y + 2);
    const int rowHeight = std::max(20, dc.GetTextExtent(header).y + 3);
    // Room is kept under the rows for a sideways scroll bar.
    f->lgngRows = std::max(1, (room.y - labelHeight - 25) / rowHeight);
    grid->BeginBatch();
    if (grid->GetNumberRows() > 0)
        grid->DeleteRows(0, grid->GetNumberRows());
    if (grid->GetNumberCols() > 0)
        grid->DeleteCols(0, grid->GetNumberCols());
    grid->SetDefaultCellFont(cellFont);
    grid->SetLabelFont(labelFont);
    grid->SetColLabelSize(labelHeight);
    grid->SetDefaultRowSize(rowHeight, true);
    grid->SetDefaultColSize(width, true);
    // The view scrolls by whole columns (set inside the batch, whose end
    // sizes the scroll bars in these units).
    grid->SetScrollLineX(width);
    grid->AppendRows(f->lgngRows);
    grid->AppendCols(1);
    grid->SetColLabelValue(0, header);
    // The heading starts where the cells' texts start: its words stand over
    // the pieces of the cells they name.
    grid->SetColLabelAlignment(wxALIGN_LEFT, wxALIGN_CENTRE);
    grid->SetDefaultCellAlignment(wxALIGN_LEFT, wxALIGN_CENTRE);
    grid->SetDefaultCellOverflow(false);   // the columns hold the widest text
    f->lgngRecNos.Clear();
    int row = 0, col = 0, cursorRow = -1, cursorCol = -1;
    for (const GridCellOut& cell : cells) {
        grid->SetCellValue(row, col, cell.text);
        if (cell.shade != GridShade::Plain) {
            grid->SetCellBackgroundColour(row, col, ShadeColour(cell.shade, false));
            grid->SetCellTextColour(row, col, ShadeColour(cell.shade, true));
        }
        f->lgngRecNos.Add(wxString::Format("%ld", cell.recNo));
        if (cell.recNo == recNo) {
            cursorRow = row;
            cursorCol = col;
        }
        if (++row == f->lgngRows) {
            row = 0;
            ++col;
            grid->AppendCols(1);
            grid->SetColLabelValue(col, header);
        }
    }
    grid->EndBatch();
    if (cursorRow < 0 && !orderByCall) {
        cursorRow = int(cells.size()) % f->lgngRows;
        cursorCol = int(cells.size()) / f->lgngRows;
    }
    if (cursorRow >= 0 && cursorCol < grid->GetNumberCols()) {
        grid->SetGridCursor(cursorRow, cursorCol);
        // The cursor's column from its left edge (the call); on the free
        // cell, the newest contact's column as well, which the free cell
        // leaves behind when it starts a new column.
        const int inView = std::max(1, room.x / width);
        const bool onFreeCell = cursorRow + cursorCol * f->lgngRows == int(cells.size());
        const int newestCol = onFreeCell && !cells.empty() ? (int(cells.size()) - 1) / f->lgngRows : cursorCol;
        grid->Scroll(FirstColShown(newestCol, cursorCol, inView), -1);
    }
}

const char* const kCellGridHeader = "Call               Time     Sent    Rcvd";

void DrawCellGridOf(LgngPanel* panel, size_t count,
                    const std::function<GridCellOut(size_t, const std::function<int(const wxString&)>&)>& cellAt,
                    long recNo, bool orderByCall, const wxString& header)
{
    wxClientDC dc(panel);
    dc.SetFont(panel->GetFont());
    const std::function<int(const wxString&)> measure = CachedMeasure(dc);
    std::vector<GridCellOut> cells;
    cells.reserve(count);
    for (size_t i = 0; i < count; ++i)
        cells.push_back(cellAt(i, measure));
    DrawCellGrid(panel, cells, recNo, orderByCall, header);
}

void ShowLeftScore(TeskFrame* f, const char* name, const wxString& text, const wxPoint& pos)
{
    // A contest control: refilled by each refresh, removed by the next set-up.
    if (auto* score = wxDynamicCast(f->leftPanel->FindWindow(name), wxStaticText)) {
        score->SetLabel(text);
        FitLabelToText(score);
        return;
    }
    f->leftPanel->SetFont(Font11Bold);
    auto* score = new wxStaticText(f->leftPanel, wxID_ANY, text, pos, wxDefaultSize, 0, name);
    score->SetFont(Font11Bold);
    FitLabelToText(score);
    f->AddContestControl(score);
    f->leftPanel->SetFont(FontDefault);
}

void ShowCountryOf(TeskFrame* f, const wxString& call)
{
    DXCCDB dxcc(false, "LgngPanel::DisplGrid");
    if (!dxcc.IsReady())
        return;
    dxcc.ShowCountry(f->rightPanel, &f->ctryLabel, &f->infoText, &f->ctryRadio, &f->ctryChoice, IdCountry,
                     wxPoint(15, 80), TrimRight(call), f->ctryText, ContestIndex, RstMode);
    f->ctryText = f->ctryChoice ? f->ctryChoice->GetStringSelection()
                                : f->ctryRadio ? f->ctryRadio->GetStringSelection() : wxString();
}

SaveEnd VKSaveEnd(SentAfterSave sent)
{
    SaveEnd end;
    end.serialLabel = [](long serial) { return SerialText(serial, ContestIndex, CurCnfgRec.stnLocn); };
    end.sent = sent;
    end.report = RstMode == 1 ? "599" : "59";
    return end;
}
