#pragma once
// views: the whole-log view's list computed without a window. One skeleton
// walks the log in the chosen order, keeps the rows the mode filter lets
// through (with their record numbers and the date rule) and counts the
// contest's claimed score over the whole log; one description per contest
// code gives the grid's place, the columns, the filter, the cells with their
// alignment and colours and the score rule. A code without a description
// gives an empty grid.
//
// The rows keep the stored record image; the cells are made from it on
// demand, so a grid asks only for the rows it shows. No window header is
// included here.
#include <optional>
#include <vector>

#include <wx/string.h>

#include "store/contestcode.h"
#include "store/logdb.h"
#include "views/logwalk_rules.h"

enum class ViewAlign { Centre, Left, Right };   // Left and Right are vertically centred
enum class ViewBack { None, Red, Yellow, Cyan };   // the toolkit's red, "YELLOW", "CYAN"

struct ViewCell {
    wxString text;
    ViewAlign align = ViewAlign::Centre;
    ViewBack back = ViewBack::None;
    bool whiteText = false;   // a repeat's cell: white text on the red background
};

struct ViewColumn {
    const char* label;
    int width;
};

// What a cell is made from besides the record.
struct ViewCellContext {
    wxString homeArea;   // Jack Files: the own call's area ("VK3"), empty when none
    bool ownInAsia = false;   // All Asian DX: the station is in Asia
};

// How a contest counts its claimed score.
enum class ViewScore {
    None,          // the list leaves the claimed score as it was
    ValidPoints,   // Points of the contacts whose status is blank
    Points,        // Points of the contacts that are neither repeats nor invalid
    PointsAndBonus,  // Points and Bonus of the contacts that are neither repeats nor invalid (Westlakes Cup)
    HalfPoints,      // half the Points (stored as half-points, the half left over dropped) of the
                     // contacts that are neither repeats nor invalid (Athol Johnson)
    JackFiles,     // contacts x (shire marks + state marks)
    VKShires,      // (CW + SSB multipliers) x (CW + SSB contacts), of the contacts that
                   // count in a claim (ClaimCounts)
    // DX contests: (nPref marks + nCtry "Y" marks) x Points, over the rows
    // that are not invalid (CQ WorldWide), not repeats (WPX, IARU HF), or
    // neither (Oceania DX, Japan)
    DXNotInvalid,
    DXNotRepeat,
    DXValid,
    // ARRL International DX: Points of every row x the marks of the rows
    // that are neither repeats nor invalid
    ARRLAllPoints,
};

// One contest's list.
struct ViewListDesc {
    ContestCode code;
    const char* label;            // the log opener's label
    int x, y, width, height;      // the grid in the dialog
    int rowLabelWidth;
    bool isoDate;                 // CCYY-MM-DD, else DD/MM/YY
    std::vector<ViewColumn> columns;
    // The order of a " List Order " selection.
    ViewOrder (*order)(int selection);
    // Whether a record is listed under the " Contacts " choice's first letter.
    bool (*keep)(wxChar letter, const LogRecord& rec);
    // Every cell but the date text of column 0.
    void (*cell)(const LogRecord& rec, int col, const ViewCellContext& ctx, ViewCell& out);
    ViewScore score;
    bool hourlyRescan;            // the hourly rescoring runs before the rows are read
};

// The description of a code; null for a code whose list is not there yet.
const ViewListDesc* ViewListFor(ContestCode code);

// The hourly rescoring of VK/trans-Tasman (first hour, flag) on the open log,
// installed by the rescoring module; null runs nothing.
using HourlyRescanHook = void (*)(int firstHour, int flag);
extern HourlyRescanHook ViewHourlyRescan;

struct ViewListRequest {
    wxString folder;          // DbPath
    ContestCode code = ContestCode::None;
    wxString modeChoice;      // the " Contacts " choice's text ("CW", "Ph", "All" ...)
    int orderSelection = 0;   // the " List Order " selection index
    long selRecNo = -1;       // the record to put the cursor on, -1 for none
    int selCol = 0;           // the cursor's column for it
    wxString ownCall;         // the configuration's own call (Jack Files)
    int arrlLocn = 0;         // ARRL International DX: 0 outside the USA and Canada
    bool ownInAsia = false;   // the configuration's ownInAsia (All Asian DX's columns)
    int bandRange = -1;       // ALARA in range mode: the " Category " choice (0 HF, 1 VHF); -1 none
};

struct ViewRow {
    long recNo = 0;
    int record = 0;           // its image in the model's records
    bool dateShown = false;   // the date rule writes the date on this row
};

struct ViewListModel {
    const ViewListDesc* desc = nullptr;   // null: an empty grid of no columns
    ViewCellContext ctx;
    std::vector<LogRecord> records;       // the live records read, in record order
    std::vector<ViewRow> rows;
    int cursorRow = -1;                   // -1 when the list is empty
    int cursorCol = 0;
    int topRow = 0;                       // the first visible row after the fill
    bool selected = false;                // the asked record is shown and has the cursor
    std::optional<long> score;            // the claimed score, when the contest counts one

    int RowCount() const { return int(rows.size()); }
    int ColCount() const { return desc ? int(desc->columns.size()) : 0; }
    // The cell at (row, col); an empty cell outside the grid.
    ViewCell Cell(int row, int col) const;
    // The record number of a row as the row lists keep it ("%ld"); empty
    // outside the rows.
    wxString RecNoText(int row) const;
};

// One fill: the log of the folder read in the chosen order, then closed.
ViewListModel FillViewList(const ViewListRequest& request);

// The claimed score over the whole log of the folder, whatever a filter
// shows (the export reads it after its rescoring); none for a contest that
// counts none. The log is closed on return.
std::optional<long> ViewClaimedScore(ContestCode code, const wxString& folder);

// The claimed score as the dialogs take it: a 32-bit value, held at the
// largest one when the count exceeds it.
int ClaimedScoreValue(long score);

// ---- The view dialog's choices and export, by contest ---------------------------

struct ViewChoices {
    std::vector<wxString> modes;   // the " Contacts " choices; "All" is selected
    int modeX = 25;
    std::vector<wxString> orders;  // the " List Order " choices; the first is selected
    int orderX = 170;
};
ViewChoices ViewChoicesFor(ContestCode code);

// What the export button opens: its label (empty: no button), whether the
// dialog takes the claimed score, whether the list is refilled afterwards
// and how often the log is rescored first.
struct ViewExport {
    wxString label;
    bool takesScore = false;
    bool refill = false;
    int rescorePasses = 1;
};
ViewExport ViewExportFor(ContestCode code);

// ALARA logged in two band ranges: the " Category " box ("HF ", "VHF").
struct ViewCategory {
    bool rangeMode = false;   // the configuration's rangeMode is nonzero
    int selection = 0;        // the box's choice: 0 HF, 1 VHF
    wxString catgName, hfCatg, vhfCatg;
};
// Whether the view has the " Category " box, and the choice it opens on
// ("VHF" for a category beginning "VHF").
bool ViewHasCategoryBox(ContestCode code, bool rangeMode);
int ViewCategoryStart(const wxString& catgName);
// The category the edit dialog is given: ALARA in range mode the chosen
// range's category, every other case the configuration's.
wxString ViewEditCategory(ContestCode code, const ViewCategory& c);
// What the export's dialog is given: ALARA's band range (the box's choice in
// range mode, else 0 for a category beginning "H F" and 1 for any other),
// every other contest the claimed score.
int ViewExportArgument(ContestCode code, const ViewCategory& c, int claimedScore);
