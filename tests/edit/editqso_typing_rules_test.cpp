// What the edit dialog does with typed text: the call cleaned, the reports and
// the name cut, the received exchange upper-cased and cut by contest (with
// the bell where it refuses or questions a character), and how each contest
// shows the country of a changed call.
#include <gtest/gtest.h>

#include "edit/editqso_typing_rules.h"

namespace {

using editqso::CallCountry;

TEST(TypingRules, CallReportsAndName)
{
    const editqso::TypedCall c = editqso::CleanTypedCall("vk2 abc");
    EXPECT_EQ("VK2ABC", c.text);
    EXPECT_TRUE(c.blankRemoved);
    // Only the first blank goes; the next key's change removes the next.
    EXPECT_EQ("VK2AB C", editqso::CleanTypedCall("vk 2ab c").text);
    EXPECT_FALSE(editqso::CleanTypedCall("g3abc").blankRemoved);

    EXPECT_EQ("599", editqso::CutTypedReport("5999", "CW "));
    EXPECT_EQ("599", editqso::CutTypedReport("5999", "DIG"));
    EXPECT_EQ("59", editqso::CutTypedReport("599", "SSB"));
    EXPECT_EQ("59", editqso::CutTypedReport("599", "CW"));   // not the list's "CW "
    EXPECT_EQ(wxString(25, 'x'), editqso::CutTypedName(wxString(26, 'x')));
}

// A report keeps 3 characters on "CW " and "DIG", 2 on every other mode; a
// shorter one stays as typed.
TEST(TypingRules, ReportCutByMode)
{
    struct Case {
        const char *typed, *mode, *kept;
    } cases[] = {
        {"599", "DIG", "599"}, {"579", "DIG", "579"}, {"57", "DIG", "57"},  {"", "DIG", ""},
        {"599", "CW ", "599"}, {"5", "CW ", "5"},     {"599", "AM ", "59"}, {"579", "FM ", "57"},
        {"5", "SSB", "5"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.kept, editqso::CutTypedReport(c.typed, c.mode).ToStdString()) << c.typed << " " << c.mode;
    }
}

TEST(TypingRules, ReceivedExchangeByContest)
{
    struct Case {
        int contest;
        const char* typed;
        int arrlLocn;
        bool write;
        const char* text;
        bool bell;
    } cases[] = {
        // National Field Day: a number keeps 3 characters, a serial and suffix 4.
        {1, "1234", 0, true, "123", false},
        {1, "-123", 0, true, "-12", false},
        {1, "123ab", 0, true, "123A", false},
        {1, "", 0, true, "", false},
        {2, "12ab5", 0, true, "12AB", false},
        {13, "12345", 0, true, "1234", false},
        {16, "12345", 0, true, "1234", false},
        {19, "itu55", 0, true, "ITU5", false},
        {4, "1234", 0, true, "123", false},
        {23, "1234", 0, true, "123", false},
        // John Moyle: digits, or a "P" anywhere; another letter is taken off
        // the end with the bell.
        {9, "12345", 0, true, "1234", false},
        {9, "12p", 0, true, "12P", false},
        {9, "p12345", 0, true, "P123", false},
        {9, "12x", 0, true, "12", true},
        {15, "123", 0, true, "12", false},
        // ARRL International DX: a W/VE station receives a power (cut to 4);
        // a DX station a state or province, questioned with the bell when no
        // code begins so.
        {17, "1000w", 1, true, "1000", false},
        {17, "ma", 0, true, "MA", false},
        {17, "m", 0, true, "M", false},
        {17, "pei", 0, true, "PEI", false},
        {17, "zz", 0, true, "ZZ", true},
        {18, "massachusetts", 0, true, "MASSACHUSETTS", false},
        // No rule: the field keeps what was typed.
        {3, "abc", 0, false, "", false},
        {12, "bri", 0, false, "", false},
        {21, "b", 0, false, "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.contest << " " << c.typed);
        const editqso::TypedExchange r = editqso::CleanTypedExchange(c.contest, c.typed, c.arrlLocn);
        EXPECT_EQ(c.write, r.write);
        if (c.write) {
            EXPECT_EQ(c.text, r.text);
        }
        EXPECT_EQ(c.bell, r.bell);
    }
}

TEST(TypingRules, CountryOfAChangedCallByContest)
{
    struct Case {
        int contest;
        CallCountry::Previous previous;
        int special, mode;
    } cases[] = {
        {13, CallCountry::Empty, 0, 0},  {16, CallCountry::Empty, 0, 0},  {15, CallCountry::Shown, 0, 1},
        {17, CallCountry::Shown, 0, 0},  {18, CallCountry::Shown, 0, 0},  {20, CallCountry::Shown, 0, 0},
        {23, CallCountry::Shown, 0, 0},  {22, CallCountry::Chosen, 22, 0}, {25, CallCountry::Empty, 0, 1},
        {21, CallCountry::None, 0, 0},   {19, CallCountry::None, 0, 0},   {12, CallCountry::None, 0, 0},
        {5, CallCountry::None, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.contest);
        const CallCountry r = editqso::CountryOnCallChange(c.contest);
        EXPECT_EQ(c.previous, r.previous);
        EXPECT_EQ(c.special, r.special);
        EXPECT_EQ(c.mode, r.mode);
    }
    EXPECT_EQ("New Zealand (Oc)", editqso::PreviousCountryChoice("New Zealand (Oc) 32"));
    EXPECT_EQ("Asiatic Russia (As)", editqso::PreviousCountryChoice("Asiatic Russia (As)"));
    EXPECT_EQ("", editqso::PreviousCountryChoice(""));
}

}  // namespace
