#pragma once
// Record and field codecs: how values sit in a record image. C fields are
// left-aligned and blank-padded, N fields right-aligned decimal text (blank
// for no value), D fields "CCYYMMDD", L fields one of "TtYyFfNn?" or blank.

#include <cstddef>
#include <string>

namespace dbase {

// Calendar helpers of date4.cpp.
long julianDay(int y, int m, int d);
bool validDate(int y, int m, int d);
void civilFromJulian(long jd, int* y, int* m, int* d);

// Copies src (srcLen bytes) into a field of width len, cut or blank-padded.
void putText(char* dst, int len, const char* src, size_t srcLen);
// Right-aligns src (its blanks trimmed) in a field of width len; a blank text
// blanks the field; a longer text is cut to its first len characters.
void putRightAligned(char* dst, int len, const char* src, size_t srcLen);
// Writes a number right-aligned with dec decimals; a value that does not fit
// fills the field with '*', as dBASE does.
void putNumber(char* dst, int len, int dec, double value);
// Reads decimal text (leading and trailing blanks allowed). False for a blank
// field; *value is 0 then. Stops at the first character that is not a part of
// a number, so "12abc" reads as 12.
bool parseNumber(const char* src, int len, double* value);
// The field's bytes without trailing blanks (and leading ones when trimLeft).
std::string trimmed(const char* src, int len, bool trimLeft);

}  // namespace dbase
