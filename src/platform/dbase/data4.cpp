// DATA4: dBASE tables (.DBF) with record-order and tag-order navigation.
//
// Invariants this file keeps:
//  1. The header's record count never exceeds the complete records in the
//     file: an append writes the record and the 0x1A end mark first, then the
//     header's date and count (one write of bytes 1..7), then tells the index.
//     A kill between the two writes leaves a whole record beyond the count
//     (several, after a power cut that lost the header's page); opening counts
//     in every whole record past the count that a writer could have put down.
//     Opening also cuts what no whole record fills (a torn append past the
//     count, or a count the file ends inside of), after the context's
//     keepDamaged hook agreed: readers that go by the file size (dbfread)
//     would otherwise take such bytes for one more record.
//  2. onDisk is the current record exactly as the file holds it; record
//     differs from it only through assignments, which set `changed`.
//  3. A changed record is written, and its keys moved in the index
//     (recordChanged with the on-disk image as the old one), before the table
//     moves to another record, is flushed or closed. So every live record is in
//     every tag whose filter takes it.
//  4. A record overwrite is one pwrite of the whole record: it either lands or
//     leaves the previous record (the size of a record is far below a page).
//  5. The read cache never differs from the file but for held writes
//     (d4holdWrites), which are marked and written out before the cache is
//     refilled, dropped or passed by, and at a flush or close: every record
//     write goes through it, and it never covers records beyond the count.
//  6. Opening reads the header and descriptors only; records are read on
//     demand, a window at a time.
//  7. The index file is written on flush and close only. Before the first
//     table write of a session that the index must follow, header byte 14
//     (dBASE IV's incomplete-transaction flag) is set; it is cleared once the
//     index file has been written and holds every change (never after the
//     index missed one or could not be rebuilt). A table opened with the flag
//     still set was left by a process that died in between, or by one whose
//     index could not be written: its index is rebuilt.
//  8. A failed append leaves no record: the file is cut back to where it
//     ended. Only when that cut fails after the record was written whole does
//     the record stay, counted in memory; its count is written by the next
//     flush or close, or counted in by the next open.
#include <cctype>
#include <algorithm>
#include <new>
#include <atomic>
#include <mutex>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/dbase/record_codec.h"
#include "platform/dbase/table.h"

using namespace dbase;

