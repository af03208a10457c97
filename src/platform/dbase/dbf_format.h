#pragma once
// The .DBF file structure (dBASE III/IV): header, field descriptors and record
// placement, as pure functions on bytes. No file access here (see file_shim.h),
// so the header reader can be fuzzed on its own.
//
//   offset 0                     32-byte file header
//   offset 32                    one 32-byte descriptor per field
//   offset 32 + 32 * nFields     0x0D terminator
//   offset headerLen             records, recLen bytes each (deletion flag first)
//   after the last record        0x1A end mark (optional when reading)

#include <cstdint>
#include <string>
#include <vector>

namespace dbase {

// File header (32 bytes).
constexpr int kHdrVersion = 0;       // 0x03: dBASE III/IV without memo
constexpr int kHdrUpdateYear = 1;    // year - 1900
constexpr int kHdrUpdateMonth = 2;
constexpr int kHdrUpdateDay = 3;
constexpr int kHdrRecCount = 4;      // uint32 little-endian
constexpr int kHdrHeaderLen = 8;     // uint16 little-endian
constexpr int kHdrRecLen = 10;       // uint16 little-endian
constexpr int kHdrIncomplete = 14;   // dBASE IV incomplete-transaction flag
constexpr int kHdrEncrypted = 15;
constexpr int kHdrMdxFlag = 28;      // 1: a production index (.mdx) exists
constexpr int kHdrLangDriver = 29;   // 0x03: Windows ANSI (code page 1252)
constexpr int kHeaderSize = 32;

// Field descriptor (32 bytes each, from offset 32).
constexpr int kFldName = 0;          // 11 bytes, NUL-padded (10 characters at most)
constexpr int kFldNameSize = 11;
constexpr int kFldType = 11;         // 'C', 'D', 'N', 'L', 'F'
constexpr int kFldLen = 16;
constexpr int kFldDec = 17;
constexpr int kFldMdxFlag = 31;      // dBASE IV: the field is tagged (informational)
constexpr int kDescriptorSize = 32;

constexpr uint8_t kVersionDbase3 = 0x03;
constexpr uint8_t kLangWin1252 = 0x03;
constexpr uint8_t kHeaderTerminator = 0x0D;
constexpr uint8_t kEndOfFile = 0x1A;
constexpr char kLiveFlag = ' ';
constexpr char kDeletedFlag = '*';

constexpr int kMaxFields = 255;
constexpr int kMaxRecLen = 65535;

struct FieldDesc {
    std::string name;   // as stored (case kept)
    char type = 'C';
    int len = 0;
    int dec = 0;
    int offset = 0;     // in the record image; byte 0 is the deletion flag
};

struct DbfHeader {
    uint8_t version = kVersionDbase3;
    int year = 0, month = 0, day = 0;   // last update
    uint32_t recCount = 0;
    int headerLen = 0;
    int recLen = 0;
    bool mdx = false;
    // Byte 14, dBASE IV's incomplete-transaction flag: set while the table
    // holds changes its production index file does not have yet.
    bool incomplete = false;
    uint8_t langDriver = kLangWin1252;
    std::vector<FieldDesc> fields;
};

uint16_t getU16(const uint8_t* p);
uint32_t getU32(const uint8_t* p);
void putU16(uint8_t* p, uint16_t v);
void putU32(uint8_t* p, uint32_t v);

// Reads the 32-byte header and the descriptors from the first bytes of a file
// (at least headerLen bytes when the file holds them). fileSize is the whole
// file's size. Checks everything a later read relies on: header length,
// descriptors, field types and widths, the sum of widths against the record
// length, and the record count against the file size. On failure returns false
// with a one-line reason in *why.
bool parseHeader(const uint8_t* data, size_t size, int64_t fileSize, DbfHeader* out,
                 std::string* why);
// The same checks but for the record count, which may then exceed the file
// (a file cut short inside its records).
bool parseHeaderLayout(const uint8_t* data, size_t size, int64_t fileSize, DbfHeader* out,
                       std::string* why);
// True when a record image (recLen bytes) is one a writer could have put
// down: deletion flag blank or '*', every field decodable for its type (C
// without NUL bytes, D a date or blank, N and F a number or blank, L one of
// "TtYyFfNn?" or blank).
bool recordIsWhole(const DbfHeader& h, const uint8_t* rec);
// The header length a header's first 32 bytes announce (0 when fewer bytes).
int announcedHeaderLen(const uint8_t* data, size_t size);

// Checks a field list for creation and fills offsets, headerLen and recLen.
bool layoutFields(std::vector<FieldDesc>* fields, int* headerLen, int* recLen,
                  std::string* why);

// Whole header image: 32 bytes, descriptors, 0x0D.
std::vector<uint8_t> buildHeader(const DbfHeader& h);
// Bytes 1..7 of the header (update date and record count), written together.
void buildDateAndCount(const DbfHeader& h, uint8_t out[7]);

// Byte offset of a record (1-based) in the file.
inline int64_t recordOffset(const DbfHeader& h, long recNo)
{
    return int64_t(h.headerLen) + int64_t(recNo - 1) * h.recLen;
}

// Today's local date into h's update fields.
void stampToday(DbfHeader* h);

}  // namespace dbase
