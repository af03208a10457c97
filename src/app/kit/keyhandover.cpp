#include "app/kit/keyhandover.h"

#include <vector>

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
using EventCopyFn = void* (*)(const void* event);
using EventFreeFn = void (*)(void* event);
using DoEventFn = void (*)(void* event);
using IsFocusFn = int (*)(void* widget);
using WidgetWindowFn = void* (*)(void* widget);
using RefFn = void* (*)(void* object);
using UnrefFn = void (*)(void* object);
using KeyvalFn = int (*)(const void* event, unsigned* keyval);
using ToplevelFn = void* (*)(void* widget);
using WindowFocusFn = void* (*)(void* window);
using WidgetFn = int (*)(void* widget);
using ConnectFn = unsigned long (*)(void* instance, const char* signal, void* handler, void* data, void* destroy,
                                    int flags);
using KeySnoopFn = int (*)(void* grabWidget, void* keyEvent, void* data);
using SnooperInstallFn = unsigned (*)(KeySnoopFn snooper, void* data);
using SnooperRemoveFn = void (*)(unsigned id);

// GDK_KEY_Return, GDK_KEY_KP_Enter, GDK_KEY_ISO_Enter.
constexpr unsigned KeyReturn = 0xff0d, KeyPadEnter = 0xff8d, KeyIsoEnter = 0xfe34;

struct Calls {
    CurrentEventFn current = ToolkitFunction<CurrentEventFn>("gtk_get_current_event");
    EventCopyFn copy = ToolkitFunction<EventCopyFn>("gdk_event_copy");
    EventFreeFn free = ToolkitFunction<EventFreeFn>("gdk_event_free");
    DoEventFn deliver = ToolkitFunction<DoEventFn>("gtk_main_do_event");
    IsFocusFn isFocus = ToolkitFunction<IsFocusFn>("gtk_widget_is_focus");
    bool ok() const { return current && copy && free && deliver && isFocus; }
};

const Calls& Toolkit()
{
    static const Calls calls;
    return calls;
}

// Delivers a copy of a key event at once, through the toolkit's own road for
// what the display sends: to its window, which sends it to the control that
// has that window's keyboard focus. The copy is freed.
void DeliverCopy(void* copy)
{
    const Calls& t = Toolkit();
    t.deliver(copy);
    t.free(copy);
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
    DeliverCopy(event);
    handing = false;
    return true;
}

namespace {

struct PassCalls {
    WidgetWindowFn windowOf = ToolkitFunction<WidgetWindowFn>("gtk_widget_get_window");
    RefFn ref = ToolkitFunction<RefFn>("g_object_ref");
    UnrefFn unref = ToolkitFunction<UnrefFn>("g_object_unref");
    ConnectFn connect = ToolkitFunction<ConnectFn>("g_signal_connect_data");
    SnooperInstallFn installSnooper = ToolkitFunction<SnooperInstallFn>("gtk_key_snooper_install");
    SnooperRemoveFn removeSnooper = ToolkitFunction<SnooperRemoveFn>("gtk_key_snooper_remove");
    bool ok() const
    {
        return Toolkit().ok() && windowOf && ref && unref && connect && installSnooper && removeSnooper;
    }
};

const PassCalls& PassToolkit()
{
    static const PassCalls calls;
    return calls;
}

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
    const PassCalls& t = PassToolkit();
    void* window = static_cast<const EventHead*>(event)->window;
    for (const KeyPass& p : KeyPasses()) {
        if (p.fromWindow != window)
            continue;
        void* to = t.windowOf(p.to);
        if (!to)
            return 0;   // not on the screen: the key stays where it is
        // The same key on the other window (the copy holds its own
        // reference to its window).
        void* copy = Toolkit().copy(event);
        auto* head = static_cast<EventHead*>(copy);
        if (head->window)
            t.unref(head->window);
        head->window = t.ref(to);
        DeliverCopy(copy);
        return 1;
    }
    return 0;
}

