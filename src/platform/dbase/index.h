#pragma once
// The boundary between a table (.dbf) and its production index (.mdx).
// The table owns one MdxIndex when its header flags a production index and the
// context opens it; the index knows the record layout only through FieldLayout
// and sees record images (deletion flag first), never the table itself.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/dbase/dbase.h"
#include "platform/dbase/file_shim.h"

namespace dbase {

struct FieldLayout {
    std::string name;   // as stored in the descriptor (upper or mixed case)
    char type;          // 'C', 'D', 'N', 'L'
    int offset;         // from the start of the record image (byte 0 is the deletion flag)
    int len;
    int dec;
};

// Where a tag walk or seek ends: a record number, or none (0) with a code.
struct TagPos {
    int code = r4eof;   // r4success, r4after, r4eof, r4bof
    long recNo = 0;
};

class MdxIndex;

// Bytes of the clean-close stamp an index file keeps for its table.
constexpr int kIndexStampBytes = 128;

}  // namespace dbase

// One tag of a production index; the public TAG4 handle.
struct TAG4 {
    virtual ~TAG4() = default;
    virtual const std::string& name() const = 0;
    virtual const std::string& expression() const = 0;
    virtual const std::string& filter() const = 0;   // "" when none
    virtual bool descending() const = 0;
    virtual char keyType() const = 0;                // 'C', 'D', 'N'
    virtual int keyLen() const = 0;

    // The key of a record image, and whether the tag holds that record at all
    // (its FOR filter).
    virtual std::string keyOf(const char* record) const = 0;
    // The same into out, whose room is reused (a walk makes a key per step).
    virtual void keyInto(const char* record, std::string& out) const { out = keyOf(record); }
    // True when two record images have the same key: they agree in every
    // byte the key expression reads.
    virtual bool sameKey(const char* a, const char* b) const = 0;
    virtual bool includes(const char* record) const = 0;

    // Walks in the tag's order (descending tags walk from the greatest key).
    virtual dbase::TagPos first() = 0;
    virtual dbase::TagPos last() = 0;
    // The entry after / before the entry (key, recNo); the entry itself need
    // not be in the tag (the position a record with that key would have).
    virtual dbase::TagPos next(const std::string& key, long recNo) = 0;
    virtual dbase::TagPos prev(const std::string& key, long recNo) = 0;
    // The record number of every entry, in the tag's order, into out (whose
    // room is reused). r4success, or an error code (reported).
    virtual int recordNumbers(std::vector<long>& out) = 0;
    // Seek of a caller's key text (a prefix matches; dates as "CCYYMMDD").
    virtual dbase::TagPos seek(const std::string& keyText) = 0;
    virtual dbase::TagPos seekDouble(double value) = 0;
};

namespace dbase {

// A production index file with its tags.
class MdxIndex {
public:
    virtual ~MdxIndex() = default;

    // Opens an existing index for a table with this layout; null after
    // reporting through error4 when the file is missing, damaged or names an
    // expression this layer cannot evaluate. An index opened inMemory (for a
    // table that cannot be written) is never written: changes stay in memory.
    static std::unique_ptr<MdxIndex> open(CODE4* c4, const std::string& path,
                                          const std::vector<FieldLayout>& fields,
                                          bool inMemory = false);
    // Creates a new, empty index with the given tags (list ends with a null name).
    static std::unique_ptr<MdxIndex> create(CODE4* c4, const std::string& path,
                                            const std::vector<FieldLayout>& fields,
                                            const TAG4INFO* tags);

    virtual int tagCount() const = 0;
    virtual TAG4* tag(int i) = 0;                    // 0-based, tag-table order
    virtual TAG4* find(const std::string& name) = 0; // case-insensitive; null when absent

    // Maintenance, called by the table as records are written.
    virtual int recordAppended(long recNo, const char* record) = 0;
    virtual int recordChanged(long recNo, const char* oldRecord, const char* newRecord) = 0;
    // Rebuilds every tag from all records; read(recNo, buffer) fills a record image.
    virtual int rebuild(long recCount, const std::function<bool(long, char*)>& read) = 0;
    // From now on, until settleKeyChanges, a record's key change in a tag
    // not read since is not made in the tag's tree: the tag is built again
    // from the records (read(recNo, buffer); count() of them) once, before it
    // is next read, checked or written out. A pass that rewrites keys of
    // many records in no order pays one sort instead of a descent per change.
    virtual void deferKeyChanges(std::function<bool(long, char*)> read, std::function<long()> count)
    {
        (void)read;
        (void)count;
    }
    // Builds the tags left behind and ends the deferral.
    virtual int settleKeyChanges() { return 0; }
    // The record numbers a tag holds when it matches the records, in its
    // order, made from the records themselves (read(recNo, buffer), recCount
    // of them) without its tree: the walk of a tag while the index lags its
    // table. r4success, or an error code (reported; e4index from an index
    // that cannot).
    virtual int orderFromRecords(TAG4* tag, long recCount, const std::function<bool(long, char*)>& read,
                                 std::vector<long>& out)
    {
        (void)tag;
        (void)recCount;
        (void)read;
        out.clear();
        return e4index;
    }
    // Compares every tag with the records (d4check); r4success when they agree.
    virtual int check(long recCount, const std::function<bool(long, char*)>& read) = 0;
    // Checks every tag's tree shape and key count against the records its
    // filter takes (d4checkCounts); r4success when they agree.
    virtual int checkCounts(long recCount, const std::function<bool(long, char*)>& read) = 0;

    // Asked before any block of the index file is written; false keeps the
    // blocks unwritten for now.
    virtual void setBeforeWrite(std::function<bool()> ask) = 0;
    // Writes every changed block and the header, synced (with those written
    // before without a sync) when the context syncs writes.
    virtual int flush() = 0;
    // The same without a sync: the table's synced flag says meanwhile that
    // the index may lag it.
    virtual int flushUnsynced() { return flush(); }
    // The same, synced whatever the context says (a close that clears the
    // table's index-lag flag).
    virtual int flushToDisk() { return flush(); }
    virtual int close() = 0;   // flush, then release the file
    virtual void release() {}  // releases the file and writes nothing

    // The clean-close stamp area of the file header (see data4.cpp), and
    // its write: kept in the header, put down with no sync.
    virtual std::string stamp() const { return std::string(); }
    virtual bool writeStamp(const std::string&) { return false; }
    // The cheap look at every tag's root block that an open makes before
    // it trusts a stamp: the block holds no more keys than fit, its keys are
    // in order and its children are blocks of the file. False with the
    // reason; nothing is reported.
    virtual bool rootsSound(std::string* why)
    {
        *why = "not known";
        return false;
    }
    virtual bool identity(FileIdentity*) const { return false; }
    // Counts the writes made to the index file.
    virtual uint64_t writes() const { return 0; }
};

}  // namespace dbase
