// The DX contests on contest-sized logs (2,000 and 20,000 contacts of CQ
// WorldWide DX): a grid refresh with a call typed and without, a save, and
// the rescoring of the whole log. The log is written straight into the
// table, then scored once by the rescoring pass, so it is as saves leave it.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "bench_support.h"
#include "dxbench_log.h"
#include "config/confg.h"
#include "contests/dx/cq_rules.h"
#include "contests/dx/dx_grid.h"
#include "contests/dx/dx_rules.h"
#include "edit/scandups.h"
#include "platform/dbase/dbase.h"
#include "store/globls.h"
#include "store/logdb.h"

namespace {

namespace fs = std::filesystem;

// Each benchmark builds its own log in a temporary folder, hands a copy of that log's setup to the
// grid or save input, and times the contest call in the state loop. The log's destructor closes
// the table and deletes the folder. As the library may call a benchmark function several times to
// settle its iteration count, the log is rebuilt on each call, outside the timing. The open table
// and the configuration record are globals, so only one log can be in use at a time.
const bench::DXBenchEntity Entities[] = {
    {"ZL", "New Zealand", "Oc"}, {"W", "United States", "NA"}, {"JA", "Japan", "As"}, {"DL", "Germany", "Eu"},
    {"G", "England", "Eu"},      {"VE", "Canada", "NA"},       {"LU", "Argentina", "SA"}, {"VK", "Australia", "Oc"},
};

// A CQ WorldWide log of an Australian station.
class DXBenchLog : public bench::DXBenchLog {
public:
    // Plan() has to be static: it runs to make the base's argument, before the base is
    // constructed.
    explicit DXBenchLog(long contacts) : bench::DXBenchLog(contacts, Plan()) {}

private:
    static bench::DXBenchPlan Plan()
    {
        bench::DXBenchPlan s;
        s.code = ContestCode::CQ;
        s.entities = Entities;
        // Must not exceed the length of Entities: the log maker indexes the list with a draw
        // modulo this count.
        s.entityCount = 8;
        s.setup.ownCall = "VK3TDX";
        s.setup.ownCtry = "Australia";
        s.setup.ownContnt = "Oc";
        s.setup.exchNmb = 30;
        // The same number as exchNmb, but as the text written into each contact; exchNmb goes to
        // the configuration record.
        s.nmbSent = "30";
        return s;
    }
};

DXGridInput GridInput(const DXBenchLog& log, const char* call)
{
    DXGridInput in;
    in.folder = log.folder();
    in.band = " 20 m ";
    in.mode = "CW ";
    in.call = call;
    in.ctryText = *call ? "Germany (Eu) 14" : "";
    in.setup = log.setup;
    // Set after the whole setup is copied in, which would otherwise overwrite it.
    in.setup.catgName = "Single Op All Bands";
    return in;
}

void BM_DXGridTypedCall(benchmark::State& state)
{
    bench::FailureWatch failures;
    DXBenchLog log(state.range(0));
    if (!log.ok() || failures.stop(state))
        return;
    const DXGridInput in = GridInput(log, "DL1AB");
    for (auto _ : state) {
        DXGridResult r = ComputeDXGrid(CQContest(), in);
        benchmark::DoNotOptimize(r);
    }
    CloseLogDB();
    failures.stop(state);
}
BENCHMARK(BM_DXGridTypedCall)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond);

void BM_DXGridNoCall(benchmark::State& state)
{
    bench::FailureWatch failures;
    DXBenchLog log(state.range(0));
    if (!log.ok() || failures.stop(state))
        return;
    const DXGridInput in = GridInput(log, "");
    for (auto _ : state) {
        DXGridResult r = ComputeDXGrid(CQContest(), in);
        benchmark::DoNotOptimize(r);
    }
    failures.stop(state);
}
BENCHMARK(BM_DXGridNoCall)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond);

void BM_DXSave(benchmark::State& state)
{
    bench::FailureWatch failures;
    DXBenchLog log(state.range(0));
    if (!log.ok() || failures.stop(state))
        return;
    long n = 0;
    for (auto _ : state) {
        SaveInput in;
        // Ten calls and six bands pair up differently for 30 saves, then repeat: n = 30 gives
        // DL0XYZ on HFBands6[0] again, as n = 0 did.
        in.entry.call = wxString::Format("DL%ldXYZ", n % 10);
        in.entry.band = HFBands6[n % 6];
        in.entry.mode = "CW ";
        in.entry.sent = "599";
        in.entry.rcvd = "14";
        in.entry.qsoDate = "20261129";
        // No generated contact is later: with 2,000 the last falls at minute 1999 * 2880 / 2001 =
        // 2877, which is 23:57 on the second day.
        in.entry.qsoTime = "23:59:00";
        in.setup = log.setup;
        in.folder = log.folder();
        in.setup.ctryText = "Germany (Eu) 14";
        ++n;
        SaveVerdict v = SaveDX(CQContest(), in);
        benchmark::DoNotOptimize(v);
    }
    failures.stop(state);
}
BENCHMARK(BM_DXSave)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond);

// The rescoring of a scored log (nothing to write), with the log's close.
void BM_DXRescore(benchmark::State& state)
{
    bench::FailureWatch failures;
    DXBenchLog log(state.range(0));
    if (!log.ok() || failures.stop(state))
        return;
    for (auto _ : state) {
        // The close below is timed, so each round must reopen the log, and that opening is kept
        // out of the figure.
        state.PauseTiming();
        OpenLogDB(log.folder(), "bench");
        state.ResumeTiming();
        ScanDups pass(IndexOf(ContestCode::CQ), -1);
        (void)pass;
        CloseLogDB();
    }
    failures.stop(state);
}
BENCHMARK(BM_DXRescore)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond);

}  // namespace
