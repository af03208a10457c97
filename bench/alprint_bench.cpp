// The ALARA entry file on a contest-sized log (made by the shared log maker):
// the log read in time order, the text made and written over the old file, as
// "Create File" does.
#include <benchmark/benchmark.h>

#include <vector>

#include "contests/zl/alprint_rules.h"
#include "rdlog_support.h"

namespace {

using bench::MakeRDLog;
using bench::RDBenchFolder;

void BM_ALEntryFile(benchmark::State& state)
{
    RDBenchFolder dir;
    if (!MakeRDLog(state, dir.path(), state.range(0)))
        return;
    const wxString folder = wxString::FromUTF8(dir.path().c_str());
    ALEntryRequest req;
    req.entrant.ownCall = "VK3XYZ";
    req.entrant.catgName = "H F/YL Membe";
    req.entrant.name = "Pat Example";
    const wxString path = folder + "/" + ALEntryFileName(req.entrant.ownCall, false, nullptr);
    for (auto _ : state) {
        std::vector<ContactRecord> log;
        if (!ReadLogInTimeOrder(folder, "ALPrintDialog::OnButtonOutput", &log) ||
            !WriteEntryFile(path, ALEntryText(log, req)))
            state.SkipWithError("entry file not written");
    }
}
BENCHMARK(BM_ALEntryFile)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond);

}  // namespace
