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
