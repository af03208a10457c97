// All Asian DX on contest-sized logs (2,000 and 20,000 contacts of a
// Japanese station): a save, a grid refresh with a call typed and without,
// the rescoring of the whole log, and the entry file read, written and
// renamed into place. The log is written straight into the table, then
// scored once by the rescoring pass, so it is as saves leave it.
#include <benchmark/benchmark.h>

#include <vector>

#include "bench_support.h"
#include "dxbench_log.h"
#include "config/confg.h"
#include "contests/dx/aa_rules.h"
#include "contests/dx/aaprint_rules.h"
#include "contests/dx/dx_grid.h"
#include "edit/scandups.h"
#include "platform/dbase/dbase.h"
#include "store/globls.h"
#include "store/logdb.h"

namespace {

// Worked entities: Asian ones (the station's own country among them) and others.
const bench::DXBenchEntity Worked[] = {{"BY", "China", "As"},    {"HL", "Republic of Korea", "As"},
                                       {"JA", "Japan", "As"},    {"HS", "Thailand", "As"},
                                       {"DL", "Germany", "Eu"},  {"W", "United States", "NA"},
                                       {"VK", "Australia", "Oc"}, {"LU", "Argentina", "SA"}};

// An All Asian DX log of a Japanese station, age 45, all bands.
class AABenchLog : public bench::DXBenchLog {
public:
    explicit AABenchLog(long contacts) : bench::DXBenchLog(contacts, Plan()) {}

    DXGridInput Grid(const char* call, const char* ctry) const
    {
        DXGridInput in;
        in.folder = folder();
        in.band = " 20 m ";
        in.mode = "CW ";
        in.call = call;
        in.ctryText = ctry;
        in.setup = setup;
        return in;
    }

private:
    static bench::DXBenchPlan Plan()
    {
        bench::DXBenchPlan s;
        s.code = ContestCode::AA;
        s.entities = Worked;
        s.entityCount = 8;
        s.setup.ownCall = "JA1XYZ";
        s.setup.ownCtry = "Japan";
        s.setup.ownContnt = "As";
        s.setup.ownInAsia = 2;
        s.setup.oprAge = 45;
        s.setup.catgName = "Single-Op/All Bands";
        s.nmbSent = "45";
        s.rcvdFirst = 0;
        s.rcvdCount = 90;
        s.seed = 23;
        return s;
    }
};

void BM_AASave(benchmark::State& state)
{
    bench::FailureWatch failures;
    AABenchLog log(state.range(0));
    if (!log.ok() || failures.stop(state))
        return;
    long n = 0;
    for (auto _ : state) {
        SaveInput in;
        in.entry.call = wxString::Format("BY%ldXYZ", n % 10);
        in.entry.band = HFBands6[n % 6];
        in.entry.mode = "CW ";
        in.entry.sent = "599";
        in.entry.rcvd = "59930";
        in.entry.qsoDate = "20261129";
        in.entry.qsoTime = "23:59:00";
        in.setup = log.setup;
        in.folder = log.folder();
        in.setup.ctryText = "China (As)";
        ++n;
        SaveVerdict v = SaveDX(AAContest(), in);
        benchmark::DoNotOptimize(v);
    }
    failures.stop(state);
}
BENCHMARK(BM_AASave)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond);

void BM_AAGridTypedCall(benchmark::State& state)
{
    bench::FailureWatch failures;
    AABenchLog log(state.range(0));
    if (!log.ok() || failures.stop(state))
        return;
    const DXGridInput in = log.Grid("BY1AB", "China (As)");
    for (auto _ : state) {
        DXGridResult r = ComputeDXGrid(AAContest(), in);
        benchmark::DoNotOptimize(r);
    }
    CloseLogDB();
    failures.stop(state);
}
BENCHMARK(BM_AAGridTypedCall)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond);

void BM_AAGridNoCall(benchmark::State& state)
{
    bench::FailureWatch failures;
    AABenchLog log(state.range(0));
    if (!log.ok() || failures.stop(state))
        return;
    const DXGridInput in = log.Grid("", "");
    for (auto _ : state) {
        DXGridResult r = ComputeDXGrid(AAContest(), in);
        benchmark::DoNotOptimize(r);
    }
    failures.stop(state);
}
BENCHMARK(BM_AAGridNoCall)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond);

// The rescoring of a scored log (nothing to write), with the log's close.
void BM_AARescore(benchmark::State& state)
{
    bench::FailureWatch failures;
    AABenchLog log(state.range(0));
    if (!log.ok() || failures.stop(state))
        return;
    for (auto _ : state) {
        state.PauseTiming();
        OpenLogDB(log.folder(), "bench");
        state.ResumeTiming();
        ScanDups pass(IndexOf(ContestCode::AA), -1);
        (void)pass;
        CloseLogDB();
    }
    failures.stop(state);
}
BENCHMARK(BM_AARescore)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond);

// The entry file as the dialog writes it: the log read in time order, the
// text made, written to a temporary file and renamed over the old one.
void BM_AAEntryFile(benchmark::State& state)
{
    bench::FailureWatch failures;
    AABenchLog log(state.range(0));
    if (!log.ok() || failures.stop(state))
        return;
    EntrantTexts e;
    e.ownCall = "JA1XYZ";
    e.name = "Taro Example";
    AAEntryChoice c;
    c.ownInAsia = true;
    c.ownCtry = "Japan";
    c.today = AASummaryDate(29, 11, 2026);
    const wxString path = log.folder() + "/JA1XYZ.TXT";
    for (auto _ : state) {
        std::vector<ContactRecord> contacts;
        ReadLogInTimeOrder(log.folder(), "AAPrintDialog::OnButtonOutput", &contacts);
        const bool written = WriteEntryFile(path, AAEntryText(contacts, e, c));
        benchmark::DoNotOptimize(written);
    }
    failures.stop(state);
}
BENCHMARK(BM_AAEntryFile)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond);

// The text made and written from a log already read (the reading apart).
void BM_AAEntryText(benchmark::State& state)
{
    bench::FailureWatch failures;
    AABenchLog log(state.range(0));
    if (!log.ok() || failures.stop(state))
        return;
    EntrantTexts e;
    e.ownCall = "JA1XYZ";
    AAEntryChoice c;
    c.ownInAsia = true;
    std::vector<ContactRecord> contacts;
    ReadLogInTimeOrder(log.folder(), "AAPrintDialog::OnButtonOutput", &contacts);
    const wxString path = log.folder() + "/JA1XYZ.TXT";
    for (auto _ : state) {
        const bool written = WriteEntryFile(path, AAEntryText(contacts, e, c));
        benchmark::DoNotOptimize(written);
    }
    failures.stop(state);
}
BENCHMARK(BM_AAEntryText)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond);

// The log read in time order as the dialog reads it (open, walk, close).
void BM_AAReadLog(benchmark::State& state)
{
    bench::FailureWatch failures;
    AABenchLog log(state.range(0));
    if (!log.ok() || failures.stop(state))
        return;
    for (auto _ : state) {
        std::vector<ContactRecord> contacts;
        ReadLogInTimeOrder(log.folder(), "AAPrintDialog::OnButtonOutput", &contacts);
        benchmark::DoNotOptimize(contacts);
    }
    failures.stop(state);
}
BENCHMARK(BM_AAReadLog)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond);

}  // namespace
