#pragma once
// VHF-UHF Field Day logging grid, computed without drawing: the contacts that
// still block a repeat on the band (made less than three hours ago from the
// activated square in force), the verdict on the typed contact, the totals
// and the per-band summary. LgngPanel's grid member draws what this returns.
#include <cstdint>
#include <functional>
#include <string>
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
    // With no call typed, the band's contacts from the activated square and
    // the totals are kept between refreshes and a save's contacts added to
    // them; false: the whole log read afresh, the kept ones left as they are.
    bool followKept = true;
};

// A contact of the grid: the fields its cell is made of, as the log holds
// them (trivially copied; the texts are made when the cell is drawn).
struct VUCell {
    long recNo = 0;
    uint32_t generation = 0;   // of the kept walk the row came in with
    VHFShade shade = VHFShade::Plain;
    long sent = 0;             // nmbSent's number
    ContactMinute at;          // zDate and zTime
    char zDate[8]{}, zTime[9]{}, callSign[12]{}, nmbRcvd[6]{}, nPref[12]{}, nCtry[1]{}, Name[30]{};
    char baseSign[12]{};       // as stored: the typed call picks its cells by it
};

// What a cell's texts depend on besides its contact.
struct VUCellTexts {
    int division = 0;
    bool timeToGo = false;
    ContactMinute now;   // the clock the time to go counts from
};

// The texts of a cell: the call (trailing blanks cut); "--hh:mm" to go, or
// "+" (Sunday) or two blanks and "hh:mm"; "%.03ld" of the sent number; the
// received number padded to 6; the worked locator (division 1: the fourth
// field's first 6 characters in lower case; else the prefix's first 4, in
// upper case when it is new).
struct VUCellFields {
    wxString call, when, sent, rcvd, worked;
};
VUCellFields VUFieldsOf(const VUCell& cell, const VUCellTexts& texts);
// The bytes that decide a cell's text.
void VUCellKey(const VUCell& cell, const VUCellTexts& texts, std::string& key);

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
    VUCellTexts texts;
    // No call typed: cells of kept rows, of this lineage and generation
    // (each cell's generation: when it came in); 0: none.
    uint64_t lineage = 0;
    uint32_t generation = 0;
    // Of the whole log (also with a call typed, when they are not shown).
    VUCounts totals;                      // multi-operator: the band selection only
    VUCounts bands[15];     // per row of VHFBands15
    VUVerdict verdict;                    // of the typed contact (callTyped)
    int entryCode = 0;
    wxString warning;                     // the first status line's text
    wxString lastName;                    // the typed station's last fourth field
};

// Reads the log (label "LgngPanel::DisplVUGrid") and computes the grid. The
// band's contacts from the activated square and the totals are kept between
// refreshes (after a save only the appended records are read); the cells
// are those of them the clock lets in. With no call typed the log is then
// closed. With a call typed the cells are those of the stations whose base
// call begins with it, in the call index's order, the typed station's run of
// the base-call index gives its earlier contacts, and the log stays open.
// onOther is called for each earlier contact with the typed station (in the
// call index's order) while the log stands on it.
VUGridResult ComputeVUGrid(const VUGridInput& in, const std::function<void(const VUOther&)>& onOther = {});

using TextMeasure = std::function<int(const wxString&)>;
wxString VUCellText(const VUCell& cell, const VUCellTexts& texts, const TextMeasure& measure);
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
