// A refused Enter in the built program, in a contest of each family, typed as
// real X keys: the save's reason stays in the status line after the refresh
// that follows it (and after the idle passes of the next seconds), although
// the grid has its own note on the typed station for that line, and nothing
// is stored.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <iterator>
#include <map>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "support/dbfread.h"
#include "support/programcontrols.h"

namespace {

using namespace programrun;

// What a case types: text (xdotool type), or keys (xdotool key) when it
// begins with "+".
using Steps = std::vector<std::string>;

struct RefusedCase {
    const char* name;      // the test's name
    const char* caption;   // the contest in the frame's caption
    ContestCode code;
    const char* ownCall;
    const char* catg;
    const char* band;
    const char* mode;
    std::function<void(CnfgRec&, const std::string& folder)> more;
    Steps steps;           // what is typed before the Enter that saves
    const char* reason;    // the save's message
};

void PrintTo(const RefusedCase& c, std::ostream* os)
{
    *os << c.name;
}

// The sent field emptied, then the rest typed into the received field (an
// Enter there goes on to the name field where the contest keeps its order of
// entry, and the Enter there saves).
const char* const EmptySent = "+F6 End BackSpace BackSpace BackSpace F7";

void FieldDayStation(CnfgRec& rec, const std::string& folder)
{
    SetCnfgText(rec.homeLoctr, "QF22PE");
    rec.stnLocn = 0;
    rec.ownInVK = 1;
    rec.bandRange = 1;
    testutil::writeFile(folder + "/loctrs.txt", "QF22PE\n");
}

void NewZealandStation(CnfgRec& rec, const std::string&)
{
    rec.ownInZL = 1;
    rec.nzBranch = 5;
}

const RefusedCase Cases[] = {
    // The grid warns of a call outside the contest's stations in the line
    // of the sent report's error.
    {"RemembranceDay", "Remembrance Day", ContestCode::RD, "VK5XYZ", "Single Op", " 80 m ", "SSB", nullptr,
     {"G3ABC", EmptySent, "59012"}, "ERR: Invalid Sent Report!"},
    {"QRPDay", "QRP Day", ContestCode::QP, "VK3ABC", "Single-Op/All Modes", " 80 m ", "SSB", nullptr,
     {"VK3ABC", "+F6", "5", "+F7", "012"}, "ERR: Invalid/NO Sent Report!"},
    {"TransTasman", "VK/trans-Tasman", ContestCode::TT, "VK3ABC", " Both Bands ", " 80 m ", "SSB", nullptr,
     {"G3ABC", "+F6", "5", "+F7", "012"}, "ERR: Invalid Sent Report!"},
    // The grid empties the line of the received exchange for a Queensland
    // call with a number received.
    {"JackFiles", "Jack Files Memorial", ContestCode::JF, "VK4XYZ", "Single Op - SSB", " 80 m ", "SSB",
     [](CnfgRec& rec, const std::string& folder) {
         rec.ownInVK4 = 1;
         rec.ownInVK = 1;
         SetCnfgText(rec.actvShire, "BR");
         testutil::writeFile(folder + "/shires.txt", "br\r\ngc\r\n");
     },
     {"VK4ABC", "+space", "5901"}, "ERR: Invalid/NO Rcvd Report/serial no/city code!"},
    {"HarryAngel", "Harry Angel Sprint", ContestCode::HA, "VK3ABC", "Mixed", " 80 m ", "SSB", nullptr,
     {"VK2ABC", "+space", "5901"}, "ERR: Invalid/NO Rcvd Report/serial no/city code!"},
    {"VKShires", "VK Shires", ContestCode::VS, "VK4XYZ", "Single Op", " 80 m ", "SSB",
     [](CnfgRec& rec, const std::string& folder) {
         rec.ownInVK = 1;
         rec.stnLocn = 0;
         testutil::writeFile(folder + "/shires.txt", "GC4\n");
     },
     {"+F7", "59GC4"}, "ERR: No callsign!"},
    // The field days warn of the own call in the line of the sent report.
    {"JohnMoyle", "John Moyle Field Day", ContestCode::JM, "VK3XYZ", "All Band/All Mode", " 40 m ", "CW ",
     FieldDayStation, {"VK3XYZ", EmptySent, "599001", "+Return"}, "ERR: Invalid/NO Sent Report!"},
    {"RossHull", "Ross Hull Mem VHF-UHF", ContestCode::RH, "VK3ZZZ", "Single Op", "  2 m ", "SSB",
     FieldDayStation, {"VK3ZZZ", EmptySent, "59001"}, "ERR: Invalid/NO Sent Report!"},
    {"VHFUHF", "Spr/Sum/Win VHF-UHF", ContestCode::VU, "VK3ZZZ", "Single Op", "  2 m ", "SSB", FieldDayStation,
     {"VK3ZZZ", EmptySent, "59001", "+Return"}, "ERR: Invalid/NO Sent Report!"},
    // The DX contests tell a new prefix in the sent report's line while the
    // call is typed.
    {"WPX", "CQ W/Wide WPX", ContestCode::CX, "VK3TDX", "Single Op All Bands", " 20 m ", "CW ",
     [](CnfgRec& rec, const std::string&) {
         SetCnfgText(rec.contestMode, "CW ");
         SetCnfgText(rec.ownCtry, "Australia");
         SetCnfgText(rec.ownContnt, "Oc");
     },
     {"DL1ZAB", EmptySent, "001"}, "ERR: Invalid/NO Sent Report!"},
    {"ARRLDX", "ARRL Intnl DX", ContestCode::AR, "DL9XX", "Single Op All Bands", " 20 m ", "CW ",
     [](CnfgRec& rec, const std::string&) { rdconfig::SetArrlDxFromGermany(rec); },
     {"W1AW", EmptySent, "MA"}, "ERR: Invalid/NO Sent Report!"},
    {"PolishDX", "Polish DX", ContestCode::SP, "DL1ABC", "All Bands", " 40 m ", "CW ",
     [](CnfgRec& rec, const std::string&) {
         SetCnfgText(rec.ownCtry, "Germany");
         SetCnfgText(rec.ownContnt, "Eu");
         rec.ownInSP = 0;
     },
     {"SP9ABC", "+space", "5"}, "ERR: Invalid Rcvd Report!"},
    // The New Zealand contests warn of the own call in the sent report's
    // line; Jock White names the branch received in the line of the
    // received exchange, whose report the mode does not allow.
    {"NZARTMemorial", "NZART Memorial", ContestCode::ME, "ZL2XYZ", "Open Phone & CW", " 80 m ", "CW ",
     NewZealandStation, {"ZL2XYZ", EmptySent, "599001"}, "ERR: Invalid/NO Sent Report!"},
    {"JockWhite", "Jock White Mem FD", ContestCode::JW, "ZL2XYZ", "Phone / 80m & 40m", " 80 m ", "SSB",
     NewZealandStation, {"ZL1ABC", "+space", "599012/23"}, "ERR: Invalid/NO Rcvd Report!"},
    {"JockWhiteFourDigits", "Jock White Mem FD", ContestCode::JW, "ZL2XYZ", "Phone / 80m & 40m", " 80 m ", "SSB",
     NewZealandStation, {"ZL1ABC", "+space", "5912/23"}, "ERR: Invalid/NO Rcvd Report!"},
    {"JockWhiteCW", "Jock White Mem FD", ContestCode::JW, "ZL2XYZ", "CW / 80m & 40m", " 80 m ", "CW ",
     NewZealandStation, {"ZL1ABC", "+space", "59912/23"}, "ERR: Invalid/NO Rcvd Report!"},
    {"WARO", "WARO Thelma Souper", ContestCode::WA, "ZL2XYZ", "CW/WARO Member", " 80 m ", "CW ",
     NewZealandStation, {"ZL2XYZ", EmptySent, "599013", "+Return", "M: Mary"}, "ERR: Invalid/NO Sent Report!"},
    {"ALARA", "ALARA", ContestCode::AL, "VK3XYZ", "H F/YL Membe", " 40 m ", "CW ", nullptr,
     {"VK3XYZ", EmptySent, "599013", "+Return", "M: Mary"}, "ERR: Invalid/NO Sent Report!"},
};

class RefusedSaveRun : public ProgramWithControls {
protected:
    // Starts the program on the case's contest and types its steps.
    void StartAndType(const RefusedCase& c)
    {
        CnfgRec rec = rdconfig::ForContest(c.code, c.ownCall, c.catg, c.band, c.mode);
        if (c.more)
            c.more(rec, contest);
        ASSERT_TRUE(rdconfig::Write(wxString::FromUTF8(contest.c_str()), rec));
        contestName = c.caption;
        StartWithControlsByName();
        if (HasFatalFailure() || IsSkipped())
            return;
        for (const std::string& step : c.steps) {
            if (step[0] == '+')
                Key(step.substr(1));
            else
                Type(step, 30);
        }
    }
    // Starts the case, presses Enter and waits for its reason.
    void EnterRefused(const RefusedCase& c)
    {
        StartAndType(c);
        if (HasFatalFailure() || IsSkipped())
            return;
        Key("Return");
        ASSERT_TRUE(testutil::waitFor(testutil::PatienceMs, [&] { return Shows(c.reason); })) << Labels();
    }
    static const RefusedCase& JockWhite()
    {
        return *std::find_if(std::begin(Cases), std::end(Cases),
                             [](const RefusedCase& k) { return std::string(k.name) == "JockWhite"; });
    }
    // True when a showing label of the program reads `text` (or, cut to its
    // room, begins as it does).
    bool Shows(const std::string& text)
    {
        for (const a11y::Control& c : a11y::ControlsOf(program->pid())) {
            if (c.role != "label" || !c.showing)
                continue;
            if (c.name == text)
                return true;
            const std::string cut = "\xE2\x80\xA6";   // the ellipsis of a cut text
            if (c.name.size() > cut.size() && c.name.compare(c.name.size() - cut.size(), cut.size(), cut) == 0 &&
                text.compare(0, c.name.size() - cut.size(), c.name, 0, c.name.size() - cut.size()) == 0)
                return true;
        }
        return false;
    }
    std::string Labels()
    {
        std::string all;
        for (const a11y::Control& c : a11y::ControlsOf(program->pid()))
            if (c.role == "label" && c.showing && !c.name.empty())
                all += " [" + c.name + "]";
        return all;
    }
    std::vector<std::map<std::string, std::string>> Log() const
    {
        const std::string log = LogPath();
        return log.empty() ? std::vector<std::map<std::string, std::string>>() : dbfread::ReadWithDbfread(log);
    }
};

class RefusedSave : public RefusedSaveRun, public ::testing::WithParamInterface<RefusedCase> {};

// Regression: the save refused the entry and said why in a status line, and
// the refresh that follows every Enter wrote the grid's own note on the typed
// station over it (Jock White's branch name, Jack Files' emptied line, the
// field days' and New Zealand contests' own-call warning): the operator saw
// no reason why Enter logged nothing.
TEST_P(RefusedSave, TheReasonStaysAfterTheRefresh)
{
    const RefusedCase& c = GetParam();
    StartAndType(c);
    if (HasFatalFailure() || IsSkipped())
        return;
    Key("Return");
    EXPECT_TRUE(testutil::waitFor(testutil::PatienceMs, [&] { return Shows(c.reason); }))
        << "\"" << c.reason << "\" is not shown; the labels:" << Labels();
    // The idle passes and the clock's refreshes of the next seconds leave it.
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    EXPECT_TRUE(Shows(c.reason)) << "\"" << c.reason << "\" went; the labels:" << Labels();
    CloseProgram();

    EXPECT_EQ(Log().size(), 0u) << "a refused contact was stored";
}

INSTANTIATE_TEST_SUITE_P(EveryFamily, RefusedSave, ::testing::ValuesIn(Cases),
                         [](const ::testing::TestParamInfo<RefusedCase>& info) { return std::string(info.param.name); });

// The reason goes once the operator types in its field: the received report
// mended, the branch's name takes the line, and the next Enter logs.
TEST_F(RefusedSaveRun, JockWhitesReasonGivesWayToTheMendedReport)
{
    const RefusedCase& c = JockWhite();
    EnterRefused(c);
    if (HasFatalFailure() || IsSkipped())
        return;
    // The focus is in the received field: "599012/23" becomes "59012/23".
    Key("Home Right Right Delete");
    EXPECT_TRUE(testutil::waitFor(testutil::PatienceMs, [&] { return Shows("Branch: Marton") && !Shows(c.reason); }))
        << Labels();
    Key("Return");
    ASSERT_TRUE(testutil::waitFor(testutil::PatienceMs, [&] { return Log().size() == 1; }));
    CloseProgram();
    const auto log = Log();
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].at("callSign"), "ZL1ABC");
    EXPECT_EQ(log[0].at("rptRcvd"), "59");
    EXPECT_EQ(log[0].at("nmbRcvd"), "012/23");
}

}  // namespace

