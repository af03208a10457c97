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

#include "bench_support.h"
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

// A table of n records, made once per n, and a fresh copy of it under a name
// of its own for each run. Returns the copy's name without extension, or ""
// when the table could not be made or copied.
std::string table(long n, const char* tag)
{
    static std::map<long, std::string> made;   // n -> the master's file as created
    if (!made.count(n)) {
        const std::string master = benchDir() + "/master" + std::to_string(n);
        CODE4 c4;
        DATA4* d = d4create(&c4, master.c_str(), kLogFields, nullptr);
        if (!d)
            return "";
        bool ok = true;
        for (long i = 1; ok && i <= n; ++i) {
            ok = d4appendStart(d) == r4success;
            fill(d, i);
            ok = ok && d4append(d) == r4success;
        }
        const std::string file = d4fileName(d);
        if (d4close(d) != r4success || !ok)
            return "";
        made[n] = file;
    }
    const std::string copy = benchDir() + "/" + tag + std::to_string(n);
    const std::string copyFile = copy + ".DBF";
    if (!file4::remove(copyFile) || !file4::copyNoOverwrite(made[n], copyFile))
        return "";
    return copy;
}

// Opens a copy of the n-record table; null after stopping the benchmark.
DATA4* openCopy(benchmark::State& state, CODE4* c4, long n, const char* tag)
{
    const std::string path = table(n, tag);
    DATA4* d = path.empty() ? nullptr : d4open(c4, path.c_str());
    if (!d || d4recCount(d) != n) {
        state.SkipWithError("the benchmark table cannot be made or opened");
        if (d)
            d4close(d);
        return nullptr;
    }
    return d;
}

void BM_DbfAppend(benchmark::State& state)
{
    const long n = state.range(0);
    bench::FailureWatch failures;
    CODE4 c4;
    DATA4* d = openCopy(state, &c4, n, "append");
    if (!d)
        return;
    long i = n;
    for (auto _ : state) {
        d4appendStart(d);
        fill(d, ++i);
        if (d4append(d) != r4success) {
            state.SkipWithError("append failed");
            break;
        }
    }
    d4close(d);
    failures.stop(state);
    state.counters["records"] = double(n);
}
BENCHMARK(BM_DbfAppend)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

// One saved contact: open, append, close (the log store's save road).
void BM_DbfOpenAppendClose(benchmark::State& state)
{
    const long n = state.range(0);
    bench::FailureWatch failures;
    const std::string path = table(n, "oac");
    if (path.empty()) {
        state.SkipWithError("the benchmark table cannot be made");
        return;
    }
    CODE4 c4;
    c4.syncWrites = int(state.range(1));
    long i = n;
    for (auto _ : state) {
        DATA4* d = d4open(&c4, path.c_str());
        if (!d) {
            state.SkipWithError("open failed");
            break;
        }
        d4appendStart(d);
        fill(d, ++i);
        const bool appended = d4append(d) == r4success;
        if (d4close(d) != r4success || !appended) {
            state.SkipWithError("append or close failed");
            break;
        }
    }
    failures.stop(state);
    state.counters["records"] = double(n);
}
BENCHMARK(BM_DbfOpenAppendClose)
    ->ArgsProduct({{1000, 10000, 100000}, {0, 1}})
    ->ArgNames({"records", "fsync"})
    ->Unit(benchmark::kMicrosecond);

void BM_DbfOpenClose(benchmark::State& state)
{
    const long n = state.range(0);
    bench::FailureWatch failures;
    const std::string path = table(n, "open");
    if (path.empty()) {
        state.SkipWithError("the benchmark table cannot be made");
        return;
    }
    CODE4 c4;
    for (auto _ : state) {
        DATA4* d = d4open(&c4, path.c_str());
        if (!d || d4close(d) != r4success) {
            state.SkipWithError("open or close failed");
            break;
        }
    }
    failures.stop(state);
}
BENCHMARK(BM_DbfOpenClose)->Arg(1000)->Arg(100000)->Unit(benchmark::kMicrosecond);

