#pragma once
// The controls another program shows, found as a screen reader finds them:
// through the desktop's accessibility bus (AT-SPI), by their role and name,
// with their places on the screen. A test starts the bus (A11yBus) and the
// program with the environment it gives; the program's controls are then
// read from its accessibility tree, independent of how its layout placed
// them. The bus library is looked up at run time (the build has no
// development files for it).
#include <dlfcn.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "support/testutil.h"
#include "support/xdisplay.h"

namespace a11y {

struct Control {
    std::string role;   // "push button", "check box", "frame", ...
    std::string name;   // its label or title
    int x = 0, y = 0, w = 0, h = 0;   // on the screen
    bool showing = false;
    bool enabled = true;   // takes input (a disabled control is shown greyed)
    bool checked = false;   // a check box ticked, a radio item selected
    bool focused = false;   // has the keyboard
    bool selected = false;   // the page tab of the page in front, a selected item
    bool singleLine = false; // a text field of one line
    std::string text;        // what a text field holds
    int depth = 0;           // how deep in its program's tree (its application is 0)
    int centreX() const { return x + w / 2; }
    int centreY() const { return y + h / 2; }
};

// A session bus of the test's own, on which the accessibility bus is started
// when a program asks for it; the variables a program and the test itself
// need to reach it. Stopped with the object.
class A11yBus {
public:
    A11yBus()
    {
        const std::string addressFile = folder_.file("dbus.address");
        daemon_ = std::make_unique<testutil::Child>(
            std::vector<std::string>{"sh", "-c", "exec dbus-daemon --session --nofork --print-address > '" +
                                                     addressFile + "'"});
        testutil::waitFor(testutil::PatienceMs, [&] {
            address_ = testutil::output("cat '" + addressFile + "' 2>/dev/null");
            return !address_.empty();
        });
    }
    bool up() const { return !address_.empty(); }
    // For the program: its accessibility bridge on, talking to this bus.
    std::vector<std::string> programEnv() const
    {
        return {"DBUS_SESSION_BUS_ADDRESS=" + address_, "NO_AT_BRIDGE=0", "GTK_A11Y=atspi"};
    }
    // The test process reads the tree over the same bus.
    void useInThisProcess() const { setenv("DBUS_SESSION_BUS_ADDRESS", address_.c_str(), 1); }

private:
    testutil::TempDir folder_;
    std::unique_ptr<testutil::Child> daemon_;
    std::string address_;
};

// The one bus of this test process: the accessibility library keeps the
// connection it made first, so every test reads over the same bus.
inline const A11yBus& SharedBus()
{
    static const A11yBus bus;
    if (bus.up())
        bus.useInThisProcess();
    return bus;
}

namespace detail {

struct Rect { int x, y, width, height; };

struct Api {
    void* lib = nullptr;
    int (*init)() = nullptr;
    void* (*desktop)(int) = nullptr;
    int (*childCount)(void*, void**) = nullptr;
    void* (*childAt)(void*, int, void**) = nullptr;
    char* (*name)(void*, void**) = nullptr;
    char* (*roleName)(void*, void**) = nullptr;
    unsigned (*pid)(void*, void**) = nullptr;
    void* (*component)(void*) = nullptr;
    Rect* (*extents)(void*, int, void**) = nullptr;
    void* (*stateSet)(void*) = nullptr;
    int (*stateContains)(void*, int) = nullptr;
    void (*clearCache)(void*) = nullptr;
    void (*unref)(void*) = nullptr;
    void (*free)(void*) = nullptr;
    // A text field's contents (not needed for the rest).
    void* (*textIface)(void*) = nullptr;
    char* (*textOf)(void*, int, int, void**) = nullptr;

