#pragma once
// ALARA logging grid, computed without drawing: the contacts of the last 60
// minutes on the selected band (with a call typed, of the stations whose base
// call begins with it, in the selected mode class), the repeat verdict, the
// warning for a station an OM or club entrant may not work, the name of the
// last contact with the station, the per-band summary and the score. The
// frame's grid member draws what this returns.
#include <cstdint>
#include <functional>
#include <vector>

#include <wx/string.h>

#include "contests/saveroad.h"
#include "contests/vk/rdc_grid.h"
#include "contests/zl/al_rules.h"

struct ALGridInput {
    wxString folder;              // DbPath
    wxString band, mode;          // band and mode radio selections
    wxString qsoDate, qsoTime;    // the clock (UTC)
    wxString call;                // the call field as typed
    wxString name;                // the name field as typed
    wxString catgLetter;          // the category box's letter
    ALSetup setup;
    bool timeToGo = false;        // "Time to Go" ticked
    bool orderByCall = false;
};

struct ALCell {
    long recNo = 0;
    wxString call, when, sent, rcvd, letter;
    RDShade shade = RDShade::Plain;
    uint32_t generation = 0;   // of the kept row it was made from
};

// Per band of the range's list.
struct ALBandLine {
    wxString band;
    int cw = 0, ph = 0, dups = 0;
    long points = 0;
};

struct ALGridResult {
    bool callTyped = false;
    std::vector<ALCell> cells;
    bool repeat = false;          // ALEntryStatus 1
    bool mayNotWork = false;      // yellow warning
    int entryCode = 0;
    wxString lastName;
    std::vector<ALBandLine> lines;   // the range's bands (counted with no call typed)
    int contacts = 0;                // the range's score (no call typed)
    long points = 0;
    // No call typed: the cells come from rows kept between refreshes, of
    // this lineage (ZLWindowLineage) and generation.
    uint64_t lineage = 0;
    uint32_t generation = 0;
};

// Reads the log (label "LgngPanel::DisplALGrid"); with no call typed the log
// is closed after, with a call typed it stays open: the typed station's run of
// the base-call index is read, and the cells of the stations beginning with it
// come from the band's rows kept in time order. onOther is called for each
// contact of the range with the typed station, the log standing on it.
ALGridResult ComputeALGrid(const ALGridInput& input, const std::function<void(const RDOther&)>& onOther = {});

// The time column: with timeToGo "--hh:mm" until the contact may be repeated,
// else "+" on a Sunday or two blanks, then "hh:mm".
wxString ALWhen(const wxString& zDate, const wxString& zTime, long nowMinute, bool timeToGo);

// A cell's text: the call padded to the width of "QQ0QQQ/PQ  ", the time,
// six blanks, sent, six blanks, received, the category letter.
wxString ALCellText(const ALCell& cell, const TextMeasure& measure);

// The score line: "QSOs    Pnts.\n%4d   %7d".
wxString ALScoreText(int contacts, long points);
