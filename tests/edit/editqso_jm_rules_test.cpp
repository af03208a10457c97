// The John Moyle Field Day edit layout's lists and its save check.
#include <gtest/gtest.h>

#include "edit/editqso_jm_rules.h"

namespace {

using namespace editqso;

// Each category is tried against both lists. The part before the slash chooses the bands and the
// part after it the modes; a text that fits neither, such as "(Select Category)", falls back to 15
// bands and CW alone. "CW" and "C W" count as the same mode.
TEST(JMEditLayout, BandsAndModesOfTheCategory)
{
    struct Case {
        const char* catg;
        size_t bands;
        const char* firstBand;
        std::vector<wxString> modes;
    } cases[] = {
        {"H F/Phone        ", 6, "160 m ", {"SSB", "AM ", "FM "}},
        {"All Band/All Mode", 21, "160 m ", {"CW ", "SSB", "AM ", "FM ", "DIG"}},
        {"VHF-UHF/CW       ", 15, "  6 m ", {"CW "}},
        {"VHF-UHF/C W      ", 15, "  6 m ", {"CW "}},
        {"VHF-UHF/Digital  ", 15, "  6 m ", {"DIG"}},
        {"(Select Category)", 15, "  6 m ", {"CW "}},
    };
    for (const Case& c : cases) {
        const wxArrayString bands = JMEditBands(c.catg);
        EXPECT_EQ(bands.size(), c.bands) << c.catg;
        EXPECT_EQ(bands[0], c.firstBand) << c.catg;
        const wxArrayString& modes = JMEditModes(c.catg);
        // Copied into a vector so that one comparison covers the number, order and exact padding
        // of the modes.
        EXPECT_EQ(std::vector<wxString>(modes.begin(), modes.end()), c.modes) << c.catg;
    }
    // A stored "=>1 mm" is the list's "=>1mm".
    EXPECT_EQ(JMBandItem(JMEditBands("VHF-UHF/C W"), "=>1 mm"), 14);
    // A band outside the category's list gives wxNOT_FOUND, not the first entry.
    EXPECT_EQ(JMBandItem(JMEditBands("H F/C W"), "  2 m "), wxNOT_FOUND);
}

// Only a three digit number is spread out with blanks. One with a letter behind it, or with four
// digits, is shown as it is apart from the trailing blanks.
TEST(JMEditLayout, SentNumberShown)
{
    EXPECT_EQ(JMSentLabel("012   "), "0 1 2");
    EXPECT_EQ(JMSentLabel("012P  "), "012P");
    EXPECT_EQ(JMSentLabel("1234"), "1234");
}

// The number may have up to four digits or letters behind it: "7P" becomes "007P", while "7Q" and
// "12345" are refused. The report is corrected in both directions, "599" to "59" in SSB and "59"
// to "599" in DIG, but "69" is refused outright.
TEST(JMEditSave, ReceivedReportAndNumber)
{
    struct Case {
        const char* rpt;
        const char* nmb;
        const char* mode;
        bool accepted;
        const char* rptRcvd;
        const char* nmbRcvd;
    } cases[] = {
        {"59", "7", "SSB", true, "59", "007"},
        {"59", "7P", "SSB", true, "59", "007P"},
        {"59", "1234", "SSB", true, "59", "1234"},
        {"59", "12AB", "SSB", true, "59", "012AB"},
        {"599", "12", "CW ", true, "599", "012"},
        {"599", "12", "SSB", true, "59", "012"},    // corrected, then read again
        {"59", "12", "DIG", true, "599", "012"},
        {"59", "12345", "SSB", false, "", ""},
        {"59", "7Q", "SSB", false, "", ""},
        {"59", "", "SSB", false, "", ""},
        {"69", "12", "SSB", false, "", ""},
    };
    for (const Case& c : cases) {
        const Received r = CheckJMReceived(c.rpt, c.nmb, c.mode);
        EXPECT_EQ(!r.refusal.Refused(), c.accepted) << c.rpt << "/" << c.nmb << "/" << c.mode;
        if (!c.accepted) {
            EXPECT_EQ(r.refusal.message, "Invalid RECEIVED Signal Report/serial number!");
            EXPECT_EQ(r.refusal.focus, Field::NmbRcvd);
            // Refused rows carry empty expected texts that say nothing about the result, so they
            // stop here.
            continue;
        }
        EXPECT_EQ(r.rptRcvd, c.rptRcvd) << c.rpt << "/" << c.nmb;
        EXPECT_EQ(r.nmbRcvd, c.nmbRcvd) << c.rpt << "/" << c.nmb;
    }
}

}  // namespace
