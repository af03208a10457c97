#pragma once
// StepButton: a narrow up/down arrow pair for the manual date/time controls.
// The toolkit's own spin button draws its two buttons side by side and far
// wider than the space beside the date and time texts, where it would cover
// them; this one is 16 pixels wide, the upper half steps up, the lower half
// down. A click sends the spin button's own events (up or down, with the
// control's id), so the frame's event table handles both alike.
#include <wx/window.h>

class StepButton : public wxWindow {
public:
    StepButton(wxWindow* parent, wxWindowID id, const wxPoint& pos);

private:
    void OnPaint(wxPaintEvent& event);
    void OnLeftDown(wxMouseEvent& event);
    wxDECLARE_EVENT_TABLE();
};
