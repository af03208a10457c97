// The keyboard after a box of the program is answered, in the built program
// with real keys and a slow disk: the keys typed on for the program reach the
// window in front after the box, also when the answer closes the window under
// the box; another application's keys and keyboard are never taken, whatever
// the program is doing after the answer.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <ctime>
#include <memory>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include <unistd.h>

#include "support/dbfread.h"
#include "support/programcontrols.h"
#include "support/programlog.h"
#include "support/rdconfig.h"
#include "support/rdlogmaker.h"

namespace {

using namespace programrun;

class KeysAfterBox : public WithContestLog<ProgramWithControls> {
protected:
    // The program on a disk whose syncs of the contest's files wait while
    // the gate file exists (tests/support/preload/failsync.cpp).
    void StartOnSlowDisk()
    {
        StartWithControlsByName({std::string("LD_PRELOAD=") + TESK_FAILSYNC_LIBRARY, "TESK_SYNCGATE=" + Gate(),
                                 "TESK_SYNCGATE_NAME=" + contest});
    }
    // Polish DX from outside Poland: a Polish station's unknown province
    // asks whether to save the contact anyway ("Save Verification.").
    void StartPolishDxAbroad(const std::vector<std::string>& env = {})
    {
        CnfgRec rec = rdconfig::ForContest(ContestCode::SP, "DL1ABC", "All Bands", " 40 m ", "CW ");
        SetCnfgText(rec.ownCtry, "Germany");
        SetCnfgText(rec.ownContnt, "Eu");
        SetCnfgText(rec.ctrySP, "Poland (Eu)");
        rec.ownInSP = 0;
        ASSERT_TRUE(rdconfig::Write(wxString::FromUTF8(contest.c_str()), rec));
        contestName = "Polish DX";
        StartWithControlsByName(env);
    }
    // Russian DX from outside Russia: an oblast the contest does not know,
    // from a Russian station, asks the same question.
    void StartRussianDxAbroad()
    {
        CnfgRec rec = rdconfig::ForContest(ContestCode::UA, "VK3ABC", "Single Op All Bands", " 20 m ", "CW ");
        SetCnfgText(rec.contestMode, "CW ");
        SetCnfgText(rec.ownCtry, "Australia");
        SetCnfgText(rec.ownContnt, "Oc");
        rec.ownInUA = 0;
        // The Russian entities as the configuration dialog names them.
        SetCnfgText(rec.ctryUA1, "European Russia (Eu)");
        SetCnfgText(rec.ctryUA9, "Asiatic Russia (As)");
        SetCnfgText(rec.ctryUA2, "Kaliningrad (Eu)");
        SetCnfgText(rec.ctryR1FJ, "Franz Josef Land (Eu)");
        SetCnfgText(rec.ctryR1MV, "Malyj Vysotskij (Eu)");
        SetCnfgText(rec.ctryUAAnt, "Russia [Antarctic] (An)");
        ASSERT_TRUE(rdconfig::Write(wxString::FromUTF8(contest.c_str()), rec));
        contestName = "Russian DX";
        StartWithControlsByName();
    }
    // Whether a label the program shows holds `part`.
    bool Shows(const std::string& part) const
    {
        for (const a11y::Control& c : a11y::ControlsOf(program->pid()))
            if (c.role == "label" && c.showing && c.name.find(part) != std::string::npos)
                return true;
        return false;
    }
    bool WaitShown(const std::string& part) const
    {
        return testutil::waitFor(testutil::PatienceMs, [&] { return Shows(part); });
    }
    bool WaitNotShown(const std::string& part) const
    {
        return testutil::waitFor(testutil::PatienceMs, [&] { return !Shows(part); });
    }
    std::string Labels() const
    {
        std::string out;
        for (const a11y::Control& c : a11y::ControlsOf(program->pid()))
            if (c.role == "label" && c.showing)
                out += "\"" + c.name + "\" ";
        return out;
    }
    // The entry's questions as the error line under the fields asks them.
    static constexpr const char* SaveQuestionLine = "Save it anyway? (Enter: Yes, Esc: No)";
    static constexpr const char* RecallQuestionLine = "CLEAR entries? (Esc: Yes, other: No)";
    // The save's question is asked on the entry: the frame keeps the
    // keyboard and no box comes.
    void ExpectAskedOnTheEntry(const char* line)
    {
        ASSERT_TRUE(WaitShown(line)) << "the question is not on the error line; in front: "
                                     << NameOf(ActiveWindow()) << "; the entry holds " << Entry() << "; "
                                     << LogContacts() << " contacts logged; labels: " << Labels();
        const std::string frame = frameWindow();
        EXPECT_EQ(FocusWindow(), frame) << "the keyboard is with \"" << NameOf(FocusWindow()) << "\"";
        EXPECT_TRUE(WindowNamed("Save Verification.").empty()) << "the question came in a box";
        EXPECT_TRUE(WindowNamed("QSO Recall").empty()) << "the question came in a box";
    }
    // Types `keys` (xdotool key names) once the question the test has seen
    // on the entry could be read: the program takes no key typed sooner as
    // its answer.
    static void AnswerOnTheEntry(const std::string& keys)
    {
        std::this_thread::sleep_for(std::chrono::milliseconds(QuestionReadMs));
        Key(keys);
    }
    // Waits until the entry fields hold `texts`; true when they do.
    bool WaitEntry(const std::vector<std::string>& texts)
    {
        return testutil::waitFor(testutil::PatienceMs, [&] { return EntryTexts() == texts; });
    }
    std::string Entry()
    {
        std::string out;
        for (const std::string& t : EntryTexts())
            out += "\"" + t + "\" ";
        return out;
    }
    // Another application: a terminal that writes what is typed in it to
    // the file `typed`; its window, once it is the active one.
    std::string StartTerminal(const std::string& typed)
    {
        others.push_back(std::make_unique<testutil::Child>(std::vector<std::string>{
            "xterm", "-T", "Elsewhere", "-e", "sh", "-c", "cat > '" + typed + "'"}));
        std::string elsewhere;
        EXPECT_TRUE(testutil::waitFor(testutil::PatienceMs, [&elsewhere] {
            elsewhere = WindowNamed("Elsewhere");
            return !elsewhere.empty() && ActiveWindow() == elsewhere;
        })) << "the terminal did not come up";
        return elsewhere;
    }
    std::string Gate() const { return dir.path() + "/syncgate"; }
    void CloseGate() { testutil::writeFile(Gate(), ""); }
    void OpenGate() { unlink(Gate().c_str()); }
    // Waits until the program waits in a sync behind the closed gate.
    bool WaitsInSync()
    {
        const std::string waiting = Gate() + ".waiting";
        return testutil::waitFor(testutil::PatienceMs, [&waiting] { return access(waiting.c_str(), F_OK) == 0; });
    }

