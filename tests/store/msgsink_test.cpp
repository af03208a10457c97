#include <gtest/gtest.h>
#include <wx/defs.h>

#include "platform/dbase/dbase.h"
#include "store/msgroad.h"
#include "store/msgsink.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <functional>
#include <string>
#include <utility>
#include <vector>

// The table library's reports never reach the operator as a box: the
// program's sink writes each on one line of the standard error, whatever the
// error, and the failing call returns to its caller. Faults guarded against:
// every report came up as a "CODEBASE ERROR" box, answered by the keys typed
// for the entry; a null handle or memory that could not be had ended the
// program, with the log open.
TEST(MessageSink, TableErrorsAreLoggedNeverShownAndEndNothing)
{
    MessageCapture capture;
    InstallTableErrorSink();
    ::testing::internal::CaptureStderr();
    error4(nullptr, e4open, "File does not exist:\n/tmp/x.dbf");
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_TRUE(capture.shown.empty()) << capture.shown[0].text;
    EXPECT_EQ(err, "CODEBASE ERROR: File does not exist: /tmp/x.dbf\n");

    // Each call in a child process of its own: it returns its error, and the
    // child goes on to end as the test says, not as the sink would.
    const std::vector<std::pair<const char*, std::function<int()>>> calls = {
        {"a null table", [] { return d4top(nullptr) == e4parm ? 0 : 1; }},
        {"a null field", [] { return f4long(nullptr) == 0 ? 0 : 1; }},
        {"memory that cannot be had", [] { return error4(nullptr, e4memory, "Out of memory") == e4memory ? 0 : 1; }},
    };
    for (const auto& [what, call] : calls) {
        std::fflush(nullptr);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            const int wrong = call();
            _exit(wrong ? 41 : 42);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status)) << what;
        EXPECT_EQ(WEXITSTATUS(status), 42) << what << ": the program was ended by the table library's report";
    }
    EXPECT_TRUE(capture.shown.empty());
    error4SetSink(nullptr);
}

// With no sink and no window side (a tool, these tests) a message is written
// to the standard error and gets the safe answer; the bell is silent.
TEST(MessageSink, WithoutAPresenterTheMessageGoesToStandardError)
{
    const MessagePresenter presenter = SetMessagePresenter(nullptr);
    const BellPresenter bell = SetBellPresenter(nullptr);
    const MessageSink sink = SetMessageSink(nullptr);
    ::testing::internal::CaptureStderr();
    const int yesNo = ShowMessage("Overwrite?", "Question", wxYES_NO | wxICON_QUESTION);
    const int ok = ShowMessage("Done.", "Note", wxOK);
    RingBell();
    const std::string err = ::testing::internal::GetCapturedStderr();
    SetMessageSink(sink);
    SetBellPresenter(bell);
    SetMessagePresenter(presenter);
    EXPECT_EQ(yesNo, wxNO);
    EXPECT_EQ(ok, wxOK);
    EXPECT_EQ(err, "[Question] Overwrite?\n[Note] Done.\n");
}

// A sink installed by the program (the start-up tests' message log) comes
// before the window side's presenter.
TEST(MessageSink, ASinkComesBeforeThePresenter)
{
    static int presented = 0;
    presented = 0;
    const MessagePresenter previous =
        SetMessagePresenter([](const ShownMessage&, wxWindow*) { return ++presented, wxOK; });
    {
        MessageCapture capture(wxNO);
        EXPECT_EQ(ShowMessage("Keep?", "Question", wxYES_NO), wxNO);
        EXPECT_EQ(capture.shown.size(), 1u);
    }
    EXPECT_EQ(presented, 0);
    EXPECT_EQ(ShowMessage("Shown", "Note", wxOK), wxOK);
    EXPECT_EQ(presented, 1);
    SetMessagePresenter(previous);
}

