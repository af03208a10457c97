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

#include "app/kit/heldkeys.h"
#include "app/kit/keyhandover_rules.h"
#include "store/msgsink.h"

#include <gtk/gtk.h>
#include <gdk/gdkx.h>
#include <X11/Xlib.h>
#include <X11/Xatom.h>
#include <X11/extensions/XInput2.h>

namespace {

// Delivers a copy of a key event at once, through the toolkit's own road for
// what the display sends: to its window, which sends it to the control that
// has that window's keyboard focus. The copy is freed.
void DeliverCopy(GdkEvent* copy)
{
    gtk_main_do_event(copy);
    gdk_event_free(copy);
}

bool handing = false;

// A key the controls of the part did not take, on its way out of the part.
gboolean OnKeyLeavingPart(GtkWidget* widget, GdkEvent* event, gpointer)
{
    guint key = 0;
    if (!gdk_event_get_keyval(event, &key) || (key != GDK_KEY_Return && key != GDK_KEY_KP_Enter &&
                                                key != GDK_KEY_ISO_Enter))
        return FALSE;
    // As the toolkit's window does for Enter when it has no default button.
    GtkWidget* top = gtk_widget_get_toplevel(widget);
    if (GtkWidget* focus = GTK_IS_WINDOW(top) ? gtk_window_get_focus(GTK_WINDOW(top)) : nullptr;
        focus && gtk_widget_is_sensitive(focus))
        gtk_widget_activate(focus);
    return TRUE;
}

}  // namespace

bool HandKeyPressTo(wxWindow* target)
{
    if (handing || !target || !target->GetHandle() || !gtk_widget_is_focus(target->GetHandle()))
        return false;
    // A copy of the event being delivered (null when there is none).
    GdkEvent* event = gtk_get_current_event();
    if (!event)
        return false;
    if (event->type != GDK_KEY_PRESS) {
        gdk_event_free(event);
        return false;
    }
    // Marked as one the program sends: the framework passes over a key event
    // it has just handled, byte for byte, while the toolkit sends it on to
    // the control's parents, and the copy would be taken for that one.
    event->any.send_event = TRUE;
    handing = true;
    DeliverCopy(event);
    handing = false;
    return true;
}