namespace {

constexpr size_t kCacheBytes = 32 * 1024;   // read window
constexpr size_t kFirstRead = 4096;         // the opener's first read

bool endsWithIgnoreCase(const std::string& s, const char* suffix)
{
    size_t n = std::strlen(suffix);
    return s.size() >= n && strcasecmp(s.c_str() + s.size() - n, suffix) == 0;
}

// name without extension -> path with ".DBF" (an extension already given is
// kept as written).
std::string dbfName(const std::string& name)
{
    return endsWithIgnoreCase(name, ".dbf") ? name : name + ".DBF";
}

std::string baseOf(const std::string& dbfPath) { return dbfPath.substr(0, dbfPath.size() - 4); }

int fail(DATA4* d, int code, const std::string& what)
{
    return error4(d ? d->c4 : nullptr, code, what + (d ? "\n" + d->path : std::string()));
}

std::vector<FieldLayout> layoutOf(const DbfHeader& h)
{
    std::vector<FieldLayout> out;
    out.reserve(h.fields.size());
    for (const FieldDesc& f : h.fields)
        out.push_back(FieldLayout{f.name, f.type, f.offset, f.len, f.dec});
    return out;
}

// ---- record I/O through the read cache --------------------------------------

// Writes the held records (d4holdWrites) out of the cache: one write per run
// of held records, a run taking in gaps of a few unheld records between them
// (the cache holds those as the file does). The marks of the records written
// are cleared; false (reported) when a write failed, the rest staying held.
bool writeHeld(DATA4* d)
{
    if (d->heldCount == 0)
        return true;
    const size_t len = size_t(d->hdr.recLen);
    const long gap = std::max<long>(1, long(4096 / len));
    const long n = std::min<long>({d->cacheCount, long(d->held.size()), d->heldHi + 1});
    for (long i = std::max<long>(0, d->heldLo); i < n;) {
        if (!d->held[size_t(i)]) {
            ++i;
            continue;
        }
        long last = i;
        for (long j = i + 1; j < n && j <= last + gap; ++j)
            if (d->held[size_t(j)])
                last = j;
        const char* from = d->cache.data() + size_t(i) * len;
        if (!d->file.writeAt(recordOffset(d->hdr, d->cacheFirst + i), from, size_t(last - i + 1) * len)) {
            // Part of the run may be on disk: the index may not match it.
            d->indexStale = d->index != nullptr;
            const std::string which = last == i ? "record " + std::to_string(d->cacheFirst + i)
                                                : "records " + std::to_string(d->cacheFirst + i) + " to " +
                                                      std::to_string(d->cacheFirst + last);
            fail(d, e4write, "Cannot write " + which + ": " + d->file.lastError());
            d->heldLo = i;
            return false;
        }
        for (long j = i; j <= last; ++j)
            d->held[size_t(j)] = 0;
        i = last + 1;
    }
    d->heldCount = 0;
    d->heldLo = 0;
    d->heldHi = -1;
    return true;
}

// The cache is about to be refilled, dropped or passed by: what it holds
// back goes to the file first. The marks, all clear now, are kept: a pass
// that goes to record after record and writes each (d4go reads past the
// cache) would otherwise mark up a fresh array of the whole cache each time.
bool leaveCache(DATA4* d)
{
    return writeHeld(d);
}

// Sequential reads (the record next to the last one read) fill a window of
// records; other reads take the one record, so a tag walk in random record
// order costs one small read per step and d4go always sees the file.
// A read-ahead's memory, kept when its table lets it go: the next pass (the
// rescoring after an edit, or after the next open) takes it instead of
// having the system clear fresh pages for it. One buffer, the largest.
// It is never destroyed: a context with static storage (the log's) closes
// its tables at exit, after the static objects of this file may be gone.
struct SpareCache {
    std::mutex lock;
    RecordBuffer buffer;
};

SpareCache& spare()
{
    static SpareCache* const kept = new SpareCache;
    return *kept;
}

void parkCache(DATA4* d)
{
    if (d->cache.capacity() >= BigBufferAllocator<char>::kHuge) {
        SpareCache& s = spare();
        std::lock_guard<std::mutex> hold(s.lock);
        if (d->cache.capacity() > s.buffer.capacity())
            d->cache.swap(s.buffer);
    }
    RecordBuffer().swap(d->cache);
}

void takeSpareCache(DATA4* d, size_t bytes)
{
    if (d->cache.capacity() >= bytes)
        return;
    SpareCache& s = spare();
    std::lock_guard<std::mutex> hold(s.lock);
    if (s.buffer.capacity() >= bytes)
        d->cache.swap(s.buffer);
}

bool readRecord(DATA4* d, long recNo, char* out, bool fresh = false)
{
    const long len = d->hdr.recLen;
    const bool backward = recNo == d->lastRead - 1;
    const bool sequential = recNo == d->lastRead + 1 || backward;
    d->lastRead = recNo;
    if (!fresh && recNo >= d->cacheFirst && recNo < d->cacheFirst + d->cacheCount) {
        std::memcpy(out, d->cache.data() + size_t(recNo - d->cacheFirst) * size_t(len), size_t(len));
        return true;
    }
    if (!leaveCache(d))
        return false;
    if (fresh || !sequential)
        return d->file.readAt(recordOffset(d->hdr, recNo), out, size_t(len));
    long window = std::max<long>(1, long(kCacheBytes / size_t(len)));
    long first = recNo;
    if (backward)
        first = std::max<long>(1, recNo - window + 1);
    long last = std::min<long>(long(d->hdr.recCount), first + window - 1);
    long count = last - first + 1;
    if (count < 1)
        return false;
    if (d->cache.capacity() > 4 * kCacheBytes)
        parkCache(d);   // a read-ahead's memory goes back
    d->cache.resize(size_t(count) * size_t(len));
    long got = d->file.readSome(recordOffset(d->hdr, first), d->cache.data(), d->cache.size());
    if (got < 0 || got < long((recNo - first + 1) * len)) {
        d->cacheCount = 0;
        return false;
    }
    d->cacheFirst = first;
    d->cacheCount = got / len;
    std::memcpy(out, d->cache.data() + size_t(recNo - first) * size_t(len), size_t(len));
    return true;
}

bool writeRecordBytes(DATA4* d, long recNo, const char* img)
{
    const size_t len = size_t(d->hdr.recLen);
    const bool cached = recNo >= d->cacheFirst && recNo < d->cacheFirst + d->cacheCount;
    if (cached && d->holdWrites) {
        const size_t i = size_t(recNo - d->cacheFirst);
        std::memcpy(d->cache.data() + i * len, img, len);
        if (d->held.size() != size_t(d->cacheCount))
            d->held.assign(size_t(d->cacheCount), 0);
        if (!d->held[i]) {
            d->held[i] = 1;
            if (d->heldCount == 0 || long(i) < d->heldLo)
                d->heldLo = long(i);
            if (d->heldCount == 0 || long(i) > d->heldHi)
                d->heldHi = long(i);
            ++d->heldCount;
        }
        return true;
    }
    if (!d->file.writeAt(recordOffset(d->hdr, recNo), img, len))
        return false;
    if (cached)
        std::memcpy(d->cache.data() + size_t(recNo - d->cacheFirst) * len, img, len);
    return true;
}

// The date and count need no sync of their own: a count a power cut loses
// leaves whole records past it, which the next open counts in.
bool writeDateAndCount(DATA4* d)
{
    uint8_t b[7];
    buildDateAndCount(d->hdr, b);
    return d->file.writeAt(kHdrUpdateYear, b, sizeof b, false);
}

// The update date becomes today's once per session; the count write carries it.
bool stampDate(DATA4* d)
{
    if (d->dateStamped)
        return true;
    stampToday(&d->hdr);
    d->dateStamped = true;
    return writeDateAndCount(d);
}

// Invariant 7: header byte 14 while the index file lags the table. Its
// clearing needs no sync: lost, it costs the next open a rebuild.
bool writeIncomplete(DATA4* d, bool on)
{
    const uint8_t flag = on ? 1 : 0;
    if (!d->file.writeAt(kHdrIncomplete, &flag, 1, on))
        return false;
    d->hdr.incomplete = on;
    d->indexPending = on;
    if (!on)
        d->flagDurable = false;
    return true;
}

// With synced writes (or when forced), puts what was written to the table
// on disk. True when there is nothing to sync.
// A flush that left its writes unwaited (d4flushUnwaited) is not followed
// by a wait of an unforced sync while nothing was written since.
bool syncTable(DATA4* d, bool force = false)
{
    if ((!d->c4->syncWrites && !force) || !d->file.writable() || !d->file.dirty())
        return true;
    if (!force && d->unwaitedWrites >= 0 && (long long)d->file.writes() == d->unwaitedWrites)
        return true;
    if (!d->file.sync()) {
        // What the disk holds of the table is not known: its index is
        // rebuilt by the next open.
        d->indexStale = d->index != nullptr;
        return false;
    }
    d->unwaitedWrites = -1;
    if (d->indexPending)
        d->flagDurable = true;
    return true;
}

// Sets the index-lag flag before the first table write of a session the
// index must follow. With synced writes and syncNow the flag is on disk
// before the write it covers: a record rewritten in place keeps the record
// count, so nothing else would tell the next open that the index lags. An
// append needs no sync of its own: the count tells, and the index syncs the
// table before any of its blocks is written (syncBeforeIndex).
//
// Without synced writes the flag is synced all the same, once a session (it
// stays set until the close): the disk may put down unsynced writes in any
// order, and an index block or a rewritten record that lands before the
// flag would leave an index that does not match its table unmarked.
bool markIndexPending(DATA4* d, bool syncNow)
{
    if (!d->index || d->indexPending)
        return true;
    const bool synced = d->c4->syncWrites != 0;
    return writeIncomplete(d, true) && ((synced && !syncNow) || syncTable(d, true));
}

// The index's blocks reach the disk only after the table's writes they
// follow, or after a synced flag that says the index lags them: the next
// open then rebuilds the index from the records whatever part of its
// blocks a power cut kept.
void syncBeforeIndex(DATA4* d)
{
    if (d->index)
        d->index->setBeforeWrite([d] {
            return d->flagDurable || syncTable(d, d->indexPending && !d->c4->syncWrites);
        });
}

// After the index file was written completely (and, with synced writes,
// synced): the flag goes.
void clearIndexPending(DATA4* d)
{
    if (d->indexPending && !d->indexStale && d->file.writable())
        writeIncomplete(d, false);
}

// A call that changes the index after its table's records were written.
// Its failure leaves the records written and the index behind them (e4index
// for the caller); with quietIndexLag the library does not report it, and
// the reason is kept for d4indexLag. The index then stays marked stale.
//
// An index that missed a change already is still written (its file stays
// one an open can read, and the flag has the next open rebuild it), but its
// later failures are not reported again.
template <class Call>
int indexCall(DATA4* d, Call call)
{
    CODE4* c4 = d->c4;
    const int errOff = c4->errOff;
    if (c4->quietIndexLag || d->indexStale)
        c4->errOff = 1;
    const int rc = call();
    c4->errOff = errOff;
    if (rc < 0) {
        d->indexStale = true;
        if (d->lagReason.empty()) {
            const std::string& text = c4->errorText;
            d->lagReason = text.substr(0, text.find('\n'));
        }
    }
    return rc;
}

// Writes img over record recNo and moves its index keys (old: the disk image).
int writeRecord(DATA4* d, long recNo, const char* img, const char* old)
{
    if (!markIndexPending(d, true))
        return fail(d, e4write, "Cannot write the table header: " + d->file.lastError());
    noteRecordWrite(d->path, recNo);
    if (!writeRecordBytes(d, recNo, img)) {
        // Part of the record may be on disk (a short write): the index may
        // not match it, and is rebuilt by the next open.
        d->indexStale = d->index != nullptr;
        return fail(d, e4write, "Cannot write record " + std::to_string(recNo) + ": " + d->file.lastError());
    }
    // The record is on disk: its index keys move whatever becomes of the
    // header's date.
    const bool dated = stampDate(d);
    const std::string why = dated ? std::string() : d->file.lastError();
    int rc = r4success;
    if (d->index && !d->bulk &&
        indexCall(d, [&] { return d->index->recordChanged(recNo, old, img); }) < 0)
        rc = e4index;
    if (!dated) {
        d->dateStamped = false;
        return fail(d, e4write, "Cannot write the table header: " + why);
    }
    return rc;
}

// Rebuilds every tag from the records; byte 14 is cleared once the new index
// is on disk.
int rebuildIndex(DATA4* d)
{
    d->bulk = false;
    if (!d->index)
        return r4success;
    // The records go to the disk before an index that holds them, in both
    // modes: a rebuild is rare, and the index it writes is synced too.
    if (!syncTable(d, true)) {
        d->indexStale = true;
        return fail(d, e4write, "Cannot sync the table before its index is built: " + d->file.lastError());
    }
    int rc = d->index->rebuild(long(d->hdr.recCount), [d](long n, char* buf) { return readRecord(d, n, buf); });
    if (rc == r4success) {
        d->indexStale = false;
        d->indexKnownGood = true;
        clearIndexPending(d);
    } else {
        d->indexStale = true;
    }
    return rc;
}

// ---- the clean-close stamp ---------------------------------------------------------
//
// A close that wrote through the table and leaves the index complete, with
// its flag cleared, writes into the index file's header (bytes the format
// leaves unused) what the table's file is at that moment: inode, size,
// last-write time, the inode's change time and record count (a use that
// only read writes nothing, so that reading a log never changes its files).
// The change time is what another program cannot put back: a write that
// also sets the last-write time back to the stamped one moves it on. An open that finds the flag
// clear, no record past the count and the stamp matching the table's file as
// it stands knows that nothing has written the table since that close, and
// trusts the index without walking its trees;
// anything else (a crash, another writer, a copied or restored file, an
// index file of another time) fails one of those and gets the full check.
// A stamp made without synced writes holds the boot in which it was made: a
// power cut may have kept it and lost blocks of the index, so after a new
// boot it is trusted no more. The caller may add a short note of its own,
// handed back by the open that trusts the stamp.

constexpr char kStampMagic[4] = {'T', 'k', 'S', '2'};
constexpr size_t kBootIdBytes = 16;
constexpr size_t kStampFixed = 4 + 8 + 8 + 8 + 8 + 4 + kBootIdBytes + 1;
constexpr size_t kStampNoteMax = size_t(kIndexStampBytes) - kStampFixed;

void putU64(std::string& s, uint64_t v)
{
    for (int i = 0; i < 8; ++i)
        s += char(uint8_t(v >> (8 * i)));
}

uint64_t getU64(const std::string& s, size_t at)
{
    uint64_t v = 0;
    for (int i = 7; i >= 0; --i)
        v = v << 8 | uint8_t(s[at + size_t(i)]);
    return v;
}

// The id of this boot of the system, 16 bytes; "" when it cannot be read.
const std::string& bootId()
{
    static const std::string id = [] {
        std::string out;
        if (FILE* f = std::fopen("/proc/sys/kernel/random/boot_id", "r")) {
            char text[64] = {};
            const size_t n = std::fread(text, 1, sizeof text - 1, f);
            std::fclose(f);
            int nibble = -1;
            for (size_t i = 0; i < n; ++i) {
                const char c = text[i];
                const int v = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
                if (v < 0)
                    continue;
                if (nibble < 0) {
                    nibble = v;
                } else {
                    out += char(nibble << 4 | v);
                    nibble = -1;
                }
            }
        }
        return out.size() == kBootIdBytes ? out : std::string();
    }();
    return id;
}

// The stamp of a table file as it stands; "" when none can be made (no boot
// id for an unsynced stamp).
std::string buildStamp(const FileIdentity& id, uint32_t count, bool synced, const std::string& note)
{
    if (!synced && bootId().empty())
        return std::string();
    std::string s(kStampMagic, sizeof kStampMagic);
    putU64(s, id.ino);
    putU64(s, uint64_t(id.size));
    putU64(s, uint64_t(id.mtimeNs));
    putU64(s, uint64_t(id.ctimeNs));
    for (int i = 0; i < 4; ++i)
        s += char(uint8_t(count >> (8 * i)));
    s += synced ? std::string(kBootIdBytes, '\0') : bootId();
    const std::string n = note.substr(0, kStampNoteMax);
    s += char(n.size());
    s += n;
    s.resize(size_t(kIndexStampBytes), '\0');
    return s;
}

// True when the stamp found names the table file as it stands; *note gets
// its note.
bool stampMatches(const std::string& stamp, const FileIdentity& id, uint32_t count, std::string* note)
{
    if (stamp.size() < kStampFixed || stamp.compare(0, sizeof kStampMagic, kStampMagic, sizeof kStampMagic) != 0)
        return false;
    size_t at = sizeof kStampMagic;
    const uint64_t ino = getU64(stamp, at), size = getU64(stamp, at + 8), mtime = getU64(stamp, at + 16),
                   ctime = getU64(stamp, at + 24);
    at += 32;
    uint32_t n = 0;
    for (int i = 3; i >= 0; --i)
        n = n << 8 | uint8_t(stamp[at + size_t(i)]);
    at += 4;
    const std::string boot = stamp.substr(at, kBootIdBytes);
    at += kBootIdBytes;
    if (ino != id.ino || int64_t(size) != id.size || int64_t(mtime) != id.mtimeNs || int64_t(ctime) != id.ctimeNs ||
        n != count)
        return false;
    if (boot != std::string(kBootIdBytes, '\0') && (bootId().empty() || boot != bootId()))
        return false;
    const size_t noteLen = uint8_t(stamp[at++]);
    if (noteLen > kStampNoteMax)
        return false;
    *note = stamp.substr(at, noteLen);
    return true;
}

// The files as this handle leaves them now (after its open or a flush; a
// file it has not written since it last looked is as it was then).
void noteLeftAs(DATA4* d, bool always = true)
{
    if (always || d->file.writes() != d->leftAsWrites) {
        d->leftAsWrites = d->file.writes();
        if (!d->file.identity(&d->leftAs))
            d->leftAs = FileIdentity();
    }
    if (d->index && (always || d->index->writes() != d->indexLeftAsWrites)) {
        d->indexLeftAsWrites = d->index->writes();
        if (!d->index->identity(&d->indexLeftAs))
            d->indexLeftAs = FileIdentity();
    }
}

// Another writer changed the table's file since this handle left it (only
// told while this handle has written nothing since): nothing stamps it.
void noteForeignWrites(DATA4* d)
{
    if (!d->c4->cleanStamp || d->foreign || d->file.writes() != d->leftAsWrites)
        return;
    FileIdentity now;
    if (!d->file.identity(&now) || now != d->leftAs) {
        d->foreign = true;
        d->indexKnownGood = false;
    }
}

bool wroteSinceOpen(const DATA4* d)
{
    return d->created || d->file.writes() != d->writesAtOpen ||
           (d->index && d->index->writes() != d->indexWritesAtOpen);
}

// At a close that wrote: the stamp, when the index is complete and known to
// match.
void writeCleanStamp(DATA4* d)
{
    if (!d->c4->cleanStamp || !d->index || !d->indexKnownGood || d->foreign || d->indexStale ||
        d->indexPending || d->countLags || d->bulk || !d->file.writable())
        return;
    if (!wroteSinceOpen(d) && !d->stampDue)
        return;   // it only read an index trusted as stamped: the files stay as they were
    FileIdentity id;
    if (!d->file.identity(&id))
        return;
    const bool synced = d->c4->syncWrites != 0;
    // Stamped so already (nothing was written since): it stays, with its
    // note unless the caller gave another.
    std::string note;
    if (stampMatches(d->index->stamp(), id, d->hdr.recCount, &note) && (!d->stampNoteSet || note == d->stampNote))
        return;
    // The file's last-write time moves on by a nanosecond, to a time no
    // write by anyone gives it: a clock that ticks coarsely would otherwise
    // give a write in the same tick as this close the time stamped here.
    if (!d->file.setLastWrite(id.mtimeNs + 1) || !d->file.identity(&id))
        return;
    const std::string stamp = buildStamp(id, d->hdr.recCount, synced, d->stampNoteSet ? d->stampNote : "");
    if (!stamp.empty())
        d->index->writeStamp(stamp);
}

// Ends a bulk load before the index is read or written out.
// The records of the load are on disk (synced first) whatever becomes of the
// index: a rebuild that fails is an index that lags (e4index), told as
// indexCall tells one.
int endBulk(DATA4* d)
{
    if (!d->bulk)
        return r4success;
    return indexCall(d, [d] { return rebuildIndex(d); }) < 0 ? e4index : r4success;
}

// ---- position ------------------------------------------------------------------

void blankBuffer(DATA4* d)
{
    std::fill(d->record.begin(), d->record.end() - 1, ' ');
    d->onDisk.assign(d->record.begin(), d->record.end());
}

// Writes a changed current record (invariant 3); abandons an unfinished append.
int flushRecord(DATA4* d)
{
    int rc = r4success;
    if (d->appending) {
        d->appending = false;
    } else if (d->changed && d->recNo >= 1 && d->recNo <= long(d->hdr.recCount)) {
        if (std::memcmp(d->record.data(), d->onDisk.data(), size_t(d->hdr.recLen)) != 0) {
            rc = writeRecord(d, d->recNo, d->record.data(), d->onDisk.data());
            if (rc == r4success || rc == e4index)
                std::memcpy(d->onDisk.data(), d->record.data(), size_t(d->hdr.recLen));
        }
    }
    d->changed = false;
    return rc;
}

int goEof(DATA4* d)
{
    d->recNo = long(d->hdr.recCount) + 1;
    d->eof = true;
    d->bof = false;
    d->changed = false;
    blankBuffer(d);
    return r4eof;
}

int load(DATA4* d, long recNo, bool fresh = false)
{
    if (!readRecord(d, recNo, d->record.data(), fresh))
        return fail(d, e4read, "Cannot read record " + std::to_string(recNo) + ": " + d->file.lastError());
    std::memcpy(d->onDisk.data(), d->record.data(), size_t(d->hdr.recLen));
    d->recNo = recNo;
    d->eof = d->bof = false;
    d->changed = false;
    return r4success;
}

int loadPos(DATA4* d, const TagPos& p)
{
    if (p.code == r4eof || p.code == r4bof || p.recNo < 1 || p.recNo > long(d->hdr.recCount))
        return goEof(d);
    int rc = load(d, p.recNo);
    return rc < 0 ? rc : p.code;
}

bool ownsTag(DATA4* d, TAG4* t)
{
    if (!d->index || !t)
        return false;
    for (int i = 0; i < d->index->tagCount(); ++i)
        if (d->index->tag(i) == t)
            return true;
    return false;
}

TAG4* seekTag(DATA4* d)
{
    if (d->selected)
        return d->selected;
    return d->index && d->index->tagCount() > 0 ? d->index->tag(0) : nullptr;
}

// Invariant 1 across the two files: the index learns of an append after the
// table's count is written, so a kill between the two leaves the last record
// out of the index. One descent in the first tag that takes the last record
// finds that on open (every tag is asked only when that one lacks it): a
// record missing from every tag that takes it is added; a record missing from
// some tags only rebuilds the index. A damaged index is left as it is: the
// index reported it, d4reindex repairs.
void repairLastRecord(DATA4* d)
{
    const long n = long(d->hdr.recCount);
    if (!d->index || n < 1)
        return;
    std::vector<char> rec(size_t(d->hdr.recLen) + 1, '\0');
    if (!readRecord(d, n, rec.data(), true))
        return;
    int takes = 0, missing = 0;
    for (int i = 0; i < d->index->tagCount(); ++i) {
        TAG4* t = d->index->tag(i);
        if (!t || !t->includes(rec.data()))
            continue;
        ++takes;
        TagPos p = t->next(t->keyOf(rec.data()), n - 1);
        if (p.code < 0)
            return;   // a damaged index: reported by it, left to d4reindex
        if (p.recNo != n)
            ++missing;
        else if (missing == 0)
            return;   // the usual case: one descent, in the first tag that takes it
    }
    if (missing == 0)
        return;
    int rc;
    if (missing == takes)
        rc = d->index->recordAppended(n, rec.data());
    else
        rc = d->index->rebuild(n, [d](long r, char* buf) { return readRecord(d, r, buf, true); });
    if (rc != r4success)
        d->indexStale = true;
}

// Invariant 1 on open: the records the table counts are the whole ones the
// file holds. Counts in whole records past the header's count, drops a record
// the file ends inside of, and cuts what follows the last whole record but the
// end mark; bytes that could hold a record are cut only once keepDamaged
// agreed. A read-only handle takes the count in memory and cuts nothing.
bool settleTail(DATA4* d, int64_t size)
{
    DbfHeader& h = d->hdr;
    const int recLen = h.recLen;
    const long counted = long(h.recCount);
    const long whole = long((size - h.headerLen) / recLen);
    long keep = counted;
    std::string damage;
    if (counted > whole) {
        keep = whole;
        damage = "the file ends inside record " + std::to_string(whole + 1) + " of the " +
                 std::to_string(counted) + " its header counts";
    } else {
        std::vector<uint8_t> rec(static_cast<size_t>(recLen));
        while (keep < whole && d->file.readAt(recordOffset(h, keep + 1), rec.data(), rec.size()) &&
               recordIsWhole(h, rec.data()))
            ++keep;
    }
    const int64_t end = recordOffset(h, keep + 1);
    bool cut = size > end + 1;
    if (size == end + 1) {
        uint8_t last = 0;
        cut = !d->file.readAt(end, &last, 1) || last != kEndOfFile;
    }
    if (cut && damage.empty() && size > end) {
        // Leftovers of a write that did not complete. Ones that could hold
        // part of a record (anything but end marks and zeros) are kept first.
        std::vector<uint8_t> rest(size_t(std::min<int64_t>(size - end, recLen)));
        if (!d->file.readAt(end, rest.data(), rest.size()))
            return false;
        for (uint8_t b : rest)
            if (b != 0 && b != kEndOfFile) {
                damage = "it holds " + std::to_string(size - end) + " bytes past its last whole record";
                break;
            }
    }
    // A count that moves gets its end mark written too.
    const bool mark = cut || (keep != counted && size == end);
    if (keep == counted && !mark)
        return true;
    if (!damage.empty() && d->file.writable() && d->c4->keepDamaged &&
        !d->c4->keepDamaged(d->path, damage))
        d->file.refuseWrites();
    h.recCount = uint32_t(keep);
    if (!d->file.writable()) {
        d->trailing = cut;
        return true;
    }
    noteChange();
    // The index is told to catch up before the count moves: a kill in between
    // leaves the flag, and the next open rebuilds the index.
    if (keep != counted && h.mdx && !writeIncomplete(d, true))
        return false;
    if (keep != counted && !writeDateAndCount(d))
        return false;
    if (cut && !d->file.truncate(end))
        return false;
    const uint8_t endMark = kEndOfFile;
    return !mark || d->file.writeAt(end, &endMark, 1);
}

// ---- open ---------------------------------------------------------------------

// The first bytes of a table, as many as its header announces (fewer when the
// file is shorter). One read covers the header of any table up to some 120
// fields.
bool readHead(const File& f, int64_t size, std::vector<uint8_t>* head)
{
    head->resize(kFirstRead);
    long got = f.readSome(0, head->data(), head->size());
    if (got < 0)
        return false;
    head->resize(size_t(got));
    const int headerLen = announcedHeaderLen(head->data(), head->size());
    if (headerLen > int(head->size()) && int64_t(headerLen) <= size) {
        head->resize(size_t(headerLen));
        got = f.readSome(0, head->data(), head->size());
        if (got < 0)
            return false;
        head->resize(size_t(got));
    }
    return true;
}

// A clean close's stamp that names the table as it stands (the flag is
// clear and no record lay past the count: the caller has seen to both), with
// sound roots: the index is trusted as it stands.
bool trustStamp(DATA4* d)
{
    if (!d->c4->cleanStamp || !d->index || d->hdr.incomplete)
        return false;
    FileIdentity id;
    std::string note, why;
    if (!d->file.identity(&id) || !stampMatches(d->index->stamp(), id, d->hdr.recCount, &note) ||
        !d->index->rootsSound(&why))
        return false;
    d->indexTrusted = true;
    d->indexKnownGood = true;
    d->foundNote = note;
    return true;
}

DATA4* openTable(CODE4* c4, const std::string& path, bool withIndex)
{
    auto d = std::make_unique<DATA4>();
    d->c4 = c4;
    d->path = path;
    if (!d->file.open(path)) {
        error4(c4, e4open, "Cannot open the table: " + d->file.lastError() + "\n" + path);
        return nullptr;
    }
    if (c4->accessMode == 1 && !d->file.lockExclusive()) {
        error4(c4, e4open, "The table is in use (exclusive access refused)\n" + path);
        return nullptr;
    }
    int64_t size = d->file.size();
    std::vector<uint8_t> head;
    if (size < 0 || !readHead(d->file, size, &head)) {
        error4(c4, e4read, "Cannot read the table: " + d->file.lastError() + "\n" + path);
        return nullptr;
    }
    std::string why;
    if (!parseHeaderLayout(head.data(), head.size(), size, &d->hdr, &why)) {
        bool truncated = why.rfind("file shorter", 0) == 0;
        error4(c4, truncated ? e4read : e4data,
               std::string(truncated ? "Truncated table: " : "Not a valid dBASE table: ") + why + "\n" + path);
        return nullptr;
    }
    if (!settleTail(d.get(), size)) {
        error4(c4, e4write, "Cannot put right the end of the table: " + d->file.lastError() + "\n" + path);
        return nullptr;
    }
    const int recLen = d->hdr.recLen;

    int n = 0;
    for (const FieldDesc& f : d->hdr.fields) {
        auto fp = std::make_unique<FIELD4>();
        fp->data = d.get();
        fp->number = ++n;
        fp->name = f.name;
        fp->type = f.type;
        fp->offset = f.offset;
        fp->len = f.len;
        fp->dec = f.dec;
        fp->strBuf.assign(size_t(f.len), ' ');
        d->fields.push_back(std::move(fp));
    }
    d->record.assign(size_t(recLen) + 1, ' ');
    d->record[size_t(recLen)] = '\0';
    d->onDisk = d->record;

    if (withIndex && d->hdr.mdx && c4->autoOpen) {
        std::string mdx = file4::findIgnoreCase(baseOf(path) + ".MDX");
        if (mdx.empty()) {
            error4(c4, e4open, "Production index not found; the table is open in record order\n" +
                                   baseOf(path) + ".MDX");
        } else {
            // A table that cannot be written never writes its index either.
            d->index = MdxIndex::open(c4, mdx, layoutOf(d->hdr), !d->file.writable());
            if (d->index) {
                d->mdxPath = mdx;
                syncBeforeIndex(d.get());
                if (d->hdr.incomplete) {
                    // Invariant 7: the last session died before its index was written.
                    // Its records go to the disk before the index built from them.
                    DATA4* raw = d.get();
                    if (d->file.writable() && !d->file.sync()) {
                        // Records the disk may not hold get no index that
                        // says they are there: the flag stays. The table is
                        // open with its index lagging, reported as such
                        // (quietIndexLag: by the caller, d4indexLag).
                        const std::string text = "Cannot sync the table before its index is rebuilt: " +
                                                 d->file.lastError();
                        d->indexStale = true;
                        d->lagReason = text;
                        const int errOff = c4->errOff;
                        if (c4->quietIndexLag)
                            c4->errOff = 1;
                        error4(c4, e4write, text + "\n" + path);
                        c4->errOff = errOff;
                    } else if (d->index->rebuild(long(d->hdr.recCount),
                                          [raw](long r, char* buf) { return readRecord(raw, r, buf, true); }) !=
                        r4success) {
                        d->indexStale = true;
                    } else {
                        d->indexKnownGood = true;
                        if (d->file.writable())
                            writeIncomplete(raw, false);
                    }
                } else if (!trustStamp(d.get())) {
                    repairLastRecord(d.get());
                }
            }
        }
    }
    noteLeftAs(d.get());
    d->writesAtOpen = d->file.writes();
    d->indexWritesAtOpen = d->index ? d->index->writes() : 0;
    c4->open.push_back(d.get());
    return d.release();
}

// Writes a new file under path through a temporary file, refusing an existing name.
bool createFileNoOverwrite(const std::string& path, const std::vector<uint8_t>& bytes, std::string* why)
{
    std::string temp;
    int fd = io::createTemp(path, &temp);
    if (fd < 0) {
        *why = std::strerror(errno);
        return false;
    }
    bool ok = io::writeAll(fd, bytes.data(), bytes.size(), temp) && io::sync(fd, temp);
    if (!ok)
        *why = std::strerror(errno);
    if (::close(fd) != 0 && ok) {
        *why = std::strerror(errno);
        ok = false;
    }
    // link() fails when the name exists: a file made meanwhile is never replaced.
    if (ok && !io::link(temp, path)) {
        *why = errno == EEXIST ? "the file exists" : std::strerror(errno);
        ok = false;
    }
    io::removeTemp(temp);
    if (ok && !syncFolderOfName(path)) {
        // A new file whose name may not last a power cut is not made.
        *why = std::string("the folder cannot be synced: ") + std::strerror(errno);
        io::unlink(path);
        ok = false;
    }
    return ok;
}

bool nameMatches(const std::string& fieldName, const char* name)
{
    size_t n = std::strlen(name);
    while (n > 0 && name[n - 1] == ' ')
        --n;
    return fieldName.size() == n && strncasecmp(fieldName.c_str(), name, n) == 0;
}

}  // namespace

