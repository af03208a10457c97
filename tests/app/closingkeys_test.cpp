// The keys typed after the key or click that closes the edit dialog (Save,
// Delete, Cancel), in the built program at a fresh start, sent as real X
// keys without waiting: whatever the save asks or refuses on the way, they
// are for the main window's entry, never for the dialog's fields or its
// boxes, and none is lost.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <map>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include <unistd.h>

#include "support/dbfread.h"
#include "support/programcontrols.h"
#include "support/programlog.h"
#include "support/rdconfig.h"

namespace {

using namespace programrun;

using Record = std::map<std::string, std::string>;

class ClosingKeys : public WithContestLog<ProgramWithControls> {
protected:
    // The program started on a clock that can be stopped (libfaketime): the
    // contacts typed while it stands share their second, so that an edit of
    // one of them is out of time order with its neighbour and the save asks
    // the chronological question.
    void StartOnStoppableClock()
    {
        if (access(ShiftedClockLibrary, R_OK) != 0)
            GTEST_SKIP() << "needs libfaketime (scripts/install-deps.sh)";
        RunClock();
        StartWithControlsByName(ShiftedClockEnv(ClockFile()));
    }
    std::string ClockFile() const { return dir.path() + "/clock.rc"; }
    void RunClock() { testutil::writeFile(ClockFile(), "+0\n"); }
    // The program's clock stands at the present second from its next look at
    // the file, which it makes at most a second after the last.
    void StopClock()
    {
        char now[32];
        const std::time_t t = std::time(nullptr);
        std::tm local{};
        localtime_r(&t, &local);
        std::strftime(now, sizeof now, "%Y-%m-%d %H:%M:%S", &local);
        testutil::writeFile(ClockFile(), std::string(now) + "\n");
        std::this_thread::sleep_for(std::chrono::milliseconds(1200));
    }

    // Jock White from a New Zealand station, in phone on 80 m.
    void StartJockWhite()
    {
        CnfgRec rec = rdconfig::ForContest(ContestCode::JW, "ZL2XYZ", "Phone / 80m & 40m", " 80 m ", "SSB");
        rec.ownInZL = 1;
        rec.nzBranch = 5;
        ASSERT_TRUE(rdconfig::Write(wxString::FromUTF8(contest.c_str()), rec));
        contestName = "Jock White Mem FD";
        StartOnStoppableClock();
    }

    // Three contacts typed in one burst in the same second, logged.
    void LogThreeInOneSecond(const std::string& contacts = "VK3AAA 59001\nVK3BBB 59002\nVK3CCC 59003\n")
    {
        StopClock();
        Type(contacts, 12);
        ASSERT_TRUE(WaitLogged(3)) << "the three contacts were not logged";
        RunClock();
    }

    // The edit dialog opened on the logging grid's first row, its received
    // number (one of `numbers`) changed by `keys`; the stored contact it
    // edits.
    Record EditFirstRowsNumber(const std::vector<std::string>& numbers = {"001", "002", "003"},
                               const std::string& keys = "End BackSpace 9")
    {
        const a11y::Control tab = Find("page tab", "Logging Window");
        if (tab.w <= 0)
            return Record();
        ClickAt(tab.x + 40, tab.y + tab.h + 30);
        PressInFrame("Edit  QSO");
        EXPECT_FALSE(WaitForWindow("Edit  QSO").empty()) << "the edit dialog did not open";
        a11y::Control number;
        testutil::waitFor(testutil::PatienceMs, [&] {
            for (const a11y::Control& c : a11y::ControlsOf(program->pid()))
                if (c.role == "text" && c.showing &&
                    std::find(numbers.begin(), numbers.end(), c.text) != numbers.end())
                    number = c;
            return number.w > 0;
        });
        EXPECT_GT(number.w, 0) << "the dialog shows no received number";
        if (number.w <= 0)
            return Record();
        Record edited;
        for (const Record& r : dbfread::ReadWithDbfread(LogPath()))
            if (r.at("nmbRcvd") == number.text)
                edited = r;
        testutil::run("xdotool mousemove " + std::to_string(number.centreX()) + " " +
                      std::to_string(number.centreY()) + " click 1");
        EXPECT_TRUE(testutil::waitFor(testutil::PatienceMs, [&] {
            for (const a11y::Control& c : a11y::ControlsOf(program->pid()))
                if (c.role == "text" && c.showing && c.focused && c.text == number.text)
                    return true;
            return false;
        })) << "the received number did not take the keyboard";
        Key(keys);
        return edited;
    }

