/*
 * Places shared contest controls on a TeskFrame and runs the logged save behind them. The Show
 * functions leave their main controls in the frame's own fields and register the extra labels with
 * it. ShowYLModeBox also sets the global CurCnfgRec and RstMode. SaveZLContact takes the frame's
 * input through the contest's save, and ListOtherContacts hands back a callback for the grid.
 */
#include "contests/zl/ylframe.h"

#include <utility>

#include <wx/checkbox.h>
#include <wx/panel.h>
#include <wx/radiobox.h>
#include <wx/stattext.h>

#include "app/appglobals.h"
#include "app/framesave.h"
#include "app/kit/controls.h"
#include "app/kit/fonts.h"
#include "app/kvtextctrl.h"
#include "app/logging.h"
#include "app/radiofit.h"
#include "app/tesk.h"
#include "config/confg.h"
#include "contests/saveroad.h"
#include "contests/vk/rdc_grid.h"
#include "contests/zl/al_rules.h"
#include "store/appstate.h"
#include "store/arcall.h"
#include "store/globls.h"

void ShowYLNameLabel(TeskFrame* f, const wxString& label)
{
    if (f->nameLabel)
        f->nameLabel->Destroy();
    f->nameLabel = NewFittedLabel(f->mainPanel, label, wxPoint(555, 20), Font11Bold);
    if (f->nameEntry)
        f->nameEntry->SetToolTip(
            "Enter first letter of operator category (Member Nonmember Om or Club) and name.");
    DestroyAndNull(f->seqCheck);
}

void ShowYLModeBox(TeskFrame* f, const wxArrayString& modes, int bandSlot)
{
    f->modeRadio = new wxRadioBox(f->leftPanel, TeskFrame::IdModeRadio, wxString(), wxPoint(110, 370),
                                  wxSize(70, 90), modes, 1, wxRA_SPECIFY_COLS);
    FitRadioBox(f->modeRadio);
    f->modeRadio->SetToolTip("Select mode of operation.");
    // The search ignores case, and a stored mode missing from `modes` falls back to entry 0.
    const int m = f->modeRadio->FindString(CnfgText(CurCnfgRec.curMode), false);
    f->modeRadio->SetSelection(m != wxNOT_FOUND ? m : 0);
    // Read back from the box, so the configuration takes the list's own spelling; the test for "CW
    // " below is exact, trailing blank included.
    const wxString mode = f->modeRadio->GetStringSelection();
    SetCnfgText(CurCnfgRec.curMode, mode);
    SetModeByBand(CurCnfgRec, bandSlot, f->modeRadio->GetSelection());
    // The sent report follows the mode shown, so a save is never refused for it.
    RstMode = mode == "CW " ? 1 : 0;
    if (f->sentEntry)
        f->sentEntry->SetQuietly(DefaultReport(mode));
}

void ShowYLCategoryBox(TeskFrame* f, const wxArrayString& letters, const wxFont* font, const char* legend)
{
    wxWindow* side = f->SideParent();
    const wxPoint at(0, 30);
    f->catgRadio = new wxRadioBox(side, TeskFrame::IdCatgRadio, wxString(), f->SidePlace(at), wxDefaultSize,
                                  letters, 1, wxRA_SPECIFY_ROWS);
    if (font)
        f->catgRadio->SetFont(*font);
    FitRadioBox(f->catgRadio);
    f->catgRadio->SetSelection(0);
    // The frame is given the place before SidePlace converts it, while the box itself was created
    // at the converted one.
    f->AddSideControl(f->catgRadio, at);
    // The first pair spells out its type so that the braces of the second can convert to it.
    for (const auto& [text, y] : {std::pair<const char*, int>{legend, 15}, {"F10x2  F11   F12", 70}}) {
        auto* label = new wxStaticText(side, wxID_ANY, text, f->SidePlace(wxPoint(0, y)));
        label->SetFont(Font10Bold);
        FitLabelToText(label);
        f->AddContestControl(label);
        f->AddSideControl(label, wxPoint(0, y));
    }
}

void ShowYLSerial(TeskFrame* f, int y, const wxString& shortForm, const char* name)
{
    if (f->serialText)
        f->serialText->Destroy();
    f->serialText = new wxStaticText(f->mainPanel, wxID_ANY, YLSerialLabel(SerialNmb), wxPoint(430, y));
    f->serialText->SetFont(Font11Bold);
    auto* catg = NewFittedLabel(f->mainPanel, shortForm, wxPoint(432, y + 15), Font11Bold);
    if (name)
        catg->SetName(name);
    // The serial stays reachable through serialText, but this label has no field of its own, so it
    // is registered here.
    f->AddContestControl(catg);
}

void SaveZLContact(TeskFrame* f, SaveVerdict (*save)(const SaveInput& in))
{
    const SaveInput in = FrameSaveInput(f);
    SaveEnd end;
    end.serialLabel = YLSerialLabel;
    end.sent = SentAfterSave::Report;
    // The report follows the mode read before the save, and `end` is complete before save(in) runs
    // in the call below.
    end.report = DefaultReport(in.entry.mode);
    FinishLoggedSave(f, save(in), end);
}

std::function<void(const RDOther&)> ListOtherContacts(LgngPanel* panel, TeskFrame* f, const wxString& call,
                                                      bool keep, const char* label)
{
    // The empty function returned here throws if called, so a caller must test it first.
    if (keep)
        return {};
    const wxString plain = arCall(TrimRight(call)).GetPlainSign();
    // The plain call is worked out once and copied in, but panel, f and label are held as bare
    // pointers and must outlive the function; panelBottom is read at each call.
    return [panel, f, plain, label](const RDOther& o) {
        panel->DisplOtherContacts(f->panelBottom - 200, o.recent ? 1 : 0, o.band, plain, o.count, label);
    };
}
