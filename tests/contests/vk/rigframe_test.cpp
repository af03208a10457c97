// The running frame following a real radio server: Hamlib's dummy rig behind
// rigctld, read by rig control's workers while the frame's own timers run the
// once-a-second poll. The server is killed between polls and during a read,
// and stopped (SIGSTOP) as a radio that stops answering without closing; the
// frame keeps taking keys and keeps its clock, shows the rig as absent, and
// follows again once a server answers on the same port.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <thread>

#include <wx/radiobox.h>
#include <wx/stattext.h>
#include <wx/uiaction.h>

#include "app/infobox.h"
#include "config/confg_dialog.h"
#include "config/rigcontrol.h"
#include "contests/vk/rdframe.h"
#include "store/msgroad.h"
#include "store/msgsink.h"
#include "support/rigctld.h"

using testutil::Rigctld;

namespace {

// The rig-settings dialog must not be needed here: a rig that is there is
// taken without it. Were it shown, the test would wait on a modal window.
int SettingsShown = 0;
bool NoSettingsDialog(wxWindow*)
{
    ++SettingsShown;
    return false;
}

class RigFrame : public rdframe::RDFrameTest {
protected:
    void SetUp() override
    {
        SettingsShown = 0;
        savedSettings = RunRigSettingsDialog;
        RunRigSettingsDialog = NoSettingsDialog;
        RigTiming.pollMs = 150;
        RigTiming.reopenMs = 500;
        rdframe::RDFrameTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_TRUE(rig.Start());
        ASSERT_TRUE(rig.Set({"F", "7050000", "M", "CW", "0"}));
        ConfigStore->Write("/Rig1/Model", "2");
        ConfigStore->Write("/Rig1/Port", wxString(rig.address()));
        ConfigStore->Write("/Rig2/Model", "0");
    }
    void TearDown() override
    {
        StopRigControl();
        rdframe::RDFrameTest::TearDown();
        RigTiming = omnirig::Timing();
        RunRigSettingsDialog = savedSettings;
        EXPECT_EQ(SettingsShown, 0);
        rig.Kill();
        EXPECT_TRUE(omnirig::WaitForWorkers(15000));
    }

    // Runs the frame's own event loop work (timers, idle) until the
    // condition holds or the time is up.
    bool RunUntil(const std::function<bool()>& cond, int seconds = 15)
    {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
        while (!cond() && std::chrono::steady_clock::now() < end) {
            wxTheApp->Yield(true);
            wxTheApp->ProcessPendingEvents();
            wxTheApp->ProcessIdle();
            wxMilliSleep(10);
        }
        return cond();
    }
    void StartRigControl()
    {
        CnfgDialog d(frame);
        wxCommandEvent ev;
        d.OnOmniRig(ev);
        ASSERT_TRUE(OmniRig);
    }
    bool Following(int kHz)
    {
        return RigFreq == kHz && frame->rigRadio && frame->rigBox
               && !frame->bandRadio->IsEnabled();
    }
    bool ShownAbsent()
    {
        return OmniRig && OmniRig->Rig1().StatusStr() == omnirig::StatusNotResponding
               && RigFreq == -1 && !frame->rigBox && frame->bandRadio->IsEnabled();
    }
    // Keys typed with the keyboard (through the X server) reach the call
    // field, and the clock shown goes on, while the radio does not answer.
    void TypingAndClockGoOn(const wxString& keys)
    {
        frame->callEntry->SetFocus();
        ASSERT_TRUE(rdframe::PumpUntil([this] { return frame->callEntry->hasFocus != 0; }));
        const wxString before = frame->callEntry->GetValue();
        const wxString time = frame->timeText->GetLabel();
        wxUIActionSimulator sim;
        sim.Text(keys.utf8_str());
        EXPECT_TRUE(RunUntil([&] { return frame->callEntry->GetValue().EndsWith(keys); }, 10))
            << "before \"" << before << "\" now \"" << frame->callEntry->GetValue() << "\"";
        EXPECT_TRUE(RunUntil([&] { return frame->timeText->GetLabel() != time; }, 5));
        // The call typed gives the other-contacts box the rig box's place:
        // cleared, so that the rig box can come back.
        wxCommandEvent clear(wxEVT_BUTTON, TeskFrame::IdClear);
        frame->OnButtonClear(clear);
    }

