#pragma once
// The on-disk structures of a dBASE IV production index (.mdx) and the B-tree
// of one tag, maintained block by block through a write-back block cache.
//
// File layout (512-byte pages; a block is pagesPerBlock pages, 1024 bytes here):
//   pages 0-3   file header (bytes 0-47) and the tag table (32-byte entries from 544)
//   per tag     a tag header block (root page, key format, key and FOR expressions)
//   then        B-tree nodes of all tags, allocated as needed, freed blocks chained
// Node: bytes 0-3 key count n, 4-7 unused here (0), then n entries of itemLen
// bytes from byte 8: a 4-byte pointer (record number in a leaf, child page in
// an interior node) followed by the key. An interior node has n keys and n+1
// children: the pointer after the last key is its rightmost child, which a leaf
// holds as 0. A separator key is the greatest key of the subtree on its left.
//
// Order: keys ascending (descending tags: descending), equal keys by record
// number ascending in both directions, as the peer files store them.
//
// Invariants kept: every separator bounds its left subtree from above and its
// right neighbour from below; every non-root node holds at least one key (empty
// nodes are unlinked and freed); every pointer read from the file is checked
// against the file before use, so damage is reported, never followed blindly.

#include <cstdint>
#include <functional>
#include <memory>
#include <memory_resource>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/dbase/file_shim.h"

namespace dbase {
namespace mdx {

constexpr int kPageSize = 512;
constexpr int kHeaderPages = 4;            // file header + tag table
constexpr int kBlockSize = 1024;           // the block size we create
constexpr int kMaxTags = 47;

// File header (page 0).
constexpr int kHdrVersion = 0;             // 2 for dBASE IV
constexpr int kHdrCreated = 1;             // YY MM DD (year - 1900)
constexpr int kHdrDataName = 4;            // 16 bytes, no extension
constexpr int kHdrPagesPerBlock = 20;      // u16
constexpr int kHdrBlockBytes = 22;         // u16
constexpr int kHdrProduction = 24;         // 1
constexpr int kHdrTagSlots = 25;           // 48 (the table's slot count)
constexpr int kHdrTagEntryLen = 26;        // 32
constexpr int kHdrTagsInUse = 28;          // u16
constexpr int kHdrPagesInFile = 32;        // u32: next page to allocate at the end
constexpr int kHdrFirstFree = 36;          // u32: first freed block's page, 0 when none
constexpr int kHdrFreeBlocks = 40;         // u32: freed blocks on the chain
constexpr int kHdrUpdated = 44;            // YY MM DD
// Bytes 64-191 lie in the header's unused area (zero in files of other
// writers): the clean-close stamp of this layer (see data4.cpp).
constexpr int kHdrStamp = 64;
constexpr int kStampBytes = 128;
constexpr int kTagTable = 544;             // first tag table entry
constexpr int kTagEntryLen = 32;

// Tag table entry.
constexpr int kTeHeaderPage = 0;           // u32
constexpr int kTeName = 4;                 // 11 bytes, NUL-padded
constexpr int kTeKeyFormat = 15;           // 0x10
constexpr int kTeLeft = 16;                // tag-name tree: entry number (1-based) of a lesser name
constexpr int kTeRight = 17;               //   of a greater name
constexpr int kTeParent = 18;              //   of the parent
constexpr int kTeReserved = 19;            // 2
constexpr int kTeKeyType = 20;             // 'C', 'D', 'N'

// Tag header block.
constexpr int kThRoot = 0;                 // u32 root page
constexpr int kThTreePages = 4;            // u32 pages held by the tag's nodes
constexpr int kThKeyFormat = 8;            // 0x10, | 0x08 descending, | 0x40 unique
constexpr int kThKeyType = 9;
constexpr int kThKeyLen = 12;              // u16
constexpr int kThMaxKeys = 14;             // u16 keys per node
constexpr int kThItemLen = 18;             // u16 key length + 4, rounded up to 4
constexpr int kThUnique = 23;
constexpr int kThKeyExpr = 24;             // NUL-terminated
constexpr int kThKeyExprMax = 220;
constexpr int kThHasFilter = 0xF5;
constexpr int kThHasKeys = 0xF6;
constexpr int kThFirstLeaf = 0xF8;         // u32 leftmost leaf page
constexpr int kThLastLeaf = 0xFC;          // u32 rightmost leaf page
constexpr int kThDate = 0x101;             // YY MM DD
constexpr int kThFilterExpr = 0x2FA;       // NUL-terminated
constexpr int kThFilterExprMax = 220;

constexpr uint8_t kFmtDescending = 0x08;
constexpr uint8_t kFmtExpression = 0x10;
constexpr uint8_t kFmtUnique = 0x40;

inline uint32_t getU32(const uint8_t* p)
{
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}
inline uint16_t getU16(const uint8_t* p) { return uint16_t(p[0] | p[1] << 8); }
inline void putU32(uint8_t* p, uint32_t v)
{
    p[0] = uint8_t(v);
    p[1] = uint8_t(v >> 8);
    p[2] = uint8_t(v >> 16);
    p[3] = uint8_t(v >> 24);
}
inline void putU16(uint8_t* p, uint16_t v)
{
    p[0] = uint8_t(v);
    p[1] = uint8_t(v >> 8);
}
// Today's date as the three header bytes (year - 1900, month, day).
void todayBytes(uint8_t out[3]);

// An open index file: header pages, tag header blocks and node blocks,
// read on demand and cached; changed blocks are written by flush().
class BlockFile {
public:
    ~BlockFile();
    // Opens and checks the file header; false with a reason.
    bool open(const std::string& path, std::string& err);
    void close();
    bool isOpen() const { return file_.isOpen(); }
    // From now on changes stay in the cache and nothing is written.
    void keepInMemory() { inMemory_ = true; }
    bool inMemory() const { return inMemory_; }

