// Process-wide rig control and outside hardware (see rigcontrol.h).
#include "config/rigcontrol.h"

#include <algorithm>
#include <chrono>
#include <thread>

#include <wx/evtloop.h>
#include <wx/utils.h>

#include "config/cfgstore.h"
#include "store/appstate.h"
#include "store/msgsink.h"

std::unique_ptr<omnirig::OmniRigX> OmniRig;
omnirig::Timing RigTiming;
relay::RelayBoard RelayDriver;
relay::PortOutput TrnvtPort;
std::string AntennaFreqs;
wxString RigBoxModeText;
int CurRig = 0;
unsigned RigServersMade = 0;

omnirig::KeyReader StoreKeyReader()
{
    // ConfigStore is looked up at each call, not when the reader is made, so a reader follows a
    // store set later; without a store it answers with the default.
    return [](const std::string& key, const std::string& def) {
        if (!ConfigStore)
            return def;
        return std::string(
            ConfigStore->Read(wxString::FromUTF8(key.c_str()), wxString::FromUTF8(def.c_str()))
                .utf8_str());
    };
}

relay::KeyWriter StoreKeyWriter()
{
    return [](const std::string& key, const std::string& value) {
        // False without a store as well as when the write fails.
        return ConfigStore
               && ConfigStore->Write(wxString::FromUTF8(key.c_str()),
                                     wxString::FromUTF8(value.c_str()));
    };
}

std::unique_ptr<omnirig::OmniRigX> MakeRigServer()
{
    const omnirig::KeyReader read = StoreKeyReader();
    const omnirig::RigSettings rig1 = omnirig::LoadRigSettings(1, read);
    const omnirig::RigSettings rig2 = omnirig::LoadRigSettings(2, read);
    // Two rigs switched off make a server whose rigs are "not configured";
    // settings that name only models Hamlib lacks make none.
    const bool anyModel = rig1.model > 0 || rig2.model > 0;
    // One rig that Hamlib can make is enough for a server; the other may be off or unknown.
    if (anyModel && !omnirig::CanMakeRig(rig1.model) && !omnirig::CanMakeRig(rig2.model))
        return nullptr;
    try {
        auto server = std::make_unique<omnirig::OmniRigX>(rig1, rig2, RigTiming);
        // Counted only once the constructor has returned, so a failed attempt does not use up a
        // number.
        ++RigServersMade;
        return server;
    } catch (const std::exception&) {
        return nullptr;                 // no thread could be started
    }
}

void StopRigControl()
{
    RigStatus.clear();
    // Resetting an empty pointer does nothing, so this function can also be called while rig
    // control is off.
    OmniRig.reset();
    RigInfoText.clear();
    RigBoxModeText.clear();
    RigFreq = -1;
    CurRig = 0;
}

bool RigTestHost()
{
    return omnirig::IsTestHost(omnirig::ComputerName(), std::string(HostName.Upper().utf8_str()));
}

int RigOnlineWaitMs()
{
    // With reopenMs 1000 and timeoutMs 500 this is 2000 + 2000 = 4000 ms; shorter timings never
    // bring it below 3000.
    return std::max(3000, 2 * RigTiming.reopenMs + 4 * RigTiming.timeoutMs);
}

bool WaitForUsableRig(const omnirig::OmniRigX& server, bool testHost, int ms)
{
    // A steady clock, so setting the system time does not stretch or cut the wait.
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (true) {
        // One snapshot of each rig per round, so the tests below judge the same state. The rigs
        // are looked at before the time is, so even ms = 0 gives one look.
        const omnirig::RigSnapshot r1 = server.Rig1().Snapshot();
        const omnirig::RigSnapshot r2 = server.Rig2().Snapshot();
        if (omnirig::RigUsable(r1.status, testHost) || omnirig::RigUsable(r2.status, testHost))
            return true;
        // Two rigs without a model: nothing will change.
        const bool neitherConfigured = r1.settled && r2.settled
                                       && r1.status == omnirig::ST_NOTCONFIGURED
                                       && r2.status == omnirig::ST_NOTCONFIGURED;
        if (neitherConfigured || std::chrono::steady_clock::now() >= end)
            return false;
        // Without an active event loop there is nothing to yield to, and the wait just sleeps.
        if (wxEventLoopBase* loop = wxEventLoopBase::GetActive())
            loop->YieldFor(wxEVT_CATEGORY_UI);
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

void StartRelayBoardFor(int contest)
{
    const relay::KeyReader read = StoreKeyReader();
    if (!relay::RelayBoardWanted(contest, read))
        return;
    // The board's frequencies are put into AntennaFreqs through the pointer.
    const relay::RelayStart r =
        relay::InitRelayBoard(RelayDriver, read, StoreKeyWriter(), &AntennaFreqs);
    if (!r.started)
        ShowMessage(wxString::FromUTF8(r.message.c_str()), relay::AntennaErrorCaption,
                    wxOK | wxICON_ERROR);
}

// Nothing here touches a running server: new settings take effect only when MakeRigServer reads
// them again, as CnfgDialog::RunRigSettings has it do. The numbers are stored as decimal text.
void SaveRigSettings(int rigNo, const omnirig::RigSettings& s, const relay::KeyWriter& write)
{
    const std::string base = "/Rig" + std::to_string(rigNo) + "/";
    write(base + "Model", std::to_string(s.model));
    write(base + "Port", s.port);
    write(base + "Speed", std::to_string(s.speed));
    write(base + "Name", s.name);
}
