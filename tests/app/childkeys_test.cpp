// The keyboard in the whole-log, worked-stations and statistics windows of
// the built program, with real X clicks and keys typed at once after them:
// the entry's keys typed where a control of one of the windows has the
// keyboard reach the entry field, the window's own keys (arrows, Enter) act
// in the window, and a refresh leaves the keyboard where it is.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <functional>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "support/dbfread.h"
#include "support/programcontrols.h"
#include "support/programlog.h"
#include "support/screenspots.h"

namespace {

using namespace programrun;
using namespace spots;

using Record = std::map<std::string, std::string>;
using Controls = std::vector<a11y::Control>;

// The showing control of that role on the page of the window in front: the
// one of that name, or with no name given the largest (a window's list or
// graph is the largest scrolled pane on it). w 0 when there is none.
a11y::Control OnPage(const Controls& all, const std::string& role, const std::string& name = "")
{
    const a11y::Control pages = Pages(all);
    a11y::Control found;
    for (const a11y::Control& c : all) {
        if (!c.showing || c.role != role || c.w <= 0 || c.h <= 0 || c.x < pages.x || c.x + c.w > pages.x + pages.w ||
            c.y < pages.y || c.y + c.h > pages.y + pages.h)
            continue;
        if (name.empty() ? c.w * c.h > found.w * found.h : c.name == name)
            found = c;
    }
    return found;
}

// What has the keyboard, for the messages of a failed test.
std::string Focused(const Controls& all)
{
    for (const a11y::Control& c : all)
        if (c.focused)
            return c.role + " \"" + c.name + "\" at " + std::to_string(c.x) + "," + std::to_string(c.y) + " " +
                   std::to_string(c.w) + "x" + std::to_string(c.h);
    return "nothing";
}

class ChildKeys : public WithContestLog<ProgramWithControls> {
protected:
    std::vector<Record> Log() const
    {
        const std::string log = LogPath();
        return log.empty() ? std::vector<Record>() : dbfread::ReadWithDbfread(log);
    }
    // The live contact of that call in the log (empty when there is none).
    Record Stored(const std::string& call) const
    {
        for (const Record& r : Log())
            if (r.at("callSign") == call)
                return r;
        return Record();
    }
    std::string KeyboardAt() { return Focused(a11y::ControlsOf(program->pid())); }

    void StartIn(ContestCode code)
    {
        if (code == ContestCode::AR) {
            CnfgRec rec = rdconfig::ForContest(ContestCode::AR, "DL9XX", "Single Op All Bands", " 20 m ", "CW ");
            rdconfig::SetArrlDxFromGermany(rec);
            ASSERT_TRUE(rdconfig::Write(wxString::FromUTF8(contest.c_str()), rec));
            contestName = "ARRL Intnl DX";
        }
        StartWithControlsByName();
    }

    // Logs a first contact, then turns post-contest entry on: the clock
    // stands at that contact's minute, Up and Down in an entry field move it
    // a minute, a refresh runs at once when asked, and the frame never takes
    // the keyboard back to the entry on its own.
    void StartPostContest(const std::string& contact)
    {
        StartWithControlsByName();
        if (HasFatalFailure() || IsSkipped())
            return;
        Type(contact, 0);
        Key("Return");
        ASSERT_TRUE(WaitLogged(1)) << "the first contact was not logged";
        SaveConfig([this] { ClickCheckBox("Post-Contest Entry Mode"); });
        if (HasFatalFailure())
            return;
        Activate(frameWindow());
    }

    // The window's Ctrl key pressed (it opens the window or brings it in
    // front), then, once the window's tab is the one in front, its control
    // found where the toolkit drew it: the largest one of that role on the
    // window's page, or the one of that name.
    a11y::Control OpenAndFind(const std::string& key, const std::string& role, const std::string& name = "")
    {
        const char* title = key == "ctrl+F5" ? "View Whole Log Window"
                            : key == "ctrl+F6" ? "Worked Stations List"
                                               : "Statistics Window";
        // The key brings the window in front, but closes it while its tab is
        // the one in front: the refresh after a save, which puts the logging
        // window in front, may still be to come when the contact is stored.
        testutil::waitFor(testutil::PatienceMs, [&] {
            for (const a11y::Control& tab : a11y::ControlsOf(program->pid()))
                if (tab.role == "page tab" && tab.name == title && tab.selected)
                    return false;
            return true;
        });
        Key(key);
        a11y::Control c;
        EXPECT_TRUE(testutil::waitFor(testutil::PatienceMs, [&] {
            const Controls all = a11y::ControlsOf(program->pid());
            c = a11y::Control();
            for (const a11y::Control& tab : all)
                if (tab.role == "page tab" && tab.name == title && tab.selected)
                    c = OnPage(all, role, name);
            return c.w > 0;
        })) << "after " << key << " no window \"" << title << "\" in front with a " << role << " \"" << name
            << "\"";
        return c;
    }