    int blockBytes() const { return blockBytes_; }
    int pagesPerBlock() const { return ppb_; }
    uint8_t* header() { return hdr_.data(); }   // the first kHeaderPages pages
    void headerChanged() { hdrDirty_ = true; }

    // A block by page number, checked against the file; null with a reason.
    uint8_t* block(uint32_t page, std::string& err);
    // Reads the blocks of these pages that are not cached yet, a span of the
    // file at a time, so that a walk of many blocks makes a few reads instead
    // of one each. Nothing is reported: a block that could not be read is
    // left for block() to read and report.
    void prefetch(std::vector<uint32_t> pages);
    void changed(uint32_t page);
    bool validPage(uint32_t page) const;
    uint32_t pageCount() const { return pages_; }
    // A zeroed block for a new node (a freed one when available).
    uint32_t allocate(std::string& err);
    void release(uint32_t page);
    // A block whose bytes are to be replaced: zeroed in the cache, not read.
    uint8_t* blank(uint32_t page);

    // Writes every changed block, then the header; fsync when sync.
    bool flush(bool sync, std::string& err);
    // Asked before blocks are written (by flush or to bound the cache); the
    // blocks stay in the cache when it returns false. The table uses it to
    // put its own writes on disk first.
    std::function<bool()> beforeWrite;
    // Drops clean cached blocks when the cache grew past its budget.
    void trimCache();
    bool dirty() const;
    // The stamp area of the header as read or last written, and a write of
    // it (no sync: see writeStamp's use).
    std::string stamp() const;
    bool writeStamp(const std::string& bytes);
    bool identity(FileIdentity* out) const { return file_.identity(out); }
    uint64_t writes() const { return file_.writes(); }

private:
    // Where the cache's blocks live: the large chunks come from the
    // big-buffer allocator, in huge pages, so that a walk that caches a
    // tag's thousands of blocks at once does not take a page fault for
    // every few of them.
    class HugeChunks : public std::pmr::memory_resource {
        void* do_allocate(size_t bytes, size_t alignment) override;
        void do_deallocate(void* p, size_t bytes, size_t alignment) override;
        bool do_is_equal(const std::pmr::memory_resource& other) const noexcept override { return this == &other; }
    };
    HugeChunks chunks_;
    std::pmr::unsynchronized_pool_resource blockMemory_{
        std::pmr::pool_options{4096, 16384}, &chunks_};   // blocks taken a thousand at a time, reused
    struct Block {
        explicit Block(std::pmr::memory_resource* memory) : data(memory) {}
        std::pmr::vector<uint8_t> data;
        bool dirty = false;
        bool used = false;   // asked for since the last trim
    };
    bool readAt(int64_t off, void* buf, size_t len) const;
    bool writeAt(int64_t off, const void* buf, size_t len, bool needsSync = true);

