#include "app/kit/keyhandover.h"

#include <wx/window.h>

#include "app/kit/toolkitcall.h"

// The calls are found among the symbols the program already has (wxWidgets
// on GTK 3 brings them); without them a key stays where it arrived.
namespace {

// The head every toolkit event begins with (GdkEventAny).
struct EventHead {
    int type;
    void* window;
    signed char sendEvent;
};
constexpr int GdkKeyPress = 8;

using CurrentEventFn = void* (*)();
using EventFreeFn = void (*)(void* event);
using DoEventFn = void (*)(void* event);
using IsFocusFn = int (*)(void* widget);

struct Calls {
    CurrentEventFn current = ToolkitFunction<CurrentEventFn>("gtk_get_current_event");
    EventFreeFn free = ToolkitFunction<EventFreeFn>("gdk_event_free");
    DoEventFn deliver = ToolkitFunction<DoEventFn>("gtk_main_do_event");
    IsFocusFn isFocus = ToolkitFunction<IsFocusFn>("gtk_widget_is_focus");
    bool ok() const { return current && free && deliver && isFocus; }
};

const Calls& Toolkit()
{
    static const Calls calls;
    return calls;
}

bool handing = false;

}  // namespace

bool HandKeyPressTo(wxWindow* target)
{
    const Calls& t = Toolkit();
    if (handing || !target || !target->GetHandle() || !t.ok() || !t.isFocus(target->GetHandle()))
        return false;
    // A copy of the event being delivered (null when there is none).
    void* event = t.current();
    if (!event)
        return false;
    auto* head = static_cast<EventHead*>(event);
    if (head->type != GdkKeyPress) {
        t.free(event);
        return false;
    }
    // Marked as one the program sends: the framework passes over a key event
    // it has just handled, byte for byte, while the toolkit sends it on to
    // the control's parents, and the copy would be taken for that one.
    head->sendEvent = 1;
    handing = true;
    // At once, through the toolkit's own road for a key: to the window,
    // which sends it to the control that has its keyboard focus.
    t.deliver(event);
    handing = false;
    t.free(event);
    return true;
}

