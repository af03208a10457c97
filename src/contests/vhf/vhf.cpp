// Frame pieces of the Ross Hull and VHF-UHF Field Day modules.
#include "contests/vhf/vhf.h"

#include <wx/choice.h>
#include <wx/panel.h>
#include <wx/radiobox.h>
#include <wx/stattext.h>

#include "app/appglobals.h"
#include "app/framesave.h"
#include "app/kit/controls.h"
#include "app/kit/fonts.h"
#include "app/kvtextctrl.h"
#include "app/radiofit.h"
#include "app/tesk.h"
#include "config/confg.h"
#include "contests/dx/cx_rules.h"
#include "contests/saveroad.h"
#include "store/appstate.h"
#include "store/contact.h"
#include "store/globls.h"
#include "store/msgsink.h"

// Replaces the frame's band and mode boxes and brings the configuration record, RstMode, the sent
// report and the serial label in line with what the boxes show. It can run again on the same
// frame, since the old controls are destroyed first.
void BuildVHFBoxes(TeskFrame* f, int modeY, const wxString& defaultMode)
{
    if (f->nameLabel)
        f->nameLabel->Destroy();
    f->nameLabel = NewFittedLabel(f->mainPanel, "M'Loc Cmnt:", wxPoint(555, 20), Font11Bold);

    f->leftPanel->SetFont(FontDefault);
    DestroyAndNull(f->bandRadio);
    DestroyAndNull(f->modeRadio);
    f->bandRadio = NewRadioColumn(f->leftPanel, TeskFrame::IdBandRadio, wxPoint(110, 20), wxSize(70, 300),
                                  wxArrayString(VHFBands15Count, VHFBands15));
    f->bandRadio->SetToolTip("Select frequency band for operation.");
    // Bands are compared by row, so a stored "=>1mm " finds its item.
    const int row = VHFBandRow(CnfgText(CurCnfgRec.curBand));
    f->bandRadio->SetSelection(row >= 0 ? row : 0);
    // Written back from the box, so an unknown band, which falls to the first item, does not stay
    // in the configuration.
    SetCnfgText(CurCnfgRec.curBand, f->bandRadio->GetStringSelection());

    const wxString modes[] = {"CW ", "SSB", "AM ", "FM ", "DIG"};
    f->modeRadio = NewRadioColumn(f->leftPanel, TeskFrame::IdModeRadio, wxPoint(110, modeY), wxSize(70, 110),
                                  wxArrayString(5, modes));
    f->modeRadio->SetToolTip("Select mode of operation.");
    // The match is case-sensitive and the items are three characters wide, so defaultMode needs
    // its trailing blank, as in "CW ".
    int mode = f->modeRadio->FindString(CnfgText(CurCnfgRec.curMode), true);
    if (mode == wxNOT_FOUND)
        mode = f->modeRadio->FindString(defaultMode, true);
    f->modeRadio->SetSelection(mode);
    const wxString modeText = f->modeRadio->GetStringSelection();
    SetCnfgText(CurCnfgRec.curMode, modeText);
    SetModeByBand(CurCnfgRec, f->bandRadio->GetSelection(), mode);

    // VHFSaveEnd reads this flag later to choose between "599" and "59".
    RstMode = modeText.Contains("CW") || modeText == "DIG" ? 1 : 0;
    if (f->sentEntry)
        f->sentEntry->SetQuietly(DefaultReport(modeText));
    if (f->serialText)
        f->serialText->SetLabel(SerialDisplayText(SerialNmb));
}

// Places the activated-locator label and list with the list at y and the label 20 above it,
// replacing those of an earlier call.
void BuildVHFLoctrChoice(TeskFrame* f, int y, bool firstOnly)
{
    ActvLabel = CnfgText(CurCnfgRec.ownCall) + " Activated Lctr:";
    DestroyAndNull(ActvText);
    ActvText = new wxStaticText(f->rightPanel, wxID_ANY, ActvLabel, wxPoint(15, y - 20));
    ActvText->SetFont(Font11Bold);
    FitLabelToText(ActvText);

    const VHFLoctrChoice c = VHFActivatedChoice(DbPath, CnfgText(CurCnfgRec.homeLoctr), firstOnly);
    DestroyAndNull(ActvChoice);
    ActvChoice = new wxChoice(f->rightPanel, TeskFrame::IdMdnhdChoice, wxPoint(15, y), wxSize(150, 40), c.items);
    if (c.selection >= 0)
        ActvChoice->SetSelection(c.selection);
    // The locator that VHFActivatedChoice settled on replaces the configured one, so the record
    // and the list agree.
    SetCnfgText(CurCnfgRec.homeLoctr, c.homeLoctr, 11);
    ActvChoice->SetToolTip("Select activated locator.");
    ActvChoice->SetFont(Font11Bold);
    // "None" is no locator to pick: the configured one stays in force.
    if (firstOnly || !c.readable)
        ActvChoice->Enable(false);
}

// What the entry line shows after a save: the next serial as text and a report that follows
// RstMode, so BuildVHFBoxes should have set the mode before.
SaveEnd VHFSaveEnd()
{
    SaveEnd end;
    end.serialLabel = SerialDisplayText;
    end.sent = SentAfterSave::Report;
    end.report = RstMode ? "599" : "59";
    return end;
}
