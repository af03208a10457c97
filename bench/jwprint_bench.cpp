// The Jock White Memorial Field Day entry file written from a contest-sized
// log held in memory (both bands, branch keys, repeats): the whole text the
// dialog writes, summary, branch page and log pages.
#include <benchmark/benchmark.h>

#include <vector>

#include "contests/zl/jwprint_rules.h"

namespace {

std::vector<ContactRecord> MakeLog(long n)
{
    std::vector<ContactRecord> log;
    log.reserve(size_t(n));
    for (long i = 0; i < n; ++i) {
        ContactRecord c;
        c.zDate = "20260613";
        c.zTime = wxString::Format("%02ld:%02ld:%02ld", (i / 3600) % 24, (i / 60) % 60, i % 60);
        c.Band = i % 2 ? " 40 m " : " 80 m ";
        c.Mode = i % 3 ? "SSB" : "CW ";
        c.callSign = i % 5 ? wxString::Format("ZL%ldA%03ld", 1 + i % 4, i % 1000) : wxString("VK2AB");
        c.rptSent = i % 3 ? "59 " : "599";
        c.nmbSent = wxString::Format("%03ld", i % 1000);
        c.rptRcvd = c.rptSent;
        c.nmbRcvd = wxString::Format("%03ld/%02ld", i % 1000, 1 + i % 89);
        c.Status = i % 17 ? " " : "D";
        c.Points = i % 17 ? "3" : "";
        if (i < 400)
            c.nPref = wxString::Format("%02ld", 1 + i % 89) + c.Mode + c.Band;
        log.push_back(c);
    }
    return log;
}

void BM_JWEntryText(benchmark::State& state)
{
    const std::vector<ContactRecord> log = MakeLog(state.range(0));
    JWEntrant e;
    e.texts.ownCall = "ZL2ABC/P";
    e.nzBranch = 5;
    e.groups[JWMembers] = {"Pat Example ZL2ABC"};
    for (auto _ : state)
        benchmark::DoNotOptimize(JWEntryText(log, e));
}
BENCHMARK(BM_JWEntryText)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond);

}  // namespace