    bool ok() const
    {
        return init && desktop && childCount && childAt && name && roleName && pid && component && extents &&
               stateSet && stateContains && clearCache && unref && free;
    }
};

inline Api& Lib()
{
    static Api api = [] {
        Api a;
        a.lib = dlopen("libatspi.so.0", RTLD_NOW | RTLD_GLOBAL);
        if (!a.lib)
            return a;
        auto sym = [&](auto& f, const char* n) { f = reinterpret_cast<std::decay_t<decltype(f)>>(dlsym(a.lib, n)); };
        sym(a.init, "atspi_init");
        sym(a.desktop, "atspi_get_desktop");
        sym(a.childCount, "atspi_accessible_get_child_count");
        sym(a.childAt, "atspi_accessible_get_child_at_index");
        sym(a.name, "atspi_accessible_get_name");
        sym(a.roleName, "atspi_accessible_get_role_name");
        sym(a.pid, "atspi_accessible_get_process_id");
        sym(a.component, "atspi_accessible_get_component_iface");
        sym(a.extents, "atspi_component_get_extents");
        sym(a.stateSet, "atspi_accessible_get_state_set");
        sym(a.stateContains, "atspi_state_set_contains");
        sym(a.clearCache, "atspi_accessible_clear_cache");
        sym(a.textIface, "atspi_accessible_get_text_iface");
        sym(a.textOf, "atspi_text_get_text");
        a.unref = reinterpret_cast<void (*)(void*)>(dlsym(RTLD_DEFAULT, "g_object_unref"));
        a.free = reinterpret_cast<void (*)(void*)>(dlsym(RTLD_DEFAULT, "g_free"));
        if (a.ok())
            a.init();
        return a;
    }();
    return api;
}

inline std::string Text(char* s)
{
    std::string t = s ? s : "";
    if (s)
        Lib().free(s);
    return t;
}

constexpr int CoordScreen = 0;      // ATSPI_COORD_TYPE_SCREEN
constexpr int StateChecked = 4;     // ATSPI_STATE_CHECKED
constexpr int StateEnabled = 8;     // ATSPI_STATE_ENABLED
constexpr int StateFocused = 12;    // ATSPI_STATE_FOCUSED
constexpr int StateSelected = 23;   // ATSPI_STATE_SELECTED
constexpr int StateShowing = 25;    // ATSPI_STATE_SHOWING
constexpr int StateSingleLine = 26; // ATSPI_STATE_SINGLE_LINE

inline void Collect(void* node, int depth, std::vector<Control>& out)
{
    Api& a = Lib();
    Control c;
    c.depth = depth;
    c.role = Text(a.roleName(node, nullptr));
    c.name = Text(a.name(node, nullptr));
    if (void* comp = a.component(node)) {
        if (Rect* r = a.extents(comp, CoordScreen, nullptr)) {
            c.x = r->x;
            c.y = r->y;
            c.w = r->width;
            c.h = r->height;
            a.free(r);
        }
        a.unref(comp);
    }
    if (void* states = a.stateSet(node)) {
        c.showing = a.stateContains(states, StateShowing) != 0;
        c.enabled = a.stateContains(states, StateEnabled) != 0;
        c.checked = a.stateContains(states, StateChecked) != 0;
        c.focused = a.stateContains(states, StateFocused) != 0;
        c.selected = a.stateContains(states, StateSelected) != 0;
        c.singleLine = a.stateContains(states, StateSingleLine) != 0;
        a.unref(states);
    }
    if (c.role == "text" && a.textIface && a.textOf)
        if (void* text = a.textIface(node)) {
            c.text = Text(a.textOf(text, 0, -1, nullptr));
            a.unref(text);
        }
    out.push_back(c);
    if (depth > 40)
        return;
    const int n = a.childCount(node, nullptr);
    for (int i = 0; i < n; ++i)
        if (void* child = a.childAt(node, i, nullptr)) {
            Collect(child, depth + 1, out);
            a.unref(child);
        }
}

}  // namespace detail

// Whether this process can read accessibility trees at all.
inline bool Available() { return detail::Lib().ok(); }

// Every control (with its windows) of the program with process id `pid`, as
// its accessibility tree shows it now.
inline std::vector<Control> ControlsOf(int pid)
{
    std::vector<Control> out;
    detail::Api& a = detail::Lib();
    if (!a.ok())
        return out;
    void* desktop = a.desktop(0);
    a.clearCache(desktop);
    const int n = a.childCount(desktop, nullptr);
    for (int i = 0; i < n; ++i) {
        void* app = a.childAt(desktop, i, nullptr);
        if (!app)
            continue;
        if (int(a.pid(app, nullptr)) == pid)
            detail::Collect(app, 0, out);
        a.unref(app);
    }
    a.unref(desktop);
    return out;
}

// The first showing control of that program with this role and name, once
// there is one (up to ms milliseconds); false when none came.
inline bool WaitForControl(int pid, const std::string& role, const std::string& name, Control* found,
                           int ms = testutil::PatienceMs)
{
    return testutil::waitFor(ms, [&] {
        for (const Control& c : ControlsOf(pid))
            if (c.role == role && c.name == name && c.showing && c.w > 0 && c.h > 0) {
                *found = c;
                return true;
            }
        return false;
    });
}

}  // namespace a11y
