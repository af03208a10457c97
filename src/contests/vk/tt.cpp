// VK/trans-Tasman frame members: they read the controls into plain values,
// call the rules (tt_rules, tthourly_rules) and the grid computation
// (tt_grid), and write the results back to the controls. No rule is decided
// here.
#include "contests/vk/tt.h"

#include <utility>

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/grid.h>
#include <wx/panel.h>
#include <wx/radiobox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "app/appglobals.h"
#include "app/contestmod.h"
#include "app/infobox.h"
#include "app/kit/controls.h"
#include "app/kit/fonts.h"
#include "app/kit/msgbox.h"
#include "app/kit/textwidth.h"
#include "app/kvtextctrl.h"
#include "app/lgnggrid.h"
#include "app/logging.h"
#include "app/radiofit.h"
#include "app/select_rules.h"
#include "app/tesk.h"
#include "config/confg.h"
#include "contests/vk/entrydlg_tt.h"
#include "contests/vk/tt_grid.h"
#include "contests/vk/tt_stats.h"
#include "contests/vk/ttrun.h"
#include "contests/vk/vkframe.h"
#include "store/appstate.h"
#include "store/arcall.h"
#include "store/globls.h"
#include "store/logdb.h"
#include "views/cphgraph_rules.h"
#include "views/viewdlg.h"
#include "views/viewlist_rules.h"

namespace {

constexpr int IdBandRadio = 6267;
constexpr int IdModeRadio = 6268;

const char* const kQsoName = "TTQsoText";
const char* const kPointsName = "TTPointsText";
const char* const kScoreName = "TTScoreText";
const char* const kGroupsName = "TTNearGroups";

// A shade without a case of its own falls to Plain, so a new TTShade value shows uncoloured until
// it is added here.
GridShade ShadeOf(TTShade s)
{
    switch (s) {
    case TTShade::Cyan: return GridShade::Cyan;
    case TTShade::LightBlue: return GridShade::LightBlue;
    case TTShade::RedWhite: return GridShade::RedWhite;
    case TTShade::Yellow: return GridShade::Yellow;
    default: return GridShade::Plain;
    }
}

// The rig box, the "Dig" check of the two-band categories and the countdown.
void ShowTTRightPanel(TeskFrame* f, const wxString& mode)
{
    // The grid refresh can call this function repeatedly, so each control is made only when it
    // does not exist yet. The rig box also needs RigFreq to be zero or more.
    if (!f->rigBox && RigFreq >= 0)
        f->rigBox = new InfoBox(f->rightPanel, RigStatus, 15, 290, RigInfoText, wxString());
    // No member keeps the check box; it is looked up by its id, which stops a second one being
    // made over the first.
    if (CnfgText(CurCnfgRec.catgName).Contains("Both") && !f->rightPanel->FindWindow(TeskFrame::IdCheck3)) {
        auto* dig = new wxCheckBox(f->rightPanel, TeskFrame::IdCheck3, "Dig", wxPoint(170, 290));
        dig->SetValue(mode == "DIG");
        f->AddContestControl(dig);
    }
    wxString countdown = ContestTimeMsg;
    countdown.Trim(true);
    // The existing label is left as it is here: this branch only creates it, and a message of
    // blanks alone creates none.
    if (!countdown.empty() && !ContestTimeText) {
        ContestTimeText = new wxStaticText(f->rightPanel, wxID_ANY, countdown, wxPoint(15, f->panelBottom - 80));
        ContestTimeText->SetFont(Font11Bold);
        FitLabelToText(ContestTimeText);
    }
}

// Shows the groups text, or hides the box when there is none. The box is hidden rather than
// destroyed and is found again by its window name, so the next non-empty text reuses it. An empty
// text before the box was ever made creates nothing.
void ShowNearGroups(TeskFrame* f, const wxString& groups)
{
    auto* text = wxDynamicCast(f->rightPanel->FindWindow(kGroupsName), wxTextCtrl);
    if (groups.empty()) {
        if (text)
            text->Show(false);
        return;
    }
    if (!f->sumLabel) {
        f->rightPanel->SetFont(FontDefault);
        f->sumLabel = new wxStaticText(f->rightPanel, wxID_ANY, "Near Complete Groups:", wxPoint(20, 60));
        FitLabelToText(f->sumLabel);
    }
    if (!text) {
        text = new wxTextCtrl(f->rightPanel, wxID_ANY, wxString(), wxPoint(15, 80), wxSize(195, 150),
                              wxTE_MULTILINE | wxTE_READONLY, wxDefaultValidator, kGroupsName);
        text->SetFont(Font8Fixed);
        f->AddContestControl(text);
    }
    // ChangeValue replaces the text without sending a text-changed event, which SetValue would
    // send.
    text->ChangeValue(groups);
    text->Show(true);
}

}  // namespace