    // Thirty contacts logged, one of them chosen in the logging window and
    // edited (Edit QSO), and Alt+D typed there: the "QSO Delete" question,
    // with the keyboard.
    void AskToDelete()
    {
        LogThirtyContacts();
        if (HasFatalFailure())
            return;
        AskToDeleteAnother();
    }
    // The same on the log as it is.
    void AskToDeleteAnother()
    {
        ClickLoggedContact(1);
        PressInFrame("Edit  QSO");
        ASSERT_FALSE(WaitForWindow("Edit  QSO").empty()) << "the edit dialog did not open";
        Key("alt+d");
        ASSERT_TRUE(testutil::waitFor(testutil::PatienceMs, [] {
            const std::string box = WindowNamed("QSO Delete");
            return !box.empty() && FocusWindow() == box;
        })) << "no \"QSO Delete\" question with the keyboard; in front: " << NameOf(ActiveWindow());
    }
};

// Regression: a contact typed at once after the Return that answered "QSO
// Delete" (the edit dialog closes after the deletion) was stored with the
// call's head cut ("ADV" for VK2ADV) or not at all, the more so when the
// deletion's syncs took a while: the keys reached the box or the dialog on
// their way out, or no window in the window manager's gap.
TEST_F(KeysAfterBox, TheContactTypedOnAfterADeletionIsStoredWhole)
{
    StartOnSlowDisk();
    if (HasFatalFailure() || IsSkipped())
        return;
    AskToDelete();
    if (HasFatalFailure())
        return;
    // The answer, and the next contact typed while the deletion waits on the
    // disk, before the edit dialog has closed.
    CloseGate();
    ASSERT_TRUE(AnswerQuestion(WindowNamed("QSO Delete"), "Return")) << "the question lost the keyboard";
    ASSERT_TRUE(WaitsInSync()) << "the deletion did not sync";
    Type("VK2ADV 59123", 12);
    Key("Return");
    OpenGate();
    EXPECT_TRUE(testutil::waitFor(testutil::PatienceMs, [this] { return LogContacts() == 30; }))
        << "the contact typed after the deletion was not logged (" << LogContacts() << " contacts)";
    EXPECT_TRUE(WaitGone("Edit  QSO")) << "the edit dialog did not close";
    CloseProgram();

    const auto log = dbfread::ReadWithDbfread(LogPath());
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.back().at("callSign"), "VK2ADV");
    EXPECT_EQ(log.back().at("nmbRcvd"), "123");
}

