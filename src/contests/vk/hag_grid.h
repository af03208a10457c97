#pragma once
// Harry Angel Sprint logging grid, computed without drawing: the cells of the
// logged contacts on the band, the running count and points, and the entry
// state of the call being typed (a repeat in the mode, a station outside VK,
// the own call). LgngPanel::DisplHAGrid draws what this returns.
#include <functional>
#include <vector>

#include <wx/string.h>

#include "contests/vk/hag_rules.h"
#include "contests/vk/loggedrows_grid.h"

class PairTextWidths;

struct HAGridInput {
    wxString folder;              // DbPath
    wxString band, mode;          // band and mode radio selections
    wxString qsoDate, qsoTime;    // the clock (UTC)
    wxString call;                // the call field as typed
    wxString ownCall;
    bool orderByCall = false;     // the table-order radio box is on "Call"
    bool keep = false;            // the refresh keeps the right-panel boxes
};

enum class HAShade { Plain, Cyan, RedWhite, Yellow };

struct HACell {
    long recNo = 0;
    wxString call;      // callSign as stored (12 characters)
    bool sunday = false;
    wxString time;      // "hh:mm"
    wxString sent;      // nmbSent as stored (six characters)
    wxString rcvd;      // nmbRcvd as stored
    HAShade shade = HAShade::Plain;
};

struct HAOther {
    long recNo = 0;
    wxString band;
    int count = 0;
};

// The counts of the contacts read.
struct HACounts {
    int contacts = 0;          // valid contacts read (the whole log without a call typed)
    long points = 0;
};

struct HAGridResult : HACounts {
    bool callTyped = false;
    wxString typedPlain, typedBase;
    LoggedRows shown;          // the cells' rows (HACellOf)
    std::vector<HAOther> others;
    bool repeat = false;       // the typed call would repeat a contact in the mode
    bool warn = false;         // not a VK station, or the own call
    int entryCode = 0;         // 5 repeat, 6 warning, else 1 CW / 2 other
};

// The cell of a shown row.
HACell HACellOf(const LoggedRow& row);

// Reads the log (label "LgngPanel::DisplHAGrid"): without a call the whole
// log in time (or call) order (kept between refreshes: after a save only the
// records appended are read), then closed; with a call the band's rows of
// the stations whose base call begins with it, in the base-call index's
// order, picked from the rows kept for the refresh with no call typed (the
// counts left at 0), and the typed station's contacts on every band told to
// onOther, the log left open.
HAGridResult ComputeHAGrid(const HAGridInput& input,
                           const std::function<void(const HAOther&)>& onOther = {});

// A typed call the contest does not want: its base call's first two
// characters are not one of VKPrefixes (when its plain call has more than one
// character), or it is the own station.
bool HAStationWarns(const wxString& typedCall, const wxString& ownCall);

using TextMeasure = std::function<int(const wxString&)>;

// A cell's text: the call padded until it is as wide as "QQ0QQQ         ",
// "+" on a Sunday else two blanks, "hh:mm", five blanks, the serial sent as
// stored, five blanks, the serial received as stored.
wxString HACellText(const HACell& cell, const TextMeasure& measure);

// The width of a shown row's cell text (HACellText of HACellOf(row)) by the
// pair rule (contests/pairwidth.h) in the font whose widths `pairs` keeps
// (measure: that font's), worked out from the row's bytes without the text
// being made: the width pairs.Width gives of the text made with pairs.Width
// for its measure. -1 for a row with a character the rule does not hold for.
int HARowPairWidth(const LoggedRow& row, PairTextWidths& pairs, const TextMeasure& measure);

// The score label: "QSOs    Pnts.\n%4d   %7d".
wxString HAScoreText(int contacts, long points);