// ---- Set-up ----------------------------------------------------------------------

void TeskFrame::InitTTControls()
{
    // The order matters here: the category gives the band list, the selected band gives the mode
    // list, and the mode stored for that band gives the mode selection. Making the mode box first
    // would leave TTModes without a band label to read.
    leftPanel->SetFont(FontDefault);
    const wxString catg = CnfgText(CurCnfgRec.catgName);
    const bool phone = TTIsPhoneCategory(catg);
    // The old boxes are destroyed before new ones are made, so running the set-up again does not
    // stack controls on the panel.
    DestroyAndNull(bandRadio);
    DestroyAndNull(modeRadio);
    bandRadio = NewRadioColumn(leftPanel, IdBandRadio, wxPoint(110, 20), wxSize(70, 285), TTBands(catg));
    bandRadio->SetToolTip("Select band for operation.");
    // The match is case-sensitive. A stored band that the category does not offer falls back to
    // the first entry, and the configuration is then rewritten with what is really selected.
    const int band = bandRadio->FindString(CnfgText(CurCnfgRec.curBand), true);
    bandRadio->SetSelection(band != wxNOT_FOUND ? band : 0);
    SetCnfgText(CurCnfgRec.curBand, bandRadio->GetStringSelection());

    if (CurCnfgRec.multiOp) {
        DestroyAndNull(serialButton);
        DestroyAndNull(serialButtonText);
        serialButton = new wxButton(leftPanel, IdSerial, wxString(), wxPoint(115, 490), wxSize(10, 10));
        serialButton->SetToolTip("Press to set next serial number on selected band.");
        serialButtonText = new wxStaticText(leftPanel, wxID_ANY, "Set Serial", wxPoint(130, 490));
    }

    const wxArrayString& modes = TTModes(phone, RadioLabel(bandRadio));
    modeRadio = NewRadioColumn(leftPanel, IdModeRadio, wxPoint(110, 370), wxSize(70, 90), modes);
    if (phone) {
        modeRadio->SetSelection(0);
        RstMode = 0;
    } else {
        // The cast turns a negative stored mode into a very large number, so one comparison
        // rejects both ends. With two modes, 0 and 1 are kept, while -1 and 2 both select entry 1.
        const unsigned stored = unsigned(ModeByBand(CurCnfgRec, bandRadio->GetSelection(), -1));
        modeRadio->SetSelection(stored < modes.GetCount() ? int(stored) : 1);
        // RstMode is 1 only for the first entry of the mode list; phone categories set it to 0
        // above.
        RstMode = modeRadio->GetSelection() == 0 ? 1 : 0;
    }
    modeRadio->SetToolTip("Mode of operation.");
    // Only the first three characters of the label are stored as the current mode.
    SetCnfgText(CurCnfgRec.curMode, modeRadio->GetStringSelection().Left(3));
    // Written back after the fallback, so an unusable stored mode is replaced by the selected one
    // for this band.
    SetModeByBand(CurCnfgRec, bandRadio->GetSelection(), modeRadio->GetSelection());

    if (callEntry) {
        callEntry->TakeFocus();
        lastEntry = callEntry;
    }
}

// ---- Save --------------------------------------------------------------------------

void TeskFrame::SaveTTContact()
{
    // SaveTT runs first, as an argument, and its result is what FinishLoggedSave works on.
    FinishLoggedSave(this, SaveTT(FrameSaveInput(this), TTRunOfConfig()), VKSaveEnd(SentAfterSave::Blank));
}

// ---- Grid ----------------------------------------------------------------------------

