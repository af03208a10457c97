// VK Shires frame members: they read the controls into plain values, call
// the rules (vs_rules), the grid computation (vs_grid) and the collector
// (vs_stats), and write the results back to the controls. No rule is decided
// here.
#include "contests/vk/vs.h"

#include <memory>
#include <string>
#include <utility>

#include <wx/button.h>
#include <wx/checkbox.h>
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
#include "app/kit/msgbox.h"
#include "app/kit/textwidth.h"
#include "app/kvtextctrl.h"
#include "app/lgnggrid.h"
#include "app/logging.h"
#include "app/radiofit.h"
#include "app/tesk.h"
#include "config/confg.h"
#include "config/pickers.h"
#include "config/stationsetup.h"
#include "contests/vk/shiresfile.h"
#include "contests/vk/vkframe.h"
#include "contests/vk/vs_grid.h"
#include "contests/vk/vs_rules.h"
#include "contests/vk/vs_stats.h"
#include "store/appstate.h"
#include "store/arcall.h"
#include "store/globls.h"
#include "views/cphgraph_rules.h"

namespace {

constexpr int IdBandRadio = 6267;
constexpr int IdModeRadio = 6268;
constexpr int IdShires = 6265;
// These window names are how a later refresh finds the control it made before, so each must stay
// distinct among the children of its panel.
const char* const kSumTextName = "VSSummaryText";
const char* const kNwTextName = "VSNetworkText";
const char* const kQsoName = "VSQsoText";
const char* const kMarksName = "VSMarksText";
const char* const kScoreName = "VSScoreText";

// The shires read from "shires.txt", kept for the life of the process.
ActivatedShireList& ShireList()
{
    static ActivatedShireList list;
    return list;
}

// A warning beep of the grid sounds once per typed call.
bool BeepArmed = true;

// The contest's shades map one to one; anything without a case is drawn plain. DrawLoggedRows gets
// this function to colour the rows.
GridShade ShadeOf(VSShade s)
{
    switch (s) {
    case VSShade::Cyan: return GridShade::Cyan;
    case VSShade::RedWhite: return GridShade::RedWhite;
    case VSShade::Yellow: return GridShade::Yellow;
    default: return GridShade::Plain;
    }
}

// Hides without destroying, so the box can be found by name and shown again. A window not made yet
// is skipped.
void HideWindow(wxWindow* parent, const char* name)
{
    if (wxWindow* w = parent->FindWindow(name))
        w->Show(false);
}

void SetLabelText(wxStaticText* label, const wxString& text, const wxPoint& pos)
{
    // An unchanged text is not set again, but the label is still moved and fitted, since the two
    // boxes place their headings differently.
    if (label->GetLabel() != text)
        label->SetLabel(text);
    label->Move(pos);
    FitLabelToText(label);
}

// The network box in the summary box's places.
void ShowNetworkBox(TeskFrame* f)
{
    // The summary text and the network text cover the same area, so one is hidden before the other
    // is shown.
    HideWindow(f->rightPanel, kSumTextName);
    // Both boxes share sumLabel and sumHeader. The blank label set here is also what tells
    // ShowSummary that the headings are not its own.
    if (!f->sumLabel) {
        f->rightPanel->SetFont(FontDefault);
        f->sumLabel = new wxStaticText(f->rightPanel, wxID_ANY, "      ", wxPoint(20, 40));
        f->sumHeader = new wxStaticText(f->rightPanel, wxID_ANY, "N/w Group Status", wxPoint(30, 55));
    } else {
        SetLabelText(f->sumLabel, "      ", wxPoint(20, 40));
        SetLabelText(f->sumHeader, "N/w Group Status", wxPoint(30, 55));
    }
    auto* text = wxDynamicCast(f->rightPanel->FindWindow(kNwTextName), wxTextCtrl);
    if (!text) {
        text = new wxTextCtrl(f->rightPanel, wxID_ANY, wxString(), wxPoint(15, 75), wxSize(195, 140),
                              wxTE_MULTILINE | wxTE_RICH | wxTE_READONLY, wxDefaultValidator, kNwTextName);
        text->SetFont(Font8Fixed);
        // Registered as a contest control so that the next set-up removes it; until then refreshes
        // find it by name and refill it.
        f->AddContestControl(text);
    }
    text->Clear();
    text->Show(true);
    text->AppendText(VSNetworkText(NetStatusList));
    if (!f->snpCheck) {
        // The doubled ampersand shows as one; a single one would mark a keyboard shortcut.
        f->snpCheck = new wxCheckBox(f->rightPanel, TeskFrame::IdSnpCheck, "S&&P", wxPoint(60, 220));
        f->snpCheck->SetFont(Font10Bold);
        f->snpCheck->SetToolTip("Check when operating in 'search and pounce' mode.");
        f->snpCheck->SetValue(CurCnfgRec.snpMode != 0);
    }
}

void ShowSummary(TeskFrame* f, LgngPanel* panel, const wxString& band, const VSGridResult& r, bool ownInVK)
{
    HideWindow(f->rightPanel, kNwTextName);
    const wxString header = VSSummaryHeader(ownInVK);
    if (f->sumLabel && f->sumLabel->GetLabel() != "Contacts Summary:") {
        // The network box's labels stood here: made again for the summary.
        DestroyAndNull(f->sumLabel);
        DestroyAndNull(f->sumHeader);
    }
    wxTextCtrl* text =
        SummaryBox(f, wxPoint(15, 40), header, wxPoint(25, 60), wxPoint(15, 80), wxSize(195, 150), kSumTextName,
                   false);
    // The heading differs with ownInVK (an entrant in VK also gets the zones column), so a kept
    // heading may have to change.
    if (f->sumHeader && f->sumHeader->GetLabel() != header)
        SetLabelText(f->sumHeader, header, wxPoint(25, 60));
    // The columns are padded by measured text width, so the measuring font has to be the one the
    // list is shown in, not the logging panel's own.
    wxClientDC dc(panel);
    dc.SetFont(RightPanelListFont());
    const TextMeasure measure = CachedMeasure(dc);
    ShowSummaryLines(text, SummaryLinesOf(VSSummaryLines(band, r.counts, ownInVK, measure)));
    text->SetDefaultStyle(wxTextAttr(*wxBLACK, *wxWHITE));
    // Brings the first band's line back into view after the text was refilled.
    text->ShowPosition(0);
}

void OnShireButton(wxCommandEvent&)
{
    TeskFrame* f = MainFrame;
    if (!f)
        return;
    wxString name = ContestNames[IndexOf(ContestCode::VS)];
    // The picker is reached through a pointer that may be unset; the button then acts as if the
    // choice was cancelled.
    const int r = RunShirePicker ? RunShirePicker(f, DbPath, 128, wxString(), FieldValue(f->callEntry), name)
                                 : RetCancel;
    if (r == RetReopen) {
        wxString picked;
        // Two characters or fewer are not taken as a code, and the field stays as typed. Otherwise
        // the last comma goes, so "AB1," is entered as "AB1".
        if (ReadPickedShires(DbPath, &picked) && picked.length() > 2 && f->rcvdEntry) {
            picked.RemoveLast();   // the picker ends each code with ","
            f->rcvdEntry->SetQuietly(picked, long(picked.length()));
            // Makes the received field the one that gets the focus below. After a cancel, the
            // focus goes back to the field used before.
            f->lastEntry = f->rcvdEntry;
            f->ShowEntryMessage(f->errText, wxString());
            f->ReInitGrid(false, true, "TeskFrame::OnButtonShires");
        }
    }
    if (f->lastEntry)
        f->lastEntry->TakeFocus();
}

// The shire-picker button of a VK call being typed; removed otherwise.
void ShowPickerButton(TeskFrame* f, bool show)
{
    auto* button = wxDynamicCast(f->rightPanel->FindWindow(IdShires), wxButton);
    if (!show) {
        if (button)
            button->Destroy();
        return;
    }
    // Refreshes run while the call is being typed, so an existing button is kept instead of
    // stacking another on it.
    if (button)
        return;
    button = new wxButton(f->rightPanel, IdShires, "SelectShire", wxPoint(60, 200), wxSize(100, -1));
    button->SetFont(Font11Bold);
    // Handled here: the frame's own handler of this id only returns the focus.
    button->Bind(wxEVT_BUTTON, OnShireButton);
}

// The activated-shire choice of an Australian entrant, from "shires.txt"
// (h: the frame's client height). A home station sends the first code and
// gets no choice.
void CreateVSShireChoice(TeskFrame* f, int h)
{
    const ShiresFileRead read = ShireList().Load(DbPath);
    // An unreadable file is only reported; set-up goes on with what the list holds.
    if (read.outcome == ShiresFileRead::Unreadable)
        ShowMessage(read.error, "Tesk Contest Log Config Error!", wxOK);
    wxString actv = CnfgText(CurCnfgRec.actvShire);
    if (CurCnfgRec.stnLocn == 0) {
        // Without a file read the configured shire stays.
        if (ShireList().Count() > 0)
            SetCnfgText(CurCnfgRec.actvShire, TrimRight(ShireList().Entry(0)));
        return;
    }
    ActvLabel = "Activated Shire:";
    DestroyAndNull(ActvText);
    f->rightPanel->SetFont(Font11Bold);
    ActvText = new wxStaticText(f->rightPanel, wxID_ANY, ActvLabel, wxPoint(15, h - 155));
    ActvText->SetFont(Font11Bold);
    DestroyAndNull(ActvChoice);
    wxArrayString items;
    for (const wxString& code : ShireList().Offered())
        items.Add(code);
    ActvChoice = new wxChoice(f->rightPanel, TeskFrame::IdShireChoice, wxPoint(25, h - 130), wxSize(100, 40), items);
    const int at = ShireList().Select(actv);
    // A configured shire that is not among the offered codes leaves the choice with nothing
    // selected.
    if (at >= 0)
        ActvChoice->SetSelection(at);
    SetCnfgText(CurCnfgRec.actvShire, actv);
    ActvChoice->SetToolTip("Select activated shire.");
    ActvChoice->SetFont(Font11Bold);
    f->rightPanel->SetFont(FontDefault);
}

}  // namespace

