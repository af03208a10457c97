#include <gtest/gtest.h>

#include <cstdlib>
#include <map>

#include <unistd.h>

#include "platform/relay/antenna.h"
#include "platform/relay/relay.h"
#include "support/testutil.h"

using namespace relay;

namespace {

std::string Lib(const std::string& name)
{
    return std::string(TESK_FAKE_LIBS) + "/" + name + ".so";
}

const std::string kLoadAborted = "\n\n Aerial polarisation switching aborted!\n\n";
const std::string kBoardMissing =
    "Super4 USB Relay board not found or not working!\n\n      Aerial polarisation switching aborted!\n\n";

// The fake libraries append their calls to a file; one per test.
class RelayTest : public ::testing::Test {
protected:
    void SetUp() override { setenv("FAKE_RELAY_LOG", logPath.c_str(), 1); }
    void TearDown() override { unsetenv("FAKE_RELAY_LOG"); }
    std::string Calls() const { return testutil::readFile(logPath); }

    testutil::TempDir dir;
    std::string logPath = dir.file("calls.txt");
};

// A configuration store over a map.
struct Store {
    std::map<std::string, std::string> keys;
    KeyReader reader()
    {
        return [this](const std::string& k, const std::string& def) {
            auto it = keys.find(k);
            return it == keys.end() ? def : it->second;
        };
    }
    KeyWriter writer()
    {
        return [this](const std::string& k, const std::string& v) {
            keys[k] = v;
            return true;
        };
    }
};

}  // namespace

// Start: the driver's entry points, the board count and id, the first relay
// call; every failure leaves nothing loaded.
TEST_F(RelayTest, StartingTheBoard)
{
    const struct { const char* lib; bool started; std::string message; } cases[] = {
        {"fake_relay", true, ""},
        {"fake_relay_id19", true, ""},
        {"fake_relay_zero", false, kBoardMissing},
        {"fake_relay_negative", false, kBoardMissing},
        {"fake_relay_set_fails", false, kBoardMissing},
        {"fake_relay_id20", false, kBoardMissing},
        {"fake_relay_unterminated", false, kBoardMissing},
        {"fake_relay_no_list", false, "Linking to ListRelays routine failed " + kLoadAborted},
        {"fake_relay_no_set", false, "Linking to SetRelays routine failed. " + kLoadAborted},
        {"fake_relay_no_version", false, "Linking to dllVersion routine failed." + kLoadAborted},
        {"no_such_library", false, "Loading of super4.dll library failed." + kLoadAborted},
    };
    for (const auto& c : cases) {
        RelayBoard board;
        const RelayStart r = board.Start(Lib(c.lib));
        EXPECT_EQ(r.started, c.started) << c.lib;
        EXPECT_EQ(r.message, c.message) << c.lib;
        EXPECT_EQ(board.Loaded(), c.started) << c.lib;
        EXPECT_EQ(board.SetAntennaRelay(1, 1) >= 0, c.started) << c.lib;
    }
}

// A started board: relay 1 off at start, switched by the caller, off again
// and unloaded at the end; dllversion is never called.
TEST_F(RelayTest, BoardCallsInOrder)
{
    {
        RelayBoard board;
        ASSERT_TRUE(board.Start(Lib("fake_relay")).started);
        EXPECT_EQ(board.BoardId(), "SUPER4-0001");
        board.SetAntennaRelay(1, 1);
        board.Close();
        EXPECT_FALSE(board.Loaded());
        board.Close();                      // a second close touches nothing
    }
    EXPECT_EQ(Calls(), "ListRelays\n"
                       "SetRelays SUPER4-0001 1 0\n"
                       "SetRelays SUPER4-0001 1 1\n"
                       "SetRelays SUPER4-0001 1 0\n");
}

// Only absolute paths load: a library of the same name in the working
// directory is not found by a relative path.
TEST_F(RelayTest, RelativeOrEmptyPathsAreRefused)
{
    const std::string copy = dir.file("fake_relay.so");
    testutil::writeFile(copy, testutil::readFile(Lib("fake_relay")));
    char here[4096];
    ASSERT_TRUE(getcwd(here, sizeof here));
    ASSERT_EQ(chdir(dir.path().c_str()), 0);
    for (const char* path : {"fake_relay.so", "./fake_relay.so", ""}) {
        RelayBoard board;
        const RelayStart r = board.Start(path);
        EXPECT_FALSE(r.started) << path;
        EXPECT_EQ(r.message, "Loading of super4.dll library failed." + kLoadAborted) << path;
    }
    Library lib;
    std::string why;
    EXPECT_FALSE(lib.Open("fake_relay.so", &why));
    EXPECT_NE(why.find("not an absolute path"), std::string::npos) << why;
    ASSERT_EQ(chdir(here), 0);
    EXPECT_TRUE(lib.Open(copy));
}

