#pragma once
// VK/trans-Tasman logging grid, computed without drawing: the contacts of the
// current hour window on the selected band, the repeat check of the call
// being typed (the contest's repeat rule), the warnings for calls that cannot
// score, the current hour's score, and the near-complete groups of
// "groups.txt". With no call typed the hourly rescoring runs first from the
// current hour, so what the grid shows is scored. LgngPanel::DisplTTGrid
// draws what this returns.
#include <functional>
#include <vector>

#include <wx/string.h>

#include "contests/vk/loggedrows_grid.h"
#include "contests/vk/tthourly_rules.h"

struct TTGridInput {
    wxString folder;              // DbPath
    wxString band, mode;          // band and mode radio selections
    wxString qsoDate, qsoTime;    // the entry area's clock (UTC): the current hour and minute
    wxString call;                // the call field as typed
    bool orderByCall = false;     // the table-order radio box is on "Call"
    TTRunSetup run;               // the hourly rescoring's setup
};

enum class TTShade { Plain, Cyan, LightBlue, RedWhite, Yellow };

struct TTCell {
    long recNo = 0;
    wxString call;      // callSign as stored
    bool sunday = false;
    wxString time;      // "hh:mm"
    wxString sent;      // "%.03d" of nmbSent
    wxString rcvd;      // "%.03d" of nmbRcvd
    TTShade shade = TTShade::Plain;
};

// An earlier contact with the typed station (any band, any time).
struct TTOther {
    long recNo = 0;
    wxString band;
    int count = 0;      // running count, from 1
};

// The current hour's valid contacts (with a call typed, those of the
// stations whose base call begins with it: a repeat keeps the entry's
// colour only when there are any).
struct TTHourTotals {
    int hourCount = 0, hourPoints = 0, hourBonus = 0;
};

struct TTGridResult : TTHourTotals {
    bool callTyped = false;
    LoggedRows shown;                 // the cells' rows, in reading order (TTCellOf)
    std::vector<TTOther> others;      // with a call typed
    int repeatFlag = 0;               // -1 less than five minutes, 1 a repeat in the hour
    wxString message;                 // "WARNING: ..." for the error line
    int entryCode = 0;                // 5 repeat, 6 warning, else the mode's (1 CW, 2 SSB, 4 DIG)
    wxString nearGroups;              // "groups.txt" when it holds more than 3 bytes
};

// The cell of a shown row.
TTCell TTCellOf(const LoggedRow& row);

// Reads the log (label "LgngPanel::DisplTTGrid"). No call typed: the hourly
// rescoring from the current hour, then the whole log in time (or call)
// order (kept between refreshes: after a save that the rescoring left as it
// was, only the records appended are read), then closed. A call typed: the
// rows and sums that refresh keeps, of the stations whose stored base call
// begins with the typed one, and the typed station's own contacts from the
// base-call and band index; the log stays open. onOther, when set, is called
// for each earlier contact with the typed station while the log stands on
// its record.
TTGridResult ComputeTTGrid(const TTGridInput& input, const std::function<void(const TTOther&)>& onOther = {});

// The warning for a typed call on a band, when no repeat colours the entry
// (first rule that applies): a station that cannot score, less than five
// minutes, a third character that is no digit, a portable area digit.
wxString TTTypedWarning(const wxString& typedCall, const wxString& band, int repeatFlag);

// The entry colour of a mode: 2 "SSB", 1 "CW ", 4 any other.
int TTModeColour(const wxString& mode);

using TextMeasure = std::function<int(const wxString&)>;
// A cell's text: the call padded until it is as wide as "QQ0QQQ/P       ",
// "+" on a Sunday else two blanks, "hh:mm", six blanks, the serial sent, five
// blanks, the serial received.
wxString TTCellText(const TTCell& cell, const TextMeasure& measure);

// The three left-panel texts: contacts, points and bonus, score.
wxString TTQsoText(int count);
wxString TTPointsText(int points, int bonus);
wxString TTScoreText(int points, int bonus);

// "groups.txt" of the folder when it holds more than 3 bytes (read bounded),
// else empty.
wxString ReadNearGroups(const wxString& folder);
