#pragma once
// The DX contest modules' place in the shell: the set-up, save and grid
// members of Oceania DX, CQ WorldWide DX, CQ WPX, IARU HF and Japan
// International DX go into their slots of the contest switches.
#include <functional>
#include <string>
#include <vector>

#include <wx/colour.h>
#include <wx/gdicmn.h>

#include "app/framesave.h"
#include "app/lgnggrid.h"
#include "contests/dx/dx_grid.h"

class DXCCDB;
class LgngPanel;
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

// A DX grid's summary in the right panel's summary box named `name` (the
// label at (15, 40), the header at headerPos, the text at textPos): its
// lines, then its footer (after footerLead) when it has one. summaryOf makes
// the summary with the measure of the right panel's list font.
void ShowDXSummaryBox(TeskFrame* f, LgngPanel* panel, const char* name, const wxPoint& headerPos,
                      const wxPoint& textPos, const wxSize& size,
                      const std::function<DXSummary(const std::function<int(const wxString&)>&)>& summaryOf,
                      const wxString& footerLead = wxString());

// The logging grid's cells of a DX grid's cells: each one's record number and
// its shade's colours.
std::vector<LgngCell> DXLgngCells(const std::vector<DXCell>& computed);

// A DX grid's cells for the logging grid: the shown rows of the computed
// grid, each one's cell and text made only when the grid draws it, and each
// one's text width known by its key (DXCellKey).
class DXGridSource : public LgngGridSource {
public:
    DXGridSource(ContestCode code, const DXGridInput& in);
    size_t Count() const override;
    LgngCell CellAt(size_t i) const override;
    long RecNoAt(size_t i) const override;
    wxString TextAt(size_t i, const std::function<int(const wxString&)>& measure) const override;
    void TextInto(size_t i, const std::function<int(const wxString&)>& measure, wxString& text) const override;
    void KeyAt(size_t i, std::string& key) const override;
    uint64_t Lineage() const override;
    uint32_t Generation() const override;
    uint64_t Origin() const override;
    void CellsAfter(uint32_t generation, std::vector<size_t>& cells) const override;

    ContestCode code;
    DXGridInput in;
    DXGridResult result;
};

// The station's setup as the grids read it now: the configuration's, with
// the serial to send (SerialNmb).
StationSetup DXSetupNow();

// A DX save's input: the frame's reading (FrameSaveInput) with the entity
// text of the call as it stands at Enter in the setup (the entity picked for
// it on the right panel, when the panel shows the country of that call,
// `shownFor`; else the call's own entity of the given kind).
SaveInput FrameDXSaveInput(TeskFrame* f, ContestCode code, int kind, const wxString& shownFor);

// The save of a DX contest's entry read from the frame: the contest's save
// and its end (FinishLoggedSave) as the contest gives it (a contest that
// sends a serial gives its serial label, on the side that sends one; the
// sent field is kept), after whose extra step the entity of the saved call is
// forgotten. True when the contact was stored.
bool SaveDXContact(TeskFrame* f, ContestCode code, const SaveInput& in, SaveEnd end = SaveEnd());

// The country display of the call being typed (entity texts of the kind) at
// pos: f->ctryText holds the entity shown, which a save takes for that call
// only; no call empties it; keep leaves the display as it is.
void ShowDXCountry(TeskFrame* f, DXCCDB& dxcc, const wxString& call, bool keep, int kind, const wxPoint& pos);
// The call ShowDXCountry last showed the country of (upper case; empty: none).
const wxString& DXCountryShownFor();
