// The NZART Memorial and Jock White edit save check: the received report, a
// received number that is digits only (never stored as "000"), and the
// branch of a New Zealand station in Jock White.
#include <gtest/gtest.h>

#include "edit/editqso_mejw_rules.h"

namespace {

using editqso::Field;

// The report and the number are refused separately here, each with its own message and focus. In
// Jock White a New Zealand call must also give a branch after the slash, whose number is padded to
// two digits: "12/0" becomes "012/00", while "12/7", "12/90" and "12/" are refused.
TEST(EditMEJW, ReceivedChecks)
{
    struct Case {
        // Switches on the branch rule, which also depends on the call: with true, "12/23" passes
        // for ZL1AA but is refused for VK2AB, which sends a plain serial.
        bool jw;
        const char *call, *rpt, *nmb, *mode;
        const char* message;
        Field focus;
        // Expected number only; the stored report is not compared in this test.
        const char* stored;
    } cases[] = {
        {false, "ZL1AA", "599", "12", "CW ", "", Field::None, "012"},
        {false, "ZL1AA", "59", "012", "SSB", "", Field::None, "012"},
        {false, "ZL1AA", "5x9", "012", "CW ", "Invalid/none RECEIVED signal report!", Field::RptRcvd, ""},
        {false, "ZL1AA", "599", "ABC", "CW ", "Invalid/none RECEIVED serial number!", Field::NmbRcvd, ""},
        {false, "ZL1AA", "599", "", "CW ", "Invalid/none RECEIVED serial number!", Field::NmbRcvd, ""},
        {true, "ZL1AA", "599", "12/23", "CW ", "", Field::None, "012/23"},
        {true, "ZL1AA", "599", "12/0", "CW ", "", Field::None, "012/00"},
        {true, "ZL1AA", "599", "12/7", "CW ", "Invalid BRANCH code! Use 00 for Home", Field::NmbRcvd, ""},
        {true, "ZL1AA", "599", "12/90", "CW ", "Invalid BRANCH code! Use 00 for Home", Field::NmbRcvd, ""},
        {true, "ZL1AA", "599", "12/", "CW ", "Invalid BRANCH code! Use 00 for Home", Field::NmbRcvd, ""},
        {true, "ZL1AA", "599", "X/23", "CW ", "Invalid/none RECEIVED serial number!", Field::NmbRcvd, ""},
        {true, "VK2AB", "599", "12", "CW ", "", Field::None, "012"},
        {true, "VK2AB", "599", "12/23", "CW ", "Invalid/none RECEIVED serial number!", Field::NmbRcvd, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.call) + " " + c.rpt + " " + c.nmb);
        const editqso::Received r = editqso::CheckMEJWReceived(c.jw, c.call, c.rpt, c.nmb, c.mode);
        EXPECT_EQ(r.refusal.message, c.message);
        EXPECT_EQ(r.refusal.focus, c.focus);
        if (!r.refusal.Refused()) {
            EXPECT_EQ(r.nmbRcvd, c.stored);
        }
    }
}

}  // namespace

namespace {

// Puts each item in brackets, so that a failed comparison shows the blanks and where one item
// ends: the two bands read "[ 80 m ][ 40 m ]".
std::string Joined(const wxArrayString& a)
{
    std::string s;
    for (const wxString& i : a)
        s += "[" + std::string(i.utf8_str()) + "]";
    return s;
}

// Each text goes through all three list functions, including those of the contest it does not
// belong to, where the full list is expected. "80m Only " with a trailing blank and "CWx / 80m"
// show that near matches do not narrow a list either.
TEST(EditMEJW, ListsByCategory)
{
    struct {
        const char* catg;
        const char* meModes;
        const char* jwBands;
        const char* jwModes;
    } cases[] = {
        {"Single Op CW Only", "[CW ]", "[ 80 m ][ 40 m ]", "[CW ][SSB]"},
        {"Phone Only", "[SSB]", "[ 80 m ][ 40 m ]", "[CW ][SSB]"},
        {"Single Op SSB", "[SSB]", "[ 80 m ][ 40 m ]", "[CW ][SSB]"},
        {"Open Phone & CW", "[CW ][SSB]", "[ 80 m ][ 40 m ]", "[CW ][SSB]"},
        {"CW / 80m & 40m", "[CW ][SSB]", "[ 80 m ][ 40 m ]", "[CW ]"},
        {"Phone / 80m & 40m", "[CW ][SSB]", "[ 80 m ][ 40 m ]", "[SSB]"},
        {"80m Only", "[CW ][SSB]", "[ 80 m ]", "[CW ][SSB]"},
        {"80m Only ", "[CW ][SSB]", "[ 80 m ][ 40 m ]", "[CW ][SSB]"},
        {"CWx / 80m", "[CW ][SSB]", "[ 80 m ][ 40 m ]", "[CW ][SSB]"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.catg);
        EXPECT_EQ(Joined(editqso::MEModes(c.catg)), c.meModes);
        EXPECT_EQ(Joined(editqso::JWBands(c.catg)), c.jwBands);
        EXPECT_EQ(Joined(editqso::JWModes(c.catg)), c.jwModes);
    }
}

TEST(EditMEJW, BranchFieldTexts)
{
    EXPECT_EQ(editqso::JWSerialOnly("005/12"), "005");
    EXPECT_EQ(editqso::JWSerialOnly("005"), "005");
    // The serial is padded to three digits and the branch to two. A branch already in the field is
    // replaced, so "005/03" with 0 picked gives "005/00", and an empty field starts from "000".
    EXPECT_EQ(editqso::JWPickedExchange("7", 12), "007/12");
    EXPECT_EQ(editqso::JWPickedExchange("005/03", 0), "005/00");
    EXPECT_EQ(editqso::JWPickedExchange("", 23), "000/23");
}

}  // namespace
