#include "app/gtkstyle.h"

#include <wx/textctrl.h>
#include <wx/toplevel.h>
#include <wx/window.h>

#include <gtk/gtk.h>

namespace {

const char kStyle[] =
    "entry { min-height: 0; padding: 1px 3px; }\n"
    "button { min-height: 0; min-width: 0; padding: 1px 4px; }\n"
    "combobox button { padding: 1px 4px; }\n"
    // The circle or box keeps 2 pixels clear of a group box's border drawn
    // just left of the item; the item is as wide as with no room there.
    "radiobutton, checkbutton { min-height: 0; padding: 0 1px 0 0; }\n"
    "radiobutton radio, checkbutton check { min-height: 13px; min-width: 13px;"
    " margin: 1px 3px 1px 2px; padding: 0; }\n"
    "spinbutton button { padding: 0 2px; }\n"
    "entry#tesk-narrow { padding-left: 1px; padding-right: 1px; }\n";

// The name the style sheet's narrow entries carry.
const char kNarrowName[] = "tesk-narrow";

// GTK 3 draws scroll bars over the content, and only while the pointer moves
// there: a list or graph cut by its window then shows no sign that more of it
// lies beyond. Turned off, every scrolled window draws its bars beside the
// content, as the layout's sizes allow for.
void ShowScrollBarsBesideContent()
{
    if (GtkSettings* s = gtk_settings_get_default())
        g_object_set(s, "gtk-overlay-scrolling", FALSE, nullptr);
}

}  // namespace

const char* CompactToolkitStyleSheet()
{
    return kStyle;
}

bool InstallCompactToolkitStyle()
{
    static bool installed = false;
    if (installed)
        return true;
    GdkScreen* screen = gdk_screen_get_default();
    if (!screen)
        return false;
    GtkCssProvider* provider = gtk_css_provider_new();
    if (!provider)
        return false;
    if (!gtk_css_provider_load_from_data(provider, kStyle, -1, nullptr)) {
        g_object_unref(provider);
        return false;
    }
    gtk_style_context_add_provider_for_screen(screen, GTK_STYLE_PROVIDER(provider),
                                              GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
    g_object_unref(provider);   // the screen keeps its own reference
    ShowScrollBarsBesideContent();
    installed = true;
    return true;
}

void UseNarrowEntryStyle(wxTextCtrl* field)
{
    if (field && field->GetHandle())
        gtk_widget_set_name(field->GetHandle(), kNarrowName);
}

int EntryTextAreaWidth(wxTextCtrl* field)
{
    GtkWidget* widget = field ? field->GetHandle() : nullptr;
    if (!widget || !GTK_IS_ENTRY(widget))
        return -1;
    GdkRectangle area{0, 0, 0, 0};
    gtk_entry_get_text_area(GTK_ENTRY(widget), &area);
    return area.width;
}

bool WindowIsActive(const wxWindow* w)
{
    const wxWindow* top = w ? wxGetTopLevelParent(const_cast<wxWindow*>(w)) : nullptr;
    if (!top)
        return false;
    if (GtkWidget* widget = top->GetHandle(); widget && GTK_IS_WINDOW(widget))
        return gtk_window_is_active(GTK_WINDOW(widget)) != FALSE;
    auto* tlw = wxDynamicCast(top, wxTopLevelWindow);
    return tlw && tlw->IsActive();
}

void SetFocusWhenActive(wxWindow* w)
{
    wxWindow* top = w ? wxGetTopLevelParent(w) : nullptr;
    GtkWidget* window = top ? top->GetHandle() : nullptr;
    if (window && GTK_IS_WINDOW(window) && w->GetHandle())
        gtk_window_set_focus(GTK_WINDOW(window), w->GetHandle());
}

void FocusNowOrWhenActive(wxWindow* w)
{
    if (!w)
        return;
    if (WindowIsActive(w))
        w->SetFocus();
    else
        SetFocusWhenActive(w);
}
