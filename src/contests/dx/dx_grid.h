#pragma once
// The DX contests' logging grid, computed without drawing: the cells of the
// current band with their marks and colours, the per-band counts, the score
// and its texts, and the verdict on the call being typed (duplicate, a
// contact that counts nothing, a new multiplier). The grid asks the same
// judge as the save (dx_rules), so the entry turns red exactly when the save
// would store "D". The frame draws what this returns.
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <wx/string.h>

#include "contests/dx/dx_rules.h"

struct LogRecord;

struct DXGridInput {
    wxString folder;          // DbPath
    wxString band, mode;      // band and mode box selections
    wxString call;            // the call field as typed
    wxString ctryText;        // the entity shown for the typed call (empty: none)
    bool orderByCall = false; // the order box is on "Call"
    bool dxccReady = true;    // the DXCC tables can be used (the "?" and "+" marks)
    bool cellsMade = true;    // false: the result's cells are left empty (made from its shown rows when drawn)
    DXSetup setup;
};

enum class DXShade { Plain, Cyan, RedWhite, Yellow };

struct DXCell {
    long recNo = 0;
    wxString lead;     // mark before the call: the country mark (CQ WW, JA) or the multiplier mark (WPX, OD)
    wxString call;     // callSign (baseSign in Oceania DX), trailing blanks removed
    wxString when;     // "+" on a Sunday, else two blanks; then hh:mm
    wxString sent, rcvd;
    wxString trail;    // mark after the numbers: the zone or multiplier mark
    DXShade shade = DXShade::Plain;
};

// A contact of the current band as the log holds it (the bytes of the
// record's fields a cell is made of): its cell is made from it when the grid
// draws it (DXCellAt).
struct DXShownRow {
    long recNo = 0;
    DXShade shade = DXShade::Plain;
    uint32_t generation = 0;   // the result's generation the row came in with (DXGridResult)
    std::array<char, 71> bytes{};
    std::array<char, 6> iBand{};   // the record's IBand, which orders a base call's rows of several bands
};

// Counts of one band (HFBands6 order).
struct DXBandCounts {
    int qso = 0, cw = 0, ph = 0, points = 0, zones = 0, countries = 0, mults = 0, invalid = 0;
};

struct DXGridResult {
    bool callTyped = false;
    wxString typedBase;
    std::vector<DXCell> cells;          // the current band's contacts, in reading order
    std::vector<DXShownRow> shown;      // the same contacts' records, in the same order
    // Results of one lineage (not 0) hold the shown rows of the results of
    // that lineage before them and perhaps more: a save's new contact comes
    // in with the next generation, and no row changes or goes. Any other
    // change of the log or of what the rows depend on starts a new lineage.
    uint64_t lineage = 0;
    uint32_t generation = 0;
    uint64_t origin = 0;      // the lineage of the kept walk the shown rows are copies of (0: none)
    DXBandCounts bands[6];
    int qsoScope = 0, pointsScope = 0, zonesScope = 0, countriesScope = 0, multsScope = 0;
    long score = 0;
    bool duplicate = false;   // the typed call would be stored "D": red, bell
    bool warning = false;     // it would be stored "I": yellow, bell
    wxString status1;         // "New MULTIPLIER", or Oceania DX's warning
    int entryCode = 0;        // 5 duplicate, 6 warning, else 1 (CW) or 2 (phone)
};

// An earlier contact with the typed station, the log on its record.
struct DXOther {
    long recNo = 0;
    wxString band;
    int count = 0;   // running count, from 1
};

// Reads the log (label "LgngPanel::Displ<XX>Grid") and computes the grid. No
// call typed: every contact, in time (or call) order, and the log is closed;
// without cells made, the counts and shown rows are kept for the next
// refresh, which reads only the contacts appended since when nothing else
// changed the log (or the band, order, scope or marks asked for).
// A call typed: the band's contacts of the stations whose base call begins
// with it, in base-call order, and the log stays open; without cells made,
// they come from the band's rows kept between refreshes, the log itself
// read only for the typed station's own contacts, and the result's counts
// and score are left at nought (nothing shows them while a call is typed).
// onOther is called for each earlier contact with the typed station, the
// log on its record.
DXGridResult ComputeDXGrid(const DXContest& row, const DXGridInput& input,
                           const std::function<void(const DXOther&)>& onOther = {});

// The cell of a shown row (what ComputeDXGrid puts in its cells), and the
// bytes that decide its text: the row's fields the cell is made of and the
// set-up's flags that choose its marks.
DXCell DXCellAt(ContestCode code, const DXGridInput& input, const DXShownRow& row);
// The same into `cell`, whose texts' room is used again.
void DXCellInto(ContestCode code, const DXGridInput& input, const DXShownRow& row, DXCell& cell);
// A record's shown row (shade Plain), and the fields of a shown row as a
// refresh reads them for a cell (DXGridFields of a shown record), read into
// one record the thread uses again (valid until the next call).
DXShownRow DXShownRowOf(const LogRecord& rec, long recNo);
const ContactRecord& DXShownFields(const DXShownRow& row);
// The order of shown rows of one band in the time index, or in the call
// index when byCall (the index's key's bytes, then the record number).
bool DXShownBefore(const DXShownRow& a, const DXShownRow& b, bool byCall);
// Appends to picked the rows (of one band) whose base call begins with
// typedKey (the table's bytes), in the base-call index's order: base call,
// band, then time. Their generation is left at nought.
void DXPickTypedRows(const std::vector<DXShownRow>& rows, const std::string& typedKey,
                     std::vector<DXShownRow>& picked);
// Appends to key the bytes a shown row holds of the record's field at
// fieldOffset (offsetof(LogRecord, field)); nothing for a field it does not hold.
void DXShownBytes(const DXShownRow& row, size_t fieldOffset, std::string& key);
void DXCellKey(ContestCode code, const DXGridInput& input, const DXShownRow& row, std::string& key);

// The column header of the grid.
wxString DXGridHeader();

// A cell's text: the lead mark, the call padded to the contest's width, the
// time, the numbers sent and received, the trailing mark.
wxString DXCellText(ContestCode code, const DXCell& cell, const TextMeasure& measure);
// The same into `text`, whose room is used again.
void DXCellTextInto(ContestCode code, const DXCell& cell, const TextMeasure& measure, wxString& text);

// The summary box: the header and one line per band; the current band's
// line is marked and highlighted.
struct DXSummaryLine {
    wxString text;
    bool current = false;
};
struct DXSummary {
    wxString header;
    std::vector<DXSummaryLine> lines;
    wxString footer;   // Oceania DX: contacts per multiplier
};
DXSummary DXSummaryText(ContestCode code, const DXGridInput& input, const DXGridResult& r,
                        const TextMeasure& measure);

// The three score texts of the left panel.
struct DXScoreTexts {
    wxString qsoPts, mult, score;
};
DXScoreTexts DXScoreText(ContestCode code, const DXGridInput& input, const DXGridResult& r);

// Pieces the ARRL grid shares: the fields a refresh reads from a record's
// bytes (the cell's only for a row that is shown), the key of the fields a
// walk counts (status, prefix, country mark, band, mode and points as the
// record holds them, then the flag: a walk counts each distinct key once),
// Sunday of a "CCYYMMDD" date, the HFBands6 row of a band (-1 for another
// band), and whether the category scores all bands.
ContactRecord DXGridFields(const LogRecord& rec, bool shown);
void DXCountKey(const LogRecord& rec, bool flag, std::string& key);
bool DXIsSunday(const wxString& zDate);
int DXBandRow(const wxString& band);
bool DXAllBands(const DXGridInput& input);
