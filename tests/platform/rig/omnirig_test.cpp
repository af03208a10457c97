#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <thread>

#include <hamlib/rig.h>

#include "platform/rig/omnirig.h"
#include "support/rigctld.h"

using namespace omnirig;
using testutil::Rigctld;

namespace {

// Waits up to `seconds` for the condition; the tests' deadlines are generous
// so that a loaded machine does not fail them.
bool WaitFor(const std::function<bool()>& done, int seconds = 15)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    while (std::chrono::steady_clock::now() < end) {
        if (done())
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return done();
}

RigSettings Net(const Rigctld& server)
{
    RigSettings s;
    s.model = 2;
    s.port = server.address();
    return s;
}

RigSettings Off()
{
    RigSettings s;
    s.model = 0;
    return s;
}

// Quick reads and reopens keep the tests short; the paths are those of the
// default timing.
Timing Quick()
{
    Timing t;
    t.pollMs = 150;
    t.reopenMs = 500;
    return t;
}

bool Online(const Rig& rig) { return rig.Status() == ST_ONLINE; }
bool NotResponding(const Rig& rig) { return rig.Status() == ST_NOTRESPONDING; }

// Waits until a snapshot read after now shows the condition.
bool NextSnapshotShows(const Rig& rig, const std::function<bool(const RigSnapshot&)>& ok)
{
    const uint64_t from = rig.Snapshot().sequence;
    return WaitFor([&] {
        const RigSnapshot s = rig.Snapshot();
        return s.sequence > from && ok(s);
    });
}

// Every worker a test started has ended before the next test begins.
class RigTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        a.Kill();
        b.Kill();
        EXPECT_TRUE(WaitForWorkers(15000));
    }
    Rigctld a, b;
};

}  // namespace

// ---- Mapping ------------------------------------------------------------------

