// The whole-log view on a contest-sized Remembrance Day log: one fill of the
// list's row model (the log read in an index order, filtered, the claimed
// score counted), the cells of every row made as a grid that asks for all of
// them would, and the contacts-per-hour graph's collection and operations.
#include <benchmark/benchmark.h>

#include "contests/vk/rdc.h"
#include "edit/scandups.h"
#include "rdlog_support.h"
#include "views/cphgraph_rules.h"
#include "views/viewlist_rules.h"
#include "views/vlogwin_rules.h"
#include "views/wrkdwin_rules.h"

namespace {

using bench::MakeRDLog;
using bench::RDBenchFolder;

ViewListRequest Request(const std::string& folder, const char* mode, int order)
{
    ViewListRequest r;
    r.folder = wxString::FromUTF8(folder.c_str());
    r.code = ContestCode::RD;
    r.modeChoice = mode;
    r.orderSelection = order;
    r.selRecNo = 1234;
    r.selCol = 4;
    return r;
}

// One fill of the row model; range(1): 0 "All" in time order, 1 "CW" in time
// order, 2 "All" in call order.
void BM_ViewListFill(benchmark::State& state)
{
    RDBenchFolder dir;
    if (!MakeRDLog(state, dir.path(), state.range(0)))
        return;
    const char* mode = state.range(1) == 1 ? "CW" : "All";
    const int order = state.range(1) == 2 ? 2 : 0;
    const ViewListRequest request = Request(dir.path(), mode, order);
    bench::FailureWatch failures;
    size_t rows = 0;
    for (auto _ : state) {
        const ViewListModel m = FillViewList(request);
        benchmark::DoNotOptimize(m.score);
        rows = m.rows.size();
    }
    failures.stop(state);
    state.counters["rows"] = double(rows);
}
BENCHMARK(BM_ViewListFill)
    ->Args({2000, 0})
    ->Args({20000, 0})
    ->Args({20000, 1})
    ->Args({20000, 2})
    ->Args({100000, 0})
    ->Unit(benchmark::kMillisecond);

// Every cell of every row, as a grid that is filled whole would ask for them.
void BM_ViewListAllCells(benchmark::State& state)
{
    RDBenchFolder dir;
    if (!MakeRDLog(state, dir.path(), state.range(0)))
        return;
    const ViewListModel m = FillViewList(Request(dir.path(), "All", 0));
    for (auto _ : state) {
        size_t chars = 0;
        for (int row = 0; row < m.RowCount(); ++row)
            for (int col = 0; col < m.ColCount(); ++col)
                chars += m.Cell(row, col).text.length();
        benchmark::DoNotOptimize(chars);
    }
    state.counters["rows"] = double(m.RowCount());
}
BENCHMARK(BM_ViewListAllCells)->Arg(20000)->Unit(benchmark::kMillisecond);

// One repaint of the statistics graph: collect from the log, then build the
// operations.
void BM_CPHGraph(benchmark::State& state)
{
    RDBenchFolder dir;
    if (!MakeRDLog(state, dir.path(), state.range(0)))
        return;
    const wxString folder = wxString::FromUTF8(dir.path().c_str());
    InstallRDModule();   // the graph is fed by the module's collector
    bench::FailureWatch failures;
    int contacts = 0;
    for (auto _ : state) {
        CPHData d = CollectCPH(ContestCode::RD, folder, "All");
        contacts = 0;
        for (const CPHRec& r : d.slots)
            contacts += r.nQso;
        const CPHGraph g = BuildCPHGraph(d, 339, false, false);
        benchmark::DoNotOptimize(g.ops.size());
    }
    failures.stop(state);
    state.counters["contacts"] = contacts;
}
BENCHMARK(BM_CPHGraph)->Arg(20000)->Unit(benchmark::kMillisecond);

}  // namespace

namespace {

// One build of the whole-log window's row model (the log read in time order,
// every row kept).
void BM_VLogWindowFill(benchmark::State& state)
{
    RDBenchFolder dir;
    if (!MakeRDLog(state, dir.path(), state.range(0)))
        return;
    VLogRequest q;
    q.folder = wxString::FromUTF8(dir.path().c_str());
    q.code = ContestCode::RD;
    q.modeChoice = "All";
    q.panelHeight = 400;
    bench::FailureWatch failures;
    size_t rows = 0;
    for (auto _ : state) {
        const VLogModel m = FillVLogList(q);
        rows = m.rows.size();
        benchmark::DoNotOptimize(rows);
    }
    failures.stop(state);
    state.counters["rows"] = double(rows);
}
BENCHMARK(BM_VLogWindowFill)->Arg(20000)->Unit(benchmark::kMillisecond);

// One build of the worked-stations list (column pass and main pass, a row
// per station, marking against the clock).
void BM_WorkedListBuild(benchmark::State& state)
{
    RDBenchFolder dir;
    if (!MakeRDLog(state, dir.path(), state.range(0)))
        return;
    WrkdRequest q;
    q.folder = wxString::FromUTF8(dir.path().c_str());
    q.code = ContestCode::RD;
    q.curDate = "20260815";
    q.curTime = "12:00:00";
    q.frameBand = " 40 m ";
    q.frameMode = "SSB";
    bench::FailureWatch failures;
    size_t rows = 0;
    for (auto _ : state) {
        const WrkdModel m = BuildWrkdList(q);
        rows = m.rows.size();
        benchmark::DoNotOptimize(rows);
    }
    failures.stop(state);
    state.counters["rows"] = double(rows);
}
BENCHMARK(BM_WorkedListBuild)->Arg(20000)->Unit(benchmark::kMillisecond);

}  // namespace

namespace {

// The lists of ALARA, NZART Memorial, Jock White and WARO Thelma Souper on a
// 20,000-contact log scored once by the contest's rescoring pass: one fill of
// the row model, and with range(1) 1 every cell of every row made as well.
// range(0): 0 ALARA, 1 ALARA in range mode showing HF, 2 NZART Memorial,
// 3 Jock White, 4 WARO.
void BM_ViewListZL(benchmark::State& state)
{
    RDBenchFolder dir;
    if (!MakeRDLog(state, dir.path(), 20000))
        return;
    const ContestCode codes[] = {ContestCode::AL, ContestCode::AL, ContestCode::ME, ContestCode::JW,
                                 ContestCode::WA};
    ViewListRequest request = Request(dir.path(), "All", 0);
    request.code = codes[state.range(0)];
    request.bandRange = state.range(0) == 1 ? 0 : -1;
    const bool cells = state.range(1) != 0;
    bench::FailureWatch failures;
    OpenLogDB(request.folder, "bench");
    if (LogTable)
        ScanDups(IndexOf(request.code), -1);
    CloseLogDB();
    size_t rows = 0;
    for (auto _ : state) {
        const ViewListModel m = FillViewList(request);
        rows = m.rows.size();
        size_t chars = 0;
        for (int row = 0; cells && row < m.RowCount(); ++row)
            for (int col = 0; col < m.ColCount(); ++col)
                chars += m.Cell(row, col).text.length();
        benchmark::DoNotOptimize(chars);
    }
    failures.stop(state);
    state.counters["rows"] = double(rows);
}
BENCHMARK(BM_ViewListZL)
    ->ArgsProduct({{0, 1, 2, 3, 4}, {0, 1}})
    ->Unit(benchmark::kMillisecond);

}  // namespace
