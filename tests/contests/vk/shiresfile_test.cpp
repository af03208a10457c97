// The activated-shire file and list shared by Jack Files and VK Shires.
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "contests/vk/shiresfile.h"
#include "support/testutil.h"

namespace {

// Builds an expected list. Codes({""}) is a list holding one empty code, which is not equal to an
// empty list, and several cases below turn on that difference.
std::vector<wxString> Codes(std::initializer_list<const char*> texts)
{
    std::vector<wxString> out;
    for (const char* t : texts)
        out.push_back(t);
    return out;
}

TEST(ShiresFile, ParsesCodesOfTheFileText)
{
    struct Case {
        const char* name;
        std::string text;
        std::vector<wxString> codes;
    };
    // Becomes "AA,AB," and so on up to "AY,", five codes more than the parser keeps; the expected
    // list stops at "AT".
    std::string twentyFive;
    for (int i = 0; i < 25; ++i)
        twentyFive += wxString::Format("A%c,", char('A' + i)).ToStdString();
    std::vector<wxString> firstTwenty;
    for (int i = 0; i < 20; ++i)
        firstTwenty.push_back(wxString::Format("A%c", char('A' + i)));
    // The text with NUL bytes is built with an explicit length of 8 (five characters and three
    // NULs), because a plain literal would end at the first NUL and the case would test nothing.
    const Case cases[] = {
        {"separators and case", "br, gc;ip", Codes({"BR", "GC", "IP"})},
        {"runs of separators", "  br ,,; :gc:", Codes({"BR", "GC"})},
        {"line ends separate", "br\ngc\n", Codes({"BR", "GC"})},
        {"CR LF separates", "br\r\ngc\r\n", Codes({"BR", "GC"})},
        {"over three characters left out", "br,abcd,gc,xyz", Codes({"BR", "GC", "XYZ"})},
        {"tabs and other control characters separate", "br\tgc\x01ip\x7fx", Codes({"BR", "GC", "IP", "X"})},
        {"NUL bytes after the codes separate", std::string("br,gc\0\0\0", 8), Codes({"BR", "GC"})},
        {"no code gives one empty code", " ,;\r\n", Codes({""})},
        {"empty file", "", Codes({""})},
        {"only long codes", "abcd efgh", Codes({""})},
        {"at most twenty", twentyFive, firstTwenty},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ParseActivatedShires(c.text), c.codes) << c.name;
}

TEST(ShiresFile, ReadsOnlyTheFirst1024Bytes)
{
    // A code straddling byte 1024 is cut there; nothing after it is read.
    std::string text(1022, ' ');
    // After 1022 blanks, "b" and "r" are the 1023rd and 1024th bytes, so BR just fits and "gc"
    // falls wholly outside the limit.
    text += "brgc";
    EXPECT_EQ(ParseActivatedShires(text), Codes({"BR"}));
    testutil::TempDir dir;
    testutil::writeFile(dir.file("shires.txt"), text + " ip");
    ShiresFileRead read = ReadShiresFile(dir.path());
    EXPECT_EQ(read.outcome, ShiresFileRead::Read);
    EXPECT_EQ(read.codes, Codes({"BR"}));
}

TEST(ShiresFile, MissingFileAndFileOfOtherCase)
{
    testutil::TempDir dir;
    EXPECT_EQ(ReadShiresFile(dir.path()).outcome, ShiresFileRead::Missing);
    // A missing file gives no codes at all, while an empty file that exists parses to one empty
    // code.
    EXPECT_TRUE(ReadShiresFile(dir.path()).codes.empty());
    testutil::writeFile(dir.file("SHIRES.TXT"), "gc");
    ShiresFileRead read = ReadShiresFile(dir.path());
    EXPECT_EQ(read.outcome, ShiresFileRead::Read);
    EXPECT_EQ(read.codes, Codes({"GC"}));
}

TEST(ShiresFile, UnreadableFileIsToldNotTakenAsMissing)
{
    // A folder in the file's place opens but cannot be read.
    testutil::TempDir dir;
    ASSERT_EQ(0, ::mkdir(dir.file("shires.txt").c_str(), 0755));
    ShiresFileRead read = ReadShiresFile(dir.path());
    EXPECT_EQ(read.outcome, ShiresFileRead::Unreadable);
    EXPECT_FALSE(read.error.empty());
    ActivatedShireList list;
    list.Load(dir.path());
    EXPECT_EQ(list.Count(), 0);
}

TEST(ActivatedShireList, EntriesPastTheCodesKeepOldTextsButAreNotOffered)
{
    testutil::TempDir dir;
    ActivatedShireList list;
    EXPECT_EQ(list.Count(), 0);
    // Before the first load an entry is two blanks, not an empty text.
    EXPECT_EQ(list.Entry(5), "  ");
    testutil::writeFile(dir.file("shires.txt"), "br, gc;ip");
    list.Load(dir.path());
    EXPECT_EQ(list.Offered(), Codes({"BR", "GC", "IP"}));
    testutil::writeFile(dir.file("shires.txt"), "ma");
    list.Load(dir.path());
    // The one code "ma" overwrites entry 0 only: entry 1 still holds GC from the earlier load, and
    // entry 3 keeps its initial blanks since that load filled only entries 0 to 2.
    EXPECT_EQ(list.Offered(), Codes({"MA"}));
    EXPECT_EQ(list.Entry(1), "GC");
    EXPECT_EQ(list.Entry(3), "  ");
    ::unlink(dir.file("shires.txt").c_str());
    list.Load(dir.path());
    EXPECT_EQ(list.Count(), 0);
    EXPECT_EQ(list.Entry(0), "MA");
}

TEST(ActivatedShireList, SelectsTheActivatedShireOrTakesTheFirst)
{
    testutil::TempDir dir;
    testutil::writeFile(dir.file("shires.txt"), "br, gc;ip");
    ActivatedShireList list;
    list.Load(dir.path());
    struct Case {
        const char* actv;
        int index;
        const char* after;
    } cases[] = {{"gc", 1, "gc"}, {"IP", 2, "IP"}, {"MA", 0, "BR"}, {"", 0, "BR"}};
    for (const Case& c : cases) {
        // Select may rewrite its argument, so each case starts from its own copy. A match ignores
        // case and leaves the text as typed ("gc" stays "gc"); without a match, "MA" is replaced
        // by the first code, BR.
        wxString actv = c.actv;
        EXPECT_EQ(list.Select(actv), c.index) << c.actv;
        EXPECT_EQ(actv, c.after) << c.actv;
    }
    testutil::writeFile(dir.file("shires.txt"), " ");
    list.Load(dir.path());
    // The blank file still offers its one empty code, so index 0 is selected and the text becomes
    // empty.
    wxString actv = "BR";
    EXPECT_EQ(list.Select(actv), 0);
    EXPECT_EQ(actv, "");
    ::unlink(dir.file("shires.txt").c_str());
    list.Load(dir.path());
    actv = "BR";
    // With the file gone there is nothing to fall back on: the index is -1, and the text is
    // emptied as well.
    EXPECT_EQ(list.Select(actv), -1);
    EXPECT_EQ(actv, "");
}

}  // namespace
