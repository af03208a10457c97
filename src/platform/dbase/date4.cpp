// dBASE dates: "CCYYMMDD" texts and Julian day numbers (date4long("19700101")
// == 2440588), proleptic Gregorian calendar, years 1..9999.
#include <cctype>
#include <cstdlib>
#include <strings.h>
#include <cstdio>
#include <cstring>
#include <ctime>

#include "platform/dbase/dbase.h"
#include "platform/dbase/record_codec.h"

namespace {

const char* const kMonthNames[12] = {"January", "February", "March",     "April",   "May",      "June",
                                     "July",    "August",   "September", "October", "November", "December"};

bool leapYear(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

int daysInMonth(int y, int m)
{
    static const int days[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && leapYear(y) ? 29 : days[m - 1];
}

}  // namespace

namespace dbase {

long julianDay(int y, int m, int d)
{
    int a = (14 - m) / 12;
    long y2 = long(y) + 4800 - a;
    long m2 = m + 12 * a - 3;
    return d + (153 * m2 + 2) / 5 + 365 * y2 + y2 / 4 - y2 / 100 + y2 / 400 - 32045;
}

bool validDate(int y, int m, int d)
{
    return y >= 1 && y <= 9999 && m >= 1 && m <= 12 && d >= 1 && d <= daysInMonth(y, m);
}

void civilFromJulian(long jd, int* y, int* m, int* d)
{
    long a = jd + 32044;
    long b = (4 * a + 3) / 146097;
    long c = a - 146097 * b / 4;
    long dd = (4 * c + 3) / 1461;
    long e = c - 1461 * dd / 4;
    long mm = (5 * e + 2) / 153;
    *d = int(e - (153 * mm + 2) / 5 + 1);
    *m = int(mm + 3 - 12 * (mm / 10));
    *y = int(100 * b + dd - 4800 + mm / 10);
}

}  // namespace dbase

long date4long(const char* s)
{
    if (!s)
        return 0;
    char t[8];
    int n = 0;
    while (n < 8 && s[n] != '\0') {
        t[n] = s[n];
        ++n;
    }
    bool blank = true;
    for (int i = 0; i < n; ++i)
        blank = blank && t[i] == ' ';
    // Some writers store an empty date as zeros.
    if (blank || (n == 8 && std::memcmp(t, "00000000", 8) == 0))
        return 0;
    if (n != 8)
        return -1;
    int v[8];
    for (int i = 0; i < 8; ++i) {
        if (!std::isdigit(static_cast<unsigned char>(t[i])))
            return -1;
        v[i] = t[i] - '0';
    }
    int y = v[0] * 1000 + v[1] * 100 + v[2] * 10 + v[3];
    int m = v[4] * 10 + v[5];
    int d = v[6] * 10 + v[7];
    if (!dbase::validDate(y, m, d))
        return -1;
    return dbase::julianDay(y, m, d);
}

std::string date4fromLong(long jd)
{
    // Beyond 31 December 9999 there is no date (and the arithmetic would overflow).
    if (jd <= 0 || jd > dbase::julianDay(9999, 12, 31))
        return std::string(8, ' ');
    int y, m, d;
    dbase::civilFromJulian(jd, &y, &m, &d);
    if (!dbase::validDate(y, m, d))
        return std::string(8, ' ');
    char buf[48];
    std::snprintf(buf, sizeof buf, "%04d%02d%02d", y, m, d);
    return buf;
}

int date4dow(const char* s)
{
    long jd = date4long(s);
    if (jd <= 0)
        return 0;
    return int((jd + 1) % 7) + 1;
}

std::string date4today()
{
    std::time_t now = std::time(nullptr);
    std::tm tm{};
    localtime_r(&now, &tm);
    char buf[48];
    std::snprintf(buf, sizeof buf, "%04d%02d%02d", tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday);
    return buf;
}

std::string date4format(const char* s, const char* picture)
{
    if (!picture)
        return "";
    std::string pic(picture);
    long jd = date4long(s);
    if (jd == 0)
        return std::string(pic.size(), ' ');
    std::string t(8, ' ');
    for (int i = 0; i < 8 && s[i]; ++i)
        t[size_t(i)] = s[i];
    std::string out;
    for (size_t i = 0; i < pic.size();) {
        char c = pic[i];
        size_t k = 1;
        while (i + k < pic.size() && pic[i + k] == c)
            ++k;
        auto tail = [&](size_t from, size_t width) {   // last k characters of t[from, from+width)
            size_t take = k < width ? k : width;
            out.append(std::string(k - take, ' '));
            out.append(t, from + width - take, take);
        };
        switch (c) {
        case 'C':
            tail(0, 2);
            break;
        case 'Y':
            if (k >= 4)
                tail(0, 4);
            else
                tail(2, 2);
            break;
        case 'M':
            if (k >= 3) {
                int m = (t[4] - '0') * 10 + (t[5] - '0');
                std::string name = m >= 1 && m <= 12 ? kMonthNames[m - 1] : "";
                name.resize(k, ' ');
                out += name;
            } else {
                tail(4, 2);
            }
            break;
        case 'D':
            tail(6, 2);
            break;
        default:
            out.append(k, c);
        }
        i += k;
    }
    return out;
}

std::string date4init(const char* text, const char* picture)
{
    const std::string blank(8, ' ');
    if (!text || !picture)
        return blank;
    std::string pic(picture), txt(text);
    txt.resize(pic.size(), ' ');
    int cc = -1, yy = -1, yyyy = -1, mm = 1, dd = 1;
    for (size_t i = 0; i < pic.size();) {
        char c = pic[i];
        size_t k = 1;
        while (i + k < pic.size() && pic[i + k] == c)
            ++k;
        if (c == 'C' || c == 'Y' || c == 'M' || c == 'D') {
            std::string run = txt.substr(i, k);
            int value = -1;
            if (c == 'M' && k >= 3) {
                std::string word = run;
                while (!word.empty() && word.back() == ' ')
                    word.pop_back();
                for (int m = 0; m < 12 && !word.empty(); ++m) {
                    if (strncasecmp(kMonthNames[m], word.c_str(), word.size()) == 0) {
                        value = m + 1;
                        break;
                    }
                }
            } else {
                // Digits, with leading blanks allowed (" 1/ 2/2024").
                size_t p = 0;
                while (p < run.size() && run[p] == ' ')
                    ++p;
                if (p < run.size()) {
                    value = 0;
                    for (; p < run.size(); ++p) {
                        if (!std::isdigit(static_cast<unsigned char>(run[p])) || value > 99999999) {
                            value = -1;
                            break;
                        }
                        value = value * 10 + (run[p] - '0');
                    }
                }
            }
            if (value < 0)
                return blank;
            if (c == 'C')
                cc = value;
            else if (c == 'Y' && k >= 4)
                yyyy = value;
            else if (c == 'Y')
                yy = value;
            else if (c == 'M')
                mm = value;
            else
                dd = value;
        }
        i += k;
    }
    int year;
    if (yyyy >= 0) {
        year = yyyy;
    } else if (yy >= 0 && cc >= 0) {
        year = cc * 100 + yy;
    } else if (yy >= 0) {
        // Two-digit year without a century: the year of this century, or of
        // the last one when that would be more than 50 years ahead.
        std::string today = date4today();
        int now = std::atoi(today.substr(0, 4).c_str());
        year = (now / 100) * 100 + yy;
        if (year > now + 50)
            year -= 100;
    } else {
        return blank;
    }
    if (!dbase::validDate(year, mm, dd))
        return blank;
    char buf[48];
    std::snprintf(buf, sizeof buf, "%04d%02d%02d", year, mm, dd);
    return buf;
}