    // The save's chronological question in front, with the keyboard; then
    // the operator reads it a while and clicks its Yes.
    void AnswerChronologyYesByClick()
    {
        ASSERT_FALSE(WaitForWindow("Save Verification.").empty())
            << "the save's question is not standing (not asked, or answered by the keys typed); in front: "
            << NameOf(ActiveWindow());
        std::this_thread::sleep_for(std::chrono::milliseconds(2500));
        PressInDialog("Yes");
    }

    // Whether a label the program shows holds `part`.
    bool Shows(const std::string& part) const
    {
        for (const a11y::Control& c : a11y::ControlsOf(program->pid()))
            if (c.role == "label" && c.showing && c.name.find(part) != std::string::npos)
                return true;
        return false;
    }

    std::vector<Record> Log() const { return dbfread::ReadWithDbfread(LogPath()); }
    std::vector<Record> Mirror() const { return dbfread::ReadWithDbfread(MirrorPath()); }

    std::string Entry()
    {
        std::string out;
        for (const std::string& t : EntryTexts())
            out += "\"" + t + "\" ";
        return out;
    }
};

struct TypedOnCase {
    const char* name;
    // The operator's pause between Alt+S and the next contact's first key.
    int gapMs;
};

void PrintTo(const TypedOnCase& c, std::ostream* os)
{
    *os << c.name;
}

class ClosingKeysTypedOn : public ClosingKeys, public ::testing::WithParamInterface<TypedOnCase> {};

// Regression: at a fresh start, the contact typed at once after Alt+S in the
// edit dialog, while the save asked its chronological question (the first
// box of the run), was lost: the question was answered by a click and the
// edit saved, but the keys typed were in no window, the log or its backup.
// Typed a second after Alt+S, at the question standing, the call's letters
// vanished and the Space answered the question's focused Yes unread. The
// keys typed after Save are for the entry: they answer nothing, reach the
// entry in their order once the dialog has gone, and the contact is logged
// whole.
TEST_P(ClosingKeysTypedOn, TheContactTypedOnAfterSaveAtTheFirstQuestionOfARunIsLogged)
{
    StartOnStoppableClock();
    if (HasFatalFailure() || IsSkipped())
        return;
    LogThreeInOneSecond();
    if (HasFatalFailure())
        return;
    const Record edited = EditFirstRowsNumber();
    ASSERT_FALSE(edited.empty());
    std::string keys = "xdotool key alt+s";
    if (GetParam().gapMs > 0)
        keys += " sleep " + std::to_string(GetParam().gapMs / 1000.0);
    testutil::run(keys + " type --delay 12 --args 1 'VK2DDD 59004' key --delay 12 Return");
    AnswerChronologyYesByClick();
    if (HasFatalFailure())
        return;
    EXPECT_TRUE(WaitGone("Edit  QSO")) << "the edit dialog did not close";
    EXPECT_TRUE(testutil::waitFor(testutil::PatienceMs, [this] { return LogContacts() == 4; }))
        << "VK2DDD typed after Save was not logged; the entry holds " << Entry();
    CloseProgram();

    for (const auto& table : {Log(), Mirror()}) {
        ASSERT_EQ(table.size(), 4u);
        size_t found = 0;
        for (const Record& r : table) {
            if (r.at("callSign") == "VK2DDD") {
                ++found;
                EXPECT_EQ(r.at("nmbRcvd"), "004");
            }
            if (r.at("callSign") == edited.at("callSign"))
                EXPECT_EQ(r.at("nmbRcvd"), edited.at("nmbRcvd").substr(0, 2) + "9") << "the edit was not saved";
        }
        EXPECT_EQ(found, 1u) << "VK2DDD is not in the table once";
    }
}

INSTANTIATE_TEST_SUITE_P(AfterSave, ClosingKeysTypedOn,
                         ::testing::Values(TypedOnCase{"AtOnce", 0}, TypedOnCase{"AfterASecond", 1000}),
                         [](const ::testing::TestParamInfo<TypedOnCase>& info) {
                             return std::string(info.param.name);
                         });

// Regression: in Jock White, the keys of the next contact typed at once
// after Alt+S, while the save asked its chronological question and then
// refused the edited branch ("Invalid BRANCH code! Use 00 for Home"), went
// into the edit dialog's received field, which stayed open: the next
// contact was typed into the one being edited and neither was saved. The
// keys wait while the dialog stays, none in its fields, and reach the entry
// in their order when it closes: the contact is logged whole.
TEST_F(ClosingKeys, TheContactTypedOnAfterSaveWaitsWhileTheDialogStaysForARefusal)
{
    StartJockWhite();
    if (HasFatalFailure() || IsSkipped())
        return;
    LogThreeInOneSecond("ZL1AAA 59001/00\nZL1BBB 59002/00\nZL1CCC 59003/00\n");
    if (HasFatalFailure())
        return;
    // The branch taken out of the received number: the save refuses it.
    const Record edited = EditFirstRowsNumber({"001/00", "002/00", "003/00"}, "End BackSpace BackSpace");
    ASSERT_FALSE(edited.empty());
    const std::string left = edited.at("nmbRcvd").substr(0, 4);
    testutil::run("xdotool key alt+s type --delay 12 --args 1 'ZL4KKK 59018/00' key --delay 12 Return");
    AnswerChronologyYesByClick();
    if (HasFatalFailure())
        return;
    const char* const refusal = "Invalid BRANCH code! Use 00 for Home";
    ASSERT_TRUE(testutil::waitFor(testutil::PatienceMs, [&] { return Shows(refusal); }))
        << "the save did not refuse the branch";
    std::this_thread::sleep_for(std::chrono::milliseconds(1000));
    PressInDialog("OK");
    ASSERT_TRUE(testutil::waitFor(testutil::PatienceMs, [&] { return !Shows(refusal); }))
        << "the refusal did not go";
    ASSERT_FALSE(WindowNamed("Edit  QSO").empty()) << "the edit dialog did not stay after the refusal";
    // The dialog's fields as the refusal left them.
    bool numberAsLeft = false;
    EXPECT_TRUE(testutil::waitFor(testutil::PatienceMs, [&] {
        for (const a11y::Control& c : a11y::ControlsOf(program->pid()))
            if (c.role == "text" && c.showing && c.focused)
                numberAsLeft = c.text == left;
        return numberAsLeft;
    })) << "the received field does not hold what was left in it";
    for (const std::string& text : EntryTexts())
        EXPECT_EQ(text.find("ZL4KKK"), std::string::npos) << "a field took the keys typed after Save: " << Entry();
    EXPECT_EQ(LogContacts(), 3u);

    // The operator cancels the edit: the contact typed reaches the entry.
    Key("Escape");
    EXPECT_TRUE(WaitGone("Edit  QSO")) << "the edit dialog did not close";
    EXPECT_TRUE(testutil::waitFor(testutil::PatienceMs, [this] { return LogContacts() == 4; }))
        << "ZL4KKK typed after Save was not logged; the entry holds " << Entry();
    CloseProgram();

    const std::vector<Record> log = Log();
    ASSERT_EQ(log.size(), 4u);
    EXPECT_EQ(log.back().at("callSign"), "ZL4KKK");
    EXPECT_EQ(log.back().at("nmbRcvd"), "018/00");
    for (const Record& r : log)
        if (r.at("callSign") == edited.at("callSign"))
            EXPECT_EQ(r.at("nmbRcvd"), edited.at("nmbRcvd")) << "the cancelled edit changed the contact";
}

}  // namespace
