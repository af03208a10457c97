// The ALARA and WARO edit save check: report and serial (with the report
// correction), the name's category letter, and the bands and modes the
// layout offers by the category text.
#include <string>

#include <gtest/gtest.h>

#include "contests/zl/al_rules.h"
#include "contests/zl/wa_rules.h"
#include "edit/editqso_alwa_rules.h"

namespace {

using editqso::Field;

// Each row is one pressed save: its texts go into an ALWAEditEntry, CheckALWAEditSave judges them,
// and the answer is compared with the row. The report and serial results sit in r.rcvd together
// with the refusal, while the name to store comes back beside it in r.name. A refused name
// therefore also shows up in r.rcvd.refusal.
TEST(EditALWA, SaveChecksAndStoredValues)
{
    // This message goes with focus on the number field even when the report is at fault: the rows
    // with "699" and "5" expect NmbRcvd, not a report field.
    const char* const kRcvd = "Invalid/none RECEIVED signal report/serial number!";
    const char* const kName = "No/Invalid name category!";
    struct Case {
        // Chooses the set of category letters. "C: Club" and "T: Tom" pass with true and are
        // refused with false.
        bool alara;
        const char *call, *rpt, *nmb, *name, *mode;
        const char* message;
        Field focus;
        // Expected texts after the check, with the serial padded to three digits ("7" becomes
        // "007"). Refused rows hold "" here, which is never compared.
        const char *rptStored, *nmbStored, *nameStored;
        // True when the report was replaced to suit the mode, for example "599" in SSB becoming
        // "59".
        bool rptChanged;
    } cases[] = {
        {true, "VK3AA", "599", "12", "M: Mary", "CW ", "", Field::None, "599", "012", "M: Mary", false},
        {true, "VK3AA", "59", "7", "N: Ann", "SSB", "", Field::None, "59", "007", "N: Ann", false},
        // The report correction goes on with the serial checked as usual.
        {true, "VK3AA", "599", "7", "O: Bob", "SSB", "", Field::None, "59", "007", "O: Bob", true},
        {true, "VK3AA", "59", "7", "O: Bob", "CW ", "", Field::None, "599", "007", "O: Bob", true},
        {true, "VK3AA", "599", "XY", "O: Bob", "SSB", kRcvd, Field::NmbRcvd, "", "", "", true},
        {true, "VK3AA", "599", "1234", "M: Mary", "CW ", kRcvd, Field::NmbRcvd, "", "", "", false},
        {true, "VK3AA", "599", "", "M: Mary", "CW ", kRcvd, Field::NmbRcvd, "", "", "", false},
        {true, "VK3AA", "699", "12", "M: Mary", "CW ", kRcvd, Field::NmbRcvd, "", "", "", false},
        {true, "VK3AA", "5", "12", "M: Mary", "FM ", kRcvd, Field::NmbRcvd, "", "", "", false},
        // The category letter.
        {true, "VK3AA", "599", "12", "C: Club", "CW ", "", Field::None, "599", "012", "C: Club", false},
        {false, "ZL1AA", "599", "12", "C: Club", "CW ", kName, Field::Name, "", "", "", false},
        {true, "VK3AA", "599", "12", "T: Tom", "CW ", "", Field::None, "599", "012", "T: Tom", false},
        {false, "ZL1AA", "599", "12", "T: Tom", "CW ", kName, Field::Name, "", "", "", false},
        {true, "VK3AA", "599", "12", "M:", "CW ", kName, Field::Name, "", "", "", false},
        {true, "VK3AA", "599", "12", "M:   ", "CW ", kName, Field::Name, "", "", "", false},
        {true, "VK3AA", "599", "12", "m: Mary", "CW ", kName, Field::Name, "", "", "", false},
        {true, "VK3AA", "599", "12", "M:Mary", "CW ", "", Field::None, "599", "012", "M:Mary", false},
        {true, "VK3AA", "599", "12", " M: Mary", "CW ", kName, Field::Name, "", "", "", false},
        {true, "VK3AA", "599", "12", "Mary", "CW ", kName, Field::Name, "", "", "", false},
        {false, "ZL1AA", "59", "12", "N: Jo", "SSB", "", Field::None, "59", "012", "N: Jo", false},
        // WARO's club station is stored as a member, as the logging save does.
        {false, "ZL6YL", "59", "3", "O: Club", "SSB", "", Field::None, "59", "003", "M: Club", false},
        // The report is checked before the name.
        {false, "ZL1AA", "5", "12", "Jo", "SSB", kRcvd, Field::NmbRcvd, "", "", "", false},
    };
    for (const Case& c : cases) {
        // The brackets make blanks in the name visible, which matters for rows such as "M:   " and
        // " M: Mary".
        SCOPED_TRACE(std::string(c.alara ? "AL " : "WA ") + c.rpt + " " + c.nmb + " [" + c.name + "] " + c.mode);
        editqso::ALWAEditEntry e;
        e.alara = c.alara;
        e.call = c.call;
        e.rptRcvd = c.rpt;
        e.nmbRcvd = c.nmb;
        e.name = c.name;
        e.mode = c.mode;
        const editqso::ALWAReceived r = editqso::CheckALWAEditSave(e);
        EXPECT_EQ(r.rcvd.refusal.message, c.message);
        EXPECT_EQ(r.rcvd.refusal.focus, c.focus);
        // Compared before the refusal is looked at, since the correction is reported even when the
        // save then fails: "599" with serial "XY" in SSB expects true.
        EXPECT_EQ(r.rcvd.rptChanged, c.rptChanged);
        if (!r.rcvd.refusal.Refused()) {
            EXPECT_EQ(r.rcvd.rptRcvd, c.rptStored);
            EXPECT_EQ(r.rcvd.nmbRcvd, c.nmbStored);
            EXPECT_EQ(r.name, c.nameStored);
        }
    }
}

// The logging save and the edit dialog's save judge a name by one rule: what
// the logging save stores, the edit accepts and stores unchanged; what the
// logging save refuses, the edit refuses too.
TEST(EditALWA, TheEditAcceptsEveryNameTheLoggingSaveStores)
{
    struct Case {
        bool alara;
        // The letter goes in beside the typed name. "Mary" alone is refused by the edit check, yet
        // "Mary" with "N" must pass below, so the stored name has to carry a category letter.
        const char *call, *typed, *letter;
        bool stored;
    } cases[] = {
        {true, "VK3AA", "M:Mary", "N", true},
        {true, "VK3AA", "M: Mary", "N", true},
        {true, "VK3AA", "Mary", "N", true},
        {true, "VK3AA", "C:Club", "O", true},
        {true, "VK3AA", "T:Tom", "O", true},
        {true, "VK3AA", "X: Odd", "O", false},
        {true, "VK3AA", "m: mary", "M", false},
        {true, "VK3AA", "M:", "M", false},
        {false, "ZL1AA", "N:Jane", "M", true},
        {false, "ZL1AA", "Jane", "O", true},
        {false, "ZL1AA", "C: Club", "O", false},
        {false, "ZL6YL", "Jo", "N", true},
        {false, "ZL6YL", "O:", "N", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.alara ? "AL " : "WA ") + c.call + " [" + c.typed + "] " + c.letter);
        // Only the WARO side needs the call, because its club station ZL6YL has a name rule of its
        // own.
        const wxString stored = c.alara ? YLStoredName(c.typed, c.letter) : WAStoredName(c.call, c.typed, c.letter);
        EntryValues typed;
        typed.call = c.call;
        typed.sent = "59";
        typed.rcvd = "57";
        typed.name = c.typed;
        typed.mode = "SSB";
        // The other fields hold the same acceptable values in each row, so a failure can come only
        // from the name, its letter or the contest.
        const bool logged = !CheckYLEntry(typed, stored, c.alara ? ALNameLetters : WANameLetters).Failed();
        // Ties the logging save to the table first. Without this, the comparison further down
        // would also pass if both checks were wrong in the same way.
        EXPECT_EQ(logged, c.stored);

        editqso::ALWAEditEntry e;
        e.alara = c.alara;
        e.call = c.call;
        e.rptRcvd = "59";
        e.nmbRcvd = "57";
        // The edit gets the name as the logging save would store it, not as it was typed.
        e.name = stored;
        e.mode = "SSB";
        const editqso::ALWAReceived r = editqso::CheckALWAEditSave(e);
        EXPECT_EQ(r.rcvd.refusal.Refused(), !logged);
        if (logged) {
            EXPECT_EQ(r.name, stored);
        }
    }
}

