// The configuration's hardware dialogs under Xvfb: the antenna switching
// dialog with fake relay drivers, the transverter dialog with a fake port
// library and the golden "trnvtcf.txt", and the "H/V" button that follows
// the call in the aerial-switching contests.
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/filefn.h>
#include <wx/textctrl.h>

#include "app/kit/fonts.h"
#include "config/apsco_dialog.h"
#include "config/cfgstore.h"
#include "config/confg.h"
#include "config/confg_dialog.h"
#include "config/rigcontrol.h"
#include "config/trnvt_dialog.h"
#include "store/appstate.h"
#include "store/globls.h"
#include "store/msgsink.h"
#include "support/testutil.h"

namespace {

std::string Lib(const std::string& name)
{
    return std::string(TESK_FAKE_LIBS) + "/" + name + ".so";
}

class HardwareDialogs : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!std::getenv("DISPLAY"))
            GTEST_SKIP() << "needs a display (run under xvfb-run)";
        setenv("FAKE_RELAY_LOG", logPath.c_str(), 1);
        CreateGlobalFonts();
        OpenConfigStore(wxString(home.file("Tesk3.ini")));
        std::memset(&CurCnfgRec, 0, sizeof CurCnfgRec);
        DbPath.clear();
        ContestIndex = 0;
        ManualDTime = 0;
    }
    void TearDown() override
    {
        RelayDriver.Unload();
        TrnvtPort.Unload();
        AntennaFreqs.clear();
        CloseConfigStore();
        unsetenv("FAKE_RELAY_LOG");
    }
    wxString Key(const char* key) { return ConfigStore->Read(key, "(none)"); }
    // Runs steps inside the dialog's modal loop; the dialog's result.
    template <class D>
    static int RunModal(D& dlg, const std::function<void(D&)>& steps)
    {
        dlg.CallAfter([&] {
            steps(dlg);
            if (dlg.IsModal())
                dlg.EndModal(5555);    // the steps left it open
        });
        return dlg.ShowModal();
    }
    std::string Calls() const { return testutil::readFile(logPath); }

    testutil::TempDir home;
    std::string logPath = home.file("calls.txt");
    MessageCapture capture{wxOK};
};

}  // namespace

// No keys at all: "USB" clear, "FM" ticked, "DIG" clear, one blank; saving
// at once writes "OFF", "Yes", "No" and an empty list.
TEST_F(HardwareDialogs, AntennaDefaultsAndSave)
{
    ApscoDialog dlg(nullptr);
    dlg.DoApsco();
    EXPECT_FALSE(dlg.UsbCheck()->GetValue());
    EXPECT_TRUE(dlg.FmCheck()->GetValue());
    EXPECT_FALSE(dlg.DigCheck()->GetValue());
    EXPECT_EQ(dlg.FreqField()->GetValue(), " ");
    const int result = RunModal<ApscoDialog>(dlg, [](ApscoDialog& d) {
        wxCommandEvent ev(wxEVT_BUTTON, 6019);
        d.GetEventHandler()->ProcessEvent(ev);
    });
    EXPECT_EQ(result, RetSaved);
    EXPECT_EQ(Key("/Antenna/Interface"), "OFF");
    EXPECT_EQ(Key("/Antenna/FM"), "Yes");
    EXPECT_EQ(Key("/Antenna/Dig"), "No");
    EXPECT_EQ(Key("/Antenna/Freq"), "");
    EXPECT_TRUE(capture.shown.empty());
    EXPECT_FALSE(RelayDriver.Loaded());
}

