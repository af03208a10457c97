// The VK/trans-Tasman entry file written from small logs in real log tables
// (the category marked, the hours rescored for it, the file written) and
// compared byte for byte with the files kept in tests/fixtures/entry-golden/.
// The totals each file must show are stated beside each case, checked by
// hand, and asserted as well. Write the kept files again (TESK_WRITE_GOLDEN=1)
// only when a change of the layout is meant, and check them by hand.
#include <cstdlib>
#include <string>

#include "contests/vk/tt_testkit.h"
#include "contests/vk/ttprint_rules.h"
#include "store/fieldtext.h"
#include "support/testutil.h"

using namespace tttest;
using rdtest::RDLogTest;

namespace {

void CompareGolden(const std::string& name, const std::string& bytes)
{
    const std::string path = std::string(TESK_FIXTURES_DIR) + "/entry-golden/" + name;
    if (std::getenv("TESK_WRITE_GOLDEN")) {
        testutil::writeFile(path, bytes);
        return;
    }
    EXPECT_EQ(testutil::readFile(path), bytes) << "differs from " << path;
}

TTEntryRequest Request(const wxString& folder, const char* catg, int choice, int multiOp)
{
    TTEntryRequest q;
    q.folder = folder;
    q.catgName = catg;
    q.choice = choice;
    q.run = RunSetup(folder, "VK3ABC", 8);
    TTEntryTexts& t = q.texts;
    t.entrant.ownCall = "VK3ABC";
    t.entrant.name = "Pat Example";
    t.entrant.email = "pat@example.org";
    t.entrant.adrs[0] = "1 Example Street";
    t.entrant.adrs[1] = "Exampletown 3000";
    t.multiOp = multiOp;
    t.category = choice >= 0 ? wxString(TTCategories(multiOp > 0)[size_t(choice)].text) : wxString(catg);
    t.operators = "VK3AAA\n\n  \nVK3BB\n";
    return q;
}

class TTEntry : public RDLogTest {
protected:
    std::string Folder(const char* name) const { return dir.file(name); }
};

TEST(TTEntryRules, CategoriesAndFileNames)
{
    struct Case {
        const char* own;
        const char* catg;
        bool multiTx;
        int choice;
        const char* name;
    };
    const Case cases[] = {
        {"VK3ABC/P", " 80m - Ph   ", false, 5, "VK3ABC.TXT"},
        {"VK3ABC", " Both Bands ", false, 4, "VK3ABC_BothCWDIG.TXT"},
        {"VK3ABC", " Both Bands ", false, 0, "VK3ABC_160mPh.TXT"},
        {"VK3ABC", " Both Bands ", true, 3, "VK3ABC_BothMulti.TXT"},
        {"VK3ABC", " Both Bands ", false, 3, "VK3ABC_BothCW.TXT"},
        {"", " Both Bands ", false, 3, ""},
        {"../X", " Both Bands ", false, 3, ""},
    };
    for (const Case& c : cases) {
        wxString refusal;
        EXPECT_EQ(TTEntryFileName(c.own, c.catg, c.multiTx, c.choice, &refusal), c.name) << c.own;
        EXPECT_EQ(refusal.empty(), *c.name != 0) << c.own;
    }
    EXPECT_TRUE(TTInCategory(false, 4, "160 m ", "DIG"));
    EXPECT_FALSE(TTInCategory(false, 4, "160 m ", "SSB"));
    EXPECT_FALSE(TTInCategory(false, 3, " 80 m ", "DIG"));
    EXPECT_TRUE(TTInCategory(true, 3, " 80 m ", "SSB"));
    EXPECT_FALSE(TTInCategory(false, 0, " 80 m ", "SSB"));
    const std::vector<wxString> ops = TTOperatorLines("VK3AAA\r\n\r\n  \r\nVK3BB\r\n");
    ASSERT_EQ(ops.size(), 2u);
    EXPECT_EQ(ops[1], "VK3BB");   // five characters: printed too
}

// Lowest hour: totals 50, 40, 40, 60, 70, 80 -> the second, Total Score 300.
TEST(TTEntryRules, TheBestFiveHours)
{
    std::vector<ContactRecord> log;
    const int totals[] = {50, 40, 40, 60, 70, 80};
    for (int h = 0; h < 6; ++h) {
        ContactRecord c;
        c.zTime = wxString::Format("%.2d:10:00 ", 8 + h);
        c.Points = wxString::Format("%d", totals[h] - 30);
        c.Bonus = "30";
        log.push_back(c);
    }
    const TTHourSums s = SumTTHours(log);
    EXPECT_EQ(s.lowHour, 1);
    EXPECT_EQ(s.Score(), 300);
}

// Own VK3ABC (zone 0, groups of 5), multi-operator, " Both Bands " entered as
// "Both Bands - CW & Dig": the 160 m SSB contact prints "---" and counts
// nothing. Hour 08: 3 (VK2 CW) + 3 (VK4/QRP DIG, bonus 2) = 6 points, 2 bonus,
// one QRP contact; hour 09: 6 (VK7 CW on 160 m); the other hours 0. Lowest
// the third hour, Total Score 14. Afterwards the log is scored whole again.
TEST_F(TTEntry, OneCategoryOfATwoBandEntry)
{
    WriteLog(folder(), {
                           {"VK2AAA", " 80 m ", "CW ", "08:10:00"},
                           {"ZL1BBB", "160 m ", "SSB", "08:15:00"},
                           {"VK4CCC/QRP", " 80 m ", "DIG", "08:20:00"},
                           {"VK7DDD", "160 m ", "CW ", "09:05:00"},
                       });
    const TTEntryResult r = WriteTTEntry(Request(folder(), " Both Bands ", 4, -1));
    ASSERT_EQ(r.outcome, TTEntryOutcome::Written) << r.message;
    EXPECT_EQ(r.path, folder() + "/VK3ABC_BothCWDIG.TXT");
    const std::string text = testutil::readFile(dir.file("VK3ABC_BothCWDIG.TXT"));
    EXPECT_NE(text.find("        Callsign:       VK3ABC (MultiOp)"), std::string::npos);
    EXPECT_NE(text.find("        Operators:      VK3AAA\n                        VK3BB\n"), std::string::npos);
    EXPECT_NE(text.find("Both Bands - CW & Dig,  Multi-Op"), std::string::npos);
    EXPECT_NE(text.find("                Total:     8       6       0       0       0       0"), std::string::npos);
    EXPECT_NE(text.find("\n                                        (Min)"), std::string::npos);
    EXPECT_NE(text.find("        Total Score:        14"), std::string::npos);
    EXPECT_NE(text.find("ZL1BBB        001    001      ---"), std::string::npos);
    EXPECT_NE(text.find("                   2 points X 1 = 2"), std::string::npos);
    CompareGolden("TT-both-bands-cw-dig.TXT", text);
    EXPECT_EQ(testutil::readFile(dir.file("oprtrs.txt")), "VK3AAA\n\n  \nVK3BB\n");
    // The whole log is scored again: the 160 m SSB contact has its points.
    EXPECT_EQ(ReadScored(folder())[1].points, 6);
}

// The 80 m phone entry: no choice, no suffix, every contact counts; an empty
// log gives the summary with no year, all hours 0, the first hour lowest and
// no hour sheet.
TEST_F(TTEntry, PhoneEntryOfAnEmptyLog)
{
    WriteLog(folder(), {});
    const TTEntryResult r = WriteTTEntry(Request(folder(), " 80m - Ph   ", -1, 0));
    ASSERT_EQ(r.outcome, TTEntryOutcome::Written) << r.message;
    const std::string text = testutil::readFile(dir.file("VK3ABC.TXT"));
    EXPECT_NE(text.find("\n                        (Min)"), std::string::npos);
    EXPECT_EQ(text.find("Log Sheet"), std::string::npos);
    EXPECT_EQ(text.find("Operators"), std::string::npos);
    CompareGolden("TT-phone-empty.TXT", text);
    EXPECT_FALSE(file4::exists(dir.file("oprtrs.txt")));
}

TEST_F(TTEntry, AnOwnCallThatCannotNameAFileIsRefused)
{
    WriteLog(folder(), {{"VK2AAA", " 80 m ", "CW ", "08:10:00"}});
    TTEntryRequest q = Request(folder(), " Both Bands ", 5, 0);
    q.texts.entrant.ownCall = "VK3*AB";
    const TTEntryResult r = WriteTTEntry(q);
    EXPECT_EQ(r.outcome, TTEntryOutcome::NameRefused);
    EXPECT_FALSE(r.message.empty());
}

}  // namespace
