// The frame's side of rig control: the once-a-second rig poll over the
// latest snapshots, the aerial indicator and relay, the rig-source box that
// takes the table-order box's place, and the restart of rig control after a
// contest change (stop, a two-second one-shot timer, start), told in notices
// that take no key.
#include <algorithm>
#include <chrono>

#include <wx/app.h>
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
#include "config/rigcontrol.h"
#include "config/rigstart_rules.h"
#include "store/appstate.h"
#include "store/globls.h"
#include "store/msgroad.h"
#include "store/msgsink.h"

namespace {

// The restart after a contest change, from its stop until a rig answers or
// the operator starts or stops rig control: its notice's cause, and the
// start half as the rig polls look at it.
wxString RigStartCause()
{
    return NoticeCause(NoticeAbout::RigStart, wxString());
}
RigStartWatch RestartWatch;

// Ends the look at the restart; its notice goes.
void EndRestartWatch()
{
    if (!RestartWatch.on)
        return;
    RestartWatch = RigStartWatch();
    WithdrawNotice(RigStartCause());
}

// A look at the restart's start half: what it tells of the rigs, in the
// notice of its cause (NextRigStartStep).
void WatchRestart()
{
    if (!RestartWatch.on)
        return;
    RigStartSeen seen;
    seen.made = RestartWatch.made;
    seen.superseded = RestartWatch.made ? !OmniRig || RigServersMade != RestartWatch.server : OmniRig != nullptr;
    seen.told = RestartWatch.told;
    seen.waitMs = RigOnlineWaitMs();
    seen.elapsedMs = int(std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() -
                                                                               RestartWatch.began)
                             .count());
    omnirig::RigSnapshot rig1, rig2;
    if (OmniRig && !seen.superseded) {
        rig1 = OmniRig->Rig1().Snapshot();
        rig2 = OmniRig->Rig2().Snapshot();
        seen.status1 = rig1.status;
        seen.status2 = rig2.status;
        seen.settled1 = rig1.settled;
        seen.settled2 = rig2.settled;
        seen.testHost = RigTestHost();
    }
    switch (NextRigStartStep(seen)) {
    case RigStartStep::Wait:
        return;
    case RigStartStep::Withdraw:
        EndRestartWatch();
        return;
    case RigStartStep::TellNoRig:
        RestartWatch.told = true;
        ShowNotice(NoRigText(seen.testHost, wxString::FromUTF8(rig1.statusStr.c_str()),
                             wxString::FromUTF8(rig2.statusStr.c_str())) +
                       "\n\n" + RigSettingsWayWhileOn,
                   "Rig Status Error!", wxICON_ERROR, RigStartCause());
        return;
    case RigStartStep::TellNoServer:
        RestartWatch.told = true;
        ShowNotice(wxString("Failed to start OmniRig!!\n\n") + RigSettingsWayWhileOff, "Start Failure.",
                   wxICON_ERROR, RigStartCause());
        return;
    }
}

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
        if (f_.rigRadio) {
            // A box that offered no rig, built again once one answers: the
            // poll may run in its own handler (OnRigRadio), so it goes once
            // the events being handled are done with it.
            f_.rigRadio->Hide();
            wxTheApp->ScheduleForDestruction(f_.rigRadio);
        }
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
    WatchRestart();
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

// The restart runs from a timer while the operator may be typing into the
// entry: it takes no keyboard. What it does is told in a notice that takes
// no key, from "Please wait" to the rig on-line (the notice goes) or to no
// rig answering (the notice says so and how to reach the settings).
void TeskFrame::RestartRigControl()
{
    if (rigRestartTimer.IsRunning())
        return;                         // a restart is under way already
    EndRestartWatch();
    ShowNotice("Please wait, restarting Omni-Rig...", "Rig Control", wxICON_INFORMATION, RigStartCause());
    CurCnfgRec.digMode = 0;
    StopRigControl();
    rigRestartTimer.StartOnce(2000);
}

void TeskFrame::OnRigRestart(wxTimerEvent&)
{
    if (OmniRig) {
        // Started meanwhile by the operator, whose start told its own outcome.
        WithdrawNotice(RigStartCause());
        return;
    }
    CurCnfgRec.digMode = 0;
    OmniRig = MakeRigServer();
    RestartWatch.on = true;
    RestartWatch.made = OmniRig != nullptr;
    RestartWatch.server = RigServersMade;
    RestartWatch.told = false;
    RestartWatch.began = std::chrono::steady_clock::now();
    // The rigs answer over the next polls; a server that could not be made
    // is told now.
    WatchRestart();
}

void TeskFrame::EndRigAndRelays()
{
    rigRestartTimer.Stop();
    EndRestartWatch();
    WithdrawNotice(RigStartCause());
    StopRigControl();
    RelayDriver.Close();
    TrnvtPort.Unload();
}
