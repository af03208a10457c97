#pragma once
// main() for test programs that use wxWidgets: starts a GUI application when a
// display is there (the suite runs under Xvfb), else only the base library,
// then runs every test. Include it from exactly one file of a test folder
// named main.cpp.
#include <cstdlib>

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/init.h>

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    if (std::getenv("DISPLAY")) {
        wxApp::SetInstance(new wxApp);
        if (!wxEntryStart(argc, argv))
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
