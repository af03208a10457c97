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
