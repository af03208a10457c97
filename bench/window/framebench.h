// What the in-process grid benchmarks share: settling the event loop, typing
// into an entry field as the toolkit would, and a main that starts the
// toolkit with the program's fonts and style around the benchmarks.
#pragma once

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>

#include <wx/app.h>
#include <wx/init.h>

#include "app/gtkstyle.h"
#include "app/kit/fonts.h"
#include "app/kvtextctrl.h"

namespace framebench {

// Lets the toolkit handle what is pending: events, then idle work.
inline void Settle()
{
    for (int i = 0; i < 3; ++i) {
        wxTheApp->Yield(true);
        wxTheApp->ProcessPendingEvents();
        wxTheApp->ProcessIdle();
    }
}

// Puts text into an entry field and sends the text event a key would.
inline void Type(kvTextCtrl* field, const wxString& text)
{
    field->ChangeValue(text);
    field->SetInsertionPointEnd();
    field->MarkDirty();
    wxCommandEvent ev(wxEVT_TEXT, field->GetId());
    ev.SetEventObject(field);
    field->GetEventHandler()->ProcessEvent(ev);
}

// The benchmarks' main: needs a display (xvfb-run).
inline int Main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (!std::getenv("DISPLAY")) {
        std::fprintf(stderr, "the grid benchmarks need a display (run under xvfb-run)\n");
        return 2;
    }
    setenv("TZ", "UTC", 1);
    tzset();
    wxApp::SetInstance(new wxApp);
    if (!wxEntryStart(argc, argv))
        return 2;
    wxTheApp->CallOnInit();
    CreateGlobalFonts();
    InstallCompactToolkitStyle();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    DestroyGlobalFonts();
    wxTheApp->OnExit();
    wxEntryCleanup();
    return 0;
}

}  // namespace framebench
