// Band, call-area, shire, branch and text helpers.
#include <cerrno>
#include <cstring>

#include <vector>

#include <gtest/gtest.h>
#include <wx/log.h>

#include "store/fieldtext.h"
#include "store/globls.h"
#include "store/msgsink.h"

namespace {

// Collects the debug log while it exists (the previous log target returns after).
class DebugLogCapture : public wxLog {
public:
    DebugLogCapture() : previous_(wxLog::SetActiveTarget(this)) {}
    ~DebugLogCapture() override { wxLog::SetActiveTarget(previous_); }
    std::vector<wxString> lines;

protected:
    void DoLogRecord(wxLogLevel level, const wxString& msg, const wxLogRecordInfo&) override
    {
        if (level == wxLOG_Debug)
            lines.push_back(msg);
    }

private:
    wxLog* previous_;
};

}  // namespace

TEST(GloblsBand, IndexAndMHzOfLabels)
{
    struct { const char* label; int index; const char* mhz; } cases[] = {
        {"160 m ", 0, "     1"},
        {" 20 m ", 4, "    14"},
        {"  2 m ", 10, "   144"},
        {" 70 cm", 11, "   420"},
        {" 23 cm", 12, "  1240"},
        {"1.25mm", 22, "241000"},
        {"=>1 mm", 23, "300000"},
        {"=>1mm", 23, "300000"},    // the VHF lists' label
        {"20 m", 23, "300000"},     // blanks count
        {" 20 M ", 23, "300000"},   // case counts
        {"", 23, "300000"},
        {"  6 m  ", 23, "300000"},  // longer than a label
    };
    for (auto& c : cases) {
        EXPECT_EQ(BandIndex(c.label), c.index) << "[" << c.label << "]";
        EXPECT_EQ(BandToMHz(c.label), c.mhz) << "[" << c.label << "]";
    }
}

// The summary lists' row of a band, whichever blanks its label carries.
TEST(GloblsBand, SummaryRowOfLabels)
{
    struct { const char* label; int row; } cases[] = {
        {"160 m ", 0}, {" 40 m ", 2}, {"40 m", 2}, {"  2 m ", 7},
        {"=>1mm", 20}, {"=>1 mm", 20}, {"=>1mm ", 20},
        {" 30 m ", -1},   // a band the lists leave out
        {" 40 M ", -1}, {"", -1},
    };
    for (auto& c : cases)
        EXPECT_EQ(HFVHFBandRow(c.label), c.row) << "[" << c.label << "]";
}

TEST(GloblsCallArea, NormVKZL)
{
    struct { const char* in; const char* out; } table[] = {
        {"P29AB", "P29AB"}, {"ZM1AB", "ZL1AB"}, {"ZK2", "ZL2"}, {"AX2XY", "VK2XY"},
        {"VK3ABC", "VK3ABC"}, {"G4ABC", "VKABC"}, {"Z", "ZL"}, {"", "VK"},
    };
    for (auto& c : table)
        EXPECT_EQ(NormVKZL(c.in), c.out) << c.in;
}

TEST(GloblsCallArea, AreaOfCalls)
{
    struct { const char* call; const char* area; } cases[] = {
        {"VK3ABC", "VK3"}, {"AX2XY", "VK2"}, {"VH5AA", "VK5"}, {"ZM1AB", "ZL1"},
        {"ZK2AA", "ZL2"}, {"P29AB", "P29"},
        {"VK3ABC/ZL2", "ZL2"},   // a portable area after "/" wins
        {"VK3ABC/VK4", "VK4"}, {"ZL1AB/P29", "P29"}, {"VK3ABC/AX8", "VK8"},
        {"VK3ABC/VK4  ", "VK4"}, // trailing blanks of the area are cut
        {"VK3ABC/VK", "VK3"},    // not three characters
        {"VK3ABC/P", "VK3"}, {"VK3ABC/4", "VK3"}, {"VK3ABC/QRP", "VK3"},
        {"VK3ABC/VKX", "VK3"},   // third character not a digit
        {"VK3ABC/G4A", "VK3"},   // not a VK, ZL or P2 prefix
        {"G4ABC", "VKA"},        // other calls: "VK" and the third character
        {"", "VK"},
    };
    for (auto& c : cases)
        EXPECT_EQ(GetCallArea(c.call), c.area) << c.call;
}

TEST(GloblsNames, ShireNames)
{
    struct { const char* code; const char* name; } cases[] = {
        {"TW", "Toowoomba"},                 // two blanks in its row
        {"AU", "Aurukun"}, {"YA", "Yarrabah Aboriginal"}, {"DI", "Diamantina"},
        {"BN", "Brisbane"},
        {"tw", "(Unknown)"},                 // case counts
        {"ZZ", "(Unknown)"},
        {"  ", "(Unknown)"},                 // never the heading's text
        {"4X", ""}, {"T", ""}, {"TWX", ""}, {"", ""},
    };
    for (auto& c : cases)
        EXPECT_EQ(GetShireName(c.code), c.name) << "[" << c.code << "]";
}

TEST(GloblsNames, BranchNames)
{
    struct { int number; const char* name; } cases[] = {
        {1, "Asburton"}, {6, "Tararua District"}, {8, "Eastern Southland"}, {10, "Franklin"},
        {76, "Kaikoura"}, {88, "Tauranga Emerg Comms Group"}, {89, "Radio Electronics Group"},
        {0, ""}, {7, "(Unknown)"}, {90, "(Unknown)"}, {-1, "(Unknown)"}, {100, "(Unknown)"},
    };
    for (auto& c : cases)
        EXPECT_EQ(GetBranchName(c.number), c.name) << c.number;
}

