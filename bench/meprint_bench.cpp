// The NZART Memorial entry file's text from a contest-sized log held in
// memory (the reading of the log is the shared reader's, timed elsewhere):
// summary, prefix list in index order, equipment table and the log pages.
#include <benchmark/benchmark.h>

#include <vector>

#include "contests/zl/meprint_rules.h"

namespace {

std::vector<ContactRecord> MakeLog(long n)
{
    std::vector<ContactRecord> log;
    log.reserve(size_t(n));
    for (long i = 0; i < n; ++i) {
        ContactRecord c;
        const bool cw = i % 3 == 0;
        c.zDate = "20260815";
        c.zTime = wxString::Format("%02ld:%02ld:%02ld ", (i / 3600) % 24, (i / 60) % 60, i % 60);
        c.Mode = cw ? "CW " : "SSB";
        c.Band = " 80 m ";
        c.callSign = wxString::Format("ZL%ldA%04ld", i % 10, i % 5000);
        c.rptSent = cw ? "599" : "59 ";
        c.nmbSent = wxString::Format("%.03ld", i + 1);
        c.rptRcvd = c.rptSent;
        c.nmbRcvd = "012   ";
        c.Status = i % 17 == 0 ? "D" : " ";
        c.Points = cw ? "     2" : "     1";
        c.nPref = i < 20 ? wxString::Format("ZL%ld %s", i % 10, c.Mode) : wxString(" ");
        log.push_back(c);
    }
    return log;
}

void BM_MEEntryText(benchmark::State& state)
{
    const std::vector<ContactRecord> log = MakeLog(state.range(0));
    MEEntrant m;
    m.entrant.ownCall = "ZL2XYZ";
    m.entrant.catgName = "Open Phone & CW";
    m.equipment = "Transceiver\nDipole";
    m.power = "100 W";
    for (auto _ : state)
        benchmark::DoNotOptimize(MEEntryText(log, m));
}
BENCHMARK(BM_MEEntryText)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond);

}  // namespace