// Which messages take the keyboard: a message that asks nothing is a notice
// while the operator may be typing into the main window, and a box while a
// dialog waits or before the main window is in use (the start's roads); a
// question is always a box.
TEST(MessageRoad, AMessageThatAsksNothingIsANoticeWhileTheOperatorTypes)
{
    const MessageScene typing{true, false}, dialog{true, true}, starting{false, false}, startDialog{false, true};
    struct Case {
        long style;
        MessageScene scene;
        MessageRoad road;
    };
    const Case cases[] = {
        {wxOK | wxICON_ERROR, typing, MessageRoad::Notice},
        {wxOK | wxICON_WARNING, typing, MessageRoad::Notice},
        {wxOK, typing, MessageRoad::Notice},
        {0, typing, MessageRoad::Notice},
        {wxOK | wxICON_ERROR, dialog, MessageRoad::Box},
        {wxOK | wxICON_ERROR, starting, MessageRoad::Box},
        {wxOK | wxICON_ERROR, startDialog, MessageRoad::Box},
        {wxYES_NO | wxICON_QUESTION, typing, MessageRoad::Box},
        {wxYES_NO | wxNO_DEFAULT, typing, MessageRoad::Box},
        {wxYES_NO | wxCANCEL | wxICON_QUESTION, typing, MessageRoad::Box},
        {wxOK | wxCANCEL, typing, MessageRoad::Box},
        {wxYES_NO, starting, MessageRoad::Box},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MessageRoadFor(c.style, c.scene), c.road)
            << "style " << c.style << ", main window in use " << c.scene.mainWindowInUse << ", dialog "
            << c.scene.dialogWaiting;
}

namespace {

MessageScene SceneNow;
std::vector<std::string> Presented;

}  // namespace

// ShowMessage takes the road the rule gives for what the window side sees
// at that moment: a notice returns OK at once, without the box's presenter.
TEST(MessageRoad, ShowMessageTellsANoticeWhereTheRuleSays)
{
    const MessageSink sink = SetMessageSink(nullptr);
    const MessagePresenter boxes = SetMessagePresenter([](const ShownMessage& m, wxWindow*) {
        Presented.push_back("box " + m.caption.ToStdString());
        return (m.style & wxYES_NO) ? wxYES : wxOK;
    });
    const NoticePresenter notices = SetNoticePresenter(
        [](const ShownMessage& m) { Presented.push_back("notice " + m.caption.ToStdString()); });
    const SceneProbe probe = SetSceneProbe([] { return SceneNow; });
    Presented.clear();

    SceneNow = MessageScene{true, false};
    EXPECT_EQ(ShowMessage("The disk is full.", "Failed", wxOK | wxICON_ERROR), wxOK);
    EXPECT_EQ(ShowMessage("Save anyway?", "Asked", wxYES_NO | wxICON_QUESTION), wxYES);
    SceneNow = MessageScene{true, true};
    EXPECT_EQ(ShowMessage("Not saved.", "InDialog", wxOK | wxICON_ERROR), wxOK);
    SceneNow = MessageScene{false, false};
    EXPECT_EQ(ShowMessage("Cannot start.", "AtStart", wxOK | wxICON_ERROR), wxOK);
    SetSceneProbe(nullptr);
    EXPECT_EQ(ShowMessage("No window side.", "Tool", wxOK), wxOK);

    SetSceneProbe(probe);
    SetNoticePresenter(notices);
    SetMessagePresenter(boxes);
    SetMessageSink(sink);
    EXPECT_EQ(Presented, (std::vector<std::string>{"notice Failed", "box Asked", "box InDialog", "box AtStart",
                                                   "box Tool"}));
}

// The error line's note of a step: the first failure noted while the step
// lives, a step inside another noting for the outer one, nothing kept
// outside a step.
TEST(EntryStepNote, KeepsTheFirstLineNotedDuringTheStep)
{
    NoteForEntry("ERR: before any step");
    {
        EntryStepNote step;
        EXPECT_EQ(step.line(), "");
        NoteForEntry("ERR: QSO not saved - the log cannot be written");
        {
            EntryStepNote inner;
            NoteForEntry("ERR: the backup log cannot be written");
            EXPECT_EQ(inner.line(), "");
        }
        NoteForEntry("ERR: a later failure");
        EXPECT_EQ(step.line(), "ERR: QSO not saved - the log cannot be written");
    }
    EntryStepNote next;
    EXPECT_EQ(next.line(), "");
}
