#pragma once
// Jack Files logging grid, computed without drawing: the cells of the current
// hour's contacts from the current activation, the totals read back from the
// Status, Country and nPref fields that ScanStateMults sets, and the checks of
// the call being typed (consecutive contact, duplicate, repeat from the same
// state or shire). LgngPanel::DisplJFGrid draws what this returns.
#include <functional>
#include <vector>

#include <wx/string.h>

#include "contests/saveroad.h"
#include "contests/vk/loggedrows_grid.h"

struct JFGridInput {
    wxString folder;            // DbPath
    wxString call;              // the call field as typed
    wxString rcvd;              // the received field as typed
    wxString qsoTime;           // the entry time "hh:mm:ss" (its hour is the entry hour)
    wxString ownCall;
    bool ownInVK4 = false;      // the configuration's ownInVK4 above 0
    bool ownInVK = true;        // the configuration's ownInVK not 0
    wxString actvShire;
    bool orderByCall = false;   // the table-order radio box shows call order
};

enum class JFShade { Plain, Faded, Yellow };   // Faded: "D", Yellow: "I"

struct JFCell {
    long recNo = 0;
    wxString call;      // callSign as stored
    bool sunday = false;
    wxString time;      // "hh:mm"
    int sent = 0;       // the serial of nmbSent
    wxString rcvd;      // nmbRcvd as stored
    JFShade shade = JFShade::Plain;
};

struct JFOther {
    long recNo = 0;
    wxString band;
    int count = 0;
};

struct JFGridResult {
    bool callTyped = false;
    wxString typedArea;         // the typed call's area ("VK4"), empty outside VK1..VK8
    LoggedRows shown;           // the cells' rows (JFCellOf)
    std::vector<JFOther> others;
    int contacts = 0, marks = 0;          // valid contacts and their multiplier marks
    int hourContacts = 0, hourMarks = 0;  // the same in the entry hour
    int errFlag = 0;            // 1 an error, -1 a warning, 0 none
    bool errTextSet = false;    // errText below replaces the error line
    wxString errText;           // the check's text (empty: the line is emptied)
    bool stationWarning = false;   // own callsign or points only for VK1 to VK8 (in errText)
    bool shireList = false;     // the typed call is in VK4: offer the shire list
    bool warnTextSet = false;   // warnText below replaces the warning line
    wxString warnText;          // "Shire: " and the shire's name, or empty
    int entryCode = 0;          // 0 plain, 5 error, 6 warning
};

// The cell of a shown row.
JFCell JFCellOf(const LoggedRow& row);

// Reads the log (label "LgngPanel::DisplJFGrid"): without a call the whole
// log in time (or call) order (kept between refreshes: after a save only the
// records appended are read), then closed; with a call the rows of the
// stations whose base call begins with it that the grid shows, in the
// base-call and band index's order, picked from the rows kept for the
// refresh with no call typed (the counts left at 0), the log left open.
// onOther is called with the log on each record of the typed station.
JFGridResult ComputeJFGrid(const JFGridInput& input, const std::function<void(const JFOther&)>& onOther = {});

// The typed-call check against one shown contact of the same station, in walk
// order; `states` and `shires` are what the station gave before. errFlag and
// the text are set as the grid shows them.
struct JFTypedCheck {
    wxString area;        // the typed call's area
    wxString suffix;      // the typed call's text after its last "/"
    wxString shire;       // the typed shire (received field: letters after the digits, upper-cased)
};
void JFCheckAgainst(const JFTypedCheck& typed, const ContactRecord& shown, std::vector<wxString>& states,
                    std::vector<wxString>& shires, JFGridResult& r);

// A cell's text: the call padded to the width of "QQ0QQQ/M     ", "+" on a
// Sunday (else two blanks), the time, the serial sent and the number received.
wxString JFCellText(const JFCell& cell, const TextMeasure& measure);

// The three summary texts of the left panel.
wxString JFQsoTotalText(int contacts, int hourContacts);
wxString JFMultTotalText(int marks, int hourMarks);
wxString JFScoreTotalText(int contacts, int marks);

// "stmlts.txt" of the folder as the grid shows it: the whole file, or empty
// when it is missing or holds 5 bytes or fewer.
wxString JFReadStateMults(const wxString& folder);
