#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "platform/netslot/netslot.h"

namespace {

constexpr uint16_t kTestPort = 52917;

bool ReadWithin(int endpoint, std::string* line)
{
    for (int i = 0; i < 100; ++i) {
        if (netslot::Read(endpoint, line))
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return false;
}

}  // namespace

// Two copies on one machine both bind the port and both get every line.
TEST(NetSlot, TwoEndpointsOnOneMachineBothReceive)
{
    int a = netslot::Create(kTestPort);
    int b = netslot::Create(kTestPort);
    ASSERT_GE(a, 0);
    ASSERT_GE(b, 0);
    ASSERT_TRUE(netslot::Send("VK3ABC  20 m  CW  14025", kTestPort, "127.255.255.255"));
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
    };
    for (const Case& c : cases) {
        std::string t = c.text;
        EXPECT_EQ(netslot::IsValidLine(t), c.valid) << c.text.size();
    }
    int a = netslot::Create(kTestPort + 1);
    ASSERT_GE(a, 0);
    EXPECT_FALSE(netslot::Send("bad\x01line", kTestPort + 1, "127.0.0.1"));
    EXPECT_TRUE(netslot::Send("good line", kTestPort + 1, "127.0.0.1"));
    std::string line;
    EXPECT_TRUE(ReadWithin(a, &line));
    EXPECT_EQ(line, "good line");
    EXPECT_FALSE(netslot::Read(a, &line));
    netslot::Close(a);
}