    // The control of that role on the page of the window in front (the one
    // of that name, or the largest), once the window shows it: a window
    // brought in front fills its page after its tab is selected, and a
    // loaded machine may not have drawn all of it yet. w 0 when none came.
    a11y::Control WaitOnPage(const std::string& role, const std::string& name = "")
    {
        a11y::Control c;
        testutil::waitFor(testutil::PatienceMs, [&] {
            c = OnPage(a11y::ControlsOf(program->pid()), role, name);
            return c.w > 0;
        });
        return c;
    }

    // The first row of the list: the top of its cells, right of the row
    // numbers and under the headings (the largest pane inside the list),
    // once the list shows them.
    void ClickRow(const a11y::Control& list)
    {
        a11y::Control cells;
        testutil::waitFor(testutil::PatienceMs, [&] {
            cells = a11y::Control();
            for (const a11y::Control& c : a11y::ControlsOf(program->pid()))
                if (c.showing && c.role == "panel" && c.x >= list.x && c.y >= list.y &&
                    c.x + c.w <= list.x + list.w && c.y + c.h <= list.y + list.h && (c.x > list.x || c.y > list.y) &&
                    c.w * c.h > cells.w * cells.h)
                    cells = c;
            return cells.w > 0;
        });
        EXPECT_GT(cells.w, 0) << "the list shows no cells";
        if (cells.w > 0)
            ClickAt(cells.x + 30, cells.y + 8);
    }
    void ClickOn(const a11y::Control& c)
    {
        if (c.w > 0)
            ClickAt(c.centreX(), c.centreY());
    }

