// Maidenhead locators and latitude/longitude texts.
//
// A locator's positions: 1 longitude field (20 deg from 180 W), 2 latitude
// field (10 deg from 90 S), 3/4 square (2 x 1 deg), 5/6 subsquare (5 x 2.5
// minutes), 7/8 extended square (30 x 15 seconds). Letters are accepted in
// either case. Texts of any length are handled; nothing is cut to a buffer.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "store/globls.h"
#include "store/loctr_util.h"

namespace {

bool IsAsciiLetter(wxUniChar c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

bool IsDigit(wxUniChar c)
{
    return c >= '0' && c <= '9';
}

// A letter whose upper-case form is at most `last` (A..R for fields).
bool IsFieldLetter(wxUniChar c)
{
    return IsAsciiLetter(c) && wxToupper(c) <= 'R';
}

// A letter whose lower-case form is at most 'x' (subsquares).
bool IsSubsquareLetter(wxUniChar c)
{
    return IsAsciiLetter(c) && wxTolower(c) <= 'x';
}

int LetterValue(wxUniChar c)
{
    return int(wxToupper(c)) - 'A';
}

int DigitValue(wxUniChar c)
{
    return int(c.GetValue()) - '0';
}

}  // namespace

namespace loctr {

double ReadNumber(const wxString& text)
{
    // Reads like atof on a decimal text, but only decimal: no "nan", "inf" or
    // hexadecimal forms, which a typed co-ordinate must never turn into.
    std::string s = text.ToStdString(wxConvUTF8);
    size_t i = 0;
    while (i < s.size() && (s[i] == ' ' || s[i] == '\t'))
        ++i;
    size_t start = i;
    if (i < s.size() && (s[i] == '+' || s[i] == '-'))
        ++i;
    size_t digits = 0;
    while (i < s.size() && IsDigit(s[i])) {
        ++i;
        ++digits;
    }
    if (i < s.size() && s[i] == '.') {
        ++i;
        while (i < s.size() && IsDigit(s[i])) {
            ++i;
            ++digits;
        }
    }
    if (digits == 0)
        return 0.0;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        size_t j = i + 1;
        if (j < s.size() && (s[j] == '+' || s[j] == '-'))
            ++j;
        if (j < s.size() && IsDigit(s[j])) {
            while (j < s.size() && IsDigit(s[j]))
                ++j;
            i = j;
        }
    }
    double v = std::strtod(s.substr(start, i - start).c_str(), nullptr);
    return std::isfinite(v) ? v : 0.0;
}

std::vector<wxString> Tokens(const wxString& text, const wxString& delimiters)
{
    std::vector<wxString> tokens;
    wxString current;
    for (wxUniChar c : text) {
        if (delimiters.Find(c) != wxNOT_FOUND) {
            if (!current.empty())
                tokens.push_back(current);
            current.clear();
        } else {
            current += c;
        }
    }
    if (!current.empty())
        tokens.push_back(current);
    return tokens;
}

}  // namespace loctr

bool IsLoctr4(const wxString& text)
{
    return text.length() == 4 && IsFieldLetter(text[0]) && IsFieldLetter(text[1]) &&
           IsDigit(text[2]) && IsDigit(text[3]);
}

bool IsLoctr6(const wxString& text)
{
    size_t n = text.length();
    if (n != 6 && n != 8)
        return false;
    if (!IsFieldLetter(text[0]) || !IsFieldLetter(text[1]) || !IsDigit(text[2]) ||
        !IsDigit(text[3]) || !IsSubsquareLetter(text[4]) || !IsSubsquareLetter(text[5]))
        return false;
    return n == 6 || (IsDigit(text[6]) && IsDigit(text[7]));
}

wxString ExtractLoctr(const wxString& text, int kind)
{
    wxString trimmed(text);
    if (trimmed.Trim(true).empty())
        return wxString();
    std::vector<wxString> tokens = loctr::Tokens(text, " ,;:+");
    if (tokens.empty())
        return wxString();
    const wxString& token = tokens.front();
    bool ok;
    if (kind == 1)
        ok = IsLoctr4(token);
    else if (kind == 2)
        ok = IsLoctr6(token);
    else
        ok = IsLoctr4(token) || IsLoctr6(token);
    return ok ? token.Upper() : wxString();
}

void LoctrToLatLong(const wxString& text, double* latitude, double* longitude)
{
    double lat = 0.0, lon = 0.0;
    if (IsLoctr6(text)) {
        int l1 = LetterValue(text[0]), l2 = LetterValue(text[1]);
        int l3 = DigitValue(text[2]), l4 = DigitValue(text[3]);
        int l5 = LetterValue(text[4]), l6 = LetterValue(text[5]);
        lon = l1 * 20 + l3 * 2;
        lat = l2 * 10 + l4;
        if (text.length() == 6) {
            lon += (l5 + 0.5) * 0.08333333333333333;
            lat += (l6 + 0.5) * 0.041666666666666664;
        } else {
            int l7 = DigitValue(text[6]), l8 = DigitValue(text[7]);
            lon += l5 * 0.08333333333333333 + (l7 + 0.5) * 0.008333333333333333;
            lat += l6 * 0.041666666666666664 + (l8 + 0.5) * 0.004166666666666667;
        }
        lon -= 180.0;
        lat -= 90.0;
    }
    if (latitude)
        *latitude = lat;
    if (longitude)
        *longitude = lon;
}

// The character `base` + offset; offsets that a valid co-ordinate never gives
// (a value outside its range) still give a character, never a crash.
static wxUniChar Offset(char base, long offset)
{
    long c = long(base) + offset;
    if (c < 0x20 || c > 0x7e)
        c = '?';
    return wxUniChar(int(c));
}

