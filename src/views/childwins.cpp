#include "views/childwins.h"

#include <algorithm>

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/dc.h>
#include <wx/grid.h>
#include <wx/msgdlg.h>
#include <wx/radiobox.h>
#include <wx/stattext.h>

#include "app/appglobals.h"
#include "app/gtkstyle.h"
#include "app/kit/fonts.h"
#include "app/kit/layout.h"
#include "app/kit/layout_rules.h"
#include "app/kit/msgbox.h"
#include "app/radiofit.h"
#include "app/tesk.h"
#include "config/cfgstore.h"
#include "config/confg.h"
#include "store/appstate.h"
#include "store/globls.h"
#include "views/modelgrid.h"
#include "views/statwin_rules.h"

namespace {

enum {
    IdVLogOrder = 142,
    IdVLogMode = 143,
    IdVLogBand = 144,
    IdVLogCheck = 145,
    IdWrkdSLogBand = 6309,
    IdWrkdMode = 6310,
    IdWrkdCheck = 6311,
    IdWrkdHFBand = 6312,
    IdWrkdVHFBand = 6313,
    IdWrkdAllBand = 6314,
    IdWrkdCanWrk = 6315,
    IdWrkdExport = 6316,
};

ContestCode CurrentCode()
{
    return CodeOf(CurCnfgRec.contestIdx);
}

// The selected text of one of the frame's radio boxes; empty when the frame
// has no such box.
wxString FrameChoice(wxRadioBox* TeskFrame::*box)
{
    if (!MainFrame || !(MainFrame->*box))
        return wxString();
    return (MainFrame->*box)->GetStringSelection();
}

// Ross Hull's "Score" box on "Day" (the box of identifier 6266 with the
// entries "Tot" and "Day"); false when the frame has none.
bool RHDayOnly()
{
    if (!MainFrame)
        return false;
    auto* box = dynamic_cast<wxRadioBox*>(wxWindow::FindWindowById(6266, MainFrame));
    return box && box->GetCount() == 2 && box->GetString(1) == "Day" && box->GetSelection() == 1;
}

wxArrayString ToArray(const std::vector<wxString>& v)
{
    wxArrayString a;
    for (const wxString& s : v)
        a.Add(s);
    return a;
}

std::vector<wxString> Entries(const wxRadioBox* box)
{
    std::vector<wxString> v;
    for (unsigned i = 0; box && i < box->GetCount(); ++i)
        v.push_back(box->GetString(i));
    return v;
}

// Selects a stored text in a radio box; a text that is not an entry leaves
// the first entry.
void SelectStored(wxRadioBox* box, const wxString& stored)
{
    box->SetSelection(EntryIndex(Entries(box), stored));
}

std::vector<bool> Ticks(const std::vector<wxCheckBox*>& boxes)
{
    std::vector<bool> t;
    for (const wxCheckBox* c : boxes)
        t.push_back(c && c->GetValue());
    return t;
}

// A grid over a shared model, which the grid keeps alive: a grid replaced
// from inside one of its own events goes later, and reads its old rows until then.
template <class Model>
wxGrid* NewModelGrid(wxWindow* parent, int id, const wxPoint& pos, const wxSize& size,
                     const std::shared_ptr<Model>& model, std::function<wxString(int)> label)
{
    auto* grid = new wxGrid(parent, id, pos, size, wxWANTS_CHARS, "grid");
    ModelGridTable::Source source;
    source.rows = [model] { return model->RowCount(); };
    source.cols = [model] { return model->ColCount(); };
    source.cell = [model](int row, int col) { return model->Cell(row, col); };
    source.label = std::move(label);
    auto* table = new ModelGridTable(source);
    grid->SetTable(table, true, wxGrid::wxGridSelectRows);
    table->Refresh();
    return grid;
}

}  // namespace

