// VK/trans-Tasman on contest-sized logs: the save with its hourly pass from
// the current hour, the whole pass over the contest hours, and the grid with
// and without a typed call (without one it runs the hourly pass first). The
// log holds 2,000 or 20,000 contacts of VK and ZL stations, six contacts a
// station, spread over the hours 08 to 13 on 160 m and 80 m; it is scored
// once before timing, as after every save. The save during the last hour,
// and the grid's refresh after it, are timed on logs of 200, 20,000 and
// 100,000 contacts in time order.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>

#include <fcntl.h>
#include <unistd.h>

#include "bench_support.h"
#include "rdlog_support.h"
#include "contests/vk/tt_grid.h"
#include "contests/vk/tthourly_rules.h"
#include "platform/dbase/dbase.h"
#include "store/arcall.h"
#include "store/globls.h"
#include "store/logdb.h"

namespace {

using bench::RDBenchFolder;

TTRunSetup Run(const std::string& folder, int hour)
{
    TTRunSetup s;
    s.folder = wxString::FromUTF8(folder.c_str());
    s.ownCall = "VK3ABC";
    s.currentHour = hour;
    return s;
}

// The i-th station's call: VK1 to VK8 and ZL1 to ZL4 areas.
std::string Call(long station)
{
    const long area = station % 12;
    const char* prefix = area < 8 ? "VK" : "ZL";
    const long digit = area < 8 ? area + 1 : area - 7;
    std::string suffix;
    for (long s = station / 12, k = 0; k < 3; ++k, s /= 26)
        suffix += char('A' + s % 26);
    return prefix + std::to_string(digit) + suffix;
}

// inTimeOrder: the contacts lie in the log in time order, as a contest
// logs them (each station once an hour); else each station's six follow
// one another, one in each hour.
bool MakeTTLog(benchmark::State& state, const std::string& folder, long contacts, bool inTimeOrder = false)
{
    bench::FailureWatch failures;
    const wxString f = wxString::FromUTF8(folder.c_str());
    OpenLogDB(f, "bench");
    bool ok = LogTable != nullptr;
    const char* modes[] = {"CW ", "SSB", "DIG"};
    for (long i = 0; ok && i < contacts; ++i) {
        // Six contacts a station, one in each contest hour.
        const long stations = std::max(1L, contacts / 6);
        const long station = inTimeOrder ? i % stations : i / 6;
        const long at = i * 6 * 3600 / contacts;   // seconds from 08:00 in time order
        const long hour = inTimeOrder ? 8 + at / 3600 : 8 + i % 6;
        const long minute = inTimeOrder ? at / 60 % 60 : (station * 7) % 60;
        const long second = inTimeOrder ? at % 60 : i % 60;
        const std::string band = i % 2 ? " 80 m " : "160 m ";
        const std::string mode = band == " 80 m " ? ((i / 2) % 2 ? "DIG" : "CW ") : modes[(i / 2) % 3];
        const std::string call = Call(station);
        char time[16];
        std::snprintf(time, sizeof time, "%.2ld:%.2ld:%.2ld ", hour, minute, second);
        ok = d4appendStart(LogTable) == r4success;
        if (!ok)
            break;
        d4blank(LogTable);
        FldZDate.assign("20260613");
        FldZTime.assign(time);
        FldMode.assign(mode.c_str());
        FldBand.assign(band.c_str());
        FldIBand.assign(BandToMHz(band).ToStdString().c_str());
        FldCallSign.assign(call.c_str());
        FldBaseSign.assign(call.c_str());
        FldNmbSent.assign("001");
        FldNmbRcvd.assign("001");
        FldSeq.assignLong(1000 + i);
        ok = d4append(LogTable) == r4success;
    }
    ok = ok && CopyLogToBackup(f);
    CloseLogDB();
    if (ok) {
        OpenLogDB(f, "bench");
        ScanHourlyLog pass(8, false, Run(folder, 10));
        (void)pass;
        CloseLogDB();
    }
    if (!ok && !failures.stop(state))
        state.SkipWithError("the benchmark log cannot be made");
    return ok;
}

// The n-th saved contact of a benchmark: a station new to the log (its
// suffix from n), on `band` at `time` of the contest's day.
SaveInput NewStationContact(const std::string& folder, long n, const char* band, const char* time)
{
    SaveInput in;
    in.entry.call = "VK3Z" + std::string(1, char('A' + n % 26)) + std::string(1, char('A' + n / 26 % 26));
    in.entry.rcvd = "12";
    in.entry.band = band;
    in.entry.mode = "CW ";
    in.entry.qsoDate = "20260613";
    in.entry.qsoTime = time;
    in.folder = wxString::FromUTF8(folder.c_str());
    in.setup.ownCall = "VK3ABC";
    in.setup.serial = int(n + 1);
    return in;
}

void BM_TTSaveWithHourlyPass(benchmark::State& state)
{
    RDBenchFolder dir;
    if (!MakeTTLog(state, dir.path(), state.range(0)))
        return;
    bench::FailureWatch failures;
    long n = 0;
    for (auto _ : state) {
        const SaveInput in = NewStationContact(dir.path(), n++, " 80 m ", "10:20:00");
        if (!SaveTT(in, Run(dir.path(), 10)).Stored())
            state.SkipWithError("save failed");
    }
    failures.stop(state);
}
BENCHMARK(BM_TTSaveWithHourlyPass)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond);

// The save as during the contest: a log in time order, each contact saved
// at the end of the last hour, the current one, so that the pass from the
// current hour can change only that hour (though most of its group letters
// may move).
void BM_TTSaveInTheLastHour(benchmark::State& state)
{
    RDBenchFolder dir;
    if (!MakeTTLog(state, dir.path(), state.range(0), true))
        return;
    bench::FailureWatch failures;
    long n = 0;
    for (auto _ : state) {
        const SaveInput in = NewStationContact(dir.path(), n, (n + 1) % 2 ? " 80 m " : "160 m ", "13:59:59");
        ++n;
        if (!SaveTT(in, Run(dir.path(), 13)).Stored())
            state.SkipWithError("save failed");
    }
    failures.stop(state);
}
BENCHMARK(BM_TTSaveInTheLastHour)->Arg(200)->Arg(20000)->Arg(100000)->Unit(benchmark::kMillisecond);

// As BM_TTSaveInTheLastHour at an operator's pace: between two saves (untimed)
// the system puts on the disk what the last save left it to write, as it
// does while the next call is typed.
void BM_TTSaveInTheLastHourAtTypingPace(benchmark::State& state)
{
    RDBenchFolder dir;
    if (!MakeTTLog(state, dir.path(), state.range(0), true))
        return;
    bench::FailureWatch failures;
    const std::string log = dir.path() + LogBaseName + ".DBF";
    long n = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const int fd = ::open(log.c_str(), O_RDONLY);
        if (fd < 0 || ::fdatasync(fd) != 0)
            state.SkipWithError("the log cannot be synced");
        if (fd >= 0)
            ::close(fd);
        const SaveInput in = NewStationContact(dir.path(), n, (n + 1) % 2 ? " 80 m " : "160 m ", "13:59:59");
        ++n;
        state.ResumeTiming();
        if (!SaveTT(in, Run(dir.path(), 13)).Stored())
            state.SkipWithError("save failed");
    }
    failures.stop(state);
}
BENCHMARK(BM_TTSaveInTheLastHourAtTypingPace)
    ->Arg(200)
    ->Arg(20000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond);

// The grid's refresh after each such save (the save itself untimed): the
// pass has rewritten the group letters of much of the hour, which the grid
// kept from its last refresh reads again. A fixed number of saves, so that
// the log stays near its size.
void BM_TTGridAfterSaveInTheLastHour(benchmark::State& state)
{
    RDBenchFolder dir;
    if (!MakeTTLog(state, dir.path(), state.range(0), true))
        return;
    bench::FailureWatch failures;
    TTGridInput grid;
    grid.folder = wxString::FromUTF8(dir.path().c_str());
    grid.band = " 80 m ";
    grid.mode = "CW ";
    grid.qsoDate = "20260613";
    grid.qsoTime = "13:59:59";
    grid.run = Run(dir.path(), 13);
    size_t rows = ComputeTTGrid(grid).shown.rows.size();
    long n = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const SaveInput in = NewStationContact(dir.path(), n, (n + 1) % 2 ? " 80 m " : "160 m ", "13:59:59");
        ++n;
        if (!SaveTT(in, Run(dir.path(), 13)).Stored())
            state.SkipWithError("save failed");
        state.ResumeTiming();
        rows = ComputeTTGrid(grid).shown.rows.size();
    }
    state.counters["rows"] = double(rows);
    failures.stop(state);
}
BENCHMARK(BM_TTGridAfterSaveInTheLastHour)
    ->Arg(200)
    ->Arg(20000)
    ->Arg(100000)
    ->Iterations(60)
    ->Unit(benchmark::kMillisecond);

// The pass over the contest hours on a scored log (the whole-log rescoring,
// the whole-log list, the recall): every contact read and judged, nothing written.
void BM_TTHourlyPassFrom8(benchmark::State& state)
{
    RDBenchFolder dir;
    if (!MakeTTLog(state, dir.path(), state.range(0)))
        return;
    OpenLogDB(wxString::FromUTF8(dir.path().c_str()), "bench");
    for (auto _ : state) {
        ScanHourlyLog pass(8, false, Run(dir.path(), 10));
        if (!pass.Changed().empty())
            state.SkipWithError("a second run changed the log");
    }
    CloseLogDB();
}
BENCHMARK(BM_TTHourlyPassFrom8)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond);

void BM_TTGrid(benchmark::State& state)
{
    RDBenchFolder dir;
    if (!MakeTTLog(state, dir.path(), state.range(0)))
        return;
    TTGridInput in;
    in.folder = wxString::FromUTF8(dir.path().c_str());
    in.band = " 80 m ";
    in.mode = "CW ";
    in.qsoDate = "20260613";
    in.qsoTime = "10:20:00";
    in.call = state.range(1) ? Call(state.range(0) / 12) : std::string();
    in.run = Run(dir.path(), 10);
    for (auto _ : state) {
        const TTGridResult r = ComputeTTGrid(in);
        benchmark::DoNotOptimize(r.shown.rows.size());
    }
    CloseLogDB();
}
BENCHMARK(BM_TTGrid)
    ->Args({2000, 0})
    ->Args({20000, 0})
    ->Args({2000, 1})
    ->Args({20000, 1})
    ->Unit(benchmark::kMillisecond);

}  // namespace
