#pragma once
// NZART Memorial logging grid, computed without drawing: the cells of the
// contacts of the current clock hour with the last valid contact, the verdict
// on the call being typed (the save's own judge, JudgeME, on the open log),
// its warnings and "New MULTIPLIER", and the running score. The grid member
// of the frame draws what this returns.
#include <cstdint>
#include <functional>
#include <vector>

#include <wx/string.h>

#include "contests/vk/rdc_grid.h"
#include "contests/zl/me_rules.h"

struct MEGridInput {
    wxString folder;              // DbPath
    wxString band, mode;          // band and mode radio selections
    wxString qsoDate, qsoTime;    // the clock (UTC)
    wxString call;                // the call field as typed
    wxString ownCall;
    bool ownInZL = true;
    bool orderByCall = false;     // the table-order radio box is on "Call"
};

struct MECell {
    long recNo = 0;
    bool mult = false;   // nPref not blank
    wxString call;       // callSign, trailing blanks removed
    wxString when;       // "+" on a Sunday, else two blanks; then the UTC "hh:mm"
    wxString sent, rcvd; // "%.03d" of nmbSent and nmbRcvd
    wxString name1;      // the first character of Name
    RDShade shade = RDShade::Plain;
    uint32_t generation = 0;   // of the kept row it was made from
};

struct MEGridResult {
    bool callTyped = false;
    std::vector<MECell> cells;
    // The verdict on the typed call (MEEntryStatus): 0 acceptable, 1 repeat,
    // -1 may not be worked, -2 consecutive.
    int verdict = 0;
    bool newMult = false;        // the typed call would be a new multiplier
    int entryCode = 0;           // 5 repeat, 6 warning, else the mode's colour code
    wxString warning;            // for the first status text; empty: clear it
    bool ringBell = false;
    int contacts = 0;            // every contact of the log
    long points = 0;             // of the valid contacts
    int mults = 0;
    // No call typed: the cells come from rows kept between refreshes, of
    // this lineage (ZLWindowLineage) and generation.
    uint64_t lineage = 0;
    uint32_t generation = 0;
};

// MEEntryStatus of a judge's status letter.
int MEVerdictCode(char status);

// Reads the log (label "LgngPanel::DisplMEGrid") and computes the grid; the
// log is closed afterwards. The log's rows and score are kept between
// refreshes (only the records a save appended are read); with a call typed
// the typed station's run of the base-call index is read, and the cells of
// the stations beginning with it come from the kept rows. onOther is called
// for each contact with the typed station, the log standing on it.
MEGridResult ComputeMEGrid(const MEGridInput& input, const std::function<void(const RDOther&)>& onOther = {});

// A cell's text: "*" or two blanks, the call padded to the width of
// "QQ0QQQ/PQ  ", the time, six blanks, the sent serial, six blanks, the
// received serial, the first character of the name.
wxString MECellText(const MECell& cell, const TextMeasure& measure);

// The three score texts.
wxString MEQsoText(int contacts);
wxString MEPointsText(long points, int mults);
wxString MEScoreText(long points, int mults);