void SetUpListGrid(wxGrid* grid, const wxColour& labels, int colLabelHeight, const std::vector<int>& widths)
{
    grid->BeginBatch();
    grid->SetDefaultRowSize(20);
    grid->SetLabelBackgroundColour(labels);
    grid->SetRowLabelSize(30);
    grid->SetColLabelSize(colLabelHeight);
    grid->SetColLabelAlignment(wxALIGN_CENTRE, wxALIGN_CENTRE);
    grid->SetDefaultCellAlignment(wxALIGN_CENTRE, wxALIGN_CENTRE);
    grid->EnableEditing(false);
    for (size_t c = 0; c < widths.size(); ++c)
        if (widths[c] >= 0)
            grid->SetColSize(int(c), widths[c]);
    grid->EndBatch();
    FitGridToText(grid);
}

void RetireGrid(wxGrid* grid, wxGrid* replacement)
{
    if (!grid)
        return;
    // A grid hidden while it has the keyboard leaves the keyboard with no
    // control at all: every key typed next, the window's Ctrl key and the
    // frame's keys too, would go nowhere until the frame's focus return. The
    // replacement stands where the grid stood and shows the same list, so
    // the keyboard goes on to it and the list keeps its keys.
    const wxWindow* focus = wxWindow::FindFocus();
    if (replacement && focus && (focus == grid || grid->IsDescendant(const_cast<wxWindow*>(focus))))
        FocusNowOrWhenActive(replacement->GetGridWindow());
    grid->Hide();
    wxTheApp->ScheduleForDestruction(grid);
}

// ============================================================================
// The whole-log window
// ============================================================================

// clang-format off
wxBEGIN_EVENT_TABLE(VLogPanel, wxPanel)
    EVT_RADIOBOX(IdVLogOrder, VLogPanel::OnRadioBox)
    EVT_RADIOBOX(IdVLogMode, VLogPanel::OnRadioBox)
    EVT_RADIOBOX(IdVLogBand, VLogPanel::OnRadioBox)
    EVT_CHECKBOX(IdVLogCheck, VLogPanel::OnCheckBox)
wxEND_EVENT_TABLE()
// clang-format on

VLogPanel::VLogPanel(wxWindow* parent, const wxPoint& pos, const wxSize& size)
    : wxPanel(parent, wxID_ANY, pos, size, wxTAB_TRAVERSAL | wxNO_BORDER, "panel"),
      panelWidth(size.x), panelHeight(size.y), code_(CurrentCode()), model_(std::make_shared<VLogModel>())
{
    if (MainFrame) {
        MainFrame->vlogGrid = nullptr;
        MainFrame->vlogRecNos.Clear();
    }
    const VLogBandBox band = VLogBandBoxFor(code_);
    bandBox = new wxRadioBox(this, band.oneEntry ? int(wxID_ANY) : int(IdVLogBand), "Bands on Display",
                             wxPoint(10, panelHeight - 110), wxDefaultSize, ToArray(band.entries), 1,
                             wxRA_SPECIFY_COLS);
    if (!band.oneEntry)
        SelectStored(bandBox, ReadKey("/VLog/rbband", "All"));
    modeBox = new wxRadioBox(this, IdVLogMode, "Mode on Display", wxPoint(130, panelHeight - 110), wxDefaultSize,
                             ToArray(VLogModeEntries), 1, wxRA_SPECIFY_ROWS);
    SelectStored(modeBox, ReadKey("/VLog/rbmode", "Phone"));
    orderBox = new wxRadioBox(this, IdVLogOrder, "List order", wxPoint(370, panelHeight - 110), wxDefaultSize,
                              ToArray(VLogOrderEntries), 1, wxRA_SPECIFY_ROWS);
    orderBox->SetSelection(2);
    if (bandBox->GetStringSelection() == "Selected") {
        wxCommandEvent ev(wxEVT_RADIOBOX, IdVLogBand);
        ev.SetEventObject(bandBox);
        OnRadioBox(ev);
    } else {
        DoVLog(1, "VLogPanel::VLogPanel");
    }
}

VLogPanel::~VLogPanel()
{
    StoreMask();
    if (MainFrame && grid && MainFrame->vlogGrid == grid) {
        MainFrame->vlogGrid = nullptr;
        MainFrame->vlogRecNos.Clear();
    }
}

void VLogPanel::StoreMask()
{
    if (!bandChecks.empty())
        WriteKey("/VLog/cbband", FormatBandMask(PackBandMask(Ticks(bandChecks))));
}

void VLogPanel::OnRadioBox(wxCommandEvent& event)
{
    WriteKey("/VLog/rbband", bandBox->GetStringSelection());
    if (event.GetId() == IdVLogOrder || event.GetId() == IdVLogMode) {
        WriteKey("/VLog/rbmode", modeBox->GetStringSelection());
        DoVLog(1, "VLogPanel::OnRadioBox 1");
        return;
    }
    const wxString band = bandBox->GetStringSelection();
    WriteKey("/VLog/band", band);
    if (band != "Selected") {
        StoreMask();
        for (wxCheckBox* c : bandChecks)
            c->Destroy();
        bandChecks.clear();
    } else if (bandChecks.empty()) {
        const unsigned long mask = ParseBandMask(ReadKey("/VLog/cbband", VLogMaskDefault(code_)));
        const std::vector<wxString> bands = VLogCheckBands(code_);
        for (size_t i = 0; i < bands.size(); ++i) {
            auto* c = new wxCheckBox(this, IdVLogCheck, bands[i],
                                     wxPoint(130 + 60 * int(i / 3), panelHeight - 60 + 20 * int(i % 3)));
            c->SetValue(MaskBit(mask, int(i)));
            bandChecks.push_back(c);
        }
    }
    DoVLog(1, "VLogPanel::OnRadioBox 2");
}

void VLogPanel::OnCheckBox(wxCommandEvent&)
{
    DoVLog(1, "VLogPanel::OnCheckBox");
}

wxGrid* VLogPanel::RemoveGrid()
{
    if (MainFrame && MainFrame->vlogGrid == grid) {
        MainFrame->vlogGrid = nullptr;
        MainFrame->vlogRecNos.Clear();
    }
    wxGrid* const old = grid;
    grid = nullptr;
    return old;
}

void VLogPanel::DoVLog(int deleteFlag, const wxString&)
{
    // The grid shown until now goes once its replacement stands.
    wxGrid* const old = deleteFlag ? RemoveGrid() : nullptr;
    VLogRequest q;
    q.folder = DbPath;
    q.code = code_;
    q.ownCall = CnfgText(CurCnfgRec.ownCall);
    q.ownContnt = CnfgText(CurCnfgRec.ownContnt);
    q.arrlLocn = CurCnfgRec.arrlLocn;
    q.modeChoice = modeBox->GetStringSelection();
    q.bandChoice = bandBox->GetStringSelection();
    q.ticked = Ticks(bandChecks);
    q.frameBand = FrameChoice(&TeskFrame::bandRadio);
    q.orderChoice = orderBox->GetStringSelection();
    q.panelHeight = panelHeight;
    q.rhDayOnly = RHDayOnly();
    q.curDate = MainFrame ? MainFrame->qsoDate : wxString();
    auto model = std::make_shared<VLogModel>(FillVLogList(q));
    model_ = model;

    // The panel's size is the toolkit's; the grid is sized in the layout's
    // pixels, which the layout scales with larger text.
    grid = NewModelGrid(this, TeskFrame::IdVLogGrid, wxPoint(5, 5),
                        wxSize(std::min(ToLayoutPixels(panelWidth) - 5, 700), ToLayoutPixels(panelHeight) - 120), model,
                        [model](int col) {
                            return col < model->ColCount() ? model->columns[size_t(col)].label : wxString();
                        });
    std::vector<int> widths;
    for (const VLogColumn& c : model->columns)
        widths.push_back(c.width);
    SetUpListGrid(grid, wxColour("YELLOW GREEN"), model->colLabelHeight, widths);
    if (model->RowCount() > 0 && model->ColCount() > 1)
        grid->MakeCellVisible(model->RowCount() - 1, 1);
    RetireGrid(old, grid);
    if (MainFrame) {
        MainFrame->vlogGrid = grid;
        MainFrame->vlogRecNos.Clear();
        MainFrame->vlogRecNos.Alloc(size_t(model->RowCount()));
        for (int r = 0; r < model->RowCount(); ++r)
            MainFrame->vlogRecNos.Add(model->RecNoText(r));
    }
}

wxWindow* VLogChild::NewPanel(const wxSize& size)
{
    return new VLogPanel(this, wxPoint(0, 0), size);
}

