// The ADIF import of a 10,000-contact file the program exported: into an
// empty log, and again over the same contacts (every contact written over);
// the Cabrillo export's steps (below) at three log sizes.
// Each import is timed whole, from the file's text to the mirror made again
// (reading and checking the file, the copies kept aside, the merge, the
// mirror); the rescoring that follows it in the dialog is timed apart, on the
// imported log.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "bench_support.h"
#include "config/confg.h"
#include "edit/scandups.h"
#include "interchange/adif_rules.h"
#include "interchange/cabrillo_rules.h"
#include "interchange/filetext.h"
#include "views/viewlist_rules.h"
#include "interchange/logmerge.h"
#include "rdlog_support.h"
#include "store/appstate.h"
#include "store/globls.h"
#include "store/logdb.h"

namespace {

namespace fs = std::filesystem;

wxString Wx(const std::string& s)
{
    return wxString::FromUTF8(s.c_str());
}

// The exported file of a Remembrance Day log of n contacts.
std::string ExportedFile(benchmark::State& state, long n)
{
    bench::RDBenchFolder from;
    if (!bench::MakeRDLog(state, from.path(), n))
        return std::string();
    AdifExportSetup s;
    s.contest = IndexOf(ContestCode::RD);
    s.contestName = ContestNames[s.contest];
    s.folder = Wx(from.path());
    s.programTitle = "bench";
    const AdifExportResult r = WriteAdifExport(s, "ADIFEXP");
    CloseLogDB();
    if (!r.ok) {
        state.SkipWithError("the export failed");
        return std::string();
    }
    const ImportFile f = ReadImportFile(r.path);
    return f.bytes;
}

bool Import(benchmark::State& state, const std::string& file, const wxString& folder)
{
    AdifImportSetup s;
    s.contest = IndexOf(ContestCode::RD);
    s.contestName = ContestNames[s.contest];
    const AdifParse p = ParseAdifImport(file, s);
    MergeRequest rq;
    rq.folder = folder;
    rq.label = "bench";
    rq.contest = s.contest;
    rq.rescore = false;
    rq.now = 1'900'000'000L;
    std::vector<ContactRecord> contacts;
    contacts.reserve(p.contacts.size());
    for (const AdifContact& c : p.contacts)
        contacts.push_back(c.rec);
    const MergeResult r = MergeContacts(rq, std::move(contacts));
    if (!p.ok || !r.ok || r.imported != int(p.contacts.size())) {
        state.SkipWithError("the import failed");
        return false;
    }
    return true;
}

void BM_AdifImportIntoEmptyLog(benchmark::State& state)
{
    bench::FailureWatch failures;
    ContestName = ContestNames[IndexOf(ContestCode::RD)];
    const std::string file = ExportedFile(state, state.range(0));
    if (file.empty())
        return;
    for (auto _ : state) {
        state.PauseTiming();
        bench::RDBenchFolder into;
        state.ResumeTiming();
        if (!Import(state, file, Wx(into.path())))
            return;
        state.PauseTiming();
        LogDbFolder.clear();
        state.ResumeTiming();
    }
    failures.stop(state);
}
BENCHMARK(BM_AdifImportIntoEmptyLog)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_AdifImportOverTheSameContacts(benchmark::State& state)
{
    bench::FailureWatch failures;
    const std::string file = ExportedFile(state, state.range(0));
    if (file.empty())
        return;
    bench::RDBenchFolder into;
    if (!Import(state, file, Wx(into.path())))
        return;
    for (auto _ : state)
        if (!Import(state, file, Wx(into.path())))
            return;
    failures.stop(state);
}
BENCHMARK(BM_AdifImportOverTheSameContacts)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(5);

// The rescoring the dialog runs after the import, on the imported log.
void BM_AdifImportRescoring(benchmark::State& state)
{
    bench::FailureWatch failures;
    const std::string file = ExportedFile(state, state.range(0));
    if (file.empty())
        return;
    bench::RDBenchFolder into;
    if (!Import(state, file, Wx(into.path())))
        return;
    for (auto _ : state) {
        OpenLogDB(Wx(into.path()), "bench");
        ScanDups pass(IndexOf(ContestCode::RD), -1);
        (void)pass;
        CloseLogDB();
    }
    failures.stop(state);
}
BENCHMARK(BM_AdifImportRescoring)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

namespace {

// The whole-log view's "Exp. Cabrillo Log" on a Remembrance Day log: what
// the click runs before the dialog shows (the rescoring, the claimed score
// and the dialog's figures of the log), and what "Create File" runs (the log
// read and the file's text made).
void BM_CabrilloExportBeforeDialog(benchmark::State& state)
{
    bench::FailureWatch failures;
    bench::RDBenchFolder dir;
    if (!bench::MakeRDLog(state, dir.path(), state.range(0)))
        return;
    const wxString folder = Wx(dir.path());
    for (auto _ : state) {
        OpenLogDB(folder, "bench");
        {
            ScanDups pass(IndexOf(ContestCode::RD), -1);
            (void)pass;
        }
        CloseLogDB();
        benchmark::DoNotOptimize(ViewClaimedScore(ContestCode::RD, folder));
        CabrilloLogCounts counts;
        if (!CountCabrilloLog(folder, "bench", {IndexOf(ContestCode::RD), 0, 0, 0}, &counts))
            state.SkipWithError("the log cannot be read");
        benchmark::DoNotOptimize(counts.modes.entries.size());
    }
    failures.stop(state);
}
BENCHMARK(BM_CabrilloExportBeforeDialog)->Arg(200)->Arg(20000)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_CabrilloCreateFile(benchmark::State& state)
{
    bench::FailureWatch failures;
    bench::RDBenchFolder dir;
    if (!bench::MakeRDLog(state, dir.path(), state.range(0)))
        return;
    const wxString folder = Wx(dir.path());
    CabrilloEntry e;
    e.contest = IndexOf(ContestCode::RD);
    e.ownCall = "VK5XYZ";
    e.catgName = "Single Op";
    for (auto _ : state) {
        std::vector<ContactRecord> contacts;
        if (!ReadLogInTimeOrder(folder, "bench", contacts))
            state.SkipWithError("the log cannot be read");
        benchmark::DoNotOptimize(CabrilloFileText(e, contacts).size());
    }
    failures.stop(state);
}
BENCHMARK(BM_CabrilloCreateFile)->Arg(200)->Arg(20000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace
