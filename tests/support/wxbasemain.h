#pragma once
// main() for test programs of window-free code that uses the wxWidgets base
// library (strings, files, dates): starts the base library only, so the
// program needs no display. Include it from exactly one file named main.cpp.
#include <gtest/gtest.h>
#include <wx/init.h>

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    wxInitializer init;
    if (!init.IsOk())
        return 2;
    return RUN_ALL_TESTS();
}