void VLogChild::Rebuild(const wxString& label)
{
    if (Panel())
        Panel()->DoVLog(1, label);
}

// ============================================================================
// The statistics window
// ============================================================================

namespace {
// The graph's own size: its 48 hours and both scales are drawn over 690
// pixels, and its titles stand 360 pixels above its base line 50 pixels
// from the foot. A smaller canvas scrolls over it.
constexpr int GraphWidth = 690;
constexpr int GraphMinHeight = 420;
}  // namespace

StatCanvas::StatCanvas(wxWindow* parent, const wxPoint& pos, const wxSize& size, long style)
    : wxScrolledWindow(parent, wxID_ANY, pos, size, style, "panel"), canvasWidth(std::max(size.x, GraphWidth)),
      canvasHeight(std::max(size.y, GraphMinHeight))
{
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    SetVirtualSize(canvasWidth, canvasHeight);
    SetScrollRate(10, 10);
}

void StatCanvas::Collect(const wxString& band)
{
    cphData = CollectCPH(CurrentCode(), DbPath, band);
    WriteKey("/Stat/band", band);
}

void StatCanvas::DrawBand(const wxString& band)
{
    Collect(band);
    keepData_ = true;
    Refresh();
}

void StatCanvas::Redraw()
{
    keepData_ = true;
    Refresh();
}

void StatCanvas::OnDraw(wxDC& dc)
{
    if (!keepData_)
        Collect(ReadKey("/Stat/band", "All"));
    keepData_ = false;
    graph_ = BuildCPHGraph(cphData, canvasHeight, totScale, CurrentCode() == ContestCode::RH);
    ++paints_;
    // The graph's texts stand at the layout's places, drawn in the face of
    // the layout's metrics.
    auto graphFont = [](int points) {
        return MakeFont(points, wxFONTFAMILY_SWISS, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL, "Arial");
    };
    wxFont font = graphFont(8);
    dc.SetBackgroundMode(wxTRANSPARENT);
    for (const GraphOp& op : graph_.ops) {
        switch (op.kind) {
        case GraphOpKind::Clear:
            dc.SetBackground(*wxWHITE_BRUSH);
            dc.Clear();
            break;
        case GraphOpKind::Text:
            if (font.GetPointSize() != op.points)
                font = graphFont(op.points);
            dc.SetFont(font);
            dc.SetTextForeground(*wxBLACK);
            dc.DrawText(op.text, op.x1, op.y1);
            break;
        case GraphOpKind::Line:
            dc.SetPen(wxPen(wxColour(op.colour.r, op.colour.g, op.colour.b), op.width,
                            op.dashed ? wxPENSTYLE_SHORT_DASH : wxPENSTYLE_SOLID));
            dc.DrawLine(op.x1, op.y1, op.x2, op.y2);
            break;
        case GraphOpKind::Bar:
            dc.SetPen(*wxBLACK_PEN);
            dc.SetBrush(wxBrush(wxColour(op.colour.r, op.colour.g, op.colour.b)));
            dc.DrawRectangle(op.x1, op.y1, op.x2, op.y2);
            break;
        }
    }
}

// clang-format off
wxBEGIN_EVENT_TABLE(StatPanel, wxPanel)
    EVT_RADIOBOX(StatBandBoxId, StatPanel::OnRadioBox)
    EVT_CHECKBOX(StatTotScaleId, StatPanel::OnCheckBox)
wxEND_EVENT_TABLE()
// clang-format on

StatPanel::StatPanel(wxWindow* parent, const wxPoint& pos, const wxSize& size)
    : wxPanel(parent, wxID_ANY, pos, size, wxTAB_TRAVERSAL | wxNO_BORDER, "panel"), panelWidth(size.x),
      panelHeight(size.y)
{
    DoStat("StatPanel::StatPanel");
}

void StatPanel::SetCaption(const wxString& text)
{
    SetFont(Font11Bold);
    const int width = GetTextExtent(text).x;
    if (captionText)
        captionText->Destroy();
    captionText = new wxStaticText(this, wxID_ANY, text, wxPoint(panelWidth / 2 - width / 2, 10));
    SetFont(FontDefault);
}

