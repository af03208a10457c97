#pragma once
// Calls into the running toolkit (GTK, GDK, and Xlib under it) that
// wxWidgets does not offer. The program is built against wxWidgets alone;
// the few toolkit functions it needs are found by name in the running
// process, and each caller does without one the toolkit lacks (null).
#include <dlfcn.h>

template <class F>
F ToolkitFunction(const char* name)
{
    return reinterpret_cast<F>(dlsym(RTLD_DEFAULT, name));
}

// True when a key or mouse button was pressed that the program has not yet
// handled (keys typed ahead): in the toolkit's queue, or sent by the display
// and not yet read. Releases, pointer motion and the display's other news do
// not count. False where the toolkit cannot tell.
bool PressWaiting();