struct TypedOnCase {
    const char* name;
    // The operator's pause after the next call, listening for its exchange.
    int pauseMs;
};

void PrintTo(const TypedOnCase& c, std::ostream* os)
{
    *os << c.name;
}

class KeysAfterQuestion : public KeysAfterBox, public ::testing::WithParamInterface<TypedOnCase> {};

// Regression: the Enter that raised "Save Verification." (an unknown
// province) was followed by the next contact typed at once: a box took the
// keyboard, and the keys typed on answered it unread, the more so after a
// pause in them (the Space after the pause said Yes and was taken from the
// contact, which was then not logged). The question is now asked on the
// entry and takes no key: the keys typed on go into the fields as after any
// refused contact and withdraw it, so nothing is stored that the operator
// did not see; Esc then clears the fields for the contact typed again.
TEST_P(KeysAfterQuestion, NothingTypedOnAnswersTheQuestionItsEnterRaised)
{
    StartPolishDxAbroad();
    if (HasFatalFailure() || IsSkipped())
        return;
    testutil::run("xdotool type --delay 12 --args 1 'SP5CCC 599X' key --delay 12 Return "
                  "type --delay 12 --args 1 SP6DDD");
    if (GetParam().pauseMs > 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(GetParam().pauseMs));
    testutil::run("xdotool type --delay 12 --args 1 ' 599K' key --delay 12 Return");
    // Each key went where it was typed: the next call after the refused
    // exchange in the received field that kept the keyboard, the Space on
    // to the call field and the exchange after the call kept there; Enter
    // in the call field goes on to the received field.
    EXPECT_TRUE(WaitEntry({"SP5CCC599K", "599", "599XSP6DDD", ""})) << "the entry holds " << Entry();
    EXPECT_FALSE(Shows(SaveQuestionLine)) << "the keys typed on did not withdraw the question";
    EXPECT_TRUE(WindowNamed("Save Verification.").empty()) << "the question came in a box";
    EXPECT_EQ(LogContacts(), 0u) << "a contact was stored that the operator did not confirm";

    // The operator clears the fields and types the contact again.
    Key("Escape");
    ASSERT_TRUE(WaitEntry({"", "599", "", ""})) << "Esc did not clear the entry; it holds " << Entry();
    Type("SP6DDD 599K", 12);
    Key("Return");
    EXPECT_TRUE(testutil::waitFor(testutil::PatienceMs, [this] { return LogContacts() == 1; }))
        << "the contact typed again was not logged (" << LogContacts() << " contacts)";
    CloseProgram();

    const auto log = dbfread::ReadWithDbfread(LogPath());
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].at("callSign"), "SP6DDD");
    EXPECT_EQ(log[0].at("nmbRcvd"), "K");
}

INSTANTIATE_TEST_SUITE_P(TypedOn, KeysAfterQuestion,
                         ::testing::Values(TypedOnCase{"AtOnce", 0}, TypedOnCase{"AfterAPause", 700}),
                         [](const ::testing::TestParamInfo<TypedOnCase>& info) {
                             return std::string(info.param.name);
                         });

