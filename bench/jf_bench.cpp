// Jack Files on contest-sized logs: the save with its state-and-shire pass
// from the hour, the whole-log pass (after an edit or an import), and the grid
// refresh with and without a typed call. The log is scored once before timing,
// as every save leaves it.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "rdlog_support.h"
#include "contests/vk/jf_grid.h"
#include "contests/vk/jf_rules.h"
#include "store/globls.h"
#include "store/logdb.h"

namespace {

using bench::RDBenchFolder;

const char* const kShires[] = {"BR", "GC", "IP", "AU", "BN", "CT", "MK", "TV"};

JFScanSetup Setup(const wxString& folder)
{
    JFScanSetup s;
    s.ownCall = "VK4XYZ";
    s.ownInVK4 = true;
    s.actvShire = "BR";
    s.folder = folder;
    return s;
}

// `contacts` contacts from 08:00 to 13:59 UTC on " 80 m " made by an own VK4
// station in BR: a tenth as many stations, each worked ten times; the VK4
// stations give a shire. Scored once by the pass over the whole log.
bool MakeJFLog(benchmark::State& state, const std::string& folder, long contacts)
{
    bench::FailureWatch failures;
    CloseLogDB();
    LogDbFolder.clear();
    const wxString dir = wxString::FromUTF8(folder.c_str());
    OpenLogDB(dir, "bench");
    bool ok = LogTable != nullptr;
    for (long i = 0; ok && i < contacts; ++i) {
        const long second = 8 * 3600 + i * (6 * 3600) / contacts;
        char time[24], call[24], rcvd[16], sent[16];
        std::snprintf(time, sizeof time, "%02ld:%02ld:%02ld ", second / 3600, second / 60 % 60, second % 60);
        const long station = i % (contacts / 10);
        std::snprintf(call, sizeof call, "VK%ldA%04ld", 1 + station % 8, station);
        std::snprintf(rcvd, sizeof rcvd, "%03ld%s", i % 1000, station % 8 == 3 ? kShires[i % 8] : "");
        std::snprintf(sent, sizeof sent, "%03ldBR", i % 1000);
        ok = d4appendStart(LogTable) == r4success;
        d4blank(LogTable);
        FldZDate.assign("20260613");
        FldZTime.assign(time);
        FldMode.assign("SSB");
        FldBand.assign(" 80 m ");
        FldIBand.assign("     4");
        FldCallSign.assign(call);
        FldBaseSign.assign(call);
        FldRptSent.assign("59");
        FldNmbSent.assign(sent);
        FldRptRcvd.assign("59");
        FldNmbRcvd.assign(rcvd);
        FldContnt.assign("VK4");
        FldSeq.assignLong(1000000 + i);
        ok = d4append(LogTable) == r4success && ok;
    }
    if (LogTable)
        ok = CopyLogToBackup(dir) && ok;
    OpenLogDB(dir, "bench");
    ScanStateMults pass(Setup(dir), 0);
    (void)pass;
    CloseLogDB();
    if (!ok && !failures.stop(state))
        state.SkipWithError("the benchmark log cannot be made");
    return ok && !failures.stop(state);
}

// The save of one contact at 13:30 with the pass from hour 13.
void BM_JFSaveWithPass(benchmark::State& state)
{
    RDBenchFolder dir;
    const wxString folder = wxString::FromUTF8(dir.path().c_str());
    if (!MakeJFLog(state, dir.path(), state.range(0)))
        return;
    bench::FailureWatch failures;
    long n = 0;
    for (auto _ : state) {
        SaveInput in;
        in.entry.call = wxString::Format("VK3Z%ld", n++ % 1000);
        in.entry.sent = "59";
        in.entry.rcvd = "59012";
        in.entry.band = " 80 m ";
        in.entry.mode = "SSB";
        in.entry.qsoDate = "20260613";
        in.entry.qsoTime = "13:59:59";
        in.folder = folder;
        in.setup.ownCall = "VK4XYZ";
        in.setup.actvShire = "BR";
        in.setup.ownInVK4 = true;
        in.setup.clockHour = 13;
        if (!SaveJF(in).Stored())
            state.SkipWithError("save failed");
        CloseLogDB();
    }
    failures.stop(state);
}
BENCHMARK(BM_JFSaveWithPass)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond);

// The pass over the whole log (hour 0) on a scored log: nothing written but
// "stmlts.txt".
void BM_JFWholeLogPass(benchmark::State& state)
{
    RDBenchFolder dir;
    const wxString folder = wxString::FromUTF8(dir.path().c_str());
    if (!MakeJFLog(state, dir.path(), state.range(0)))
        return;
    OpenLogDB(folder, "bench");
    for (auto _ : state) {
        ScanStateMults pass(Setup(folder), 0);
        benchmark::DoNotOptimize(pass.Changed().size());
    }
    CloseLogDB();
}
BENCHMARK(BM_JFWholeLogPass)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond);

// The pass a start runs (the Clear's, from hour 13) on a scored log the
// program left at a clean close: nothing kept from an earlier run, so the
// whole log is read; nothing written but "stmlts.txt".
void BM_JFPassAtStart(benchmark::State& state)
{
    RDBenchFolder dir;
    const wxString folder = wxString::FromUTF8(dir.path().c_str());
    if (!MakeJFLog(state, dir.path(), state.range(0)))
        return;
    for (auto _ : state) {
        JFForgetKeptPass();
        OpenLogDB(folder, "bench");
        ScanStateMults pass(Setup(folder), 13);
        state.counters["changed"] = double(pass.Changed().size());
        CloseLogDB();
    }
}
BENCHMARK(BM_JFPassAtStart)->Arg(200)->Arg(100000)->Unit(benchmark::kMillisecond);

// The grid refresh: without a typed call the whole log for the totals; with
// one the typed station's run of the index.
void BM_JFGrid(benchmark::State& state)
{
    RDBenchFolder dir;
    if (!MakeJFLog(state, dir.path(), state.range(0)))
        return;
    JFGridInput in;
    in.folder = wxString::FromUTF8(dir.path().c_str());
    in.qsoTime = "13:30:00";
    in.ownCall = "VK4XYZ";
    in.ownInVK4 = true;
    in.actvShire = "BR";
    in.call = state.range(1) ? "VK4A0003" : "";
    in.rcvd = state.range(1) ? "012GC" : "";
    for (auto _ : state) {
        const JFGridResult r = ComputeJFGrid(in);
        benchmark::DoNotOptimize(r.shown.rows.size());
    }
    CloseLogDB();
}
BENCHMARK(BM_JFGrid)->Args({2000, 0})->Args({2000, 1})->Args({20000, 0})->Args({20000, 1})
    ->Unit(benchmark::kMillisecond);

}  // namespace
