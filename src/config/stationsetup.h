#pragma once
// The station values every contest's rules read (StationSetup of
// contests/contest.h) taken from the configuration in force: one reading for
// the save, the grid, the rescoring and the edit save. Window-free.
#include "contests/contest.h"

// The configuration's station values; the serial and the bias are the
// caller's (they belong to the contact, not to the station).
StationSetup StationSetupOfConfig();
