// Keys typed ahead as the display hands them over: a press waiting to be
// read is seen (and left where it is), a release is not.
#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/frame.h>
#include <wx/utils.h>

#include "app/kit/toolkitcall.h"
#include "support/xdisplay.h"

#include <gtk/gtk.h>
#include <gdk/gdkx.h>

namespace {

void Pump()
{
    for (int i = 0; i < 5; ++i) {
        wxMilliSleep(10);
        wxTheApp->Yield(true);
        wxTheApp->ProcessPendingEvents();
    }
}

}  // namespace

TEST(PressWaiting, APressSentToTheProgramIsSeenUntilRead)
{
    if (!wxTheApp || !wxTheApp->IsGUI())
        GTEST_SKIP() << "needs a display";
    auto* frame = new wxFrame(nullptr, wxID_ANY, "keys", wxDefaultPosition, wxSize(300, 200));
    frame->Show();
    Pump();
    GdkWindow* window = gtk_widget_get_window(frame->GetHandle());
    ASSERT_TRUE(window && GDK_IS_X11_WINDOW(window));
    const unsigned long xid = gdk_x11_window_get_xid(window);

    EXPECT_FALSE(PressWaiting());
    ASSERT_TRUE(testutil::SendKeyEvent(xid, false));
    EXPECT_FALSE(PressWaiting()) << "a release is not a key typed ahead";
    Pump();
    ASSERT_TRUE(testutil::SendKeyEvent(xid, true));
    EXPECT_TRUE(PressWaiting());
    EXPECT_TRUE(PressWaiting()) << "looking took the press out of the queue";
    Pump();
    EXPECT_FALSE(PressWaiting()) << "the press was read";
    frame->Destroy();
    Pump();
}
