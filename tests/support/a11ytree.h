#pragma once
// The controls another program shows, found as a screen reader finds them:
// through the desktop's accessibility bus (AT-SPI), by their role and name,
// with their places on the screen. A test starts the bus (A11yBus) and the
// program with the environment it gives; the program's controls are then
// read from its accessibility tree, independent of how its layout placed
// them.
#include <atspi/atspi.h>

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

// The library's connection, made once, on the bus the process names when
// first asked.
inline bool Connected()
{
    static const bool once = (atspi_init(), true);
    return once;
}

inline std::string Text(char* s)
{
    std::string t = s ? s : "";
    g_free(s);
    return t;
}

inline void Collect(AtspiAccessible* node, int depth, std::vector<Control>& out)
{
    Control c;
    c.depth = depth;
    c.role = Text(atspi_accessible_get_role_name(node, nullptr));
    c.name = Text(atspi_accessible_get_name(node, nullptr));
    if (AtspiComponent* comp = atspi_accessible_get_component_iface(node)) {
        if (AtspiRect* r = atspi_component_get_extents(comp, ATSPI_COORD_TYPE_SCREEN, nullptr)) {
            c.x = r->x;
            c.y = r->y;
            c.w = r->width;
            c.h = r->height;
            g_free(r);
        }
        g_object_unref(comp);
    }
    if (AtspiStateSet* states = atspi_accessible_get_state_set(node)) {
        c.showing = atspi_state_set_contains(states, ATSPI_STATE_SHOWING) != 0;
        c.enabled = atspi_state_set_contains(states, ATSPI_STATE_ENABLED) != 0;
        c.checked = atspi_state_set_contains(states, ATSPI_STATE_CHECKED) != 0;
        c.focused = atspi_state_set_contains(states, ATSPI_STATE_FOCUSED) != 0;
        c.selected = atspi_state_set_contains(states, ATSPI_STATE_SELECTED) != 0;
        c.singleLine = atspi_state_set_contains(states, ATSPI_STATE_SINGLE_LINE) != 0;
        g_object_unref(states);
    }
    if (c.role == "text")
        if (AtspiText* text = atspi_accessible_get_text_iface(node)) {
            c.text = Text(atspi_text_get_text(text, 0, -1, nullptr));
            g_object_unref(text);
        }
    out.push_back(c);
    if (depth > 40)
        return;
    const int n = atspi_accessible_get_child_count(node, nullptr);
    for (int i = 0; i < n; ++i)
        if (AtspiAccessible* child = atspi_accessible_get_child_at_index(node, i, nullptr)) {
            Collect(child, depth + 1, out);
            g_object_unref(child);
        }
}

}  // namespace detail

// Whether this process can read accessibility trees at all.
inline bool Available() { return detail::Connected(); }

// Every control (with its windows) of the program with process id `pid`, as
// its accessibility tree shows it now.
inline std::vector<Control> ControlsOf(int pid)
{
    std::vector<Control> out;
    detail::Connected();
    AtspiAccessible* desktop = atspi_get_desktop(0);
    if (!desktop)
        return out;
    atspi_accessible_clear_cache(desktop);
    const int n = atspi_accessible_get_child_count(desktop, nullptr);
    for (int i = 0; i < n; ++i) {
        AtspiAccessible* app = atspi_accessible_get_child_at_index(desktop, i, nullptr);
        if (!app)
            continue;
        if (int(atspi_accessible_get_process_id(app, nullptr)) == pid)
            detail::Collect(app, 0, out);
        g_object_unref(app);
    }
    g_object_unref(desktop);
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
