// The counted operators file that some entry files keep beside the entry.
#include <gtest/gtest.h>

#include "contests/entryfile_rules.h"
#include "support/testutil.h"

namespace {

using Lines = std::vector<wxString>;

wxString Folder(const testutil::TempDir& dir) { return wxString::FromUTF8(dir.path().c_str()); }

TEST(CountedOperators, WrittenAndReadBack)
{
    testutil::TempDir dir;
    const OperatorGroups groups{BoxLines("ZL1AB Ann\nZL2CD Bea  \n\n"), FieldLines("ZL3EF"), BoxLines(""),
                                BoxLines("FT-991A\r\nDipole"), FieldLines("  ")};
    ASSERT_TRUE(WriteCountedOperators(Folder(dir), groups));
    EXPECT_EQ(testutil::readFile(dir.file("oprtrs.txt")),
              "02   01   00   02   00\nZL1AB Ann\nZL2CD Bea\nZL3EF\nFT-991A\nDipole\n");
    const OperatorGroups back = ReadCountedOperators(Folder(dir), 5);
    EXPECT_EQ(back, groups);
    EXPECT_EQ(BoxText(back[0]), "ZL1AB Ann\nZL2CD Bea");
}

TEST(CountedOperators, LinesLoseOnlyTheirLineEnd)
{
    testutil::TempDir dir;
    // CR LF and LF line ends, a last line without one, blanks kept inside a
    // field, an empty line inside a box.
    testutil::writeFile(dir.file("oprtrs.txt"), "03   01\r\nA  \r\n\r\nB\r\n100 W");
    const OperatorGroups back = ReadCountedOperators(Folder(dir), 2);
    EXPECT_EQ(back[0], (Lines{"A  ", "", "B"}));
    EXPECT_EQ(back[1], Lines{"100 W"});
    EXPECT_EQ(BoxText(back[0]), "A\nB");
}

TEST(CountedOperators, CountsNeverReadPastTheFileOrItsBounds)
{
    testutil::TempDir dir;
    const wxString folder = Folder(dir);
    EXPECT_EQ(ReadCountedOperators(folder, 4), OperatorGroups(4));   // no file

    // Counts larger than the file holds: the groups get what there is.
    testutil::writeFile(dir.file("oprtrs.txt"), "09   01   01\nonly\n");
    EXPECT_EQ(ReadCountedOperators(folder, 3), (OperatorGroups{{"only"}, {}, {}}));

    // A short or garbled counts line reads as zero counts.
    testutil::writeFile(dir.file("oprtrs.txt"), "x\nline\n");
    EXPECT_EQ(ReadCountedOperators(folder, 3), OperatorGroups(3));

    // A long line is cut to 254 characters and does not spill into the next.
    testutil::writeFile(dir.file("oprtrs.txt"), "01   01\n" + std::string(300, 'Q') + "\nP\n");
    const OperatorGroups back = ReadCountedOperators(folder, 2);
    EXPECT_EQ(back[0], Lines{wxString(254, 'Q')});
    EXPECT_EQ(back[1], Lines{"P"});
}

TEST(CountedOperators, ABoxKeepsNinetyNineLinesSoTheCountsStayTwoDigits)
{
    testutil::TempDir dir;
    Lines many;
    for (int i = 0; i < 120; ++i)
        many.push_back(wxString::Format("op%d", i));
    ASSERT_TRUE(WriteCountedOperators(Folder(dir), {many, {"50 W"}}));
    const OperatorGroups back = ReadCountedOperators(Folder(dir), 2);
    EXPECT_EQ(back[0].size(), 99u);
    EXPECT_EQ(back[1], Lines{"50 W"});
}

}  // namespace
