#pragma once
// The field days' grid rows as they are kept between refreshes
// (store/keptlog.h): a record's fields held as the log's bytes, so that a
// refresh copies its rows into the grid's source in one piece and a cell's
// text is made only when the grid draws it; the orders of the indexes the
// rows follow; the rows of a typed call picked from the kept ones.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include <wx/string.h>

#include "platform/dbase/dbase.h"
#include "store/fieldtext.h"

// Adds kept bytes to a text-width key.
template <size_t N>
void AddKeptBytes(std::string& key, const char (&bytes)[N], size_t n = N)
{
    key.append(bytes, std::min(n, N));
}
inline void AddKeptNumber(std::string& key, long v)
{
    key.append(reinterpret_cast<const char*>(&v), sizeof v);
}

// The orders of the time index ("DTOS(zDate)+zTime", also the band index's
// within one band) and the call index ("callSign+DTOS(zDate)+zTime") over
// rows that keep zDate, zTime and callSign: by key bytes, equal keys by
// record number.
template <class Row>
bool TimeKeyBefore(const Row& a, const Row& b)
{
    if (const int c = std::memcmp(a.zDate, b.zDate, sizeof a.zDate))
        return c < 0;
    if (const int c = std::memcmp(a.zTime, b.zTime, sizeof a.zTime))
        return c < 0;
    return a.recNo < b.recNo;
}
template <class Row>
bool CallKeyBefore(const Row& a, const Row& b)
{
    if (const int c = std::memcmp(a.callSign, b.callSign, sizeof a.callSign))
        return c < 0;
    return TimeKeyBefore(a, b);
}

// A typed call's cells: the kept rows (of one band) whose stored base call
// begins with typedKey (the table's bytes) and that keep(row) lets through,
// in the call index's order, as a walk of that index from the typed call
// meets them; their generation is nought. Rows hold baseSign.
template <class Row, class Keep>
std::vector<Row> PickTypedRows(const std::vector<Row>& rows, const std::string& typedKey, Keep keep)
{
    std::vector<const Row*> picked;
    if (typedKey.size() <= sizeof(Row::baseSign))
        for (const Row& row : rows)
            if (std::memcmp(row.baseSign, typedKey.data(), typedKey.size()) == 0 && keep(row))
                picked.push_back(&row);
    const auto before = [](const Row* a, const Row* b) { return CallKeyBefore(*a, *b); };
    if (!std::is_sorted(picked.begin(), picked.end(), before))
        std::sort(picked.begin(), picked.end(), before);
    std::vector<Row> out;
    out.reserve(picked.size());
    for (const Row* row : picked) {
        out.push_back(*row);
        out.back().generation = 0;
    }
    return out;
}
