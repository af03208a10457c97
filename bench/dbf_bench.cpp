// The .DBF table layer on log-shaped tables (the 23 fields of the contest log,
// 190-byte records): append one record, open + append + close (one saved
// contact), open + close, walk every record, read one field.
// Run: build/bench/tesk_bench --benchmark_filter=Dbf
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <unistd.h>

#include "platform/dbase/dbase.h"

namespace {

const FIELD4INFO kLogFields[] = {
    {"K", 'C', 1, 0, 0},       {"zDate", 'D', 8, 0, 0},    {"zTime", 'C', 9, 0, 0},    {"Mode", 'C', 3, 0, 0},
    {"Band", 'C', 6, 0, 0},    {"IBand", 'C', 6, 0, 0},    {"Freq", 'N', 10, 0, 0},    {"callSign", 'C', 12, 0, 0},
    {"baseSign", 'C', 12, 0, 0}, {"Status", 'C', 1, 0, 0}, {"rptSent", 'C', 3, 0, 0},  {"nmbSent", 'C', 6, 0, 0},
    {"rptRcvd", 'C', 3, 0, 0}, {"nmbRcvd", 'C', 6, 0, 0},  {"Country", 'C', 30, 0, 0}, {"Contnt", 'C', 10, 0, 0},
    {"Multpl", 'C', 1, 0, 0},  {"Points", 'N', 6, 0, 0},   {"Bonus", 'N', 3, 0, 0},    {"nPref", 'C', 12, 0, 0},
    {"nCtry", 'C', 1, 0, 0},   {"Name", 'C', 30, 0, 0},    {"Seq", 'N', 10, 0, 0},     {nullptr, 0, 0, 0, 0},
};

std::string benchDir()
{
    // Kept in a plain array: the clean-up at exit runs after static strings go.
    static char dir[] = "/tmp/tesk-dbf-bench-XXXXXX";
    static bool made = [] {
        if (!mkdtemp(dir))
            std::abort();
        std::atexit([] { std::system((std::string("rm -rf '") + dir + "'").c_str()); });
        return true;
    }();
    (void)made;
    return dir;
}

void fill(DATA4* d, long i)
{
    d4blank(d);
    f4assign(d4field(d, "zDate"), date4fromLong(2460000 + i / 1000).c_str());
    char t[16];
    std::snprintf(t, sizeof t, "%02ld:%02ld:%02ld ", i / 3600 % 24, i / 60 % 60, i % 60);
    f4assign(d4field(d, "zTime"), t);
    f4assign(d4field(d, "Mode"), "CW ");
    f4assign(d4field(d, "Band"), " 20 m ");
    f4assign(d4field(d, "IBand"), "    14");
    f4assignLong(d4field(d, "Freq"), 14000 + i % 350);
    std::string call = "VK" + std::to_string(i % 10) + "A" + std::to_string(i);
    f4assign(d4field(d, "callSign"), call.c_str());
    f4assign(d4field(d, "baseSign"), call.c_str());
    f4assignLong(d4field(d, "Points"), 2);
    f4assignLong(d4field(d, "Seq"), 1700000000L + i);
}

// A fresh table of n records, made once per (n, tag) and copied for each run.
std::string table(long n, const char* tag)
{
    static std::map<long, std::string> made;
    std::string master = benchDir() + "/master" + std::to_string(n);
    if (!made.count(n)) {
        CODE4 c4;
        DATA4* d = d4create(&c4, master.c_str(), kLogFields, nullptr);
        for (long i = 1; i <= n; ++i) {
            d4appendStart(d);
            fill(d, i);
            d4append(d);
        }
        d4close(d);
        made[n] = master;
    }
    std::string copy = benchDir() + "/" + tag + std::to_string(n);
    file4::remove(copy + ".dbf");
    file4::copyNoOverwrite(master + ".dbf", copy + ".dbf");
    return copy;
}

void BM_DbfAppend(benchmark::State& state)
{
    const long n = state.range(0);
    std::string path = table(n, "append");
    CODE4 c4;
    DATA4* d = d4open(&c4, path.c_str());
    long i = n;
    for (auto _ : state) {
        d4appendStart(d);
        fill(d, ++i);
        benchmark::DoNotOptimize(d4append(d));
    }
    d4close(d);
    state.counters["records"] = double(n);
}
BENCHMARK(BM_DbfAppend)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

// One saved contact: open, append, close (the log store's save road).
void BM_DbfOpenAppendClose(benchmark::State& state)
{
    const long n = state.range(0);
    std::string path = table(n, "oac");
    CODE4 c4;
    c4.syncWrites = int(state.range(1));
    long i = n;
    for (auto _ : state) {
        DATA4* d = d4open(&c4, path.c_str());
        d4appendStart(d);
        fill(d, ++i);
        d4append(d);
        benchmark::DoNotOptimize(d4close(d));
    }
    state.counters["records"] = double(n);
}
BENCHMARK(BM_DbfOpenAppendClose)
    ->ArgsProduct({{1000, 10000, 100000}, {0, 1}})
    ->ArgNames({"records", "fsync"})
    ->Unit(benchmark::kMicrosecond);

void BM_DbfOpenClose(benchmark::State& state)
{
    std::string path = table(state.range(0), "open");
    CODE4 c4;
    for (auto _ : state) {
        DATA4* d = d4open(&c4, path.c_str());
        benchmark::DoNotOptimize(d4close(d));
    }
}
BENCHMARK(BM_DbfOpenClose)->Arg(1000)->Arg(100000)->Unit(benchmark::kMicrosecond);

// Every record in record order, reading one field of each.
void BM_DbfWalk(benchmark::State& state)
{
    const long n = state.range(0);
    std::string path = table(n, "walk");
    CODE4 c4;
    DATA4* d = d4open(&c4, path.c_str());
    FIELD4* seq = d4field(d, "Seq");
    long sum = 0;
    for (auto _ : state) {
        for (int rc = d4top(d); rc == r4success; rc = d4skip(d, 1))
            sum += f4char(seq);
    }
    benchmark::DoNotOptimize(sum);
    d4close(d);
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_DbfWalk)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_DbfReadField(benchmark::State& state)
{
    std::string path = table(100000, "read");
    CODE4 c4;
    DATA4* d = d4open(&c4, path.c_str());
    d4go(d, 50000);
    FIELD4* call = d4field(d, "callSign");
    FIELD4* freq = d4field(d, "Freq");
    for (auto _ : state) {
        benchmark::DoNotOptimize(f4str(call));
        benchmark::DoNotOptimize(f4long(freq));
    }
    d4close(d);
}
BENCHMARK(BM_DbfReadField);

// A random record by number (d4go always reads the file).
void BM_DbfGo(benchmark::State& state)
{
    std::string path = table(100000, "go");
    CODE4 c4;
    DATA4* d = d4open(&c4, path.c_str());
    unsigned x = 1;
    for (auto _ : state) {
        x = x * 1103515245u + 12345u;
        benchmark::DoNotOptimize(d4go(d, long(x % 100000) + 1));
    }
    d4close(d);
}
BENCHMARK(BM_DbfGo);

// The contest log's twelve tags, to show what the open-time check of the
// last record costs (one descent per tag).
const TAG4INFO kLogTags[] = {
    {"Time", "DTOS(zDate)+zTime", ".NOT. DELETED()", 0, 0},
    {"cSignT", "callSign+DTOS(zDate)+zTime", ".NOT. DELETED()", 0, 0},
    {"cSignBT", "callSign+Band+DTOS(zDate)+zTime", ".NOT. DELETED()", 0, 0},
    {"BandC", "Band+baseSign+DTOS(zDate)+zTime", ".NOT. DELETED()", 0, 0},
    {"nPref", "nPref+Band+DTOS(zDate)+zTime", ".NOT. DELETED()", 0, 0},
    {"Country", "Country+Band+nCtry", ".NOT. DELETED()", 0, 0},
    {"BandT", "Band+DTOS(zDate)+zTime", ".NOT. DELETED()", 0, 0},
    {"RBandT", "Band+DTOS(zDate)+zTime", ".NOT. DELETED()", 0, r4descending},
    {"bSignT", "baseSign+DTOS(zDate)+zTime", ".NOT. DELETED()", 0, 0},
    {"bSignBT", "baseSign+IBand+DTOS(zDate)+zTime", ".NOT. DELETED()", 0, 0},
    {"IBandT", "IBand+DTOS(zDate)+zTime", ".NOT. DELETED()", 0, 0},
    {"RIBandT", "IBand+DTOS(zDate)+zTime", ".NOT. DELETED()", 0, r4descending},
    {nullptr, nullptr, nullptr, 0, 0},
};

void BM_DbfOpenCloseWithIndex(benchmark::State& state)
{
    const long n = state.range(0);
    std::string path = benchDir() + "/indexed" + std::to_string(n);
    CODE4 c4;
    if (!file4::exists(path + ".dbf")) {
        // An empty indexed table takes the records of the plain one, then a
        // rebuild (much quicker than n maintained appends).
        d4close(d4create(&c4, path.c_str(), kLogFields, kLogTags));
        std::string plain = table(n, "toindex");
        file4::remove(path + ".dbf");
        file4::renameReplace(plain + ".dbf", path + ".dbf");
        std::FILE* f = std::fopen((path + ".dbf").c_str(), "r+b");
        std::fseek(f, 28, SEEK_SET);   // byte 28: a production index exists
        std::fputc(1, f);
        std::fclose(f);
        DATA4* d = d4open(&c4, path.c_str());
        d4reindex(d);
        d4close(d);
    }
    for (auto _ : state) {
        DATA4* d = d4open(&c4, path.c_str());
        benchmark::DoNotOptimize(d4close(d));
    }
}
BENCHMARK(BM_DbfOpenCloseWithIndex)->Arg(1000)->Arg(100000)->Unit(benchmark::kMicrosecond);

}  // namespace
