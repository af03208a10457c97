// NZART Memorial and Jock White on a contest-sized log (made by the shared log
// maker): the save from Enter to the contact in the log and the mirror, one
// computation of the logging grid with no call typed and with a call typed,
// the whole-log rescoring of a log already scored (the timed passes write
// nothing), and the shared hourly statistics.
#include <benchmark/benchmark.h>

#include <string>

#include "contests/zl/jw_grid.h"
#include "contests/zl/jw_rules.h"
#include "contests/zl/me_grid.h"
#include "contests/zl/me_rules.h"
#include "contests/zl/wa_stats.h"
#include "rdlog_support.h"
#include "store/logdb.h"
#include "store/msgsink.h"

namespace {

using bench::MakeRDLog;
using bench::RDBenchFolder;

EntryValues Typed(const std::string& call)
{
    EntryValues e;
    e.call = call;
    e.sent = "599";
    // The Jock White save sends this exchange as it stands. The Memorial save replaces it with
    // 599012, without the part after the slash.
    e.rcvd = "599012/23";
    e.band = " 80 m ";
    e.mode = "CW ";
    e.qsoDate = "20260815";
    e.qsoTime = "23:59:00";
    return e;
}

// Every round builds a fresh entry and saves it, so filling in the input is timed along with the
// save. Stored contacts stay in the log, so later rounds work on a log somewhat longer than the
// 20,000 contacts it began with.
void BM_MESave(benchmark::State& state)
{
    RDBenchFolder dir;
    // MakeRDLog has already marked the run as failed when it returns false, so a bare return is
    // enough. The folder is still removed, by its destructor.
    if (!MakeRDLog(state, dir.path(), state.range(0)))
        return;
    long n = 0;
    for (auto _ : state) {
        SaveInput in;
        // The counter wraps at 1,000: round 0 saves ZL3Z0, round 999 saves ZL3Z999 and round 1000
        // saves ZL3Z0 again, so a longer run also saves calls it has already logged.
        in.entry = Typed("ZL3Z" + std::to_string(n++ % 1000));
        in.entry.rcvd = "599012";
        in.folder = wxString::FromUTF8(dir.path().c_str());
        // A save that stores nothing could pass for a quick one, so any other result marks the run
        // as failed.
        if (SaveME(in).result != StoreResult::Stored)
            state.SkipWithError("save failed");
    }
}
BENCHMARK(BM_MESave)->Arg(20000)->Unit(benchmark::kMillisecond);

void BM_JWSave(benchmark::State& state)
{
    RDBenchFolder dir;
    if (!MakeRDLog(state, dir.path(), state.range(0)))
        return;
    long n = 0;
    for (auto _ : state) {
        SaveInput in;
        in.entry = Typed("ZL3Z" + std::to_string(n++ % 1000));
        in.folder = wxString::FromUTF8(dir.path().c_str());
        if (SaveJW(in).result != StoreResult::Stored)
            state.SkipWithError("save failed");
    }
}
BENCHMARK(BM_JWSave)->Arg(20000)->Unit(benchmark::kMillisecond);

void BM_MEGrid(benchmark::State& state)
{
    RDBenchFolder dir;
    if (!MakeRDLog(state, dir.path(), state.range(0)))
        return;
    MEGridInput in;
    in.folder = wxString::FromUTF8(dir.path().c_str());
    in.band = " 80 m ";
    in.mode = "CW ";
    in.qsoDate = "20260815";
    in.qsoTime = "12:00:00";
    // The second argument picks the case: {20000, 0} computes the grid with no call, {20000, 1}
    // with VK3AB typed.
    in.call = state.range(1) ? "VK3AB" : "";
    for (auto _ : state)
        benchmark::DoNotOptimize(ComputeMEGrid(in).points);
}
BENCHMARK(BM_MEGrid)->Args({20000, 0})->Args({20000, 1})->Unit(benchmark::kMillisecond);

// Uses the same band, mode, time and calls as BM_MEGrid. Change both together, or the two figures
// can no longer be compared.
void BM_JWGrid(benchmark::State& state)
{
    RDBenchFolder dir;
    if (!MakeRDLog(state, dir.path(), state.range(0)))
        return;
    JWGridInput in;
    in.folder = wxString::FromUTF8(dir.path().c_str());
    in.band = " 80 m ";
    in.mode = "CW ";
    in.qsoDate = "20260815";
    in.qsoTime = "12:00:00";
    in.call = state.range(1) ? "VK3AB" : "";
    for (auto _ : state)
        benchmark::DoNotOptimize(ComputeJWGrid(in).points);
}
BENCHMARK(BM_JWGrid)->Args({20000, 0})->Args({20000, 1})->Unit(benchmark::kMillisecond);

void BM_MERescore(benchmark::State& state)
{
    RDBenchFolder dir;
    if (!MakeRDLog(state, dir.path(), state.range(0)))
        return;
    const wxString folder = wxString::FromUTF8(dir.path().c_str());
    MESetup setup;
    // This untimed pass writes the marks and points for this contest. Without it the first timed
    // round would also pay for that writing.
    OpenLogDB(folder, "bench");
    MERescoreOpenLog(setup);
    CloseLogDB();
    for (auto _ : state) {
        // Opening and closing the log lie inside the timed round, so the figure covers more than
        // the rescoring alone.
        OpenLogDB(folder, "bench");
        MERescoreOpenLog(setup);
        CloseLogDB();
    }
}
BENCHMARK(BM_MERescore)->Arg(20000)->Unit(benchmark::kMillisecond);

void BM_JWRescore(benchmark::State& state)
{
    RDBenchFolder dir;
    if (!MakeRDLog(state, dir.path(), state.range(0)))
        return;
    const wxString folder = wxString::FromUTF8(dir.path().c_str());
    JWSetup setup;
    // Scores the log once under the Jock White rules before timing, with the same setup as the
    // timed rounds, so that those find nothing to change.
    OpenLogDB(folder, "bench");
    JWRescoreOpenLog(setup);
    CloseLogDB();
    for (auto _ : state) {
        OpenLogDB(folder, "bench");
        JWRescoreOpenLog(setup);
        CloseLogDB();
    }
}
BENCHMARK(BM_JWRescore)->Arg(20000)->Unit(benchmark::kMillisecond);

// The hourly statistics the three New Zealand contests share, over the whole
// log in time order.
void BM_ZLHourlyStats(benchmark::State& state)
{
    RDBenchFolder dir;
    if (!MakeRDLog(state, dir.path(), state.range(0)))
        return;
    const wxString folder = wxString::FromUTF8(dir.path().c_str());
    for (auto _ : state) {
        // The collector is given the folder, not an open log, so whatever it does to reach the
        // records is timed too. Using one slot of the result keeps the compiler from dropping the
        // work.
        const RDHourly h = CollectWAHourly(folder, "All", ContestCode::ME);
        benchmark::DoNotOptimize(h.slots[0].nQso);
    }
}
BENCHMARK(BM_ZLHourlyStats)->Arg(20000)->Unit(benchmark::kMillisecond);

}  // namespace