// ---- handles ---------------------------------------------------------------------

namespace dbase {

int reportNull(const char* fn, const char* what)
{
    return error4(nullptr, e4parm, std::string("Null ") + what + " handle\n" + fn);
}

namespace {

std::atomic<uint64_t> changes{0};

// The last changes, each with the table and record it wrote over, or the
// file it wrote whole (none for any other change), so that a reader can tell
// writes over the records it has not read yet from the others, and find the
// records written over that it has read. Enough are remembered for a pass
// that rewrites every contact of a contest hour of a large log; the room
// grows as changes come, up to that.
struct ChangeNote {
    uint64_t count = 0;
    std::shared_ptr<const std::string> path;   // shared by the notes of one file in a row
    long recNo = 0;
    bool wholeFile = false;
};
constexpr size_t kChangeNotes = size_t(1) << 15;
std::mutex changeNotesLock;
std::vector<ChangeNote> changeNotes;
std::shared_ptr<const std::string> lastNotedPath;

void noteChangeOf(const std::string& path, long recNo, bool wholeFile = false)
{
    const std::lock_guard<std::mutex> hold(changeNotesLock);
    const uint64_t count = changes.fetch_add(1, std::memory_order_relaxed) + 1;
    const size_t at = size_t(count % kChangeNotes);
    if (at >= changeNotes.size())
        changeNotes.resize(std::min(kChangeNotes, std::max(at + 1, 2 * changeNotes.size())));
    ChangeNote& note = changeNotes[at];
    note.count = count;
    if (path.empty())
        note.path.reset();
    else {
        if (!lastNotedPath || *lastNotedPath != path)
            lastNotedPath = std::make_shared<const std::string>(path);
        note.path = lastNotedPath;
    }
    note.recNo = recNo;
    note.wholeFile = wholeFile;
}

// A path's file name without its extension, in capitals: the table file and
// its index share it (a folder's names are found in any case). The folder is
// left out, so a file of that name anywhere counts as the table's.
std::string TableStem(const std::string& path)
{
    const size_t slash = path.rfind('/');
    std::string stem = slash == std::string::npos ? path : path.substr(slash + 1);
    const size_t dot = stem.rfind('.');
    if (dot != std::string::npos)
        stem.resize(dot);
    for (char& ch : stem)
        ch = char(std::toupper(static_cast<unsigned char>(ch)));
    return stem;
}

}  // namespace

void noteChange()
{
    noteChangeOf(std::string(), 0);
}

void noteRecordWrite(const std::string& path, long recNo)
{
    noteChangeOf(path, recNo);
}

void noteFileWrite(const std::string& path)
{
    noteChangeOf(path, 0, true);
}

uint64_t changeCount()
{
    return changes.load(std::memory_order_relaxed);
}

namespace {

// changesOnlyAbove, and with `rewritten` the numbers of the records at or
// below recNo written over (in the order written, perhaps more than once).
bool changesOnlyRecordWrites(uint64_t since, const std::string& path, long recNo, std::vector<long>* rewritten)
{
    const std::lock_guard<std::mutex> hold(changeNotesLock);
    const uint64_t now = changes.load(std::memory_order_relaxed);
    if (now < since || now - since > kChangeNotes)
        return now == since;
    const std::string stem = TableStem(path);
    for (uint64_t count = since + 1; count <= now; ++count) {
        const size_t at = size_t(count % kChangeNotes);
        if (at >= changeNotes.size() || changeNotes[at].count != count)
            return false;
        const ChangeNote& note = changeNotes[at];
        // A file written, made, renamed or removed under another name (a
        // report, a setting) leaves the table and its index as they were.
        if (note.wholeFile && note.path && TableStem(*note.path) != stem)
            continue;
        if (note.wholeFile || !note.path || *note.path != path)
            return false;
        if (note.recNo <= recNo) {
            if (!rewritten)
                return false;
            rewritten->push_back(note.recNo);
        }
    }
    return true;
}

}  // namespace

bool changesOnlyAbove(uint64_t since, const std::string& path, long recNo)
{
    return changesOnlyRecordWrites(since, path, recNo, nullptr);
}

bool changesOnlyRecordWrites(uint64_t since, const std::string& path, long recNo, std::vector<long>& rewritten)
{
    rewritten.clear();
    if (!changesOnlyRecordWrites(since, path, recNo, &rewritten)) {
        rewritten.clear();
        return false;
    }
    std::sort(rewritten.begin(), rewritten.end());
    rewritten.erase(std::unique(rewritten.begin(), rewritten.end()), rewritten.end());
    return true;
}

bool changesSpared(uint64_t since, const std::string& path)
{
    const std::lock_guard<std::mutex> hold(changeNotesLock);
    const uint64_t now = changes.load(std::memory_order_relaxed);
    if (now < since || now - since > kChangeNotes)
        return now == since;
    const std::string stem = TableStem(path);
    // The extension of a file name, in capitals.
    const auto extension = [](const std::string& name) {
        const size_t slash = name.rfind('/');
        const size_t dot = name.rfind('.');
        std::string ext = dot == std::string::npos || (slash != std::string::npos && dot < slash)
                              ? std::string()
                              : name.substr(dot + 1);
        for (char& ch : ext)
            ch = char(std::toupper(static_cast<unsigned char>(ch)));
        return ext;
    };
    // Notes of one file in a row share its path: its stem is made once.
    const std::string* last = nullptr;
    bool another = false;
    for (uint64_t count = since + 1; count <= now; ++count) {
        const size_t at = size_t(count % kChangeNotes);
        if (at >= changeNotes.size() || changeNotes[at].count != count || !changeNotes[at].path)
            return false;
        const ChangeNote& note = changeNotes[at];
        if (note.path.get() != last) {
            last = note.path.get();
            another = TableStem(*note.path) != stem;
        }
        if (another)
            continue;   // another table, another file
        if (!note.wholeFile)
            return false;
        const std::string ext = extension(*note.path);
        if (ext == "DBF" || ext == "MDX")
            return false;
    }
    return true;
}

char* scratchBuffer()
{
    static char scratch[kMaxRecLen + 1];
    std::memset(scratch, ' ', sizeof scratch - 1);
    scratch[kMaxRecLen] = '\0';
    return scratch;
}

}  // namespace dbase

#define NEED_DATA(d, fn, ret)            \
    do {                                 \
        if (!(d)) {                      \
            reportNull(fn, "table");     \
            return ret;                  \
        }                                \
    } while (0)

// ---- context ---------------------------------------------------------------------

CODE4::CODE4() = default;

CODE4::~CODE4() { code4close(this); }

int code4close(CODE4* c4)
{
    if (!c4)
        return reportNull("code4close", "context");
    int rc = r4success;
    while (!c4->open.empty()) {
        int r = d4close(c4->open.back());
        if (r < 0)
            rc = r;
    }
    return rc;
}

void code4clearError(CODE4* c4)
{
    if (c4)
        c4->errorCode = 0;
}

uint64_t code4changeCount()
{
    return dbase::changeCount();
}

bool code4changesOnlyAbove(uint64_t since, const char* fileName, long recNo)
{
    return fileName && dbase::changesOnlyAbove(since, fileName, recNo);
}

bool code4changesSpared(uint64_t since, const char* fileName)
{
    return fileName && dbase::changesSpared(since, fileName);
}

bool code4changesOnlyRecordWrites(uint64_t since, const char* fileName, long recNo, std::vector<long>& rewritten)
{
    rewritten.clear();
    return fileName && dbase::changesOnlyRecordWrites(since, fileName, recNo, rewritten);
}

// ---- open, create, close -----------------------------------------------------------

DATA4* d4open(CODE4* c4, const char* name)
{
    if (!c4) {
        reportNull("d4open", "context");
        return nullptr;
    }
    if (!name || !*name) {
        error4(c4, e4parm, "d4open: no table name");
        return nullptr;
    }
    // A table's keys are read into memory at its open: memory that cannot be
    // had fails the open, as any other failure does.
    try {
        std::string wanted = dbfName(name);
        std::string path = file4::findIgnoreCase(wanted);
        if (path.empty()) {
            error4(c4, e4open, "File not found\n" + wanted);
            return nullptr;
        }
        return openTable(c4, path, true);
    } catch (const std::bad_alloc&) {
        error4(c4, e4memory, std::string("Not enough memory to open the table\n") + name);
        return nullptr;
    }
}

namespace {

// What a create has made so far, for the removal of its part when it cannot
// go on.
struct CreateMade {
    std::string table, index;   // the files made, under the names they got
};

DATA4* createTable(CODE4* c4, const char* name, const FIELD4INFO* fields, const TAG4INFO* tags, CreateMade* made);

}  // namespace

DATA4* d4create(CODE4* c4, const char* name, const FIELD4INFO* fields, const TAG4INFO* tags)
{
    CreateMade made;
    try {
        return createTable(c4, name, fields, tags, &made);
    } catch (const std::bad_alloc&) {
        // A table is made whole or not at all: what this create made goes.
        if (c4 && !made.table.empty())
            for (DATA4* d : c4->open)
                if (d && d->path == made.table) {
                    d4close(d);
                    break;
                }
        for (const std::string* file : {&made.index, &made.table})
            if (!file->empty())
                file4::remove(*file);
        const std::string table = made.table.empty() ? std::string(name ? name : "") : made.table;
        error4(c4, e4memory, "Not enough memory to make the table\n" + table);
        return nullptr;
    }
}

namespace {

DATA4* createTable(CODE4* c4, const char* name, const FIELD4INFO* fields, const TAG4INFO* tags, CreateMade* made)
{
    if (!c4) {
        reportNull("d4create", "context");
        return nullptr;
    }
    if (!name || !*name || !fields) {
        error4(c4, e4parm, "d4create: no table name or field list");
        return nullptr;
    }
    std::string path = dbfName(name);
    std::string base = baseOf(path);
    noteFileWrite(path);   // the table and its index, by their name
    bool withTags = tags && tags[0].name;
    if (!file4::findIgnoreCase(path).empty()) {
        error4(c4, e4create, "The table exists already\n" + file4::findIgnoreCase(path));
        return nullptr;
    }
    if (withTags && !file4::findIgnoreCase(base + ".mdx").empty()) {
        error4(c4, e4create, "The index exists already\n" + file4::findIgnoreCase(base + ".mdx"));
        return nullptr;
    }
    DbfHeader h;
    for (const FIELD4INFO* f = fields; f->name; ++f)
        h.fields.push_back(FieldDesc{f->name, f->type, int(f->len), int(f->dec), 0});
    std::string why;
    if (!layoutFields(&h.fields, &h.headerLen, &h.recLen, &why)) {
        error4(c4, e4create, "Bad field list: " + why + "\n" + path);
        return nullptr;
    }
    h.version = kVersionDbase3;
    h.mdx = withTags;
    stampToday(&h);
    std::vector<uint8_t> bytes = buildHeader(h);
    bytes.push_back(kEndOfFile);
    made->table = path;
    if (!createFileNoOverwrite(path, bytes, &why)) {
        made->table.clear();
        error4(c4, e4create, "Cannot create the table: " + why + "\n" + path);
        return nullptr;
    }
    std::unique_ptr<MdxIndex> index;
    if (withTags) {
        made->index = base + ".MDX";
        index = MdxIndex::create(c4, made->index, layoutOf(h), tags);
        if (!index) {
            // Reported by the index. A table asked for with tags is never
            // made without them (its callers would find every tag missing):
            // the new table file goes too.
            file4::remove(path);
            return nullptr;
        }
    }
    DATA4* d = openTable(c4, path, false);
    if (!d) {
        if (index)
            index->close();
        return nullptr;
    }
    if (index) {
        d->index = std::move(index);
        d->mdxPath = base + ".MDX";
        d->indexKnownGood = true;
        d->created = true;
        syncBeforeIndex(d);
        noteLeftAs(d);
    }
    return d;
}

// Writes a changed record, then the index (flushed, or closed and released),
// and syncs the table when the context asks for it. The index-pending mark is
// cleared only once the index is on disk, at the close, which syncs the table
// and the index in either mode; a flush leaves the synced flag standing and
// the index unsynced, so that a save costs one sync of the table (none
// without synced writes).
//
// wait false (d4flushUnwaited, not at a close): the flush does not wait for
// the table's writes to reach the disk; the next sync (a flush after a later
// write, a close, which syncs them in any case) takes them.
int writeThrough(DATA4* d, bool closeIndex, bool wait = true)
{
    if (closeIndex)
        noteForeignWrites(d);
    int rc = flushRecord(d);
    // What the next open can put right from the records: the count, the index.
    bool lags = rc == e4index;
    if (rc == e4index)
        rc = r4success;
    // Held records go before the index that holds their keys; an index
    // written without them stays marked as lagging.
    if (!writeHeld(d)) {
        rc = e4write;
        lags = true;
    }
    // Synced writes go to the disk in an order the next open can repair
    // from, whatever part of the unsynced ones a power cut keeps: the
    // records (the index-lag flag went before them), then the count, then
    // the index, and only then the flag is cleared. The count and the clear
    // flag need no sync of their own: without them the open counts the
    // records in and rebuilds the index.
    // The index-lag flag is cleared only by a close, once the table and the
    // index are on disk: at a close that clears it, both are synced in
    // either mode.
    const bool clearing = closeIndex && d->index && d->indexPending && !d->indexStale;
    if (!wait && !closeIndex && d->c4->syncWrites && d->file.writable() && d->file.dirty())
        d->unwaitedWrites = (long long)d->file.writes();
    else if (!syncTable(d, clearing || (closeIndex && d->unwaitedWrites >= 0)))
        rc = fail(d, e4write, "Cannot sync the table: " + d->file.lastError());
    // What failed first is what the caller is told; the index that cannot
    // follow a table the disk may not hold fails after it.
    const std::string firstError = rc < 0 ? d->c4->errorText : std::string();
    if (endBulk(d) < 0)
        lags = true;
    if (d->countLags && d->file.writable()) {
        if (writeDateAndCount(d))
            d->countLags = false;
        else {
            fail(d, e4write, "Cannot write the record count: " + d->file.lastError());
            lags = true;
        }
    }
    if (d->index) {
        const int r = indexCall(d, [&] {
            return clearing ? d->index->flushToDisk() : !closeIndex ? d->index->flushUnsynced() : d->index->flush();
        });
        if (r < 0) {
            lags = true;
        } else if (closeIndex) {
            clearIndexPending(d);
            writeCleanStamp(d);
        }
        if (closeIndex) {
            indexCall(d, [&] { return d->index->close(); });
            d->index.reset();
        }
    }
    if (!closeIndex)
        noteLeftAs(d, false);
    if (!firstError.empty())
        d->c4->errorText = firstError;
    return rc < 0 ? rc : lags ? e4index : r4success;
}

}  // namespace

int d4flush(DATA4* d)
{
    NEED_DATA(d, "d4flush", e4parm);
    return writeThrough(d, false);
}

int d4flushUnwaited(DATA4* d)
{
    NEED_DATA(d, "d4flushUnwaited", e4parm);
    return writeThrough(d, false, false);
}

void d4startWriteBack(DATA4* d)
{
    if (d && d->unwaitedWrites >= 0 && d->file.dirty())
        d->file.startWriteBack();
}

int d4syncFile(DATA4* d)
{
    NEED_DATA(d, "d4syncFile", e4parm);
    if (!d->file.writable())
        return fail(d, e4write, "Cannot sync the table: " + d->file.refusal());
    if (!d->file.sync())
        return fail(d, e4write, "Cannot sync the table: " + d->file.lastError());
    return r4success;
}

int d4writable(DATA4* d)
{
    NEED_DATA(d, "d4writable", 0);
    return d->file.writable() ? 1 : 0;
}

int d4syncFailed(DATA4* d)
{
    NEED_DATA(d, "d4syncFailed", 0);
    return d->file.syncFailed() ? 1 : 0;
}

void d4distrust(DATA4* d)
{
    if (!d || d->discard)
        return;
    if (d->index && d->file.writable() && !d->hdr.incomplete)
        writeIncomplete(d, true);
    d->indexStale = d->index != nullptr;
    d->stampDue = false;
}

int d4close(DATA4* d)
{
    NEED_DATA(d, "d4close", e4parm);
    // A table whose files another writer changed under it is left as that
    // writer left it.
    int rc = r4success;
    if (d->discard) {
        if (d->index)
            d->index->release();
        d->index.reset();
    } else {
        rc = writeThrough(d, true);
    }
    d->file.close();
    auto& v = d->c4->open;
    v.erase(std::remove(v.begin(), v.end(), d), v.end());
    parkCache(d);
    delete d;
    return rc;
}

// ---- information ------------------------------------------------------------------

CODE4* d4code(DATA4* d)
{
    NEED_DATA(d, "d4code", nullptr);
    return d->c4;
}

const char* d4fileName(DATA4* d)
{
    NEED_DATA(d, "d4fileName", "");
    return d->path.c_str();
}

int d4recWidth(DATA4* d)
{
    NEED_DATA(d, "d4recWidth", 0);
    return d->hdr.recLen;
}

long d4recCount(DATA4* d)
{
    NEED_DATA(d, "d4recCount", -1);
    return long(d->hdr.recCount);
}

long d4recNo(DATA4* d)
{
    NEED_DATA(d, "d4recNo", -1);
    return d->appending ? 0 : d->recNo;
}

int d4numFields(DATA4* d)
{
    NEED_DATA(d, "d4numFields", 0);
    return int(d->fields.size());
}

int d4fieldNumber(DATA4* d, const char* name)
{
    NEED_DATA(d, "d4fieldNumber", e4parm);
    if (!name)
        return error4(d->c4, e4parm, "d4fieldNumber: no field name");
    for (const auto& f : d->fields)
        if (nameMatches(f->name, name))
            return f->number;
    if (d->c4->errFieldName)
        fail(d, e4fieldName, std::string("Field name not found: ") + name);
    return e4fieldName;
}

FIELD4* d4field(DATA4* d, const char* name)
{
    NEED_DATA(d, "d4field", nullptr);
    int j = d4fieldNumber(d, name);
    return j > 0 ? d->fields[size_t(j - 1)].get() : nullptr;
}

FIELD4* d4fieldJ(DATA4* d, int j)
{
    NEED_DATA(d, "d4fieldJ", nullptr);
    if (j < 1 || j > int(d->fields.size())) {
        fail(d, e4parm, "d4fieldJ: no field number " + std::to_string(j));
        return nullptr;
    }
    return d->fields[size_t(j - 1)].get();
}

// ---- navigation -----------------------------------------------------------------------

int d4top(DATA4* d)
{
    NEED_DATA(d, "d4top", e4parm);
    int rc = flushRecord(d);
    if (rc < 0 && rc != e4index)
        return rc;
    if (endBulk(d) < 0)
        return e4index;
    if (d->selected) {
        TagPos p = d->selected->first();
        if (p.code == r4eof || p.recNo < 1) {
            goEof(d);
            d->bof = true;
            return r4eof;
        }
        rc = loadPos(d, p);
        return rc < 0 ? rc : r4success;
    }
    if (d->hdr.recCount == 0) {
        goEof(d);
        d->bof = true;
        return r4eof;
    }
    return load(d, 1);
}

int d4bottom(DATA4* d)
{
    NEED_DATA(d, "d4bottom", e4parm);
    int rc = flushRecord(d);
    if (rc < 0 && rc != e4index)
        return rc;
    if (endBulk(d) < 0)
        return e4index;
    if (d->selected) {
        TagPos p = d->selected->last();
        if (p.code == r4eof || p.code == r4bof || p.recNo < 1) {
            goEof(d);
            d->bof = true;
            return r4eof;
        }
        rc = loadPos(d, p);
        return rc < 0 ? rc : r4success;
    }
    if (d->hdr.recCount == 0) {
        goEof(d);
        d->bof = true;
        return r4eof;
    }
    return load(d, long(d->hdr.recCount));
}

int d4go(DATA4* d, long recNo)
{
    NEED_DATA(d, "d4go", e4parm);
    int rc = flushRecord(d);
    if (rc < 0 && rc != e4index)
        return rc;
    if (recNo < 1 || recNo > long(d->hdr.recCount))
        return r4entry;
    return load(d, recNo, true);
}

namespace {

int skipRecordOrder(DATA4* d, long n)
{
    long count = long(d->hdr.recCount);
    if (count == 0) {
        goEof(d);
        d->bof = true;
        return n < 0 ? r4bof : r4eof;
    }
    long from = d->recNo;
    if (from == 0) {   // not positioned yet: start from the top
        int rc = load(d, 1);
        if (rc < 0)
            return rc;
        from = 1;
        if (n > 0)
            --n;
        else
            return r4success;
    }
    if (n > 0 && from > count)
        return goEof(d);
    long target = from + n;
    if (target > count)
        return goEof(d);
    if (target < 1) {
        int rc = load(d, 1);
        d->bof = true;
        return rc < 0 ? rc : r4bof;
    }
    return load(d, target);
}

// Tag order of two entries, keys as keyOf gives them: the order the index
// keeps (key in the tag's direction, then record number ascending).
int tagOrder(TAG4* t, const std::string& a, long ra, const std::string& b, long rb)
{
    int c;
    if (t->keyType() == 'D' && a.size() >= 8 && b.size() >= 8) {
        double x, y;
        std::memcpy(&x, a.data(), 8);
        std::memcpy(&y, b.data(), 8);
        c = x < y ? -1 : x > y ? 1 : 0;
    } else {
        c = a.compare(b);
        c = c < 0 ? -1 : c > 0 ? 1 : 0;
    }
    if (t->descending())
        c = -c;
    return c != 0 ? c : ra < rb ? -1 : ra > rb ? 1 : 0;
}

// The key of the current record in tag t: the one the last step made when
// the record still has the bytes the key was made from, else made now.
const std::string& currentKey(DATA4* d, TAG4* t)
{
    if (d->stepTag == t && d->stepRecNo == d->recNo && d->stepImage.size() == size_t(d->hdr.recLen) &&
        t->sameKey(d->stepImage.data(), d->record.data()))
        return d->stepKey;
    d->stepTag = nullptr;
    t->keyInto(d->record.data(), d->stepKey);
    return d->stepKey;
}

// The key a step reached (reachedKey) becomes the current record's key.
void rememberKey(DATA4* d, TAG4* t)
{
    d->stepTag = t;
    d->stepRecNo = d->recNo;
    d->stepKey.swap(d->reachedKey);
    d->stepImage.assign(d->record.begin(), d->record.begin() + d->hdr.recLen);
}

// A step that did not move on in tag order: the index holds keys the records
// no longer have (the table was changed without it). Going on could walk in a
// circle for ever; the walk ends at eof instead.
int staleStep(DATA4* d, TAG4* t)
{
    fail(d, e4index, "Index tag " + t->name() + " does not match the table\nReindex the table to repair it.");
    return goEof(d);
}

int skipTagOrder(DATA4* d, long n)
{
    TAG4* t = d->selected;
    if (d->recNo == 0) {   // not positioned yet: start from the tag's first entry
        TagPos p = t->first();
        if (p.code == r4eof || p.recNo < 1) {
            goEof(d);
            d->bof = true;
            return n < 0 ? r4bof : r4eof;
        }
        int rc = load(d, p.recNo);
        if (rc < 0)
            return rc;
        if (n <= 0)
            return r4success;
        --n;
    } else if (d->eof && n < 0) {   // a step back from eof lands on the last entry
        TagPos p = t->last();
        if (p.code == r4eof || p.code == r4bof || p.recNo < 1) {
            goEof(d);
            d->bof = true;
            return r4bof;
        }
        int rc = load(d, p.recNo);
        if (rc < 0)
            return rc;
        ++n;
    }
    if (d->eof && n > 0)
        return r4eof;
    while (n > 0) {
        const std::string& key = currentKey(d, t);
        const long from = d->recNo;
        TagPos p = t->next(key, from);
        if (p.code == r4eof || p.recNo < 1)
            return goEof(d);
        int rc = load(d, p.recNo);
        if (rc < 0)
            return rc;
        t->keyInto(d->record.data(), d->reachedKey);
        if (tagOrder(t, d->reachedKey, d->recNo, key, from) <= 0)
            return staleStep(d, t);
        rememberKey(d, t);
        --n;
    }
    while (n < 0) {
        const std::string key = t->keyOf(d->record.data());
        const long from = d->recNo;
        TagPos p = t->prev(key, from);
        if (p.code == r4bof || p.code == r4eof || p.recNo < 1) {
            // Before the first entry: stay on (or move to) the tag's first record.
            TagPos first = t->first();
            if (first.recNo >= 1 && first.recNo != d->recNo) {
                int rc = load(d, first.recNo);
                if (rc < 0)
                    return rc;
            }
            d->bof = true;
            return r4bof;
        }
        int rc = load(d, p.recNo);
        if (rc < 0)
            return rc;
        if (tagOrder(t, t->keyOf(d->record.data()), d->recNo, key, from) >= 0)
            return staleStep(d, t);
        ++n;
    }
    return r4success;
}

}  // namespace

