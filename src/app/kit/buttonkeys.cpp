#include "app/kit/buttonkeys.h"

#include <gtk/gtk.h>

namespace {

// The button class's own "activate" handler, as the toolkit made it.
void (*buttonsOwnActivate)(GtkButton*) = nullptr;

// Runs for every activation of a button (a key, or the program's own) in
// place of the button class's handler: the click at once. As the toolkit's
// own, a button not yet realized does nothing. A kind of button with a
// handler of its own keeps it.
void ClickNow(GtkButton* button, gpointer)
{
    if (GTK_BUTTON_GET_CLASS(button)->activate != buttonsOwnActivate) {
        g_signal_chain_from_overridden_handler(button);
        return;
    }
    if (gtk_widget_get_realized(GTK_WIDGET(button)))
        gtk_button_clicked(button);
}

}  // namespace

bool ButtonsActAtOnceOnKeys()
{
    static bool installed = false;
    if (installed)
        return true;
    // Held for the program's life: the class stays made.
    auto* klass = static_cast<GtkButtonClass*>(g_type_class_ref(GTK_TYPE_BUTTON));
    buttonsOwnActivate = klass->activate;
    g_signal_override_class_handler("activate", GTK_TYPE_BUTTON, G_CALLBACK(ClickNow));
    installed = true;
    return true;
}
