#pragma once
// Rows and totals a refresh works out by walking the open log, kept between
// refreshes. A save only appends to the log, so the next refresh reads only
// the records appended since the last one and places their rows where the
// index would put them; anything else that changed the log (an edit, a
// deletion or Recall, a rescoring, a pack, another folder, another
// program's write: see OnlyAppendedSince) or the walk's input makes it walk
// the whole log again. A walk whose totals can have a record's part taken
// out again (RereadWritten) reads again, besides, just the records this
// program wrote over since (a save's rescoring of earlier contacts), as the
// table library noted them record by record; anything else still walks the
// whole log.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/dbase/bigbuffer.h"
#include "platform/dbase/dbase.h"
#include "store/logdb.h"

// A row type for a walk that keeps totals only.
struct NoKeptRow {
    uint32_t generation = 0;
};
inline bool NoKeptRowBefore(const NoKeptRow&, const NoKeptRow&)
{
    return false;
}

// Room for a walk's or a pass's rows of `records` records and for the
// contacts saved after: the first saves would otherwise move every row into
// a larger room.
constexpr size_t RoomForSaves(size_t records)
{
    return records + records / 16 + 64;
}

// A kept walk's rows that the walk lends to what shows them (a grid) without
// copying them: while a borrower still holds them, the walk copies them
// before it changes them (a save's row placed among them), so the rows a
// borrower holds never change under it. Copies of a walk share them the same
// way.
template <class Row>
class LentKeptRows {
public:
    const std::vector<Row>& Get() const { return rows_ ? *rows_ : Empty(); }

    // The rows as they are now, held until the borrower lets them go.
    std::shared_ptr<const std::vector<Row>> Lend()
    {
        if (!rows_)
            rows_ = std::make_shared<std::vector<Row>>();
        return rows_;
    }

    // The rows to change: copied first while a borrower holds them (with
    // room for the contacts saved after, as a whole walk leaves).
    std::vector<Row>& Edit()
    {
        if (!rows_) {
            rows_ = std::make_shared<std::vector<Row>>();
        } else if (rows_.use_count() > 1) {
            auto own = std::make_shared<std::vector<Row>>();
            own->reserve(RoomForSaves(rows_->size()));
            own->assign(rows_->begin(), rows_->end());
            rows_ = std::move(own);
        }
        return *rows_;
    }

private:
    static const std::vector<Row>& Empty()
    {
        static const std::vector<Row> none;
        return none;
    }
    std::shared_ptr<std::vector<Row>> rows_;
};

namespace keptlog_detail {
template <class Row>
std::vector<Row>& EditRows(std::vector<Row>& rows)
{
    return rows;
}
template <class Row>
std::vector<Row>& EditRows(LentKeptRows<Row>& rows)
{
    return rows.Edit();
}
}  // namespace keptlog_detail

// Input: what the rows and totals depend on besides the log (compared with
// ==). Row: has a uint32_t `generation`, set to the walk's generation when
// the row came in. Rows: a vector of them, or LentKeptRows<Row> for a walk
// that lends its rows to a grid.
template <class Input, class Totals, class Row = NoKeptRow, class Rows = std::vector<Row>>
struct KeptLogWalk {
    LogAppendMark mark;       // the log as last read; not known: nothing kept
    Input input{};
    Totals totals{};
    Rows rows;                // in the order of the walk's tag
    uint64_t lineage = 0;     // new each time the whole log is read
    uint32_t generation = 0;  // raised by each refresh that added rows (or took some away)
};

// A lineage not given before (never 0).
uint64_t NewKeptLineage();

// While set, FollowOpenLog walks the whole log into a walk of its own and
// leaves the kept walk as it is: the straightforward computation the grid
// checks compare with.
extern bool FollowOpenLogWalksWhole;

// The order a whole walk takes the records in. A kept walk's totals must not
// depend on it: the records a save appends are taken in record order after
// the others whatever their keys. So a whole walk reads the records in their
// own order (Any), which reads no index; Tag walks the tag, for a check that
// compares with the index's order.
enum class TakeOrder {
    Tag,   // taken in the tag's order
    Any,   // taken in record order, the rows sorted into the tag's order
};

// What a walk whose rows and totals follow each record alone (a record's
// row and its part of the totals depend on that record and the walk's input,
// not on the records before it) gives FollowOpenLog, so that the records
// this program wrote over since the last refresh (OnlyWrittenSince) are read
// again alone instead of the whole log: untake(totals, recNos) takes the
// parts of those records (numbers ascending, each once) out of the totals;
// same(a, b) tells whether the kept row of a record and its row read again
// are the same, when the kept one stays as it is, with its generation. Row
// has the record's number in `recNo`.
template <class Untake, class Same>
struct RereadWritten {
    Untake untake;
    Same same;
};
template <class Untake, class Same>
RereadWritten<Untake, Same> RereadWrittenRecords(Untake untake, Same same)
{
    return {std::move(untake), std::move(same)};
}
// A walk whose totals cannot be taken apart: records written over since
// make it walk the whole log.
struct NoReread {};

namespace keptlog_detail {

// Reads the records written over since the walk's mark (recNos: ascending,
// each once) again: their parts of the totals taken out and put in anew,
// their rows replaced in place (a row the same as the kept one stays) and
// placed by before(a, b). changed: whether a row came in or went. r4success,
// or what the table library reported.
template <class Totals, class Row, class Take, class Before, class Reread>
int ReadWrittenAgain(Totals& totals, std::vector<Row>& rows, const std::vector<long>& recNos, uint32_t generation,
                     Take& take, Before& before, Reread& reread, bool& changed)
{
    reread.untake(totals, recNos);
    d4tagSelect(LogTable, nullptr);
    // One read for the records unless they are in the table's cache still.
    int rc = d4readAheadRange(LogTable, recNos.front(), recNos.back());
    std::vector<Row> fresh;   // the rows of the records read again, by record number
    for (size_t i = 0; rc >= 0 && i < recNos.size(); ++i) {
        rc = i == 0 ? d4go(LogTable, recNos[0]) : d4skip(LogTable, recNos[i] - recNos[i - 1]);
        if (rc != r4success || d4eof(LogTable) || d4recNo(LogTable) != recNos[i])
            return rc < 0 ? rc : e4read;
        if (d4deleted(LogTable))
            continue;
        Row row = Row();
        if (take(totals, row))
            fresh.push_back(row);
    }
    if (rc < 0)
        return rc;
    std::vector<bool> same(fresh.size(), false);
    size_t out = 0;
    for (size_t i = 0; i < rows.size(); ++i) {
        const Row& kept = rows[i];
        if (std::binary_search(recNos.begin(), recNos.end(), kept.recNo)) {
            const auto f = std::lower_bound(fresh.begin(), fresh.end(), kept.recNo,
                                            [](const Row& r, long recNo) { return r.recNo < recNo; });
            if (f == fresh.end() || f->recNo != kept.recNo || !reread.same(kept, *f)) {
                changed = true;
                continue;
            }
            same[size_t(f - fresh.begin())] = true;
        }
        if (out != i)
            rows[out] = rows[i];
        ++out;
    }
    rows.resize(out);
    std::vector<Row> placed;
    for (size_t i = 0; i < fresh.size(); ++i)
        if (!same[i]) {
            placed.push_back(fresh[i]);
            placed.back().generation = generation;
        }
    if (!placed.empty()) {
        // As each placed after every row before(a, b) puts before it, in
        // record order.
        std::stable_sort(placed.begin(), placed.end(), before);
        const size_t kept = rows.size();
        rows.insert(rows.end(), placed.begin(), placed.end());
        std::inplace_merge(rows.begin(), rows.begin() + std::ptrdiff_t(kept), rows.end(), before);
        changed = true;
    }
    return r4success;
}

}  // namespace keptlog_detail

