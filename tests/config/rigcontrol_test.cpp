// Starting and stopping rig control from the configuration dialog under Xvfb,
// against Hamlib's dummy rig behind a real rigctld: the rig button's labels,
// the "Settings" box, the rig-settings dialog, the retry question under both
// rules, the start failure, and what giving up leaves behind.
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/checkbox.h>

#include "app/kit/fonts.h"
#include "config/cfgstore.h"
#include "config/confg.h"
#include "config/confg_dialog.h"
#include "config/rigcontrol.h"
#include "store/appstate.h"
#include "store/globls.h"
#include "store/msgsink.h"
#include "support/rigctld.h"
#include "support/testutil.h"

using testutil::Rigctld;

namespace {

int SettingsShown = 0;
// What the rig-settings dialog does when shown: nothing (cancelled) unless
// the test asks it to save settings.
std::function<bool()> SettingsAction;
bool FakeSettingsDialog(wxWindow*)
{
    ++SettingsShown;
    return SettingsAction ? SettingsAction() : false;
}

class RigControlTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!std::getenv("DISPLAY"))
            GTEST_SKIP() << "needs a display (run under xvfb-run)";
        CreateGlobalFonts();
        OpenConfigStore(wxString(home.file("Tesk3.ini")));
        std::memset(&CurCnfgRec, 0, sizeof CurCnfgRec);
        DbPath.clear();
        ContestIndex = 0;
        ManualDTime = 0;
        HostName.clear();
        RigTiming.pollMs = 150;
        RigTiming.reopenMs = 500;
        SettingsShown = 0;
        SettingsAction = nullptr;
        savedRunner = RunRigSettingsDialog;
        RunRigSettingsDialog = FakeSettingsDialog;
        SetMessageSink([this](const ShownMessage& m) {
            shown.push_back(m);
            if (answers.empty())
                return wxNO;
            const int a = answers.front();
            answers.erase(answers.begin());
            return a;
        });
        dlg = new CnfgDialog(nullptr);
        dlg->DoCnfg(RetSaved);
    }
    void TearDown() override
    {
        if (dlg)
            dlg->Destroy();
        StopRigControl();
        RunRigSettingsDialog = savedRunner;
        SettingsAction = nullptr;
        SetMessageSink(nullptr);
        HostName.clear();
        RigTiming = omnirig::Timing();
        CloseConfigStore();
        rig.Kill();
        EXPECT_TRUE(omnirig::WaitForWorkers(15000));
    }

    void SetRig(int n, int model, const std::string& port)
    {
        const wxString base = wxString::Format("/Rig%d/", n);
        ConfigStore->Write(base + "Model", wxString::Format("%d", model));
        ConfigStore->Write(base + "Port", wxString(port));
    }
    void Press()
    {
        wxCommandEvent ev(wxEVT_BUTTON, 6086);
        dlg->GetEventHandler()->ProcessEvent(ev);
    }
    // A port nothing listens on.
    std::string ClosedPort()
    {
        Rigctld gone;
        EXPECT_TRUE(gone.Start());
        const std::string address = gone.address();
        gone.Kill();
        return address;
    }

    testutil::TempDir home;
    Rigctld rig;
    CnfgDialog* dlg = nullptr;
    RigSettingsRunner savedRunner = nullptr;
    std::vector<ShownMessage> shown;
    std::vector<int> answers;
};

}  // namespace

// Rig1 on-line: the button starts rig control without a question; a second
// press stops it at once. Every press clears digMode.
TEST_F(RigControlTest, StartWithRigOnlineAndStopAgain)
{
    ASSERT_TRUE(rig.Start());
    SetRig(1, 2, rig.address());
    SetRig(2, 0, "");
    ASSERT_TRUE(dlg->RigButton());
    EXPECT_EQ(dlg->RigButton()->GetLabel(), "Start Omni-Rig");
    EXPECT_TRUE(dlg->RigSettingsCheck()->IsEnabled());
    EXPECT_TRUE(dlg->TrnvtButton());

    CurCnfgRec.digMode = 1;
    Press();
    ASSERT_TRUE(OmniRig);
    EXPECT_EQ(OmniRig->Rig1().Status(), omnirig::ST_ONLINE);
    EXPECT_EQ(dlg->RigButton()->GetLabel(), "Stop Omni-Rig");
    EXPECT_FALSE(dlg->RigSettingsCheck()->IsEnabled());
    EXPECT_EQ(CurCnfgRec.digMode, 0);
    EXPECT_TRUE(shown.empty());
    EXPECT_EQ(SettingsShown, 0);   // "Settings" not ticked

    RigFreq = 7050;
    RigStatus = "Rig1";
    RigInfoText = "Op/F:  7050;BLUE";
    CurCnfgRec.digMode = 1;
    Press();
    EXPECT_FALSE(OmniRig);
    EXPECT_EQ(dlg->RigButton()->GetLabel(), "Start Omni-Rig");
    EXPECT_TRUE(dlg->RigSettingsCheck()->IsEnabled());
    EXPECT_EQ(RigFreq, -1);
    EXPECT_TRUE(RigStatus.empty());
    EXPECT_TRUE(RigInfoText.empty());
    EXPECT_EQ(CurCnfgRec.digMode, 0);
    EXPECT_TRUE(shown.empty());

    // A rebuilt dialog shows the state rig control is in.
    Press();
    ASSERT_TRUE(OmniRig);
    dlg->Destroy();
    dlg = new CnfgDialog(nullptr);
    dlg->DoCnfg(RetSaved);
    EXPECT_EQ(dlg->RigButton()->GetLabel(), "Stop Omni-Rig");
    EXPECT_FALSE(dlg->RigSettingsCheck()->IsEnabled());
}

