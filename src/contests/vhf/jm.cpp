// John Moyle Field Day frame members: they read the controls into plain
// values, call the rules (jm_rules) and the grid computation (jm_grid), and
// write the results back to the controls. No rule is decided here.
#include "contests/vhf/jm.h"

#include <memory>
#include <string>
#include <utility>

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/dcclient.h>
#include <wx/panel.h>
#include <wx/radiobox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "app/appglobals.h"
#include "app/contestmod.h"
#include "app/framesave.h"
#include "app/kit/controls.h"
#include "app/kit/fonts.h"
#include "app/kit/prefill.h"
#include "app/kit/textwidth.h"
#include "app/kvtextctrl.h"
#include "app/lgnggrid.h"
#include "app/logging.h"
#include "app/radiofit.h"
#include "app/tesk.h"
#include "config/confg.h"
#include "contests/vhf/jm_grid.h"
#include "contests/vhf/jm_rules.h"
#include "contests/vhf/jm_stats.h"
#include "contests/vhf/jmprint.h"
#include "contests/vk/vkframe.h"
#include "store/appstate.h"
#include "store/arcall.h"
#include "store/cdist.h"
#include "store/globls.h"
#include "store/logdb.h"
#include "store/msgsink.h"
#include "views/cphgraph_rules.h"

// Builds one contest's controls in the logging frame, passes a save on to the rules, and redraws
// the grid with the panels beside it. InitJM settles band and mode in CurCnfgRec. A redraw reads
// the frame's fields into a JMGridInput, and the one JMGridResult that comes back drives the grid,
// entry colour, bell, warning and panels. InstallJMModule hooks these functions into the contest's
// slot, which is how the frame reaches them. JMEntryStatus holds 1 after a redraw that found a
// repeat, otherwise 0.
int JMEntryStatus = 0;

