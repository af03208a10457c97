#include "app/kit/keyhandover.h"

#include <algorithm>
#include <deque>
#include <vector>

#include <wx/app.h>
#include <wx/evtloop.h>
#include <wx/utils.h>
#include <wx/dialog.h>
#include <wx/timer.h>
#include <wx/toplevel.h>
#include <wx/weakref.h>
#include <wx/window.h>

#include "app/kit/keyhandover_rules.h"
#include "app/kit/toolkitcall.h"
#include "store/msgsink.h"

// The calls are found among the symbols the program already has (wxWidgets
// on GTK 3 brings them); without them a key stays where it arrived.
namespace {

// The head every toolkit event begins with (GdkEventAny).
struct EventHead {
    int type;
    void* window;
    signed char sendEvent;
};
constexpr int GdkButtonPress = 4, GdkButtonRelease = 7, GdkKeyPress = 8, GdkKeyRelease = 9;

using CurrentEventFn = void* (*)();
using EventCopyFn = void* (*)(const void* event);
using EventFreeFn = void (*)(void* event);
using DoEventFn = void (*)(void* event);
using IsFocusFn = int (*)(void* widget);
using WidgetWindowFn = void* (*)(void* widget);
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

using DisplayOfWindowFn = void* (*)(void* gdkWindow);
using WindowTestFn = int (*)(void* gdkWindow);
using TypeFn = unsigned long (*)();
using IsAFn = int (*)(void* instance, unsigned long type);
using XDisplayFn = void* (*)(void* gdkDisplay);
using TrapFn = void (*)(void* gdkDisplay);
using XidFn = unsigned long (*)(void* gdkWindow);
using LookupFn = void* (*)(void* gdkDisplay, unsigned long xid);
using InputFocusFn = int (*)(void* xDisplay, unsigned long* focus, int* revertTo);
using SetInputFocusFn = int (*)(void* xDisplay, unsigned long focus, int revertTo, unsigned long time);
using FlushFn = int (*)(void* xDisplay);
using QueryTreeFn = int (*)(void* xDisplay, unsigned long window, unsigned long* root, unsigned long* parent,
                            unsigned long** children, unsigned* count);
using QueryExtensionFn = int (*)(void* xDisplay, const char* name, int* opcode, int* event, int* error);
using XFreeFn = int (*)(void* data);
using InternAtomFn = unsigned long (*)(void* xDisplay, const char* name, int onlyIfExists);
using DefaultRootFn = unsigned long (*)(void* xDisplay);
using GetPropertyFn = int (*)(void* xDisplay, unsigned long window, unsigned long property, long offset,
                              long length, int remove, unsigned long type, unsigned long* actualType,
                              int* actualFormat, unsigned long* items, unsigned long* bytesAfter,
                              unsigned char** data);
using FilterFn = int (*)(void* xEvent, void* gdkEvent, void* data);
using AddFilterFn = void (*)(void* gdkWindow, FilterFn filter, void* data);
using DefaultDisplayFn = void* (*)();
using GetEventFn = void* (*)(void* gdkDisplay);
using PutEventFn = void (*)(void* gdkDisplay, const void* event);
using ObjectFn = void* (*)(void* object);

constexpr unsigned long XaWindow = 33;   // XA_WINDOW
constexpr int RevertToParent = 2;
constexpr unsigned long CurrentTime = 0;
constexpr int FilterContinue = 0;        // GDK_FILTER_CONTINUE

struct LeaveCalls {
    WidgetWindowFn windowOf = ToolkitFunction<WidgetWindowFn>("gtk_widget_get_window");
    DisplayOfWindowFn displayOf = ToolkitFunction<DisplayOfWindowFn>("gdk_window_get_display");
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
    AddFilterFn addFilter = ToolkitFunction<AddFilterFn>("gdk_window_add_filter");
    DefaultDisplayFn defaultDisplay = ToolkitFunction<DefaultDisplayFn>("gdk_display_get_default");
    InputFocusFn inputFocus = ToolkitFunction<InputFocusFn>("XGetInputFocus");
    SetInputFocusFn setInputFocus = ToolkitFunction<SetInputFocusFn>("XSetInputFocus");
    FlushFn flush = ToolkitFunction<FlushFn>("XFlush");
    QueryTreeFn queryTree = ToolkitFunction<QueryTreeFn>("XQueryTree");
    QueryExtensionFn queryExtension = ToolkitFunction<QueryExtensionFn>("XQueryExtension");
    XFreeFn xFree = ToolkitFunction<XFreeFn>("XFree");
    InternAtomFn internAtom = ToolkitFunction<InternAtomFn>("XInternAtom");
    DefaultRootFn defaultRoot = ToolkitFunction<DefaultRootFn>("XDefaultRootWindow");
    GetPropertyFn getProperty = ToolkitFunction<GetPropertyFn>("XGetWindowProperty");
    GetEventFn getEvent = ToolkitFunction<GetEventFn>("gdk_display_get_event");
    PutEventFn putEvent = ToolkitFunction<PutEventFn>("gdk_display_put_event");
    EventFreeFn freeEvent = ToolkitFunction<EventFreeFn>("gdk_event_free");
    ObjectFn ref = ToolkitFunction<ObjectFn>("g_object_ref");
    ObjectFn unref = ToolkitFunction<ObjectFn>("g_object_unref");
    bool ok() const
    {
        return windowOf && displayOf && destroyed && viewable && toplevelOf && x11DisplayType && isA &&
               xDisplayOf && trapPush && trapPop && xidOf && lookup && addFilter && defaultDisplay && inputFocus && setInputFocus &&
               flush && queryTree && queryExtension && xFree && internAtom && defaultRoot && getProperty && getEvent &&
               putEvent && freeEvent && ref && unref;
    }
};

const LeaveCalls& LeaveToolkit()
{
    static const LeaveCalls calls;
    return calls;
}

// The heads of the X events the program reads (Xlib's layouts): every event,
// an extension's event with its data, and the input extension's (XInput 2)
// key event, which the toolkit on X reads instead of the core one.
struct XEventHead {
    int type;
    unsigned long serial;
    int sendEvent;
    void* display;
    unsigned long window;
};
struct XCookieHead {
    int type;
    unsigned long serial;
    int sendEvent;
    void* display;
    int extension;
    int evtype;
    unsigned cookie;
    void* data;
};
struct XInputKeyHead {
    int type;
    unsigned long serial;
    int sendEvent;
    void* display;
    int extension;
    int evtype;
    unsigned long time;
    int deviceid;
    int sourceid;
    int detail;
    unsigned long root;
    unsigned long event;
    unsigned long child;
};
constexpr int XKeyPress = 2, XKeyRelease = 3, XGenericEvent = 35;
constexpr int XInputKeyPress = 2, XInputKeyRelease = 3, XInputFocusIn = 9;

Departures& LeftWindows()
{
    static Departures left;
    return left;
}

// The question boxes waiting for an answer, the one in front last: each
// with its display window and when it got the keyboard (the display's time).
struct Asking {
    wxWindow* box;
    unsigned long xid;
    bool hasKeyboard;
    unsigned long keyboardAt;
};
std::vector<Asking>& AskingBoxes()
{
    static std::vector<Asking> asking;
    return asking;
}

// The box with the display window `xid` got the keyboard at `time`: the
// first time counts.
void GotKeyboard(unsigned long xid, unsigned long time)
{
    for (Asking& a : AskingBoxes())
        if (a.xid == xid && !a.hasKeyboard) {
            a.hasKeyboard = true;
            a.keyboardAt = time;
        }
}

// The input extension's number on the display (-1 when it has none).
int inputExtension = -1;
bool filtering = false;

// Sees every event the display sends before the toolkit makes its own of it:
// a key sent to a window of the program that left is sent on to the window in
// front after it. The toolkit drops a key for a window it no longer has
// before anything else of it sees the key.
int SendKeysOn(void* xEvent, void*, void*)
{
    auto* head = static_cast<XEventHead*>(xEvent);
    if (head->type == XKeyPress || head->type == XKeyRelease) {
        if (const unsigned long front = LeftWindows().FrontFor(head->window))
            head->window = front;
    } else if (head->type == XGenericEvent) {
        auto* cookie = static_cast<XCookieHead*>(xEvent);
        if (cookie->extension == inputExtension && cookie->data && cookie->evtype == XInputFocusIn) {
            // Same head as a key event: the time and the window.
            auto* focus = static_cast<XInputKeyHead*>(cookie->data);
            GotKeyboard(focus->event, focus->time);
        }
        if (cookie->extension == inputExtension && cookie->data &&
            (cookie->evtype == XInputKeyPress || cookie->evtype == XInputKeyRelease)) {
            auto* key = static_cast<XInputKeyHead*>(cookie->data);
            if (const unsigned long front = LeftWindows().FrontFor(key->event)) {
                key->event = front;
                key->child = 0;
            }
        }
    }
    return FilterContinue;
}

// Installs SendKeysOn once, for the program's display.
void InstallKeyFilter()
{
    const LeaveCalls& t = LeaveToolkit();
    void* display = t.ok() ? t.defaultDisplay() : nullptr;
    if (filtering || !display || !t.isA(display, t.x11DisplayType()))
        return;
    int event = 0, error = 0;
    if (!t.queryExtension(t.xDisplayOf(display), "XInputExtension", &inputExtension, &event, &error))
        inputExtension = -1;
    t.addFilter(nullptr, SendKeysOn, nullptr);
    filtering = true;
}

// The X window `xid` and the windows inside it, as far down as the toolkit
// makes them for a top-level window (its keyboard window among them).
void AddWindowAndInside(void* x, unsigned long xid, int depth, std::vector<unsigned long>& ids)
{
    const LeaveCalls& t = LeaveToolkit();
    ids.push_back(xid);
    unsigned long root = 0, parent = 0, *children = nullptr;
    unsigned count = 0;
    if (depth == 0 || !t.queryTree(x, xid, &root, &parent, &children, &count))
        return;
    for (unsigned i = 0; i < count; ++i)
        AddWindowAndInside(x, children[i], depth - 1, ids);
    if (children)
        t.xFree(children);
}

// The top-level window of the program that the X window `xid` is or is
// inside, other than the root window (null when none).
void* ProgramToplevelAt(void* display, void* x, unsigned long xid)
{
    const LeaveCalls& t = LeaveToolkit();
    const unsigned long root = t.defaultRoot(x);
    for (int up = 0; up < 4 && xid > 1 && xid != root; ++up) {   // 0 None, 1 PointerRoot
        if (void* window = t.lookup(display, xid))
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

// The events the toolkit has read from the display and not yet delivered
// (read ahead while the program worked, to see whether a key waits): a key
// among them that was sent to a window that left goes to the window in front
// after it, as SendKeysOn sends on those read later. The toolkit would drop
// a key for a window whose control is gone before the program sees it. The
// events go back in their order.
void SendQueuedKeysOn(void* display)
{
    const LeaveCalls& t = LeaveToolkit();
    std::vector<void*> queued;
    while (void* event = t.getEvent(display))
        queued.push_back(event);
    for (void* event : queued) {
        auto* head = static_cast<EventHead*>(event);
        if ((head->type == GdkKeyPress || head->type == GdkKeyRelease) && head->window &&
            !t.destroyed(head->window))
            if (const unsigned long front = LeftWindows().FrontFor(t.xidOf(head->window)))
                if (void* window = t.lookup(display, front)) {
                    t.ref(window);
                    t.unref(head->window);
                    head->window = window;
                }
        t.putEvent(display, event);
        t.freeEvent(event);
    }
}

// The top-level window with the display window `xid` leaves the screen: the
// keys held for the window in front after it go there (defined with the
// keys kept, below).
void KeysHeldForAfter(unsigned long xid);

// The window the window manager names the active one (0 when none).
unsigned long ActiveWindowOf(void* x)
{
    const LeaveCalls& t = LeaveToolkit();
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

}  // namespace

void HandKeysOnLeaving(wxWindow* leaving, wxWindow* front)
{
    const LeaveCalls& t = LeaveToolkit();
    void* leavingWidget = leaving ? leaving->GetHandle() : nullptr;
    void* frontWidget = front ? front->GetHandle() : nullptr;
    if (!leavingWidget || !frontWidget || leavingWidget == frontWidget || !t.ok())
        return;
    void* leavingWindow = t.windowOf(leavingWidget);
    void* frontWindow = t.windowOf(frontWidget);
    void* display = leavingWindow ? t.displayOf(leavingWindow) : nullptr;
    if (!frontWindow || !display || !t.isA(display, t.x11DisplayType()) || t.destroyed(frontWindow))
        return;
    void* x = t.xDisplayOf(display);
    const unsigned long leavingXid = t.xidOf(leavingWindow);
    const unsigned long frontXid = t.xidOf(frontWindow);
    InstallKeyFilter();
    KeysHeldForAfter(leavingXid);
    t.trapPush(display);
    std::vector<unsigned long> ids;
    AddWindowAndInside(x, leavingXid, 2, ids);
    LeftWindows().Left(ids, frontXid);
    SendQueuedKeysOn(display);

    LeavingScene scene;
    unsigned long focus = 0;
    int revertTo = 0;
    t.inputFocus(x, &focus, &revertTo);
    if (void* focusTop = ProgramToplevelAt(display, x, focus))
        scene.keyboard = t.xidOf(focusTop) == leavingXid ? KeyboardOn::LeavingWindow : KeyboardOn::OtherProgramWindow;
    const unsigned long active = ActiveWindowOf(x);
    scene.otherApplicationActive = active != 0 && active != leavingXid && !t.lookup(display, active);
    scene.frontShown = t.viewable(frontWindow) != 0;
    if (HandKeyboardToFront(scene)) {
        t.setInputFocus(x, frontXid, RevertToParent, CurrentTime);
        // Sent now: the program may be busy a long time once the window has
        // gone, and until then the display sends the keys to it.
        t.flush(x);
    }
    t.trapPop(display);
}

void KeysBackTo(wxWindow* shown)
{
    const LeaveCalls& t = LeaveToolkit();
    void* widget = shown ? shown->GetHandle() : nullptr;
    void* window = widget && t.ok() ? t.windowOf(widget) : nullptr;
    if (window && LeftWindows().size())
        LeftWindows().Back(t.xidOf(window));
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

namespace {

using SnooperFn = int (*)(void* grabWidget, void* event, void* data);
using SnooperInstallFn = unsigned (*)(SnooperFn snooper, void* data);
using EventTimeFn = unsigned (*)(const void* event);
using KeycodeFn = int (*)(const void* event, unsigned short* keycode);
using RefFn = void* (*)(void* object);
using UnrefFn = void (*)(void* object);
using ServerTimeFn = unsigned (*)(void* gdkWindow);
using StateFn = int (*)(const void* event, unsigned* state);
using UnicodeFn = unsigned (*)(unsigned keyval);
using CurrentTimeFn = unsigned (*)();

struct AskCalls {
    SnooperInstallFn snoop = ToolkitFunction<SnooperInstallFn>("gtk_key_snooper_install");
    EventTimeFn time = ToolkitFunction<EventTimeFn>("gdk_event_get_time");
    KeycodeFn keycode = ToolkitFunction<KeycodeFn>("gdk_event_get_keycode");
    RefFn ref = ToolkitFunction<RefFn>("g_object_ref");
    UnrefFn unref = ToolkitFunction<UnrefFn>("g_object_unref");
    ServerTimeFn serverTime = ToolkitFunction<ServerTimeFn>("gdk_x11_get_server_time");
    ConnectFn connect = ToolkitFunction<ConnectFn>("g_signal_connect_data");
    UnrefFn realize = ToolkitFunction<UnrefFn>("gtk_widget_realize");
    KeyvalFn keyval = ToolkitFunction<KeyvalFn>("gdk_event_get_keyval");
    StateFn state = ToolkitFunction<StateFn>("gdk_event_get_state");
    UnicodeFn toUnicode = ToolkitFunction<UnicodeFn>("gdk_keyval_to_unicode");
    bool ok() const
    {
        return snoop && time && keycode && ref && unref && serverTime && connect && realize && keyval && state &&
               toUnicode;
    }
};

// GDK_CONTROL_MASK, GDK_MOD1_MASK (Alt).
constexpr unsigned ControlMask = 1u << 2, AltMask = 1u << 3;

const AskCalls& AskToolkit()
{
    static const AskCalls calls;
    return calls;
}

// A key kept from a question box: a copy of the toolkit's event, and the
// display window it was sent to (for a key held for the window in front
// after a dialog that closes, that dialog).
struct Kept {
    void* event;
    unsigned long xid;
};
std::deque<Kept> kept;
// The keys held for the window in front after a dialog whose closing step
// left it open (the dialog with the display window parkedFor): they wait
// until the dialog leaves.
std::deque<Kept> parked;
unsigned long parkedFor = 0;
// The keys whose press was held so: their release is held too.
std::vector<unsigned short> parkedDown;
// The closing step of a dialog (ClosingHold): the dialog, its display
// window, and the modal windows that waited when it began (a window its
// work brings up that is no box takes its own keys).
ClosingHold hold;
struct ClosingDialog {
    wxWeakRef<wxWindow> dialog;
    unsigned long xid = 0;
    bool leaving = false;   // the step ends the dialog
    std::vector<wxWeakRef<wxWindow>> modal;
};
ClosingDialog closing;
// What tells one key event from another.
struct KeyId {
    int type;
    unsigned time;
    unsigned short code;
    unsigned long xid;
    bool operator==(const KeyId& o) const
    {
        return type == o.type && time == o.time && code == o.code && xid == o.xid;
    }
};
KeyId lastKept{};
// The keys whose press was kept: their release is kept too.
std::vector<unsigned short> keptDown;
// A press at a question box too early to answer it is dropped, and its
// release with it; the last dropped is seen once (the bell rings once).
KeyId lastDropped{};
std::vector<unsigned short> droppedDown;
QuestionKeys typed;
// The kept key being delivered now (passed by the snooper).
void* delivering = nullptr;
bool snooping = false;
// Delivering the kept keys now (a key delivered may run a loop of its own).
bool draining = false;

void DrainKept();

// The modal windows that waited when the last question was answered (a
// dialog the question was asked in). Another one waiting now was brought up
// after the answer (a message of the work that followed it): the keys typed
// meanwhile are for it, and the kept keys wait until it has gone.
std::vector<wxWeakRef<wxWindow>> modalAtAnswer;

std::vector<wxWindow*> ModalWindowsNow()
{
    std::vector<wxWindow*> modal;
    for (wxWindow* w : wxTopLevelWindows)
        if (auto* dialog = wxDynamicCast(w, wxDialog); dialog && dialog->IsModal())
            modal.push_back(dialog);
    return modal;
}

// Whether a modal window waits now that was not among `before`.
bool NewModalWindowWaits(const std::vector<wxWeakRef<wxWindow>>& before = modalAtAnswer)
{
    for (wxWindow* w : ModalWindowsNow())
        if (std::none_of(before.begin(), before.end(),
                         [w](const wxWeakRef<wxWindow>& was) { return was.get() == w; }))
            return true;
    return false;
}

// The kept keys go once the program waits for input again: from a timer of
// the main loop, never from the queue of the framework's own events (a
// delivery put off there would be run again at once, in the same pass).
class DrainTimer : public wxTimer {
public:
    void Notify() override { DrainKept(); }
};

// In `ms` milliseconds: 1 when the program is about to wait for input, more
// while a window brought up after the answer waits for its own.
void ScheduleDrain(int ms = 1)
{
    static DrainTimer* timer = nullptr;
    if (!wxTheApp)
        return;
    if (!timer)
        timer = new DrainTimer;
    if (!timer->IsRunning())
        timer->StartOnce(ms);
}

// Delivers the kept keys in their order while no question box waits, each to
// the window it was sent to, or, when that window left, to the window in
// front after it. A key delivered may raise a box that waits: the keys after
// it stay kept until that one is answered.
void DrainKept()
{
    // Inside the delivery of a kept key (a box it raised was answered): the
    // delivery goes on with the next key once that one has been read. While
    // a dialog's closing step runs, its keys wait for its end (which
    // delivers them).
    if (draining || hold.Active())
        return;
    // Not from inside work that lets events through (a yield), nor before
    // the work that followed the answer has ended: keys typed later would
    // come after it too.
    if (wxEventLoopBase* loop = wxEventLoopBase::GetActive();
        (loop && loop->IsYielding()) || (wxTheApp && wxTheApp->HasPendingEvents())) {
        ScheduleDrain();
        return;
    }
    if (NewModalWindowWaits()) {
        ScheduleDrain(50);
        return;
    }
    const Calls& t = Toolkit();
    const LeaveCalls& l = LeaveToolkit();
    const AskCalls& a = AskToolkit();
    void* display = l.defaultDisplay();
    draining = true;
    while (!kept.empty() && AskingBoxes().empty()) {
        const Kept k = kept.front();
        kept.pop_front();
        auto* head = static_cast<EventHead*>(k.event);
        if (const unsigned long front = LeftWindows().FrontFor(k.xid))
            if (void* window = display ? l.lookup(display, front) : nullptr) {
                a.ref(window);
                if (head->window)
                    a.unref(head->window);
                head->window = window;
            }
        delivering = k.event;
        t.deliver(k.event);
        delivering = nullptr;
        t.free(k.event);
    }
    draining = false;
}

// Sees every key the toolkit delivers before any window does: keeps the
// keys a waiting question box must not take, and every key after them until
// they are delivered.
int KeepKeysFromBox(void*, void* event, void*)
{
    // A kept key delivered now, or a key handed on to another control, goes
    // where it is sent: it was seen when it came.
    if (event == delivering || handing)
        return 0;
    const AskCalls& a = AskToolkit();
    const LeaveCalls& l = LeaveToolkit();
    auto* head = static_cast<EventHead*>(event);
    const bool press = head->type == GdkKeyPress;
    unsigned short code = 0;
    a.keycode(event, &code);
    if (press) {
        unsigned keyval = 0, state = 0;
        a.keyval(event, &keyval);
        a.state(event, &state);
        typed.Pressed(a.time(event), TypesText(a.toUnicode(keyval), (state & (ControlMask | AltMask)) != 0),
                      IsModifierKey(keyval));
    }
    const auto down = std::find(keptDown.begin(), keptDown.end(), code);
    const unsigned long sentTo = head->window && !l.destroyed(head->window) ? l.xidOf(head->window) : 0;
    if (!press) {
        if (const auto dropped = std::find(droppedDown.begin(), droppedDown.end(), code);
            dropped != droppedDown.end()) {
            droppedDown.erase(dropped);
            return 1;
        }
        if (const auto held = std::find(parkedDown.begin(), parkedDown.end(), code);
            held != parkedDown.end() && parkedFor) {
            parkedDown.erase(held);
            parked.push_back(Kept{Toolkit().copy(event), parkedFor});
            return 1;
        }
    }
    // Typed before the closing step of a dialog that stayed open ended, read
    // only now: held for the window in front after the dialog too.
    if (press && parkedFor && AskingBoxes().empty() && !hold.Active() && hold.Holds(a.time(event))) {
        parked.push_back(Kept{Toolkit().copy(event), parkedFor});
        parkedDown.push_back(code);
        return 1;
    }
    bool keep;
    if (!AskingBoxes().empty()) {
        const Asking& box = AskingBoxes().back();
        const QuestionKey verdict = press ? typed.Judge(box.hasKeyboard, box.keyboardAt) : QuestionKey::Answers;
        if (verdict == QuestionKey::TooEarly) {
            // Pressed at the box to answer it, before it could be read: it
            // answers nothing and is never typed into the window under the
            // box later; the bell says it was not taken.
            const KeyId id{head->type, a.time(event), code, sentTo};
            if (!(id == lastDropped)) {
                lastDropped = id;
                if (std::find(droppedDown.begin(), droppedDown.end(), code) == droppedDown.end())
                    droppedDown.push_back(code);
                RingBell();
            }
            return 1;
        }
        keep = press ? verdict == QuestionKey::TypedAhead : down != keptDown.end();
    } else if (hold.Active() && !NewModalWindowWaits(closing.modal)) {
        // A dialog's closing step runs (its work letting events through):
        // every key is for the window in front after the dialog.
        keep = true;
    } else if (NewModalWindowWaits()) {
        // The work after the answer, or a kept key delivered, brought up a
        // window that waits (a message of the save it started): the keys
        // typed now are for that window; the kept keys go once it has gone.
        keep = !press && down != keptDown.end();
    } else {
        keep = !kept.empty() || (!press && down != keptDown.end());
    }
    if (!keep)
        return 0;
    if (press) {
        if (down == keptDown.end())
            keptDown.push_back(code);
    } else if (down != keptDown.end()) {
        keptDown.erase(down);
    }
    // The toolkit may show the same key twice (the framework passes over the
    // second): it is kept once.
    const KeyId id{head->type, a.time(event), code, sentTo};
    if (id == lastKept)
        return 1;
    lastKept = id;
    kept.push_back(Kept{Toolkit().copy(event), hold.Active() && closing.xid ? closing.xid : sentTo});
    if (AskingBoxes().empty())
        ScheduleDrain();
    return 1;
}

// Installs the key snooper once: every key the program reads is seen from
// the start, so that the runs of keys typed before the first box are known
// as well as those before any later one.
bool InstallSnooper()
{
    const Calls& t = Toolkit();
    const LeaveCalls& l = LeaveToolkit();
    const AskCalls& a = AskToolkit();
    void* display = l.ok() ? l.defaultDisplay() : nullptr;
    if (!t.ok() || !a.ok() || !display || !l.isA(display, l.x11DisplayType()))
        return false;
    InstallKeyFilter();
    if (!snooping) {
        a.snoop(&KeepKeysFromBox, nullptr);
        snooping = true;
    }
    return true;
}

// The keys held for the window in front after the dialog with the display
// window `xid`, which leaves now, go before any key kept since.
void KeysHeldForAfter(unsigned long xid)
{
    if (hold.Active() && closing.xid == xid)
        closing.leaving = true;
    if (!parkedFor || parkedFor != xid)
        return;
    kept.insert(kept.begin(), parked.begin(), parked.end());
    parked.clear();
    parkedDown.clear();
    parkedFor = 0;
    ScheduleDrain();
}

// The box got the keyboard: when the display's focus event has not told the
// time, the display's time now (later than the event, never earlier).
int OnBoxFocusIn(void* widget, void*, void*)
{
    const LeaveCalls& l = LeaveToolkit();
    for (Asking& box : AskingBoxes())
        if (box.box->GetHandle() == widget && !box.hasKeyboard) {
            box.hasKeyboard = true;
            box.keyboardAt = AskToolkit().serverTime(l.windowOf(widget));
        }
    return 0;
}

}  // namespace

void KeepKeysFromQuestion(wxWindow* box)
{
    const Calls& t = Toolkit();
    const LeaveCalls& l = LeaveToolkit();
    const AskCalls& a = AskToolkit();
    void* widget = box ? box->GetHandle() : nullptr;
    void* display = l.ok() ? l.defaultDisplay() : nullptr;
    if (!widget || !t.ok() || !a.ok() || !display || !l.isA(display, l.x11DisplayType()))
        return;
    // The box's display window exists once it is realized.
    a.realize(widget);
    void* window = l.windowOf(widget);
    if (!window || !InstallSnooper())
        return;
    a.connect(widget, "focus-in-event", reinterpret_cast<void*>(&OnBoxFocusIn), nullptr, nullptr, 0);
    AskingBoxes().push_back(Asking{box, l.xidOf(window), false, 0});
}

void QuestionAnswered(wxWindow* box)
{
    auto& asking = AskingBoxes();
    const auto it = std::find_if(asking.begin(), asking.end(), [box](const Asking& a) { return a.box == box; });
    if (it == asking.end())
        return;
    asking.erase(it);
    // The box has ended its wait: the modal windows now are those the
    // question was asked in. Within the delivery of a kept key the windows
    // that delivery brought up stay new ones, which take their own keys.
    if (!draining) {
        modalAtAnswer.clear();
        for (wxWindow* w : ModalWindowsNow())
            modalAtAnswer.emplace_back(w);
    }
    if (!kept.empty())
        ScheduleDrain();
}

void WatchKeys()
{
    InstallSnooper();
}

bool BeginClosingStep(wxWindow* dialog)
{
    const LeaveCalls& l = LeaveToolkit();
    void* widget = dialog ? dialog->GetHandle() : nullptr;
    void* window = widget && l.ok() ? l.windowOf(widget) : nullptr;
    if (!window || !InstallSnooper())
        return false;
    if (!hold.Active()) {
        closing = ClosingDialog{};
        closing.dialog = dialog;
        closing.xid = l.xidOf(window);
        for (wxWindow* w : ModalWindowsNow())
            closing.modal.emplace_back(w);
    }
    hold.Begin();
    return true;
}

void EndClosingStep(wxWindow* dialog)
{
    if (!hold.Active())
        return;
    const LeaveCalls& l = LeaveToolkit();
    void* widget = dialog ? dialog->GetHandle() : nullptr;
    void* window = widget ? l.windowOf(widget) : nullptr;
    const bool shown = window && !l.destroyed(window);
    // The outermost step counts (an inner one is another dialog's, or the
    // same dialog's step run again from within).
    const bool outermost = closing.dialog.get() == dialog;
    const bool stays = outermost && !closing.leaving && dialog->IsShown() && shown;
    hold.End(shown ? AskToolkit().serverTime(window) : 0, stays);
    if (hold.Active())
        return;
    if (stays) {
        // Its keys wait, held, until the dialog leaves; keys held for an
        // earlier step of another dialog that stays go on now.
        if (parkedFor && parkedFor != closing.xid) {
            kept.insert(kept.begin(), parked.begin(), parked.end());
            parked.clear();
            parkedDown.clear();
        }
        parkedFor = closing.xid;
        for (auto it = kept.begin(); it != kept.end();) {
            if (it->xid == closing.xid) {
                parked.push_back(*it);
                it = kept.erase(it);
            } else {
                ++it;
            }
        }
        for (unsigned short code : keptDown)
            parkedDown.push_back(code);
        keptDown.clear();
    }
    closing = ClosingDialog{};
    if (!kept.empty())
        ScheduleDrain();
}

bool ClosingStepRuns()
{
    return hold.Active();
}
