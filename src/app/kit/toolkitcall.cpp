#include "app/kit/toolkitcall.h"

#include <vector>

namespace {

// The toolkit's event types of a press (GdkEventType) and Xlib's.
constexpr int GdkKeyPress = 8;
constexpr int GdkKeyRelease = 9;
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

namespace {

// The beginning every GdkEvent shares (GdkEventAny): its type and window.
struct EventHead {
    int type;
    void* window;
};

using EventCopyFn = void* (*)(const void* event);
using MainDoEventFn = void (*)(void* event);
using RefFn = void* (*)(void* object);
using UnrefFn = void (*)(void* object);
using SignalConnectFn = unsigned long (*)(void* instance, const char* signal, void (*handler)(), void* data,
                                          void* destroyData, int flags);
using KeySnoopFn = int (*)(void* grabWidget, void* keyEvent, void* data);
using SnooperInstallFn = unsigned (*)(KeySnoopFn snooper, void* data);
using SnooperRemoveFn = void (*)(unsigned id);

// A window whose keys go on to another: the keys the display sends to the
// window of `from` are given to `to` (a reference is held on it).
struct KeyPass {
    void* from;
    void* fromWindow;
    void* to;
};

std::vector<KeyPass>& KeyPasses()
{
    static std::vector<KeyPass> passes;
    return passes;
}

unsigned KeySnooper = 0;

// Sees every key event before the toolkit gives it to a window (the toolkit
// drops a key press for a window no longer on the screen before any signal
// of the window is emitted).
int SnoopKey(void*, void* event, void*)
{
    static const auto windowOf = ToolkitFunction<WidgetWindowFn>("gtk_widget_get_window");
    static const auto copyOf = ToolkitFunction<EventCopyFn>("gdk_event_copy");
    static const auto doEvent = ToolkitFunction<MainDoEventFn>("gtk_main_do_event");
    static const auto release = ToolkitFunction<EventFreeFn>("gdk_event_free");
    static const auto ref = ToolkitFunction<RefFn>("g_object_ref");
    static const auto unref = ToolkitFunction<UnrefFn>("g_object_unref");
    void* window = static_cast<const EventHead*>(event)->window;
    for (const KeyPass& p : KeyPasses()) {
        if (p.fromWindow != window)
            continue;
        void* to = windowOf(p.to);
        if (!to)
            return 0;   // not on the screen: the key stays where it is
        // The same key on the other window, dispatched as the toolkit
        // dispatches what the display sends (the copy holds its own
        // reference to its window).
        void* copy = copyOf(event);
        auto* head = static_cast<EventHead*>(copy);
        if (head->window)
            unref(head->window);
        head->window = ref(to);
        doEvent(copy);
        release(copy);
        return 1;
    }
    return 0;
}

void EndKeyPass(void* from, void*)
{
    static const auto unref = ToolkitFunction<UnrefFn>("g_object_unref");
    static const auto removeSnooper = ToolkitFunction<SnooperRemoveFn>("gtk_key_snooper_remove");
    auto& passes = KeyPasses();
    for (auto it = passes.begin(); it != passes.end();) {
        if (it->from == from) {
            unref(it->to);
            it = passes.erase(it);
        } else {
            ++it;
        }
    }
    if (passes.empty() && KeySnooper) {
        removeSnooper(KeySnooper);
        KeySnooper = 0;
    }
}

}  // namespace

bool PassKeysOn(void* fromToplevelWidget, void* toToplevelWidget)
{
    static const auto connect = ToolkitFunction<SignalConnectFn>("g_signal_connect_data");
    static const auto installSnooper = ToolkitFunction<SnooperInstallFn>("gtk_key_snooper_install");
    static const auto windowOf = ToolkitFunction<WidgetWindowFn>("gtk_widget_get_window");
    static const auto ref = ToolkitFunction<RefFn>("g_object_ref");
    static const bool callable =
        connect && installSnooper && windowOf && ref && ToolkitFunction<SnooperRemoveFn>("gtk_key_snooper_remove") &&
        ToolkitFunction<EventCopyFn>("gdk_event_copy") && ToolkitFunction<MainDoEventFn>("gtk_main_do_event") &&
        ToolkitFunction<EventFreeFn>("gdk_event_free") && ToolkitFunction<UnrefFn>("g_object_unref");
    void* fromWindow = callable && fromToplevelWidget ? windowOf(fromToplevelWidget) : nullptr;
    if (!fromWindow || !toToplevelWidget || fromToplevelWidget == toToplevelWidget)
        return false;
    KeyPasses().push_back(KeyPass{fromToplevelWidget, fromWindow, ref(toToplevelWidget)});
    if (!KeySnooper)
        KeySnooper = installSnooper(SnoopKey, nullptr);
    connect(fromToplevelWidget, "destroy", reinterpret_cast<void (*)()>(EndKeyPass), nullptr, nullptr, 0);
    return true;
}
