// The fixed-width key table of the field days' passes: every key keeps its
// own id however the table grows, and a key with a character beyond a byte
// never takes the id of the key its bytes would cut it to.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "contests/vhf/vhf_keys.h"

namespace {

VHFKeyIds<3>::Key KeyOf(const std::wstring& text)
{
    VHFKeyIds<3>::Key k{};
    for (size_t i = 0; i < k.size() && i < text.size(); ++i)
        k[i] = text[i];
    return k;
}

TEST(VHFKeyIds, KeysKeepTheirIdsAndWideKeysStayApart)
{
    VHFKeyIds<3> ids(4);   // room for a few: the table grows many times
    std::vector<std::wstring> keys;
    for (wchar_t a = L'A'; a <= L'Z'; ++a)
        for (wchar_t b = L'0'; b <= L'9'; ++b)
            keys.push_back(std::wstring{a, b, L' '});
    // U+20AC and U+0141 cut to a byte are 0xAC and 0x41 ("A").
    keys.push_back(L"A0\u20ac");
    keys.push_back(L"A0\u00ac");
    keys.push_back(L"\u01410 ");
    for (size_t i = 0; i < keys.size(); ++i)
        ASSERT_EQ(int(i), ids.Find(KeyOf(keys[i]), true)) << i;
    for (size_t i = 0; i < keys.size(); ++i)
        EXPECT_EQ(int(i), ids.Find(KeyOf(keys[i]), false)) << i;
    EXPECT_EQ(-1, ids.Find(KeyOf(L"ZZ "), false));
    EXPECT_EQ(-1, ids.Find(KeyOf(L"A0\u20ad"), false));
    EXPECT_EQ(int(keys.size()), ids.Find(KeyOf(L"ZZ "), true));
}

}  // namespace
