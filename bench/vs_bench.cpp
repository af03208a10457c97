// VK Shires on contest-sized logs (2,000 and 20,000 contacts of an
// Australian entrant): a save with its judge, a grid refresh with a call
// typed and without, and the rescoring of the whole log. The log is written
// straight into the table and scored once by the rescoring pass, so it is as
// saves leave it. A small "VKShires" table is made in a temporary working
// folder, as the shire look-up reads it from there.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "bench_support.h"
#include "config/confg.h"
#include "contests/vk/vs_grid.h"
#include "contests/vk/vs_rules.h"
#include "edit/scandups.h"
#include "platform/dbase/dbase.h"
#include "store/appstate.h"
#include "store/globls.h"
#include "store/logdb.h"

namespace {

namespace fs = std::filesystem;

// The third character is the digit that follows VK in the made calls and leads the table's index
// key, so every entry needs exactly three characters. The generator draws with `% 10`, which must
// match the number of entries.
const char* const Shires[] = {"BN4", "GC4", "TW4", "CA4", "MB3", "BA3", "GE3", "SY2", "NC2", "AD5"};

// Owns the temporary folder and a scored log in it. Construction moves the process's working
// directory and sets the global contest index and configuration, so only one should live at a
// time. The destructor puts back the directory but not those globals.
class VSBenchLog {
public:
    explicit VSBenchLog(long contacts)
    {
        char tmpl[] = "/tmp/tesk-vsbench-XXXXXX";
        path_ = mkdtemp(tmpl) ? tmpl : "/tmp";
        char* cwd = getcwd(nullptr, 0);
        previousDir_ = cwd ? cwd : ".";
        free(cwd);
        if (chdir(path_.c_str()) != 0)
            return;
        // Must follow the chdir, because the table is created by bare name in the working folder.
        MakeShireTable();
        fs::create_directory(path_ + "/contest");
        ContestIndex = IndexOf(ContestCode::VS);
        CurCnfgRec.contestIdx = ContestIndex;
        SetCnfgText(CurCnfgRec.ownCall, "VK4OWN");
        CurCnfgRec.ownInVK = 1;
        SetCnfgText(CurCnfgRec.actvShire, "BN4");
        setup_.ownCall = "VK4OWN";
        setup_.ownInVK = true;
        setup_.actvShire = "BN4";
        OpenLogDB(folder(), "bench");
        if (!LogTable)
            return;
        unsigned seed = 11;
        // A linear congruential generator with a fixed seed, so repeated runs time the same log.
        // The shift drops the low bits, which repeat quickly and would spoil the small moduli
        // below.
        auto next = [&seed] { return seed = seed * 1103515245u + 12345u, (seed >> 8) & 0xffffff; };
        for (long i = 0; i < contacts; ++i) {
            // Spreads the contacts over one day in rising time order. Dividing by contacts + 1
            // keeps the result below 1440: for 2000 contacts the last gives 1999 * 1440 / 2001 =
            // 1438, which is 23:58.
            const long minute = i * 1440 / (contacts + 1);
            ContactRecord r;
            r.Band = HFBands5[next() % 5];
            r.IBand = BandToMHz(r.Band);
            r.Mode = next() % 2 ? "CW " : "SSB";
            r.zDate = "20261212";
            r.zTime = wxString::Format("%02ld:%02ld:00", minute / 60, minute % 60);
            const bool vk = next() % 4 != 0;
            const char* shire = Shires[next() % 10];
            // The call area comes from the shire, so the two agree: BN4 gives a VK4 call. About a
            // quarter of the contacts are DL stations, which send a two-digit number from 01 to 40
            // instead of a shire.
            r.callSign = vk ? wxString::Format("VK%c%c%c%c", shire[2], char('A' + next() % 26),
                                               char('A' + next() % 26), char('A' + next() % 26))
                            : wxString::Format("DL%ld%c%c", long(next() % 10), char('A' + next() % 26),
                                               char('A' + next() % 26));
            r.baseSign = r.callSign;
            r.rptSent = "599";
            r.nmbSent = "BN4";
            r.rptRcvd = "599";
            r.nmbRcvd = vk ? wxString(shire) : wxString::Format("%.02ld", long(1 + next() % 40));
            r.Seq = 1000000 + i;
            d4appendStart(LogTable);
            d4blank(LogTable);
            AssignContact(r);
            d4append(LogTable);
        }
        // Constructing the object runs the pass, which needs the log still open.
        ScanDups pass(IndexOf(ContestCode::VS), -1);
        (void)pass;
        CopyLogToBackup(folder());
        CloseLogDB();
        // Reached only when every step above succeeded; the early returns leave it false, and the
        // benchmarks then stop before timing.
        ok_ = true;
    }
    // Also runs after an early return in the constructor. The log is closed and the working
    // directory left before the folder is removed.
    ~VSBenchLog()
    {
        CloseLogDB();
        LogDbFolder.clear();
        (void)chdir(previousDir_.c_str());
        fs::remove_all(path_);
    }
    bool ok() const { return ok_; }
    wxString folder() const { return wxString::FromUTF8((path_ + "/contest").c_str()); }
    VSSetup setup_;

private:
    static void MakeShireTable()
    {
        const FIELD4INFO fields[] = {
            {"Shire_Code", 'C', 3, 0, 0}, {"Shire_Name", 'C', 30, 0, 0}, {nullptr, 0, 0, 0, 0}};
        // The key puts the district digit first, so BN4 is indexed as 4BN4 and the shires of one
        // district sort together.
        const TAG4INFO tags[] = {{"Tag_Code", "SUBSTR(Shire_Code,3,1)+Shire_Code", ".NOT. DELETED()", 0, 0},
                                 {nullptr, nullptr, nullptr, 0, 0}};
        DATA4* d = d4create(&DbContext, "VKShires", fields, tags);
        if (!d)
            return;
        for (const char* code : Shires) {
            d4appendStart(d);
            d4blank(d);
            f4assign(d4field(d, "Shire_Code"), code);
            f4assign(d4field(d, "Shire_Name"), code);
            d4append(d);
        }
        d4close(d);
    }

    std::string path_, previousDir_;
    bool ok_ = false;
};

// Carries the same setup the log was scored with, so that the grid judges by the entrant who made
// it.
VSGridInput GridInput(const VSBenchLog& log, const char* call, const char* rcvd)
{
    VSGridInput in;
    in.folder = log.folder();
    in.band = " 20 m ";
    in.mode = "CW ";
    in.call = call;
    in.rcvd = rcvd;
    in.setup = log.setup_;
    return in;
}

void BM_VSGridTypedCall(benchmark::State& state)
{
    // Declared before the log so that it is already in place while the log is built; the first
    // stop comes before timing, the second after the loop.
    bench::FailureWatch failures;
    VSBenchLog log(state.range(0));
    if (!log.ok() || failures.stop(state))
        return;
    const VSGridInput in = GridInput(log, "VK3ABC", "599MB3");
    for (auto _ : state) {
        VSGridResult r = ComputeVSGrid(in);
        benchmark::DoNotOptimize(r);
    }
    CloseLogDB();
    failures.stop(state);
}
BENCHMARK(BM_VSGridTypedCall)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond);

void BM_VSGridNoCall(benchmark::State& state)
{
    bench::FailureWatch failures;
    VSBenchLog log(state.range(0));
    if (!log.ok() || failures.stop(state))
        return;
    const VSGridInput in = GridInput(log, "", "");
    for (auto _ : state) {
        VSGridResult r = ComputeVSGrid(in);
        benchmark::DoNotOptimize(r);
    }
    failures.stop(state);
}
BENCHMARK(BM_VSGridNoCall)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond);

// The log is built once per run and the saves go into it one after another, so later iterations
// can meet contacts saved by earlier ones.
void BM_VSSave(benchmark::State& state)
{
    bench::FailureWatch failures;
    VSBenchLog log(state.range(0));
    if (!log.ok() || failures.stop(state))
        return;
    long n = 0;
    for (auto _ : state) {
        SaveInput in;
        // n = 0 gives VK3AAZ and n = 27 gives VK3BBZ. Calls repeat after 676 saves, but with the
        // band cycling through five, a call and band pair returns only after 3380.
        in.entry.call = wxString::Format("VK3%c%cZ", char('A' + n % 26), char('A' + (n / 26) % 26));
        in.entry.band = HFBands5[n % 5];
        in.entry.mode = "CW ";
        in.entry.sent = "599";
        in.entry.rcvd = "599MB3";
        in.entry.qsoDate = "20261212";
        // No generated contact is later than this minute, so the saves stay at the end of the
        // log's time order.
        in.entry.qsoTime = "23:59:00";
        in.setup = log.setup_;
        in.folder = log.folder();
        ++n;
        SaveVerdict v = SaveVS(in);
        benchmark::DoNotOptimize(v);
    }
    failures.stop(state);
}
BENCHMARK(BM_VSSave)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond);

// The rescoring of a scored log (nothing to write), with the log's close.
void BM_VSRescore(benchmark::State& state)
{
    bench::FailureWatch failures;
    VSBenchLog log(state.range(0));
    if (!log.ok() || failures.stop(state))
        return;
    for (auto _ : state) {
        // Each pass ends by closing the log, so it has to be reopened here, outside the measured
        // time.
        state.PauseTiming();
        OpenLogDB(log.folder(), "bench");
        state.ResumeTiming();
        // The object lives until the end of the loop body, so it is destroyed after the log is
        // closed.
        ScanDups pass(IndexOf(ContestCode::VS), -1);
        (void)pass;
        CloseLogDB();
    }
    failures.stop(state);
}
BENCHMARK(BM_VSRescore)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond);

}  // namespace
