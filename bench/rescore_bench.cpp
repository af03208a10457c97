// The whole-log rescoring of Remembrance Day on contest-sized logs: a pass
// that scores a freshly written log (every repeat, CW contact and night-time
// contact written), and a pass over a log already scored (nothing written).
// Each pass is timed with the log's close, which writes its index; the open
// before it, and putting the unscored files back, are not timed.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <string>

#include "bench_support.h"
#include "config/confg.h"
#include "edit/scandups.h"
#include "platform/dbase/dbase.h"
#include "store/logdb.h"
#include "store/msgsink.h"
#include "support/rdlogmaker.h"

namespace {

namespace fs = std::filesystem;

class RescoreFolder {
public:
    RescoreFolder()
    {
        char tmpl[] = "/tmp/tesk-rescore-XXXXXX";
        path_ = mkdtemp(tmpl) ? tmpl : "/tmp";
        setenv("TZ", "Australia/Adelaide", 1);
        tzset();
        SetCnfgText(CurCnfgRec.ownCall, "VK5XYZ");
    }
    ~RescoreFolder() { fs::remove_all(path_); }
    const std::string& path() const { return path_; }
    wxString folder() const { return wxString::FromUTF8(path_.c_str()); }
    std::string file(const char* name) const { return file4::findIgnoreCase(path_ + "/" + name); }

private:
    std::string path_;
};

bool MakeLog(benchmark::State& state, const RescoreFolder& dir)
{
    bench::FailureWatch failures;
    if (!rdlog::MakeRDLog(dir.path(), state.range(0))) {
        if (!failures.stop(state))
            state.SkipWithError("the benchmark log cannot be made");
        return false;
    }
    return !failures.stop(state);
}

// The pass as the store's hook runs it, then the close.
void RescoreAndClose(benchmark::State& state, const RescoreFolder& dir)
{
    state.PauseTiming();
    OpenLogDB(dir.folder(), "bench");
    if (!LogTable)
        state.SkipWithError("the log cannot be opened");
    state.ResumeTiming();
    ScanDups pass(IndexOf(ContestCode::RD), -1);
    (void)pass;
    CloseLogDB();
}

// A log as written (Status " ", Points 1): the pass writes a tenth to a half
// of its records. The unscored files are put back before each pass.
void BM_RescoreRDWriting(benchmark::State& state)
{
    RescoreFolder dir;
    if (!MakeLog(state, dir))
        return;
    const std::string dbf = dir.file("DAZIZI.DBF"), mdx = dir.file("DAZIZI.MDX");
    const std::string dbfKept = dir.path() + "/kept.dbf", mdxKept = dir.path() + "/kept.mdx";
    fs::copy_file(dbf, dbfKept);
    fs::copy_file(mdx, mdxKept);
    for (auto _ : state) {
        state.PauseTiming();
        fs::copy_file(dbfKept, dbf, fs::copy_options::overwrite_existing);
        fs::copy_file(mdxKept, mdx, fs::copy_options::overwrite_existing);
        state.ResumeTiming();
        RescoreAndClose(state, dir);
    }
}
BENCHMARK(BM_RescoreRDWriting)->Arg(2000)->Arg(20000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(10);

// A scored log: the pass writes nothing.
void BM_RescoreRDNothingToWrite(benchmark::State& state)
{
    RescoreFolder dir;
    if (!MakeLog(state, dir))
        return;
    MessageCapture quiet;
    OpenLogDB(dir.folder(), "bench");
    RescoreLog(IndexOf(ContestCode::RD), -1);
    CloseLogDB();
    for (auto _ : state)
        RescoreAndClose(state, dir);
}
BENCHMARK(BM_RescoreRDNothingToWrite)->Arg(2000)->Arg(20000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace
