#include <gtest/gtest.h>

#include <chrono>
#include <thread>
#include <vector>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "platform/netslot/netslot.h"
#include "support/freeport.h"

namespace {

using testutil::FreeUdpPort;

// Loopback datagrams are queued when the send returns; the wait only covers
// a scheduler that is slow to run the test again.
bool ReadWithin(int endpoint, std::string* line)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!netslot::Read(endpoint, line)) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

}  // namespace

// Two copies on one machine both bind the port and both get every line.
TEST(NetSlot, TwoEndpointsOnOneMachineBothReceive)
{
    const uint16_t port = FreeUdpPort();
    ASSERT_NE(port, 0);
    int a = netslot::Create(port);
    int b = netslot::Create(port);
    ASSERT_GE(a, 0);
    ASSERT_GE(b, 0);
    ASSERT_TRUE(netslot::Send("VK3ABC  20 m  CW  14025", port, "127.255.255.255"));
    std::string la, lb;
    EXPECT_TRUE(ReadWithin(a, &la));
    EXPECT_TRUE(ReadWithin(b, &lb));
    EXPECT_EQ(la, "VK3ABC  20 m  CW  14025");
    EXPECT_EQ(lb, la);
    netslot::Close(a);
    netslot::Close(b);
}

// Datagrams from outside are checked: control characters, formats and
// over-long data never reach the status board.
TEST(NetSlot, InvalidDatagramsAreDropped)
{
    struct Case { std::string text; bool valid; };
    const Case cases[] = {
        {"VK3ABC 20m", true},
        {std::string("VK3ABC\0", 7), true},
        {"", false},
        {"line\nbreak", false},
        {"tab\there", false},
        {std::string(1023, 'A'), true},
        {std::string(1024, 'A'), false},
        {"caf\xC3\xA9", false},     // printable ASCII only
        {"\x80\xff", false},
        {"~%s%n../x", true},        // plain text: never a format or a path
    };
    for (const Case& c : cases) {
        std::string t = c.text;
        EXPECT_EQ(netslot::IsValidLine(t), c.valid) << c.text.size();
    }
    const uint16_t port = FreeUdpPort();
    ASSERT_NE(port, 0);
    int a = netslot::Create(port);
    ASSERT_GE(a, 0);
    EXPECT_FALSE(netslot::Send("bad\x01line", port, "127.0.0.1"));
    EXPECT_TRUE(netslot::Send("good line", port, "127.0.0.1"));
    std::string line;
    EXPECT_TRUE(ReadWithin(a, &line));
    EXPECT_EQ(line, "good line");
    EXPECT_FALSE(netslot::Read(a, &line));
    netslot::Close(a);
}

// Raw datagrams as a hostile peer sends them: each is read once (at most the
// line's size of it) and reported as dropped, so a caller can bound its work.
TEST(NetSlot, ReadOneReportsDroppedDatagrams)
{
    const uint16_t port = FreeUdpPort();
    ASSERT_NE(port, 0);
    int a = netslot::Create(port);
    ASSERT_GE(a, 0);
    int out = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    ASSERT_GE(out, 0);
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_port = htons(port);
    to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    auto send = [&](const std::string& d) {
        ASSERT_EQ(::sendto(out, d.data(), d.size(), 0, reinterpret_cast<sockaddr*>(&to), sizeof to),
                  ssize_t(d.size()));
    };
    send(std::string(65507, 'A'));
    send(std::string("VK1\0hidden", 10));
    send("VK2OK");
    std::string line;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    std::vector<netslot::ReadStatus> seen;
    while (seen.size() < 3 && std::chrono::steady_clock::now() < deadline) {
        const netslot::ReadStatus r = netslot::ReadOne(a, &line);
        if (r == netslot::ReadStatus::None)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        else
            seen.push_back(r);
    }
    using R = netslot::ReadStatus;
    EXPECT_EQ(seen, (std::vector<R>{R::Dropped, R::Dropped, R::Line}));
    EXPECT_EQ(line, "VK2OK");
    EXPECT_EQ(netslot::ReadOne(a, &line), R::None);
    ::close(out);
    netslot::Close(a);
}
