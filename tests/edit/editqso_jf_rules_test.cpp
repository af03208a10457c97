// Jack Files' edit rules: the modes by category, the own shire shown, and the
// received exchange the save checks and stores.
#include <gtest/gtest.h>

#include "edit/editqso_jf_rules.h"

namespace {

// Checks the helpers the layout uses before any save: the mode list by category text, the shire
// letters cut from the own exchange, and the exchange rebuilt with a picked shire.
TEST(JFEditRules, ModesByCategory)
{
    EXPECT_EQ(editqso::JFModes("Single Op - SSB").size(), 1u);
    EXPECT_EQ(editqso::JFModes("Single Op - SSB")[0], "SSB");
    EXPECT_EQ(editqso::JFModes("Club - CW")[0], "CW ");
    EXPECT_EQ(editqso::JFModes("All Mode").size(), 3u);
    EXPECT_EQ(editqso::JFModes("Digital")[0], "DIG");
    EXPECT_EQ(editqso::JFOwnShireShown("012BR "), "BR");
    EXPECT_EQ(editqso::JFOwnShireShown("012"), "");
    // The old letters at the end are replaced and the pick's blanks trimmed: "012GC" loses "GC"
    // and gains "BN". The serial is not padded here, so "7" gives "7IP"; padding comes with
    // CheckJFReceived.
    EXPECT_EQ(editqso::JFWithShire("012GC", "BN "), "012BN");
    EXPECT_EQ(editqso::JFWithShire("7", "IP"), "7IP");
    EXPECT_EQ(editqso::JFWithShire("1A2 ", "AU"), "1A2AU");   // only the letters at the end go
    EXPECT_EQ(editqso::JFWithShire("", "AU"), "AU");
}

// Accepted numbers come back in capitals with the serial padded, so "12bn" is stored as "012BN".
// The letters may be left out, but "12XYZ" is refused.
TEST(JFEditRules, ReceivedExchange)
{
    struct Case {
        const char* rpt;
        const char* nmb;
        const char* mode;
        const char* stored;   // nullptr: refused
    };
    const Case cases[] = {
        {"59", "12bn", "SSB", "012BN"}, {"59", "12", "SSB", "012"},  {"59", "12p", "SSB", "012P"},
        {"59", "12XYZ", "SSB", nullptr}, {"5", "12", "CW ", nullptr}, {"599", "7", "CW ", "007"},
        {"59", "", "SSB", nullptr},
    };
    for (const Case& c : cases) {
        const editqso::JFReceived r = editqso::CheckJFReceived(c.rpt, c.nmb, c.mode);
        if (!c.stored) {
            EXPECT_EQ(r.refusal.message, "Invalid/none RECEIVED signal report/serial number!") << c.nmb;
            EXPECT_EQ(r.refusal.focus, editqso::Field::NmbRcvd);
            // A refused row has a null expected text, so it must not reach the comparison below.
            continue;
        }
        EXPECT_FALSE(r.refusal.Refused()) << c.nmb;
        EXPECT_EQ(r.nmbRcvd, c.stored) << c.nmb;
    }
}

}  // namespace