TEST(GloblsText, StrNCopyPadsAndTerminates)
{
    char buf[8];
    std::memset(buf, 'x', sizeof buf);
    EXPECT_EQ(StrNCopy(buf, "ab", 5), buf);
    EXPECT_EQ(std::memcmp(buf, "ab\0\0\0\0", 6), 0);
    EXPECT_EQ(buf[6], 'x');   // nothing written past position n

    std::memset(buf, 'x', sizeof buf);
    StrNCopy(buf, "abcdefgh", 4);
    EXPECT_EQ(std::memcmp(buf, "abcd\0", 5), 0);
    EXPECT_EQ(buf[5], 'x');

    std::memset(buf, 'x', sizeof buf);
    StrNCopy(buf, nullptr, 2);
    EXPECT_EQ(std::memcmp(buf, "\0\0\0", 3), 0);
}

TEST(GloblsText, CharacterClassTests)
{
    struct { const char* text; bool alpha, integer, number; } cases[] = {
        {"", true, true, true},
        {"abcXYZ", true, false, false},
        {"ab1", false, false, false},
        {"-", false, false, true},
        {"-5", false, true, true},
        {"123", false, true, true},
        {"5-", false, false, true},
        {"--5", false, false, true},
        {"1.5E-3", false, false, true},
        {"1-2", false, false, true},
        {"e", true, false, true},
        {"1,5", false, false, false},
        {" 5", false, false, false},
    };
    for (auto& c : cases) {
        EXPECT_EQ(IsAlphaStr(c.text), c.alpha) << "[" << c.text << "]";
        EXPECT_EQ(IsIntStr(c.text), c.integer) << "[" << c.text << "]";
        EXPECT_EQ(IsNumStr(c.text), c.number) << "[" << c.text << "]";
    }
    EXPECT_FALSE(IsAlphaStr(wxString::FromUTF8("\xC3\xA9")));   // letters outside ASCII
    EXPECT_FALSE(IsIntStr(wxString::FromUTF8("\xD9\xA3")));     // a non-ASCII digit
}

TEST(GloblsText, SystemErrorTexts)
{
    EXPECT_EQ(SysErrorText(ENOENT), "No such file or directory");
    EXPECT_EQ(SysErrorText(999999), "");

    // A report goes to the debug log with the caller's label and description;
    // the user sees nothing, and an unknown error number reports nothing.
    MessageCapture messages;
    DebugLogCapture log;
    ReportSysError("Test::Label", "Path:open", ENOENT);
    ReportSysError(nullptr, "Path:open", EACCES);
    ReportSysError(nullptr, nullptr, 999999);
    EXPECT_EQ(log.lines, (std::vector<wxString>{"Test::Label: Path:open: No such file or directory",
                                                ": Path:open: Permission denied"}));
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_EQ(messages.bells, 0);
}

// TrimRight cuts what wxString::Trim(true) cuts, and only that: blanks, the
// ASCII control blanks behind them, never a blank inside, never a character
// outside ASCII (a no-break space stays).
TEST(GloblsText, TrimRightCutsWhatTrimCuts)
{
    const wxString cases[] = {
        "", " ", "      ", "AB", "AB   ", "  AB", "A B  ", "AB\t", "AB \t  ", "AB\r\n", "AB\t X ",
        wxString("AB \0 ", 5), wxString::FromUTF8("AB\xC2\xA0"), wxString::FromUTF8("\xC3\xA9  "),
        "Germany          ", "\x01 ", "A\x7F ",
    };
    for (const wxString& text : cases) {
        wxString trimmed(text);
        trimmed.Trim(true);
        EXPECT_EQ(TrimRight(text), trimmed) << "[" << text << "]";
    }
}

// A file's bytes are UTF-8 only when every sequence is well formed; anything
// else (a lone continuation byte, a cut-off sequence, an overlong form, a
// surrogate, a value past U+10FFFF) is read as Windows-1252, byte for byte
// (the code page's unassigned bytes too), and the text can be written out
// again as UTF-8.
TEST(GloblsText, FileBytesAreUtf8OnlyWhenWellFormed)
{
    struct Case {
        const char* bytes;
        bool utf8;
    } cases[] = {
        {"VK3ABC caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x93\xbb", true},
        {"\x99s", false},
        {"caf\xc3", false},
        {"\xc0\xaf", false},
        {"\xe0\x80\xaf", false},
        {"\xed\xa0\x80", false},
        {"\xf4\x90\x80\x80", false},
        {"\xf4\x99\x99\x95", false},
        {"\x81\x8d\x8f\x90\x9d \x80", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bytes);
        const std::string bytes(c.bytes);
        EXPECT_EQ(IsUtf8(bytes.data(), bytes.size()), c.utf8);
        const wxString text = TextFromFileBytes(bytes);
        EXPECT_EQ(text, c.utf8 ? wxString::FromUTF8(c.bytes) : FromCp1252(bytes.data(), bytes.size()));
        EXPECT_FALSE(text.empty());
        EXPECT_NE(text.utf8_str().length(), 0u);
    }
    EXPECT_EQ(TextFromFileBytes("\x99s"), wxString(L"\u2122s"));
}
