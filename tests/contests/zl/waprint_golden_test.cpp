// The WARO Thelma Souper entry file: single lines against their fixed
// columns, and a two-day log typed through the saves and rescored, written and
// compared byte for byte with the file kept in tests/fixtures/entry-golden/.
// The totals the file must show are stated beside the fixture, checked by
// hand, and asserted as well.
//
// Write the kept file again (run with TESK_WRITE_GOLDEN=1) only when a change
// of the file layout is meant, and check the new file by hand.
#include <cstdlib>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "contests/zl/wa_rules.h"
#include "contests/zl/waprint_rules.h"
#include "contests/zl/yl_testkit.h"
#include "store/fieldtext.h"

namespace {

using yltest::Entry;
using yltest::Typed;

ContactRecord Stored(const char* time, const char* mode, const char* call, const char* rptSent, const char* nmbSent,
                     const char* rptRcvd, const char* nmbRcvd, const char* name, const char* status,
                     const char* points, const char* nPref)
{
    ContactRecord c;
    c.zDate = "20260613";
    c.zTime = time;
    c.Mode = mode;
    c.callSign = PaddedText(call, 12);
    c.rptSent = rptSent;
    c.nmbSent = nmbSent;
    c.rptRcvd = rptRcvd;
    c.nmbRcvd = nmbRcvd;
    c.Name = name;
    c.Status = status;
    c.Points = points;
    c.nPref = nPref;
    return c;
}

TEST(WAPrintLine, ColumnsStartAtTheirPlacesAndWideCellsPushRight)
{
    struct Case {
        ContactRecord contact;
        const char* line;
    } cases[] = {
        // A member on SSB who opened a multiplier: reports keep their blank.
        {Stored("08:05:00", "SSB", "ZL1AAA", "59 ", "007", "59 ", "012", "M: Mary", " ", "  5", "ZL1AAA"),
         "        08:05   SSB    *ZL1AAA*     59 007    59 012    Mary (Mbr)       5"},
        // CW reports joined to the serials; a non-member typed without the blank.
        {Stored("08:10:00", "CW ", "ZL2BBB", "599", "8", "599", "1", "N:Jane", " ", "4", " "),
         "        08:10   CW      ZL2BBB      599008    599001    Jane (Non)       4"},
        // The name after the first ":", trimmed and cut to ten characters.
        {Stored("08:29:00", "SSB", "ZL3CCC", "59 ", "009", "59 ", "003", "O:  Christopherson ", " ", "3", " "),
         "        08:29   SSB     ZL3CCC      59 009    59 003    Christophe (OM)  3"},
        // Verdicts instead of points; a letter without a category word.
        {Stored("08:31:00", "SSB", "ZL1AAA", "59 ", "010", "59 ", "014", "M: Mary", "D", "", " "),
         "        08:31   SSB     ZL1AAA      59 010    59 014    Mary (Mbr)      Duplicate"},
        {Stored("08:45:00", "SSB", "VK2AA", "59 ", "011", "59 ", "001", "C: Club", "I", "", " "),
         "        08:45   SSB     VK2AA       59 011    59 001    Club            Invalid"},
        // Serials from 1000 print whole; a 12-character call with its marks
        // pushes the rest of the line right rather than being cut.
        {Stored("09:05:00", "SSB", "ZL1ABCD/QRPP", "59 ", "1000", "59 ", "1234", "M: Mary", " ", "5", "ZL1ABCD"),
         "        09:05   SSB    *ZL1ABCD/QRPP*59 1000  59 1234   Mary (Mbr)       5"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(WALogLine(c.contact), c.line) << c.line;
}

TEST(WAPrintText, AnEmptyLogGivesTheSummaryWithZeroTotalsAndNoLog)
{
    EntrantTexts e;
    e.ownCall = "ZL2XYZ";
    e.today = "15/06/26";
    const wxString text = WAEntryText({}, e);
    EXPECT_NE(text.Find("        Total Points:    0    Multipliers:   0       Score:    0\n"), wxNOT_FOUND);
    EXPECT_TRUE(text.EndsWith("        Signed:         ____________________________        15/06/26\n"));
    EXPECT_EQ(text.Find('\f'), wxNOT_FOUND);
}

class WAPrintGolden : public yltest::LogTest {
protected:
    void Save(const Typed& t, long serial, const char* rcvd = nullptr)
    {
        SaveInput in;
        in.entry = Entry(t);
        in.entry.band = " 80 m ";
        if (rcvd)
            in.entry.rcvd = rcvd;
        in.setup.ownInZL = false;
        in.folder = folder();
        in.setup.catgLetter = "O";
        in.setup.serial = serial;
        ASSERT_TRUE(SaveWA(in).Stored()) << t.call << " " << t.time;
    }
};

// An Australian entrant (VK3XYZ/P, works New Zealand stations only) over two
// days. Saturday 13/06/2026: ZL1AAA M 5 (multiplier), ZL2BBB N 4 (CW),
// ZL3CCC O 3, ZL1AAA again at 08:30 (next half-hour) 5, ZL1AAA at 08:31
// Duplicate, ZL6YL typed "O: Jo" stored as a member 5 (multiplier "ZL6YL
// Sat"), VK2AA Invalid, ZL4DDD "M:Jo" 5 (multiplier), ZL1ABCD/QRPP "N" 4 (a
// New Zealand station: its designator is no area; its 12 characters push the
// line right), then ZL5EEE Invalid (the Antarctic base, not a New Zealand
// prefix): 31 points, 3 multipliers. Sunday 14/06/2026: ZL6YL 5 (multiplier
// "ZL6YL Sun"), ZL1AAA 5, then 53 OMs of 3 points: 169 points, 1 multiplier.
// Total 200 points x 4 multipliers = 800. Sunday has 55 lines: 51 on its
// page, and its 52nd (09:00, a new half-hour) opens the continued page
// without an empty line before it; the 09:30 contact after it gets one. The
// sent serials run from 998, so Sunday's print four digits from 1000.
TEST_F(WAPrintGolden, TwoDaysHalfHoursAndAContinuedPage)
{
    long serial = 7;
    const char* sat = "20260613";
    const char* sun = "20260614";
    Save({"ZL1AAA", "08:05:00", "M: Mary", "SSB", " 80 m ", sat}, serial++);
    Save({"ZL2BBB", "08:10:00", "N:Jane", "CW ", " 80 m ", sat}, serial++);
    Save({"ZL3CCC", "08:29:00", "O: Bob", "SSB", " 80 m ", sat}, serial++);
    Save({"ZL1AAA", "08:30:00", "M: Mary", "SSB", " 80 m ", sat}, serial++);
    Save({"ZL1AAA", "08:31:00", "M: Mary", "SSB", " 80 m ", sat}, serial++);
    Save({"ZL6YL", "08:40:00", "O: Jo", "SSB", " 80 m ", sat}, serial++);
    Save({"VK2AA", "08:45:00", "M: Kim", "SSB", " 80 m ", sat}, serial++);
    Save({"ZL4DDD", "09:00:00", "M:Jo", "SSB", " 80 m ", sat}, serial++);
    Save({"ZL1ABCD/QRPP", "09:05:00", "N: Christopherson", "SSB", " 80 m ", sat}, serial++);
    Save({"ZL5EEE", "09:10:00", "O: Club", "SSB", " 80 m ", sat}, serial++);
    serial = 998;
    Save({"ZL6YL", "08:00:00", "M: Jo", "SSB", " 80 m ", sun}, serial++);
    Save({"ZL1AAA", "08:01:00", "M: Mary", "SSB", " 80 m ", sun}, serial++);
    for (int k = 0; k < 53; ++k) {
        const int minute = k < 49 ? 2 + k : 10 * (k - 49);
        const std::string time = wxString::Format("%02d:%02d:00", k < 49 ? 8 + minute / 60 : 9, minute % 60).ToStdString();
        const std::string call = wxString::Format("ZL2C%02d", k).ToStdString();
        Save({call.c_str(), time.c_str(), "O: Op", k % 2 ? "CW " : "SSB", " 80 m ", sun}, serial++,
             k == 0 ? "59123" : nullptr);
    }
    OpenLogDB(folder(), "test");
    ASSERT_NE(LogTable, nullptr);
    ScanWAROLog(false);
    CloseLogDB();

    std::vector<ContactRecord> log;
    ASSERT_TRUE(ReadLogInTimeOrder(folder(), "test", &log));
    ASSERT_EQ(log.size(), 65u);
    const WAEntryTotals totals = WATotalsOf(log);
    EXPECT_EQ(totals.points, 200);
    EXPECT_EQ(totals.mults, 4);
    EXPECT_EQ(totals.score(), 800);

    EntrantTexts e;
    e.ownCall = "VK3XYZ/P";
    e.catgName = "WARO Non-Member";
    e.name = "Pat Example";
    e.adrs[0] = "1 Example Street";
    e.adrs[1] = "Exampletown 3000";
    e.today = "15/06/26";
    const wxString text = WAEntryText(log, e);
    EXPECT_NE(text.Find("Total Points:    200    Multipliers:   4       Score:    800\n"), wxNOT_FOUND);

    const std::string path = std::string(TESK_FIXTURES_DIR) + "/entry-golden/WA-two-days-continued.TXT";
    const std::string bytes = ToTableBytes(text);
    if (std::getenv("TESK_WRITE_GOLDEN"))
        testutil::writeFile(path, bytes);
    else
        EXPECT_EQ(testutil::readFile(path), bytes) << "differs from " << path;
}

}  // namespace
