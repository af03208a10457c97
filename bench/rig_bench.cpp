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
        double worst = 0, total = 0;
        long polls = 0;
        const auto start = std::chrono::steady_clock::now();
        bool paused = false, resumed = false, killed = false;
        while (true) {
            const double t = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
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
            GuiPoll(server, st, frame, 0);
            const double us = std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - a).count();
            worst = std::max(worst, us);
            total += us;
            ++polls;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        state.counters["polls"] = static_cast<double>(polls);
        state.counters["worst_poll_us"] = worst;
        state.counters["mean_poll_us"] = total / polls;
        state.counters["status_at_end"] = server.Rig1().Status();
    }
}
BENCHMARK(BM_GuiStallWhileRigStalls)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