// The entry's save question is answered Yes by a second Enter on the
// unchanged entry once the question could be read; Esc answers No and keeps
// the entry for correction, which the next Enter stores. The question goes
// from the error line and its notice once answered.
TEST_F(KeysAfterBox, TheSaveQuestionIsAnsweredOnTheEntry)
{
    StartPolishDxAbroad();
    if (HasFatalFailure() || IsSkipped())
        return;
    Type("SP5CCC 599X", 12);
    Key("Return");
    ExpectAskedOnTheEntry(SaveQuestionLine);
    if (HasFatalFailure())
        return;
    EXPECT_TRUE(WaitShown("Yes: Enter again.")) << "no notice says what answers the question";
    EXPECT_EQ(LogContacts(), 0u);
    AnswerOnTheEntry("Return");
    EXPECT_TRUE(testutil::waitFor(testutil::PatienceMs, [this] { return LogContacts() == 1; }))
        << "the second Enter did not save the contact";
    EXPECT_TRUE(WaitNotShown("Save it anyway?")) << "the answered question stayed on the screen";

    // No, then the correction.
    Type("SP6DDD 599Y", 12);
    Key("Return");
    ExpectAskedOnTheEntry(SaveQuestionLine);
    if (HasFatalFailure())
        return;
    AnswerOnTheEntry("Escape");
    EXPECT_TRUE(WaitShown("ERR: Unknown Province Code!")) << "No did not say why nothing was stored";
    EXPECT_TRUE(WaitNotShown("Save it anyway?")) << "the question stayed after Esc";
    EXPECT_TRUE(WaitEntry({"SP6DDD", "599", "599Y", ""})) << "Esc did not keep the entry; it holds " << Entry();
    Key("BackSpace");
    Type("K", 12);
    Key("Return");
    EXPECT_TRUE(testutil::waitFor(testutil::PatienceMs, [this] { return LogContacts() == 2; }))
        << "the corrected contact was not logged";
    EXPECT_FALSE(Shows(SaveQuestionLine)) << "the corrected contact was asked about";
    CloseProgram();

    const auto log = dbfread::ReadWithDbfread(LogPath());
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[0].at("callSign"), "SP5CCC");
    EXPECT_EQ(log[0].at("nmbRcvd"), "X");
    EXPECT_EQ(log[1].at("callSign"), "SP6DDD");
    EXPECT_EQ(log[1].at("nmbRcvd"), "K");
}

// Esc while a recalled contact is in the entry asks on the entry whether to
// throw it away: a second Esc on the unchanged entry, once the question could
// be read, clears it (its backup copy goes too); Enter instead keeps it and
// logs it again.
TEST_F(KeysAfterBox, TheRecallQuestionIsAnsweredOnTheEntry)
{
    StartPolishDxAbroad();
    if (HasFatalFailure() || IsSkipped())
        return;
    Type("SP5CCC 599B", 12);
    Key("Return");
    ASSERT_TRUE(testutil::waitFor(testutil::PatienceMs, [this] { return LogContacts() == 1; }));
    for (const char* answer : {"Return", "Escape"}) {
        SCOPED_TRACE(answer);
        Key("F2");
        ASSERT_TRUE(testutil::waitFor(testutil::PatienceMs, [this] { return LogContacts() == 0; }))
            << "Recall Last did not run";
        Key("Escape");
        ExpectAskedOnTheEntry(RecallQuestionLine);
        if (HasFatalFailure())
            return;
        EXPECT_EQ(EntryTexts(), (std::vector<std::string>{"SP5CCC", "599", "599B", ""})) << "the question cleared it";
        AnswerOnTheEntry(answer);
        EXPECT_TRUE(WaitNotShown("CLEAR entries?")) << "the answered question stayed";
    }
    // Return logged the recalled contact again; the second Esc threw it away.
    EXPECT_TRUE(WaitEntry({"", "599", "", ""})) << "the entry holds " << Entry();
    EXPECT_EQ(LogContacts(), 0u);
    EXPECT_EQ(MirrorContacts(), 0u) << "the backup copy of the contact thrown away stayed";
    CloseProgram();
}

// xdotool's commands that press `key` twice, `gapMs` apart.
std::string Twice(const std::string& key, int gapMs)
{
    return "key " + key + " sleep " + std::to_string(gapMs / 1000.0) + " key " + key;
}

// A contest that asks on the entry about an exchange it does not know, and
// such an exchange after a call of its country.
struct UnknownExchangeCase {
    const char* name;
    bool russian;
    const char* callHead;   // the call without its last letter
    const char* typed;      // the exchange typed after the call
    const char* stored;     // the exchange's number as the log keeps it
    const char* refusal;    // the reason shown when the question is answered No
};

void PrintTo(const UnknownExchangeCase& c, std::ostream* os)
{
    *os << c.name;
}

class KeysAtTheEntrysQuestion : public KeysAfterBox, public ::testing::WithParamInterface<UnknownExchangeCase> {};

