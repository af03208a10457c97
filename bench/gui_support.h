#pragma once
// The toolkit for the benchmarks that need windows: started once per process
// on the display named by DISPLAY (run the benchmarks under xvfb-run).
#include <cstdlib>

#include <wx/app.h>
#include <wx/init.h>

namespace bench {

inline bool GuiStarted()
{
    static const bool started = [] {
        if (!std::getenv("DISPLAY"))
            return false;
        static int argc = 1;
        static char name[] = "tesk_bench";
        static char* argv[] = {name, nullptr};
        wxApp::SetInstance(new wxApp);
        if (!wxEntryStart(argc, argv))
            return false;
        wxTheApp->CallOnInit();
        return true;
    }();
    return started;
}

}  // namespace bench
