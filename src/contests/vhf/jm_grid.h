#pragma once
// John Moyle Field Day logging grid, computed without drawing: the cells of
// the contacts that block a station on the current band in the current
// three-hour block, their colours, the repeat verdict and call-sign warnings
// for the call being typed (the save's own function, JMRepeatInOpenLog), the
// score and the per-band summary. The grid member of the frame draws what
// this returns; text widths come in through a measuring function.
#include <functional>
#include <vector>

#include <wx/string.h>

#include "contests/vhf/jm_rules.h"
#include "contests/vk/rdc_grid.h"
#include "store/globls.h"

struct JMGridInput {
    wxString folder;              // DbPath
    wxString band, mode;          // band and mode radio selections
    wxString qsoDate, qsoTime;    // the clock (UTC)
    wxString call;                // the call field as typed
    wxString catgName;            // the configuration's category
    wxString ownCall;
    bool ownInVK = true;
    bool multiOp = false;
    bool orderByCall = false;     // the table-order radio box is on "Call"
    bool quiet = false;           // no other-contacts display
};

struct JMCell {
    long recNo = 0;
    wxString call;    // callSign, trailing blanks removed
    wxString when;    // "+" on a Sunday, else two blanks; then the UTC "hh:mm"
    wxString sent;    // "%.03d" of nmbSent
    wxString rcvd;    // nmbRcvd as stored, trailing blanks removed
    RDShade shade = RDShade::Plain;
};

// An earlier contact with the typed station, on any band.
struct JMOther {
    long recNo = 0;
    bool vhf = false;   // IBand 50 and up: its location may fill the fourth field
    wxString band;
    int count = 0;      // running count, from 1
};

// Per row of HFVHFBands21: valid contacts, by mode group, and their points.
struct JMBandTotals {
    int qso[HFVHFBands21Count] = {};
    int cw[HFVHFBands21Count] = {};
    int ph[HFVHFBands21Count] = {};
    int dg[HFVHFBands21Count] = {};
    long pts[HFVHFBands21Count] = {};
    int contacts = 0;    // every valid contact, any band
    long points = 0;
};

struct JMGridResult {
    bool callTyped = false;
    wxString typedCall;             // without designator
    wxString typedBase;
    std::vector<JMCell> cells;      // in reading order, filling column by column
    std::vector<JMOther> others;    // only when a call is typed and quiet is not set
    bool repeat = false;            // the typed call would be a repeat now (JMEntryStatus 1)
    int contacts = 0;               // the score's contacts (multi-operator: the band's)
    long points = 0;
    JMBandTotals totals;            // no call typed: the whole log
    int entryCode = 0;              // 5 repeat, 6 warning, else the mode's colour code
    wxString warning;
};

// Reads the log (label "LgngPanel::DisplJMGrid") and computes the grid. With
// no call typed the cells come from the band index around the current block
// and the totals from the whole log, which is then closed; with a call typed
// only the typed station's run of the base-call index is read and the log
// stays open. onOther is called for each earlier contact with the typed
// station while the log stands on its record.
JMGridResult ComputeJMGrid(const JMGridInput& input, const std::function<void(const JMOther&)>& onOther = {});

// The totals of every live record of the open log.
JMBandTotals JMCountOpenLog();

// The warning for a typed call: "WARNING: Only VK, ZL, and P2 are valid!"
// (an entrant outside VK, ZL and P2, a station the save would store "I"),
// "WARNING: Own callsign!"; empty when there is none.
wxString JMCallWarning(const wxString& typedCall, const wxString& ownCall, bool ownInVK);

// A cell's text: the call padded with blanks until it is as wide as
// "QQ0QQQ/PQ    ", the time, five blanks, the sent number, five blanks, the
// received number.
wxString JMCellText(const JMCell& cell, const TextMeasure& measure);

// The summary box: one line per band of the category (JMCategoryRows); the
// band label padded in front to 48 pixels, the contacts, CW, phone and digital
// counts (SummaryCount of 4) to 22 each and the points (of 6) to 28; the current band's
// line begins with ">". showFrom: the end of the sixth line.
RDSummary JMSummaryText(const wxString& band, const wxString& catgName, const JMBandTotals& totals,
                        const TextMeasure& measure);

// The score label: "QSOs    Pnts.\n%4d   %7d", with "Band: " and the band
// first for a multi-operator station.
wxString JMScoreText(int contacts, long points, bool multiOp, const wxString& band);
