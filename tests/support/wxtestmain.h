#pragma once
// main() for test programs that use wxWidgets: starts a GUI application when a
// display is there, else only the base library, then runs every test. Each
// test program gets an X server of its own when Xvfb is installed: programs
// that run at the same time would otherwise take the keyboard focus from
// each other's windows and receive each other's typed keys. Include it from
// exactly one file of a test folder named main.cpp.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <unistd.h>

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/init.h>

#include "support/xdisplay.h"

int main(int argc, char** argv)
{
    // The command line as given, before the test framework takes its flags out.
    std::vector<char*> given(argv, argv + argc);
    given.push_back(nullptr);

    ::testing::InitGoogleTest(&argc, argv);
    // Listing the tests needs no display.
    std::unique_ptr<testutil::PrivateDisplay> display;
    if (!::testing::GTEST_FLAG(list_tests))
        display = std::make_unique<testutil::PrivateDisplay>();
    if (display && !display->name().empty())
        setenv("DISPLAY", display->name().c_str(), 1);
    if (std::getenv("DISPLAY")) {
        wxApp::SetInstance(new wxApp);
        if (!wxEntryStart(argc, argv)) {
            // A loaded machine may keep the X server from answering for a
            // moment. A failed start leaves the toolkit unusable in this
            // process, so the program starts itself again, a few times, after
            // a short pause (with a new server of its own).
            const char* tries = std::getenv("TESK_WX_START_TRIES");
            const int done = tries ? std::atoi(tries) : 0;
            std::fprintf(stderr, "wx start-up failed (attempt %d)\n", done + 1);
            if (done < 4) {
                std::this_thread::sleep_for(std::chrono::milliseconds(300));
                setenv("TESK_WX_START_TRIES", std::to_string(done + 1).c_str(), 1);
                display.reset();
                execv("/proc/self/exe", given.data());
            }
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
