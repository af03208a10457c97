// The WARO Thelma Souper entry file of a contest-sized log (made by the shared
// log maker): the log read in time order and the whole text built, as "Create
// &File" does before it writes.
#include <benchmark/benchmark.h>

#include <vector>

#include "contests/entryfile_rules.h"
#include "contests/zl/waprint_rules.h"
#include "rdlog_support.h"

namespace {

void BM_WAEntryFile(benchmark::State& state)
{
    bench::RDBenchFolder dir;
    if (!bench::MakeRDLog(state, dir.path(), state.range(0)))
        return;
    const wxString folder = wxString::FromUTF8(dir.path().c_str());
    EntrantTexts e;
    e.ownCall = "ZL2XYZ";
    e.today = "15/06/26";
    for (auto _ : state) {
        std::vector<ContactRecord> log;
        if (!ReadLogInTimeOrder(folder, "bench", &log)) {
            state.SkipWithError("log not opened");
            return;
        }
        const wxString text = WAEntryText(log, e);
        benchmark::DoNotOptimize(text.length());
    }
}
BENCHMARK(BM_WAEntryFile)->Arg(20000)->Unit(benchmark::kMillisecond);

}  // namespace