// Brings the kept walk up to the open log (LogTable, which must be open) and
// returns it. take(totals, row) reads the log's current record (a live one),
// adds it to the totals and returns whether it gives a row (filled into
// row). A whole walk goes through the records in their own order (which
// reads no index) with the rows sorted by before(a, b) afterwards, or, with
// TakeOrder::Tag, through `tag` from its top (null: record order);
// appended records are read in record order and each row is inserted after
// every row before(a, b) puts before it, which must be the tag's order (its
// key's bytes, then the record number). With reread (RereadWritten), the
// records this program wrote over since are read again before the appended
// ones. A read the table library reports as failed leaves nothing kept, so
// the next refresh walks the whole log.
template <class Input, class Totals, class Row, class Rows, class Take, class Before, class Reread = NoReread>
KeptLogWalk<Input, Totals, Row, Rows>& FollowOpenLog(KeptLogWalk<Input, Totals, Row, Rows>& w, const Input& input,
                                                      TAG4* tag, Take take, Before before,
                                                      TakeOrder order = TakeOrder::Any, Reread reread = Reread())
{
    using keptlog_detail::EditRows;
    if (FollowOpenLogWalksWhole) {
        static KeptLogWalk<Input, Totals, Row, Rows> whole;
        whole = KeptLogWalk<Input, Totals, Row, Rows>();
        FollowOpenLogWalksWhole = false;
        FollowOpenLog(whole, input, tag, take, before, order, reread);
        FollowOpenLogWalksWhole = true;
        return whole;
    }
    constexpr bool rereads = !std::is_same_v<Reread, NoReread>;
    Row row;
    std::vector<long> rewritten;
    bool follow = w.mark.known && w.input == input;
    if constexpr (rereads)
        follow = follow && OnlyWrittenSince(w.mark, rewritten);
    else
        follow = follow && OnlyAppendedSince(w.mark);
    if (follow) {
        const LogAppendMark now = MarkOpenLog();
        const uint32_t generation = w.generation + 1;
        bool added = false;
        int rc = r4success;
        if constexpr (rereads)
            if (!rewritten.empty())
                rc = keptlog_detail::ReadWrittenAgain(w.totals, EditRows(w.rows), rewritten, generation, take,
                                                      before, reread, added);
        if (rc >= 0 && now.recCount > w.mark.recCount) {
            d4tagSelect(LogTable, nullptr);
            for (rc = d4go(LogTable, w.mark.recCount + 1); rc == r4success && !d4eof(LogTable);
                 rc = d4skip(LogTable, 1)) {
                if (d4deleted(LogTable))
                    continue;   // the walk through a tag sees live records only
                row = Row();
                if (!take(w.totals, row))
                    continue;
                row.generation = generation;
                std::vector<Row>& rows = EditRows(w.rows);
                rows.insert(std::upper_bound(rows.begin(), rows.end(), row, before), row);
                added = true;
            }
        }
        if (rc >= 0) {
            if (added)
                w.generation = generation;
            w.mark = now;
            return w;
        }
    }
    w = KeptLogWalk<Input, Totals, Row, Rows>();
    w.input = input;
    w.lineage = NewKeptLineage();
    const LogAppendMark now = MarkOpenLog();
    const bool ownOrder = order == TakeOrder::Any && tag != nullptr;
    d4tagSelect(LogTable, ownOrder ? nullptr : tag);
    // Room for a row of every record and for the contacts saved after (the
    // first of them would otherwise copy every row into a larger room),
    // given back when most records give none: the rows are not copied again
    // and again as they grow.
    const size_t records = size_t(std::max(0L, d4recCount(LogTable)));
    std::vector<Row>& rows = EditRows(w.rows);
    rows.reserve(RoomForSaves(records));
    // The room of a large log's rows in huge pages: filled for the first
    // time, it would otherwise take a page fault every 4 KiB.
    dbase::adviseHugeWithin(rows.data(), rows.capacity() * sizeof(Row));
    int rc = d4top(LogTable);
    for (; rc == r4success && !d4eof(LogTable); rc = d4skip(LogTable, 1)) {
        if (d4deleted(LogTable))
            continue;
        row = Row();
        if (take(w.totals, row))
            rows.push_back(row);
    }
    if (rows.capacity() > 2 * rows.size() + 64)
        rows.shrink_to_fit();
    if (ownOrder && !std::is_sorted(rows.begin(), rows.end(), before))
        std::sort(rows.begin(), rows.end(), before);
    w.mark = now;
    w.mark.known = rc >= 0;
    return w;
}

