// VHF-UHF Field Day rules on real log tables: the save's verdicts and points
// in both divisions, the rescoring of a saved log, the eight-hour period.
#include <fstream>

#include "contests/contest.h"
#include "contests/saveroad.h"
#include "contests/vhf/vhf_rules.h"
#include "rhvu_testkit.h"
#include "store/cdist.h"

using namespace rhvu;

namespace {

TEST(VUPoints, DistancePointsByBand)
{
    struct Case {
        int km;
        const char* band;
        int points;
    } cases[] = {
        {250, "  2 m ", 250},   {250, "  6 m ", 425},   {1234, " 70 cm", 1906}, {1234, " 23 cm", 4566},
        {5, "  6 m ", 9},       {800, "  2 m ", 701},   {800, " 23 cm", 2960},  {850, "  2 m ", 702},
        {850, " 23 cm", 3145},  {700, "  2 m ", 700},   {701, "  2 m ", 701},   {100, "=>1mm ", 1000},
        {100, "=>1mm", 1000},   {0, "  2 m ", 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.points, VUDistancePoints(c.km, c.band)) << c.km << " km on '" << c.band << "'";
}

TEST(VUPoints, BandMultipliersAndKeys)
{
    EXPECT_EQ(1, VUBandMult("  6 m "));
    EXPECT_EQ(3, VUBandMult("  2 m "));
    EXPECT_EQ(5, VUBandMult(" 70 cm"));
    EXPECT_EQ(8, VUBandMult(" 23 cm"));
    EXPECT_EQ(10, VUBandMult(" 13 cm"));
    EXPECT_EQ(10, VUBandMult("=>1mm "));
    EXPECT_EQ("QF22    2 m ", VUActvKey("qf22pe", "  2 m "));
    EXPECT_EQ("QF33    2 m ", VUWrkdKey("  qf33ab, near the lake", "  2 m "));
    EXPECT_EQ(wxString("QF33   70 cm"), VUWrkdKey("QF33", " 70 cm"));
    EXPECT_EQ("        2 m ", VUWrkdKey("no locator", "  2 m "));
    // A fourth field longer than the locator services take is cut, not refused.
    EXPECT_EQ("QF33    2 m ", VUWrkdKey("QF33 " + wxString('x', 500), "  2 m "));
}


struct Expect {
    Typed typed;
    const char* status;
    const char* points;
    const char* multpl;
    const char* nctry;
};

class VUSaveTest : public LogTest {
protected:
    // Asks the row's judge about the typed contact on the log as the save
    // finds it, then saves it: the judge says what the save stores (status,
    // points, a key for each new square).
    void SaveJudged(const Expect& e)
    {
        SCOPED_TRACE(std::string(e.typed.call) + " " + e.typed.time);
        const ContestRules& row = RulesFor(ContestCode::VU);
        StationSetup setup = setup_;
        setup.homeLoctr = e.typed.home ? wxString(e.typed.home) : home_loc_;
        OpenLogDB(DbPath, "test");
        ASSERT_NE(LogTable, nullptr);
        OpenLogState before;
        const Verdict v = row.judge(row.build(Entry(e.typed), setup), before, setup);
        CloseLogDB();
        ASSERT_TRUE(SaveVUTyped(e.typed).Stored());
        EXPECT_EQ(std::string(*e.status ? e.status : " "), std::string(1, v.status));
        EXPECT_EQ(e.points, v.status == ' ' ? std::to_string(v.points) : std::string());
        EXPECT_EQ(size_t(!!*e.multpl + !!*e.nctry), v.multKeys.size());
    }
};

TEST_F(VUSaveTest, DivisionOneVerdictsAndSquares)
{
    Division(0);
    home_loc_ = "QF22";
    const std::vector<Expect> rows = {
        // The first contact from the square with a new worked square: (1 + 10 + 10) x 3.
        {{"VK3AAA", "  2 m ", "SSB", "59001", "QF33", "01:00:00"}, "", "63", "Y", "Y"},
        // The same worked square again, another station: 3.
        {{"VK3BBB", "  2 m ", "SSB", "59002", "QF33 hilltop", "01:05:00"}, "", "3", "", ""},
        // No locator on 6 m, first from the square there: 11.
        {{"VK3CCC", "  6 m ", "SSB", "59003", "", "01:10:00"}, "", "11", "Y", ""},
        // Worked again 2 h later from the same squares: a repeat.
        {{"VK3AAA", "  2 m ", "SSB", "59004", "QF33", "02:59:00"}, "D", "", "", ""},
        // ... without a locator: invalid, it cannot be told apart.
        {{"VK3AAA", "  2 m ", "CW ", "599005", "", "03:00:00"}, "I", "", "", ""},
        // ... in another worked square: valid, a new worked square.
        {{"VK3AAA/P", "  2 m ", "SSB", "59006", "QF34", "03:10:00"}, "", "33", "", "Y"},
        // 180 minutes after the first: valid again.
        {{"VK3AAA", "  2 m ", "SSB", "59007", "QF33", "04:00:00"}, "", "3", "", ""},
        // The entrant's own call: invalid.
        {{"VK3ZZZ/P", "  2 m ", "SSB", "59008", "QF44", "04:05:00"}, "I", "", "", ""},
        // The own call took the worked square QF44: no bonus for it later.
        {{"VK3DDD", "  2 m ", "SSB", "59009", "QF44", "04:10:00"}, "", "3", "", ""},
        // The same worked square on another band earns it again.
        {{"VK3DDD", " 70 cm", "SSB", "59010", "QF44", "04:15:00"}, "", "105", "Y", "Y"},
        // From another activated square the first on each band earns it again.
        {{"VK3EEE", "  2 m ", "SSB", "59011", "QF44", "04:20:00", "20260117", "QF23"}, "", "33", "Y", ""},
        // A change within the same square does not.
        {{"VK3FFF", "  2 m ", "SSB", "59012", "QF44", "04:25:00", "20260117", "QF23AB"}, "", "3", "", ""},
    };
    for (const Expect& e : rows)
        SaveJudged(e);
    const auto recs = Records();
    ASSERT_EQ(rows.size(), recs.size());
    for (size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(std::string(rows[i].typed.call) + " " + rows[i].typed.time);
        EXPECT_EQ(rows[i].status, T(recs[i].Status));
        EXPECT_EQ(rows[i].points, T(recs[i].Points));
        EXPECT_EQ(rows[i].multpl, T(recs[i].Multpl));
        EXPECT_EQ(rows[i].nctry, T(recs[i].nCtry));
        // Keys and the activated locator are stored whatever the verdict.
        EXPECT_EQ(rows[i].typed.home ? rows[i].typed.home : "QF22", T(recs[i].Contnt));
        EXPECT_EQ(12u, recs[i].nPref.length());
    }
    ExpectRescoreKeepsFiles(ContestCode::VU);
}

TEST_F(VUSaveTest, DivisionTwoDistanceAndBonuses)
{
    Division(1);
    Location(1);   // portable: 5 more on every valid contact
    home_loc_ = "QF22PE";
    const std::vector<Expect> rows = {
        // One subsquare north (about 4.6 km) on 6 m: 5 x 1.7 + 0.5 = 9, + 5 own portable.
        {{"VK3AAA", "  6 m ", "SSB", "59001", "QF22PF", "01:00:00"}, "", "14", "", ""},
        // A worked portable station: 5 more.
        {{"VK3BBB/P", "  6 m ", "SSB", "59002", "QF22PF", "01:01:00"}, "", "19", "", ""},
        // A 4-character worked locator gives 0 km.
        {{"VK3CCC", "  2 m ", "SSB", "59003", "QF22", "01:02:00"}, "", "5", "", ""},
        // Division 2 compares 6-character locators: the same station from
        // the same activated locator in the same worked locator is a repeat...
        {{"VK3AAA", "  6 m ", "SSB", "59004", "QF22PF", "01:30:00"}, "D", "", "", ""},
        // ... in another 6-character locator of the same square it is not
        // (two subsquares, 9 km: 9 x 1.7 + 0.5 = 15, + 5).
        {{"VK3AAA", "  6 m ", "SSB", "59005", "QF22PG", "01:31:00"}, "", "20", "", ""},
        // From another 6-character activated locator in the same square: no
        // repeat (three subsquares, 14 km: 14 x 1.7 + 0.5 = 24, + 5).
        {{"VK3AAA", "  6 m ", "SSB", "59006", "QF22PG", "01:32:00", "20260117", "QF22PD"}, "", "29", "", ""},
    };
    for (const Expect& e : rows)
        SaveJudged(e);
    const auto recs = Records();
    ASSERT_EQ(rows.size(), recs.size());
    for (size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(std::string(rows[i].typed.call) + " " + rows[i].typed.time);
        EXPECT_EQ(rows[i].status, T(recs[i].Status));
        EXPECT_EQ(rows[i].points, T(recs[i].Points));
        EXPECT_EQ("", T(recs[i].Multpl));
    }
    // A valid contact's Country holds the key and the distance text.
    EXPECT_EQ("QF22    6 m 5/0", T(recs[0].Country));
    EXPECT_EQ("QF22    6 m", T(recs[3].Country));
    ExpectRescoreKeepsFiles(ContestCode::VU);
}

TEST_F(VUSaveTest, EntryErrorsStoreNothing)
{
    struct Case {
        Typed typed;
        const char* err;
        const char* warn;
        int key;
    } cases[] = {
        {{"", "  2 m ", "SSB", "zz", "", "01:00:00"}, "ERR: No callsign!", "ERR: Invalid/NO Rcvd Report!", 344},
        {{"VK3AAA", "  2 m ", "SSB", "", "", "01:00:00"}, "", "ERR: Invalid/NO Rcvd Report!", 346},
    };
    for (const Case& c : cases) {
        const VUSaveVerdict v = SaveVUTyped(c.typed);
        EXPECT_FALSE(v.Stored());
        EXPECT_EQ(c.err, v.check.errMsg);
        EXPECT_EQ(c.warn, v.check.warnMsg);
        EXPECT_EQ(c.key, v.check.pendingKey);
    }
    // A three-digit report in SSB is refused as a sent report.
    EntryValues e = Entry({"VK3AAA", "  2 m ", "SSB", "59001", "", "01:00:00"});
    e.sent = "599";
    EXPECT_EQ("ERR: Invalid/NO Sent Report!", VHFCheckEntry(e, false).errMsg);
    // A serial alone takes the mode's report.
    ASSERT_TRUE(SaveVUTyped({"VK3AAA", "  2 m ", "CW ", "12", "", "01:00:00"}).Stored());
    ASSERT_TRUE(SaveVUTyped({"VK3BBB", "  2 m ", "FM ", "12", "", "01:01:00"}).Stored());
    const auto recs = Records();
    ASSERT_EQ(2u, recs.size());
    EXPECT_EQ("599", T(recs[0].rptRcvd));
    EXPECT_EQ("012", T(recs[0].nmbRcvd));
    EXPECT_EQ("59", T(recs[1].rptRcvd));
}

// A log of several days, operated from two activated squares, with repeats,
// locators missing and the own call among its contacts.
std::vector<Typed> MixedLog()
{
    std::vector<Typed> log;
    const char* calls[] = {"VK3AAA", "VK3BBB", "VK2CCC/P", "VK3DDD", "VK3ZZZ", "VK5EEE"};
    const char* bands[] = {"  2 m ", "  6 m ", " 70 cm"};
    const char* names[] = {"QF33", "QF22PF", "", "QF34AB x", "QF44", "QF33"};
    static std::vector<std::string> times;
    times.clear();
    times.reserve(200);
    const char* dates[] = {"20260117", "20260117", "20260118", "20260119"};
    for (int i = 0; i < 90; ++i) {
        const int minute = (i * 37) % (24 * 60);
        char buf[16];
        std::snprintf(buf, sizeof buf, "%02d:%02d:%02d", minute / 60, minute % 60, (i * 7) % 50);
        times.push_back(buf);
    }
    for (int i = 0; i < 90; ++i) {
        Typed t{calls[i % 6], bands[(i / 2) % 3], i % 4 ? "SSB" : "CW ", i % 4 ? "59001" : "599001",
                names[(i / 3) % 6], times[size_t(i)].c_str()};
        t.date = dates[i / 25 % 4];
        t.home = i % 7 < 4 ? "QF22PE" : "QF23AA";
        log.push_back(t);
    }
    return log;
}

TEST_F(VUSaveTest, RescoringAMixedLogKeepsEveryByte)
{
    for (int division : {0, 1}) {
        SCOPED_TRACE(division);
        testutil::TempDir other;
        DbPath = wxString::FromUTF8(other.path().c_str());
        Division(division);
        std::vector<Typed> log = MixedLog();
        std::stable_sort(log.begin(), log.end(), [](const Typed& a, const Typed& b) {
            return std::string(a.date) + a.time < std::string(b.date) + b.time;
        });
        for (const Typed& t : log)
            ASSERT_TRUE(SaveVUTyped(t).Stored());
        const std::string dbf = testutil::readFile(file4::findIgnoreCase(other.file("DAZIZI.DBF")));
        const std::string mdx = testutil::readFile(file4::findIgnoreCase(other.file("DAZIZI.MDX")));
        Rescore(ContestCode::VU);
        EXPECT_TRUE(dbf == testutil::readFile(file4::findIgnoreCase(other.file("DAZIZI.DBF"))));
        EXPECT_TRUE(mdx == testutil::readFile(file4::findIgnoreCase(other.file("DAZIZI.MDX"))));
        CloseLogDB();
    }
}

TEST_F(VUSaveTest, PeriodScoresOnlyItsContacts)
{
    Division(0);
    home_loc_ = "QF22";
    ASSERT_TRUE(SaveVUTyped({"VK3AAA", "  2 m ", "SSB", "59001", "QF33", "01:00:00"}).Stored());
    ASSERT_TRUE(SaveVUTyped({"VK3BBB", "  2 m ", "SSB", "59001", "QF34", "02:00:00"}).Stored());
    ASSERT_TRUE(SaveVUTyped({"VK3AAA", "  2 m ", "SSB", "59001", "QF33", "03:30:00"}).Stored());
    ASSERT_TRUE(SaveVUTyped({"VK3CCC", "  2 m ", "SSB", "59001", "QF35", "10:00:00"}).Stored());
    ASSERT_TRUE(SaveVUTyped({"VK3DDD", "  2 m ", "SSB", "59001", "QF36", "10:01:00"}).Stored());
    // The period from 02:00: the repeat at 03:30 is judged without the
    // contact at 01:00 and scores; 10:00 is exactly 480 minutes on and
    // outside; the first contact is before it.
    Rescore(ContestCode::VU, 120);
    auto recs = Records();
    ASSERT_EQ(5u, recs.size());
    const char* points[] = {"", "63", "33", "", ""};
    const char* multpl[] = {"", "Y", "", "", ""};
    for (size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(points[i], T(recs[i].Points)) << i;
        EXPECT_EQ(multpl[i], T(recs[i].Multpl)) << i;
        EXPECT_EQ("", T(recs[i].Status)) << i;
    }
    // The whole log scored again: back to what the saves stored.
    Rescore(ContestCode::VU);
    recs = Records();
    EXPECT_EQ("D", T(recs[2].Status));
    EXPECT_EQ("63", T(recs[0].Points));
    EXPECT_EQ("33", T(recs[1].Points));
}

// ---- The best eight-hour period, against a rescoring per candidate --------------

class VUBestTest : public LogTest {
protected:
    // The oracle: every candidate start rescored on the log and the points summed.
    VUBestPeriod Oracle()
    {
        VUBestPeriod best;
        OpenLogDB(DbPath, "test");
        std::vector<ContactRecord> order = VUReadTimeOrder();
        if (order.empty()) {
            CloseLogDB();
            return best;
        }
        const long firstDay = MinuteOf(order.front().zDate, wxString()).day;
        const long lastStart = VURelMinute(order.back(), firstDay) - 480;
        long bestScore = -1;
        for (size_t c = 0; c < order.size(); ++c) {
            const long start = VURelMinute(order[c], firstDay);
            ScanDups pass(IndexOf(ContestCode::VU), int(start));
            (void)pass;
            long sum = 0;
            d4tagSelect(LogTable, nullptr);
            for (int rc = d4top(LogTable); rc == r4success && !d4eof(LogTable); rc = d4skip(LogTable, 1))
                sum += FldPoints.getLong();
            if (sum > bestScore) {
                bestScore = sum;
                best = {start, sum, long(c)};
            }
            if (start > lastStart)
                break;
        }
        CloseLogDB();
        return best;
    }
    VUBestPeriod Searched()
    {
        OpenLogDB(DbPath, "test");
        const VUBestPeriod best = VUBestEightHours(VUReadTimeOrder(), setup_);
        CloseLogDB();
        return best;
    }
    void SaveAll(std::vector<Typed> log)
    {
        std::stable_sort(log.begin(), log.end(), [](const Typed& a, const Typed& b) {
            return std::string(a.date) + a.time < std::string(b.date) + b.time;
        });
        for (const Typed& t : log)
            ASSERT_TRUE(SaveVUTyped(t).Stored());
    }
    void ExpectSearchEqualsOracle()
    {
        const auto before = FolderFiles();
        const VUBestPeriod searched = Searched();
        EXPECT_EQ(before, FolderFiles()) << "the search left a file behind";
        const VUBestPeriod oracle = Oracle();
        EXPECT_EQ(oracle.start, searched.start);
        EXPECT_EQ(oracle.score, searched.score);
        EXPECT_EQ(oracle.candidate, searched.candidate);
    }
};

TEST_F(VUBestTest, MixedLogsOverSeveralDatesInBothDivisions)
{
    for (int division : {0, 1}) {
        SCOPED_TRACE(division);
        testutil::TempDir other;
        DbPath = wxString::FromUTF8(other.path().c_str());
        Division(division);
        Location(division);
        SaveAll(MixedLog());
        ExpectSearchEqualsOracle();
    }
}

TEST_F(VUBestTest, PeriodInTheMiddleOfTheLog)
{
    Division(0);
    std::vector<Typed> log;
    // A busy hour at 12:00 between quiet contacts early and late.
    log.push_back({"VK3AAA", "  2 m ", "SSB", "59001", "QF33", "00:10:00"});
    log.push_back({"VK3AAB", "  2 m ", "SSB", "59001", "QF33", "23:50:00"});
    const char* calls[] = {"VK3BAA", "VK3BAB", "VK3BAC", "VK3BAD", "VK3BAE", "VK3BAF"};
    const char* squares[] = {"QF40", "QF41", "QF42", "QF43", "QF44", "QF45"};
    static const char* times[] = {"12:00:00", "12:05:00", "12:10:00", "12:15:00", "12:20:00", "12:25:00"};
    for (int i = 0; i < 6; ++i)
        log.push_back({calls[i], i % 2 ? " 70 cm" : "  2 m ", "SSB", "59001", squares[i], times[i]});
    SaveAll(log);
    ExpectSearchEqualsOracle();
    const VUBestPeriod best = Searched();
    EXPECT_GT(best.start, 10);
    EXPECT_LE(best.start, 12 * 60);
}

TEST_F(VUBestTest, TiesShortLogsAndTheEdgeOfEightHours)
{
    Division(0);
    // Under eight hours: the first contact is the only candidate.
    SaveAll({{"VK3AAA", "  2 m ", "SSB", "59001", "QF33", "01:00:00"},
             {"VK3BBB", "  2 m ", "SSB", "59001", "QF34", "03:00:00"}});
    EXPECT_EQ(60, Searched().start);
    ExpectSearchEqualsOracle();

    // Exactly 480 minutes: the second contact is a candidate; the two
    // periods tie... the earlier wins.
    testutil::TempDir two;
    DbPath = wxString::FromUTF8(two.path().c_str());
    SaveAll({{"VK3AAA", "  2 m ", "SSB", "59001", "QF33", "01:00:00"},
             {"VK3BBB", "  2 m ", "SSB", "59001", "QF34", "09:00:00"}});
    const VUBestPeriod best = Searched();
    EXPECT_EQ(60, best.start);
    EXPECT_EQ(63, best.score);
    ExpectSearchEqualsOracle();

    // Repeats that become valid once the first contact leaves the period.
    testutil::TempDir three;
    DbPath = wxString::FromUTF8(three.path().c_str());
    SaveAll({{"VK3AAA", "  2 m ", "SSB", "59001", "QF33", "01:00:00"},
             {"VK3AAA", "  2 m ", "SSB", "59001", "QF33", "01:30:00"},
             {"VK3AAA", "  2 m ", "SSB", "59001", "", "02:00:00"},
             {"VK3AAA", "  2 m ", "SSB", "59001", "QF33", "03:50:00"},
             {"VK3CCC", "  2 m ", "SSB", "59001", "QF33", "09:20:00"},
             {"VK3DDD", "  2 m ", "SSB", "59001", "QF35", "09:40:00"},
             {"VK3DDD", "  2 m ", "SSB", "59001", "QF35", "20:40:00"}});
    ExpectSearchEqualsOracle();
}

TEST(VUBest, EmptyLogHasNoPeriod)
{
    EXPECT_EQ(-1, VUBestEightHours({}, VUSetup()).start);
}

// ---- The activated-locator choice -------------------------------------------------

class LoctrChoiceTest : public LogTest {};

TEST_F(LoctrChoiceTest, NoneOnlyWhenTheFileCannotBeRead)
{
    VHFLoctrChoice c = VHFActivatedChoice(DbPath, "QF22PE", false);
    ASSERT_EQ(1u, c.items.size());
    EXPECT_EQ("None", c.items[0]);
    EXPECT_FALSE(c.readable);
    EXPECT_EQ("QF22PE", c.homeLoctr);   // kept

    testutil::writeFile(folder_.file("loctrs.txt"), "qf22pe;QF23AB(-37.79,145.31);QF24\r\nsecond line\n");
    c = VHFActivatedChoice(DbPath, "qf23ab", false);
    ASSERT_EQ(3u, c.items.size());
    EXPECT_EQ("QF22PE", c.items[0]);
    EXPECT_EQ("QF23AB", c.items[1]);
    EXPECT_EQ("QF24", c.items[2]);
    EXPECT_EQ(1, c.selection);

    // A locator not in the list: the first becomes the activated one.
    c = VHFActivatedChoice(DbPath, "RF11", false);
    EXPECT_EQ(0, c.selection);
    EXPECT_EQ("QF22PE", c.homeLoctr);

    // A home station has the first locator only.
    c = VHFActivatedChoice(DbPath, "QF24", true);
    ASSERT_EQ(1u, c.items.size());
    EXPECT_EQ("QF22PE", c.homeLoctr);
}

TEST_F(LoctrChoiceTest, ALongFileIsReadOnlyToItsBound)
{
    std::string line = "QF22PE";
    while (line.size() < 5000)
        line += ";QF23AB";
    testutil::writeFile(folder_.file("loctrs.txt"), line + "\n");
    const VHFLoctrChoice c = VHFActivatedChoice(DbPath, "QF22PE", false);
    EXPECT_TRUE(c.readable);
    EXPECT_LE(c.items.size(), VHFLoctrsReadMax / 7 + 1);
    EXPECT_EQ("QF22PE", c.items[0]);
}

TEST(VHFBands, ComparedByRow)
{
    EXPECT_EQ(14, VHFBandRow("=>1mm "));
    EXPECT_EQ(14, VHFBandRow("=>1mm"));
    EXPECT_EQ(14, VHFBandRow("=>1 mm"));
    EXPECT_EQ(0, VHFBandRow("  6 m "));
    EXPECT_EQ(-1, VHFBandRow(" 40 m "));
}

}  // namespace