    MessageCapture capture{wxNO};   // the help file's absence, and nothing else
    RigSettingsRunner savedSettings = nullptr;
    Rigctld rig;
};

}  // namespace

// The frame follows Rig1: the "Radio" box takes the table order's place, the
// band follows the frequency in blue, the rig box shows it; the server killed
// between polls shows the rig as absent; a new server on the same port is
// followed again without the operator doing anything.
TEST_F(RigFrame, FollowsKillAndRestart)
{
    StartRigControl();
    ASSERT_TRUE(RunUntil([this] { return Following(7050); }));
    EXPECT_FALSE(frame->orderRadio);
    EXPECT_EQ(frame->rigRadio->GetString(0), "Rig1");
    EXPECT_EQ(frame->rigRadio->GetString(1), "Manual");
    EXPECT_EQ(frame->bandRadio->GetString(frame->bandRadio->GetSelection()), BandNames24[2]);
    EXPECT_EQ(RigInfoText, "Op/F:  7050;BLUE");
    EXPECT_EQ(frame->rigBox->text->GetLabel(), "Op/F:  7050");

    // The radio is tuned: the frame follows within a second or so.
    ASSERT_TRUE(rig.Set({"F", "14195000"}));
    ASSERT_TRUE(RunUntil([this] { return Following(14195); }));
    EXPECT_EQ(frame->bandRadio->GetString(frame->bandRadio->GetSelection()), BandNames24[4]);

    // Killed between polls.
    rig.Kill();
    ASSERT_TRUE(RunUntil([this] { return ShownAbsent(); }));
    TypingAndClockGoOn("VK5");

    // A new server on the same port: followed again, no operator action.
    ASSERT_TRUE(rig.Restart());
    ASSERT_TRUE(rig.Set({"F", "3550000", "M", "LSB", "0"}));
    ASSERT_TRUE(RunUntil([this] { return Following(3550); }));
    EXPECT_EQ(frame->bandRadio->GetString(frame->bandRadio->GetSelection()), BandNames24[1]);
}

// Regression: right after rig control started the rig box showed "Op/F:"
// without the frequency until the radio moved. Its texts were sized before
// the toolkit drew them in their own font; a label narrower than its text
// wraps it, and the frequency went to a line below, out of sight. The first
// poll's texts are whole.
TEST_F(RigFrame, FirstReadingIsShownWhole)
{
    StartRigControl();
    ASSERT_TRUE(RunUntil([this] { return Following(7050); }));
    for (wxStaticText* t : {frame->rigBox->text, frame->rigBox->text2}) {
        SCOPED_TRACE(t->GetLabel().ToStdString());
        const wxSize need = t->GetTextExtent(t->GetLabel());
        EXPECT_GE(t->GetSize().x, need.x);
        EXPECT_GE(t->GetSize().y, need.y);
    }
    EXPECT_EQ(frame->rigBox->text->GetLabel(), "Op/F:  7050");
}

// A radio that stops answering without closing (SIGSTOP), and one killed
// while a read waits on it.
TEST_F(RigFrame, StoppedAndKilledDuringARead)
{
    StartRigControl();
    ASSERT_TRUE(RunUntil([this] { return Following(7050); }));

    rig.Pause();
    ASSERT_TRUE(RunUntil([this] { return ShownAbsent(); }));
    TypingAndClockGoOn("VK");

    rig.Resume();
    ASSERT_TRUE(RunUntil([this] { return Following(7050); }))
        << RigFreq << " " << (frame->rigBox != nullptr) << " "
        << OmniRig->Rig1().StatusStr() << " " << OmniRig->Rig1().Snapshot().freq;

    // Stopped, then killed after a read has begun waiting on it.
    rig.Pause();
    std::this_thread::sleep_for(std::chrono::milliseconds(4 * RigTiming.pollMs));
    rig.Kill();
    ASSERT_TRUE(RunUntil([this] { return ShownAbsent(); }));
    TypingAndClockGoOn("4");

    ASSERT_TRUE(rig.Restart());
    ASSERT_TRUE(RunUntil([this] { return RigFreq > 0 && frame->rigBox; }));
}