// "USB" ticked: a driver that loads starts the board at once; one that does
// not shows the loading failure, the dialog still ends saved, and the
// interface reads "OFF" afterwards.
TEST_F(HardwareDialogs, AntennaSaveStartsTheBoard)
{
    auto saveWithUsb = [this](const std::string& lib, const char* freqs) {
        ConfigStore->Write("/Antenna/RelayLib", wxString(lib));
        ApscoDialog dlg(nullptr);
        dlg.DoApsco();
        dlg.UsbCheck()->SetValue(true);
        dlg.DigCheck()->SetValue(true);
        dlg.FreqField()->ChangeValue(freqs);
        return RunModal<ApscoDialog>(dlg, [](ApscoDialog& d) {
            wxCommandEvent ev(wxEVT_BUTTON, 6019);
            d.GetEventHandler()->ProcessEvent(ev);
        });
    };
    EXPECT_EQ(saveWithUsb(Lib("fake_relay"), "  144100 432100 "), RetSaved);
    EXPECT_TRUE(RelayDriver.Loaded());
    EXPECT_EQ(Calls(), "ListRelays\nSetRelays SUPER4-0001 1 0\n");
    EXPECT_EQ(Key("/Antenna/Interface"), "USB");
    EXPECT_EQ(Key("/Antenna/Dig"), "Yes");
    EXPECT_EQ(Key("/Antenna/Freq"), "144100 432100");
    EXPECT_EQ(AntennaFreqs, "144100 432100");
    EXPECT_TRUE(capture.shown.empty());

    EXPECT_EQ(saveWithUsb(Lib("missing"), ""), RetSaved);
    EXPECT_FALSE(RelayDriver.Loaded());
    ASSERT_EQ(capture.shown.size(), 1u);
    EXPECT_EQ(capture.shown[0].text,
              "Loading of super4.dll library failed.\n\n Aerial polarisation switching aborted!\n\n");
    EXPECT_EQ(capture.shown[0].caption, "Antenna Switching Initialisation Error!");
    EXPECT_EQ(Key("/Antenna/Interface"), "OFF");
    ApscoDialog again(nullptr);
    again.DoApsco();
    EXPECT_FALSE(again.UsbCheck()->GetValue());
}

// The transverter dialog shows an existing file, "Save + Port" takes the
// configured port library into use and writes 255 to the port, and the file
// written is the golden one again.
TEST_F(HardwareDialogs, TransvertersShowSaveAndPort)
{
    const std::string golden = testutil::readFile(testutil::fixture("trnvt/trnvtcf.txt"));
    {
        FILE* f = std::fopen(home.file("trnvtcf.txt").c_str(), "wb");
        ASSERT_TRUE(f);
        std::fwrite(golden.data(), 1, golden.size(), f);
        std::fclose(f);
    }
    ConfigStore->Write("/Trnvt/PortLib", wxString(Lib("fake_port")));
    ConfigStore->Write("/Trnvt/PortName", "/dev/ttyS9");
    TrnvtDialog dlg(nullptr, wxString(home.path()));
    EXPECT_TRUE(TrnvtPort.HasPending());
    EXPECT_FALSE(TrnvtPort.InUse());
    EXPECT_EQ(dlg.FirstField(0)->GetValue(), "28");
    EXPECT_EQ(dlg.SecondField(1)->GetValue(), "144");
    EXPECT_TRUE(dlg.Check(0)->GetValue());
    EXPECT_EQ(dlg.Choice(0)->GetStringSelection(), "LO 22");
    EXPECT_EQ(dlg.ThirdField(1)->GetValue(), "-0.5");
    EXPECT_TRUE(dlg.Check(13)->GetValue());

    const int result = RunModal<TrnvtDialog>(dlg, [](TrnvtDialog& d) {
        wxCommandEvent ev(wxEVT_BUTTON, 6330);
        d.GetEventHandler()->ProcessEvent(ev);
    });
    EXPECT_EQ(result, RetSaved);
    EXPECT_EQ(Calls(), "open /dev/ttyS9\nwrite 3 255 0\nclose 3\n");
    EXPECT_TRUE(TrnvtPort.InUse());
    EXPECT_FALSE(TrnvtPort.HasPending());
    EXPECT_EQ(testutil::readFile(home.file("trnvtcf.txt")), golden);
    EXPECT_TRUE(capture.shown.empty());
}

