// Remembrance Day frame members: they read the controls into plain values,
// call the rules (rdc_rules) and the grid computation (rdc_grid), and write the
// results back to the controls. No rule is decided here.
#include "contests/vk/rdc.h"

#include <algorithm>
#include <ctime>
#include <memory>
#include <string>
#include <utility>

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/dcclient.h>
#include <wx/grid.h>
#include <wx/panel.h>
#include <wx/radiobox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "app/appglobals.h"
#include "app/contestmod.h"
#include "app/framesave.h"
#include "app/gridfit.h"
#include "app/kit/textwidth.h"
#include "app/lgnggrid.h"
#include "app/infobox.h"
#include "app/kit/controls.h"
#include "app/kit/fonts.h"
#include "app/kvtextctrl.h"
#include "app/radiofit.h"
#include "app/logging.h"
#include "app/tesk.h"
#include "config/confg.h"
#include "contests/contest.h"
#include "contests/saveroad.h"
#include "contests/vk/rdc_grid.h"
#include "contests/vk/rdc_rules.h"
#include "contests/vk/rdc_stats.h"
#include "contests/vk/vkframe.h"
#include "store/appstate.h"
#include "store/arcall.h"
#include "store/globls.h"
#include "store/logdb.h"
#include "views/cphgraph_rules.h"
#include "store/msgsink.h"
#include "store/namedb.h"

namespace {

constexpr int IdRangeRadio = 6266;
constexpr int IdBandRadio = 6267;
constexpr int IdModeRadio = 6268;

// The controls are found again by these window names, so a refresh can refill or hide the one that
// exists instead of making another.
const char* const kScoreName = "RDScoreText";
const char* const kSumTextName = "RDSummaryText";

void ShowSummary(TeskFrame* f, LgngPanel* panel, int y, const wxString& band, const RDBandCounts& counts)
{
    wxClientDC dc(panel);
    // The font has to be set before anything is measured, because RDSummaryText lays out its lines
    // by the widths this context reports.
    dc.SetFont(RightPanelListFont());
    const TextMeasure measure = CachedMeasure(dc);

    // The text control lives until the next contest set-up (a contest
    // control); a refresh that removed the labels has them made again.
    wxTextCtrl* text = SummaryBox(f, wxPoint(15, y), "Band      QSO  CW  DIG  SSB  FM", wxPoint(25, y + 20),
                                  wxPoint(10, y + 40), wxSize(200, 200), kSumTextName, false);
    const RDSummary summary = RDSummaryText(band, counts, measure);
    ShowSummaryLines(text, SummaryLinesOf(summary.lines));
    // Scrolls to the place the summary asks for; this has to follow the filling, as the position
    // refers to the new text.
    text->ShowPosition(summary.showFrom);
}


void HideSummary(TeskFrame* f)
{
    // The control is hidden rather than destroyed, and may not exist yet if no summary has been
    // shown since the set-up.
    if (wxWindow* text = f->rightPanel->FindWindow(kSumTextName))
        text->Show(false);
}

}  // namespace

// ---- Set-up ----------------------------------------------------------------------