// Choosing "Manual" hands band and mode back to the operator; rig control
// switched off puts the table-order box back.
TEST_F(RigFrame, ManualAndRigControlOff)
{
    StartRigControl();
    ASSERT_TRUE(RunUntil([this] { return Following(7050); }));
    frame->rigRadio->SetSelection(2);
    wxCommandEvent ev(wxEVT_RADIOBOX, TeskFrame::IdRigRadio);
    frame->GetEventHandler()->ProcessEvent(ev);
    EXPECT_EQ(RigFreq, -1);
    EXPECT_FALSE(frame->rigBox);
    EXPECT_TRUE(frame->bandRadio->IsEnabled());

    StopRigControl();
    frame->PollRig();
    EXPECT_FALSE(frame->rigRadio);
    ASSERT_TRUE(frame->orderRadio);
    EXPECT_EQ(frame->orderRadio->GetLabel(), "Table order");
}

// A contest change restarts rig control: off at once, on again two seconds
// later from the one-shot timer, while the frame goes on working.
TEST_F(RigFrame, RestartAfterAContestChange)
{
    StartRigControl();
    frame->RestartRigControl();
    EXPECT_FALSE(OmniRig);
    EXPECT_TRUE(frame->rigRestartTimer.IsRunning());
    EXPECT_TRUE(RunUntil([] { return OmniRig != nullptr; }, 10));
    EXPECT_TRUE(RunUntil([this] { return Following(7050); }));
}

// Regression: the restart after a contest change with the radio gone waited
// on the timer for a rig, then opened the rig-settings dialog and asked "Try
// again?" in a box, while the operator typed contacts into the main window:
// both took the keys typed for the entry. The restart now waits for nothing,
// tells that no rig answers in a notice that takes no key, once, with the
// way to the settings; rig control goes on, follows the radio once it
// answers, and the notice goes then.
TEST_F(RigFrame, RestartWithTheRadioGoneIsToldInANotice)
{
    StartRigControl();
    ASSERT_TRUE(RunUntil([this] { return Following(7050); }));
    rig.Kill();
    capture.shown.clear();
    const auto told = [this] {
        std::vector<ShownMessage> out;
        for (const ShownMessage& m : capture.shown)
            if (m.caption == "Rig Status Error!")
                out.push_back(m);
        return out;
    };
    frame->RestartRigControl();
    ASSERT_TRUE(RunUntil([&] { return !told().empty(); }, 30)) << "no rig failure was told";
    const ShownMessage notice = told().front();
    EXPECT_EQ(notice.style & (wxYES_NO | wxCANCEL), 0) << "asked in a box: " << notice.text;
    const wxString cause = NoticeCause(NoticeAbout::RigStart, wxString());
    EXPECT_EQ(notice.cause, cause);
    EXPECT_TRUE(notice.text.StartsWith("No rig on-line!!\nRig1:  Rig is not responding\nRig2:  Rig is not configured\n"))
        << notice.text;
    EXPECT_NE(notice.text.Find("\"Stop Omni-Rig\", tick \"Settings\""), wxNOT_FOUND) << notice.text;
    ASSERT_TRUE(OmniRig) << "rig control was given up";
    TypingAndClockGoOn("VK5");

    ASSERT_TRUE(rig.Restart());
    ASSERT_TRUE(rig.Set({"F", "7050000", "M", "CW", "0"}));
    ASSERT_TRUE(RunUntil([this] { return Following(7050); }))
        << RigFreq << " " << (frame->rigRadio != nullptr) << " " << (frame->rigBox != nullptr) << " "
        << OmniRig->Rig1().StatusStr() << " " << OmniRig->Rig1().Snapshot().freq;
    EXPECT_TRUE(RunUntil([&] {
        return std::find(capture.withdrawn.begin(), capture.withdrawn.end(), cause) != capture.withdrawn.end();
    })) << "the notice stayed";
    EXPECT_EQ(told().size(), 1u) << "told more than once";
}
