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
constexpr int GdkButtonPress = 4, GdkButtonRelease = 7, GdkKeyPress = 8;

using CurrentEventFn = void* (*)();
using EventFreeFn = void (*)(void* event);
using DoEventFn = void (*)(void* event);
using IsFocusFn = int (*)(void* widget);
using KeyvalFn = int (*)(const void* event, unsigned* keyval);
using ToplevelFn = void* (*)(void* widget);
using WindowFocusFn = void* (*)(void* window);
using WidgetFn = int (*)(void* widget);
using ConnectFn = unsigned long (*)(void* instance, const char* signal, void* handler, void* data, void* destroy,
                                    int flags);

// GDK_KEY_Return, GDK_KEY_KP_Enter, GDK_KEY_ISO_Enter.
constexpr unsigned KeyReturn = 0xff0d, KeyPadEnter = 0xff8d, KeyIsoEnter = 0xfe34;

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

struct EnterCalls {
    KeyvalFn keyval = ToolkitFunction<KeyvalFn>("gdk_event_get_keyval");
    ToplevelFn toplevel = ToolkitFunction<ToplevelFn>("gtk_widget_get_toplevel");
    WindowFocusFn focusOf = ToolkitFunction<WindowFocusFn>("gtk_window_get_focus");
    WidgetFn sensitive = ToolkitFunction<WidgetFn>("gtk_widget_is_sensitive");
    WidgetFn activate = ToolkitFunction<WidgetFn>("gtk_widget_activate");
    ConnectFn connect = ToolkitFunction<ConnectFn>("g_signal_connect_data");
    bool ok() const { return keyval && toplevel && focusOf && sensitive && activate && connect; }
};

const EnterCalls& EnterToolkit()
{
    static const EnterCalls calls;
    return calls;
}

// A key the controls of the part did not take, on its way out of the part.
int OnKeyLeavingPart(void* widget, void* event, void*)
{
    const EnterCalls& t = EnterToolkit();
    unsigned key = 0;
    if (!t.keyval(event, &key) || (key != KeyReturn && key != KeyPadEnter && key != KeyIsoEnter))
        return 0;
    // As the toolkit's window does for Enter when it has no default button.
    if (void* focus = t.focusOf(t.toplevel(widget)); focus && t.sensitive(focus))
        t.activate(focus);
    return 1;
}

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

bool ClickBeingDelivered()
{
    const Calls& t = Toolkit();
    if (!t.ok())
        return false;
    void* event = t.current();
    if (!event)
        return false;
    const int type = static_cast<EventHead*>(event)->type;
    t.free(event);
    return type == GdkButtonPress || type == GdkButtonRelease;
}

void KeepEnterWithin(wxWindow* part)
{
    const EnterCalls& t = EnterToolkit();
    if (!part || !part->GetHandle() || !t.ok())
        return;
    t.connect(part->GetHandle(), "key-press-event", reinterpret_cast<void*>(&OnKeyLeavingPart), nullptr, nullptr,
              0);
}