int d4skip(DATA4* d, long n)
{
    NEED_DATA(d, "d4skip", e4parm);
    bool wasAppending = d->appending;
    int rc = flushRecord(d);
    if (rc < 0 && rc != e4index)
        return rc;
    if (wasAppending)   // an abandoned append leaves the table at eof
        goEof(d);
    if (d->selected && endBulk(d) < 0)
        return e4index;
    return d->selected ? skipTagOrder(d, n) : skipRecordOrder(d, n);
}

int d4eof(DATA4* d)
{
    NEED_DATA(d, "d4eof", 1);
    return d->eof ? 1 : 0;
}

int d4bof(DATA4* d)
{
    NEED_DATA(d, "d4bof", 1);
    return d->bof ? 1 : 0;
}

// ---- records ---------------------------------------------------------------------------

char* d4record(DATA4* d)
{
    NEED_DATA(d, "d4record", scratchBuffer());
    return d->record.data();
}

int d4appendStart(DATA4* d, int)
{
    NEED_DATA(d, "d4appendStart", e4parm);
    int rc = flushRecord(d);
    d->appending = true;
    d->eof = d->bof = false;
    return rc == e4index ? r4success : rc;
}

void d4blank(DATA4* d)
{
    NEED_DATA(d, "d4blank", );
    std::fill(d->record.begin(), d->record.end() - 1, ' ');
    d->changed = true;
}

namespace {

// A failed append puts the end back where it was (readers that ignore the
// header's count, such as dbfread, stop at the end mark). False when the file
// could not be cut back: what was written stays past the count.
bool rollBackAppend(DATA4* d, int64_t oldEnd)
{
    noteChange();
    const uint8_t mark = kEndOfFile;
    if (!d->file.truncate(oldEnd)) {
        d->trailing = true;
        return false;
    }
    d->trailing = !d->file.writeAt(oldEnd, &mark, 1);
    return true;
}

}  // namespace

int d4append(DATA4* d)
{
    NEED_DATA(d, "d4append", e4parm);
    if (!d->file.writable())
        return fail(d, e4write, "Cannot append: " + d->file.refusal());
    if (!markIndexPending(d, false))
        return fail(d, e4write, "Cannot write the table header: " + d->file.lastError());
    const long newNo = long(d->hdr.recCount) + 1;
    const size_t len = size_t(d->hdr.recLen);
    // Invariant 1: the record and the end mark first ...
    const int64_t oldEnd = recordOffset(d->hdr, newNo);
    char saved = d->record[len];
    d->record[len] = char(kEndOfFile);
    bool ok = d->file.writeAt(oldEnd, d->record.data(), len + 1);
    d->record[len] = saved;
    if (!ok) {
        std::string why = d->file.lastError();
        rollBackAppend(d, oldEnd);
        return fail(d, e4write, "Cannot append a record: " + why);
    }
    // ... then the count (with the date), in one write.
    d->hdr.recCount += 1;
    if (!d->dateStamped) {
        stampToday(&d->hdr);
        d->dateStamped = true;
    }
    if (d->c4->syncWrites) {
        // Synced writes: the count is written by the flush or close, once
        // the records it takes in are on disk, so that a power cut never
        // leaves a counted record torn (the disk may put down the pieces of
        // unsynced writes in any order). A record on disk past the count is
        // counted in by the next open.
        d->countLags = true;
    } else if (!writeDateAndCount(d)) {
        std::string why = d->file.lastError();
        d->hdr.recCount -= 1;
        if (rollBackAppend(d, oldEnd)) {
            // The count may have been written in part: the old one goes back
            // (or with the next header write).
            d->countLags = !writeDateAndCount(d);
            return fail(d, e4write, "Cannot write the record count: " + why);
        }
        // Invariant 8: the record is whole on disk and cannot be taken back.
        d->hdr.recCount += 1;
        d->countLags = true;
        d->trailing = false;
    }
    if (d->trailing && d->file.truncate(recordOffset(d->hdr, newNo + 1) + 1))
        d->trailing = false;
    d->appending = false;
    d->changed = false;
    d->recNo = newNo;
    d->eof = d->bof = false;
    std::memcpy(d->onDisk.data(), d->record.data(), len);
    // A cache reaching past the old end holds the new record as written.
    if (newNo >= d->cacheFirst && newNo < d->cacheFirst + d->cacheCount)
        std::memcpy(d->cache.data() + size_t(newNo - d->cacheFirst) * len, d->record.data(), len);
    if (d->index && !d->bulk &&
        indexCall(d, [&] { return d->index->recordAppended(newNo, d->record.data()); }) < 0)
        return e4index;
    return r4success;
}

void d4delete(DATA4* d)
{
    NEED_DATA(d, "d4delete", );
    d->record[0] = kDeletedFlag;
    d->changed = true;
}

void d4recall(DATA4* d)
{
    NEED_DATA(d, "d4recall", );
    d->record[0] = kLiveFlag;
    d->changed = true;
}

int d4deleted(DATA4* d)
{
    NEED_DATA(d, "d4deleted", 0);
    return d->record[0] == kDeletedFlag ? 1 : 0;
}

int d4changed(DATA4* d, int flag)
{
    NEED_DATA(d, "d4changed", e4parm);
    int previous = d->changed ? 1 : 0;
    if (flag >= 0)
        d->changed = flag != 0;
    return previous;
}

int d4write(DATA4* d, long recNo)
{
    NEED_DATA(d, "d4write", e4parm);
    if (recNo < 1 || recNo > long(d->hdr.recCount))
        return fail(d, e4parm, "d4write: no record number " + std::to_string(recNo));
    std::vector<char> old(size_t(d->hdr.recLen));
    if (recNo == d->recNo && !d->appending) {
        std::memcpy(old.data(), d->onDisk.data(), old.size());
    } else if (!readRecord(d, recNo, old.data())) {
        return fail(d, e4read, "Cannot read record " + std::to_string(recNo) + ": " + d->file.lastError());
    }
    int rc = writeRecord(d, recNo, d->record.data(), old.data());
    if (rc < 0 && rc != e4index)
        return rc;
    if (recNo == d->recNo && !d->appending) {
        std::memcpy(d->onDisk.data(), d->record.data(), old.size());
        d->changed = false;
    }
    return rc;
}

// ---- index ------------------------------------------------------------------------------

TAG4* d4tag(DATA4* d, const char* name)
{
    NEED_DATA(d, "d4tag", nullptr);
    TAG4* t = d->index && name ? d->index->find(name) : nullptr;
    if (!t && d->c4->errTagName)
        fail(d, e4tagName, std::string("Tag name not found: ") + (name ? name : "(null)"));
    return t;
}

TAG4* d4tagNext(DATA4* d, TAG4* tag)
{
    NEED_DATA(d, "d4tagNext", nullptr);
    if (!d->index)
        return nullptr;
    int n = d->index->tagCount();
    if (!tag)
        return n > 0 ? d->index->tag(0) : nullptr;
    for (int i = 0; i + 1 < n; ++i)
        if (d->index->tag(i) == tag)
            return d->index->tag(i + 1);
    return nullptr;
}

TAG4* d4tagSelected(DATA4* d)
{
    NEED_DATA(d, "d4tagSelected", nullptr);
    return d->selected;
}

void d4tagSelect(DATA4* d, TAG4* tag)
{
    NEED_DATA(d, "d4tagSelect", );
    if (tag && !ownsTag(d, tag)) {
        fail(d, e4parm, "d4tagSelect: the tag is not one of this table's");
        return;
    }
    d->selected = tag;
}

int d4tagRecords(DATA4* d, TAG4* tag, std::vector<long>& out)
{
    out.clear();
    NEED_DATA(d, "d4tagRecords", e4parm);
    if (!tag || !ownsTag(d, tag))
        return fail(d, e4parm, "d4tagRecords: the tag is not one of this table's");
    int rc = flushRecord(d);
    if (rc < 0 && rc != e4index)
        return rc;
    // A bulk load's rebuild that fails leaves the index lagging, as below.
    endBulk(d);
    if (d->indexStale) {
        // The index missed a change of the table (it is rebuilt at the
        // next open): its trees may lack records or keep old keys, so the
        // order is made from the records as they stand.
        rc = d->index->orderFromRecords(tag, long(d->hdr.recCount),
                                        [d](long n, char* buf) { return readRecord(d, n, buf); }, out);
        if (rc < 0)
            out.clear();
        return rc;
    }
    out.reserve(size_t(d->hdr.recCount));   // a record is named once at most
    if ((rc = tag->recordNumbers(out)) < 0) {
        out.clear();
        return rc;
    }
    // A tree that names a record twice or one past the table would have a
    // pass judge a contact twice or read past the records.
    const long count = long(d->hdr.recCount);
    std::vector<bool> seen(size_t(count) + 1);
    for (long n : out) {
        if (n < 1 || n > count || seen[size_t(n)]) {
            out.clear();
            return fail(d, e4index,
                        "Index tag " + tag->name() + " does not match the table\nReindex the table to repair it.");
        }
        seen[size_t(n)] = true;
    }
    return r4success;
}

int d4seekN(DATA4* d, const char* key, int len)
{
    NEED_DATA(d, "d4seek", e4parm);
    TAG4* t = seekTag(d);
    if (!t)
        return fail(d, e4index, "Seek without an index tag");
    if (!key)
        return fail(d, e4parm, "d4seek: no key");
    int rc = flushRecord(d);
    if (rc < 0 && rc != e4index)
        return rc;
    if (endBulk(d) < 0)
        return e4index;
    return loadPos(d, t->seek(std::string(key, size_t(std::max(0, len)))));
}

