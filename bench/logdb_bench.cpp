// The log store on a contest-sized log (20,000 contacts): the save path
// (open, append, mirror, close), the Seq scan, the pack and the rebuild of a
// lost log from its mirror.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/dbase/dbase.h"
#include "store/logdb.h"

namespace {

constexpr int kContacts = 20000;

class BenchFolder {
public:
    BenchFolder()
    {
        char tmpl[] = "/tmp/tesk-bench-XXXXXX";
        path_ = mkdtemp(tmpl) ? tmpl : "/tmp";
    }
    ~BenchFolder() { std::filesystem::remove_all(path_); }
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

void AppendContact(long seq)
{
    d4appendStart(LogTable);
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
    d4append(LogTable);
}

// A closed log of kContacts contacts with its mirror, its folder remembered.
void MakeLog(const std::string& folder)
{
    LogDbFolder.clear();
    OpenLogDB(folder, "bench");
    for (long i = 0; i < kContacts; ++i)
        AppendContact(1000000 + i);
    CopyLogToBackup(folder);
    OpenLogDB(folder, "bench");
    d4close(LogTable);
    LogTable = nullptr;
}

// The whole save of a contact: open the log, take a Seq, append, mirror it.
// BackupLogRecord's 100 ms pause between the log and the mirror is part of it.
void BM_SaveContact(benchmark::State& state)
{
    BenchFolder dir;
    MakeLog(dir.path());
    for (auto _ : state) {
        OpenLogDB(dir.path(), "bench");
        AppendContact(NextSeq());
        if (!BackupLogRecord(dir.path(), -1))
            state.SkipWithError("backup failed");
    }
}
BENCHMARK(BM_SaveContact)->Unit(benchmark::kMillisecond)->Iterations(20);

// The save without the mirror: reopen, Seq, append, close.
void BM_OpenAppendClose(benchmark::State& state)
{
    BenchFolder dir;
    MakeLog(dir.path());
    for (auto _ : state) {
        OpenLogDB(dir.path(), "bench");
        AppendContact(NextSeq());
        d4close(LogTable);
        LogTable = nullptr;
    }
}
BENCHMARK(BM_OpenAppendClose)->Unit(benchmark::kMillisecond);

void BM_NextSeq(benchmark::State& state)
{
    BenchFolder dir;
    MakeLog(dir.path());
    OpenLogDB(dir.path(), "bench");
    for (auto _ : state)
        benchmark::DoNotOptimize(NextSeq());
    d4close(LogTable);
    LogTable = nullptr;
}
BENCHMARK(BM_NextSeq)->Unit(benchmark::kMillisecond);

void BM_Pack(benchmark::State& state)
{
    BenchFolder dir;
    MakeLog(dir.path());
    for (auto _ : state)
        PackLogDB(dir.path());
}
BENCHMARK(BM_Pack)->Unit(benchmark::kMillisecond);

void BM_RebuildFromMirror(benchmark::State& state)
{
    BenchFolder dir;
    MakeLog(dir.path());
    const std::string log = dir.path() + "/Dazizi";
    for (auto _ : state) {
        state.PauseTiming();
        std::remove((log + ".dbf").c_str());
        std::remove((log + ".mdx").c_str());
        state.ResumeTiming();
        OpenLogDB(dir.path(), "bench");
        d4close(LogTable);
        LogTable = nullptr;
    }
}
BENCHMARK(BM_RebuildFromMirror)->Unit(benchmark::kMillisecond);

}  // namespace
