#pragma once
// main() for test programs that use wxWidgets: starts a GUI application when a
// display is there, else only the base library, then runs every test. Each
// test program gets an X server of its own when Xvfb is installed: programs
// that run at the same time would otherwise take the keyboard focus from
// each other's windows and receive each other's typed keys. Include it from
// exactly one file of a test folder named main.cpp.
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/init.h>
#include <wx/log.h>

#include "support/xdisplay.h"

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    // Listing the tests needs no display.
    std::unique_ptr<testutil::PrivateDisplay> display;
    if (!::testing::GTEST_FLAG(list_tests))
        display = std::make_unique<testutil::PrivateDisplay>();
    if (display && !display->name().empty())
        setenv("DISPLAY", display->name().c_str(), 1);
    if (std::getenv("DISPLAY")) {
        wxApp::SetInstance(new wxApp);
        // The toolkit's reason for a failed start goes to the test's output
        // (the usual log target would keep it for a window never shown). A
        // successful start deletes this target and makes the usual one.
        wxLog::SetActiveTarget(new wxLogStderr);
        if (!wxEntryStart(argc, argv)) {
            std::fprintf(stderr, "wx start-up failed (DISPLAY=%s)\n", std::getenv("DISPLAY"));
            return 2;
        }
        wxTheApp->CallOnInit();
        int rc = RUN_ALL_TESTS();
        wxTheApp->OnExit();
        wxEntryCleanup();
        return rc;
    }
    wxInitializer init;
    if (!init.IsOk())
        return 2;
    return RUN_ALL_TESTS();
}
