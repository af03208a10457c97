// The logging grid of a DX contest (CQ WorldWide DX, ARRL International DX
// on the DX side) in the main frame under
// a display (run it under xvfb-run), on logs of 200, 20,000 and 100,000
// contacts spread over the six bands (about a sixth of them on the band
// shown):
//  - the start: the frame made and shown over the log, its first refresh
//    run by the idle pass and the window painted;
//  - Enter on a valid contact: saved, refreshed by the idle pass and the new
//    row painted;
//  - a call typed: the grid's refresh for the typed call and its paint, for
//    a call a few stations begin with and for a first letter thousands do;
//  - a refresh alone (the grid's member and the paint).
#include <benchmark/benchmark.h>

#include "framebench.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <string>

#include <wx/app.h>
#include <wx/grid.h>
#include <wx/init.h>

#include "app/appglobals.h"
#include "app/gtkstyle.h"
#include "app/kit/fonts.h"
#include "app/kit/textwidth.h"
#include "app/kvtextctrl.h"
#include "app/logging.h"
#include "app/tesk.h"
#include "config/cfgstore.h"
#include "config/confg.h"
#include "contests/dx/cq_rules.h"
#include "contests/dx/dx.h"
#include "contests/dx/dx_grid.h"
#include "dxbench_log.h"
#include "store/appstate.h"
#include "store/globls.h"
#include "store/logdb.h"
#include "support/rdconfig.h"

namespace {

const bench::DXBenchEntity Entities[] = {
    {"ZL", "New Zealand", "Oc"}, {"W", "United States", "NA"}, {"JA", "Japan", "As"}, {"DL", "Germany", "Eu"},
    {"G", "England", "Eu"},      {"VE", "Canada", "NA"},       {"LU", "Argentina", "SA"}, {"VK", "Australia", "Oc"},
};

bench::DXBenchPlan PlanOf(ContestCode code)
{
    bench::DXBenchPlan s;
    s.code = code;
    s.entities = Entities;
    s.entityCount = 8;
    s.setup.ownCall = "VK3TDX";
    s.setup.ownCtry = "Australia";
    s.setup.ownContnt = "Oc";
    s.setup.exchNmb = 30;
    s.nmbSent = "30";
    return s;
}

// The clock on the log's second day (the process runs in UTC).
wxDateTime LogsLastMinute()
{
    return wxDateTime(29, wxDateTime::Nov, 2026, 23, 59, 30);
}

using framebench::Settle;

class FrameSetup : public framebench::Frame {
public:
    FrameSetup(benchmark::State& state, ContestCode code)
    {
        ResetProcessState();
        InstallDXModules();
        log = std::make_unique<bench::DXBenchLog>(state.range(0), PlanOf(code));
        OpenConfigStore(log->folder() + "/Tesk3.ini");
        CnfgRec rec = rdconfig::Record("VK3TDX", "Single Op All Bands");
        SetCnfgText(rec.contestName, ContestNames[IndexOf(code)]);
        rec.contestIdx = IndexOf(code);
        SetCnfgText(rec.curBand, " 20 m ");
        SetCnfgText(rec.curMode, "CW ");
        SetCnfgText(rec.contestMode, "CW ");
        SetCnfgText(rec.ownCtry, "Australia");
        SetCnfgText(rec.ownContnt, "Oc");
        rec.exchNmb = 30;
        ok = log->ok() && rdconfig::Write(log->folder(), rec);
        ConfigStore->Write("/Config/dbPath", log->folder());
        ok = ok && LoadCurCnfgRec();
        ClockNow = LogsLastMinute;
        if (!ok)
            state.SkipWithError("the contest folder cannot be set up");
    }
    ~FrameSetup()
    {
        Close();
        CloseLogDB();
        LogDbFolder.clear();
        CloseConfigStore();
        log.reset();
        ResetProcessState();
    }
    std::unique_ptr<bench::DXBenchLog> log;
};

using framebench::Type;

void Start(benchmark::State& state, ContestCode code)
{
    FrameSetup s(state, code);
    framebench::Start(state, s);
}

void AfterSave(benchmark::State& state, ContestCode code)
{
    FrameSetup s(state, code);
    if (!s.ok)
        return;
    s.Open();
    long n = 0;
    for (auto _ : state) {
        state.PauseTiming();
        char call[16];
        std::snprintf(call, sizeof call, "DL%ldQ%c%c", n % 10, char('A' + n / 10 % 26), char('A' + n / 260 % 26));
        ++n;
        Type(s.frame->callEntry, call);
        Type(s.frame->rcvdEntry, "14");
        framebench::TimedSave(state, s, &TeskFrame::rcvdEntry);
    }
    state.counters["cells"] = s.Cells();
}

// A call typed: the refresh with the typed call's cells and its paint; the
// field emptied again between the steps.
void Typed(benchmark::State& state, ContestCode code, const char* call)
{
    FrameSetup s(state, code);
    if (!s.ok)
        return;
    s.Open();
    for (auto _ : state) {
        state.PauseTiming();
        Type(s.frame->callEntry, "");
        Settle();
        state.ResumeTiming();
        Type(s.frame->callEntry, call);
        Settle();
        s.frame->Update();
    }
    state.counters["cells"] = s.Cells();
}
void TypedCall(benchmark::State& state, ContestCode code)
{
    Typed(state, code, "DL1");
}
void TypedLetter(benchmark::State& state, ContestCode code)
{
    Typed(state, code, "D");
}

void Refresh(benchmark::State& state, ContestCode code)
{
    FrameSetup s(state, code);
    framebench::Refresh(state, s);
}

// The logs' sizes, timed in milliseconds of real time.
void Sizes(benchmark::internal::Benchmark* b)
{
    b->Arg(200)->Arg(20000)->Arg(100000)->Unit(benchmark::kMillisecond)->UseRealTime();
}

#define DXGRID_BENCH(family, code)                                  \
    BENCHMARK_CAPTURE(Start, family, code)->Apply(Sizes);           \
    BENCHMARK_CAPTURE(AfterSave, family, code)->Apply(Sizes);       \
    BENCHMARK_CAPTURE(TypedCall, family, code)->Apply(Sizes);       \
    BENCHMARK_CAPTURE(TypedLetter, family, code)->Apply(Sizes);     \
    BENCHMARK_CAPTURE(Refresh, family, code)->Apply(Sizes)
DXGRID_BENCH(CQ, ContestCode::CQ);
DXGRID_BENCH(AR, ContestCode::AR);

// The grid's computation alone (the log walked for the counts and the
// band's rows), as the frame's refresh asks for it.
void BM_DXGridCompute(benchmark::State& state)
{
    FrameSetup s(state, ContestCode::CQ);
    if (!s.ok)
        return;
    DXGridInput in;
    in.folder = s.log->folder();
    in.band = " 20 m ";
    in.mode = "CW ";
    in.setup = s.log->setup;
    in.setup.catgName = "Single Op All Bands";
    in.cellsMade = false;
    size_t rows = 0;
    for (auto _ : state) {
        const DXGridResult r = ComputeDXGrid(CQContest(), in);
        rows = r.shown.size();
        benchmark::DoNotOptimize(r);
    }
    state.counters["cells"] = double(rows);
}
BENCHMARK(BM_DXGridCompute)->Arg(200)->Arg(20000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    return framebench::Main(argc, argv);
}