// Regression: Enter twice on an exchange the contest does not know, typed at
// once (12 ms apart, and up to 300 ms), stored the contact unasked: the
// second Enter said Yes to the question the first one raised, before it
// could be read. That Enter now answers nothing (the bell rings) and the
// question stands for a key typed once it could be read: Esc says No and
// keeps the entry, and an Enter then asks again and, read, saves.
TEST_P(KeysAtTheEntrysQuestion, ADoubleEnterDoesNotSaveTheContactUnasked)
{
    const UnknownExchangeCase& c = GetParam();
    c.russian ? StartRussianDxAbroad() : StartPolishDxAbroad();
    if (HasFatalFailure() || IsSkipped())
        return;
    std::vector<std::string> calls;
    for (const int gapMs : {12, 100, 300}) {
        SCOPED_TRACE(std::to_string(gapMs) + " ms between the Enters");
        const std::string call = c.callHead + std::string(1, char('A' + calls.size()));
        testutil::run("xdotool type --delay 12 --args 1 '" + call + " " + c.typed + "' " + Twice("Return", gapMs));
        ExpectAskedOnTheEntry(SaveQuestionLine);
        if (HasFatalFailure())
            return;
        // The Esc comes after the second Enter: once the question has gone,
        // the second Enter has been read. Esc said No: the entry stays.
        AnswerOnTheEntry("Escape");
        EXPECT_TRUE(WaitNotShown(SaveQuestionLine)) << "Esc did not answer the question";
        EXPECT_TRUE(WaitEntry({call, "599", c.typed, ""}))
            << "the question did not stand after the second Enter; the entry holds " << Entry();
        EXPECT_TRUE(WaitShown(c.refusal)) << "No did not say why nothing was stored; labels: " << Labels();
        EXPECT_EQ(LogContacts(), calls.size()) << "the second Enter saved the contact unasked";
        Key("Return");
        ExpectAskedOnTheEntry(SaveQuestionLine);
        if (HasFatalFailure())
            return;
        AnswerOnTheEntry("Return");
        EXPECT_TRUE(testutil::waitFor(testutil::PatienceMs, [&] { return LogContacts() == calls.size() + 1; }))
            << "the Enter typed once the question could be read did not save " << call;
        calls.push_back(call);
        if (HasFailure())
            break;
    }
    CloseProgram();

    const auto log = dbfread::ReadWithDbfread(LogPath());
    ASSERT_EQ(log.size(), calls.size());
    for (size_t i = 0; i < calls.size(); ++i) {
        EXPECT_EQ(log[i].at("callSign"), calls[i]);
        EXPECT_EQ(log[i].at("nmbRcvd"), c.stored) << calls[i];
    }
}

INSTANTIATE_TEST_SUITE_P(
    UnknownExchange, KeysAtTheEntrysQuestion,
    ::testing::Values(
        UnknownExchangeCase{"PolishDX", false, "SP5BF", "599X", "X", "ERR: Unknown Province Code!"},
        UnknownExchangeCase{"RussianDX", true, "UA3BF", "599QQ", "QQ", "ERR: Unknown Oblast Code!"}),
    [](const ::testing::TestParamInfo<UnknownExchangeCase>& info) { return std::string(info.param.name); });

// Regression: F2, then Esc twice at once (12 ms apart, and up to 300 ms)
// threw the recalled contact away, from the log and from its backup copy in
// TeskBck.DBF: the second Esc said Yes to "CLEAR entries?" before it could
// be read. It answers nothing now; the contact stays in the entry, and is
// logged again by Enter (No to the question) and Enter.
TEST_F(KeysAfterBox, ADoubleEscKeepsTheRecalledContact)
{
    StartPolishDxAbroad();
    if (HasFatalFailure() || IsSkipped())
        return;
    Type("SP5RAE 599B", 12);
    Key("Return");
    ASSERT_TRUE(testutil::waitFor(testutil::PatienceMs, [this] { return LogContacts() == 1; }));
    for (const int gapMs : {12, 100, 300}) {
        SCOPED_TRACE(std::to_string(gapMs) + " ms between the Escs");
        testutil::run("xdotool key F2 key Escape sleep " + std::to_string(gapMs / 1000.0) + " key Escape");
        ExpectAskedOnTheEntry(RecallQuestionLine);
        if (HasFatalFailure())
            return;
        // Enter keeps it (No, the received field takes the keyboard), and
        // Enter there logs it again. The Enters come after the second Esc:
        // once the contact is logged again, that Esc has been read.
        AnswerOnTheEntry("Return Return");
        EXPECT_TRUE(testutil::waitFor(testutil::PatienceMs, [this] { return LogContacts() == 1; }))
            << "the second Esc threw the recalled contact away; the entry holds " << Entry();
        EXPECT_EQ(MirrorContacts(), 1u) << "the backup copy of the recalled contact went";
        if (HasFailure())
            break;
    }
    CloseProgram();

    const auto log = dbfread::ReadWithDbfread(LogPath());
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].at("callSign"), "SP5RAE");
    EXPECT_EQ(log[0].at("nmbRcvd"), "B");
}

