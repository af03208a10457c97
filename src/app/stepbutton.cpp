#include "app/stepbutton.h"

#include <wx/dcclient.h>
#include <wx/settings.h>
#include <wx/spinbutt.h>

wxBEGIN_EVENT_TABLE(StepButton, wxWindow)
    EVT_PAINT(StepButton::OnPaint)
    EVT_LEFT_DOWN(StepButton::OnLeftDown)
    EVT_LEFT_DCLICK(StepButton::OnLeftDown)
wxEND_EVENT_TABLE()

StepButton::StepButton(wxWindow* parent, wxWindowID id, const wxPoint& pos)
    : wxWindow(parent, id, pos, wxSize(16, 24), wxBORDER_SIMPLE)
{
    SetBackgroundColour(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE));
    SetToolTip("Click the upper arrow to step up, the lower to step down.");
}

void StepButton::OnPaint(wxPaintEvent& event)
{
    (void)event;
    wxPaintDC dc(this);
    const wxSize s = GetClientSize();
    dc.SetPen(*wxBLACK_PEN);
    dc.SetBrush(*wxBLACK_BRUSH);
    const int mid = s.x / 2, half = s.y / 2;
    const wxPoint up[3] = {wxPoint(mid - 4, half - 3), wxPoint(mid + 4, half - 3), wxPoint(mid, half - 8)};
    const wxPoint down[3] = {wxPoint(mid - 4, half + 3), wxPoint(mid + 4, half + 3), wxPoint(mid, half + 8)};
    dc.DrawPolygon(3, up);
    dc.DrawPolygon(3, down);
}

void StepButton::OnLeftDown(wxMouseEvent& event)
{
    const bool up = event.GetY() < GetClientSize().y / 2;
    wxSpinEvent step(up ? wxEVT_SPIN_UP : wxEVT_SPIN_DOWN, GetId());
    step.SetEventObject(this);
    GetEventHandler()->ProcessEvent(step);
}
