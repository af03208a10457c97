#include <gtest/gtest.h>

#include "store/loctrs.h"
#include "store/msgsink.h"
#include "support/testutil.h"

using testutil::TempDir;

namespace {

std::string Stored(const TempDir& dir)
{
    return testutil::readFile(dir.file("loctrs.txt"));
}

}  // namespace

TEST(ActivatedLocators, SaveMergeAndShow)
{
    TempDir dir;
    wxString folder(dir.path());
    MessageCapture capture;

    LoctrsSaveResult r = SaveLoctrsText(folder, "QF22pe,(-37.79,145.31)", true);
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_EQ(Stored(dir), "QF22PE;QF22PF70(-37.79,145.31)\n");

    r = SaveLoctrsText(folder, "QF22pd", true);
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(Stored(dir), "QF22PE;QF22PF70(-37.79,145.31);QF22PD\n");

    LoctrsLine line = ReadLoctrsLine(folder);
    ASSERT_TRUE(line.ok);
    EXPECT_EQ(LoctrsMultiLineText(line.line),
              "QF22PE\n(-37.79,145.31) --> for info: QF22PF70\nQF22PD\n");
    EXPECT_EQ(LoctrsSingleLineText(line.line), "QF22PE,(-37.79,145.31),QF22PD");

    wxArrayString list;
    ASSERT_TRUE(GetLoctrs(folder, list));
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0], "QF22PE");
    EXPECT_EQ(list[1], "QF22PF70");
    EXPECT_EQ(list[2], "QF22PD");

    // Replacing takes the list as edited: the shown "for info" tail is dropped.
    wxString edited = LoctrsInputFromLines("QF22PE\n(-37.79,145.31) --> for info: QF22PF70\n");
    EXPECT_EQ(edited, "QF22PE,(-37.79,145.31)");
    r = SaveLoctrsText(folder, edited, false);
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(Stored(dir), "QF22PE;QF22PF70(-37.79,145.31)\n");
    EXPECT_EQ(capture.bells, 0);
}

TEST(ActivatedLocators, FormatErrorsLeaveTheFileAlone)
{
    TempDir dir;
    wxString folder(dir.path());
    testutil::writeFile(dir.file("loctrs.txt"), "QF22PE\r\n");
    struct Case {
        const char* input;
        const char* error;
    } cases[] = {
        {"QF22p", "QF22p"},
        {"(-37.79,145.31", "(-37.79,145.31"},
        {"(91,145)", "91,145"},
        {"(-37.79, 145.31)", "-37.79, 145.31"},   // the blank after the comma is part of the pair
        {"QF22pd, QF22pe", " QF22pe"},
        {"QF22pd;QF22pe", "QF22pd;QF22pe"},       // ";" separates nothing here
    };
    for (const Case& c : cases) {
        MessageCapture capture;
        LoctrsSaveResult r = SaveLoctrsText(folder, c.input, true);
        EXPECT_FALSE(r.ok) << c.input;
        EXPECT_FALSE(r.writeFailed);
        EXPECT_EQ(r.error, c.error) << c.input;
        EXPECT_EQ(capture.bells, 1) << c.input;
        EXPECT_EQ(Stored(dir), "QF22PE\r\n") << c.input;
    }
}

