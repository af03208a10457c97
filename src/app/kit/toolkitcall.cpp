#include "app/kit/toolkitcall.h"

namespace {

// The toolkit's event types of a press (GdkEventType) and Xlib's.
constexpr int GdkKeyPress = 8;
constexpr int GdkButtonPress = 4;
constexpr int XKeyPress = 2;
constexpr int XButtonPress = 4;

// Xlib's XEvent: every kind begins with its type; the union is 24 longs.
union XEventBuffer {
    int type;
    long pad[24];
};

using DefaultDisplayFn = void* (*)();
using EventPeekFn = void* (*)();
using EventFreeFn = void (*)(void* event);
using TypeFn = unsigned long (*)();
using IsAFn = int (*)(void* instance, unsigned long type);
using XDisplayFn = void* (*)(void* gdkDisplay);
using EventsQueuedFn = int (*)(void* xDisplay, int mode);
using PredicateFn = int (*)(void* xDisplay, XEventBuffer* event, char* arg);
using CheckIfEventFn = int (*)(void* xDisplay, XEventBuffer* event, PredicateFn predicate, char* arg);

constexpr int QueuedAfterReading = 1;

using WidgetWindowFn = void* (*)(void* widget);
using WindowBoolFn = int (*)(void* gdkWindow);
using WindowDisplayFn = void* (*)(void* gdkWindow);
using WindowScreenFn = void* (*)(void* gdkWindow);
using XidFn = unsigned long (*)(void* gdkWindow);
using AtomFn = void* (*)(const char* name);
using SupportsHintFn = int (*)(void* gdkScreen, void* atom);
using InputFocusFn = int (*)(void* xDisplay, unsigned long* focus, int* revertTo);
using QueryTreeFn = int (*)(void* xDisplay, unsigned long window, unsigned long* root, unsigned long* parent,
                            unsigned long** children, unsigned* count);
using XFreeFn = int (*)(void* data);

// The X11 display under a GDK display, or null for any other display.
void* XDisplayOf(void* gdkDisplay)
{
    static const auto x11DisplayType = ToolkitFunction<TypeFn>("gdk_x11_display_get_type");
    static const auto isA = ToolkitFunction<IsAFn>("g_type_check_instance_is_a");
    static const auto xDisplayOf = ToolkitFunction<XDisplayFn>("gdk_x11_display_get_xdisplay");
    if (!gdkDisplay || !x11DisplayType || !isA || !xDisplayOf || !isA(gdkDisplay, x11DisplayType()))
        return nullptr;
    return xDisplayOf(gdkDisplay);
}

bool IsPress(int xType)
{
    return xType == XKeyPress || xType == XButtonPress;
}

// Notes a press and matches nothing, so that XCheckIfEvent only looks
// through the queue and leaves every event in it.
int NotePress(void*, XEventBuffer* event, char* found)
{
    if (IsPress(event->type))
        *reinterpret_cast<bool*>(found) = true;
    return 0;
}

}  // namespace

bool PressWaiting()
{
    static const auto defaultDisplay = ToolkitFunction<DefaultDisplayFn>("gdk_display_get_default");
    static const auto peek = ToolkitFunction<EventPeekFn>("gdk_event_peek");
    static const auto release = ToolkitFunction<EventFreeFn>("gdk_event_free");
    static const auto eventsQueued = ToolkitFunction<EventsQueuedFn>("XEventsQueued");
    static const auto checkIfEvent = ToolkitFunction<CheckIfEventFn>("XCheckIfEvent");

    // The toolkit reads events from the display one at a time: its own queue
    // holds the next one at most, Xlib's the rest.
    if (peek && release) {
        if (void* event = peek()) {
            const int type = *static_cast<const int*>(event);   // GdkEvent begins with its type
            release(event);
            if (type == GdkKeyPress || type == GdkButtonPress)
                return true;
        }
    }
    void* x = XDisplayOf(defaultDisplay ? defaultDisplay() : nullptr);
    if (!x || !eventsQueued || !checkIfEvent || eventsQueued(x, QueuedAfterReading) == 0)
        return false;
    bool found = false;
    XEventBuffer event;
    checkIfEvent(x, &event, NotePress, reinterpret_cast<char*>(&found));
    return found;
}

ScreenPresence PresenceOf(void* toplevelWidget)
{
    static const auto windowOf = ToolkitFunction<WidgetWindowFn>("gtk_widget_get_window");
    static const auto viewable = ToolkitFunction<WindowBoolFn>("gdk_window_is_viewable");
    static const auto displayOf = ToolkitFunction<WindowDisplayFn>("gdk_window_get_display");
    static const auto screenOf = ToolkitFunction<WindowScreenFn>("gdk_window_get_screen");
    static const auto xidOf = ToolkitFunction<XidFn>("gdk_x11_window_get_xid");
    static const auto atom = ToolkitFunction<AtomFn>("gdk_atom_intern_static_string");
    static const auto supportsHint = ToolkitFunction<SupportsHintFn>("gdk_x11_screen_supports_net_wm_hint");
    static const auto inputFocus = ToolkitFunction<InputFocusFn>("XGetInputFocus");

    ScreenPresence p;
    void* window = toplevelWidget && windowOf ? windowOf(toplevelWidget) : nullptr;
    if (!window || !viewable || !displayOf)
        return p;
    p.viewable = viewable(window) != 0;
    void* x = XDisplayOf(displayOf(window));
    if (!x || !screenOf || !xidOf || !atom || !supportsHint || !inputFocus)
        return p;
    // A window manager of today announces the active window it keeps; one
    // that does hands a newly shown window the keyboard.
    p.managerHandsKeyboard = supportsHint(screenOf(window), atom("_NET_ACTIVE_WINDOW")) != 0;
    unsigned long focus = 0;
    int revertTo = 0;
    inputFocus(x, &focus, &revertTo);
    // The toolkit takes the keyboard on a small window of its own inside the
    // top-level one: the keyboard is the window's when it is on the window or
    // on one inside it.
    static const auto queryTree = ToolkitFunction<QueryTreeFn>("XQueryTree");
    static const auto xFree = ToolkitFunction<XFreeFn>("XFree");
    const unsigned long top = xidOf(window);
    for (int up = 0; up < 4 && focus > 1 && !p.hasKeyboard; ++up) {   // 0 None, 1 PointerRoot
        p.hasKeyboard = focus == top;
        unsigned long root = 0, parent = 0, *children = nullptr;
        unsigned count = 0;
        if (p.hasKeyboard || !queryTree || !queryTree(x, focus, &root, &parent, &children, &count))
            break;
        if (children && xFree)
            xFree(children);
        focus = parent;
    }
    return p;
}

bool ScreenOriginOf(void* toplevelWidget, int* x, int* y)
{
    using OriginFn = int (*)(void*, int*, int*);
    static const auto windowOf = ToolkitFunction<WidgetWindowFn>("gtk_widget_get_window");
    static const auto origin = ToolkitFunction<OriginFn>("gdk_window_get_origin");
    void* window = toplevelWidget && windowOf ? windowOf(toplevelWidget) : nullptr;
    if (!window || !origin)
        return false;
    origin(window, x, y);
    return true;
}

bool MoveOnScreen(void* toplevelWidget, int x, int y)
{
    using MoveFn = void (*)(void*, int, int);
    static const auto move = ToolkitFunction<MoveFn>("gtk_window_move");
    if (!toplevelWidget || !move)
        return false;
    move(toplevelWidget, x, y);
    return true;
}
