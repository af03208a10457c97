// DX contest frame members (Oceania DX, CQ WorldWide DX, CQ WPX, IARU HF,
// Japan International DX): they read the controls into plain values, call the
// family's rules (dx_rules) and grid computation (dx_grid), and write the
// results back to the controls. No rule is decided here.
#include "contests/dx/dx.h"

#include <memory>

#include <wx/button.h>
#include <wx/dcclient.h>
#include <wx/panel.h>
#include <wx/radiobox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "app/appglobals.h"
#include "app/contestmod.h"
#include "app/kit/textwidth.h"
#include "app/lgnggrid.h"
#include "app/kit/controls.h"
#include "app/kit/fonts.h"
#include "app/kvtextctrl.h"
#include "app/logging.h"
#include "app/radiofit.h"
#include "app/select_rules.h"
#include "app/tesk.h"
#include "config/confg.h"
#include "config/stationsetup.h"
#include "contests/dx/aa_rules.h"
#include "contests/dx/aaprintdlg.h"
#include "contests/dx/cx_rules.h"
#include "contests/dx/dx_grid.h"
#include "contests/dx/dx_install.h"
#include "contests/dx/dx_rules.h"
#include "store/arcall.h"
#include "contests/dx/dx_stats.h"
#include "store/dxccdb.h"
#include "store/globls.h"
#include "store/logdb.h"
#include "store/appstate.h"
#include "store/msgsink.h"
#include "views/cphgraph_rules.h"

namespace {

using C = ContestCode;

// These are window names, not captions: the score labels are found again by them on a later
// redraw, so each must differ from the others on the panel.
const char* const kSumTextName = "DXSummaryText";
const char* const kScoreNames[] = {"DXQsoPtsText", "DXMultText", "DXScoreText"};

// The call the country display was last made for: a save takes the entity
// picked there only for that call.
wxString CountryShownFor;

// The kind of entity text the contest's country display shows: 1 with the
// CQ zone, 2 with the ITU zone, 0 without a zone, -1 every entity in one text.
int CountryKind(ContestCode code, const DXSetup& s)
{
    switch (code) {
    case C::CQ: return 1;
    case C::IA: return 2;
    case C::JA: return s.ownInJA ? 1 : 0;
    case C::OD: return DXTrim(s.ownContnt) == "Oc" ? -1 : 0;
    default: return 0;
    }
}

wxString Spaced(const wxString& digits)
{
    // Puts a blank between characters and none at the ends: "07" becomes "0 7", and an empty text
    // stays empty.
    wxString out;
    for (size_t i = 0; i < digits.length(); ++i)
        out << (i ? " " : "") << digits[i];
    return out;
}

// ---- Set-up ----------------------------------------------------------------------

void InitDX(TeskFrame* f, ContestCode code)
{
    // Rebuilds the left panel's choices from the configuration, then writes the band and mode
    // really selected back to it. The mode radio must stand before RstMode and the default report
    // are set, as both follow from its selection.
    const wxString contestMode = DXTrim(CnfgText(CurCnfgRec.contestMode));
    f->leftPanel->SetFont(FontDefault);
    // The band and mode lists differ by contest, so the old radios go before new ones are made.
    // The range radio is not made again here.
    DestroyAndNull(f->bandRadio);
    DestroyAndNull(f->rangeRadio);
    DestroyAndNull(f->modeRadio);

    const bool fiveBands = (code == C::JA || code == C::AA) && contestMode == "PH";
    const wxArrayString bands = fiveBands ? wxArrayString(HFBands5Count, HFBands5)
                                          : wxArrayString(HFBands6Count, HFBands6);
    f->bandRadio = NewRadioColumn(f->leftPanel, TeskFrame::IdBandRadio, wxPoint(110, 20), wxSize(70, 285), bands);
    f->bandRadio->SetToolTip("Select band for operation.");
    // The search is case-sensitive and the labels carry blanks, as in " 20 m ", so the configured
    // text must match with its padding.
    int band = code == C::AA ? f->bandRadio->FindString(AAStartBand(CnfgText(CurCnfgRec.catgName),
                                                                    CnfgText(CurCnfgRec.curBand), bands), true)
                             : f->bandRadio->FindString(CnfgText(CurCnfgRec.curBand), true);
    // A configured band that is not on the list, such as one the five-band list leaves out, falls
    // back to 20 m, or to the first button in IARU HF. Without this the selection would be set to
    // wxNOT_FOUND.
    if (band == wxNOT_FOUND)
        band = code == C::IA ? 0 : f->bandRadio->FindString(" 20 m ", true);
    f->bandRadio->SetSelection(band);
    // Stored again from the button, so that after a fallback the configuration names the band
    // shown.
    SetCnfgText(CurCnfgRec.curBand, f->bandRadio->GetStringSelection());

    wxArrayString modes;
    if (code == C::IA && contestMode == "MIX") {
        modes.Add("CW ");
        // IARU HF names its phone category "SSB" where the other contests use "PH". A text that
        // matches none of these tests gives CW.
        modes.Add("SSB");
    } else if ((code == C::IA && contestMode == "SSB") || (code != C::IA && contestMode == "PH")) {
        modes.Add("SSB");
    } else {
        modes.Add("CW ");
    }
    f->modeRadio = NewRadioColumn(f->leftPanel, modes.size() > 1 ? int(TeskFrame::IdModeRadio) : int(wxID_ANY),
                                  wxPoint(110, 370), wxSize(70, 90), modes);
    if (modes.size() > 1) {
        f->modeRadio->SetToolTip("Select mode of operation.");
        // The stored mode is compared with its trailing blank; whatever is not exactly "CW "
        // selects SSB.
        f->modeRadio->SetSelection(CnfgText(CurCnfgRec.curMode) == "CW " ? 0 : 1);
    }
    const wxString mode = f->modeRadio->GetStringSelection();
    SetCnfgText(CurCnfgRec.curMode, mode);
    if (code == C::IA) {
        SetModeByBand(CurCnfgRec, f->bandRadio->GetSelection(), f->modeRadio->GetSelection());
    }
    // The flag is 1 for CW and 0 for phone, taken from the mode just selected and not from the
    // earlier configuration.
    RstMode = mode == "CW " ? 1 : 0;
    if (f->sentEntry)
        f->sentEntry->SetQuietly(DefaultReport(mode));
    if (f->rcvdEntry) {
        f->rcvdEntry->digitsOnly = code == C::IA ? 0 : 1;
        if (code == C::JA)
            f->rcvdEntry->SetToolTip(CurCnfgRec.ownInJA ? "Enter the signal report and/or CQ zone received."
                                                        : "Enter the signal report and/or prefecture number received.");
    }

    // Only a multi-operator entry in the two serial contests gets this button, and the null test
    // keeps a repeated set-up from making a second one.
    if ((code == C::CX || code == C::OD) && CurCnfgRec.multiOp > 0 && !f->serialButton) {
        f->serialButton = new wxButton(f->leftPanel, TeskFrame::IdSerial, wxString(), wxPoint(115, 490), wxSize(10, 10));
        f->serialButton->SetToolTip("Press to set next serial number on selected band.");
        f->serialButtonText = new wxStaticText(f->leftPanel, wxID_ANY, "Set Serial", wxPoint(130, 490));
    }
    if (f->serialText) {
        // The field shows what the station sends: a zone or number in two spaced digits (5 as "0
        // 5"), the IARU exchange, the age hint, or the next serial.
        if (code == C::CQ || code == C::JA)
            f->serialText->SetLabel(Spaced(wxString::Format("%.02d", CurCnfgRec.exchNmb)));
        else if (code == C::IA)
            f->serialText->SetLabel(DXTrim(CnfgText(CurCnfgRec.ownIaruExch)));
        else if (code == C::AA)
            f->serialText->SetLabel(AAAgeHint(CurCnfgRec.oprAge));
        else
            f->serialText->SetLabel(SerialDisplayText(SerialNmb));
    }
    // Text and call are forgotten together, so a save in the new contest can't take an entity
    // shown in the one before.
    f->ctryText.clear();
    CountryShownFor.clear();
}

// ---- Save --------------------------------------------------------------------------

}  // namespace

SaveInput FrameDXSaveInput(TeskFrame* f, ContestCode code, int kind, const wxString& shownFor)
{
    SaveInput in = FrameSaveInput(f);
    // The call as it stands at Enter: the entity picked for it, else its own.
    const wxString call = DXTrim(in.entry.call).Upper();
    // The entity on the panel counts only if it was shown for this very call. If the call was
    // edited afterwards, shownFor no longer matches and the entity is looked up afresh below. An
    // empty call leaves the country text as FrameSaveInput gave it.
    if (f->ctryRadio && shownFor == call && !DXTrim(f->ctryText).empty()) {
        in.setup.ctryText = f->ctryText;
        in.setup.picked = true;
    } else if (!call.empty()) {
        const DXContest* row = DXContestFor(code);
        DXCCDB dxcc(false, row ? row->saveLabel : "");
        in.setup.ctryText = DXLookupCountry(dxcc, call, kind);
    }
    return in;
}

