#include "app/kit/heldkeys.h"

#include <wx/event.h>

#include "app/kit/heldkeys_rules.h"

#include <gtk/gtk.h>
#include <gdk/gdkx.h>
#include <X11/Xlib.h>
#include <X11/extensions/XInput2.h>

namespace {

HeldKeys& Held()
{
    static HeldKeys held;
    return held;
}

// The input extension's number on the display (-1 when it has none).
int inputExtension = -1;

// Sees every event the display sends before the toolkit makes its own of it.
// The toolkit on X reads keys from the input extension, which marks a
// repeated press; a display without it sends core events.
GdkFilterReturn NoteKey(GdkXEvent* xEvent, GdkEvent*, gpointer)
{
    auto* event = static_cast<XEvent*>(xEvent);
    if (event->type == KeyPress) {
        Held().Pressed(event->xkey.keycode, event->xkey.time, DisplaySays::Nothing);
    } else if (event->type == KeyRelease) {
        Held().Released(event->xkey.keycode, event->xkey.time);
    } else if (event->type == GenericEvent && event->xcookie.extension == inputExtension &&
               event->xcookie.data) {
        const auto* key = static_cast<const XIDeviceEvent*>(event->xcookie.data);
        if (event->xcookie.evtype == XI_KeyPress)
            Held().Pressed(unsigned(key->detail), key->time,
                           (key->flags & XIKeyRepeat) ? DisplaySays::Repeat : DisplaySays::NewPress);
        else if (event->xcookie.evtype == XI_KeyRelease)
            Held().Released(unsigned(key->detail), key->time);
    }
    return GDK_FILTER_CONTINUE;
}

}  // namespace

void WatchHeldKeys()
{
    static bool watching = false;
    GdkDisplay* display = gdk_display_get_default();
    if (watching || !display || !GDK_IS_X11_DISPLAY(display))
        return;
    int event = 0, error = 0;
    if (!XQueryExtension(GDK_DISPLAY_XDISPLAY(display), "XInputExtension", &inputExtension, &event, &error))
        inputExtension = -1;
    gdk_window_add_filter(nullptr, NoteKey, nullptr);
    watching = true;
}

bool KeyPressIsRepeat(unsigned keycode, unsigned long time)
{
    return Held().IsRepeat(keycode, time);
}

bool KeyPressIsRepeat(const wxKeyEvent& event)
{
    // The framework keeps the toolkit's hardware key code as the raw flags.
    return event.GetEventType() != wxEVT_KEY_UP && KeyPressIsRepeat(event.GetRawKeyFlags(), event.GetTimestamp());
}

bool DeliveringHeldKeyRepeat()
{
    GdkEvent* event = gtk_get_current_event();
    if (!event)
        return false;
    const bool repeat = event->type == GDK_KEY_PRESS && KeyPressIsRepeat(event->key.hardware_keycode, event->key.time);
    gdk_event_free(event);
    return repeat;
}