static long Trunc(double v)
{
    if (!std::isfinite(v) || v > 1e9 || v < -1e9)
        return 0;
    return long(v);
}

// Degrees counted from the south pole or the date line, kept on the globe: a
// position at its far edge (90 N, 180 E) or beyond falls into the last field,
// square and subsquare, so the result is always a locator (RR99xx99 at most).
static double OnGlobe(double fromEdge, double span)
{
    if (!std::isfinite(fromEdge) || fromEdge < 0.0)
        return 0.0;
    return std::min(fromEdge, std::nextafter(span, 0.0));
}

wxString DmsToLoctr(const wxString& latitude, const wxString& longitude)
{
    wxString out;
    out.reserve(8);
    wxUniChar pos[8];

    double x = OnGlobe(DmsToDeg(longitude) + 180.0, 360.0);
    pos[0] = Offset('A', Trunc(x) / 20);
    x = std::fmod(x, 20.0);
    pos[2] = Offset('0', Trunc(x) / 2);
    double m = std::fmod(x, 2.0) * 60.0;
    pos[4] = Offset('a', Trunc(m) / 5);
    pos[6] = Offset('0', Trunc(std::fmod(m, 5.0) * 10.0) / 5);

    double y = OnGlobe(DmsToDeg(latitude) + 90.0, 180.0);
    pos[1] = Offset('A', Trunc(y) / 10);
    y = std::fmod(y, 10.0);
    pos[3] = Offset('0', Trunc(y));
    m = std::fmod(y, 1.0) * 60.0;
    pos[5] = Offset('a', Trunc(m * 0.4));
    pos[7] = Offset('0', Trunc(std::fmod(m, 2.5) * 10.0 * 0.4));

    for (wxUniChar c : pos)
        out += c;
    return out;
}

void DmsToLoctr(char* out, const wxString& latitude, const wxString& longitude)
{
    if (!out)
        return;
    wxString loc = DmsToLoctr(latitude, longitude);
    for (size_t i = 0; i < 8; ++i)
        out[i] = char(loc[i].GetValue());
    out[8] = '\0';
}

double DmsToDeg(const wxString& text)
{
    bool negative = text.Find('-') != wxNOT_FOUND || text.Find('S') != wxNOT_FOUND ||
                    text.Find('W') != wxNOT_FOUND;
    wxString rest = text;
    if (text.Find('-') != wxNOT_FOUND)
        rest = text.Mid(1);

    // Split at ":"; an empty field between two ":" counts as 0, a trailing
    // empty field is not a field.
    std::vector<wxString> fields;
    wxString current;
    for (wxUniChar c : rest) {
        if (c == ':') {
            fields.push_back(current);
            current.clear();
        } else {
            current += c;
        }
    }
    if (!current.empty())
        fields.push_back(current);

    double result = 0.0, scale = 1.0;
    for (const wxString& f : fields) {
        result += loctr::ReadNumber(f) / scale;
        scale *= 60.0;
    }
    return negative ? -result : result;
}

bool IsCoord(const wxString& text, const wxString& allowed)
{
    if (text.empty())
        return false;
    wxUniChar first = text[0];
    if (!IsDigit(first) && first != '-')
        return false;
    wxString s = first == '-' ? text.Mid(1) : text;
    if (s.empty())
        return false;
    // DmsToDeg negates the whole value for any "-" and drops the first
    // character: a second "-" (37:-30, 1-2, 1E-1) would be read as another
    // position than the one checked here.
    if (s.Find('-') != wxNOT_FOUND)
        return false;
    // A text without a digit ("-S", "-.") is no position, not 0 degrees.
    bool digit = false;
    for (wxUniChar ch : s)
        digit = digit || IsDigit(ch);
    if (!digit)
        return false;

    wxUniChar c = s.Last();
    if (!IsDigit(c) && c != '.' && allowed.Find(c) == wxNOT_FOUND)
        return false;
    if (!IsDigit(c))
        s.RemoveLast();

    std::vector<wxString> fields;
    wxString current;
    for (wxUniChar ch : s) {
        if (ch == ':') {
            fields.push_back(current);
            current.clear();
        } else {
            current += ch;
        }
    }
    fields.push_back(current);
    if (fields.size() > 3)
        return false;

    for (size_t i = 0; i + 1 < fields.size(); ++i)
        if (!IsIntStr(fields[i]))
            return false;
    if (!IsIntStr(fields.back()) && !IsNumStr(fields.back()))
        return false;

    const double limit = allowed.Find("EW") != wxNOT_FOUND ? 180.0 : 90.0;
    double whole = 0.0, scale = 1.0;
    for (size_t i = 0; i < fields.size(); ++i) {
        double v = loctr::ReadNumber(fields[i]);
        if (i > 0 && v >= 60.0)
            return false;
        whole += v / scale;
        scale *= 60.0;
    }
    // The whole value, not the degrees alone: 90:30 is no latitude.
    return whole <= limit;
}

bool IsLatLong(const wxString& text)
{
    int comma = text.Find(',');
    wxString lat = comma == wxNOT_FOUND ? text : text.Left(comma);
    wxString lon = comma == wxNOT_FOUND ? wxString() : text.Mid(comma + 1);
    lat.Trim(true);
    lon.Trim(true);

    if (lat.Find('(') != wxNOT_FOUND) {
        lat = lat.Mid(1);
        if (lon.Find(')') == wxNOT_FOUND)
            return false;
        lon.RemoveLast();
    } else if (lon.Find(')') != wxNOT_FOUND) {
        return false;
    }

    if (lat.Freq(':') > 2 || !IsCoord(lat, ":NS"))
        return false;
    if (lon.Freq(':') > 2 || !IsCoord(lon, ":EW"))
        return false;
    return true;
}
