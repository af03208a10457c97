// The NZART Memorial entry file: its parts from small tables, and whole files
// written from logs typed through the save and rescored as the view does
// before its print button opens the dialog, compared byte for byte with the
// files kept in tests/fixtures/me-golden/. The totals each file must show are
// stated beside each log below, checked by hand, and asserted as well.
//
// Write the kept files again (run with TESK_WRITE_GOLDEN=1) only when a change
// of the file layout is meant, and check the new files by hand.
#include <cstdlib>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "contests/zl/me_rules.h"
#include "contests/zl/meprint_rules.h"
#include "contests/zl/zl_testkit.h"
#include "store/fieldtext.h"

namespace {

using zltest::Typed;

ContactRecord Contact(const char* mode, const char* status, const char* points, const char* nPref)
{
    ContactRecord c;
    c.zDate = "20260613";
    c.zTime = "08:05:00 ";
    c.Mode = mode;
    c.Band = " 80 m ";
    c.callSign = "ZL2ABC      ";
    c.rptSent = mode[0] == 'C' ? "599" : "59 ";
    c.nmbSent = "012   ";
    c.rptRcvd = mode[0] == 'C' ? "579" : "57 ";
    c.nmbRcvd = "007   ";
    c.Status = status;
    c.Points = points;
    c.nPref = nPref;
    return c;
}

TEST(MEPrint, SummaryCountsValidContactsOfThePagesPhoneByModeNotBeginningWithC)
{
    std::vector<ContactRecord> log = {
        Contact("CW ", " ", "     2", "ZL2 CW      "),
        Contact("CW ", " ", "     2", " "),
        Contact("SSB", " ", "     1", "ZL2 SSB     "),
        Contact("FM ", " ", "     1", " "),  // phone: not "C..."
        Contact("CW ", "D", "", " "),
        Contact("SSB", "I", "", " "),
        Contact("SSB", "T", "", " "),
        Contact("SSB", " ", "     1", "ZL3 SSB     "),  // not on 80 m: not in the pages
    };
    log.back().Band = " 40 m ";
    const MESummary s = MECount(log);
    EXPECT_EQ(s.cw, 2);
    EXPECT_EQ(s.phone, 2);
    EXPECT_EQ(s.prefixes, 2);
    EXPECT_EQ(s.ContactPoints(), 6);
    EXPECT_EQ(s.Score(), 12);
}

TEST(MEPrint, LogLinesMarkTheStatusAndPrintSerialsWhole)
{
    struct Case {
        ContactRecord c;
        const char* tail;  // what follows the time and call
    };
    ContactRecord big = Contact("CW ", " ", "     2", "ZL2 CW      ");
    big.nmbSent = "1000  ";
    big.nmbRcvd = "12    ";
    ContactRecord phone40 = Contact("SSB", " ", "     1", " ");
    phone40.Band = " 40 m ";
    ContactRecord bigPhone = Contact("SSB", " ", "     1", " ");
    bigPhone.nmbSent = "1000  ";
    // A phone report keeps its blank before the serial, as Jock White and
    // WARO print it ("59 012", not "59012").
    const Case cases[] = {
        {big, "  CW    3.5   5991000   579012      2    ZL2\n"},
        {bigPhone, "  SSB   3.5   59 1000   57 007      1    \n"},
        {Contact("CW ", "D", "", " "), "  CW    3.5   599012    579007      *Dup*\n"},
        {Contact("SSB", "I", "", " "), "  SSB   3.5   59 012    57 007      *Inv*\n"},
        {Contact("SSB", "T", "", " "), "  SSB   3.5   59 012    57 007      0    \n"},
        {phone40, "  SSB    7    59 012    57 007      1    \n"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(std::string(k.tail));
        EXPECT_EQ(MELogLine(k.c), wxString("\t13/06/26   08:05   ZL2ABC      ") + k.tail);
    }
}

TEST(MEPrint, EquipmentRowsPushThePowerRightOfALongLine)
{
    const wxString long45(wxString('E', 45));
    struct Case {
        std::vector<wxString> equipment, power;
        wxString rows;
    } cases[] = {
        {{}, {}, ""},
        {{"IC-7300"}, {"100 W"}, "\n\tIC-7300" + wxString(' ', 33) + "100 W"},
        {{long45}, {"100 W"}, "\n\t" + long45 + " 100 W"},
        {{"Rig", "Antenna"}, {"5 W"}, "\n\tRig" + wxString(' ', 37) + "5 W\n\tAntenna" + wxString(' ', 33)},
        {{}, {"5 W"}, "\n\t" + wxString(' ', 40) + "5 W"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.rows);
        EXPECT_EQ(MEEquipmentTable(k.equipment, k.power),
                  "\n\n\tEQUIPMENT USED                          POWER OUTPUT" + k.rows);
    }
}

TEST(MEPrint, PrefixListInIndexOrderFiveARowALongPrefixPushingRight)
{
    std::vector<ContactRecord> log;
    for (const char* key : {"ZL3 SSB", "ZL1 CW", "ZL1 SSB", "ZL1234567890", "ZL2 CW", "ZL4 CW"})
        log.push_back(Contact("CW ", " ", "     2", key));
    log.push_back(Contact("CW ", "D", "", "ZL9 CW"));  // not valid: not listed
    EXPECT_EQ(MEPrefixList(log),
              "\n\tLIST of PREFIXES:\n\t          ZL1       ZL1       ZL1234567890ZL2       ZL3\n\t          ZL4");
}

class MEGolden : public zltest::ZLLogTest {
protected:
    void Type(const Typed& t, bool ownInZL)
    {
        CurCnfgRec.ownInZL = ownInZL ? 1 : 0;  // the rescoring reads it
        SaveInput in;
        in.entry = Entry(t);
        in.setup.ownInZL = ownInZL;
        in.folder = folder();
        in.setup.serial = serial++;
        ASSERT_TRUE(SaveME(in).Stored()) << t.call;
    }
    // The log rescored as the view's print button does, read in time order.
    std::vector<ContactRecord> Rescored()
    {
        OpenLogDB(folder(), "test");
        EXPECT_NE(LogTable, nullptr);
        ScanDups(IndexOf(ContestCode::ME), -1);
        CloseLogDB();
        std::vector<ContactRecord> log;
        EXPECT_TRUE(ReadLogInTimeOrder(folder(), "test", &log));
        return log;
    }
    static void CompareGolden(const std::string& name, const wxString& text)
    {
        const std::string path = std::string(TESK_FIXTURES_DIR) + "/me-golden/" + name;
        const std::string bytes = ToTableBytes(text);
        if (std::getenv("TESK_WRITE_GOLDEN")) {
            testutil::writeFile(path, bytes);
            return;
        }
        EXPECT_EQ(testutil::readFile(path), bytes) << "differs from " << path;
    }
    static MEEntrant Entrant(const char* call, const char* section, bool ownInZL)
    {
        MEEntrant m;
        m.entrant.ownCall = call;
        m.entrant.catgName = section;
        m.entrant.name = "Pat Example";
        m.entrant.adrs[0] = "1 Example Street";
        m.entrant.adrs[1] = "Wellington 6011";
        m.entrant.today = "14/06/26";
        m.ownInZL = ownInZL;
        return m;
    }
    long serial = 1;
};

// Open Phone & CW from New Zealand, serials 995 to 1013. Valid: CW ZL1AA,
// ZL2BB, ZL3CC, ZL1DD, ZL2EE (5 x 2 = 10); SSB ZL1AA, ZL2BB, ZL4FF, ZL3CC,
// ZL1GG, ZL2HH, ZL3II, ZL4JJ, ZL1KK, ZL2LL, ZL4NN (11 x 1). ZL3MM on 40 m
// (a band the contest does not use) is invalid "I" and not in the 80 m pages.
// ZL1AA SSB at 08:30 is a repeat "D" (sent 1006), ZL1AA CW right after it is
// consecutive "T" (0 points, no prefix). Prefixes ZL1 ZL2 ZL3 CW and ZL1 ZL2
// ZL4 ZL3 SSB: 7. Contact points 11 + 10 = 21, score 7 x 21 = 147. The pages
// hold the 18 contacts on 80 m, a blank line before the 09 hour.
TEST_F(MEGolden, OpenPhoneAndCwFromNewZealand)
{
    serial = 995;
    const char* cw = "CW ";
    const char* ph = "SSB";
    const std::vector<Typed> typed = {
        {"ZL1AA", cw, "08:00:00"}, {"ZL2BB", cw, "08:01:00"},   {"ZL3CC", cw, "08:02:00"},
        {"ZL1DD", cw, "08:03:00"}, {"ZL2EE", cw, "08:04:00"},   {"ZL1AA", ph, "08:10:00"},
        {"ZL2BB", ph, "08:11:00"}, {"ZL4FF/P", ph, "08:12:00"}, {"ZL3CC", ph, "08:13:00"},
        {"ZL1GG", ph, "08:14:00"}, {"ZL2HH", ph, "08:15:00"},   {"ZL1AA", ph, "08:30:00"},
        {"ZL1AA", cw, "08:31:00"}, {"ZL3II", ph, "09:00:00"},   {"ZL4JJ", ph, "09:01:00"},
        {"ZL1KK", ph, "09:02:00"}, {"ZL2LL", ph, "09:03:00"},   {"ZL3MM", ph, "09:04:00", "20260613", " 40 m "},
        {"ZL4NN", ph, "09:05:00"},
    };
    for (const Typed& t : typed)
        Type(t, true);
    const std::vector<ContactRecord> log = Rescored();
    MEEntrant m = Entrant("ZL2XYZ/P", "Open Phone & CW", true);
    m.branch = "05 Wellington";
    m.certificate = "not printed in this section";
    m.entrant.email = "pat@example.org  ";
    m.equipment = "Home-brew 80 m transceiver with a long description\nDipole at 12 m\n";
    m.power = "100 W";

    const MESummary s = MECount(log);
    EXPECT_EQ(s.phone, 11);
    EXPECT_EQ(s.cw, 5);
    EXPECT_EQ(s.prefixes, 7);
    EXPECT_EQ(s.Score(), 147);
    const wxString text = MEEntryText(log, m);
    EXPECT_NE(text.Find("\tCALLSIGN:\tZL2XYZ/P             BRANCH:  05 Wellington\n"), wxNOT_FOUND);
    EXPECT_NE(text.Find("\tTOTAL SCORE                           =             147\n"), wxNOT_FOUND);
    EXPECT_EQ(text.Find("CERTIFICATE"), wxNOT_FOUND);
    EXPECT_NE(text.Find("   ZL1AA         SSB   3.5   59 1006   59 012      *Dup*\n"), wxNOT_FOUND);
    EXPECT_NE(text.Find("   ZL1AA         CW    3.5   5991007   599012      0    \n"), wxNOT_FOUND);
    EXPECT_EQ(text.Find("ZL3MM"), wxNOT_FOUND);
    EXPECT_EQ(text.Find("\f"), wxNOT_FOUND);
    CompareGolden("ZL2XYZ-open.TXT", text);
}

// Beginners CW Only from outside New Zealand: 60 CW contacts with ZL1 to ZL4
// stations (08:00-08:49, 09:00-09:09) and VK2ZZ at 08:49:30, not allowed
// "I". CW 60 x 2 = 120 contact points, 4 prefixes, score 480; no phone. 61
// lines: page 1 holds 47 (to 08:46), page 2 the rest with a blank line before
// the 09 hour, filled to its end.
TEST_F(MEGolden, BeginnersCwOnlyWithCertificateOverTwoPages)
{
    std::vector<Typed> typed;
    std::vector<std::string> calls, times;
    for (int i = 0; i < 60; ++i) {
        calls.push_back("ZL" + std::to_string(1 + i % 4) + char('A' + i / 26) + char('A' + i % 26) + "X");
        const int hour = i < 50 ? 8 : 9, minute = i < 50 ? i : i - 50;
        char t[16];
        std::snprintf(t, sizeof t, "%02d:%02d:00", hour, minute);
        times.push_back(t);
    }
    for (int i = 0; i < 60; ++i) {
        typed.push_back({calls[i].c_str(), "CW ", times[i].c_str()});
        if (i == 49)
            typed.push_back({"VK2ZZ", "CW ", "08:49:30"});
    }
    for (const Typed& t : typed)
        Type(t, false);
    const std::vector<ContactRecord> log = Rescored();
    MEEntrant m = Entrant("VK2XYZ", "Beginners CW Only", false);
    m.certificate = "B1234 of 01/02/2026";
    m.branch = "not printed outside New Zealand";
    m.equipment = "QRP transceiver";
    m.power = "5 W";

    const MESummary s = MECount(log);
    EXPECT_EQ(s.cw, 60);
    EXPECT_EQ(s.phone, 0);
    EXPECT_EQ(s.prefixes, 4);
    EXPECT_EQ(s.Score(), 480);
    const wxString text = MEEntryText(log, m);
    EXPECT_NE(text.Find("\tCALLSIGN:\tVK2XYZ\n"), wxNOT_FOUND);
    EXPECT_NE(text.Find("\n\tSECTION: Beginners CW Only         CERTIFICATE NO.: B1234 of 01/02/2026"), wxNOT_FOUND);
    EXPECT_NE(text.Find("*Inv*"), wxNOT_FOUND);
    // The 48th line opens page 2.
    const size_t ff = text.find('\f');
    ASSERT_NE(ff, wxString::npos);
    EXPECT_EQ(text.find('\f', ff + 1), wxString::npos);
    const wxString page1 = text.Left(ff - 1);  // without the last line's end
    EXPECT_NE(page1.AfterLast('\n').Find("08:46"), wxNOT_FOUND);
    EXPECT_TRUE(text.Mid(ff).StartsWith("\f\n\tNZART Memorial Contest"));
    EXPECT_NE(text.Mid(ff).Find("Page:  2"), wxNOT_FOUND);
    CompareGolden("VK2XYZ-beginners.TXT", text);
}

TEST_F(MEGolden, AnEmptyLogHasTheSummaryAndNoPage)
{
    const wxString text = MEEntryText({}, Entrant("ZL2XYZ", "Phone Only", true));
    EXPECT_NE(text.Find("\tTOTAL SCORE                           =               0\n"), wxNOT_FOUND);
    EXPECT_EQ(text.Find("Page:"), wxNOT_FOUND);
    EXPECT_TRUE(text.EndsWith("\n\tSigned:\t\t___________________________\t14/06/26\n\n"));
}

}  // namespace
