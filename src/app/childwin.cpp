#include "app/childwin.h"

#include <wx/bitmap.h>
#include <wx/button.h>
#include <wx/dcmemory.h>
#include <wx/icon.h>

#include "app/appglobals.h"
#include "app/kit/keyhandover.h"
#include "app/kit/layout.h"
#include "app/kvtextctrl.h"
#include "app/tesk.h"
#include "config/cfgstore.h"

ChildWindowMaker MakeChildWindow = MakePlainChild;

namespace {

wxMDIChildFrame*& ChildSlot(TeskFrame* frame, ChildKind kind)
{
    switch (kind) {
    case ChildKind::VLog: return frame->vlogChild;
    case ChildKind::Wrkd: return frame->wrkdChild;
    default: return frame->statChild;
    }
}

wxButton* ChildButton(TeskFrame* frame, ChildKind kind)
{
    switch (kind) {
    case ChildKind::VLog: return frame->vlogButton;
    case ChildKind::Wrkd: return frame->wrkdButton;
    default: return frame->statButton;
    }
}

// The whole-log window's grid and record numbers go with the window: Edit QSO
// must find nothing to open once it is closed.
void ForgetVLogGrid()
{
    if (MainFrame) {
        MainFrame->vlogGrid = nullptr;
        MainFrame->vlogRecNos.Clear();
    }
}

// The child windows' icon "chart": three bars on a base line.
wxIcon ChartIcon()
{
    wxBitmap bmp(16, 16);
    {
        wxMemoryDC dc(bmp);
        dc.SetBackground(*wxWHITE_BRUSH);
        dc.Clear();
        dc.SetPen(*wxBLACK_PEN);
        dc.DrawLine(1, 14, 15, 14);
        const struct { int x, h; wxColour c; } bars[] = {
            {3, 6, *wxRED}, {7, 10, wxColour(0, 160, 0)}, {11, 4, *wxBLUE}};
        for (const auto& b : bars) {
            dc.SetBrush(wxBrush(b.c));
            dc.DrawRectangle(b.x, 14 - b.h, 3, b.h);
        }
    }
    wxIcon icon;
    icon.CopyFromBitmap(bmp);
    return icon;
}

}  // namespace

bool& ChildDispl(ChildKind kind)
{
    switch (kind) {
    case ChildKind::VLog: return VLogDispl;
    case ChildKind::Wrkd: return WrkdDispl;
    default: return StatDispl;
    }
}

bool& ChildActive(ChildKind kind)
{
    switch (kind) {
    case ChildKind::VLog: return VLogActive;
    case ChildKind::Wrkd: return WrkdActive;
    default: return StatActive;
    }
}

// clang-format off
wxBEGIN_EVENT_TABLE(TeskChild, wxMDIChildFrame)
    EVT_SIZE(TeskChild::OnSize)
    EVT_MOVE(TeskChild::OnMoveChild)
    EVT_IDLE(TeskChild::OnIdle)
    EVT_SET_FOCUS(TeskChild::OnSetFocus)
    EVT_ACTIVATE(TeskChild::OnActivate)
    EVT_CLOSE(TeskChild::OnClose)
wxEND_EVENT_TABLE()
// clang-format on

TeskChild::TeskChild(wxMDIParentFrame* parent, ChildKind k, const wxString& title, const wxPoint& pos,
                     const wxSize& size)
    : wxMDIChildFrame(parent, wxID_ANY, title, pos, size,
                      wxCAPTION | wxSYSTEM_MENU | wxMINIMIZE_BOX | wxRESIZE_BORDER, "frame"),
      kind(k)
{
    ChildFrameList.push_back(this);
    // The window's keys are its own: Enter never presses the frame's Log QSO.
    KeepEnterWithin(this);
}

TeskChild::~TeskChild()
{
    const wxPoint p = GetPosition();
    const wxSize s = GetSize();
    WriteKey(ChildInfoOf(kind).geometryKey, FormatGeometry(Rect{p.x, p.y, s.x, s.y}));
    ChildFrameList.remove(this);
    ChildActive(kind) = false;
    if (kind == ChildKind::VLog)
        ForgetVLogGrid();
    if (MainFrame && ChildSlot(MainFrame, kind) == this)
        ChildSlot(MainFrame, kind) = nullptr;
}

void TeskChild::OnSize(wxSizeEvent& event)
{
    event.Skip();
    // The panel is made after the size event, not in it: GTK sends it while
    // it gives the windows their places, and a panel made with its controls
    // then gets no place of its own, so it stays an empty white page until
    // the next change of size.
    if (panelAsked_)
        return;
    panelAsked_ = true;
    CallAfter(&TeskChild::MakePanelForSize);
}

