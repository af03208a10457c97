#pragma once
// The logging grid of ARRL International DX and ARRL 10-Meter, computed
// without drawing: the cells with their marks and colours, the counts per
// band, the states and provinces still to work (International DX, DX side),
// the score texts, the look-up of the received code, and the verdict on the
// call being typed, asked of the same judge as the save. The frame draws
// what this returns.
#include <cstdint>
#include <vector>

#include <wx/string.h>

#include "contests/dx/ar_rules.h"
#include "contests/dx/dx_grid.h"

struct ARBandCounts {
    int qso = 0, points = 0, countries = 0, states = 0, provinces = 0;
};

struct ARGridResult {
    bool callTyped = false;
    wxString typedBase;
    std::vector<DXCell> cells;         // the shown contacts' cells (left empty when the input's cellsMade is false)
    std::vector<DXShownRow> shown;     // the same contacts' records, in the same order
    uint64_t lineage = 0;              // as DXGridResult's
    uint32_t generation = 0;
    uint64_t origin = 0;               // as DXGridResult's
    ARBandCounts bands[6];   // HFBands6 order
    int qsoScope = 0, pointsScope = 0, countriesScope = 0, statesScope = 0, provincesScope = 0;
    ARToWork toWork;         // of the band box's band (International DX, DX side)
    long score = 0;
    bool duplicate = false;  // the save would store "D": red, bell
    bool warning = false;    // wrong side, or a code the country does not have: yellow, bell
    int entryCode = 0;       // 5 duplicate, 6 warning, else 1 (CW) or 2 (phone)
    wxString lookup;         // "Stat/Prov: New York" / "State/Prov: ..." for the received code
};

struct ARGridInput : DXGridInput {
    wxString rcvd;   // the received field as typed
};

// Reads the log (label "LgngPanel::DisplARGrid" / "LgngPanel::DisplA1Grid")
// and computes the grid of code 17 or 18. Without a call: every contact,
// and the log is closed; with one: the shown contacts of the base calls
// that begin with it, in base-call order, and the log stays open. Without
// cells made, the counts and rows come from a walk of the log kept between
// refreshes (as ComputeDXGrid's), and a typed call's result holds no counts.
ARGridResult ComputeARGrid(const DXContest& row, const ARGridInput& input);

// The cell of a shown row (what ComputeARGrid puts in its cells).
DXCell ARCellAt(ContestCode code, const DXGridInput& input, const DXShownRow& row);

// A cell's text: mark, call padded to 70 pixels, time, sent and received
// left-aligned in four characters, trailing mark.
wxString ARCellText(const DXCell& cell, const TextMeasure& measure);
// The same into `text`, whose room is used again.
void ARCellTextInto(const DXCell& cell, const TextMeasure& measure, wxString& text);

// The received text passes the typing warning: nothing typed yet, a part of
// a code of the country's list, or a whole code in either spelling.
bool ARCodeTyping(const wxString& countryText, const wxString& rcvd, const CtryRefs& refs, bool tenMetre);

// International DX's summary (header, six band lines, to-work footer on the
// DX side); 10-Meter has none.
DXSummary ARSummaryText(const DXGridInput& input, const ARGridResult& r, const TextMeasure& measure);

// The three score texts.
DXScoreTexts ARScoreText(ContestCode code, const DXGridInput& input, const ARGridResult& r);
