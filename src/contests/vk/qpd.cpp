// QRP Day frame members: they read the controls into plain values, call the
// rules (qpd_rules) and the grid computation (qpd_grid), and write the results
// back to the controls. No rule is decided here.
#include "contests/vk/qpd.h"

#include <utility>

#include <wx/dcclient.h>
#include <wx/grid.h>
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
#include "app/select_rules.h"
#include "app/tesk.h"
#include "config/confg.h"
#include "contests/vk/entrydlg.h"
#include "contests/vk/vkframe.h"
#include "contests/vk/qpd_grid.h"
#include "contests/vk/qpd_rules.h"
#include "store/appstate.h"
#include "store/arcall.h"
#include "store/globls.h"
#include "contests/vk/qpha_stats.h"
#include "views/cphgraph_rules.h"
#include "views/viewdlg.h"
#include "store/logdb.h"

namespace {

constexpr int IdBandRadio = 6267;
constexpr int IdModeRadio = 6268;

// The controls are found again by these window names, so creation and lookup must use the same
// constant.
const char* const kScoreName = "QDScoreText";
const char* const kSumTextName = "QDSummaryText";

// Turns the rules' shade into the grid's own; a shade without a case is drawn plain.
GridShade ShadeOf(QDShade s)
{
    switch (s) {
    case QDShade::Cyan: return GridShade::Cyan;
    case QDShade::RedWhite: return GridShade::RedWhite;
    case QDShade::Yellow: return GridShade::Yellow;
    default: return GridShade::Plain;
    }
}

// Fills the right panel's summary, making its controls the first time they are needed and reusing
// them afterwards.
void ShowSummary(TeskFrame* f, LgngPanel* panel, const wxString& band, const QDGridResult& r, int clockHour)
{
    // The measuring font has to be the one the text box uses, or the widths QDSummaryLines works
    // with would not fit what is shown.
    wxClientDC dc(panel);
    dc.SetFont(RightPanelListFont());
    const TextMeasure measure = CachedMeasure(dc);
    // With no such window yet, the lookup gives null and the box is made below.
    wxTextCtrl* text = wxDynamicCast(f->rightPanel->FindWindow(kSumTextName), wxTextCtrl);
    // The label and the header are made together, so testing the label covers both.
    if (!f->sumLabel) {
        f->rightPanel->SetFont(FontDefault);
        f->sumLabel = new wxStaticText(f->rightPanel, wxID_ANY, "Contacts Summary:", wxPoint(15, 40));
        FitLabelToText(f->sumLabel);
        f->sumHeader = new wxStaticText(f->rightPanel, wxID_ANY, "Band       QSO    CW    SSB", wxPoint(25, 60));
        f->sumHeader->SetFont(RightPanelListFont());
        FitLabelToText(f->sumHeader);
    }
    if (!text) {
        text = new wxTextCtrl(f->rightPanel, wxID_ANY, wxString(), wxPoint(10, 80), wxSize(195, 170),
                              wxTE_MULTILINE | wxTE_RICH | wxTE_READONLY, wxDefaultValidator, kSumTextName);
        text->SetFont(RightPanelListFont());
        f->AddContestControl(text);
    }
    text->Clear();
    // DisplQDGrid hides this box while a call is typed, so it has to be shown again here.
    text->Show(true);
    for (const QDSummaryLine& line : QDSummaryLines(band, r, measure)) {
        // The default style applies to text appended after it, so it is set before each line; the
        // current band stands out in blue on green.
        text->SetDefaultStyle(line.current ? wxTextAttr(*wxBLUE, *wxGREEN) : wxTextAttr(*wxBLACK, *wxWHITE));
        text->AppendText(line.text);
    }
    // Back to plain colours, or the hourly scores would take on the style of the last band line.
    text->SetDefaultStyle(wxTextAttr(*wxBLACK, *wxWHITE));
    text->AppendText(QDHourlyScores(r, clockHour));
}

}  // namespace

// ---- Set-up ----------------------------------------------------------------------

void TeskFrame::InitQDControls()
{
    leftPanel->SetFont(FontDefault);
    // Any earlier column goes first, so that running the set-up again does not leave two on the
    // panel.
    DestroyAndNull(bandRadio);
    bandRadio = NewRadioColumn(leftPanel, IdBandRadio, wxPoint(110, 20), wxSize(70, 285),
                               wxArrayString(HFBands3Count, HFBands3));
    bandRadio->SetToolTip("Frequency band for operation.");
    const int band = bandRadio->FindString(CnfgText(CurCnfgRec.curBand), true);
    // A stored band that is not in the list falls back to the first one, and the selection is then
    // written back so that the configuration and the control agree.
    bandRadio->SetSelection(band != wxNOT_FOUND ? band : 0);
    SetCnfgText(CurCnfgRec.curBand, bandRadio->GetStringSelection());

    DestroyAndNull(modeRadio);
    // The modes offered depend on the category, so a mode stored under another category may be
    // missing here; the first one is then taken.
    modeRadio = NewRadioColumn(leftPanel, IdModeRadio, wxPoint(110, 370), wxSize(70, 90),
                               QDModes(CnfgText(CurCnfgRec.catgName)));
    modeRadio->SetToolTip("Mode of operation.");
    const int mode = modeRadio->FindString(CnfgText(CurCnfgRec.curMode), true);
    modeRadio->SetSelection(mode != wxNOT_FOUND ? mode : 0);
    SetCnfgText(CurCnfgRec.curMode, modeRadio->GetStringSelection());
    // Both selections must be settled before this call, which takes their positions in the lists.
    SetModeByBand(CurCnfgRec, bandRadio->GetSelection(), modeRadio->GetSelection());

    if (callEntry) {
        callEntry->TakeFocus();
        lastEntry = callEntry;
    }
}

