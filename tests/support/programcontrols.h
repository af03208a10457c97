#pragma once
// The built program run with its accessibility tree on a bus of the test's
// own, so that a test finds the program's controls by their role and name
// where the toolkit drew them, and clicks them with real X pointer events.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "support/a11ytree.h"
#include "support/programrun.h"

namespace programrun {

class ProgramWithControls : public ProgramRun {
protected:
    // Starts the program with its accessibility tree on the test's bus;
    // skips without the bus or the accessibility library. `env` (NAME=value)
    // goes over the defaults.
    void StartWithControlsByName(const std::vector<std::string>& env = {})
    {
        if (!testutil::haveProgram("dbus-daemon"))
            GTEST_SKIP() << "needs dbus-daemon (scripts/install-deps.sh)";
        const a11y::A11yBus& bus = a11y::SharedBus();
        ASSERT_TRUE(bus.up()) << "the test's session bus did not start";
        if (!a11y::Available())
            GTEST_SKIP() << "needs the accessibility library libatspi (scripts/install-deps.sh)";
        std::vector<std::string> all = bus.programEnv();
        all.insert(all.end(), env.begin(), env.end());
        StartProgram(all);
    }

    // The showing control of the program with this role and name; fails the
    // test when there is none.
    a11y::Control Find(const std::string& role, const std::string& name)
    {
        a11y::Control c;
        EXPECT_TRUE(a11y::WaitForControl(program->pid(), role, name, &c))
            << "the program shows no " << role << " \"" << name << "\"";
        return c;
    }

    // A click (or a double click) at x, y of the screen, with the frame
    // active. The two clicks of a double click go in one call, 30 ms apart:
    // the toolkit takes two presses for a double click only when the X server
    // stamps them less than its double-click time (400 ms) apart, and a wider
    // gap leaves less room for a loaded machine's delays in sending them.
    void ClickAt(int x, int y, int clicks = 1)
    {
        Activate(frameWindow());
        testutil::run("xdotool mousemove " + std::to_string(x) + " " + std::to_string(y) + " click --repeat " +
                      std::to_string(clicks) + " --delay 30 1");
    }

    // What the entry fields hold, left to right and top to bottom.
    std::vector<std::string> EntryTexts() const
    {
        std::vector<a11y::Control> fields;
        for (const a11y::Control& c : a11y::ControlsOf(program->pid()))
            if (c.role == "text" && c.singleLine && c.showing && c.enabled && c.w > 0)
                fields.push_back(c);
        std::sort(fields.begin(), fields.end(), [](const a11y::Control& a, const a11y::Control& b) {
            return a.y != b.y ? a.y < b.y : a.x < b.x;
        });
        std::vector<std::string> out;
        for (const a11y::Control& c : fields)
            out.push_back(c.text);
        return out;
    }

    // The texts of the labels the program shows (in any of its windows, its
    // notices included) that hold `part`.
    std::vector<std::string> Labels(const std::string& part) const
    {
        std::vector<std::string> out;
        for (const a11y::Control& c : a11y::ControlsOf(program->pid()))
            if (c.role == "label" && c.showing && c.name.find(part) != std::string::npos)
                out.push_back(c.name);
        return out;
    }
    // Waits until the program shows a label holding `part`; its text ("" when
    // none came).
    std::string WaitForLabel(const std::string& part) const
    {
        std::string found;
        testutil::waitFor(15000, [&] {
            const std::vector<std::string> labels = Labels(part);
            found = labels.empty() ? std::string() : labels.front();
            return !found.empty();
        });
        return found;
    }

    // Clicks the frame's push button of that name.
    void PressInFrame(const std::string& button)
    {
        const a11y::Control c = Find("push button", button);
        if (c.w > 0)
            ClickAt(c.centreX(), c.centreY());
    }
    // Clicks the push button of that name of the dialog in front.
    void PressInDialog(const std::string& button)
    {
        const a11y::Control c = Find("push button", button);
        if (c.w > 0)
            testutil::run("xdotool mousemove " + std::to_string(c.centreX()) + " " + std::to_string(c.centreY()) +
                          " click 1");
    }

    // Types thirty Remembrance Day contacts and waits until all are logged:
    // they fill the logging window's first column.
    void LogThirtyContacts()
    {
        std::string keys;
        for (int i = 0; i < 30; ++i)
            keys += "VK3T" + std::string(1, char('A' + i / 26)) + std::string(1, char('A' + i % 26)) + " 59" +
                    std::to_string(100 + i) + "\n";
        Type(keys, 5);
        ASSERT_TRUE(WaitLogged(30)) << "the typed contacts were not all logged";
    }

