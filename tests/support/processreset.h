#pragma once
// The reset each test fixture calls first in its set-up and in its tear-down:
// the highest link of the process-wide reset chain its test program links
// (ResetStoreState, ResetCnfgState or ResetProcessState), so a test starts as
// a new process would and leaves nothing behind. What a test owns (TZ, the
// configuration-store file, a message capture, its hooks) it sets after the
// reset. Each test program that uses it defines it once, in its folder's
// processreset.cpp.
void ResetTestProcess();
