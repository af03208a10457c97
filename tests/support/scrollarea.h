#pragma once
// What GTK gave the content of a scrolled window (a grid, a drawing canvas):
// the size of the area inside its scroll bars, read from the toolkit's own
// allocation. Where the bars are drawn beside the content this area is
// smaller than the window by each bar shown; where they float over it (or
// none is needed) it is the whole window.
#include <dlfcn.h>

#include <wx/gdicmn.h>
#include <wx/window.h>

namespace scrollarea {

// wxDefaultSize when the window is not a GTK scrolled window.
inline wxSize ContentArea(wxWindow* w)
{
    using ChildFn = void* (*)(void*);
    using TypeCheckFn = int (*)(void*, unsigned long);
    using TypeFn = unsigned long (*)();
    using SizeFn = int (*)(void*);
    auto child = reinterpret_cast<ChildFn>(dlsym(RTLD_DEFAULT, "gtk_bin_get_child"));
    auto isA = reinterpret_cast<TypeCheckFn>(dlsym(RTLD_DEFAULT, "g_type_check_instance_is_a"));
    auto scrolledType = reinterpret_cast<TypeFn>(dlsym(RTLD_DEFAULT, "gtk_scrolled_window_get_type"));
    auto width = reinterpret_cast<SizeFn>(dlsym(RTLD_DEFAULT, "gtk_widget_get_allocated_width"));
    auto height = reinterpret_cast<SizeFn>(dlsym(RTLD_DEFAULT, "gtk_widget_get_allocated_height"));
    void* widget = w ? static_cast<void*>(w->GetHandle()) : nullptr;
    if (!child || !isA || !scrolledType || !width || !height || !widget || !isA(widget, scrolledType()))
        return wxDefaultSize;
    void* content = child(widget);
    return content ? wxSize(width(content), height(content)) : wxDefaultSize;
}

// The whole window as GTK allocated it.
inline wxSize Allocated(wxWindow* w)
{
    using SizeFn = int (*)(void*);
    auto width = reinterpret_cast<SizeFn>(dlsym(RTLD_DEFAULT, "gtk_widget_get_allocated_width"));
    auto height = reinterpret_cast<SizeFn>(dlsym(RTLD_DEFAULT, "gtk_widget_get_allocated_height"));
    void* widget = w ? static_cast<void*>(w->GetHandle()) : nullptr;
    if (!width || !height || !widget)
        return wxDefaultSize;
    return wxSize(width(widget), height(widget));
}

}  // namespace scrollarea