// The relay layer's start with the settings: the driver from
// "/Antenna/RelayLib", the frequency list on success, "/Antenna/Interface"
// set to "OFF" on failure.
TEST_F(RelayTest, InitRelayBoardWithTheStore)
{
    Store store;
    store.keys["/Antenna/Interface"] = "USB";
    store.keys["/Antenna/RelayLib"] = Lib("fake_relay");
    store.keys["/Antenna/Freq"] = "144100, 432100";
    RelayBoard board;
    std::string freqs;
    EXPECT_TRUE(InitRelayBoard(board, store.reader(), store.writer(), &freqs).started);
    EXPECT_EQ(freqs, "144100, 432100");
    EXPECT_EQ(store.keys["/Antenna/Interface"], "USB");

    store.keys["/Antenna/RelayLib"] = Lib("fake_relay_zero");
    freqs = "kept";
    const RelayStart r = InitRelayBoard(board, store.reader(), store.writer(), &freqs);
    EXPECT_FALSE(r.started);
    EXPECT_EQ(r.message, kBoardMissing);
    EXPECT_FALSE(board.Loaded());
    EXPECT_EQ(store.keys["/Antenna/Interface"], "OFF");
    EXPECT_EQ(freqs, "kept");

    // Not set at all: the loading failure.
    store.keys.erase("/Antenna/RelayLib");
    EXPECT_EQ(InitRelayBoard(board, store.reader(), store.writer(), &freqs).message,
              "Loading of super4.dll library failed." + kLoadAborted);
}

TEST_F(RelayTest, FrameStartsTheBoardOnlyForTheFieldDaysWithUsb)
{
    Store store;
    EXPECT_FALSE(RelayBoardWanted(9, store.reader()));
    store.keys["/Antenna/Interface"] = "USB";
    EXPECT_TRUE(RelayBoardWanted(9, store.reader()));
    EXPECT_TRUE(RelayBoardWanted(11, store.reader()));
    EXPECT_FALSE(RelayBoardWanted(10, store.reader()));
    store.keys["/Antenna/Interface"] = "Off";
    EXPECT_FALSE(RelayBoardWanted(11, store.reader()));
}

// The dialog's settings: defaults when nothing is stored, what Save writes,
// and Save with "USB" ticked but no driver.
TEST_F(RelayTest, AntennaDialogSettings)
{
    Store store;
    ApscoSettings s = LoadApscoSettings(store.reader());
    EXPECT_FALSE(s.usb);
    EXPECT_TRUE(s.fm);
    EXPECT_FALSE(s.dig);
    EXPECT_EQ(s.freqs, " ");
    RelayBoard board;
    std::string freqs;
    RelayStart r = SaveApscoSettings(s, board, store.reader(), store.writer(), &freqs);
    EXPECT_FALSE(r.started);
    EXPECT_EQ(r.message, "");
    EXPECT_EQ(store.keys["/Antenna/Interface"], "OFF");
    EXPECT_EQ(store.keys["/Antenna/FM"], "Yes");
    EXPECT_EQ(store.keys["/Antenna/Dig"], "No");
    EXPECT_EQ(store.keys["/Antenna/Freq"], "");

    s.usb = true;
    s.dig = true;
    s.freqs = "  144100 432100\t";
    r = SaveApscoSettings(s, board, store.reader(), store.writer(), &freqs);
    EXPECT_EQ(r.message, "Loading of super4.dll library failed." + kLoadAborted);
    EXPECT_EQ(store.keys["/Antenna/Interface"], "OFF");
    EXPECT_EQ(store.keys["/Antenna/Freq"], "144100 432100");
    EXPECT_FALSE(LoadApscoSettings(store.reader()).usb);

    store.keys["/Antenna/RelayLib"] = Lib("fake_relay");
    r = SaveApscoSettings(s, board, store.reader(), store.writer(), &freqs);
    EXPECT_TRUE(r.started);
    EXPECT_TRUE(board.Loaded());
    EXPECT_EQ(freqs, "144100 432100");
    // Saving again unloads first and starts again.
    r = SaveApscoSettings(s, board, store.reader(), store.writer(), &freqs);
    EXPECT_TRUE(r.started);
    EXPECT_EQ(Calls(), "ListRelays\nSetRelays SUPER4-0001 1 0\nListRelays\nSetRelays SUPER4-0001 1 0\n");
}

