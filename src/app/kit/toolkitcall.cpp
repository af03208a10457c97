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
    static const auto x11DisplayType = ToolkitFunction<TypeFn>("gdk_x11_display_get_type");
    static const auto isA = ToolkitFunction<IsAFn>("g_type_check_instance_is_a");
    static const auto xDisplayOf = ToolkitFunction<XDisplayFn>("gdk_x11_display_get_xdisplay");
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
    void* display = defaultDisplay ? defaultDisplay() : nullptr;
    if (!display || !x11DisplayType || !isA || !xDisplayOf || !eventsQueued || !checkIfEvent ||
        !isA(display, x11DisplayType()))
        return false;
    void* x = xDisplayOf(display);
    if (!x || eventsQueued(x, QueuedAfterReading) == 0)
        return false;
    bool found = false;
    XEventBuffer event;
    checkIfEvent(x, &event, NotePress, reinterpret_cast<char*>(&found));
    return found;
}
