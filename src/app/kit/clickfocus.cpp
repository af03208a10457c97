#include "app/kit/clickfocus.h"

#include <wx/control.h>
#include <wx/event.h>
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
    // Only controls: a panel's tree holds the controls, each of which is
    // seen on its own.
    if (!control || !wxDynamicCast(control, wxControl) || wxDynamicCast(control, wxTextCtrl))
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