template <class W>
static void DestroyNull(W*& w)
{
    if (w)
        w->Destroy();
    w = nullptr;
}

void StatPanel::DoStat(const wxString&)
{
    const ContestCode code = CurrentCode();
    const StatPanelPlan plan = StatLayoutFor(code, FrameChoice(&TeskFrame::bandRadio));
    if (plan.layout == StatLayout::Empty)
        return;
    if (plan.layout == StatLayout::Notice) {
        if (!noticeText) {
            SetFont(Font11Bold);
            noticeText = new wxStaticText(this, wxID_ANY, "No Useful Display Available", wxPoint(275, 85));
        }
        return;
    }
    // Every build comes out as a new layout would: the layout's caption, the
    // stored band selected, "Tot Scale" clear, a new canvas. Controls that a
    // new layout would make again alike are kept and set back instead.
    if (!captionText || captionText->GetLabel() != plan.caption)
        SetCaption(plan.caption);
    if (!bandBox || Entries(bandBox) != plan.entries || (plan.boxId >= 0 && bandBox->GetId() != plan.boxId)) {
        DestroyNull(bandBox);
        // In more rows where the window is too narrow for the layout's.
        bandBox = NewRadioRows(this, plan.boxId, plan.boxLabel, wxPoint(plan.boxX, panelHeight - 90),
                               ToArray(plan.entries), plan.rows, panelWidth - plan.boxX - 5);
    }
    if (plan.layout != StatLayout::OneBand)
        bandBox->SetSelection(StatBandSelection(plan, ReadKey("/Stat/band", "All")));
    if (!plan.totScale)
        DestroyNull(totScaleCheck);
    else if (!totScaleCheck)
        totScaleCheck = new wxCheckBox(this, StatTotScaleId, "Tot Scale", wxPoint(550, panelHeight - 50));
    else
        totScaleCheck->SetValue(false);
    DestroyNull(canvas);
    // The panel's size is the toolkit's; the canvas is placed in the layout's
    // pixels, which the layout scales with larger text.
    canvas = new StatCanvas(this, wxPoint(10, 40),
                            wxSize(ToLayoutPixels(panelWidth) - 20, ToLayoutPixels(panelHeight) - 140),
                            wxHSCROLL | wxVSCROLL);
}

void StatPanel::OnRadioBox(wxCommandEvent& event)
{
    if (event.GetId() != StatBandBoxId || !canvas || !bandBox)
        return;
    canvas->DrawBand(bandBox->GetStringSelection());
    if (CurrentCode() == ContestCode::VU)
        SetCaption(StatVUCaption(ReadKey("/Stat/band", "All"), canvas->totScale));
}

void StatPanel::OnCheckBox(wxCommandEvent& event)
{
    if (event.GetId() != StatTotScaleId || !canvas || !totScaleCheck)
        return;
    canvas->totScale = totScaleCheck->GetValue();
    if (CurrentCode() != ContestCode::VU) {
        canvas->Redraw();
        return;
    }
    canvas->DrawBand(bandBox ? bandBox->GetStringSelection() : wxString("All"));
    SetCaption(StatVUCaption(ReadKey("/Stat/band", "All"), canvas->totScale));
}

wxWindow* StatChild::NewPanel(const wxSize& size)
{
    return new StatPanel(this, wxPoint(0, 0), size);
}

void StatChild::Rebuild(const wxString& label)
{
    if (Panel())
        Panel()->DoStat(label);
}

// ============================================================================
// The worked-stations window
// ============================================================================

WrkdStationLogBuilder WrkdSLogBuilder = nullptr;

// clang-format off
wxBEGIN_EVENT_TABLE(WrkdPanel, wxPanel)
    EVT_RADIOBOX(IdWrkdSLogBand, WrkdPanel::OnRadioBox)
    EVT_RADIOBOX(IdWrkdHFBand, WrkdPanel::OnRadioBox)
    EVT_RADIOBOX(IdWrkdVHFBand, WrkdPanel::OnRadioBox)
    EVT_RADIOBOX(IdWrkdAllBand, WrkdPanel::OnRadioBox)
    EVT_RADIOBOX(IdWrkdMode, WrkdPanel::OnRadioBox)
    EVT_CHECKBOX(IdWrkdCheck, WrkdPanel::OnCheckBox)
    EVT_CHECKBOX(IdWrkdCanWrk, WrkdPanel::OnCheckBox)
    EVT_BUTTON(IdWrkdExport, WrkdPanel::OnButtonExport)