namespace {

constexpr int IdHpmLegend = wxID_ANY;
// These two window names are how the boxes are known on the panel: HideSummary finds the summary
// by the name ShowSummary gave it, so both must use the same constant.
const char* const kScoreName = "JMScoreText";
const char* const kSumTextName = "JMSummaryText";

// The fourth field's fill from an earlier contact's location with the typed
// station.
FieldPrefill JMLoctrRefill;

// ---- Set-up ----------------------------------------------------------------------

void InitJM(TeskFrame* f)
{
    // The old label is destroyed before the pointer takes the new one, so nameLabel is never left
    // on a dead window once this set-up has run.
    if (f->nameLabel)
        f->nameLabel->Destroy();
    f->nameLabel = NewFittedLabel(f->mainPanel, "M'Loc Cmnt:", wxPoint(555, 20), Font11Bold);
    if (f->rcvdEntry)
        f->rcvdEntry->digitsOnly = 0;

    f->leftPanel->SetFont(FontDefault);
    DestroyAndNull(f->bandRadio);
    DestroyAndNull(f->rangeRadio);
    DestroyAndNull(f->modeRadio);
    DestroyAndNull(f->hpmRadio);

    const wxString ranges[] = {"HF", "V+"};
    f->rangeRadio = new wxRadioBox(f->leftPanel, TeskFrame::IdRangeRadio, "Band Range", wxPoint(10, 230),
                                   wxSize(90, -1), 2, ranges, 1, wxRA_SPECIFY_ROWS);
    FitRadioBox(f->rangeRadio);
    // Zero means HF and any other value V+. This one flag picks the band list, the radio
    // selection, the state of seqCheck and the offset into the per-band modes.
    const bool vhf = CurCnfgRec.bandRange != 0;
    f->rangeRadio->SetSelection(vhf ? 1 : 0);

    const wxArrayString bands = vhf ? wxArrayString(VHFBands15Count, VHFBands15)
                                    : wxArrayString(HFBands6Count, HFBands6);
    f->bandRadio = NewRadioColumn(f->leftPanel, TeskFrame::IdBandRadio, wxPoint(110, 20), wxSize(70, 300), bands);
    const int remembered = vhf ? CurCnfgRec.vhfBandSel : CurCnfgRec.hfBandSel;
    if (remembered >= 0 && remembered < int(bands.size()))
        f->bandRadio->SetSelection(remembered);
    if (f->seqCheck) {
        // On V+ the box is ticked and locked; on HF the operator may change it and it starts from
        // entrySeq.
        f->seqCheck->Enable(!vhf);
        f->seqCheck->SetValue(vhf || CurCnfgRec.entrySeq != 0);
    }
    f->bandRadio->SetToolTip("Select frequency band for operation.");
    // curBand decides the band shown. A band missing from this range's list, as after a change
    // from HF to V+, gives the first button, and the write back below makes curBand name a band
    // that is in the list.
    const int band = f->bandRadio->FindString(CnfgText(CurCnfgRec.curBand), false);
    f->bandRadio->SetSelection(band != wxNOT_FOUND ? band : 0);
    SetCnfgText(CurCnfgRec.curBand, f->bandRadio->GetStringSelection());

    if (CurCnfgRec.multiOp) {
        f->serialButton = new wxButton(f->leftPanel, TeskFrame::IdSerial, wxString(), wxPoint(115, 490),
                                       wxSize(13, 13));
        f->serialButton->SetToolTip("Press to set next serial number on selected band.");
        f->serialButtonText = new wxStaticText(f->leftPanel, wxID_ANY, "Set Serial", wxPoint(130, 490));
        // NetMailslot is -1 when there is no network slot. DisplJMGrid later finds this box by its
        // id and treats a missing box as unchecked.
        if (NetMailslot != -1) {
            auto* nw = new wxCheckBox(f->rightPanel, TeskFrame::IdCheck2, "N/w Stat", wxPoint(25, 45));
            nw->SetToolTip("Check to display network status.");
            nw->SetValue(CurCnfgRec.nwStatDispl != 0);
            f->AddContestControl(nw);
        }
    }

    // Below the frame's "Mode:" label, as in the other contests.
    const wxString modes[] = {"CW ", "SSB", "AM ", "FM ", "DIG"};
    f->modeRadio = new wxRadioBox(f->leftPanel, TeskFrame::IdModeRadio, wxString(), wxPoint(110, 370),
                                  wxSize(70, 110), 5, modes, 1, wxRA_SPECIFY_COLS);
    FitRadioBox(f->modeRadio);
    // Modes are kept per band in one row, HF bands first and V+ bands after them: the third V+
    // band, selection 2, has slot HFBands6Count + 2.
    const int slot = (vhf ? HFBands6Count : 0) + f->bandRadio->GetSelection();
    // A slot with no stored mode yields the -1 default, and anything outside 0 to 4 selects the
    // first button, "CW ". SetModeByBand below then stores the mode really shown.
    const int m = ModeByBand(CurCnfgRec, slot, -1);
    f->modeRadio->SetSelection(m >= 0 && m < 5 ? m : 0);
    f->modeRadio->SetToolTip("Select mode of operation.");
    // The label keeps its trailing blank, as in "CW ", and the report tests compare with it.
    // Trimming it here would give a CW contact 59 in place of 599.
    const wxString mode = f->modeRadio->GetStringSelection();
    SetCnfgText(CurCnfgRec.curMode, mode);
    SetModeByBand(CurCnfgRec, slot, f->modeRadio->GetSelection());
    // The sent report follows the mode shown, so a save is never refused for it.
    RstMode = mode == "CW " || mode == "DIG" ? 1 : 0;
    if (f->sentEntry)
        f->sentEntry->SetQuietly(DefaultReport(mode));

    wxWindow* side = f->SideParent();
    const wxString places[] = {"H", "P", "M"};
    f->hpmRadio = new wxRadioBox(side, TeskFrame::IdHpmRadio, wxString(), f->SidePlace(wxPoint(0, 30)),
                                 wxDefaultSize, 3, places, 1, wxRA_SPECIFY_ROWS);
    FitRadioBox(f->hpmRadio);
    f->hpmRadio->SetSelection(0);
    // Registered with the same unshifted point that SidePlace was given at creation; the two must
    // stay equal when the box is moved.
    f->AddSideControl(f->hpmRadio, wxPoint(0, 30));
    for (const auto& [text, y] : {std::pair<const char*, int>{"Home/Port/Mob", 15}, {"F10x2  F11   F12", 70}}) {
        auto* legend = new wxStaticText(side, IdHpmLegend, text, f->SidePlace(wxPoint(0, y)));
        legend->SetFont(Font10Bold);
        FitLabelToText(legend);
        // No frame member points to the legends, unlike hpmRadio, so this registration is the
        // frame's handle on them.
        f->AddContestControl(legend);
        f->AddSideControl(legend, wxPoint(0, y));
    }

    if (f->callEntry) {
        f->callEntry->TakeFocus();
        // DisplJMGrid gives the focus back to lastEntry and offers no location while it is the
        // call field, so it must start out there.
        f->lastEntry = f->callEntry;
    }
    // With a nonzero stnLocn the serial label is replaced by a spaced one. JMSerialLabel gets the
    // same setting after a save.
    if (CurCnfgRec.stnLocn != 0) {
        if (f->serialText)
            f->serialText->Destroy();
        f->serialText = new wxStaticText(f->mainPanel, wxID_ANY, "0 0 1", wxPoint(425, 45));
    }
    // Forgets the last fill, so that set-up starts without a location offered for an earlier
    // station.
    JMLoctrRefill = FieldPrefill();
}

// ---- Save --------------------------------------------------------------------------

void SaveJMContact(TeskFrame* f)
{
    // The controls are read once, before the save, and the report for the next contact comes from
    // the mode in that same reading, not from the radio box afterwards.
    const SaveInput in = FrameSaveInput(f);
    SaveEnd end;
    end.serialLabel = [](long serial) { return JMSerialLabel(serial, CurCnfgRec.stnLocn); };
    end.sent = SentAfterSave::Report;
    end.report = DefaultReport(in.entry.mode);
    FinishLoggedSave(f, SaveJM(in), end);
}

// ---- Grid ----------------------------------------------------------------------------

void ShowSummary(TeskFrame* f, LgngPanel* panel, const wxString& band, const JMBandTotals& totals)
{
    wxClientDC dc(panel);
    // The measuring font must be the one the summary box uses, because JMSummaryText lines up its
    // columns by pixel widths.
    dc.SetFont(RightPanelListFont());
    const TextMeasure measure = CachedMeasure(dc);
    wxTextCtrl* text = SummaryBox(f, wxPoint(15, 60), "Band      QSO  CW   Ph   DG   Pts", wxPoint(25, 75),
                                  wxPoint(10, 95), wxSize(205, 200), kSumTextName, false);
    const RDSummary summary = JMSummaryText(band, CnfgText(CurCnfgRec.catgName), totals, measure);
    ShowSummaryLines(text, SummaryLinesOf(summary.lines));
    // Scrolling comes after the lines are set, since showFrom is a position in the new text.
    text->ShowPosition(summary.showFrom);
}

void HideSummary(TeskFrame* f)
{
    // The box may not have been made yet, in which case there is nothing to hide. It is hidden,
    // not destroyed.
    if (wxWindow* text = f->rightPanel->FindWindow(kSumTextName))
        text->Show(false);
}

// The texts a redraw writes into the error line; any other text there (a
// save's error) is left for the operator.
bool GridMessage(const wxString& text)
{
    // These must match the warnings of ComputeJMGrid letter for letter. A warning reworded on one
    // side would no longer be recognised as the grid's own and would stay on the error line after
    // its cause had gone.
    return text == "WARNING: Only VK, ZL, and P2 are valid!" || text == "WARNING: Own callsign!";
}

// Redraws everything that depends on the log and the typed call. With keep set it is a quiet
// refresh: the location field is not filled, the distance is not worked out again, and a summary
// is not hidden because a call is typed.
void DisplJMGrid(LgngPanel* panel, int recNo, bool keep)
{
    TeskFrame* f = MainFrame;
    if (!f)
        return;
    JMGridInput in;
    FillFrameGridFields(f, in);
    in.qsoDate = f->qsoDate;
    in.qsoTime = f->qsoTime;
    in.catgName = CnfgText(CurCnfgRec.catgName);
    in.ownCall = CnfgText(CurCnfgRec.ownCall);
    in.ownInVK = CurCnfgRec.ownInVK != 0;
    in.multiOp = CurCnfgRec.multiOp != 0;
    in.quiet = keep;
    const arCall typed(TrimRight(in.call));
    const bool callTyped = !typed.IsEmpty();
    in.orderByCall = FollowOrderBox(f, callTyped);
    // The full computation the grid is checked against reads the whole log.
    in.followKept = !LgngFillMakesEveryCell;

    const wxString typedPlain = typed.GetPlainSign();
    wxString prefill;
    // The computation calls back with each band range's earlier contacts to show. The text
    // returned for a V+ list becomes the location to offer, the last one that is not empty
    // winning; the HF text is dropped.
    JMGridResult r = ComputeJMGrid(in, [&](const JMOther& o) {
        const wxString name = panel->DisplOtherContacts(
            f->panelBottom - 200, 0, o.band, typedPlain, o.count,
            o.vhf ? "LgngPanel::DisplJMGrid 2" : "LgngPanel::DisplJMGrid 1");
        if (o.vhf && !name.empty())
            prefill = name;
    });
    JMEntryStatus = r.repeat ? 1 : 0;

    const bool orderOnCall = f->orderRadio && f->orderRadio->GetStringSelection() == "Call";
    // The cells' texts are made as the grid draws them; a text's width is
    // known by the fields it is made of, and of cells kept from the last
    // refresh only the new ones are measured.
    auto cells = std::make_shared<ComputedGridCells<JMCell>>(std::move(r.cells), JMCellText, JMCellKey,
                                                             ShadedGridCell<JMCell>);
    // The cells were moved out of r above, but its plain numbers are still good. A lineage of 0
    // means there is no earlier set of cells to follow.
    if (r.lineage != 0)
        cells->FollowLineage(r.lineage, r.generation, [](const JMCell& c) { return c.generation; });
    FillLgngGrid(panel, f, kCellGridHeader, std::move(cells), recNo, orderOnCall);

    if (!f->othersText) {
        f->ShowRightPanelBoxes(in.band);
        // Made once and then kept, so later redraws leave the station's locator label as it is.
        if (!ActvText) {
            ActvLabel = CnfgText(CurCnfgRec.ownCall) + " M'head Loc:\n        " + CnfgText(CurCnfgRec.homeLoctr);
            ActvText = new wxStaticText(f->rightPanel, wxID_ANY, ActvLabel, wxPoint(15, f->panelBottom - 160));
            ActvText->SetFont(Font11Bold);
            FitLabelToText(ActvText);
        }
    }

    f->SetEntryColour(r.entryCode);
    if (r.repeat || !r.warning.empty())
        RingBell();
    // An empty warning is written too when the line holds one of the grid's own texts: "WARNING:
    // Own callsign!" is cleared once the call is corrected, while a save's error stays.
    if (f->errText && (!r.warning.empty() || GridMessage(f->errText->GetLabel())))
        f->ShowEntryMessage(f->errText, r.warning);

    auto* nw = wxDynamicCast(f->rightPanel->FindWindow(TeskFrame::IdCheck2), wxCheckBox);
    // Network status takes the summary's place when ticked. Otherwise an empty call field shows
    // the summary and a typed call hides it, except on a quiet refresh, which leaves it as it
    // stands.
    if (NetMailslot != -1 && nw && nw->IsChecked()) {
        HideSummary(f);
        panel->CreateNwGroupBox(150, "LgngPanel::DisplJMGrid");
    } else if (!r.callTyped) {
        ShowSummary(f, panel, in.band, r.totals);
    } else if (!keep) {
        HideSummary(f);
    }

    if (f->lastEntry)
        f->lastEntry->TakeFocus();

    if (!keep) {
        // Offered once the operator has left the call field.
        ApplyPrefill(JMLoctrRefill, f->nameEntry, StationKey(typed.GetBaseSign()), prefill,
                     f->othersText && f->lastEntry != f->callEntry);
    }
    // Comes after ApplyPrefill, so a location just filled in is the one the distance is worked out
    // from.
    if (!keep && r.callTyped) {
        StnDist::ShowDist(f->rightPanel, &f->infoText, wxPoint(20, 70), TrimRight(in.call),
                          TrimRight(FieldValue(f->nameEntry)));
    }

    // The score is refreshed while no call is typed; during typing the last one shown remains. It
    // sits 10 pixels higher for a multi-operator station.
    if (!r.callTyped)
        ShowLeftScore(f, kScoreName, JMScoreText(r.contacts, r.points, in.multiOp, in.band),
                      wxPoint(10, in.multiOp ? 290 : 300));
}

}  // namespace

void InstallJMModule()
{
    // A reference into the module table: the assignments below and those of InstallJMPrint must
    // land in the slot itself, and a copy would be lost on return.
    ContestModule& m = ModuleSlot(ContestCode::JM);
    m.initControls = [](TeskFrame* f) { InitJM(f); };
    m.saveContact = [](TeskFrame* f) { SaveJMContact(f); };
    m.displGrid = [](LgngPanel* p, int recNo, bool keep) { DisplJMGrid(p, recNo, keep); };
    // The hourly counts for the given folder and band are collected first, then poured into the
    // caller's d.
    m.collectStats = [](const wxString& folder, const wxString& band, CPHData& d) {
        FillCPH(CollectJMHourly(folder, band), d);
    };
    InstallJMPrint(m);
}