// A ":" in a field is refused with a message, nothing is written and the
// dialog stays open; Cancel then frees the pending library.
TEST_F(HardwareDialogs, TransvertersRefuseAColon)
{
    ConfigStore->Write("/Trnvt/PortLib", wxString(Lib("fake_port")));
    TrnvtDialog dlg(nullptr, wxString(home.path()));
    ASSERT_TRUE(TrnvtPort.HasPending());
    bool stayedOpen = false;
    const int result = RunModal<TrnvtDialog>(dlg, [&](TrnvtDialog& d) {
        d.FirstField(2)->ChangeValue("28:5");
        wxCommandEvent save(wxEVT_BUTTON, 6329);
        d.GetEventHandler()->ProcessEvent(save);
        stayedOpen = d.IsModal();
        wxCommandEvent cancel(wxEVT_BUTTON, 6331);
        d.GetEventHandler()->ProcessEvent(cancel);
    });
    EXPECT_TRUE(stayedOpen);
    EXPECT_EQ(result, RetCancel);
    ASSERT_EQ(capture.shown.size(), 1u);
    EXPECT_EQ(capture.shown[0].caption, TrnvtErrorCaption);
    EXPECT_FALSE(wxFileExists(home.file("trnvtcf.txt")));
    EXPECT_FALSE(TrnvtPort.HasPending());
    EXPECT_EQ(Calls(), "");     // no port written
}

// A port library that cannot be loaded says so when the dialog opens.
TEST_F(HardwareDialogs, TransverterPortLibraryThatDoesNotLoad)
{
    ConfigStore->Write("/Trnvt/PortLib", "fake_port.so");      // not an absolute path
    TrnvtDialog dlg(nullptr, wxString(home.path()));
    EXPECT_FALSE(TrnvtPort.HasPending());
    ASSERT_EQ(capture.shown.size(), 1u);
    EXPECT_TRUE(capture.shown[0].text.StartsWith("Loading of the transverter port library"));
}

// In the aerial-switching contests the "H/V" button follows the call: shown
// for the club call (also while "/P" is typed after it), removed for another
// valid call, which turns the interface off; an invalid call changes nothing.
TEST_F(HardwareDialogs, AntennaButtonFollowsTheCall)
{
    for (ContestCode code : {ContestCode::JM, ContestCode::VU}) {
        ConfigStore->Write("/Antenna/Interface", "USB");
        CnfgDialog dlg(nullptr);
        dlg.DoCnfg(RetSaved);
        wxChoice* contests = dlg.ContestChoice();
        const int row = contests->FindString(wxString(ContestNames[IndexOf(code)]).Trim(true));
        ASSERT_NE(row, wxNOT_FOUND);
        contests->SetSelection(row);
        wxCommandEvent ev(wxEVT_CHOICE, 6093);
        ev.SetEventObject(contests);
        ev.SetInt(row);
        dlg.GetEventHandler()->ProcessEvent(ev);
        ASSERT_EQ(dlg.RecordCopy().contestIdx, IndexOf(code));

        const struct {
            const char* call;
            bool shown;
        } steps[] = {{"QQ1QQ", true}, {"QQ1QQ/", true}, {"QQ1QQ/P", true},
                     {"Q", true},     {"VK5ABC", false}, {"QQ1QQ", true}};
        for (const auto& s : steps) {
            dlg.CallField()->SetValue(s.call);
            ASSERT_EQ(dlg.AntennaButton() != nullptr, s.shown) << s.call;
        }
        EXPECT_EQ(dlg.AntennaButton()->GetLabel(), "H/V");
        EXPECT_EQ(Key("/Antenna/Interface"), "Off");
    }
    // Another club call from the store.
    ConfigStore->Write("/Antenna/StationCall", "VK2AWA");
    CnfgDialog dlg(nullptr);
    dlg.DoCnfg(RetSaved);
    wxChoice* contests = dlg.ContestChoice();
    const int row = contests->FindString(wxString(ContestNames[9]).Trim(true));
    contests->SetSelection(row);
    wxCommandEvent ev(wxEVT_CHOICE, 6093);
    ev.SetEventObject(contests);
    dlg.GetEventHandler()->ProcessEvent(ev);
    dlg.CallField()->SetValue("VK2AWA");
    EXPECT_TRUE(dlg.AntennaButton());
    dlg.CallField()->SetValue("QQ1QQ");
    EXPECT_FALSE(dlg.AntennaButton());
}
