#pragma once
// What GTK gave the content of a scrolled window (a grid, a drawing canvas):
// the size of the area inside its scroll bars, read from the toolkit's own
// allocation. Where the bars are drawn beside the content this area is
// smaller than the window by each bar shown; where they float over it (or
// none is needed) it is the whole window.
#include <gtk/gtk.h>

#include <wx/gdicmn.h>
#include <wx/window.h>

namespace scrollarea {

// wxDefaultSize when the window is not a GTK scrolled window.
inline wxSize ContentArea(wxWindow* w)
{
    GtkWidget* widget = w ? w->GetHandle() : nullptr;
    if (!widget || !GTK_IS_SCROLLED_WINDOW(widget))
        return wxDefaultSize;
    GtkWidget* content = gtk_bin_get_child(GTK_BIN(widget));
    return content ? wxSize(gtk_widget_get_allocated_width(content), gtk_widget_get_allocated_height(content))
                   : wxDefaultSize;
}

// The whole window as GTK allocated it.
inline wxSize Allocated(wxWindow* w)
{
    GtkWidget* widget = w ? w->GetHandle() : nullptr;
    if (!widget)
        return wxDefaultSize;
    return wxSize(gtk_widget_get_allocated_width(widget), gtk_widget_get_allocated_height(widget));
}

}  // namespace scrollarea
