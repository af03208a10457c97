// ALARA and WARO Thelma Souper on a contest-sized log (made by the shared log
// maker): the ALARA save with its pass over the log, the manual mode's
// look-up of the contact to follow, the two logging grids
// with no call typed and with a call typed, and the two whole-log passes over
// a log they leave unchanged.
#include <benchmark/benchmark.h>

#include <string>

#include "contests/zl/al_grid.h"
#include "contests/zl/al_rules.h"
#include "contests/zl/wa_grid.h"
#include "contests/zl/wa_rules.h"
#include "rdlog_support.h"
#include "store/logdb.h"

namespace {

// An ALARA setup: one or two band ranges and the entrant's category.
StationSetup ALSetupFor(bool rangeMode, const wxString& catgName)
{
    StationSetup s;
    s.rangeMode = rangeMode;
    s.catgName = catgName;
    return s;
}

using bench::MakeRDLog;
using bench::RDBenchFolder;

wxString Folder(const RDBenchFolder& dir)
{
    return wxString::FromUTF8(dir.path().c_str());
}

void BM_ALSave(benchmark::State& state)
{
    RDBenchFolder dir;
    if (!MakeRDLog(state, dir.path(), state.range(0)))
        return;
    long n = 0;
    for (auto _ : state) {
        SaveInput in;
        in.entry.call = "VK3Z" + std::to_string(n++ % 1000);
        in.entry.sent = "59";
        in.entry.rcvd = "59012";
        in.entry.name = "M: Mary";
        in.entry.band = " 40 m ";
        in.entry.mode = "SSB";
        in.entry.qsoDate = "20260815";
        in.entry.qsoTime = "23:59:00";
        in.folder = Folder(dir);
        in.setup.catgName = "H F/YL Membe";
        if (SaveAL(in).result != StoreResult::Stored)
            state.SkipWithError("save failed");
    }
}
BENCHMARK(BM_ALSave)->Arg(2000)->Unit(benchmark::kMillisecond);

// The manual date/time mode's look-up of the contact to follow, at its worst:
// a VHF-UHF entrant with two ranges on a log of HF contacts only steps back
// through the whole log to its first contact.
void BM_ALManualTimeContact(benchmark::State& state)
{
    RDBenchFolder dir;
    if (!MakeRDLog(state, dir.path(), state.range(0)))
        return;
    const ALSetup setup = ALSetupFor(true, "VHF/YL Membe");
    OpenLogDB(Folder(dir), "bench");
    for (auto _ : state)
        benchmark::DoNotOptimize(ALPlaceTimeOrderContact(setup));
    CloseLogDB();
}
BENCHMARK(BM_ALManualTimeContact)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond);

void BM_ALGrid(benchmark::State& state)
{
    RDBenchFolder dir;
    if (!MakeRDLog(state, dir.path(), state.range(0)))
        return;
    ALGridInput in;
    in.folder = Folder(dir);
    in.band = " 40 m ";
    in.mode = "SSB";
    in.qsoDate = "20260815";
    in.qsoTime = "12:00:00";
    in.setup.catgName = "H F/YL Membe";
    in.call = state.range(1) ? "VK3AB" : "";
    for (auto _ : state) {
        const ALGridResult r = ComputeALGrid(in);
        benchmark::DoNotOptimize(r.points);
        CloseLogDB();
    }
}
BENCHMARK(BM_ALGrid)->Args({20000, 0})->Args({20000, 1})->Unit(benchmark::kMillisecond);

void BM_WAGrid(benchmark::State& state)
{
    RDBenchFolder dir;
    if (!MakeRDLog(state, dir.path(), state.range(0)))
        return;
    WAGridInput in;
    in.folder = Folder(dir);
    in.mode = "SSB";
    in.qsoDate = "20260815";
    in.qsoTime = "12:00:00";
    in.ownInZL = true;
    in.call = state.range(1) ? "VK3AB" : "";
    for (auto _ : state) {
        const WAGridResult r = ComputeWAGrid(in);
        benchmark::DoNotOptimize(r.points);
        CloseLogDB();
    }
}
BENCHMARK(BM_WAGrid)->Args({20000, 0})->Args({20000, 1})->Unit(benchmark::kMillisecond);

// range(1): 0 ALARA, 1 WARO. Scored once first: the timed passes write nothing.
void BM_YLRescore(benchmark::State& state)
{
    RDBenchFolder dir;
    if (!MakeRDLog(state, dir.path(), state.range(0)))
        return;
    const ALSetup setup = ALSetupFor(false, "H F/YL Membe");
    const auto pass = [&] {
        OpenLogDB(Folder(dir), "bench");
        if (state.range(1))
            ScanWAROLog(true);
        else
            ScanALARALog(setup);
        CloseLogDB();
    };
    pass();
    for (auto _ : state)
        pass();
}
BENCHMARK(BM_YLRescore)->Args({20000, 0})->Args({20000, 1})->Unit(benchmark::kMillisecond);

}  // namespace
