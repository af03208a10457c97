// The contact edit dialog opened in the running program as an operator sets up
// a contest: the configuration dialog opened and closed first, then a
// contact chosen in the logging window and the dialog opened by the "Edit
// QSO" button or by a double click. The clicks are real X pointer events on
// the controls, found by their names in the program's accessibility tree
// where the toolkit drew them; the dialog's size is read
// from what the program tells the window manager (WM_NORMAL_HINTS) and from
// the window itself.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <ostream>
#include <string>
#include <vector>

#include "support/a11ytree.h"
#include "support/dbfread.h"
#include "support/programcontrols.h"

namespace {

using namespace programrun;

// The value after `key` + "=" in xdotool's --shell output (-1 when none).
int ShellValue(const std::string& text, const std::string& key)
{
    const size_t at = text.find(key + "=");
    return at == std::string::npos ? -1 : std::atoi(text.c_str() + at + key.size() + 1);
}

struct Size {
    int w = -1, h = -1;
    bool operator==(const Size& o) const { return w == o.w && h == o.h; }
};
std::ostream& operator<<(std::ostream& os, const Size& s) { return os << s.w << " x " << s.h; }

// The size after `label` ("minimum size: ", "maximum size: ") in xprop's
// WM_NORMAL_HINTS text.
Size HintSize(const std::string& hints, const std::string& label)
{
    Size s;
    const size_t at = hints.find(label);
    if (at != std::string::npos)
        std::sscanf(hints.c_str() + at + label.size(), "%d by %d", &s.w, &s.h);
    return s;
}

struct Opened {
    Size min, max, window;
};

class EditDialogOpen : public ProgramWithControls {
protected:
    // The program started with thirty contacts logged: they fill the
    // logging window's first column.
    void StartWithThirtyContacts()
    {
        StartWithControlsByName();
        if (HasFatalFailure() || IsSkipped())
            return;
        LogThirtyContacts();
    }
    void PressConfig() { PressInFrame("Config"); }
    void PressEdit() { PressInFrame("Edit  QSO"); }
    // Opens the configuration dialog from the frame and closes it with Esc.
    void ConfigOpenAndClose()
    {
        PressConfig();
        ASSERT_FALSE(WaitForWindow("Contest Configuration").empty()) << "the configuration dialog did not open";
        Key("Escape");
        ASSERT_TRUE(WaitGone("Contest Configuration"));
    }

    // Opens the edit dialog (by the button, or by a double click on the
    // contact), reads its size and closes it with Esc.
    Opened OpenEdit(bool doubleClick)
    {
        Opened o;
        if (doubleClick) {
            ClickLoggedContact(2);
        } else {
            ClickLoggedContact(1);
            PressEdit();
        }
        const std::string dialog = WaitForWindow("Edit  QSO");
        EXPECT_FALSE(dialog.empty()) << "the edit dialog did not open";
        if (dialog.empty())
            return o;
        // The window manager's frame around it, once it has one.
        testutil::waitFor(5000, [&] {
            return testutil::output("xprop -id " + dialog + " _NET_FRAME_EXTENTS").find("=") != std::string::npos;
        });
        const std::string hints = testutil::output("xprop -id " + dialog + " WM_NORMAL_HINTS");
        o.min = HintSize(hints, "minimum size: ");
        o.max = HintSize(hints, "maximum size: ");
        const std::string g = testutil::output("xdotool getwindowgeometry --shell " + dialog);
        o.window = {ShellValue(g, "WIDTH"), ShellValue(g, "HEIGHT")};
        Key("Escape");
        EXPECT_TRUE(WaitGone("Edit  QSO")) << "Esc did not close the edit dialog";
        return o;
    }
};

}  // namespace

