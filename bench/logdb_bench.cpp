// The log store on contest-sized logs (20,000 and 100,000 contacts): the save
// road (open, append, mirror, close; also at 2,000, with and without durable
// saves), the open of a log not open before, the
// Seq scan, the pack and the rebuild of a lost log from its mirror.
// Run: build/bench/tesk_bench --benchmark_filter='Save|Open|Seq|Pack|Rebuild'
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>

#include "bench_support.h"
#include "platform/dbase/dbase.h"
#include "store/logdb.h"

namespace fs = std::filesystem;

namespace {

std::string BenchRoot()
{
    // Kept in a plain array: the clean-up at exit runs after static strings go.
    static char dir[] = "/tmp/tesk-logdb-bench-XXXXXX";
    static bool made = [] {
        if (!mkdtemp(dir))
            std::abort();
        std::atexit([] {
            std::error_code ec;
            fs::remove_all(dir, ec);
        });
        return true;
    }();
    (void)made;
    return dir;
}

bool AppendContact(long seq)
{
    if (d4appendStart(LogTable) != r4success)
        return false;
    d4blank(LogTable);
    FldZDate.assign("20260101");
    FldZTime.assign("12:34:56 ");
    FldMode.assign("SSB");
    FldBand.assign(" 20 m ");
    FldIBand.assign("    14");
    FldFreq.assignLong(14200);
    FldCallSign.assign("VK" + std::to_string(seq % 10) + "A" + std::to_string(seq % 997));
    FldBaseSign.assign("VK" + std::to_string(seq % 10) + "A" + std::to_string(seq % 997));
    FldCountry.assign("Australia");
    FldPoints.assignLong(2);
    FldSeq.assignLong(seq);
    return d4append(LogTable) == r4success;
}

// A closed log of `contacts` contacts with its mirror, made once per size;
// "" when it cannot be made.
std::string MasterLog(long contacts)
{
    static std::map<long, std::string> made;
    if (made.count(contacts))
        return made[contacts];
    const std::string folder = BenchRoot() + "/master" + std::to_string(contacts);
    if (!fs::create_directory(folder))
        return "";
    LogDbFolder.clear();
    OpenLogDB(folder, "bench");
    bool ok = LogTable != nullptr;
    for (long i = 0; ok && i < contacts; ++i)
        ok = AppendContact(1000000 + i);
    ok = ok && CopyLogToBackup(folder);
    if (ok) {
        OpenLogDB(folder, "bench");
        ok = LogTable && d4recCount(LogTable) == contacts;
    }
    CloseLogDB();
    LogDbFolder.clear();
    if (!ok)
        return "";
    made[contacts] = folder;
    return folder;
}

// The folder of one benchmark at one size: a copy of the master log, made on
// the first run and used by every later run (repetitions), so the saves of
// the earlier runs stay in it. "" after stopping the benchmark when the log
// cannot be made.
std::string LogFolder(benchmark::State& state, const char* name, long contacts)
{
    static std::map<std::string, std::string> made;
    const std::string key = name + std::to_string(contacts);
    if (made.count(key))
        return made[key];
    const std::string master = MasterLog(contacts);
    const std::string folder = BenchRoot() + "/" + key;
    std::error_code ec;
    if (!master.empty())
        fs::copy(master, folder, ec);
    if (master.empty() || ec) {
        state.SkipWithError("the benchmark log cannot be made");
        return "";
    }
    made[key] = folder;
    return folder;
}

// The whole save of a contact: open the log, take a Seq, append, close the log
// and append the contact to the mirror; with durable saves off (0) and on (1,
// the default: log, index and mirror synced before the save returns).
void BM_SaveContact(benchmark::State& state)
{
    bench::FailureWatch failures;
    const bool durable = state.range(1) != 0;
    const std::string dir = LogFolder(state, durable ? "savesync" : "save", state.range(0));
    if (dir.empty())
        return;
    SetLogDurable(durable);
    // The first open of a folder in a run checks it whole; the saves time
    // the opens that follow.
    OpenLogDB(dir, "bench");
    CloseLogDB();
    for (auto _ : state) {
        OpenLogDB(dir, "bench");
        if (!LogTable || !AppendContact(NextSeq()) || !BackupLogRecord(dir, -1)) {
            state.SkipWithError("save failed");
            break;
        }
    }
    CloseLogDB();
    SetLogDurable(true);
    failures.stop(state);
}
BENCHMARK(BM_SaveContact)
    ->ArgsProduct({{2000, 20000, 100000}, {0, 1}})
    ->ArgNames({"contacts", "durable"})
    ->Unit(benchmark::kMicrosecond);

// The save without the mirror: reopen, Seq, append, close.
void BM_OpenAppendClose(benchmark::State& state)
{
    bench::FailureWatch failures;
    const std::string dir = LogFolder(state, "oac", state.range(0));
    if (dir.empty())
        return;
    for (auto _ : state) {
        OpenLogDB(dir, "bench");
        const bool appended = LogTable && AppendContact(NextSeq());
        if (!LogTable || !CloseLogDB() || !appended) {
            state.SkipWithError("open, append or close failed");
            break;
        }
    }
    CloseLogDB();
    failures.stop(state);
}
BENCHMARK(BM_OpenAppendClose)->Arg(20000)->Arg(100000)->Unit(benchmark::kMicrosecond);

// The open of a log that was not the last one opened (start-up, a change of
// contest folder): the work-file and revision checks, the index check and the
// open with the index, then the close. Two folders take turns.
void BM_OpenLogCold(benchmark::State& state)
{
    bench::FailureWatch failures;
    const std::string dirs[2] = {LogFolder(state, "coldA", state.range(0)),
                                 LogFolder(state, "coldB", state.range(0))};
    if (dirs[0].empty() || dirs[1].empty())
        return;
    long n = 0;
    for (auto _ : state) {
        OpenLogDB(dirs[n++ % 2], "bench");
        if (!LogTable || !CloseLogDB()) {
            state.SkipWithError("open failed");
            break;
        }
    }
    CloseLogDB();
    failures.stop(state);
}
BENCHMARK(BM_OpenLogCold)->Arg(20000)->Arg(100000)->Unit(benchmark::kMicrosecond);

void BM_NextSeq(benchmark::State& state)
{
    bench::FailureWatch failures;
    const std::string dir = LogFolder(state, "seq", state.range(0));
    if (dir.empty())
        return;
    OpenLogDB(dir, "bench");
    if (!LogTable) {
        state.SkipWithError("open failed");
        return;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(NextSeq());
    CloseLogDB();
    failures.stop(state);
}
BENCHMARK(BM_NextSeq)->Arg(20000)->Arg(100000)->Unit(benchmark::kMicrosecond);

void BM_Pack(benchmark::State& state)
{
    bench::FailureWatch failures;
    const std::string dir = LogFolder(state, "pack", state.range(0));
    if (dir.empty())
        return;
    for (auto _ : state) {
        if (!PackLogDB(dir)) {
            state.SkipWithError("pack failed");
            break;
        }
    }
    CloseLogDB();
    failures.stop(state);
}
BENCHMARK(BM_Pack)->Arg(20000)->Arg(100000)->Unit(benchmark::kMillisecond);

// The log and its index are removed before each run (not timed); the open
// rebuilds the log from the mirror.
void BM_RebuildFromMirror(benchmark::State& state)
{
    bench::FailureWatch failures;
    const long contacts = state.range(0);
    const std::string dir = LogFolder(state, "rebuild", contacts);
    if (dir.empty())
        return;
    const std::string log = dir + LogBaseName;
    for (auto _ : state) {
        state.PauseTiming();
        CloseLogDB();
        const bool removed = logstore::RemoveFile(log + ".dbf") && logstore::RemoveFile(log + ".mdx") &&
                             logstore::FindFile(log + ".dbf").empty();
        if (!removed) {
            state.SkipWithError("the log cannot be removed");
            break;
        }
        state.ResumeTiming();
        OpenLogDB(dir, "bench");
        if (!LogTable || d4recCount(LogTable) != contacts) {
            state.SkipWithError("the log was not rebuilt");
            break;
        }
        if (!CloseLogDB()) {
            state.SkipWithError("close failed");
            break;
        }
    }
    CloseLogDB();
    failures.stop(state);
}
BENCHMARK(BM_RebuildFromMirror)->Arg(20000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace
