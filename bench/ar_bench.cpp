// ARRL International DX (DX side: states and provinces received) and ARRL
// 10-Meter on contest-sized logs (2,000 and 20,000 contacts): a grid
// refresh with a call typed and without, a save, and the rescoring of the
// whole log. The log is written straight into the table, then scored once
// by the rescoring pass, so it is as saves leave it.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "bench_support.h"
#include "config/confg.h"
#include "contests/dx/a1_rules.h"
#include "contests/dx/ar_grid.h"
#include "contests/dx/ar_rules.h"
#include "edit/scandups.h"
#include "platform/dbase/dbase.h"
#include "store/globls.h"
#include "store/logdb.h"

namespace {

namespace fs = std::filesystem;

// Measures grid refresh, save and rescoring against a made-up log of a German station, for either
// contest. ARBenchLog builds the log in a temporary folder and removes it at the end; each
// benchmark owns one and hands its folder, contest row and setup to the code under test. The open
// log table, its folder name and CurCnfgRec are globals, so only one such log can live at a time.
// A FailureWatch spans each benchmark and is asked before and after the timed loop.
struct Station {
    const char *prefix, *country, *contnt, *exch;
};
// The order counts: the five USA and Canada rows come first, so a draw modulo 5 can reach no
// others, and a draw modulo 8 reaches the whole table.
const Station Stations[] = {
    {"W", "United States", "NA", "NY"}, {"K", "United States", "NA", "CA"}, {"N", "United States", "NA", "TX"},
    {"VE", "Canada", "NA", "ON"},       {"VA", "Canada", "NA", "BC"},       {"XE", "Mexico", "NA", "JAL"},
    {"DL", "Germany", "Eu", "001"},     {"JA", "Japan", "As", "002"},
};

class ARBenchLog {
public:
    // Leaves ok() false when the table does not open, since ok_ is set only at the very end.
    ARBenchLog(ContestCode code, long contacts) : code_(code)
    {
        char tmpl[] = "/tmp/tesk-arbench-XXXXXX";
        path_ = mkdtemp(tmpl) ? tmpl : "/tmp";
        // The station is described twice, in the global configuration and in setup_, which goes
        // into the grid and save inputs; the two must agree.
        SetCnfgText(CurCnfgRec.ownCall, "DL9XX");
        SetCnfgText(CurCnfgRec.ctryW, "United States (NA)");
        SetCnfgText(CurCnfgRec.ctryVE, "Canada (NA)");
        SetCnfgText(CurCnfgRec.ctryXE, "Mexico (NA)");
        CurCnfgRec.arrlLocn = 0;
        CurCnfgRec.txPower = 100;
        setup_.ownCall = "DL9XX";
        setup_.txPower = 100;
        setup_.refs.ctryW = "United States (NA)";
        setup_.refs.ctryVE = "Canada (NA)";
        setup_.refs.ctryXE = "Mexico (NA)";
        const bool ten = code == ContestCode::A1;
        OpenLogDB(folder(), "bench");
        if (!LogTable)
            return;
        // A fixed seed gives the same log on each run of a build, so timings can be compared.
        unsigned seed = 7;
        // Drops the low eight bits, which repeat in short cycles in such a generator and would
        // spoil the small modulos below.
        auto next = [&seed] { return seed = seed * 1103515245u + 12345u, (seed >> 8) & 0xffffff; };
        for (long i = 0; i < contacts; ++i) {
            // International DX works only the USA and Canada; 10-Meter everybody.
            const Station& s = Stations[next() % (ten ? 8 : 5)];
            // Spreads the contacts in time order over 48 hours, always below 2880. With 2000
            // contacts, i = 1000 gives minute 1439 (23:59 on the first day) and i = 1001 gives
            // 1440 (00:00 on the second).
            const long minute = i * 2880 / (contacts + 1);
            ContactRecord r;
            r.Band = ten ? wxString(" 10 m ") : HFBands6[next() % 6];
            r.IBand = BandToMHz(r.Band);
            r.Mode = ten && next() % 2 ? "SSB" : "CW ";
            r.zDate = minute < 1440 ? "20261128" : "20261129";
            r.zTime = wxString::Format("%02ld:%02ld:00", (minute % 1440) / 60, minute % 60);
            r.callSign = wxString::Format("%s%ld%c%c%c", s.prefix, long(next() % 10), char('A' + next() % 26),
                                          char('A' + next() % 26), char('A' + next() % 26));
            r.baseSign = r.callSign;
            r.rptSent = "599";
            r.nmbSent = "100";
            r.rptRcvd = "599";
            r.nmbRcvd = s.exch;
            r.Country = s.country;
            r.Contnt = s.contnt;
            r.Seq = 1000000 + i;
            d4appendStart(LogTable);
            d4blank(LogTable);
            AssignContact(r);
            d4append(LogTable);
        }
        // The constructor does the whole pass. It needs the table still open, and runs before the
        // copy so that the backup holds the scored log.
        ScanDups pass(IndexOf(code), -1);
        (void)pass;
        CopyLogToBackup(folder());
        CloseLogDB();
        ok_ = true;
    }
    // Closes the table before its files go, and clears the global folder name so that it does not
    // point to a deleted folder.
    ~ARBenchLog()
    {
        CloseLogDB();
        LogDbFolder.clear();
        fs::remove_all(path_);
    }
    bool ok() const { return ok_; }
    wxString folder() const { return wxString::FromUTF8(path_.c_str()); }
    ContestCode code() const { return code_; }
    const DXContest& row() const { return code_ == ContestCode::A1 ? A1Contest() : ARContest(); }
    DXSetup setup_;

private:
    ContestCode code_;
    std::string path_;
    bool ok_ = false;
};

// An empty call also empties the report and country, as in an untouched entry line; call must not
// be null.
ARGridInput GridInput(const ARBenchLog& log, const char* call)
{
    ARGridInput in;
    in.folder = log.folder();
    in.band = log.code() == ContestCode::A1 ? " 10 m " : " 20 m ";
    in.mode = "CW ";
    in.call = call;
    in.rcvd = *call ? "599NY" : "";
    in.ctryText = *call ? "United States (NA)" : "";
    in.setup = log.setup_;
    in.setup.catgName = "Single Op All Bands";
    return in;
}

// The second benchmark argument picks the contest: 0 is AR, 1 is A1.
ContestCode CodeOfArg(const benchmark::State& state)
{
    return state.range(1) ? ContestCode::A1 : ContestCode::AR;
}

void BM_ARGridTypedCall(benchmark::State& state)
{
    // Declared before the log, so it also catches failures while the log is built and torn down.
    bench::FailureWatch failures;
    ARBenchLog log(CodeOfArg(state), state.range(0));
    if (!log.ok() || failures.stop(state))
        return;
    const ARGridInput in = GridInput(log, "W1AB");
    for (auto _ : state) {
        ARGridResult r = ComputeARGrid(log.row(), in);
        benchmark::DoNotOptimize(r);
        // Part of the timed work: each refresh starts with the log closed.
        CloseLogDB();
    }
    failures.stop(state);
}
BENCHMARK(BM_ARGridTypedCall)->ArgsProduct({{2000, 20000}, {0, 1}})->Unit(benchmark::kMillisecond);

void BM_ARGridNoCall(benchmark::State& state)
{
    bench::FailureWatch failures;
    ARBenchLog log(CodeOfArg(state), state.range(0));
    if (!log.ok() || failures.stop(state))
        return;
    const ARGridInput in = GridInput(log, "");
    for (auto _ : state) {
        ARGridResult r = ComputeARGrid(log.row(), in);
        benchmark::DoNotOptimize(r);
    }
    failures.stop(state);
}
BENCHMARK(BM_ARGridNoCall)->ArgsProduct({{2000, 20000}, {0, 1}})->Unit(benchmark::kMillisecond);

void BM_ARSave(benchmark::State& state)
{
    bench::FailureWatch failures;
    ARBenchLog log(CodeOfArg(state), state.range(0));
    if (!log.ok() || failures.stop(state))
        return;
    const bool ten = log.code() == ContestCode::A1;
    // Varies call and band: in AR the pairs repeat after 30 saves, in A1 after 10, so later saves
    // meet a call already entered on that band and mode.
    long n = 0;
    for (auto _ : state) {
        SaveInput in;
        in.entry.call = wxString::Format("W%ldXYZ", n % 10);
        in.entry.band = ten ? wxString(" 10 m ") : HFBands6[n % 6];
        in.entry.mode = "CW ";
        in.entry.sent = "599";
        in.entry.rcvd = "599NY";
        in.entry.qsoDate = "20261129";
        // No made contact is later than this, so the saves fall at the end of the log.
        in.entry.qsoTime = "23:59:00";
        // Must come before serial and ctryText are set, as it overwrites the whole setup.
        in.setup = log.setup_;
        in.setup.serial = n + 1;
        in.folder = log.folder();
        in.setup.ctryText = "United States (NA)";
        ++n;
        SaveVerdict v = SaveDX(log.row(), in);
        benchmark::DoNotOptimize(v);
    }
    failures.stop(state);
}
BENCHMARK(BM_ARSave)->ArgsProduct({{2000, 20000}, {0, 1}})->Unit(benchmark::kMillisecond);

// The rescoring of a scored log (nothing to write), with the log's close.
void BM_ARRescore(benchmark::State& state)
{
    bench::FailureWatch failures;
    ARBenchLog log(CodeOfArg(state), state.range(0));
    if (!log.ok() || failures.stop(state))
        return;
    for (auto _ : state) {
        // Keeps the opening out of the time. ScanDups is given no folder, so the log has to be
        // open already.
        state.PauseTiming();
        OpenLogDB(log.folder(), "bench");
        state.ResumeTiming();
        ScanDups pass(IndexOf(log.code()), -1);
        (void)pass;
        CloseLogDB();
    }
    failures.stop(state);
}
BENCHMARK(BM_ARRescore)->ArgsProduct({{2000, 20000}, {0, 1}})->Unit(benchmark::kMillisecond);

}  // namespace