void EndKeyPass(void* from, void*)
{
    const PassCalls& t = PassToolkit();
    auto& passes = KeyPasses();
    for (auto it = passes.begin(); it != passes.end();) {
        if (it->from == from) {
            t.unref(it->to);
            it = passes.erase(it);
        } else {
            ++it;
        }
    }
    if (passes.empty() && KeySnooper) {
        t.removeSnooper(KeySnooper);
        KeySnooper = 0;
    }
}

}  // namespace

bool PassKeysOn(wxWindow* from, wxWindow* to)
{
    const PassCalls& t = PassToolkit();
    void* fromWidget = from ? from->GetHandle() : nullptr;
    void* toWidget = to ? to->GetHandle() : nullptr;
    void* fromWindow = t.ok() && fromWidget ? t.windowOf(fromWidget) : nullptr;
    if (!fromWindow || !toWidget || fromWidget == toWidget)
        return false;
    KeyPasses().push_back(KeyPass{fromWidget, fromWindow, t.ref(toWidget)});
    if (!KeySnooper)
        KeySnooper = t.installSnooper(SnoopKey, nullptr);
    t.connect(fromWidget, "destroy", reinterpret_cast<void*>(&EndKeyPass), nullptr, nullptr, 0);
    return true;
}

namespace {

using DisplayOfWindowFn = void* (*)(void* gdkWindow);
using SeatOfDisplayFn = void* (*)(void* gdkDisplay);
using SeatGrabFn = int (*)(void* seat, void* window, unsigned capabilities, int ownerEvents, void* cursor,
                           const void* event, void* prepare, void* prepareData);
using SeatKeyboardFn = void* (*)(void* seat);
using DeviceUngrabFn = void (*)(void* device, unsigned time);
using GrabInfoFn = int (*)(void* gdkDisplay, void* device, void** grabWindow, int* ownerEvents);
using WindowTestFn = int (*)(void* gdkWindow);
using TypeFn = unsigned long (*)();
using IsAFn = int (*)(void* instance, unsigned long type);
using XDisplayFn = void* (*)(void* gdkDisplay);
using TrapFn = void (*)(void* gdkDisplay);
using XidFn = unsigned long (*)(void* gdkWindow);
using LookupFn = void* (*)(void* gdkDisplay, unsigned long xid);
using InputFocusFn = int (*)(void* xDisplay, unsigned long* focus, int* revertTo);
using QueryTreeFn = int (*)(void* xDisplay, unsigned long window, unsigned long* root, unsigned long* parent,
                            unsigned long** children, unsigned* count);
using XFreeFn = int (*)(void* data);
using InternAtomFn = unsigned long (*)(void* xDisplay, const char* name, int onlyIfExists);
using DefaultRootFn = unsigned long (*)(void* xDisplay);
using GetPropertyFn = int (*)(void* xDisplay, unsigned long window, unsigned long property, long offset,
                              long length, int remove, unsigned long type, unsigned long* actualType,
                              int* actualFormat, unsigned long* items, unsigned long* bytesAfter,
                              unsigned char** data);
using TimeoutFn = int (*)(void* data);
using TimeoutAddFn = unsigned (*)(unsigned ms, TimeoutFn fn, void* data);
using MonotonicFn = long long (*)();

constexpr unsigned SeatKeyboard = 1u << 3;   // GDK_SEAT_CAPABILITY_KEYBOARD
constexpr int GrabSuccess = 0;
constexpr unsigned long XaWindow = 33;       // XA_WINDOW
// How often the hold looks where the keyboard is, and how long it lasts at
// most when the window manager gives the keyboard to no window.
constexpr unsigned HoldCheckMs = 10;
constexpr long long HoldLongestUs = 3000000;

struct HoldCalls {
    WidgetWindowFn windowOf = ToolkitFunction<WidgetWindowFn>("gtk_widget_get_window");
    DisplayOfWindowFn displayOf = ToolkitFunction<DisplayOfWindowFn>("gdk_window_get_display");
    SeatOfDisplayFn seatOf = ToolkitFunction<SeatOfDisplayFn>("gdk_display_get_default_seat");
    SeatGrabFn grab = ToolkitFunction<SeatGrabFn>("gdk_seat_grab");
    SeatKeyboardFn keyboardOf = ToolkitFunction<SeatKeyboardFn>("gdk_seat_get_keyboard");
    DeviceUngrabFn ungrab = ToolkitFunction<DeviceUngrabFn>("gdk_device_ungrab");
    GrabInfoFn grabInfo = ToolkitFunction<GrabInfoFn>("gdk_device_grab_info_libgtk_only");
    WindowTestFn destroyed = ToolkitFunction<WindowTestFn>("gdk_window_is_destroyed");
    WindowTestFn viewable = ToolkitFunction<WindowTestFn>("gdk_window_is_viewable");
    DisplayOfWindowFn toplevelOf = ToolkitFunction<DisplayOfWindowFn>("gdk_window_get_toplevel");
    TypeFn x11DisplayType = ToolkitFunction<TypeFn>("gdk_x11_display_get_type");
    IsAFn isA = ToolkitFunction<IsAFn>("g_type_check_instance_is_a");
    XDisplayFn xDisplayOf = ToolkitFunction<XDisplayFn>("gdk_x11_display_get_xdisplay");
    TrapFn trapPush = ToolkitFunction<TrapFn>("gdk_x11_display_error_trap_push");
    TrapFn trapPop = ToolkitFunction<TrapFn>("gdk_x11_display_error_trap_pop_ignored");
    XidFn xidOf = ToolkitFunction<XidFn>("gdk_x11_window_get_xid");
    LookupFn lookup = ToolkitFunction<LookupFn>("gdk_x11_window_lookup_for_display");
    InputFocusFn inputFocus = ToolkitFunction<InputFocusFn>("XGetInputFocus");
    QueryTreeFn queryTree = ToolkitFunction<QueryTreeFn>("XQueryTree");
    XFreeFn xFree = ToolkitFunction<XFreeFn>("XFree");
    InternAtomFn internAtom = ToolkitFunction<InternAtomFn>("XInternAtom");
    DefaultRootFn defaultRoot = ToolkitFunction<DefaultRootFn>("XDefaultRootWindow");
    GetPropertyFn getProperty = ToolkitFunction<GetPropertyFn>("XGetWindowProperty");
    TimeoutAddFn timeoutAdd = ToolkitFunction<TimeoutAddFn>("g_timeout_add");
    MonotonicFn now = ToolkitFunction<MonotonicFn>("g_get_monotonic_time");
    bool ok() const
    {
        return PassToolkit().ok() && windowOf && displayOf && seatOf && grab && keyboardOf && ungrab && grabInfo &&
               destroyed && viewable && toplevelOf && x11DisplayType && isA && xDisplayOf && trapPush && trapPop &&
               xidOf && lookup && inputFocus && queryTree && xFree && internAtom && defaultRoot && getProperty &&
               timeoutAdd && now;
    }
};

const HoldCalls& HoldToolkit()
{
    static const HoldCalls calls;
    return calls;
}

// The keyboard held for a window: its display and keyboard, the window the
// keys go to (a reference is held on it), the X window of the box that left,
// and when the hold ends at the latest.
struct KeyHold {
    void* display = nullptr;
    void* keyboard = nullptr;
    void* window = nullptr;
    unsigned long boxXid = 0;
    long long until = 0;
};

KeyHold hold;
// Whether the toolkit calls CheckHold now and then.
bool holdChecked = false;

// Whether the keyboard is still held by the hold (the toolkit takes a grab
// of its own for a moment when Enter presses a button, and that ends ours).
bool HoldStillGrabs()
{
    const HoldCalls& t = HoldToolkit();
    void* grabWindow = nullptr;
    int ownerEvents = 0;
    return t.grabInfo(hold.display, hold.keyboard, &grabWindow, &ownerEvents) && grabWindow == hold.window &&
           !ownerEvents;
}

void EndHold()
{
    const HoldCalls& t = HoldToolkit();
    if (!hold.window)
        return;
    if (HoldStillGrabs())
        t.ungrab(hold.keyboard, 0);
    PassToolkit().unref(hold.window);
    hold = KeyHold{};
}

// The top-level window of the program that the X window `xid` is or is
// inside, other than the root window (null when none).
void* ProgramToplevelAt(void* x, unsigned long xid)
{
    const HoldCalls& t = HoldToolkit();
    const unsigned long root = t.defaultRoot(x);
    for (int up = 0; up < 4 && xid > 1 && xid != root; ++up) {   // 0 None, 1 PointerRoot
        if (void* window = t.lookup(hold.display, xid))
            return t.toplevelOf(window);
        unsigned long rootOf = 0, parent = 0, *children = nullptr;
        unsigned count = 0;
        if (!t.queryTree(x, xid, &rootOf, &parent, &children, &count))
            return nullptr;
        if (children)
            t.xFree(children);
        xid = parent;
    }
    return nullptr;
}

// The window the window manager names the active one (0 when none).
unsigned long ActiveWindowOf(void* x)
{
    const HoldCalls& t = HoldToolkit();
    static const unsigned long atom = t.internAtom(x, "_NET_ACTIVE_WINDOW", 0);
    unsigned long type = 0, items = 0, after = 0;
    int format = 0;
    unsigned char* data = nullptr;
    unsigned long active = 0;
    if (t.getProperty(x, t.defaultRoot(x), atom, 0, 1, 0, XaWindow, &type, &format, &items, &after, &data) == 0 &&
        data && type == XaWindow && format == 32 && items == 1)
        active = static_cast<unsigned long>(*reinterpret_cast<long*>(data));
    if (data)
        t.xFree(data);
    return active;
}

// Whether the hold is still needed: the keyboard is on no window of the
// program but the box that left, and no other application is active.
bool HoldNeeded()
{
    const HoldCalls& t = HoldToolkit();
    if (!hold.window || !HoldStillGrabs() || t.destroyed(hold.window) || !t.viewable(hold.window) ||
        t.now() > hold.until)
        return false;
    void* x = t.xDisplayOf(hold.display);
    t.trapPush(hold.display);
    unsigned long focus = 0;
    int revertTo = 0;
    t.inputFocus(x, &focus, &revertTo);
    void* focusTop = ProgramToplevelAt(x, focus);
    const unsigned long active = ActiveWindowOf(x);
    t.trapPop(hold.display);
    if (focusTop && t.xidOf(focusTop) != hold.boxXid)
        return false;
    return active == 0 || active == hold.boxXid || t.lookup(hold.display, active);
}

int CheckHold(void*)
{
    if (HoldNeeded())
        return 1;
    EndHold();
    holdChecked = false;
    return 0;
}

}  // namespace

