#include "app/lgnggrid.h"

#include <algorithm>
#include <utility>

#include <wx/dcclient.h>
#include <wx/generic/gridctrl.h>
#include <wx/graphics.h>
#include <wx/grid.h>
#include <wx/radiobox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "app/appglobals.h"
#include "app/gridfit.h"
#include "app/kit/controls.h"
#include "app/kit/fonts.h"
#include "app/kit/textwidth.h"
#include "app/logging.h"
#include "app/kvtextctrl.h"
#include "app/tesk.h"
#include "store/appstate.h"

namespace {

// One filled cell as the grid shows it (colours not IsOk: the grid's own).
struct ShownCell {
    wxString text;
    wxColour background;
    wxColour textColour;
};

bool SameColour(const wxColour& a, const wxColour& b)
{
    return a.IsOk() == b.IsOk() && (!a.IsOk() || a == b);
}

// What the last fill wrote into the logging grid: a fill of the same shape
// (fonts, sizes, rows and columns) writes only the cells that changed. The
// grid's own cells are compared too, so a grid filled by other code or made
// again is filled whole.
struct ShownGrid {
    wxGrid* grid = nullptr;
    wxString header;
    wxFont font;
    GridCellSize size;
    int rows = 0;
    int cols = 0;
    std::vector<ShownCell> cells;

    bool Holds(wxGrid* g, const wxString& h, const wxFont& f, const GridCellSize& s, int r, int c) const
    {
        if (g != grid || h != header || !(f == font) || s.colWidth != size.colWidth ||
            s.rowHeight != size.rowHeight || s.labelHeight != size.labelHeight || r != rows || c != cols ||
            g->GetNumberRows() != r || g->GetNumberCols() != c || g->GetDefaultColSize() != s.colWidth ||
            g->GetDefaultRowSize() != s.rowHeight || g->GetColLabelSize() != s.labelHeight ||
            g->GetScrollLineX() != s.colWidth || !(g->GetDefaultCellFont() == f))
            return false;
        for (int col = 0; col < c; ++col)
            if (g->GetColLabelValue(col) != h || g->GetColSize(col) != s.colWidth)
                return false;
        for (size_t i = 0; i < size_t(r) * size_t(c); ++i)
            if (g->GetCellValue(int(i) % r, int(i) / r) != (i < cells.size() ? cells[i].text : wxString()))
                return false;
        return true;
    }
    void Set(wxGrid* g, const wxString& h, const wxFont& f, const GridCellSize& s, int r, int c,
             std::vector<ShownCell> now)
    {
        grid = g;
        header = h;
        font = f;
        size = s;
        rows = r;
        cols = c;
        cells = std::move(now);
    }
};

ShownGrid& Shown()
{
    static ShownGrid shown;
    return shown;
}

// Pixels between a cell's inner edge and its text (the grid's own margin).
constexpr int TextMargin = 1;

class LgngCellRenderer : public wxGridCellStringRenderer {
public:
    void Draw(wxGrid& grid, wxGridCellAttr& attr, wxDC& dc, const wxRect& rectCell, int row, int col,
              bool isSelected) override
    {
        int hAlign = wxALIGN_LEFT, vAlign = wxALIGN_CENTRE;
        attr.GetAlignment(&hAlign, &vAlign);
        const wxString text = grid.GetCellValue(row, col);
        if (!attr.GetFitMode().IsClip() || hAlign != wxALIGN_LEFT || vAlign != wxALIGN_CENTRE ||
            text.Contains("\n")) {
            wxGridCellStringRenderer::Draw(grid, attr, dc, rectCell, row, col, isSelected);
            return;
        }
        wxGridCellRenderer::Draw(grid, attr, dc, rectCell, row, col, isSelected);   // the background
        if (text.empty())
            return;
        wxRect rect = rectCell;
        rect.Inflate(-1);
        SetTextColoursAndFont(grid, attr, dc, isSelected);
        wxDCClipper clip(dc, rect);
        const wxSize extent = CachedTextExtent(dc, text);
        const wxCoord x = rect.x + TextMargin, y = rect.y + (rect.height - extent.y) / 2;
        // A context that draws through a graphics context measures every
        // text it draws once more for its bounding box: the text goes to the
        // graphics context directly, and the box takes the remembered extent.
        wxGraphicsContext* gc = dc.GetGraphicsContext();
        if (gc && dc.GetBackgroundMode() == wxBRUSHSTYLE_TRANSPARENT && dc.GetLogicalFunction() == wxCOPY) {
            gc->DrawText(text, x, y);
            dc.CalcBoundingBox(x, y);
            dc.CalcBoundingBox(x + extent.x, y + extent.y);
        } else {
            dc.DrawText(text, x, y);
        }
    }
    wxGridCellRenderer* Clone() const override { return new LgngCellRenderer; }
};

}  // namespace

