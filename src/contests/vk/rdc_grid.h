#pragma once
// Remembrance Day logging grid, computed without drawing: the cells of the
// stations that cannot yet be worked again on the current band, their colours,
// the repeat verdict and call-sign warning for the call being typed, the score
// and the per-band contacts summary. LgngPanel::DisplRDGrid draws what this
// returns; text widths come in through a measuring function, so the padding
// rules are tested with any measure.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include <wx/string.h>

#include "contests/vk/rdc_rules.h"

// What the refresh reads from the frame.
struct RDGridInput {
    wxString folder;              // DbPath
    wxString band, mode;          // band and mode radio selections
    wxString qsoDate, qsoTime;    // the clock (UTC) the grid measures ages against
    wxString call;                // the call field as typed
    bool timeToGo = false;        // the Time to Go check exists and is ticked
    bool orderByCall = false;     // the table-order radio box is on "Call"
    bool keep = false;            // the refresh keeps the right-panel boxes
};

// Cell and entry colours, mapped to wx colours by the drawing code.
enum class RDShade { Plain, Cyan, LightGreen, LightBlue, RedWhite, Yellow };
// A cell's colour: red for a repeat ("D"), yellow for an invalid contact
// ("I"), else by the mode's first letter ("C" cyan, "F" light green, "D"
// light blue).
RDShade RDCellShade(char modeLetter, char status);

struct RDCell {
    long recNo = 0;
    wxString call;    // callSign, trailing blanks removed
    wxString when;    // "-hh:mm" time to go, or "+"/"  " and the UTC "hh:mm"
    wxString sent;    // "%.03d" of nmbSent
    wxString rcvd;    // "%.03d" of nmbRcvd
    RDShade shade = RDShade::Plain;
};
// Cells are shared between the refreshes' results and the band's contacts
// kept from one refresh to the next: a refresh copies no texts.
using RDCellRef = std::shared_ptr<const RDCell>;

// An earlier contact with the typed station (any band, any time).
struct RDOther {
    long recNo = 0;
    bool recent = false;   // less than 180 minutes ago
    wxString band;
    int count = 0;         // running count, from 1
};

constexpr int RDSummaryBands = 21;   // HFVHFBands21
struct RDBandCounts {
    int qso[RDSummaryBands] = {};
    int cw[RDSummaryBands] = {};
    int dig[RDSummaryBands] = {};
    int ssb[RDSummaryBands] = {};   // SSB and AM (and any other mode)
    int fm[RDSummaryBands] = {};
};

// The score and summary of a log: its valid contacts, their points and the
// per-band counts.
struct RDTotals {
    int contacts = 0;
    long points = 0;
    RDBandCounts counts;
};

// Entry-state codes of the entry fields (TeskFrame::SetEntryColour).
constexpr int EntryCodeRepeat = 5;
constexpr int EntryCodeWarning = 6;

struct RDGridResult {
    bool callTyped = false;
    wxString typedCall;       // the typed call without designator
    wxString typedBase;
    std::vector<RDCellRef> cells;   // in the reading order, filling column by column
    // The kept contacts the cells are shared with: results of one origin
    // (not 0) hold the same cell for a record number, whatever else they hold.
    uint64_t origin = 0;
    std::vector<RDOther> others;    // only when a call is typed and keep is not set
    bool repeat = false;            // the typed call would be a repeat now
    int contacts = 0;               // valid contacts of the whole log (no call typed only)
    long points = 0;
    RDBandCounts counts;
    int entryCode = 0;              // 5 repeat, 6 warning, else the mode's colour code
    wxString warning;               // the call-sign warning ("WARNING: ...")
};

// Reads the log (label "LgngPanel::DisplRDGrid") and computes the grid. The
// band's last 180 minutes come through the band index, and the totals of the
// whole log: both are kept from the refresh before and only the records
// appended since are read, unless the log was changed otherwise (then they
// are read again). With no call typed the cells are those 180 minutes' and
// the log is then closed; with a call typed they are those of the stations
// whose base call begins with it, the typed station's run of the base-call
// index gives its earlier contacts and the repeat verdict, and the log stays
// open for the next keystroke. onOther, when set, is called for
// each earlier contact with the typed station while the log is on its record.
RDGridResult ComputeRDGrid(const RDGridInput& input,
                           const std::function<void(const RDOther&)>& onOther = {});

// The totals of every live record of the open log, counted from its first
// record (what a refresh with no call typed shows, without what it remembers
// from the refreshes before). Leaves the log in record order at its end.
RDTotals RDCountOpenLog();

// The advice for a typed call ("WARNING: Only VK, ZL, and P2 are valid!",
// "WARNING: Third char should probably be a digit!", "WARNING: If port
// interstate, use full port State prefix!"); empty when there is none. The
// first two look at the prefix the call is operated under (else its base
// call), and the first warns exactly when RDListedStation refuses the call.
wxString RDCallWarning(const wxString& typedCall);

// Entry colour code of a mode: "CW " 1 (cyan), "SSB"/"AM " 2 (white),
// "FM " 3 (light green), "DIG" 4 (light blue), else 0.
int RDModeEntryCode(const wxString& mode);

using TextMeasure = std::function<int(const wxString&)>;

// A cell's text: the call padded with blanks until it is as wide as
// "QQ0QQQ/PQ     ", the time, then the numbers sent and received.
wxString RDCellText(const RDCell& cell, const TextMeasure& measure);

// The summary box: one line per band of HFVHFBands21 ("\n" ended); the current
// band's line begins with ">" (in place of up to three leading blanks) and is
// highlighted. showFrom is where the text
// control shows its text: 0 for an HF band, else the start of the VHF lines.
struct RDSummaryLine {
    wxString text;
    bool current = false;
};
struct RDSummary {
    std::vector<RDSummaryLine> lines;
    long showFrom = 0;
};
RDSummary RDSummaryText(const wxString& band, const RDBandCounts& counts, const TextMeasure& measure);

// The score label: "QSOs    Pnts.\n%4d   %7d".
wxString RDScoreText(int contacts, long points);
