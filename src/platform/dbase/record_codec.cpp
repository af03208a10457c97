#include "platform/dbase/record_codec.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace dbase {

void putText(char* dst, int len, const char* src, size_t srcLen)
{
    size_t n = srcLen < size_t(len) ? srcLen : size_t(len);
    if (n)
        std::memcpy(dst, src, n);
    std::memset(dst + n, ' ', size_t(len) - n);
}

void putRightAligned(char* dst, int len, const char* src, size_t srcLen)
{
    size_t b = 0, e = srcLen;
    while (b < e && src[b] == ' ')
        ++b;
    while (e > b && (src[e - 1] == ' ' || src[e - 1] == '\0'))
        --e;
    size_t n = e - b;
    if (n >= size_t(len)) {
        std::memcpy(dst, src + b, size_t(len));
        return;
    }
    std::memset(dst, ' ', size_t(len) - n);
    std::memcpy(dst + (size_t(len) - n), src + b, n);
}

void putNumber(char* dst, int len, int dec, double value)
{
    // A whole number without decimals (the common case: points, serials,
    // frequencies) is written digit by digit, as "%*.0f" would write it.
    if (dec == 0 && std::fabs(value) < 1e15 && value == std::trunc(value) &&
        !(value == 0 && std::signbit(value))) {
        const bool negative = value < 0;
        unsigned long long u = static_cast<unsigned long long>(negative ? -value : value);
        char digits[24];
        int n = 0;
        do {
            digits[n++] = char('0' + u % 10);
            u /= 10;
        } while (u != 0);
        const int width = n + (negative ? 1 : 0);
        if (width > len) {
            std::memset(dst, '*', size_t(len));
            return;
        }
        std::memset(dst, ' ', size_t(len - width));
        char* p = dst + (len - width);
        if (negative)
            *p++ = '-';
        while (n > 0)
            *p++ = digits[--n];
        return;
    }
    char buf[128];
    int n;
    if (!std::isfinite(value) || std::fabs(value) >= 1e20)
        n = len + 1;
    else
        n = std::snprintf(buf, sizeof buf, "%*.*f", len, dec, value);
    if (n < 0 || n > len) {
        std::memset(dst, '*', size_t(len));
        return;
    }
    std::memcpy(dst, buf, size_t(len));
}

bool parseNumber(const char* src, int len, double* value)
{
    *value = 0;
    int i = 0;
    while (i < len && (src[i] == ' ' || src[i] == '\0'))
        ++i;
    if (i == len)
        return false;
    char buf[64];
    int n = 0;
    for (; i < len && n < int(sizeof buf) - 1; ++i) {
        char c = src[i];
        if ((c >= '0' && c <= '9') || c == '.' || ((c == '-' || c == '+') && n == 0))
            buf[n++] = c;
        else
            break;
    }
    buf[n] = '\0';
    *value = std::strtod(buf, nullptr);
    return true;
}

std::string trimmed(const char* src, int len, bool trimLeft)
{
    int b = 0, e = len;
    while (e > 0 && (src[e - 1] == ' ' || src[e - 1] == '\0'))
        --e;
    if (trimLeft)
        while (b < e && src[b] == ' ')
            ++b;
    return std::string(src + b, size_t(e - b));
}

}  // namespace dbase
