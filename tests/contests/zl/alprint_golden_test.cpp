// The ALARA entry file: logs typed through the saves (so Status and Points
// are what the rescoring leaves), read back in time order as the dialog does,
// written for a range and compared byte for byte with the files kept in
// tests/fixtures/al-golden/. The totals each file must show are worked out by
// hand beside each fixture and asserted as well.
//
// Write the kept files again (run with TESK_WRITE_GOLDEN=1) only when a change
// of the file layout is meant, and check the new files by hand.
#include <cstdlib>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "contests/zl/al_rules.h"
#include "contests/zl/alprint_rules.h"
#include "contests/zl/yl_testkit.h"
#include "store/fieldtext.h"

namespace {

using yltest::Entry;
using yltest::Typed;

void CompareGolden(const std::string& name, const wxString& text)
{
    const std::string path = std::string(TESK_FIXTURES_DIR) + "/al-golden/" + name;
    const std::string bytes = ToTableBytes(text);
    if (std::getenv("TESK_WRITE_GOLDEN")) {
        testutil::writeFile(path, bytes);
        return;
    }
    EXPECT_EQ(testutil::readFile(path), bytes) << "differs from " << path;
}

ALEntryRequest Request(const char* catgName, bool rangeMode, bool vhfFile)
{
    ALEntryRequest r;
    r.entrant.ownCall = "VK3XYZ/P";
    r.entrant.catgName = catgName;
    r.entrant.name = "Pat Example";
    r.entrant.adrs[0] = "1 Example Street";
    r.entrant.adrs[1] = "Exampletown 3000";
    r.entrant.today = "14/06/26";
    r.rangeMode = rangeMode;
    r.vhfFile = vhfFile;
    return r;
}

// Occurrences of a text.
size_t Count(const wxString& text, const wxString& what)
{
    size_t n = 0;
    for (size_t at = text.find(what); at != wxString::npos; at = text.find(what, at + 1))
        ++n;
    return n;
}

class ALGolden : public yltest::LogTest {
protected:
    void Save(const Typed& t)
    {
        SaveInput in;
        in.entry = Entry(t);
        in.setup = setup;
        in.folder = folder();
        in.setup.catgLetter = wxString(t.name).Left(1);
        in.setup.serial = serial;
        ASSERT_TRUE(SaveAL(in).Stored()) << t.call << " " << t.time;
        ++serial;
    }
    std::vector<ContactRecord> Read()
    {
        std::vector<ContactRecord> log;
        EXPECT_TRUE(ReadLogInTimeOrder(folder(), "test", &log));
        return log;
    }
    ALSetup setup;
    long serial = 1;
};

// HF, one range, a YL member entrant, serials from 998. In time order:
//   03:00 VK3ABC       40 m CW  "N:   Jo  "             8  prints "Jo (Non)", serial 998
//   03:05 VK3ABC       40 m SSB "N: Jo"                 4  the phone class is apart, 999
//   03:30 VK3ABC       40 m CW  "N: Jo"         Duplicate  30 minutes after 03:00, 1000
//   03:40 VK3ABC/QRPXX 80 m SSB "O: Bartholomew Smith"  3  the same station on 80 m; the
//                                                          12-character call reaches the sent
//                                                          column, which moves one right;
//                                                          the name cut to "Bartholome"
//   03:50 ZL2CLB       15 m SSB "C: Wellington Club"    3  "Wellington (Club)"
//   04:00 .. 04:42     43 stations on 20 m SSB "M: Mary", 5 each = 215
// Page 1: the five above and 40 of the 20 m stations: 18 + 200 = 218; page 2
// the last three: 15. Total Score 233.
TEST_F(ALGolden, HfFileWithTwoPages)
{
    setup = yltest::ALSetupFor(false, "H F/YL Membe");
    serial = 998;
    Save({"VK3ABC", "03:00:00", "N:   Jo  ", "CW "});
    Save({"VK3ABC", "03:05:00", "N: Jo", "SSB"});
    Save({"VK3ABC", "03:30:00", "N: Jo", "CW "});
    Save({"VK3ABC/QRPXX", "03:40:00", "O: Bartholomew Smith", "SSB", " 80 m "});
    Save({"ZL2CLB", "03:50:00", "C: Wellington Club", "SSB", " 15 m "});
    std::vector<std::string> calls;
    for (int i = 0; i < 43; ++i)
        calls.push_back("VK2A" + std::string(1, char('A' + i / 26)) + std::string(1, char('A' + i % 26)));
    for (int i = 0; i < 43; ++i) {
        const std::string time = wxString::Format("04:%02d:00", i).ToStdString();
        Save({calls[size_t(i)].c_str(), time.c_str(), "M: Mary", "SSB", " 20 m "});
    }
    const std::vector<ContactRecord> log = Read();
    ASSERT_EQ(log.size(), 48u);
    const wxString text = ALEntryText(log, Request("H F/YL Membe", false, false));

    EXPECT_TRUE(text.StartsWith("                2026  A L A R A  Contest\n\n"));
    EXPECT_TRUE(text.Contains("        Category:       HF  -  YL Member\n\n"));
    EXPECT_TRUE(text.Contains("        Total Score:    233\n\n\n"));
    EXPECT_TRUE(text.Contains("\n          Page: 1\t\t\t\t\tPage Total: 218\n\f\n"));
    EXPECT_TRUE(text.EndsWith("\n          Page: 2\t\t\t\t\tPage Total: 15"));
    EXPECT_EQ(Count(text, "\f"), 1u);
    EXPECT_TRUE(text.Contains("        03:00   7   CW    VK3ABC      599998  599012  Jo (Non)           8\n"));
    EXPECT_TRUE(text.Contains("        03:30   7   CW    VK3ABC      5991000 599012  Jo (Non)          Duplicate\n"));
    EXPECT_TRUE(text.Contains("        03:40 3.5   SSB   VK3ABC/QRPXX 59 1001 59 012 Bartholome (OM)    3\n"));
    EXPECT_TRUE(text.Contains("        03:50  21   SSB   ZL2CLB      59 1002 59 012  Wellington (Club)  3\n"));
    CompareGolden("vk3xyz_hf.txt", text);
}

// VHF-UHF of a two-range log, an OM entrant. In time order:
//   45 contacts from 05:00, a minute apart, each a new station: the even ones
//   on 2 m FM "M: Mary" (23 x 5 = 115), the odd ones on 70 cm SSB "N: Ann"
//   (22 x 4 = 88): page 1, 203;
//   two 40 m contacts among them (05:10:30, 05:20:30): HF, not listed, left
//   blank by the VHF-UHF rescoring, nothing to the total;
//   05:45 the station of 05:44 again on 2 m FM: Duplicate;
//   05:46 a club on 2 m FM: Invalid for an OM entrant.
// Page 2 holds only the last two: it is closed with a page total of 0.
// Total Score 203.
TEST_F(ALGolden, VhfFileOfATwoRangeLog)
{
    setup = yltest::ALSetupFor(true, "VHF/OM");
    auto call = [](int i) { return "VK4B" + std::string(1, char('A' + i / 26)) + std::string(1, char('A' + i % 26)); };
    for (int i = 0; i < 45; ++i) {
        const std::string c = call(i);
        const std::string time = wxString::Format("05:%02d:00", i).ToStdString();
        if (i % 2 == 0)
            Save({c.c_str(), time.c_str(), "M: Mary", "FM ", "  2 m "});
        else
            Save({c.c_str(), time.c_str(), "N: Ann", "SSB", " 70 cm"});
        if (i == 10 || i == 20)
            Save({"VK3HF", (i == 10 ? "05:10:30" : "05:20:30"), "M: Mary", "SSB", " 40 m "});
    }
    Save({call(44).c_str(), "05:45:00", "M: Mary", "FM ", "  2 m "});
    Save({"VK4CLB", "05:46:00", "C: Club", "FM ", "  2 m "});
    const std::vector<ContactRecord> log = Read();
    ASSERT_EQ(log.size(), 49u);
    const wxString text = ALEntryText(log, Request("VHF/OM", true, true));

    EXPECT_TRUE(text.Contains("        Category:       VHF/UHF  -  OM\n\n"));
    EXPECT_TRUE(text.Contains("        Total Score:    203\n\n\n"));
    EXPECT_FALSE(text.Contains("VK3HF"));
    EXPECT_TRUE(text.Contains("        05:00 144   FM    VK4BAA      59 001  59 012  Mary (Mbr)         5\n"));
    EXPECT_TRUE(text.Contains("        05:01 470   SSB   VK4BAB      59 002  59 012  Ann (Non)          4\n"));
    EXPECT_TRUE(text.Contains("\n          Page: 1\t\t\t\t\tPage Total: 203\n\f\n"));
    EXPECT_TRUE(text.Contains("        05:45 144   FM    VK4BBS      59 048  59 012  Mary (Mbr)        Duplicate\n"));
    EXPECT_TRUE(text.Contains("        05:46 144   FM    VK4CLB      59 049  59 012  Club (Club)       Invalid\n"));
    EXPECT_TRUE(text.EndsWith("\n          Page: 2\t\t\t\t\tPage Total: 0"));
    CompareGolden("vk3xyz_vhf.txt", text);

    // The HF file of the same log lists the two 40 m contacts only; the total
    // still runs over the whole log.
    const wxString hf = ALEntryText(log, Request("H F/OM", true, false));
    EXPECT_EQ(Count(hf, "VK3HF"), 2u);
    EXPECT_FALSE(hf.Contains("VK4B"));
    EXPECT_TRUE(hf.Contains("        Total Score:    203\n\n\n"));
}

// Exactly 45 contacts fill page 1: the file ends with the form feed and the
// headings of an empty second page, without a second footer. An empty log
// gives the summary with a blank year, a total of 0 and the headings alone.
// A two-range log kept scored for HF, its VHF-UHF file asked for: the file is
// written from the log scored for VHF-UHF (its contacts carry their points),
// and afterwards the log is scored for HF again, byte for byte as before.
TEST_F(ALGolden, AFileOfTheRangeNotInForceIsScoredForItsOwnRange)
{
    const ALSetup hf = yltest::ALSetupFor(true, "H F/OM"), vhf = yltest::ALSetupFor(true, "VHF/OM");
    setup = hf;
    Save({"VK3HF", "05:00:00", "M: Mary", "SSB", " 40 m "});
    Save({"VK4VA", "05:01:00", "M: Mary", "FM ", "  2 m "});
    Save({"VK4VB", "05:02:00", "N: Ann", "SSB", " 70 cm"});
    const std::string dbf = Bytes("DAZIZI.DBF"), mdx = Bytes("DAZIZI.MDX");

    wxString text;
    const int result = WithALFileRangeScored(folder(), hf, vhf, [&] {
        text = ALEntryText(Read(), Request("VHF/OM", true, true));
        return 7;
    });
    EXPECT_EQ(result, 7);
    EXPECT_TRUE(text.Contains("        Total Score:    9\n\n\n")) << text;
    EXPECT_TRUE(text.Contains("VK4VA       59 002  59 012  Mary (Mbr)         5\n")) << text;
    EXPECT_EQ(Bytes("DAZIZI.DBF"), dbf);
    EXPECT_EQ(Bytes("DAZIZI.MDX"), mdx);

    // The file of the range in force rescores nothing.
    WithALFileRangeScored(folder(), hf, hf, [&] {
        EXPECT_TRUE(ALEntryText(Read(), Request("H F/OM", true, false)).Contains("Total Score:    5\n"));
        return 0;
    });
    EXPECT_EQ(Bytes("DAZIZI.DBF"), dbf);
}

TEST(ALEntryText, FullFirstPageAndEmptyLog)
{
    std::vector<ContactRecord> log(45);
    for (size_t i = 0; i < log.size(); ++i) {
        log[i].zDate = "20260613";
        log[i].zTime = "06:00:00 ";
        log[i].Band = " 20 m ";
        log[i].IBand = "14";
        log[i].Mode = "SSB";
        log[i].callSign = "VK5ZZ";
        log[i].Status = " ";
        log[i].Points = "5";
        log[i].Name = "M: Di";
    }
    const wxString full = ALEntryText(log, Request("H F/YL Non-M", false, false));
    EXPECT_TRUE(full.Contains("        Category:       HF  -  YL Non-Member\n\n"));
    EXPECT_EQ(Count(full, "Page:"), 1u);
    EXPECT_TRUE(full.Contains("\n          Page: 1\t\t\t\t\tPage Total: 225\n\f\n"));
    EXPECT_TRUE(full.EndsWith("\f\n        Time  Band  Mode  CallSign    Nmbr    Nmbr      Name          Points\n"
                              "        (UTC) (MHz)                   Sent    Rcvd\n\n"));

    const wxString empty = ALEntryText({}, Request("H F/OM", false, false));
    EXPECT_TRUE(empty.StartsWith("                  A L A R A  Contest\n\n"));
    EXPECT_TRUE(empty.Contains("        Total Score:    0\n\n\n"));
    EXPECT_TRUE(empty.EndsWith("Signed:         ____________________________        14/06/26\n"
                               "        Time  Band  Mode  CallSign    Nmbr    Nmbr      Name          Points\n"
                               "        (UTC) (MHz)                   Sent    Rcvd\n\n"));
}

// The file name and the log line's cells.
TEST(ALEntryText, FileNameAndLineCells)
{
    struct NameCase {
        const char* ownCall;
        bool vhf;
        const char* name;   // empty: refused
    } names[] = {{"VK3ABC/P", false, "vk3abc_hf.txt"}, {"VK3ABC", true, "vk3abc_vhf.txt"},
                 {"vk3abc-2 ", false, "vk3abc-2_hf.txt"}, {"/P", false, ""}, {"", true, ""},
                 {"../VK3ABC", false, ""}, {"VK3 ABC", false, ""}};
    for (const NameCase& c : names) {
        wxString refusal;
        EXPECT_EQ(ALEntryFileName(c.ownCall, c.vhf, &refusal), c.name) << c.ownCall;
        EXPECT_EQ(refusal.empty(), *c.name != '\0') << c.ownCall;
    }

    struct LineCase {
        const char* band;
        const char* mode;
        const char* call;
        const char* name;
        const char* status;
        const char* line;
    } lines[] = {
        {"160 m ", "AM ", "VK3AB", "M:Sue", " ",
         "        12:34 1.8   AM    VK3AB       59 007  57 012  Sue (Mbr)          5"},
        {" 10 m ", "SSB", "VK3AB", "Sue", " ",   // no ":": the whole name, no known letter
         "        12:34  28   SSB   VK3AB       59 007  57 012  Sue                5"},
        {" 6 m  ", "SSB", "VK3AB", "C:   Radio Club of Example ", "I",
         "        12:34 XXX   SSB   VK3AB       59 007  57 012  Radio Club (Club) Invalid"},
        {" 20 m ", "SSB", "VK3ABC/QRPXX", "O: Al", " ",
         "        12:34  14   SSB   VK3ABC/QRPXX 59 007 57 012  Al (OM)            5"},
    };
    for (const LineCase& c : lines) {
        ContactRecord r;
        r.zTime = "12:34:56 ";
        r.Band = c.band;
        r.Mode = c.mode;
        r.callSign = c.call;
        r.rptSent = "59 ";
        r.nmbSent = "007";
        r.rptRcvd = "57 ";
        r.nmbRcvd = "012";
        r.Name = c.name;
        r.Status = c.status;
        r.Points = *c.status == ' ' ? "5" : "";
        EXPECT_EQ(ALLogLine(r), c.line) << c.call << " " << c.name;
    }
}

}  // namespace
