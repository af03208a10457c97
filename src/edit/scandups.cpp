#include "edit/scandups.h"

#include <memory>

#include <wx/app.h>
#include <wx/utils.h>

#include "config/confg.h"
#include "config/stationsetup.h"
#include "contests/contest.h"
#include "contests/dx/dx_rules.h"
#include "contests/vhf/jm_rules.h"
#include "contests/zl/jw_rules.h"
#include "contests/zl/me_rules.h"
#include "contests/vk/vs_rules.h"
#include "contests/vhf/rh_rules.h"
#include "contests/vhf/vu_rules.h"
#include "edit/editqso_dx_rules.h"
#include "contests/saveroad.h"
#include "contests/zl/al_config.h"
#include "contests/zl/wa_rules.h"
#include "store/dxccdb.h"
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

// ---- DX contests (13, 15-23) ----
// The contest's DX judge folded over the log in time order, with countries
// filled from the DXCC table where a contact has none.
void ScoreDX(const ScanRun& run)
{
    const DXContest* row = DXContestFor(run.code);
    if (!row)
        return;
    DXSetup setup = editqso::DXSetupOfConfig();
    static_cast<StationSetup&>(setup) = run.setup;
    DXCCDB dxcc(false, "ScanDups::ScanDups");
    RescoreDXOpenLog(*row, setup, &dxcc);
}

// ---- VK Shires (12) ----
// The contest's judge folded over the log in time order: the duplicate
// marks, the exchange marks, the points and the multiplier keys and marks.
void ScoreVS(const ScanRun& run)
{
    VSSetup setup;
    static_cast<StationSetup&>(setup) = run.setup;
    setup.ownInVK = CurCnfgRec.ownInVK != 0;
    setup.actvShire = CnfgText(CurCnfgRec.actvShire);
    VSRescoreOpenLog(setup);
}

// ---- John Moyle Field Day (9) ----
// Time order: repeats by three-hour block, then the points of the valid ones.
void ScoreJM(const ScanRun&)
{
    JMSetup setup;
    setup.ownInVK = CurCnfgRec.ownInVK != 0;
    setup.stnLocn = CurCnfgRec.stnLocn;
    JMRescoreOpenLog(setup);
}

// ---- Ross Hull (10) and the VHF-UHF Field Days (11) ----
void ScoreRH(const ScanRun&)
{
    RHRescoreOpenLog();
}

// The activated locator of each contact is its own (Contnt); the
// configuration's locator is not touched.
void ScoreVU(const ScanRun& run)
{
    VUSetup setup;
    setup.ownCall = run.setup.ownCall;
    setup.multiOp = run.setup.multiOp;
    setup.division = CurCnfgRec.vuDivScored;
    setup.stnLocn = CurCnfgRec.stnLocn;
    VURescoreOpenLog(setup, run.windowStart);
}

// ---- NZART Memorial (24) ----
// Time order: stations that may not be worked, consecutive contacts, hourly
// repeats per mode, then points and the prefix-per-mode multipliers.
void ScoreME(const ScanRun&)
{
    MESetup setup;
    setup.ownInZL = CurCnfgRec.ownInZL != 0;
    MERescoreOpenLog(setup);
}

// ---- Jock White Memorial Field Day (25) ----
// Time order: the area test, hourly repeats per band and mode, the
// five-minute rule, then points and the branch multipliers.
void ScoreJW(const ScanRun&)
{
    JWSetup setup;
    setup.ownInZL = CurCnfgRec.ownInZL != 0;
    setup.nzBranch = CurCnfgRec.nzBranch;
    JWRescoreOpenLog(setup);
}

// ---- ALARA (14) and WARO Thelma Souper (26) ----
// Their own passes: category letter, repeats, points (and WARO's keys).
void ScoreAL(const ScanRun&)
{
    ScanALARALog(ALSetupOfConfig());
}

void ScoreWA(const ScanRun&)
{
    ScanWAROLog(CurCnfgRec.ownInZL != 0);
}

// One row per contest code: the walk order, whether the busy cursor shows,
// and the branch (none yet: the log is left as it is).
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
    {C::VS, W::Own,    false, ScoreVS},     // duplicates, then points and multipliers
    {C::SL, W::Own,    false, nullptr},     // the station log is never rescored
    // ---- Field day and VHF-UHF contests (9-11) ----
    {C::JM, W::Time,   true,  ScoreJM},
    {C::RH, W::BandC,  true,  ScoreRH},
    {C::VU, W::Time,   true,  ScoreVU},     // reads windowStart
    // ---- DX contests and no contest (0, 13, 15-23), then ScanPointsMults ----
    {C::None, W::BandC,  false, nullptr},
    {C::OD,   W::BandC,  false, ScoreDX},
    {C::CQ,   W::BandC,  false, ScoreDX},
    {C::CX,   W::BandC,  false, ScoreDX},
    {C::AR,   W::BandC,  false, ScoreDX},
    {C::A1,   W::BSignT, false, ScoreDX},
    {C::IA,   W::BSignT, false, ScoreDX},
    {C::JA,   W::BandC,  false, ScoreDX},
    {C::SP,   W::BSignT, false, ScoreDX},
    {C::UA,   W::BSignT, false, ScoreDX},
    {C::AA,   W::BandC,  false, ScoreDX},
    // ---- NZ and ladies' contests (14, 24-26) ----
    {C::AL, W::Own,    false, ScoreAL},     // ScanALARALog
    {C::ME, W::Time,   true,  ScoreME},     // marks, then points and multipliers
    {C::JW, W::Time,   true,  ScoreJW},     // marks, then points and multipliers
    {C::WA, W::Own,    false, ScoreWA},     // ScanWAROLog
};
// clang-format on
static_assert(sizeof Rows / sizeof Rows[0] == ContestCodeCount, "one row per contest code");

const Row& RowOf(int contest)
{
    const ContestCode code = CodeOf(contest);   // outside 0 .. 27: code 0
    for (const Row& r : Rows)
        if (r.code == code)
            return r;
    return Rows[0];   // not reached: every code has its row
}

}  // namespace

bool ScanDups::HasBranch(int contest)
{
    const Row& row = RowOf(contest);
    if (RulesFor(row.code).rescore)
        return true;
    return row.branch && (row.branch != FoldRules || RulesFor(row.code).judge);
}

ScanDups::ScanDups(int contest, int windowStart)
{
    const Row& row = RowOf(contest);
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