TEST(RigMapping, HamlibModesToModeBits)
{
    const struct { rmode_t mode; int bits; } cases[] = {
        {RIG_MODE_CW, PM_CW_U},      {RIG_MODE_CWN, PM_CW_U},     {RIG_MODE_CWR, PM_CW_L},
        {RIG_MODE_USB, PM_SSB_U},    {RIG_MODE_LSB, PM_SSB_L},    {RIG_MODE_PKTUSB, PM_DIG_U},
        {RIG_MODE_PKTLSB, PM_DIG_L}, {RIG_MODE_RTTY, PM_DIG_L},   {RIG_MODE_RTTYR, PM_DIG_U},
        {RIG_MODE_PKTFM, PM_DIG_U},  {RIG_MODE_AM, PM_AM},        {RIG_MODE_SAM, PM_AM},
        {RIG_MODE_FM, PM_FM},        {RIG_MODE_WFM, PM_FM},       {RIG_MODE_FMN, PM_FM},
        {RIG_MODE_NONE, 0},          {RIG_MODE_DSTAR, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ModeBits(c.mode), c.bits) << rig_strrmode(c.mode);
    // A mode list gives the bits of each mode in it: a rig with CW and CW
    // reverse reads both CW sides.
    EXPECT_EQ(ModeMask(RIG_MODE_CW | RIG_MODE_CWR | RIG_MODE_USB), PM_CW_U | PM_CW_L | PM_SSB_U);
    EXPECT_EQ(ModeMask(0), 0);
}

TEST(RigMapping, HamlibVfoAndSplitToVfoBits)
{
    const struct { vfo_t rx; bool known, split; vfo_t tx; int bits; } cases[] = {
        {RIG_VFO_A, false, false, RIG_VFO_NONE, PM_VFOA},
        {RIG_VFO_B, false, false, RIG_VFO_NONE, PM_VFOB},
        {RIG_VFO_MAIN, false, false, RIG_VFO_NONE, PM_VFOA},
        {RIG_VFO_SUB, false, false, RIG_VFO_NONE, PM_VFOB},
        {RIG_VFO_A, true, false, RIG_VFO_A, PM_VFOAA},
        {RIG_VFO_B, true, false, RIG_VFO_B, PM_VFOBB},
        {RIG_VFO_A, true, true, RIG_VFO_B, PM_VFOAB},
        {RIG_VFO_B, true, true, RIG_VFO_A, PM_VFOBA},
        {RIG_VFO_A, true, true, RIG_VFO_CURR, PM_VFOAB},
        {RIG_VFO_MEM, true, false, RIG_VFO_NONE, 0},
        {RIG_VFO_NONE, false, false, RIG_VFO_NONE, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(VfoBits(c.rx, c.known, c.split, c.tx), c.bits)
            << rig_strvfo(c.rx) << " split " << c.split << " tx " << rig_strvfo(c.tx);
}

TEST(RigMapping, ReadableMaskFollowsWhatTheRigCanRead)
{
    EXPECT_EQ(ReadableMask(true, false, false, false, 0), PM_FREQ);
    EXPECT_EQ(ReadableMask(true, true, false, false, 0), PM_FREQ | PM_FREQA | PM_FREQB);
    EXPECT_EQ(ReadableMask(false, true, false, false, 0), 0);
    EXPECT_EQ(ReadableMask(false, false, true, false, 0), PM_VFO_ANY);
    EXPECT_EQ(ReadableMask(false, false, false, true, RIG_MODE_FM), PM_FM);
    EXPECT_EQ(ReadableMask(false, false, false, false, RIG_MODE_FM), 0);
}

TEST(RigMapping, SettingsFromTheStoreWithDefaults)
{
    std::map<std::string, std::string> store;
    const KeyReader read = [&](const std::string& k, const std::string& def) {
        auto it = store.find(k);
        return it == store.end() ? def : it->second;
    };
    RigSettings r1 = LoadRigSettings(1, read);
    RigSettings r2 = LoadRigSettings(2, read);
    EXPECT_EQ(r1.model, 2);
    EXPECT_EQ(r1.port, "localhost:4532");
    EXPECT_EQ(r2.model, 2);
    EXPECT_EQ(r2.port, "localhost:4533");
    EXPECT_EQ(r1.speed, 0);
    store["/Rig1/Model"] = " 3073 ";
    store["/Rig1/Port"] = "/dev/ttyUSB0";
    store["/Rig1/Speed"] = "19200";
    store["/Rig1/Name"] = "IC-7300";
    store["/Rig2/Model"] = "none";
    store["/Rig2/Port"] = "";
    r1 = LoadRigSettings(1, read);
    r2 = LoadRigSettings(2, read);
    EXPECT_EQ(r1.model, 3073);
    EXPECT_EQ(r1.port, "/dev/ttyUSB0");
    EXPECT_EQ(r1.speed, 19200);
    EXPECT_EQ(r1.name, "IC-7300");
    EXPECT_EQ(r2.model, 0);             // not a number: not configured
    EXPECT_EQ(r2.port, "localhost:4533");
}

TEST(RigMapping, TestComputerRuleAndUsableRigs)
{
    EXPECT_TRUE(IsTestHost("shack-pc", "SHACK-PC"));
    EXPECT_FALSE(IsTestHost("shack-pc", "shack-pc"));   // the -h value is upper-cased
    EXPECT_FALSE(IsTestHost("shack-pc", "SHACK"));
    EXPECT_FALSE(IsTestHost("", ""));
    EXPECT_FALSE(IsTestHost(ComputerName(), ""));       // no -h: never the test computer
    EXPECT_TRUE(RigUsable(ST_ONLINE, false));
    EXPECT_FALSE(RigUsable(ST_NOTRESPONDING, false));
    EXPECT_TRUE(RigUsable(ST_NOTRESPONDING, true));
    EXPECT_FALSE(RigUsable(ST_NOTCONFIGURED, true));
}

// ---- Against rigctld -------------------------------------------------------------

// Two dummy rigs, each set with rigctl; the snapshots follow each radio.
TEST_F(RigTest, TwoRigsFollowTheirRadios)
{
    ASSERT_TRUE(a.Start());
    ASSERT_TRUE(b.Start());
    OmniRigX server(Net(a), Net(b), Quick());
    ASSERT_TRUE(WaitFor([&] { return Online(server.Rig1()) && Online(server.Rig2()); }));
    EXPECT_EQ(server.Rig1().RigType(), "Rig1");
    EXPECT_EQ(server.Rig2().RigType(), "Rig2");
    EXPECT_EQ(server.Rig1().StatusStr(), "On-line");
    EXPECT_TRUE(server.Rig1().ReadableParams() & PM_FREQ);

    ASSERT_TRUE(a.Set({"F", "7050000", "M", "CW", "500"}));
    ASSERT_TRUE(b.Set({"F", "2400100000", "M", "USB", "2400"}));
    EXPECT_TRUE(NextSnapshotShows(server.Rig1(), [](const RigSnapshot& s) {
        return s.freq == 7050000 && s.mode == PM_CW_U;
    }));
    // Above 2.1 GHz: the frequency needs 64 bits.
    EXPECT_TRUE(NextSnapshotShows(server.Rig2(), [](const RigSnapshot& s) {
        return s.freq == 2400100000LL && s.mode == PM_SSB_U;
    }));
    EXPECT_EQ(server.Rig1().Freq().value, 7050000);
    EXPECT_TRUE(server.Rig1().Freq().ok);
}

// The dummy rig set to each mode and VFO: the PM_ bits the rig reports.
TEST_F(RigTest, ModeAndVfoMappingThroughTheDummyRig)
{
    ASSERT_TRUE(a.Start());
    OmniRigX server(Net(a), Off(), Quick());
    ASSERT_TRUE(WaitFor([&] { return Online(server.Rig1()); }));
    const struct { std::vector<std::string> set; int mode; int vfo; } cases[] = {
        {{"V", "VFOA", "S", "0", "VFOA", "M", "USB", "2400"}, PM_SSB_U, PM_VFOAA},
        {{"M", "LSB", "2400"}, PM_SSB_L, PM_VFOAA},
        {{"M", "CW", "500"}, PM_CW_U, PM_VFOAA},
        {{"M", "CWR", "500"}, PM_CW_L, PM_VFOAA},
        {{"M", "RTTY", "500"}, PM_DIG_L, PM_VFOAA},
        {{"M", "RTTYR", "500"}, PM_DIG_U, PM_VFOAA},
        {{"M", "AM", "6000"}, PM_AM, PM_VFOAA},
        {{"M", "FM", "15000"}, PM_FM, PM_VFOAA},
        {{"S", "1", "VFOB"}, PM_FM, PM_VFOAB},
        {{"V", "VFOB", "S", "0", "VFOB"}, 0, PM_VFOBB},
        {{"S", "1", "VFOA"}, 0, PM_VFOBA},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(a.Set(c.set)) << c.set[0] << " " << c.set[1];
        EXPECT_TRUE(NextSnapshotShows(server.Rig1(), [&](const RigSnapshot& s) {
            return (c.mode == 0 || s.mode == c.mode) && s.vfo == c.vfo;
        })) << c.set[0] << " " << c.set[1] << ": mode " << std::hex
            << server.Rig1().Snapshot().mode << " vfo " << server.Rig1().Snapshot().vfo;
    }
    // The dummy reads both sides of CW and of data modes.
    const int m = server.Rig1().ReadableParams();
    EXPECT_TRUE((m & PM_CW_U) && (m & PM_CW_L) && (m & PM_DIG_U) && (m & PM_DIG_L));
}

// kill -9 between two polls, then a new server on the same port: the rig
// goes "not responding" and comes back on-line without anyone's help.
TEST_F(RigTest, KilledBetweenPollsThenRestarted)
{
    ASSERT_TRUE(a.Start());
    OmniRigX server(Net(a), Off(), Quick());
    ASSERT_TRUE(WaitFor([&] { return Online(server.Rig1()); }));
    // Right after a snapshot is published the worker is pausing.
    const uint64_t seq = server.Rig1().Snapshot().sequence;
    ASSERT_TRUE(WaitFor([&] { return server.Rig1().Snapshot().sequence > seq; }));
    a.Kill();
    ASSERT_TRUE(WaitFor([&] { return NotResponding(server.Rig1()); }));
    EXPECT_EQ(server.Rig1().StatusStr(), "Rig is not responding");
    EXPECT_EQ(server.Rig1().Freq().error, "not responding");

    ASSERT_TRUE(a.Restart());
    ASSERT_TRUE(a.Set({"F", "14195000"}));
    EXPECT_TRUE(NextSnapshotShows(server.Rig1(), [](const RigSnapshot& s) {
        return s.status == ST_ONLINE && s.freq == 14195000;
    }));
}

// kill -9 while a read waits for its answer: the server is stopped first so
// that the read is held, then killed.
TEST_F(RigTest, KilledDuringARead)
{
    ASSERT_TRUE(a.Start());
    Timing t = Quick();
    t.pollMs = 20;                      // the worker is almost always in a read
    OmniRigX server(Net(a), Off(), t);
    ASSERT_TRUE(WaitFor([&] { return Online(server.Rig1()); }));
    a.Pause();
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    a.Kill();
    ASSERT_TRUE(WaitFor([&] { return NotResponding(server.Rig1()); }));
    ASSERT_TRUE(a.Restart());
    EXPECT_TRUE(WaitFor([&] { return Online(server.Rig1()); }));
}

// SIGSTOP: a radio that stops answering without closing the connection.
TEST_F(RigTest, StoppedServerIsNotRespondingUntilItRunsAgain)
{
    ASSERT_TRUE(a.Start());
    ASSERT_TRUE(b.Start());
    OmniRigX server(Net(a), Net(b), Quick());
    ASSERT_TRUE(WaitFor([&] { return Online(server.Rig1()) && Online(server.Rig2()); }));
    a.Pause();
    ASSERT_TRUE(WaitFor([&] { return NotResponding(server.Rig1()); }));
    // The other rig goes on being read.
    EXPECT_TRUE(NextSnapshotShows(server.Rig2(), [](const RigSnapshot& s) {
        return s.status == ST_ONLINE;
    }));
    a.Resume();
    ASSERT_TRUE(a.Set({"F", "3550000"}));
    EXPECT_TRUE(NextSnapshotShows(server.Rig1(), [](const RigSnapshot& s) {
        return s.status == ST_ONLINE && s.freq == 3550000;
    }));
}

// Stopping rig control while a worker waits on a stopped server returns at
// once; the worker's late answer is never published, and it ends by itself.
TEST_F(RigTest, StopNeverWaitsForAWorkerInACall)
{
    ASSERT_TRUE(a.Start());
    Timing t;
    t.timeoutMs = 4000;                 // a read held by the stopped server lasts long
    t.pollMs = 20;
    auto server = std::make_unique<OmniRigX>(Net(a), Off(), t);
    ASSERT_TRUE(WaitFor([&] { return Online(server->Rig1()); }));
    const Rig rig1 = server->Rig1();   // a handle that outlives the server
    a.Pause();
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    const RigSnapshot before = rig1.Snapshot();
    server.reset();                     // the worker is inside a read
    EXPECT_EQ(WorkersRunning(), 1);
    a.Resume();
    a.Set({"F", "21000000"});
    EXPECT_TRUE(WaitForWorkers(15000));
    const RigSnapshot after = rig1.Snapshot();
    EXPECT_EQ(after.sequence, before.sequence);
    EXPECT_EQ(after.freq, before.freq);
}

// Nothing listening, model 0, an unknown model: statuses and readings.
TEST_F(RigTest, AbsentAndUnconfiguredRigs)
{
    RigSettings nobody;
    nobody.model = 2;
    nobody.port = "127.0.0.1:1";        // nothing listens on port 1
    RigSettings unknown;
    unknown.model = 999999;
    {
        OmniRigX server(nobody, Off(), Quick());
        ASSERT_TRUE(WaitFor([&] { return server.Rig1().Snapshot().settled; }));
        EXPECT_EQ(server.Rig1().Status(), ST_NOTRESPONDING);
        EXPECT_EQ(server.Rig2().Status(), ST_NOTCONFIGURED);
        EXPECT_EQ(server.Rig2().StatusStr(), "Rig is not configured");
        EXPECT_EQ(server.Rig2().Mode().error, "not configured");
        EXPECT_EQ(server.DialogVisible().error, "not available");
    }
    {
        OmniRigX server(unknown, Off(), Quick());
        ASSERT_TRUE(WaitFor([&] { return server.Rig1().Snapshot().settled; }));
        EXPECT_EQ(server.Rig1().Status(), ST_NOTCONFIGURED);
    }
}

// A reading the rig cannot give is "not available". Behind a rig server VFO
// A and B are not read apart (the server answers with the current frequency);
// the in-process dummy rig reads them.
TEST_F(RigTest, ReadingsTheRigCannotGiveAreNotAvailable)
{
    ASSERT_TRUE(a.Start());
    RigSettings dummy;
    dummy.model = 1;
    OmniRigX server(Net(a), dummy, Quick());
    ASSERT_TRUE(WaitFor([&] { return Online(server.Rig1()) && Online(server.Rig2()); }));
    EXPECT_FALSE(server.Rig1().ReadableParams() & (PM_FREQA | PM_FREQB));
    const Reading netA = server.Rig1().FreqA();
    EXPECT_FALSE(netA.ok);
    EXPECT_EQ(netA.error, "not available");
    EXPECT_EQ(server.Rig2().RigType(), "Dummy");
    EXPECT_TRUE(server.Rig2().ReadableParams() & PM_FREQA);
    EXPECT_TRUE(server.Rig2().FreqA().ok);
    EXPECT_TRUE(server.Rig2().FreqB().ok);
    EXPECT_GT(server.Rig2().FreqB().value, 0);
}
