// VHF-UHF Field Day on contest-sized logs: the best-eight-hour search (in
// memory, one pass), the save from Enter to the contact in the log and the
// mirror, one grid computation with no call typed, and the whole-log
// rescoring of an already scored log. The logs are 24 hours long, on four
// bands, with a station worked every few hours from two activated squares.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

#include "contests/vhf/vu_grid.h"
#include "contests/vhf/vu_rules.h"
#include "platform/dbase/dbase.h"
#include "rdlog_support.h"
#include "store/globls.h"
#include "store/logdb.h"
#include "store/msgsink.h"

namespace {

using bench::RDBenchFolder;

// Band names are padded to six characters, and the contacts step through them one by one.
const char* const kBands[] = {"  6 m ", "  2 m ", " 70 cm", " 23 cm"};
const char* const kSquares[] = {"QF22", "QF33", "QF34AB", "QF44", "QF12", "QF21CD", "QF56", ""};

// The log maker and the timed calls share this setup. If they differed, a rescoring could find
// marks to change in a log that should already be scored.
VUSetup Setup()
{
    VUSetup s;
    s.ownCall = "VK3ZZZ";
    s.stnLocn = 1;
    return s;
}

// A scored log of n contacts in time order.
std::vector<ContactRecord> MakeContacts(long n)
{
    std::vector<ContactRecord> raw;
    raw.reserve(size_t(n));
    for (long i = 0; i < n; ++i) {
        // Spreads the contacts evenly over one day. With n = 20000, contact 1 falls at second 4
        // and contact 19999 at second 86395, which is 23:59:55, so the time never reaches
        // 24:00:00.
        const long second = i * 86400 / n;
        // Gives n / 8 stations, each met again after all the others. With n = 20000 there are
        // 2,500 stations, and station 0 returns at contact 2500, three hours later. Below eight
        // contacts n / 8 is 0, so 1 stands in to avoid a division by zero.
        const long station = i % (n / 8 > 0 ? n / 8 : 1);
        EntryValues e;
        char call[24], time[32];
        std::snprintf(call, sizeof call, "VK%ldB%04ld", 1 + station % 8, station);
        std::snprintf(time, sizeof time, "%02ld:%02ld:%02ld", second / 3600, second / 60 % 60, second % 60);
        e.call = call;
        e.band = kBands[i % 4];
        e.mode = "SSB";
        e.rcvd = "59001";
        e.sent = "59";
        // The square changes every third contact: contacts 0 to 2 get QF22, contacts 3 to 5 get
        // QF33.
        e.name = kSquares[(i / 3) % 8];
        e.qsoDate = "20260117";
        e.qsoTime = time;
        // In every nine contacts the first six are made from QF22PE and the last three from
        // QF23AA.
        raw.push_back(BuildVURecord(e, i + 1, i % 9 < 6 ? "QF22PE" : "QF23AA"));
    }
    return VUScoreContacts(raw, Setup(), -1);
}

// Scores the contacts in memory, appends them to the folder's log and then copies the log to its
// mirror. On failure it marks the run as failed and returns false, so callers only have to return.
bool MakeVULog(benchmark::State& state, const std::string& folder, long n)
{
    CloseLogDB();
    OpenLogDB(wxString::FromUTF8(folder.c_str()), "bench");
    bool ok = LogTable != nullptr;
    long seq = 1000000;
    // The contacts are computed even if the log did not open; the check inside then leaves before
    // the null table is touched.
    for (ContactRecord& rec : MakeContacts(n)) {
        if (!ok)
            break;
        rec.Seq = seq++;
        // The order matters: start the append, blank the record so that no old field values
        // remain, fill it from rec, then write it.
        ok = d4appendStart(LogTable) == r4success;
        d4blank(LogTable);
        AssignContact(rec);
        // The append is called first and the earlier result joined after it, so a failed start is
        // not hidden by a later success.
        ok = d4append(LogTable) == r4success && ok;
    }
    if (LogTable)
        ok = CopyLogToBackup(wxString::FromUTF8(folder.c_str())) && ok;
    CloseLogDB();
    if (!ok)
        state.SkipWithError("the benchmark log cannot be made");
    return ok;
}

void BM_VUBestEightHours(benchmark::State& state)
{
    const std::vector<ContactRecord> log = MakeContacts(state.range(0));
    const VUSetup setup = Setup();
    for (auto _ : state)
        benchmark::DoNotOptimize(VUBestEightHours(log, setup));
    // Gives the log size to Complexity(), which fits the growth of the search over the three sizes
    // below.
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_VUBestEightHours)->Arg(2500)->Arg(5000)->Arg(10000)->Unit(benchmark::kMillisecond)->Complexity();

// The same contact is saved in every round, so from the second round on the call is already in the
// log on that band and mode.
void BM_VUSave(benchmark::State& state)
{
    RDBenchFolder folder;
    if (!MakeVULog(state, folder.path(), state.range(0)))
        return;
    SaveInput in;
    in.entry.call = "VK3NEW";
    in.entry.sent = "59";
    in.entry.rcvd = "59012";
    in.entry.band = "  2 m ";
    in.entry.mode = "SSB";
    in.entry.name = "QF33";
    in.entry.qsoDate = "20260117";
    in.entry.qsoTime = "23:59:59";
    in.setup = Setup();
    in.setup.homeLoctr = "QF22PE";
    in.folder = wxString::FromUTF8(folder.path().c_str());
    for (auto _ : state) {
        const VUSaveVerdict v = SaveVU(in);
        if (!v.Stored())
            state.SkipWithError("the save failed");
    }
    // Closes the log before the folder's destructor deletes its files.
    CloseLogDB();
}
// The fixed 50 rounds keep the growth small: the log ends at 20,050 contacts at most.
BENCHMARK(BM_VUSave)->Arg(20000)->Unit(benchmark::kMillisecond)->Iterations(50);

void BM_VUGrid(benchmark::State& state)
{
    RDBenchFolder folder;
    if (!MakeVULog(state, folder.path(), state.range(0)))
        return;
    VUGridInput in;
    in.folder = wxString::FromUTF8(folder.path().c_str());
    in.band = "  2 m ";
    in.mode = "SSB";
    in.qsoDate = "20260117";
    in.qsoTime = "23:59:59";
    in.setup.homeLoctr = "QF22PE";
    in.setup = Setup();
    for (auto _ : state)
        benchmark::DoNotOptimize(ComputeVUGrid(in));
    CloseLogDB();
}
BENCHMARK(BM_VUGrid)->Arg(20000)->Unit(benchmark::kMillisecond);

// No scoring pass is needed before timing, because MakeVULog stores contacts that are already
// scored. The open and the close are timed with each pass.
void BM_VURescore(benchmark::State& state)
{
    RDBenchFolder folder;
    if (!MakeVULog(state, folder.path(), state.range(0)))
        return;
    for (auto _ : state) {
        OpenLogDB(wxString::FromUTF8(folder.path().c_str()), "bench");
        VURescoreOpenLog(Setup(), -1);
        CloseLogDB();
    }
}
BENCHMARK(BM_VURescore)->Arg(20000)->Unit(benchmark::kMillisecond);

}  // namespace