void HoldKeysWhileLeaving(wxWindow* box, wxWindow* to)
{
    const HoldCalls& t = HoldToolkit();
    void* boxWidget = box ? box->GetHandle() : nullptr;
    void* toWidget = to ? to->GetHandle() : nullptr;
    if (!boxWidget || !toWidget || boxWidget == toWidget || !t.ok())
        return;
    void* boxWindow = t.windowOf(boxWidget);
    void* window = t.windowOf(toWidget);
    void* display = window ? t.displayOf(window) : nullptr;
    if (!boxWindow || !display || !t.isA(display, t.x11DisplayType()))
        return;
    // Only the program's own keyboard is held: the box has it now, and a
    // window manager will give it on to the next window.
    const ScreenPresence presence = PresenceOf(boxWidget);
    if (!presence.viewable || !presence.managerHandsKeyboard || !presence.hasKeyboard)
        return;
    EndHold();
    void* seat = t.seatOf(display);
    void* keyboard = seat ? t.keyboardOf(seat) : nullptr;
    // Every key reported to the window, whatever window of the display has
    // the keyboard, the program's own ones too.
    if (!keyboard || t.grab(seat, window, SeatKeyboard, 0, nullptr, nullptr, nullptr, nullptr) != GrabSuccess)
        return;
    hold = KeyHold{display, keyboard, PassToolkit().ref(window), t.xidOf(boxWindow), t.now() + HoldLongestUs};
    if (!holdChecked)
        holdChecked = t.timeoutAdd(HoldCheckMs, CheckHold, nullptr) != 0;
    if (!holdChecked)
        EndHold();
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
