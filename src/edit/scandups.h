#pragma once
// edit: the whole-log rescoring pass. ScanDups sets again, for every contact
// of the open log, what the active contest's rules give it (status, points,
// bonus, multiplier marks), judged against the contacts before it in the
// contest's walk order. It reaches each contest's rules through its rules row
// (contests/contest.h) and writes a record only where a scored field changed.
//
// The log is the one its caller opened (OpenLogDB); it is left open with the
// walk's tag selected, for the caller to position or close.

class ScanDups {
public:
    // Runs the rescoring of `contest` (a code outside 0 .. 27 runs code 0's)
    // on the open log, as its rules row gives it: the row's own pass, else its
    // judge folded over the row's walk, with the busy cursor when the row asks
    // for it. windowStart is the first minute of a window to score (-1: the
    // whole log), read by the passes that score one. A row with neither, and
    // the station log (27), leave the log as it is.
    ScanDups(int contest, int windowStart);

    // Whether `contest`'s rules row gives a rescoring this program can run.
    static bool HasBranch(int contest);
};

// ScanDups as the log store's rescoring hook (RescoreLogHook).
void RescoreLog(int contest, int windowStart);

// Puts RescoreLog into the log store's RescoreLogHook (at start-up, after the
// process state was reset).
void InstallScanDups();
