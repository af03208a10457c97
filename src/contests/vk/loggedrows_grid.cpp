/*
 * Copies record fields into fixed-size rows, then orders, compares and picks those rows by their
 * raw bytes. LoggedRowOfRecord makes a row from the open record; the picking functions work on a
 * vector of such rows and do not go back to the log. A typed call's rows are either copied out or
 * handed over as a run of a shared order. Text is made from the bytes only where a cell or a
 * contact needs it.
 */
#include "contests/vk/loggedrows_grid.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "contests/saveroad.h"
#include "platform/dbase/dbase.h"
#include "store/fieldtext.h"
#include "store/globls.h"
#include "store/keptlog.h"
#include "store/logdb.h"
#include "store/vparse.h"

LoggedRow LoggedRowOfRecord()
{
    // The char arrays of a new row are uninitialised, so each has to be filled here before rows
    // are compared.
    LoggedRow row;
    row.recNo = d4recNo(LogTable);
    KeepFieldBytes(row.zDate, FldZDate);
    KeepFieldBytes(row.zTime, FldZTime);
    KeepFieldBytes(row.Mode, FldMode);
    KeepFieldBytes(row.callSign, FldCallSign);
    KeepFieldBytes(row.Status, FldStatus);
    KeepFieldBytes(row.nmbSent, FldNmbSent);
    KeepFieldBytes(row.nmbRcvd, FldNmbRcvd);
    KeepFieldBytes(row.Multpl, FldMultpl);
    KeepFieldBytes(row.nCtry, FldNCtry);
    KeepFieldBytes(row.baseSign, FldBaseSign);
    KeepFieldBytes(row.iBand, FldIBand);
    return row;
}

ContactRecord ContactOfRow(const LoggedRow& row)
{
    // baseSign and iBand are not carried over; a caller that needs them reads them from the row.
    ContactRecord c;
    c.zDate = KeptFieldText(row.zDate);
    c.zTime = KeptFieldText(row.zTime);
    c.Mode = KeptFieldText(row.Mode);
    c.callSign = KeptFieldText(row.callSign);
    c.Status = KeptFieldText(row.Status);
    c.nmbSent = KeptFieldText(row.nmbSent);
    c.nmbRcvd = KeptFieldText(row.nmbRcvd);
    c.Multpl = KeptFieldText(row.Multpl);
    c.nCtry = KeptFieldText(row.nCtry);
    return c;
}

bool LoggedRowOnSunday(const LoggedRow& row)
{
    // zDate fills its eight bytes with no room for a terminator, so date4dow gets a terminated
    // copy.
    const std::string date(row.zDate, strnlen(row.zDate, sizeof row.zDate));
    return date4dow(date.c_str()) == 1;
}

wxString LoggedRowHourMinute(const LoggedRow& row)
{
    // "21:45:30 " has nine characters and gives the first five, "21:45"; a time of four characters
    // or fewer gives an empty text.
    const size_t n = strnlen(row.zTime, sizeof row.zTime);
    return KeptFieldText(row.zTime, n > 4 ? n - 4 : 0);
}

void AppendLoggedRowNumber(wxString& text, const char* bytes, size_t n, int digits)
{
    // Cutting at the first zero byte also guards the loop below: strchr finds '\0' in any string,
    // so a zero byte would pass for a blank.
    n = strnlen(bytes, n);
    size_t i = 0;
    while (i < n && std::strchr(" \t\n\v\f\r", bytes[i]) != nullptr)
        ++i;
    AppendZeroPadded(text, vparse::Value(bytes + i, n - i), digits);
}

bool LoggedRowBefore(const LoggedRow& a, const LoggedRow& b, bool byCall)
{
    // Equal calls fall through to date and time, and then to the record number, so two different
    // records never tie.
    if (byCall) {
        const int c = std::memcmp(a.callSign, b.callSign, sizeof a.callSign);
        if (c != 0)
            return c < 0;
    }
    int c = std::memcmp(a.zDate, b.zDate, sizeof a.zDate);
    if (c == 0)
        c = std::memcmp(a.zTime, b.zTime, sizeof a.zTime);
    return c != 0 ? c < 0 : a.recNo < b.recNo;
}

bool SameLoggedRow(const LoggedRow& a, const LoggedRow& b)
{
    // The arrays are passed by reference, so sizeof gives the whole field's width and not that of
    // a pointer.
    const auto same = [](const auto& x, const auto& y) { return std::memcmp(x, y, sizeof x) == 0; };
    return a.recNo == b.recNo && a.shade == b.shade && a.flags == b.flags && a.hour == b.hour &&
           same(a.zDate, b.zDate) && same(a.zTime, b.zTime) && same(a.Mode, b.Mode) &&
           same(a.callSign, b.callSign) && same(a.Status, b.Status) && same(a.nmbSent, b.nmbSent) &&
           same(a.nmbRcvd, b.nmbRcvd) && same(a.Multpl, b.Multpl) && same(a.nCtry, b.nCtry) &&
           same(a.baseSign, b.baseSign) && same(a.iBand, b.iBand);
}

