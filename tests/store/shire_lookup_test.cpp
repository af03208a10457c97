// Look-up of a worked shire code in "VKShires" (key: the code's area digit
// followed by the code), and the VK Shires exchange that relies on it.
#include <gtest/gtest.h>

#include "refdata_testkit.h"
#include "store/logdb.h"
#include "store/shiredb.h"
#include "store/vparse.h"

namespace {

class ShireTest : public HomeFolderTest {
protected:
    // A small supplied-style table with the tag the look-up seeks on.
    void MakeTable()
    {
        const FIELD4INFO fields[] = {
            {"Shire_Code", 'C', 3, 0, 0}, {"Shire_Name", 'C', 30, 0, 0}, {nullptr, 0, 0, 0, 0}};
        const TAG4INFO tags[] = {
            {"Tag_Code", "SUBSTR(Shire_Code,3,1)+Shire_Code", ".NOT. DELETED()", 0, 0},
            {nullptr, nullptr, nullptr, 0, 0}};
        DATA4* d = d4create(&DbContext, "VKShires", fields, tags);
        ASSERT_TRUE(d);
        for (auto [code, name] : {std::pair{"BN4", "Brisbane North"}, {"GC4", "Gold Coast"}, {"MB3", "Melbourne"}}) {
            d4appendStart(d);
            d4blank(d);
            f4assign(d4field(d, "Shire_Code"), code);
            f4assign(d4field(d, "Shire_Name"), name);
            d4append(d);
        }
        ASSERT_EQ(r4success, d4close(d));
    }
    testutil::ErrorCapture errors_;
};

TEST_F(ShireTest, LookupByLengthAndTable)
{
    MakeTable();
    wxString name = "before";
    EXPECT_EQ(1, LookupShire("BN4", &name));
    EXPECT_EQ("Brisbane North", wxString(name).Trim());
    EXPECT_EQ(1, LookupShire("MB3  "));
    EXPECT_EQ(-1, LookupShire("BN3"));   // the area digit is part of the key
    name = "kept";
    EXPECT_EQ(-1, LookupShire("XX4", &name));
    EXPECT_EQ("kept", name);
    EXPECT_EQ(0, LookupShire("BN"));
    EXPECT_EQ(0, LookupShire(""));
    EXPECT_EQ(-1, LookupShire("BN44"));
    EXPECT_TRUE(errors_.empty());
}

TEST_F(ShireTest, MissingTableIsAnUnknownCodeWithoutAMessage)
{
    EXPECT_EQ(-1, LookupShire("BN4"));
    EXPECT_EQ(0, LookupShire("BN"));
    EXPECT_TRUE(errors_.empty());
}

TEST_F(ShireTest, ShireFormOfTheExchange)
{
    MakeTable();
    struct Case {
        const char* text;
        const char* mode;
        bool valid;
        const char* rptText;
        const char* numText;
    } cases[] = {
        {"599BN4", "CW ", true, "599", "BN4"}, {"BN4", "CW ", true, "599", "BN4"},
        {"57GC4", "SSB", true, "57", "GC4"},   {"57GC4", "DIG", true, "57", "GC4"},
        {"599GC4", "DIG", false, "59", "9GC4"},  // digital takes a two-digit report
        {"599XX4", "CW ", false, "599", "XX4"}, {"599", "CW ", false, "599", "00"},
        {"699BN4", "CW ", true, "599", "BN4"},  // an out-of-range report keeps the default
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " " + c.mode);
        ShireExch s(true, c.text, c.mode);
        EXPECT_EQ(c.valid, s.valid);
        EXPECT_EQ(c.rptText, s.rptText);
        EXPECT_EQ(c.numText, s.numText);
    }
}

}  // namespace
