// Remembrance Day on a contest-sized log: the save from Enter to the contact
// in the log and the mirror, and one full computation of the logging grid
// (no call typed: recent cells and the whole-log totals; a call typed: the
// station's run of the index). The log sizes show how each grows.
//
// The save and the totals learn about a log once (the largest Seq, the totals
// of every record); after that a save or a refresh reads only what was
// appended since. The "First" benchmarks measure that once-per-log work by
// switching between two folders; the others the work of every save and every
// refresh. The grid's "cells" counter is the number of contacts on the band in
// the last 180 minutes: these logs are 24 hours long, so it grows with them.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <string>

#include "rdlog_support.h"
#include "contests/vk/rdc_grid.h"
#include "contests/vk/rdc_rules.h"
#include "platform/dbase/dbase.h"
#include "store/globls.h"
#include "store/logdb.h"
#include "store/msgsink.h"

namespace {

using bench::MakeRDLog;
using bench::RDBenchFolder;

// Message boxes of a failure would stop the run; they are counted instead.
struct QuietMessages {
    QuietMessages()
    {
        previous = SetMessageSink([this](const ShownMessage&) {
            ++shown;
            return 0x0004;   // wxOK
        });
    }
    ~QuietMessages() { SetMessageSink(previous); }
    MessageSink previous;
    int shown = 0;
};

RDEntry Entry(const std::string& folder, const char* call)
{
    RDEntry e;
    e.entry.call = call;
    e.entry.sent = "59";
    e.entry.rcvd = "59012";
    e.entry.band = " 40 m ";
    e.entry.mode = "SSB";
    e.entry.qsoDate = "20260815";
    e.entry.qsoTime = "23:59:00";
    e.folder = wxString::FromUTF8(folder.c_str());
    e.setup.ownCall = "VK5XYZ";
    e.setup.exchNmb = 25;
    e.setup.biasMinutes = StandardBiasMinutes(std::time(nullptr));
    return e;
}

// Enter to stored: checks, open, repeat search, Seq, append, flush, mirror.
// One save before the timing starts: the first save in a folder is below.
void BM_RDSave(benchmark::State& state)
{
    RDBenchFolder dir;
    if (!MakeRDLog(state, dir.path(), state.range(0)))
        return;
    QuietMessages quiet;
    long n = 0;
    if (SaveRD(Entry(dir.path(), "VK3ZZZ")).result != StoreResult::Stored)
        state.SkipWithError("save failed");
    for (auto _ : state) {
        const std::string call = "VK3Z" + std::to_string(n++ % 1000);
        const RDSaveVerdict v = SaveRD(Entry(dir.path(), call.c_str()));
        if (v.result != StoreResult::Stored)
            state.SkipWithError("save failed");
    }
    if (quiet.shown)
        state.SkipWithError("a message was shown");
}
BENCHMARK(BM_RDSave)->Arg(2000)->Arg(20000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(100);

// The first save after the log was opened in another folder (as after start-up
// or a change of contest): what the save learns about the log once.
void BM_RDFirstSave(benchmark::State& state)
{
    RDBenchFolder dirA, dirB;
    if (!MakeRDLog(state, dirA.path(), state.range(0)) || !MakeRDLog(state, dirB.path(), state.range(0)))
        return;
    QuietMessages quiet;
    long n = 0;
    for (auto _ : state) {
        const std::string call = "VK3Z" + std::to_string(n % 1000);
        const RDSaveVerdict v = SaveRD(Entry((n++ % 2 ? dirA : dirB).path(), call.c_str()));
        if (v.result != StoreResult::Stored)
            state.SkipWithError("save failed");
    }
    if (quiet.shown)
        state.SkipWithError("a message was shown");
}
BENCHMARK(BM_RDFirstSave)->Arg(2000)->Arg(20000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(20);

RDGridInput NoCallInput(const std::string& folder)
{
    RDGridInput in;
    in.folder = wxString::FromUTF8(folder.c_str());
    in.band = " 40 m ";
    in.mode = "SSB";
    in.qsoDate = "20260815";
    in.qsoTime = "23:59:00";
    return in;
}

// One refresh with no call typed; the previous refresh left the log closed.
void BM_RDGridNoCall(benchmark::State& state)
{
    RDBenchFolder dir;
    if (!MakeRDLog(state, dir.path(), state.range(0)))
        return;
    const RDGridInput in = NoCallInput(dir.path());
    size_t cells = 0;
    for (auto _ : state) {
        const RDGridResult r = ComputeRDGrid(in);
        benchmark::DoNotOptimize(r.contacts);
        cells = r.cells.size();
    }
    state.counters["cells"] = double(cells);
}
BENCHMARK(BM_RDGridNoCall)->Arg(2000)->Arg(20000)->Arg(100000)->Unit(benchmark::kMillisecond);

// The same refresh on a band the log has no contacts on: no cells, only what
// every refresh does (open, seek, totals, close).
void BM_RDGridNoCallEmptyBand(benchmark::State& state)
{
    RDBenchFolder dir;
    if (!MakeRDLog(state, dir.path(), state.range(0)))
        return;
    RDGridInput in = NoCallInput(dir.path());
    in.band = "  2 m ";
    for (auto _ : state) {
        const RDGridResult r = ComputeRDGrid(in);
        benchmark::DoNotOptimize(r.contacts);
        if (!r.cells.empty())
            state.SkipWithError("cells on an empty band");
    }
}
BENCHMARK(BM_RDGridNoCallEmptyBand)->Arg(2000)->Arg(20000)->Arg(100000)->Unit(benchmark::kMillisecond);

// The refresh that follows a save (the save itself is not timed).
void BM_RDGridAfterSave(benchmark::State& state)
{
    RDBenchFolder dir;
    if (!MakeRDLog(state, dir.path(), state.range(0)))
        return;
    const RDGridInput in = NoCallInput(dir.path());
    QuietMessages quiet;
    ComputeRDGrid(in);
    long n = 0;
    size_t cells = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const std::string call = "VK3Z" + std::to_string(n++ % 1000);
        if (SaveRD(Entry(dir.path(), call.c_str())).result != StoreResult::Stored)
            state.SkipWithError("save failed");
        state.ResumeTiming();
        const RDGridResult r = ComputeRDGrid(in);
        benchmark::DoNotOptimize(r.contacts);
        cells = r.cells.size();
    }
    state.counters["cells"] = double(cells);
    if (quiet.shown)
        state.SkipWithError("a message was shown");
}
BENCHMARK(BM_RDGridAfterSave)->Arg(2000)->Arg(20000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(100);

// The first refresh of a log (start-up, another contest): the totals of every
// record are counted.
void BM_RDGridFirstRefresh(benchmark::State& state)
{
    RDBenchFolder dirA, dirB;
    if (!MakeRDLog(state, dirA.path(), state.range(0)) || !MakeRDLog(state, dirB.path(), state.range(0)))
        return;
    const RDGridInput inA = NoCallInput(dirA.path()), inB = NoCallInput(dirB.path());
    long n = 0;
    for (auto _ : state) {
        const RDGridResult r = ComputeRDGrid(n++ % 2 ? inA : inB);
        benchmark::DoNotOptimize(r.contacts);
    }
}
BENCHMARK(BM_RDGridFirstRefresh)->Arg(2000)->Arg(20000)->Arg(100000)->Unit(benchmark::kMillisecond);

// One refresh per keystroke while a call is typed (the log stays open).
void BM_RDGridTypedCall(benchmark::State& state)
{
    RDBenchFolder dir;
    if (!MakeRDLog(state, dir.path(), state.range(0)))
        return;
    RDGridInput in = NoCallInput(dir.path());
    in.call = "VK3A0002";   // ten contacts in either log
    for (auto _ : state) {
        const RDGridResult r = ComputeRDGrid(in);
        benchmark::DoNotOptimize(r.repeat);
    }
    CloseLogDB();
}
BENCHMARK(BM_RDGridTypedCall)->Arg(2000)->Arg(20000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace
