#pragma once
// Ross Hull logging grid, computed without drawing: the current band's
// contacts of the current UTC date, the repeat verdict on the typed call,
// the non-digital and digital totals (whole log, or the day) and the
// per-band summary. LgngPanel's grid member draws what this returns.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <wx/string.h>

#include "contests/vhf/vhf_rules.h"

struct RHGridInput {
    wxString folder;
    wxString band, mode;
    wxString qsoDate;            // the frame's UTC date "CCYYMMDD"
    wxString call;
    wxString homeLoctr;
    bool dayTotals = false;      // the "Score" box is on "Day"
    bool orderByCall = false;
    // With no call typed, the rows and totals are kept between refreshes and
    // a save's contacts added to them; false: the whole log read afresh,
    // the kept ones left as they are.
    bool followKept = true;
};

// A contact of the grid: the fields its cell is made of, as the log holds
// them (trivially copied; the texts are made when the cell is drawn).
struct RHCell {
    long recNo = 0;
    uint32_t generation = 0;   // of the kept walk the row came in with
    VHFShade shade = VHFShade::Plain;
    bool digital = false;      // Mode "DIG": a typed call shows the cells of its mode's class
    long sent = 0;             // nmbSent's number
    char zDate[8]{}, zTime[9]{}, callSign[12]{}, nmbRcvd[6]{};
    char baseSign[12]{};       // as stored: the typed call picks its cells by it
};

// The texts of a cell: the call (trailing blanks cut), "hh:mm", "%.03ld" of
// the sent number, the received number as stored.
struct RHCellFields {
    wxString call, time, sent, rcvd;
};
RHCellFields RHFieldsOf(const RHCell& cell);
// The bytes that decide a cell's text.
void RHCellKey(const RHCell& cell, std::string& key);

struct RHOther {
    long recNo = 0;
    wxString band;
    int count = 0;
};

// Contacts and points of the non-digital (A) and digital (D) sections.
struct RHCounts {
    int aQso = 0, dQso = 0;
    long aPts = 0, dPts = 0;
};

struct RHGridResult {
    bool callTyped = false;
    std::vector<RHCell> cells;
    // No call typed: the cells are the kept walk's rows, of this lineage and
    // generation (each cell's generation: when it came in).
    uint64_t lineage = 0;
    uint32_t generation = 0;
    // Of the whole log or the day (also with a call typed, when they are
    // not shown).
    RHCounts totals;
    RHCounts bands[15];   // per row of VHFBands15
    int valid = 0;        // valid contacts counted
    bool repeat = false;  // the typed call would be a repeat now
    bool ownCall = false;
    int entryCode = 0;
    wxString warning;
    wxString lastName;
};

// Reads the log (label "LgngPanel::DisplRHGrid"). The band's contacts of the
// day and the totals are kept between refreshes (after a save only the
// appended records are read). With no call typed they are the cells and the
// log is closed after. With a call typed the cells are those of the stations
// whose base call begins with it in the typed mode's class (digital or not),
// in the call index's order, the typed station's run of the base-call index
// gives its earlier contacts (told to onOther in the call index's order while
// the log stands on each), and the log stays open.
RHGridResult ComputeRHGrid(const RHGridInput& in, const wxString& ownCall,
                           const std::function<void(const RHOther&)>& onOther = {});

using TextMeasure = std::function<int(const wxString&)>;
wxString RHGridHeader();
wxString RHCellText(const RHCell& cell, const TextMeasure& measure);

// The left panel's totals texts.
wxString RHTotalsHeading();                  // "QSOs  Points\n    ---------"
wxString RHNonDigitalText(const RHCounts& t);   // "Non-Digital:\n%4d    %8d"
wxString RHDigitalText(const RHCounts& t);      // "Digital:\n%4d    %8d"

struct RHSummaryLine {
    wxString text;
    bool current = false;
};
wxString RHSummaryHeader();
std::vector<RHSummaryLine> RHSummaryText(const wxString& band, const RHCounts* bands, const TextMeasure& measure);
