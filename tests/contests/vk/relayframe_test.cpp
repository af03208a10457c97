// The frame's aerial switching with fake relay-board drivers: the board is
// started when the frame is built for a contest that switches aerials, relay 1
// follows the mode and the rig frequency, and at the frame's end relay 1 goes
// off and the driver is unloaded. Start failures show their message and turn
// the interface off in the store.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <wx/app.h>
#include <wx/filefn.h>
#include <wx/panel.h>
#include <wx/radiobox.h>
#include <wx/stattext.h>
#include <wx/utils.h>

#include "app/kit/fonts.h"
#include "app/appglobals.h"
#include "app/contestmod.h"
#include "app/tesk.h"
#include "config/cfgstore.h"
#include "config/confg.h"
#include "config/rigcontrol.h"
#include "store/appstate.h"
#include "store/globls.h"
#include "store/logdb.h"
#include "store/msgsink.h"
#include "support/rdconfig.h"
#include "contests/vk/rdframe.h"
#include "support/testutil.h"

namespace {

std::string Lib(const std::string& name)
{
    return std::string(TESK_FAKE_LIBS) + "/" + name + ".so";
}

const char* const kId = "SUPER4-0001";

using rdframe::Pump;

class RelayFrame : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!std::getenv("DISPLAY"))
            GTEST_SKIP() << "needs a display";
        setenv("FAKE_RELAY_LOG", logPath.c_str(), 1);
        ResetAppGlobals();
        for (ContestModule& m : ContestModules)
            m = ContestModule();
        savedRunner = RunCnfgDialog;
        RunCnfgDialog = nullptr;
        ManualDTime = 0;
        RigFreq = -1;
        CreateGlobalFonts();
        OpenConfigStore(wxString(dir.file("Tesk3.ini")));
        contest = dir.path() + "/contest";
        wxMkdir(contest);
    }
    void TearDown() override
    {
        CloseFrame();
        CloseLogDB();
        LogDbFolder.clear();
        RelayDriver.Unload();
        AntennaFreqs.clear();
        CloseConfigStore();
        ResetAppGlobals();
        RunCnfgDialog = savedRunner;
        unsetenv("FAKE_RELAY_LOG");
    }

    void OpenFrame(int code)
    {
        CnfgRec rec = rdconfig::Record();
        rec.contestIdx = code;
        SetCnfgText(rec.contestName, ContestNames[code]);
        ASSERT_TRUE(rdconfig::Write(contest, rec));
        ConfigStore->Write("/Config/dbPath", contest);
        ASSERT_TRUE(LoadCurCnfgRec());
        frame = new TeskFrame(nullptr, wxID_ANY, "Tesk", wxPoint(0, 0), wxSize(1000, 700),
                              wxDEFAULT_FRAME_STYLE);
        frame->Show();
        Pump();
    }
    void CloseFrame()
    {
        if (frame) {
            frame->Destroy();
            frame = nullptr;
            Pump();
        }
    }
    void UseBoard(const std::string& lib)
    {
        ConfigStore->Write("/Antenna/Interface", "USB");
        ConfigStore->Write("/Antenna/RelayLib", wxString(lib));
    }
    // The mode box of a VHF-UHF contest (no contest module is installed here).
    void GiveModes(const wxString& selected)
    {
        const wxString modes[] = {"CW ", "SSB", "FM "};
        frame->modeRadio = new wxRadioBox(frame->leftPanel, TeskFrame::IdModeRadio, "Mode",
                                          wxPoint(110, 360), wxSize(70, 120), 3, modes, 1);
        frame->modeRadio->SetStringSelection(selected);
    }
    void ChooseMode(const wxString& mode)
    {
        frame->modeRadio->SetStringSelection(mode);
        wxCommandEvent ev(wxEVT_RADIOBOX, TeskFrame::IdModeRadio);
        ev.SetEventObject(frame->modeRadio);
        frame->GetEventHandler()->ProcessEvent(ev);
    }
    std::string LastCall() const
    {
        std::string calls = testutil::readFile(logPath);
        if (!calls.empty() && calls.back() == '\n')
            calls.pop_back();
        return calls.substr(calls.rfind('\n') + 1);
    }
    // The messages about the aerial switching (the help file's absence aside).
    std::vector<ShownMessage> AntennaMessages() const
    {
        std::vector<ShownMessage> found;
        for (const ShownMessage& m : capture.shown)
            if (m.caption == "Antenna Switching Initialisation Error!")
                found.push_back(m);
        return found;
    }
    wxString Indicator() const
    {
        return frame->antennaText ? frame->antennaText->GetLabel() : wxString("(none)");
    }

    testutil::TempDir dir;
    std::string logPath = dir.file("calls.txt");
    wxString contest;
    CnfgDialogRunner savedRunner = nullptr;
    TeskFrame* frame = nullptr;
    MessageCapture capture{wxOK};
};

}  // namespace