bool SaveDXContact(TeskFrame* f, ContestCode code, const SaveInput& in, SaveEnd end)
{
    // The caller's step is moved into the capture before end.extra is replaced, so the wrapper
    // runs that step and not itself. CountryShownFor keeps its call, but FrameDXSaveInput also
    // asks for a non-empty country text, so the old entity is not taken again.
    end.extra = [f, own = std::move(end.extra)] {
        if (own)
            own();
        f->ctryText.clear();
    };
    return FinishLoggedSave(f, SaveDX(code, in), end);
}

DXSetup DXSetupNow()
{
    DXSetup s = StationSetupOfConfig();
    s.serial = SerialNmb;
    return s;
}

const wxString& DXCountryShownFor()
{
    return CountryShownFor;
}

void ShowDXCountry(TeskFrame* f, DXCCDB& dxcc, const wxString& call, bool keep, int kind, const wxPoint& pos)
{
    // With a call typed and keep set, or the country data not ready, neither branch runs: text and
    // call stay as they were, so an entity the operator picked outlives the redraw.
    const bool callTyped = !arCall(DXTrim(call)).IsEmpty();
    if (callTyped && !keep && dxcc.IsReady()) {
        // The entity of the call being typed: what the save stores.
        dxcc.ShowCountry(f->rightPanel, &f->ctryLabel, &f->infoText, &f->ctryRadio, &f->ctryChoice,
                         TeskFrame::IdCtryRadio, pos, call, f->ctryText, 0, kind);
        // One entity is shown as a label, whose first line alone is the entity text; several are
        // shown as a radio, whose selected button gives it.
        if (f->infoText)
            f->ctryText = f->infoText->GetLabel().BeforeFirst('\n');
        else if (f->ctryRadio)
            f->ctryText = RadioLabel(f->ctryRadio);
        else
            f->ctryText.clear();
        // Kept trimmed and in upper case, the form in which FrameDXSaveInput compares it with the
        // entry.
        CountryShownFor = DXTrim(call).Upper();
    } else if (!callTyped) {
        f->ctryText.clear();
        CountryShownFor.clear();
    }
}

namespace {

// ---- Grid ----------------------------------------------------------------------------

void ShowSummary(TeskFrame* f, LgngPanel* panel, ContestCode code, const DXGridInput& in, const DXGridResult& r)
{
    ShowDXSummaryBox(f, panel, kSumTextName, wxPoint(15, 60), wxPoint(10, 80), wxSize(200, 160),
                     [&](const TextMeasure& measure) { return DXSummaryText(code, in, r, measure); });
    ShowDXScoreLabels(f, DXScoreText(code, in, r));
}

// The texts a redraw writes into the error line; any other text there (a
// save's error) is left for the operator.
bool GridMessage(const wxString& text)
{
    // The comparison is letter for letter, so these texts must equal the ones the computation
    // writes. One that differed would be taken for a save's error and stay on the line after its
    // reason had gone.
    return text == "New MULTIPLIER" || text == "WARNIBG: Non Oceania contact - no points!" ||
           text == "WARNING: Non=Asian contact - no points!" || text == "WARNING: Own country - no points!";
}

void DisplDXGrid(LgngPanel* panel, ContestCode code, int recNo, bool keep)
{
    // Reads the entry, updates the country display, computes, and then fills the grid and the
    // boxes around it. The country display must come before the computation, which judges a typed
    // call by the entity text copied into the input.
    TeskFrame* f = MainFrame;
    const DXContest* row = DXContestFor(code);
    if (!f || !row)
        return;
    DXGridInput in;
    FillFrameGridFields(f, in);
    in.setup = DXSetupNow();
    const arCall typed(DXTrim(in.call));
    const bool callTyped = !typed.IsEmpty();
    in.orderByCall = FollowOrderBox(f, callTyped);
    DXCCDB dxcc(false, wxString("LgngPanel::Displ") + RulesFor(code).tag + "Grid");
    in.dxccReady = dxcc.IsReady();
    ShowDXCountry(f, dxcc, in.call, keep, CountryKind(code, in.setup), wxPoint(15, 80));
    in.ctryText = f->ctryText;

    const wxString typedPlain = typed.GetPlainSign();
    const wxString label = wxString("LgngPanel::Displ") + RulesFor(code).tag + "Grid";
    in.cellsMade = false;   // made from the shown rows as the grid draws them
    // The source takes its own copy of the input, so changes to `in` after this line would not
    // reach the cells. It is shared with the grid because the cells are made later, when they are
    // drawn.
    auto source = std::make_shared<DXGridSource>(code, in);
    // Called once for each earlier contact with the typed station, with o.count rising from 1,
    // while the log is being read.
    source->result = ComputeDXGrid(*row, in, [&](const DXOther& o) {
        panel->DisplOtherContacts(f->panelBottom - 200, 0, o.band, typedPlain, o.count, label);
    });
    const DXGridResult& r = source->result;

    FillLgngGrid(panel, f, DXGridHeader(), source, recNo, OrderBoxOnCall(f));

    if (!f->othersText)
        f->ShowRightPanelBoxes(in.band);
    // With a call typed the result holds the picked rows but no band totals, so the summary is
    // hidden and not filled with zeros; keep leaves it as it stands.
    if (!r.callTyped)
        ShowSummary(f, panel, code, in, r);
    else if (!keep)
        HideSummaryBox(f, kSumTextName);

    // The code is 1 for CW, 2 for other modes, 5 for a duplicate and 6 for a warning. A contact
    // that is both shows 5, except in All Asian DX, where 6 wins.
    f->SetEntryColour(r.entryCode);
    if (r.duplicate || r.warning)
        RingBell();
    if (f->errText && (!r.status1.empty() || GridMessage(f->errText->GetLabel())))
        f->ShowEntryMessage(f->errText, r.status1);
    if (f->lastEntry)
        f->lastEntry->TakeFocus();
}

// The save; Oceania DX and CQ WPX send a serial.
void SaveDX(TeskFrame* f, ContestCode code)
{
    // The entity kind depends on the station's setup, so it is worked out at each save, in the
    // same way as for the display.
    const SaveInput in = FrameDXSaveInput(f, code, CountryKind(code, DXSetupNow()), CountryShownFor);
    SaveEnd end;
    if (code == C::CX || code == C::OD)
        end.serialLabel = SerialDisplayText;
    SaveDXContact(f, code, in, end);
}

}  // namespace

void InstallDXModules()
{
    // The same three functions serve six contests; the code given here tells them which one is
    // running, and their differences are tests on it.
    InstallDXSlot<C::OD, InitDX, SaveDX, DisplDXGrid>();
    InstallDXSlot<C::CQ, InitDX, SaveDX, DisplDXGrid>();
    InstallDXSlot<C::CX, InitDX, SaveDX, DisplDXGrid>();
    InstallARModules();
    InstallDXSlot<C::IA, InitDX, SaveDX, DisplDXGrid>();
    InstallDXSlot<C::JA, InitDX, SaveDX, DisplDXGrid>();
    InstallSPUAModules();
    InstallDXSlot<C::AA, InitDX, SaveDX, DisplDXGrid>();
    ModuleSlot(C::AA).runEntryFileDialog = RunAAPrintDialog;
}

// The result starts empty, so Count gives 0 until DisplDXGrid stores the computed one.
DXGridSource::DXGridSource(ContestCode contest, const DXGridInput& input) : code(contest), in(input) {}

size_t DXGridSource::Count() const
{
    return result.shown.size();
}

LgngCell DXGridSource::CellAt(size_t i) const
{
    // The text is left unset, as TextAt and TextInto make it. The index is not checked, so it must
    // be below Count().
    const DXShownRow& row = result.shown[i];
    LgngCell cell;
    cell.recNo = row.recNo;
    cell.background = DXShadeColour(row.shade, false);
    cell.textColour = DXShadeColour(row.shade, true);
    return cell;
}

long DXGridSource::RecNoAt(size_t i) const
{
    return result.shown[i].recNo;
}

wxString DXGridSource::TextAt(size_t i, const TextMeasure& measure) const
{
    wxString text;
    TextInto(i, measure, text);
    return text;
}

void DXGridSource::TextInto(size_t i, const TextMeasure& measure, wxString& text) const
{
    // One cell per thread, so its strings keep their room from row to row. DXCellInto clears or
    // sets the texts each time, and nothing of the row before remains.
    thread_local DXCell cell;
    DXCellInto(code, in, result.shown[i], cell);
    DXCellTextInto(code, cell, measure, text);
}

void DXGridSource::KeyAt(size_t i, std::string& key) const
{
    // Equal keys mean equal text and so equal width: the key joins the contest, the setup marks
    // and the bytes of the fields shown.
    DXCellKey(code, in, result.shown[i], key);
}

uint64_t DXGridSource::Lineage() const
{
    // Set by the walk with no call typed. Rows picked for a typed call are only a selection of the
    // kept ones, and their result sets the origin alone.
    return result.lineage;
}

