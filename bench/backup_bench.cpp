// A backup run of a contest folder with a 100,000-contact log: the log, the
// configuration and the locator list copied under temporary names and put in
// place, the previous generation kept. Each run finds the log changed (its
// time is moved on), so every run copies it.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include <fcntl.h>
#include <sys/stat.h>

#include "config/backup_rules.h"
#include "rdlog_support.h"

namespace {

void BM_BackupRun(benchmark::State& state)
{
    bench::RDBenchFolder dir;
    const std::string contest = dir.path() + "/contest";
    const std::string usb = dir.path() + "/usb";
    std::filesystem::create_directories(contest);
    std::filesystem::create_directories(usb);
    if (!bench::MakeRDLog(state, contest, state.range(0)))
        return;
    std::string log;
    for (const auto& e : std::filesystem::directory_iterator(contest))
        if (e.path().extension() == ".DBF" || e.path().extension() == ".dbf")
            if (e.path().filename().string().find("azizi") != std::string::npos ||
                e.path().filename().string().find("AZIZI") != std::string::npos)
                log = e.path().string();
    long stamp = 1000000000;
    bench::FailureWatch failures;
    for (auto _ : state) {
        state.PauseTiming();
        struct timespec t[2] = {{++stamp, 0}, {stamp, 0}};
        ::utimensat(AT_FDCWD, log.c_str(), t, 0);
        state.ResumeTiming();
        DbBackup run(wxString::FromUTF8(contest.c_str()), wxString::FromUTF8(usb.c_str()));
        if (!run.ok || run.copied != 1) {
            state.SkipWithError("the backup run failed");
            break;
        }
    }
    state.counters["log_bytes"] = static_cast<double>(std::filesystem::file_size(log));
    failures.stop(state);
}
BENCHMARK(BM_BackupRun)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace
