// The edit dialog's save on a contest-sized Remembrance Day log: the edited
// contact rewritten in the log, the whole log rescored through the rescoring
// hook (Remembrance Day's pass), and the record copied over its mirror copy.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "bench_support.h"
#include "contests/vk/rdc_rules.h"
#include "edit/editqso_rules.h"
#include "store/logdb.h"
#include "support/rdlogmaker.h"

namespace {

void RescoreRD(int contest, int)
{
    if (contest == 2)
        RDRescoreOpenLog("VK5XYZ", -570);
}

void EditSave(benchmark::State& state, RescoreHook hook)
{
    char tmpl[] = "/tmp/tesk-editbench-XXXXXX";
    const std::string folder = mkdtemp(tmpl) ? tmpl : "/tmp";
    bench::FailureWatch failures;
    if (!rdlog::MakeRDLog(folder, state.range(0))) {
        state.SkipWithError("the benchmark log cannot be made");
        std::filesystem::remove_all(folder);
        return;
    }
    const RescoreHook previous = RescoreLogHook;
    RescoreLogHook = hook;
    const wxString where = wxString::FromUTF8(folder.c_str());
    const long recNo = state.range(0) / 2;
    long n = 0;
    for (auto _ : state) {
        const editqso::Outcome o = editqso::RewriteContact(
            where, recNo, 2,
            [&](ContactRecord& r) {
                // Alternate the band, so every save changes what the pass decides.
                r.Band = n++ % 2 ? " 40 m " : " 20 m ";
                r.Name = wxString::Format("edit %ld", n);
            },
            "bench");
        if (o != editqso::Outcome::Done)
            state.SkipWithError("the edit was not saved");
    }
    failures.stop(state);
    RescoreLogHook = previous;
    CloseLogDB();
    LogDbFolder.clear();
    std::filesystem::remove_all(folder);
}
void BM_EditSave(benchmark::State& state)
{
    EditSave(state, &RescoreRD);
}
// The same without the rescoring: the edit's own share (rewrite and mirror).
void BM_EditSaveNoRescore(benchmark::State& state)
{
    EditSave(state, nullptr);
}
BENCHMARK(BM_EditSaveNoRescore)->Arg(2000)->Arg(20000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_EditSave)->Arg(2000)->Arg(20000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace
