#pragma once
// What the ZL and ladies' logging grids keep between refreshes: the log's
// rows in the order the grid lists them and the whole-log totals, followed
// through a save by reading only the appended records (store/keptlog.h).
// Each grid shows the rows of a window of time (a clock hour, half-hour or
// the last hour); a refresh picks them out of the kept rows and reads only
// the records of those it has not shown before. No window header.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/dbase/dbase.h"
#include "store/keptlog.h"
#include "store/logdb.h"

// A record of the open log as a grid keeps it: its record number, the
// contest's own time measure of it (a minute, hour or half-hour), its call,
// date and time as stored (the keys of the call and time indexes), its base
// call as stored (a typed call's cells are picked by it), its mode's first
// stored byte, and the generation it came in with.
struct ZLKeptRow {
    uint32_t generation = 0;
    uint32_t recNo = 0;
    long at = 0;
    char key[sizeof(LogRecord::callSign) + sizeof(LogRecord::zDate) + sizeof(LogRecord::zTime)];
    char base[sizeof(LogRecord::baseSign)];
    char mode = ' ';

    static constexpr size_t DateAt = sizeof(LogRecord::callSign);
    const char* Date() const { return key + DateAt; }
};

// The current record's row with the time measure `at`.
inline void ReadZLKeptRow(ZLKeptRow& row, long at)
{
    row.recNo = uint32_t(d4recNo(LogTable));
    row.at = at;
    std::memcpy(row.key, FldCallSign.ptr(), sizeof(LogRecord::callSign));
    std::memcpy(row.key + ZLKeptRow::DateAt, FldZDate.ptr(), sizeof(LogRecord::zDate));
    std::memcpy(row.key + ZLKeptRow::DateAt + sizeof(LogRecord::zDate), FldZTime.ptr(), sizeof(LogRecord::zTime));
    std::memcpy(row.base, FldBaseSign.ptr(), sizeof(LogRecord::baseSign));
    row.mode = *FldMode.ptr();
}

// The order of the call index ("callSign+DTOS(zDate)+zTime") or of the time
// index ("DTOS(zDate)+zTime"): key bytes, then the record number.
struct ZLRowOrder {
    bool byCall = false;
    bool operator()(const ZLKeptRow& a, const ZLKeptRow& b) const
    {
        const size_t from = byCall ? 0 : ZLKeptRow::DateAt;
        const int c = std::memcmp(a.key + from, b.key + from, sizeof a.key - from);
        return c != 0 ? c < 0 : a.recNo < b.recNo;
    }
};

// The log's index a grid lists its rows in.
inline TAG4* ZLRowTag(bool byCall)
{
    return byCall ? TagCSignT.handle() : TagTime.handle();
}

// While set, every refresh walks the whole log afresh, leaving what is kept
// alone: the straightforward computation the grid checks compare with.
inline bool ZLGridsReadWholeLog = false;

// Brings the kept walk up to the open log: take(totals, row) counts the
// current record and returns whether the grid may show it (its row then
// filled by ReadZLKeptRow). The rows are in the call or time index's order.
// A walk that reads the whole log (the first, another input, a log changed
// otherwise than by appends) has the records read ahead at once, and reads
// them in their own order: every ZL walk's totals are counts, sums and the
// latest valid contact by time, the same in any order. The straightforward
// computation walks the index.
template <class Input, class Totals, class Take>
const KeptLogWalk<Input, Totals, ZLKeptRow>& FollowZLLog(KeptLogWalk<Input, Totals, ZLKeptRow>& kept,
                                                          const Input& input, bool byCall, Take take)
{
    if (ZLGridsReadWholeLog) {
        static KeptLogWalk<Input, Totals, ZLKeptRow> whole;
        whole = KeptLogWalk<Input, Totals, ZLKeptRow>();
        d4readAhead(LogTable);
        return FollowOpenLog(whole, input, ZLRowTag(byCall), take, ZLRowOrder{byCall}, TakeOrder::Tag);
    }
    if (!kept.mark.known || !(kept.input == input) || !OnlyAppendedSince(kept.mark))
        d4readAhead(LogTable);
    return FollowOpenLog(kept, input, ZLRowTag(byCall), take, ZLRowOrder{byCall});
}

