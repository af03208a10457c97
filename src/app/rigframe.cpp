// The frame's side of rig control: the once-a-second rig poll over the
// latest snapshots, the aerial indicator and relay, the rig-source box that
// takes the table-order box's place, and the restart of rig control after a
// contest change (stop, a two-second one-shot timer, start).
#include <algorithm>
#include <memory>

#include <wx/busyinfo.h>
#include <wx/checkbox.h>
#include <wx/panel.h>
#include <wx/radiobox.h>
#include <wx/stattext.h>

#include "app/appglobals.h"
#include "app/kit/fonts.h"
#include "app/infobox.h"
#include "app/rigpoll.h"
#include "app/tesk.h"
#include "config/cfgstore.h"
#include "config/confg.h"
#include "config/confg_dialog.h"
#include "config/rigcontrol.h"
#include "store/appstate.h"
#include "store/globls.h"

namespace {

// "Please wait, restarting Omni-Rig..." while rig control is off for its restart.
std::unique_ptr<wxBusyInfo> RestartNotice;

wxString SelectedLabel(const wxRadioBox* box)
{
    if (!box || box->GetSelection() < 0)
        return wxString();
    return box->GetString(box->GetSelection());
}

// The process-wide poll values as the rules keep them.
RigPollState LoadPollState()
{
    RigPollState st;
    st.rigFreq = RigFreq;
    st.rigFreqNow = RigFreqNow;
    st.callFreq = CallFreq;
    st.rigStatus = RigStatus;
    st.rigInfoText = RigInfoText;
    st.rigModeText = RigBoxModeText;
    st.curRig = CurRig;
    return st;
}

void StorePollState(const RigPollState& st)
{
    RigFreq = st.rigFreq;
    RigFreqNow = st.rigFreqNow;
    CallFreq = st.callFreq;
    RigStatus = st.rigStatus;
    RigInfoText = st.rigInfoText;
    RigBoxModeText = st.rigModeText;
    CurRig = st.curRig;
}

// The frame's boxes as the poll's rules see them. Before a handler runs, the
// poll's values so far become the process-wide ones the handler may read.
class FrameRigView : public RigPollFrame {
public:
    FrameRigView(TeskFrame& f, const RigPollState& st) : f_(f), st_(st) {}

    bool HasOrderBox() const override { return f_.orderRadio != nullptr; }
    bool HasRigSourceBox() const override { return f_.rigRadio != nullptr; }
    int RigSourceSelection() const override { return f_.rigRadio ? f_.rigRadio->GetSelection() : -1; }
    wxString RigSourceLabel(int item) const override
    {
        if (!f_.rigRadio || item < 0 || item >= int(f_.rigRadio->GetCount()))
            return wxString();
        return f_.rigRadio->GetString(item);
    }
    void ShowOrderBox() override
    {
        if (f_.rigRadio) {
            f_.rigRadio->Destroy();
            f_.rigRadio = nullptr;
        }
        f_.MakeOrderRadio();
    }
    void ShowRigSourceBox(const wxString (&labels)[3], bool item2Enabled, int selection) override
    {
        if (f_.orderRadio) {
            f_.orderRadio->Destroy();
            f_.orderRadio = nullptr;
        }
        if (f_.rigRadio)
            f_.rigRadio->Destroy();
        f_.rigRadio = new wxRadioBox(f_.leftPanel, TeskFrame::IdRigRadio, "Radio", wxPoint(10, 5),
                                     wxSize(90, 80), 3, labels, 1, wxRA_SPECIFY_COLS);
        f_.rigRadio->SetToolTip("Select the rig the band and mode follow, or Manual.");
        f_.rigRadio->Enable(2, item2Enabled);
        f_.rigRadio->SetSelection(selection);
    }

    bool SelectionEnabled() const override
    {
        return !f_.bandRadio || f_.bandRadio->IsEnabled();
    }
    void EnableSelection(bool enable) override
    {
        if (f_.bandRadio)
            f_.bandRadio->Enable(enable);
        if (f_.modeRadio)
            f_.modeRadio->Enable(enable);
        if (f_.rangeRadio && ContestIndex != IndexOf(ContestCode::RH))
            f_.rangeRadio->Enable(enable);
    }

    bool HasRigBox() const override { return f_.rigBox != nullptr; }
    void DestroyRigBox() override { f_.DestroyRigBox(); }
    void SetRigBoxText(const wxString& value) override { f_.rigBox->SetText(value); }
    void SetRigBoxText2(const wxString& value) override { f_.rigBox->SetText2(value); }
    bool DigTicked() const override
    {
        auto* dig = wxDynamicCast(f_.rightPanel->FindWindow(TeskFrame::IdCheck3), wxCheckBox);
        return dig && dig->IsChecked();
    }

    bool HasRangeBox() const override { return f_.rangeRadio != nullptr; }
    void SwitchRange(int range) override { Select(f_.rangeRadio, TeskFrame::IdRangeRadio, range); }
    int BandCount() const override { return f_.bandRadio ? int(f_.bandRadio->GetCount()) : 0; }
    int FindBand(const wxString& label) const override { return Find(f_.bandRadio, label); }
    int BandSelection() const override { return f_.bandRadio ? f_.bandRadio->GetSelection() : -1; }
    void SelectBand(int item) override { Select(f_.bandRadio, TeskFrame::IdBandRadio, item); }
    int FindMode(const wxString& label) const override { return Find(f_.modeRadio, label); }
    int ModeSelection() const override { return f_.modeRadio ? f_.modeRadio->GetSelection() : -1; }
    void SelectMode(int item) override { Select(f_.modeRadio, TeskFrame::IdModeRadio, item); }

    void ClearEntry() override
    {
        StorePollState(st_);
        wxCommandEvent ev(wxEVT_BUTTON, TeskFrame::IdClear);
        f_.OnButtonClear(ev);
    }

private:
    static int Find(const wxRadioBox* box, const wxString& label)
    {
        if (!box)
            return -1;
        for (unsigned i = 0; i < box->GetCount(); ++i)
            if (box->GetString(i) == label)
                return int(i);
        return -1;
    }
    // Selects the item and runs the box's handler as the operator's choice would.
    void Select(wxRadioBox* box, int id, int item)
    {
        if (!box || item < 0 || item >= int(box->GetCount()))
            return;
        box->SetSelection(item);
        StorePollState(st_);
        wxCommandEvent ev(wxEVT_RADIOBOX, id);
        ev.SetInt(item);
        ev.SetEventObject(box);
        f_.OnRadioBox(ev);
    }

    TeskFrame& f_;
    const RigPollState& st_;
};

}  // namespace

void TeskFrame::MakeOrderRadio()
{
    const wxString orders[] = {"Call", "Time"};
    orderRadio = new wxRadioBox(leftPanel, IdOrderRadio, "Table order", wxPoint(10, 20),
                                wxSize(90, 60), 2, orders, 1, wxRA_SPECIFY_COLS);
    long order = 1;
    if (ConfigStore)
        ConfigStore->Read("/Frame/order", "1").ToLong(&order);
    if (order == 0 || order == 1)
        orderRadio->SetSelection(static_cast<int>(order));
}

void TeskFrame::DestroyRigBox()
{
    delete rigBox;
    rigBox = nullptr;
    if (wxWindow* dig = rightPanel ? rightPanel->FindWindow(IdCheck3) : nullptr) {
        contestControls.erase(std::remove(contestControls.begin(), contestControls.end(), dig),
                              contestControls.end());
        dig->Destroy();
    }
}

void TeskFrame::PollRig()
{
    omnirig::RigSnapshot rig1, rig2;
    RigPollInput in;
    in.rigControlOn = OmniRig != nullptr;
    if (OmniRig) {
        rig1 = OmniRig->Rig1().Snapshot();
        rig2 = OmniRig->Rig2().Snapshot();
        in.rig1 = &rig1;
        in.rig2 = &rig2;
        in.testHost = RigTestHost();
    }
    in.contest = ContestIndex;
    in.clrEntrFlds = CurCnfgRec.clrEntrFlds != 0;
    RigPollState st = LoadPollState();
    const int before = st.rigFreq;
    FrameRigView view(*this, st);
    PollRigRules(in, st, view);
    StorePollState(st);
    // A rig that answers again (or for the first time) gets its box back from
    // the next refresh of the grid, which builds it.
    if (before < 0 && RigFreq >= 0 && !rigBox)
        ReInitGrid(false, false, "TeskFrame::PollRig");
}

void TeskFrame::ShowAntenna()
{
    const relay::AntennaShow show =
        relay::DecideAntenna(ContestIndex, RelayDriver.Loaded(),
                             std::string(SelectedLabel(modeRadio).utf8_str()), RigFreq,
                             AntennaFreqs, StoreKeyReader());
    switch (show.action) {
    case relay::AntennaShow::Nothing:
        return;
    case relay::AntennaShow::RemoveText:
        if (antennaText) {
            antennaText->Destroy();
            antennaText = nullptr;
        }
        return;
    case relay::AntennaShow::Show:
        break;
    }
    RelayDriver.SetAntennaRelay(1, show.vertical ? 1 : 0);
    if (!antennaText) {
        antennaText = new wxStaticText(leftPanel, wxID_ANY, " ", wxPoint(10, 530));
        antennaText->SetFont(Font11Bold);
    }
    if (antennaText->GetLabel() != show.text) {
        antennaText->SetLabel(show.text);
        antennaText->SetSize(antennaText->GetBestSize());
    }
}

void TeskFrame::RestartRigControl()
{
    if (rigRestartTimer.IsRunning())
        return;                         // a restart is under way already
    RestartNotice.reset(new wxBusyInfo("Please wait, restarting Omni-Rig...", this));
    CnfgDialog stop(this);
    wxCommandEvent ev;
    stop.OnOmniRig(ev);
    rigRestartTimer.StartOnce(2000);
}

void TeskFrame::OnRigRestart(wxTimerEvent&)
{
    RestartNotice.reset();
    if (OmniRig)
        return;                         // started meanwhile by the operator
    CnfgDialog start(this);
    wxCommandEvent ev;
    start.OnOmniRig(ev);
}

void TeskFrame::EndRigAndRelays()
{
    rigRestartTimer.Stop();
    RestartNotice.reset();
    StopRigControl();
    RelayDriver.Close();
    TrnvtPort.Unload();
}
