#include "app/kit/buttonkeys.h"

#include <cstddef>

#include "app/kit/toolkitcall.h"

namespace {

using TypeFn = unsigned long (*)();
using ClassRefFn = void* (*)(unsigned long type);
using ChildrenFn = unsigned long* (*)(unsigned long type, unsigned* count);
using FreeFn = void (*)(void* data);
using WidgetFn = void (*)(void* widget);
using WidgetTestFn = int (*)(void* widget);

// GTypeQuery: the sizes the type system keeps of a type.
struct TypeQuery {
    unsigned long type;
    const char* name;
    unsigned classSize;
    unsigned instanceSize;
};
using QueryFn = void (*)(unsigned long type, TypeQuery* query);

struct Calls {
    TypeFn buttonType = ToolkitFunction<TypeFn>("gtk_button_get_type");
    TypeFn binType = ToolkitFunction<TypeFn>("gtk_bin_get_type");
    QueryFn query = ToolkitFunction<QueryFn>("g_type_query");
    ClassRefFn classRef = ToolkitFunction<ClassRefFn>("g_type_class_ref");
    ClassRefFn classPeek = ToolkitFunction<ClassRefFn>("g_type_class_peek");
    ChildrenFn children = ToolkitFunction<ChildrenFn>("g_type_children");
    FreeFn free = ToolkitFunction<FreeFn>("g_free");
    WidgetFn clicked = ToolkitFunction<WidgetFn>("gtk_button_clicked");
    WidgetTestFn realized = ToolkitFunction<WidgetTestFn>("gtk_widget_get_realized");
    bool ok() const
    {
        return buttonType && binType && query && classRef && classPeek && children && free && clicked && realized;
    }
};

const Calls& Toolkit()
{
    static const Calls calls;
    return calls;
}

using ActivateFn = void (*)(void* button);

// The button class's "activate" handler, which the toolkit runs for every
// activation of a button (a key, or the program's own): the click at once.
// As the toolkit's own, a button not yet realized does nothing.
void ClickNow(void* button)
{
    const Calls& t = Toolkit();
    if (t.realized(button))
        t.clicked(button);
}

// Where the class of a button keeps its "activate" handler: after the bin
// class it extends come the handlers pressed, released, clicked, enter,
// leave and activate, then four spare slots (GtkButtonClass, whose layout
// GTK 3 keeps for good). None when the sizes the type system reports are
// not those.
bool ActivateSlot(size_t* offset)
{
    const Calls& t = Toolkit();
    TypeQuery button{}, bin{};
    t.query(t.buttonType(), &button);
    t.query(t.binType(), &bin);
    if (bin.classSize == 0 || button.classSize != bin.classSize + 10 * sizeof(void*))
        return false;
    *offset = bin.classSize + 5 * sizeof(void*);
    return true;
}

ActivateFn& SlotOf(void* klass, size_t offset)
{
    return *reinterpret_cast<ActivateFn*>(static_cast<char*>(klass) + offset);
}

// The classes of the button's kinds made already (toggle, check, radio and
// the others) took the button's handler when they were made: those that
// kept it get the new one. Classes made later take it from the button's.
void ReplaceInKinds(unsigned long type, size_t offset, ActivateFn was)
{
    const Calls& t = Toolkit();
    unsigned count = 0;
    unsigned long* kinds = t.children(type, &count);
    for (unsigned i = 0; i < count; ++i) {
        if (void* klass = t.classPeek(kinds[i]); klass && SlotOf(klass, offset) == was)
            SlotOf(klass, offset) = &ClickNow;
        ReplaceInKinds(kinds[i], offset, was);
    }
    t.free(kinds);
}

}  // namespace

bool ButtonsActAtOnceOnKeys()
{
    static bool installed = false;
    const Calls& t = Toolkit();
    size_t offset = 0;
    if (installed || !t.ok() || !ActivateSlot(&offset))
        return installed;
    // Held for the program's life: the class stays made.
    void* klass = t.classRef(t.buttonType());
    ActivateFn& slot = SlotOf(klass, offset);
    const ActivateFn was = slot;
    if (!was)
        return false;
    slot = &ClickNow;
    ReplaceInKinds(t.buttonType(), offset, was);
    installed = true;
    return true;
}
