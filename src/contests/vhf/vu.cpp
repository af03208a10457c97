// VHF-UHF Field Day frame members: they read the controls into plain values,
// call the rules (vu_rules) and the grid computation (vu_grid), and write the
// results back. No rule is decided here.
#include "contests/vhf/vu.h"

#include <ctime>
#include <memory>
#include <string>
#include <utility>

#include <wx/checkbox.h>
#include <wx/button.h>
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
#include "app/tesk.h"
#include "config/confg.h"
#include "config/stationsetup.h"
#include "contests/vhf/vhf.h"
#include "contests/vk/vkframe.h"
#include "contests/vhf/vu_grid.h"
#include "contests/vhf/vu_rules.h"
#include "contests/vhf/vu_stats.h"
#include "contests/vhf/vuprint.h"
#include "edit/scandups.h"
#include "store/appstate.h"
#include "store/arcall.h"
#include "store/cdist.h"
#include "store/globls.h"
#include "store/logdb.h"
#include "store/msgsink.h"
#include "views/cphgraph_rules.h"
#include "views/viewdlg.h"

namespace {

const char* const kSumTextName = "VUSummaryText";
const char* const kTotalNames[] = {"VUQsoText", "VUSquaresText", "VUScoreText"};

// The fourth field's fill from an earlier contact with the typed station.
FieldPrefill VUNameFill;

void InitVU(TeskFrame* f)
{
    CurCnfgRec.entrySeq = 1;
    if (f->seqCheck) {
        f->seqCheck->SetValue(true);
        f->seqCheck->Enable(false);
    }
    auto* ttg = new wxCheckBox(f->leftPanel, TeskFrame::IdCheck1, "Time to Go", wxPoint(10, 380));
    ttg->SetToolTip("Check to show time to repeat contact.");
    ttg->SetValue(CurCnfgRec.timeToGo != 0);
    f->AddContestControl(ttg);

    // The mode box below the frame's "Mode:" label, as in the other contests.
    BuildVHFBoxes(f, 370, "CW ");
    if (CurCnfgRec.multiOp) {
        f->serialButton = new wxButton(f->leftPanel, TeskFrame::IdSerial, wxString(), wxPoint(115, 490), wxSize(13, 13));
        f->serialButton->SetToolTip("Press to set next serial number on selected band.");
        f->serialButtonText = new wxStaticText(f->leftPanel, wxID_ANY, "Set Serial", wxPoint(130, 490));
        if (NetMailslot != -1) {
            auto* nw = new wxCheckBox(f->rightPanel, TeskFrame::IdCheck2, "N/w Stat", wxPoint(25, 45));
            nw->SetToolTip("Check to display network status.");
            nw->SetValue(CurCnfgRec.nwStatDispl != 0);
            f->AddContestControl(nw);
        }
    }
    CreateVULoctrChoice(f, f->panelBottom);
    VUNameFill = FieldPrefill();

    // A division changed in the configuration: the log is scored by it now.
    if (CurCnfgRec.vuDivScored != CurCnfgRec.vuDivision) {
        CurCnfgRec.vuDivScored = CurCnfgRec.vuDivision;
        OpenLogDB(DbPath, "TeskFrame::InitVUControls");
        if (LogTable) {
            ScanDups pass(IndexOf(ContestCode::VU), -1);
            (void)pass;
        }
        CloseLogDB();
    }
}

void SaveVUContact(TeskFrame* f)
{
    const VUSaveVerdict v = SaveVU(FrameSaveInput(f));
    if (v.Stored())
        VUEntryStatus = v.verdict.entryStatus;
    FinishLoggedSave(f, v, VHFSaveEnd());
}

void ShowTotals(TeskFrame* f, const VUTotalsText& t, int division)
{
    const wxString texts[] = {t.contacts, t.squares, t.score};
    const wxPoint at[] = {{10, 245}, {10, 290}, {10, division ? 300 : 335}};
    for (int i = 0; i < 3; ++i) {
        auto* label = wxDynamicCast(f->leftPanel->FindWindow(kTotalNames[i]), wxStaticText);
        if (texts[i].empty()) {
            if (label)
                label->Show(false);
            continue;
        }
        if (!label) {
            label = new wxStaticText(f->leftPanel, wxID_ANY, texts[i], at[i], wxDefaultSize, 0, kTotalNames[i]);
            label->SetFont(Font11Bold);
            f->AddContestControl(label);
        }
        label->Move(at[i]);
        label->SetLabel(texts[i]);
        label->Show(true);
        FitLabelToText(label);
    }
}

void DisplVUGrid(LgngPanel* panel, int recNo, bool keep)
{
    TeskFrame* f = MainFrame;
    if (!f)
        return;
    VUGridInput in;
    FillFrameGridFields(f, in);
    in.qsoDate = f->qsoDate;
    in.qsoTime = f->qsoTime;
    in.name = FieldValue(f->nameEntry);
    in.homeLoctr = CnfgText(CurCnfgRec.homeLoctr);
    in.setup = StationSetupOfConfig();
    auto* ttg = wxDynamicCast(f->leftPanel->FindWindow(TeskFrame::IdCheck1), wxCheckBox);
    in.timeToGo = ttg && ttg->IsChecked();
    const arCall typed(in.call);
    const bool callTyped = !typed.IsEmpty();
    in.orderByCall = FollowOrderBox(f, callTyped);
    // The full computation the grid is checked against reads the whole log.
    in.followKept = !LgngFillMakesEveryCell;
    const wxString typedPlain = typed.GetPlainSign();
    wxString kept;
    VUGridResult r = ComputeVUGrid(in, [&](const VUOther& o) {
        if (!keep)
            kept = panel->DisplOtherContacts(f->panelBottom - 200, 0, o.band, typedPlain, o.count,
                                             "LgngPanel::DisplVUGrid");
    });

    const bool orderOnCall = OrderBoxOnCall(f);
    // The cells' texts are made as the grid draws them; a text's width is
    // known by the fields it is made of, and of cells kept from the last
    // refresh only the new ones are measured.
    const VUCellTexts texts = r.texts;
    auto cells = std::make_shared<ComputedGridCells<VUCell>>(
        std::move(r.cells), [texts](const VUCell& c, const TextMeasure& m) { return VUCellText(c, texts, m); },
        [texts](const VUCell& c, std::string& key) { VUCellKey(c, texts, key); }, ShadedGridCell<VUCell>);
    if (r.lineage != 0)
        cells->FollowLineage(r.lineage, r.generation, [](const VUCell& c) { return c.generation; });
    FillLgngGrid(panel, f, VUGridHeader(), std::move(cells), recNo, orderOnCall);
    if (!f->othersText)
        f->ShowRightPanelBoxes(in.band);

    auto* nw = wxDynamicCast(f->rightPanel->FindWindow(TeskFrame::IdCheck2), wxCheckBox);
    if (NetMailslot != -1 && nw && nw->IsChecked()) {
        if (wxWindow* text = f->rightPanel->FindWindow(kSumTextName))
            text->Show(false);
        panel->CreateNwGroupBox(150, "LgngPanel::DisplVUGrid");
    } else if (!callTyped) {
        wxClientDC dc(panel);
        dc.SetFont(RightPanelListFont());
        const TextMeasure measure = CachedMeasure(dc);
        wxTextCtrl* text = SummaryBox(f, wxPoint(15, 60), VUSummaryHeader(in.setup.division), wxPoint(25, 80),
                                      wxPoint(10, 100), wxSize(200, 200), kSumTextName, false);
        ShowSummaryLines(text, SummaryLinesOf(VUSummaryText(in.band, r.bands, in.setup.division, measure)));
        text->ShowPosition(0);
    } else if (!keep) {
        // The summary (with its title, which the refresh took away) comes
        // back with the next refresh without a call; meanwhile the typed
        // station's earlier contacts and distance have the room.
        HideSummaryBox(f, kSumTextName);
    }

    // The verdict of the fields as they stand, the colours and the warning agree.
    VUEntryStatus = r.verdict.entryStatus;
    f->SetEntryColour(r.entryCode);
    if (r.entryCode == VHFEntryRepeat || r.entryCode == VHFEntryWarning)
        RingBell();
    if (f->errText && (!r.warning.empty() || f->errText->GetLabel().StartsWith("WARNING:")))
        f->ShowEntryMessage(f->errText, r.warning);
    if (f->lastEntry)
        f->lastEntry->TakeFocus();

    if (!keep) {
        // Offered once the operator has left the call field.
        ApplyPrefill(VUNameFill, f->nameEntry, StationKey(typed.GetBaseSign()), kept,
                     f->othersText && f->callEntry && !f->callEntry->hasFocus);
    }
    if (callTyped && !keep) {
        StnDist::ShowDist(f->rightPanel, &f->infoText, wxPoint(20, 70), TrimRight(in.call),
                          TrimRight(FieldValue(f->nameEntry)));
    }
    if (!callTyped)
        ShowTotals(f, VUTotals(r.totals, in), in.setup.division);
}

}  // namespace

void CreateVULoctrChoice(TeskFrame* frame, int y)
{
    BuildVHFLoctrChoice(frame, y, CurCnfgRec.stnLocn == 0);
}

void InstallVUModule()
{
    ContestModule& m = ModuleSlot(ContestCode::VU);
    m.initControls = [](TeskFrame* f) { InitVU(f); };
    m.saveContact = [](TeskFrame* f) { SaveVUContact(f); };
    m.displGrid = [](LgngPanel* p, int recNo, bool keep) { DisplVUGrid(p, recNo, keep); };
    m.collectStats = [](const wxString& folder, const wxString& band, CPHData& d) {
        const std::time_t now = std::time(nullptr);
        struct tm utc {};
        gmtime_r(&now, &utc);
        FillCPH(CollectVUHourly(folder, band, false, utc.tm_mon + 1), d);
    };
    m.runEntryFileDialog = [](ViewDialog* view) {
        VUPrintDialog dialog(view);
        dialog.DoVUPrint();
        return dialog.ShowModal();
    };
}
