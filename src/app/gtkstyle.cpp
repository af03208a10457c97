#include "app/gtkstyle.h"

#include <wx/textctrl.h>
#include <wx/toplevel.h>
#include <wx/window.h>

#include "app/kit/toolkitcall.h"

// The calls are looked up at run time among the symbols the program is
// already linked with (wxWidgets on GTK 3 brings them), so the build needs no
// GTK development files and another toolkit port simply skips the style.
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

using NewProvider = void* (*)();
using LoadFromData = int (*)(void* provider, const char* data, long length, void** error);
using DefaultScreen = void* (*)();
using AddForScreen = void (*)(void* screen, void* provider, unsigned priority);
using Unref = void (*)(void*);
using SetNameFn = void (*)(void* widget, const char* name);
using IsActiveFn = int (*)(void* window);
using SetFocusFn = void (*)(void* window, void* widget);
using TextAreaFn = void (*)(void* entry, int* rect);   // GdkRectangle: x, y, width, height
using SettingsFn = void* (*)();
using ObjectSetFn = void (*)(void* object, const char* first, ...);

// GTK_STYLE_PROVIDER_PRIORITY_APPLICATION
constexpr unsigned kApplicationPriority = 600;

// GTK 3 draws scroll bars over the content, and only while the pointer moves
// there: a list or graph cut by its window then shows no sign that more of it
// lies beyond. Turned off, every scrolled window draws its bars beside the
// content, as the layout's sizes allow for.
void ShowScrollBarsBesideContent()
{
    auto settings = ToolkitFunction<SettingsFn>("gtk_settings_get_default");
    auto set = ToolkitFunction<ObjectSetFn>("g_object_set");
    if (settings && set)
        if (void* s = settings())
            set(s, "gtk-overlay-scrolling", 0, static_cast<const char*>(nullptr));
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
    auto newProvider = ToolkitFunction<NewProvider>("gtk_css_provider_new");
    auto load = ToolkitFunction<LoadFromData>("gtk_css_provider_load_from_data");
    auto screen = ToolkitFunction<DefaultScreen>("gdk_screen_get_default");
    auto add = ToolkitFunction<AddForScreen>("gtk_style_context_add_provider_for_screen");
    auto unref = ToolkitFunction<Unref>("g_object_unref");
    if (!newProvider || !load || !screen || !add || !unref)
        return false;
    void* display = screen();
    if (!display)
        return false;
    void* provider = newProvider();
    if (!provider)
        return false;
    if (!load(provider, kStyle, -1, nullptr)) {
        unref(provider);
        return false;
    }
    add(display, provider, kApplicationPriority);
    unref(provider);   // the screen keeps its own reference
    ShowScrollBarsBesideContent();
    installed = true;
    return true;
}

void UseNarrowEntryStyle(wxTextCtrl* field)
{
    auto setName = ToolkitFunction<SetNameFn>("gtk_widget_set_name");
    if (field && setName && field->GetHandle())
        setName(field->GetHandle(), kNarrowName);
}

int EntryTextAreaWidth(wxTextCtrl* field)
{
    auto area = ToolkitFunction<TextAreaFn>("gtk_entry_get_text_area");
    if (!field || !area || !field->GetHandle())
        return -1;
    int rect[4] = {0, 0, 0, 0};
    area(field->GetHandle(), rect);
    return rect[2];
}

bool WindowIsActive(const wxWindow* w)
{
    const wxWindow* top = w ? wxGetTopLevelParent(const_cast<wxWindow*>(w)) : nullptr;
    if (!top)
        return false;
    auto isActive = ToolkitFunction<IsActiveFn>("gtk_window_is_active");
    if (isActive && top->GetHandle())
        return isActive(top->GetHandle()) != 0;
    auto* tlw = wxDynamicCast(top, wxTopLevelWindow);
    return tlw && tlw->IsActive();
}

void SetFocusWhenActive(wxWindow* w)
{
    wxWindow* top = w ? wxGetTopLevelParent(w) : nullptr;
    auto setFocus = ToolkitFunction<SetFocusFn>("gtk_window_set_focus");
    if (top && setFocus && top->GetHandle() && w->GetHandle())
        setFocus(top->GetHandle(), w->GetHandle());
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
