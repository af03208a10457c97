#pragma once
// Station log displays, computed without drawing: the grid of the band's
// contacts in the chosen band range (the date written on every fifth cell of
// a run of one date, at the head of each column and at each change of date),
// the counts by band and mode for the summary, the earlier contacts of the
// typed station, and the worked list of every station by band.
// LgngPanel::DisplayLog and WrkdPanel::DoSLog draw what this returns.
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <wx/string.h>

#include "contests/vk/slog_rules.h"

using TextMeasure = std::function<int(const wxString&)>;

struct SLGridInput {
    wxString folder;           // DbPath
    bool hfRange = true;       // the category holds "H F"
    wxString band;             // band radio selection
    wxString call;             // the call field as typed
    bool keep = false;         // the refresh keeps the right-panel boxes
    bool orderByCall = false;  // the table-order radio box is on "Call"
    int rows = 1;              // cells per grid column
};

enum class SLShade { Plain, Cyan, LightGreen, LightBlue };

struct SLCell {
    long recNo = 0;
    wxString call;         // callSign, trailing blanks removed
    wxString date;         // "CCYY-MM-DD", or empty where the date is not written
    wxString start, end;   // "hh:mm"
    wxString mode, sent, rcvd, comment;
    SLShade shade = SLShade::Plain;

    // Moved by swapping its texts (the toolkit's text has no move of its
    // own), so a growing list of cells does not copy every text.
    SLCell() = default;
    SLCell(const SLCell&) = default;
    SLCell& operator=(const SLCell&) = default;
    SLCell(SLCell&& o) noexcept { Swap(o); }
    SLCell& operator=(SLCell&& o) noexcept
    {
        Swap(o);
        return *this;
    }
    void Swap(SLCell& o) noexcept
    {
        std::swap(recNo, o.recNo);
        std::swap(shade, o.shade);
        for (auto text : {&SLCell::call, &SLCell::date, &SLCell::start, &SLCell::end, &SLCell::mode, &SLCell::sent,
                          &SLCell::rcvd, &SLCell::comment})
            (this->*text).swap(o.*text);
    }
};

// An earlier contact of the typed station (both ranges), for the box.
struct SLOther {
    long recNo = 0;
    wxString band, date, start, mode, comment;   // comment: trailing blanks removed
    int count = 0;
};

constexpr int SLMaxBands = 15;   // VHFBands15; the HF range has nine
struct SLGridResult {
    bool callTyped = false;
    wxString typedPlain;
    std::vector<SLCell> cells;
    std::vector<SLOther> others;
    int rangeContacts = 0, bandContacts = 0;   // valid contacts of the range, of the selected band
    int cw[SLMaxBands] = {}, ssb[SLMaxBands] = {}, fm[SLMaxBands] = {}, dig[SLMaxBands] = {};
    int entryCode = 0;         // the mode's colour: 1 CW, 2 SSB/AM, 3 FM, 4 DIG
};

// The band table of a range: HFBands9 or VHFBands15.
const wxString* SLRangeBands(bool hfRange, int* count);

// Reads the log (label "LgngPanel::DisplayLog"); with a call typed as
// FollowSLTyped (the cells made of its rows, no totals), the log left open;
// otherwise the whole log, then closed.
SLGridResult ComputeSLGrid(const SLGridInput& input, const wxString& mode);

// The pieces of a grid cell, in the order of their stops: call, date,
// start, end, mode, sent, rcvd and comment; where each starts, in pixels
// from the cell's text.
constexpr int SLGridPieces = 8;
struct SLGridStops {
    int at[SLGridPieces] = {0, 70, 140, 180, 225, 265, 305, 342};
};

// A contact of the band shown as the grid keeps it between refreshes: the
// bytes of the fields its cell is made of (trivially copied), its base
// call's stored bytes, whether its cell writes the date, and the widths of
// its pieces' texts (the date's as written) once measured.
struct SLRow {
    uint32_t generation = 0;   // the kept walk's generation it came in with
    bool dateShown = false;
    long recNo = 0;
    char baseSign[12] = {};    // as stored: the base-call index's key
    struct Fields {
        char call[12], date[8], time[9], end[12], mode[3], sent[3], rcvd[3], comment[30];
    } f{};
    int width[SLGridPieces] = {};
};

// A call typed: the rows of the band (those FollowSLGrid keeps, brought up
// to the log in the order the last refresh without a typed call asked for)
// of the stations whose base call begins with the typed one, in the
// base-call index's order, their dates marked as the grid writes them; and,
// unless the refresh keeps the right panel's boxes, the typed station's
// earlier contacts (its run of the base-call index: every band of both
// ranges). The panel shows no totals while a call is typed: none are
// counted. Reads the log (label "LgngPanel::DisplayLog") and leaves it open.
// With a measure, the rows' widths (SLRow::width) in the cells' font
// (fontKey names it, as for FollowSLGrid) and the stops of their cells
// (SLGridStopsFor); the rows FollowSLGrid measured in the same font are not
// measured again.
struct SLTypedGrid {
    SLGridResult result;        // callTyped, typedPlain, others, entryCode
    std::vector<SLRow> rows;
    SLGridStops stops;
};
SLTypedGrid FollowSLTyped(const SLGridInput& input, const wxString& mode, const wxString& fontKey = wxString(),
                          const TextMeasure& measure = nullptr, const TextMeasure& headingMeasure = nullptr);

