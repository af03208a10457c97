// Band, call-area and text helpers over the global tables.
#include <cerrno>
#include <cstring>
#include <vector>

#include <wx/log.h>
#include <wx/strconv.h>

#include "store/globls.h"
#include "store/fieldtext.h"

int ModeCodeIndex(const wxString& code)
{
    for (int i = 0; i < ModeCodes16Count; ++i)
        if (ModeCodes16[i] == code)
            return i;
    return ModeCodes16Count;
}

int BandIndex(const wxString& band)
{
    for (int i = 0; i < BandNames24Count; ++i)
        if (BandNames24[i] == band)
            return i;
    return BandNames24Count - 1;
}

int HFVHFBandRow(const wxString& band)
{
    static const std::vector<wxString> rows = [] {
        std::vector<wxString> v;
        for (wxString row : HFVHFBands21) {
            row.Replace(" ", "");
            v.push_back(row);
        }
        return v;
    }();
    // The label compared with its blanks skipped, in place: whole-log
    // passes ask for every contact.
    for (size_t i = 0; i < rows.size(); ++i) {
        const wxString& row = rows[i];
        size_t k = 0;
        bool same = true;
        for (wxUniChar c : band) {
            if (c == ' ')
                continue;
            if (k == row.length() || row[k] != c) {
                same = false;
                break;
            }
            ++k;
        }
        if (same && k == row.length())
            return int(i);
    }
    return -1;
}

namespace {

struct BandRange {
    long from, to;
    int band;   // index in BandNames24
};
// clang-format off
const BandRange BandRanges[] = {
    {1800, 1875, 0}, {3500, 3700, 1}, {3776, 3800, 1}, {7000, 7300, 2}, {10100, 10150, 3},
    {14000, 14350, 4}, {18068, 18168, 5}, {21000, 21450, 6}, {24890, 24990, 7}, {28000, 29700, 8},
    {50000, 54000, 9}, {144000, 148000, 10}, {420000, 450000, 11}, {1240000, 1300000, 12},
    {2300000, 2302000, 13}, {2400000, 2450000, 13}, {3300000, 3425000, 14}, {3492500, 3542500, 14},
    {3575000, 3600000, 14}, {5650000, 5850000, 15}, {10000000, 10500000, 16},
    {24000000, 24250000, 17}, {47000000, 47200000, 18}, {76000000, 81000000, 19},
    {122250000, 123000000, 20}, {134000000, 141000000, 21}, {241000000, 250000000, 22},
};
// clang-format on

}  // namespace

wxString BandOfFrequency(long kHz)
{
    for (const BandRange& r : BandRanges)
        if (kHz >= r.from && kHz <= r.to)
            return BandNames24[r.band];
    return wxString();
}

wxString BandToMHz(const wxString& band)
{
    return BandMHz24[BandIndex(band)];
}

wxString NormVKZL(const wxString& s)
{
    if (s.StartsWith("P2"))
        return s;
    wxString rest = s.length() > 2 ? s.Mid(2) : wxString();
    if (s.StartsWith("Z"))
        return "ZL" + rest;
    return "VK" + rest;
}

wxString GetCallArea(const wxString& call)
{
    wxString after;
    int slash = call.Find('/');
    if (slash != wxNOT_FOUND) {
        after = call.Mid(slash + 1);
        after.Trim(true);
    }
    if (after.length() == 3 && VKZLP2Prefixes.Find(after.Left(2)) != wxNOT_FOUND &&
        after[2] >= '0' && after[2] <= '9')
        return NormVKZL(after).Left(3);
    return NormVKZL(call).Left(3);
}

wxString GetShireName(const wxString& code)
{
    if (code.length() != 2 || (code[0] >= '0' && code[0] <= '9'))
        return wxString();
    // Rows only: the heading begins with two blanks, and a blank code read from
    // a log field must not come back as the heading's text.
    for (int i = 1; i < ShireListCount; ++i) {
        if (ShireList[i].Left(2) == code) {
            wxString name = ShireList[i].Mid(2);
            return name.Trim(false).Trim(true);
        }
    }
    return "(Unknown)";
}

// The number at the start of a branch row's first two characters, read as
// atoi would ("1 " reads 1); -1 when the row does not start with a digit.
static int BranchRowNumber(const wxString& row)
{
    int n = -1;
    for (size_t i = 0; i < 2 && i < row.length(); ++i) {
        wxUniChar c = row[i];
        if (c < '0' || c > '9')
            break;
        n = (n < 0 ? 0 : n * 10) + int(c.GetValue() - '0');
    }
    return n;
}

