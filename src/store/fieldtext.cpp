#include "store/fieldtext.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "store/vparse.h"

namespace {

// Characters of the bytes 0x80..0x9F; the unassigned ones are their own
// control characters so that they round-trip.
constexpr wchar_t kHigh[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,   // 80..87
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,   // 88..8F
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,   // 90..97
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,   // 98..9F
};

char EncodeOne(wxUniChar c)
{
    const wxUniChar::value_type v = c.GetValue();
    if (v < 0x80 || (v >= 0xA0 && v <= 0xFF))
        return char(v);
    for (int i = 0; i < 32; ++i)
        if (v == wxUniChar::value_type(kHigh[i]))
            return char(0x80 + i);
    return '?';
}

}  // namespace

namespace {

// The bytes decoded into a reused buffer; n characters.
const std::wstring& Decode(const char* bytes, std::size_t n)
{
    thread_local std::wstring wide;
    wide.resize(n);
    for (std::size_t i = 0; i < n; ++i) {
        const unsigned char b = static_cast<unsigned char>(bytes[i]);
        wide[i] = (b >= 0x80 && b < 0xA0) ? kHigh[b - 0x80] : wchar_t(b);
    }
    return wide;
}

}  // namespace

wxString FromCp1252(const char* bytes, std::size_t n)
{
    wxString text;
    FromCp1252Into(bytes, n, text);
    return text;
}

void FromCp1252Into(const char* bytes, std::size_t n, wxString& out)
{
    if (!bytes || n == 0) {
        out.clear();
        return;
    }
    out.assign(Decode(bytes, n).data(), n);
}

std::string ToCp1252(const wxString& text)
{
    std::string out;
    out.reserve(text.length());
    for (wxUniChar c : text)
        out += EncodeOne(c);
    return out;
}

namespace {

// The blanks wxString::Trim cuts: space, tab, CR, LF, VT, FF.
bool Blank(char c)
{
    return c == ' ' || (c >= '\t' && c <= '\r');
}

// The field's bytes in the record, up to a NUL if one was stored; false (the
// missing field reported) for a field that is not there.
bool FieldBytes(const Field4& f, const char*& p, std::size_t& n)
{
    if (!f.isValid()) {
        f.str();   // reports the missing field
        return false;
    }
    p = f.ptr();
    n = f.len();
    if (const void* nul = std::memchr(p, '\0', n))
        n = std::size_t(static_cast<const char*>(nul) - p);
    return true;
}

}  // namespace

wxString FieldText(const Field4& f)
{
    wxString text;
    FieldTextInto(f, text);
    return text;
}

void FieldTextInto(const Field4& f, wxString& out, bool trim)
{
    const char* p = nullptr;
    std::size_t n = 0;
    if (!FieldBytes(f, p, n)) {
        out.clear();
        return;
    }
    if (trim) {
        while (n > 0 && Blank(p[n - 1]))
            --n;
        while (n > 0 && Blank(*p)) {
            ++p;
            --n;
        }
    }
    if (n == 0)
        out.clear();
    else
        out.assign(Decode(p, n).data(), n);
}

bool FieldBlank(const Field4& f)
{
    const char* p = nullptr;
    std::size_t n = 0;
    if (!FieldBytes(f, p, n))
        return true;
    return std::all_of(p, p + n, Blank);
}

bool FieldEquals(const Field4& f, const std::string& bytes)
{
    const char* p = nullptr;
    std::size_t n = 0;
    if (!FieldBytes(f, p, n))
        return bytes.empty();
    return n == bytes.size() && std::memcmp(p, bytes.data(), n) == 0;
}

char FieldFirst(const Field4& f)
{
    const char* p = nullptr;
    std::size_t n = 0;
    return FieldBytes(f, p, n) && n > 0 ? *p : ' ';
}

long FieldValue(const Field4& f, bool skipBlanks)
{
    const char* p = nullptr;
    std::size_t n = 0;
    if (!FieldBytes(f, p, n))
        return 0;
    while (skipBlanks && n > 0 && Blank(*p)) {
        ++p;
        --n;
    }
    return vparse::Value(p, n);
}

wxString FieldTrim(const Field4& f)
{
    wxString s = FieldText(f);
    s.Trim(true);
    return s;
}

std::string ToTableBytes(const wxString& text)
{
    return ToCp1252(text);
}

std::vector<std::string> TableBytesOf(const wxString* texts, int n)
{
    std::vector<std::string> bytes;
    for (int i = 0; i < n; ++i)
        bytes.push_back(ToTableBytes(texts[i]));
    return bytes;
}

void PutTableBytes(char* out, const wxString& text, size_t n)
{
    size_t i = 0;
    for (wxString::const_iterator c = text.begin(); i < n && c != text.end(); ++c, ++i) {
        const wxUniChar ch = *c;
        out[i] = ch.GetValue() < 0x80 ? char(ch.GetValue()) : ToTableBytes(wxString(ch))[0];
    }
    std::memset(out + i, ' ', n - i);
}

void AssignText(Field4& f, const wxString& text)
{
    f.assign(ToTableBytes(text));
}

wxString KeptFieldText(const char* bytes, size_t n)
{
    if (const void* nul = std::memchr(bytes, '\0', n))
        n = size_t(static_cast<const char*>(nul) - bytes);
    return FromCp1252(bytes, n);
}

wxString KeptFieldTrimmed(const char* bytes, size_t n)
{
    if (const void* nul = std::memchr(bytes, '\0', n))
        n = size_t(static_cast<const char*>(nul) - bytes);
    // TrimRight cuts the trailing spaces, and then, where a control blank
    // ends the text, every trailing blank: the same as cutting every
    // trailing blank.
    while (n > 0 && Blank(bytes[n - 1]))
        --n;
    return FromCp1252(bytes, n);
}
