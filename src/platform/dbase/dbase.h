#pragma once
// dBASE tables: our own table library with the operations the log store and
// the reference tables call (context, table, field and tag handles, navigation,
// seek, append, delete mark, field access, dBASE date conversions).
//
// Tables are real dBASE III/IV ".DBF" files; production indexes are real
// dBASE IV ".MDX" files. Text fields hold Windows-1252 bytes: this layer deals
// in bytes only, conversion to wxString happens in the callers' field helpers.
//
// Handles (DATA4*, FIELD4*, TAG4*) are owned by the layer. A FIELD4* or TAG4*
// is valid while its table is open; every function accepts a null handle and
// reports it through the error sink instead of crashing.
//
// Assignments change the record buffer and mark it changed; the changed record
// is written (with its index keys) when the table moves to another record, is
// flushed or closed.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

// ---- Return codes ---------------------------------------------------------
constexpr int r4success = 0;   // done / found
constexpr int r4found = 1;     // (reserved)
constexpr int r4after = 2;     // seek: positioned on the next greater key
constexpr int r4eof = 3;       // past the last record
constexpr int r4bof = 4;       // before the first record
constexpr int r4entry = 5;     // go: no such record number
constexpr int r4descending = 10;  // TAG4INFO::descending value

// Error classes (negative). Each is returned to the caller of the call that
// failed; none ends the program.
constexpr int e4open = -60;       // a file cannot be opened or is not a table
constexpr int e4create = -20;     // a file cannot be created (or exists already)
constexpr int e4read = -110;      // read failure or truncated file
constexpr int e4write = -140;     // write failure
constexpr int e4data = -200;      // damaged file contents
constexpr int e4fieldName = -210; // no field of that name
constexpr int e4tagName = -220;   // no tag of that name
constexpr int e4index = -300;     // damaged index
constexpr int e4expr = -400;      // unsupported key or filter expression
constexpr int e4parm = -930;      // a null handle or a bad argument
constexpr int e4memory = -920;    // the memory a table needs cannot be had

// ---- Table creation descriptors --------------------------------------------
// Lists end with an entry whose name is null.
struct FIELD4INFO {
    const char* name;
    char type;                 // 'C', 'D', 'N', 'L' (no memo fields)
    unsigned short len;
    unsigned short dec;
    unsigned short nulls;
};

struct TAG4INFO {
    const char* name;          // up to 10 characters
    const char* expression;    // e.g. "callSign+DTOS(zDate)+zTime"
    const char* filter;        // e.g. ".NOT. DELETED()", or null / ""
    short unique;              // 0: duplicates allowed
    unsigned short descending; // 0 or r4descending
};

// ---- Error sink -------------------------------------------------------------
// Every library error goes through one sink, as a record of what failed: the
// call that failed returns its error to the caller, which tells the operator
// in its own words where that matters. The application's sink writes the
// report to the standard error; tests install one that records.
struct Error4Report {
    int code;                  // e4xxx
    std::string caption;       // "CODEBASE ERROR"
    std::string message;       // lines joined with '\n'
};
using Error4Sink = std::function<void(const Error4Report&)>;
// Installs a sink and returns the previous one. The default sink writes to stderr.
Error4Sink error4SetSink(Error4Sink sink);

// ---- Context ----------------------------------------------------------------
struct DATA4;
struct FIELD4;
struct TAG4;

// Called before the layer cuts bytes out of a table file that it cannot use
// (a record the header counts but the file ends inside, or bytes past the last
// record that do not make a whole record): the file as found and a short
// reason. It returns true when the file may be cut, false to leave it as it
// stands (the table is then opened, but refuses every write).
using Keep4Hook = std::function<bool(const std::string& path, const std::string& why)>;

struct CODE4 {
    int autoOpen = 1;       // open the production index with its table
    int errFieldName = 1;   // report d4field for a name the table lacks
    int errTagName = 1;     // report d4tag for a name the index lacks
    int accessMode = 0;     // 0 shared, 1 exclusive (advisory file lock)
    int errorCode = 0;      // last error code (0 when none); cleared by code4clearError
    int syncWrites = 0;     // 1: fsync data and index on flush and close
    // 1: a close that wrote through a table and leaves its index complete
    // and known to match it stamps the index file with the table file's
    // identity; an open that finds the stamp naming the table as it stands
    // trusts the index (d4indexTrusted) and skips the check of the last
    // record. A use that only reads writes nothing.
    int cleanStamp = 0;
    int errOff = 0;         // 1: errors are recorded (errorCode, errorText) but not reported, whatever their code
    // 1: an index that cannot take a change its table's records took (the
    // caller gets e4index) is not reported by the library: the caller says
    // so in its own words (d4indexLag gives the reason). Either way, once an
    // index missed a change, that handle's later index failures are not
    // reported again: the next open rebuilds the index.
    int quietIndexLag = 0;
    std::string errorText;  // the last error's message
    Keep4Hook keepDamaged;  // null: cut without asking

