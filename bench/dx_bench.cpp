// The DX contests on contest-sized logs (2,000 and 20,000 contacts of CQ
// WorldWide DX): a grid refresh with a call typed and without, a save, and
// the rescoring of the whole log. The log is written straight into the
// table, then scored once by the rescoring pass, so it is as saves leave it.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "bench_support.h"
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

struct Entity {
    const char *prefix, *country, *contnt;
};
const Entity Entities[] = {
    {"ZL", "New Zealand", "Oc"}, {"W", "United States", "NA"}, {"JA", "Japan", "As"}, {"DL", "Germany", "Eu"},
    {"G", "England", "Eu"},      {"VE", "Canada", "NA"},       {"LU", "Argentina", "SA"}, {"VK", "Australia", "Oc"},
};

class DXBenchLog {
public:
    explicit DXBenchLog(long contacts)
    {
        char tmpl[] = "/tmp/tesk-dxbench-XXXXXX";
        path_ = mkdtemp(tmpl) ? tmpl : "/tmp";
        SetCnfgText(CurCnfgRec.ownCall, "VK3TDX");
        SetCnfgText(CurCnfgRec.ownCtry, "Australia");
        SetCnfgText(CurCnfgRec.ownContnt, "Oc");
        setup_.ownCall = "VK3TDX";
        setup_.ownCtry = "Australia";
        setup_.ownContnt = "Oc";
        setup_.exchNmb = 30;
        OpenLogDB(folder(), "bench");
        if (!LogTable)
            return;
        unsigned seed = 7;
        auto next = [&seed] { return seed = seed * 1103515245u + 12345u, (seed >> 8) & 0xffffff; };
        for (long i = 0; i < contacts; ++i) {
            const Entity& e = Entities[next() % 8];
            const long minute = i * 2880 / (contacts + 1);
            ContactRecord r;
            r.Band = HFBands6[next() % 6];
            r.IBand = BandToMHz(r.Band);
            r.Mode = "CW ";
            r.zDate = minute < 1440 ? "20261128" : "20261129";
            r.zTime = wxString::Format("%02ld:%02ld:00", (minute % 1440) / 60, minute % 60);
            r.callSign = wxString::Format("%s%ld%c%c%c", e.prefix, long(next() % 10), char('A' + next() % 26),
                                          char('A' + next() % 26), char('A' + next() % 26));
            r.baseSign = r.callSign;
            r.rptSent = "599";
            r.nmbSent = "30";
            r.rptRcvd = "599";
            r.nmbRcvd = wxString::Format("%.02ld", long(1 + next() % 40));
            r.Country = e.country;
            r.Contnt = e.contnt;
            r.Seq = 1000000 + i;
            d4appendStart(LogTable);
            d4blank(LogTable);
            AssignContact(r);
            d4append(LogTable);
        }
        ScanDups pass(IndexOf(ContestCode::CQ), -1);
        (void)pass;
        CopyLogToBackup(folder());
        CloseLogDB();
        ok_ = true;
    }
    ~DXBenchLog()
    {
        CloseLogDB();
        LogDbFolder.clear();
        fs::remove_all(path_);
    }
    bool ok() const { return ok_; }
    wxString folder() const { return wxString::FromUTF8(path_.c_str()); }
    DXSetup setup_;

private:
    std::string path_;
    bool ok_ = false;
};

DXGridInput GridInput(const DXBenchLog& log, const char* call)
{
    DXGridInput in;
    in.folder = log.folder();
    in.band = " 20 m ";
    in.mode = "CW ";
    in.call = call;
    in.ctryText = *call ? "Germany (Eu) 14" : "";
    in.setup = log.setup_;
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
        DXSaveInput in;
        in.entry.call = wxString::Format("DL%ldXYZ", n % 10);
        in.entry.band = HFBands6[n % 6];
        in.entry.mode = "CW ";
        in.entry.sent = "599";
        in.entry.rcvd = "14";
        in.entry.qsoDate = "20261129";
        in.entry.qsoTime = "23:59:00";
        in.setup = log.setup_;
        in.folder = log.folder();
        in.ctryText = "Germany (Eu) 14";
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
