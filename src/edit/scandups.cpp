#include "edit/scandups.h"

#include <memory>

#include <wx/app.h>
#include <wx/utils.h>

#include "config/confg.h"
#include "config/stationsetup.h"
#include "contests/contest.h"
#include "contests/saveroad.h"
#include "store/logdb.h"

bool ScanDups::HasBranch(int contest)
{
    const ContestRules& rules = RulesFor(contest);   // outside 0 .. 27: code 0
    return rules.rescore || (rules.judge && rules.rescoreWalk != RescoreWalk::None);
}

ScanDups::ScanDups(int contest, int windowStart)
{
    const ContestRules& rules = RulesFor(contest);
    if (!LogTable || !HasBranch(contest))
        return;
    std::unique_ptr<wxBusyCursor> busy;
    if (rules.busyWhileRescoring && wxTheApp && wxTheApp->IsGUI())
        busy.reset(new wxBusyCursor);
    const StationSetup setup = StationSetupOfConfig();
    // The pass's record writes reach the file in runs when it ends, not one
    // write per record; a pass cut short is simply run again.
    DATA4* const log = LogTable;
    const LogAppendMark before = MarkOpenLog();
    d4holdWrites(log, 1);
    if (rules.rescore)
        rules.rescore(RescoreRun{setup, LogDbFolder, windowStart});
    else   // the judge folded over the row's walk, each contact against its run so far
        RescoreOpenLog(rules, rules.rescoreWalk, setup, true);
    if (LogTable == log) {
        d4holdWrites(log, 0);
        // The backup log holds what the log holds: the scores the pass
        // wrote go to it too, each over the contact's copy.
        MirrorTakesRewrites(before);
    }
}

void RescoreLog(int contest, int windowStart)
{
    ScanDups pass(contest, windowStart);
    (void)pass;
}

// Whether the rescoring of `contest` is to run at the first open of its log.
static bool RescoreAtOpen(int contest)
{
    const ContestRules& rules = RulesFor(contest);
    return rules.rescoreAtOpen && ScanDups::HasBranch(contest) && rules.rescoreAtOpen();
}

void InstallScanDups()
{
    RescoreLogHook = RescoreLog;
    RescoreAtOpenLogHook = RescoreAtOpen;
}