void TeskFrame::InitRDControls()
{
    if (nameLabel)
        nameLabel->Destroy();
    nameLabel = NewFittedLabel(mainPanel, "Cmnt/Name:", wxPoint(555, 20), Font11Bold);

    // With manual time there is no check box, so the setting is cleared too. DisplRDGrid then
    // finds no such control and leaves timeToGo off.
    if (ManualDTime) {
        CurCnfgRec.timeToGo = 0;
    } else {
        auto* check = new wxCheckBox(leftPanel, IdCheck1, "Time to Go", wxPoint(10, 380));
        check->SetToolTip("Check to show time to repeat contact.");
        check->SetValue(CurCnfgRec.timeToGo != 0);
        AddContestControl(check);
    }

    leftPanel->SetFont(FontDefault);
    // The earlier radio boxes go first, since their members are about to point to the new ones.
    DestroyAndNull(bandRadio);
    DestroyAndNull(rangeRadio);
    DestroyAndNull(modeRadio);

    const wxString ranges[] = {"HF", "V+"};
    rangeRadio = new wxRadioBox(leftPanel, IdRangeRadio, "Band Range", wxPoint(10, 230),
                                wxSize(90, -1), 2, ranges, 1, wxRA_SPECIFY_ROWS);
    FitRadioBox(rangeRadio);
    rangeRadio->SetToolTip("Select band range of operation.");
    const ContestRules& rules = RulesFor(ContestCode::RD);
    wxString defaultBand;
    // The range decides both the band list and the fallback band. The default's blanks are part of
    // the label: FindString looks for the whole text, so "2 m" without them would not be found.
    if (CurCnfgRec.bandRange != 0) {
        rangeRadio->SetSelection(1);
        bandRadio = NewRadioColumn(leftPanel, IdBandRadio, wxPoint(110, 20), wxSize(70, 285),
                                   wxArrayString(rules.vhfBands.count, rules.vhfBands.bands));
        defaultBand = "  2 m ";
    } else {
        rangeRadio->SetSelection(0);
        bandRadio = NewRadioColumn(leftPanel, IdBandRadio, wxPoint(110, 20), wxSize(70, 300),
                                   wxArrayString(rules.hfBands.count, rules.hfBands.bands));
        defaultBand = " 40 m ";
    }
    bandRadio->SetToolTip("Select band of operation.");
    // The stored band may belong to the other range. With " 40 m " stored and V+ selected the
    // search fails and "  2 m " is taken; the selection is then written back so that the
    // configuration agrees with the control.
    const int band = bandRadio->FindString(CnfgText(CurCnfgRec.curBand), true);
    bandRadio->SetSelection(band != wxNOT_FOUND ? band : bandRadio->FindString(defaultBand, true));
    SetCnfgText(CurCnfgRec.curBand, bandRadio->GetStringSelection());

    if (CurCnfgRec.multiOp) {
        serialButton = new wxButton(leftPanel, IdSerial, wxString(), wxPoint(115, 490), wxSize(10, 10));
        serialButton->SetToolTip("Press to set next serial number on selected band.");
        serialButtonText = new wxStaticText(leftPanel, wxID_ANY, "Set Serial", wxPoint(130, 490));
        // A mailslot of -1 means no network box is made; DisplRDGrid tests the same value before
        // it shows the network group.
        if (NetMailslot != -1) {
            auto* nw = new wxCheckBox(rightPanel, IdCheck2, "N/w Stat", wxPoint(25, 45));
            nw->SetToolTip("Check to display network status.");
            nw->SetValue(CurCnfgRec.nwStatDispl != 0);
            AddContestControl(nw);
        }
    }

    const wxString modes[] = {"CW ", "SSB", "AM ", "FM ", "DIG"};
    modeRadio = new wxRadioBox(leftPanel, IdModeRadio, wxString(), wxPoint(110, 370),
                               wxSize(70, 120), 5, modes, 1, wxRA_SPECIFY_COLS);
    FitRadioBox(modeRadio);
    modeRadio->SetToolTip("Select mode of operation.");
    const int mode = modeRadio->FindString(CnfgText(CurCnfgRec.curMode), true);
    // An unknown stored mode falls back to the first choice, "CW ", and the result is stored again
    // below.
    modeRadio->SetSelection(mode != wxNOT_FOUND ? mode : 0);
    const wxString modeText = modeRadio->GetStringSelection();
    SetCnfgText(CurCnfgRec.curMode, modeText);

    // The comparison needs the label's trailing blank: "CW " and "DIG" give 1, the three voice
    // modes 0. The default report is then set for the same mode.
    RstMode = modeText == "CW " || modeText == "DIG" ? 1 : 0;
    if (sentEntry)
        sentEntry->SetQuietly(DefaultReport(modeText));

    if (serialText) {
        // Number 7 becomes "007" and is shown as "0 0 7".
        const wxString n = wxString::Format("%.03d", CurCnfgRec.exchNmb);
        wxString spaced;
        for (size_t i = 0; i < n.length(); ++i)
            spaced << (i ? " " : "") << n[i];
        serialText->SetLabel(spaced);
    }

    NameDB refresh(true);   // rebuilt from its text sources when they are newer
}

// ---- Save --------------------------------------------------------------------------

void TeskFrame::SaveRDContact()
{
    RDEntry in;
    in.entry.call = FieldValue(callEntry);
    in.entry.sent = FieldValue(sentEntry);
    in.entry.rcvd = FieldValue(rcvdEntry);
    in.entry.name = FieldValue(nameEntry);
    in.entry.band = RadioLabel(bandRadio);
    in.entry.mode = RadioLabel(modeRadio);
    in.entry.qsoDate = qsoDate;
    in.entry.qsoTime = qsoTime;
    in.entry.rigFreq = RigFreq;
    in.folder = DbPath;
    in.setup.ownCall = CnfgText(CurCnfgRec.ownCall);
    in.setup.exchNmb = CurCnfgRec.exchNmb;
    in.setup.multiOp = CurCnfgRec.multiOp != 0;
    in.manualDTime = ManualDTime != 0;
    // -1 stands for a new contact; RecalledSeq is used only while a recall is active.
    in.replaceSeq = RecallActive ? RecalledSeq : -1;
    // The bias is taken at the contact's own date and time, not at the present moment, so it also
    // suits a time entered by hand.
    in.setup.biasMinutes = StandardBiasAt(qsoDate, qsoTime);

    FinishSave(this, SaveRD(in));
}

// ---- Grid ----------------------------------------------------------------------------