TEST(EditALWA, BandsAndModesByCategory)
{
    EXPECT_EQ(editqso::ALWABands(true, "H F/YL Member").size(), 6u);
    EXPECT_EQ(editqso::ALWABands(true, "H F/YL Member")[0], "160 m ");
    // These texts all fall back to the two higher bands. " H F" shows that a leading blank already
    // spoils the match, and "VHF/YL Member" that the blank inside "H F" counts.
    for (const char* catg : {"VHF/YL Member", "(Select Category)", "", " H F"}) {
        const wxArrayString& b = editqso::ALWABands(true, catg);
        // ASSERT ends the test on a wrong size, so the two index reads below stay within the
        // array.
        ASSERT_EQ(b.size(), 2u) << catg;
        EXPECT_EQ(b[0], "  2 m ");
        EXPECT_EQ(b[1], " 70 cm");
    }
    // The contest flag outweighs the category: the text that gives ALARA six bands gives WARO one.
    ASSERT_EQ(editqso::ALWABands(false, "H F/YL Member").size(), 1u);
    EXPECT_EQ(editqso::ALWABands(false, "H F/YL Member")[0], " 80 m ");
    EXPECT_EQ(editqso::ALWAModes(true).size(), 4u);
    EXPECT_EQ(editqso::ALWAModes(true)[3], "FM ");
    EXPECT_EQ(editqso::ALWAModes(false).size(), 2u);
}

}  // namespace
