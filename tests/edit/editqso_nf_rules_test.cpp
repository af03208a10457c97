// National Field Day's edit rules: the stored numbers and mode as the layout
// shows them, and the save's check of the received number and both suffixes.
#include <gtest/gtest.h>

#include "edit/editqso_nf_rules.h"

using namespace editqso;

TEST(NFEditLayout, SentNumberLabelSuffixAndModeSelection)
{
    struct Case {
        const char* nmbSent;
        const char* label;
        const char* suffix;
    } cases[] = {
        {"012F  ", "0 1 2", "F"},
        {"012   ", "0 1 2", "2"},   // no suffix letter: the field shows the last digit
        {"7G", "0 0 7", "G"},
        {"      ", "0 0 0", ""},
        {"1234H ", "1 2 3", "H"},
    };
    for (const Case& c : cases) {
        const NFSentShown s = NFSentDisplay(c.nmbSent);
        EXPECT_EQ(s.label, c.label) << c.nmbSent;
        EXPECT_EQ(s.suffix, c.suffix) << c.nmbSent;
    }
    ASSERT_EQ(NFModes().size(), 16u);
    EXPECT_EQ(NFModeName("PSK"), "PSK31");
    EXPECT_EQ(NFModeName("Oli"), "Olivia");
    EXPECT_EQ(NFModeName("FM "), "FM ");   // the name keeps its stored padding
    EXPECT_EQ(NFModeName("FM"), "FM ");   // trimmed as some roads read it
    EXPECT_EQ(NFModeName("XYZ"), "");
    EXPECT_EQ(NFModeName(""), "");
    EXPECT_EQ(NFModes()[12].Left(3), "Oli");   // the stored code is the name's start
}

TEST(NFEditSave, ReceivedNumberAndSuffixesTable)
{
    const char* const badRcvd = "Invalid/none RECEIVED serial number!";
    const char* const badSfx = "Invalid sufix, must be F, G, H, P, or M!";
    const char* const badHome = "Invalid sent sufix, must be F or G!";
    const char* const badAway = "Invalid sent sufix, must be H, P, or M!";
    struct Case {
        const char* rcvd;
        const char* sentSfx;
        const char* stored;
        bool home;
        const char* message;   // nullptr: accepted
        Field focus;
        const char* nmbSent;
        const char* nmbRcvd;
    } cases[] = {
        {"7p", "F", "012F", true, nullptr, Field::None, "012F", "007P"},
        {"7", "g", "012F", true, nullptr, Field::None, "012G", "007"},
        {"7 ", "", "012", true, nullptr, Field::None, "012", "007"},
        {"0007h", "P", "3", false, nullptr, Field::None, "003P", "007H"},
        {"12345M", "M", "99999", false, nullptr, Field::None, "99999M", "12345M"},
        {"123456", "", "1", true, nullptr, Field::None, "001", "123456"},
        {"7X", "F", "012F", true, badSfx, Field::NmbRcvd, "", ""},
        {"7-", "F", "012F", true, badSfx, Field::NmbRcvd, "", ""},
        {"0F", "F", "012F", true, badRcvd, Field::NmbRcvd, "", ""},
        {"", "F", "012F", true, badRcvd, Field::NmbRcvd, "", ""},
        {"   ", "F", "012F", true, badRcvd, Field::NmbRcvd, "", ""},
        {"F7", "F", "012F", true, badRcvd, Field::NmbRcvd, "", ""},
        {"7", "H", "012F", true, badHome, Field::SentSfx, "", ""},
        {"7", "2", "012", true, badHome, Field::SentSfx, "", ""},   // the digit the layout showed
        {"7", "F", "012F", false, badAway, Field::SentSfx, "", ""},
        {"7", "g", "012F", false, badAway, Field::SentSfx, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.rcvd) + " / " + c.sentSfx + " / " + c.stored);
        NFEntry e;
        e.rcvd = c.rcvd;
        e.sentSfx = c.sentSfx;
        e.storedNmbSent = c.stored;
        e.homeStation = c.home;
        const NFNumbers n = CheckNFSave(e);
        if (c.message) {
            EXPECT_EQ(n.refusal.message, c.message);
        } else {
            EXPECT_FALSE(n.refusal.Refused()) << n.refusal.message;
        }
        EXPECT_EQ(n.refusal.focus, c.focus);
        EXPECT_EQ(n.nmbSent, c.nmbSent);
        EXPECT_EQ(n.nmbRcvd, c.nmbRcvd);
    }
}

// A number too long for the log's six-character field is refused rather than
// cut on writing (which would store another number), whatever its length.
TEST(NFEditSave, NumbersTooLongForTheFieldAreRefused)
{
    NFEntry e;
    e.storedNmbSent = "012";
    e.sentSfx = "F";
    for (const char* rcvd : {"1234567", "123456F", "99999999999999999999999999", "0000001234567P"}) {
        e.rcvd = rcvd;
        const NFNumbers n = CheckNFSave(e);
        EXPECT_TRUE(n.refusal.message.StartsWith("Invalid/none RECEIVED serial number!")) << rcvd;
        EXPECT_EQ(n.refusal.focus, Field::NmbRcvd) << rcvd;
        EXPECT_TRUE(n.nmbRcvd.empty()) << rcvd;
    }
    e.rcvd = "0000012F";   // leading zeros do not count
    EXPECT_EQ(CheckNFSave(e).nmbRcvd, "012F");
    // A six-digit stored sent number has no room for a suffix letter.
    e.storedNmbSent = "123456";
    const NFNumbers n = CheckNFSave(e);
    EXPECT_EQ(n.refusal.focus, Field::SentSfx);
    EXPECT_TRUE(n.refusal.Refused());
    e.sentSfx = "";
    EXPECT_EQ(CheckNFSave(e).nmbSent, "123456");
}
