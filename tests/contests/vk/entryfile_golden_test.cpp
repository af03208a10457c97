// The QRP Day, Harry Angel and Jack Files entry files, written from small logs stored in
// real log tables and compared byte for byte with the files kept in
// tests/fixtures/entry-golden/. The totals each file must show are stated
// beside each fixture below, checked by hand, and asserted as well.
//
// Write the kept files again (run with TESK_WRITE_GOLDEN=1) only when a change
// of the file layout is meant, and check the new files by hand.
#include <cstdlib>
#include <string>
#include <vector>

#include "contests/entryfile_rules.h"
#include "contests/vk/haprint_rules.h"
#include "contests/vk/jfprint_rules.h"
#include "contests/vk/qpprint_rules.h"
#include "contests/vk/rd_testkit.h"
#include "store/fieldtext.h"
#include "support/testutil.h"

using rdtest::RDLogTest;

namespace {

struct Row {
    const char* call;
    const char* band;
    const char* mode;
    const char* time;
    const char* status;   // " ", "D", "I"
    int points;           // written when status is " "
    const char* sent = "012";
    const char* name = "";
};

// Stores the rows in the log (record order = the order given), reads them
// back in time order as the dialogs do.
std::vector<ContactRecord> StoreAndRead(const wxString& folder, const std::vector<Row>& rows, const char* date)
{
    OpenLogDB(folder, "test");
    EXPECT_NE(LogTable, nullptr);
    long seq = 5000;
    for (const Row& r : rows) {
        d4appendStart(LogTable);
        d4blank(LogTable);
        FldZDate.assign(date);
        FldZTime.assign((std::string(r.time) + " ").c_str());
        FldMode.assign(r.mode);
        FldBand.assign(r.band);
        FldIBand.assign(BandToMHz(r.band).ToStdString().c_str());
        FldCallSign.assign(r.call);
        FldBaseSign.assign(arCall(r.call).GetBaseSign().ToStdString().c_str());
        FldStatus.assign(r.status);
        FldRptSent.assign(std::string(r.mode) == "CW " ? "599" : "59");
        FldNmbSent.assign(r.sent);
        FldRptRcvd.assign(std::string(r.mode) == "CW " ? "579" : "57");
        FldNmbRcvd.assign("007");
        FldName.assign(r.name);
        if (std::string(r.status) == " ")
            FldPoints.assignLong(r.points);
        FldSeq.assignLong(++seq);
        d4append(LogTable);
    }
    CloseLogDB();
    std::vector<ContactRecord> log;
    EXPECT_TRUE(ReadLogInTimeOrder(folder, "test", &log));
    return log;
}

void CompareGolden(const std::string& name, const wxString& text)
{
    const std::string path = std::string(TESK_FIXTURES_DIR) + "/entry-golden/" + name;
    const std::string bytes = ToTableBytes(text);
    if (std::getenv("TESK_WRITE_GOLDEN")) {
        testutil::writeFile(path, bytes);
        return;
    }
    EXPECT_EQ(testutil::readFile(path), bytes) << "differs from " << path;
}

EntrantTexts Entrant(const char* call, const char* catg);

wxString text0(const std::vector<ContactRecord>& log)
{
    return QPEntryText(log, Entrant("VK3ABC/P", "Single-Op/All Modes"));
}

EntrantTexts Entrant(const char* call, const char* catg)
{
    EntrantTexts e;
    e.ownCall = call;
    e.catgName = catg;
    e.name = "Pat Example";
    e.email = "pat@example.org";
    e.adrs[0] = "1 Example Street";
    e.adrs[1] = "Exampletown 3000";
    e.today = "14/06/26";
    return e;
}

class EntryGolden : public RDLogTest {};

// QRP Day. Hours 08..11 score 30, 25, 25, 40 (the 09 hour has a duplicate,
// listed with 0 points); 07:59 and 12:00 are outside. Lowest hour: the
// second (the first of the two 25s), claimed 30+25+40 = 95; contacts 6, 5,
// 5, 8 = 24 (neither the duplicate nor the invalid own-call contact of 10:31
// is a contact the rules scored), claimed 24 - 5 = 19.
TEST_F(EntryGolden, QrpDayClaimsTheBestThreeHours)
{
    std::vector<Row> rows;
    rows.push_back({"JA1AAA", " 40 m ", "SSB", "07:59:00", " ", 5});
    for (int i = 0; i < 6; ++i)
        rows.push_back({i == 0 ? "VK3ABC/QRPXX" : "JA1AB", " 40 m ", i % 2 ? "CW " : "SSB", "08:1" "0:00", " ", 5});
    for (int i = 0; i < 5; ++i)
        rows.push_back({"ZL2AB", " 80 m ", "SSB", "09:20:00", " ", 5});
    rows.push_back({"ZL2AB", " 80 m ", "SSB", "09:21:00", "D", 0});
    for (int i = 0; i < 4; ++i)
        rows.push_back({"W1AW", " 20 m ", "CW ", "10:30:00", " ", 5});
    rows.push_back({"VK3ABC", " 20 m ", "CW ", "10:31:00", "I", 0});
    rows.push_back({"K1AR", " 20 m ", "CW ", "10:32:00", " ", 5});
    for (int i = 0; i < 8; ++i)
        rows.push_back({"JA2XYZ", " 40 m ", "SSB", "11:40:00", " ", 5});
    rows.push_back({"JA3XYZ", " 40 m ", "SSB", "12:00:00", " ", 5});
    const std::vector<ContactRecord> log = StoreAndRead(folder(), rows, "20260613");
    const QPHours h = CountQPHours(log);
    EXPECT_EQ(h.points[0], 30);
    EXPECT_EQ(h.points[1], 25);
    EXPECT_EQ(h.points[2], 25);
    EXPECT_EQ(h.points[3], 40);
    EXPECT_EQ(h.lowHour, 1);
    EXPECT_EQ(h.Claimed(), 95);
    EXPECT_EQ(h.TotalQsos(), 24);
    EXPECT_TRUE(text0(log).Contains("  24 (  19 )"));
    const wxString text = QPEntryText(log, Entrant("VK3ABC/P", "Single-Op/All Modes"));
    EXPECT_TRUE(text.Contains("        Claimed Score:        95\n"));
    EXPECT_TRUE(text.Contains("\n                                (Min)\n"));   // one column right
    EXPECT_TRUE(text.Contains("    Duplicate\n"));
    EXPECT_TRUE(text.Contains("VK3ABC/QRPXX  "));                           // 14 characters wide
    CompareGolden("QP-best-three-hours.TXT", text);
}

// An empty log: every count 0, the lowest hour the first, four sheets with
// headers only.
TEST_F(EntryGolden, QrpDayEmptyLog)
{
    const wxString text = QPEntryText({}, Entrant("VK3ABC", "Single-Op/CW"));
    EXPECT_TRUE(text.Contains("        Claimed Score:         0\n"));
    CompareGolden("QP-empty.TXT", text);
}

// Harry Angel: 49 contacts, CW 2 points each but every seventh a duplicate;
// the first page holds 45 lines (an empty line after every fifth) and closes
// with page 1; the second holds 4 and is filled to 57 lines. Serial 1000 is
// printed whole, a ten-character call pushes its line's columns right.
// Points: 49 contacts, 7 duplicates (1, 8, .. 43 counted from 0: 0, 7, ...,
// 42), 42 x 2 = 84; page 1 holds rows 0..44 with 7 duplicates: 38 x 2 = 76;
// page 2 rows 45..48: 8.
TEST_F(EntryGolden, HarryAngelPagesAndTotals)
{
    std::vector<Row> rows;
    static std::vector<std::string> times, sents;
    times.clear();
    sents.clear();
    for (int i = 0; i < 49; ++i) {
        times.push_back(wxString::Format("10:%02d:00", i).ToStdString());
        sents.push_back(wxString::Format("%.03d", 990 + i).ToStdString());
    }
    for (int i = 0; i < 49; ++i)
        rows.push_back({i == 3 ? "VK3XYZ/QRP" : "VK2AB", " 80 m ", "CW ", times[size_t(i)].c_str(),
                        i % 7 == 0 ? "D" : " ", 2, sents[size_t(i)].c_str(), i == 5 ? "Bob" : ""});
    const std::vector<ContactRecord> log = StoreAndRead(folder(), rows, "20260614");
    const wxString text = HAEntryText(log, Entrant("VK3ABC/P", "CW "));
    EXPECT_TRUE(text.Contains("        Total Score:    84\n"));
    EXPECT_TRUE(text.Contains("Page: 1\t\t\t\t\tPage Total: 76"));
    EXPECT_TRUE(text.EndsWith("Page: 2\t\t\t\t\tPage Total: 8"));
    EXPECT_TRUE(text.Contains("599 1000"));
    CompareGolden("HA-49-contacts.TXT", text);
}

// A last page of duplicates only still gets its footer (page total 0).
TEST_F(EntryGolden, HarryAngelLastPageOfDuplicates)
{
    std::vector<Row> rows;
    static std::vector<std::string> times;
    times.clear();
    for (int i = 0; i < 46; ++i)
        times.push_back(wxString::Format("10:%02d:00", i).ToStdString());
    for (int i = 0; i < 46; ++i)
        rows.push_back({"VK4CD", " 80 m ", "SSB", times[size_t(i)].c_str(), i == 45 ? "D" : " ", 1});
    const std::vector<ContactRecord> log = StoreAndRead(folder(), rows, "20260614");
    const wxString text = HAEntryText(log, Entrant("VK3ABC", "Phone"));
    EXPECT_TRUE(text.EndsWith("Page: 2\t\t\t\t\tPage Total: 0"));
    EXPECT_TRUE(text.Contains("Page: 1\t\t\t\t\tPage Total: 45"));
    CompareGolden("HA-last-page-duplicates.TXT", text);
}

TEST(EntryFileName, TheOwnCallBeforeItsDesignator)
{
    wxString why;
    EXPECT_EQ(EntryFileName("VK3ABC/P", &why), "VK3ABC.TXT");
    EXPECT_EQ(EntryFileName("VK3ABC  ", &why), "VK3ABC.TXT");
    EXPECT_EQ(EntryFileName("VK3-AB", &why), "VK3-AB.TXT");
    for (const char* bad : {"", "/P", "../VK3", "VK3 AB", "VK.3", "VK3\\A"}) {
        why.clear();
        EXPECT_EQ(EntryFileName(bad, &why), "") << bad;
        EXPECT_FALSE(why.empty()) << bad;
    }
}

TEST_F(EntryGolden, AFailedWriteKeepsTheOldFile)
{
    const wxString path = folder() + "/VK3ABC.TXT";
    ASSERT_TRUE(WriteEntryFile(path, "old\n"));
    EXPECT_EQ(testutil::readFile(dir.file("VK3ABC.TXT")), "old\n");
    // A folder that is not there: nothing is written, and false.
    EXPECT_FALSE(WriteEntryFile(folder() + "/missing/VK3ABC.TXT", "new\n"));
    EXPECT_EQ(testutil::readFile(dir.file("VK3ABC.TXT")), "old\n");
}

// ---- Jack Files ---------------------------------------------------------------------
// Logs made by hand in time order, as the dialog reads them; what each file
// must show is stated beside each fixture and asserted too.

EntrantTexts JFEntrant(const char* call, const char* catg, bool multi)
{
    EntrantTexts e;
    e.ownCall = call;
    e.catgName = catg;
    e.multiOp = multi;
    e.name = "Pat Example";
    e.email = "pat@example.org";
    e.adrs[0] = "1 Example Street";
    e.adrs[1] = "Exampletown 4000";
    e.today = "14/06/26";
    return e;
}

// A contact as the save and the rescoring leave it (fields blank-padded).
ContactRecord JFContact(int i, const char* contnt, const char* shireSent, const char* status)
{
    ContactRecord c;
    c.zDate = "20260613";
    c.zTime = wxString::Format("%02d:%02d:00 ", 8 + i / 60, i % 60);
    c.callSign = PaddedText(wxString::Format("VK%dA%c", 1 + i % 8, char('A' + i % 26)), 12);
    c.rptSent = "59 ";
    c.nmbSent = PaddedText(wxString::Format("%03d", i + 1) + shireSent, 6);
    c.rptRcvd = "57 ";
    c.nmbRcvd = PaddedText(wxString::Format("%03d", 100 + i) + (i % 8 == 3 ? "GC" : ""), 6);
    c.Contnt = PaddedText(contnt, 10);
    c.Status = status;
    c.Country = PaddedText(i % 7 == 0 ? wxString::Format("VK%d %s 08", 1 + i % 8, contnt) : wxString(), 30);
    c.nPref = PaddedText(i % 8 == 3 && i % 16 == 3 ? wxString("GC ") + shireSent : wxString(), 12);
    return c;
}

size_t CountIn(const wxString& text, const wxString& part)
{
    size_t n = 0;
    for (size_t at = text.find(part); at != wxString::npos; at = text.find(part, at + 1))
        ++n;
    return n;
}

// Multi-operator VK4 station in BR, 60 contacts: the first sheet holds 45
// contact lines with an empty line after every fifth, then "Page: 1" and a
// form feed; the second sheet the other 15 lines and "Page: 2" without a
// line end. Contact 2 is a duplicate ("d" printed as Duplicate), contact 5
// invalid, contact 11 "E" with "(Alt Shr Code)". The three operators are
// listed, the short last one ("VK4A") too.
TEST(JFEntryGolden, MultiOperatorVK4SixtyContactsOnTwoSheets)
{
    std::vector<ContactRecord> log;
    for (int i = 0; i < 60; ++i)
        log.push_back(JFContact(i, "VK4", "BR", i == 2 ? "d" : i == 5 ? "I" : i == 11 ? "E" : " "));
    const wxString text =
        JFEntryText(log, JFEntrant("VK4XYZ", "Single Op - SSB", true), "VK4ABC\nVK4DEF  \n\nVK4A\n", 1234);
    EXPECT_TRUE(text.StartsWith("                            2026 Jack Files Memorial Contest\n"));
    EXPECT_EQ(CountIn(text, "\n        Operators:      VK4ABC\n                        VK4DEF\n"
                          "                        VK4A\n"),
              1u);
    EXPECT_EQ(CountIn(text, "        Claimed Score:    1234\n"), 1u);
    EXPECT_EQ(CountIn(text, "Jack Files Contest - Log Sheet   2026"), 2u);
    EXPECT_EQ(CountIn(text, "\n          Page: 1\n\f\n"), 1u);
    EXPECT_TRUE(text.EndsWith("\n          Page: 2"));
    EXPECT_EQ(CountIn(text, "   Duplicate\n"), 1u);
    EXPECT_EQ(CountIn(text, "   Invalid\n"), 1u);
    EXPECT_EQ(CountIn(text, "(Alt Shr Code)\n"), 1u);
    EXPECT_EQ(CountIn(text, "        08:"), 60u);
    CompareGolden("JF-multi-60-contacts.TXT", text);
}

// A station outside Australia, 45 contacts: "(DX)" in the activation column,
// one sheet whose footer is written at the break, no second footer; an
// unknown category in both places; a single-operator entry lists no
// operators.
TEST(JFEntryGolden, StationOutsideAustraliaOneFullSheet)
{
    std::vector<ContactRecord> log;
    for (int i = 0; i < 45; ++i)
        log.push_back(JFContact(i, "", "", " "));
    const wxString text = JFEntryText(log, JFEntrant("ZL2ABC", "Rover", false), "ZL2XX\n", 99);
    EXPECT_EQ(CountIn(text, "(DX)  "), 45u);
    EXPECT_EQ(CountIn(text, "*** UNKNOWN!! ***"), 2u);
    EXPECT_EQ(CountIn(text, "Operators:"), 0u);
    EXPECT_TRUE(text.EndsWith("\n          Page: 1\n\f\n"));
    CompareGolden("JF-dx-45-contacts.TXT", text);
}

// An empty log: the summary with the claimed score and the sheet heading,
// no lines and no footer; the year blank.
TEST(JFEntryGolden, EmptyLog)
{
    const wxString text = JFEntryText({}, JFEntrant("VK3ABC", "Club - SSB", false), wxString(), 0);
    EXPECT_TRUE(text.StartsWith("                             Jack Files Memorial Contest\n"));
    EXPECT_TRUE(text.EndsWith("        (UTC)   State               Sent      Rcvd        Mults   Mults\n\n"));
    CompareGolden("JF-empty.TXT", text);
}

TEST(JFEntryFile, OperatorsFileIsReadBoundedAndRewritten)
{
    testutil::TempDir dir;
    const wxString folder = wxString::FromUTF8(dir.path().c_str());
    EXPECT_EQ(ReadOperators(folder), "");
    testutil::writeFile(dir.file("oprtrs.txt"), "VK4ABC\r\nVK4DEF\r\n" + std::string(2000, 'X'));
    const wxString read = ReadOperators(folder);
    EXPECT_TRUE(read.StartsWith("VK4ABC\nVK4DEF\n"));
    EXPECT_EQ(read.length(), 1024u - 2u);
    ASSERT_TRUE(WriteOperators(folder, "VK4ABC\nVK4A  "));
    EXPECT_EQ(testutil::readFile(dir.file("oprtrs.txt")), "VK4ABC\nVK4A  \n");
}

}  // namespace
