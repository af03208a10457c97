// The Jack Files entry file, written from hand-made logs in time order and
// compared byte for byte with the files kept in tests/fixtures/entry-golden/.
// What each file must show is stated beside each fixture and asserted too.
//
// Write the kept files again (run with TESK_WRITE_GOLDEN=1) only when a change
// of the file layout is meant, and check the new files by hand.
#include <cstdlib>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "contests/vk/jfprint_rules.h"
#include "store/fieldtext.h"
#include "support/testutil.h"

namespace {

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

EntrantTexts Entrant(const char* call, const char* catg, bool multi)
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
ContactRecord Contact(int i, const char* contnt, const char* shireSent, const char* status)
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

size_t Count(const wxString& text, const wxString& part)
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
        log.push_back(Contact(i, "VK4", "BR", i == 2 ? "d" : i == 5 ? "I" : i == 11 ? "E" : " "));
    const wxString text =
        JFEntryText(log, Entrant("VK4XYZ", "Single Op - SSB", true), "VK4ABC\nVK4DEF  \n\nVK4A\n", 1234);
    EXPECT_TRUE(text.StartsWith("                            2026 Jack Files Memorial Contest\n"));
    EXPECT_EQ(Count(text, "\n        Operators:      VK4ABC\n                        VK4DEF\n"
                          "                        VK4A\n"),
              1u);
    EXPECT_EQ(Count(text, "        Claimed Score:    1234\n"), 1u);
    EXPECT_EQ(Count(text, "Jack Files Contest - Log Sheet   2026"), 2u);
    EXPECT_EQ(Count(text, "\n          Page: 1\n\f\n"), 1u);
    EXPECT_TRUE(text.EndsWith("\n          Page: 2"));
    EXPECT_EQ(Count(text, "   Duplicate\n"), 1u);
    EXPECT_EQ(Count(text, "   Invalid\n"), 1u);
    EXPECT_EQ(Count(text, "(Alt Shr Code)\n"), 1u);
    EXPECT_EQ(Count(text, "        08:"), 60u);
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
        log.push_back(Contact(i, "", "", " "));
    const wxString text = JFEntryText(log, Entrant("ZL2ABC", "Rover", false), "ZL2XX\n", 99);
    EXPECT_EQ(Count(text, "(DX)  "), 45u);
    EXPECT_EQ(Count(text, "*** UNKNOWN!! ***"), 2u);
    EXPECT_EQ(Count(text, "Operators:"), 0u);
    EXPECT_TRUE(text.EndsWith("\n          Page: 1\n\f\n"));
    CompareGolden("JF-dx-45-contacts.TXT", text);
}

// An empty log: the summary with the claimed score and the sheet heading,
// no lines and no footer; the year blank.
TEST(JFEntryGolden, EmptyLog)
{
    const wxString text = JFEntryText({}, Entrant("VK3ABC", "Club - SSB", false), wxString(), 0);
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
