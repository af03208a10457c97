#pragma once
// John Moyle Field Day logging grid, computed without drawing: the cells of
// the contacts that block a station on the current band in the current
// three-hour block, their colours, the repeat verdict and call-sign warnings
// for the call being typed (the save's own function, JMRepeatInOpenLog), the
// score and the per-band summary. The grid member of the frame draws what
// this returns; text widths come in through a measuring function.
#include <cstdint>
#include <functional>
#include <string>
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
    // With no call typed, the band's contacts from the block before and the
    // totals are kept between refreshes and a save's contacts added to them;
    // false: the whole log read afresh, the kept ones left as they are.
    bool followKept = true;
};

// A contact of the grid: the fields its cell is made of, as the log holds
// them (trivially copied; the texts are made when the cell is drawn).
struct JMCell {
    long recNo = 0;
    uint32_t generation = 0;   // of the kept walk the row came in with
    RDShade shade = RDShade::Plain;
    long sent = 0;             // nmbSent's number
    JMMoment at;               // zDate and zTime
    uint32_t group = 0;        // the mode's group (JMModeGroup): the same number, the same group
    char zDate[8]{}, zTime[9]{}, callSign[12]{}, nmbRcvd[6]{};
    char baseSign[12]{};       // as stored: the typed call picks its cells by it
};

// The texts of a cell: the call (trailing blanks cut); "+" on a Sunday, else
// two blanks, then the UTC "hh:mm"; "%.03d" of the sent number; the received
// number as stored, trailing blanks cut.
struct JMCellFields {
    wxString call, when, sent, rcvd;
};
JMCellFields JMFieldsOf(const JMCell& cell);
// The bytes that decide a cell's text.
void JMCellKey(const JMCell& cell, std::string& key);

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
    // No call typed: cells of kept rows, of this lineage and generation
    // (each cell's generation: when it came in); 0: none.
    uint64_t lineage = 0;
    uint32_t generation = 0;
    std::vector<JMOther> others;    // only when a call is typed and quiet is not set
    bool repeat = false;            // the typed call would be a repeat now (JMEntryStatus 1)
    int contacts = 0;               // the score's contacts (multi-operator: the band's)
    long points = 0;
    JMBandTotals totals;            // no call typed: the whole log
    int entryCode = 0;              // 5 repeat, 6 warning, else the mode's colour code
    wxString warning;
};

// Reads the log (label "LgngPanel::DisplJMGrid") and computes the grid. With
// no call typed the cells are the band's contacts from the block before the
// current one that the clock lists, and the totals those of the whole log,
// both kept between refreshes (after a save only the appended records are
// read); the log is then closed. With a call typed the typed station's run
// of the base-call index is read (its earlier contacts and the repeat), the
// cells of the stations beginning with it come from the same kept contacts
// of the band, and the log stays open. onOther is called for each earlier
// contact with the typed station while the log stands on its record.
JMGridResult ComputeJMGrid(const JMGridInput& input, const std::function<void(const JMOther&)>& onOther = {});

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