    // A contact of the logging window: in its first column, half-way down
    // the page under the window's tab (a log of thirty contacts fills it).
    void ClickLoggedContact(int clicks)
    {
        const a11y::Control tab = Find("page tab", "Logging Window");
        const a11y::Control pages = Find("page tab list", "");
        if (tab.w > 0 && pages.w > 0)
            ClickAt(tab.x + 20, (tab.y + tab.h + pages.y + pages.h) / 2, clicks);
    }

    // Clicks the check box of that name (on its box, left of its text).
    void ClickCheckBox(const std::string& name)
    {
        const a11y::Control c = Find("check box", name);
        if (c.w > 0)
            testutil::run("xdotool mousemove " + std::to_string(c.x + 8) + " " + std::to_string(c.centreY()) +
                          " click 1");
    }

    // Opens the configuration dialog, makes the change asked for, saves and
    // waits for the dialog to go.
    void SaveConfig(const std::function<void()>& change)
    {
        PressInFrame("Config");
        ASSERT_FALSE(WaitForWindow("Contest Configuration").empty()) << "the configuration dialog did not open";
        if (change)
            change();
        PressInDialog("Save Config");
        ASSERT_TRUE(WaitGone("Contest Configuration")) << "the configuration was not saved";
    }

    // Waits until the summary counts `n` contacts: each typed contact logged.
    bool WaitLogged(int n)
    {
        const std::string count = " " + std::to_string(n) + " ";
        return testutil::waitFor(testutil::PatienceMs, [&] {
            for (const a11y::Control& c : a11y::ControlsOf(program->pid()))
                if (c.role == "label" && c.name.rfind("QSOs", 0) == 0 && (c.name + " ").find(count) != std::string::npos)
                    return true;
            return false;
        });
    }

    // The id of the window of that name once it is the active window ("" when
    // it did not become so in testutil::PatienceMs).
    static std::string WaitForWindow(const std::string& name)
    {
        std::string id;
        testutil::waitFor(testutil::PatienceMs, [&] {
            id = WindowNamed(name);
            return !id.empty() && ActiveWindow() == id;
        });
        return id;
    }
    static bool WaitGone(const std::string& name)
    {
        return testutil::waitFor(testutil::PatienceMs, [&] { return WindowNamed(name).empty(); });
    }

    // Opens the configuration dialog and, from it, the folder chooser
    // ("Select/New Folder").
    void OpenFolderChooser()
    {
        PressInFrame("Config");
        ASSERT_FALSE(WaitForWindow("Contest Configuration").empty()) << "the configuration dialog did not open";
        PressInDialog("Select/New Folder");
        ASSERT_FALSE(WaitForWindow("Select Contest Folder").empty()) << "the folder chooser did not open";
    }
    // In the folder chooser: a folder typed into its location field, then
    // Enter; with nothing typed, Enter takes the folder the chooser shows.
    // The configuration dialog then comes back for the folder chosen.
    static void ChooseFolder(const std::string& typed)
    {
        if (!typed.empty()) {
            Key("ctrl+l");
            Type(typed, 10);
        }
        Key("Return");
    }
};

// The screen's pixels in a rectangle, as red, green, blue bytes a row after
// another (empty when they could not be read).
struct ScreenArea {
    int w = 0, h = 0;
    std::string rgb;
    bool empty() const { return rgb.size() < size_t(w) * size_t(h) * 3 || w <= 0 || h <= 0; }
    // The pixel at x, y of the area.
    void at(int x, int y, int* r, int* g, int* b) const
    {
        const size_t i = (size_t(y) * size_t(w) + size_t(x)) * 3;
        *r = static_cast<unsigned char>(rgb[i]);
        *g = static_cast<unsigned char>(rgb[i + 1]);
        *b = static_cast<unsigned char>(rgb[i + 2]);
    }
};

inline ScreenArea ReadScreen(int x, int y, int w, int h)
{
    ScreenArea a;
    const std::string ppm = testutil::output("import -window root -crop " + std::to_string(w) + "x" +
                                             std::to_string(h) + "+" + std::to_string(x) + "+" +
                                             std::to_string(y) + " +repage -depth 8 ppm:- 2>/dev/null");
    // "P6", width, height, 255, each followed by one blank, then the bytes.
    size_t at = 0;
    int fields[4] = {0, 0, 0, 0};
    for (int field = 0; field < 4; ++field) {
        const size_t end = ppm.find_first_of(" \n", at);
        if (end == std::string::npos)
            return a;
        fields[field] = field == 0 ? 0 : std::atoi(ppm.c_str() + at);
        at = end + 1;
    }
    a.w = fields[1];
    a.h = fields[2];
    a.rgb = ppm.substr(at);
    return a;
}

}  // namespace programrun
