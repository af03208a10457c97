// Clicks on the frame in the built program, then keys typed as real X events
// at once, with no wait after the click: every click, on a control or on a
// spot where there is none, whether or not it changes anything, leaves the
// keys typed next going to the entry field they were going to, and the
// frame's keys work wherever the keyboard is in the frame; the statistics
// window keeps its own keys.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <functional>
#include <map>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include <unistd.h>

#include "support/dbfread.h"
#include "support/programcontrols.h"
#include "support/programlog.h"
#include "support/screenspots.h"

namespace {

using namespace programrun;
using namespace spots;

using Record = std::map<std::string, std::string>;

// What is typed: text (xdotool type), or keys (xdotool key) when it begins
// with "+".
using Steps = std::vector<std::string>;

void TypeSteps(const Steps& steps)
{
    for (const std::string& s : steps) {
        if (!s.empty() && s[0] == '+')
            Key(s.substr(1));
        else
            Type(s, 0);
    }
}

using Controls = std::vector<a11y::Control>;

// The showing control of that role and name (w 0 when there is none).
a11y::Control In(const Controls& all, const std::string& role, const std::string& name)
{
    for (const a11y::Control& c : all)
        if (c.showing && c.role == role && c.name == name)
            return c;
    return a11y::Control();
}

// The statistics window's graph: the scrolled pane on the window's page,
// once it is drawn (w 0 while none is shown).
a11y::Control StatisticsGraph(const Controls& all)
{
    const a11y::Control pages = Pages(all);
    for (const a11y::Control& c : all)
        if (c.role == "scroll pane" && c.showing && c.w > 100 && c.h > 100 && c.x >= pages.x &&
            c.x + c.w <= pages.x + pages.w)
            return c;
    return a11y::Control();
}

// The logging grid's first row, under its heading.
Point GridRow(const Controls& all)
{
    const a11y::Control tab = In(all, "page tab", "Logging Window");
    return tab.w > 0 ? Point{tab.x + 40, tab.y + tab.h + 30} : Point{};
}

struct ClickContest;

class ClickKeys : public WithContestLog<ProgramWithControls> {
protected:
    // Starts the program over a new log of the contest.
    void StartIn(const ClickContest& c);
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

    void StartArrlDx()
    {
        CnfgRec rec = rdconfig::ForContest(ContestCode::AR, "DL9XX", "Single Op All Bands", " 20 m ", "CW ");
        rdconfig::SetArrlDxFromGermany(rec);
        ASSERT_TRUE(rdconfig::Write(wxString::FromUTF8(contest.c_str()), rec));
        contestName = "ARRL Intnl DX";
        StartWithControlsByName();
    }

