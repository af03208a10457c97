// QRP Day, Harry Angel and the station log on contest-sized logs: the QRP Day
// save with the rescoring of its run, the whole-log pass, and one grid computation of each with and
// without a typed call. The log is the benchmarks' shared log (ten contacts a
// station over 24 hours); it is rescored once for the contest before timing,
// so the timed passes find a scored log, as after every save.
#include <benchmark/benchmark.h>

#include <string>

#include "rdlog_support.h"
#include "contests/vk/hag_grid.h"
#include "contests/vk/hag_rules.h"
#include "contests/vk/qpd_grid.h"
#include "contests/vk/qpd_rules.h"
#include "contests/vk/slog_grid.h"
#include "store/logdb.h"

namespace {

using bench::MakeRDLog;
using bench::RDBenchFolder;

StationSetup Station()
{
    StationSetup s;
    s.ownCall = "VK5XYZ";
    return s;
}

bool ScoredLog(benchmark::State& state, const std::string& folder, bool qrpDay)
{
    if (!MakeRDLog(state, folder, state.range(0)))
        return false;
    OpenLogDB(wxString::FromUTF8(folder.c_str()), "bench");
    if (qrpDay)
        QDRescoreOpenLog(Station());
    else
        HARescoreOpenLog(Station());
    CloseLogDB();
    return true;
}

void BM_QDSaveWithRescoring(benchmark::State& state)
{
    RDBenchFolder dir;
    if (!ScoredLog(state, dir.path(), true))
        return;
    bench::FailureWatch failures;
    long n = 0;
    for (auto _ : state) {
        SaveInput in;
        in.entry.call = "VK3Z" + std::to_string(n++ % 1000);
        in.entry.rcvd = "59012";
        in.entry.band = " 40 m ";
        in.entry.mode = "SSB";
        in.entry.qsoDate = "20260816";
        in.entry.qsoTime = "08:10:00";
        in.folder = wxString::FromUTF8(dir.path().c_str());
        in.setup = Station();
        if (!SaveQD(in).Stored())
            state.SkipWithError("save failed");
    }
    failures.stop(state);
}
BENCHMARK(BM_QDSaveWithRescoring)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond);

// The whole-log pass of QRP Day on a scored log (the pass on the hour, and
// after an edit, a deletion or an import): every record judged again,
// nothing written.
void BM_QDWholeLogPass(benchmark::State& state)
{
    RDBenchFolder dir;
    if (!ScoredLog(state, dir.path(), true))
        return;
    OpenLogDB(wxString::FromUTF8(dir.path().c_str()), "bench");
    for (auto _ : state)
        QDRescoreOpenLog(Station());
    CloseLogDB();
}
BENCHMARK(BM_QDWholeLogPass)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond);

template <class Compute>
void GridBench(benchmark::State& state, bool qrpDay, Compute compute)
{
    RDBenchFolder dir;
    if (!ScoredLog(state, dir.path(), qrpDay))
        return;
    const wxString folder = wxString::FromUTF8(dir.path().c_str());
    for (auto _ : state) {
        benchmark::DoNotOptimize(compute(folder));
        CloseLogDB();   // a typed call leaves the log open for the next keystroke
    }
}

void BM_QDGrid(benchmark::State& state)
{
    GridBench(state, true, [&](const wxString& folder) {
        QDGridInput in;
        in.folder = folder;
        in.band = " 40 m ";
        in.mode = "SSB";
        in.qsoDate = "20260815";
        in.qsoTime = "10:30:00";
        in.clockHour = 10;
        in.ownCall = "VK5XYZ";
        in.call = state.range(1) ? "VK3A0012" : "";
        return ComputeQDGrid(in).shown.rows.size();
    });
}
BENCHMARK(BM_QDGrid)->Args({2000, 0})->Args({2000, 1})->Args({20000, 0})->Args({20000, 1})
    ->Unit(benchmark::kMillisecond);

void BM_HAGrid(benchmark::State& state)
{
    GridBench(state, false, [&](const wxString& folder) {
        HAGridInput in;
        in.folder = folder;
        in.band = " 80 m ";
        in.mode = "CW ";
        in.qsoDate = "20260815";
        in.qsoTime = "10:30:00";
        in.ownCall = "VK5XYZ";
        in.call = state.range(1) ? "VK3A0012" : "";
        return ComputeHAGrid(in).shown.Size();
    });
}
BENCHMARK(BM_HAGrid)->Args({2000, 0})->Args({2000, 1})->Args({20000, 0})->Args({20000, 1})
    ->Unit(benchmark::kMillisecond);

void BM_SLGrid(benchmark::State& state)
{
    GridBench(state, true, [&](const wxString& folder) {
        SLGridInput in;
        in.folder = folder;
        in.band = " 40 m ";
        in.rows = 20;
        in.call = state.range(1) ? "VK3A0012" : "";
        return ComputeSLGrid(in, "SSB").cells.size();
    });
}
BENCHMARK(BM_SLGrid)->Args({2000, 0})->Args({2000, 1})->Args({20000, 0})->Args({20000, 1})
    ->Unit(benchmark::kMillisecond);

}  // namespace
