// The VHF-UHF Field Day entry file from hand-checked logs, compared with the
// files kept in tests/fixtures/vu-golden/ (the expected totals are checked
// here too). Write them again (TESK_WRITE_GOLDEN=1) only when a change of
// the file is meant.
#include <cstdlib>

#include "contests/vhf/vuprint_rules.h"
#include "rhvu_testkit.h"

using namespace rhvu;

namespace {

std::string Golden(const std::string& name)
{
    return std::string(TESK_FIXTURES_DIR) + "/vu-golden/" + name;
}

void ExpectGolden(const std::string& name, const wxString& text)
{
    const std::string bytes = ToCp1252(text);
    if (std::getenv("TESK_WRITE_GOLDEN"))
        testutil::writeFile(Golden(name), bytes);
    EXPECT_EQ(testutil::readFile(Golden(name)), bytes) << name;
}

class VUEntryFileTest : public LogTest {
protected:
    // A portable log over two dates on two bands: a busy hour at 12:00, a
    // repeat, a contact without a locator, a worked portable station.
    void SaveLog()
    {
        const Typed log[] = {
            {"VK3AAA", "  2 m ", "SSB", "59001", "QF33", "00:10:00"},
            {"VK3BBB/P", " 70 cm", "CW ", "599002", "QF22PF", "02:00:00"},
            {"VK3CCC", "  2 m ", "SSB", "59003", "QF34", "12:00:00"},
            {"VK3DDD", "  2 m ", "FM ", "59004", "QF35AB Mt Hill", "12:05:00"},
            {"VK3CCC", "  2 m ", "SSB", "59005", "QF34", "12:30:00"},
            {"VK3EEE", " 70 cm", "SSB", "59006", "", "12:40:00"},
            {"VK3FFF", "  2 m ", "SSB", "59007", "QF36", "23:50:00"},
            {"VK3GGG", "  2 m ", "SSB", "59008", "QF37", "01:10:00", "20260118"},
        };
        for (const Typed& t : log)
            ASSERT_TRUE(SaveVUTyped(t).Stored());
    }
    VUEntryRequest Request(bool eightHours, long start)
    {
        VUEntryRequest r;
        r.entrant.ownCall = "VK3ZZZ/P";
        r.entrant.name = "A. Operator";
        r.entrant.adrs[0] = "1 Hill Road";
        r.entrant.adrs[1] = "Hilltown";
        r.entrant.adrs[3] = "3999";
        r.entrant.email = "op@example.org";
        r.entrant.today = "20/01/26";
        r.season = 1;
        r.division = setup_.division;
        r.stnLocn = setup_.stnLocn;
        r.multiOp = setup_.multiOp;
        r.eightHours = eightHours;
        r.periodStart = start;
        r.clubName = "Mt Hill";
        return r;
    }
    std::vector<ContactRecord> TimeOrder()
    {
        OpenLogDB(DbPath, "test");
        std::vector<ContactRecord> log = VUReadTimeOrder();
        CloseLogDB();
        return log;
    }
};

TEST_F(VUEntryFileTest, SectionsAAndBDivisionOne)
{
    Division(0);
    Location(1);
    home_loc_ = "QF22PE";
    SaveLog();
    std::vector<ContactRecord> log = TimeOrder();
    VUEntryRequest a = Request(false, -1);
    a.activated = VUActivatedList(log);
    EXPECT_EQ("QF22  ", a.activated);
    const wxString textA = VUEntryText(log, a);
    // By hand: 63 (new square QF22 and QF33 on 2 m), 105 (new QF22 and QF22
    // on 70 cm), 33 (QF34), 33 (QF35), the repeat at 12:30, 5 (no locator,
    // QF22 held on 70 cm), 33 (QF36), 33 (QF37): 7 contacts, 305 points.
    EXPECT_NE(wxNOT_FOUND, textA.Find("No.of Contacts:\t7"));
    EXPECT_NE(wxNOT_FOUND, textA.Find("Total Score:\t305"));
    EXPECT_NE(wxNOT_FOUND, textA.Find("A: Portable station, single operator, 24 hours"));
    ExpectGolden("VK3ZZZ_24h_div1.TXT", textA);

    // Section B with the best period: from 00:10, 63 + 105 = 168 (the busy
    // hour from 12:00 gives 63 + 33 + 55 = 151; from 12:05 the repeat counts
    // again, 63 + 33 + 55 = 151 as well).
    const VUBestPeriod best = VUBestEightHours(log, setup_);
    EXPECT_EQ(10, best.start);
    EXPECT_EQ(168, best.score);
    Rescore(ContestCode::VU, int(best.start));
    log = TimeOrder();
    VUEntryRequest b = Request(true, best.start);
    b.activated = a.activated;
    const wxString textB = VUEntryText(log, b);
    EXPECT_NE(wxNOT_FOUND, textB.Find(wxString::Format("Total Score:\t%ld", best.score)));
    EXPECT_NE(wxNOT_FOUND, textB.Find("Start of 8 hour period."));
    EXPECT_NE(wxNOT_FOUND, textB.Find("End of 8 hour period."));
    ExpectGolden("VK3ZZZ_8h_div1.TXT", textB);

    // A typed start of 02:00: the 70 cm contact alone, 105.
    Rescore(ContestCode::VU, 120);
    log = TimeOrder();
    VUEntryRequest typed = Request(true, 120);
    typed.activated = a.activated;
    const wxString textTyped = VUEntryText(log, typed);
    EXPECT_NE(wxNOT_FOUND, textTyped.Find("Total Score:\t105"));
    ExpectGolden("VK3ZZZ_8h_div1_typed.TXT", textTyped);
}

TEST_F(VUEntryFileTest, MultiOperatorBandsDivisionTwo)
{
    Division(1);
    Location(1);
    setup_.multiOp = true;
    home_loc_ = "QF22PE";
    SaveLog();
    const std::vector<ContactRecord> log = TimeOrder();
    VUEntryRequest c = Request(false, -1);
    c.operators = "VK3ZZZ\n\nVK3YY\r\nAB\nVK3XXX   ";
    const wxString text = VUEntryText(log, c);
    // Every non-empty operator line, however short; the blank one skipped.
    EXPECT_NE(wxNOT_FOUND, text.Find("\n\tOperators:\tVK3ZZZ\n\t\t\tVK3YY\n\t\t\tAB\n\t\t\tVK3XXX\n"));
    // One log per band, lowest first.
    EXPECT_LT(text.Find("(  2 m )"), text.Find("( 70 cm)"));
    EXPECT_NE(wxNOT_FOUND, text.Find("Band Totals:"));
    EXPECT_NE(wxNOT_FOUND, text.Find("Scoring Table - Division 2"));
    ExpectGolden("VK3ZZZ_24h_div2_multi.TXT", text);
}

TEST(VUEntryFile, NamesSectionsAndStartTimes)
{
    wxString why;
    EXPECT_EQ("VK3ZZZ_8h_div1.TXT", VUEntryFileName("VK3ZZZ/P", true, 0, &why));
    EXPECT_EQ("VK3ZZZ_24h_div2.TXT", VUEntryFileName("VK3ZZZ", false, 1, &why));
    EXPECT_EQ("", VUEntryFileName("../x/P", false, 0, &why));
    EXPECT_FALSE(why.empty());
    EXPECT_EQ("", VUEntryFileName("/P", false, 0, &why));

    EXPECT_EQ("E: Home station, 24 hours", VUSectionText(0, true, true));
    EXPECT_EQ("F: Rover station, 24 hours", VUSectionText(2, false, false));
    EXPECT_EQ("D: Portable station, multiple operator, 8 hours", VUSectionText(1, true, true));
    EXPECT_EQ("B: Portable station, single operator, 8 hours", VUSectionText(1, false, true));

    struct Case {
        const char* text;
        bool ok;
        long minutes;
    } cases[] = {{"02:00", true, 120}, {"23:59", true, 1439}, {"2:00", false, 0}, {"24:00", false, 0},
                 {"12:60", false, 0}, {"12:", true, 720},     {"99999999:00", false, 0}};
    for (const Case& c : cases) {
        long m = -1;
        EXPECT_EQ(c.ok, VUParseStart(c.text, &m)) << c.text;
        if (c.ok) {
            EXPECT_EQ(c.minutes, m) << c.text;
        }
    }
    EXPECT_EQ(1, VUSeasonOfMonth(3));
    EXPECT_EQ(2, VUSeasonOfMonth(6));
    EXPECT_EQ(0, VUSeasonOfMonth(11));
}

TEST(VUEntryFile, Is24HoursByTheTrueDayDifference)
{
    auto rec = [](const char* date, const char* time) {
        ContactRecord c;
        c.zDate = date;
        c.zTime = time;
        return c;
    };
    EXPECT_FALSE(VUIs24Hours({rec("20260117", "01:00:00"), rec("20260117", "09:00:00")}));
    EXPECT_TRUE(VUIs24Hours({rec("20260117", "01:00:00"), rec("20260117", "09:01:00")}));
    EXPECT_TRUE(VUIs24Hours({rec("20260117", "23:30:00"), rec("20260118", "07:31:00")}));
    // Over three dates the span counts every day.
    EXPECT_TRUE(VUIs24Hours({rec("20260117", "23:00:00"), rec("20260119", "00:30:00")}));
    EXPECT_FALSE(VUIs24Hours({}));
}

class VUOperatorsFileTest : public LogTest {};

TEST_F(VUOperatorsFileTest, ReadBoundedWithCrLf)
{
    EXPECT_EQ("", VUReadOperators(DbPath));
    testutil::writeFile(folder_.file("OPRTRS.TXT"), "VK3ZZZ\r\nVK3YY\r\n" + std::string(3000, 'x'));
    const wxString text = VUReadOperators(DbPath);
    EXPECT_TRUE(text.StartsWith("VK3ZZZ\nVK3YY\n"));
    EXPECT_EQ(1024u - 2u, text.length());
}

}  // namespace
