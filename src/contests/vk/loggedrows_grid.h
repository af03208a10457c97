#pragma once
// The contacts a call-time-exchange logging grid shows (QRP Day,
// trans-Tasman, Harry Angel, Jack Files, VK Shires), kept as the bytes of the
// record fields their cells are made of: a row is copied as bytes, and its
// cell, with its texts, is made only when the grid draws it. The rows of a
// refresh with no call typed are kept between refreshes (store/keptlog.h):
// after a save only the appended records are read.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "store/keptlog.h"

#include "store/contact.h"

struct LoggedRow {
    long recNo = 0;
    uint32_t generation = 0;   // the kept walk's generation the row came in with
    uint8_t shade = 0;         // the contest's shade of the cell
    uint8_t flags = 0;         // what else the contest keeps of the record
    int16_t hour = -1;         // the hour the contest reads from the time (-1: none)
    char zDate[8];
    char zTime[9];
    char Mode[3];
    char callSign[12];
    char Status[1];
    char nmbSent[6];
    char nmbRcvd[6];
    char Multpl[1];
    char nCtry[1];
    char baseSign[12];   // a typed call picks its rows by it
    char iBand[6];       // the band's order in the base-call and band index
};

// The open log's current record as a row (shade, flags and hour left for
// the contest to set).
LoggedRow LoggedRowOfRecord();

// The row's fields as a contact (the fields it holds, read as the log's
// fields are read; the others empty).
ContactRecord ContactOfRow(const LoggedRow& row);

// Whether the row's date (its bytes as stored) falls on a Sunday.
bool LoggedRowOnSunday(const LoggedRow& row);

// The row's time without its seconds ("hh:mm" of "hh:mm:ss "): its text
// less the last four characters.
wxString LoggedRowHourMinute(const LoggedRow& row);

// Appends a number field's bytes (nmbSent, nmbRcvd) as a grid cell writes
// them: printf's "%.0*ld" of the value read after any leading blanks.
void AppendLoggedRowNumber(wxString& text, const char* bytes, size_t n, int digits);
template <size_t N>
void AppendLoggedRowNumber(wxString& text, const char (&bytes)[N], int digits)
{
    AppendLoggedRowNumber(text, bytes, N, digits);
}

// The order of the time index ("DTOS(zDate)+zTime") or, byCall, the call
// index ("callSign+DTOS(zDate)+zTime"): by key bytes, equal keys by record
// number.
bool LoggedRowBefore(const LoggedRow& a, const LoggedRow& b, bool byCall);

// Whether two rows hold the same record and bytes (their generations aside):
// a record read again keeps its kept row when they are.
bool SameLoggedRow(const LoggedRow& a, const LoggedRow& b);

// The bytes a row's cell text is made of (its width key).
void LoggedRowKey(const LoggedRow& row, std::string& key);

// The rows a grid computation shows, and the kept walk they come from: rows
// of one lineage (not 0) hold the rows of the results of that lineage before
// them, unchanged, each with the generation it came in with. 0: no lineage.
// The rows are their own (rows) or, with `run` set, a run of rows shared
// with the order that keeps them (a typed call's rows listed without being
// copied); read them through Size(), begin() and end().
struct LoggedRows {
    std::vector<LoggedRow> rows;
    std::shared_ptr<const std::vector<LoggedRow>> run;
    size_t first = 0;   // the run's first row
    size_t count = 0;   // the run's rows
    uint64_t lineage = 0;
    uint32_t generation = 0;
    uint64_t origin = 0;   // the lineage of the kept walk the rows are copies of (0: none)

    size_t Size() const { return run ? count : rows.size(); }
    const LoggedRow* begin() const { return run ? run->data() + first : rows.data(); }
    const LoggedRow* end() const { return begin() + Size(); }
    const LoggedRow& operator[](size_t i) const { return begin()[i]; }
};

// Gives the rows picked (in the kept walk's order) from the rows of the
// kept walk of that lineage and generation the lineage `was` follows, and
// the walk's lineage for their origin.
void FollowPickedRows(PickedRowsLineage& was, uint64_t keptLineage, uint32_t keptGeneration, LoggedRows& picked);

// The index a typed call's rows are listed in the order of: the call
// index ("callSign+DTOS(zDate)+zTime"), the base-call index
// ("baseSign+DTOS(zDate)+zTime"), or the base-call and band index
// ("baseSign+IBand+DTOS(zDate)+zTime").
enum class TypedRowOrder { Call, BaseCall, BaseCallBand };

// A call typed: the rows of the stations whose stored base call begins with
// typedKey (the table's bytes of its StationKey), picked from the rows a
// refresh with no call typed keeps, in the order of the index given (equal
// keys by record number). The picked rows come in no lineage; their origin
// is left for the caller to give. With `shown` set, only the rows it keeps.
void PickTypedLoggedRows(const std::vector<LoggedRow>& kept, const std::string& typedKey, TypedRowOrder order,
                         const std::function<bool(const LoggedRow&)>& shown, LoggedRows& picked);

// The order of the index given (equal keys by record number).
bool TypedRowBefore(const LoggedRow& a, const LoggedRow& b, TypedRowOrder order);

// The same picks in the order of a base-call index (BaseCall or
// BaseCallBand), from a kept walk's rows (of its lineage and generation)
// kept in that order between typed calls (store/keptlog.h BaseCallOrder):
// a first letter matching most of the rows lists them without sorting them,
// and, with no `shown`, without copying them (a run of the order).
class TypedLoggedRowsByBase {
public:
    explicit TypedLoggedRowsByBase(TypedRowOrder order) : order_(order) {}
    void Pick(const std::vector<LoggedRow>& kept, uint64_t lineage, uint32_t generation,
              const std::string& typedKey, const std::function<bool(const LoggedRow&)>& shown, LoggedRows& picked);

private:
    TypedRowOrder order_;
    BaseCallOrder<LoggedRow> byBase_;
};

// Whether the row's stored base call is the station (the table's bytes of
// its StationKey).
bool RowOfStation(const LoggedRow& row, const std::string& stationKey);

// The cells of the rows (cellOf(row) for each).
template <class CellOf>
auto CellsOf(const LoggedRows& rows, CellOf cellOf)
{
    std::vector<decltype(cellOf(std::declval<const LoggedRow&>()))> cells;
    cells.reserve(rows.Size());
    for (const LoggedRow& row : rows)
        cells.push_back(cellOf(row));
    return cells;
}
