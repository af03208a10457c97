#pragma once
// The DX contest modules' place in the shell: the set-up, save and grid
// members of Oceania DX, CQ WorldWide DX, CQ WPX, IARU HF and Japan
// International DX go into their slots of the contest switches.
#include <functional>

#include <wx/colour.h>
#include <wx/gdicmn.h>

#include "contests/dx/dx_grid.h"

class DXCCDB;
class TeskFrame;

void InstallDXModules();
// ARRL International DX and ARRL 10-Meter (ar.cpp); InstallDXModules calls it.
void InstallARModules();

// Polish DX and Russian DX: their members (spua.cpp) into their slots.
void InstallSPUAModules();
// The three score labels of the left panel (QSO points, multipliers, score),
// made on first use.
void ShowDXScoreLabels(TeskFrame* f, const DXScoreTexts& t);

// The background (text false) or text colour of a grid cell's shade.
wxColour DXShadeColour(DXShade shade, bool text);

// The save of a DX contest's entry from the frame's fields: check, record,
// judge, store and the entry's reset; afterStore (may be empty) runs once
// the contact is stored, with what was saved.
// A DX save's input from the frame: the entry fields, band, mode, clock, rig
// frequency, set-up, folder and recall, and the country of the call as it
// stands at Enter (the entity picked for it on the right panel, when the
// panel shows the country of that call, `shownFor`; else the call's own
// entity of the given kind).
DXSaveInput FrameDXSaveInput(TeskFrame* f, const DXContest& row, int kind, const wxString& shownFor);

void SaveDXContact(TeskFrame* f, ContestCode code,
                   const std::function<void(const DXSaveInput&)>& afterStore = {});

// The country display of the call being typed (entity texts of the kind) at
// pos: f->ctryText holds the entity shown, which a save takes for that call
// only; no call empties it; keep leaves the display as it is.
void ShowDXCountry(TeskFrame* f, DXCCDB& dxcc, const wxString& call, bool keep, int kind, const wxPoint& pos);
