#pragma once
// What the running toolkit (GTK, GDK, and Xlib under it) tells that
// wxWidgets does not offer. The widgets are wxWidgets' handles (GtkWidget).

// True when a key or mouse button was pressed that the program has not yet
// handled (keys typed ahead): in the toolkit's queue, or sent by the display
// and not yet read. Releases, pointer motion and the display's other news do
// not count. False where the toolkit cannot tell.
bool PressWaiting();

// Where a top-level window of the program stands on the display: on the
// screen (mapped and viewable), whether a window manager runs that hands
// windows the keyboard, and whether the keyboard is now on this window.
// All false where the toolkit cannot tell (a display other than X11).
struct ScreenPresence {
    bool viewable = false;
    bool managerHandsKeyboard = false;
    bool hasKeyboard = false;
};
ScreenPresence PresenceOf(void* toplevelWidget);

// Where a top-level window's inside (the window manager's borders left out)
// stands on the screen as the display has it now, whatever the framework
// believes; false where the toolkit cannot tell.
bool ScreenOriginOf(void* toplevelWidget, int* x, int* y);
// Asks for a top-level window (its outside) at x, y of the screen, also when
// the framework believes it is there already; false where the toolkit cannot.
bool MoveOnScreen(void* toplevelWidget, int x, int y);
