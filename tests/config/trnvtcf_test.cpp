#include <gtest/gtest.h>

#include <wx/arrstr.h>

#include "config/trnvtcf.h"
#include "support/testutil.h"

namespace {

// The rows of the golden file trnvt/trnvtcf.txt: three bands set, the
// others empty; one choice holds a Windows-1252 letter.
TrnvtRows GoldenRows()
{
    TrnvtRows rows;
    rows[0] = {"28", "50", true, "LO 22", "10"};
    rows[1] = {"28", "144", false, wxString::FromUTF8("R\xC3\xA9" "f 116"), "-0.5"};
    rows[13].checked = true;
    return rows;
}

void ExpectSameRows(const TrnvtRows& a, const TrnvtRows& b)
{
    for (int i = 0; i < TrnvtBandCount; ++i) {
        EXPECT_EQ(a[i].first, b[i].first) << i;
        EXPECT_EQ(a[i].second, b[i].second) << i;
        EXPECT_EQ(a[i].checked, b[i].checked) << i;
        EXPECT_EQ(a[i].choice, b[i].choice) << i;
        EXPECT_EQ(a[i].third, b[i].third) << i;
    }
}

}  // namespace

// The saved file matches the golden file byte for byte, and reads back.
TEST(TrnvtFile, GoldenFileAndReadBack)
{
    testutil::TempDir dir;
    const TrnvtSaveResult r = SaveTrnvtFile(dir.path(), GoldenRows());
    ASSERT_TRUE(r.ok) << r.message;
    EXPECT_EQ(testutil::readFile(dir.file("trnvtcf.txt")),
              testutil::readFile(testutil::fixture("trnvt/trnvtcf.txt")));
    TrnvtRows back;
    ASSERT_TRUE(LoadTrnvtFile(dir.path(), &back));
    ExpectSameRows(back, GoldenRows());
}

// All boxes cleared: 14 lines, the fourth field "FALSE" in each, the first
// beginning with the band label and ":".
TEST(TrnvtFile, AllClearedGivesFourteenFalseLines)
{
    const wxString text = TrnvtFileText(TrnvtRows());
    const wxArrayString lines = wxSplit(text.BeforeLast('\n'), '\n', '\0');
    ASSERT_EQ(lines.size(), 14u);
    EXPECT_TRUE(lines[0].StartsWith("  6 m :"));
    EXPECT_EQ(lines[13], "1.25mm:::FALSE:::");
    for (const wxString& line : lines)
        EXPECT_EQ(wxSplit(line, ':', '\0')[3], "FALSE") << line;
}

// An existing file is replaced whole, whatever its name's case.
TEST(TrnvtFile, ExistingFileIsReplaced)
{
    testutil::TempDir dir;
    testutil::writeFile(dir.file("TRNVTCF.TXT"), std::string(5000, 'x') + "\n");
    ASSERT_TRUE(SaveTrnvtFile(dir.path(), GoldenRows()).ok);
    EXPECT_EQ(testutil::readFile(dir.file("TRNVTCF.TXT")),
              testutil::readFile(testutil::fixture("trnvt/trnvtcf.txt")));
}

// A field the line cannot keep is refused with a message naming it, and the
// file already there stays as it was.
TEST(TrnvtFile, FieldsTheFileCannotKeepAreRefused)
{
    testutil::TempDir dir;
    ASSERT_TRUE(SaveTrnvtFile(dir.path(), GoldenRows()).ok);
    const std::string before = testutil::readFile(dir.file("trnvtcf.txt"));
    const struct { int band; int field; wxString text; const char* says; } cases[] = {
        {2, 0, "10:5", "first text of the 70 cm band holds a \":\""},
        {3, 1, "a\nb", "second text of the 23 cm band holds a \":\" or a line break"},
        {4, 2, "x\r", "choice of the 13 cm band"},
        {13, 3, wxString::FromUTF8("\xCE\xA9"), "third text of the 1.25mm band holds a character"},
    };
    for (const auto& c : cases) {
        TrnvtRows rows = GoldenRows();
        wxString* fields[] = {&rows[c.band].first, &rows[c.band].second, &rows[c.band].choice,
                              &rows[c.band].third};
        *fields[c.field] = c.text;
        const TrnvtSaveResult r = SaveTrnvtFile(dir.path(), rows);
        EXPECT_FALSE(r.ok) << c.says;
        EXPECT_NE(r.message.Find(c.says), wxNOT_FOUND) << r.message;
        EXPECT_EQ(testutil::readFile(dir.file("trnvtcf.txt")), before) << c.says;
    }
}

// A write that fails is reported, not taken for a save.
TEST(TrnvtFile, FailedWriteIsReported)
{
    testutil::TempDir dir;
    const wxString folder = dir.path() + "/missing";
    const TrnvtSaveResult r = SaveTrnvtFile(folder, GoldenRows());
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.message, "Could not write " + folder + "/trnvtcf.txt!");
}

// Reading: "\r\n" line ends, lines of unknown bands passed over, no file.
TEST(TrnvtFile, ReadingAnExistingFile)
{
    testutil::TempDir dir;
    TrnvtRows rows;
    EXPECT_FALSE(LoadTrnvtFile(dir.path(), &rows));
    testutil::writeFile(dir.file("trnvtcf.txt"),
                        " 70 cm:28:432:TRUE:IF:1.5:\r\n"
                        "=>1mm:1:2:TRUE:3:4:\r\n"
                        "  3 cm:short\r\n"
                        "  2 m :::FALSE:::\r\n");
    ASSERT_TRUE(LoadTrnvtFile(dir.path(), &rows));
    EXPECT_EQ(rows[2].first, "28");
    EXPECT_EQ(rows[2].second, "432");
    EXPECT_TRUE(rows[2].checked);
    EXPECT_EQ(rows[2].choice, "IF");
    EXPECT_EQ(rows[2].third, "1.5");
    EXPECT_EQ(rows[7].first, "");
    EXPECT_FALSE(rows[1].checked);
}
