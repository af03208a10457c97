#pragma once
// views: what the whole-log lists share below their descriptions: the texts
// of a stored record's fields, and the walk of the open log in the order of
// one of its index tags. No window header is included here.
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

#include <wx/string.h>

#include "platform/dbase/dbase.h"
#include "store/fieldtext.h"
#include "store/logdb.h"

enum class ViewOrder { Time, Band, Call };   // the Time, IBandT and bSignT tags

namespace logwalk {

// A field as stored, padded to its width.
template <size_t N>
wxString Text(const char (&field)[N])
{
    return FromCp1252(field, N);
}

template <size_t N>
wxString Trimmed(const char (&field)[N])
{
    size_t n = N;
    while (n > 0 && (field[n - 1] == ' ' || field[n - 1] == '\0'))
        --n;
    return FromCp1252(field, n);
}

// The text up to the first blank.
template <size_t N>
wxString FirstWord(const char (&field)[N])
{
    size_t n = 0;
    while (n < N && field[n] != ' ' && field[n] != '\0')
        ++n;
    return FromCp1252(field, n);
}

template <size_t N>
bool Blank(const char (&field)[N])
{
    for (char c : field)
        if (c != ' ' && c != '\0')
            return false;
    return true;
}

// The integer value of a numeric field (leading blanks skipped).
template <size_t N>
long Number(const char (&field)[N])
{
    char buf[N + 1];
    std::memcpy(buf, field, N);
    buf[N] = '\0';
    return std::strtol(buf, nullptr, 10);
}

inline wxChar StatusOf(const LogRecord& r)
{
    return wxChar(static_cast<unsigned char>(r.Status[0]));
}

inline wxChar ModeLetter(const LogRecord& r)
{
    return wxChar(static_cast<unsigned char>(r.Mode[0]));
}

// The first five characters of zTime (hours and minutes).
inline wxString Time5(const LogRecord& r)
{
    return FromCp1252(r.zTime, 5);
}

// A band label without its blanks: the stored "=>1 mm" and the lists'
// "=>1mm" are one band.
wxString BandKey(const wxString& label);
inline wxString BandKeyOf(const LogRecord& r)
{
    return BandKey(Text(r.Band));
}

// Jack Files: what follows the sent number to say where the contact was made
// from (the area stored with it) when that tells the organisers something:
// nothing for VK4 or the own call's area, " (DX)" for none while the own call
// has an area, else the area in parentheses.
wxString JFAreaSuffix(const wxString& area, const wxString& homeArea);

// The date as "DD/MM/YY" or, iso, "CCYY-MM-DD".
wxString DateText(const LogRecord& r, bool iso);

// The leading part of an order's index key: IBand for the band order, the
// base call for the call order, none for the time order; the date and the
// time follow it in every one.
inline const char* KeyLead(const LogRecord& r, ViewOrder order, size_t* n)
{
    switch (order) {
    case ViewOrder::Band: *n = sizeof r.IBand; return r.IBand;
    case ViewOrder::Call: *n = sizeof r.baseSign; return r.baseSign;
    default: *n = 0; return r.IBand;
    }
}

// Walks the live records of the open log in the order of the order's index
// (IBandT, bSignT or Time: the key's bytes, then the record number): each
// record's image, number and place in `records`. The records are read once
// in record order into `records` and put in the index's order here: a walk of
// the index itself jumps about the table for every record.
template <class Each>
void WalkLog(ViewOrder order, std::vector<LogRecord>& records, Each each)
{
    records.clear();
    if (!LogTable || d4recWidth(LogTable) != int(sizeof(LogRecord)))
        return;
    std::vector<long> recNos;
    records.reserve(size_t(d4recCount(LogTable)));
    recNos.reserve(size_t(d4recCount(LogTable)));
    d4tagSelect(LogTable, nullptr);
    for (int rc = d4top(LogTable); rc == r4success && !d4eof(LogTable); rc = d4skip(LogTable, 1)) {
        const char* image = d4record(LogTable);
        if (image[0] == '*')
            continue;
        records.emplace_back();
        std::memcpy(&records.back(), image, sizeof(LogRecord));
        recNos.push_back(d4recNo(LogTable));
    }
    std::vector<int> sorted(records.size());
    for (size_t i = 0; i < sorted.size(); ++i)
        sorted[i] = int(i);
    // Records in record order already; a stable sort keeps it among equal keys.
    std::stable_sort(sorted.begin(), sorted.end(), [&](int ia, int ib) {
        const LogRecord& a = records[size_t(ia)];
        const LogRecord& b = records[size_t(ib)];
        size_t n = 0;
        const char* ka = KeyLead(a, order, &n);
        const char* kb = KeyLead(b, order, &n);
        int c = std::memcmp(ka, kb, n);
        if (c == 0)
            c = std::memcmp(a.zDate, b.zDate, sizeof a.zDate + sizeof a.zTime);
        return c < 0;
    });
    for (int i : sorted)
        each(records[size_t(i)], recNos[size_t(i)], i);
}

}  // namespace logwalk
