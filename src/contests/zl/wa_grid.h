#pragma once
// WARO Thelma Souper logging grid, computed without drawing: the contacts of
// the current half-hour, the verdict on the call being typed (the save's own
// function, WAVerdictInOpenLog), the warnings, the name of the last contact
// with the station, and the score (points x multipliers). The frame's grid
// member draws what this returns; text widths come in through a measuring
// function.
#include <cstdint>
#include <functional>
#include <vector>

#include <wx/string.h>

#include "contests/saveroad.h"
#include "contests/vk/rdc_grid.h"

struct WAGridInput {
    wxString folder;              // DbPath
    wxString mode;                // mode radio selection
    wxString qsoDate, qsoTime;    // the clock (UTC)
    wxString call;                // the call field as typed
    wxString ownCall;
    bool ownInZL = false;
    bool orderByCall = false;     // the table-order box is on "Call"
};

struct WACell {
    long recNo = 0;
    bool mult = false;   // the contact opened a multiplier
    wxString call;       // callSign, trailing blanks removed
    wxString when;       // "+" on a Sunday, else two blanks; then "hh:mm"
    wxString sent, rcvd; // "%.03d"
    wxString letter;     // the category letter
    RDShade shade = RDShade::Plain;
    uint32_t generation = 0;   // of the kept row it was made from
};

struct WAGridResult {
    bool callTyped = false;
    std::vector<WACell> cells;   // the current half-hour's contacts, in reading order
    int verdict = 0;             // WAEntryStatus: 1 repeat, -1 may not be worked, 0 otherwise
    wxString warning;            // "INVALID:Only NZ stations are allowed!", "WARNING: Own callsign!"
    int entryCode = 0;           // EntryCodeRepeat, EntryCodeWarning, else the mode's colour code
    wxString lastName;           // Name of the last contact with the typed station
    int contacts = 0;            // no call typed: the whole log
    long points = 0;
    int mults = 0;
    // No call typed: the cells come from rows kept between refreshes, of
    // this lineage (ZLWindowLineage) and generation.
    uint64_t lineage = 0;
    uint32_t generation = 0;
};

// Reads the log (label "LgngPanel::DisplWAGrid") and computes the grid. The
// log's rows and score are kept between refreshes (only the records a save
// appended are read); with no call typed the log is closed after, with a call
// typed it stays open: the typed station's run of the base-call index is
// read, and the cells of the stations beginning with it come from the kept
// rows. onOther is called for each contact with the typed station, the log
// standing on it.
WAGridResult ComputeWAGrid(const WAGridInput& input, const std::function<void(const RDOther&)>& onOther = {});

// A cell's text: "*" or two blanks, the call padded until as wide as
// "QQ0QQQ/PQ  ", the time, six blanks, sent, six blanks, received, the letter.
wxString WACellText(const WACell& cell, const TextMeasure& measure);

// The three score texts of the left panel.
wxString WAQsoText(int contacts);
wxString WAPointsText(long points, int mults);
wxString WAScoreText(long points, int mults);
