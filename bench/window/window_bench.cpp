// Window times under a display (run it under xvfb-run): on a 20,000-contact
// Remembrance Day log, the view button's dialog made, filled and shown; the
// statistics window opened and painted (collect and draw); and the rebuild of
// the three child windows that a display refresh after Log QSO runs.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include <wx/app.h>
#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/frame.h>
#include <wx/grid.h>
#include <wx/init.h>

#include "app/appglobals.h"
#include "config/cfgstore.h"
#include "config/confg.h"
#include "contests/vk/rdc.h"
#include "rdlog_support.h"
#include "store/appstate.h"
#include "views/childwins.h"
#include "views/viewdlg.h"

namespace {

using bench::RDBenchFolder;

// A top-level frame over the benchmark log, as the windows' parent.
class WindowSetup {
public:
    explicit WindowSetup(benchmark::State& state)
    {
        ResetProcessState();
        InstallRDModule();
        ok = bench::MakeRDLog(state, dir.path(), state.range(0));
        OpenConfigStore(wxString::FromUTF8((dir.path() + "/Tesk3.ini").c_str()));
        DbPath = wxString::FromUTF8(dir.path().c_str());
        CurCnfgRec.contestIdx = 2;
        ContestIndex = 2;
        ConfigStore->Write("/VLog/rbmode", "All");
        top = new wxFrame(nullptr, wxID_ANY, "bench", wxPoint(0, 0), wxSize(1000, 700));
        top->Show();
        Settle();
    }
    ~WindowSetup()
    {
        top->Destroy();
        Settle();
        CloseConfigStore();
        ResetProcessState();
    }
    static void Settle()
    {
        for (int i = 0; i < 3; ++i) {
            wxTheApp->Yield(true);
            wxTheApp->ProcessPendingEvents();
            wxTheApp->ProcessIdle();
        }
    }
    RDBenchFolder dir;
    wxFrame* top = nullptr;
    bool ok = false;
};

// The view button to the filled list shown: made, laid out, filled, shown
// and painted.
void BM_ViewDialogShown(benchmark::State& state)
{
    WindowSetup s(state);
    if (!s.ok)
        return;
    for (auto _ : state) {
        auto* dlg = new ViewDialog(s.top);
        dlg->DoView();
        dlg->Show();
        dlg->Update();
        benchmark::DoNotOptimize(dlg->grid->GetNumberRows());
        state.PauseTiming();
        dlg->Destroy();
        WindowSetup::Settle();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ViewDialogShown)->Arg(20000)->Unit(benchmark::kMillisecond)->UseRealTime();

// The graph's paint: the canvas's paint handler's drawing (collect and
// draw) on a context of the canvas's size.
int PaintGraph(StatCanvas* canvas)
{
    wxBitmap bmp(canvas->canvasWidth, canvas->canvasHeight);
    wxMemoryDC dc(bmp);
    canvas->OnDraw(dc);
    return canvas->Paints();
}

// The statistics window opened: its panel made and the graph painted
// (collected from the log and drawn).
void BM_StatWindowOpenAndPaint(benchmark::State& state)
{
    WindowSetup s(state);
    if (!s.ok)
        return;
    int paints = 0;
    for (auto _ : state) {
        auto* p = new StatPanel(s.top, wxPoint(0, 0), wxSize(700, 500));
        paints += PaintGraph(p->canvas);
        state.PauseTiming();
        p->Destroy();
        state.ResumeTiming();
    }
    state.counters["paints"] = benchmark::Counter(paints, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_StatWindowOpenAndPaint)->Arg(20000)->Unit(benchmark::kMillisecond)->UseRealTime();

// One repaint of the graph (collect and draw).
void BM_StatRepaint(benchmark::State& state)
{
    WindowSetup s(state);
    if (!s.ok)
        return;
    auto* p = new StatPanel(s.top, wxPoint(0, 0), wxSize(700, 500));
    for (auto _ : state)
        PaintGraph(p->canvas);
    state.counters["paints"] = p->canvas->Paints();
}
BENCHMARK(BM_StatRepaint)->Arg(20000)->Unit(benchmark::kMillisecond)->UseRealTime();

// The three child windows' rebuild after Log QSO, as the display refresh
// runs it: the whole-log list, the worked list and the statistics layout
// rebuilt, then the toolkit paints what is shown (the tabs show one window;
// here the whole-log window, the other two hidden as inactive tabs are) and
// deletes the replaced grids. range(1): 0 all three; 1, 2, 3 the whole-log,
// worked or statistics window alone, shown.
void BM_ChildWindowsRebuild(benchmark::State& state)
{
    WindowSetup s(state);
    if (!s.ok)
        return;
    const int which = int(state.range(1));
    auto* vlog = new VLogPanel(s.top, wxPoint(0, 0), wxSize(700, 500));
    auto* wrkd = new WrkdPanel(s.top, wxPoint(0, 0), wxSize(700, 500));
    auto* stat = new StatPanel(s.top, wxPoint(0, 0), wxSize(700, 500));
    vlog->Show(which <= 1);
    wrkd->Show(which == 2);
    stat->Show(which == 3);
    WindowSetup::Settle();
    for (auto _ : state) {
        if (which == 0 || which == 1)
            vlog->DoVLog(1, "bench");
        if (which == 0 || which == 2)
            wrkd->DoList(0, "bench");
        if (which == 0 || which == 3)
            stat->DoStat("bench");
        if (which == 3)
            PaintGraph(stat->canvas);   // shown: its paint handler draws the new canvas
        WindowSetup::Settle();   // paints what is shown, deletes the replaced grids
    }
    state.counters["rows"] = vlog->grid->GetNumberRows();
    state.counters["graphPaints"] = benchmark::Counter(stat->canvas->Paints(), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_ChildWindowsRebuild)
    ->Args({20000, 0})
    ->Args({20000, 1})
    ->Args({20000, 2})
    ->Args({20000, 3})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (!std::getenv("DISPLAY")) {
        std::fprintf(stderr, "the window benchmarks need a display (run under xvfb-run)\n");
        return 2;
    }
    wxApp::SetInstance(new wxApp);
    if (!wxEntryStart(argc, argv))
        return 2;
    wxTheApp->CallOnInit();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    wxTheApp->OnExit();
    wxEntryCleanup();
    return 0;
}
