#include "app/kit/clickfocus.h"

#include <wx/control.h>
#include <wx/event.h>
#include <wx/grid.h>
#include <wx/panel.h>
#include <wx/scrolwin.h>
#include <wx/textctrl.h>
#include <wx/window.h>

#include "app/kit/toolkitcall.h"

// The calls are found among the symbols the program already has (wxWidgets
// on GTK 3 brings them); without them clicks keep the toolkit's behaviour.
namespace {

using TypeFn = unsigned long (*)();
using IsAFn = int (*)(void* instance, unsigned long type);
using SetFocusOnClickFn = void (*)(void* widget, int focusOnClick);
using ChildFn = void (*)(void* widget, void* data);
using ForAllFn = void (*)(void* container, ChildFn each, void* data);

struct Calls {
    TypeFn buttonType = ToolkitFunction<TypeFn>("gtk_button_get_type");
    TypeFn containerType = ToolkitFunction<TypeFn>("gtk_container_get_type");
    IsAFn isA = ToolkitFunction<IsAFn>("g_type_check_instance_is_a");
    SetFocusOnClickFn setFocusOnClick = ToolkitFunction<SetFocusOnClickFn>("gtk_widget_set_focus_on_click");
    ForAllFn forAll = ToolkitFunction<ForAllFn>("gtk_container_forall");
    bool ok() const { return buttonType && containerType && isA && setFocusOnClick && forAll; }
};

const Calls& Toolkit()
{
    static const Calls calls;
    return calls;
}

// Every button in the widget's tree (its inner widgets included: a radio
// box's items, a choice's button).
void KeepOnButtons(void* widget, void*)
{
    const Calls& t = Toolkit();
    if (!widget)
        return;
    if (t.isA(widget, t.buttonType()))
        t.setFocusOnClick(widget, 0);
    if (t.isA(widget, t.containerType()))
        t.forAll(widget, KeepOnButtons, nullptr);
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
    if (!Toolkit().ok() || !control->GetHandle())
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