    void ClickOn(const a11y::Control& c)
    {
        if (c.w > 0)
            ClickAt(c.centreX(), c.centreY());
    }
    void ClickGridRow()
    {
        Find("page tab", "Logging Window");
        const Point p = GridRow(a11y::ControlsOf(program->pid()));
        if (p.ok())
            ClickAt(p.x, p.y);
    }

};

// ---- Clicks where the keyboard has no business -----------------------------------

// A place to click, found from the frame's controls where the toolkit drew them.
struct ClickSpot {
    const char* name;
    std::function<Point(const Controls&)> find;
};

const ClickSpot Spots[] = {
    {"a row of the logging grid", GridRow},
    // Right of the grid's columns.
    {"the logging grid's white area",
     [](const Controls& all) {
         const a11y::Control pages = Pages(all);
         return Point{pages.x + pages.w - 30, pages.y + pages.h / 2};
     }},
    {"the Logging Window tab",
     [](const Controls& all) {
         const a11y::Control tab = In(all, "page tab", "Logging Window");
         return Point{tab.centreX(), tab.centreY()};
     }},
    // Below the totals ("Score:" where the contest shows one), above Recall Last.
    {"an empty spot of the left panel",
     [](const Controls& all) {
         const a11y::Control help = In(all, "push button", "Help <F1>");
         const a11y::Control recall = In(all, "push button", "Recall Last");
         const int x = recall.centreX();
         return Point{x, MiddleOfEmptyStretch(all, x, help.y + help.h, recall.y)};
     }},
    // Below the contacts summary, above the entry strip.
    {"an empty spot of the right panel",
     [](const Controls& all) {
         const a11y::Control about = In(all, "push button", "About");
         const a11y::Control pages = Pages(all);
         const int x = about.centreX();
         return Point{x, MiddleOfEmptyStretch(all, x, about.y + about.h, pages.y + pages.h)};
     }},
    // Its read-only text, right of the child windows' page.
    {"the Contacts Summary box",
     [](const Controls& all) {
         const a11y::Control pages = Pages(all);
         for (const a11y::Control& c : all)
             if (c.role == "text" && c.showing && c.x > pages.x + pages.w && c.y < pages.y + pages.h)
                 return Point{c.centreX(), c.centreY()};
         return Point{};
     }},
};

// A contest and the contacts typed in it: the first before any click (so
// that the grid has a row), then one after each click spot.
struct ClickContest {
    const char* name;
    const char* caption;
    ContestCode code;
    const char* ownCall;
    const char* catg;
    const char* band;
    const char* mode;
    bool arrlFromGermany;
    // Call, received text as typed, and the received number as stored.
    struct Contact {
        const char* call;
        const char* rcvd;
        const char* nmbRcvd;
    };
    std::vector<Contact> contacts;
};

void PrintTo(const ClickContest& c, std::ostream* os)
{
    *os << c.name;
}

const ClickContest ClickContests[] = {
    {"ArrlDx", "ARRL Intnl DX", ContestCode::AR, "DL9XX", "Single Op All Bands", " 20 m ", "CW ", true,
     {{"W1AW", "599CT", "CT"},
      {"K1AF", "599MA", "MA"},
      {"K2AF", "599NY", "NY"},
      {"K3AF", "599PA", "PA"},
      {"K4AF", "599GA", "GA"},
      {"K5AF", "599TX", "TX"},
      {"K6AF", "599CA", "CA"}}},
    {"RemembranceDay", "Remembrance Day", ContestCode::RD, "VK5XYZ", "Single Op", " 80 m ", "SSB", false,
     {{"VK2AAA", "59001", "001"},
      {"VK2BBB", "59002", "002"},
      {"VK3CCC", "59003", "003"},
      {"VK4DDD", "59004", "004"},
      {"VK6EEE", "59005", "005"},
      {"VK7FFF", "59006", "006"},
      {"VK8GGG", "59007", "007"}}},
    // Space after the call: on About it opened the About box.
    {"OceaniaDx", "Oceania DX", ContestCode::OD, "VK3XYZ", "Single Op All Bands", " 20 m ", "SSB", false,
     {{"ZL1AA", "59001", "0001"},
      {"ZL2BB", "59002", "0002"},
      {"ZL3CC", "59003", "0003"},
      {"JA1DD", "59004", "0004"},
      {"W1EE", "59005", "0005"},
      {"G4FF", "59006", "0006"},
      {"DL1GG", "59007", "0007"}}},
};

void ClickKeys::StartIn(const ClickContest& c)
{
    CnfgRec rec = rdconfig::ForContest(c.code, c.ownCall, c.catg, c.band, c.mode);
    if (c.arrlFromGermany)
        rdconfig::SetArrlDxFromGermany(rec);
    ASSERT_TRUE(rdconfig::Write(wxString::FromUTF8(contest.c_str()), rec));
    contestName = c.caption;
    StartWithControlsByName();
}

class ClickSpots : public ClickKeys, public ::testing::WithParamInterface<ClickContest> {};

// Regression: after a click on a row of the logging grid, on its white area,
// on the "Logging Window" tab, on an empty spot of the left or right panel or
// on the contacts summary, the contact typed next was lost without a word:
// the grid or the tab kept the keyboard and did nothing with letters and
// digits, the left panel gave it to the "Table order" radio box, the right
// panel to About (Space then opened the About box) or to the summary. Each
// click here is followed at once by a contact typed at full speed, with no
// F5, and Enter: each is stored with its exchange.
TEST_P(ClickSpots, TheContactTypedAfterTheClickIsStored)
{
    const ClickContest& c = GetParam();
    StartIn(c);
    if (HasFatalFailure() || IsSkipped())
        return;
    ASSERT_EQ(c.contacts.size(), std::size(Spots) + 1);
    Find("page tab", "Logging Window");
    auto typeContact = [](const ClickContest::Contact& k) {
        Type(std::string(k.call) + " " + k.rcvd, 0);
        Key("Return");
    };
    typeContact(c.contacts[0]);
    ASSERT_TRUE(WaitLogged(1));
    int logged = 1;
    for (size_t i = 0; i < std::size(Spots); ++i) {
        const Point p = Spots[i].find(a11y::ControlsOf(program->pid()));
        ASSERT_TRUE(p.ok()) << "no place found for " << Spots[i].name;
        ClickAt(p.x, p.y);
        typeContact(c.contacts[i + 1]);
        if (WaitLogged(logged + 1)) {
            ++logged;
        } else {
            ADD_FAILURE() << "the contact typed after a click on " << Spots[i].name << " is not stored";
            // Whatever took the keys (a box opened by them) is answered, and
            // the entry emptied for the next click.
            Key("Escape");
            Key("F5");
            Key("Escape");
        }
    }
    CloseProgram();

    for (size_t i = 0; i < c.contacts.size(); ++i) {
        const Record r = Stored(c.contacts[i].call);
        EXPECT_EQ(r.count("nmbRcvd") ? r.at("nmbRcvd") : "(not stored)", c.contacts[i].nmbRcvd)
            << c.contacts[i].call << (i > 0 ? std::string(" after a click on ") + Spots[i - 1].name : "");
    }
    EXPECT_EQ(Log().size(), c.contacts.size());
}

INSTANTIATE_TEST_SUITE_P(Contests, ClickSpots, ::testing::ValuesIn(ClickContests),
                         [](const ::testing::TestParamInfo<ClickContest>& info) { return std::string(info.param.name); });

// ---- Clicks on controls ------------------------------------------------------------------

// Regression: in ARRL DX with the one mode "CW ", a click on that mode's
// (already selected) radio item left the keyboard on it: the toolkit sends
// no change for such a click, so no handler gave the keyboard back, and F5,
// the call and the exchange typed next were lost ("ERR: No callsign!" at the
// Enter). Each click below is followed at once by keys for the entry
// fields, with no F5, and each contact typed after one is stored: the
// one-item mode box and the selected band's item (each in the middle of the
// call, with Home after it: the caret keys stay where the keyboard is, and
// they must move the call field's caret), the entry-order check box (ticked
// and unticked), Edit QSO with no contact chosen (it only beeps), and a cell
// of the logging grid, after which F5, Esc and Enter act as in the fields.
TEST_F(ClickKeys, EveryClickLeavesTheKeyboardInTheEntryFields)
{
    StartArrlDx();
    if (HasFatalFailure() || IsSkipped())
        return;
    auto click = [this](const std::string& role, const std::string& name) { ClickOn(Find(role, name)); };
    auto contact = [](const std::string& call, const std::string& rcvd) {
        Type(call, 30);
        Key("space");
        Type(rcvd, 30);
        Key("Return");
    };
    // Home moves the call field's caret: keyboard on the item, the "W"
    // would come after "1AW".
    Type("1AW", 30);
    click("radio button", "CW ");
    Key("Home");
    contact("W", "599MA");
    ASSERT_TRUE(WaitLogged(1)) << "the contact typed after the mode's item was clicked is not logged";
    Type("1ABC", 30);
    click("radio button", " 20 m ");
    Key("Home");
    contact("K", "599NH");
    ASSERT_TRUE(WaitLogged(2));
    click("check box", "");
    click("check box", "");
    contact("K2ABC", "599NY");
    ASSERT_TRUE(WaitLogged(3));
    click("push button", "Edit  QSO");
    contact("K3ABC", "599PA");
    ASSERT_TRUE(WaitLogged(4));
    // A cell of the logging grid (its first row) keeps the keyboard; F5
    // takes it to the call field, Esc clears the entry as in a field, and
    // Enter logs what the fields hold.
    ClickGridRow();
    Key("F5");
    contact("K4ABC", "599GA");
    ASSERT_TRUE(WaitLogged(5));
    Type("K5XXX", 30);
    ClickGridRow();
    Key("Escape");
    Type("K5ABC", 30);
    Key("space");
    Type("599TX", 30);
    ClickGridRow();
    Key("Return");
    ASSERT_TRUE(WaitLogged(6));
    CloseProgram();

    std::vector<std::string> calls;
    for (const auto& r : Log())
        calls.push_back(r.at("callSign"));
    EXPECT_EQ(calls, (std::vector<std::string>{"W1AW", "K1ABC", "K2ABC", "K3ABC", "K4ABC", "K5ABC"}));
}

// F2, F6, F7 and F8 pressed after a click on the logging grid, in
// Remembrance Day: each reaches what it reaches from the entry fields. F6
// goes to the sent report, F7 to the received field, F8 to the name field,
// F2 recalls the last contact out of the log into the fields.
TEST_F(ClickKeys, FrameKeysAfterAGridClickReachTheirFields)
{
    StartWithControlsByName();
    if (HasFatalFailure() || IsSkipped())
        return;
    Type("VK2AAA 59001", 0);
    Key("Return");
    ASSERT_TRUE(WaitLogged(1));
    struct Row {
        const char* key;
        Steps before;   // typed before the grid is clicked
        Steps after;    // typed after the key
        const char* call;
        const char* field;
        const char* stored;
    };
    const Row rows[] = {
        {"F6", {"VK2ABC"}, {"+End BackSpace BackSpace", "57", "+F7", "59011", "+Return"}, "VK2ABC", "rptSent", "57"},
        {"F7", {"VK2ABD"}, {"59012", "+Return"}, "VK2ABD", "nmbRcvd", "012"},
        {"F8", {"VK2ABE 59013"}, {"BOB", "+Return"}, "VK2ABE", "Name", "BOB"},
    };
    int logged = 1;
    for (const Row& row : rows) {
        TypeSteps(row.before);
        ClickGridRow();
        Key(row.key);
        TypeSteps(row.after);
        EXPECT_TRUE(WaitLogged(logged + 1)) << row.key << " after a grid click";
        logged = static_cast<int>(LogContacts());
    }
    // F2: the last contact leaves the log for the fields, with the keyboard
    // in the call field; the two Enters typed at once after it (on to the
    // received field, then the save) store it again. Regression: the recall
    // left the call field's key pending for a later pass, which now and then
    // came between the two Enters and took the keyboard back to the call
    // field, so that the second Enter stored nothing.
    // The next contact follows at once: it is logged only when the keys
    // before it went where they belong.
    const size_t before = LogContacts();
    ClickGridRow();
    Key("F2 Return Return");
    Type("VK2ABF 59014", 0);
    Key("Return");
    EXPECT_TRUE(WaitLogged(static_cast<int>(before) + 1))
        << "F2 after a grid click and two Enters did not store the recalled contact again";
    CloseProgram();
    EXPECT_EQ(LogContacts(), before + 1);
    EXPECT_EQ(Stored("VK2ABE")["nmbRcvd"], "013");
    EXPECT_EQ(Stored("VK2ABF")["nmbRcvd"], "014");

    for (const Row& row : rows) {
        Record r = Stored(row.call);
        EXPECT_EQ(r[row.field], row.stored) << row.key << ": " << row.call;
    }
}

// Regression: after a click on the logging grid, a whole-log, worked-stations
// or statistics window opened or brought in front (its Ctrl key, or its
// button clicked) took the keyboard itself: its tab took the place of the
// grid's, the toolkit gave the keyboard to the window, and the window kept
// the contact typed next as its own and did nothing with it. Each key or
// click here follows a click on the grid and is followed at once by a
// contact and Enter: each contact is stored.
TEST_F(ClickKeys, AWindowOpenedAfterAGridClickLeavesTheKeysToTheEntry)
{
    StartWithControlsByName();
    if (HasFatalFailure() || IsSkipped())
        return;
    Type("VK2AAA 59001", 0);
    Key("Return");
    ASSERT_TRUE(WaitLogged(1));
    struct Row {
        const char* how;   // a key, or "click:" and the frame's button
        const char* call;
        const char* rcvd;
    };
    // The windows opened one by one, then each brought in front again (the
    // save makes the logging window the one in front).
    const Row rows[] = {
        {"ctrl+F5", "VK2BBB", "59002"}, {"ctrl+F6", "VK3CCC", "59003"},
        {"ctrl+F7", "VK4DDD", "59004"}, {"ctrl+F5", "VK6EEE", "59005"},
        {"click:Worked List", "VK7FFF", "59006"}, {"click:Statistics", "VK8GGG", "59007"},
    };
    int logged = 1;
    for (const Row& row : rows) {
        ClickGridRow();
        const std::string how = row.how;
        if (how.rfind("click:", 0) == 0)
            PressInFrame(how.substr(6));
        else
            Key(how);
        Type(std::string(row.call) + " " + row.rcvd, 0);
        Key("Return");
        if (WaitLogged(logged + 1)) {
            ++logged;
        } else {
            ADD_FAILURE() << "the contact typed after a grid click and " << row.how << " is not stored";
            Key("F5");
            Key("Escape");
        }
    }
    CloseProgram();

    for (const Row& row : rows)
        EXPECT_EQ(Stored(row.call)["nmbRcvd"], std::string(row.rcvd).substr(2)) << row.how;
}

// Regression: with the statistics window in front and its graph clicked,
// Return pressed the frame's Log QSO (the frame's default button) and logged
// the entry typed in the frame. The window's keys are its own: the entry is
// not logged; the contact typed after a click on the call field is.
TEST_F(ClickKeys, TheStatisticsWindowKeepsItsReturn)
{
    StartWithControlsByName();
    if (HasFatalFailure() || IsSkipped())
        return;
    Type("VK3ABC 59012", 30);
    PressInFrame("Statistics");
    // The graph: the scrolled pane on the window's page, once it is drawn.
    a11y::Control graph;
    ASSERT_TRUE(testutil::waitFor(testutil::PatienceMs, [&] {
        graph = StatisticsGraph(a11y::ControlsOf(program->pid()));
        return graph.w > 0;
    })) << "the statistics window shows no graph";
    ClickAt(graph.centreX(), graph.centreY());
    Key("Return");
    const a11y::Control callLabel = Find("label", "Call Sign:");
    ClickAt(callLabel.x + 20, callLabel.y + callLabel.h + 12);
    Key("Escape");
    Type("VK4XYZ 59013", 30);
    Key("Return");
    ASSERT_TRUE(WaitLogged(1));
    CloseProgram();

    const auto log = Log();
    ASSERT_EQ(log.size(), 1u) << "Return in the statistics window logged the frame's entry";
    EXPECT_EQ(log[0].at("callSign"), "VK4XYZ");
}

// Regression: the statistics window closed (Ctrl+F7, or its button) while
// its graph had the keyboard left no control of the frame with it: the
// contact typed next went nowhere, and its Enter with it. Each close here
// follows a click on the graph and is followed at once by a contact and
// Enter: each contact is stored.
TEST_F(ClickKeys, TheKeysTypedAfterTheStatisticsWindowIsClosedReachTheEntry)
{
    StartWithControlsByName();
    if (HasFatalFailure() || IsSkipped())
        return;
    struct Row {
        const char* how;   // a key, or "click:" and the frame's button
        const char* call;
        const char* rcvd;
    };
    const Row rows[] = {{"ctrl+F7", "VK2BBB", "59002"}, {"click:Statistics", "VK3CCC", "59003"}};
    int logged = 0;
    for (const Row& row : rows) {
        PressInFrame("Statistics");
        a11y::Control graph;
        ASSERT_TRUE(testutil::waitFor(testutil::PatienceMs, [&] {
            graph = StatisticsGraph(a11y::ControlsOf(program->pid()));
            return graph.w > 0;
        })) << "the statistics window shows no graph";
        ClickAt(graph.centreX(), graph.centreY());
        const std::string how = row.how;
        if (how.rfind("click:", 0) == 0)
            PressInFrame(how.substr(6));
        else
            Key(how);
        Type(std::string(row.call) + " " + row.rcvd, 0);
        Key("Return");
        if (WaitLogged(logged + 1)) {
            ++logged;
        } else {
            ADD_FAILURE() << "the contact typed after the statistics window was closed by " << row.how
                          << " is not stored";
            Key("F5");
            Key("Escape");
        }
    }
    CloseProgram();

    for (const Row& row : rows)
        EXPECT_EQ(Stored(row.call)["nmbRcvd"], std::string(row.rcvd).substr(2)) << row.how;
}

// ---- A list built again by its own controls ---------------------------------------------

// A whole-log or worked-stations window whose grid the operator clicked,
// built again for a choice clicked on the window itself, and the way back
// to the logging window that follows at once.
enum class WayBack { LoggingTab, WindowKey, WindowButton };

struct ListRebuild {
    const char* name;
    const ClickContest* contest;
    const char* key;      // the window's Ctrl key
    const char* button;   // the window's button on the frame
    const char* choice;   // the radio item of the window clicked
    WayBack back;
};

void PrintTo(const ListRebuild& r, std::ostream* os)
{
    *os << r.name;
}

const ClickContest& ArrlDx = ClickContests[0];
const ClickContest& RemembranceDay = ClickContests[1];
const ClickContest& OceaniaDx = ClickContests[2];

const ListRebuild ListRebuilds[] = {
    {"WorkedListBandThenCtrlF6", &RemembranceDay, "ctrl+F6", "Worked List", "Except", WayBack::WindowKey},
    {"WorkedListModeThenItsButton", &ArrlDx, "ctrl+F6", "Worked List", "CW", WayBack::WindowButton},
    {"WorkedListBandThenLoggingTab", &OceaniaDx, "ctrl+F6", "Worked List", "Selected", WayBack::LoggingTab},
    {"WholeLogOrderThenCtrlF5", &RemembranceDay, "ctrl+F5", "View Log", "Call", WayBack::WindowKey},
    {"WholeLogModeThenItsButton", &ArrlDx, "ctrl+F5", "View Log", "CW", WayBack::WindowButton},
};

class ListRebuiltKeys : public ClickKeys, public ::testing::WithParamInterface<ListRebuild> {};

// Regression: with the grid of the worked-stations or whole-log window
// clicked, a choice clicked on the window (its bands, modes or order) built
// the list again in a new grid and hid the one that had the keyboard: the
// toolkit left the keyboard with no control at all. The window's Ctrl key
// did nothing, and the contact typed after a click on the "Logging Window"
// tab, the window's Ctrl key or its button went nowhere, its Enter too,
// until the frame's focus return seconds later (a minute in ARRL DX). The
// new grid keeps the window's keys; the way back hands them to the entry.
TEST_P(ListRebuiltKeys, TheContactTypedAfterTheWayBackIsStored)
{
    const ListRebuild& r = GetParam();
    StartIn(*r.contest);
    if (HasFatalFailure() || IsSkipped())
        return;
    Find("page tab", "Logging Window");
    Key(r.key);
    // The window's grid and choice, on its page in front, and where the way
    // back is clicked: all found before the grid is clicked, so that the
    // keys follow the choice's click at once.
    a11y::Control choice, grid;
    ASSERT_TRUE(testutil::waitFor(testutil::PatienceMs, [&] {
        const Controls all = a11y::ControlsOf(program->pid());
        const a11y::Control pages = Pages(all);
        choice = grid = a11y::Control();
        for (const a11y::Control& c : all) {
            if (!c.showing || c.x < pages.x || c.x + c.w > pages.x + pages.w)
                continue;
            if (c.role == "radio button" && c.name == r.choice)
                choice = c;
            if (c.role == "scroll pane" && c.w > grid.w)
                grid = c;
        }
        return choice.w > 0 && grid.w > 0;
    })) << "the window shows no grid and no \"" << r.choice << "\"";
    a11y::Control back;
    if (r.back == WayBack::LoggingTab)
        back = Find("page tab", "Logging Window");
    else if (r.back == WayBack::WindowButton)
        back = Find("push button", r.button);

    ClickOn(grid);
    ClickOn(choice);
    if (r.back == WayBack::WindowKey)
        Key(r.key);
    else
        ClickOn(back);
    const ClickContest::Contact& k = r.contest->contacts[1];
    Type(std::string(k.call) + " " + k.rcvd, 0);
    Key("Return");
    EXPECT_TRUE(WaitLogged(1)) << "the contact typed after the window's list was built again is not logged";
    CloseProgram();
    EXPECT_EQ(Stored(k.call)["nmbRcvd"], k.nmbRcvd);
}

INSTANTIATE_TEST_SUITE_P(Windows, ListRebuiltKeys, ::testing::ValuesIn(ListRebuilds),
                         [](const ::testing::TestParamInfo<ListRebuild>& info) { return std::string(info.param.name); });

// Regression: with the statistics graph clicked, the refresh of the next
// minute (Remembrance Day walks its log each minute) put the logging window
// in front and then gave the keyboard back to the graph, on its tab now
// hidden: the contact typed next went to a window no longer shown and was
// lost. The keys go to the entry once the window that had them is behind.
// The program's clock is moved to just before a minute, so that the
// minute's refresh comes before the frame's own return of the keyboard to
// the entry a few seconds after the click.
TEST_F(ClickKeys, AMinutesRefreshThatHidesTheStatisticsWindowLeavesTheKeysToTheEntry)
{
    // What the program shows of its clock, its windows' tabs and its
    // top-level windows, twice two seconds apart: whether its clock goes on,
    // which window is in front, and whether a box waits.
    auto ClockAndTabs = [this] {
        std::string seen;
        for (int look = 0; look < 2; ++look) {
            if (look)
                std::this_thread::sleep_for(std::chrono::seconds(2));
            seen += look ? " then" : "shown:";
            for (const a11y::Control& c : a11y::ControlsOf(program->pid()))
                if (c.showing && ((c.role == "page tab" && c.selected) || c.role == "dialog" || c.role == "alert" ||
                                  c.role == "frame" ||
                                  (c.role == "label" && c.name.size() == 8 && c.name[2] == ':' && c.name[5] == ':')))
                    seen += " [" + c.role + " " + c.name + "]";
        }
        return seen;
    };
    if (access(ShiftedClockLibrary, R_OK) != 0)
        GTEST_SKIP() << "needs libfaketime (scripts/install-deps.sh)";
    const std::string clockFile = dir.path() + "/clock.rc";
    auto shiftClock = [&clockFile](long seconds) {
        testutil::writeFile(clockFile, "+" + std::to_string(seconds) + "\n");
    };
    shiftClock(0);
    StartWithControlsByName(ShiftedClockEnv(clockFile));
    if (HasFatalFailure() || IsSkipped())
        return;
    // A contact of the last three hours: the minute's walk of the log asks
    // for a refresh.
    Type("VK3ABC 59012", 0);
    Key("Return");
    ASSERT_TRUE(WaitLogged(1));
    PressInFrame("Statistics");
    a11y::Control graph;
    ASSERT_TRUE(testutil::waitFor(testutil::PatienceMs, [&] {
        graph = StatisticsGraph(a11y::ControlsOf(program->pid()));
        return graph.w > 0;
    })) << "the statistics window shows no graph";
    // The graph clicked, then the program's clock put at second 59 of a
    // minute: its next tick or the one after is the minute's, well before the
    // frame's own return of the keyboard, whatever the click's delay on a
    // loaded machine.
    ClickAt(graph.centreX(), graph.centreY());
    shiftClock((59 - long(std::time(nullptr)) % 60 + 60) % 60);
    // The graph hidden: no pane shown where it was.
    ASSERT_TRUE(testutil::waitFor(testutil::PatienceMs, [&] {
        for (const a11y::Control& c : a11y::ControlsOf(program->pid()))
            if (c.role == graph.role && c.showing && c.x == graph.x && c.y == graph.y && c.w == graph.w &&
                c.h == graph.h)
                return false;
        return true;
    })) << "the minute's refresh did not put the logging window in front; " << ClockAndTabs();
    Type("VK4XYZ 59013", 0);
    Key("Return");
    EXPECT_TRUE(WaitLogged(2)) << "the contact typed after the refresh is not logged";
    CloseProgram();
    EXPECT_EQ(Stored("VK4XYZ")["nmbRcvd"], "013");
}

}  // namespace