    // The frame made another size through the window manager; true once its
    // page of windows shows the new size.
    bool Resize(int w, int h)
    {
        const a11y::Control before = Pages(a11y::ControlsOf(program->pid()));
        testutil::run("xdotool windowsize " + frameWindow() + " " + std::to_string(w) + " " + std::to_string(h));
        return testutil::waitFor(10000, [&] {
            const a11y::Control now = Pages(a11y::ControlsOf(program->pid()));
            return now.w > 0 && (now.w != before.w || now.h != before.h);
        });
    }
};

// ---- The entry's keys typed in a window --------------------------------------------

// A contact typed and the number stored from its exchange.
struct Contact {
    const char* call;
    const char* rcvd;
    const char* nmbRcvd;
};

struct SpotContest {
    const char* name;
    ContestCode code;
    Contact first;
    std::vector<Contact> contacts;   // one after each spot
    const char* choice;              // a radio item of the worked-stations window
};

void PrintTo(const SpotContest& c, std::ostream* os)
{
    *os << c.name;
}

const SpotContest SpotContests[] = {
    {"RemembranceDay",
     ContestCode::RD,
     {"VK2AAA", "59001", "001"},
     {{"VK2BBB", "59002", "002"},
      {"VK3CCC", "59003", "003"},
      {"VK4DDD", "59004", "004"},
      {"VK5AD", "59005", "005"},
      {"VK6EEE", "59006", "006"},
      {"VK7FFF", "59007", "007"},
      {"VK8GGG", "59008", "008"}},
     "Except"},
    {"ArrlDx",
     ContestCode::AR,
     {"W1AW", "599CT", "CT"},
     {{"K1AF", "599MA", "MA"},
      {"K2AF", "599NY", "NY"},
      {"K3AF", "599PA", "PA"},
      {"K4AF", "599GA", "GA"},
      {"K5AF", "599TX", "TX"},
      {"K6AF", "599CA", "CA"},
      {"K7AF", "599WA", "WA"}},
     "CW"},
};

class ChildKeySpots : public ChildKeys, public ::testing::WithParamInterface<SpotContest> {};

// Regression: after a click in the worked-stations window (a row of its
// list, its white area, one of its choices), in the statistics window's
// graph or in the whole-log window's list, and after a resize of the frame
// with the worked-stations list holding the keyboard, the contact typed at
// once was lost without a word: the window kept the keys and did nothing
// with them, the Enter after them too, and F5 did not bring the keyboard
// back. Each spot here is followed at once by a contact and Enter: each is
// stored with its exchange.
TEST_P(ChildKeySpots, TheContactTypedAfterAClickInAWindowIsStored)
{
    const SpotContest& c = GetParam();
    // Remembrance Day walks its log each minute, and the refresh that asks
    // puts the logging window in front: a window opened for a spot goes
    // behind it when a minute turns before its click. Its program's clock is
    // moved on to the start of a minute before each spot, so that the spot
    // has the minute to itself.
    const bool minutesRefresh = c.code == ContestCode::RD;
    const std::string clockFile = dir.path() + "/clock.rc";
    long shift = 0;
    auto nextMinute = [&] {
        if (!minutesRefresh)
            return;
        const long now = long(std::time(nullptr));
        const long to = (now + shift) / 60 * 60 + 61;   // second 1 of the program's next minute
        shift = to - now;
        testutil::writeFile(clockFile, "+" + std::to_string(shift) + "\n");
        // The program's clock shows that minute ("HH:MM:SS", local or UTC:
        // the minutes are the same), and the refresh of its turn has run in
        // the same tick.
        const std::time_t at = to;
        std::tm parts{};
        gmtime_r(&at, &parts);
        char minute[3];
        std::snprintf(minute, sizeof minute, "%02d", parts.tm_min);
        EXPECT_TRUE(testutil::waitFor(testutil::PatienceMs, [&] {
            for (const a11y::Control& l : a11y::ControlsOf(program->pid()))
                if (l.role == "label" && l.showing && l.name.size() == 8 && l.name[2] == ':' &&
                    l.name.compare(3, 2, minute) == 0)
                    return true;
            return false;
        })) << "the program's clock did not move on to minute " << minute;
    };
    if (minutesRefresh) {
        testutil::writeFile(clockFile, "+0\n");
        StartWithControlsByName(ShiftedClockEnv(clockFile));
    } else {
        StartIn(c.code);
    }
    if (HasFatalFailure() || IsSkipped())
        return;
    Type(std::string(c.first.call) + " " + c.first.rcvd, 0);
    Key("Return");
    ASSERT_TRUE(WaitLogged(1));

    struct Spot {
        const char* name;
        std::function<void()> click;
    };
    int frameSize = 0;
    const Spot spots[] = {
        {"a row of the worked-stations list",
         [&] { ClickRow(OpenAndFind("ctrl+F6", "scroll pane")); }},
        {"the worked-stations list's white area",
         [&] {
             const a11y::Control list = OpenAndFind("ctrl+F6", "scroll pane");
             ClickAt(list.x + list.w - 15, list.y + list.h - 15);
         }},
        {"a row of the worked-stations list, then one of the window's choices",
         [&] {
             const a11y::Control list = OpenAndFind("ctrl+F6", "scroll pane");
             const a11y::Control choice = WaitOnPage("radio button", c.choice);
             EXPECT_GT(choice.w, 0) << "no choice \"" << c.choice << "\"";
             ClickRow(list);
             ClickOn(choice);
         }},
        {"the statistics graph", [&] { ClickOn(OpenAndFind("ctrl+F7", "scroll pane")); }},
        {"a row of the whole-log list", [&] { ClickRow(OpenAndFind("ctrl+F5", "scroll pane")); }},
        {"a row of the worked-stations list, then a resize of the frame",
         [&] {
             ClickRow(OpenAndFind("ctrl+F6", "scroll pane"));
             EXPECT_TRUE(Resize(frameSize++ % 2 ? 1000 : 1100, 800)) << "the frame kept its size";
         }},
        {"one of the worked-stations window's choices",
         [&] {
             OpenAndFind("ctrl+F6", "scroll pane");
             const a11y::Control choice = WaitOnPage("radio button", c.choice);
             EXPECT_GT(choice.w, 0) << "no choice \"" << c.choice << "\"";
             ClickOn(choice);
         }},
    };
    ASSERT_EQ(c.contacts.size(), std::size(spots));
    int logged = 1;
    for (size_t i = 0; i < std::size(spots); ++i) {
        nextMinute();
        spots[i].click();
        Type(std::string(c.contacts[i].call) + " " + c.contacts[i].rcvd, 0);
        Key("Return");
        if (WaitLogged(logged + 1)) {
            ++logged;
        } else {
            ADD_FAILURE() << "the contact typed after a click on " << spots[i].name
                          << " is not stored; the keyboard is at " << KeyboardAt();
        }
    }
    CloseProgram();

    for (size_t i = 0; i < c.contacts.size(); ++i)
        EXPECT_EQ(Stored(c.contacts[i].call)["nmbRcvd"], c.contacts[i].nmbRcvd)
            << c.contacts[i].call << " after a click on " << spots[i].name;
    EXPECT_EQ(Log().size(), c.contacts.size() + 1);
}

INSTANTIATE_TEST_SUITE_P(Contests, ChildKeySpots, ::testing::ValuesIn(SpotContests),
                         [](const ::testing::TestParamInfo<SpotContest>& info) { return std::string(info.param.name); });

// ---- The window's own keys -----------------------------------------------------------

// The minutes from the stored contact a to b (their date and time).
int MinutesBetween(const Record& a, const Record& b)
{
    auto minutes = [](const Record& r) {
        if (!r.count("zDate") || !r.count("zTime") || r.at("zTime").size() < 5)
            return -1L;
        const std::string d = r.at("zDate"), t = r.at("zTime");
        struct tm tm {};
        tm.tm_year = std::stoi(d.substr(0, 4)) - 1900;
        tm.tm_mon = std::stoi(d.substr(4, 2)) - 1;
        tm.tm_mday = std::stoi(d.substr(6, 2));
        tm.tm_hour = std::stoi(t.substr(0, 2));
        tm.tm_min = std::stoi(t.substr(3, 2));
        return long(timegm(&tm) / 60);
    };
    const long ma = minutes(a), mb = minutes(b);
    return ma < 0 || mb < 0 ? -9999 : int(mb - ma);
}

// The windows' controls that take the keyboard when clicked, each found
// after its window's Ctrl key and clicked.
struct WindowControl {
    const char* name;
    const char* key;
    bool row;   // a row of its list, else its middle
};

const WindowControl WindowControls[] = {
    {"a row of the worked-stations list", "ctrl+F6", true},
    {"a row of the whole-log list", "ctrl+F5", true},
    {"the statistics graph", "ctrl+F7", false},
};

// In post-contest entry, with a contact typed in the fields and not logged,
// the keys that move about a window typed after a click in it (the arrows,
// which move the post-contest time in a field, and the page keys) and Enter
// act in the window: the time stays, and nothing is logged. The entry's
// keys typed after them still go on to the field: the exchange mended and
// Enter there log the contact, at the time set before the clicks.
TEST_F(ChildKeys, TheWindowsOwnKeysActInTheWindow)
{
    StartPostContest("VK2AAA 59001");
    if (HasFatalFailure() || IsSkipped())
        return;
    Key("Up");
    Type("VK3CCC 59003", 0);
    for (const WindowControl& w : WindowControls) {
        const a11y::Control c = OpenAndFind(w.key, "scroll pane");
        if (w.row)
            ClickRow(c);
        else
            ClickOn(c);
        Key("Up Up Down Prior Next Return");
    }
    Key("BackSpace");
    Type("4", 0);
    Key("Return");
    EXPECT_TRUE(WaitLogged(2)) << "the contact was not logged; the keyboard is at " << KeyboardAt();
    CloseProgram();

    const std::vector<Record> log = Log();
    ASSERT_EQ(log.size(), 2u) << "Enter in a window logged the contact typed in the entry";
    EXPECT_EQ(log[1].at("callSign"), "VK3CCC");
    EXPECT_EQ(log[1].at("nmbRcvd"), "004") << "Enter in a window logged the contact before its exchange was mended";
    EXPECT_EQ(MinutesBetween(log[0], log[1]), 1) << "the arrows typed in a window moved the entry's time";
}

// Regression guard: a refresh (here the one for a new size of the frame,
// which leaves the window in front) while a control of a whole-log,
// worked-stations or statistics window has the keyboard leaves it there:
// given to the entry, the Enter typed next in the window would log the
// contact typed in the fields. In post-contest entry the refresh runs at
// once, with the new size.
TEST_F(ChildKeys, ARefreshLeavesTheKeyboardInTheWindowInFront)
{
    StartPostContest("VK2AAA 59001");
    if (HasFatalFailure() || IsSkipped())
        return;
    struct Row {
        const char* call;
        const char* typed;    // the received exchange typed before the click
        const char* mended;   // the digit that replaces its last after the Enter
        const char* stored;
    };
    const Row rows[] = {{"VK3CCC", "59003", "4", "004"}, {"VK4DDD", "59005", "6", "006"}, {"VK5EEE", "59007", "8", "008"}};
    static_assert(std::size(rows) == std::size(WindowControls));
    int logged = 1;
    for (size_t i = 0; i < std::size(rows); ++i) {
        const WindowControl& w = WindowControls[i];
        Key("Up");
        Type(std::string(rows[i].call) + " " + rows[i].typed, 0);
        const a11y::Control c = OpenAndFind(w.key, "scroll pane");
        if (w.row)
            ClickRow(c);
        else
            ClickOn(c);
        EXPECT_TRUE(Resize(i % 2 ? 1000 : 1100, 800)) << "the frame kept its size";
        Key("Return");
        Key("BackSpace");
        Type(rows[i].mended, 0);
        Key("Return");
        if (WaitLogged(logged + 1))
            ++logged;
        else
            ADD_FAILURE() << "the contact typed before a click on " << w.name << " and a resize is not logged";
    }
    CloseProgram();

    for (size_t i = 0; i < std::size(rows); ++i)
        EXPECT_EQ(Stored(rows[i].call)["nmbRcvd"], rows[i].stored)
            << "Enter typed in " << WindowControls[i].name
            << " after the refresh for a new size logged the contact before its exchange was mended";
}

// ---- Clicks on the frame's panels ------------------------------------------------------

// Regression guard: a click on a spot of the left panel where it has no
// control leaves the keyboard in the entry field. Given to the toolkit,
// the click gave the keyboard to the "Table order" box: the contact typed
// next still reached the entry, but Up and Down, which in post-contest
// entry move the contact's time, changed the table order instead.
TEST_F(ChildKeys, ArrowsAfterAClickOnAnEmptyPanelSpotMoveThePostContestTime)
{
    StartPostContest("VK2AAA 59001");
    if (HasFatalFailure() || IsSkipped())
        return;
    auto order = [this] {
        std::string checked;
        const Controls all = a11y::ControlsOf(program->pid());
        const a11y::Control pages = Pages(all);
        for (const a11y::Control& c : all)
            if (c.role == "radio button" && c.showing && c.checked && c.x + c.w < pages.x)
                checked += c.name + ";";
        return checked;
    };
    const std::string before = order();
    // Below the totals, above Recall Last.
    const Controls all = a11y::ControlsOf(program->pid());
    a11y::Control help, recall;
    for (const a11y::Control& c : all) {
        if (c.role == "push button" && c.name == "Help <F1>")
            help = c;
        if (c.role == "push button" && c.name == "Recall Last")
            recall = c;
    }
    const Point spot{recall.centreX(), MiddleOfEmptyStretch(all, recall.centreX(), help.y + help.h, recall.y)};
    ASSERT_TRUE(spot.ok()) << "no empty spot on the left panel";
    Type("VK3CCC 5900", 0);
    ClickAt(spot.x, spot.y);
    Key("Up Up Down");
    Type("3", 0);
    Key("Return");
    EXPECT_TRUE(WaitLogged(2)) << "the contact typed around the click was not logged";
    const std::string after = order();
    CloseProgram();

    EXPECT_EQ(after, before) << "Up and Down after the click changed the frame's radio items";
    const std::vector<Record> log = Log();
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[1].at("nmbRcvd"), "003");
    EXPECT_EQ(MinutesBetween(log[0], log[1]), 1) << "Up and Down after the click did not move the time";
}

}  // namespace
