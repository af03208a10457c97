#pragma once
// The benchmarks' contest-sized Remembrance Day logs: a folder of their own,
// removed with its contents, and the shared log maker under a failure watch.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "bench_support.h"
#include "support/rdlogmaker.h"

namespace bench {

class RDBenchFolder {
public:
    RDBenchFolder()
    {
        char tmpl[] = "/tmp/tesk-rdbench-XXXXXX";
        path_ = mkdtemp(tmpl) ? tmpl : "/tmp";
    }
    ~RDBenchFolder() { std::filesystem::remove_all(path_); }
    RDBenchFolder(const RDBenchFolder&) = delete;
    RDBenchFolder& operator=(const RDBenchFolder&) = delete;
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

// The benchmark's log (the shared log maker's); false, after stopping the
// benchmark with the failure, when it cannot be made.
inline bool MakeRDLog(benchmark::State& state, const std::string& folder, long contacts)
{
    FailureWatch failures;
    if (!rdlog::MakeRDLog(folder, contacts)) {
        if (!failures.stop(state))
            state.SkipWithError("the benchmark log cannot be made");
        return false;
    }
    return !failures.stop(state);
}

}  // namespace bench
