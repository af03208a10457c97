#pragma once
// views: the whole-log window's list computed without a window. One build
// reads the log in the chosen order, keeps what the band and mode boxes (and,
// for Ross Hull, the "Day" score) let through, and gives the grid's columns,
// the cells with their alignment and colours, the date rule and the record
// number of every row. Also the window's boxes by contest: the band box's
// entries, the band check boxes and their default mask. No window header is
// included here.
#include <vector>

#include <wx/string.h>

#include "store/contestcode.h"
#include "views/viewlist_rules.h"

// What a column of the window's list shows besides the common columns.
enum class VLogContent {
    Common,       // columns 0 to 7, by the column's index
    Name,         // Name without trailing blanks, left
    Group,        // VK/trans-Tasman: the hourly group letter
    Bonus,        // VK/trans-Tasman: the bonus when above 0
    NewState,     // Jack Files: the state multiplier
    DistBrng,     // John Moyle: Country when its value is not 0
    ALoc,         // Ross Hull, VHF-UHF: the activated locator, capitals when new
    Dist,         // Ross Hull, VHF-UHF: distance and bearing
    WLoc,         // Ross Hull, VHF-UHF: the worked locator, capitals when new
    NewShire,     // VK Shires: nCtry "S"
    NewZone,      // VK Shires: nCtry "Z"
    NewPrefix,    // nPref before its first blank, when marked
    NewCountry,   // Country when nCtry is not blank, left
    StatProv,     // ARRL DX: by the station's location
    Continent,    // IARU HF: Contnt
    AACountry,    // All Asian DX from Asia: Country when nCtry is "Y"
    Mult,         // Jock White, WARO: the multiplier key
    SLStart, SLEnd, SLFreq, SLMode, SLCall, SLSent, SLRcvd, SLComment,   // the station log
};

struct VLogColumn {
    wxString label;
    int width = -1;               // -1: the grid's default width
    VLogContent content = VLogContent::Common;
};

// What the cells read besides the record.
struct VLogContext {
    ContestCode code = ContestCode::None;
    wxString homeArea;   // Jack Files: the own call's area ("VK3"), empty when none
    int arrlLocn = 0;
};

struct VLogRequest {
    wxString folder;
    ContestCode code = ContestCode::None;
    wxString ownCall, ownContnt;
    int arrlLocn = 0;
    wxString modeChoice = "Phone";     // "CW", "Digital", "Phone", "All"
    wxString bandChoice = "All";       // the band box's text, "Log" for the one-entry box
    std::vector<bool> ticked;          // the band check boxes while "Selected"
    wxString frameBand;                // the main frame's band; empty when it has no band box
    wxString orderChoice = "Time";     // "Call", "Band", "Time"
    int panelHeight = 0;               // the date is written again every N rows
    bool rhDayOnly = false;            // Ross Hull with the "Day" score: today's contacts only
    wxString curDate;                  // the frame's date, "CCYYMMDD"
};

struct VLogModel {
    bool hasList = false;              // codes 1, 7 and 8 (and 0) have none
    std::vector<VLogColumn> columns;
    int colLabelHeight = 30;
    VLogContext ctx;
    std::vector<LogRecord> records;
    std::vector<ViewRow> rows;

    int RowCount() const { return int(rows.size()); }
    int ColCount() const { return int(columns.size()); }
    ViewCell Cell(int row, int col) const;
    wxString RecNoText(int row) const;
};

// The columns of a contest's list (the context decides All Asian's column).
std::vector<VLogColumn> VLogColumnsFor(ContestCode code, const wxString& ownContnt);
// The date-repeat interval of a panel height.
int VLogDateInterval(int panelHeight);
VLogModel FillVLogList(const VLogRequest& request);

// ---- The window's boxes by contest ---------------------------------------------

struct VLogBandBox {
    std::vector<wxString> entries;   // "Log" alone: the one-entry box, which reaches no handler
    bool oneEntry = false;
};
VLogBandBox VLogBandBoxFor(ContestCode code);
// The labels of the band check boxes, box i first.
std::vector<wxString> VLogCheckBands(ContestCode code);
// "/VLog/cbband"'s default.
wxString VLogMaskDefault(ContestCode code);
extern const std::vector<wxString> VLogModeEntries;    // "CW", "Digital", "Phone", "All"
extern const std::vector<wxString> VLogOrderEntries;   // "Call", "Band", "Time"