// ---- Set-up ----------------------------------------------------------------------

void TeskFrame::InitVSControls()
{
    leftPanel->SetFont(FontDefault);
    DestroyAndNull(bandRadio);
    bandRadio = NewRadioColumn(leftPanel, IdBandRadio, wxPoint(110, 20), wxSize(70, 205),
                               wxArrayString(HFBands5Count, HFBands5));
    bandRadio->SetToolTip("Select frequency band for operation.");
    const int band = bandRadio->FindString(CnfgText(CurCnfgRec.curBand), true);
    // A stored band that is not in the list falls back to the first one, and the configuration is
    // then written from the radio box so that both agree.
    bandRadio->SetSelection(band != wxNOT_FOUND ? band : 0);
    SetCnfgText(CurCnfgRec.curBand, bandRadio->GetStringSelection());

    // DisplVSGrid looks this box up by its id. Without it, the right panel shows the summary and
    // never the network status.
    if (CurCnfgRec.multiOp && NetMailslot != -1) {
        auto* nw = new wxCheckBox(rightPanel, IdCheck2, "N/w Stat", wxPoint(20, 25));
        nw->SetToolTip("Check to display network status.");
        nw->SetValue(CurCnfgRec.nwStatDispl != 0);
        AddContestControl(nw);
    }

    // "CW " is padded to three characters, the width at which the grid compares modes.
    const wxString modes[] = {"CW ", "SSB"};
    DestroyAndNull(modeRadio);
    modeRadio = NewRadioColumn(leftPanel, IdModeRadio, wxPoint(110, 370), wxSize(70, 110), wxArrayString(2, modes));
    modeRadio->SetToolTip("Select mode of operation.");
    const int mode = modeRadio->FindString(CnfgText(CurCnfgRec.curMode), true);
    modeRadio->SetSelection(mode != wxNOT_FOUND ? mode : 0);
    const wxString modeText = modeRadio->GetStringSelection();
    SetCnfgText(CurCnfgRec.curMode, modeText);
    // Needs both selections, so it comes after the band and the mode radio boxes are made.
    SetModeByBand(CurCnfgRec, bandRadio->GetSelection(), modeRadio->GetSelection());
    // Set before the sent field is filled, which takes its report from it: "599" for CW, "59" for
    // SSB.
    RstMode = modeText.Contains("CW") ? 1 : 0;
    if (sentEntry)
        sentEntry->SetQuietly(RstMode ? "599" : "59");

    if (nameLabel)
        nameLabel->Destroy();
    nameLabel = NewFittedLabel(mainPanel, "Comnt:", wxPoint(555, 20), Font11Bold);

    DestroyAndNull(serialText);
    wxString sent;
    if (CurCnfgRec.ownInVK) {
        // Must run before the shire is read on the next line, because for a home station it may
        // replace the configured shire with the file's first code.
        CreateVSShireChoice(this, GetClientSize().y);
        sent = CnfgText(CurCnfgRec.actvShire);
    } else {
        // The zone is padded to two digits and spaced out: 7 becomes "07" and then "0 7", 30
        // becomes "3 0".
        const wxString zone = wxString::Format("%.02d", CurCnfgRec.exchNmb);
        for (size_t i = 0; i < zone.length(); ++i)
            sent << (i ? " " : "") << zone[i];
    }
    serialText = NewFittedLabel(mainPanel, sent, wxPoint(430, 43), Font11Bold);

    // Shire codes hold letters.
    if (rcvdEntry)
        rcvdEntry->digitsOnly = 0;
    leftPanel->SetFont(FontDefault);
}