namespace {

// What the operator does after a refused Enter that makes the entry another.
struct MovedOnCase {
    const char* name;
    enum class Move { NewCall, OtherBand, OtherMode } move;
};

void PrintTo(const MovedOnCase& c, std::ostream* os)
{
    *os << c.name;
}

class RefusedSaveMovedOn : public RefusedSaveRun, public ::testing::WithParamInterface<MovedOnCase> {
protected:
    // Jock White in a section that offers both modes, on 80 m in SSB: the
    // same received report is refused in SSB and right in CW.
    static RefusedCase JockWhiteBothModes()
    {
        RefusedCase c = JockWhite();
        c.catg = "Northern Region";
        c.more = [](CnfgRec& rec, const std::string& folder) {
            NewZealandStation(rec, folder);
            SetModeByBand(rec, 0, 1);
        };
        return c;
    }
};

// Regression: the reason stayed when the entry became another one: a new
// call typed let go of the call's line only, so Jock White's received
// report's reason went on covering the grid's note on the new station; a
// click on another band or mode let go of neither, and a reason that no
// longer held stayed. Both lines go back to the refresh.
TEST_P(RefusedSaveMovedOn, TheRefreshTellsOfTheNewEntry)
{
    using Move = MovedOnCase::Move;
    const Move move = GetParam().move;
    const RefusedCase c = move == Move::OtherMode ? JockWhiteBothModes() : JockWhite();
    EnterRefused(c);
    if (HasFatalFailure() || IsSkipped())
        return;
    if (move == Move::NewCall) {
        Key("F5");
        Key("End");
        Key("BackSpace");
        Type("D", 30);
    } else {
        const char* item = move == Move::OtherBand ? " 40 m " : "CW ";
        const a11y::Control other = Find("radio button", item);
        ASSERT_GT(other.w, 0) << "no \"" << item << "\" item";
        ClickAt(other.centreX(), other.centreY());
    }
    EXPECT_TRUE(testutil::waitFor(testutil::PatienceMs, [&] { return Shows("Branch: Marton") && !Shows(c.reason); }))
        << Labels();
    CloseProgram();
    EXPECT_EQ(Log().size(), 0u);
}

INSTANTIATE_TEST_SUITE_P(JockWhite, RefusedSaveMovedOn,
                         ::testing::Values(MovedOnCase{"NewCall", MovedOnCase::Move::NewCall},
                                           MovedOnCase{"OtherBand", MovedOnCase::Move::OtherBand},
                                           MovedOnCase{"OtherMode", MovedOnCase::Move::OtherMode}),
                         [](const ::testing::TestParamInfo<MovedOnCase>& info) { return std::string(info.param.name); });

}  // namespace
