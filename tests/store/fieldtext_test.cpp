#include <string>

#include <gtest/gtest.h>
#include <wx/strconv.h>

#include "store/fieldtext.h"
#include "store/globls.h"
#include "store/logdb.h"
#include "store/reftable.h"
#include "store/vparse.h"
#include "logdb_testkit.h"

namespace {

std::string AllBytes()
{
    std::string bytes;
    for (int b = 1; b < 256; ++b)
        bytes += char(b);
    return bytes;
}

// Every byte a field can hold reads as one character and is written back as
// the same byte, the code page's five unassigned bytes included.
TEST(FieldText, EveryByteRoundTrips)
{
    const std::string bytes = AllBytes();
    const wxString text = FromCp1252(bytes.data(), bytes.size());
    ASSERT_EQ(text.length(), bytes.size());
    EXPECT_EQ(ToCp1252(text), bytes);
    EXPECT_EQ(FromCp1252("a\0b", 3).length(), 3u);
}

// On the bytes the code page assigns, the codec reads what the system's
// Windows-1252 converter reads, so text stored before reads the same.
TEST(FieldText, AgreesWithTheSystemConverterOnAssignedBytes)
{
    const wxCSConv cp1252(wxFONTENCODING_CP1252);
    for (int b = 1; b < 256; ++b) {
        if (b == 0x81 || b == 0x8D || b == 0x8F || b == 0x90 || b == 0x9D)
            continue;
        const char one[2] = {char(b), 0};
        const wxString expected(one, cp1252);
        ASSERT_EQ(expected.length(), 1u) << b;
        EXPECT_EQ(FromCp1252(one, 1), expected) << b;
        EXPECT_EQ(ToCp1252(expected), std::string(1, char(b))) << b;
    }
}

TEST(FieldText, CharactersOutsideThePageBecomeQuestionMarks)
{
    struct Case {
        const char* utf8;
        std::string bytes;
    } cases[] = {
        {"Zo\xC3\xAB \xE2\x82\xAC" "uro", "Zo\xEB \x80uro"},
        {"\xC5\x81\xC3\xB3\xC4\x91", "?\xF3?"},        // L with stroke, o acute, d with stroke
        {"\xD0\x98\xD0\xB2", "??"},                    // Cyrillic
        {"\xC2\x80", "?"},                             // U+0080: no byte of its own
        {"\xF0\x9F\x93\xBB", "?"},                     // outside the basic plane
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ToCp1252(wxString::FromUTF8(c.utf8)), c.bytes) << c.utf8;
}

class FieldTextTable : public logdbtest::LogDbTest {};

// Through a real field: the bytes 0x80..0x9F of a Name written by the field
// writer are on disk as they are, and the field reader gives them back.
TEST_F(FieldTextTable, LogFieldKeepsHighBytes)
{
    std::string high;
    for (int b = 0x80; b < 0xA0; ++b)
        high += char(b);
    OpenLogDB(folder(), "test");
    ASSERT_NE(LogTable, nullptr);
    ASSERT_EQ(d4appendStart(LogTable), r4success);
    d4blank(LogTable);
    AssignText(FldName, FromCp1252(high.data(), 30));
    reftable::AssignText(FldCountry, FromCp1252(high.data() + 2, 30));
    FldSeq.assignLong(7);
    ASSERT_EQ(d4append(LogTable), r4success);
    EXPECT_EQ(ToCp1252(FieldText(FldName)), high.substr(0, 30));
    EXPECT_EQ(ToCp1252(reftable::FieldTrim(FldCountry)), high.substr(2, 30));
    ASSERT_TRUE(CloseLogDB());
    const logdbtest::DbfImage img = logdbtest::ReadDbf(logPath());
    ASSERT_EQ(img.records.size(), 1u);
    EXPECT_EQ(img.records[0].substr(150, 30), high.substr(0, 30));
    EXPECT_EQ(img.records[0].substr(87, 30), high.substr(2, 30));
}

// The readings of a field's bytes that a whole-log pass makes (blank, equal
// to a text, first letter, value) and a kept field's trimmed text agree with
// the field's text read whole,
// over contents with NULs, control blanks, signs and high bytes.
TEST_F(FieldTextTable, ByteReadingsAgreeWithTheFieldsText)
{
    const std::string contents[] = {
        "",        "   ",      " \t\r\n\v\f", "\x01",      "  \x01",   "D",        " D",       "CW ",
        "12:34:56", " 8:00",   "08",             "+15",       "-7 ",      "- 7",      "  42  ",    "\t 9",
        "99999999999999999999", std::string("4\0" "2", 3), std::string("\0" "5", 2), "\xC9t\xE9",
        "\x81",    " 40 m ",   "40 m",           "12a3",     std::string(30, 'x'), "ab \t",  "ab\x01 ",
        "ab \x01",  "a\xA0 ",
    };
    const wxString texts[] = {"", "4", " 40 m ", "CW ", wxString(30, 'x'), wxString(29, 'x')};
    OpenLogDB(folder(), "test");
    ASSERT_NE(LogTable, nullptr);
    ASSERT_EQ(d4appendStart(LogTable), r4success);
    for (const std::string& bytes : contents) {
        FldName.assign(bytes);
        const wxString text = FieldText(FldName);
        wxString trimmed = text;
        trimmed.Trim(true).Trim(false);
        wxString leading = text;
        leading.Trim(false);
        EXPECT_EQ(FieldBlank(FldName), trimmed.empty()) << bytes;
        EXPECT_EQ(FieldFirst(FldName), text.empty() ? ' ' : ToCp1252(text.Left(1))[0]) << bytes;
        EXPECT_EQ(FieldValue(FldName), vparse::Value(text)) << bytes;
        EXPECT_EQ(FieldValue(FldName, true), vparse::Value(leading)) << bytes;
        for (const wxString& t : texts)
            EXPECT_EQ(FieldEquals(FldName, ToTableBytes(t)), text == t) << bytes << " / " << t;
        EXPECT_EQ(KeptFieldTrimmed(bytes.data(), bytes.size()), TrimRight(KeptFieldText(bytes.data(), bytes.size())))
            << bytes;
    }
    CloseLogDB();
}

}  // namespace
