// The production index on log-shaped tables with the log's twelve tags, at
// 1,000 / 10,000 / 100,000 records: open with the index, one append with every
// tag maintained plus close (without and with fsync), and seeks.
// Run: build/bench/tesk_bench --benchmark_filter=Mdx
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <random>
#include <string>
#include <unistd.h>
#include <vector>

#include "bench_support.h"
#include "platform/dbase/dbase.h"
#include "platform/dbase/index.h"

namespace {

const FIELD4INFO kFields[] = {
    {"K", 'C', 1, 0, 0},       {"zDate", 'D', 8, 0, 0},    {"zTime", 'C', 9, 0, 0},    {"Mode", 'C', 3, 0, 0},
    {"Band", 'C', 6, 0, 0},    {"IBand", 'C', 6, 0, 0},    {"Freq", 'N', 10, 0, 0},    {"callSign", 'C', 12, 0, 0},
    {"baseSign", 'C', 12, 0, 0}, {"Status", 'C', 1, 0, 0}, {"rptSent", 'C', 3, 0, 0},  {"nmbSent", 'C', 6, 0, 0},
    {"rptRcvd", 'C', 3, 0, 0}, {"nmbRcvd", 'C', 6, 0, 0},  {"Country", 'C', 30, 0, 0}, {"Contnt", 'C', 10, 0, 0},
    {"Multpl", 'C', 1, 0, 0},  {"Points", 'N', 6, 0, 0},   {"Bonus", 'N', 3, 0, 0},    {"nPref", 'C', 12, 0, 0},
    {"nCtry", 'C', 1, 0, 0},   {"Name", 'C', 30, 0, 0},    {"Seq", 'N', 10, 0, 0},     {nullptr, 0, 0, 0, 0},
};

const TAG4INFO kTags[] = {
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

const char* kBands[] = {" 80 m ", " 40 m ", " 20 m ", " 15 m ", " 10 m "};
const char* kMhz[] = {"     4", "     7", "    14", "    21", "    28"};

std::string benchDir()
{
    static char dir[] = "/tmp/tesk-mdx-bench-XXXXXX";
    static bool made = [] {
        if (!mkdtemp(dir))
            std::abort();
        std::atexit([] { std::filesystem::remove_all(dir); });
        return true;
    }();
    (void)made;
    return dir;
}

std::string callOf(long i)
{
    return "VK" + std::to_string(i % 8 + 1) + std::string(1, char('A' + i % 26)) +
           std::string(1, char('A' + i / 26 % 26)) + std::string(1, char('A' + i / 676 % 26));
}

// A contact in time order; most have a blank Country, as a VK log does.
void fill(DATA4* d, long i)
{
    d4blank(d);
    f4assign(d4field(d, "zDate"), date4fromLong(2460000 + i / 5000).c_str());
    char t[16];
    long s = i % 5000 * 17;
    std::snprintf(t, sizeof t, "%02ld:%02ld:%02ld ", s / 3600 % 24, s / 60 % 60, s % 60);
    f4assign(d4field(d, "zTime"), t);
    f4assign(d4field(d, "Mode"), "SSB");
    f4assign(d4field(d, "Band"), kBands[i % 5]);
    f4assign(d4field(d, "IBand"), kMhz[i % 5]);
    std::string call = callOf(i);
    f4assign(d4field(d, "callSign"), call.c_str());
    f4assign(d4field(d, "baseSign"), call.c_str());
    f4assign(d4field(d, "nPref"), call.substr(0, 3).c_str());
    if (i % 10 == 0)
        f4assign(d4field(d, "Country"), "New Zealand");
    f4assignLong(d4field(d, "Seq"), 1700000000L + i);
}

// A log of n records with its index ("Dazizi.DBF" and "Dazizi.MDX" in a folder
// of its own), built once; "" when it cannot be made.
std::string fixture(long n)
{
    static std::map<long, std::string> made;
    auto it = made.find(n);
    if (it != made.end())
        return it->second;
    std::string base = benchDir() + "/fix" + std::to_string(n);
    std::filesystem::create_directories(base);
    CODE4 c4;
    DATA4* d = d4create(&c4, (base + "/Dazizi").c_str(), kFields, kTags);
    if (!d)
        return "";
    bool ok = true;
    for (long i = 0; ok && i < n; ++i) {
        ok = d4appendStart(d) == r4success;
        fill(d, i);
        ok = ok && d4append(d) == r4success;
    }
    if (d4close(d) != r4success || !ok)
        return "";
    made[n] = base;
    return base;
}

// A fresh copy of that log for one benchmark: its name without extension, or
// "" after stopping the benchmark when the log cannot be made or copied.
std::string workCopy(benchmark::State& state, long n, const char* what)
{
    const std::string from = fixture(n);
    const std::string to = benchDir() + "/" + what + std::to_string(n);
    std::error_code ec;
    std::filesystem::remove_all(to, ec);
    if (!from.empty() && !ec)
        std::filesystem::copy(from, to, ec);
    if (from.empty() || ec) {
        state.SkipWithError("the benchmark log cannot be made or copied");
        return "";
    }
    return to + "/Dazizi";
}

void BM_MdxOpenClose(benchmark::State& state)
{
    bench::FailureWatch failures;
    const std::string path = workCopy(state, state.range(0), "open");
    if (path.empty())
        return;
    CODE4 c4;
    for (auto _ : state) {
        DATA4* d = d4open(&c4, path.c_str());
        if (!d || !d4tag(d, "RBandT") || d4close(d) != r4success) {
            state.SkipWithError("open failed");
            break;
        }
    }
    failures.stop(state);
}
BENCHMARK(BM_MdxOpenClose)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

// One saved contact: append with all twelve tags maintained and written
// through, then close. The open before it is timed by BM_MdxOpenClose.
void BM_MdxAppendClose(benchmark::State& state)
{
    long n = state.range(0);
    bench::FailureWatch failures;
    const std::string path = workCopy(state, n, "append");
    if (path.empty())
        return;
    CODE4 c4;
    c4.syncWrites = int(state.range(1));
    long i = n;
    for (auto _ : state) {
        state.PauseTiming();
        DATA4* d = d4open(&c4, path.c_str());
        if (!d) {
            state.SkipWithError("open failed");
            break;
        }
        d4appendStart(d);
        fill(d, i++);
        state.ResumeTiming();
        const bool appended = d4append(d) == r4success;
        if (d4close(d) != r4success || !appended) {
            state.SkipWithError("append failed");
            break;
        }
    }
    failures.stop(state);
}
BENCHMARK(BM_MdxAppendClose)
    ->ArgNames({"records", "fsync"})
    ->Args({1000, 0})->Args({10000, 0})->Args({100000, 0})
    ->Args({1000, 1})->Args({10000, 1})->Args({100000, 1})
    ->Unit(benchmark::kMicrosecond);

// Seek of a call prefix in the call-sign tag and of a band in the descending
// band/time tag (the newest contact of the band).
void BM_MdxSeek(benchmark::State& state)
{
    long n = state.range(0);
    bench::FailureWatch failures;
    const std::string path = workCopy(state, n, "seek");
    if (path.empty())
        return;
    CODE4 c4;
    DATA4* d = d4open(&c4, path.c_str());
    TAG4* call = d ? d4tag(d, "cSignT") : nullptr;
    TAG4* band = d ? d4tag(d, "RBandT") : nullptr;
    if (!call || !band) {
        state.SkipWithError("open failed");
        return;
    }
    std::mt19937 rng(1);
    for (auto _ : state) {
        long i = long(rng() % unsigned(n));
        d4tagSelect(d, call);
        const int found = d4seek(d, callOf(i).c_str());
        d4tagSelect(d, band);
        if (found != r4success || d4seek(d, kBands[i % 5]) != r4success) {
            state.SkipWithError("a stored key was not found");
            break;
        }
    }
    d4close(d);
    failures.stop(state);
}
BENCHMARK(BM_MdxSeek)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

// A whole-log pass's order: a fresh open, then the band-and-call tag's record
// numbers at once (every block of the tag read and cached).
void BM_MdxTagRecords(benchmark::State& state)
{
    long n = state.range(0);
    bench::FailureWatch failures;
    const std::string path = workCopy(state, n, "order");
    if (path.empty())
        return;
    CODE4 c4;
    std::vector<long> order;
    for (auto _ : state) {
        DATA4* d = d4open(&c4, path.c_str());
        TAG4* tag = d ? d4tag(d, "BandC") : nullptr;
        if (!tag || d4tagRecords(d, tag, order) != r4success || long(order.size()) != n) {
            state.SkipWithError("the tag's order could not be read");
            if (d)
                d4close(d);
            break;
        }
        d4close(d);
    }
    failures.stop(state);
}
BENCHMARK(BM_MdxTagRecords)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace

namespace {

// The index's share of a saved contact: open the .mdx, insert the record's
// twelve keys, write the changed blocks and close (no table file involved).
void BM_MdxIndexOnlyAppendClose(benchmark::State& state)
{
    long n = state.range(0);
    bench::FailureWatch failures;
    const std::string base = workCopy(state, n, "indexonly");
    if (base.empty())
        return;
    const std::string path = file4::findIgnoreCase(base + ".MDX");
    if (path.empty()) {
        state.SkipWithError("the log's index is missing");
        return;
    }
    std::vector<dbase::FieldLayout> layout;
    int off = 1;
    for (const FIELD4INFO* f = kFields; f->name; ++f) {
        layout.push_back({f->name, f->type, off, int(f->len), 0});
        off += f->len;
    }
    // Record images of new contacts, built with the table layer once.
    CODE4 c4;
    std::string scratch = benchDir() + "/scratch" + std::to_string(n);
    std::filesystem::remove_all(scratch);
    std::filesystem::create_directories(scratch);
    DATA4* d = d4create(&c4, (scratch + "/t").c_str(), kFields, nullptr);
    if (!d) {
        state.SkipWithError("the scratch table cannot be made");
        return;
    }
    std::vector<std::string> images;
    for (long i = 0; i < 4096; ++i) {
        d4appendStart(d);
        fill(d, n + i);
        images.emplace_back(d4record(d), size_t(d4recWidth(d)));
    }
    d4changed(d, 0);
    d4close(d);
    long recNo = n;
    size_t k = 0;
    for (auto _ : state) {
        auto idx = dbase::MdxIndex::open(&c4, path, layout);
        if (!idx) {
            state.SkipWithError("open failed");
            break;
        }
        const bool appended = idx->recordAppended(++recNo, images[k++ % images.size()].data()) == r4success;
        if (idx->close() != r4success || !appended) {
            state.SkipWithError("append failed");
            break;
        }
    }
    failures.stop(state);
}
BENCHMARK(BM_MdxIndexOnlyAppendClose)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

}  // namespace

namespace {

// Deleting a contact: its entry leaves all twelve tags, found among thousands
// of equal keys in Country (blank for most contacts), then close.
void BM_MdxDeleteClose(benchmark::State& state)
{
    long n = state.range(0);
    bench::FailureWatch failures;
    const std::string path = workCopy(state, n, "delete");
    if (path.empty())
        return;
    CODE4 c4;
    std::mt19937 rng(2);
    for (auto _ : state) {
        state.PauseTiming();
        DATA4* d = d4open(&c4, path.c_str());
        if (!d || d4go(d, 1 + long(rng() % unsigned(n))) != r4success) {
            state.SkipWithError("open failed");
            break;
        }
        bool wasDeleted = d4deleted(d);
        state.ResumeTiming();
        if (wasDeleted)
            d4recall(d);
        else
            d4delete(d);
        if (d4close(d) != r4success) {
            state.SkipWithError("close failed");
            break;
        }
    }
    failures.stop(state);
}
BENCHMARK(BM_MdxDeleteClose)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

// Rebuilding all twelve tags from the records (pack, recovery).
void BM_MdxReindex(benchmark::State& state)
{
    bench::FailureWatch failures;
    const std::string path = workCopy(state, state.range(0), "reindex");
    if (path.empty())
        return;
    CODE4 c4;
    DATA4* d = d4open(&c4, path.c_str());
    if (!d) {
        state.SkipWithError("open failed");
        return;
    }
    for (auto _ : state) {
        if (d4reindex(d) != r4success) {
            state.SkipWithError("reindex failed");
            break;
        }
    }
    d4close(d);
    failures.stop(state);
}
BENCHMARK(BM_MdxReindex)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace
