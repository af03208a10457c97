// The look at a start of rig control that no one waits on (the restart after
// a contest change), without a window: when it tells the failure, and when
// its notice goes.
#include <gtest/gtest.h>

#include "config/rigstart_rules.h"
#include "platform/rig/omnirig.h"

namespace {

using omnirig::ST_NOTCONFIGURED;
using omnirig::ST_NOTRESPONDING;
using omnirig::ST_ONLINE;

// Turns a step into its name, so that a failed row prints two words and not two enum values. The
// "?" after the switch is for a value outside the enum, and it equals no name in the table.
const char* StepName(RigStartStep s)
{
    switch (s) {
    case RigStartStep::Wait: return "Wait";
    case RigStartStep::Withdraw: return "Withdraw";
    case RigStartStep::TellNoRig: return "TellNoRig";
    case RigStartStep::TellNoServer: return "TellNoServer";
    }
    return "?";
}

}  // namespace

TEST(RigStartRules, NextStep)
{
    // Two rows stand on either side of this limit: at 7199 ms a rig not responding still gives
    // Wait, at 7200 ms it gives TellNoRig, so the wait ends when the elapsed time equals it.
    const int wait = 7200;
    const struct {
        const char* what;
        // A start that was superseded gives Withdraw whatever the rest says: before the wait is
        // over (100 ms), long after it with the failure told (60000 ms), and with no server made.
        bool made, superseded;
        int status1, status2;
        // ST_NOTCONFIGURED counts as an answer only from a settled rig. With both settled the
        // failure is told at 0 ms; with one of them unsettled the step is Wait.
        bool settled1, settled2, testHost;
        int elapsedMs;
        // Keeps the failure from being told twice: the row at 60000 ms gives Wait once told. It
        // does not hold back Withdraw, so a rig that comes on-line later still takes the notice
        // away.
        bool told;
        RigStartStep step;
    } cases[] = {
        {"Rig1 on-line at once", true, false, ST_ONLINE, ST_NOTCONFIGURED, true, true, false, 0, false,
         RigStartStep::Withdraw},
        {"Rig2 on-line", true, false, ST_NOTRESPONDING, ST_ONLINE, true, true, false, 900, false,
         RigStartStep::Withdraw},
        {"not responding yet, within the wait", true, false, ST_NOTRESPONDING, ST_NOTCONFIGURED, true, true, false,
         wait - 1, false, RigStartStep::Wait},
        {"not yet settled, within the wait", true, false, ST_NOTCONFIGURED, ST_NOTCONFIGURED, false, false, false,
         1000, false, RigStartStep::Wait},
        {"not responding at the end of the wait", true, false, ST_NOTRESPONDING, ST_NOTCONFIGURED, true, true, false,
         wait, false, RigStartStep::TellNoRig},
        {"told once only", true, false, ST_NOTRESPONDING, ST_NOTCONFIGURED, true, true, false, 60000, true,
         RigStartStep::Wait},
        {"on-line after it was told", true, false, ST_ONLINE, ST_NOTCONFIGURED, true, true, false, 60000, true,
         RigStartStep::Withdraw},
        {"neither rig configured: nothing to wait for", true, false, ST_NOTCONFIGURED, ST_NOTCONFIGURED, true, true,
         false, 0, false, RigStartStep::TellNoRig},
        {"one rig configured but not settled", true, false, ST_NOTCONFIGURED, ST_NOTCONFIGURED, true, false, false,
         0, false, RigStartStep::Wait},
        {"the test computer takes a rig not responding", true, false, ST_NOTRESPONDING, ST_NOTCONFIGURED, true,
         true, true, 0, false, RigStartStep::Withdraw},
        {"the test computer does not take a rig not configured", true, false, ST_NOTCONFIGURED, ST_NOTCONFIGURED,
         true, true, true, 0, false, RigStartStep::TellNoRig},
        {"the operator stopped or started rig control", true, true, ST_NOTRESPONDING, ST_NOTCONFIGURED, true, true,
         false, 60000, true, RigStartStep::Withdraw},
        {"the operator's start before the end of the wait", true, true, ST_NOTRESPONDING, ST_NOTCONFIGURED, true,
         true, false, 100, false, RigStartStep::Withdraw},
        {"no server made", false, false, 0, 0, false, false, false, 0, false, RigStartStep::TellNoServer},
        {"no server made, told", false, false, 0, 0, false, false, false, 5000, true, RigStartStep::Wait},
        {"no server made, the operator started one", false, true, 0, 0, false, false, false, 5000, true,
         RigStartStep::Withdraw},
    };
    for (const auto& c : cases) {
        // A new object for each row, so no value of an earlier row can reach a later one.
        RigStartSeen seen;
        seen.made = c.made;
        seen.superseded = c.superseded;
        seen.status1 = c.status1;
        seen.status2 = c.status2;
        seen.settled1 = c.settled1;
        seen.settled2 = c.settled2;
        seen.testHost = c.testHost;
        seen.elapsedMs = c.elapsedMs;
        seen.waitMs = wait;
        seen.told = c.told;
        EXPECT_STREQ(StepName(NextRigStartStep(seen)), StepName(c.step)) << c.what;
    }
}