void LgngPanel::DisplRDGrid(int recNo, bool keep)
{
    TeskFrame* f = MainFrame;
    if (!f)
        return;
    const wxString header = "Call               Time     Sent    Rcvd";

    RDGridInput in;
    in.folder = DbPath;
    in.band = RadioLabel(f->bandRadio);
    in.mode = RadioLabel(f->modeRadio);
    in.qsoDate = f->qsoDate;
    in.qsoTime = f->qsoTime;
    in.call = FieldValue(f->callEntry);
    auto* ttg = wxDynamicCast(f->leftPanel->FindWindow(TeskFrame::IdCheck1), wxCheckBox);
    in.timeToGo = ttg && ttg->IsChecked();
    in.keep = keep;
    // A typed call disables the order box and turns ordering by call off for the computation,
    // whatever the box has selected.
    const bool callTyped = !arCall(in.call).IsEmpty();
    if (f->orderRadio) {
        f->orderRadio->Enable(!callTyped);
        in.orderByCall = !callTyped && f->orderRadio->GetStringSelection() == "Call";
    }

    // Worked out before the computation because the callback uses it while r is still being made.
    const wxString typedPlain = arCall(in.call).GetPlainSign();
    RDGridResult r = ComputeRDGrid(in, [&](const RDOther& o) {
        DisplOtherContacts(f->panelBottom - 200, o.recent ? 1 : 0, o.band, typedPlain, o.count,
                           "LgngPanel::DisplRDGrid");
    });

    // Read from the box again, since in.orderByCall is false for a typed call even when the box is
    // on "Call".
    const bool orderOnCall = f->orderRadio && f->orderRadio->GetStringSelection() == "Call";
    // The cells' texts are made as the grid draws them; a text's width is
    // known by the fields it is made of, and by its record number among the
    // cells of one kept window (a typed call's cells are some of them).
    auto cells = std::make_shared<ComputedGridCells<RDCellRef>>(
        std::move(r.cells), [](const RDCellRef& c, const TextMeasure& measure) { return RDCellText(*c, measure); },
        [](const RDCellRef& c, std::string& key) { CallWhenExchangeKey(*c, key); },
        [](const RDCellRef& c) { return ShadedGridCell(*c); });
    // The cells were moved out of r above, so r.cells must not be read from here on; the other
    // members still hold their results.
    cells->KeepOrigin(r.origin);
    FillLgngGrid(this, f, header, std::move(cells), recNo, orderOnCall);

    // Right-panel boxes, unless the other-contacts box took their place.
    if (!f->othersText)
        f->ShowRightPanelBoxes(in.band);

    // Sets a first colour from the repeat or the mode; a warning at the end may replace the mode's
    // colour but not the repeat's.
    if (r.repeat) {
        f->SetEntryColour(EntryCodeRepeat);
        RingBell();
    } else {
        f->SetEntryColour(RDModeEntryCode(in.mode));
    }

    auto* nw = wxDynamicCast(f->rightPanel->FindWindow(TeskFrame::IdCheck2), wxCheckBox);
    // The network group takes precedence over the summary. With a call typed and keep set, neither
    // branch below applies and the summary stays as it is.
    if (NetMailslot != -1 && nw && nw->IsChecked()) {
        HideSummary(f);
        CreateNwGroupBox(150, "LgngPanel::DisplRDGrid");
    } else if (!r.callTyped) {
        ShowSummary(f, this, 60, in.band, r.counts);
    } else if (!keep) {
        HideSummary(f);
    }

    if (f->lastEntry)
        f->lastEntry->TakeFocus();

    if (!r.callTyped) {
        // A contest control: refilled by each refresh, removed by the next set-up.
        if (auto* score = wxDynamicCast(f->leftPanel->FindWindow(kScoreName), wxStaticText)) {
            SetFittedLabel(score, RDScoreText(r.contacts, r.points));
        } else {
            // The panel's font is changed only while the label is made and then put back, so
            // controls created later on this panel do not start with the bold one.
            f->leftPanel->SetFont(Font11Bold);
            score = new wxStaticText(f->leftPanel, wxID_ANY, RDScoreText(r.contacts, r.points),
                                     wxPoint(10, 300), wxDefaultSize, 0, kScoreName);
            score->SetFont(Font11Bold);
            FitLabelToText(score);
            f->AddContestControl(score);
            f->leftPanel->SetFont(FontDefault);
        }
    } else if (!keep) {
        NameDB names(false);
        if (names.IsReady()) {
            wxString call = in.call;
            call.Trim(true);
            names.ShowInfo(f->rightPanel, &f->infoText, wxPoint(20, 70), call);
        }
        // Focus is given back a second time because the name information is shown after the first.
        if (f->lastEntry)
            f->lastEntry->TakeFocus();
    }

    // A repeat hides the warning, so the bell rings once at most. This comes last so that the
    // warning's colour replaces the one set for the mode.
    if (!r.repeat && !r.warning.empty()) {
        f->SetEntryColour(EntryCodeWarning);
        RingBell();
        if (f->errText)
            f->ShowEntryMessage(f->errText, r.warning);
    }
}

// ---- The module's slot ------------------------------------------------------------------

void InstallRDModule()
{
    // The slot is taken by reference; assigning to a copy would leave the shell's own slot
    // unfilled.
    ContestModule& m = ModuleSlot(ContestCode::RD);
    m.initControls = [](TeskFrame* f) { f->InitRDControls(); };
    m.saveContact = [](TeskFrame* f) { f->SaveRDContact(); };
    m.displGrid = [](LgngPanel* p, int recNo, bool keep) { p->DisplRDGrid(recNo, keep); };
    m.collectStats = [](const wxString& folder, const wxString& band, CPHData& d) {
        FillCPH(CollectRDHourly(folder, band), d);
    };
}