wxEND_EVENT_TABLE()
// clang-format on

WrkdPanel::WrkdPanel(wxWindow* parent, const wxPoint& pos, const wxSize& size)
    : wxPanel(parent, wxID_ANY, pos, size, wxTAB_TRAVERSAL | wxNO_BORDER, "panel"), panelWidth(size.x),
      panelHeight(size.y), ctrlParent(this), model_(std::make_shared<WrkdModel>())
{
    DoList(0, "WrkdPanel::WrkdPanel");
}

WrkdPanel::~WrkdPanel()
{
    StoreMask();
}

void WrkdPanel::StoreMask()
{
    if (!bandChecks.empty())
        WriteKey("/Wrkd/cbband", FormatBandMask(PackBandMask(Ticks(bandChecks))));
}

void WrkdPanel::MakeControls(const WrkdBuilderPlan& plan)
{
    if (!modeBox) {
        modeBox = new wxRadioBox(ctrlParent, IdWrkdMode, "Modes on Display", wxPoint(plan.modeX, panelHeight - 110),
                                 wxDefaultSize, ToArray(plan.modeEntries), 1, wxRA_SPECIFY_ROWS);
        if (plan.restoreMode)
            SelectStored(modeBox, ReadKey("/Wrkd/rbmode", plan.modeDefault));
    }
    if (!canWrkCheck && WrkdStyleMarks(plan.builder, plan.style)) {
        canWrkCheck = new wxCheckBox(ctrlParent, IdWrkdCanWrk, "CanWrk", wxPoint(plan.canWrkX, panelHeight - 90));
        if (plan.canWrkDisabled)
            canWrkCheck->Disable();
    }
    if (!exportButton && plan.exportButton)
        exportButton = new wxButton(ctrlParent, IdWrkdExport, "Export", wxPoint(520, panelHeight - 90));
    if (!bandBox) {
        builderBoxId_ = plan.bandBoxId;
        bandBox = new wxRadioBox(ctrlParent, plan.bandBoxId, "Bands on Display", wxPoint(10, panelHeight - 90),
                                 wxDefaultSize, ToArray(plan.bandEntries), plan.builder == WrkdBuilder::OneBand ? 1 : 3,
                                 wxRA_SPECIFY_ROWS);
        if (plan.restoreBand) {
            SelectStored(bandBox, ReadKey("/Wrkd/rbband", "All"));
            if (bandBox->GetStringSelection() == "Selected") {
                wxCommandEvent ev(wxEVT_RADIOBOX, plan.bandBoxId);
                ev.SetEventObject(bandBox);
                OnRadioBox(ev);
            }
        }
    }
}

