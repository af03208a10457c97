#pragma once
// The one text codec of stored fields: every text field of a table (the log,
// the mirror, the reference tables) and of the configuration record holds
// Windows-1252 bytes. Decoding never fails: the five bytes the code page
// leaves unassigned (0x81, 0x8D, 0x8F, 0x90, 0x9D) come back as the control
// characters of the same number and are written back as those bytes, so every
// byte a field holds survives a read and a write. A character the code page
// cannot hold is written as "?".
#include <algorithm>
#include <cstddef>
#include <cstring>
#include <string>
#include <unordered_map>
#include <vector>

#include <wx/string.h>

#include "platform/dbase/dbase.h"

// n bytes of Windows-1252 text (NULs included) as text.
wxString FromCp1252(const char* bytes, std::size_t n);
// The same into `out`, whose room is used again (a pass that reads many
// records into one set of texts allocates nothing once they are long enough).
void FromCp1252Into(const char* bytes, std::size_t n, wxString& out);
// Text as Windows-1252 bytes, one byte per character.
std::string ToCp1252(const wxString& text);

// A field's contents as text (up to a NUL, trailing blanks kept); the same
// with trailing blanks cut; text into a field (cut or blank-padded by the
// table layer).
wxString FieldText(const Field4& f);
// FieldText into `out`, which keeps its room (a whole-log pass decodes every
// record into the same texts); `trim` cuts the blanks at both ends, as a
// numeric field's text is read.
void FieldTextInto(const Field4& f, wxString& out, bool trim = false);
wxString FieldTrim(const Field4& f);
void AssignText(Field4& f, const wxString& text);
// The bytes a text takes in a field or an index key.
std::string ToTableBytes(const wxString& text);
// The same of each of n texts (a list of bands, say, made once to compare
// every record's field with).
std::vector<std::string> TableBytesOf(const wxString* texts, int n);
// The same for the text's first n characters, blank-padded to n bytes, into
// out (a fixed-width key made without building a text).
void PutTableBytes(char* out, const wxString& text, size_t n);

// A field read as its text (FieldText) would be, without making the text:
// whether the text is empty once trimmed (every byte before a NUL a blank);
// whether it is the text whose table bytes are `bytes`; its first byte (' '
// for an empty text); its decimal value (vparse::Value), after its leading
// blanks with skipBlanks. A whole-log pass reads every record this way.
bool FieldBlank(const Field4& f);
bool FieldEquals(const Field4& f, const std::string& bytes);
char FieldFirst(const Field4& f);
long FieldValue(const Field4& f, bool skipBlanks = false);

// Copies the current record's field bytes into a kept row's room
// (blank-padded should the field be shorter than the room).
template <size_t N>
void KeepFieldBytes(char (&to)[N], const Field4& f)
{
    const size_t n = std::min<size_t>(N, size_t(f.len()));
    std::memcpy(to, f.ptr(), n);
    std::memset(to + n, ' ', N - n);
}

// The text of kept field bytes as FieldText reads the field: up to a NUL,
// trailing blanks kept.
wxString KeptFieldText(const char* bytes, size_t n);
template <size_t N>
wxString KeptFieldText(const char (&bytes)[N])
{
    return KeptFieldText(bytes, N);
}
// The same with its trailing blanks cut, as TrimRight cuts them (made once,
// not made and then cut).
wxString KeptFieldTrimmed(const char* bytes, size_t n);
template <size_t N>
wxString KeptFieldTrimmed(const char (&bytes)[N])
{
    return KeptFieldTrimmed(bytes, N);
}

// A value worked out from a field's text once for each distinct content of
// the field: a walk over the whole log meets the same bands, modes, statuses
// and times again and again, and decodes each only the first time.
template <class T>
class FieldMemo {
public:
    // The value of decode(FieldText(field)) for the field's current bytes.
    template <class Decode>
    const T& Of(Field4& field, Decode decode)
    {
        bytes_.assign(field.ptr(), field.len());
        auto it = seen_.find(bytes_);
        if (it == seen_.end())
            it = seen_.emplace(bytes_, decode(FieldText(field))).first;
        return it->second;
    }

private:
    std::string bytes_;
    std::unordered_map<std::string, T> seen_;
};