// Regression expected of a held key: each of the server's repeats of a key
// held down (after 660 ms, 25 a second) is a press of its own, and the first
// to come once the question could be read said Yes to it. A held Enter on
// an exchange the contest does not know, or a held Esc on a recalled
// contact, asks once and answers nothing.
TEST_F(KeysAfterBox, AHeldKeyNeverAnswersTheEntrysQuestion)
{
    StartPolishDxAbroad();
    if (HasFatalFailure() || IsSkipped())
        return;
    ASSERT_TRUE(testutil::KeysRepeat()) << "the X server does not repeat a held key";
    testutil::run("xdotool type --delay 12 --args 1 'SP5BFA 599X' keydown Return sleep 1.5 keyup Return");
    ExpectAskedOnTheEntry(SaveQuestionLine);
    if (HasFatalFailure())
        return;
    // The Esc comes after the repeats: once the question has gone, they have
    // been read. Esc said No: the entry stays.
    AnswerOnTheEntry("Escape");
    EXPECT_TRUE(WaitNotShown(SaveQuestionLine)) << "Esc did not answer the question";
    EXPECT_TRUE(WaitEntry({"SP5BFA", "599", "599X", ""}))
        << "the question did not stand after the held Enter; the entry holds " << Entry();
    EXPECT_EQ(LogContacts(), 0u) << "the held Enter saved the contact unasked";

    // The province mended, the contact is logged, recalled, and Esc held.
    testutil::run("xdotool key BackSpace type B");
    Key("Return");
    ASSERT_TRUE(testutil::waitFor(testutil::PatienceMs, [this] { return LogContacts() == 1; }))
        << "the mended contact was not logged; the entry holds " << Entry();
    testutil::run("xdotool key F2 keydown Escape sleep 1.5 keyup Escape");
    ExpectAskedOnTheEntry(RecallQuestionLine);
    if (HasFatalFailure())
        return;
    // Kept (No), and logged again.
    AnswerOnTheEntry("Return Return");
    EXPECT_TRUE(testutil::waitFor(testutil::PatienceMs, [this] { return LogContacts() == 1; }))
        << "the held Esc threw the recalled contact away; the entry holds " << Entry();
    EXPECT_EQ(MirrorContacts(), 1u) << "the backup copy of the recalled contact went";
    CloseProgram();

    const auto log = dbfread::ReadWithDbfread(LogPath());
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].at("callSign"), "SP5BFA");
    EXPECT_EQ(log[0].at("nmbRcvd"), "B");
}

// Regression: another application clicked at the moment of the Enter that
// raised "Save Verification." lost its activation and its keys to the
// question, which came up over it. The question takes no window of its own
// now: the application keeps both, and the question waits on the entry.
TEST_F(KeysAfterBox, TheQuestionOfAnEnterLeavesAnotherApplicationActivatedAtOnce)
{
    const std::string typed = dir.path() + "/typed.txt";
    const std::string elsewhere = StartTerminal(typed);
    if (HasFatalFailure())
        return;
    StartPolishDxAbroad();
    if (HasFatalFailure() || IsSkipped())
        return;
    Type("SP5CCC 599X", 12);
    // The Enter, and the terminal activated at once.
    testutil::run("xdotool key Return windowactivate " + elsewhere);
    // The window manager activates the terminal in its own time: the keys
    // for it are typed once it is in front (a question that took the
    // activation back after that would take them).
    EXPECT_TRUE(testutil::waitFor(testutil::PatienceMs, [&elsewhere] { return ActiveWindow() == elsewhere; }))
        << "the terminal was not activated; in front: " << NameOf(ActiveWindow());
    Type("makap", 12);
    Key("Return");
    EXPECT_TRUE(testutil::waitFor(testutil::PatienceMs, [&typed] {
        return testutil::readFile(typed).find("makap\n") != std::string::npos;
    })) << "the terminal did not get the keys typed in it; it has \"" << testutil::readFile(typed)
        << "\"; in front: " << NameOf(ActiveWindow());
    EXPECT_EQ(ActiveWindow(), elsewhere) << "in front: " << NameOf(ActiveWindow());
    EXPECT_TRUE(WindowNamed("Save Verification.").empty()) << "the question came in a box";
    EXPECT_TRUE(WaitShown(SaveQuestionLine)) << "the question is not on the error line";
    EXPECT_EQ(LogContacts(), 0u);
    CloseProgram();
}