// ---- Save --------------------------------------------------------------------------

void TeskFrame::SaveVSContact()
{
    // What is sent is a shire or a zone, not a running serial, so the end of the save is a default
    // one without VKSaveEnd's serial text.
    FinishLoggedSave(this, SaveVS(FrameSaveInput(this)), SaveEnd());
}

// ---- Grid ----------------------------------------------------------------------------

void LgngPanel::DisplVSGrid(int recNo, bool keep)
{
    TeskFrame* f = MainFrame;
    if (!f)
        return;
    VSGridInput in;
    in.folder = DbPath;
    in.band = RadioLabel(f->bandRadio);
    in.mode = RadioLabel(f->modeRadio);
    in.call = FieldValue(f->callEntry);
    in.rcvd = FieldValue(f->rcvdEntry);
    in.setup = StationSetupOfConfig();
    in.keep = keep;
    // Worked out here as well as in ComputeVSGrid, because the order has to be settled before the
    // computation starts.
    const bool callTyped = !arCall(TrimRight(in.call)).IsEmpty();
    if (f->orderRadio) {
        // Rows of a typed call come in base-call order, so the order choice is disabled and read
        // as "not by call" until the call is cleared.
        f->orderRadio->Enable(!callTyped);
        in.orderByCall = !callTyped && f->orderRadio->GetSelection() == 0;
    }
    const wxString typedPlain = arCall(TrimRight(in.call)).GetPlainSign();
    // The callback runs during the computation, once per contact of the typed station on any band,
    // and not at all with `keep`. The box of other contacts is therefore settled before the right
    // panel is laid out below.
    VSGridResult r = ComputeVSGrid(in, [&](const VSOther& o) {
        DisplOtherContacts(f->panelBottom - 200, 0, o.band, typedPlain, o.count, "LgngPanel::DisplVSGrid");
    });

    // The cells' texts are made as the grid draws them; a text's width is
    // known by the fields it is made of.
    DrawLoggedRows<VSCell>(this, std::move(r.shown), VSCellOf, VSCellText, ShadeOf, recNo, in.orderByCall,
                           "Call               Time     Sent    Rcvd");

    // The entry fields.
    const wxColour modeColour = in.mode == "SSB" ? *wxWHITE : *wxCYAN;
    // Clearing the call arms the warning beep again for the next one.
    if (!r.callTyped)
        BeepArmed = true;
    // A repeat colours the entry as a whole. Otherwise the mode's colours go on first and yellow
    // over them; the other way round the marks would be lost.
    if (r.repeat) {
        f->SetEntryColour(5);
    } else {
        f->ApplyEntryColours(*wxBLACK, modeColour);
        if (r.callYellow && f->callEntry)
            f->callEntry->SetBackgroundColour(wxColour("YELLOW"));
        if (r.rcvdYellow && f->rcvdEntry)
            f->rcvdEntry->SetBackgroundColour(wxColour("YELLOW"));
    }
    // Clearing comes before the new texts are shown. A repeat brings no texts of its own, so both
    // messages end up blank.
    if (r.clearTexts) {
        f->ShowEntryMessage(f->errText, wxString());
        f->ShowEntryMessage(f->warnText, wxString());
    }
    if (!r.warnText.empty())
        f->ShowEntryMessage(f->warnText, r.warnText);
    if (!r.errText.empty())
        f->ShowEntryMessage(f->errText, r.errText);
    // This beep sounds once until the call is cleared, while the counted beeps below sound on
    // every refresh that asks for them.
    if (r.warnBeep && BeepArmed) {
        RingBell();
        BeepArmed = false;
    }
    for (int i = 0; i < r.beeps; ++i)
        RingBell();
    for (kvTextCtrl* c : {f->callEntry, f->rcvdEntry})
        if (c)
            c->Refresh();

    // Right-panel boxes, unless the other-contacts box took their place.
    if (!f->othersText)
        f->ShowRightPanelBoxes(in.band);

    auto* nw = wxDynamicCast(f->rightPanel->FindWindow(TeskFrame::IdCheck2), wxCheckBox);
    if (NetMailslot != -1 && nw && nw->IsChecked()) {
        ShowNetworkBox(f);
    } else {
        // The band counts are filled only when the whole log is walked with no call typed; with a
        // call they are zero. So the summary is then hidden, or with `keep` left as it stands, but
        // not refilled.
        if (!r.callTyped)
            ShowSummary(f, this, in.band, r, in.setup.ownInVK);
        else if (!keep)
            HideWindow(f->rightPanel, kSumTextName);
    }
    // The button at height 200 would lie over the network text, which reaches from 75 to 215, so
    // it is not shown with that box.
    ShowPickerButton(f, r.showPicker && !(NetMailslot != -1 && nw && nw->IsChecked()));
    if (r.callTyped && !keep)
        ShowCountryOf(f, in.call);

    // Totals too exist only without a typed call; the old scores stay up while one is typed. The
    // score is marks times points: 10 shires and 2 zones with 50 points give 12 * 50 = 600.
    if (!r.callTyped) {
        ShowLeftScore(f, kQsoName, VSQsoText(r.contacts), wxPoint(10, 250));
        ShowLeftScore(f, kMarksName, VSMarksText(r.shireMarks, r.zoneMarks, in.setup.ownInVK), wxPoint(10, 290));
        ShowLeftScore(f, kScoreName, VSScoreText(r.shireMarks, r.zoneMarks, r.points), wxPoint(10, 330));
    }
    // Making and showing controls above may move the focus, so typing is returned to the field
    // last used.
    if (f->lastEntry)
        f->lastEntry->TakeFocus();
}

// ---- The module's slot ------------------------------------------------------------------

void InstallVSModule()
{
    // The slot's functions hold no state of their own: each works on the frame, panel or data its
    // caller passes in.
    ContestModule& m = ModuleSlot(ContestCode::VS);
    m.initControls = [](TeskFrame* f) { f->InitVSControls(); };
    m.saveContact = [](TeskFrame* f) { f->SaveVSContact(); };
    m.displGrid = [](LgngPanel* p, int recNo, bool keep) { p->DisplVSGrid(recNo, keep); };
    m.collectStats = [](const wxString& folder, const wxString& band, CPHData& d) {
        FillCPH(CollectVSHourly(folder, band), d);
    };
}