    CODE4();
    ~CODE4();               // closes every table still open
    CODE4(const CODE4&) = delete;
    CODE4& operator=(const CODE4&) = delete;

    std::vector<DATA4*> open;  // tables open through this context (owned)
};

int code4close(CODE4* c4);          // closes every table of the context
void code4clearError(CODE4* c4);
// Reports an error through the sink and records it in the context (c4 may be null).
int error4(CODE4* c4, int code, const std::string& message);

// Counts the changes this process makes to table files other than appends: a
// record written over (an edit, a deletion mark, a recall), an append undone,
// a table created, a file renamed, copied in, replaced or removed through
// file4. Totals kept over a table stay right while this count is unchanged
// and the table's record count has not gone down: only the records appended
// since are new.
uint64_t code4changeCount();
// True when every change counted after `since` was a record written over in
// the table file fileName (d4fileName) with a record number above recNo: a
// reader that has read the table's first recNo records has nothing to read
// again (false when that is not known, as after many other changes).
bool code4changesOnlyAbove(uint64_t since, const char* fileName, long recNo);
// True when no change counted after `since` touched the table file fileName
// or its index: each wrote a record of a table of another name, or wrote,
// made, renamed or removed a file whose name (less its folder) is neither
// the table's nor its index's, whatever their case (false when that is not
// known, as after many other changes).
bool code4changesSpared(uint64_t since, const char* fileName);
// As code4changesOnlyAbove, but records written over at or below recNo
// count too: their numbers go to `rewritten`, ascending, each once, so that
// a reader can read again just those. False (and `rewritten` empty) when a
// change since was anything else, or is no longer remembered: the last
// 32,768 changes are.
bool code4changesOnlyRecordWrites(uint64_t since, const char* fileName, long recNo, std::vector<long>& rewritten);

// ---- Tables -----------------------------------------------------------------
// name: path without extension (".dbf" is added; an existing file is found
// ignoring case). Returns null after reporting when the table cannot be used.
DATA4* d4open(CODE4* c4, const char* name);
// Creates and opens a table (and its production index when tags is non-null and
// not empty). Refuses to overwrite an existing ".dbf" (or ".mdx"). Null, with
// nothing left behind, when either file cannot be made.
DATA4* d4create(CODE4* c4, const char* name, const FIELD4INFO* fields, const TAG4INFO* tags);
int d4close(DATA4* d4);
// Flush and close return e4index when the table's records are written but its
// index (or the header's record count) could not be: the next open puts that
// right from the records. e4write means a record itself was not written.
int d4flush(DATA4* d4);
// As d4flush, but with synced writes the table's writes are not waited for:
// they stay with the system (d4startWriteBack has it begin putting them
// down), and the next flush that wrote something, or the close, syncs them
// with its own. For writes a
// pass can make again from the records (a rescoring's scores over records
// already synced): a power cut before that sync may keep any part of them,
// each piece of the file old or new, so they must leave every record
// holding its contact either way, and touch no index key. A flush with
// nothing written since does not wait for them either. Without synced
// writes it is d4flush.
int d4flushUnwaited(DATA4* d4);
// Has the system begin putting the writes a d4flushUnwaited left unwaited
// on the disk, without waiting for them, so that the next sync of the table
// finds them there. Called when the caller's other syncs are done: they
// would otherwise wait behind these writes. Nothing when none are left.
void d4startWriteBack(DATA4* d4);
// Puts the table file on the disk now (a sync of the file), whether or not
// this handle wrote to it: after a sync of another handle failed, a sync of
// a handle opened since shows that what the file holds now is on the disk.
// r4success, else e4write with the reason.
int d4syncFile(DATA4* d4);
// 1 when a sync of this handle's table file failed (at its open too): no
// later sync of the handle succeeds, and only a handle opened afresh can
// put the file on the disk again.
int d4syncFailed(DATA4* d4);
// 1 when the handle opened its table file for writing; 0 when the file (or
// its folder, or the file system) refused that and it is open read-only, so
// that no write of the handle ever reaches the file.
int d4writable(DATA4* d4);
// The table is not to be trusted as it stands (a sync of the file failed in
// this session): its close sets no clean-close stamp and leaves the
// index-lag flag set, so that the next open rebuilds the index from the
// records and trusts nothing a stamp would say.
void d4distrust(DATA4* d4);

