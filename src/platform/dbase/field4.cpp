// FIELD4: reading and assigning one field of the current record buffer.
// Assignments mark the record changed; it is written when the table moves.
#include <algorithm>
#include <cctype>
#include <climits>
#include <cmath>
#include <cstring>

#include "platform/dbase/record_codec.h"
#include "platform/dbase/table.h"

using namespace dbase;

namespace {

char* bytes(FIELD4* f) { return f->data->record.data() + f->offset; }
void touched(FIELD4* f) { f->data->changed = true; }
bool numeric(const FIELD4* f) { return f->type == 'N' || f->type == 'F'; }

// A day number from a value; 0 (no date) for one far outside every date.
long dayOf(double value) { return std::fabs(value) < 1e9 ? long(value) : 0; }

#define NEED_FIELD(f, fn, ret)           \
    do {                                 \
        if (!(f)) {                      \
            reportNull(fn, "field");     \
            return ret;                  \
        }                                \
    } while (0)

// Text into a field by its type: numbers right-aligned, the rest left-aligned.
void assignText(FIELD4* f, const char* text, size_t n)
{
    if (numeric(f))
        putRightAligned(bytes(f), f->len, text, n);
    else
        putText(bytes(f), f->len, text, n);
    touched(f);
}

void assignNumber(FIELD4* f, double value, int dec)
{
    char* p = bytes(f);
    if (f->type == 'D') {
        std::string s = date4fromLong(dayOf(value));
        std::memcpy(p, s.data(), 8);
    } else if (f->type == 'L') {
        p[0] = value != 0 ? 'T' : 'F';
    } else {
        putNumber(p, f->len, dec, value);
    }
    touched(f);
}

}  // namespace

char* f4ptr(FIELD4* f)
{
    NEED_FIELD(f, "f4ptr", scratchBuffer());
    return bytes(f);
}

const char* f4str(FIELD4* f)
{
    NEED_FIELD(f, "f4str", "");
    f->strBuf.assign(bytes(f), size_t(f->len));
    return f->strBuf.c_str();
}

char f4char(FIELD4* f)
{
    NEED_FIELD(f, "f4char", ' ');
    return bytes(f)[0];
}

double f4double(FIELD4* f)
{
    NEED_FIELD(f, "f4double", 0.0);
    if (f->type == 'D')
        return double(std::max(0L, date4long(std::string(bytes(f), 8).c_str())));
    if (f->type == 'L') {
        char c = bytes(f)[0];
        return (c == 'T' || c == 't' || c == 'Y' || c == 'y') ? 1.0 : 0.0;
    }
    double v;
    parseNumber(bytes(f), f->len, &v);
    return v;
}

namespace {

// The value of a field that holds a whole number of up to 18 digits (after
// leading blanks, with a sign), read without the floating-point parse every
// walk of the log would otherwise make of each record's numbers; false for
// anything else (a fraction, more digits), which f4double reads. It reads as
// parseNumber does: the digits up to the first other character.
bool wholeNumber(const char* src, int len, long* value)
{
    int i = 0;
    while (i < len && (src[i] == ' ' || src[i] == '\0'))
        ++i;
    bool negative = false;
    if (i < len && (src[i] == '-' || src[i] == '+'))
        negative = src[i++] == '-';
    long v = 0;
    int digits = 0;
    for (; i < len && src[i] >= '0' && src[i] <= '9'; ++i, ++digits) {
        if (digits == 18)
            return false;
        v = v * 10 + (src[i] - '0');
    }
    if (i < len && src[i] == '.')
        return false;
    *value = negative ? -v : v;
    return true;
}

}  // namespace

long f4long(FIELD4* f)
{
    NEED_FIELD(f, "f4long", 0);
    long whole = 0;
    if (f->type != 'D' && f->type != 'L' && wholeNumber(bytes(f), f->len, &whole))
        return whole;
    double v = f4double(f);
    // A 20-digit field may hold more than a long: the nearest long, not a wrap.
    if (v >= 9.2233720368547758e18)
        return LONG_MAX;
    if (v <= -9.2233720368547758e18)
        return LONG_MIN;
    return long(v < 0 ? std::ceil(v) : std::floor(v));
}

int f4int(FIELD4* f)
{
    NEED_FIELD(f, "f4int", 0);
    return int(f4long(f));
}

unsigned f4len(FIELD4* f)
{
    NEED_FIELD(f, "f4len", 0);
    return unsigned(f->len);
}

