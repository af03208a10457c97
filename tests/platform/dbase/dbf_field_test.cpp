// Field reading, assignment and the field-to-field conversion of the pack.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "platform/dbase/dbase.h"
#include "platform/dbase/record_codec.h"
#include "support/testutil.h"

using testutil::TempDir;

namespace {

struct Table {
    TempDir dir;
    CODE4 c4;
    DATA4* d = nullptr;
    Table()
    {
        static const FIELD4INFO f[] = {
            {"C1", 'C', 1, 0, 0},  {"C6", 'C', 6, 0, 0},  {"C12", 'C', 12, 0, 0}, {"N3", 'N', 3, 0, 0},
            {"N10", 'N', 10, 0, 0}, {"N8D2", 'N', 8, 2, 0}, {"D", 'D', 8, 0, 0},   {"L", 'L', 1, 0, 0},
            {"C8", 'C', 8, 0, 0},  {nullptr, 0, 0, 0, 0},
        };
        d = d4create(&c4, dir.file("fields").c_str(), f, nullptr);
        d4appendStart(d);
        d4blank(d);
        d4append(d);
    }
    FIELD4* f(const char* name) { return d4field(d, name); }
    std::string s(const char* name) { return f4str(f(name)); }
};

}  // namespace

TEST(DbfField, Assign)
{
    struct Case {
        const char* field;
        const char* text;
        const char* stored;
    };
    const Case cases[] = {
        {"C6", "ab", "ab    "},          {"C6", "abcdefgh", "abcdef"},   {"C6", "", "      "},
        {"C6", "  x", "  x   "},         {"C1", "YES", "Y"},             {"N10", "14025", "     14025"},
        {"N10", " ", "          "},      {"N10", "  7  ", "         7"}, {"N3", "12345", "123"},
        {"N8D2", "3.5", "     3.5"},     {"D", "20240229", "20240229"},  {"D", "2024", "2024    "},
        {"C12", "Ren\xe9", "Ren\xe9        "},
    };
    Table t;
    for (const Case& c : cases) {
        f4assign(t.f(c.field), c.text);
        EXPECT_EQ(t.s(c.field), c.stored) << c.field << " <- \"" << c.text << "\"";
    }
    f4assignN(t.f("C6"), "xyzzy-long", 3);
    EXPECT_EQ(t.s("C6"), "xyz   ");
    f4assign(t.f("C6"), nullptr);
    EXPECT_EQ(t.s("C6"), "      ");
    f4assignChar(t.f("C6"), 'Q');
    EXPECT_EQ(t.s("C6"), "Q     ");
    EXPECT_EQ(f4char(t.f("C6")), 'Q');
    f4blank(t.f("C12"));
    EXPECT_EQ(t.s("C12"), std::string(12, ' '));
    // the Field4 wrapper of the log store
    Field4 call(t.f("C12"));
    call.assign(std::string("VK3ABC"));
    EXPECT_STREQ(call.str(), "VK3ABC      ");
    EXPECT_EQ(call.len(), 12u);
}

TEST(DbfField, Numbers)
{
    struct Case {
        const char* field;
        long value;
        const char* stored;
    };
    const Case cases[] = {
        {"N10", 14025, "     14025"}, {"N10", 0, "         0"},  {"N10", -3, "        -3"},
        {"N10", 1700000000, "1700000000"}, {"N3", 999, "999"},  {"N3", 1000, "***"},
        {"N3", -99, "-99"},           {"N8D2", 12, "   12.00"}, {"C6", 42, "    42"},
        {"D", 2440588, "19700101"},   {"L", 1, "T"},
    };
    Table t;
    for (const Case& c : cases) {
        f4assignLong(t.f(c.field), c.value);
        EXPECT_EQ(t.s(c.field), c.stored) << c.field << " <- " << c.value;
    }
    f4assignDouble(t.f("N8D2"), 3.14159);
    EXPECT_EQ(t.s("N8D2"), "    3.14");
    EXPECT_DOUBLE_EQ(f4double(t.f("N8D2")), 3.14);
    f4assignDouble(t.f("N8D2"), -2.005e6);
    EXPECT_EQ(t.s("N8D2"), "********");
    f4assignInt(t.f("N3"), 7);
    EXPECT_EQ(f4int(t.f("N3")), 7);

    struct Read {
        const char* field;
        const char* stored;
        long value;
    };
    const Read reads[] = {
        {"N10", "     14025", 14025}, {"N10", "          ", 0}, {"N10", "14025     ", 14025},
        {"N10", "   -12    ", -12},   {"N10", "  12abc   ", 12}, {"N8D2", "   -2.75", -2},
        {"C6", "    14", 14},         {"C6", "abc   ", 0},     {"D", "19700102", 2440589},
        {"D", "        ", 0},         {"N10", "        +5", 5}, {"N10", "   -      ", 0},
        {"N10", "   12-3   ", 12},    {"N10", "  -0.5    ", 0},  {"C6", "  1.99", 1},
        {"C12", " -1234567890", -1234567890L},
    };
    for (const Read& r : reads) {
        f4assignN(t.f(r.field), r.stored, unsigned(std::string(r.stored).size()));
        std::memcpy(f4ptr(t.f(r.field)), r.stored, std::string(r.stored).size());
        EXPECT_EQ(f4long(t.f(r.field)), r.value) << r.field << " \"" << r.stored << "\"";
    }
}

TEST(DbfField, AssignFieldConverts)
{
    struct Case {
        const char* from;
        const char* fromStored;
        const char* to;
        const char* toStored;
    };
    const Case cases[] = {
        {"C12", "VK3ABC      ", "C6", "VK3ABC"},
        {"C12", "VK3ABC/P    ", "C6", "VK3ABC"},
        {"C6", "VK3   ", "C12", "VK3         "},
        {"N10", "     14025", "N3", "***"},
        {"N10", "       140", "N3", "140"},
        {"N3", "  7", "N10", "         7"},
        {"N3", "   ", "N10", "          "},
        {"N10", "        42", "N8D2", "   42.00"},
        {"N8D2", "    3.75", "N3", "  4"},
        {"N10", "     14025", "C6", "14025 "},
        {"N10", "     14025", "C12", "14025       "},
        {"C6", "  123 ", "N10", "       123"},
        {"C6", "abc   ", "N10", "          "},
        {"C6", "      ", "N10", "          "},
        {"D", "20240229", "C12", "20240229    "},
        {"C12", "20240229    ", "D", "20240229"},
        {"C12", "not a date  ", "D", "        "},
        {"C8", "20240229", "D", "20240229"},
        {"D", "19700101", "N10", "   2440588"},
        {"N10", "   2440588", "D", "19700101"},
        {"D", "        ", "N10", "          "},
        {"L", "T", "C1", "T"},
        {"C1", "F", "L", "F"},
    };
    Table t;
    for (const Case& c : cases) {
        std::memcpy(f4ptr(t.f(c.from)), c.fromStored, std::string(c.fromStored).size());
        f4assignField(t.f(c.to), t.f(c.from));
        EXPECT_EQ(t.s(c.to), c.toStored) << c.from << " \"" << c.fromStored << "\" -> " << c.to;
    }
}

TEST(DbfField, AssignmentsMarkTheRecordChanged)
{
    Table t;
    d4top(t.d);
    EXPECT_EQ(d4changed(t.d, -1), 0);
    f4assign(t.f("C6"), "x");
    EXPECT_EQ(d4changed(t.d, -1), 1);
    d4top(t.d);   // written
    EXPECT_EQ(d4changed(t.d, -1), 0);
    EXPECT_EQ(t.s("C6"), "x     ");
    // each field keeps its own f4str buffer
    const char* a = f4str(t.f("C6"));
    const char* b = f4str(t.f("C12"));
    EXPECT_STREQ(a, "x     ");
    EXPECT_STREQ(b, "            ");
    EXPECT_EQ(f4number(t.f("C6")), 2);
    EXPECT_EQ(f4data(t.f("C6")), t.d);
    EXPECT_STREQ(f4name(t.f("n8d2")), "N8D2");
}

// Fault guarded against: a 20-digit number read back as the most negative
// whole number (the conversion of a value past the range of long), and a huge
// value assigned to a date field or a day number past the year 9999 ran the
// calendar arithmetic into overflow.
TEST(DbfField, OutOfRangeValuesNeverWrapOrOverflow)
{
    TempDir dir;
    CODE4 c4;
    static const FIELD4INFO f[] = {{"N20", 'N', 20, 0, 0}, {"D", 'D', 8, 0, 0}, {nullptr, 0, 0, 0, 0}};
    DATA4* d = d4create(&c4, dir.file("wide").c_str(), f, nullptr);
    ASSERT_NE(d, nullptr);
    d4appendStart(d);
    d4blank(d);
    FIELD4* n = d4field(d, "N20");
    f4assign(n, "99999999999999999999");
    EXPECT_GT(f4long(n), 0);
    f4assign(n, "-99999999999999999999");
    EXPECT_LT(f4long(n), 0);
    f4assign(n, "123456789012");
    EXPECT_EQ(f4long(n), 123456789012L);
    FIELD4* date = d4field(d, "D");
    for (double v : {1e300, -1e300, 9.3e18, 5373485.0}) {
        f4assignDouble(date, v);
        EXPECT_EQ(std::string(f4str(date)), "        ") << v;
    }
    f4assignDouble(date, 2440588.0);
    EXPECT_EQ(std::string(f4str(date)), "19700101");
    f4assign(n, "99999999999999999999");
    f4assignField(date, n);
    EXPECT_EQ(std::string(f4str(date)), "        ");
    d4close(d);
}

// Whole numbers are written digit by digit; every value must come out as the
// "%*.*f" text dBASE writers produce, stars when it does not fit.
TEST(DbfField, NumbersAreWrittenAsPrintfWritesThem)
{
    const double values[] = {0,      1,       -1,      7,      42,    999,   1000,   -999,
                             99999,  -99999,  999999,  -100000, 1e6,  123456789, -0.0, 0.5,
                             2.5,    -2.5,    3.14159, 1e14,   -1e14, 1e15,  1e20,   14070.5};
    for (int len : {1, 3, 6, 10, 20})
        for (int dec : {0, 2}) {
            if (dec >= len)
                continue;
            for (double v : values) {
                std::string got(size_t(len), '#');
                dbase::putNumber(&got[0], len, dec, v);
                char buf[128];
                const int n = std::snprintf(buf, sizeof buf, "%*.*f", len, dec, v);
                const std::string want =
                    (std::fabs(v) >= 1e20 || n > len) ? std::string(size_t(len), '*') : std::string(buf, size_t(n));
                EXPECT_EQ(got, want) << v << " in " << len << "." << dec;
            }
        }
}
