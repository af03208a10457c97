// John Moyle Field Day entry files from hand-checked fixture logs: the
// 24-hour and six-hour logs of one operator and a multi-operator log by band,
// against golden files (tests/fixtures/jm-golden); the claimed and available
// totals beside them. Also the six-hour span, the section order and the
// operators' lines.
#include <cstdlib>
#include <fstream>

#include <gtest/gtest.h>

#include "contests/vhf/jmprint_rules.h"
#include "store/globls.h"
#include "support/testutil.h"

namespace {

ContactRecord C(const char* time, const char* band, const char* mode, const char* call, const char* sent,
                const char* rcvd, const char* status, const char* points, const char* country, const char* name,
                const char* date = "20260613")
{
    ContactRecord c;
    c.zDate = date;
    c.zTime = wxString(time) + " ";
    c.Band = band;
    c.IBand = BandToMHz(band);
    c.Mode = mode;
    c.callSign = call;
    const bool cw = wxString(mode) == "CW " || wxString(mode) == "DIG";
    c.rptSent = cw ? "599" : "59";
    c.nmbSent = sent;
    c.rptRcvd = cw ? "599" : "59";
    c.nmbRcvd = rcvd;
    c.Status = status;
    c.Points = points;
    c.Country = country;
    c.Name = name;
    return c;
}

// A portable station's 24 hours: a repeat, an invalid contact, a distance of
// more than 600 km, locators in the name field.
std::vector<ContactRecord> LogA()
{
    return {
        C("01:05:00", " 40 m ", "CW ", "VK3AAA", "001", "012", " ", "4", "  ", "Jim"),
        C("01:10:00", "  2 m ", "SSB", "VK3BBB", "002", "005P", " ", "22", "180/45", "QF22QF Bob"),
        C("01:20:00", "  2 m ", "SSB", "VK3BBB", "003", "006P", "D", "", "", "QF22QF"),
        C("02:00:00", "  6 m ", "FM ", "VK2CCC", "004", "100", " ", "4", "-600/--", "-600"),
        C("03:00:00", " 20 m ", "SSB", "JA1ABC", "005", "001", "I", "", "", ""),
        C("08:30:00", " 70 cm", "DIG", "VK3DDD", "006", "007", " ", "7", "60/10", "QF22RF"),
    };
}

JMEntrant Entrant()
{
    JMEntrant e;
    e.ownCall = "VK3XYZ/P";
    e.name = "Pat Smith";
    e.adrs[0] = "1 Hill Rd";
    e.adrs[1] = "Smalltown";
    e.email = "pat@example.org";
    e.portLocation = "Mt Dandenong   ";
    e.homeLoctr = "QF22PE";
    e.stnLocn = 1;
    e.section = "All Band/All Mode";
    e.today = "14/06/26";
    return e;
}

std::string Golden(const char* name)
{
    return testutil::readFile(testutil::fixture(std::string("jm-golden/") + name));
}

// The text as the file holds it (Windows-1252; these texts are ASCII).
void ExpectGolden(const wxString& text, const char* name)
{
    const std::string bytes(text.ToAscii());
    if (const char* dir = std::getenv("JM_GOLDEN_OUT")) {
        std::ofstream(std::string(dir) + "/" + name, std::ios::binary) << bytes;
    }
    EXPECT_EQ(bytes, Golden(name)) << name;
}

TEST(JMEntryFile, TwentyFourHoursPortableSingleOperator)
{
    const std::vector<ContactRecord> log = LogA();
    const JMEntrant e = Entrant();
    const wxString text = JMEntryText(log, e);
    ExpectGolden(text, "VK3XYZ-24h.TXT");
    // Made 6, available 4 + 22 + 4 + 7; every contact in the section, the
    // repeat and the invalid contact scoring nothing.
    EXPECT_NE(text.Find("Scoring: 4\t(Made: 6)"), wxNOT_FOUND);
    EXPECT_NE(text.Find("Claimed: 37\t(Avlb: 37)"), wxNOT_FOUND);
    EXPECT_NE(text.Find("24 Hour Portable Operation - Single Operator"), wxNOT_FOUND);
    EXPECT_NE(text.Find("Log Totals:\tContacts: 6\t\tPoints: 37\t\tPage: 2"), wxNOT_FOUND);
}

TEST(JMEntryFile, SixHoursHomeStationHFSection)
{
    const std::vector<ContactRecord> log = LogA();
    JMEntrant e = Entrant();
    e.sixHour = true;
    e.stnLocn = 0;
    e.email = "  ";
    e.section = "H F/All Mode     ";
    const wxString text = JMEntryText(log, e);
    ExpectGolden(text, "VK3XYZ-6h.TXT");
    // The 70 cm contact at 08:30 is past the six hours; of the other five
    // only 40 m and 20 m are HF, and the 20 m one is invalid.
    EXPECT_NE(text.Find("Scoring: 1\t(Made: 5)"), wxNOT_FOUND);
    EXPECT_NE(text.Find("Claimed: 4\t(Avlb: 30)"), wxNOT_FOUND);
    EXPECT_NE(text.Find("Six Hour - Home Station"), wxNOT_FOUND);
    EXPECT_EQ(text.Find("e-Mail:"), wxNOT_FOUND);
    EXPECT_NE(text.Find("Log Totals:\tContacts: 2\t\tPoints: 4"), wxNOT_FOUND);
}

TEST(JMEntryFile, MultiOperatorLogsByBand)
{
    std::vector<ContactRecord> log = LogA();
    log.erase(log.begin() + 3, log.end());   // 40 m and 2 m
    log.push_back(C("09:00:00", " 40 m ", "SSB", "VK4EEE", "007", "003", " ", "2", "  ", ""));
    JMEntrant e = Entrant();
    e.multiOp = true;
    e.operators = "VK3AAA\r\n\r\nAB\nVK3XYZ  \n";
    const wxString text = JMEntryText(log, e);
    ExpectGolden(text, "VK3XYZ-multi.TXT");
    EXPECT_NE(text.Find("\n\tOperators:\tVK3AAA\n\t\t\tAB\n\t\t\tVK3XYZ\n"), wxNOT_FOUND);
    EXPECT_NE(text.Find("All Band/All Mode  ( 40 m )"), wxNOT_FOUND);
    EXPECT_NE(text.Find("Band Totals:\tContacts: 2\t\tPoints: 6\t\tPage: 2"), wxNOT_FOUND);
    EXPECT_NE(text.Find("Band Totals:\tContacts: 2\t\tPoints: 22\t\tPage: 3"), wxNOT_FOUND);
    EXPECT_LT(text.Find("( 40 m )"), text.Find("(  2 m )"));
}

TEST(JMEntryFile, SixHourSpanSectionsAndOperators)
{
    std::vector<ContactRecord> log = {C("01:00:00", " 40 m ", "CW ", "VK3AAA", "001", "012", " ", "4", "", ""),
                                      C("07:00:00", " 80 m ", "CW ", "VK3BBB", "002", "012", " ", "4", "", "")};
    wxString span;
    EXPECT_FALSE(JMSpansOverSixHours(log, &span));   // 360 minutes
    EXPECT_EQ(span, "First contact:  13/06/2026   01:00\n\nLast contact:  13/06/2026   07:00\n\n");
    EXPECT_EQ(JMSectionScore(log, "All Band/All Mode", true), 8);   // the last one still inside
    log[1].zTime = "07:01:00 ";
    EXPECT_TRUE(JMSpansOverSixHours(log));
    EXPECT_EQ(JMSectionScore(log, "All Band/All Mode", true), 4);
    log[1].zDate = "20260612";   // another date: the day counts
    log[1].zTime = "23:00:00 ";
    EXPECT_FALSE(JMSpansOverSixHours(log));

    const wxArrayString items = JMSectionItems({log[0]}, false);
    ASSERT_EQ(items.size(), 12u);
    EXPECT_EQ(items[0], "00004  H F/C W          ");
    EXPECT_EQ(items[1], "00004  H F/All Mode     ");
    EXPECT_EQ(items[2], "00004  All Band/C W     ");
    EXPECT_EQ(items[3], "00004  All Band/All Mode");
    EXPECT_EQ(JMSectionOfItem(items[0]), "H F/C W          ");

    EXPECT_EQ(JMOperatorLines(" A \n\nB\r\nCDEFG\n"), (std::vector<wxString>{"A", "B", "CDEFG"}));
}

}  // namespace
