// Polish DX and Russian DX on contest-sized logs (2,000 and 20,000
// contacts): a grid refresh with a call typed and without, a save, and the
// rescoring of the whole log. The log is written straight into the table,
// then scored once by the rescoring pass, so it is as saves leave it.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "bench_support.h"
#include "config/confg.h"
#include "contests/dx/sp_rules.h"
#include "contests/dx/spua_grid.h"
#include "contests/dx/ua_rules.h"
#include "edit/scandups.h"
#include "platform/dbase/dbase.h"
#include "store/globls.h"
#include "store/logdb.h"

namespace {

namespace fs = std::filesystem;

// prefix is only the start of a call: the log builder adds a digit and three letters, so "SP" can
// become SP5KQT and "UA3" can become UA35KQT.
struct Entity {
    const char *prefix, *country, *contnt;
    bool region;   // sends a province or an oblast
};
// The builder draws from this table with % 6, so a row added or removed here needs that number
// changed too.
const Entity UAEntities[] = {
    {"UA3", "European Russia", "Eu", true}, {"UA9", "Asiatic Russia", "As", true}, {"DL", "Germany", "Eu", false},
    {"JA", "Japan", "As", false},           {"W", "United States", "NA", false},   {"G", "England", "Eu", false},
};
const Entity SPEntities[] = {{"SP", "Poland", "Eu", true}};
// Both region lists are drawn with % 8 and must keep at least eight entries. The save benchmark
// sends MA and B, which are in them.
const char* const Oblasts[] = {"MA", "MO", "SP", "NS", "KA", "KR", "RO", "SV"};
const char* const Provinces[] = {"B", "C", "D", "F", "G", "J", "K", "L"};

// Builds a scored log on disk for one contest and leaves it closed. ok() turns true only at the
// very end of the constructor, so a benchmark must check it before using the log.
class SPUABenchLog {
public:
    SPUABenchLog(ContestCode code, long contacts) : code_(code)
    {
        char tmpl[] = "/tmp/tesk-spuabench-XXXXXX";
        path_ = mkdtemp(tmpl) ? tmpl : "/tmp";
        // The station's data goes both into the global CurCnfgRec and into setup_. The rescoring
        // pass is handed no setup, while the grid and the save get setup_, so the two must be kept
        // in step.
        SetCnfgText(CurCnfgRec.ownCall, "DL1ABC");
        SetCnfgText(CurCnfgRec.ownCtry, "Germany");
        SetCnfgText(CurCnfgRec.ownContnt, "Eu");
        SetCnfgText(CurCnfgRec.ctrySP, "Poland (Eu)");
        SetCnfgText(CurCnfgRec.ctryUA1, "European Russia (Eu)");
        SetCnfgText(CurCnfgRec.ctryUA9, "Asiatic Russia (As)");
        CurCnfgRec.ownInSP = CurCnfgRec.ownInUA = 0;
        setup_.ownCall = "DL1ABC";
        setup_.ownCtry = "Germany";
        setup_.ownContnt = "Eu";
        setup_.ctrySP = "Poland (Eu)";
        setup_.refs.ctryUA1 = "European Russia (Eu)";
        setup_.refs.ctryUA9 = "Asiatic Russia (As)";
        setup_.catgName = "Single Op/All Bands";
        OpenLogDB(folder(), "bench");
        if (!LogTable)
            return;
        const bool sp = code == ContestCode::SP;
        unsigned seed = 11;
        // A fixed seed gives each run of a build the same log, so timings can be compared. The
        // shift drops the low eight bits, which repeat with short periods in a generator of this
        // kind.
        auto next = [&seed] { return seed = seed * 1103515245u + 12345u, (seed >> 8) & 0xffffff; };
        for (long i = 0; i < contacts; ++i) {
            const Entity& e = sp ? SPEntities[0] : UAEntities[next() % 6];
            // Spreads the contacts over one day in rising order. Dividing by contacts + 1 keeps
            // the last one below minute 1440: with 2,000 contacts, 1999 * 1440 / 2001 gives 1438,
            // or 23:58.
            const long minute = i * 1440 / (contacts + 1);
            ContactRecord r;
            r.Band = HFBands6[next() % 6];
            r.IBand = BandToMHz(r.Band);
            r.Mode = next() % 2 ? "CW " : "SSB";
            r.zDate = "20261128";
            r.zTime = wxString::Format("%02ld:%02ld:00", minute / 60, minute % 60);
            r.callSign = wxString::Format("%s%ld%c%c%c", e.prefix, long(next() % 10), char('A' + next() % 26),
                                          char('A' + next() % 26), char('A' + next() % 26));
            r.baseSign = r.callSign;
            r.rptSent = "599";
            r.nmbSent = wxString::Format("%.04ld", i + 1);
            r.rptRcvd = "599";
            // A Polish or Russian station sends its region and the others a serial from 0001 to
            // 2000. In the Polish DX log every contact therefore carries a province.
            r.nmbRcvd = e.region ? wxString(sp ? Provinces[next() % 8] : Oblasts[next() % 8])
                                 : wxString::Format("%.04ld", long(1 + next() % 2000));
            r.Country = e.country;
            r.Contnt = e.contnt;
            r.Seq = 1000000 + i;
            // The order matters: start the append, blank the record so nothing carries over from
            // the one before, fill the fields, then append it to the table.
            d4appendStart(LogTable);
            d4blank(LogTable);
            AssignContact(r);
            d4append(LogTable);
        }
        // The constructor of ScanDups does the whole pass; the object itself is not used. It runs
        // before the backup is made, so the copy holds the scored log.
        ScanDups pass(IndexOf(code), -1);
        (void)pass;
        CopyLogToBackup(folder());
        CloseLogDB();
        ok_ = true;
    }
    ~SPUABenchLog()
    {
        // This also runs when the log never opened or is already closed, so the close has to
        // accept both.
        CloseLogDB();
        LogDbFolder.clear();
        fs::remove_all(path_);
    }
    bool ok() const { return ok_; }
    wxString folder() const { return wxString::FromUTF8(path_.c_str()); }
    const DXContest& row() const { return code_ == ContestCode::SP ? SPContest() : UAContest(); }
    // An empty call and country give the refresh with nothing typed. rcvd holds the report alone,
    // as before any exchange is entered.
    SPUAGridInput Input(const char* call, const char* ctry) const
    {
        SPUAGridInput in;
        in.folder = folder();
        in.band = " 20 m ";
        in.mode = "CW ";
        in.call = call;
        in.rcvd = "599";
        in.ctryText = ctry;
        in.setup = setup_;
        return in;
    }
    DXSetup setup_;
    ContestCode code_;

private:
    std::string path_;
    bool ok_ = false;
};

// The second benchmark argument picks the contest, 0 for SP and 1 for UA; the first is the number
// of contacts.
ContestCode CodeArg(const benchmark::State& state)
{
    return state.range(1) ? ContestCode::UA : ContestCode::SP;
}

void BM_SPUAGridTypedCall(benchmark::State& state)
{
    bench::FailureWatch failures;
    SPUABenchLog log(CodeArg(state), state.range(0));
    if (!log.ok() || failures.stop(state))
        return;
    // Neither call is in the log in full: the logged UA3 calls have a digit where UA3AB has its A,
    // and the logged SP calls are one letter longer than SP3AB.
    const SPUAGridInput in = state.range(1) ? log.Input("UA3AB", "European Russia (Eu)")
                                            : log.Input("SP3AB", "Poland (Eu)");
    for (auto _ : state) {
        SPUAGridResult r = ComputeSPUAGrid(log.row(), in);
        benchmark::DoNotOptimize(r);
    }
    CloseLogDB();
    failures.stop(state);
}
// The product gives four runs, each log size with each contest.
BENCHMARK(BM_SPUAGridTypedCall)->ArgsProduct({{2000, 20000}, {0, 1}})->Unit(benchmark::kMillisecond);

void BM_SPUAGridNoCall(benchmark::State& state)
{
    bench::FailureWatch failures;
    SPUABenchLog log(CodeArg(state), state.range(0));
    if (!log.ok() || failures.stop(state))
        return;
    const SPUAGridInput in = log.Input("", "");
    for (auto _ : state) {
        SPUAGridResult r = ComputeSPUAGrid(log.row(), in);
        benchmark::DoNotOptimize(r);
    }
    failures.stop(state);
}
BENCHMARK(BM_SPUAGridNoCall)->ArgsProduct({{2000, 20000}, {0, 1}})->Unit(benchmark::kMillisecond);

// Each iteration really saves, so the log grows while it is timed and later saves meet a slightly
// longer one.
void BM_SPUASave(benchmark::State& state)
{
    bench::FailureWatch failures;
    SPUABenchLog log(CodeArg(state), state.range(0));
    if (!log.ok() || failures.stop(state))
        return;
    const bool ua = state.range(1) != 0;
    long n = 0;
    for (auto _ : state) {
        SaveInput in;
        // The digit cycles by 10 and the band by 6, so call and band repeat together after 30
        // saves: n = 0 and n = 30 are the same station on the same band and mode.
        in.entry.call = wxString::Format(ua ? "UA%ldXYZ" : "SP%ldXYZ", n % 10);
        in.entry.band = HFBands6[n % 6];
        in.entry.mode = "CW ";
        in.entry.sent = "599";
        in.entry.rcvd = ua ? "599MA" : "599B";
        in.entry.qsoDate = "20261128";
        // No contact in the built log is later than 23:59:00, so the saves keep the log in time
        // order.
        in.entry.qsoTime = "23:59:00";
        // The copy comes first because it replaces the whole setup; a serial or country set before
        // it would be lost.
        in.setup = log.setup_;
        in.setup.serial = n + 1;
        in.folder = log.folder();
        in.setup.ctryText = ua ? "European Russia (Eu)" : "Poland (Eu)";
        ++n;
        SaveVerdict v = SaveDX(log.row(), in);
        benchmark::DoNotOptimize(v);
    }
    failures.stop(state);
}
BENCHMARK(BM_SPUASave)->ArgsProduct({{2000, 20000}, {0, 1}})->Unit(benchmark::kMillisecond);

// The rescoring of a scored log (nothing to write), with the log's close.
void BM_SPUARescore(benchmark::State& state)
{
    bench::FailureWatch failures;
    SPUABenchLog log(CodeArg(state), state.range(0));
    if (!log.ok() || failures.stop(state))
        return;
    for (auto _ : state) {
        state.PauseTiming();
        // The log must be opened anew each time because the timed part ends by closing it. The
        // opening is kept out of the figure, the close is not.
        OpenLogDB(log.folder(), "bench");
        state.ResumeTiming();
        ScanDups pass(IndexOf(log.code_), -1);
        (void)pass;
        CloseLogDB();
    }
    failures.stop(state);
}
BENCHMARK(BM_SPUARescore)->ArgsProduct({{2000, 20000}, {0, 1}})->Unit(benchmark::kMillisecond);

}  // namespace