wxGridCellRenderer* NewLgngCellRenderer()
{
    return new LgngCellRenderer;
}

void FillLgngGrid(LgngPanel* panel, TeskFrame* f, const wxString& header, const std::vector<LgngCell>& cells,
                  const std::function<wxString(size_t, const std::function<int(const wxString&)>&)>& textOf,
                  long recNo, bool orderOnCall)
{
    wxClientDC dc(panel);
    const std::function<int(const wxString&)> measure = CachedMeasure(dc);
    if (!f->lgngGrid) {
        f->lgngGrid = new wxGrid(panel, TeskFrame::IdLgngGrid, wxPoint(0, GridTopMargin),
                                 panel->GetClientSize(), wxWANTS_CHARS);
        f->lgngGrid->CreateGrid(0, 0);
        f->lgngGrid->SetLabelBackgroundColour(wxColour("GREEN"));
        f->lgngGrid->SetRowLabelSize(0);
        f->lgngGrid->EnableEditing(false);
        f->lgngGrid->SetDefaultRenderer(NewLgngCellRenderer());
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
        const wxSize label = CachedTextExtent(dc, header);
        size.colWidth = label.x + 8;
        size.labelHeight = label.y + 2;
        dc.SetFont(cellFont);
        const int textHeight = CachedTextExtent(dc, header).y;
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
    // A size's columns are as wide as its widest cell. Its heading alone
    // tells a size whose cells cannot all be in view: the cells' texts are
    // made and measured (padded in the font they are drawn in) only at the
    // sizes that might hold them, down to the first that does, or the
    // smallest.
    std::vector<wxString> texts;
    size_t textsAt = sizes.size();
    const auto cellTexts = [&](size_t k) {
        dc.SetFont(fonts[k]);
        texts.clear();
        texts.reserve(cells.size());
        for (size_t i = 0; i < cells.size(); ++i) {
            texts.push_back(textOf(i, measure));
            sizes[k].colWidth = std::max(sizes[k].colWidth, measure(texts.back()) + 8);
        }
        textsAt = k;
    };
    for (size_t k = 0; k < sizes.size(); ++k) {
        const bool smallest = k + 1 == sizes.size();
        if (!smallest && !GridFitsWhole(slots, room.x, room.y, sizes[k]))
            continue;
        cellTexts(k);
        if (GridFitsWhole(slots, room.x, room.y, sizes[k]))
            break;
    }
    const GridFit fit = FitGridToPanel(slots, !orderOnCall, room.x, room.y, sizes);
    if (size_t(fit.sizeIndex) != textsAt)
        cellTexts(size_t(fit.sizeIndex));
    const GridCellSize& size = sizes[size_t(fit.sizeIndex)];
    const wxFont& cellFont = fonts[size_t(fit.sizeIndex)];
    wxFont labelFont(cellFont);
    labelFont.SetWeight(wxFONTWEIGHT_BOLD);
    f->lgngRows = fit.rows;

    // The record numbers in the reading order, and the cell of the record
    // to put the cursor on.
    const int rows = f->lgngRows;
    const int cols = int(cells.size()) / rows + 1;   // and the free cell's column
    f->lgngRecNos.Clear();
    int cursorRow = -1, cursorCol = -1;
    for (size_t i = 0; i < cells.size(); ++i) {
        f->lgngRecNos.Add(wxString::Format("%ld", cells[i].recNo));
        if (cells[i].recNo == recNo) {
            cursorRow = int(i) % rows;
            cursorCol = int(i) / rows;
        }
    }

    std::vector<ShownCell> now(cells.size());
    for (size_t i = 0; i < cells.size(); ++i)
        now[i] = ShownCell{texts[i], cells[i].background, cells[i].textColour};
    ShownGrid& shown = Shown();
    grid->SetSize(0, GridTopMargin, room.x, std::max(1, room.y - GridTopMargin));
    if (shown.Holds(grid, header, cellFont, size, rows, cols)) {
        // The same shape: only the cells that changed are written, and
        // only they are drawn again (a save adds one cell).
        for (size_t i = 0; i < std::max(now.size(), shown.cells.size()); ++i) {
            const ShownCell cell = i < now.size() ? now[i] : ShownCell();
            const ShownCell was = i < shown.cells.size() ? shown.cells[i] : ShownCell();
            const int row = int(i) % rows, col = int(i) / rows;
            if (cell.text != was.text) {
                grid->SetCellValue(row, col, cell.text);
                grid->RefreshBlock(row, col, row, col);
            }
            if (!SameColour(cell.background, was.background) || !SameColour(cell.textColour, was.textColour)) {
                grid->SetCellBackgroundColour(row, col, cell.background.IsOk() ? cell.background
                                                                                 : grid->GetDefaultCellBackgroundColour());
                grid->SetCellTextColour(row, col, cell.textColour.IsOk() ? cell.textColour
                                                                           : grid->GetDefaultCellTextColour());
                grid->RefreshBlock(row, col, row, col);
            }
        }
    } else {
        grid->BeginBatch();
        if (grid->GetNumberRows() > 0)
            grid->DeleteRows(0, grid->GetNumberRows());
        if (grid->GetNumberCols() > 0)
            grid->DeleteCols(0, grid->GetNumberCols());
        grid->SetDefaultCellFont(cellFont);
        grid->SetLabelFont(labelFont);
        grid->SetDefaultRowSize(size.rowHeight, true);
        grid->SetColLabelSize(size.labelHeight);
        grid->SetDefaultColSize(size.colWidth, true);
        // The view scrolls by whole columns. The unit is set inside the
        // batch: its end sizes the scroll bars in it. Set after, the scroll
        // below would be limited by bars counted in the old width's units
        // and stop columns short of the newest.
        grid->SetScrollLineX(size.colWidth);
        grid->SetDefaultCellAlignment(wxALIGN_LEFT, wxALIGN_CENTRE);
        grid->SetDefaultCellOverflow(false);   // the columns hold the widest text
        grid->AppendRows(rows);
        grid->AppendCols(cols);
        for (int c = 0; c < cols; ++c) {
            grid->SetColLabelValue(c, header);
            grid->SetColSize(c, size.colWidth);
        }
        for (size_t i = 0; i < now.size(); ++i) {
            const int row = int(i) % rows, col = int(i) / rows;
            grid->SetCellValue(row, col, now[i].text);
            if (now[i].background.IsOk())
                grid->SetCellBackgroundColour(row, col, now[i].background);
            if (now[i].textColour.IsOk())
                grid->SetCellTextColour(row, col, now[i].textColour);
        }
        grid->EndBatch();
    }
    shown.Set(grid, header, cellFont, size, rows, cols, std::move(now));

    if (cursorRow < 0 && !orderOnCall) {
        cursorRow = int(cells.size()) % f->lgngRows;
        cursorCol = int(cells.size()) / f->lgngRows;
    }
    if (cursorRow >= 0 && cursorCol < grid->GetNumberCols())
        grid->SetGridCursor(cursorRow, cursorCol);
    grid->Scroll(fit.firstShownCol, 0);
}

wxTextCtrl* SummaryBox(TeskFrame* f, const wxPoint& labelPos, const wxString& header, const wxPoint& headerPos,
                       const wxPoint& textPos, const wxSize& size, const char* name, bool emptied)
{
    wxTextCtrl* text = wxDynamicCast(f->rightPanel->FindWindow(name), wxTextCtrl);
    if (!f->sumLabel) {
        f->rightPanel->SetFont(FontDefault);
        f->sumLabel = new wxStaticText(f->rightPanel, wxID_ANY, "Contacts Summary:", labelPos);
        FitLabelToText(f->sumLabel);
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
    if (emptied)
        text->Clear();
    text->Show(true);
    return text;
}

namespace {

wxTextAttr SummaryStyle(bool current)
{
    return current ? wxTextAttr(*wxBLUE, *wxGREEN) : wxTextAttr(*wxBLACK, *wxWHITE);
}

// What ShowSummaryLines wrote into a box, kept with the box: its lines and
// the text the box gave back after them.
class ShownSummary : public wxClientData {
public:
    std::vector<SummaryLine> lines;
    wxString value;
};

bool SameLine(const SummaryLine& a, const SummaryLine& b)
{
    return a.current == b.current && a.text == b.text;
}

}  // namespace

void AppendSummaryLine(wxTextCtrl* text, const wxString& line, bool current)
{
    text->SetDefaultStyle(SummaryStyle(current));
    text->AppendText(line);
}

void ShowSummaryLines(wxTextCtrl* text, const std::vector<SummaryLine>& lines)
{
    auto* shown = dynamic_cast<ShownSummary*>(text->GetClientObject());
    // The box is written in place only while it shows what was written last
    // (nothing else emptied or filled it meanwhile).
    bool inPlace = shown && shown->lines.size() == lines.size() && text->GetValue() == shown->value;
    if (inPlace) {
        long at = 0;
        for (size_t i = 0; i < lines.size(); ++i) {
            if (!SameLine(lines[i], shown->lines[i])) {
                text->SetDefaultStyle(SummaryStyle(lines[i].current));
                text->Replace(at, at + long(shown->lines[i].text.length()), lines[i].text);
            }
            at += long(lines[i].text.length());
        }
        wxString all;
        for (const SummaryLine& line : lines)
            all += line.text;
        inPlace = text->GetValue() == all;   // else written whole below
    }
    if (!inPlace) {
        text->Clear();
        for (const SummaryLine& line : lines)
            AppendSummaryLine(text, line.text, line.current);
    }
    if (!shown) {
        shown = new ShownSummary;
        text->SetClientObject(shown);
    }
    shown->lines = lines;
    shown->value = text->GetValue();
}

FrameGridFields ReadFrameGridFields(const TeskFrame* frame)
{
    FrameGridFields g;
    g.folder = DbPath;
    g.band = RadioLabel(frame->bandRadio);
    g.mode = RadioLabel(frame->modeRadio);
    g.call = FieldValue(frame->callEntry);
    return g;
}

bool FollowOrderBox(TeskFrame* frame, bool callTyped)
{
    if (!frame->orderRadio)
        return false;
    frame->orderRadio->Enable(!callTyped);
    return !callTyped && OrderBoxOnCall(frame);
}

bool OrderBoxOnCall(const TeskFrame* frame)
{
    return frame->orderRadio && frame->orderRadio->GetStringSelection() == "Call";
}

void HideSummaryBox(TeskFrame* frame, const char* name)
{
    if (wxWindow* text = frame->rightPanel->FindWindow(name))
        text->Show(false);
}
