// The whole-log rescoring of every contest family on logs of 2,000, 20,000
// and 100,000 contacts: a pass over a log as written (the pass writes its
// marks, points and multipliers) and a pass over a log already scored
// (nothing to write). Each pass is timed with the log's close, which writes
// its index; the open before it, and putting the unscored files back, are
// not timed. Every log is made by one maker from the family's row below.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "bench_support.h"
#include "dxbench_log.h"
#include "edit/scandups.h"
#include "store/globls.h"
#include "store/logdb.h"
#include "store/msgsink.h"

namespace {

namespace fs = std::filesystem;

const bench::DXBenchEntity DXEntities[] = {
    {"ZL", "New Zealand", "Oc"}, {"W", "United States", "NA"}, {"JA", "Japan", "As"}, {"DL", "Germany", "Eu"},
    {"G", "England", "Eu"},      {"VE", "Canada", "NA"},       {"LU", "Argentina", "SA"}, {"UA", "Russia", "Eu"},
    {"SP", "Poland", "Eu"},      {"BY", "China", "As"},        {"VK", "Australia", "Oc"},
};
const bench::DXBenchEntity VKEntities[] = {
    {"VK1", "Australia", "QF44"}, {"VK2", "Australia", "QF56"}, {"VK3", "Australia", "QF22"},
    {"VK4", "Australia", "QG62"}, {"VK5", "Australia", "PF95"}, {"VK6", "Australia", "OF78"},
    {"VK7", "Australia", "QE38"}, {"VK8", "Australia", "PH57"}, {"ZL1", "New Zealand", "RF72"},
};
const bench::DXBenchEntity ZLEntities[] = {
    {"ZL1", "New Zealand", "RF72"}, {"ZL2", "New Zealand", "RE78"}, {"ZL3", "New Zealand", "RE66"},
    {"ZL4", "New Zealand", "RE54"}, {"VK2", "Australia", "QF56"},   {"VK3", "Australia", "QF22"},
};

enum class Own { VK, ZL };

// One contest family: its contest, the stations it works and the bands.
struct Family {
    const char* name;
    ContestCode code;
    const bench::DXBenchEntity* entities;
    unsigned entityCount;
    Own own;
    const wxString* bands;
    unsigned bandCount;
};

#define ENTITIES(list) list, unsigned(sizeof list / sizeof list[0])
// clang-format off
const Family Families[] = {
    {"RemembranceDay", ContestCode::RD, ENTITIES(VKEntities), Own::VK, HFBands6, HFBands6Count},
    {"CQWorldWide",    ContestCode::CQ, ENTITIES(DXEntities), Own::VK, HFBands6, HFBands6Count},
    {"WPX",            ContestCode::CX, ENTITIES(DXEntities), Own::VK, HFBands6, HFBands6Count},
    {"ARRLDX",         ContestCode::AR, ENTITIES(DXEntities), Own::VK, HFBands6, HFBands6Count},
    {"PolishDX",       ContestCode::SP, ENTITIES(DXEntities), Own::VK, HFBands6, HFBands6Count},
    {"RussianDX",      ContestCode::UA, ENTITIES(DXEntities), Own::VK, HFBands6, HFBands6Count},
    {"AllAsian",       ContestCode::AA, ENTITIES(DXEntities), Own::VK, HFBands6, HFBands6Count},
    {"JohnMoyle",      ContestCode::JM, ENTITIES(VKEntities), Own::VK, VHFBands15, VHFBands15Count},
    {"RossHull",       ContestCode::RH, ENTITIES(VKEntities), Own::VK, VHFBands15, VHFBands15Count},
    {"VHFUHF",         ContestCode::VU, ENTITIES(VKEntities), Own::VK, VHFBands15, VHFBands15Count},
    {"NZART",          ContestCode::ME, ENTITIES(ZLEntities), Own::ZL, HFBands6, HFBands6Count},
    {"JockWhite",      ContestCode::JW, ENTITIES(ZLEntities), Own::ZL, HFBands6, HFBands6Count},
    {"ALARA",          ContestCode::AL, ENTITIES(VKEntities), Own::VK, HFBands6, HFBands6Count},
    {"WARO",           ContestCode::WA, ENTITIES(ZLEntities), Own::ZL, HFBands6, HFBands6Count},
    {"TransTasman",    ContestCode::TT, ENTITIES(VKEntities), Own::VK, HFBands6, HFBands6Count},
    {"JackFiles",      ContestCode::JF, ENTITIES(VKEntities), Own::VK, HFBands6, HFBands6Count},
    {"VKShires",       ContestCode::VS, ENTITIES(VKEntities), Own::VK, HFBands6, HFBands6Count},
};
// clang-format on
#undef ENTITIES

bench::DXBenchPlan PlanOf(const Family& f, bool scored)
{
    bench::DXBenchPlan p;
    p.code = f.code;
    p.entities = f.entities;
    p.entityCount = f.entityCount;
    p.bands = f.bands;
    p.bandCount = f.bandCount;
    p.scored = scored;
    const bool zl = f.own == Own::ZL;
    p.setup.ownCall = zl ? "ZL2XYZ" : "VK5XYZ";
    p.setup.ownCtry = zl ? "New Zealand" : "Australia";
    p.setup.ownContnt = "Oc";
    p.setup.exchNmb = 30;
    p.nmbSent = "30";
    CurCnfgRec.ownInVK = !zl;
    CurCnfgRec.ownInZL = zl;
    return p;
}

// The pass as the store's hook runs it, then the close.
void RescoreAndClose(benchmark::State& state, const bench::DXBenchLog& log, ContestCode code)
{
    state.PauseTiming();
    OpenLogDB(log.folder(), "bench");
    if (!LogTable)
        state.SkipWithError("the log cannot be opened");
    state.ResumeTiming();
    RescoreLog(IndexOf(code), -1);
    CloseLogDB();
}

// The log's files are kept aside as written and put back before each pass.
void BM_RescoreWriting(benchmark::State& state, const Family& f)
{
    bench::FailureWatch failures;
    MessageCapture quiet;
    bench::DXBenchLog log(state.range(0), PlanOf(f, false));
    if (!log.ok() || failures.stop(state))
        return;
    const fs::path kept = fs::path(log.path()) / "kept";
    fs::create_directory(kept);
    for (const auto& e : fs::directory_iterator(log.path()))
        if (e.is_regular_file())
            fs::copy_file(e.path(), kept / e.path().filename());
    for (auto _ : state) {
        state.PauseTiming();
        for (const auto& e : fs::directory_iterator(kept))
            fs::copy_file(e.path(), fs::path(log.path()) / e.path().filename(), fs::copy_options::overwrite_existing);
        state.ResumeTiming();
        RescoreAndClose(state, log, f.code);
    }
}

// A scored log: the pass writes nothing.
void BM_RescoreNothingToWrite(benchmark::State& state, const Family& f)
{
    bench::FailureWatch failures;
    MessageCapture quiet;
    bench::DXBenchLog log(state.range(0), PlanOf(f, true));
    if (!log.ok() || failures.stop(state))
        return;
    for (auto _ : state)
        RescoreAndClose(state, log, f.code);
}

const bool Registered = [] {
    for (const Family& f : Families) {
        for (auto [kind, fn] : {std::pair{"Writing", &BM_RescoreWriting}, std::pair{"NothingToWrite", &BM_RescoreNothingToWrite}})
            benchmark::RegisterBenchmark((std::string("BM_Rescore") + kind + "/" + f.name).c_str(), fn, f)
                ->Arg(2000)
                ->Arg(20000)
                ->Arg(100000)
                ->Unit(benchmark::kMillisecond)
                ->Iterations(3);
    }
    return true;
}();

}  // namespace
