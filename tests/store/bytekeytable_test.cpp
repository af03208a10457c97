// Numbers kept by key: each distinct key's number is made once and found
// again after the table grows, keys that are prefixes of one another or hold
// NUL bytes stay apart, and a cleared table makes numbers anew.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "store/bytekeytable.h"

TEST(ByteKeyTable, MakesEachKeysWidthOnceAndFindsItAfterGrowing)
{
    ByteKeyTable table;
    std::vector<std::string> keys = {"", "A", "AB", "ABC", std::string("A\0B", 3), std::string("A\0C", 3),
                                     std::string(300, 'x')};
    for (int i = 0; i < 20000; ++i)
        keys.push_back("VK" + std::to_string(i) + std::string(size_t(i % 7), ' '));
    int made = 0;
    for (size_t i = 0; i < keys.size(); ++i)
        EXPECT_EQ(table.Get(keys[i], [&] { ++made; return int(i); }), int(i)) << i;
    EXPECT_EQ(made, int(keys.size()));
    EXPECT_EQ(table.Size(), keys.size());
    for (size_t i = 0; i < keys.size(); ++i)
        EXPECT_EQ(table.Get(keys[i], [&] { ++made; return -1; }), int(i)) << i;
    EXPECT_EQ(made, int(keys.size()));

    table.Clear();
    EXPECT_EQ(table.Size(), 0u);
    EXPECT_EQ(table.Get("AB", [] { return 7; }), 7);
    table.Reserve(50000);
    EXPECT_EQ(table.Get("AB", [] { return 8; }), 7);
}