// A cell's shade by its mode's first letter.
SLShade SLShadeOfMode(char first);

// The cell of a kept row.
SLCell SLCellOf(const SLRow& row);

// The stops of the grid's cells: each piece at its usual place, or further
// right where the widest text of the piece before it (the cells' in the
// cells' font, measure; the heading's word in the heading's font,
// headingMeasure) and a gap of two blanks would reach it. Each distinct
// text of a piece is measured once.
SLGridStops SLGridStopsFor(const std::vector<SLCell>& cells, const TextMeasure& measure,
                           const TextMeasure& headingMeasure);

// The grid of the band shown without a typed call, its rows, totals and
// the widest text of each piece kept between calls: after a save only the
// appended records are read and measured, and the stops move only when one
// of their pieces is wider than the widest kept. The rows are of one lineage
// (not 0) while each refresh only adds rows and leaves the cells of the
// rows before it unchanged (the same stops, font and dates written); a
// row's generation tells the refresh it came in with.
struct SLShownGrid {
    SLGridResult counts;          // the totals (no cells)
    std::vector<SLRow> rows;
    SLGridStops stops;
    uint64_t lineage = 0;
    uint32_t generation = 0;
};
// input without a call typed; fontKey names the font the measures measure
// in (the widths kept are taken again only in the same one). Reads the log
// (label "LgngPanel::DisplayLog") and closes it.
SLShownGrid FollowSLGrid(const SLGridInput& input, const wxString& mode, const wxString& fontKey,
                         const TextMeasure& measure, const TextMeasure& headingMeasure);

// A cell's text, each piece padded with blanks to its stop; a cell without
// its date has blanks in its place.
wxString SLCellText(const SLCell& cell, const SLGridStops& stops, const TextMeasure& measure);

// A width the cell's text (SLCellText) does not pass, found without making
// it. In a font whose blanks add their width to any text they stand beside
// it is the text's width: each piece's padding worked out from the widths
// of the pieces; in another, every piece but the comment ends within a
// blank of the comment's stop, and a pixel or two is allowed.
int SLCellWidthBound(const SLCell& cell, const SLGridStops& stops, const TextMeasure& measure);

// A measure's blank and whether blanks add their width to any text they
// stand beside (as SLCellWidthBound finds them).
struct SLBlanks {
    int blank = 0;
    bool add = false;
};
SLBlanks SLBlanksOf(const TextMeasure& measure);

// SLCellWidthBound of a row's cell from its pieces' widths (SLRow::width,
// measured in the font the blanks are of), no text made.
int SLRowWidthBound(const SLRow& row, const SLGridStops& stops, const SLBlanks& blanks);

// The heading over the cells: each piece's name at its stop, padded in the
// heading's font.
wxString SLGridHeading(const SLGridStops& stops, const TextMeasure& headingMeasure);

// The summary lines of the range's bands ("\n" ended), the selected band's
// marked "=>" and flagged current.
struct SLSummaryLine {
    wxString text;
    bool current = false;
};
std::vector<SLSummaryLine> SLSummaryLines(bool hfRange, const wxString& band, const SLGridResult& r,
                                          const TextMeasure& measure);

// The lines of one earlier contact in the other-contacts box (with its
// "Cmnt: " line when it has a comment).
wxString SLOtherText(const SLOther& o, const TextMeasure& measure);

// The left panel's score: "QSOs\n All        Band.\n%4d       %4d".
wxString SLScoreText(int range, int band);

// ---- The worked list ------------------------------------------------------------

// Band views "All", "HF", "VHF+", "Except", "Selected"; mode views "All",
// "Log", "CW", "Phone", "DIG".
struct SLWorkedInput {
    wxString folder;
    wxString bandView = "All", modeView = "Phone";
    wxString entryBand, entryMode;        // the entry form's selections
    std::vector<bool> checked;            // per BandNames24 entry ("Selected")
};
struct SLWorkedRow {
    wxString call;              // the station's earliest counted call as logged
    std::vector<int> counts;    // per column
};
struct SLWorkedTable {
    std::vector<wxString> columns;   // band labels without blanks, in BandNames24 order
    std::vector<SLWorkedRow> rows;   // by base call
};
// Reads the log in the base-call index (labels "WrkdPanel::DoSLog 1" and
// "WrkdPanel::DoSLog 2") and closes it.
SLWorkedTable ComputeSLWorked(const SLWorkedInput& input);
