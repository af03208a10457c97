#pragma once
// views: the contacts-per-hour graph of the statistics window computed without
// a window. A contest's collector fills 48 slots (an hour of the contest each,
// or a day of the month) and its active period; the graph turns them into
// draw operations (texts, lines, filled bars) that the canvas replays on the
// context its paint handler is given. A contest without a collector gives an
// empty graph. No window header is included here.
#include <vector>

#include <wx/string.h>

#include "store/contestcode.h"

struct CPHRec {
    int nQso = 0;     // contacts on display in the slot (red bar)
    int nMult = 0;    // the contest's second measure in the slot (green bar)
    int points = 0;   // running score on display at the slot's end (the line); 0: none
    int score = 0;    // running score of the whole log (the "Tot Scale" scale)
};

constexpr int CPHSlots = 48;

struct CPHData {
    CPHRec slots[CPHSlots];
    int actFirst = 0, act2First = 0, act2Last = 0, actLast = 0;
};

// The graph of a contest: the collector its module installed
// (ContestModule::collectStats) run on the folder's log for the band text
// ("All", "HF", "VHF+" or a band label); zero slots and no active period for
// a contest that has none. The log is closed on return.
CPHData CollectCPH(ContestCode code, const wxString& folder, const wxString& band);
// A contest collector's hourly result (48 slots of nQso, nMult, points,
// score and the active period) copied into the graph's data.
template <class Hourly>
void FillCPH(const Hourly& h, CPHData& d)
{
    for (int s = 0; s < CPHSlots; ++s)
        d.slots[s] = {h.slots[s].nQso, h.slots[s].nMult, h.slots[s].points, h.slots[s].score};
    d.actFirst = h.actFirst;
    d.act2First = h.act2First;
    d.act2Last = h.act2Last;
    d.actLast = h.actLast;
}

// Whether the contest has a collector.
bool HasCPHCollector(ContestCode code);

// ---- Draw operations -----------------------------------------------------------

struct GraphColour {
    unsigned char r = 0, g = 0, b = 0;
    bool operator==(const GraphColour& o) const { return r == o.r && g == o.g && b == o.b; }
};

enum class GraphOpKind {
    Clear,   // the whole canvas white
    Text,    // text at (x1, y1) in a sans-serif font of `points` size, transparent background
    Line,    // from (x1, y1) to (x2, y2) with a pen of `colour`, `width`, `dashed`
    Bar,     // a rectangle at (x1, y1) of width x2 and height y2, filled with `colour`,
             // with a black one-pixel outline
};

struct GraphOp {
    GraphOpKind kind = GraphOpKind::Clear;
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    wxString text;
    int points = 8;
    GraphColour colour;
    int width = 1;
    bool dashed = false;
};

// What the graph worked out besides the operations.
struct CPHGraph {
    std::vector<GraphOp> ops;
    long step = 0;          // the score scale's top (S)
    long unit = 1;          // its unit: 1, 1000 or 1000000
    char suffix = ' ';      // ' ', 'K' or 'M'
    long divisor = 1;       // of the green bars (D)
    bool clamped = false;   // the largest score exceeded the last step
};

// The graph of the slots. Carries each active slot's running score over the
// slots without one (the records keep the carried values, as the canvas
// keeps them for its next plain redraw). height: the canvas's height;
// totScale: scale to the whole log's score; days: the slots are days of the
// month (the legend says so).
CPHGraph BuildCPHGraph(CPHData& data, int height, bool totScale, bool days);
