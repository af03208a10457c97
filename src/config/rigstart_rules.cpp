/*
 * Judges one look at an unattended start of rig control from the values passed in alone, and holds
 * the texts that go with the outcome.
 */
#include "config/rigstart_rules.h"

#include "platform/rig/omnirig.h"

const char* const RigSettingsWayWhileOn =
    "Rig control goes on looking for the rigs. To change their settings: Config, "
    "\"Stop Omni-Rig\", tick \"Settings\", then \"Start Omni-Rig\".";
const char* const RigSettingsWayWhileOff =
    "Rig control is off. To change the rig settings: Config, tick \"Settings\", then "
    "\"Start Omni-Rig\".";

RigStartStep NextRigStartStep(const RigStartSeen& seen)
{
    // This test comes first because the statuses may then belong to another server than the one
    // this start made.
    if (seen.superseded)
        return RigStartStep::Withdraw;
    if (!seen.made)
        return seen.told ? RigStartStep::Wait : RigStartStep::TellNoServer;
    // Tested before "told", so that a failure already told is still withdrawn once either rig can
    // be used.
    if (omnirig::RigUsable(seen.status1, seen.testHost) || omnirig::RigUsable(seen.status2, seen.testHost))
        return RigStartStep::Withdraw;
    if (seen.told)
        return RigStartStep::Wait;
    // Two rigs without a model: nothing will change, there is no need to wait.
    const bool neitherConfigured = seen.settled1 && seen.settled2 && seen.status1 == omnirig::ST_NOTCONFIGURED &&
                                   seen.status2 == omnirig::ST_NOTCONFIGURED;
    // With waitMs at 5000, a look at 4999 waits and one at 5000 tells.
    if (neitherConfigured || seen.elapsedMs >= seen.waitMs)
        return RigStartStep::TellNoRig;
    return RigStartStep::Wait;
}

wxString NoRigText(bool testHost, const wxString& rig1Status, const wxString& rig2Status)
{
    if (testHost)
        return "No rig configured!!";
    return "No rig on-line!!\nRig1:  " + rig1Status + "\nRig2:  " + rig2Status;
}