CODE4* d4code(DATA4* d4);
const char* d4fileName(DATA4* d4);   // full path of the ".dbf" as found on disk
int d4recWidth(DATA4* d4);           // record length including the deletion flag
long d4recCount(DATA4* d4);
long d4recNo(DATA4* d4);             // current record number, 1-based; 0 when none
int d4numFields(DATA4* d4);
int d4fieldNumber(DATA4* d4, const char* name);  // 1-based; negative when absent
FIELD4* d4field(DATA4* d4, const char* name);    // null (and reported) when absent
FIELD4* d4fieldJ(DATA4* d4, int j);              // 1-based

// Navigation. With a tag selected, top/bottom/skip/seek follow the tag's order
// and pass over records its filter excludes; without, record order.
int d4top(DATA4* d4);
int d4bottom(DATA4* d4);
int d4skip(DATA4* d4, long n);
int d4go(DATA4* d4, long recNo);
int d4eof(DATA4* d4);
int d4bof(DATA4* d4);

// Records.
char* d4record(DATA4* d4);           // record buffer: deletion flag, then the fields
int d4appendStart(DATA4* d4, int useMemoEntries = 0);
void d4blank(DATA4* d4);             // every field byte becomes a blank
int d4append(DATA4* d4);             // writes the buffer as a new last record
void d4delete(DATA4* d4);            // marks the current record deleted
void d4recall(DATA4* d4);            // removes the delete mark
int d4deleted(DATA4* d4);            // 1 when the current record is marked deleted
int d4changed(DATA4* d4, int flag);  // flag 1 marks changed, 0 clears, -1 asks; returns the previous state
int d4write(DATA4* d4, long recNo);  // writes the buffer over record recNo now

// Index.
TAG4* d4tag(DATA4* d4, const char* name);   // null (reported when errTagName) when absent
TAG4* d4tagNext(DATA4* d4, TAG4* tag);      // iterate tags: null starts, null ends
TAG4* d4tagSelected(DATA4* d4);             // null: record order
void d4tagSelect(DATA4* d4, TAG4* tag);     // keeps the current record
// The record numbers of the tag's entries in its order, into out: the order
// of a walk, without a record loaded per step (a pass that then visits them
// by number through d4readAhead's cache). Every number is a record of the
// table, each once. r4success; else out is empty and the error reported
// (e4index when the tag does not match the table).
int d4tagRecords(DATA4* d4, TAG4* tag, std::vector<long>& out);
// Seeks on the selected tag. A key shorter than the tag's key matches every key
// beginning with it. r4success: on the first match (in the tag's order);
// r4after: on the first greater key; r4eof: no such key (positioned at eof).
int d4seek(DATA4* d4, const char* key);
int d4seekN(DATA4* d4, const char* key, int len);
int d4seekDouble(DATA4* d4, double value);   // date and numeric tags
int d4reindex(DATA4* d4);                    // rebuilds every tag from the records
// A bulk load (copying a whole table into a new one): after d4appendBulk(d4, 1)
// appends and record writes leave the index alone (header byte 14 says it
// lags, so a crash meanwhile rebuilds it on the next open); d4appendBulk(d4, 0)
// rebuilds it once from the records, far quicker than updating every tag for
// every record. A flush, a close, a seek or a walk in tag order ends the load
// the same way first. Returns what the rebuild returns (r4success when no
// load was on).
int d4appendBulk(DATA4* d4, int on);
// Reads every record into the table's read cache at once (up to 64 MiB of
// records), so that a following walk in tag order reads no more from the file
// for each step; writes through the table keep the cache current, and the
// next sequential read past it gives the memory back. d4go still reads the
// file. A cache that holds every record already is kept as it is.
// r4success, or the read's error (the cache then holds nothing).
int d4readAhead(DATA4* d4);
// As d4readAhead for the records first to last only (cut to the table's
// records), so that a pass that rewrites some of them reads them, and with
// held writes writes them, in one go each. A cache that holds them already
// is kept as it is.
int d4readAheadRange(DATA4* d4, long first, long last);
// A hint: record recNo is to be read soon. When it is in the read cache its
// bytes are asked into the processor's cache now, so that a walk that visits
// the cache out of record order overlaps its memory waits. Nothing else.
void d4prefetch(DATA4* d4, long recNo);
// Held writes, for a pass that rewrites many records (a rescoring): after
// d4holdWrites(d4, 1) a record written while it is in the read cache goes to
// the cache only, and the held records reach the file in runs of neighbours,
// one write each, when the hold ends (d4holdWrites(d4, 0)), at a flush or
// close, and before any read of the file beside the cache. Reads through the
// table see the held records; a kill meanwhile loses the held writes, so
// only a pass that can be run again whole should hold them. Returns
// r4success, or e4write (reported) when held records could not be written;
// they stay held for the next try.
int d4holdWrites(DATA4* d4, int on);
int d4check(DATA4* d4);                      // r4success when every tag matches the records
// The cheap part of d4check: every tag's tree is whole and in order and holds
// as many keys as the table has records its filter takes (one pass over the
// index blocks and one over the records; no keys are built). r4success, else
// e4index with the reason reported. It says nothing of the keys themselves,
// so it never makes an index known to match (a close does not stamp it).
int d4checkCounts(DATA4* d4);
// 1 while the index file lags the table (header byte 14): a change it has not
// been given yet, or one it could not take. The next open rebuilds it. It is
// set (and synced, in either mode) before the first change of a session and
// stays set until the close, which syncs table and index and then clears it:
// a flush leaves it standing.
int d4indexPending(DATA4* d4);
// "" while the index holds every change this handle made to the table; else
// why it does not (the index is then left for the next open to rebuild).
std::string d4indexLag(DATA4* d4);

