#pragma once
// Jock White Memorial Field Day logging grid, computed without drawing: the
// cells of the current band's contacts of the current clock hour (and of the
// last five minutes), the verdict on the call being typed (the save's own
// judge, JudgeJW, on the open log) with its warnings, the branch name of the
// received field, the per-band summary and the score.
#include <cstdint>
#include <functional>
#include <vector>

#include <wx/string.h>

#include "contests/vk/rdc_grid.h"
#include "contests/zl/jw_rules.h"

struct JWGridInput {
    wxString folder;              // DbPath
    wxString band, mode;          // band and mode radio selections
    wxString qsoDate, qsoTime;    // the clock (UTC)
    wxString call, rcvd;          // the call and received fields as typed
    wxString ownCall;
    JWSetup setup;
    bool orderByCall = false;     // the table-order radio box is on "Call"
};

struct JWCell {
    long recNo = 0;
    bool mult = false;   // nPref not blank
    wxString call;       // callSign, trailing blanks removed
    wxString when;       // "+" on a Sunday, else two blanks; then the UTC "hh:mm"
    wxString sent;       // "%.03d" of nmbSent
    wxString rcvd;       // nmbRcvd as stored (six characters)
    RDShade shade = RDShade::Plain;
    uint32_t generation = 0;   // of the kept row it was made from
};

// Per contest band (" 80 m ", " 40 m "): valid contacts, CW, phone, points,
// multipliers.
struct JWBandLine {
    int qso = 0, cw = 0, ph = 0, mults = 0;
    long points = 0;
};

struct JWGridResult {
    bool callTyped = false;
    std::vector<JWCell> cells;
    int verdict = 0;             // JWEntryStatus: 0 acceptable, 1 repeat, -1 invalid
    int entryCode = 0;           // 5 repeat, 6 warning, else the mode's colour code
    wxString warning;            // for the first status text
    bool ringBell = false;
    wxString branchText;         // "Branch: " and the branch name, the invalid-branch error, empty: none
    JWBandLine bands[2];
    int contacts = 0, mults = 0;
    long points = 0;
    // No call typed: the cells come from rows kept between refreshes, of
    // this lineage (ZLWindowLineage) and generation.
    uint64_t lineage = 0;
    uint32_t generation = 0;
};

// Reads the log (label "LgngPanel::DisplJWGrid") and computes the grid; the
// log is closed afterwards. onOther is called for each contact with the
// typed station, the log standing on it.
JWGridResult ComputeJWGrid(const JWGridInput& input, const std::function<void(const RDOther&)>& onOther = {});

// A cell's text: a blank and the call padded to the width of "QQ0QQQ/PQ   ",
// the time, four blanks, the sent serial, four blanks, the received number,
// "*" for a multiplier.
wxString JWCellText(const JWCell& cell, const TextMeasure& measure);

// The summary lines ("=>" marks the selected band; the counts are SummaryCount
// of 4 characters, the points of 5) and the left-panel texts.
wxString JWSummaryLine(const wxString& band, bool selected, const JWBandLine& line);
wxString JWQsoText(int contacts);
wxString JWMultsText(int mults, long points);
wxString JWScoreText(int mults, long points);
