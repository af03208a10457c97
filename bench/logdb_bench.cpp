// The log store on contest-sized logs (20,000 and 100,000 contacts): the save
// road (open, append, mirror, close; also at 2,000, with and without durable
// saves) and a plain 4 KiB write and sync beside it on the same disk (also
// taken in turns with durable saves in one loop), the first open of a folder
// in a run against a later one, the close at the program's end, the Seq
// scan, the pack, the rebuild of a lost log from its mirror, and a walk of
// the whole log in time order as a first refresh makes it.
// Run: build/bench/tesk_bench --benchmark_filter='Save|Store|Open|Plain|Close|Seq|Pack|Rebuild|Walk'
// (BM_DurableSaveBesideSync is matched by Save)
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <map>
#include <string>
#include <unistd.h>
#include <vector>

#include "bench_support.h"
#include "platform/dbase/dbase.h"
#include "platform/dbase/file_shim.h"
#include "store/contact.h"
#include "store/logdb.h"

namespace fs = std::filesystem;

namespace {

std::string BenchRoot()
{
    // Kept in a plain array: the clean-up at exit runs after static strings go.
    static char dir[] = "/tmp/tesk-logdb-bench-XXXXXX";
    static bool made = [] {
        if (!mkdtemp(dir))
            std::abort();
        std::atexit([] {
            std::error_code ec;
            fs::remove_all(dir, ec);
        });
        return true;
    }();
    (void)made;
    return dir;
}

bool AppendContact(long seq)
{
    if (d4appendStart(LogTable) != r4success)
        return false;
    d4blank(LogTable);
    FldZDate.assign("20260101");
    FldZTime.assign("12:34:56 ");
    FldMode.assign("SSB");
    FldBand.assign(" 20 m ");
    FldIBand.assign("    14");
    FldFreq.assignLong(14200);
    FldCallSign.assign("VK" + std::to_string(seq % 10) + "A" + std::to_string(seq % 997));
    FldBaseSign.assign("VK" + std::to_string(seq % 10) + "A" + std::to_string(seq % 997));
    FldCountry.assign("Australia");
    FldPoints.assignLong(2);
    FldSeq.assignLong(seq);
    return d4append(LogTable) == r4success;
}

// A closed log of `contacts` contacts with its mirror, made once per size;
// "" when it cannot be made.
std::string MasterLog(long contacts)
{
    static std::map<long, std::string> made;
    if (made.count(contacts))
        return made[contacts];
    const std::string folder = BenchRoot() + "/master" + std::to_string(contacts);
    if (!fs::create_directory(folder))
        return "";
    LogDbFolder.clear();
    OpenLogDB(folder, "bench");
    bool ok = LogTable != nullptr;
    for (long i = 0; ok && i < contacts; ++i)
        ok = AppendContact(1000000 + i);
    ok = ok && CopyLogToBackup(folder);
    if (ok) {
        OpenLogDB(folder, "bench");
        ok = LogTable && d4recCount(LogTable) == contacts;
    }
    CloseAllTables();
    LogDbFolder.clear();
    if (!ok)
        return "";
    made[contacts] = folder;
    return folder;
}

// The folder of one benchmark at one size: a copy of the master log, made on
// the first run and used by every later run (repetitions), so the saves of
// the earlier runs stay in it. "" after stopping the benchmark when the log
// cannot be made.
std::string LogFolder(benchmark::State& state, const char* name, long contacts)
{
    static std::map<std::string, std::string> made;
    const std::string key = name + std::to_string(contacts);
    if (made.count(key))
        return made[key];
    const std::string master = MasterLog(contacts);
    const std::string folder = BenchRoot() + "/" + key;
    std::error_code ec;
    if (!master.empty())
        fs::copy(master, folder, ec);
    if (master.empty() || ec) {
        state.SkipWithError("the benchmark log cannot be made");
        return "";
    }
    made[key] = folder;
    return folder;
}

// The folder of LogFolder with its log open; "" after stopping the benchmark
// when the log cannot be made or opened.
std::string OpenLogFolder(benchmark::State& state, const char* name, long contacts)
{
    const std::string dir = LogFolder(state, name, contacts);
    if (dir.empty())
        return "";
    OpenLogDB(dir, "bench");
    if (!LogTable) {
        state.SkipWithError("open failed");
        return "";
    }
    return dir;
}

// The whole save of a contact: open the log, take a Seq, append, close the log
// and append the contact to the mirror; with durable saves off (0) and on (1,
// the default: log, index and mirror synced before the save returns).
void BM_SaveContact(benchmark::State& state)
{
    bench::FailureWatch failures;
    const bool durable = state.range(1) != 0;
    const std::string dir = LogFolder(state, durable ? "savesync" : "save", state.range(0));
    if (dir.empty())
        return;
    SetLogDurable(durable);
    // The first open of a folder in a run checks it whole; the saves time
    // the opens that follow.
    OpenLogDB(dir, "bench");
    CloseLogDB();
    for (auto _ : state) {
        OpenLogDB(dir, "bench");
        if (!LogTable || !AppendContact(NextSeq()) || !BackupLogRecord(dir, -1)) {
            state.SkipWithError("save failed");
            break;
        }
    }
    CloseLogDB();
    SetLogDurable(true);
    failures.stop(state);
}
BENCHMARK(BM_SaveContact)
    ->ArgsProduct({{2000, 20000, 100000}, {0, 1}})
    ->ArgNames({"contacts", "durable"})
    ->Unit(benchmark::kMicrosecond);

// The save without the mirror: reopen, Seq, append, close.
void BM_OpenAppendClose(benchmark::State& state)
{
    bench::FailureWatch failures;
    const std::string dir = LogFolder(state, "oac", state.range(0));
    if (dir.empty())
        return;
    // The first open of a folder in a run checks it whole; the loop times
    // the opens that follow.
    OpenLogDB(dir, "bench");
    CloseLogDB();
    for (auto _ : state) {
        OpenLogDB(dir, "bench");
        const bool appended = LogTable && AppendContact(NextSeq());
        if (!LogTable || !CloseLogDB() || !appended) {
            state.SkipWithError("open, append or close failed");
            break;
        }
    }
    CloseLogDB();
    failures.stop(state);
}
BENCHMARK(BM_OpenAppendClose)->Arg(20000)->Arg(100000)->Unit(benchmark::kMicrosecond);

// The open of a log that was not the last one opened (start-up, a change of
// contest folder): the work-file and revision checks, the index check and the
// open with the index, then the close. Two folders take turns.
void BM_OpenLogCold(benchmark::State& state)
{
    bench::FailureWatch failures;
    const std::string dirs[2] = {LogFolder(state, "coldA", state.range(0)),
                                 LogFolder(state, "coldB", state.range(0))};
    if (dirs[0].empty() || dirs[1].empty())
        return;
    // Each as a run that saved contacts into it leaves it.
    for (const std::string& dir : dirs) {
        OpenLogDB(dir, "bench");
        if (!LogTable || !AppendContact(NextSeq()) || !BackupLogRecord(dir, -1)) {
            state.SkipWithError("save failed");
            return;
        }
    }
    CloseAllTables();
    long n = 0;
    for (auto _ : state) {
        OpenLogDB(dirs[n++ % 2], "bench");
        if (!LogTable || !CloseLogDB()) {
            state.SkipWithError("open failed");
            break;
        }
    }
    CloseLogDB();
    failures.stop(state);
}
BENCHMARK(BM_OpenLogCold)->Arg(20000)->Arg(100000)->Unit(benchmark::kMicrosecond);

// The first open's comparison of log and mirror, when no clean close found
// them in step (a log written by another program): every record of both
// read and compared by Seq and image, on the open log.
void BM_ReconcileLogAndBackup(benchmark::State& state)
{
    bench::FailureWatch failures;
    const std::string dir = OpenLogFolder(state, "reconcile", state.range(0));
    if (dir.empty())
        return;
    for (auto _ : state)
        benchmark::DoNotOptimize(ReconcileLogAndBackup(dir));
    CloseAllTables();
    failures.stop(state);
}
BENCHMARK(BM_ReconcileLogAndBackup)->Arg(20000)->Arg(100000)->Unit(benchmark::kMillisecond);

// The first open of a folder in a run (start-up, a change of contest folder)
// after the run before closed it cleanly, against a later open of the same
// folder in the run with its files closed in between (the table opened
// again with its index) and against one that finds them still open from the
// last use. The closes are not timed.
enum class OpenKind { First, Later, StillOpen };

void OpenBench(benchmark::State& state, OpenKind kind, const char* name)
{
    bench::FailureWatch failures;
    const std::string dir = LogFolder(state, name, state.range(0));
    if (dir.empty())
        return;
    // The folder as a run that saved contacts into it leaves it.
    LogDbFolder.clear();
    OpenLogDB(dir, "bench");
    if (!LogTable || !AppendContact(NextSeq()) || !BackupLogRecord(dir, -1)) {
        state.SkipWithError("save failed");
        return;
    }
    CloseAllTables();
    OpenLogDB(dir, "bench");
    for (auto _ : state) {
        state.PauseTiming();
        if (kind == OpenKind::StillOpen) {
            CloseLogDB();
        } else {
            CloseAllTables();
            if (kind == OpenKind::First)
                LogDbFolder.clear();
        }
        state.ResumeTiming();
        OpenLogDB(dir, "TeskFrame::OnInit");
        if (!LogTable || d4recCount(LogTable) < state.range(0)) {
            state.SkipWithError("open failed");
            break;
        }
    }
    CloseAllTables();
    failures.stop(state);
}

void BM_OpenFirstInRun(benchmark::State& state)
{
    OpenBench(state, OpenKind::First, "openfirst");
}
BENCHMARK(BM_OpenFirstInRun)->Arg(20000)->Arg(100000)->Unit(benchmark::kMicrosecond);

void BM_OpenLaterClosed(benchmark::State& state)
{
    OpenBench(state, OpenKind::Later, "openlater");
}
BENCHMARK(BM_OpenLaterClosed)->Arg(20000)->Arg(100000)->Unit(benchmark::kMicrosecond);

void BM_OpenLaterStillOpen(benchmark::State& state)
{
    OpenBench(state, OpenKind::StillOpen, "openkept");
}
BENCHMARK(BM_OpenLaterStillOpen)->Arg(20000)->Arg(100000)->Unit(benchmark::kMicrosecond);

// The close of a folder at the program's end (or a change of folder) after a
// save: the log and mirror kept open are closed, and found to hold the same
// contacts for the next first open's sake. The save is not timed.
void BM_CloseAfterSave(benchmark::State& state)
{
    bench::FailureWatch failures;
    const std::string dir = LogFolder(state, "closeend", state.range(0));
    if (dir.empty())
        return;
    LogDbFolder.clear();
    for (auto _ : state) {
        state.PauseTiming();
        OpenLogDB(dir, "bench");
        const bool saved = LogTable && AppendContact(NextSeq()) && BackupLogRecord(dir, -1);
        state.ResumeTiming();
        CloseAllTables();
        if (!saved) {
            state.SkipWithError("save failed");
            break;
        }
    }
    failures.stop(state);
}
BENCHMARK(BM_CloseAfterSave)->Arg(20000)->Arg(100000)->Unit(benchmark::kMillisecond);

// The n-th contact a benchmark saves, as the frame's save road builds it.
ContactRecord SavedContact(long n)
{
    ContactRecord rec;
    rec.zDate = "20260102";
    rec.zTime = "12:34:56";
    rec.Mode = "SSB";
    rec.Band = " 20 m ";
    rec.IBand = "    14";
    rec.Freq = "14200";
    rec.callSign = wxString::Format("VK%ldB%ld", n % 10, n % 997);
    rec.baseSign = rec.callSign;
    rec.rptSent = "59";
    rec.nmbSent = "001";
    rec.Points = "2";
    return rec;
}

// The save of a contact as the frame's save road stores it (StoreContact:
// open, Seq, append, flush, mirror), with durable saves off (0) and on (1).
void BM_StoreContact(benchmark::State& state)
{
    bench::FailureWatch failures;
    const bool durable = state.range(1) != 0;
    const std::string dir = LogFolder(state, durable ? "storesync" : "store", state.range(0));
    if (dir.empty())
        return;
    SetLogDurable(durable);
    LogDbFolder.clear();
    OpenLogDB(dir, "bench");
    CloseLogDB();
    StoreRequest request;
    request.folder = dir;
    request.label = "TeskFrame::SaveRDContact";
    long n = 0;
    for (auto _ : state) {
        ContactRecord rec = SavedContact(n++);
        if (StoreContact(request, rec, {}) != StoreResult::Stored) {
            state.SkipWithError("save failed");
            break;
        }
    }
    CloseAllTables();
    SetLogDurable(true);
    failures.stop(state);
}
BENCHMARK(BM_StoreContact)
    ->ArgsProduct({{20000, 100000}, {0, 1}})
    ->ArgNames({"contacts", "durable"})
    ->Unit(benchmark::kMicrosecond);

// What one durable write costs on the disk the logs are on: 4 KiB written and
// fdatasync'ed, appended to a growing file (1) as a log grows, or over the
// same 4 KiB (0).
void BM_PlainWriteSync4K(benchmark::State& state)
{
    const bool append = state.range(0) != 0;
    const std::string path = BenchRoot() + (append ? "/plain-append" : "/plain-overwrite");
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        state.SkipWithError("the file cannot be made");
        return;
    }
    std::vector<char> block(4096, 'x');
    off_t at = 0;
    for (auto _ : state) {
        if (::pwrite(fd, block.data(), block.size(), at) != ssize_t(block.size()) || ::fdatasync(fd) != 0) {
            state.SkipWithError("write or sync failed");
            break;
        }
        if (append)
            at += off_t(block.size());
    }
    ::close(fd);
    ::unlink(path.c_str());
}
BENCHMARK(BM_PlainWriteSync4K)->ArgName("append")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// A durable save against one fdatasync of a 4 KiB write, taken in turns in
// one loop in the log's own folder, so that both meet the same disk under the
// same load. Counters: the mean of each (save_us, sync_us), their ratio, and
// the syncs of files and of the folder one save makes.
size_t SyncCalls = 0;
void CountSyncs(const dbase::IoCall& call)
{
    SyncCalls += call.op == dbase::IoOp::Sync || call.op == dbase::IoOp::SyncFolder;
}

