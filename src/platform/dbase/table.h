#pragma once
// The table layer's handle structures (DATA4, FIELD4). Internal to
// platform/dbase: callers see only dbase.h.

#include <memory>
#include <string>
#include <vector>

#include "platform/dbase/dbase.h"
#include "platform/dbase/dbf_format.h"
#include "platform/dbase/file_shim.h"
#include "platform/dbase/index.h"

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
    // A bulk load (d4appendBulk): appends and record changes leave the index
    // alone until it is rebuilt once, when the load ends.
    bool bulk = false;

    std::unique_ptr<dbase::MdxIndex> index;
    TAG4* selected = nullptr;

    // Read cache: whole records [cacheFirst, cacheFirst + cacheCount).
    std::vector<char> cache;
    long cacheFirst = 0;
    long cacheCount = 0;
    long lastRead = 0;          // the record read last (sequential reads fill the cache)
};

namespace dbase {
// Reports a null or foreign handle for function fn (e4parm); returns e4parm.
int reportNull(const char* fn, const char* what);
// Adds one to code4changeCount(): called before any change but an append.
void noteChange();
uint64_t changeCount();
// A scratch area returned for null handles so callers that copy through the
// pointer do not crash.
char* scratchBuffer();
}  // namespace dbase