// Clean-close stamps (CODE4::cleanStamp). 1 when the open found the index
// stamped by a clean close for the table file exactly as it stands, with its
// flag clear, no record past the count and sound root blocks: nothing has
// written the table since, and the index needs no walk of its trees.
int d4indexTrusted(DATA4* d4);
// The caller's note of that stamp ("" when the index is not trusted), and
// the note the next stamp of this handle carries (up to some 70 bytes; a
// handle that wrote nothing and was given none keeps the stamp it found).
std::string d4stampNote(DATA4* d4);
void d4setStampNote(DATA4* d4, const std::string& note);
// 1 when the table's file (or its index file) is no longer as this handle
// left it at its open or last flush: another file under its name, another
// size, last-write time, inode change time or record count. The handle then writes nothing
// more: its close releases the files as they stand. A handle that wrote
// since its last flush counts as unchanged. One stat per file and one read
// of the count.
int d4changedOnDisk(DATA4* d4);
// 1 when this handle wrote to its table or index file (or created them)
// since it was opened: only then does its close stamp the index.
int d4wrote(DATA4* d4);
// 1 when the close of this handle stamps its index (when complete and known
// to match): it wrote, or d4check found the index matching the table after
// an open that found no stamp to trust, so that a use that only read also
// spares the next open that check.
int d4stampDue(DATA4* d4);

const char* t4alias(TAG4* tag);
const char* t4expr(TAG4* tag);
const char* t4filter(TAG4* tag);
int t4descending(TAG4* tag);

// ---- Fields -----------------------------------------------------------------
char* f4ptr(FIELD4* f);                // the field's bytes inside the record buffer
const char* f4str(FIELD4* f);          // contents, blank-padded, NUL-terminated
char f4char(FIELD4* f);                // first byte
long f4long(FIELD4* f);                // contents read as a whole number
int f4int(FIELD4* f);
double f4double(FIELD4* f);
unsigned f4len(FIELD4* f);
int f4type(FIELD4* f);
int f4decimals(FIELD4* f);
const char* f4name(FIELD4* f);
int f4number(FIELD4* f);               // 1-based position in its table
DATA4* f4data(FIELD4* f);
void f4blank(FIELD4* f);
void f4assign(FIELD4* f, const char* text);            // cut or blank-padded to the width
void f4assignN(FIELD4* f, const char* text, unsigned len);
void f4assignChar(FIELD4* f, int ch);
void f4assignLong(FIELD4* f, long value);              // right-aligned, no decimals
void f4assignInt(FIELD4* f, int value);
void f4assignDouble(FIELD4* f, double value);
void f4assignField(FIELD4* to, FIELD4* from);          // converts between widths and types

// ---- Dates ("CCYYMMDD") ------------------------------------------------------
// Julian day number of a date; 0 for a blank date, negative for an invalid one.
long date4long(const char* ccyymmdd);
// The "CCYYMMDD" text of a Julian day number (eight blanks for 0).
std::string date4fromLong(long julianDay);
// Day of the week, 1 = Sunday ... 7 = Saturday; 0 for a blank or invalid date.
int date4dow(const char* ccyymmdd);
// Today's local date as "CCYYMMDD".
std::string date4today();
// Formats a date with a picture of C, Y, M, D and other characters kept as they
// stand: "CCYY-MM-DD", "DD/MM/YY", "DD/MM/CCYY". A blank date gives blanks.
std::string date4format(const char* ccyymmdd, const char* picture);
// Parses text laid out as the picture ("DD/MM/CCYY") into "CCYYMMDD"; eight
// blanks when it is not a valid date.
std::string date4init(const char* text, const char* picture);