// xdotool's commands that press a button (`press`, e.g. "key alt+s"), then,
// `gapMs` later, type a contact and its Return at 12 ms a key, sent in one
// go: the operator types on without waiting for the window to go.
std::string ThenContact(const std::string& press, int gapMs, const std::string& contact)
{
    std::string keys = press;
    if (gapMs > 0)
        keys += " sleep " + std::to_string(gapMs / 1000.0);
    return keys + " type --delay 12 --args 1 '" + contact + "' key --delay 12 Return";
}

// A button of the edit dialog pressed by its key, and how long after it the
// next contact's first key comes.
struct ButtonKeyRound {
    const char* key;
    int gapMs;
};

// Regression: a button pressed by its key (the toolkit showed it pressed for
// a quarter second and clicked it only then) left the dialog the keyboard
// meanwhile: a contact typed at once after Alt+S in the edit dialog was lost,
// went into the edited contact's call field and was saved there, or was
// split between the two. A button pressed by a key acts at once, as a click
// does, and the keys typed after it go on to the window in front.
TEST_F(KeysAfterBox, TheContactTypedOnAfterAnEditDialogsButtonKeyIsStoredWhole)
{
    // Thirty stations worked ten times each over the last day, on the band
    // and mode the entry shows (each edit saved without a question on the
    // order of times): they fill the logging window's first column.
    ASSERT_TRUE(rdlog::MakeRDLogFrom(contest, 300, std::time(nullptr) - 86400, " 80 m ", "SSB"));
    const auto before = dbfread::ReadWithDbfread(LogPath());
    ASSERT_EQ(before.size(), 300u);
    StartWithControlsByName();
    if (HasFatalFailure() || IsSkipped())
        return;
    const std::vector<ButtonKeyRound> rounds = {{"alt+s", 0},   {"alt+s", 50}, {"alt+s", 100},
                                                {"alt+s", 200}, {"alt+c", 0},  {"alt+c", 100}};
    std::vector<std::pair<std::string, std::string>> typed;
    for (size_t i = 0; i < rounds.size(); ++i) {
        const ButtonKeyRound& r = rounds[i];
        const std::string how = std::string(r.key) + " and " + std::to_string(r.gapMs) + " ms";
        const std::string call = std::string("VK2XY") + char('A' + i);
        const std::string serial = std::to_string(123 + i);
        ClickLoggedContact(1);
        PressInFrame("Edit  QSO");
        ASSERT_FALSE(WaitForWindow("Edit  QSO").empty()) << "the edit dialog did not open";
        testutil::run("xdotool " + ThenContact(std::string("key ") + r.key, r.gapMs, call + " 59" + serial));
        typed.emplace_back(call, serial);
        EXPECT_TRUE(WaitGone("Edit  QSO")) << how << ": the edit dialog did not close";
        EXPECT_TRUE(testutil::waitFor(testutil::PatienceMs, [&] { return LogContacts() == before.size() + i + 1; }))
            << how << ": " << call << " typed next was not logged (" << LogContacts() << " contacts)";
        if (HasFailure())
            break;
    }
    CloseProgram();

    const auto log = dbfread::ReadWithDbfread(LogPath());
    ASSERT_EQ(log.size(), before.size() + typed.size());
    for (size_t i = 0; i < before.size(); ++i)
        for (const char* field : {"callSign", "rptRcvd", "nmbRcvd"})
            EXPECT_EQ(log[i].at(field), before[i].at(field))
                << "the edited contact took keys typed after the dialog: " << field << " of " << before[i].at("callSign");
    for (size_t i = 0; i < typed.size(); ++i) {
        EXPECT_EQ(log[before.size() + i].at("callSign"), typed[i].first)
            << "typed " << rounds[i].gapMs << " ms after " << rounds[i].key;
        EXPECT_EQ(log[before.size() + i].at("nmbRcvd"), typed[i].second) << typed[i].first;
    }
}

