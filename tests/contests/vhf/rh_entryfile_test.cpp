// The Ross Hull entry file from a hand-checked log, compared with the files
// kept in tests/fixtures/rh-golden/ (expected totals checked here too).
// Write them again (TESK_WRITE_GOLDEN=1) only when a change is meant.
#include <cstdlib>

#include "contests/vhf/rhprint_rules.h"
#include "rhvu_testkit.h"

using namespace rhvu;

namespace {

TEST(RHEntryFile, BestDaysRankTotalsEarlierFirst)
{
    struct Case {
        std::vector<long> totals;
        size_t n;
        std::vector<int> days;
    } cases[] = {
        {{8, 8, 8}, 2, {0, 1}},             // three equal days: the two earliest
        {{3, 0, 9, 0, 9}, 2, {2, 4}},
        {{3, 0, 9}, 7, {0, 2}},             // fewer than 7 days with points: all of them
        {{0, 0}, 2, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.days, RHBestDays(c.totals, c.n));
    wxString why;
    EXPECT_EQ("VK3ZZZ_A.TXT", RHEntryFileName("VK3ZZZ/P", 0, &why));
    EXPECT_EQ("VK3ZZZ_B.TXT", RHEntryFileName("VK3ZZZ", 1, &why));
    EXPECT_EQ("", RHEntryFileName("..", 0, &why));
    EXPECT_FALSE(why.empty());
}

class RHEntryFileTest : public LogTest {};

TEST_F(RHEntryFileTest, SectionsAAndBWithTiedDays)
{
    const Typed log[] = {
        {"VK3AAA", "  2 m ", "SSB", "59001", "QF22PF", "01:00:00", "20260117"},
        {"VK3BBB", " 70 cm", "SSB", "59002", "", "01:10:00", "20260117"},
        {"VK3AAA", "  2 m ", "CW ", "599003", "", "02:00:00", "20260117"},   // a repeat
        {"VK3GGG", "  2 m ", "DIG", "599004", "", "03:00:00", "20260117"},
        {"VK3AAA", " 70 cm", "SSB", "59005", "", "01:00:00", "20260118"},
        {"VK3BBB", "  2 m ", "CW ", "599006", "", "01:10:00", "20260118"},
        {"VK3CCC", " 23 cm", "SSB", "59007", "", "01:00:00", "20260119"},
        {"VK3FFF", "=>1mm ", "SSB", "59008", "", "01:00:00", "20260120"},
        {"VK3EEE", "  4 mm", "SSB", "59009", "", "01:00:00", "20260121"},
    };
    for (const Typed& t : log)
        ASSERT_TRUE(SaveRHTyped(t).Stored());
    std::vector<ContactRecord> timeOrder;
    OpenLogDB(DbPath, "test");
    timeOrder = VUReadTimeOrder();
    CloseLogDB();

    RHEntryRequest a;
    a.entrant.ownCall = "VK3ZZZ/P";
    a.entrant.name = "A. Operator";
    a.entrant.adrs[0] = "1 Hill Road";
    a.entrant.adrs[3] = "3999";
    a.entrant.today = "22/01/26";
    a.homeLoctr = "QF22PE";
    // Days: 17th 3 + 5 (+ the repeat, 0) = 8; 18th 5 + 3 = 8; 19th 8; 20th
    // 10 ("=>1mm": no column); 21st 10 ("  4 mm": the 76 GHz column).
    // Best 2: the 20th and the 21st; Best 7: all five days, 44 points. The
    // repeat is listed but is no contact of the claim: 7.
    const wxString textA = RHEntryText(timeOrder, a);
    EXPECT_NE(wxNOT_FOUND, textA.Find("No.of Contacts:\t7"));
    EXPECT_NE(wxNOT_FOUND, textA.Find("Total Score:\t44"));
    EXPECT_NE(wxNOT_FOUND, textA.Find("*Dup*"));
    EXPECT_NE(wxNOT_FOUND, textA.Find("   76G"));
    EXPECT_NE(wxNOT_FOUND, textA.Find("  ????"));
    EXPECT_NE(wxNOT_FOUND, textA.Find("Band Total: \t  10\t   20\n"));
    EXPECT_EQ(wxNOT_FOUND, textA.Find("VK3GGG"));
    EXPECT_EQ(wxNOT_FOUND, textA.Find("Portable Loctn"));   // no location given
    const std::string golden = std::string(TESK_FIXTURES_DIR) + "/rh-golden/";
    if (std::getenv("TESK_WRITE_GOLDEN"))
        testutil::writeFile(golden + "VK3ZZZ_A.TXT", ToCp1252(textA));
    EXPECT_EQ(testutil::readFile(golden + "VK3ZZZ_A.TXT"), ToCp1252(textA));

    RHEntryRequest b = a;
    b.section = 1;
    b.homeLoctr.clear();
    const wxString textB = RHEntryText(timeOrder, b);
    EXPECT_NE(wxNOT_FOUND, textB.Find("No.of Contacts:\t1"));
    EXPECT_NE(wxNOT_FOUND, textB.Find("Positn Locator:\tUnknown"));
    EXPECT_EQ(wxNOT_FOUND, textB.Find("VK3AAA"));
    if (std::getenv("TESK_WRITE_GOLDEN"))
        testutil::writeFile(golden + "VK3ZZZ_B.TXT", ToCp1252(textB));
    EXPECT_EQ(testutil::readFile(golden + "VK3ZZZ_B.TXT"), ToCp1252(textB));
}

// A contest run from December into January, its file written in January:
// the summary, the log pages and both scoring tables name the year the
// contest began, whatever the date of the section's last contact or today.
TEST_F(RHEntryFileTest, OneContestYearOnEveryPageOverTheTurnOfTheYear)
{
    const Typed log[] = {
        {"VK3AAA", "  2 m ", "SSB", "59001", "QF22PF", "01:00:00", "20261227"},
        {"VK3BBB", " 70 cm", "SSB", "59002", "", "01:10:00", "20261231"},
        {"VK3CCC", "  2 m ", "SSB", "59003", "", "01:00:00", "20270102"},
        {"VK3GGG", "  2 m ", "DIG", "599004", "", "03:00:00", "20270103"},
    };
    for (const Typed& t : log)
        ASSERT_TRUE(SaveRHTyped(t).Stored());
    OpenLogDB(DbPath, "test");
    const std::vector<ContactRecord> timeOrder = VUReadTimeOrder();
    CloseLogDB();

    for (int section : {0, 1}) {
        SCOPED_TRACE(section);
        RHEntryRequest r;
        r.entrant.ownCall = "VK3ZZZ";
        r.entrant.today = "20/01/27";
        r.section = section;
        const wxString text = RHEntryText(timeOrder, r);
        size_t headers = 0;
        for (size_t at = text.find("Ross Hull Memorial VHF-UHF Contest "); at != wxString::npos;
             at = text.find("Ross Hull Memorial VHF-UHF Contest ", at + 1)) {
            ++headers;
            EXPECT_EQ("2026", text.Mid(at + 35, 4));
        }
        EXPECT_EQ(4u, headers);   // the summary, one log page, two scoring tables
        // The contacts keep their own dates.
        EXPECT_NE(wxNOT_FOUND, text.Find(section == 0 ? "02/01/27" : "03/01/27"));
    }
}

}  // namespace
