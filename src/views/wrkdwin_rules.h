#pragma once
// views: the worked-stations window's lists computed without a window. The
// builder of a contest (all-band, VHF, HF, one-band) and its marking style;
// the marking rules against the frame's clock; the build of one list (its
// columns by the column pass or the ticked boxes, one row per station in
// base-call order with its counts per band, marked in parentheses, can-work
// mode); and the "Export" files worked.txt and worked.csv. No window header is
// included here.
#include <vector>

#include <wx/string.h>

#include "store/contestcode.h"
#include "store/logdb.h"

enum class WrkdBuilder { None, AllBand, VHFBand, HFBand, OneBand, StationLog };

struct WrkdBuilderPlan {
    WrkdBuilder builder = WrkdBuilder::None;
    int style = 0;                       // the marking style
    std::vector<wxString> bands;         // the band table (rows of the check boxes)
    int bandBoxId = -1;                  // -1: the one-entry box
    std::vector<wxString> bandEntries;
    std::vector<wxString> modeEntries;
    bool restoreBand = false;            // "/Wrkd/rbband" selects the band box
    bool restoreMode = false;            // "/Wrkd/rbmode" (default modeDefault) selects the mode box
    wxString modeDefault;
    int modeX = 180, canWrkX = 120;
    bool canWrkDisabled = false;         // VK/trans-Tasman: shown greyed out
    bool exportButton = false;           // John Moyle and the VHF-UHF Field Days
    const char* label1 = "";             // the log opener's labels (column pass, main pass)
    const char* label2 = "";
};
WrkdBuilderPlan WrkdBuilderFor(ContestCode code);

// "/Wrkd/cbband"'s default for a band box identifier (6309, 6312, 6313, 6314)
// and contest: "9", or for the HF list the number of its boxes.
wxString WrkdMaskDefault(int bandBoxId, ContestCode code);

// The legend of a style the builder handles; "Marking style not
// implemented!" for one it does not; empty for style 0.
wxString WrkdLegend(WrkdBuilder builder, int style);
// Whether a style marks anything in a builder (else "CanWrk" is removed).
bool WrkdStyleMarks(WrkdBuilder builder, int style);

// The parts of a time text ("HH:MM:SS") the marking rules read: the hour
// (the number before the first ":"), the minutes (the number after it) and
// the minute of the day of its first five characters.
struct TimeParts {
    long hour = 0;
    long minutesAfterFirstColon = 0;
    long minuteOfDay = 0;
};
TimeParts ReadTimeParts(const char* text, size_t n);

// The frame's clock as the marking rules read it.
struct WrkdClock {
    long today = 0;      // the day number of curDateText
    int minute = 0;      // minute of the day of curTimeText
    TimeParts time;      // of curTimeText
};
WrkdClock MakeWrkdClock(const wxString& curDate, const wxString& curTime);
// The minute of the day of a time text ("HH:MM...").
int MinuteOfDay(const wxString& time);
// Whether a contact marks its band for its station under a style.
struct WrkdMarkContext {
    ContestCode code = ContestCode::None;
    wxString frameMode;   // the frame's mode text; empty when it has no mode box
    wxString homeLoctr;
};
bool WrkdMarked(int style, const LogRecord& r, const WrkdClock& clock, const WrkdMarkContext& ctx);

struct WrkdRequest {
    wxString folder;
    ContestCode code = ContestCode::None;
    wxString bandChoice = "All";
    wxString modeChoice = "All";
    std::vector<bool> ticked;       // the band check boxes while "Selected"
    bool canWork = false;           // "CanWrk" exists and is ticked
    wxString frameBand, frameMode;  // the frame's band and mode; empty when it has no box
    wxString curDate, curTime;      // the frame's clock, "CCYYMMDD" and "HH:MM:SS"
    wxString homeLoctr;
    int panelWidth = 400;
};

struct WrkdModel {
    std::vector<wxString> labels;               // "Call Sign", then the bands
    std::vector<int> widths;
    std::vector<std::vector<wxString>> rows;    // cell texts; cell 0 the call
    wxString legend;                            // empty: no legend shown
    bool keepCanWrk = true;                     // false: the style marks nothing, no "CanWrk"
    int gridWidth = 0;
};
WrkdModel BuildWrkdList(const WrkdRequest& request);

// ---- Export ----------------------------------------------------------------------

// The count a cell shows: the number after its last "(", or at its start.
int WrkdCellCount(const wxString& cell);
wxString WorkedText(const WrkdModel& m);
wxString WorkedCsv(const WrkdModel& m);
// Writes worked.txt, then worked.csv, into the folder, each through a
// temporary file renamed over the old one. On failure the message to show
// ("Cannot Open/Create output file!: worked.txt") and false; a failed
// worked.csv leaves worked.txt written.
bool WriteWorkedFiles(const wxString& folder, const WrkdModel& m, wxString* message);

// Where the band check boxes of "Selected" stand: columns of boxes, left to
// right from x0, every column as wide and every row as high as the largest
// box needs (at least 60 by 20, the layout's cells). Columns hold three
// boxes; where that many columns would run past the panel's right edge they
// hold more, as few more as fit. The boxes end above the panel's foot, and
// the block starts no lower than panelH - 60. All in the layout's pixels.
struct BandCheckGrid {
    int perColumn = 3;
    int cellW = 60, cellH = 20;
    int top = 0;       // the first row's y
    int x0 = 0;
    int X(int i) const { return x0 + cellW * (i / perColumn); }
    int Y(int i) const { return top + cellH * (i % perColumn); }
};
BandCheckGrid PlanBandChecks(int count, int x0, int panelW, int panelH, int boxW, int boxH);