wxString GetBranchName(int number)
{
    if (number == 0)
        return wxString();
    for (int i = 1; i < BranchListCount; ++i) {
        if (BranchRowNumber(BranchList[i]) == number) {
            wxString name = BranchList[i].Mid(2);
            return name.Trim(false).Trim(true);
        }
    }
    return "(Unknown)";
}

char* StrNCopy(char* destination, const char* source, int n)
{
    if (!destination || n < 0)
        return destination;
    int i = 0;
    if (source)
        for (; i < n && source[i]; ++i)
            destination[i] = source[i];
    for (; i < n; ++i)
        destination[i] = '\0';
    destination[n] = '\0';
    return destination;
}

bool IsAlphaStr(const wxString& text)
{
    for (wxUniChar c : text)
        if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')))
            return false;
    return true;
}

bool IsIntStr(const wxString& text)
{
    if (text == "-")
        return false;
    size_t i = text.StartsWith("-") ? 1 : 0;
    for (; i < text.length(); ++i)
        if (text[i] < '0' || text[i] > '9')
            return false;
    return true;
}

bool IsNumStr(const wxString& text)
{
    for (wxUniChar c : text)
        if (!((c >= '0' && c <= '9') || c == '-' || c == '.' || c == 'e' || c == 'E'))
            return false;
    return true;
}

wxString SysErrorText(unsigned long code)
{
    if (code > 0x7fffffffUL)
        return wxString();
    char buf[256];
    // GNU strerror_r may return a static text instead of filling buf.
    const char* text = strerror_r(int(code), buf, sizeof buf);
    if (!text || std::strncmp(text, "Unknown error", 13) == 0)
        return wxString();
    wxString s = wxString::FromUTF8(text);
    while (s.EndsWith("\n") || s.EndsWith("\r"))
        s.RemoveLast();
    return s;
}

void ReportSysError(const char* label, const char* message, unsigned long code)
{
    wxString text = SysErrorText(code);
    if (text.empty())
        return;
    wxLogDebug("%s: %s: %s", label ? label : "", message ? message : "", text);
}

bool IsUtf8(const char* s, size_t n)
{
    size_t i = 0;
    while (i < n) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        size_t more = 0;
        unsigned long cp = 0;
        if (c < 0x80) {
            ++i;
            continue;
        } else if (c >= 0xC2 && c <= 0xDF) {
            more = 1;
            cp = c & 0x1F;
        } else if (c >= 0xE0 && c <= 0xEF) {
            more = 2;
            cp = c & 0x0F;
        } else if (c >= 0xF0 && c <= 0xF4) {
            more = 3;
            cp = c & 0x07;
        } else {
            return false;
        }
        if (i + more >= n)
            return false;
        for (size_t k = 1; k <= more; ++k) {
            const unsigned char d = static_cast<unsigned char>(s[i + k]);
            if ((d & 0xC0) != 0x80)
                return false;
            cp = (cp << 6) | (d & 0x3F);
        }
        // Overlong forms, surrogates and values past U+10FFFF are not UTF-8.
        if ((more == 2 && cp < 0x800) || (more == 3 && cp < 0x10000) || cp > 0x10FFFF ||
            (cp >= 0xD800 && cp <= 0xDFFF))
            return false;
        i += more + 1;
    }
    return true;
}

wxString TextFromFileBytes(const std::string& bytes)
{
    if (bytes.empty())
        return wxString();
    if (IsUtf8(bytes.data(), bytes.size()))
        return wxString::FromUTF8Unchecked(bytes.data(), bytes.size());
    // Every byte decodes, the five the code page leaves unassigned too.
    return FromCp1252(bytes.data(), bytes.size());
}

wxString TrimRight(const wxString& text)
{
    // Blanks are cut here without asking the locale for each; any other
    // character below '!' is left to wxString::Trim, which decides as ever.
    // A whole-log pass trims several fields of every contact.
    const wxStringCharType* p = text.wx_str();
    size_t n = text.length();
    while (n > 0 && p[n - 1] == ' ')
        --n;
    if (n == text.length() && (n == 0 || p[n - 1] > ' '))
        return text;
    wxString t(p, n);
    if (n > 0 && p[n - 1] < ' ')
        t.Trim(true);
    return t;
}