int d4seek(DATA4* d, const char* key)
{
    return d4seekN(d, key, key ? int(std::strlen(key)) : 0);
}

int d4seekDouble(DATA4* d, double value)
{
    NEED_DATA(d, "d4seekDouble", e4parm);
    TAG4* t = seekTag(d);
    if (!t)
        return fail(d, e4index, "Seek without an index tag");
    int rc = flushRecord(d);
    if (rc < 0 && rc != e4index)
        return rc;
    if (endBulk(d) < 0)
        return e4index;
    return loadPos(d, t->seekDouble(value));
}

int d4reindex(DATA4* d)
{
    NEED_DATA(d, "d4reindex", e4parm);
    int rc = flushRecord(d);
    if (rc < 0 && rc != e4index)
        return rc;
    return rebuildIndex(d);
}

namespace {

// Records first to last into the read cache (d4readAhead, d4readAheadRange).
int readAheadRange(DATA4* d, long first, long last)
{
    const long len = d->hdr.recLen;
    first = std::max(first, 1L);
    last = std::min(last, long(d->hdr.recCount));
    const long count = last - first + 1;
    constexpr size_t kMaxReadAhead = 64u << 20;
    if (count < 1 || len < 1 || size_t(count) * size_t(len) > kMaxReadAhead)
        return r4success;
    // A cache that holds the records already is current (writes through the
    // table go into it): a walk after each typed key reads nothing again.
    if (d->cacheFirst <= first && d->cacheFirst + d->cacheCount > last)
        return r4success;
    if (!leaveCache(d))
        return e4write;
    d->cacheCount = 0;
    try {
        takeSpareCache(d, size_t(count) * size_t(len));
        d->cache.resize(size_t(count) * size_t(len));
    } catch (const std::bad_alloc&) {
        // The records are read one at a time, as without a cache.
        RecordBuffer().swap(d->cache);
        return r4success;
    }
    const long got = d->file.readSome(recordOffset(d->hdr, first), d->cache.data(), d->cache.size());
    if (got < 0) {
        RecordBuffer().swap(d->cache);
        return fail(d, e4read, "Cannot read the records: " + d->file.lastError());
    }
    d->cacheFirst = first;
    d->cacheCount = got / len;
    return r4success;
}

}  // namespace

int d4readAhead(DATA4* d)
{
    NEED_DATA(d, "d4readAhead", e4parm);
    return readAheadRange(d, 1, long(d->hdr.recCount));
}

int d4readAheadRange(DATA4* d, long first, long last)
{
    NEED_DATA(d, "d4readAheadRange", e4parm);
    return readAheadRange(d, first, last);
}

void d4prefetch(DATA4* d, long recNo)
{
    if (!d || recNo < d->cacheFirst || recNo >= d->cacheFirst + d->cacheCount)
        return;
    const size_t len = size_t(d->hdr.recLen);
    const char* p = d->cache.data() + size_t(recNo - d->cacheFirst) * len;
    for (size_t off = 0; off < len; off += 64)
        __builtin_prefetch(p + off);
    __builtin_prefetch(p + len - 1);
}

int d4holdWrites(DATA4* d, int on)
{
    NEED_DATA(d, "d4holdWrites", e4parm);
    int rc = flushRecord(d);
    if (rc < 0 && rc != e4index)
        return rc;
    const bool was = d->holdWrites;
    d->holdWrites = on != 0;
    // A pass that holds its writes rewrites many records in its own order:
    // key changes in tags it does not read are left out of their trees and
    // each such tag is built once from the records at the end.
    if (d->index && on && !was && d->file.writable())
        d->index->deferKeyChanges([d](long n, char* buf) { return readRecord(d, n, buf); },
                                  [d] { return long(d->hdr.recCount); });
    if (!on && !writeHeld(d))
        return e4write;
    if (!on && d->index && d->index->settleKeyChanges() < 0) {
        d->indexStale = true;
        return e4index;
    }
    return r4success;
}

int d4appendBulk(DATA4* d, int on)
{
    NEED_DATA(d, "d4appendBulk", e4parm);
    if (on) {
        int rc = flushRecord(d);
        if (rc < 0 && rc != e4index)
            return rc;
        d->bulk = d->index != nullptr;
        return r4success;
    }
    return endBulk(d);
}

int d4check(DATA4* d)
{
    NEED_DATA(d, "d4check", e4parm);
    int rc = flushRecord(d);
    if (rc < 0 && rc != e4index)
        return rc;
    if (endBulk(d) < 0)
        return e4index;
    if (!d->index)
        return r4success;
    rc = d->index->check(long(d->hdr.recCount), [d](long n, char* buf) { return readRecord(d, n, buf); });
    if (rc == r4success && !d->indexStale && !d->foreign) {
        // Checked key by key where no stamp was trusted: the close stamps
        // it, even after a use that only read, so that the next open need
        // not check it again.
        if (!d->indexKnownGood || !d->indexTrusted)
            d->stampDue = true;
        d->indexKnownGood = true;
    }
    return rc;
}

int d4checkCounts(DATA4* d)
{
    NEED_DATA(d, "d4checkCounts", e4parm);
    int rc = flushRecord(d);
    if (rc < 0 && rc != e4index)
        return rc;
    if (endBulk(d) < 0)
        return e4index;
    if (!d->index)
        return r4success;
    // Counts that agree say nothing of the keys (another program may have
    // changed a field in place): the index is not known good by this.
    return d->index->checkCounts(long(d->hdr.recCount), [d](long n, char* buf) { return readRecord(d, n, buf); });
}

int d4indexTrusted(DATA4* d)
{
    NEED_DATA(d, "d4indexTrusted", 0);
    return d->indexTrusted && d->indexKnownGood ? 1 : 0;
}

std::string d4stampNote(DATA4* d)
{
    NEED_DATA(d, "d4stampNote", std::string());
    return d->indexTrusted ? d->foundNote : std::string();
}

void d4setStampNote(DATA4* d, const std::string& note)
{
    NEED_DATA(d, "d4setStampNote", );
    d->stampNote = note;
    d->stampNoteSet = true;
}

int d4changedOnDisk(DATA4* d)
{
    NEED_DATA(d, "d4changedOnDisk", 1);
    if (d->discard)
        return 1;
    if (d->file.writes() != d->leftAsWrites || (d->index && d->index->writes() != d->indexLeftAsWrites))
        return 0;   // its own writes since: nothing to compare with
    bool changed = false;
    FileIdentity now;
    uint8_t count[4];
    if (!pathIdentity(d->path, &now) || now != d->leftAs)
        changed = true;
    else if (!d->countLags &&
             (!d->file.readAt(kHdrRecCount, count, sizeof count) || getU32(count) != d->hdr.recCount))
        changed = true;
    else if (d->index && (!pathIdentity(d->mdxPath, &now) || now != d->indexLeftAs))
        changed = true;
    if (changed) {
        d->foreign = true;
        d->discard = true;
        d->indexKnownGood = false;
        d->indexTrusted = false;
    }
    return changed ? 1 : 0;
}

int d4wrote(DATA4* d)
{
    NEED_DATA(d, "d4wrote", 0);
    return wroteSinceOpen(d) ? 1 : 0;
}

int d4stampDue(DATA4* d)
{
    NEED_DATA(d, "d4stampDue", 0);
    return wroteSinceOpen(d) || d->stampDue ? 1 : 0;
}

std::string dbf4identity(const std::string& path)
{
    const int fd = path.empty() ? -1 : ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return std::string();
    struct stat st;
    uint8_t count[4];
    const bool read = ::fstat(fd, &st) == 0 && ::pread(fd, count, sizeof count, kHdrRecCount) == ssize_t(sizeof count);
    ::close(fd);
    if (!read)
        return std::string();
    FileIdentity id;
    id.ino = uint64_t(st.st_ino);
    id.size = int64_t(st.st_size);
    id.mtimeNs = int64_t(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    id.ctimeNs = int64_t(st.st_ctim.tv_sec) * 1000000000 + st.st_ctim.tv_nsec;
    std::string s;
    putU64(s, id.ino);
    putU64(s, uint64_t(id.size));
    putU64(s, uint64_t(id.mtimeNs));
    putU64(s, uint64_t(id.ctimeNs));
    s.append(reinterpret_cast<const char*>(count), sizeof count);
    return s;
}

int d4indexPending(DATA4* d)
{
    NEED_DATA(d, "d4indexPending", 0);
    return d->indexPending || d->indexStale || d->hdr.incomplete ? 1 : 0;
}

std::string d4indexLag(DATA4* d)
{
    NEED_DATA(d, "d4indexLag", std::string());
    if (!d->indexStale)
        return std::string();
    return d->lagReason.empty() ? std::string("the index could not follow the table's writes") : d->lagReason;
}

int dbf4state(const std::string& path, std::string* why)
{
    std::string ignored;
    if (!why)
        why = &ignored;
    File f;
    if (!f.open(path)) {
        *why = f.lastError();
        return errno == ENOENT ? dbf4missing : dbf4unreadable;
    }
    const int64_t size = f.size();
    std::vector<uint8_t> head;
    if (size < 0 || !readHead(f, size, &head)) {
        *why = f.lastError();
        return dbf4unreadable;
    }
    DbfHeader h;
    return parseHeaderLayout(head.data(), head.size(), size, &h, why) ? dbf4ok : dbf4damaged;
}

// ---- tags ---------------------------------------------------------------------------------

const char* t4alias(TAG4* t)
{
    if (!t) {
        reportNull("t4alias", "tag");
        return "";
    }
    return t->name().c_str();
}

const char* t4expr(TAG4* t)
{
    if (!t) {
        reportNull("t4expr", "tag");
        return "";
    }
    return t->expression().c_str();
}

const char* t4filter(TAG4* t)
{
    if (!t) {
        reportNull("t4filter", "tag");
        return "";
    }
    return t->filter().c_str();
}

int t4descending(TAG4* t)
{
    if (!t)
        return reportNull("t4descending", "tag");
    return t->descending() ? 1 : 0;
}