void LoggedRowKey(const LoggedRow& row, std::string& key)
{
    // Whole fields are joined, padding included, so no separator is needed to keep neighbouring
    // fields apart.
    key.assign(row.zDate, sizeof row.zDate);
    key.append(row.zTime, sizeof row.zTime);
    key.append(row.callSign, sizeof row.callSign);
    key.append(row.nmbSent, sizeof row.nmbSent);
    key.append(row.nmbRcvd, sizeof row.nmbRcvd);
    key.append(row.nCtry, sizeof row.nCtry);
}

void FollowPickedRows(PickedRowsLineage& was, uint64_t keptLineage, uint32_t keptGeneration, LoggedRows& picked)
{
    // picked.rows must already hold the new picks: Follow takes them, and the lineage is read back
    // only afterwards.
    was.Follow(keptLineage, keptGeneration, picked.rows);
    picked.lineage = was.Lineage();
    picked.generation = keptGeneration;
    picked.origin = keptLineage;
}

namespace {

// The leading fields of the index given.
bool TypedRowLeading(const LoggedRow& a, const LoggedRow& b, TypedRowOrder order)
{
    // Date and time are left out here, so rows equal in these fields count as equal until the
    // caller breaks the tie.
    if (order == TypedRowOrder::Call)
        return std::memcmp(a.callSign, b.callSign, sizeof a.callSign) < 0;
    int c = std::memcmp(a.baseSign, b.baseSign, sizeof a.baseSign);
    if (c == 0 && order == TypedRowOrder::BaseCallBand)
        c = std::memcmp(a.iBand, b.iBand, sizeof a.iBand);
    return c < 0;
}

}  // namespace

bool TypedRowBefore(const LoggedRow& a, const LoggedRow& b, TypedRowOrder order)
{
    if (TypedRowLeading(a, b, order))
        return true;
    // When neither row leads the other, their leading fields are equal and the time order decides.
    return !TypedRowLeading(b, a, order) && LoggedRowBefore(a, b, false);
}

void PickTypedLoggedRows(const std::vector<LoggedRow>& kept, const std::string& typedKey, TypedRowOrder order,
                         const std::function<bool(const LoggedRow&)>& shown, LoggedRows& picked)
{
    // The reset also drops a run left by an earlier pick; otherwise begin() would go on reading
    // that run instead of the new rows.
    picked = LoggedRows();
    // An empty `shown` would throw when called, so the wrapper tests it first and lets every row
    // through.
    picked.rows = ::PickTypedRows(
        kept, typedKey, [&shown](const LoggedRow& row) { return !shown || shown(row); },
        [order](const LoggedRow& a, const LoggedRow& b) { return TypedRowLeading(a, b, order); },
        [](const LoggedRow& a, const LoggedRow& b) { return LoggedRowBefore(a, b, false); });
}

void TypedLoggedRowsByBase::Pick(const std::vector<LoggedRow>& kept, uint64_t lineage, uint32_t generation,
                                 const std::string& typedKey, const std::function<bool(const LoggedRow&)>& shown,
                                 LoggedRows& picked)
{
    const TypedRowOrder order = order_;
    // Follow brings the kept order up to date with the walk, so it has to come before Pick or
    // Find.
    byBase_.Follow(kept, lineage, generation,
                   [order](const LoggedRow& a, const LoggedRow& b) { return TypedRowBefore(a, b, order); });
    picked = LoggedRows();
    // Filtered rows need not lie side by side in the order, so they are copied instead of given as
    // a run.
    if (shown) {
        picked.rows = byBase_.Pick(typedKey, shown);
        return;
    }
    const BaseCallOrder<LoggedRow>::Run run = byBase_.Find(typedKey);
    // The shared pointer keeps the ordered rows alive for as long as the result refers to them.
    picked.run = run.rows;
    picked.first = run.first;
    picked.count = run.count;
}

bool RowOfStation(const LoggedRow& row, const std::string& stationKey)
{
    constexpr size_t n = sizeof row.baseSign;
    // The length test comes first, so memcmp cannot read past the field.
    if (stationKey.size() > n || std::memcmp(row.baseSign, stationKey.data(), stationKey.size()) != 0)
        return false;
    // The rest of the field must be padding: the key "XY1" matches "XY1" followed by blanks, but
    // not "XY1A".
    for (size_t i = stationKey.size(); i < n; ++i)
        if (row.baseSign[i] != ' ' && row.baseSign[i] != '\0')
            return false;
    return true;
}
