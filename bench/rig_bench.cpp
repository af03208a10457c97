// The GUI thread's share of rig control: one poll is the copy of both rigs'
// latest snapshots, the poll's rules on the frame, and the aerial decision.
// The frame is a plain model (no controls), so the figures are the rules'
// own cost; the frame's control changes come on top only when something
// changed. "Steady" is a radio that sits on one frequency (the usual second),
// "Moving" one that is being tuned (a band and mode decision every poll).
//
// BM_RigControlStartStop is the GUI thread's cost of starting and stopping
// rig control. BM_GuiStallWhileRigStalls runs the GUI side once a millisecond against a
// real rigctld that is on-line, then stopped (SIGSTOP), resumed, and killed
// (SIGKILL), and reports the longest single poll in that time: the worker
// threads wait on the radio, the GUI thread never does.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <thread>

#include "app/kit/fonts.h"
#include "app/rigpoll.h"
#include "platform/relay/antenna.h"
#include "platform/rig/omnirig.h"
#include "store/globls.h"
#include "support/fakerigframe.h"
#include "support/rigctld.h"

namespace {

using namespace omnirig;

testutil::FakeRigFrame FollowingFrame()
{
    testutil::FakeRigFrame f;
    f.record = false;
    f.contest = 11;
    f.orderBox = false;
    f.rigSource = true;
    f.sourceLabels[0] = "Rig1";
    f.sourceLabels[1] = f.sourceLabels[2] = "Manual";
    f.selectionEnabled = false;
    f.rigBox = true;
    f.rangeBox = true;
    f.bands.assign(VHFBands15, VHFBands15 + VHFBands15Count);
    f.modes = {"CW ", "SSB", "AM ", "FM "};
    return f;
}

const relay::KeyReader kStore = [](const std::string& key, const std::string& def) {
    static const std::map<std::string, std::string> keys = {{"/Antenna/SSB", "No"}};
    auto it = keys.find(key);
    return it == keys.end() ? def : it->second;
};

// One GUI-thread poll: snapshots, rules, aerial.
void GuiPoll(const OmniRigX& server, RigPollState& st, testutil::FakeRigFrame& frame,
             int64_t moveHz)
{
    RigSnapshot r1 = server.Rig1().Snapshot();
    const RigSnapshot r2 = server.Rig2().Snapshot();
    r1.freq += moveHz;
    RigPollInput in;
    in.rigControlOn = true;
    in.rig1 = &r1;
    in.rig2 = &r2;
    in.contest = frame.contest;
    PollRigRules(in, st, frame);
    const relay::AntennaShow show = relay::DecideAntenna(
        frame.contest, true, frame.Mode().ToStdString(), st.rigFreq, "144100 432100", kStore);
    benchmark::DoNotOptimize(show);
}

// Runs poll about once a millisecond for 7 s while rigctld is on-line, then
// stopped (SIGSTOP), resumed and killed; the counters give the longest and the
// mean time of one poll. between runs after each poll, untimed.
template <class Poll, class Between = void (*)()>
void MeasureStall(benchmark::State& state, testutil::Rigctld& rigctld, Poll poll,
                  Between between = [] {})
{
    double worst = 0, total = 0;
    long polls = 0;
    const auto start = std::chrono::steady_clock::now();
    bool paused = false, resumed = false, killed = false;
    while (true) {
        const double t =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (t > 7.0)
            break;
        if (!paused && t > 1.0) {
            rigctld.Pause();
            paused = true;
        } else if (!resumed && t > 3.5) {
            rigctld.Resume();
            resumed = true;
        } else if (!killed && t > 4.5) {
            rigctld.Kill();
            killed = true;
        }
        const auto a = std::chrono::steady_clock::now();
        poll();
        const double us =
            std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - a).count();
        worst = std::max(worst, us);
        total += us;
        ++polls;
        between();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    state.counters["polls"] = static_cast<double>(polls);
    state.counters["worst_poll_us"] = worst;
    state.counters["mean_poll_us"] = total / polls;
}

bool WaitOnline(const OmniRigX& server)
{
    for (int i = 0; i < 500 && server.Rig1().Status() != ST_ONLINE; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    return server.Rig1().Status() == ST_ONLINE;
}

void PollWithInProcessRigs(benchmark::State& state, bool moving)
{
    RigSettings dummy;
    dummy.model = 1;                    // Hamlib's dummy rig, in this process
    OmniRigX server(dummy, dummy);
    if (!WaitOnline(server)) {
        state.SkipWithError("the dummy rig did not come on-line");
        return;
    }
    testutil::FakeRigFrame frame = FollowingFrame();
    RigPollState st;
    st.rigStatus = "Dummy";
    int64_t step = 0;
    for (auto _ : state) {
        GuiPoll(server, st, frame, moving ? (step++ % 2) * 2000000 : 0);
    }
}

void BM_RigPollSteady(benchmark::State& state) { PollWithInProcessRigs(state, false); }
void BM_RigPollMoving(benchmark::State& state) { PollWithInProcessRigs(state, true); }
BENCHMARK(BM_RigPollSteady);
BENCHMARK(BM_RigPollMoving);

// Starting and stopping rig control on the GUI thread (the contest change's
// restart): the workers are made and left to end on their own.
void BM_RigControlStartStop(benchmark::State& state)
{
    RigSettings nobody;
    nobody.port = "127.0.0.1:1";        // nothing listens there
    for (auto _ : state) {
        OmniRigX server(nobody, nobody);
        benchmark::DoNotOptimize(server.Rig1().Status());
    }
    WaitForWorkers(10000);
}
BENCHMARK(BM_RigControlStartStop)->Iterations(200)->Unit(benchmark::kMicrosecond);

void BM_GuiStallWhileRigStalls(benchmark::State& state)
{
    testutil::Rigctld rigctld;
    if (!rigctld.Start()) {
        state.SkipWithError("rigctld did not start");
        return;
    }
    RigSettings net;
    net.port = rigctld.address();
    RigSettings off;
    off.model = 0;
    for (auto _ : state) {
        OmniRigX server(net, off);
        if (!WaitOnline(server)) {
            state.SkipWithError("rigctld did not come on-line");
            return;
        }
        testutil::FakeRigFrame frame = FollowingFrame();
        RigPollState st;
        MeasureStall(state, rigctld, [&] { GuiPoll(server, st, frame, 0); });
        state.counters["status_at_end"] = server.Rig1().Status();
    }
}
BENCHMARK(BM_GuiStallWhileRigStalls)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

// ---- The running frame ---------------------------------------------------------------
// One TeskFrame::PollRig plus TeskFrame::ShowAntenna on the GUI thread of a
// real frame (Remembrance Day, the range, band and mode boxes of its module)
// following Rig1, a rigctld that sits on one frequency. Needs a display (run under xvfb-run); skipped without one.
// FAKE_RELAY_LIB, when set to an absolute path of a relay driver, makes the
// frame a VHF-UHF field day frame whose aerial relay is switched every poll.

#include <cstdlib>

#include <wx/app.h>
#include <wx/filefn.h>
#include <wx/init.h>
#include <wx/filename.h>
#include <wx/utils.h>

#include "app/appglobals.h"
#include "app/tesk.h"
#include "config/cfgstore.h"
#include "config/confg.h"
#include "config/rigcontrol.h"
#include "contests/vk/rdc.h"
#include "store/appstate.h"
#include "store/msgsink.h"
#include "support/rdconfig.h"
#include "gui_support.h"

namespace {

bool GuiStarted()
{
    return bench::GuiStarted();
}

void PumpFrame()
{
    for (int i = 0; i < 10; ++i) {
        wxTheApp->Yield(true);
        wxTheApp->ProcessPendingEvents();
        wxTheApp->ProcessIdle();
        wxMilliSleep(5);
    }
}

// A frame in a fresh contest folder, following Rig1 behind rigctld at `address`.
class BenchFrame {
public:
    explicit BenchFrame(const std::string& address)
    {
        char tmpl[] = "/tmp/tesk_rigbench_XXXXXX";
        dir_ = mkdtemp(tmpl) ? tmpl : "";
        SetMessageSink([](const ShownMessage&) { return wxOK; });
        CreateGlobalFonts();
        OpenConfigStore(wxString(dir_ + "/Tesk3.ini"));
        const wxString contest = wxString(dir_) + "/contest";
        wxMkdir(contest);
        CnfgRec rec = rdconfig::Record();
        const char* relayLib = std::getenv("FAKE_RELAY_LIB");
        if (relayLib && *relayLib) {
            rec.contestIdx = IndexOf(ContestCode::VU);
            SetCnfgText(rec.contestName, ContestNames[rec.contestIdx]);
            ConfigStore->Write("/Antenna/Interface", "USB");
            ConfigStore->Write("/Antenna/RelayLib", relayLib);
            ConfigStore->Write("/Antenna/Freq", "144100 432100 1296100");
        }
        rdconfig::Write(contest, rec);
        ConfigStore->Write("/Config/dbPath", contest);
        ConfigStore->Write("/Rig1/Model", "2");
        ConfigStore->Write("/Rig1/Port", wxString(address));
        ConfigStore->Write("/Rig2/Model", "0");
        InstallRDModule();
        LoadCurCnfgRec();
        frame = new TeskFrame(nullptr, wxID_ANY, "Tesk", wxPoint(0, 0), wxSize(1000, 700),
                              wxDEFAULT_FRAME_STYLE);
        frame->Show();
        frame->tickTimer.Stop();        // the benchmark runs the poll itself
        PumpFrame();
        OmniRig = MakeRigServer();
    }
    ~BenchFrame()
    {
        StopRigControl();
        frame->Destroy();
        PumpFrame();
        CloseConfigStore();
        SetMessageSink(nullptr);
        WaitForWorkers(10000);
        wxFileName::Rmdir(wxString(dir_), wxPATH_RMDIR_RECURSIVE);
    }
    bool Online()
    {
        for (int i = 0; i < 500 && OmniRig && OmniRig->Rig1().Status() != ST_ONLINE; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        return OmniRig && OmniRig->Rig1().Status() == ST_ONLINE;
    }
    void Poll()
    {
        frame->PollRig();
        frame->ShowAntenna();
    }

    TeskFrame* frame = nullptr;

private:
    std::string dir_;
};

// A display, and a rigctld on 2 m FM for the frame to follow; false (the
// benchmark skipped) when either is missing.
bool ReadyToFollow(benchmark::State& state, testutil::Rigctld& rigctld)
{
    if (!GuiStarted()) {
        state.SkipWithError("needs a display");
        return false;
    }
    if (!rigctld.Start() || !rigctld.Set({"F", "144100000", "M", "FM", "0"})) {
        state.SkipWithError("rigctld did not start");
        return false;
    }
    return true;
}

void BM_FramePollRigAndShowAntenna(benchmark::State& state)
{
    testutil::Rigctld rigctld;
    if (!ReadyToFollow(state, rigctld))
        return;
    BenchFrame bf(rigctld.address());
    if (!bf.Online()) {
        state.SkipWithError("rigctld did not come on-line");
        return;
    }
    bf.Poll();                          // the first poll builds the "Radio" box
    PumpFrame();
    for (auto _ : state)
        bf.Poll();
    state.counters["following"] = RigFreq > 0 && bf.frame->rigRadio ? 1 : 0;
}
BENCHMARK(BM_FramePollRigAndShowAntenna)->Unit(benchmark::kMicrosecond);

// The frame's longest poll while its rigctld is stopped (SIGSTOP), resumed
// and killed: the GUI thread's stall.
void BM_FrameStallWhileRigStalls(benchmark::State& state)
{
    testutil::Rigctld rigctld;
    if (!ReadyToFollow(state, rigctld))
        return;
    for (auto _ : state) {
        BenchFrame bf(rigctld.address());
        if (!bf.Online()) {
            state.SkipWithError("rigctld did not come on-line");
            return;
        }
        bf.Poll();                      // the "Radio" box is built once, before
        PumpFrame();
        // The frame's other work (events, the grid refresh a poll may ask
        // for) runs between the polls, outside the time taken.
        MeasureStall(state, rigctld, [&] { bf.Poll(); }, [] { wxTheApp->Yield(true); });
        state.counters["absent_at_end"] = RigFreq == -1 ? 1 : 0;
    }
}
BENCHMARK(BM_FrameStallWhileRigStalls)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
