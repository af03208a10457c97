// ARRL International DX and ARRL 10-Meter frame members: they read the
// controls into plain values, call the contests' rules (ar_rules, a1_rules)
// and grid computation (ar_grid), and write the results back to the
// controls. No rule is decided here.
#include <memory>
#include <string>
#include <utility>

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/dcclient.h>
#include <wx/panel.h>
#include <wx/radiobox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "app/appglobals.h"
#include "app/contestmod.h"
#include "app/kit/controls.h"
#include "app/kit/fonts.h"
#include "app/kit/textwidth.h"
#include "app/kvtextctrl.h"
#include "app/lgnggrid.h"
#include "app/logging.h"
#include "app/radiofit.h"
#include "app/select_rules.h"
#include "app/tesk.h"
#include "config/confg.h"
#include "contests/dx/a1_rules.h"
#include "contests/dx/ar_grid.h"
#include "contests/dx/ar_rules.h"
#include "contests/dx/dx.h"
#include "contests/dx/dx_install.h"
#include "contests/dx/dx_stats.h"
#include "store/appstate.h"
#include "store/arcall.h"
#include "store/dxccdb.h"
#include "store/globls.h"
#include "store/msgsink.h"
#include "views/cphgraph_rules.h"

namespace {

using C = ContestCode;

const char* const kSumTextName = "ARSummaryText";

// The own-exchange label: the own state (USA, Canada, ...), else the power
// (International DX) or the next serial (10-Meter).
wxString OwnExchange(ContestCode code)
{
    if (CurCnfgRec.arrlLocn != 0)
        return DXTrim(CnfgText(CurCnfgRec.ownState));
    return code == C::A1 ? A1SerialLabel(SerialNmb) : wxString::Format("%d", int(CurCnfgRec.txPower));
}

// Serves both contests: radios left from before are destroyed, the band and mode ones are rebuilt,
// and their selections are written back to CurCnfgRec, so that the stored band and mode name
// buttons that are shown.
void InitAR(TeskFrame* f, ContestCode code)
{
    const bool ten = code == C::A1;
    const wxString contestMode = DXTrim(CnfgText(CurCnfgRec.contestMode));
    f->leftPanel->SetFont(FontDefault);
    DestroyAndNull(f->bandRadio);
    DestroyAndNull(f->rangeRadio);
    DestroyAndNull(f->modeRadio);

    const wxString tenBand[] = {" 10 m "};
    const wxArrayString bands = ten ? wxArrayString(1, tenBand) : wxArrayString(HFBands6Count, HFBands6);
    f->bandRadio = NewRadioColumn(f->leftPanel, TeskFrame::IdBandRadio, wxPoint(110, 20),
                                  ten ? wxSize(70, 205) : wxSize(70, 285), bands);
    if (!ten)
        f->bandRadio->SetToolTip("Select band for operation.");
    // A stored band that is not among the buttons falls back to " 10 m " on 10-Meter and to " 20 m
    // " on International DX.
    int band = f->bandRadio->FindString(CnfgText(CurCnfgRec.curBand), true);
    if (band == wxNOT_FOUND)
        band = ten ? 0 : f->bandRadio->FindString(" 20 m ", true);
    f->bandRadio->SetSelection(band);
    SetCnfgText(CurCnfgRec.curBand, f->bandRadio->GetStringSelection());

    // The null test keeps a repeated initialisation from stacking a second button on the first.
    if (!ten && CurCnfgRec.multiOp > 0 && !f->serialButton) {
        f->serialButton = new wxButton(f->leftPanel, TeskFrame::IdSerial, wxString(), wxPoint(115, 490), wxSize(10, 10));
        f->serialButton->SetToolTip("Press to set next serial number on selected band.");
        f->serialButtonText = new wxStaticText(f->leftPanel, wxID_ANY, "Set Serial", wxPoint(130, 490));
    }

    // The configuration names phone "SSB" on 10-Meter but "PH" on International DX; a value that
    // matches neither test gives the CW button. The blank in "CW " counts, since the mode is
    // compared with it below and in ComputeARGrid.
    wxArrayString modes;
    if (ten && contestMode == "MIX") {
        modes.Add("CW ");
        modes.Add("SSB");
    } else if ((ten && contestMode == "SSB") || (!ten && contestMode == "PH")) {
        modes.Add("SSB");
    } else {
        modes.Add("CW ");
    }
    // A radio with two modes gets IdModeRadio; a lone button takes any id, as it offers no change
    // to handle.
    f->modeRadio = NewRadioColumn(f->leftPanel, modes.size() > 1 ? int(TeskFrame::IdModeRadio) : int(wxID_ANY),
                                  wxPoint(110, 370), wxSize(70, 90), modes);
    if (modes.size() > 1)
        f->modeRadio->SetToolTip("Select mode of operation.");
    const int curMode = modes.Index(CnfgText(CurCnfgRec.curMode));
    f->modeRadio->SetSelection(curMode == wxNOT_FOUND ? 0 : curMode);
    const wxString mode = f->modeRadio->GetStringSelection();
    SetCnfgText(CurCnfgRec.curMode, mode);
    if (ten)
        SetModeByBand(CurCnfgRec, 0, f->modeRadio->GetSelection());
    RstMode = mode == "CW " ? 1 : 0;
    if (f->sentEntry)
        f->sentEntry->SetQuietly(DefaultReport(mode));
    if (f->rcvdEntry) {
        f->rcvdEntry->digitsOnly = 0;
        if (ten)
            f->rcvdEntry->SetToolTip("Enter sig report and/or serial no or state/prov code.");
        else
            f->rcvdEntry->SetToolTip(CurCnfgRec.arrlLocn != 0
                                         ? "Enter the signal report and/or tx power output received."
                                         : "Enter the signal report and/or state/provice received.");
    }
    if (f->serialText)
        f->serialText->SetLabel(OwnExchange(code));
    f->ctryText.clear();
}

// The save of the DX family; 10-Meter then shows the warning of a contact
// stored as not counted and, on the serial-number side, goes on to the next
// serial.
void SaveARContact(TeskFrame* f, ContestCode code)
{
    const SaveInput in = FrameDXSaveInput(f, code, 0, DXCountryShownFor());
    SaveEnd end;
    if (code == C::A1) {
        // The same test as in OwnExchange: where arrlLocn is not 0 the label shows the own state,
        // and no serial may replace it.
        if (CurCnfgRec.arrlLocn == 0)
            end.serialLabel = A1SerialLabel;
        // The lambda captures the input by reference, so it must not be called after this function
        // returns.
        end.extra = [f, &in] { f->ShowEntryMessage(f->warnText, A1ExchangeWarning(in.entry, in.setup)); };
    }
    SaveDXContact(f, code, in, end);
}

void ShowScores(TeskFrame* f, ContestCode code, const DXGridInput& in, const ARGridResult& r)
{
    ShowDXScoreLabels(f, ARScoreText(code, in, r));
}

void ShowSummary(TeskFrame* f, LgngPanel* panel, const DXGridInput& in, const ARGridResult& r)
{
    // The taller box on the DX side leaves room for the states and provinces still to work, which
    // ARSummaryText adds there as a footer.
    ShowDXSummaryBox(f, panel, kSumTextName, wxPoint(15, 60), wxPoint(10, 80),
                     wxSize(195, in.setup.arrlLocn != 0 ? 150 : 210),
                     [&](const TextMeasure& measure) { return ARSummaryText(in, r, measure); });
}

// The pick list of codes for the typed call's country (International DX, DX
// side: every state and province; 10-Meter: the country's own list).
void ShowStateChoice(TeskFrame* f, ContestCode code, const DXSetup& setup, const wxString& ctryText)
{
    // Destroyed first, so that the early returns below leave no list of an earlier call on the
    // panel.
    DestroyAndNull(f->snpList);
    wxArrayString rows;
    wxPoint pos(5, 230);
    int width = 215;
    if (code == C::AR) {
        if (setup.arrlLocn != 0)
            return;
        rows = wxArrayString(StateProvListCount, StateProvList);
    } else {
        const A1List list = A1ListFor(ARSavedCountryText(ctryText), setup.refs);
        if (!list.rows)
            return;
        rows = wxArrayString(size_t(list.count), list.rows);
        pos = wxPoint(15, 220);
        width = 195;
    }
    f->ShowPickList(pos, width, rows);
}

// The grid's cells of the shown rows, made as ARRL's cells when drawn; a
// text's key holds the own side too.
class ARGridSource : public DXGridSource {
public:
    using DXGridSource::DXGridSource;
    wxString TextAt(size_t i, const TextMeasure& measure) const override
    {
        return ARCellText(ARCellAt(code, in, result.shown[i]), measure);
    }
    void TextInto(size_t i, const TextMeasure& measure, wxString& text) const override
    {
        ARCellTextInto(ARCellAt(code, in, result.shown[i]), measure, text);
    }
    void KeyAt(size_t i, std::string& key) const override
    {
        DXGridSource::KeyAt(i, key);
        // ARCell sets its marks before the call on one side and at the end of the line on the
        // other, so a text kept for one side must not be found for the other.
        key += in.setup.arrlLocn != 0 ? 'W' : 'D';
    }
    uint64_t Origin() const override
    {
        const uint64_t origin = DXGridSource::Origin();
        // The side goes into the top bit: origin 5 becomes 0x8000000000000005 when arrlLocn is not
        // 0. A zero origin stays zero on both sides.
        return origin != 0 && in.setup.arrlLocn != 0 ? origin ^ (uint64_t(1) << 63) : origin;
    }
};

bool LookupMessage(const wxString& text)
{
    // The prefixes ComputeARGrid puts before a lookup, the first for International DX, the second
    // for 10-Meter. Change them together, or an old lookup would be taken for another message and
    // stay.
    return text.StartsWith("Stat/Prov: ") || text.StartsWith("State/Prov: ");
}

// The frame's fields go into ARGridInput, ComputeARGrid counts and judges, and the results go to
// the grid, the labels and the entry colour. With a call typed, the grid narrows to the calls
// beginning with it.
void DisplARGrid(LgngPanel* panel, ContestCode code, int recNo, bool keep)
{
    TeskFrame* f = MainFrame;
    const DXContest* row = DXContestFor(code);
    if (!f || !row)
        return;
    ARGridInput in;
    FillFrameGridFields(f, in);
    in.rcvd = FieldValue(f->rcvdEntry);
    in.setup = DXSetupNow();
    const arCall typed(DXTrim(in.call));
    const bool callTyped = !typed.IsEmpty();
    in.orderByCall = FollowOrderBox(f, callTyped);
    const wxString label = wxString("LgngPanel::Displ") + RulesFor(code).tag + "Grid";
    DXCCDB dxcc(false, label);
    in.dxccReady = dxcc.IsReady();
    ShowDXCountry(f, dxcc, in.call, keep, 0, wxPoint(code == C::A1 ? 10 : 15, 80));
    // Read after ShowDXCountry, so that the call is judged by the country text the frame holds
    // after that lookup.
    in.ctryText = f->ctryText;

    in.cellsMade = false;   // made from the shown rows as the grid draws them
    ARGridResult r = ComputeARGrid(*row, in);
    auto source = std::make_shared<ARGridSource>(code, in);
    source->result.shown = std::move(r.shown);   // the grid's rows; the rest of r is counts
    // With a call typed, ComputeARGrid sets just the origin; lineage and generation keep their
    // initial values.
    source->result.lineage = r.lineage;
    source->result.generation = r.generation;
    source->result.origin = r.origin;
    FillLgngGrid(panel, f, DXGridHeader(), source, recNo, OrderBoxOnCall(f));

    if (!f->othersText)
        f->ShowRightPanelBoxes(in.band);
    // The counts in r are filled only when no call is typed. With one, the kept walk supplies rows
    // alone, so the summary and scores must not be rewritten from r.
    if (!r.callTyped) {
        DestroyAndNull(f->snpList);
        if (code == C::AR)
            ShowSummary(f, panel, in, r);
        ShowScores(f, code, in, r);
    } else if (!keep) {
        HideSummaryBox(f, kSumTextName);
        ShowStateChoice(f, code, in.setup, in.ctryText);
    }
    // A duplicate gives code 5 and outranks a warning's 6; otherwise CW is 1 and any other mode 2.
    f->SetEntryColour(r.entryCode);
    if (r.duplicate || r.warning)
        RingBell();
    // Replaces an empty label or an earlier lookup and leaves other messages standing; an empty
    // lookup wipes the old one.
    if (f->errText && (f->errText->GetLabel().empty() || LookupMessage(f->errText->GetLabel())))
        f->ShowEntryMessage(f->errText, r.lookup);
    if (f->lastEntry)
        f->lastEntry->TakeFocus();
}

}  // namespace

void InstallARModules()
{
    // Both contests share these three functions, which tell them apart by the code passed in.
    InstallDXSlot<C::AR, InitAR, SaveARContact, DisplARGrid>();
    InstallDXSlot<C::A1, InitAR, SaveARContact, DisplARGrid>();
}
