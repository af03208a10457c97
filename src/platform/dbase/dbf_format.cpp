// The .DBF header and descriptor codec (see dbf_format.h for the layout).
#include "platform/dbase/dbf_format.h"

#include <cctype>
#include <cstring>
#include <ctime>

namespace dbase {

// Translates between the raw bytes of a .DBF header and a DbfHeader, and tests single record
// images against that header. Reading goes through parseHeaderLayout, which fills a local header
// and hands it over only once the checks pass; parseHeader adds the record-count check on top. For
// a new table, layoutFields settles offsets and lengths first, and buildHeader then relies on them
// to write the bytes. Both directions share widthOk and nameCharOk, and multi-byte numbers go
// through the little-endian helpers, so the host's byte order does not matter.
uint16_t getU16(const uint8_t* p) { return uint16_t(p[0] | (p[1] << 8)); }
uint32_t getU32(const uint8_t* p)
{
    // Each byte is widened before its shift; a plain int shifted by 24 would overflow for a top
    // byte of 0x80 or more.
    return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24);
}
void putU16(uint8_t* p, uint16_t v)
{
    p[0] = uint8_t(v);
    p[1] = uint8_t(v >> 8);
}
void putU32(uint8_t* p, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        p[i] = uint8_t(v >> (8 * i));
}

namespace {

// Takes unsigned char because std::isalnum is undefined for negative values, which a plain char
// above 0x7F could give.
bool nameCharOk(unsigned char c) { return std::isalnum(c) || c == '_'; }

// Width rules per type; dec is checked for numbers only.
bool widthOk(char type, int len, int dec, std::string* why, const std::string& name)
{
    auto fail = [&](const char* what) {
        *why = "field " + name + ": " + what;
        return false;
    };
    switch (type) {
    case 'C':
        if (len < 1 || len > 254)
            return fail("character width not within 1..254");
        return true;
    case 'D':
        if (len != 8)
            return fail("date width is not 8");
        return true;
    case 'L':
        if (len != 1)
            return fail("logical width is not 1");
        return true;
    case 'N':
    case 'F':
        if (len < 1 || len > 20)
            return fail("numeric width not within 1..20");
        // A fraction needs room for the point and one digit before it: width 5 allows at most 3
        // decimals, as in "9.999". With no decimals even width 1 passes.
        if (dec < 0 || (dec > 0 && dec > len - 2))
            return fail("decimals do not fit the width");
        return true;
    case 'M':
        if (len != 10)
            return fail("memo width is not 10");
        return true;
    default:
        return fail("unsupported field type");
    }
}

}  // namespace

int announcedHeaderLen(const uint8_t* data, size_t size)
{
    if (size < size_t(kHeaderSize))
        return 0;
    return getU16(data + kHdrHeaderLen);
}

bool parseHeader(const uint8_t* data, size_t size, int64_t fileSize, DbfHeader* out,
                 std::string* why)
{
    DbfHeader h;
    if (!parseHeaderLayout(data, size, fileSize, &h, why))
        return false;
    // Worked out in 64 bits, since a 32-bit count times a 16-bit length overflows an int. A
    // 65-byte header with 10 records of 16 bytes needs 225 bytes. A larger file passes, which
    // leaves room for the end mark.
    int64_t need = int64_t(h.headerLen) + int64_t(h.recCount) * h.recLen;
    if (need > fileSize) {
        *why = "record count " + std::to_string(h.recCount) + " exceeds the file's contents";
        return false;
    }
    *out = std::move(h);
    return true;
}

// Reads the record at the offsets in h without bounds checks, so rec must hold recLen bytes and h
// must come from a successful parse or layout.
bool recordIsWhole(const DbfHeader& h, const uint8_t* rec)
{
    if (rec[0] != uint8_t(kLiveFlag) && rec[0] != uint8_t(kDeletedFlag))
        return false;
    for (const FieldDesc& f : h.fields) {
        const uint8_t* p = rec + f.offset;
        bool blank = true;
        for (int i = 0; i < f.len; ++i)
            blank = blank && p[i] == ' ';
        switch (f.type) {
        case 'C':
            for (int i = 0; i < f.len; ++i)
                if (p[i] == 0)
                    return false;
            break;
        // Digits only, not a calendar check: "20241399" passes. A partly blank date fails.
        case 'D':
            if (!blank)
                for (int i = 0; i < 8; ++i)
                    if (!std::isdigit(p[i]))
                        return false;
            break;
        case 'N':
        case 'F':
            for (int i = 0; i < f.len; ++i)
                if (!std::isdigit(p[i]) && p[i] != ' ' && p[i] != '-' && p[i] != '+' && p[i] != '.' &&
                    p[i] != '*' && p[i] != 'e' && p[i] != 'E')
                    return false;
            break;
        case 'L':
            // strchr also finds the string's own terminating NUL, so a zero byte has to be refused
            // separately.
            if (!std::strchr("TtYyFfNn? ", p[0]) || p[0] == 0)
                return false;
            break;
        default:
            break;
        }
    }
    return true;
}

bool parseHeaderLayout(const uint8_t* data, size_t size, int64_t fileSize, DbfHeader* out,
                       std::string* why)
{
    DbfHeader h;
    if (size < size_t(kHeaderSize) || fileSize < kHeaderSize) {
        *why = "file shorter than a dBASE header";
        return false;
    }
    h.version = data[kHdrVersion];
    // dBASE III/IV family: the low three bits are 3 (0x03, 0x83, 0x8B ...).
    if ((h.version & 0x07) != 0x03) {
        *why = "not a dBASE III/IV table (version byte)";
        return false;
    }
    if (data[kHdrEncrypted] != 0) {
        *why = "encrypted table";
        return false;
    }
    h.year = 1900 + data[kHdrUpdateYear];
    h.month = data[kHdrUpdateMonth];
    h.day = data[kHdrUpdateDay];
    h.recCount = getU32(data + kHdrRecCount);
    h.headerLen = getU16(data + kHdrHeaderLen);
    h.recLen = getU16(data + kHdrRecLen);
    h.mdx = data[kHdrMdxFlag] != 0;
    h.incomplete = data[kHdrIncomplete] != 0;
    h.langDriver = data[kHdrLangDriver];

    // The smallest header holds one field: 32 + 32 + 1 = 65 bytes.
    if (h.headerLen < kHeaderSize + kDescriptorSize + 1) {
        *why = "header length too small";
        return false;
    }
    // size is what the caller loaded, fileSize what the file holds. Checking both keeps the
    // descriptor loop, which stays below headerLen, inside data.
    if (int64_t(h.headerLen) > fileSize || size_t(h.headerLen) > size) {
        *why = "file shorter than its header";
        return false;
    }
    if (h.recLen < 2) {
        *why = "record length too small";
        return false;
    }

    // Byte 0 of a record is the deletion flag, so the first field starts at 1.
    int offset = 1;
    bool terminated = false;
    for (int at = kHeaderSize; at < h.headerLen; at += kDescriptorSize) {
        const uint8_t* d = data + at;
        // Must come before the length check below: in a 65-byte header the terminator sits at 64,
        // where a whole descriptor no longer fits. Bytes between the terminator and headerLen are
        // ignored.
        if (d[0] == kHeaderTerminator) {
            terminated = true;
            break;
        }
        if (at + kDescriptorSize > h.headerLen) {
            *why = "field descriptors run past the header";
            return false;
        }
        if (h.fields.size() >= size_t(kMaxFields)) {
            *why = "too many fields";
            return false;
        }
        FieldDesc f;
        int n = 0;
        // Stops after 11 bytes if no NUL turns up; n is then 11 and the name is refused.
        while (n < kFldNameSize && d[kFldName + n] != 0)
            ++n;
        if (n == 0 || n > 10) {
            *why = "bad field name in descriptor " + std::to_string(h.fields.size() + 1);
            return false;
        }
        for (int i = 0; i < n; ++i) {
            if (!nameCharOk(d[kFldName + i])) {
                *why = "bad field name in descriptor " + std::to_string(h.fields.size() + 1);
                return false;
            }
        }
        f.name.assign(reinterpret_cast<const char*>(d + kFldName), size_t(n));
        f.type = char(std::toupper(d[kFldType]));
        f.len = d[kFldLen];
        f.dec = (f.type == 'N' || f.type == 'F') ? d[kFldDec] : 0;
        // Sets *why itself on failure. The widths it fixes matter later: recordIsWhole reads 8
        // bytes for any date.
        if (!widthOk(f.type, f.len, f.dec, why, f.name))
            return false;
        f.offset = offset;
        offset += f.len;
        h.fields.push_back(std::move(f));
    }
    if (!terminated) {
        *why = "field descriptors not terminated by 0x0D";
        return false;
    }
    if (h.fields.empty()) {
        *why = "table without fields";
        return false;
    }
    // offset now equals the flag plus all widths: C 10 and N 5 give 1 + 10 + 5 = 16, which recLen
    // must match.
    if (offset != h.recLen) {
        *why = "field widths (" + std::to_string(offset) + " with the flag) differ from the record length (" +
               std::to_string(h.recLen) + ")";
        return false;
    }
    *out = std::move(h);
    return true;
}

// Works on the caller's list in place, so after a failure the earlier fields may already have a
// changed type, dec or offset; *headerLen and *recLen are set only on success. Three fields give a
// header of 32 + 96 + 1 = 129 bytes.
bool layoutFields(std::vector<FieldDesc>* fields, int* headerLen, int* recLen, std::string* why)
{
    if (fields->empty()) {
        *why = "no fields";
        return false;
    }
    if (fields->size() > size_t(kMaxFields)) {
        *why = "too many fields";
        return false;
    }
    int offset = 1;
    for (FieldDesc& f : *fields) {
        if (f.name.empty() || f.name.size() > 10) {
            *why = "field name \"" + f.name + "\" is not 1 to 10 characters";
            return false;
        }
        for (unsigned char c : f.name) {
            if (!nameCharOk(c)) {
                *why = "field name \"" + f.name + "\" has a character dBASE does not allow";
                return false;
            }
        }
        f.type = char(std::toupper(static_cast<unsigned char>(f.type)));
        // Refused here because widthOk accepts a 10-wide memo, which existing tables may contain.
        if (f.type == 'M') {
            *why = "field " + f.name + ": memo fields are not supported";
            return false;
        }
        if (f.type != 'N' && f.type != 'F')
            f.dec = 0;
        if (!widthOk(f.type, f.len, f.dec, why, f.name))
            return false;
        f.offset = offset;
        offset += f.len;
    }
    if (offset > kMaxRecLen) {
        *why = "record too long";
        return false;
    }
    *recLen = offset;
    *headerLen = kHeaderSize + kDescriptorSize * int(fields->size()) + 1;
    return true;
}

// out[0] stands for header byte 1, hence the - 1 on each offset; the count fills out[3] to out[6].
void buildDateAndCount(const DbfHeader& h, uint8_t out[7])
{
    out[kHdrUpdateYear - 1] = uint8_t(h.year - 1900);
    out[kHdrUpdateMonth - 1] = uint8_t(h.month);
    out[kHdrUpdateDay - 1] = uint8_t(h.day);
    putU32(out + (kHdrRecCount - 1), h.recCount);
}

// Needs headerLen to cover every descriptor plus the terminator, and names of at most 10
// characters, as layoutFields ensures; neither is checked here.
std::vector<uint8_t> buildHeader(const DbfHeader& h)
{
    // The zero fill also supplies the NUL padding after each name and leaves the encryption byte
    // clear.
    std::vector<uint8_t> b(size_t(h.headerLen), 0);
    b[kHdrVersion] = h.version;
    buildDateAndCount(h, b.data() + 1);
    putU16(&b[kHdrHeaderLen], uint16_t(h.headerLen));
    putU16(&b[kHdrRecLen], uint16_t(h.recLen));
    b[kHdrIncomplete] = h.incomplete ? 1 : 0;
    b[kHdrMdxFlag] = h.mdx ? 1 : 0;
    b[kHdrLangDriver] = h.langDriver;
    size_t at = kHeaderSize;
    for (const FieldDesc& f : h.fields) {
        std::memcpy(&b[at + kFldName], f.name.data(), f.name.size());
        b[at + kFldType] = uint8_t(f.type);
        b[at + kFldLen] = uint8_t(f.len);
        b[at + kFldDec] = uint8_t(f.dec);
        at += kDescriptorSize;
    }
    b[at] = kHeaderTerminator;
    return b;
}

void stampToday(DbfHeader* h)
{
    std::time_t now = std::time(nullptr);
    std::tm tm{};
    localtime_r(&now, &tm);
    h->year = tm.tm_year + 1900;
    h->month = tm.tm_mon + 1;
    h->day = tm.tm_mday;
}

}  // namespace dbase
