#include <gtest/gtest.h>
#include <wx/defs.h>

#include "platform/dbase/dbase.h"
#include "store/msgsink.h"

#include <vector>

// Table-library errors reach the user through the same message road as the
// program's own messages, under the library's caption.
TEST(MessageSink, TableErrorsAreShownUnderTheLibraryCaption)
{
    MessageCapture capture;
    InstallTableErrorSink();
    error4(nullptr, e4open, "File does not exist:\n/tmp/x.dbf");
    ASSERT_EQ(capture.shown.size(), 1u);
    EXPECT_EQ(capture.shown[0].caption, "CODEBASE ERROR");
    EXPECT_TRUE(capture.shown[0].text.Contains("File does not exist"));
    EXPECT_TRUE(capture.shown[0].style & wxICON_ERROR);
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
