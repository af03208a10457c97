#include "app/kit/toolkitcall.h"

#include <gtk/gtk.h>
#include <gdk/gdkx.h>
#include <X11/Xlib.h>

namespace {

// The X11 display under a GDK display, or null for any other display.
Display* XDisplayOf(GdkDisplay* display)
{
    if (!display || !GDK_IS_X11_DISPLAY(display))
        return nullptr;
    return GDK_DISPLAY_XDISPLAY(display);
}

bool IsPress(int xType)
{
    return xType == KeyPress || xType == ButtonPress;
}

// Notes a press and matches nothing, so that XCheckIfEvent only looks
// through the queue and leaves every event in it.
Bool NotePress(Display*, XEvent* event, XPointer found)
{
    if (IsPress(event->type))
        *reinterpret_cast<bool*>(found) = true;
    return False;
}

}  // namespace

bool PressWaiting()
{
    // The toolkit reads events from the display one at a time: its own queue
    // holds the next one at most, Xlib's the rest.
    if (GdkEvent* event = gdk_event_peek()) {
        const GdkEventType type = event->type;
        gdk_event_free(event);
        if (type == GDK_KEY_PRESS || type == GDK_BUTTON_PRESS)
            return true;
    }
    Display* x = XDisplayOf(gdk_display_get_default());
    if (!x || XEventsQueued(x, QueuedAfterReading) == 0)
        return false;
    bool found = false;
    XEvent event;
    XCheckIfEvent(x, &event, NotePress, reinterpret_cast<XPointer>(&found));
    return found;
}

ScreenPresence PresenceOf(void* toplevelWidget)
{
    ScreenPresence p;
    GdkWindow* window = toplevelWidget ? gtk_widget_get_window(static_cast<GtkWidget*>(toplevelWidget)) : nullptr;
    if (!window)
        return p;
    p.viewable = gdk_window_is_viewable(window) != FALSE;
    Display* x = XDisplayOf(gdk_window_get_display(window));
    if (!x)
        return p;
    // A window manager of today announces the active window it keeps; one
    // that does hands a newly shown window the keyboard.
    p.managerHandsKeyboard =
        gdk_x11_screen_supports_net_wm_hint(gdk_window_get_screen(window),
                                            gdk_atom_intern_static_string("_NET_ACTIVE_WINDOW")) != FALSE;
    Window focus = 0;
    int revertTo = 0;
    XGetInputFocus(x, &focus, &revertTo);
    // The toolkit takes the keyboard on a small window of its own inside the
    // top-level one: the keyboard is the window's when it is on the window or
    // on one inside it.
    const Window top = gdk_x11_window_get_xid(window);
    for (int up = 0; up < 4 && focus != None && focus != PointerRoot && !p.hasKeyboard; ++up) {
        p.hasKeyboard = focus == top;
        Window root = 0, parent = 0, *children = nullptr;
        unsigned count = 0;
        if (p.hasKeyboard || !XQueryTree(x, focus, &root, &parent, &children, &count))
            break;
        if (children)
            XFree(children);
        focus = parent;
    }
    return p;
}

bool ScreenOriginOf(void* toplevelWidget, int* x, int* y)
{
    GdkWindow* window = toplevelWidget ? gtk_widget_get_window(static_cast<GtkWidget*>(toplevelWidget)) : nullptr;
    if (!window)
        return false;
    gdk_window_get_origin(window, x, y);
    return true;
}

bool MoveOnScreen(void* toplevelWidget, int x, int y)
{
    if (!toplevelWidget || !GTK_IS_WINDOW(toplevelWidget))
        return false;
    gtk_window_move(GTK_WINDOW(toplevelWidget), x, y);
    return true;
}
