// Harry Angel Sprint frame members: they read the controls into plain values,
// call the rules (hag_rules) and the grid computation (hag_grid), and write
// the results back. No rule is decided here.
#include "contests/vk/hag.h"

#include <utility>

#include <wx/panel.h>
#include <wx/radiobox.h>
#include <wx/stattext.h>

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
#include "contests/vk/hag_grid.h"
#include "contests/vk/hag_rules.h"
#include "contests/vk/entrydlg.h"
#include "contests/vk/vkframe.h"
#include "store/appstate.h"
#include "store/arcall.h"
#include "store/globls.h"
#include "contests/vk/qpha_stats.h"
#include "views/cphgraph_rules.h"
#include "views/viewdlg.h"

namespace {

constexpr int IdModeRadio = 6268;
const char* const kScoreName = "HAScoreText";

GridShade ShadeOf(HAShade s)
{
    switch (s) {
    case HAShade::Cyan: return GridShade::Cyan;
    case HAShade::RedWhite: return GridShade::RedWhite;
    case HAShade::Yellow: return GridShade::Yellow;
    default: return GridShade::Plain;
    }
}

}  // namespace

// Rebuilds the band and mode radios for the configured category, then writes the selections back,
// so that curBand and curMode agree with what is shown. The band starts at the first entry
// whatever was stored.
void TeskFrame::InitHAControls()
{
    leftPanel->SetFont(FontDefault);
    DestroyAndNull(bandRadio);
    bandRadio = NewRadioColumn(leftPanel, wxID_ANY, wxPoint(110, 20), wxSize(70, 205),
                               wxArrayString(Band80mCount, Band80m));
    bandRadio->SetToolTip("Band for operation.");
    bandRadio->SetSelection(0);
    SetCnfgText(CurCnfgRec.curBand, bandRadio->GetStringSelection());

    const wxString catg = CnfgText(CurCnfgRec.catgName);
    RstMode = HARstMode(catg, CnfgText(CurCnfgRec.curMode));
    DestroyAndNull(modeRadio);
    modeRadio = NewRadioColumn(leftPanel, IdModeRadio, wxPoint(110, 370), wxSize(70, 90), HAModeChoices(catg));
    modeRadio->SetToolTip("Select mode of operation.");
    // A stored mode the category does not offer falls back to the first choice. With category
    // Phone and curMode "CW " the list is just "SSB", so the search fails, entry 0 is selected and
    // curMode becomes "SSB".
    const int mode = modeRadio->FindString(CnfgText(CurCnfgRec.curMode), true);
    modeRadio->SetSelection(mode != wxNOT_FOUND ? mode : 0);
    SetCnfgText(CurCnfgRec.curMode, modeRadio->GetStringSelection());
    SetModeByBand(CurCnfgRec, 0, modeRadio->GetSelection());
    if (sentEntry)
        sentEntry->SetQuietly(RstMode ? "599" : "59");
}

void TeskFrame::SaveHAContact()
{
    FinishLoggedSave(this, SaveHA(FrameSaveInput(this)), VKSaveEnd(SentAfterSave::Kept));
}

// Gathers the frame's state into HAGridInput, lets ComputeHAGrid read the log, then draws the rows
// and sets the entry colour. With a call typed, the rows are those of matching stations on the
// band.
void LgngPanel::DisplHAGrid(int recNo, bool keep)
{
    TeskFrame* f = MainFrame;
    if (!f)
        return;
    HAGridInput in;
    FillFrameGridFields(f, in);
    in.qsoDate = f->qsoDate;
    in.qsoTime = f->qsoTime;
    in.ownCall = CnfgText(CurCnfgRec.ownCall);
    in.keep = keep;
    const bool callTyped = !arCall(in.call).IsEmpty();
    in.orderByCall = FollowOrderBox(f, callTyped);
    const wxString typedPlain = arCall(in.call).GetPlainSign();
    // The callback runs during the computation, and not at all without a typed call or when keep
    // is set.
    HAGridResult r = ComputeHAGrid(in, [&](const HAOther& o) {
        DisplOtherContacts(f->panelBottom - 200, 0, o.band, typedPlain, o.count, "LgngPanel::DisplHAGrid");
    });

    // r.shown is moved away here; what follows uses other members of r.
    DrawLoggedRows<HACell>(this, std::move(r.shown), HACellOf, HACellText, [](auto s) { return ShadeOf(s); }, recNo,
                          in.orderByCall, kCellGridHeader, HARowPairWidth);

    if (!f->othersText)
        f->ShowRightPanelBoxes(in.band);
    f->SetEntryColour(r.entryCode);
    // Code 5 is a repeat and 6 a warning; 1 and 2 merely tell CW from other modes and stay silent.
    if (r.entryCode >= 5)
        RingBell();
    // ComputeHAGrid leaves both counts at 0 when a call is typed, so drawing then would replace
    // the score with zeros.
    if (!r.callTyped)
        ShowLeftScore(f, kScoreName, HAScoreText(r.contacts, r.points), wxPoint(10, 270));
}

// The slot is held by reference, so the assignments change it in place; the lambdas capture
// nothing and get the frame, panel or view as an argument.
void InstallHAModule()
{
    ContestModule& m = ModuleSlot(ContestCode::HA);
    m.initControls = [](TeskFrame* f) { f->InitHAControls(); };
    m.saveContact = [](TeskFrame* f) { f->SaveHAContact(); };
    m.displGrid = [](LgngPanel* p, int recNo, bool keep) { p->DisplHAGrid(recNo, keep); };
    m.collectStats = [](const wxString& folder, const wxString& band, CPHData& d) {
        FillCPH(CollectHAHourly(folder, band), d);
    };
    m.runEntryFileDialog = [](ViewDialog* view) {
        HAPrintDialog dialog(view);
        dialog.DoHAPrint();
        return dialog.ShowModal();
    };
}
