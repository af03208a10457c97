#include "app/lgnggrid.h"

#include <algorithm>

#include <wx/dcclient.h>
#include <wx/grid.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "app/appglobals.h"
#include "app/gridfit.h"
#include "app/kit/controls.h"
#include "app/kit/fonts.h"
#include "app/logging.h"
#include "app/tesk.h"

void FillLgngGrid(LgngPanel* panel, TeskFrame* f, const wxString& header, const std::vector<LgngCell>& cells,
                  const std::function<wxString(size_t, const std::function<int(const wxString&)>&)>& textOf,
                  long recNo, bool orderOnCall)
{
    wxClientDC dc(panel);
    const std::function<int(const wxString&)> measure = [&dc](const wxString& s) {
        return dc.GetTextExtent(s).x;
    };
    if (!f->lgngGrid) {
        f->lgngGrid = new wxGrid(panel, TeskFrame::IdLgngGrid, wxPoint(0, GridTopMargin),
                                 panel->GetClientSize(), wxWANTS_CHARS);
        f->lgngGrid->CreateGrid(0, 0);
        f->lgngGrid->SetLabelBackgroundColour(wxColour("GREEN"));
        f->lgngGrid->SetRowLabelSize(0);
        f->lgngGrid->EnableEditing(false);
    }
    wxGrid* grid = f->lgngGrid;

    // The panel's font, or a smaller one where the cells would not all be
    // in view; columns at least 190 pixels at the panel's font.
    const wxFont panelFont = panel->GetFont();
    std::vector<wxFont> fonts;
    std::vector<GridCellSize> sizes;
    for (int pt = panelFont.GetPointSize(); pt >= std::min(7, panelFont.GetPointSize()); --pt) {
        wxFont cellFont(panelFont);
        cellFont.SetPointSize(pt);
        wxFont labelFont(cellFont);
        labelFont.SetWeight(wxFONTWEIGHT_BOLD);
        GridCellSize size;
        dc.SetFont(labelFont);
        const wxSize label = dc.GetTextExtent(header);
        size.colWidth = label.x + 8;
        size.labelHeight = label.y + 2;
        dc.SetFont(cellFont);
        for (size_t i = 0; i < cells.size(); ++i)
            size.colWidth = std::max(size.colWidth, dc.GetTextExtent(textOf(i, measure)).x + 8);
        const int textHeight = dc.GetTextExtent(header).y;
        if (fonts.empty()) {
            size.colWidth = std::max(size.colWidth, 190);
            size.rowHeight = std::max(20, textHeight + 3);
        } else {
            size.rowHeight = textHeight + 3;
        }
        fonts.push_back(cellFont);
        sizes.push_back(size);
    }
    const wxSize room = panel->GetClientSize();
    const int slots = int(cells.size()) + (orderOnCall ? 0 : 1);
    const GridFit fit = FitGridToPanel(slots, !orderOnCall, room.x, room.y, sizes);
    const GridCellSize& size = sizes[size_t(fit.sizeIndex)];
    const wxFont& cellFont = fonts[size_t(fit.sizeIndex)];
    wxFont labelFont(cellFont);
    labelFont.SetWeight(wxFONTWEIGHT_BOLD);
    f->lgngRows = fit.rows;

    grid->BeginBatch();
    grid->SetSize(0, GridTopMargin, room.x, std::max(1, room.y - GridTopMargin));
    if (grid->GetNumberRows() > 0)
        grid->DeleteRows(0, grid->GetNumberRows());
    if (grid->GetNumberCols() > 0)
        grid->DeleteCols(0, grid->GetNumberCols());
    grid->SetDefaultCellFont(cellFont);
    grid->SetLabelFont(labelFont);
    grid->SetDefaultRowSize(size.rowHeight, true);
    grid->SetColLabelSize(size.labelHeight);
    grid->SetDefaultColSize(size.colWidth, true);
    grid->AppendRows(f->lgngRows);
    grid->AppendCols(1);
    grid->SetColLabelValue(0, header);
    f->lgngRecNos.Clear();
    dc.SetFont(cellFont);   // the cells are padded in the font they are drawn in
    int row = 0, col = 0, cursorRow = -1, cursorCol = -1;
    for (size_t i = 0; i < cells.size(); ++i) {
        const LgngCell& cell = cells[i];
        grid->SetCellValue(row, col, textOf(i, measure));
        grid->SetCellAlignment(row, col, wxALIGN_LEFT, wxALIGN_CENTRE);
        if (cell.background.IsOk())
            grid->SetCellBackgroundColour(row, col, cell.background);
        if (cell.textColour.IsOk())
            grid->SetCellTextColour(row, col, cell.textColour);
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
    for (int c = 0; c < grid->GetNumberCols(); ++c)
        grid->SetColSize(c, size.colWidth);
    grid->EndBatch();

    if (cursorRow < 0 && !orderOnCall) {
        cursorRow = int(cells.size()) % f->lgngRows;
        cursorCol = int(cells.size()) / f->lgngRows;
    }
    if (cursorRow >= 0 && cursorCol < grid->GetNumberCols())
        grid->SetGridCursor(cursorRow, cursorCol);
    grid->SetScrollLineX(size.colWidth);
    grid->Scroll(fit.firstShownCol, 0);
}

wxTextCtrl* SummaryBox(TeskFrame* f, const wxPoint& labelPos, const wxString& header, const wxPoint& headerPos,
                       const wxPoint& textPos, const wxSize& size, const char* name)
{
    wxTextCtrl* text = wxDynamicCast(f->rightPanel->FindWindow(name), wxTextCtrl);
    if (!f->sumLabel) {
        f->rightPanel->SetFont(FontDefault);
        f->sumLabel = new wxStaticText(f->rightPanel, wxID_ANY, "Contacts Summary:", labelPos);
        f->sumHeader = new wxStaticText(f->rightPanel, wxID_ANY, header, headerPos);
        f->sumHeader->SetFont(RightPanelListFont());
        FitLabelToText(f->sumHeader);
    }
    if (!text) {
        text = new wxTextCtrl(f->rightPanel, wxID_ANY, wxString(), textPos, size,
                              wxTE_MULTILINE | wxTE_RICH | wxTE_READONLY, wxDefaultValidator, name);
        text->SetFont(RightPanelListFont());
        f->AddContestControl(text);
    }
    text->Clear();
    text->Show(true);
    return text;
}

void AppendSummaryLine(wxTextCtrl* text, const wxString& line, bool current)
{
    text->SetDefaultStyle(current ? wxTextAttr(*wxBLUE, *wxGREEN) : wxTextAttr(*wxBLACK, *wxWHITE));
    text->AppendText(line);
}