// Regression: the next contact typed 12 ms after the Return that answered
// "QSO Delete" Yes lost its call's first letter about half the time: the
// box's Yes button, pressed by the Return, took the next key. Four rounds.
TEST_F(KeysAfterBox, TheContactTypedAtOnceAfterTheDeletionsReturnIsStoredWhole)
{
    StartWithControlsByName();
    if (HasFatalFailure() || IsSkipped())
        return;
    LogThirtyContacts();
    if (HasFatalFailure())
        return;
    std::vector<std::string> calls;
    for (int round = 0; round < 4; ++round) {
        AskToDeleteAnother();
        if (HasFatalFailure())
            return;
        calls.push_back(std::string("VK2AD") + char('A' + round));
        ASSERT_TRUE(AnswerQuestion(WindowNamed("QSO Delete"), ThenContact("Return", 0, calls.back() + " 59123")))
            << "the question lost the keyboard";
        EXPECT_TRUE(WaitGone("Edit  QSO")) << "the edit dialog did not close";
        EXPECT_TRUE(testutil::waitFor(testutil::PatienceMs, [this] { return LogContacts() == 30; }))
            << calls.back() << " typed after the deletion was not logged (" << LogContacts() << " contacts)";
        if (HasFailure())
            break;
    }
    CloseProgram();

    const auto log = dbfread::ReadWithDbfread(LogPath());
    ASSERT_GE(log.size(), calls.size());
    for (size_t i = 0; i < calls.size(); ++i) {
        const auto& rec = log[log.size() - calls.size() + i];
        EXPECT_EQ(rec.at("callSign"), calls[i]);
        EXPECT_EQ(rec.at("nmbRcvd"), "123") << calls[i];
    }
}

struct WhileBusyCase {
    const char* name;
    // The program stopped (SIGSTOP) while it waits in the sync.
    bool stopped;
};

void PrintTo(const WhileBusyCase& c, std::ostream* os)
{
    *os << c.name;
}

class KeysElsewhere : public KeysAfterBox, public ::testing::WithParamInterface<WhileBusyCase> {};

// Regression: after an answered box the program held the keyboard with a
// grab until a timer of its main loop saw the next window take it: while the
// program worked on (a slow disk's sync) or was stopped, another client's
// grab was refused, and an application the operator turned to got none of
// the keys typed there (they went to the program's call field). The program
// takes no key that is not typed for it.
TEST_P(KeysElsewhere, AnotherApplicationGetsItsKeysWhileTheProgramWorks)
{
    const std::string typed = dir.path() + "/typed.txt";
    const std::string elsewhere = StartTerminal(typed);
    if (HasFatalFailure())
        return;
    StartPolishDxAbroad({std::string("LD_PRELOAD=") + TESK_FAILSYNC_LIBRARY, "TESK_SYNCGATE=" + Gate(),
                         "TESK_SYNCGATE_NAME=" + contest});
    if (HasFatalFailure() || IsSkipped())
        return;
    Type("SP5CCC 599X", 12);
    Key("Return");
    ExpectAskedOnTheEntry(SaveQuestionLine);
    if (HasFatalFailure())
        return;
    // Answered (save it), the save waits on the disk.
    CloseGate();
    AnswerOnTheEntry("Return");
    ASSERT_TRUE(WaitsInSync()) << "the save did not sync";
    if (GetParam().stopped)
        ASSERT_EQ(kill(program->pid(), SIGSTOP), 0);
    EXPECT_TRUE(testutil::KeyboardFree()) << "the program holds the keyboard while it works after the answer";
    Activate(elsewhere);
    Type("makap", 12);
    Key("Return");
    EXPECT_TRUE(testutil::waitFor(testutil::PatienceMs, [&typed] {
        return testutil::readFile(typed).find("makap\n") != std::string::npos;
    })) << "the terminal did not get the keys typed in it; it has \"" << testutil::readFile(typed) << "\"";
    if (GetParam().stopped)
        ASSERT_EQ(kill(program->pid(), SIGCONT), 0);
    OpenGate();
    EXPECT_TRUE(testutil::waitFor(testutil::PatienceMs, [this] { return LogContacts() == 1; }))
        << "the contact was not saved";
    CloseProgram();
    EXPECT_EQ(LogContacts(), 1u) << "keys typed in the terminal logged a contact";
}

INSTANTIATE_TEST_SUITE_P(AfterTheAnswer, KeysElsewhere,
                         ::testing::Values(WhileBusyCase{"WhileItSyncs", false},
                                           WhileBusyCase{"WhileItIsStopped", true}),
                         [](const ::testing::TestParamInfo<WhileBusyCase>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
