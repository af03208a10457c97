// Block cache and B-tree maintenance of the production index.
#include "platform/dbase/mdx_btree.h"

#include <algorithm>
#include <cstring>
#include <ctime>
#include <new>

#include "platform/dbase/bigbuffer.h"

namespace dbase {
namespace mdx {

namespace {

// Keeps the blocks of an index file in a cache, and searches, walks, changes and checks the
// B-trees stored in them. BlockFile reads a block on first use, hands out a pointer into the cache
// and writes changed blocks back at flush. TagTree goes from a tag's header block to its root and
// down, and a TreePos records the way as one (page, index) step per level. Whoever edits a block
// through its pointer must then call changed, or flush does not see the edit. Pointers hold until
// trimCache or close drops the block, so trimming belongs between operations.
constexpr size_t kMaxDepth = 32;          // far beyond any real tree: a deeper one is a loop
// Blocks kept between operations: the walked tag and the tags a pass updates
// of a 100,000-contact log stay cached (about 6,000 blocks each).
constexpr size_t kCacheBudget = 32768;

std::string pageText(uint32_t page) { return "block at page " + std::to_string(page); }

}  // namespace

// The year goes out as years since 1900 and the month counts from 1: 5 March 2024 gives 124, 3, 5.
// One byte holds the year up to 2155.
void todayBytes(uint8_t out[3])
{
    std::time_t now = std::time(nullptr);
    std::tm tm{};
    localtime_r(&now, &tm);
    out[0] = uint8_t(tm.tm_year);
    out[1] = uint8_t(tm.tm_mon + 1);
    out[2] = uint8_t(tm.tm_mday);
}

// ---- BlockFile ----------------------------------------------------------------

BlockFile::~BlockFile() { close(); }

// Nothing is written here: changed blocks that were not flushed before are dropped with the cache.
void BlockFile::close()
{
    file_.close();
    slots_.clear();
    cachedCount_ = 0;
    dirtyPages_.clear();
}

bool BlockFile::readAt(int64_t off, void* buf, size_t len) const
{
    return file_.readAt(off, buf, len);
}

bool BlockFile::writeAt(int64_t off, const void* buf, size_t len, bool needsSync)
{
    return file_.writeAt(off, buf, len, needsSync);
}

// err must come in empty, because the header checks below report through it and any text in it
// counts as a failure. Every failure after the file is opened closes it again, so no half-open
// state is left behind.
bool BlockFile::open(const std::string& path, std::string& err)
{
    close();
    inMemory_ = false;
    if (!file_.open(path)) {
        err = "cannot open: " + file_.lastError();
        return false;
    }
    const int64_t size = file_.size();
    if (size < 0) {
        err = "cannot open: " + file_.lastError();
        close();
        return false;
    }
    if (size < kHeaderPages * kPageSize) {
        err = "file too short for an index header";
        close();
        return false;
    }
    // The header pages are held in hdr_, apart from the block cache. Counts and the free chain are
    // edited there and go to the file as one piece.
    hdr_.assign(size_t(kHeaderPages * kPageSize), 0);
    if (!readAt(0, hdr_.data(), hdr_.size())) {
        err = "cannot read the index header: " + file_.lastError();
        close();
        return false;
    }
    const uint8_t* h = hdr_.data();
    ppb_ = getU16(h + kHdrPagesPerBlock);
    blockBytes_ = getU16(h + kHdrBlockBytes);
    // A file longer than the header's page count is accepted, a shorter one is not. The header is
    // written after the blocks, so an interrupted run may leave extra blocks at the end that it
    // does not count yet.
    uint32_t pages = getU32(h + kHdrPagesInFile);
    if (ppb_ < 1 || ppb_ > 64 || blockBytes_ != ppb_ * kPageSize) {
        err = "bad block size in the index header";
    } else if (h[kHdrTagEntryLen] != kTagEntryLen || getU16(h + kHdrTagsInUse) > kMaxTags) {
        err = "bad tag table in the index header";
    } else if (pages < uint32_t(kHeaderPages) || int64_t(pages) * kPageSize > size) {
        err = "index header counts " + std::to_string(pages) + " pages, the file holds " +
              std::to_string(size / kPageSize);
    }
    if (!err.empty()) {
        close();
        return false;
    }
    pages_ = pages;
    // Pages from here on count as new until the next complete flush, which writes them ahead of
    // the older blocks.
    flushedPages_ = pages;
    hdrDirty_ = false;
    dated_ = false;
    return true;
}

// A block is named by its first page, and all its pages must lie inside the counted part of the
// file. The sum is made in 64 bits so that a damaged pointer near the top of the 32-bit range
// cannot wrap round and pass.
bool BlockFile::validPage(uint32_t page) const
{
    return page >= uint32_t(kHeaderPages) && uint64_t(page) + uint64_t(ppb_) <= pages_;
}

void* BlockFile::HugeChunks::do_allocate(size_t bytes, size_t alignment)
{
    // A chunk of huge-page size or more comes aligned to it, which covers
    // any block alignment the pool asks for.
    if (bytes >= BigBufferAllocator<char>::kHuge)
        return BigBufferAllocator<char>().allocate(bytes);
    return ::operator new(bytes, std::align_val_t(alignment));
}

// The size test must stay the same as in do_allocate: it alone tells which of the two allocators a
// chunk came from.
void BlockFile::HugeChunks::do_deallocate(void* p, size_t bytes, size_t alignment)
{
    if (bytes >= BigBufferAllocator<char>::kHuge)
        BigBufferAllocator<char>().deallocate(static_cast<char*>(p), bytes);
    else
        ::operator delete(p, std::align_val_t(alignment));
}

// Slots are indexed directly by page number. Growing to at least the page count, or to twice the
// old size, keeps a run of new blocks from resizing on each call. Only the owning pointers move
// when the vector grows, so addresses already handed out by block stay good. Replacing a block in
// a filled slot leaves the count alone.
void BlockFile::keep(uint32_t page, std::unique_ptr<Block> b)
{
    if (page >= slots_.size())
        slots_.resize(std::max<size_t>(size_t(page) + 1, std::max<size_t>(pages_, slots_.size() * 2)));
    if (!slots_[page])
        ++cachedCount_;
    slots_[page] = std::move(b);
}

// Returns the cached bytes, reading them first if needed, or nullptr with err set. A cached block
// is returned before the page is checked, so the range test and the read cost nothing on the
// common path. A block whose read fails is not kept, and the next call tries again.
uint8_t* BlockFile::block(uint32_t page, std::string& err)
{
    if (Block* b = cached(page)) {
        b->used = true;
        return b->data.data();
    }
    if (!validPage(page)) {
        err = "pointer to page " + std::to_string(page) + " lies outside the file";
        return nullptr;
    }
    auto b = std::make_unique<Block>(&blockMemory_);
    b->data.assign(size_t(blockBytes_), 0);
    if (!readAt(int64_t(page) * kPageSize, b->data.data(), b->data.size())) {
        err = "cannot read " + pageText(page);
        return nullptr;
    }
    uint8_t* p = b->data.data();
    keep(page, std::move(b));
    return p;
}

// Loads blocks ahead of a walk so that it costs a few long reads instead of one per block. It is a
// help only: pages that are invalid or already cached are left out, and a failed read just ends
// it, leaving block to read the page later and report the error.
void BlockFile::prefetch(std::vector<uint32_t> pages)
{
    // A span holds the blocks asked for and the others between them, which
    // are read and let go: a tag's blocks lie among the other tags'.
    constexpr uint64_t kSpanBytes = 256 * 1024;
    // Cached blocks must be left out, since they may hold changes that the file does not have yet.
    // Sorting then brings neighbours together for the spans.
    pages.erase(std::remove_if(pages.begin(), pages.end(),
                               [this](uint32_t p) { return !validPage(p) || cached(p); }),
                pages.end());
    std::sort(pages.begin(), pages.end());
    pages.erase(std::unique(pages.begin(), pages.end()), pages.end());
    const uint64_t blockBytes = uint64_t(blockBytes_);
    std::vector<uint8_t> span;
    for (size_t i = 0; i < pages.size();) {
        const uint64_t start = uint64_t(pages[i]) * kPageSize;
        size_t j = i + 1;
        // A span grows while the end of the next block stays within 262,144 bytes of its start.
        // With 1,024-byte blocks, one starting 204,800 bytes further on still fits (205,824), one
        // starting 262,144 bytes on does not (263,168). The first block is taken without this
        // test, so each round moves forward.
        while (j < pages.size() && uint64_t(pages[j]) * kPageSize + blockBytes - start <= kSpanBytes)
            ++j;
        const uint64_t end = uint64_t(pages[j - 1]) * kPageSize + blockBytes;
        span.resize(size_t(end - start));
        if (!readAt(int64_t(start), span.data(), span.size()))
            return;
        for (; i < j; ++i) {
            if (cached(pages[i]))
                continue;   // blocks of one span overlap only in a damaged tree
            auto b = std::make_unique<Block>(&blockMemory_);
            const uint8_t* from = span.data() + (uint64_t(pages[i]) * kPageSize - start);
            b->data.assign(from, from + blockBytes);
            b->used = true;
            keep(pages[i], std::move(b));
        }
    }
}

// The dirty flag keeps a page from being listed twice, however often it is edited between two
// flushes. A page that is not cached is ignored, so the block must have been fetched first.
void BlockFile::changed(uint32_t page)
{
    Block* b = cached(page);
    if (b && !b->dirty) {
        b->dirty = true;
        dirtyPages_.push_back(page);
    }
}

// Takes the first block of the free chain, or else adds one at the end of the file. Either way the
// block comes back cached, zeroed and marked as changed, and the leaf split relies on the zeros. 0
// means failure: page 0 belongs to the header and can never be a block.
uint32_t BlockFile::allocate(std::string& err)
{
    uint8_t* h = hdr_.data();
    uint32_t page = getU32(h + kHdrFirstFree);
    if (page != 0) {
        std::string ignored;
        uint8_t* b = validPage(page) ? block(page, ignored) : nullptr;
        if (b) {
            // A free block keeps the page of the next free one at byte 4, as release writes it. A
            // next pointer that names no valid block ends the chain here.
            uint32_t next = getU32(b + 4);
            putU32(h + kHdrFirstFree, validPage(next) ? next : 0);
            uint32_t freeCount = getU32(h + kHdrFreeBlocks);
            putU32(h + kHdrFreeBlocks, freeCount > 0 ? freeCount - 1 : 0);
            std::memset(b, 0, size_t(blockBytes_));
            changed(page);
            hdrDirty_ = true;
            return page;
        }
        // A broken free chain is dropped: its blocks are lost space, nothing worse.
        putU32(h + kHdrFirstFree, 0);
        putU32(h + kHdrFreeBlocks, 0);
    }
    page = pages_;
    // Page numbers are 32 bits wide, so the count must not grow past them.
    if (uint64_t(pages_) + uint64_t(ppb_) > 0xffffffffULL) {
        err = "index file is full";
        return 0;
    }
    // The page count is raised before anything is written; the file itself grows when flush writes
    // the block.
    pages_ += uint32_t(ppb_);
    putU32(h + kHdrPagesInFile, pages_);
    hdrDirty_ = true;
    auto b = std::make_unique<Block>(&blockMemory_);
    b->data.assign(size_t(blockBytes_), 0);
    b->dirty = true;
    keep(page, std::move(b));
    // The block was born with its dirty flag set, so changed would not list it: it is listed by
    // hand.
    dirtyPages_.push_back(page);
    return page;
}

// Gives a zeroed cached block without reading the file, for callers that replace the whole
// content. It does not mark the block: the caller has to call changed after filling it.
uint8_t* BlockFile::blank(uint32_t page)
{
    if (!validPage(page))
        return nullptr;
    if (Block* b = cached(page)) {
        std::memset(b->data.data(), 0, b->data.size());
        return b->data.data();
    }
    auto b = std::make_unique<Block>(&blockMemory_);
    b->data.assign(size_t(blockBytes_), 0);
    uint8_t* p = b->data.data();
    keep(page, std::move(b));
    return p;
}

// Puts the block at the head of the free chain, so the block released last is the first that
// allocate hands out again. An invalid page is ignored. The content is gone at once, so anything
// still needed from it must be copied before the call.
void BlockFile::release(uint32_t page)
{
    // What the block held is dropped: it is not read.
    uint8_t* b = blank(page);
    if (!b)
        return;
    uint8_t* h = hdr_.data();
    putU32(b + 4, getU32(h + kHdrFirstFree));
    changed(page);
    putU32(h + kHdrFirstFree, page);
    putU32(h + kHdrFreeBlocks, getU32(h + kHdrFreeBlocks) + 1);
    hdrDirty_ = true;
}

bool BlockFile::dirty() const
{
    return hdrDirty_ || !dirtyPages_.empty();
}

// Writes the changed blocks and then the header, and syncs if asked. Without an open file, or in
// memory, it does nothing and reports success.
bool BlockFile::flush(bool sync, std::string& err)
{
    if (!file_.isOpen() || inMemory_)
        return true;
    // The changed blocks are listed as they change: a flush after a save
    // looks at those only, not at every block the cache holds.
    std::vector<uint32_t> pages;
    // The list is taken over here, so each failure before a block is written has to put its page
    // back: the block still carries its dirty flag, and changed would not list it again.
    pages.swap(dirtyPages_);
    if (pages.empty() && !hdrDirty_) {
        // Blocks written earlier without a sync reach the disk now.
        if (sync && file_.dirty() && !file_.sync()) {
            err = "cannot sync the index: " + file_.lastError();
            return false;
        }
        return true;
    }
    if (!dated_) {
        // The update date, written only when it changes: most saves of a day
        // then leave the header pages alone.
        uint8_t today[3];
        todayBytes(today);
        if (std::memcmp(hdr_.data() + kHdrUpdated, today, 3) != 0) {
            std::memcpy(hdr_.data() + kHdrUpdated, today, 3);
            hdrDirty_ = true;
        }
        dated_ = true;
    }
    // The hook must succeed before the first byte of the index goes out, so that the index on disk
    // does not get ahead of the table it points into.
    if (beforeWrite && !beforeWrite()) {
        dirtyPages_.swap(pages);
        err = "the table's own writes could not be put on disk first";
        return false;
    }
    // New blocks first, then the changed ones that may point at them, the
    // header (page count, free chain) last: a crash part-way leaves pointers
    // to blocks already on disk where it can, and check / reindex repair the rest.
    std::sort(pages.begin(), pages.end(), [this](uint32_t a, uint32_t b) {
        bool na = a >= flushedPages_, nb = b >= flushedPages_;
        return na != nb ? na : a < b;
    });
    // Blocks next to each other in the file go down in one write (a tag
    // built again fills thousands of them): no order between unsynced
    // writes is lost by it.
    const size_t whole = size_t(ppb_) * kPageSize;
    constexpr size_t kMostInOneWrite = size_t(256) << 10;
    std::vector<uint8_t> run;
    for (size_t i = 0; i < pages.size();) {
        // A listed page is always in the cache: trimCache keeps dirty blocks, or writes them and
        // builds the list anew, so the pointer needs no test.
        const Block& first = *cached(pages[i]);
        size_t j = i + 1;
        if (first.data.size() == whole)
            while (j < pages.size() && pages[j] == pages[j - 1] + uint32_t(ppb_) && (j - i + 1) * whole <= kMostInOneWrite &&
                   cached(pages[j])->data.size() == whole)
                ++j;
        const uint8_t* bytes = first.data.data();
        size_t len = first.data.size();
        if (j > i + 1) {
            run.clear();
            for (size_t k = i; k < j; ++k) {
                const auto& d = cached(pages[k])->data;
                run.insert(run.end(), d.begin(), d.end());
            }
            bytes = run.data();
            len = run.size();
        }
        if (!writeAt(int64_t(pages[i]) * kPageSize, bytes, len)) {
            // The blocks written so far are clean already; this run and all after it stay dirty
            // and go back on the list for the next flush.
            dirtyPages_.insert(dirtyPages_.end(), pages.begin() + long(i), pages.end());
            err = "cannot write the index: " + file_.lastError();
            return false;
        }
        for (size_t k = i; k < j; ++k)
            cached(pages[k])->dirty = false;
        i = j;
    }
    // The header flag is cleared only after a good write, so a failure here is tried again by the
    // next flush even when no block has changed.
    if (hdrDirty_) {
        if (!writeAt(0, hdr_.data(), hdr_.size())) {
            err = "cannot write the index header: " + file_.lastError();
            return false;
        }
        hdrDirty_ = false;
    }
    // Moved up only once all blocks and the header are written; until then the added blocks still
    // sort as new.
    flushedPages_ = pages_;
    if (sync && !file_.sync()) {
        err = "cannot sync the index: " + file_.lastError();
        return false;
    }
    return true;
}

// Brings the cache down to half the budget once it has gone over it, so that the scan over all
// slots is needed only now and then. It frees blocks, so no pointer from block or node may be used
// across this call.
void BlockFile::trimCache()
{
    if (cachedCount_ <= kCacheBudget)
        return;
    // Clean blocks go until half the budget is left: first those not asked
    // for since the last trim, then any; the ones a descent keeps using (the
    // upper levels, the nodes near the walk) stay. What goes is read again
    // when asked for.
    for (int round = 0; round < 2 && cachedCount_ > kCacheBudget / 2; ++round) {
        for (uint32_t page = 0; page < slots_.size() && cachedCount_ > kCacheBudget / 2; ++page) {
            Block* b = slots_[page].get();
            // Dirty blocks stay in both rounds, as the cache holds the only copy of their changes.
            // The first round also spares blocks marked as used.
            if (!b || b->dirty || (round == 0 && b->used))
                continue;
            slots_[page].reset();
            --cachedCount_;
        }
    }
    // Clearing the marks starts a new period: a block has to be asked for again to be spared in
    // the first round of the next trim.
    for (std::unique_ptr<Block>& b : slots_)
        if (b)
            b->used = false;
    // Still being over half here means that the second round ran through and found no clean block
    // left, so what remains is all dirty. The hook is asked first for the same reason as in flush.
    if (cachedCount_ <= kCacheBudget / 2 || inMemory_ || (beforeWrite && !beforeWrite()))
        return;
    // Mostly changed blocks (a long run of writes without a flush): write them
    // now so the cache stays bounded and this scan does not repeat on every
    // call. The header still follows at flush; until then it counts fewer
    // pages than the file holds, which open accepts.
    dirtyPages_.clear();
    for (uint32_t page = 0; page < slots_.size(); ++page) {
        std::unique_ptr<Block>& b = slots_[page];
        if (!b)
            continue;
        if (writeAt(int64_t(page) * kPageSize, b->data.data(), b->data.size())) {
            b.reset();
            --cachedCount_;
        } else {
            dirtyPages_.push_back(page);   // kept: flush reports the failure
        }
    }
}

std::string BlockFile::stamp() const
{
    if (hdr_.size() < size_t(kHdrStamp + kStampBytes))
        return std::string();
    return std::string(reinterpret_cast<const char*>(hdr_.data() + kHdrStamp), size_t(kStampBytes));
}

// Fits the stamp to its fixed area, cutting longer input and filling shorter input with zero
// bytes. It is set in hdr_ as well as in the file, or the next header write would bring the old
// stamp back. Only these bytes are written, without waiting for a flush.
bool BlockFile::writeStamp(const std::string& bytes)
{
    if (!file_.isOpen() || inMemory_ || hdr_.size() < size_t(kHdrStamp + kStampBytes))
        return false;
    std::string area = bytes.substr(0, size_t(kStampBytes));
    area.resize(size_t(kStampBytes), '\0');
    std::memcpy(hdr_.data() + kHdrStamp, area.data(), area.size());
    // Its loss costs the next open a check of every tag, nothing more.
    return writeAt(kHdrStamp, area.data(), area.size(), false);
}

// ---- Keys ------------------------------------------------------------------------

int KeyFormat::compare(const char* a, const char* b, int len) const
{
    int c;
    if (type == 'D') {
        double x, y;
        std::memcpy(&x, a, 8);
        std::memcpy(&y, b, 8);
        c = x < y ? -1 : x > y ? 1 : 0;
    } else {
        c = std::memcmp(a, b, size_t(len));
        c = c < 0 ? -1 : c > 0 ? 1 : 0;
    }
    return descending ? -c : c;
}

// ---- TagTree ---------------------------------------------------------------------

namespace {

// A working copy of an interior node outside its block, so that it can hold one key more than fits
// while a split is being worked out. Key i separates ptrs[i] from ptrs[i + 1].
struct Interior {
    std::vector<uint32_t> ptrs;   // n + 1
    std::string keys;             // n keys of keyLen bytes
};

}  // namespace

uint8_t* TagTree::tagHeader(std::string& err)
{
    return f_.block(headerPage_, err);
}

// Fetches a tree node and checks its key count, which the slot arithmetic of all callers depends
// on: with a larger count the slots would run past the end of the block. Tree code should come
// here rather than to block.
uint8_t* TagTree::node(uint32_t page, std::string& err)
{
    if (page == headerPage_) {
        err = "a node pointer names the tag header";
        return nullptr;
    }
    uint8_t* b = f_.block(page, err);
    if (!b)
        return nullptr;
    if (getU32(b) > uint32_t(fmt_.maxKeys)) {
        err = pageText(page) + " holds " + std::to_string(getU32(b)) + " keys, at most " +
              std::to_string(fmt_.maxKeys) + " fit";
        return nullptr;
    }
    return b;
}

// A node has its key count at byte 0 and its slots from byte 8, each a 4-byte pointer followed by
// the key. With itemLen 16, slot 3 starts at byte 56 and its key at byte 60. Slot n, after the
// last key, has a pointer only: the last child in an interior node, 0 in a leaf. That zero is how
// leaves are told apart.
#define SLOT(b, i) ((b) + 8 + size_t(i) * size_t(fmt_.itemLen))

static int countOf(const uint8_t* b) { return int(getU32(b)); }

// Finds the place of (key, recNo) and records the path to it. Entries are ordered by key and then
// by ascending record number, in descending tags too. recNo 0 leads to the first entry with the
// key, kAfterAll behind the last. The leaf index may equal the key count, meaning that the place
// is after this leaf's last entry; lowerBound turns that into a real entry.
bool TagTree::descend(const char* key, int len, long recNo, TreePos& pos, std::string& err)
{
    pos.path.clear();
    pos.atEnd = false;
    uint8_t* th = tagHeader(err);
    if (!th)
        return false;
    uint32_t page = getU32(th + kThRoot);
    for (size_t depth = 0; depth < kMaxDepth; ++depth) {
        uint8_t* b = node(page, err);
        if (!b)
            return false;
        int n = countOf(b);
        if (getU32(SLOT(b, n)) == 0) {
            // Leaf: the first entry at or after (key, recNo).
            int lo = 0, hi = n;
            while (lo < hi) {
                int mid = (lo + hi) / 2;
                const uint8_t* s = SLOT(b, mid);
                int c = fmt_.compare(reinterpret_cast<const char*>(s + 4), key, len);
                if (c == 0) {
                    long r = long(getU32(s));
                    c = r < recNo ? -1 : r > recNo ? 1 : 0;
                }
                if (c < 0)
                    lo = mid + 1;
                else
                    hi = mid;
            }
            pos.path.emplace_back(page, lo);
            return true;
        }
        // Interior: children j..i-1 have separators equal to the key, child i a greater one.
        int lo = 0, hi = n;
        while (lo < hi) {
            int mid = (lo + hi) / 2;
            if (fmt_.compare(reinterpret_cast<const char*>(SLOT(b, mid) + 4), key, len) < 0)
                lo = mid + 1;
            else
                hi = mid;
        }
        int j = lo;
        int child = j;
        // Take the separators A, C, C, F and the key C: j is 1 and i is 3. recNo 0 goes to child 1
        // and kAfterAll to child 3. For record 40, with (C,25) as the greatest entry of child 1
        // and (C,60) of child 2, the search below picks child 2. If neither reached it, child 3
        // would be taken.
        if (recNo > 0) {
            hi = n;
            while (lo < hi) {
                int mid = (lo + hi) / 2;
                if (fmt_.compare(reinterpret_cast<const char*>(SLOT(b, mid) + 4), key, len) <= 0)
                    lo = mid + 1;
                else
                    hi = mid;
            }
            int i = lo;
            child = i;
            if (recNo != kAfterAll && j < i) {
                // Equal separators carry no record numbers: find the first of those
                // children whose greatest entry reaches (key, recNo).
                int a = j, z = i;
                while (a < z) {
                    int mid = (a + z) / 2;
                    bool reaches = false;
                    if (!maxEntryAtLeast(getU32(SLOT(b, mid)), key, len, recNo, reaches, err))
                        return false;
                    if (reaches)
                        z = mid;
                    else
                        a = mid + 1;
                }
                child = a;
            }
        }
        pos.path.emplace_back(page, child);
        page = getU32(SLOT(b, child));
    }
    err = "index tree deeper than " + std::to_string(kMaxDepth) + " levels (a loop)";
    return false;
}

// Follows the last pointers down to the rightmost leaf under page and compares its last entry with
// (key, recNo). An empty leaf counts as not reaching it. The return value tells only whether the
// blocks could be read; the answer is in result.
bool TagTree::maxEntryAtLeast(uint32_t page, const char* key, int len, long recNo, bool& result,
                              std::string& err)
{
    for (size_t depth = 0; depth < kMaxDepth; ++depth) {
        uint8_t* b = node(page, err);
        if (!b)
            return false;
        int n = countOf(b);
        uint32_t last = getU32(SLOT(b, n));
        if (last != 0) {
            page = last;
            continue;
        }
        if (n == 0) {
            result = false;
            return true;
        }
        const uint8_t* s = SLOT(b, n - 1);
        int c = fmt_.compare(reinterpret_cast<const char*>(s + 4), key, len);
        if (c == 0) {
            long r = long(getU32(s));
            c = r < recNo ? -1 : r > recNo ? 1 : 0;
        }
        result = c >= 0;
        return true;
    }
    err = "index tree deeper than " + std::to_string(kMaxDepth) + " levels (a loop)";
    return false;
}

// Extends pos from its last interior step (or from the root when empty) down
// the leftmost or rightmost edge to a leaf.
bool TagTree::edge(bool leftmost, TreePos& pos, std::string& err)
{
    // Each interior step in the path holds the index of the child to go into, so a caller chooses
    // the subtree by setting that index before the call.
    uint32_t page;
    if (pos.path.empty()) {
        uint8_t* th = tagHeader(err);
        if (!th)
            return false;
        page = getU32(th + kThRoot);
    } else {
        uint8_t* b = node(pos.path.back().first, err);
        if (!b)
            return false;
        page = getU32(SLOT(b, pos.path.back().second));
    }
    // The path length is the depth, so limiting it also ends a descent through pointers that loop.
    while (pos.path.size() < kMaxDepth) {
        uint8_t* b = node(page, err);
        if (!b)
            return false;
        int n = countOf(b);
        bool leaf = getU32(SLOT(b, n)) == 0;
        if (leaf) {
            // On an empty leaf the right edge gives index -1 and the left edge index 0. Neither is
            // an entry, so the callers have to check.
            pos.path.emplace_back(page, leftmost ? 0 : n - 1);
            return true;
        }
        int c = leftmost ? 0 : n;
        pos.path.emplace_back(page, c);
        page = getU32(SLOT(b, c));
    }
    err = "index tree deeper than " + std::to_string(kMaxDepth) + " levels (a loop)";
    return false;
}

// Moves to the following entry. Running off the tree is no error: it returns true with atEnd set
// and an empty path, and further calls stay there.
bool TagTree::next(TreePos& pos, std::string& err)
{
    if (pos.atEnd || pos.path.empty()) {
        pos.atEnd = true;
        return true;
    }
    pos.path.back().second++;
    // Climb while the current node is exhausted, then go down the left edge.
    for (size_t guard = 0; guard < 1000000; ++guard) {
        uint8_t* b = node(pos.path.back().first, err);
        if (!b)
            return false;
        int n = countOf(b);
        bool leaf = getU32(SLOT(b, n)) == 0;
        int idx = pos.path.back().second;
        // A leaf has entries 0 to n-1, an interior node children 0 to n, hence the two limits.
        // From the last entry of a leaf with 5, the index becomes 5, the leaf is popped, the
        // parent's index moves on by one, and edge adds the first entry of that next leaf.
        if (leaf ? idx < n : idx <= n) {
            if (leaf)
                return true;
            if (!edge(true, pos, err))
                return false;
            continue;   // the new leaf may be empty (damage): check it
        }
        pos.path.pop_back();
        if (pos.path.empty()) {
            pos.atEnd = true;
            return true;
        }
        pos.path.back().second++;
    }
    err = "index walk does not end (damaged)";
    return false;
}

// The mirror of next: it climbs while the index is below 0 and then goes down the right edge.
// Passing the first entry sets atEnd too, so the flag marks either end and next does not lead back
// from it.
bool TagTree::prev(TreePos& pos, std::string& err)
{
    if (pos.atEnd || pos.path.empty()) {
        pos.atEnd = true;
        return true;
    }
    pos.path.back().second--;
    for (size_t guard = 0; guard < 1000000; ++guard) {
        int idx = pos.path.back().second;
        // Only the lower limit needs a test, as the indexes just go down here. An empty leaf
        // reached through edge has index -1 and is climbed out of in the next round.
        if (idx >= 0) {
            uint8_t* b = node(pos.path.back().first, err);
            if (!b)
                return false;
            int n = countOf(b);
            bool leaf = getU32(SLOT(b, n)) == 0;
            if (leaf)
                return true;
            if (!edge(false, pos, err))
                return false;
            continue;
        }
        pos.path.pop_back();
        if (pos.path.empty()) {
            pos.atEnd = true;
            return true;
        }
        pos.path.back().second--;
    }
    err = "index walk does not end (damaged)";
    return false;
}

// In an empty tree this returns true with atEnd set, so a caller has to look at the flag before it
// reads an entry.
bool TagTree::first(TreePos& pos, std::string& err)
{
    pos.path.clear();
    pos.atEnd = false;
    if (!edge(true, pos, err))
        return false;
    uint8_t* b = node(pos.path.back().first, err);
    if (!b)
        return false;
    if (countOf(b) == 0) {
        pos.path.back().second = -1;   // an empty leaf: step on from before it
        return next(pos, err);
    }
    return true;
}

bool TagTree::last(TreePos& pos, std::string& err)
{
    pos.path.clear();
    pos.atEnd = false;
    if (!edge(false, pos, err))
        return false;
    // An empty leaf: index 0 becomes -1 in prev, which then climbs to the leaf before it.
    if (pos.path.back().second < 0) {
        pos.path.back().second = 0;
        return prev(pos, err);
    }
    return true;
}

// Sets pos to the first entry at or after (key, recNo). When there is none it still returns true,
// with atEnd set. The entry found may have a different key, so a search for an exact match has to
// compare.
bool TagTree::lowerBound(const char* key, int len, long recNo, TreePos& pos, std::string& err)
{
    if (!descend(key, len, recNo, pos, err))
        return false;
    uint8_t* b = node(pos.path.back().first, err);
    if (!b)
        return false;
    if (pos.path.back().second < countOf(b))
        return true;
    // Past the end of this leaf: the entry sought starts the next one.
    pos.path.back().second--;
    return next(pos, err);
}

// pos must hold a path, so atEnd has to be tested before this call: running off either end leaves
// the path empty.
bool TagTree::entry(const TreePos& pos, std::string& key, long& recNo, std::string& err)
{
    uint8_t* b = node(pos.path.back().first, err);
    if (!b)
        return false;
    int idx = pos.path.back().second;
    if (idx < 0 || idx >= countOf(b)) {
        err = "index position outside its block";
        return false;
    }
    const uint8_t* s = SLOT(b, idx);
    recNo = long(getU32(s));
    key.assign(reinterpret_cast<const char*>(s + 4), size_t(fmt_.keyLen));
    return true;
}

// Appends the record numbers in tag order to out, which is not cleared first. On failure, out
// keeps those read up to then.
bool TagTree::recordNumbers(std::vector<long>& out, std::string& err)
{
    // Every node is read: ask for them all at once.
    std::vector<uint32_t> pages;
    if (!nodePages(pages, err))
        return false;
    f_.prefetch(std::move(pages));
    TreePos pos;
    if (!first(pos, err))
        return false;
    // Goes leaf by leaf instead of calling next for each entry, so the path is touched once per
    // leaf.
    while (!pos.atEnd) {
        const uint8_t* b = node(pos.path.back().first, err);
        if (!b)
            return false;
        const int n = countOf(b);
        int idx = pos.path.back().second;
        if (idx < 0 || idx >= n) {
            err = "index position outside its block";
            return false;
        }
        for (; idx < n; ++idx)
            out.push_back(long(getU32(SLOT(b, idx))));
        // On from the leaf's last entry: next climbs to the following leaf.
        pos.path.back().second = n - 1;
        if (!next(pos, err))
            return false;
    }
    return true;
}

// delta counts pages, not blocks: one block more or less is plus or minus pagesPerBlock. The sum
// is made in 64 bits because delta can be negative while the stored count is unsigned. If the
// header cannot be read, the count stays as it is.
void TagTree::setTreePages(int delta)
{
    std::string ignored;
    uint8_t* th = tagHeader(ignored);
    if (!th)
        return;
    putU32(th + kThTreePages, uint32_t(int64_t(getU32(th + kThTreePages)) + delta));
    f_.changed(headerPage_);
}

// Lists the pages of the tree's nodes, in no key order, as the stack takes the last child first.
// The height is measured along the first children, and pages at that depth are listed unread. With
// a height of 3, the root and its children are read, their children only named.
bool TagTree::nodePages(std::vector<uint32_t>& out, std::string& err)
{
    out.clear();
    uint8_t* th = tagHeader(err);
    if (!th)
        return false;
    const uint32_t root = getU32(th + kThRoot);
    // Every leaf lies as deep as the leftmost one: the leaves are listed from
    // their parents without being read.
    size_t height = 1;
    for (uint32_t page = root;; ++height) {
        uint8_t* b = node(page, err);
        if (!b)
            return false;
        const uint32_t child = getU32(SLOT(b, 0));
        if (getU32(SLOT(b, countOf(b))) == 0)
            break;
        if (height >= kMaxDepth) {
            err = "index tree deeper than " + std::to_string(kMaxDepth) + " levels (a loop)";
            return false;
        }
        page = child;
    }
    // A tree holds no more nodes than the file has blocks: past that the
    // pointers loop.
    const size_t most = size_t(f_.pageCount()) / size_t(std::max(1, f_.pagesPerBlock())) + 1;
    std::vector<std::pair<uint32_t, size_t>> todo{{root, 1}};
    while (!todo.empty()) {
        const auto [page, depth] = todo.back();
        todo.pop_back();
        out.push_back(page);
        if (out.size() > most) {
            err = "index tree holds more nodes than the file has blocks (a loop)";
            return false;
        }
        if (depth >= height)
            continue;   // a leaf
        uint8_t* b = node(page, err);
        if (!b)
            return false;
        const int n = countOf(b);
        if (getU32(SLOT(b, n)) == 0)
            continue;   // a leaf above the leaves' level (a damaged tree): its space is all it holds
        for (int i = 0; i <= n; ++i)
            todo.emplace_back(getU32(SLOT(b, i)), depth + 1);
    }
    return true;
}

// Puts a tree that is already built in place of the tag's current one by setting the header fields
// together. nodes counts blocks and is stored as pages. The blocks of the former tree are not
// released here, so a caller that wants them back has to collect their pages before this call.
bool TagTree::adopt(uint32_t root, uint32_t firstLeaf, uint32_t lastLeaf, uint32_t nodes, bool hasKeys,
                    std::string& err)
{
    uint8_t* th = tagHeader(err);
    if (!th)
        return false;
    putU32(th + kThRoot, root);
    putU32(th + kThTreePages, nodes * uint32_t(f_.pagesPerBlock()));
    putU32(th + kThFirstLeaf, firstLeaf);
    putU32(th + kThLastLeaf, lastLeaf);
    th[kThHasKeys] = hasKeys ? 1 : 0;
    f_.changed(headerPage_);
    return true;
}

// Walks down both edges again rather than working out which end a split or removal touched. It has
// to run after the root and the parents are set, since it follows their pointers.
bool TagTree::refreshLeafEnds(std::string& err)
{
    TreePos p;
    if (!edge(true, p, err))
        return false;
    uint32_t firstLeaf = p.path.back().first;
    // edge goes on from whatever path it is given, so the second descent needs an empty one to
    // start at the root.
    p.path.clear();
    if (!edge(false, p, err))
        return false;
    uint32_t lastLeaf = p.path.back().first;
    uint8_t* th = tagHeader(err);
    if (!th)
        return false;
    putU32(th + kThFirstLeaf, firstLeaf);
    putU32(th + kThLastLeaf, lastLeaf);
    f_.changed(headerPage_);
    return true;
}

namespace {

// Expects a block that has passed node, as the count is used unchecked to find the slots.
Interior readInterior(const uint8_t* b, int itemLen, int keyLen)
{
    Interior in;
    int n = int(getU32(b));
    for (int i = 0; i <= n; ++i) {
        const uint8_t* s = b + 8 + size_t(i) * size_t(itemLen);
        in.ptrs.push_back(getU32(s));
        if (i < n)
            in.keys.append(reinterpret_cast<const char*>(s + 4), size_t(keyLen));
    }
    return in;
}

// Writes nKeys keys and nKeys + 1 pointers of in, starting at position from. The slot area is
// cleared first so that nothing of a longer former content remains behind the last pointer. The
// caller marks the block as changed.
void writeInterior(uint8_t* b, int blockBytes, int itemLen, int keyLen, const Interior& in,
                   size_t from, size_t nKeys)
{
    std::memset(b + 8, 0, size_t(blockBytes - 8));
    putU32(b, uint32_t(nKeys));
    for (size_t i = 0; i <= nKeys; ++i) {
        uint8_t* s = b + 8 + i * size_t(itemLen);
        putU32(s, in.ptrs[from + i]);
        if (i < nKeys)
            std::memcpy(s + 4, in.keys.data() + (from + i) * size_t(keyLen), size_t(keyLen));
    }
}

}  // namespace

// Adds an entry without looking whether the same pair is there already, so a second call would
// store it twice. appended places it behind all entries with an equal key without comparing record
// numbers, which keeps the order only if recNo is greater than theirs.
bool TagTree::insert(const std::string& key, long recNo, bool appended, std::string& err)
{
    TreePos pos;
    if (!descend(key.data(), fmt_.keyLen, appended ? kAfterAll : recNo, pos, err))
        return false;
    // True only if each interior step took the last child and the place is after the leaf's last
    // entry, so the new entry becomes the last of the whole tree. insertInto then splits in
    // another proportion.
    bool rightEdge = true;
    for (size_t l = 0; l + 1 < pos.path.size() && rightEdge; ++l) {
        uint8_t* b = node(pos.path[l].first, err);
        if (!b)
            return false;
        rightEdge = pos.path[l].second == countOf(b);
    }
    uint8_t* b = node(pos.path.back().first, err);
    if (!b)
        return false;
    if (rightEdge)
        rightEdge = pos.path.back().second == countOf(b);
    uint8_t* th = tagHeader(err);
    if (!th)
        return false;
    if (th[kThHasKeys] == 0) {
        th[kThHasKeys] = 1;
        f_.changed(headerPage_);
    }
    return insertInto(pos, pos.path.size() - 1, pos.path.back().second, uint32_t(recNo),
                      key.data(), rightEdge, err);
}

// Inserts into the leaf at pos.path[level]: entry (ptr, key) at idx. Splits
// travel upwards as (new right page, separator) insertions into the parents.
bool TagTree::insertInto(TreePos& pos, size_t level, int idx, uint32_t ptr, const char* key,
                         bool rightEdge, std::string& err)
{
    const int itemLen = fmt_.itemLen, keyLen = fmt_.keyLen, maxKeys = fmt_.maxKeys;
    const int bb = f_.blockBytes();
    uint32_t page = pos.path[level].first;
    uint8_t* b = node(page, err);
    if (!b)
        return false;
    int n = countOf(b);
    if (idx < 0 || idx > n) {
        err = "index position outside its block";
        return false;
    }
    // With room in the leaf, the entries from idx on move up one slot. Slot n held only the end
    // marker, which may be overwritten and is set again behind the new last entry. The parents
    // need no change, as the new key lies within the bounds of this leaf.
    if (n < maxKeys) {
        std::memmove(SLOT(b, idx + 1), SLOT(b, idx), size_t(n - idx) * size_t(itemLen));
        std::memset(SLOT(b, idx), 0, size_t(itemLen));
        putU32(SLOT(b, idx), ptr);
        std::memcpy(SLOT(b, idx) + 4, key, size_t(keyLen));
        putU32(b, uint32_t(n + 1));
        putU32(SLOT(b, n + 1), 0);   // a leaf's pointer after its last key is 0
        f_.changed(page);
        return true;
    }
    // Leaf split. Appends at the right edge leave the left block full, so a
    // tag filled in key order packs its blocks.
    std::vector<uint8_t> all(size_t(n + 1) * size_t(itemLen), 0);
    std::memcpy(all.data(), SLOT(b, 0), size_t(idx) * size_t(itemLen));
    putU32(all.data() + size_t(idx) * size_t(itemLen), ptr);
    std::memcpy(all.data() + size_t(idx) * size_t(itemLen) + 4, key, size_t(keyLen));
    std::memcpy(all.data() + size_t(idx + 1) * size_t(itemLen), SLOT(b, idx),
                size_t(n - idx) * size_t(itemLen));
    int m = n + 1;
    // With room for 10 keys, m is 11: at the right edge the old leaf keeps 10 and the new one
    // starts with 1, elsewhere they get 5 and 6.
    int h = (rightEdge && idx == n) ? m - 1 : m / 2;
    // Allocated before the leaf is touched, so a full index file fails here with the tree
    // unchanged.
    uint32_t right = f_.allocate(err);
    if (!right)
        return false;
    uint8_t* rb = f_.block(right, err);
    b = node(page, err);
    if (!rb || !b)
        return false;
    // Clearing the leaf also sets the pointer after its last entry to 0, the mark of a leaf. The
    // right block needs no clearing because allocate returns it zeroed.
    std::memset(b + 8, 0, size_t(bb - 8));
    putU32(b, uint32_t(h));
    std::memcpy(SLOT(b, 0), all.data(), size_t(h) * size_t(itemLen));
    putU32(rb, uint32_t(m - h));
    std::memcpy(SLOT(rb, 0), all.data() + size_t(h) * size_t(itemLen), size_t(m - h) * size_t(itemLen));
    f_.changed(page);
    f_.changed(right);
    setTreePages(f_.pagesPerBlock());
    // The last key of the left half separates the two; the right half may begin with the same key.
    std::string sep(reinterpret_cast<const char*>(all.data() + size_t(h - 1) * size_t(itemLen) + 4),
                    size_t(keyLen));

    // Carry (right, sep) up the path.
    uint32_t newRight = right;
    // Goes from the leaf's parent up to the root and stops at the first node with room. A tree
    // that is a single leaf skips the loop and gets its new root below.
    for (size_t l = level; l-- > 0;) {
        uint32_t pp = pos.path[l].first;
        int ci = pos.path[l].second;
        uint8_t* pb = node(pp, err);
        if (!pb)
            return false;
        Interior in = readInterior(pb, itemLen, keyLen);
        if (ci < 0 || ci >= int(in.ptrs.size())) {
            err = "index position outside its block";
            return false;
        }
        // The left half stays in child ci's page, so its pointer does not change. With pointers
        // P0, P1, P2 and keys C, F, a split of child 1 at D gives P0, P1, new, P2 and C, D, F: the
        // old separator F now bounds the new block.
        in.keys.insert(size_t(ci) * size_t(keyLen), sep);
        in.ptrs.insert(in.ptrs.begin() + ci + 1, newRight);
        int nk = int(in.ptrs.size()) - 1;
        if (nk <= maxKeys) {
            writeInterior(pb, bb, itemLen, keyLen, in, 0, size_t(nk));
            f_.changed(pp);
            return refreshLeafEnds(err);
        }
        // Unlike in a leaf, the middle key moves up and stays in neither half. With room for 10
        // keys, nk is 11 and hk is 5: 5 keys stay left, key 5 goes up, 5 go right, and the 12
        // pointers divide into 6 and 6.
        int hk = nk / 2;
        uint32_t r2 = f_.allocate(err);
        if (!r2)
            return false;
        uint8_t* r2b = f_.block(r2, err);
        pb = node(pp, err);
        if (!r2b || !pb)
            return false;
        std::string up = in.keys.substr(size_t(hk) * size_t(keyLen), size_t(keyLen));
        Interior rightPart;
        rightPart.ptrs.assign(in.ptrs.begin() + hk + 1, in.ptrs.end());
        rightPart.keys = in.keys.substr(size_t(hk + 1) * size_t(keyLen));
        writeInterior(pb, bb, itemLen, keyLen, in, 0, size_t(hk));
        writeInterior(r2b, bb, itemLen, keyLen, rightPart, 0, size_t(nk - hk - 1));
        f_.changed(pp);
        f_.changed(r2);
        setTreePages(f_.pagesPerBlock());
        sep = up;
        newRight = r2;
    }
    // The root split: a new root above the two halves.
    uint8_t* th = tagHeader(err);
    if (!th)
        return false;
    // The old root keeps its page and is now the left half, so only the tag header has to learn of
    // the new root. It is the one place where an insertion makes the tree deeper.
    uint32_t oldRoot = getU32(th + kThRoot);
    uint32_t root = f_.allocate(err);
    if (!root)
        return false;
    uint8_t* rootb = f_.block(root, err);
    th = tagHeader(err);
    if (!rootb || !th)
        return false;
    Interior in;
    in.ptrs = {oldRoot, newRight};
    in.keys = sep;
    writeInterior(rootb, bb, itemLen, keyLen, in, 0, 1);
    f_.changed(root);
    putU32(th + kThRoot, root);
    f_.changed(headerPage_);
    setTreePages(f_.pagesPerBlock());
    return refreshLeafEnds(err);
}

// Takes out exactly this pair of key and record number. Leaves are not merged when they get
// sparse: a leaf goes only when its last entry does.
bool TagTree::remove(const std::string& key, long recNo, std::string& err)
{
    TreePos pos;
    if (!descend(key.data(), fmt_.keyLen, recNo, pos, err))
        return false;
    uint32_t page = pos.path.back().first;
    int idx = pos.path.back().second;
    uint8_t* b = node(page, err);
    if (!b)
        return false;
    int n = countOf(b);
    // descend gives the first entry not less than the one sought, so anything but an exact match,
    // here or past the leaf's end, means that it is not in the tree. The key must match byte for
    // byte.
    if (idx >= n || long(getU32(SLOT(b, idx))) != recNo ||
        std::memcmp(SLOT(b, idx) + 4, key.data(), size_t(fmt_.keyLen)) != 0) {
        err = "the entry of record " + std::to_string(recNo) + " is missing";
        return false;
    }
    std::memmove(SLOT(b, idx), SLOT(b, idx + 1), size_t(n - idx - 1) * size_t(fmt_.itemLen));
    // Clears the slot that became free and the pointer after it, so the end marker now stands
    // right behind the remaining entries.
    std::memset(SLOT(b, n - 1), 0, size_t(fmt_.itemLen) + 4);
    putU32(b, uint32_t(n - 1));
    f_.changed(page);
    // The separators above stay as they are even if the leaf's greatest key went. If C is removed
    // from A, B, C, the separator C is still not less than B and not greater than what follows.
    if (n - 1 > 0)
        return true;
    // The root leaf is kept when it is empty, so the tag always has a root; only the flag in its
    // header changes.
    if (pos.path.size() == 1) {
        uint8_t* th = tagHeader(err);
        if (!th)
            return false;
        th[kThHasKeys] = 0;
        f_.changed(headerPage_);
        return true;
    }
    // An empty leaf leaves the tree.
    pos.path.pop_back();
    f_.release(page);
    setTreePages(-f_.pagesPerBlock());
    if (!removeChild(pos, pos.path.size() - 1, err))
        return false;
    return refreshLeafEnds(err);
}

// Removes child pos.path[level].second from the interior node at that level
// (the child itself is already freed).
bool TagTree::removeChild(TreePos& pos, size_t level, std::string& err)
{
    const int itemLen = fmt_.itemLen, keyLen = fmt_.keyLen, bb = f_.blockBytes();
    uint32_t page = pos.path[level].first;
    int c = pos.path[level].second;
    uint8_t* b = node(page, err);
    if (!b)
        return false;
    Interior in = readInterior(b, itemLen, keyLen);
    int n = int(in.ptrs.size()) - 1;
    if (c < 0 || c > n) {
        err = "index position outside its block";
        return false;
    }
    // A node with no keys still has one child, the one just freed.
    if (n == 0) {
        // Its only child went: the node goes too.
        if (level == 0) {
            std::memset(b, 0, size_t(bb));   // the root becomes an empty leaf
            f_.changed(page);
            uint8_t* th = tagHeader(err);
            if (!th)
                return false;
            th[kThHasKeys] = 0;
            f_.changed(headerPage_);
            return true;
        }
        f_.release(page);
        setTreePages(-f_.pagesPerBlock());
        // The step one level up holds the index of this node, so the same removal works there.
        return removeChild(pos, level - 1, err);
    }
    // The separator after the child goes with it, or the one before it for the last child. From
    // P0, P1, P2 with keys C, F, removing child 1 or child 2 drops F, removing child 0 drops C.
    // The keys left still separate the remaining children.
    size_t keyAt = size_t(c < n ? c : n - 1);
    in.keys.erase(keyAt * size_t(keyLen), size_t(keyLen));
    in.ptrs.erase(in.ptrs.begin() + c);
    n -= 1;
    if (n > 0) {
        writeInterior(b, bb, itemLen, keyLen, in, 0, size_t(n));
        f_.changed(page);
        return true;
    }
    // One child left: it takes this node's place.
    uint32_t only = in.ptrs[0];
    f_.release(page);
    setTreePages(-f_.pagesPerBlock());
    if (level == 0) {
        uint8_t* th = tagHeader(err);
        if (!th)
            return false;
        putU32(th + kThRoot, only);
        f_.changed(headerPage_);
        return true;
    }
    uint8_t* pb = node(pos.path[level - 1].first, err);
    if (!pb)
        return false;
    // Only the pointer in the parent changes. Its separators still hold, as the child's keys lie
    // within the bounds of the node it replaces.
    putU32(SLOT(pb, pos.path[level - 1].second), only);
    f_.changed(pos.path[level - 1].first);
    return true;
}

// Reads the whole tree and checks key order and structure. keys may be null and is set only when
// the tree passes.
bool TagTree::verify(std::string& err, long* keys)
{
    uint8_t* th = tagHeader(err);
    if (!th)
        return false;
    // Each block is visited at most once in a sound tree; the budget stops a
    // damaged one whose pointers are shared or loop.
    size_t budget = f_.pageCount() / uint32_t(f_.pagesPerBlock()) + 1;
    long count = 0;
    if (!verifyNode(getU32(th + kThRoot), nullptr, nullptr, 0, budget, count, err))
        return false;
    if (keys)
        *keys = count;
    return true;
}

// A quick check that reads only the tag header and the root: the order of the root's keys and
// whether its pointers can be blocks at all. What lies below is left to verify.
bool TagTree::rootSound(std::string& err)
{
    uint8_t* th = tagHeader(err);
    if (!th)
        return false;
    const uint32_t root = getU32(th + kThRoot);
    uint8_t* b = node(root, err);
    if (!b)
        return false;
    const int n = countOf(b);
    const int kl = fmt_.keyLen;
    for (int i = 1; i < n; ++i) {
        if (fmt_.compare(reinterpret_cast<const char*>(SLOT(b, i - 1) + 4),
                         reinterpret_cast<const char*>(SLOT(b, i) + 4), kl) > 0) {
            err = pageText(root) + ": key " + std::to_string(i + 1) + " is out of order";
            return false;
        }
    }
    if (getU32(SLOT(b, n)) == 0)
        return true;   // a leaf
    const uint32_t ppb = uint32_t(f_.pagesPerBlock());
    for (int i = 0; i <= n; ++i) {
        const uint32_t child = getU32(SLOT(b, i));
        // Blocks lie one after another from the end of the header, so a child must start a whole
        // number of blocks after it: with 2 pages a block, an odd distance is refused. validPage
        // has to come first, as it keeps the subtraction from going below 0.
        if (!f_.validPage(child) || child == headerPage_ || child == root ||
            (child - uint32_t(kHeaderPages)) % ppb != 0) {
            err = pageText(root) + ": child " + std::to_string(i + 1) + " is no block of the index";
            return false;
        }
    }
    return true;
}

// Checks one node and, through recursion, all below it. low and high are the separators around it,
// null where there is none, as on the outer edges. budget and keyCount are shared by the whole
// run, so the budget limits the total number of visits, not the depth.
bool TagTree::verifyNode(uint32_t page, const std::string* low, const std::string* high,
                         size_t depth, size_t& budget, long& keyCount, std::string& err)
{
    if (depth >= kMaxDepth || budget == 0) {
        err = "index tree deeper than " + std::to_string(kMaxDepth) + " levels (a loop)";
        return false;
    }
    --budget;
    uint8_t* b = node(page, err);
    if (!b)
        return false;
    const int n = countOf(b);
    const bool leaf = getU32(SLOT(b, n)) == 0;
    const int kl = fmt_.keyLen;
    auto keyAt = [&](int i) { return reinterpret_cast<const char*>(SLOT(b, i) + 4); };
    for (int i = 0; i < n; ++i) {
        // Keys equal to a bound or to their neighbour pass, since entries with the same key can
        // fill several leaves. Record numbers among equal keys are not compared.
        if ((low && fmt_.compare(keyAt(i), low->data(), kl) < 0) ||
            (high && fmt_.compare(keyAt(i), high->data(), kl) > 0) ||
            (i > 0 && fmt_.compare(keyAt(i - 1), keyAt(i), kl) > 0)) {
            err = pageText(page) + ": key " + std::to_string(i + 1) + " is out of order";
            return false;
        }
    }
    if (leaf) {
        // Only the root may be an empty leaf, because remove takes any other out of the tree.
        if (n == 0 && depth > 0) {
            err = pageText(page) + " is an empty leaf";
            return false;
        }
        keyCount += n;
        return true;
    }
    // The children are read below, so this node's keys and pointers are
    // copied first.
    std::vector<std::string> keys;
    std::vector<uint32_t> kids;
    keys.reserve(size_t(n));
    for (int i = 0; i <= n; ++i) {
        if (i < n)
            keys.emplace_back(keyAt(i), size_t(kl));
        kids.push_back(getU32(SLOT(b, i)));
    }
    for (int i = 0; i <= n; ++i) {
        // With keys C, F in this node, child 0 gets its own low and C, child 1 gets C and F, and
        // child 2 gets F and its own high. The outer bounds are passed down, so a key is also
        // checked against separators several levels up.
        const std::string* lo = i > 0 ? &keys[size_t(i - 1)] : low;
        const std::string* hi = i < n ? &keys[size_t(i)] : high;
        if (!verifyNode(kids[size_t(i)], lo, hi, depth + 1, budget, keyCount, err))
            return false;
    }
    return true;
}

#undef SLOT

}  // namespace mdx
}  // namespace dbase