void BM_DurableSaveBesideSync(benchmark::State& state)
{
    bench::FailureWatch failures;
    const std::string dir = LogFolder(state, "storepair", state.range(0));
    if (dir.empty())
        return;
    SetLogDurable(true);
    LogDbFolder.clear();
    OpenLogDB(dir, "bench");
    CloseLogDB();
    const std::string plain = dir + "/plain-beside";
    const int fd = ::open(plain.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        state.SkipWithError("the file cannot be made");
        return;
    }
    StoreRequest request;
    request.folder = dir;
    request.label = "TeskFrame::SaveRDContact";
    std::vector<char> block(4096, 'x');
    off_t at = 0;
    double saveNs = 0, syncNs = 0;
    long n = 0;
    const dbase::IoRecordHook previous = dbase::ioRecordHook;
    dbase::ioRecordHook = &CountSyncs;
    SyncCalls = 0;
    for (auto _ : state) {
        ContactRecord rec = SavedContact(n);
        const auto t0 = std::chrono::steady_clock::now();
        const bool stored = StoreContact(request, rec, {}) == StoreResult::Stored;
        const auto t1 = std::chrono::steady_clock::now();
        const bool synced =
            ::pwrite(fd, block.data(), block.size(), at) == ssize_t(block.size()) && ::fdatasync(fd) == 0;
        const auto t2 = std::chrono::steady_clock::now();
        if (!stored || !synced) {
            state.SkipWithError(stored ? "write or sync failed" : "save failed");
            break;
        }
        at += off_t(block.size());
        saveNs += std::chrono::duration<double, std::nano>(t1 - t0).count();
        syncNs += std::chrono::duration<double, std::nano>(t2 - t1).count();
        ++n;
    }
    dbase::ioRecordHook = previous;
    ::close(fd);
    ::unlink(plain.c_str());
    CloseAllTables();
    if (n > 0) {
        state.counters["save_us"] = saveNs / double(n) / 1000;
        state.counters["sync_us"] = syncNs / double(n) / 1000;
        state.counters["ratio"] = syncNs > 0 ? saveNs / syncNs : 0;
        state.counters["syncs_per_save"] = double(SyncCalls) / double(n);
    }
    failures.stop(state);
}
BENCHMARK(BM_DurableSaveBesideSync)->Arg(20000)->Arg(100000)->Unit(benchmark::kMicrosecond);