// "Settings" ticked: the rig-settings dialog comes first, and what it saves
// is what the server uses.
TEST_F(RigControlTest, SettingsTickedShowsTheSettingsFirst)
{
    ASSERT_TRUE(rig.Start());
    SetRig(1, 2, ClosedPort());
    SetRig(2, 0, "");
    SettingsAction = [this] {
        SetRig(1, 2, rig.address());
        return true;
    };
    dlg->RigSettingsCheck()->SetValue(true);
    Press();
    EXPECT_EQ(SettingsShown, 1);
    ASSERT_TRUE(OmniRig);
    EXPECT_EQ(OmniRig->Rig1().Status(), omnirig::ST_ONLINE);
    EXPECT_TRUE(shown.empty());
}

// On-line rule, no rig on-line: the settings, then the question with both
// statuses; Yes tries again (the settings once more), No gives up.
TEST_F(RigControlTest, NoRigOnlineAsksAgainUntilNo)
{
    SetRig(1, 2, ClosedPort());
    SetRig(2, 0, "");
    answers = {wxYES, wxNO};
    CurCnfgRec.digMode = 1;
    Press();
    EXPECT_EQ(SettingsShown, 2);
    ASSERT_EQ(shown.size(), 2u);
    for (const ShownMessage& m : shown) {
        EXPECT_EQ(m.text, "No rig on-line!!\nRig1:  Rig is not responding\nRig2:  Rig is not "
                          "configured\n\nTry again?");
        EXPECT_EQ(m.caption, "Rig Status Error!");
        EXPECT_TRUE(m.style & wxYES_NO);
        EXPECT_TRUE(m.style & wxICON_ERROR);
    }
    EXPECT_FALSE(OmniRig);
    EXPECT_EQ(dlg->RigButton()->GetLabel(), "Start Omni-Rig");
    EXPECT_TRUE(dlg->RigSettingsCheck()->IsEnabled());
    EXPECT_EQ(RigFreq, -1);
    EXPECT_EQ(CurCnfgRec.digMode, 0);
}

// A rig that comes on-line while the settings are open is taken without a question.
TEST_F(RigControlTest, RigSetUpInTheSettingsIsTaken)
{
    ASSERT_TRUE(rig.Start());
    SetRig(1, 2, ClosedPort());
    SetRig(2, 0, "");
    SettingsAction = [this] {
        SetRig(2, 2, rig.address());
        return true;
    };
    Press();
    EXPECT_EQ(SettingsShown, 1);
    ASSERT_TRUE(OmniRig);
    EXPECT_EQ(OmniRig->Rig2().Status(), omnirig::ST_ONLINE);
    EXPECT_TRUE(shown.empty());
    EXPECT_EQ(dlg->RigButton()->GetLabel(), "Stop Omni-Rig");
}

// The test computer's rule (-h names this computer): a configured rig that
// does not answer is accepted; with none configured the question says so.
TEST_F(RigControlTest, TestComputerRule)
{
    HostName = wxString::FromUTF8(omnirig::ComputerName().c_str()).Upper();
    SetRig(1, 2, ClosedPort());
    SetRig(2, 0, "");
    Press();
    ASSERT_TRUE(OmniRig);
    EXPECT_EQ(OmniRig->Rig1().Status(), omnirig::ST_NOTRESPONDING);
    EXPECT_TRUE(shown.empty());
    Press();
    ASSERT_FALSE(OmniRig);

    SetRig(1, 0, "");
    answers = {wxNO};
    Press();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].text, "No rig configured!!\n\nTry again?");
    EXPECT_EQ(SettingsShown, 1);
    EXPECT_FALSE(OmniRig);
}

// Settings that name no model Hamlib can make: the start failure, and rig
// control stays off.
TEST_F(RigControlTest, NoRigCanBeMade)
{
    SetRig(1, 99999999, "");
    SetRig(2, -5, "");
    Press();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].text, "Failed to start OmniRig!!");
    EXPECT_EQ(shown[0].caption, "Start Failure.");
    EXPECT_TRUE(shown[0].style & wxICON_ERROR);
    EXPECT_FALSE(OmniRig);
    EXPECT_EQ(dlg->RigButton()->GetLabel(), "Start Omni-Rig");
    EXPECT_EQ(SettingsShown, 0);
}

// Post-contest entry: no rig controls, and rig control stops.
TEST_F(RigControlTest, PostContestModeStopsRigControl)
{
    ASSERT_TRUE(rig.Start());
    SetRig(1, 2, rig.address());
    SetRig(2, 0, "");
    Press();
    ASSERT_TRUE(OmniRig);
    ManualDTime = 1;
    dlg->Destroy();
    dlg = new CnfgDialog(nullptr);
    dlg->DoCnfg(RetSaved);
    EXPECT_FALSE(dlg->RigButton());
    EXPECT_FALSE(dlg->RigSettingsCheck());
    EXPECT_FALSE(dlg->ClrEntrFldsCheck());
    EXPECT_FALSE(OmniRig);
    ManualDTime = 0;
}
