// Ross Hull frame members: they read the controls into plain values, call the
// rules (rh_rules) and the grid computation (rh_grid), and write the results
// back. No rule is decided here.
#include "contests/vhf/rh.h"

#include <memory>
#include <string>
#include <utility>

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
#include "contests/vhf/rh_grid.h"
#include "contests/vhf/rh_rules.h"
#include "contests/vhf/rh_stats.h"
#include "contests/vhf/rhprint.h"
#include "contests/vhf/vhf.h"
#include "contests/vk/vkframe.h"
#include "store/appstate.h"
#include "store/arcall.h"
#include "store/cdist.h"
#include "store/globls.h"
#include "store/msgsink.h"
#include "views/cphgraph_rules.h"
#include "views/viewdlg.h"

namespace {

const char* const kSumTextName = "RHSummaryText";
// ShowTotals pairs these names by index with its texts and positions, so the three lists must keep
// the same order.
const char* const kTotalNames[] = {"RHTotalsHead", "RHNonDigText", "RHDigText"};

// The fourth field's fill from an earlier contact with the typed station.
FieldPrefill RHNameFill;

void InitRH(TeskFrame* f)
{
    // Any station location but home has the sequence setting forced on. This comes before the
    // check box is filled, so the box shows the forced value, and it is then disabled; a home
    // station can change it.
    if (CurCnfgRec.stnLocn != 0)
        CurCnfgRec.entrySeq = 1;
    if (f->seqCheck) {
        f->seqCheck->SetValue(CurCnfgRec.entrySeq != 0);
        f->seqCheck->Enable(CurCnfgRec.stnLocn == 0);
    }
    f->leftPanel->SetFont(FontDefault);
    // The previous box is destroyed first, so a repeated set-up does not leave two on the panel.
    DestroyAndNull(f->rangeRadio);
    const wxString scores[] = {"Tot", "Day"};
    f->rangeRadio = new wxRadioBox(f->leftPanel, TeskFrame::IdRangeRadio, "Score", wxPoint(10, 240), wxSize(90, -1),
                                   2, scores, 1, wxRA_SPECIFY_ROWS);
    FitRadioBox(f->rangeRadio);
    // bandRange holds the score choice here: 0 selects "Tot", anything else "Day".
    f->rangeRadio->SetSelection(CurCnfgRec.bandRange != 0 ? 1 : 0);
    BuildVHFBoxes(f, 370, "SSB");
    CreateRHLoctrChoice(f, f->panelBottom);
    // Forgets what was filled in before, so that a fresh set-up does not start from an older
    // station's name.
    RHNameFill = FieldPrefill();
}

void SaveRHContact(TeskFrame* f)
{
    // The controls are read into plain values before SaveRH runs, and its result is then passed on
    // to finish the save.
    FinishLoggedSave(f, SaveRH(FrameSaveInput(f)), VHFSaveEnd());
}

void ShowTotals(TeskFrame* f, const RHCounts& t)
{
    const wxString texts[] = {RHTotalsHeading(), RHNonDigitalText(t), RHDigitalText(t)};
    const wxPoint at[] = {{10, 290}, {10, 335}, {10, 375}};
    for (int i = 0; i < 3; ++i) {
        // The labels are looked up by window name, so they are created on the first call and only
        // given new text after that. A missing window gives null here, as does one of another
        // class.
        auto* label = wxDynamicCast(f->leftPanel->FindWindow(kTotalNames[i]), wxStaticText);
        if (!label) {
            label = new wxStaticText(f->leftPanel, wxID_ANY, texts[i], at[i], wxDefaultSize, 0, kTotalNames[i]);
            label->SetFont(Font11Bold);
            f->AddContestControl(label);
        }
        label->SetLabel(texts[i]);
        FitLabelToText(label);
    }
}

// Refreshes the whole logging view: reads the frame into an RHGridInput, has ComputeRHGrid work
// out the result, then updates grid, entry colour, messages and side panels. With keep set, the
// list of earlier contacts, the name prefill and the distance are left alone.
void DisplRHGrid(LgngPanel* panel, int recNo, bool keep)
{
    TeskFrame* f = MainFrame;
    if (!f)
        return;
    RHGridInput in;
    FillFrameGridFields(f, in);
    in.qsoDate = f->qsoDate;
    in.homeLoctr = CnfgText(CurCnfgRec.homeLoctr);
    in.dayTotals = f->rangeRadio && f->rangeRadio->GetSelection() == 1;
    const arCall typed(in.call);
    const bool callTyped = !typed.IsEmpty();
    in.orderByCall = FollowOrderBox(f, callTyped);
    // The full computation the grid is checked against reads the whole log.
    in.followKept = !LgngFillMakesEveryCell;
    const wxString typedPlain = typed.GetPlainSign();
    wxString kept;
    // The callback runs only with a call typed, once per earlier contact and while the log stands
    // on that record. Each run overwrites kept, so the last contact's text is what the prefill
    // gets.
    RHGridResult r = ComputeRHGrid(in, CnfgText(CurCnfgRec.ownCall), [&](const RHOther& o) {
        if (!keep)
            kept = panel->DisplOtherContacts(f->panelBottom - 200, 0, o.band, typedPlain, o.count,
                                             "LgngPanel::DisplRHGrid");
    });
    const bool orderOnCall = OrderBoxOnCall(f);
    // The cells' texts are made as the grid draws them; a text's width is
    // known by the fields it is made of, and of cells kept from the last
    // refresh only the new ones are measured.
    auto cells = std::make_shared<ComputedGridCells<RHCell>>(std::move(r.cells), RHCellText, RHCellKey,
                                                             ShadedGridCell<RHCell>);
    // The lineage is nonzero only when the cells are the kept walk's rows. Cells picked for a
    // typed call, or read afresh, are not matched with those of the last refresh.
    if (r.lineage != 0)
        cells->FollowLineage(r.lineage, r.generation, [](const RHCell& c) { return c.generation; });
    FillLgngGrid(panel, f, RHGridHeader(), std::move(cells), recNo, orderOnCall);
    if (!f->othersText)
        f->ShowRightPanelBoxes(in.band);

    f->SetEntryColour(r.entryCode);
    if (r.repeat || r.ownCall)
        RingBell();
    // An empty warning is passed on too when the box still shows an earlier "WARNING:" text, so
    // that it does not outlast its cause. Other messages stay.
    if (f->errText && (!r.warning.empty() || f->errText->GetLabel().StartsWith("WARNING:")))
        f->ShowEntryMessage(f->errText, r.warning);

    // ComputeRHGrid returns the totals with a call typed as well, but they are shown only while
    // the call field is empty.
    if (!callTyped) {
        wxClientDC dc(panel);
        // The font is set before the measuring function is made, since the summary columns are
        // padded by pixel width and must be measured in the font of the list.
        dc.SetFont(RightPanelListFont());
        const TextMeasure measure = CachedMeasure(dc);
        wxTextCtrl* text = SummaryBox(f, wxPoint(15, 60), RHSummaryHeader(), wxPoint(25, 80), wxPoint(10, 100),
                                      wxSize(200, 200), kSumTextName, false);
        ShowSummaryLines(text, SummaryLinesOf(RHSummaryText(in.band, r.bands, measure)));
        text->ShowPosition(0);
        ShowTotals(f, r.totals);
    }
    // With keep set the callback stored nothing, so kept would be empty even for a station worked
    // before.
    if (!keep) {
        // Offered once the operator has left the call field.
        ApplyPrefill(RHNameFill, f->nameEntry, StationKey(typed.GetBaseSign()), kept,
                     f->othersText && f->callEntry && !f->callEntry->hasFocus);
    }
    if (callTyped && !keep) {
        // Read after the prefill, so a locator just filled in already counts. The distance needs a
        // home locator of at least six characters and a locator found in this field.
        const wxString name = FieldValue(f->nameEntry);
        if (CnfgText(CurCnfgRec.homeLoctr).length() >= 6 && !ExtractLoctr(VHFFourthField(name), 2).empty())
            StnDist::ShowDist(f->rightPanel, &f->infoText, wxPoint(20, 70), TrimRight(in.call), TrimRight(name));
    }
    if (f->lastEntry)
        f->lastEntry->TakeFocus();
}

}  // namespace

void CreateRHLoctrChoice(TeskFrame* frame, int y)
{
    BuildVHFLoctrChoice(frame, y, false);
}

void InstallRHModule()
{
    // This must be a reference: filling a copy would leave the contest's slot unchanged.
    ContestModule& m = ModuleSlot(ContestCode::RH);
    m.initControls = [](TeskFrame* f) { InitRH(f); };
    m.saveContact = [](TeskFrame* f) { SaveRHContact(f); };
    m.displGrid = [](LgngPanel* p, int recNo, bool keep) { DisplRHGrid(p, recNo, keep); };
    m.collectStats = [](const wxString& folder, const wxString& band, CPHData& d) {
        FillCPH(CollectRHDaily(folder, band), d);
    };
    m.runEntryFileDialog = [](ViewDialog* view) {
        RHPrintDialog dialog(view);
        // The entry is prepared before the dialog is shown; ShowModal then blocks until it is
        // closed, and its return code goes back to the caller.
        dialog.DoRHPrint();
        return dialog.ShowModal();
    };
}