void BM_NextSeq(benchmark::State& state)
{
    bench::FailureWatch failures;
    if (OpenLogFolder(state, "seq", state.range(0)).empty())
        return;
    for (auto _ : state)
        benchmark::DoNotOptimize(NextSeq());
    CloseLogDB();
    failures.stop(state);
}
BENCHMARK(BM_NextSeq)->Arg(20000)->Arg(100000)->Unit(benchmark::kMicrosecond);

void BM_Pack(benchmark::State& state)
{
    bench::FailureWatch failures;
    const std::string dir = LogFolder(state, "pack", state.range(0));
    if (dir.empty())
        return;
    for (auto _ : state) {
        if (!PackLogDB(dir)) {
            state.SkipWithError("pack failed");
            break;
        }
    }
    CloseLogDB();
    failures.stop(state);
}
BENCHMARK(BM_Pack)->Arg(20000)->Arg(100000)->Unit(benchmark::kMillisecond);

// The log and its index are removed before each run (not timed); the open
// rebuilds the log from the mirror.
void BM_RebuildFromMirror(benchmark::State& state)
{
    bench::FailureWatch failures;
    const long contacts = state.range(0);
    const std::string dir = LogFolder(state, "rebuild", contacts);
    if (dir.empty())
        return;
    const std::string log = dir + LogBaseName;
    for (auto _ : state) {
        state.PauseTiming();
        CloseLogDB();
        const bool removed = logstore::RemoveFile(log + ".dbf") && logstore::RemoveFile(log + ".mdx") &&
                             logstore::FindFile(log + ".dbf").empty();
        if (!removed) {
            state.SkipWithError("the log cannot be removed");
            break;
        }
        state.ResumeTiming();
        OpenLogDB(dir, "bench");
        if (!LogTable || d4recCount(LogTable) != contacts) {
            state.SkipWithError("the log was not rebuilt");
            break;
        }
        if (!CloseLogDB()) {
            state.SkipWithError("close failed");
            break;
        }
    }
    CloseLogDB();
    failures.stop(state);
}
BENCHMARK(BM_RebuildFromMirror)->Arg(20000)->Arg(100000)->Unit(benchmark::kMillisecond);


