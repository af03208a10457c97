#include "app/kit/tooltipguard.h"

#include <wx/app.h>
#include <wx/eventfilter.h>
#include <wx/toplevel.h>
#include <wx/tooltip.h>
#include <wx/window.h>

#include <gtk/gtk.h>

namespace {

// Switches the tooltips of the controls inside `w` on or off in the toolkit,
// leaving each control's tip text as it is.
void SetTooltipsShown(wxWindow* w, bool shown)
{
    for (wxWindow* child : w->GetChildren()) {
        if (child->IsTopLevel())
            continue;   // a dialog of its own activation
        if (child->GetToolTip() && child->GetHandle())
            gtk_widget_set_has_tooltip(child->GetHandle(), shown);
        SetTooltipsShown(child, shown);
    }
}

class TooltipGuard : public wxEventFilter {
public:
    int FilterEvent(wxEvent& event) override
    {
        if (event.GetEventType() != wxEVT_ACTIVATE)
            return Event_Skip;
        auto* window = wxDynamicCast(event.GetEventObject(), wxTopLevelWindow);
        // A child window of the frame (a tab) is activated by the frame, not
        // by the window manager: its tooltips follow the frame's.
        if (!window || !window->IsTopLevel())
            return Event_Skip;
        const bool active = static_cast<wxActivateEvent&>(event).GetActive();
        SetTooltipsShown(window, active);
        if (!active) {
            // The tooltip shown now goes at once: the toolkit asks again what
            // lies under the pointer, which has no tooltip any more.
            if (GdkDisplay* display = gdk_display_get_default())
                gtk_tooltip_trigger_tooltip_query(display);
        }
        return Event_Skip;
    }
};

}  // namespace

void InstallTooltipGuard()
{
    static TooltipGuard guard;
    static bool installed = false;
    if (installed)
        return;
    wxEvtHandler::AddFilter(&guard);
    installed = true;
}
