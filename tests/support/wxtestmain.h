#pragma once
// main() for test programs that use wxWidgets: starts a GUI application when a
// display is there (the suite runs under Xvfb), else only the base library,
// then runs every test. Include it from exactly one file of a test folder
// named main.cpp.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include <unistd.h>

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/init.h>

int main(int argc, char** argv)
{
    // The command line as given, before the test framework takes its flags out.
    std::vector<char*> given(argv, argv + argc);
    given.push_back(nullptr);

    ::testing::InitGoogleTest(&argc, argv);
    if (std::getenv("DISPLAY")) {
        wxApp::SetInstance(new wxApp);
        if (!wxEntryStart(argc, argv)) {
            // A loaded X server may refuse a connection for a moment when many
            // test programs start at once. A failed start leaves the toolkit
            // unusable in this process, so the program starts itself again,
            // a few times, after a short pause.
            const char* tries = std::getenv("TESK_WX_START_TRIES");
            const int done = tries ? std::atoi(tries) : 0;
            std::fprintf(stderr, "wx start-up failed (attempt %d)\n", done + 1);
            if (done < 4) {
                std::this_thread::sleep_for(std::chrono::milliseconds(300));
                setenv("TESK_WX_START_TRIES", std::to_string(done + 1).c_str(), 1);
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
