#pragma once
// The Polish DX and Russian DX logging grid, computed without drawing: the
// family's grid (cells, counts, score) with what these two add: the
// provinces or oblasts still to work on the band, the summary and score
// texts, and the verdict on the call being typed (points allowed, province
// or oblast acceptable, the status texts, the colours, the received field's
// prefill). The frame draws what this returns.
#include <vector>

#include "contests/dx/dx_grid.h"

struct SPUAGridInput : DXGridInput {
    wxString rcvd;          // the received field as typed
    wxString oblastText;    // Russian DX: the oblast text of the typed call ("Moscow [MA] ..."), else empty
    bool prefillDeclined = false;   // Russian DX: the operator changed or emptied an oblast put in
};

// What the entry fields show for the typed call.
struct SPUAEntryView {
    bool pointsAllowed = true;   // the contact can score (Polish DX)
    bool provinceValid = true;   // the received province or oblast is acceptable so far
    wxString status1, status2;   // the two status texts ("" leaves them)
    // The received field becomes rcvdKept: a non-Russian call's text that is
    // not all digits is emptied; a non-Polish call's keeps its report digits.
    bool replaceRcvd = false;
    wxString rcvdKept;
    wxString prefill;            // Russian DX: put this oblast code into the empty received field
    int listRow = 0;             // the row of the province or oblast list to select (0: heading)
    bool listEnabled = false;    // the list can be used for this call
    bool callYellow = false, rcvdYellow = false;
    int entryCode = 0;           // the frame's entry colour when neither field is yellow (-1: leave)
    bool bell = false;           // a warning that rings (once per call for Polish DX)
};

struct SPUAGridResult {
    DXGridResult grid;
    wxString toWork;        // the codes not yet worked on the band, each followed by a blank
    int toWorkCount = 0;
    SPUAEntryView entry;
};

// The received text's code is acceptable while typing: empty, or the start
// of one of the whole codes of the list (a province, an oblast).
bool SPUACodeAcceptable(const wxString& code, const wxString& codes);

// Reads the log as ComputeDXGrid does and adds the contest's part. ownInSP
// and ownInUA come from the setup.
SPUAGridResult ComputeSPUAGrid(const DXContest& row, const SPUAGridInput& input,
                               const std::function<void(const DXOther&)>& onOther = {});

// The summary box (header, one line per band, and outside Poland or Russia
// the to-work lines) and the three score texts.
DXSummary SPUASummaryText(ContestCode code, const SPUAGridInput& input, const SPUAGridResult& r,
                          const TextMeasure& measure);
DXScoreTexts SPUAScoreText(ContestCode code, const SPUAGridInput& input, const SPUAGridResult& r);
