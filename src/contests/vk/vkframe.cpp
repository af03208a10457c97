/*
 * Fills the logging grid from ready-made cells or from a source that makes them on demand, and
 * keeps the left panel's score texts and the right panel's country box up to date. Cells given as
 * a vector are wrapped in a source, so both ways of drawing end in the same fill on the main
 * frame. Shades stay symbolic until a grid cell is made, when they become a pair of colours. The
 * code leans on shared state: the main frame for drawing, and the contest, RST mode and
 * configuration in force for the country and the end of a save.
 */
#include "contests/vk/vkframe.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>

#include <wx/choice.h>
#include <wx/dcclient.h>
#include <wx/grid.h>
#include <wx/panel.h>
#include <wx/radiobox.h>
#include <wx/settings.h>
#include <wx/stattext.h>

#include "app/appglobals.h"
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

constexpr int IdCountry = 6272;

// `text` picks the text colour, otherwise the background. Plain falls through to the null colour,
// which PlainGridCell never asks for.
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

// A shade without a case here is drawn plain. Faded has no counterpart and cannot come out of
// this.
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

LgngCell PlainGridCell(long recNo, GridShade shade)
{
    LgngCell cell;
    cell.recNo = recNo;
    if (shade != GridShade::Plain) {
        cell.background = ShadeColour(shade, false);
        cell.textColour = ShadeColour(shade, true);
    }
    return cell;
}

namespace {

// Cells whose texts are made already.
class MadeCells : public LgngGridSource {
public:
    explicit MadeCells(std::vector<GridCellOut> cells) : cells_(std::move(cells)) {}
    size_t Count() const override { return cells_.size(); }
    LgngCell CellAt(size_t i) const override { return PlainGridCell(cells_[i].recNo, cells_[i].shade); }
    wxString TextAt(size_t i, const std::function<int(const wxString&)>&) const override { return cells_[i].text; }

private:
    std::vector<GridCellOut> cells_;
};

}  // namespace

void DrawCellGrid(LgngPanel* panel, const std::vector<GridCellOut>& cells, long recNo, bool orderByCall,
                  const wxString& header, int colWidth)
{
    // The vector is copied into the shared source, so the caller's own may go once this returns.
    DrawCellGrid(panel, std::make_shared<MadeCells>(cells), recNo, orderByCall, header, colWidth);
}

void DrawCellGrid(LgngPanel* panel, std::shared_ptr<const LgngGridSource> cells, long recNo, bool orderByCall,
                  const wxString& header, int colWidth)
{
    if (TeskFrame* f = MainFrame)
        FillPlainLgngGrid(panel, f, header, std::move(cells), recNo, orderByCall, colWidth);
}

const char* const kCellGridHeader = "Call               Time     Sent    Rcvd";

void ShowLeftScore(TeskFrame* f, const char* name, const wxString& text, const wxPoint& pos)
{
    // A contest control: refilled by each refresh, removed by the next set-up.
    if (auto* score = wxDynamicCast(f->leftPanel->FindWindow(name), wxStaticText)) {
        // `pos` counts only when the text is first made; a refill does not use it.
        SetFittedLabel(score, text);
        return;
    }
    f->leftPanel->SetFont(Font11Bold);
    auto* score = new wxStaticText(f->leftPanel, wxID_ANY, text, pos, wxDefaultSize, 0, name);
    score->SetFont(Font11Bold);
    FitLabelToText(score);
    f->AddContestControl(score);
    // Back to the default font, or controls made on this panel later would start out in the bold
    // one.
    f->leftPanel->SetFont(FontDefault);
}

void ShowCountryOf(TeskFrame* f, const wxString& call)
{
    DXCCDB dxcc(false, "LgngPanel::DisplGrid");
    if (!dxcc.IsReady())
        return;
    dxcc.ShowCountry(f->rightPanel, &f->ctryLabel, &f->infoText, &f->ctryRadio, &f->ctryChoice, IdCountry,
                     wxPoint(15, 80), TrimRight(call), f->ctryText, ContestIndex, RstMode);
    // Kept in the frame because the next call hands it to ShowCountry again. With neither control
    // present it becomes empty.
    f->ctryText = f->ctryChoice ? f->ctryChoice->GetStringSelection()
                                : f->ctryRadio ? f->ctryRadio->GetStringSelection() : wxString();
}

SaveEnd VKSaveEnd(SentAfterSave sent)
{
    SaveEnd end;
    // The serial's text reads the contest and location when it is called, while the report below
    // is fixed from RstMode now.
    end.serialLabel = [](long serial) { return SerialText(serial, ContestIndex, CurCnfgRec.stnLocn); };
    end.sent = sent;
    end.report = RstMode == 1 ? "599" : "59";
    return end;
}
