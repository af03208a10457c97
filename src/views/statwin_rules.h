#pragma once
// views: the statistics window's layout by contest, computed without a
// window: which of the four layouts (or the station log's notice, or
// nothing), its caption, the band box's label, entries, identifier, place
// and rows, whether it has "Tot Scale", and which entry the stored band
// selects. No window header is included here.
#include <vector>

#include <wx/string.h>

#include "store/contestcode.h"

enum class StatLayout { Empty, Notice, OneBand, HFBand, VHFBand, AllBand };

struct StatPanelPlan {
    StatLayout layout = StatLayout::Empty;
    wxString caption;
    wxString boxLabel;
    std::vector<wxString> entries;
    int boxId = -1;          // -1: no identifier (the one-band box reaches no handler)
    int boxX = 30;           // at (boxX, panel height - 90)
    int rows = 1;
    bool totScale = false;
};

constexpr int StatBandBoxId = 6229;
constexpr int StatTotScaleId = 6230;

// The layout of a contest; frameBand is the main frame's band (the one-band
// layout's only entry; empty when the frame has no band box).
StatPanelPlan StatLayoutFor(ContestCode code, const wxString& frameBand);

// The entry the stored "/Stat/band" selects: the HF and VHF layouts find it
// ignoring case and take "All" when it is missing; the all-band layout takes
// it as it is, its first entry when it is missing.
int StatBandSelection(const StatPanelPlan& plan, const wxString& stored);

// The Spr/Sum/Win VHF-UHF caption after a band or scale change.
wxString StatVUCaption(const wxString& band, bool totScale);
