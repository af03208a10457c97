#pragma once
// The field days' grid rows as they are kept between refreshes
// (store/keptlog.h): a record's fields held as the log's bytes, so that a
// refresh copies its rows into the grid's source in one piece and a cell's
// text is made only when the grid draws it; the orders of the indexes the
// rows follow; and the lineage of a grid that shows the kept rows the clock
// lets through.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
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

// The lineage (see LgngGridSource::Lineage) of a grid showing some of a kept
// walk's rows, chosen by the clock: it stays while the walk keeps its
// lineage, the texts' other inputs (textsKey) stay, and the rows shown of
// the generations shown last time are the ones shown then; anything else
// (a row gone out of the window, a clock the texts count from) starts a new
// one.
class ShownLineage {
public:
    // shown: the rows shown, in the kept walk's order.
    template <class Row>
    void Follow(uint64_t keptLineage, uint32_t keptGeneration, const std::vector<Row>& shown,
                const std::string& textsKey)
    {
        bool same = lineage_ != 0 && keptLineage == keptLineage_ && textsKey == textsKey_;
        size_t old = 0;
        for (size_t i = 0; same && i < shown.size(); ++i) {
            if (shown[i].generation > generation_)
                continue;
            same = old < recNos_.size() && recNos_[old] == shown[i].recNo;
            ++old;
        }
        same = same && old == recNos_.size();
        if (!same) {
            lineage_ = NextLineage();
            keptLineage_ = keptLineage;
            textsKey_ = textsKey;
        }
        generation_ = keptGeneration;
        recNos_.clear();
        recNos_.reserve(shown.size());
        for (const Row& r : shown)
            recNos_.push_back(r.recNo);
    }
    uint64_t Lineage() const { return lineage_; }
    uint32_t Generation() const { return generation_; }

private:
    static uint64_t NextLineage();
    uint64_t lineage_ = 0;
    uint64_t keptLineage_ = 0;
    uint32_t generation_ = 0;
    std::string textsKey_;
    std::vector<long> recNos_;
};