// Vertical or horizontal, by the mode's setting and by whole items of the
// frequency list.
TEST_F(RelayTest, AntennaDecision)
{
    Store store;
    store.keys["/Antenna/Dig"] = "Yes";
    store.keys["/Antenna/SSB"] = "No";
    const std::string list = "  50110,,144100  432100 ";
    const struct { int contest; bool loaded; const char* mode; int kHz; int action; bool vert; } cases[] = {
        {9, true, "FM ", -1, AntennaShow::Show, true},          // "/Antenna/FM" default "Yes"
        {11, true, "DIG", -1, AntennaShow::Show, true},         // written as "/Antenna/Dig"
        {9, true, "CW ", -1, AntennaShow::Show, false},
        {9, true, "SSB", 144100, AntennaShow::Show, true},
        {9, true, "SSB", 50110, AntennaShow::Show, true},
        {9, true, "SSB", 432100, AntennaShow::Show, true},
        {9, true, "SSB", 14410, AntennaShow::Show, false},      // part of an item
        {9, true, "SSB", 44100, AntennaShow::Show, false},
        {9, true, "SSB", 0, AntennaShow::Show, false},
        {9, false, "FM ", 144100, AntennaShow::RemoveText, false},
        {12, true, "FM ", 144100, AntennaShow::Nothing, false},
    };
    for (const auto& c : cases) {
        const AntennaShow a = DecideAntenna(c.contest, c.loaded, c.mode, c.kHz, list, store.reader());
        EXPECT_EQ(a.action, c.action) << c.mode << c.kHz;
        EXPECT_EQ(a.vertical, c.vert) << c.mode << c.kHz;
        if (a.action == AntennaShow::Show) {
            EXPECT_STREQ(a.text, c.vert ? "Aerial: Vert" : "Aerial: Horiz");
        }
    }
    store.keys["/Antenna/FM"] = "No";
    EXPECT_FALSE(DecideAntenna(9, true, "FM ", -1, list, store.reader()).vertical);
    EXPECT_FALSE(AntennaFreqListed("", 144100));
    EXPECT_FALSE(AntennaFreqListed("-1", -1));
}

// The transverter port: a pending library waits until taken into use; the
// value goes out as open, write, close.
TEST_F(RelayTest, PortOutput)
{
    PortOutput port;
    std::string error;
    EXPECT_EQ(port.WritePort(255, 0), 0);
    ASSERT_TRUE(port.LoadPending(Lib("fake_port"), "COM3", &error)) << error;
    EXPECT_TRUE(port.HasPending());
    EXPECT_EQ(port.WritePort(255, 0), 0);               // not in use yet
    port.TakePending();
    EXPECT_FALSE(port.HasPending());
    EXPECT_TRUE(port.InUse());
    EXPECT_EQ(port.WritePort(255, 0), 1);
    EXPECT_EQ(Calls(), "open COM3\nwrite 3 255 0\nclose 3\n");

    // A pending library that is freed leaves the one in use.
    ASSERT_TRUE(port.LoadPending(Lib("fake_port_closed"), "COM4", &error));
    port.FreePending();
    EXPECT_EQ(port.PortName(), "COM3");
    // Taken into use, a port that does not open writes nothing.
    ASSERT_TRUE(port.LoadPending(Lib("fake_port_closed"), "COM4", &error));
    port.TakePending();
    EXPECT_EQ(port.WritePort(255, 0), 0);
    EXPECT_EQ(Calls(), "open COM3\nwrite 3 255 0\nclose 3\nopen COM4\n");
    port.Unload();
    EXPECT_FALSE(port.InUse());

    EXPECT_FALSE(port.LoadPending(Lib("fake_port_no_close"), "COM3", &error));
    EXPECT_NE(error.find("PortClose"), std::string::npos) << error;
    EXPECT_FALSE(port.HasPending());
    EXPECT_FALSE(port.LoadPending("fake_port.so", "COM3", &error));
    EXPECT_NE(error.find("not an absolute path"), std::string::npos) << error;
}
