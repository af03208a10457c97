#pragma once
// VK Shires logging grid, computed without drawing: the cells of the logged
// contacts on the band (from the activated shire, in the mode while a call is
// typed), the counts of the summary and score, and the check of the call
// being typed with what it does to the entry fields. The repeat of the check
// is the judge's own (VSRepeats on the typed station's contacts, by base
// call). LgngPanel::DisplVSGrid draws what this returns.
#include <functional>
#include <utility>
#include <vector>

#include <wx/string.h>

#include "contests/vk/loggedrows_grid.h"
#include "contests/vk/vs_rules.h"

struct VSGridInput {
    wxString folder;              // DbPath
    wxString band, mode;          // band and mode radio selections
    wxString call;                // the call field as typed
    wxString rcvd;                // the received field as typed
    VSSetup setup;                // own call, ownInVK, activated shire, zone
    bool orderByCall = false;     // the table-order radio box is on its first choice (call)
    bool keep = false;            // the refresh keeps the right-panel boxes
};

enum class VSShade { Plain, Cyan, RedWhite, Yellow };

struct VSCell {
    long recNo = 0;
    wxString call;      // callSign, trailing blanks removed
    bool sunday = false;
    wxString time;      // "hh:mm"
    wxString sent;      // nmbSent, trailing blanks removed
    wxString rcvd;      // nmbRcvd, trailing blanks removed
    wxString mark;      // "    *" zone mark, " *" shire mark, else " "
    VSShade shade = VSShade::Plain;

    // Moved by swapping its texts (the toolkit's text has no move of its
    // own), so a growing list of cells does not copy every text.
    VSCell() = default;
    VSCell(const VSCell&) = default;
    VSCell& operator=(const VSCell&) = default;
    VSCell(VSCell&& o) noexcept { Swap(o); }
    VSCell& operator=(VSCell&& o) noexcept
    {
        Swap(o);
        return *this;
    }
    void Swap(VSCell& o) noexcept
    {
        std::swap(recNo, o.recNo);
        std::swap(sunday, o.sunday);
        std::swap(shade, o.shade);
        for (auto text : {&VSCell::call, &VSCell::time, &VSCell::sent, &VSCell::rcvd, &VSCell::mark})
            (this->*text).swap(o.*text);
    }
};

// An earlier contact with the typed station (any band).
struct VSOther {
    long recNo = 0;
    wxString band;
    int count = 0;   // running count, from 1
};

constexpr int VSBands = 5;   // HFBands5: " 80 m " .. " 10 m "
struct VSBandCounts {
    int cw[VSBands] = {};
    int other[VSBands] = {};
    int shires[VSBands] = {};
    int zones[VSBands] = {};
};

// The check result kept as the grid's verdict on the typed call.
enum : int { VSCheckRepeat = 1, VSCheckNone = 0, VSCheckNoShire = -1, VSCheckBadShire = -2 };

// Counts of the records read (every status): the whole log with no call
// typed (none with a call typed).
struct VSCounts {
    int contacts = 0;
    long points = 0;                 // over the bands of HFBands5
    int shireMarks = 0, zoneMarks = 0;
    VSBandCounts counts;
};

struct VSGridResult : VSCounts {
    bool callTyped = false;
    wxString typedPlain, typedBase;
    LoggedRows shown;                // the cells' rows (VSCellOf)
    std::vector<VSOther> others;
    // The check of the typed call and its effects on the entry fields.
    int check = VSCheckNone;
    bool mayScore = true;            // false: an entrant outside Australia types a call outside it
    bool repeat = false;             // entry state 5 (red, white text)
    bool callYellow = false, rcvdYellow = false;
    bool clearTexts = false;         // both status texts emptied
    wxString errText, warnText;      // set when not empty
    int beeps = 0;                   // beeps always given
    bool warnBeep = false;           // one beep, when the grid's warning beep is armed
    bool showPicker = false;         // the shire-picker button: a VK call of more than two characters
};

// The cell of a shown row.
VSCell VSCellOf(const LoggedRow& row);

// Reads the log (label "LgngPanel::DisplVSGrid") and computes the grid. With
// no call typed the whole log is read in time (or call) order (kept between
// refreshes: after a save only the records appended are read) and closed;
// with a call typed the typed station's run of the base-call index is read,
// the rows of the stations beginning with it come from the band's rows kept
// in time order, and the log stays open for the next keystroke. onOther, when set,
// is called for each earlier contact with the typed station while the log is
// on its record.
VSGridResult ComputeVSGrid(const VSGridInput& input, const std::function<void(const VSOther&)>& onOther = {});

using TextMeasure = std::function<int(const wxString&)>;

// A cell's text: " " and the call padded until it is as wide as
// "* QQ2QQQ   ", "+" on a Sunday else two blanks, "hh:mm", five blanks, the
// sent exchange, five blanks, the received exchange and the mark.
wxString VSCellText(const VSCell& cell, const TextMeasure& measure);

// The summary box: its header, and one line per band of HFBands5 (the
// current band's marked ">" and highlighted); the zone column only for an
// Australian entrant.
struct VSSummaryLine {
    wxString text;
    bool current = false;
};
wxString VSSummaryHeader(bool ownInVK);
std::vector<VSSummaryLine> VSSummaryLines(const wxString& band, const VSBandCounts& counts, bool ownInVK,
                                          const TextMeasure& measure);

// The three score labels: "QSOs:\n%6d"; the marks ("Shirs      Zons\n%6d
// %5d" for an Australian entrant, else "Shires\n%6d"); "          Score:\n
// %8d" of (shire marks + zone marks) x points.
wxString VSQsoText(int contacts);
wxString VSMarksText(int shireMarks, int zoneMarks, bool ownInVK);
wxString VSScoreText(int shireMarks, int zoneMarks, long points);

// The network box's text: "\n" and each status line, cut before its first "(".
template <typename Lines>
wxString VSNetworkText(const Lines& lines)
{
    wxString text;
    for (const wxString& line : lines)
        text << "\n" << line.BeforeFirst('(');
    return text;
}