    File file_;
    bool inMemory_ = false;
    int ppb_ = 2;
    int blockBytes_ = kBlockSize;
    uint32_t pages_ = 0;          // pages in the file, including allocated, unwritten blocks
    uint32_t flushedPages_ = 0;   // pages as the header on disk counts them
    std::vector<uint8_t> hdr_;
    bool hdrDirty_ = false;
    bool dated_ = false;          // the update date was set in this session
    Block* cached(uint32_t page) const { return page < slots_.size() ? slots_[page].get() : nullptr; }
    void keep(uint32_t page, std::unique_ptr<Block> b);
    // The cached blocks by page number (a block's first page): a look-up is
    // one index, which an index update's descents make thousands of times.
    std::vector<std::unique_ptr<Block>> slots_;
    size_t cachedCount_ = 0;
    std::vector<uint32_t> dirtyPages_;   // the cache's changed blocks, each once
};

// Key layout and order of one tag.
struct KeyFormat {
    char type = 'C';       // 'C' bytes; 'D' IEEE double
    int keyLen = 0;
    int itemLen = 0;
    int maxKeys = 0;
    bool descending = false;
    // Tag order of two keys; for 'C' only the first len bytes (a prefix seek).
    int compare(const char* a, const char* b, int len) const;
};

// A place in a tag: the path from the root, the leaf index last.
struct TreePos {
    std::vector<std::pair<uint32_t, int>> path;   // (page, child or entry index)
    bool atEnd = false;                            // past the last entry
};

// The B-tree of one tag. Its header fields live in the tag header block.
class TagTree {
public:
    TagTree(BlockFile& file, uint32_t headerPage, const KeyFormat& fmt)
        : f_(file), headerPage_(headerPage), fmt_(fmt) {}

    const KeyFormat& format() const { return fmt_; }
    uint32_t headerPage() const { return headerPage_; }

    // First entry in tag order at or after (key, recNo); key compared over
    // keyLen bytes (len: a shorter prefix). recNo 0 means before every record,
    // kAfterAll after every record with that key.
    static constexpr long kAfterAll = 0x7fffffffL;
    bool lowerBound(const char* key, int len, long recNo, TreePos& pos, std::string& err);
    bool first(TreePos& pos, std::string& err);
    bool last(TreePos& pos, std::string& err);
    bool next(TreePos& pos, std::string& err);   // atEnd after the last entry
    bool prev(TreePos& pos, std::string& err);   // atEnd before the first entry
    // The entry at pos (not atEnd).
    bool entry(const TreePos& pos, std::string& key, long& recNo, std::string& err);
    // The record numbers of every entry in tag order, appended to out: a
    // leaf's entries are read in one go rather than stepped one at a time.
    bool recordNumbers(std::vector<long>& out, std::string& err);

    // appended: recNo is greater than every record number in the tag, so the
    // entry goes after every equal key without looking at record numbers.
    bool insert(const std::string& key, long recNo, bool appended, std::string& err);
    // Checks the shape of the tree: counts, pointers, and that every key lies
    // between the separators above it (which seeks rely on). False with err.
    bool verify(std::string& err, long* keys = nullptr);
    // The root block alone: no more keys than fit, keys in order, children
    // that start blocks of the file. False with err.
    bool rootSound(std::string& err);
    // False with err when the entry is not in the tree.
    bool remove(const std::string& key, long recNo, std::string& err);

    // Every node page of the tree, each once; false with err when a node is
    // damaged or the pointers loop.
    bool nodePages(std::vector<uint32_t>& out, std::string& err);
    // Makes a tree put down elsewhere in the file the tag's own: its root,
    // its first and last leaf, its node count and whether it holds keys.
    bool adopt(uint32_t root, uint32_t firstLeaf, uint32_t lastLeaf, uint32_t nodes, bool hasKeys,
               std::string& err);

private:
    uint8_t* node(uint32_t page, std::string& err);
    uint8_t* tagHeader(std::string& err);
    bool descend(const char* key, int len, long recNo, TreePos& pos, std::string& err);
    bool maxEntryAtLeast(uint32_t page, const char* key, int len, long recNo, bool& result,
                         std::string& err);
    bool edge(bool leftmost, TreePos& pos, std::string& err);
    bool insertInto(TreePos& pos, size_t level, int idx, uint32_t ptr, const char* key,
                    bool atRightEdge, std::string& err);
    bool removeChild(TreePos& pos, size_t level, std::string& err);
    bool refreshLeafEnds(std::string& err);
    bool verifyNode(uint32_t page, const std::string* low, const std::string* high, size_t depth,
                    size_t& budget, long& keys, std::string& err);
    void setTreePages(int delta);

    BlockFile& f_;
    uint32_t headerPage_;
    KeyFormat fmt_;
};

}  // namespace mdx
}  // namespace dbase