// The VHF-UHF field day with the board: relay 1 off at the start; vertical
// for a mode set "Yes" and for a listed frequency (whole items only);
// horizontal otherwise; off and unloaded at the frame's end.
TEST_F(RelayFrame, SwitchesByModeAndFrequencyAndOffAtTheEnd)
{
    UseBoard(Lib("fake_relay"));
    ConfigStore->Write("/Antenna/Freq", "144100, 432100");
    ConfigStore->Write("/Antenna/FM", "Yes");
    OpenFrame(IndexOf(ContestCode::VU));
    ASSERT_TRUE(RelayDriver.Loaded());
    // Relay 1 off at the start (and again by the once-a-second work, for the
    // frequency and the mode the frame shows by then).
    EXPECT_EQ(testutil::readFile(logPath).rfind("ListRelays\nSetRelays SUPER4-0001 1 0\n", 0), 0u);
    EXPECT_TRUE(AntennaMessages().empty());
    EXPECT_EQ(AntennaFreqs, "144100, 432100");

    GiveModes("SSB");
    const std::string vert = std::string("SetRelays ") + kId + " 1 1";
    const std::string horiz = std::string("SetRelays ") + kId + " 1 0";
    const struct {
        const char* mode;
        int rigFreq;
        bool vertical;
    } cases[] = {
        {"SSB", -1, false},    {"SSB", 144100, true}, {"SSB", 432100, true},
        {"SSB", 14410, false}, {"SSB", 44100, false}, {"CW ", 144100, true},
        {"FM ", -1, true},     {"CW ", 144200, false},
    };
    for (const auto& c : cases) {
        RigFreq = c.rigFreq;
        ChooseMode(c.mode);            // the mode handler refreshes the indicator
        EXPECT_EQ(LastCall(), c.vertical ? vert : horiz) << c.mode << " " << c.rigFreq;
        EXPECT_EQ(Indicator(), c.vertical ? "Aerial: Vert" : "Aerial: Horiz")
            << c.mode << " " << c.rigFreq;
    }
    // The once-a-second work sets the relay every time, changed or not.
    const size_t before = testutil::readFile(logPath).size();
    frame->ShowAntenna();
    EXPECT_GT(testutil::readFile(logPath).size(), before);

    RigFreq = 144100;
    frame->ShowAntenna();
    EXPECT_EQ(LastCall(), vert);
    CloseFrame();
    EXPECT_EQ(LastCall(), horiz);
    EXPECT_FALSE(RelayDriver.Loaded());
}

// John Moyle without the board: no indicator, no driver.
TEST_F(RelayFrame, NoBoardNoIndicator)
{
    OpenFrame(IndexOf(ContestCode::JM));
    EXPECT_FALSE(RelayDriver.Loaded());
    GiveModes("FM ");
    frame->ShowAntenna();
    EXPECT_FALSE(frame->antennaText);
    EXPECT_EQ(testutil::readFile(logPath), "");
}

// Other contests leave the board alone even when the store asks for it.
TEST_F(RelayFrame, OtherContestsDoNotStartTheBoard)
{
    UseBoard(Lib("fake_relay"));
    OpenFrame(IndexOf(ContestCode::RD));
    EXPECT_FALSE(RelayDriver.Loaded());
    EXPECT_EQ(testutil::readFile(logPath), "");
    EXPECT_TRUE(AntennaMessages().empty());
}

// Start failures at the frame: the message under its caption, nothing
// loaded, the interface "OFF" so the next start does not try again.
TEST_F(RelayFrame, StartFailures)
{
    const std::string loadAborted = "\n\n Aerial polarisation switching aborted!\n\n";
    const struct {
        std::string lib;
        std::string message;
    } cases[] = {
        {"fake_relay.so", "Loading of super4.dll library failed." + loadAborted},
        {Lib("missing"), "Loading of super4.dll library failed." + loadAborted},
        {Lib("fake_relay_no_set"), "Linking to SetRelays routine failed. " + loadAborted},
        {Lib("fake_relay_zero"),
         "Super4 USB Relay board not found or not working!\n\n      Aerial polarisation "
         "switching aborted!\n\n"},
        {Lib("fake_relay_id20"),
         "Super4 USB Relay board not found or not working!\n\n      Aerial polarisation "
         "switching aborted!\n\n"},
    };
    for (const auto& c : cases) {
        capture.shown.clear();
        UseBoard(c.lib);
        OpenFrame(IndexOf(ContestCode::JM));
        EXPECT_FALSE(RelayDriver.Loaded()) << c.lib;
        const std::vector<ShownMessage> shown = AntennaMessages();
        ASSERT_EQ(shown.size(), 1u) << c.lib;
        EXPECT_EQ(shown[0].text, wxString(c.message)) << c.lib;
        EXPECT_TRUE(shown[0].style & wxICON_ERROR);
        EXPECT_EQ(ConfigStore->Read("/Antenna/Interface", ""), "OFF");
        CloseFrame();
    }
}