// ---- Save --------------------------------------------------------------------------

void TeskFrame::SaveQDContact()
{
    // SaveQD decides and stores from plain values read off the frame; FinishLoggedSave then acts
    // on its result in the window.
    FinishLoggedSave(this, SaveQD(FrameSaveInput(this)), VKSaveEnd(SentAfterSave::Blank));
}

// ---- Grid ----------------------------------------------------------------------------

void LgngPanel::DisplQDGrid(int recNo, bool keep)
{
    // Without a main frame there are no controls to read or fill, so nothing is drawn.
    TeskFrame* f = MainFrame;
    if (!f)
        return;
    // Everything the computation needs is gathered here first, so that ComputeQDGrid does not
    // touch the controls.
    QDGridInput in;
    FillFrameGridFields(f, in);
    in.qsoDate = f->qsoDate;
    in.qsoTime = f->qsoTime;
    in.clockHour = CurDTime.hour;
    in.ownCall = CnfgText(CurCnfgRec.ownCall);
    in.keep = keep;
    // The parsed call is tested, not the raw text, so an entry that arCall finds empty counts as
    // no call typed.
    const bool callTyped = !arCall(in.call).IsEmpty();
    in.orderByCall = FollowOrderBox(f, callTyped);
    const wxString typedPlain = arCall(in.call).GetPlainSign();
    // The callback draws the contacts found for another band while the computation runs, which
    // keeps window code out of qpd_grid.
    QDGridResult r = ComputeQDGrid(in, [&](const QDOther& o) {
        DisplOtherContacts(f->panelBottom - 200, 0, o.band, typedPlain, o.count, "LgngPanel::DisplQDGrid");
    });

    // The rows are moved out of the result here, so code added below must not count on r.shown.
    DrawLoggedRows<QDCell>(this, std::move(r.shown), QDCellOf, QDCellText, [](auto s) { return ShadeOf(s); }, recNo,
                          in.orderByCall);

    if (!f->othersText)
        f->ShowRightPanelBoxes(in.band);

    // With no call typed the summary and score are refreshed. A typed call hides the summary and
    // shows the country instead, unless `keep` is set, when both are left as they are.
    if (!r.callTyped) {
        ShowSummary(f, this, in.band, r, in.clockHour);
        ShowLeftScore(f, kScoreName, QDScoreText(r.hourCount, r.hourPointsNow), wxPoint(10, 250));
    } else if (!keep) {
        if (wxWindow* text = f->rightPanel->FindWindow(kSumTextName))
            text->Show(false);
        ShowCountryOf(f, in.call);
    }
    // The message needs its label, which may not exist; the colour below is set either way.
    if (!r.message.empty() && f->errText)
        f->ShowEntryMessage(f->errText, r.message);
    f->SetEntryColour(r.entryCode);
    // Codes from 5 up also ring the bell: 4 only colours the entry, 5 does both.
    if (r.entryCode >= 5)
        RingBell();
}

// ---- The module's slot ------------------------------------------------------------------

void InstallQDModule()
{
    // Fills the contest's slot with functions that capture nothing and forward to the members
    // above, so they work on whichever frame or panel they are given.
    ContestModule& m = ModuleSlot(ContestCode::QP);
    m.initControls = [](TeskFrame* f) { f->InitQDControls(); };
    m.saveContact = [](TeskFrame* f) { f->SaveQDContact(); };
    m.displGrid = [](LgngPanel* p, int recNo, bool keep) { p->DisplQDGrid(recNo, keep); };
    m.collectStats = [](const wxString& folder, const wxString& band, CPHData& d) {
        // The hourly counts are collected from the given folder and band, then turned into the
        // form the graph data takes.
        FillCPH(CollectQDHourly(folder, band), d);
    };
    m.runEntryFileDialog = [](ViewDialog* view) {
        QPPrintDialog dialog(view);
        // DoQPPrint prepares the dialog and so comes before ShowModal, which returns only when the
        // dialog is closed; the dialog lives on the stack until then.
        dialog.DoQPPrint();
        return dialog.ShowModal();
    };
}