void WrkdPanel::DoList(int, const wxString&)
{
    const ContestCode code = CurrentCode();
    const WrkdBuilderPlan plan = WrkdBuilderFor(code);
    if (plan.builder == WrkdBuilder::None)
        return;
    if (plan.builder == WrkdBuilder::StationLog) {
        if (WrkdSLogBuilder)
            WrkdSLogBuilder(this, "WrkdPanel::DoList");
        PlaceBandChecks();
        return;
    }
    MakeControls(plan);
    WrkdRequest q;
    q.folder = DbPath;
    q.code = code;
    q.bandChoice = bandBox->GetStringSelection();
    q.modeChoice = modeBox->GetStringSelection();
    q.ticked = Ticks(bandChecks);
    q.canWork = canWrkCheck && canWrkCheck->IsEnabled() && canWrkCheck->GetValue();
    q.frameBand = FrameChoice(&TeskFrame::bandRadio);
    q.frameMode = FrameChoice(&TeskFrame::modeRadio);
    q.curDate = MainFrame ? MainFrame->qsoDate : wxString();
    q.curTime = MainFrame ? MainFrame->qsoTime : wxString();
    q.homeLoctr = CnfgText(CurCnfgRec.homeLoctr);
    q.panelWidth = panelWidth;
    auto model = std::make_shared<WrkdModel>(BuildWrkdList(q));
    model_ = model;

    if (!model->keepCanWrk)
        DestroyNull(canWrkCheck);
    DestroyNull(legendText);
    if (!model->legend.empty() || (plan.builder == WrkdBuilder::OneBand && !q.canWork))
        legendText = new wxStaticText(ctrlParent, wxID_ANY, model->legend, wxPoint(10, panelHeight - 110));

    wxGrid* const old = grid;
    struct Shown {
        std::shared_ptr<WrkdModel> m;
        int RowCount() const { return int(m->rows.size()); }
        int ColCount() const { return int(m->labels.size()); }
        ViewCell Cell(int row, int col) const
        {
            ViewCell c;
            if (row >= 0 && row < RowCount() && col >= 0 && col < int(m->rows[size_t(row)].size()))
                c.text = m->rows[size_t(row)][size_t(col)];
            if (col == 0 && !c.text.empty())
                c.align = ViewAlign::Left;
            return c;
        }
    };
    auto shown = std::make_shared<Shown>(Shown{model});
    grid = NewModelGrid(ctrlParent, wxID_ANY, wxPoint(0, 5), wxSize(model->gridWidth, panelHeight - 120), shown,
                        [model](int col) {
                            return col < int(model->labels.size()) ? model->labels[size_t(col)] : wxString();
                        });
    SetUpListGrid(grid, wxColour("AQUAMARINE"), 15, model->widths);
    if (!model->rows.empty()) {
        const int last = int(model->rows.size()) - 1;
        if (plan.builder != WrkdBuilder::OneBand)
            grid->SetGridCursor(last, 0);
        grid->MakeCellVisible(last, 0);
    }
    RetireGrid(old, grid);
    WriteKey("/Wrkd/rbband", bandBox->GetStringSelection());
    WriteKey("/Wrkd/rbmode", modeBox->GetStringSelection());
    PlaceBandChecks();
}

void WrkdPanel::PlaceBandChecks()
{
    // The controls moved above the boxes before go back to their places first.
    for (auto& [w, place] : movedAbove_)
        if (w)
            w->Move(place);
    movedAbove_.clear();
    if (bandChecks.empty())
        return;
    // An even block of boxes, each cell as large as the largest box.
    int boxW = 0, boxH = 0;
    for (wxCheckBox* c : bandChecks) {
        const wxSize best = c->GetBestSize(), now = c->GetSize();
        const wxSize s = ToLayoutPixels(wxSize(std::max(best.x, now.x), std::max(best.y, now.y)));
        boxW = std::max(boxW, s.x);
        boxH = std::max(boxH, s.y);
    }
    const BandCheckGrid g = PlanBandChecks(int(bandChecks.size()), bandChecksX_, panelWidth, panelHeight, boxW, boxH);
    for (size_t i = 0; i < bandChecks.size(); ++i)
        bandChecks[i]->Move(g.X(int(i)), g.Y(int(i)));

    // A block taller than the layout's three rows reaches up to the controls
    // the layout puts above the boxes: each of them (from the lowest) stands
    // above what it would meet, at its own place otherwise.
    struct Above {
        wxWindow* w;
        wxPoint place;
    };
    const WrkdBuilderPlan plan = WrkdBuilderFor(CurrentCode());
    const bool stationLog = plan.builder == WrkdBuilder::StationLog;
    const std::vector<Above> above = {
        {canWrkCheck, wxPoint(plan.canWrkX, panelHeight - 90)},
        {exportButton, wxPoint(520, panelHeight - 90)},
        {modeBox, wxPoint(stationLog ? 170 : plan.modeX, panelHeight - 110)},
        {legendText, wxPoint(10, panelHeight - 110)},
    };
    std::vector<wxRect> taken{wxRect(g.x0, g.top, g.cellW * ((int(bandChecks.size()) + g.perColumn - 1) / g.perColumn),
                                     g.cellH * g.perColumn)};
    if (bandBox)
        taken.push_back(wxRect(10, panelHeight - 90, ToLayoutPixels(bandBox->GetBestSize().x),
                               ToLayoutPixels(bandBox->GetBestSize().y)));
    for (const Above& a : above) {
        if (!a.w)
            continue;
        const wxSize best = a.w->GetBestSize(), now = a.w->GetSize();
        const wxSize size = ToLayoutPixels(wxSize(std::max(best.x, now.x), std::max(best.y, now.y)));
        wxRect r(a.place, size);
        for (bool moved = true; moved;) {
            moved = false;
            for (const wxRect& t : taken)
                if (wxRect(r).Inflate(LayoutGap, LayoutGap).Intersects(t)) {
                    r.y = t.y - 2 * LayoutGap - size.y;
                    moved = true;
                }
        }
        if (r.y != a.place.y) {
            a.w->Move(r.GetPosition());
            movedAbove_.push_back({a.w, a.place});
        }
        taken.push_back(r);
    }
    // The list above them ends above them all.
    if (grid) {
        const wxRect list(grid->GetPosition(), ToLayoutPixels(grid->GetSize()));
        int bottom = list.GetBottom();
        for (const wxRect& t : taken)
            if (t.x < list.GetRight() && t.GetRight() > list.x)
                bottom = std::min(bottom, t.y - 2 * LayoutGap);
        if (bottom < list.GetBottom())
            grid->SetSize(list.width, std::max(40, bottom - list.y));
    }
}

