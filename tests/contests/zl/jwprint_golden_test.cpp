// The Jock White Memorial Field Day entry file, written from logs typed
// through the contest's save (and rescored as the print button does) and
// compared byte for byte with the files kept in tests/fixtures/entry-golden/.
// The totals each file must show are stated beside each fixture below,
// checked by hand, and asserted as well.
//
// Write the kept files again (run with TESK_WRITE_GOLDEN=1) only when a change
// of the file layout is meant, and check the new files by hand.
#include <cstdlib>
#include <string>
#include <vector>

#include "contests/entryfile_rules.h"
#include "contests/zl/jw_rules.h"
#include "contests/zl/jwprint_rules.h"
#include "contests/zl/zl_testkit.h"
#include "edit/scandups.h"
#include "store/fieldtext.h"

namespace {

struct Row {
    const char* call;
    const char* band;
    const char* mode;
    const char* time;
    const char* rcvd;
};

class JWPrintGolden : public zltest::ZLLogTest {
protected:
    // Types the rows through the save in turn.
    void Type(const std::vector<Row>& rows)
    {
        long serial = 1;
        for (const Row& r : rows) {
            SaveInput in;
            in.entry.call = r.call;
            in.entry.sent = std::string(r.mode) == "CW " ? "599" : "59";
            in.entry.rcvd = r.rcvd;
            in.entry.band = r.band;
            in.entry.mode = r.mode;
            in.entry.qsoDate = "20260613";
            in.entry.qsoTime = r.time;
            in.setup = setup;
            in.folder = folder();
            in.setup.serial = serial++;
            ASSERT_TRUE(SaveJW(in).Stored()) << r.call << " " << r.time;
        }
    }
    // The log as the dialog reads it after the print button's rescoring.
    std::vector<ContactRecord> Rescored()
    {
        CurCnfgRec.ownInZL = setup.ownInZL;
        CurCnfgRec.nzBranch = setup.nzBranch;
        OpenLogDB(folder(), "test");
        EXPECT_NE(LogTable, nullptr);
        ScanDups(IndexOf(ContestCode::JW), -1);
        CloseLogDB();
        std::vector<ContactRecord> log;
        EXPECT_TRUE(ReadLogInTimeOrder(folder(), "test", &log));
        return log;
    }
    // Rewrites one stored received number, as a log from an older program
    // may hold it.
    void StoreReceived(long recNo, const char* nmbRcvd)
    {
        OpenLogDB(folder(), "test");
        ASSERT_NE(LogTable, nullptr);
        ASSERT_EQ(d4go(LogTable, recNo), r4success);
        FldNmbRcvd.assign(nmbRcvd);
        ASSERT_EQ(d4write(LogTable, recNo), r4success);
        CloseLogDB();
    }
    static JWEntrant Entrant(const char* call, bool zl, int branch)
    {
        JWEntrant e;
        e.texts.ownCall = call;
        e.texts.catgName = zl ? "Northern Region" : "All Band/All Mode";
        e.texts.name = "Pat Example";
        e.texts.email = "pat@example.org";
        e.texts.adrs[0] = "1 Example Street";
        e.texts.adrs[1] = "Exampletown 3000";
        e.texts.today = "14/06/26";
        e.ownInZL = zl;
        e.nzBranch = branch;
        e.stnLocn = zl ? 1 : 0;
        e.groups[JWMembers] = {"Pat Example ZL2ABC", "Chris Longname-Of-The-Field-Day-Team ZL2XYZ"};
        e.groups[JWSenior] = {"Sam Senior ZL2SS"};
        e.groups[JWNonMembers] = {"Jo Visitor"};
        e.groups[JWEquipment] = {"FT-101 and a dipole", "IC-7300 and an end-fed wire for the 40 m band"};
        e.groups[JWPower] = {"100 W"};
        return e;
    }
    static void CompareGolden(const std::string& name, const wxString& text)
    {
        const std::string path = std::string(TESK_FIXTURES_DIR) + "/entry-golden/" + name;
        const std::string bytes = ToTableBytes(text);
        if (std::getenv("TESK_WRITE_GOLDEN")) {
            testutil::writeFile(path, bytes);
            return;
        }
        EXPECT_EQ(testutil::readFile(path), bytes) << "differs from " << path;
    }
    JWSetup setup;
};

// An entrant in New Zealand, own branch 05. Valid contacts, by hand:
//   80 m phone (x3): ZL2BB 10:01 (key 23 SSB), ZL1AA 11:00 (key 08 SSB)  2, 2 branch points
//   80 m CW (x5): ZL1AA 10:00 (key 23 CW), ZL3CC 10:02 (23 CW again), ZL4DD
//     10:03 (own branch), ZL2ABCDE/QRP 11:05 (key 10 CW)                  4, 2 branch points
//   80 m overseas (x10): VK2AB 10:04                                      1
//   40 m CW: ZL1AA 11:10 (key 23 CW 40)                                   1, 1 branch point
//   40 m phone: ZL6EE 11:20, stored branch 90 (key 90 SSB 40)             1, 1 branch point
//   40 m overseas: FK8XX 11:30                                            1
//   not counted: ZL1AA 10:10 (repeat "D"), W1AW 10:11 (outside Oceania "I")
// Contacts 10; contact points 3 x 3 + 5 x 5 + 10 x 2 = 54; branch points 6;
// total 324.
TEST_F(JWPrintGolden, NewZealandEntrantScoreTableBranchPageAndBothBands)
{
    setup.ownInZL = true;
    setup.nzBranch = 5;
    Type({
        {"ZL1AA", " 80 m ", "CW ", "10:00:00", "599012/23"},
        {"ZL2BB", " 80 m ", "SSB", "10:01:00", "59004/23"},
        {"ZL3CC", " 80 m ", "CW ", "10:02:00", "599007/23"},
        {"ZL4DD", " 80 m ", "CW ", "10:03:00", "599009/05"},
        {"VK2AB", " 80 m ", "CW ", "10:04:00", "599010"},
        {"ZL1AA", " 80 m ", "CW ", "10:10:00", "599011/23"},
        {"W1AW", " 80 m ", "SSB", "10:11:00", "59001"},
        {"ZL1AA", " 80 m ", "SSB", "11:00:00", "59013/08"},
        {"ZL2ABCDE/QRP", " 80 m ", "CW ", "11:05:00", "599014/10"},
        {"ZL1AA", " 40 m ", "CW ", "11:10:00", "599015/23"},
        {"ZL6EE", " 40 m ", "SSB", "11:20:00", "59016/06"},
        {"FK8XX", " 40 m ", "SSB", "11:30:00", "59017"},
    });
    StoreReceived(11, "016/90");   // a branch 90 the save no longer takes
    const std::vector<ContactRecord> log = Rescored();
    ASSERT_EQ(log.size(), 12u);
    EXPECT_EQ(TrimRight(log[10].nPref), "90SSB 40 m");   // scores as stored

    const JWScore s = CountJWScore(log);
    EXPECT_EQ(s.contacts, 10);
    EXPECT_EQ(s.band[0].phone, 2);
    EXPECT_EQ(s.band[0].cw, 4);
    EXPECT_EQ(s.band[0].oseas, 1);
    EXPECT_EQ(s.band[0].phoneMults, 2);
    EXPECT_EQ(s.band[0].cwMults, 2);
    EXPECT_EQ(s.band[1].phone, 1);
    EXPECT_EQ(s.band[1].cw, 1);
    EXPECT_EQ(s.band[1].oseas, 1);
    EXPECT_EQ(s.ContactPoints(), 54);
    EXPECT_EQ(s.BranchPoints(), 6);
    EXPECT_EQ(s.Total(), 324);

    const wxString text = JWEntryText(log, Entrant("ZL2ABC/P", true, 5));
    EXPECT_TRUE(text.Contains("\tCALLSIGN:\tZL2ABC/P               BRANCH:  05    Christchurch\n"));
    EXPECT_TRUE(text.Contains("\n\t               TOTAL POINTS:    324"));
    EXPECT_TRUE(text.Contains("\n\tSECTION: Field Station - Northern Region\n"));
    // A wide member line keeps its call and pushes the other column right.
    EXPECT_TRUE(text.Contains("Chris Longname-Of-The-Field-Day-Team ZL2XYZ \n"));
    // The branch page: a row per branch claimed, 90 among them; the 12-character
    // call whole.
    EXPECT_TRUE(text.Contains("\n\t  23  Marton              ZL2BB        ZL1AA                     ZL1AA\n"));
    EXPECT_TRUE(text.Contains("\n\t  10  Franklin                         ZL2ABCDE/QRP  "));
    EXPECT_TRUE(text.Contains("\n\t  90  (Unknown)                                     ZL6EE  "));
    // The log pages: 80 m on page 1, 40 m on page 2.
    EXPECT_TRUE(text.Contains("Page:  1\n\tCallsign:  ZL2ABC/P   05  Christchurch\n"));
    EXPECT_TRUE(text.Contains("Page:  2"));
    EXPECT_FALSE(text.Contains("Page:  3"));
    EXPECT_TRUE(text.Contains("\t13/06/26   11:05  *ZL2ABCDE/QRP*  CW    3.5   599009    599014/10      5\n"));
    EXPECT_TRUE(text.Contains("*Dup*\n"));
    EXPECT_TRUE(text.Contains("*Inv*\n"));
    CompareGolden("JW-zl-entrant.TXT", text);
}

// An entrant outside New Zealand: only New Zealand stations count. By hand:
//   80 m CW: ZL1AA 10:00 (key 23 CW, no own branch)       1, 1 branch point
//   80 m phone: ZL2BB 10:30, branch 00 (no key)           1
//   not counted: VK2AB 10:40 ("I"), ZL1AA 10:50 ("D")
// Contacts 2; contact points 5 + 3 = 8; branch points 1; total 8. No 40 m
// contacts: the 40 m page is 64 line feeds without a heading.
TEST_F(JWPrintGolden, OverseasEntrantShowsNoOperatorsAndAnEmptyFortyMetrePage)
{
    setup.ownInZL = false;
    setup.nzBranch = 0;
    Type({
        {"ZL1AA", " 80 m ", "CW ", "10:00:00", "599001/23"},
        {"ZL2BB", " 80 m ", "SSB", "10:30:00", "59002/00"},
        {"VK2AB", " 80 m ", "CW ", "10:40:00", "599003"},
        {"ZL1AA", " 80 m ", "CW ", "10:50:00", "599004/23"},
    });
    const std::vector<ContactRecord> log = Rescored();
    const JWScore s = CountJWScore(log);
    EXPECT_EQ(s.contacts, 2);
    EXPECT_EQ(s.ContactPoints(), 8);
    EXPECT_EQ(s.BranchPoints(), 1);
    EXPECT_EQ(s.Total(), 8);

    const wxString text = JWEntryText(log, Entrant("W1XYZ", false, 0));
    EXPECT_TRUE(text.Contains("\tCALLSIGN:\tW1XYZ               (Overseas)\n"));
    EXPECT_TRUE(text.Contains("\n\tNZART MEMBER OPERATORS                  NON-MEMBER OPERATORS\n\n\tTotal Number.of"));
    EXPECT_FALSE(text.Contains("SENIOR OPERATOR"));
    EXPECT_FALSE(text.Contains("Jo Visitor"));
    EXPECT_TRUE(text.Contains("Callsign:  W1XYZ   Home Station"));
    EXPECT_TRUE(text.EndsWith("\f" + wxString('\n', 64)));
    CompareGolden("JW-overseas-entrant.TXT", text);
}

// No branch points: the total is 0 whatever the contact points.
TEST_F(JWPrintGolden, NoBranchPointsScoresNothing)
{
    setup.ownInZL = true;
    setup.nzBranch = 23;
    Type({{"ZL1AA", " 80 m ", "CW ", "10:00:00", "599001/23"}, {"VK2AB", " 40 m ", "SSB", "10:05:00", "59002"}});
    const JWScore s = CountJWScore(Rescored());
    EXPECT_EQ(s.ContactPoints(), 15);
    EXPECT_EQ(s.BranchPoints(), 0);
    EXPECT_EQ(s.Total(), 0);
}

// A band of 60 contacts across two hours runs onto a second page, and the
// pages of 40 m go on counting from there.
TEST(JWLogPages, PagesAndHourBreaks)
{
    std::vector<ContactRecord> log;
    for (int i = 0; i < 60; ++i) {
        ContactRecord c;
        c.zDate = "20260613";
        c.zTime = wxString::Format("%02d:%02d:00", 10 + i / 30, i % 30);
        c.Band = " 80 m ";
        c.Mode = "CW ";
        c.callSign = "ZL1AA";
        c.rptSent = "599";
        c.nmbSent = wxString::Format("%03d", i + 1);
        c.rptRcvd = "599";
        c.nmbRcvd = "001/23";
        c.Status = " ";
        c.Points = "5";
        log.push_back(c);
    }
    int page = 0;
    const wxString pages = JWLogPages(log, " 80 m ", "ZL2ABC", 5, "Christchurch", &page);
    EXPECT_EQ(page, 2);
    // Page 1: the heading (counted as 6 lines), 53 contacts and the hour's
    // empty line; page 2 the other 7 contacts, filled to 60.
    const size_t feed = pages.find('\f');
    ASSERT_NE(feed, wxString::npos);
    const wxString first = pages.Left(feed);
    EXPECT_EQ(first.Freq('\n'), 7 + 53 + 1);
    EXPECT_TRUE(first.Contains("599030    599001/23      5\n\n\t13/06/26   11:00"));
    EXPECT_TRUE(first.EndsWith("599053    599001/23      5\n"));
    const wxString second = pages.Mid(feed + 1);
    EXPECT_TRUE(second.StartsWith("\n\tNZART Jock White Field Day Contest"));
    EXPECT_TRUE(second.Contains("Page:  2"));
    EXPECT_EQ(second.Freq('\f'), 0);
    EXPECT_TRUE(second.EndsWith("599060    599001/23      5\n" + wxString('\n', 47)));
    EXPECT_EQ(JWLogPages(log, " 40 m ", "ZL2ABC", 5, "Christchurch", &page), wxString('\n', 64));
    EXPECT_EQ(page, 2);
}

}  // namespace
