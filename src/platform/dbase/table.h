#pragma once
// The table layer's handle structures (DATA4, FIELD4). Internal to
// platform/dbase: callers see only dbase.h.

#include <cstdlib>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "platform/dbase/bigbuffer.h"
#include "platform/dbase/dbase.h"
#include "platform/dbase/dbf_format.h"
#include "platform/dbase/file_shim.h"
#include "platform/dbase/index.h"

namespace dbase {

using RecordBuffer = std::vector<char, ReadBufferAllocator<char>>;

}  // namespace dbase

struct FIELD4 {
    DATA4* data = nullptr;
    int number = 0;          // 1-based
    std::string name;
    char type = 'C';
    int offset = 0;          // in the record image
    int len = 0;
    int dec = 0;
    std::string strBuf;      // f4str's result, one per field
};

struct DATA4 {
    CODE4* c4 = nullptr;
    std::string path;        // the .dbf as found on disk
    std::string mdxPath;     // the .mdx (found or created), "" without index
    dbase::File file;
    dbase::DbfHeader hdr;
    bool dateStamped = false;   // the update date was set to today in this session
    bool trailing = false;      // bytes after the end mark (a failed write's leftovers)
    std::vector<std::unique_ptr<FIELD4>> fields;

    std::vector<char> record;   // recLen bytes + NUL: the current record buffer
    std::vector<char> onDisk;   // the current record as last read or written
    long recNo = 0;             // 0 none / appending; recCount + 1 at eof
    bool eof = false;
    bool bof = false;
    bool changed = false;
    bool appending = false;     // between d4appendStart and d4append
    bool indexPending = false;  // header byte 14 set: the index file lags the table
    // The index missed a change or could not be rebuilt: byte 14 stays set
    // whatever is written later, so the next open rebuilds the index.
    bool indexStale = false;
    bool countLags = false;     // the count on disk is below recCount (its write failed)
    std::string lagReason;      // why the index missed a change (the first failure's text)
    // A bulk load (d4appendBulk): appends and record changes leave the index
    // alone until it is rebuilt once, when the load ends.
    bool bulk = false;

    std::unique_ptr<dbase::MdxIndex> index;
    TAG4* selected = nullptr;

    // Synced writes: the index-lag flag (byte 14) is set and synced, so the
    // index may take its changes in any order until it is synced itself.
    bool flagDurable = false;
    // The clean-close stamp (CODE4::cleanStamp). indexTrusted: the open found
    // the index stamped for the table as it stands. indexKnownGood: the index
    // is known to hold every record as it stands (trusted, created, rebuilt
    // or checked, and kept since); only then does a close stamp it.
    bool indexTrusted = false;
    bool indexKnownGood = false;
    // The index was checked key by key (d4check) after an open that found
    // no stamp to trust: the close stamps it even when nothing was written.
    bool stampDue = false;
    // The table's or the index's file was found changed by another writer:
    // nothing stamps it. discard: the close writes nothing at all.
    bool foreign = false;
    bool discard = false;
    // The files as this handle last left them (after its open and after
    // each flush), and how many writes the table's file had then.
    dbase::FileIdentity leftAs, indexLeftAs;
    uint64_t leftAsWrites = 0, indexLeftAsWrites = 0;
    // Writes of the table's and the index's files as the open left them; a
    // handle that made none (and created nothing) stamps nothing: a use that
    // only reads leaves the files as they were, times included.
    uint64_t writesAtOpen = 0, indexWritesAtOpen = 0;
    bool created = false;
    std::string stampNote;   // the caller's note for the next stamp
    bool stampNoteSet = false;
    std::string foundNote;   // the note of the stamp the open trusted

    // Read cache: whole records [cacheFirst, cacheFirst + cacheCount).
    dbase::RecordBuffer cache;
    long cacheFirst = 0;
    long cacheCount = 0;
    long lastRead = 0;          // the record read last (sequential reads fill the cache)
    // Held writes (d4holdWrites): a record of the cache written while they
    // are on goes to the cache only and is marked here (one mark per cache
    // record) until the marked records are written out, in runs.
    bool holdWrites = false;
    std::vector<char> held;
    long heldCount = 0;
    // The first and last marked cache records: a write-out looks at these
    // and what lies between, not at the whole cache.
    long heldLo = 0, heldHi = -1;
    // The file's write count when a flush last left its writes unwaited
    // (d4flushUnwaited); -1 when none did. A later flush with nothing
    // written since does not wait for them either.
    long long unwaitedWrites = -1;
    // The key of the current record in the tag being walked, with the record
    // image it was made from: a step in tag order needs the key of the record
    // it starts from, which the step before made already.
    const TAG4* stepTag = nullptr;
    long stepRecNo = 0;
    std::string stepKey;
    std::vector<char> stepImage;
    std::string reachedKey;   // the key of the record a step reached
};

namespace dbase {
// Reports a null or foreign handle for function fn (e4parm); returns e4parm.
int reportNull(const char* fn, const char* what);
// Adds one to code4changeCount(): called before any change but an append.
void noteChange();
// The same for a write over record recNo of the table file at path.
void noteRecordWrite(const std::string& path, long recNo);
// The same for a file at path written whole, made, renamed or removed.
void noteFileWrite(const std::string& path);
uint64_t changeCount();
// True when every change counted after `since` wrote over a record of the
// table file at path numbered above recNo, or wrote, made, renamed or removed
// a file whose name (less its folder and extension) is not the table's
// (false when that is not known).
bool changesOnlyAbove(uint64_t since, const std::string& path, long recNo);
// True when no change counted after `since` touched the table file at path
// or its index: each wrote a record of a table of another name, or wrote,
// made, renamed or removed a file whose name (less its folder) is neither
// the table's nor its index's (false when that is not known).
bool changesSpared(uint64_t since, const std::string& path);
// The same, but writes over records at or below recNo count as well: their
// numbers go to `rewritten`, ascending, each once (empty when false).
bool changesOnlyRecordWrites(uint64_t since, const std::string& path, long recNo, std::vector<long>& rewritten);
// A scratch area returned for null handles so callers that copy through the
// pointer do not crash.
char* scratchBuffer();
}  // namespace dbase