void LgngPanel::DisplTTGrid(int recNo)
{
    // One refresh: the frame's controls are read into a plain input, ComputeTTGrid works out the
    // result, and the rest draws it. Without a main frame there is nothing to read, so nothing is
    // drawn.
    TeskFrame* f = MainFrame;
    if (!f)
        return;
    TTGridInput in;
    FillFrameGridFields(f, in);
    in.qsoDate = f->qsoDate;
    in.qsoTime = f->qsoTime;
    in.run = TTRunOfConfig();
    // A call counts as typed only when arCall leaves something of it. This is settled before the
    // computation because the order box depends on it.
    const bool callTyped = !arCall(in.call).IsEmpty();
    in.orderByCall = FollowOrderBox(f, callTyped);
    const wxString typedPlain = arCall(in.call).GetPlainSign();
    // The callback draws an earlier contact while the computation hands it over. It holds f and
    // typedPlain by reference, so it must not be kept beyond this function.
    TTGridResult r = ComputeTTGrid(in, [&](const TTOther& o) {
        DisplOtherContacts(f->panelBottom - 200, 0, o.band, typedPlain, o.count, "LgngPanel::DisplTTGrid");
    });

    // Only the shown rows are moved out of r; its totals, message and entry code are still read
    // below.
    DrawLoggedRows<TTCell>(this, std::move(r.shown), TTCellOf, TTCellText, [](auto s) { return ShadeOf(s); }, recNo,
                          in.orderByCall);

    if (!f->othersText)
        ShowTTRightPanel(f, in.mode);
    // With a call typed the three score texts are not updated and keep what the last refresh
    // without one wrote.
    if (!r.callTyped) {
        ShowLeftScore(f, kQsoName, TTQsoText(r.hourCount), wxPoint(10, 250));
        ShowLeftScore(f, kPointsName, TTPointsText(r.hourPoints, r.hourBonus), wxPoint(10, 290));
        ShowLeftScore(f, kScoreName, TTScoreText(r.hourPoints, r.hourBonus), wxPoint(10, 330));
    }
    // Passing an empty text while a call is typed hides the groups box.
    ShowNearGroups(f, r.callTyped ? wxString() : r.nearGroups);
    if (!r.message.empty() && f->errText)
        f->ShowEntryMessage(f->errText, r.message);
    f->SetEntryColour(r.entryCode);
    // Codes of 5 and above ring the bell as well as colouring the entry, so renumbering the codes
    // would change which entries sound it.
    if (r.entryCode >= 5)
        RingBell();
}

// ---- The module's slot ------------------------------------------------------------------

void InstallTTModule()
{
    // Fills this contest's slot with functions that capture nothing, so they depend on no object's
    // lifetime and receive the frame, panel or dialog as an argument.
    ContestModule& m = ModuleSlot(ContestCode::TT);
    m.initControls = [](TeskFrame* f) { f->InitTTControls(); };
    m.saveContact = [](TeskFrame* f) { f->SaveTTContact(); };
    // The third argument is ignored: the grid is recomputed in the same way whatever it holds.
    m.displGrid = [](LgngPanel* p, int recNo, bool) { p->DisplTTGrid(recNo); };
    m.collectStats = [](const wxString& folder, const wxString& band, CPHData& d) {
        FillCPH(CollectTTHourly(folder, band), d);
    };
    // DoTTPrint runs before the dialog is shown, and the modal result goes back to the caller.
    m.runEntryFileDialog = [](ViewDialog* view) {
        TTPrintDialog dialog(view);
        dialog.DoTTPrint();
        return dialog.ShowModal();
    };
    // After a recall the contest hours are scored again from the first, at
    // the clock's minute work from its hour.
    m.logPass = [](LogPassAt when, const wxString& label) {
        // Other moments leave the scores alone and do not open the log.
        if (when != LogPassAt::Recall && when != LogPassAt::Clock)
            return;
        OpenLogDB(DbPath, label);
        if (!LogTable)
            return;
        const TTRunSetup run = TTRunOfConfig();
        // Constructing the object is the whole use made of it, so the line must stay although the
        // variable is not read. It has to come after the log is open. A recall starts at
        // TTFirstHour; the clock starts at the current hour and leaves earlier hours out.
        ScanHourlyLog pass(when == LogPassAt::Recall ? TTFirstHour : run.currentHour, false, run);
        (void)pass;
        CloseLogDB();
    };
    // The whole-log lists show the hours as the pass from hour 8 scores them.
    ViewHourlyRescan = [](int firstHour, int flag) {
        TTRunSetup run = TTRunOfConfig();
        // The folder from the configuration is replaced by LogDbFolder, so the pass is given that
        // log's folder.
        run.folder = LogDbFolder;
        ScanHourlyLog pass(firstHour, flag != 0, run);
        (void)pass;
    };
}
