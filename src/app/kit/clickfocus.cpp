#include "app/kit/clickfocus.h"

#include <wx/control.h>
#include <wx/event.h>
#include <wx/grid.h>
#include <wx/panel.h>
#include <wx/scrolwin.h>
#include <wx/textctrl.h>
#include <wx/window.h>

#include <gtk/gtk.h>

namespace {

// Every button in the widget's tree (its inner widgets included: a radio
// box's items, a choice's button).
void KeepOnButtons(GtkWidget* widget, gpointer)
{
    if (!widget)
        return;
    if (GTK_IS_BUTTON(widget))
        gtk_widget_set_focus_on_click(widget, FALSE);
    if (GTK_IS_CONTAINER(widget))
        gtk_container_forall(GTK_CONTAINER(widget), KeepOnButtons, nullptr);
}

// A click on a window of the framework's own. Told apart here, at the click:
// when the window is put on the screen it may still be in the making, and
// not yet known for what it is.
void OnClickSurface(wxMouseEvent& event)
{
    auto* w = wxDynamicCast(event.GetEventObject(), wxWindow);
    if (w && wxDynamicCast(w, wxPanel) && !wxDynamicCast(w, wxGrid)) {
        // A panel's own surface: handled here, so that the framework gives
        // the keyboard to nothing.
        if (!wxDynamicCast(w, wxScrolledWindow))
            return;
        // A list or graph: the framework gives it the keyboard only now and
        // then.
        if (!w->HasFocus())
            w->SetFocus();
    }
    event.Skip();
}

void KeepUnder(wxWindow* w)
{
    KeepKeyboardOnClick(w);
    for (wxWindow* child : w->GetChildren())
        if (!child->IsTopLevel())
            KeepUnder(child);
}

}  // namespace

void KeepKeyboardOnClick(wxWindow* control)
{
    if (control && !wxDynamicCast(control, wxControl)) {
        // Once, however often the window is put on the screen.
        control->Unbind(wxEVT_LEFT_DOWN, OnClickSurface);
        control->Bind(wxEVT_LEFT_DOWN, OnClickSurface);
        return;
    }
    if (!control || wxDynamicCast(control, wxTextCtrl))
        return;
    if (!control->GetHandle())
        return;
    KeepOnButtons(control->GetHandle(), nullptr);
}

void KeepKeyboardOnClicksUnder(wxWindow* top)
{
    if (!top)
        return;
    KeepUnder(top);
    // The toolkit tells of a control put on the screen by an event that
    // goes up to its top-level window.
    top->Bind(wxEVT_CREATE, [](wxWindowCreateEvent& event) {
        KeepKeyboardOnClick(event.GetWindow());
        event.Skip();
    });
}