// Regression: the first edit dialog after the configuration dialog opened as
// a 1 x 1 window (minimum = maximum = 1 x 1) that only Esc closed; the next
// opening was right. Every opening has the size of one opened without the
// configuration dialog before it, and the window is that size.
TEST_F(EditDialogOpen, SameSizeAfterTheConfigurationDialog)
{
    StartWithThirtyContacts();
    if (HasFatalFailure() || IsSkipped())
        return;

    const Opened plain = OpenEdit(false);
    EXPECT_GE(plain.window.w, 400);
    EXPECT_GE(plain.window.h, 300);
    EXPECT_EQ(plain.min, plain.window);
    EXPECT_EQ(plain.max, plain.window);

    for (bool doubleClick : {false, true}) {
        SCOPED_TRACE(doubleClick ? "double click" : "Edit QSO button");
        ConfigOpenAndClose();
        const Opened o = OpenEdit(doubleClick);
        EXPECT_EQ(o.min, plain.min);
        EXPECT_EQ(o.max, plain.max);
        EXPECT_EQ(o.window, plain.window);
    }
    CloseProgram();
}

// Regression: Tab from the call field stopped in the sent report for good
// (its digits-only filter swallowed Tab and Shift+Tab with a bell), so the
// received exchange, the name, band and mode were out of the keyboard's
// reach; and Enter in a report field rang the bell instead of choosing
// Cancel. Tab walks the exchange row from the call field, then the
// frequency, band, mode, date and time, and the buttons, and comes round to
// the call field; Shift+Tab walks the same way back. Each typed value is
// stored in the field it was typed into.
TEST_F(EditDialogOpen, TabAndShiftTabReachEveryFieldAndEnterCancels)
{
    StartWithThirtyContacts();
    if (HasFatalFailure() || IsSkipped())
        return;

    // The fields of the Remembrance Day layout in their tab order.
    const std::vector<std::string> order = {"call", "rptSent", "rptRcvd", "nmbRcvd", "name", "freq", "band",
                                            "mode", "date", "time", "Delete", "Save", "Cancel"};
    auto presses = [](const char* key, size_t n) {
        std::string k;
        for (size_t i = 0; i < n; ++i)
            k += std::string(" ") + key;
        return k;
    };
    ClickLoggedContact(1);
    PressEdit();
    ASSERT_FALSE(WaitForWindow("Edit  QSO").empty()) << "the edit dialog did not open";
    // From the call field along the row (a field reached by Tab has its
    // text selected, and typing replaces it) ...
    Key("Tab");
    Type("57", 30);
    Key("Tab");
    Type("55", 30);
    Key("Tab");
    Type("123", 30);
    Key("Tab");
    Type("BOB", 30);
    // ... one back ...
    Key("shift+Tab");
    Type("124", 30);
    // ... on round every stop to the call field ...
    Key(presses("Tab", order.size() - 3));
    Type("VK3ZZZ", 30);
    // ... and back round every stop to the received report.
    Key(presses("shift+Tab", order.size() - 2));
    Type("56", 30);
    Key("alt+s");
    // The contacts were typed within one second: the save asks whether the
    // time order may stay as it is (Yes).
    ASSERT_TRUE(testutil::waitFor(testutil::PatienceMs, [] {
        const std::string box = WindowNamed("Save Verification.");
        if (!box.empty() && ActiveWindow() == box)
            AnswerQuestion(box, "Return");
        return WindowNamed("Edit  QSO").empty();
    })) << "Save QSO did not end the dialog";

    // Enter in a report field is Cancel, as elsewhere in the dialog.
    ClickLoggedContact(1);
    PressEdit();
    ASSERT_FALSE(WaitForWindow("Edit  QSO").empty()) << "the edit dialog did not open again";
    Key("Tab");
    Type("44", 30);
    Key("Return");
    EXPECT_TRUE(WaitGone("Edit  QSO")) << "Enter in the sent report did not cancel the dialog";
    if (!WindowNamed("Edit  QSO").empty())
        Key("Escape");
    CloseProgram();

    int edited = 0;
    for (const auto& r : dbfread::ReadWithDbfread(LogPath())) {
        EXPECT_NE(r.at("rptSent"), "44") << r.at("callSign");
        if (r.at("callSign") != "VK3ZZZ")
            continue;
        ++edited;
        EXPECT_EQ(r.at("rptSent"), "57");
        EXPECT_EQ(r.at("rptRcvd"), "56");
        EXPECT_EQ(r.at("nmbRcvd"), "124");
        EXPECT_EQ(r.at("Name"), "BOB");
    }
    EXPECT_EQ(edited, 1);
}