// A typed call's rows: the kept rows whose stored base call (Row::baseSign)
// begins with typedKey (the table's bytes) and that keep(row) lets through,
// in the order of an index whose key is some leading fields (compared by
// leading(a, b)), then the date and time, equal keys by record number
// (inTime(a, b): the time index's order), each of no generation (they come
// in no lineage). Rows kept in time order need only a stable sort by the
// leading fields, rows kept in the index's order none. None for a key longer
// than the base call.
template <class Row, class Keep, class Leading, class InTime>
std::vector<Row> PickTypedRows(const std::vector<Row>& rows, const std::string& typedKey, Keep keep,
                               Leading leading, InTime inTime)
{
    std::vector<const Row*> picked;
    if (typedKey.size() <= sizeof(Row::baseSign))
        for (const Row& row : rows)
            if (std::memcmp(row.baseSign, typedKey.data(), typedKey.size()) == 0 && keep(row))
                picked.push_back(&row);
    const auto first = [&leading](const Row* a, const Row* b) { return leading(*a, *b); };
    const auto timed = [&inTime](const Row* a, const Row* b) { return inTime(*a, *b); };
    const auto whole = [&](const Row* a, const Row* b) {
        if (leading(*a, *b))
            return true;
        return !leading(*b, *a) && inTime(*a, *b);
    };
    if (std::is_sorted(picked.begin(), picked.end(), timed))
        std::stable_sort(picked.begin(), picked.end(), first);
    else if (!std::is_sorted(picked.begin(), picked.end(), whole))
        std::sort(picked.begin(), picked.end(), whole);
    std::vector<Row> out;
    out.reserve(picked.size());
    for (const Row* row : picked) {
        out.push_back(*row);
        out.back().generation = 0;
    }
    return out;
}

// A kept walk's rows copied in the order of an index whose key begins with
// the stored base call (Row::baseSign; then perhaps more fields, the date
// and time, equal keys by record number), kept between typed calls: a typed
// call's rows are a run of it, found by the typed text and shared with the
// grid that shows them, instead of every row beginning with it copied and
// sorted again (a first letter matches most of the log). A refresh that
// added rows to the walk (their generation above the one followed last) has
// only those placed; a walk of another lineage, or of none, is copied and
// ordered afresh. Rows a grid still holds are never changed: the order is
// copied before rows are placed in it while one does.
template <class Row>
class BaseCallOrder {
public:
    // A run of the rows in order, shared.
    struct Run {
        std::shared_ptr<const std::vector<Row>> rows;
        size_t first = 0;
        size_t count = 0;
    };

    // whole(a, b): the index's order of two rows.
    template <class Whole>
    void Follow(const std::vector<Row>& rows, uint64_t lineage, uint32_t generation, Whole whole)
    {
        if (ordered_ && lineage != 0 && lineage == lineage_ && generation == generation_ &&
            rows.size() == ordered_->size())
            return;   // the rows followed last
        if (!ordered_ || lineage == 0 || lineage != lineage_ || generation < generation_ || !Place(rows, whole)) {
            std::vector<uint32_t> order(rows.size());
            for (uint32_t i = 0; i < order.size(); ++i)
                order[i] = i;
            std::sort(order.begin(), order.end(),
                      [&rows, &whole](uint32_t a, uint32_t b) { return whole(rows[a], rows[b]); });
            auto fresh = std::make_shared<std::vector<Row>>();
            fresh->reserve(RoomForSaves(rows.size()));
            for (uint32_t i : order)
                fresh->push_back(rows[i]);
            ordered_ = std::move(fresh);
        }
        lineage_ = lineage;
        generation_ = generation;
    }

    // The run of the rows whose stored base call begins with typedKey (the
    // table's bytes), in the index's order; their generations are the walk's
    // (they come in no lineage). rows: those followed last. None for a key
    // longer than the base call.
    Run Find(const std::string& typedKey) const
    {
        Run run;
        const size_t n = typedKey.size();
        if (!ordered_ || n > sizeof(Row::baseSign))
            return run;
        const std::vector<Row>& rows = *ordered_;
        const char* key = typedKey.data();
        const auto first = std::partition_point(rows.begin(), rows.end(), [&](const Row& r) {
            return std::memcmp(r.baseSign, key, n) < 0;
        });
        const auto last = std::partition_point(first, rows.end(), [&](const Row& r) {
            return std::memcmp(r.baseSign, key, n) == 0;
        });
        run.rows = ordered_;
        run.first = size_t(first - rows.begin());
        run.count = size_t(last - first);
        return run;
    }

