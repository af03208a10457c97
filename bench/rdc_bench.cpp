// Remembrance Day on a contest-sized log: the save from Enter to the contact
// in the log and the mirror, and one full computation of the logging grid
// (no call typed: recent cells and the whole-log totals; a call typed: the
// station's run of the index). The log sizes show how each grows.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <string>

#include "contests/vk/rdc_grid.h"
#include "contests/vk/rdc_rules.h"
#include "platform/dbase/dbase.h"
#include "store/globls.h"
#include "store/logdb.h"
#include "store/msgsink.h"

namespace {

class RDBenchFolder {
public:
    RDBenchFolder()
    {
        char tmpl[] = "/tmp/tesk-rdbench-XXXXXX";
        path_ = mkdtemp(tmpl) ? tmpl : "/tmp";
    }
    ~RDBenchFolder() { std::filesystem::remove_all(path_); }
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

const char* const kModes[] = {"CW ", "SSB", "DIG", "FM ", "AM "};

// A closed Remembrance Day log of `contacts` contacts over 24 hours on the six
// HF bands, with its mirror: a tenth as many stations, each worked ten times.
void MakeRDLog(const std::string& folder, long contacts)
{
    if (LogTable)
        d4close(LogTable);
    LogTable = nullptr;
    LogDbFolder.clear();
    OpenLogDB(folder, "bench");
    for (long i = 0; i < contacts; ++i) {
        const long second = i * 86400 / contacts;
        char time[16];
        std::snprintf(time, sizeof time, "%02ld:%02ld:%02ld ", second / 3600, second / 60 % 60,
                      second % 60);
        // Ten contacts a station whatever the log's size, so a typed call's run
        // of the index is the same length in every log.
        const long station = i % (contacts / 10);
        char call[16];
        std::snprintf(call, sizeof call, "VK%ldA%04ld", 1 + station % 8, station);
        d4appendStart(LogTable);
        d4blank(LogTable);
        FldZDate.assign(second < 86400 ? "20260815" : "20260816");
        FldZTime.assign(time);
        FldMode.assign(kModes[i % 5]);
        FldBand.assign(HFBands6[i % 6].ToStdString().c_str());
        FldIBand.assign(BandToMHz(HFBands6[i % 6]).ToStdString().c_str());
        FldCallSign.assign(call);
        FldBaseSign.assign(call);
        FldStatus.assign(" ");
        FldRptSent.assign("59");
        FldNmbSent.assign("025");
        FldRptRcvd.assign("59");
        FldNmbRcvd.assign("012");
        FldPoints.assignLong(1);
        FldSeq.assignLong(1000000 + i);
        d4append(LogTable);
    }
    CopyLogToBackup(folder);
    LogTable = nullptr;
}

// Message boxes of a failure would stop the run; they are counted instead.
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

RDEntry Entry(const std::string& folder, const char* call)
{
    RDEntry e;
    e.entry.call = call;
    e.entry.sent = "59";
    e.entry.rcvd = "59012";
    e.entry.band = " 40 m ";
    e.entry.mode = "SSB";
    e.entry.qsoDate = "20260815";
    e.entry.qsoTime = "23:59:00";
    e.folder = wxString::FromUTF8(folder.c_str());
    e.ownCall = "VK5XYZ";
    e.exchNmb = 25;
    e.biasMinutes = StandardBiasMinutes(std::time(nullptr));
    return e;
}

// Enter to stored: checks, open, repeat search, Seq, append, flush, mirror.
void BM_RDSave(benchmark::State& state)
{
    RDBenchFolder dir;
    MakeRDLog(dir.path(), state.range(0));
    QuietMessages quiet;
    long n = 0;
    for (auto _ : state) {
        const std::string call = "VK3Z" + std::to_string(n++ % 1000);
        const RDSaveVerdict v = SaveRD(Entry(dir.path(), call.c_str()));
        if (v.result != StoreResult::Stored)
            state.SkipWithError("save failed");
    }
    if (quiet.shown)
        state.SkipWithError("a message was shown");
}
BENCHMARK(BM_RDSave)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond)->Iterations(50);

// One refresh with no call typed; the previous refresh left the log closed.
void BM_RDGridNoCall(benchmark::State& state)
{
    RDBenchFolder dir;
    MakeRDLog(dir.path(), state.range(0));
    RDGridInput in;
    in.folder = wxString::FromUTF8(dir.path().c_str());
    in.band = " 40 m ";
    in.mode = "SSB";
    in.qsoDate = "20260815";
    in.qsoTime = "23:59:00";
    for (auto _ : state) {
        const RDGridResult r = ComputeRDGrid(in);
        benchmark::DoNotOptimize(r.contacts);
    }
}
BENCHMARK(BM_RDGridNoCall)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond);

// One refresh per keystroke while a call is typed (the log stays open).
void BM_RDGridTypedCall(benchmark::State& state)
{
    RDBenchFolder dir;
    MakeRDLog(dir.path(), state.range(0));
    RDGridInput in;
    in.folder = wxString::FromUTF8(dir.path().c_str());
    in.band = " 40 m ";
    in.mode = "SSB";
    in.qsoDate = "20260815";
    in.qsoTime = "23:59:00";
    in.call = "VK3A0002";   // ten contacts in either log
    for (auto _ : state) {
        const RDGridResult r = ComputeRDGrid(in);
        benchmark::DoNotOptimize(r.repeat);
    }
    if (LogTable)
        d4close(LogTable);
    LogTable = nullptr;
}
BENCHMARK(BM_RDGridTypedCall)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond);

}  // namespace
