// The configuration dialog's rig, transverter and antenna controls: the rig
// button that starts and stops rig control, the "Settings" and "ClrEntrFlds"
// check boxes, the "Transverters" button and the "H/V" antenna button.
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/textctrl.h>
#include <wx/utils.h>

#include "config/apsco_dialog.h"
#include "app/kit/fonts.h"
#include "config/cfgstore.h"
#include "config/confg_dialog.h"
#include "config/rigcontrol.h"
#include "config/rigstart_rules.h"
#include "config/trnvt_dialog.h"
#include "store/appstate.h"
#include "store/arcall.h"
#include "store/globls.h"
#include "store/msgsink.h"

namespace {

enum { IdClrEntrFlds = 6072, IdRigButton = 6086, IdAntenna = 6092, IdTrnvt = 6094 };

const char* const kStartLabel = "Start Omni-Rig";
const char* const kStopLabel = "Stop Omni-Rig";
const char* const kClubCall = "QQ1QQ";

}  // namespace

void CnfgDialog::BuildRigControls()
{
    // No rig control while contacts are entered after the contest.
    if (ManualDTime) {
        StopRigControl();
        return;
    }
    // At the upper right, beside the title: the middle of the dialog is the
    // contests' own (a locator's label and field, network options).
    rigButton_ = new wxButton(this, IdRigButton, OmniRig ? kStopLabel : kStartLabel,
                              wxPoint(445, 8), wxSize(110, 28));
    rigButton_->SetToolTip("Press to start or stop rig control.");
    trnvtButton_ = new wxButton(this, IdTrnvt, "Transverters", wxPoint(560, 8), wxSize(100, 28));
    trnvtButton_->SetToolTip("Press to set up transverters.");
    rigSettingsCheck_ = new wxCheckBox(this, wxID_ANY, "Settings", wxPoint(445, 42));
    rigSettingsCheck_->SetToolTip("Tick to set the rigs up when rig control starts.");
    rigSettingsCheck_->Enable(!OmniRig);
    clrEntrCheck_ = new wxCheckBox(this, IdClrEntrFlds, "ClrEntrFlds", wxPoint(530, 42));
    clrEntrCheck_->SetFont(Font11Normal);
    clrEntrCheck_->SetValue(rec_->clrEntrFlds != 0);
    clrEntrCheck_->SetToolTip("Tick to clear the entry fields when the rig moves away.");
}

void CnfgDialog::ShowRigState(bool on)
{
    if (rigButton_)
        rigButton_->SetLabel(on ? kStopLabel : kStartLabel);
    if (rigSettingsCheck_)
        rigSettingsCheck_->Enable(!on);
}

// The rig-settings dialog; saved settings take effect at once, the server
// being made again from them. False when it cannot be made (rig control is
// then off and the failure has been shown).
bool CnfgDialog::RunRigSettings()
{
    if (!RunRigSettingsDialog || !RunRigSettingsDialog(this))
        return true;
    OmniRig.reset();
    OmniRig = MakeRigServer();
    if (OmniRig)
        return true;
    StopRigControl();
    ShowRigState(false);
    ShowMessage("Failed to start OmniRig!!", "Start Failure.", wxOK | wxICON_ERROR);
    return false;
}

bool CnfgDialog::AnyRigUsable(bool testHost)
{
    return WaitForUsableRig(*OmniRig, testHost, RigOnlineWaitMs());
}

// The operator's start and stop. A start waits here for a rig, and asks in
// boxes over the dialog, where the operator pressed the button; the restart
// after a contest change asks nothing (TeskFrame::OnRigRestart).
void CnfgDialog::OnOmniRig(wxCommandEvent&)
{
    CurCnfgRec.digMode = 0;
    if (OmniRig) {
        StopRigControl();
        ShowRigState(false);
        return;
    }

    wxBusyCursor busy;
    OmniRig = MakeRigServer();
    if (!OmniRig) {
        ShowMessage("Failed to start OmniRig!!", "Start Failure.", wxOK | wxICON_ERROR);
        return;
    }
    if (rigSettingsCheck_ && rigSettingsCheck_->IsChecked() && !RunRigSettings())
        return;
    ShowRigState(true);

    const bool testHost = RigTestHost();
    wxWindow* parent = IsShown() ? static_cast<wxWindow*>(this) : GetParent();
    while (!AnyRigUsable(testHost)) {
        // Neither rig can be used: the settings first, then the question.
        if (!RunRigSettings())
            return;
        if (AnyRigUsable(testHost))
            return;
        const wxString text = NoRigText(testHost, wxString::FromUTF8(OmniRig->Rig1().StatusStr().c_str()),
                                        wxString::FromUTF8(OmniRig->Rig2().StatusStr().c_str())) +
                              "\n\nTry again?";
        if (ShowMessage(text, "Rig Status Error!", wxYES_NO | wxICON_ERROR, parent) == wxNO) {
            StopRigControl();
            ShowRigState(false);
            return;
        }
    }
}

void CnfgDialog::UpdateAntennaButton(const wxString& call)
{
    const arCall parsed(call);
    if (parsed.IsEmpty() || !parsed.IsValidCall())
        return;
    const wxString club = ConfigStore ? ConfigStore->Read("/Antenna/StationCall", kClubCall)
                                      : wxString(kClubCall);
    if (parsed.GetBaseSign() == club.Upper()) {
        if (!antennaButton_) {
            antennaButton_ = new wxButton(this, IdAntenna, "H/V", wxPoint(20, 440), wxSize(50, 50));
            antennaButton_->SetToolTip("Press to set up antenna polarisation switching.");
        }
    } else if (antennaButton_) {
        antennaButton_->Destroy();
        antennaButton_ = nullptr;
        if (ConfigStore)
            ConfigStore->Write("/Antenna/Interface", "Off");
    }
}

void CnfgDialog::OnButtonAntenna(wxCommandEvent&)
{
    ApscoDialog dlg(this);
    dlg.DoApsco();
    dlg.ShowModal();
}

void CnfgDialog::OnButtonTrnvt(wxCommandEvent&)
{
    TrnvtDialog dlg(this);
    dlg.ShowModal();
}