// The kept walk's lineage, told apart by what else a cell's text depends on
// (as its key is): a record's text is then one width within an origin.
uint64_t DXGridSource::Origin() const
{
    // Zero means that the rows come from no kept walk. It must stay zero, as mixing in the bits
    // below would make it look like a real origin.
    if (result.origin == 0)
        return 0;
    // The low byte is the contest's index and the next bits are the setup marks, all moved to the
    // top 16 bits. Index 2 with ownInAsia and dxccReady gives 0x602. The index must stay below 256
    // to keep clear of the marks, and lineages below 2 to the 48th keep clear of both.
    const uint64_t also = uint64_t(IndexOf(code)) | (in.setup.ownInJA ? 0x100u : 0u) |
                          (in.setup.ownInAsia ? 0x200u : 0u) | (in.dxccReady ? 0x400u : 0u);
    return result.origin ^ (also << 48);
}

uint32_t DXGridSource::Generation() const
{
    return result.generation;
}

void DXGridSource::CellsAfter(uint32_t generation, std::vector<size_t>& cells) const
{
    // Gives row indexes in rising order, not record numbers. After generation 5 a row marked 6 is
    // listed and one marked 5 is not; rows picked for a typed call carry 0 and are never listed.
    cells.clear();
    for (size_t i = 0; i < result.shown.size(); ++i)
        if (result.shown[i].generation > generation)
            cells.push_back(i);
}

void ShowDXScoreLabels(TeskFrame* f, const DXScoreTexts& t)
{
    // In the order of kScoreNames, since one index picks the text, the window name and the place:
    // y is 250, 290 and 330.
    const wxString labels[] = {t.qsoPts, t.mult, t.score};
    for (int i = 0; i < 3; ++i) {
        auto* label = wxDynamicCast(f->leftPanel->FindWindow(kScoreNames[i]), wxStaticText);
        // Null until the label is first made; later calls find it by name and only change its
        // text.
        if (!label) {
            label = new wxStaticText(f->leftPanel, wxID_ANY, labels[i], wxPoint(10, 250 + 40 * i),
                                     wxDefaultSize, 0, kScoreNames[i]);
            label->SetFont(Font11Bold);
            FitLabelToText(label);
            f->AddContestControl(label);
        }
        SetFittedLabel(label, labels[i]);
    }
}

wxColour DXShadeColour(DXShade shade, bool text)
{
    switch (shade) {
    case DXShade::Cyan: return text ? *wxBLACK : *wxCYAN;
    case DXShade::RedWhite: return text ? *wxWHITE : *wxRED;
    case DXShade::Yellow: {
        // Made on first use, not at program start, because the name is looked up in wxWidgets'
        // colour database.
        static const wxColour yellow("YELLOW");
        return text ? *wxBLACK : yellow;
    }
    default: return wxNullColour;
    }
}

std::vector<LgngCell> DXLgngCells(const std::vector<DXCell>& computed)
{
    // Order and number stay those of the computed cells, so an index means the same contact in
    // both; the texts are not carried over.
    std::vector<LgngCell> cells;
    cells.reserve(computed.size());
    for (const DXCell& c : computed) {
        LgngCell cell;
        cell.recNo = c.recNo;
        cell.background = DXShadeColour(c.shade, false);
        cell.textColour = DXShadeColour(c.shade, true);
        cells.push_back(cell);
    }
    return cells;
}

void ShowDXSummaryBox(TeskFrame* f, LgngPanel* panel, const char* name, const wxPoint& headerPos,
                      const wxPoint& textPos, const wxSize& size,
                      const std::function<DXSummary(const std::function<int(const wxString&)>&)>& summaryOf,
                      const wxString& footerLead)
{
    wxClientDC dc(panel);
    // The font is set before the summary is made, because its columns are padded by measured pixel
    // width and would not line up if measured in another font.
    dc.SetFont(RightPanelListFont());
    const DXSummary s = summaryOf(CachedMeasure(dc));
    wxTextCtrl* text = SummaryBox(f, wxPoint(15, 40), s.header, headerPos, textPos, size, name, false);
    std::vector<SummaryLine> lines = SummaryLinesOf(s.lines);
    // The footer goes in as one more line, after the band lines; an empty one adds nothing, not
    // even the lead.
    if (!s.footer.empty())
        lines.push_back({footerLead + s.footer, false});
    ShowSummaryLines(text, lines);
    // Back to the first line, as writing the text may leave the box scrolled to its end.
    text->ShowPosition(0);
}