// ---- Files ----------------------------------------------------------------------
// How a table file stands, read without opening it as a table and without
// reporting: dbf4ok (its header can be read; a damaged end is put right when
// it is opened), dbf4missing, dbf4unreadable (it cannot be read at all, e.g.
// no permission) or dbf4damaged (it is not a dBASE table, or its header does
// not fit the file). why gets the reason for the last two.
constexpr int dbf4ok = 0;
constexpr int dbf4missing = 1;
constexpr int dbf4unreadable = 2;
constexpr int dbf4damaged = 3;
int dbf4state(const std::string& path, std::string* why = nullptr);
// The identity of a table file as it stands (inode, size, last-write time, inode change time,
// the record count of its header) as a short byte string that compares
// equal for an unchanged file; "" when it cannot be read.
std::string dbf4identity(const std::string& path);

// Path helpers for the callers' files (contest folders, reference data).
namespace file4 {
bool exists(const std::string& path);               // exact name
// The path as found on disk, the last component matched ignoring case; the
// path itself when it exists, "" when nothing matches.
std::string findIgnoreCase(const std::string& path);
// The name changes below are followed by a sync of the folder while names
// are made to last (dbase::setSyncNames). A copy whose folder cannot be
// synced is removed again (false: nothing made). A move whose folder cannot
// be synced returns false with errno set, but the move is made: it may not
// last a power cut, and the caller looks where the file stands.
bool copyNoOverwrite(const std::string& from, const std::string& to);
bool renameReplace(const std::string& from, const std::string& to);
// Moves a file to a name that must not exist yet; false (nothing moved) when it does.
bool renameNoReplace(const std::string& from, const std::string& to);
bool remove(const std::string& path);               // true when gone afterwards
// Last-write time in nanoseconds since 1970; -1 when it cannot be read.
int64_t lastWrite(const std::string& path);
int64_t size(const std::string& path);              // -1 when it cannot be read
bool makeDirs(const std::string& path);             // with parents; true when it exists afterwards
// Whether a table file is held exclusively (CODE4::accessMode 1) by another
// process, which refuses this one its open: false when it is free, missing,
// cannot be read, or is held by a table this process has open itself.
bool heldElsewhere(const std::string& path);
// Takes the exclusive lock on an open file (a lock file), outlasting another
// process's heldElsewhere look; false with errno set when another holds it.
bool lockExclusive(int fd);
// Replaces a file's whole contents through a temporary file in the same folder,
// renamed over it, so a failed write leaves the old file. False too when the
// folder cannot be synced after the rename (the new contents stand, but may
// not last a power cut). On false, errno holds the failure's reason.
bool writeReplace(const std::string& path, const std::string& contents);
}  // namespace file4

// ---- C++ handles used by the log store's process-wide objects -----------------
// Field4 / Tag4 hold one handle, null until bound.
class Field4 {
public:
    Field4() = default;
    explicit Field4(FIELD4* f) : f_(f) {}
    void init(DATA4* d4, const char* name) { f_ = d4 ? d4field(d4, name) : nullptr; }
    void reset() { f_ = nullptr; }
    bool isValid() const { return f_ != nullptr; }
    FIELD4* handle() const { return f_; }

    const char* str() const { return f4str(f_); }
    char ch() const { return f4char(f_); }
    char* ptr() const { return f4ptr(f_); }
    long getLong() const { return f4long(f_); }
    unsigned len() const { return f4len(f_); }
    void assign(const char* text) { f4assign(f_, text); }
    void assign(const std::string& text) { f4assignN(f_, text.data(), unsigned(text.size())); }
    void assignChar(int c) { f4assignChar(f_, c); }
    void assignLong(long v) { f4assignLong(f_, v); }
    void assignField(const Field4& from) { f4assignField(f_, from.f_); }

private:
    FIELD4* f_ = nullptr;
};

class Tag4 {
public:
    Tag4() = default;
    explicit Tag4(TAG4* t) : t_(t) {}
    void init(DATA4* d4, const char* name) { t_ = d4 ? d4tag(d4, name) : nullptr; }
    void reset() { t_ = nullptr; }
    bool isValid() const { return t_ != nullptr; }
    TAG4* handle() const { return t_; }

private:
    TAG4* t_ = nullptr;
};
