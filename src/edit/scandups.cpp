#include "edit/scandups.h"

#include <memory>

#include <wx/app.h>
#include <wx/utils.h>

#include "config/confg.h"
#include "config/stationsetup.h"
#include "contests/contest.h"
#include "contests/saveroad.h"
#include "store/logdb.h"

namespace {

// What a branch is given: the contest and the station's configuration.
struct ScanRun {
    ContestCode code;
    ScanWalk walk;
    int windowStart;
    StationSetup setup;
};

using Branch = void (*)(const ScanRun& run);

// The branch of a contest whose rules row has its judge: the judge folded
// over the log in the row's walk order, each contact against its run so far.
void FoldRules(const ScanRun& run)
{
    RescoreOpenLog(RulesFor(run.code), run.walk == ScanWalk::BSignT ? RescoreWalk::Station
                                                                    : RescoreWalk::BandAndStation,
                   run.setup, true);
}

// A contest's row: the walk order, whether the busy cursor shows, and the
// branch (none: the log is left as it is, unless the contest's rules row has
// its own pass). A code without a row here is rescored by its rules row's own
// pass, with no busy cursor.
struct Row {
    ContestCode code;
    ScanWalk walk;
    bool busy;
    Branch branch;
};

using C = ContestCode;
using W = ScanWalk;

// clang-format off
const Row Rows[] = {
    // ---- AU HF contests and the station log (1-8, 12, 27) ----
    {C::NF, W::BandC,  true,  FoldRules},
    {C::RD, W::BandC,  true,  FoldRules},
    {C::QP, W::BandC,  false, FoldRules},
    {C::TT, W::Own,    false, nullptr},     // its row's rescoring (ScanHourlyLog)
    {C::JF, W::Own,    false, nullptr},     // its row's rescoring (ScanStateMults)
    {C::HA, W::BSignT, false, FoldRules},
    {C::WT, W::BSignT, false, FoldRules},
    {C::AJ, W::BandC,  true,  FoldRules},
    {C::VS, W::Own,    false, nullptr},     // its row's rescore: duplicates, then points and multipliers
    {C::SL, W::Own,    false, nullptr},     // the station log is never rescored
    // ---- Field day and VHF-UHF contests (9-11) ----
    {C::JM, W::Time,   true,  nullptr},     // its row's rescore
    {C::RH, W::BandC,  true,  nullptr},     // its row's rescore
    {C::VU, W::Time,   true,  nullptr},     // its row's rescore, which reads windowStart
    // ---- No contest (0); the DX contests (13, 15-23) rescore by their rows ----
    {C::None, W::BandC,  false, nullptr},
    // ---- NZ and ladies' contests (14, 24-26) ----
    // Rescored by their rules rows' own passes; the rows here keep the busy cursor.
    {C::AL, W::Own,    false, nullptr},
    {C::ME, W::Time,   true,  nullptr},
    {C::JW, W::Time,   true,  nullptr},
    {C::WA, W::Own,    false, nullptr},
};
// clang-format on
static_assert(sizeof Rows / sizeof Rows[0] <= ContestCodeCount, "at most one row per contest code");

Row RowOf(int contest)
{
    const ContestCode code = CodeOf(contest);   // outside 0 .. 27: code 0
    for (const Row& r : Rows)
        if (r.code == code)
            return r;
    return Row{code, ScanWalk::Own, false, nullptr};
}

}  // namespace

bool ScanDups::HasBranch(int contest)
{
    const Row row = RowOf(contest);
    if (RulesFor(row.code).rescore)
        return true;
    return row.branch && (row.branch != FoldRules || RulesFor(row.code).judge);
}

ScanDups::ScanDups(int contest, int windowStart)
{
    const Row row = RowOf(contest);
    if (!LogTable || !HasBranch(contest))
        return;
    std::unique_ptr<wxBusyCursor> busy;
    if (row.busy && wxTheApp && wxTheApp->IsGUI())
        busy.reset(new wxBusyCursor);
    ScanRun run{row.code, row.walk, windowStart, StationSetupOfConfig()};
    // The pass's record writes reach the file in runs when it ends, not one
    // write per record; a pass cut short is simply run again.
    DATA4* const log = LogTable;
    d4holdWrites(log, 1);
    if (const auto own = RulesFor(row.code).rescore)
        own(RescoreRun{run.setup, LogDbFolder, windowStart});
    else
        row.branch(run);
    if (LogTable == log)
        d4holdWrites(log, 0);
}

void RescoreLog(int contest, int windowStart)
{
    ScanDups pass(contest, windowStart);
    (void)pass;
}

void InstallScanDups()
{
    RescoreLogHook = RescoreLog;
}