namespace {

// The X11 display under a GDK display, or null for any other display.
Display* XDisplayOf(GdkDisplay* display)
{
    return display && GDK_IS_X11_DISPLAY(display) ? GDK_DISPLAY_XDISPLAY(display) : nullptr;
}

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
GdkFilterReturn SendKeysOn(GdkXEvent* xEvent, GdkEvent*, gpointer)
{
    auto* event = static_cast<XEvent*>(xEvent);
    if (event->type == KeyPress || event->type == KeyRelease) {
        if (const unsigned long front = LeftWindows().FrontFor(event->xkey.window))
            event->xkey.window = front;
    } else if (event->type == GenericEvent) {
        XGenericEventCookie& cookie = event->xcookie;
        if (cookie.extension == inputExtension && cookie.data && cookie.evtype == XI_FocusIn) {
            auto* focus = static_cast<XIFocusInEvent*>(cookie.data);
            GotKeyboard(focus->event, focus->time);
        }
        if (cookie.extension == inputExtension && cookie.data &&
            (cookie.evtype == XI_KeyPress || cookie.evtype == XI_KeyRelease)) {
            auto* key = static_cast<XIDeviceEvent*>(cookie.data);
            if (const unsigned long front = LeftWindows().FrontFor(key->event)) {
                key->event = front;
                key->child = 0;
            }
        }
    }
    return GDK_FILTER_CONTINUE;
}

// Installs SendKeysOn once, for the program's display.
void InstallKeyFilter()
{
    Display* x = XDisplayOf(gdk_display_get_default());
    if (filtering || !x)
        return;
    int event = 0, error = 0;
    if (!XQueryExtension(x, "XInputExtension", &inputExtension, &event, &error))
        inputExtension = -1;
    gdk_window_add_filter(nullptr, SendKeysOn, nullptr);
    filtering = true;
}

// The X window `xid` and the windows inside it, as far down as the toolkit
// makes them for a top-level window (its keyboard window among them).
void AddWindowAndInside(Display* x, Window xid, int depth, std::vector<unsigned long>& ids)
{
    ids.push_back(xid);
    Window root = 0, parent = 0, *children = nullptr;
    unsigned count = 0;
    if (depth == 0 || !XQueryTree(x, xid, &root, &parent, &children, &count))
        return;
    for (unsigned i = 0; i < count; ++i)
        AddWindowAndInside(x, children[i], depth - 1, ids);
    if (children)
        XFree(children);
}

// The top-level window of the program that the X window `xid` is or is
// inside, other than the root window (null when none).
GdkWindow* ProgramToplevelAt(GdkDisplay* display, Display* x, Window xid)
{
    const Window root = XDefaultRootWindow(x);
    for (int up = 0; up < 4 && xid != None && xid != PointerRoot && xid != root; ++up) {
        if (GdkWindow* window = gdk_x11_window_lookup_for_display(display, xid))
            return gdk_window_get_toplevel(window);
        Window rootOf = 0, parent = 0, *children = nullptr;
        unsigned count = 0;
        if (!XQueryTree(x, xid, &rootOf, &parent, &children, &count))
            return nullptr;
        if (children)
            XFree(children);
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
void SendQueuedKeysOn(GdkDisplay* display)
{
    std::vector<GdkEvent*> queued;
    while (GdkEvent* event = gdk_display_get_event(display))
        queued.push_back(event);
    for (GdkEvent* event : queued) {
        GdkEventAny& any = event->any;
        if ((any.type == GDK_KEY_PRESS || any.type == GDK_KEY_RELEASE) && any.window &&
            !gdk_window_is_destroyed(any.window))
            if (const unsigned long front = LeftWindows().FrontFor(gdk_x11_window_get_xid(any.window)))
                if (GdkWindow* window = gdk_x11_window_lookup_for_display(display, front)) {
                    g_object_ref(window);
                    g_object_unref(any.window);
                    any.window = window;
                }
        gdk_display_put_event(display, event);
        gdk_event_free(event);
    }
}

// The top-level window with the display window `xid` leaves the screen: the
// keys held for the window in front after it go there (defined with the
// keys kept, below).
void KeysHeldForAfter(unsigned long xid);

// The window the window manager names the active one (0 when none).
Window ActiveWindowOf(Display* x)
{
    static const Atom atom = XInternAtom(x, "_NET_ACTIVE_WINDOW", False);
    Atom type = 0;
    unsigned long items = 0, after = 0;
    int format = 0;
    unsigned char* data = nullptr;
    Window active = 0;
    if (XGetWindowProperty(x, XDefaultRootWindow(x), atom, 0, 1, False, XA_WINDOW, &type, &format, &items, &after,
                           &data) == Success &&
        data && type == XA_WINDOW && format == 32 && items == 1)
        active = static_cast<Window>(*reinterpret_cast<long*>(data));
    if (data)
        XFree(data);
    return active;
}

}  // namespace

void HandKeysOnLeaving(wxWindow* leaving, wxWindow* front)
{
    GtkWidget* leavingWidget = leaving ? leaving->GetHandle() : nullptr;
    GtkWidget* frontWidget = front ? front->GetHandle() : nullptr;
    if (!leavingWidget || !frontWidget || leavingWidget == frontWidget)
        return;
    GdkWindow* leavingWindow = gtk_widget_get_window(leavingWidget);
    GdkWindow* frontWindow = gtk_widget_get_window(frontWidget);
    GdkDisplay* display = leavingWindow ? gdk_window_get_display(leavingWindow) : nullptr;
    Display* x = XDisplayOf(display);
    if (!frontWindow || !x || gdk_window_is_destroyed(frontWindow))
        return;
    const Window leavingXid = gdk_x11_window_get_xid(leavingWindow);
    const Window frontXid = gdk_x11_window_get_xid(frontWindow);
    InstallKeyFilter();
    KeysHeldForAfter(leavingXid);
    gdk_x11_display_error_trap_push(display);
    std::vector<unsigned long> ids;
    AddWindowAndInside(x, leavingXid, 2, ids);
    LeftWindows().Left(ids, frontXid);
    SendQueuedKeysOn(display);

    LeavingScene scene;
    Window focus = 0;
    int revertTo = 0;
    XGetInputFocus(x, &focus, &revertTo);
    if (GdkWindow* focusTop = ProgramToplevelAt(display, x, focus))
        scene.keyboard = gdk_x11_window_get_xid(focusTop) == leavingXid ? KeyboardOn::LeavingWindow
                                                                       : KeyboardOn::OtherProgramWindow;
    const Window active = ActiveWindowOf(x);
    scene.otherApplicationActive =
        active != 0 && active != leavingXid && !gdk_x11_window_lookup_for_display(display, active);
    scene.frontShown = gdk_window_is_viewable(frontWindow) != FALSE;
    if (HandKeyboardToFront(scene)) {
        XSetInputFocus(x, frontXid, RevertToParent, CurrentTime);
        // Sent now: the program may be busy a long time once the window has
        // gone, and until then the display sends the keys to it.
        XFlush(x);
    }
    gdk_x11_display_error_trap_pop_ignored(display);
}

void KeysBackTo(wxWindow* shown)
{
    GtkWidget* widget = shown ? shown->GetHandle() : nullptr;
    GdkWindow* window = widget ? gtk_widget_get_window(widget) : nullptr;
    if (window && GDK_IS_X11_WINDOW(window) && LeftWindows().size())
        LeftWindows().Back(gdk_x11_window_get_xid(window));
}

bool ClickBeingDelivered()
{
    GdkEvent* event = gtk_get_current_event();
    if (!event)
        return false;
    const GdkEventType type = event->type;
    gdk_event_free(event);
    return type == GDK_BUTTON_PRESS || type == GDK_BUTTON_RELEASE;
}

void KeepEnterWithin(wxWindow* part)
{
    if (!part || !part->GetHandle())
        return;
    g_signal_connect(part->GetHandle(), "key-press-event", G_CALLBACK(OnKeyLeavingPart), nullptr);
}

namespace {

// A key kept from a question box: a copy of the toolkit's event, and the
// display window it was sent to (for a key held for the window in front
// after a dialog that closes, that dialog).
struct Kept {
    GdkEvent* event;
    unsigned long xid;
};
std::deque<Kept> kept;
// The keys held for the window in front after a dialog whose closing step
// left it open (the dialog with the display window parkedFor): they wait
// until the dialog leaves.
std::deque<Kept> parked;
unsigned long parkedFor = 0;
// The keys whose press was held so: their release is held too.
std::vector<guint16> parkedDown;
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
    GdkEventType type;
    guint32 time;
    guint16 code;
    unsigned long xid;
    bool operator==(const KeyId& o) const
    {
        return type == o.type && time == o.time && code == o.code && xid == o.xid;
    }
};
KeyId lastKept{};
// The keys whose press was kept: their release is kept too.
std::vector<guint16> keptDown;
// A press at a question box too early to answer it is dropped, and its
// release with it; the last dropped is seen once (the bell rings once).
KeyId lastDropped{};
std::vector<guint16> droppedDown;
QuestionKeys typed;
// The kept key being delivered now (passed by the snooper).
GdkEvent* delivering = nullptr;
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
    GdkDisplay* display = gdk_display_get_default();
    draining = true;
    while (!kept.empty() && AskingBoxes().empty()) {
        const Kept k = kept.front();
        kept.pop_front();
        GdkEventAny& any = k.event->any;
        if (const unsigned long front = LeftWindows().FrontFor(k.xid))
            if (GdkWindow* window = display ? gdk_x11_window_lookup_for_display(display, front) : nullptr) {
                g_object_ref(window);
                if (any.window)
                    g_object_unref(any.window);
                any.window = window;
            }
        delivering = k.event;
        gtk_main_do_event(k.event);
        delivering = nullptr;
        gdk_event_free(k.event);
    }
    draining = false;
}

// Sees every key the toolkit delivers before any window does: keeps the
// keys a waiting question box must not take, and every key after them until
// they are delivered.
gint KeepKeysFromBox(GtkWidget*, GdkEventKey* key, gpointer)
{
    auto* event = reinterpret_cast<GdkEvent*>(key);
    // A kept key delivered now, or a key handed on to another control, goes
    // where it is sent: it was seen when it came.
    if (event == delivering || handing)
        return FALSE;
    const bool press = key->type == GDK_KEY_PRESS;
    const guint16 code = key->hardware_keycode;
    // A key held down answers no box: the display's repeats of it are
    // dropped while a box asks (the key's press went where it was sent).
    if (press && !AskingBoxes().empty() && KeyPressIsRepeat(code, key->time))
        return TRUE;
    if (press)
        typed.Pressed(key->time,
                      TypesText(gdk_keyval_to_unicode(key->keyval),
                                (key->state & (GDK_CONTROL_MASK | GDK_MOD1_MASK)) != 0),
                      IsModifierKey(key->keyval));
    const auto down = std::find(keptDown.begin(), keptDown.end(), code);
    const unsigned long sentTo =
        key->window && !gdk_window_is_destroyed(key->window) && GDK_IS_X11_WINDOW(key->window)
            ? gdk_x11_window_get_xid(key->window)
            : 0;
    if (!press) {
        if (const auto dropped = std::find(droppedDown.begin(), droppedDown.end(), code);
            dropped != droppedDown.end()) {
            droppedDown.erase(dropped);
            return TRUE;
        }
        if (const auto held = std::find(parkedDown.begin(), parkedDown.end(), code);
            held != parkedDown.end() && parkedFor) {
            parkedDown.erase(held);
            parked.push_back(Kept{gdk_event_copy(event), parkedFor});
            return TRUE;
        }
    }
    // Typed before the closing step of a dialog that stayed open ended, read
    // only now: held for the window in front after the dialog too.
    if (press && parkedFor && AskingBoxes().empty() && !hold.Active() && hold.Holds(key->time)) {
        parked.push_back(Kept{gdk_event_copy(event), parkedFor});
        parkedDown.push_back(code);
        return TRUE;
    }
    bool keep;
    if (!AskingBoxes().empty()) {
        const Asking& box = AskingBoxes().back();
        const QuestionKey verdict = press ? typed.Judge(box.hasKeyboard, box.keyboardAt) : QuestionKey::Answers;
        if (verdict == QuestionKey::TooEarly) {
            // Pressed at the box to answer it, before it could be read: it
            // answers nothing and is never typed into the window under the
            // box later; the bell says it was not taken.
            const KeyId id{key->type, key->time, code, sentTo};
            if (!(id == lastDropped)) {
                lastDropped = id;
                if (std::find(droppedDown.begin(), droppedDown.end(), code) == droppedDown.end())
                    droppedDown.push_back(code);
                RingBell();
            }
            return TRUE;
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
        return FALSE;
    if (press) {
        if (down == keptDown.end())
            keptDown.push_back(code);
    } else if (down != keptDown.end()) {
        keptDown.erase(down);
    }
    // The toolkit may show the same key twice (the framework passes over the
    // second): it is kept once.
    const KeyId id{key->type, key->time, code, sentTo};
    if (id == lastKept)
        return 1;
    lastKept = id;
    kept.push_back(Kept{gdk_event_copy(event), hold.Active() && closing.xid ? closing.xid : sentTo});
    if (AskingBoxes().empty())
        ScheduleDrain();
    return TRUE;
}

// Installs the key snooper once: every key the program reads is seen from
// the start, so that the runs of keys typed before the first box are known
// as well as those before any later one.
bool InstallSnooper()
{
    if (!XDisplayOf(gdk_display_get_default()))
        return false;
    InstallKeyFilter();
    if (!snooping) {
        // The key snooper is the one place that sees every key before any
        // window does; GTK 3 keeps it though it marks it as going.
        G_GNUC_BEGIN_IGNORE_DEPRECATIONS
        gtk_key_snooper_install(&KeepKeysFromBox, nullptr);
        G_GNUC_END_IGNORE_DEPRECATIONS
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
gboolean OnBoxFocusIn(GtkWidget* widget, GdkEvent*, gpointer)
{
    for (Asking& box : AskingBoxes())
        if (box.box->GetHandle() == widget && !box.hasKeyboard) {
            box.hasKeyboard = true;
            box.keyboardAt = gdk_x11_get_server_time(gtk_widget_get_window(widget));
        }
    return FALSE;
}

}  // namespace

void KeepKeysFromQuestion(wxWindow* box)
{
    GtkWidget* widget = box ? box->GetHandle() : nullptr;
    if (!widget || !XDisplayOf(gdk_display_get_default()))
        return;
    // The box's display window exists once it is realized.
    gtk_widget_realize(widget);
    GdkWindow* window = gtk_widget_get_window(widget);
    if (!window || !InstallSnooper())
        return;
    g_signal_connect(widget, "focus-in-event", G_CALLBACK(OnBoxFocusIn), nullptr);
    AskingBoxes().push_back(Asking{box, gdk_x11_window_get_xid(window), false, 0});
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
    GtkWidget* widget = dialog ? dialog->GetHandle() : nullptr;
    GdkWindow* window = widget ? gtk_widget_get_window(widget) : nullptr;
    if (!window || !GDK_IS_X11_WINDOW(window) || !InstallSnooper())
        return false;
    if (!hold.Active()) {
        closing = ClosingDialog{};
        closing.dialog = dialog;
        closing.xid = gdk_x11_window_get_xid(window);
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
    GtkWidget* widget = dialog ? dialog->GetHandle() : nullptr;
    GdkWindow* window = widget ? gtk_widget_get_window(widget) : nullptr;
    const bool shown = window && !gdk_window_is_destroyed(window);
    // The outermost step counts (an inner one is another dialog's, or the
    // same dialog's step run again from within).
    const bool outermost = closing.dialog.get() == dialog;
    const bool stays = outermost && !closing.leaving && dialog->IsShown() && shown;
    hold.End(shown ? gdk_x11_get_server_time(window) : 0, stays);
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
        for (guint16 code : keptDown)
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
