#include <gtest/gtest.h>
#include <wx/msgdlg.h>

#include "platform/dbase/dbase.h"
#include "store/msgsink.h"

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
