// Rebuilding the DXCC table from the converted country file (cty.dat through
// cty2prefix), as the program does when "prefix.lst" is newer than the table.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include <benchmark/benchmark.h>

#include "store/dxccdb.h"
#include "store/reftable.h"

namespace fs = std::filesystem;

namespace {

// A home folder holding prefix.lst converted by the build's cty2prefix.
struct BenchHome {
    std::string dir;
    bool ok = false;
    BenchHome()
    {
        fs::path exe = fs::read_symlink("/proc/self/exe");
        fs::path tool = exe.parent_path().parent_path() / "tools" / "cty2prefix";
        dir = (fs::temp_directory_path() / ("tesk-bench-" + std::to_string(getpid()))).string();
        fs::create_directories(dir);
        std::string cmd = tool.string() + " /usr/share/hamradio-files/cty.dat " + dir + "/prefix.lst >/dev/null";
        ok = std::system(cmd.c_str()) == 0;
    }
    ~BenchHome() { fs::remove_all(dir); }
};

void BM_DxccRebuildFromCountryFile(benchmark::State& state)
{
    static BenchHome home;
    if (!home.ok) {
        state.SkipWithError("cty2prefix or /usr/share/hamradio-files/cty.dat missing");
        return;
    }
    fs::path previous = fs::current_path();
    fs::current_path(home.dir);
    for (auto _ : state) {
        reftable::RemoveTable("DXCC");
        DXCCDB db(false);
        if (!db.IsReady())
            state.SkipWithError("rebuild failed");
    }
    fs::current_path(previous);
}
BENCHMARK(BM_DxccRebuildFromCountryFile)->Unit(benchmark::kMillisecond);

void BM_DxccLookupCountry(benchmark::State& state)
{
    static BenchHome home;
    if (!home.ok) {
        state.SkipWithError("cty2prefix or /usr/share/hamradio-files/cty.dat missing");
        return;
    }
    fs::path previous = fs::current_path();
    fs::current_path(home.dir);
    DXCCDB db(false);
    for (auto _ : state)
        benchmark::DoNotOptimize(db.LookupCountry("VK3ABC", 1));
    fs::current_path(previous);
}
BENCHMARK(BM_DxccLookupCountry)->Unit(benchmark::kMicrosecond);

// A call the country file lists exactly (answered by the exact-call table),
// and one that begins with such a call (answered by the prefixes after it).
void BM_DxccLookupNearExactCall(benchmark::State& state)
{
    static BenchHome home;
    if (!home.ok) {
        state.SkipWithError("cty2prefix or /usr/share/hamradio-files/cty.dat missing");
        return;
    }
    fs::path previous = fs::current_path();
    fs::current_path(home.dir);
    DXCCDB db(false);
    const char* call = state.range(0) ? "K1RJ" : "K1RJZ";
    for (auto _ : state)
        benchmark::DoNotOptimize(db.LookupCountry(call, 1));
    fs::current_path(previous);
}
BENCHMARK(BM_DxccLookupNearExactCall)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

}  // namespace