// The cells of the kept rows a window shows (shows(row)), in the rows'
// order: each made by make() on its record, with the row's generation, and
// kept by record number while the window's lineage (ZLWindowLineage) stays
// the same, so that a refresh makes only the cells of the rows it has not
// shown before. Lineage 0 makes every cell and keeps none.
template <class Cell>
class ZLCellMemo {
public:
    template <class Shows, class Make>
    std::vector<Cell> Of(const std::vector<ZLKeptRow>& rows, uint64_t lineage, Shows shows, Make make)
    {
        if (lineage != lineage_ && lineage != 0) {
            cells_.clear();
            lineage_ = lineage;
        }
        std::vector<Cell> out;
        for (const ZLKeptRow& row : rows) {
            if (!shows(row))
                continue;
            if (lineage == 0) {
                if (d4go(LogTable, long(row.recNo)) == r4success) {
                    out.push_back(make());
                    out.back().generation = row.generation;
                }
                continue;
            }
            auto it = cells_.find(row.recNo);
            if (it == cells_.end()) {
                if (d4go(LogTable, long(row.recNo)) != r4success)
                    continue;
                Cell cell = make();
                cell.generation = row.generation;
                it = cells_.emplace(row.recNo, std::move(cell)).first;
            }
            out.push_back(it->second);
        }
        return out;
    }

    // The cell kept for record recNo in the lineage, or none (every cell of
    // another lineage, or of none, is made again).
    const Cell* Kept(uint32_t recNo, uint64_t lineage) const
    {
        if (lineage == 0 || lineage != lineage_)
            return nullptr;
        const auto it = cells_.find(recNo);
        return it == cells_.end() ? nullptr : &it->second;
    }

private:
    uint64_t lineage_ = 0;
    std::unordered_map<uint32_t, Cell> cells_;
};

// The cells a typed call shows, taken from the kept rows (in either index's
// order) instead of the run of the base-call index beginning with the typed
// text, which a first letter makes most of the log: the rows shows(row)
// picks whose stored base call begins with typedKey (the table's bytes), in
// the base-call index's order (base call, date and time, record number),
// each cell the one the window's memo keeps for its record in the lineage
// (the refreshes with no call made it; see ZLCellMemo::Kept), else made by
// make() on its record, and of generation nought. Only the records of rows
// with no kept cell are read. None for a key longer than the base call.
template <class Cell, class Shows, class Make>
std::vector<Cell> ZLTypedCells(const std::vector<ZLKeptRow>& rows, const std::string& typedKey, Shows shows,
                               Make make, const ZLCellMemo<Cell>& memo, uint64_t lineage)
{
    constexpr size_t kBase = sizeof(LogRecord::baseSign);
    constexpr size_t kWhen = sizeof(LogRecord::zDate) + sizeof(LogRecord::zTime);
    struct Picked {
        const ZLKeptRow* row;
        size_t cell;
    };
    std::vector<Cell> made;
    if (typedKey.size() > kBase)
        return made;
    std::vector<Picked> picked;
    for (const ZLKeptRow& row : rows) {
        if (std::memcmp(row.base, typedKey.data(), typedKey.size()) != 0 || !shows(row))
            continue;
        if (const Cell* kept = memo.Kept(row.recNo, lineage)) {
            made.push_back(*kept);
        } else {
            if (d4go(LogTable, long(row.recNo)) != r4success)
                continue;
            made.push_back(make());
        }
        made.back().generation = 0;
        picked.push_back(Picked{&row, made.size() - 1});
    }
    std::sort(picked.begin(), picked.end(), [](const Picked& a, const Picked& b) {
        int c = std::memcmp(a.row->base, b.row->base, kBase);
        if (c == 0)
            c = std::memcmp(a.row->Date(), b.row->Date(), kWhen);
        return c != 0 ? c < 0 : a.row->recNo < b.row->recNo;
    });
    std::vector<Cell> cells;
    cells.reserve(picked.size());
    for (const Picked& p : picked)
        cells.push_back(std::move(made[p.cell]));
    return cells;
}

// The lineage of the cells a window shows of a kept walk: the same while
// the walk keeps its lineage and the window stays where it was (its cells
// then only gain the rows saves bring), a new one otherwise. None (0) for
// a walk of the whole log afresh (ZLGridsReadWholeLog), which leaves the
// lineage as it was.
class ZLWindowLineage {
public:
    uint64_t Of(uint64_t walk, long window, long more = 0)
    {
        if (ZLGridsReadWholeLog)
            return 0;
        if (lineage_ == 0 || walk != walk_ || window != window_ || more != more_) {
            walk_ = walk;
            window_ = window;
            more_ = more;
            lineage_ = NewKeptLineage();
        }
        return lineage_;
    }

private:
    uint64_t walk_ = 0, lineage_ = 0;
    long window_ = 0, more_ = 0;
};