void WrkdPanel::OnRadioBox(wxCommandEvent& event)
{
    if (bandBox)
        WriteKey("/Wrkd/band", bandBox->GetStringSelection());
    const int id = event.GetId();
    if (bandBox && (id == IdWrkdSLogBand || id == IdWrkdHFBand || id == IdWrkdVHFBand || id == IdWrkdAllBand)) {
        if (bandBox->GetStringSelection() == "Selected") {
            if (bandChecks.empty()) {
                const WrkdBuilderPlan plan = WrkdBuilderFor(CurrentCode());
                std::vector<wxString> bands = plan.bands;
                if (id == IdWrkdSLogBand)
                    bands.assign(BandNames24, BandNames24 + BandNames24Count);
                const unsigned long mask =
                    ParseBandMask(ReadKey("/Wrkd/cbband", WrkdMaskDefault(id, CurrentCode())));
                const int x0 = id == IdWrkdVHFBand ? 150 : 170;
                bandChecksX_ = x0;
                for (size_t i = 0; i < bands.size(); ++i) {
                    auto* c = new wxCheckBox(ctrlParent, IdWrkdCheck, bands[i],
                                             wxPoint(x0 + 60 * int(i / 3), panelHeight - 60 + 20 * int(i % 3)),
                                             wxDefaultSize, 0, wxDefaultValidator, "check");
                    c->SetValue(MaskBit(mask, int(i)));
                    bandChecks.push_back(c);
                }
            }
        } else if (!bandChecks.empty()) {
            StoreMask();
            for (wxCheckBox* c : bandChecks)
                c->Destroy();
            bandChecks.clear();
        }
    }
    DoList(1, "WrkdPanel::OnRadioBox");
}

void WrkdPanel::OnCheckBox(wxCommandEvent&)
{
    DoList(1, "WrkdPanel::OnCheckBox");
}

void WrkdPanel::OnButtonExport(wxCommandEvent&)
{
    wxString message;
    if (!WriteWorkedFiles(DbPath, *model_, &message))
        ShowMessage(message, "Worked List Output", wxOK | wxICON_ERROR, this);
}

wxWindow* WrkdChild::NewPanel(const wxSize& size)
{
    return new WrkdPanel(this, wxPoint(0, 0), size);
}

void WrkdChild::Rebuild(const wxString& label)
{
    if (Panel())
        Panel()->DoList(0, label);
}

// ============================================================================

void InstallViewWindows()
{
    MakeChildWindow = [](wxMDIParentFrame* parent, ChildKind kind, const wxString& title, const wxPoint& pos,
                         const wxSize& size) -> TeskChild* {
        switch (kind) {
        case ChildKind::VLog: return new VLogChild(parent, title, pos, size);
        case ChildKind::Wrkd: return new WrkdChild(parent, title, pos, size);
        default: return new StatChild(parent, title, pos, size);
        }
    };
}
