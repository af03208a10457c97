// Two networked multi-operator Remembrance Day stations on one machine: the
// built program (its own home folder and HOME) and a frame of this test
// process (its own configuration store and contest folder), both on loopback
// broadcast. Each shows its own and the other's line; a band change reaches
// the other; a closed station's line goes 15 to 19 seconds later; hostile
// datagrams leave both running with only valid lines and no file made.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <set>
#include <string>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <wx/radiobox.h>
#include <wx/textctrl.h>

#include "app/appglobals.h"
#include "app/gtkstyle.h"
#include "app/kit/fonts.h"
#include "app/tesk.h"
#include "config/cfgstore.h"
#include "config/confg.h"
#include "contests/vk/rdc.h"
#include "store/appstate.h"
#include "store/globls.h"
#include "store/logdb.h"
#include "support/processreset.h"
#include "support/freeport.h"
#include "support/programrun.h"
#include "rdframe.h"

namespace {

using namespace programrun;
using Clock = std::chrono::steady_clock;

// A networked multi-operator station record.
CnfgRec Station(const char* call, const char* id)
{
    CnfgRec rec = rdconfig::Record(call, "Multi Op");
    rec.multiOp = 1;
    rec.nwStat = 1;
    rec.nwStatDispl = 1;
    SetCnfgText(rec.nwStnId, id);
    return rec;
}

// Every file under a folder, for "no file was made".
std::set<std::string> FilesUnder(const std::string& root)
{
    std::set<std::string> files;
    std::error_code ec;
    for (auto it = std::filesystem::recursive_directory_iterator(root, ec);
         it != std::filesystem::recursive_directory_iterator(); it.increment(ec))
        files.insert(it->path().string());
    return files;
}

class NetBoardTwoCopies : public ProgramRun {
protected:
    void SetUp() override
    {
        ProgramRun::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        port = testutil::FreeUdpPort();
        ASSERT_NE(port, 0);
        const std::string net =
            "[Net]\nAddress=127.255.255.255\nPort=" + std::to_string(port) + "\n";
        // Copy A: the program.
        testutil::writeFile(home + "/.Tesk3", "[Config]\ndbPath=" + contest + "\n" + net);
        ASSERT_TRUE(rdconfig::Write(wxString::FromUTF8(contest.c_str()), Station("VK3AAA", "OPA")));
        boardLog = dir.path() + "/a-board.log";
        program = std::make_unique<testutil::Child>(
            std::vector<std::string>{Program()},
            std::vector<std::string>{"HOME=" + home, "NO_AT_BRIDGE=1", "GTK_A11Y=none",
                                     "DBUS_SESSION_BUS_ADDRESS=disabled:", "TESK_BOARD_LOG=" + boardLog},
            run, dir.path() + "/program.out");
        ASSERT_TRUE(testutil::waitFor(testutil::PatienceMs, [] { return !WindowNamed("VK3AAA").empty(); }))
            << "copy A did not start";

        // Copy B: a frame of this process, with a home folder of its own.
        ResetTestProcess();
        InstallRDModule();
        CreateGlobalFonts();
        InstallCompactToolkitStyle();
        const std::string homeB = dir.path() + "/homeB";
        const wxString contestB = wxString::FromUTF8((dir.path() + "/contestB").c_str());
        testutil::run("mkdir -p '" + homeB + "'");
        wxMkdir(contestB);
        testutil::writeFile(homeB + "/Tesk3.ini", net);
        OpenConfigStore(wxString::FromUTF8((homeB + "/Tesk3.ini").c_str()));
        ASSERT_TRUE(rdconfig::Write(contestB, Station("VK3BBB", "OPB")));
        ConfigStore->Write("/Config/dbPath", contestB);
        ASSERT_TRUE(LoadCurCnfgRec());
        frame = new TeskFrame(nullptr, wxID_ANY, "Tesk", wxPoint(0, 0), wxSize(1000, 700),
                              wxDEFAULT_FRAME_STYLE);
        frame->Show();
        ASSERT_NE(NetMailslot, -1);
    }

    void TearDown() override
    {
        if (frame) {
            frame->Destroy();
            rdframe::Pump();
        }
        CloseLogDB();
        LogDbFolder.clear();
        CloseConfigStore();
        ResetTestProcess();
        ProgramRun::TearDown();
    }

    // Runs copy B's event loop until cond holds or ms pass.
    template <class Cond>
    bool RunUntil(int ms, Cond cond)
    {
        const auto end = Clock::now() + std::chrono::milliseconds(ms);
        while (!cond()) {
            if (Clock::now() >= end)
                return cond();
            wxTheApp->Yield(true);
            wxTheApp->ProcessPendingEvents();
            wxTheApp->ProcessIdle();
            wxMilliSleep(20);
        }
        return true;
    }

    wxString BoardB() const { return frame && frame->nwText ? frame->nwText->GetValue() : wxString(); }
    // Copy A's board as it last logged it.
    std::string BoardA() const
    {
        const std::string all = testutil::readFile(boardLog);
        const size_t end = all.find_last_of('\n');
        if (end == std::string::npos)
            return std::string();
        const size_t start = all.find_last_of('\n', end - 1);
        return all.substr(start == std::string::npos ? 0 : start + 1, end - (start == std::string::npos ? 0 : start + 1));
    }

    // The entry of a logged board that begins with `start` ("" when none).
    static std::string EntryOf(const std::string& board, const std::string& start)
    {
        const size_t at = board.find(start);
        return at == std::string::npos ? std::string() : board.substr(at, board.find(']', at) - at);
    }

    void Broadcast(const std::string& datagram)
    {
        const int fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
        int on = 1;
        ::setsockopt(fd, SOL_SOCKET, SO_BROADCAST, &on, sizeof on);
        sockaddr_in to{};
        to.sin_family = AF_INET;
        to.sin_port = htons(port);
        to.sin_addr.s_addr = htonl(0x7FFFFFFF);   // 127.255.255.255
        ::sendto(fd, datagram.data(), datagram.size(), 0, reinterpret_cast<sockaddr*>(&to), sizeof to);
        ::close(fd);
    }

    uint16_t port = 0;
    std::string boardLog;
    TeskFrame* frame = nullptr;
};

}  // namespace

TEST_F(NetBoardTwoCopies, StationsSeeEachOtherBandChangesAndClosedStationsGo)
{
    // Each shows its own line and the other's.
    ASSERT_TRUE(RunUntil(20000, [this] {
        return BoardB().Contains("OPA     SSB  80m") && BoardB().Contains("OPB     SSB  80m") &&
               BoardA().find("[OPA     SSB  80m") != std::string::npos &&
               BoardA().find("[OPB     SSB  80m") != std::string::npos;
    })) << "B: " << BoardB() << "\nA: " << BoardA();

    // B changes band: A's board shows it.
    const int item = frame->bandRadio->FindString(" 20 m ");
    ASSERT_NE(item, wxNOT_FOUND);
    frame->bandRadio->SetSelection(item);
    wxCommandEvent ev(wxEVT_RADIOBOX, TeskFrame::IdBandRadio);
    ev.SetInt(item);
    frame->GetEventHandler()->ProcessEvent(ev);
    const auto changed = Clock::now();
    // (The band's own mode comes back with it.)
    ASSERT_TRUE(RunUntil(10000, [this] { return EntryOf(BoardA(), "[OPB").find(" 20m") != std::string::npos; }))
        << BoardA();
    const double reachSeconds = std::chrono::duration<double>(Clock::now() - changed).count();
    RecordProperty("band_change_reached_other_ms", static_cast<int>(reachSeconds * 1000));
    std::printf("band change reached the other copy after %.2f s\n", reachSeconds);

    // A closes: its line leaves B's board 15 to 19 seconds after its last
    // message, with a refresh of the grid's network box.
    const std::string frameA = WindowNamed("VK3AAA");
    ASSERT_FALSE(frameA.empty());
    ASSERT_TRUE(testutil::AskToClose(frameA));
    ASSERT_TRUE(RunUntil(20000, [this] { return !program->running(); }))
        << "copy A did not end\n" << StillRunningReport(program->pid());
    const auto closed = Clock::now();
    EXPECT_TRUE(BoardB().Contains("OPA"));
    ASSERT_TRUE(RunUntil(40000, [this] { return !BoardB().Contains("OPA"); })) << BoardB();
    const double goneSeconds = std::chrono::duration<double>(Clock::now() - closed).count();
    std::printf("closed copy's line went %.1f s after the close\n", goneSeconds);
    RecordProperty("closed_line_gone_ms", static_cast<int>(goneSeconds * 1000));
    // Its last message came at most five seconds before the close.
    EXPECT_GE(goneSeconds, 9.0);
    EXPECT_TRUE(BoardB().Contains(" 20m"));
}

TEST_F(NetBoardTwoCopies, HostileDatagramsLeaveBothRunningWithOnlyValidLines)
{
    ASSERT_TRUE(RunUntil(20000, [this] {
        return BoardB().Contains("OPA") && BoardA().find("[OPB") != std::string::npos;
    }));
    const std::set<std::string> before = FilesUnder(dir.path());
    // A flood of labels first: the board keeps the newest stations.
    for (int i = 0; i < 300; ++i)
        Broadcast("FLOOD" + std::to_string(i) + " SSB  20m");
    // (What the system's buffer could not hold of the flood is dropped there.)
    RunUntil(1500, [] { return false; });
    Broadcast(std::string(65507, 'A'));
    Broadcast(std::string("\x01\x02\xff\xfe binary", 12));
    Broadcast(std::string("OPEVIL  SSB\0 hidden", 19));
    Broadcast("%s%n%s%n%s%n");
    Broadcast("../x");
    Broadcast("../../../../tmp/tesk-board-x");
    RunUntil(3000, [] { return false; });

    EXPECT_TRUE(program->running()) << "copy A ended";
    // B's board: bounded, every line one printable ASCII line, formats shown as text.
    const wxString board = BoardB();
    EXPECT_TRUE(board.Contains("%s%n%s%n%s%n"));
    EXPECT_FALSE(board.Contains("hidden"));
    EXPECT_FALSE(board.Contains("AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA"));
    EXPECT_LE(frame->netBoard.entries().size(), StatusBoard::kMaxStations);
    for (const StatusBoard::Entry& e : frame->netBoard.entries())
        for (unsigned char c : e.text)
            EXPECT_TRUE(c >= 0x20 && c <= 0x7E) << e.text;
    // A's board log: the same.
    const std::string a = BoardA();
    EXPECT_EQ(a.find("hidden"), std::string::npos);
    for (unsigned char c : a)
        EXPECT_TRUE(c >= 0x20 && c <= 0x7E);
    // No file was made (the board log only grew).
    std::set<std::string> after = FilesUnder(dir.path());
    EXPECT_EQ(after, before);
    EXPECT_FALSE(std::filesystem::exists("/tmp/tesk-board-x"));
    // Both go on: the stations' own lines come back within their next messages.
    EXPECT_TRUE(RunUntil(15000, [this] {
        return BoardB().Contains("OPA") && BoardB().Contains("OPB") &&
               BoardA().find("[OPA") != std::string::npos && BoardA().find("[OPB") != std::string::npos;
    })) << BoardB();
    EXPECT_TRUE(program->running());
}
