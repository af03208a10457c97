#pragma once
// main() for test programs that use wxWidgets: starts a GUI application when a
// display is there (the suite runs under Xvfb), else only the base library,
// then runs every test. Include it from exactly one file of a test folder
// named main.cpp.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/init.h>

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    if (std::getenv("DISPLAY")) {
        // A loaded X server may refuse a connection for a moment when many
        // test programs start at once: try again before giving up, and say so.
        bool started = false;
        for (int attempt = 0; attempt < 5 && !started; ++attempt) {
            wxApp::SetInstance(new wxApp);
            started = wxEntryStart(argc, argv);
            if (!started) {
                std::fprintf(stderr, "wx start-up failed (attempt %d)\n", attempt + 1);
                std::this_thread::sleep_for(std::chrono::milliseconds(300));
            }
        }
        if (!started)
            return 2;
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