// Every record in record order, reading one field of each.
void BM_DbfWalk(benchmark::State& state)
{
    const long n = state.range(0);
    bench::FailureWatch failures;
    CODE4 c4;
    DATA4* d = openCopy(state, &c4, n, "walk");
    if (!d)
        return;
    FIELD4* seq = d4field(d, "Seq");
    long sum = 0;
    for (auto _ : state) {
        long seen = 0;
        for (int rc = d4top(d); rc == r4success; rc = d4skip(d, 1)) {
            sum += f4char(seq);
            ++seen;
        }
        if (seen != n) {
            state.SkipWithError("the walk did not reach every record");
            break;
        }
    }
    benchmark::DoNotOptimize(sum);
    d4close(d);
    failures.stop(state);
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_DbfWalk)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_DbfReadField(benchmark::State& state)
{
    bench::FailureWatch failures;
    CODE4 c4;
    DATA4* d = openCopy(state, &c4, 100000, "read");
    if (!d)
        return;
    if (d4go(d, 50000) != r4success) {
        state.SkipWithError("go failed");
        d4close(d);
        return;
    }
    FIELD4* call = d4field(d, "callSign");
    FIELD4* freq = d4field(d, "Freq");
    for (auto _ : state) {
        benchmark::DoNotOptimize(f4str(call));
        benchmark::DoNotOptimize(f4long(freq));
    }
    d4close(d);
    failures.stop(state);
}
BENCHMARK(BM_DbfReadField);

// A random record by number (d4go always reads the file).
void BM_DbfGo(benchmark::State& state)
{
    bench::FailureWatch failures;
    CODE4 c4;
    DATA4* d = openCopy(state, &c4, 100000, "go");
    if (!d)
        return;
    unsigned x = 1;
    for (auto _ : state) {
        x = x * 1103515245u + 12345u;
        if (d4go(d, long(x % 100000) + 1) != r4success) {
            state.SkipWithError("go failed");
            break;
        }
    }
    d4close(d);
    failures.stop(state);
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

// An indexed table of n records, made once per n: an empty indexed table takes
// the records of the plain one, then a rebuild (much quicker than n maintained
// appends). Returns its name without extension, or "" when it cannot be made.
std::string indexedTable(long n)
{
    static std::map<long, std::string> made;
    if (made.count(n))
        return made[n];
    const std::string path = benchDir() + "/indexed" + std::to_string(n);
    CODE4 c4;
    DATA4* d = d4create(&c4, path.c_str(), kLogFields, kLogTags);
    if (!d)
        return "";
    const std::string file = d4fileName(d);
    if (d4close(d) != r4success)
        return "";
    const std::string plain = table(n, "toindex");
    if (plain.empty() || !file4::remove(file) || !file4::renameReplace(plain + ".DBF", file))
        return "";
    // Byte 28: a production index exists.
    std::FILE* f = std::fopen(file.c_str(), "r+b");
    if (!f)
        return "";
    const bool flagged = std::fseek(f, 28, SEEK_SET) == 0 && std::fputc(1, f) == 1;
    if (std::fclose(f) != 0 || !flagged)
        return "";
    d = d4open(&c4, path.c_str());
    if (!d)
        return "";
    const bool ok = d4recCount(d) == n && d4reindex(d) == r4success && d4check(d) == r4success;
    if (d4close(d) != r4success || !ok)
        return "";
    made[n] = path;
    return path;
}

void BM_DbfOpenCloseWithIndex(benchmark::State& state)
{
    bench::FailureWatch failures;
    const std::string path = indexedTable(state.range(0));
    if (failures.stop(state))
        return;
    if (path.empty()) {
        state.SkipWithError("the indexed benchmark table cannot be made");
        return;
    }
    CODE4 c4;
    for (auto _ : state) {
        DATA4* d = d4open(&c4, path.c_str());
        if (!d || !d4tag(d, "RIBandT") || d4close(d) != r4success) {
            state.SkipWithError("open or close failed");
            break;
        }
    }
    failures.stop(state);
}
BENCHMARK(BM_DbfOpenCloseWithIndex)->Arg(1000)->Arg(100000)->Unit(benchmark::kMicrosecond);

}  // namespace