void TeskChild::MakePanelForSize()
{
    panelAsked_ = false;
    // The panel lays its controls out for its size, so a new size makes a
    // new panel. A size event without a new size (the toolkit sends them when
    // a tab is activated) keeps the panel and what the operator chose on it.
    const wxSize size = GetClientSize();
    if (panel && panel->GetSize() == size)
        return;
    if (panel) {
        panel->Destroy();
        panel = nullptr;
    }
    panel = NewPanel(size);
}

void TeskChild::OnMoveChild(wxMoveEvent& event)
{
    event.Skip();
}

void TeskChild::OnIdle(wxIdleEvent& event)
{
    if (panel && panel->IsShown())
        LayOutWhenStale(panel);
    event.Skip();
}

void TeskChild::MarkActive()
{
    LgngActive = VLogActive = WrkdActive = StatActive = false;
    ChildActive(kind) = true;
}

void TeskChild::OnSetFocus(wxFocusEvent& event)
{
    MarkActive();
    event.Skip();
}

void TeskChild::OnActivate(wxActivateEvent& event)
{
    // On GTK the children are tabs: activating a tab activates its child.
    if (event.GetActive())
        MarkActive();
    event.Skip();
}

void TeskChild::OnClose(wxCloseEvent& event)
{
    ChildDispl(kind) = false;
    ChildActive(kind) = false;
    if (kind == ChildKind::VLog)
        ForgetVLogGrid();
    if (MainFrame)
        if (wxButton* b = ChildButton(MainFrame, kind))
            b->SetBackgroundColour(MainFrame->defaultButtonColour);
    event.Skip();
}

void TeskChild::OnCloseChild(wxCommandEvent&)
{
    Close(true);
}

TeskChild* MakePlainChild(wxMDIParentFrame* parent, ChildKind kind, const wxString& title, const wxPoint& pos,
                          const wxSize& size)
{
    return new TeskChild(parent, kind, title, pos, size);
}

TeskChild* ChildOf(TeskFrame* frame, ChildKind kind)
{
    wxMDIChildFrame* child = ChildSlot(frame, kind);
    return ChildExists(child) ? dynamic_cast<TeskChild*>(child) : nullptr;
}

void ToggleChildWindow(TeskFrame* frame, ChildKind kind)
{
    const ChildInfo& plan = ChildInfoOf(kind);
    bool& displ = ChildDispl(kind);
    if (!displ) {
        const Rect g = ChildOpenGeometry(kind, ReadKey(plan.geometryKey, ChildGeometryDefault),
                                         ReadKey("/Frame/activeSize", ActiveSizeDefault));
        if (!MakeChildWindow)
            return;
        TeskChild* child = MakeChildWindow(frame, kind, plan.title, wxPoint(g.x, g.y), wxSize(g.w, g.h));
        if (!child)
            return;
        ChildSlot(frame, kind) = child;
        child->SetIcon(ChartIcon());
        child->Show(true);
        displ = true;
        if (wxButton* b = ChildButton(frame, kind))
            b->SetBackgroundColour(wxColour(plan.colour));
        return;
    }
    TeskChild* child = ChildOf(frame, kind);
    if (!child)
        return;
    if (ChildActive(kind)) {
        // The keyboard in the window closed goes to the entry field last
        // used: the toolkit would leave it with no control at all, and the
        // keys typed next would go nowhere.
        const wxWindow* focus = wxWindow::FindFocus();
        const bool hadKeyboard = focus && (focus == child || child->IsDescendant(const_cast<wxWindow*>(focus)));
        wxCommandEvent close;
        child->OnCloseChild(close);
        displ = false;
        if (hadKeyboard && frame->lastEntry)
            frame->lastEntry->TakeFocus();
    } else {
        child->Activate();
        child->MarkActive();
    }
}

void ReopenChildWindows(TeskFrame* frame)
{
    for (ChildKind kind : {ChildKind::Stat, ChildKind::Wrkd, ChildKind::VLog})
        if (ReadKey(ChildInfoOf(kind).displKey, "No") == "Yes" && !ChildDispl(kind))
            ToggleChildWindow(frame, kind);
}

void CloseChildWindows(TeskFrame* frame)
{
    for (ChildKind kind : {ChildKind::VLog, ChildKind::Wrkd, ChildKind::Stat}) {
        if (ChildDispl(kind))
            if (TeskChild* child = ChildOf(frame, kind)) {
                wxCommandEvent close;
                child->OnCloseChild(close);
            }
        ChildDispl(kind) = false;
        WriteKey(ChildInfoOf(kind).displKey, "No");
    }
}

void RebuildChildWindows(TeskFrame* frame, const wxString& label)
{
    // A window being closed (its flag already clear) is not rebuilt.
    for (ChildKind kind : {ChildKind::VLog, ChildKind::Wrkd, ChildKind::Stat})
        if (TeskChild* child = ChildOf(frame, kind))
            if (child->panel && ChildDispl(kind))
                child->Rebuild(label);
}
