// John Moyle Field Day on a contest-sized log (made by the shared log maker:
// 24 hours on the six HF bands, ten contacts a station): the save from Enter
// to the contact in the log and the mirror, one computation of the logging
// grid with no call typed (the band's cells around the block and the
// whole-log totals) and with a call typed, and the whole-log rescoring of a
// log the saves would leave unchanged.
#include <benchmark/benchmark.h>

#include <string>

#include "contests/vhf/jm_grid.h"
#include "contests/vhf/jm_rules.h"
#include "rdlog_support.h"
#include "store/logdb.h"
#include "store/msgsink.h"

namespace {

using bench::MakeRDLog;
using bench::RDBenchFolder;

struct QuietMessages {
    QuietMessages()
    {
        previous = SetMessageSink([this](const ShownMessage&) {
            ++shown;
            return 0x0004;   // wxOK
        });
    }
    ~QuietMessages() { SetMessageSink(previous); }
    MessageSink previous;
    int shown = 0;
};

SaveInput Entry(const std::string& folder, const std::string& call)
{
    SaveInput in;
    in.entry.call = call;
    in.entry.sent = "59";
    in.entry.rcvd = "59012";
    in.entry.name = "QF22QF Jim";
    in.entry.band = " 40 m ";
    in.entry.mode = "SSB";
    in.entry.qsoDate = "20260815";
    in.entry.qsoTime = "23:59:00";
    in.folder = wxString::FromUTF8(folder.c_str());
    in.setup.ownInVK = true;
    return in;
}

void BM_JMSave(benchmark::State& state)
{
    RDBenchFolder dir;
    if (!MakeRDLog(state, dir.path(), state.range(0)))
        return;
    QuietMessages quiet;
    long n = 0;
    for (auto _ : state) {
        const SaveVerdict v = SaveJM(Entry(dir.path(), "VK3Z" + std::to_string(n++ % 1000)));
        if (v.result != StoreResult::Stored)
            state.SkipWithError("save failed");
    }
    if (quiet.shown)
        state.SkipWithError("a message was shown");
}
BENCHMARK(BM_JMSave)->Arg(20000)->Unit(benchmark::kMillisecond);

void BM_JMGrid(benchmark::State& state)
{
    RDBenchFolder dir;
    if (!MakeRDLog(state, dir.path(), state.range(0)))
        return;
    JMGridInput in;
    in.folder = wxString::FromUTF8(dir.path().c_str());
    in.band = " 40 m ";
    in.mode = "SSB";
    in.qsoDate = "20260815";
    in.qsoTime = "12:00:00";
    in.catgName = "All Band/All Mode";
    in.call = state.range(1) ? "VK3AB" : "";
    for (auto _ : state) {
        const JMGridResult r = ComputeJMGrid(in);
        benchmark::DoNotOptimize(r.points);
        CloseLogDB();
    }
}
BENCHMARK(BM_JMGrid)->Args({20000, 0})->Args({20000, 1})->Unit(benchmark::kMillisecond);

void BM_JMRescore(benchmark::State& state)
{
    RDBenchFolder dir;
    if (!MakeRDLog(state, dir.path(), state.range(0)))
        return;
    const wxString folder = wxString::FromUTF8(dir.path().c_str());
    JMSetup setup;
    OpenLogDB(folder, "bench");
    JMRescoreOpenLog(setup);   // scored once: the timed passes write nothing
    CloseLogDB();
    for (auto _ : state) {
        OpenLogDB(folder, "bench");
        JMRescoreOpenLog(setup);
        CloseLogDB();
    }
}
BENCHMARK(BM_JMRescore)->Arg(5000)->Arg(20000)->Unit(benchmark::kMillisecond);

}  // namespace
