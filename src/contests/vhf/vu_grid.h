#pragma once
// VHF-UHF Field Day logging grid, computed without drawing: the contacts that
// still block a repeat on the band (made less than three hours ago from the
// activated square in force), the verdict on the typed contact, the totals
// and the per-band summary. LgngPanel's grid member draws what this returns.
#include <functional>
#include <vector>

#include <wx/string.h>

#include "contests/vhf/vhf_rules.h"
#include "contests/vhf/vu_rules.h"

struct VUGridInput {
    wxString folder;
    wxString band, mode;
    wxString qsoDate, qsoTime;   // the clock the ages are measured against
    wxString call, name;         // the call and the fourth field as typed
    wxString homeLoctr;          // the activated locator in force
    VUSetup setup;
    bool timeToGo = false;
    bool orderByCall = false;
};

struct VUCell {
    long recNo = 0;
    wxString call;       // callSign without trailing blanks
    wxString when;       // "--hh:mm" to go, or "+"/"  " and "hh:mm"
    wxString sent, rcvd, worked;
    VHFShade shade = VHFShade::Plain;
};

struct VUOther {
    long recNo = 0;
    wxString band;
    int count = 0;
};

struct VUCounts {
    int contacts = 0, actv = 0, wrkd = 0;
    long points = 0;
};

struct VUGridResult {
    bool callTyped = false;
    std::vector<VUCell> cells;
    VUCounts totals;                      // multi-operator: the band selection only
    VUCounts bands[15];     // per row of VHFBands15
    VUVerdict verdict;                    // of the typed contact (callTyped)
    int entryCode = 0;
    wxString warning;                     // the first status line's text
    wxString lastName;                    // the typed station's last fourth field
};

// Reads the log (label "LgngPanel::DisplVUGrid") and computes the grid; with
// no call typed the log is closed after, with a call typed it stays open.
// onOther is called for each earlier contact with the typed station while the
// log stands on it.
VUGridResult ComputeVUGrid(const VUGridInput& in, const std::function<void(const VUOther&)>& onOther = {});

using TextMeasure = std::function<int(const wxString&)>;
wxString VUCellText(const VUCell& cell, const TextMeasure& measure);
wxString VUGridHeader();

// The totals texts of the left panel.
struct VUTotalsText {
    wxString contacts;   // "QSO(%s):\n %6d" (multi-operator) or "QSOs:\n %6d"
    wxString squares;    // division 1: "LctA:  LctW:\n%4d      %4d"
    wxString score;      // division 1 "          Score:\n      %8d", division 2 "      Score:\n      %d"
};
VUTotalsText VUTotals(const VUCounts& totals, const VUGridInput& in);

struct VUSummaryLine {
    wxString text;
    bool current = false;
};
wxString VUSummaryHeader(int division);
std::vector<VUSummaryLine> VUSummaryText(const wxString& band, const VUCounts* bands, int division,
                                         const TextMeasure& measure);
