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

    // Only the first 255 characters of new input are parsed: a locator cut
    // there is refused as typed up to the cut.
    wxString input;
    for (int i = 0; i < 36; ++i)
        input += "QF22PE,";   // 7 characters each: 252
    input += "QF22PF";        // cut after "QF2"
    MessageCapture capture;
    LoctrsSaveResult r = SaveLoctrsText(folder, input, false);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.error, "QF2");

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