TEST(ActivatedLocators, MissingEmptyAndLongFiles)
{
    TempDir dir;
    wxString folder(dir.path());
    wxArrayString list;
    EXPECT_FALSE(ReadLoctrsLine(folder).ok);
    EXPECT_FALSE(GetLoctrs(folder, list));

    testutil::writeFile(dir.file("loctrs.txt"), "");
    EXPECT_FALSE(ReadLoctrsLine(folder).ok);
    EXPECT_TRUE(GetLoctrs(folder, list));
    EXPECT_TRUE(list.empty());

    // A list longer than 255 characters is refused whole with the reason,
    // never cut: a cut at an entry boundary used to drop the entries after it
    // silently, a cut inside one refused a piece the operator never typed.
    wxString fiftyOne;
    for (int i = 0; i < 51; ++i)
        fiftyOne += "QF22,";   // 255 characters
    wxString pairs;
    for (int i = 0; i < 8; ++i)
        pairs += "(-37.79,145.31),";   // 16 characters each: 128
    struct Case {
        wxString input;
        bool merge;
        bool ok;
        size_t length;   // reported when refused
    };
    const std::string before = "QF22PE;QF22PF70(-37.79,145.31)\n";
    const Case cases[] = {
        {fiftyOne, false, true, 0},
        {fiftyOne + "QF23", false, false, 259},
        {fiftyOne.Left(252) + "QF22PF", false, false, 258},
        {pairs + pairs, false, false, 256},
        {pairs + pairs.Left(127), false, true, 0},
        // Merged with the stored "QF22PE,(-37.79,145.31)" (22 characters).
        {fiftyOne.Left(240), true, false, 22 + 1 + 239},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.input.Left(20) + "... " + wxString::Format("%zu", c.input.length()));
        testutil::writeFile(dir.file("loctrs.txt"), before);
        MessageCapture capture;
        LoctrsSaveResult r = SaveLoctrsText(folder, c.input, c.merge);
        EXPECT_EQ(r.ok, c.ok);
        EXPECT_EQ(r.tooLong, !c.ok);
        EXPECT_EQ(capture.bells, 0);
        if (c.ok) {
            wxString all = c.input;
            while (all.EndsWith(","))
                all.RemoveLast();
            EXPECT_EQ(LoctrsSingleLineText(ReadLoctrsLine(folder).line), all) << "every entry stored";
        } else {
            EXPECT_EQ(Stored(dir), before) << "file untouched";
            EXPECT_EQ(r.error, wxString::Format("The locator list is too long: %zu characters, at most "
                                                "255 can be saved.\nRemove some locators and save again.",
                                                c.length));
        }
    }
    // A stored line longer than any buffer reads whole, and every pair text goes.
    wxString line;
    for (int i = 0; i < 30; ++i)
        line += "QF22PF70(-37.79,145.31);";
    testutil::writeFile(dir.file("loctrs.txt"), std::string(line.ToAscii()) + "\n");
    EXPECT_EQ(ReadLoctrsLine(folder).line, line);
    ASSERT_TRUE(GetLoctrs(folder, list));
    ASSERT_EQ(list.size(), 30u);
    EXPECT_EQ(list[29], "QF22PF70");
}

TEST(ActivatedLocators, WriteFailureIsReported)
{
    TempDir dir;
    MessageCapture capture;
    LoctrsSaveResult r = SaveLoctrsText(wxString(dir.file("missing-folder")), "QF22PE", false);
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.writeFailed);
}

// A stored line holding a NUL byte (a damaged file) is merged and written
// whole: the save used to write the line only up to the NUL, so the entries
// after it and the new ones were lost while the save reported success.
TEST(ActivatedLocators, MergeKeepsEveryByteOfTheStoredLine)
{
    TempDir dir;
    wxString folder(dir.path());
    const std::string stored = std::string("QF22PE;QF") + '\0' + ";QF22PD";
    testutil::writeFile(dir.file("loctrs.txt"), stored + "\n");
    LoctrsSaveResult r = SaveLoctrsText(folder, "JO01", true);
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_EQ(Stored(dir), stored + ";JO01\n");
    EXPECT_EQ(ReadLoctrsLine(folder).line, r.line);
}

// Blanks at the end of either half of a pair pass the check; a pasted line
// break there used to be stored inside the entry, so the file's line ended in
// the middle of it: the save reported a line that did not read back, and the
// entries after the break were lost. The pair is stored as checked.
TEST(ActivatedLocators, BlanksInAPairAreNotStored)
{
    struct Case {
        const char* input;
        const char* line;
    } cases[] = {
        {"(-37.79,145.1\n)", "QF22NF20(-37.79,145.1)"},
        {"(-37.79\r\n,145.31),QF22PD", "QF22PF70(-37.79,145.31);QF22PD"},
        {"(-37.79 \t,145.31\x0b\x0c\r\n),QF22PD", "QF22PF70(-37.79,145.31);QF22PD"},
        {"QF22PE,(-37.79\n,145.31 ),(1,2\n)", "QF22PE;QF22PF70(-37.79,145.31);JJ11AA00(1,2)"},
        // The input of the crash the fuzz target found.
        {"(-37.79,145.1\n)3\f(-37.7\x12;2;;!", "QF22NF20(-37.79,145.1)"},
    };
    for (const Case& c : cases) {
        TempDir dir;
        wxString folder(dir.path());
        LoctrsSaveResult r = SaveLoctrsText(folder, c.input, false);
        ASSERT_TRUE(r.ok) << c.input << ": " << r.error;
        EXPECT_EQ(r.line, c.line) << c.input;
        EXPECT_EQ(Stored(dir), std::string(c.line) + "\n") << c.input;
        EXPECT_EQ(ReadLoctrsLine(folder).line, r.line) << c.input;
    }
}