    // The rows of Find(typedKey) that keep(row) lets through, copied, each of
    // no generation.
    template <class Keep>
    std::vector<Row> Pick(const std::string& typedKey, Keep keep) const
    {
        const Run run = Find(typedKey);
        std::vector<Row> out;
        if (!run.rows)
            return out;
        out.reserve(run.count);
        for (size_t i = run.first; i < run.first + run.count; ++i)
            if (keep((*run.rows)[i])) {
                out.push_back((*run.rows)[i]);
                out.back().generation = 0;
            }
        return out;
    }

private:
    // The rows of the generations followed last are in the order already
    // and unchanged (a walk of one lineage never changes a row in place: a
    // record read again that gives another row comes in anew): the rows gone
    // since are taken out by record number and those that came in are merged
    // among the rest. False when the rows of the generations followed last
    // are not all in the order.
    template <class Whole>
    bool Place(const std::vector<Row>& rows, Whole whole)
    {
        std::vector<Row> added;
        std::vector<char> stays;   // by record number: its row of the generations followed stays
        size_t old = 0;
        for (const Row& r : rows) {
            if (r.generation > generation_) {
                added.push_back(r);
                continue;
            }
            if (r.recNo <= 0)
                return false;
            if (size_t(r.recNo) >= stays.size())
                stays.resize(size_t(r.recNo) + 1 + size_t(r.recNo) / 4, 0);
            stays[size_t(r.recNo)] = 1;
            ++old;
        }
        if (added.empty() && old == ordered_->size())
            return true;
        if (ordered_.use_count() > 1)
            ordered_ = std::make_shared<std::vector<Row>>(*ordered_);
        std::vector<Row>& order = *ordered_;
        if (old != order.size()) {
            order.erase(std::remove_if(order.begin(), order.end(),
                                       [&stays](const Row& r) {
                                           return r.recNo <= 0 || size_t(r.recNo) >= stays.size() ||
                                                  !stays[size_t(r.recNo)];
                                       }),
                        order.end());
            if (order.size() != old)
                return false;
        }
        std::sort(added.begin(), added.end(), whole);
        const size_t kept = order.size();
        order.insert(order.end(), added.begin(), added.end());
        std::inplace_merge(order.begin(), order.begin() + std::ptrdiff_t(kept), order.end(), whole);
        return true;
    }

    std::shared_ptr<std::vector<Row>> ordered_;   // the rows in the index's order
    uint64_t lineage_ = 0;
    uint32_t generation_ = 0;
};

// The lineage (see LgngGridSource::Lineage) of a grid showing rows a refresh
// picks out of a kept walk's rows (by the clock, say): it stays while the
// walk keeps its lineage, the texts' other inputs (textsKey) stay, and the
// rows picked of the generations picked last time are the ones picked then;
// anything else (a row gone out of the window or come back, a clock the
// texts count from, a new walk) starts a new one. A walk of no lineage (0)
// gives none.
class PickedRowsLineage {
public:
    // picked: the rows picked, in the kept walk's order.
    template <class Row>
    void Follow(uint64_t keptLineage, uint32_t keptGeneration, const std::vector<Row>& picked,
                const std::string& textsKey = std::string())
    {
        bool same = lineage_ != 0 && keptLineage != 0 && keptLineage == keptLineage_ &&
                    generation_ <= keptGeneration && textsKey == textsKey_;
        size_t old = 0;
        for (size_t i = 0; same && i < picked.size(); ++i) {
            if (picked[i].generation > generation_)
                continue;
            same = old < recNos_.size() && recNos_[old] == picked[i].recNo;
            ++old;
        }
        same = same && old == recNos_.size();
        if (!same) {
            lineage_ = keptLineage != 0 ? NewKeptLineage() : 0;
            keptLineage_ = keptLineage;
            textsKey_ = textsKey;
        }
        generation_ = keptGeneration;
        recNos_.clear();
        recNos_.reserve(picked.size());
        for (const Row& r : picked)
            recNos_.push_back(r.recNo);
    }
    uint64_t Lineage() const { return lineage_; }
    uint32_t Generation() const { return generation_; }

private:
    uint64_t lineage_ = 0;
    uint64_t keptLineage_ = 0;
    uint32_t generation_ = 0;
    std::string textsKey_;
    std::vector<long> recNos_;
};