int f4type(FIELD4* f)
{
    NEED_FIELD(f, "f4type", 0);
    return f->type;
}

int f4decimals(FIELD4* f)
{
    NEED_FIELD(f, "f4decimals", 0);
    return f->dec;
}

const char* f4name(FIELD4* f)
{
    NEED_FIELD(f, "f4name", "");
    return f->name.c_str();
}

int f4number(FIELD4* f)
{
    NEED_FIELD(f, "f4number", e4parm);
    return f->number;
}

DATA4* f4data(FIELD4* f)
{
    NEED_FIELD(f, "f4data", nullptr);
    return f->data;
}

void f4blank(FIELD4* f)
{
    NEED_FIELD(f, "f4blank", );
    std::memset(bytes(f), ' ', size_t(f->len));
    touched(f);
}

void f4assign(FIELD4* f, const char* text)
{
    NEED_FIELD(f, "f4assign", );
    if (!text)
        text = "";
    assignText(f, text, std::strlen(text));
}

void f4assignN(FIELD4* f, const char* text, unsigned len)
{
    NEED_FIELD(f, "f4assignN", );
    assignText(f, text ? text : "", text ? len : 0);
}

void f4assignChar(FIELD4* f, int ch)
{
    NEED_FIELD(f, "f4assignChar", );
    std::memset(bytes(f), ' ', size_t(f->len));
    bytes(f)[0] = char(ch);
    touched(f);
}

void f4assignLong(FIELD4* f, long value)
{
    NEED_FIELD(f, "f4assignLong", );
    assignNumber(f, double(value), numeric(f) ? f->dec : 0);
}

void f4assignInt(FIELD4* f, int value)
{
    NEED_FIELD(f, "f4assignInt", );
    f4assignLong(f, value);
}

void f4assignDouble(FIELD4* f, double value)
{
    NEED_FIELD(f, "f4assignDouble", );
    assignNumber(f, value, numeric(f) ? f->dec : 0);
}

// Conversions: C<->C cut/pad; N->N reformatted to the target's width and
// decimals (blank stays blank); C->N the number the text holds (blank when
// none); N->C the number's text, left-aligned; D->D copied; C->D a valid
// "CCYYMMDD" text (else blank); D->C the eight characters; N->D and D->N
// through the Julian day number; L from the first character.
void f4assignField(FIELD4* to, FIELD4* from)
{
    NEED_FIELD(to, "f4assignField", );
    NEED_FIELD(from, "f4assignField", );
    const char* src = bytes(from);
    char* dst = bytes(to);
    if (to == from)
        return;
    if (to->type == from->type && to->len == from->len && to->dec == from->dec) {
        std::memmove(dst, src, size_t(to->len));
        touched(to);
        return;
    }
    const bool fromNum = numeric(from);
    switch (to->type) {
    case 'N':
    case 'F': {
        double v;
        bool has;
        if (from->type == 'D') {
            long jd = date4long(std::string(src, 8).c_str());
            has = jd > 0;
            v = double(jd);
        } else {
            has = parseNumber(src, from->len, &v);
            // A text that is not a number gives a blank field.
            if (has && !fromNum) {
                std::string t = trimmed(src, from->len, true);
                has = !t.empty() && (std::isdigit(static_cast<unsigned char>(t[0])) ||
                                     ((t[0] == '-' || t[0] == '+' || t[0] == '.') && t.size() > 1));
            }
        }
        if (has)
            putNumber(dst, to->len, to->dec, v);
        else
            std::memset(dst, ' ', size_t(to->len));
        break;
    }
    case 'D': {
        if (from->type == 'D' || from->type == 'C') {
            std::string t = trimmed(src, from->len, true);
            if (t.size() == 8 && date4long(t.c_str()) > 0)
                std::memcpy(dst, t.data(), 8);
            else
                std::memset(dst, ' ', 8);
        } else if (fromNum) {
            double v;
            std::string s = parseNumber(src, from->len, &v) ? date4fromLong(dayOf(v)) : std::string(8, ' ');
            std::memcpy(dst, s.data(), 8);
        } else {
            std::memset(dst, ' ', 8);
        }
        break;
    }
    case 'L':
        dst[0] = src[0];
        break;
    default: {   // 'C' (and anything else read as text)
        std::string t = fromNum ? trimmed(src, from->len, true) : std::string(src, size_t(from->len));
        putText(dst, to->len, t.data(), t.size());
        break;
    }
    }
    touched(to);
}