// A walk of the whole log in time order, as a first refresh makes it, reading
// one field of each record: 0, stepping through the time tag; 1, the tag's
// record numbers read in one go and each record gone to; with the log opened
// again before each walk (1) or kept open (0), so the index's blocks are read
// anew or already held.
void BM_WalkTimeOrder(benchmark::State& state)
{
    bench::FailureWatch failures;
    const std::string dir = OpenLogFolder(state, "walk", state.range(0));
    if (dir.empty())
        return;
    long sum = 0;
    std::vector<long> order;
    for (auto _ : state) {
        if (state.range(2)) {
            state.PauseTiming();
            CloseLogDB();
            OpenLogDB(dir, "bench");
            state.ResumeTiming();
        }
        if (state.range(1) == 0) {
            d4tagSelect(LogTable, TagTime.handle());
            for (int rc = d4top(LogTable); rc == r4success && !d4eof(LogTable); rc = d4skip(LogTable, 1))
                sum += FldSeq.ptr()[0];
        } else {
            d4tagSelect(LogTable, nullptr);
            d4tagRecords(LogTable, TagTime.handle(), order);
            for (long n : order)
                if (d4go(LogTable, n) == r4success)
                    sum += FldSeq.ptr()[0];
        }
    }
    benchmark::DoNotOptimize(sum);
    CloseLogDB();
    failures.stop(state);
}
BENCHMARK(BM_WalkTimeOrder)->ArgsProduct({{100000}, {0, 1}, {0, 1}})->Unit(benchmark::kMillisecond);

}  // namespace
