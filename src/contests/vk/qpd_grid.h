#pragma once
// QRP Day logging grid, computed without drawing: the contacts of the current
// clock hour on the selected band, the repeat and station warnings for the
// call being typed, the contacts summary by band and mode, the contest hours'
// scores and the current hour's score. LgngPanel::DisplQDGrid draws what this
// returns; text widths come in through a measuring function.
#include <functional>
#include <vector>

#include <wx/string.h>

#include "contests/vk/loggedrows_grid.h"
#include "contests/vk/qpd_rules.h"

struct QDGridInput {
    wxString folder;              // DbPath
    wxString band, mode;          // band and mode radio selections
    wxString qsoDate, qsoTime;    // the contact's clock (UTC): the current hour
    int clockHour = 0;            // the hour of the clock (CurDTime): hours before it are complete
    wxString call;                // the call field as typed
    wxString ownCall;
    bool orderByCall = false;     // the table-order radio box is on "Call"
    bool keep = false;            // the refresh keeps the right-panel boxes
};

enum class QDShade { Plain, Cyan, RedWhite, Yellow };

struct QDCell {
    long recNo = 0;
    wxString call;      // callSign as stored (12 characters)
    bool sunday = false;
    wxString time;      // "hh:mm"
    wxString sent;      // "%.03d" of nmbSent
    wxString rcvd;      // "%.03d" of nmbRcvd
    QDShade shade = QDShade::Plain;
};

// An earlier contact with the typed station (any band, any time).
struct QDOther {
    long recNo = 0;
    wxString band;
    int count = 0;      // running count, from 1
};

constexpr int QDBands = 3;         // HFBands3
constexpr int QDFirstHour = 8;     // the contest hours 08 to 11 UTC
constexpr int QDHours = 4;

// Entry flag of the typed call: none, a repeat, a station that does not count.
enum class QDFlag { None, Repeat, Refused };

// The counts of the contacts read.
struct QDCounts {
    int bandTotal[QDBands] = {}, bandCW[QDBands] = {}, bandOther[QDBands] = {};
    int hourQsos[QDHours] = {};       // valid contacts of the hours 8 .. 11 (all bands)
    int hourPoints[QDHours] = {};
    int hourCount = 0, hourPointsNow = 0;   // the current hour's valid contacts and points
};

struct QDGridResult : QDCounts {
    bool callTyped = false;
    wxString typedPlain, typedBase;
    LoggedRows shown;                 // the cells' rows, in reading order (QDCellOf)
    std::vector<QDOther> others;      // only with a call typed and keep not set
    QDFlag flag = QDFlag::None;
    wxString message;                 // "ERROR: ..." for the error line
    int entryCode = 0;                // 5 repeat, 6 refused, else the mode's code (1 CW, 2 SSB)
};

// The cell of a shown row.
QDCell QDCellOf(const LoggedRow& row);

// Reads the log (label "LgngPanel::DisplQDGrid"). No call typed: the whole log
// in time (or call) order (kept between refreshes: after a save only the
// records appended are read), then closed. A call typed: the shown rows of
// the stations whose base call begins with it, in the call index's order,
// picked from the rows kept for the refresh with no call typed (the counts
// are left at 0); the log stays open. onOther, when set, is called for each
// earlier contact with the typed station, in the call index's order, while
// the log stands on its record.
QDGridResult ComputeQDGrid(const QDGridInput& input,
                           const std::function<void(const QDOther&)>& onOther = {});

// The warning for a typed call, judged as the rescoring judges the station:
// "ERROR: DX to DX contact!" (when the typed base call has three characters
// or more) or "ERROR: Own call!"; empty when the station counts.
wxString QDStationWarning(const wxString& typedCall, const wxString& ownCall);

using TextMeasure = std::function<int(const wxString&)>;

// A cell's text: the call padded until it is as wide as "QQ0QQQ/P       ",
// "+" on a Sunday else two blanks, "hh:mm", six blanks, the serial sent, six
// blanks, the serial received.
wxString QDCellText(const QDCell& cell, const TextMeasure& measure);

// The summary lines ("\n" ended) of the three bands, the selected one marked
// "=>", then the hourly scores of the hours before the clock's hour.
struct QDSummaryLine {
    wxString text;
    bool current = false;
};
std::vector<QDSummaryLine> QDSummaryLines(const wxString& band, const QDGridResult& r,
                                          const TextMeasure& measure);
wxString QDHourlyScores(const QDGridResult& r, int clockHour);

// The left panel's score: "Hourly:\n\n QSOs:  %6d\n\n Points: %6d".
wxString QDScoreText(int qsos, int points);
