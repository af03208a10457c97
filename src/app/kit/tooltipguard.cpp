#include "app/kit/tooltipguard.h"

#include <wx/app.h>
#include <wx/eventfilter.h>
#include <wx/toplevel.h>
#include <wx/tooltip.h>
#include <wx/window.h>

#include "app/kit/toolkitcall.h"

namespace {

using SetHasTooltipFn = void (*)(void* widget, int hasTooltip);
using DefaultDisplayFn = void* (*)();
using TriggerQueryFn = void (*)(void* display);

// Switches the tooltips of the controls inside `w` on or off in the toolkit,
// leaving each control's tip text as it is.
void SetTooltipsShown(wxWindow* w, bool shown, SetHasTooltipFn setHas)
{
    for (wxWindow* child : w->GetChildren()) {
        if (child->IsTopLevel())
            continue;   // a dialog of its own activation
        if (child->GetToolTip() && child->GetHandle())
            setHas(child->GetHandle(), shown ? 1 : 0);
        SetTooltipsShown(child, shown, setHas);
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
        const auto setHas = ToolkitFunction<SetHasTooltipFn>("gtk_widget_set_has_tooltip");
        if (!setHas)
            return Event_Skip;
        const bool active = static_cast<wxActivateEvent&>(event).GetActive();
        SetTooltipsShown(window, active, setHas);
        if (!active) {
            // The tooltip shown now goes at once: the toolkit asks again what
            // lies under the pointer, which has no tooltip any more.
            const auto display = ToolkitFunction<DefaultDisplayFn>("gdk_display_get_default");
            const auto trigger = ToolkitFunction<TriggerQueryFn>("gtk_tooltip_trigger_tooltip_query");
            if (display && trigger && display())
                trigger(display());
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
