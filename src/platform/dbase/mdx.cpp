// The production index (.mdx) of a table: open, create, maintenance as
// records are written, rebuild and check, and the TAG4 walks and seeks.
//
// Invariants:
// - every record a tag's filter admits has exactly one entry in that tag, placed
//   by (key in tag order, record number ascending), once maintenance returns;
// - opening reads the header pages and the tag headers only; node blocks are
//   read on demand and cached, changed ones written by flush / close;
// - create and rebuild write a complete file beside the old one and rename it
//   over, so a failed write leaves the previous index;
// - every number read from the file is bounded before use; damage is reported
//   through error4 and never followed.
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <functional>
#include <numeric>
#include <string_view>

#include "platform/dbase/file_shim.h"
#include "platform/dbase/index.h"
#include "platform/dbase/keyexpr.h"
#include "platform/dbase/mdx_btree.h"

namespace dbase {

static_assert(mdx::kStampBytes == kIndexStampBytes, "the stamp area of the index header");

namespace {

using mdx::getU16;
using mdx::getU32;
using mdx::putU16;
using mdx::putU32;

bool sameNameCI(const std::string& a, const std::string& b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::toupper(static_cast<unsigned char>(a[i])) !=
            std::toupper(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

std::string cString(const uint8_t* p, size_t max)
{
    size_t n = 0;
    while (n < max && p[n])
        ++n;
    return std::string(reinterpret_cast<const char*>(p), n);
}

// What a tag is, independent of where its blocks are.
struct TagDef {
    std::string name;
    std::string expr;
    std::string filter;
    mdx::KeyFormat fmt;
};

mdx::KeyFormat formatFor(char type, int keyLen, bool descending)
{
    mdx::KeyFormat f;
    f.type = type;
    f.keyLen = keyLen;
    f.itemLen = (keyLen + 4 + 3) / 4 * 4;
    f.maxKeys = (mdx::kBlockSize - 12) / f.itemLen;
    f.descending = descending;
    return f;
}

// Sorted entries of one tag for a fresh file.
struct TagEntries {
    std::string keys;              // keyLen bytes each
    std::vector<uint32_t> recs;
};

class MdxTag;

class MdxFile : public MdxIndex {
public:
    MdxFile(CODE4* c4, std::string path, std::vector<FieldLayout> fields)
        : c4_(c4), path_(std::move(path)), fields_(std::move(fields))
    {
        for (const auto& f : fields_)
            width_ = std::max(width_, f.offset + f.len);
    }
    ~MdxFile() override { close(); }

    bool load();

    int tagCount() const override { return int(tags_.size()); }
    TAG4* tag(int i) override;
    TAG4* find(const std::string& name) override;
    int recordAppended(long recNo, const char* record) override;
    int recordChanged(long recNo, const char* oldRecord, const char* newRecord) override;
    int rebuild(long recCount, const std::function<bool(long, char*)>& read) override;
    int orderFromRecords(TAG4* tag, long recCount, const std::function<bool(long, char*)>& read,
                         std::vector<long>& out) override;
    int check(long recCount, const std::function<bool(long, char*)>& read) override;
    int checkCounts(long recCount, const std::function<bool(long, char*)>& read) override;
    void deferKeyChanges(std::function<bool(long, char*)> read, std::function<long()> count) override;
    int settleKeyChanges() override;
    void setBeforeWrite(std::function<bool()> ask) override { file_.beforeWrite = std::move(ask); }
    int flush() override { return flushSynced(c4_ && c4_->syncWrites); }
    int flushUnsynced() override { return flushSynced(false); }
    int flushToDisk() override { return flushSynced(true); }
    int flushSynced(bool sync);
    int close() override;
    void release() override
    {
        endDeferral();
        file_.close();
    }
    std::string stamp() const override { return file_.stamp(); }
    bool writeStamp(const std::string& bytes) override { return file_.writeStamp(bytes); }
    bool rootsSound(std::string* why) override;
    bool identity(FileIdentity* out) const override { return file_.identity(out); }
    uint64_t writes() const override { return file_.writes(); }

    int report(int code, const std::string& what);
    mdx::BlockFile& file() { return file_; }
    void trim() { file_.trimCache(); }
    // Before a tag is read: the tag built again when key changes were left
    // out of it, and the cache trimmed.
    int ready(const MdxTag& tag);
    // Counts the changes to any tag's tree; a tag's remembered walk position
    // holds only while this stays the same.
    uint64_t treeChanges() const { return treeChanges_; }

private:
    bool collect(long recCount, const std::function<bool(long, char*)>& read,
                 std::vector<TagEntries>& out);
    bool bindTrees(std::string& err);
    // Builds the tags whose key changes were left out (only: that one tag,
    // or every one) and puts them into their trees.
    int buildDeferred(const MdxTag* only);
    int retree(MdxTag& tag, const TagEntries& entries);
    void endDeferral();

    CODE4* c4_;
    std::string path_;
    std::vector<FieldLayout> fields_;
    int width_ = 1;   // bytes of a record image the layout covers
    mdx::BlockFile file_;
    std::vector<std::unique_ptr<MdxTag>> tags_;
    // Per byte of a record image, the first 64 tags whose key or filter reads
    // it (bit i: tag i): a rewrite that changes none of a tag's bytes leaves
    // its entry as it is.
    std::vector<uint64_t> readers_;
    uint64_t treeChanges_ = 0;
    // The deferral of key changes (deferKeyChanges): per tag whether changes
    // were left out of its tree, and whether it was read since it began (a
    // tag being walked or sought keeps its tree current).
    // A tag's changes left out of its tree: kept as they came while they are
    // few (made one by one at the end: a rescoring after an edit moves a
    // handful of keys), past deferLimit_ only marked (the tag is built from
    // the records).
    struct KeyChange {
        long recNo;
        bool was, is, appended;
        std::string oldKey, newKey;
    };
    struct Deferred {
        bool whole = false;
        std::vector<KeyChange> changes;
        bool pending() const { return whole || !changes.empty(); }
    };
    void defer(size_t tag, KeyChange change);
    bool deferring_ = false;
    std::function<bool(long, char*)> deferRead_;
    std::function<long()> deferCount_;
    size_t deferLimit_ = 0;
    std::vector<Deferred> deferred_;
    std::vector<char> live_;
};

class MdxTag : public TAG4 {
public:
    MdxTag(MdxFile& owner, TagDef def, std::unique_ptr<KeyExpr> key, KeyFilter filter)
        : owner_(owner), def_(std::move(def)), key_(std::move(key)), filter_(filter) {}

    const std::string& name() const override { return def_.name; }
    const std::string& expression() const override { return def_.expr; }
    const std::string& filter() const override { return def_.filter; }
    bool descending() const override { return def_.fmt.descending; }
    char keyType() const override { return def_.fmt.type; }
    int keyLen() const override { return def_.fmt.keyLen; }
    std::string keyOf(const char* record) const override { return key_->eval(record); }
    void keyInto(const char* record, std::string& out) const override { key_->evalInto(record, out); }
    bool sameKey(const char* a, const char* b) const override { return key_->sameKey(a, b); }
    bool readsAny(int from, int to) const { return key_->readsAny(from, to); }
    bool includes(const char* record) const override { return filter_.includes(record); }
    // Marks `bit` at each byte of a record image its key or filter reads.
    void markReads(std::vector<uint64_t>& readers, uint64_t bit) const
    {
        for (const auto& [offset, len] : key_->reads())
            for (int b = std::max(0, offset); b < offset + len && b < int(readers.size()); ++b)
                readers[size_t(b)] |= bit;
        if (filter_.readsDeletionMark() && !readers.empty())
            readers[0] |= bit;
    }

    TagPos first() override;
    TagPos last() override;
    TagPos next(const std::string& key, long recNo) override;
    TagPos prev(const std::string& key, long recNo) override;
    TagPos seek(const std::string& keyText) override;
    TagPos seekDouble(double value) override;
    int recordNumbers(std::vector<long>& out) override;

    const TagDef& def() const { return def_; }
    void setFormat(const mdx::KeyFormat& f) { def_.fmt = f; }
    mdx::TagTree& tree() { return *tree_; }
    void setTree(uint32_t headerPage)
    {
        tree_ = std::make_unique<mdx::TagTree>(owner_.file(), headerPage, def_.fmt);
        walk_.valid = false;
    }
    int fail(const std::string& err)
    {
        return owner_.report(e4index, "Index tag " + def_.name + " is damaged:\n" + err +
                                          "\nReindex the table to repair it.");
    }

private:
    TagPos at(const mdx::TreePos& pos, int endCode);
    TagPos seekKey(const std::string& key, int len);

    MdxFile& owner_;
    TagDef def_;
    std::unique_ptr<KeyExpr> key_;
    KeyFilter filter_;
    std::unique_ptr<mdx::TagTree> tree_;
    // The entry a walk or seek last returned and where it sits, so that the
    // next step of a walk moves on from there instead of descending from the
    // root again. Valid while no tree of the index has changed since.
    struct WalkPoint {
        bool valid = false;
        uint64_t changes = 0;
        mdx::TreePos pos;
        std::string key;
        long recNo = 0;
    } walk_;
    // Room a walk's step reuses: the position moved on, the key read.
    mdx::TreePos stepPos_;
    std::string entryKey_;
};

// ---- Writing a complete file ----------------------------------------------------------

class FileWriter {
public:
    // A new temporary file beside target.
    bool open(const std::string& target) { return file_.createTemp(target); }
    const std::string& path() const { return file_.path(); }
    bool write(uint32_t page, const std::vector<uint8_t>& data)
    {
        return file_.writeAt(int64_t(page) * mdx::kPageSize, data.data(), data.size());
    }
    // Syncs when asked and closes; lastError() says what failed.
    bool finish(bool sync)
    {
        const bool synced = !sync || file_.sync();
        const bool closed = file_.close();
        return synced && closed;
    }
    const std::string& lastError() const { return file_.lastError(); }

private:
    File file_;
};

// A tag's tree as layTree put it down.
struct LaidTree {
    uint32_t root = 0, firstLeaf = 0, lastLeaf = 0;
    uint32_t nodes = 0;
};

// Builds one tag's tree bottom-up from its sorted entries: leaves spread
// evenly and as full as a block allows, then interior levels, each node
// holding up to maxKeys + 1 children. place(block) puts a node down and
// gives its page, 0 when it could not (then false).
bool layTree(const mdx::KeyFormat& f, int blockBytes, const TagEntries& te,
             const std::function<uint32_t(const std::vector<uint8_t>&)>& place, LaidTree& out)
{
    const size_t n = te.recs.size();
    struct Child {
        uint32_t page;
        size_t lastEntry;   // index of the subtree's greatest entry
    };
    std::vector<Child> level;
    const size_t leaves = std::max<size_t>(1, (n + size_t(f.maxKeys) - 1) / size_t(f.maxKeys));
    size_t at = 0;
    out.nodes = 0;
    for (size_t l = 0; l < leaves; ++l) {
        size_t take = n / leaves + (l < n % leaves ? 1 : 0);
        std::vector<uint8_t> blk(size_t(blockBytes), 0);
        putU32(blk.data(), uint32_t(take));
        for (size_t i = 0; i < take; ++i) {
            uint8_t* s = blk.data() + 8 + i * size_t(f.itemLen);
            putU32(s, te.recs[at + i]);
            std::memcpy(s + 4, te.keys.data() + (at + i) * size_t(f.keyLen), size_t(f.keyLen));
        }
        const uint32_t page = place(blk);
        if (page == 0)
            return false;
        level.push_back({page, take ? at + take - 1 : 0});
        ++out.nodes;
        at += take;
    }
    out.firstLeaf = level.front().page;
    out.lastLeaf = level.back().page;
    while (level.size() > 1) {
        size_t per = size_t(f.maxKeys) + 1;
        size_t count = (level.size() + per - 1) / per;
        std::vector<Child> up;
        size_t c = 0;
        for (size_t k = 0; k < count; ++k) {
            size_t take = level.size() / count + (k < level.size() % count ? 1 : 0);
            std::vector<uint8_t> blk(size_t(blockBytes), 0);
            putU32(blk.data(), uint32_t(take - 1));
            for (size_t i = 0; i < take; ++i) {
                uint8_t* s = blk.data() + 8 + i * size_t(f.itemLen);
                putU32(s, level[c + i].page);
                if (i + 1 < take)
                    std::memcpy(s + 4, te.keys.data() + level[c + i].lastEntry * size_t(f.keyLen),
                                size_t(f.keyLen));
            }
            const uint32_t page = place(blk);
            if (page == 0)
                return false;
            up.push_back({page, level[c + take - 1].lastEntry});
            ++out.nodes;
            c += take;
        }
        level.swap(up);
    }
    out.root = level.front().page;
    return true;
}

// Writes path with the given tags and their sorted entries: the header, the
// tag table (with its name tree), then per tag its header block and its nodes
// built bottom-up.
bool writeIndexFile(const std::string& path, const std::vector<TagDef>& defs,
                    const std::vector<TagEntries>& entries, bool sync, std::string& err)
{
    const int ppb = mdx::kBlockSize / mdx::kPageSize;
    const int bb = mdx::kBlockSize;
    FileWriter w;
    if (!w.open(path)) {
        err = std::string("cannot create a new index beside ") + path + ": " + w.lastError();
        return false;
    }
    const std::string tmp = w.path();
    auto failed = [&](const std::string& why) {
        err = why + ": " + w.lastError();
        w.finish(false);
        io::removeTemp(tmp);
        return false;
    };
    uint8_t today[3];
    mdx::todayBytes(today);

    std::vector<uint8_t> hdr(size_t(mdx::kHeaderPages * mdx::kPageSize), 0);
    hdr[mdx::kHdrVersion] = 2;
    std::memcpy(&hdr[mdx::kHdrCreated], today, 3);
    std::string base = path.substr(path.find_last_of('/') + 1);
    base = base.substr(0, base.find_last_of('.'));
    std::memcpy(&hdr[mdx::kHdrDataName], base.data(), std::min<size_t>(base.size(), 15));
    putU16(&hdr[mdx::kHdrPagesPerBlock], uint16_t(ppb));
    putU16(&hdr[mdx::kHdrBlockBytes], uint16_t(bb));
    hdr[mdx::kHdrProduction] = 1;
    hdr[mdx::kHdrTagSlots] = 48;
    hdr[mdx::kHdrTagEntryLen] = mdx::kTagEntryLen;
    putU16(&hdr[mdx::kHdrTagsInUse], uint16_t(defs.size()));
    hdr[30] = 0x0d;    // bytes the peer files carry; their meaning is not documented
    hdr[31] = 0x1b;
    hdr[0x211] = 1;
    std::memcpy(&hdr[mdx::kHdrUpdated], today, 3);

    uint32_t next = mdx::kHeaderPages;
    for (size_t t = 0; t < defs.size(); ++t) {
        const TagDef& d = defs[t];
        const mdx::KeyFormat& f = d.fmt;
        uint32_t headerPage = next;
        next += uint32_t(ppb);

        const TagEntries& te = entries[t];
        const size_t n = te.recs.size();
        LaidTree laid;
        auto place = [&](const std::vector<uint8_t>& blk) -> uint32_t {
            if (!w.write(next, blk))
                return 0;
            const uint32_t page = next;
            next += uint32_t(ppb);
            return page;
        };
        if (!layTree(f, bb, te, place, laid))
            return failed("cannot write " + tmp);
        const uint32_t nodes = laid.nodes, firstLeaf = laid.firstLeaf, lastLeaf = laid.lastLeaf;

        std::vector<uint8_t> th(size_t(bb), 0);
        putU32(&th[mdx::kThRoot], laid.root);
        putU32(&th[mdx::kThTreePages], nodes * uint32_t(ppb));
        th[mdx::kThKeyFormat] = uint8_t(mdx::kFmtExpression | (f.descending ? mdx::kFmtDescending : 0));
        th[mdx::kThKeyType] = uint8_t(f.type);
        th[11] = 0x1b;    // as the peer files carry it
        putU16(&th[mdx::kThKeyLen], uint16_t(f.keyLen));
        putU16(&th[mdx::kThMaxKeys], uint16_t(f.maxKeys));
        putU16(&th[mdx::kThItemLen], uint16_t(f.itemLen));
        th[20] = 0x20;    // as the peer files carry it
        std::memcpy(&th[mdx::kThKeyExpr], d.expr.data(), d.expr.size());
        th[mdx::kThHasFilter] = d.filter.empty() ? 0 : 1;
        th[mdx::kThHasKeys] = n > 0 ? 1 : 0;
        putU32(&th[mdx::kThFirstLeaf], firstLeaf);
        putU32(&th[mdx::kThLastLeaf], lastLeaf);
        std::memcpy(&th[mdx::kThDate], today, 3);
        std::memcpy(&th[mdx::kThFilterExpr], d.filter.data(), d.filter.size());
        if (!w.write(headerPage, th))
            return failed("cannot write " + tmp);

        // Tag table entry, and its place in the binary tree of tag names.
        uint8_t* e = &hdr[size_t(mdx::kTagTable) + t * mdx::kTagEntryLen];
        putU32(e + mdx::kTeHeaderPage, headerPage);
        std::memcpy(e + mdx::kTeName, d.name.data(), std::min<size_t>(d.name.size(), 10));
        e[mdx::kTeKeyFormat] = mdx::kFmtExpression;
        e[mdx::kTeReserved] = 2;
        e[mdx::kTeKeyType] = uint8_t(f.type);
        if (t > 0) {
            size_t cur = 0;
            for (int guard = 0; guard < mdx::kMaxTags; ++guard) {
                uint8_t* ce = &hdr[size_t(mdx::kTagTable) + cur * mdx::kTagEntryLen];
                bool less = std::memcmp(d.name.c_str(), ce + mdx::kTeName, 11) < 0;
                uint8_t& link = ce[less ? mdx::kTeLeft : mdx::kTeRight];
                if (link == 0) {
                    link = uint8_t(t + 1);
                    e[mdx::kTeParent] = uint8_t(cur + 1);
                    break;
                }
                cur = size_t(link - 1);
            }
        }
    }
    putU32(&hdr[mdx::kHdrPagesInFile], next);
    if (!w.write(0, hdr))
        return failed("cannot write " + tmp);
    if (!w.finish(sync)) {
        err = "cannot write " + tmp + ": " + w.lastError();
        io::removeTemp(tmp);
        return false;
    }
    if (!io::rename(tmp, path)) {
        err = "cannot replace " + path + ": " + std::strerror(errno);
        io::removeTemp(tmp);
        return false;
    }
    // The rename lasts only once the folder is on disk: a folder that
    // cannot be synced fails the write (the new index stands, but a power
    // cut may put the old one back).
    if (sync && !syncFolder(path)) {
        err = "cannot sync the folder of " + path + ": " + std::strerror(errno);
        return false;
    }
    return true;
}

// Eight bytes of a key as a number whose order is theirs.
uint64_t bigEndian8(const char* p)
{
    uint64_t v;
    std::memcpy(&v, p, 8);
    return __builtin_bswap64(v);
}

// The order of two keys' bytes from `from` on, as memcmp gives it, compared
// eight bytes at a time.
int compareBytes(const char* a, const char* b, size_t from, size_t len)
{
    size_t at = from;
    for (; at + 8 <= len; at += 8) {
        const uint64_t x = bigEndian8(a + at), y = bigEndian8(b + at);
        if (x != y)
            return x < y ? -1 : 1;
    }
    for (; at < len; ++at)
        if (a[at] != b[at])
            return uint8_t(a[at]) < uint8_t(b[at]) ? -1 : 1;
    return 0;
}

// Puts equal keys together by hashing them, sorts one key of each group and
// lays the entries out group by group, each group in its entries' order.
// False (te unchanged) when the keys are mostly distinct.
bool sortByGroups(const mdx::KeyFormat& f, TagEntries& te)
{
    const char* k = te.keys.data();
    const size_t kl = size_t(f.keyLen);
    const size_t n = te.recs.size();
    const size_t most = std::max<size_t>(64, n / 32);
    size_t slots = 64;
    while (slots < most * 2)
        slots *= 2;
    std::vector<int32_t> slot(slots, -1);
    std::vector<uint32_t> first;   // an entry of each group
    std::vector<uint32_t> groupOf(n);
    first.reserve(most);
    for (size_t i = 0; i < n; ++i) {
        const std::string_view key(k + i * kl, kl);
        size_t s = std::hash<std::string_view>{}(key) & (slots - 1);
        for (;; s = (s + 1) & (slots - 1)) {
            if (slot[s] < 0) {
                if (first.size() == most)
                    return false;
                slot[s] = int32_t(first.size());
                first.push_back(uint32_t(i));
                break;
            }
            if (std::memcmp(k + size_t(first[size_t(slot[s])]) * kl, key.data(), kl) == 0)
                break;
        }
        groupOf[i] = uint32_t(slot[s]);
    }
    const size_t groups = first.size();
    std::vector<uint32_t> order(groups);
    std::iota(order.begin(), order.end(), 0u);
    std::sort(order.begin(), order.end(), [&](uint32_t a, uint32_t b) {
        return f.compare(k + size_t(first[a]) * kl, k + size_t(first[b]) * kl, f.keyLen) < 0;
    });
    std::vector<uint32_t> start(groups + 1, 0), rank(groups);
    for (size_t r = 0; r < groups; ++r)
        rank[order[r]] = uint32_t(r);
    for (size_t i = 0; i < n; ++i)
        ++start[rank[groupOf[i]] + 1];
    for (size_t r = 0; r < groups; ++r)
        start[r + 1] += start[r];
    TagEntries sorted;
    sorted.keys.resize(te.keys.size());
    sorted.recs.resize(n);
    for (size_t i = 0; i < n; ++i) {
        const size_t at = start[rank[groupOf[i]]]++;
        std::memcpy(&sorted.keys[at * kl], k + i * kl, kl);
        sorted.recs[at] = te.recs[i];
    }
    te = std::move(sorted);
    return true;
}

// An entry being sorted: eight bytes of its key as a number whose order is
// theirs (flipped for a descending tag), and where it stands in the list.
struct SortItem {
    uint64_t head;
    uint32_t at;
};

// Sorts the entries of a tag of byte keys a byte at a time from the first
// (a radix sort): a run of entries is split by its byte at `depth` into
// runs that each go on from the next byte. Each item carries the eight
// bytes of its key that the depth lies in, so a split reads no key. Small
// runs, and runs whose keys are equal to the end, are left to `before`.
class ByteRadix {
public:
    using Before = bool (*)(const void*, const SortItem&, const SortItem&);
    ByteRadix(const char* keys, size_t keyLen, bool descending, const void* ctx, Before before)
        : k_(keys), kl_(keyLen), flip_(descending ? ~uint64_t(0) : 0), ctx_(ctx), before_(before)
    {
    }

    void sort(std::vector<SortItem>& items)
    {
        spare_.resize(items.size());
        run(items.data(), items.size(), 0);
    }

private:
    static constexpr size_t kSmall = 32;

    void heads(SortItem* items, size_t n, size_t depth) const
    {
        const size_t len = std::min<size_t>(8, kl_ - depth);
        for (size_t i = 0; i < n; ++i) {
            const char* p = k_ + size_t(items[i].at) * kl_ + depth;
            uint64_t v = 0;
            for (size_t b = 0; b < len; ++b)
                v = v << 8 | uint8_t(p[b]);
            items[i].head = (v << (8 * (8 - len))) ^ flip_;
        }
    }

    void run(SortItem* items, size_t n, size_t depth)
    {
        for (;; ++depth) {
            if (n < 2)
                return;
            if (n <= kSmall || depth >= kl_) {
                std::sort(items, items + n, [this](const SortItem& a, const SortItem& b) { return before_(ctx_, a, b); });
                return;
            }
            if (depth % 8 == 0)
                heads(items, n, depth);
            // Bytes every key of the run has alike (blank padding, a common
            // prefix) are stepped over at once.
            uint64_t diff = 0;
            for (size_t i = 1; i < n; ++i)
                diff |= items[i].head ^ items[0].head;
            diff <<= 8 * (depth % 8);
            if (diff == 0) {
                depth += 7 - depth % 8;   // on to the next eight bytes
                continue;
            }
            depth += size_t(__builtin_clzll(diff) / 8);
            const unsigned shift = unsigned(56 - 8 * (depth % 8));
            std::array<uint32_t, 257> at{};
            for (size_t i = 0; i < n; ++i)
                ++at[((items[i].head >> shift) & 0xff) + 1];
            for (size_t v = 0; v < 256; ++v)
                at[v + 1] += at[v];
            const std::array<uint32_t, 257> start = at;
            SortItem* spare = spare_.data();
            for (size_t i = 0; i < n; ++i)
                spare[at[(items[i].head >> shift) & 0xff]++] = items[i];
            std::copy(spare, spare + n, items);
            for (size_t v = 0; v < 256; ++v)
                if (start[v + 1] - start[v] > 1)
                    run(items + start[v], start[v + 1] - start[v], depth + 1);
            return;
        }
    }

    const char* k_;
    size_t kl_;
    uint64_t flip_;
    const void* ctx_;
    Before before_;
    std::vector<SortItem> spare_;
};

// Orders a tag's entries by key, equal keys by record number.
void sortEntries(const mdx::KeyFormat& f, TagEntries& te)
{
    const char* k = te.keys.data();
    const size_t kl = size_t(f.keyLen);
    const size_t n = te.recs.size();
    // Entries come in record order. A tag of few distinct keys (a country
    // and band, a status) is put in order by groups of equal keys, which
    // keeps each group's record order.
    if (f.type != 'D' && n > 0 && std::is_sorted(te.recs.begin(), te.recs.end()) && sortByGroups(f, te))
        return;
    std::vector<SortItem> items(n);
    for (size_t i = 0; i < n; ++i)
        items[i] = SortItem{0, uint32_t(i)};
    // The whole order: keys (bytes compared eight at a time), then record
    // numbers; no two entries are equal in it.
    struct Order {
        const mdx::KeyFormat& f;
        const char* k;
        size_t kl;
        const std::vector<uint32_t>& recs;
        static bool before(const void* ctx, const SortItem& a, const SortItem& b)
        {
            const Order& o = *static_cast<const Order*>(ctx);
            const char* x = o.k + a.at * o.kl;
            const char* y = o.k + b.at * o.kl;
            const int c = o.f.type != 'D' ? compareBytes(x, y, 0, o.kl) * (o.f.descending ? -1 : 1)
                                          : o.f.compare(x, y, o.f.keyLen);
            if (c != 0)
                return c < 0;
            return o.recs[a.at] < o.recs[b.at];
        }
    } order{f, k, kl, te.recs};
    if (f.type == 'C')
        ByteRadix(k, kl, f.descending, &order, &Order::before).sort(items);
    else
        std::sort(items.begin(), items.end(),
                  [&order](const SortItem& a, const SortItem& b) { return Order::before(&order, a, b); });
    TagEntries sorted;
    sorted.keys.reserve(te.keys.size());
    sorted.recs.reserve(te.recs.size());
    for (const SortItem& it : items) {
        sorted.keys.append(k + it.at * kl, kl);
        sorted.recs.push_back(te.recs[it.at]);
    }
    te = std::move(sorted);
}

// ---- MdxFile --------------------------------------------------------------------------

int MdxFile::report(int code, const std::string& what)
{
    return error4(c4_, code, what + "\n" + path_);
}

TAG4* MdxFile::tag(int i)
{
    if (i < 0 || i >= int(tags_.size()))
        return nullptr;
    return tags_[size_t(i)].get();
}

TAG4* MdxFile::find(const std::string& name)
{
    for (auto& t : tags_)
        if (sameNameCI(t->name(), name))
            return t.get();
    return nullptr;
}

// Reads the tag table and tag headers, compiles every expression.
bool MdxFile::load()
{
    std::string err;
    if (!file_.open(path_, err)) {
        report(e4index, "Index file cannot be used: " + err);
        return false;
    }
    const uint8_t* h = file_.header();
    int count = getU16(h + mdx::kHdrTagsInUse);
    if (h[mdx::kHdrVersion] == 0) {
        report(e4index, "Index file cannot be used: version byte 0");
        return false;
    }
    if (count == 0) {
        report(e4index, "Index file cannot be used: no tags in use");
        return false;
    }
    // Blocks start every pagesPerBlock pages after the header pages; a page
    // in between would read the halves of two blocks as one.
    auto blockStart = [this](uint32_t page) {
        return file_.validPage(page) && (page - uint32_t(mdx::kHeaderPages)) % uint32_t(file_.pagesPerBlock()) == 0;
    };
    std::vector<uint32_t> headerPages;
    for (int i = 0; i < count; ++i) {
        const uint8_t* e = h + mdx::kTagTable + i * mdx::kTagEntryLen;
        uint32_t page = getU32(e + mdx::kTeHeaderPage);
        TagDef def;
        def.name = cString(e + mdx::kTeName, 11);
        if (!blockStart(page) || std::find(headerPages.begin(), headerPages.end(), page) != headerPages.end()) {
            report(e4index, "Index tag " + def.name + " cannot be read: its header page " + std::to_string(page) +
                                (blockStart(page) ? " is another tag's" : " is not the start of a block"));
            return false;
        }
        headerPages.push_back(page);
        const uint8_t* th = file_.block(page, err);
        if (!th) {
            report(e4index, "Index tag " + def.name + " cannot be read: " + err);
            return false;
        }
        const uint32_t root = getU32(th + mdx::kThRoot);
        if (!blockStart(root)) {
            report(e4index, "Index tag " + def.name + " is damaged: its root page " + std::to_string(root) +
                                " is not the start of a block");
            return false;
        }
        def.expr = cString(th + mdx::kThKeyExpr, mdx::kThKeyExprMax);
        def.filter = th[mdx::kThHasFilter] ? cString(th + mdx::kThFilterExpr, mdx::kThFilterExprMax) : "";
        char type = char(th[mdx::kThKeyType]);
        int keyLen = getU16(th + mdx::kThKeyLen);
        int itemLen = getU16(th + mdx::kThItemLen);
        int maxKeys = getU16(th + mdx::kThMaxKeys);
        bool desc = (th[mdx::kThKeyFormat] & mdx::kFmtDescending) != 0;
        bool unique = (th[mdx::kThKeyFormat] & mdx::kFmtUnique) != 0 || th[mdx::kThUnique] != 0;
        int bb = file_.blockBytes();
        if (keyLen < 1 || itemLen < keyLen + 4 || maxKeys < 2 ||
            8 + int64_t(maxKeys) * itemLen + 4 > bb) {
            report(e4index, "Index tag " + def.name + " has a bad key layout (key " +
                                std::to_string(keyLen) + ", item " + std::to_string(itemLen) +
                                ", " + std::to_string(maxKeys) + " per block)");
            return false;
        }
        if (type == 'N' || type == 'F') {
            report(e4expr, "Index tag " + def.name + ": numeric keys are not supported");
            return false;
        }
        if (unique) {
            report(e4expr, "Index tag " + def.name + ": unique tags are not supported");
            return false;
        }
        auto key = KeyExpr::compile(def.expr, fields_, err);
        if (!key) {
            report(e4expr, "Index tag " + def.name + " key \"" + def.expr + "\": " + err);
            return false;
        }
        KeyFilter filter;
        if (!filter.compile(def.filter, err)) {
            report(e4expr, "Index tag " + def.name + ": " + err);
            return false;
        }
        if (key->type() != type || key->length() != keyLen) {
            report(e4index, "Index tag " + def.name + " does not fit the table (key \"" + def.expr +
                                "\" gives " + std::to_string(key->length()) + " bytes, the tag holds " +
                                std::to_string(keyLen) + ")");
            return false;
        }
        def.fmt.type = type;
        def.fmt.keyLen = keyLen;
        def.fmt.itemLen = itemLen;
        def.fmt.maxKeys = maxKeys;
        def.fmt.descending = desc;
        auto tag = std::make_unique<MdxTag>(*this, std::move(def), std::move(key), filter);
        tag->setTree(page);
        tags_.push_back(std::move(tag));
    }
    readers_.assign(size_t(width_), 0);
    for (size_t i = 0; i < tags_.size() && i < 64; ++i)
        tags_[i]->markReads(readers_, uint64_t(1) << i);
    return true;
}

bool MdxFile::bindTrees(std::string& err)
{
    ++treeChanges_;
    const uint8_t* h = file_.header();
    if (getU16(h + mdx::kHdrTagsInUse) != tags_.size()) {
        err = "tag count changed";
        return false;
    }
    for (size_t i = 0; i < tags_.size(); ++i)
        tags_[i]->setTree(getU32(h + mdx::kTagTable + i * mdx::kTagEntryLen + mdx::kTeHeaderPage));
    return true;
}

int MdxFile::checkCounts(long recCount, const std::function<bool(long, char*)>& read)
{
    if (!file_.isOpen())
        return report(e4index, "Index is not open");
    if (const int rc = buildDeferred(nullptr); rc < 0)
        return rc;
    std::vector<char> buf(size_t(width_) + 1, ' ');
    std::vector<long> taken(tags_.size(), 0);
    for (long r = 1; r <= recCount; ++r) {
        if (!read(r, buf.data()))
            return report(e4read, "Cannot read record " + std::to_string(r) + " to check the index");
        for (size_t t = 0; t < tags_.size(); ++t)
            if (tags_[t]->includes(buf.data()))
                ++taken[t];
    }
    trim();
    for (size_t t = 0; t < tags_.size(); ++t) {
        MdxTag& tag = *tags_[t];
        std::string err;
        long keys = 0;
        if (!tag.tree().verify(err, &keys))
            return tag.fail(err);
        if (keys != taken[t])
            return report(e4index, "Index tag " + tag.name() + " holds " + std::to_string(keys) +
                                       " entries, the table " + std::to_string(taken[t]) +
                                       "\nReindex the table to repair it.");
    }
    return r4success;
}

int MdxFile::recordAppended(long recNo, const char* record)
{
    trim();
    int rc = r4success;
    std::string err;
    for (size_t i = 0; i < tags_.size(); ++i) {
        MdxTag& t = *tags_[i];
        if (!t.includes(record))
            continue;
        if (deferring_ && !live_[i]) {
            defer(i, KeyChange{recNo, false, true, true, std::string(), std::string()});
            if (!deferred_[i].whole)
                deferred_[i].changes.back().newKey = t.keyOf(record);
            continue;
        }
        ++treeChanges_;
        if (!t.tree().insert(t.keyOf(record), recNo, true, err))
            rc = t.fail(err);
    }
    return rc;
}

int MdxFile::recordChanged(long recNo, const char* oldRecord, const char* newRecord)
{
    trim();
    int rc = r4success;
    std::string err;
    // The bytes the change touches: a tag whose key reads none of them keeps
    // its entry (most rewrites change fields no key is made of).
    int lo = 0, hi = width_;
    while (lo + 8 <= hi && std::memcmp(oldRecord + lo, newRecord + lo, 8) == 0)
        lo += 8;
    while (lo < hi && oldRecord[lo] == newRecord[lo])
        ++lo;
    while (hi - 8 >= lo && std::memcmp(oldRecord + hi - 8, newRecord + hi - 8, 8) == 0)
        hi -= 8;
    while (hi > lo && oldRecord[hi - 1] == newRecord[hi - 1])
        --hi;
    // The tags that read a byte that changed (the first 64; the others are
    // asked one by one).
    uint64_t reading = readers_.size() == size_t(width_) ? 0 : ~uint64_t(0);
    for (int b = lo; b < hi && b < int(readers_.size()); ++b)
        if (oldRecord[b] != newRecord[b])
            reading |= readers_[size_t(b)];
    for (size_t i = 0; i < tags_.size(); ++i) {
        if (i < 64 && !(reading >> i & 1))
            continue;   // neither its key nor its filter reads a changed byte
        MdxTag* t = tags_[i].get();
        bool was = t->includes(oldRecord), is = t->includes(newRecord);
        if (was == is && (!was || !t->readsAny(lo, hi) || t->sameKey(oldRecord, newRecord)))
            continue;   // the tag's entry stays as it is
        if (deferring_ && !live_[i] && deferred_[i].whole)
            continue;   // the tag is built from the records: no keys needed now
        std::string oldKey = was ? t->keyOf(oldRecord) : std::string();
        std::string newKey = is ? t->keyOf(newRecord) : std::string();
        if (was == is && oldKey == newKey)
            continue;
        if (deferring_ && !live_[i]) {
            defer(i, KeyChange{recNo, was, is, false, std::move(oldKey), std::move(newKey)});
            continue;
        }
        ++treeChanges_;
        if (was && !t->tree().remove(oldKey, recNo, err))
            rc = t->fail(err);
        if (is && !t->tree().insert(newKey, recNo, false, err))
            rc = t->fail(err);
    }
    return rc;
}

void MdxFile::deferKeyChanges(std::function<bool(long, char*)> read, std::function<long()> count)
{
    if (!file_.isOpen() || file_.inMemory() || !read || !count)
        return;
    deferring_ = true;
    deferRead_ = std::move(read);
    deferCount_ = std::move(count);
    deferred_.assign(tags_.size(), Deferred());
    live_.assign(tags_.size(), 0);
    deferLimit_ = size_t(std::max(256L, deferCount_() / 50));
}

int MdxFile::settleKeyChanges()
{
    const int rc = deferring_ ? buildDeferred(nullptr) : r4success;
    endDeferral();
    return rc;
}

void MdxFile::endDeferral()
{
    deferring_ = false;
    deferRead_ = nullptr;
    deferCount_ = nullptr;
    deferred_.clear();
    live_.clear();
}

void MdxFile::defer(size_t tag, KeyChange change)
{
    Deferred& d = deferred_[tag];
    if (d.whole)
        return;
    if (d.changes.size() >= deferLimit_) {
        d.whole = true;
        std::vector<KeyChange>().swap(d.changes);
        return;
    }
    d.changes.push_back(std::move(change));
}

int MdxFile::ready(const MdxTag& tag)
{
    if (deferring_) {
        for (size_t i = 0; i < tags_.size(); ++i) {
            if (tags_[i].get() != &tag)
                continue;
            live_[i] = 1;
            if (deferred_[i].pending()) {
                const int rc = buildDeferred(&tag);
                if (rc < 0)
                    return rc;
            }
        }
    }
    trim();
    return r4success;
}

int MdxFile::buildDeferred(const MdxTag* only)
{
    if (!deferring_)
        return r4success;
    int rc = r4success;
    std::vector<size_t> which;
    std::string err;
    for (size_t i = 0; i < tags_.size(); ++i) {
        Deferred& d = deferred_[i];
        if (!d.pending() || (only && tags_[i].get() != only))
            continue;
        ++treeChanges_;
        if (d.whole) {
            which.push_back(i);
            d.whole = false;
            continue;
        }
        // A few changes: made in the tree as they came.
        MdxTag& t = *tags_[i];
        for (const KeyChange& c : d.changes) {
            if (c.was && !t.tree().remove(c.oldKey, c.recNo, err))
                rc = t.fail(err);
            if (c.is && !t.tree().insert(c.newKey, c.recNo, c.appended, err))
                rc = t.fail(err);
        }
        std::vector<KeyChange>().swap(d.changes);
    }
    if (which.empty())
        return rc;
    // One read of the records gives every tag built now its entries.
    std::vector<TagEntries> entries(which.size());
    std::vector<char> buf(size_t(width_) + 1, ' ');
    std::string key;
    const long count = deferCount_();
    for (long r = 1; r <= count; ++r) {
        if (!deferRead_(r, buf.data()))
            return report(e4read, "Cannot read record " + std::to_string(r) + " to index it");
        for (size_t k = 0; k < which.size(); ++k) {
            const MdxTag& t = *tags_[which[k]];
            if (!t.includes(buf.data()))
                continue;
            t.keyInto(buf.data(), key);
            entries[k].keys += key;
            entries[k].recs.push_back(uint32_t(r));
        }
    }
    for (size_t k = 0; k < which.size(); ++k) {
        MdxTag& t = *tags_[which[k]];
        sortEntries(t.def().fmt, entries[k]);
        const int r = retree(t, entries[k]);
        if (r < 0)
            rc = r;
    }
    trim();
    return rc;
}

// Puts a tag's sorted entries down as a new tree in the file's free blocks
// (the old tree's among them) and makes it the tag's.
int MdxFile::retree(MdxTag& tag, const TagEntries& entries)
{
    std::string err;
    std::vector<uint32_t> old;
    if (!tag.tree().nodePages(old, err))
        return tag.fail(err);
    for (uint32_t page : old)
        file_.release(page);
    auto place = [&](const std::vector<uint8_t>& blk) -> uint32_t {
        const uint32_t page = file_.allocate(err);
        uint8_t* b = page ? file_.block(page, err) : nullptr;
        if (!b)
            return 0;
        std::memcpy(b, blk.data(), std::min(blk.size(), size_t(file_.blockBytes())));
        file_.changed(page);
        return page;
    };
    LaidTree laid;
    if (!layTree(tag.def().fmt, file_.blockBytes(), entries, place, laid) ||
        !tag.tree().adopt(laid.root, laid.firstLeaf, laid.lastLeaf, laid.nodes, !entries.recs.empty(), err))
        return tag.fail(err.empty() ? std::string("no block could be given to the tree") : err);
    return r4success;
}

bool MdxFile::collect(long recCount, const std::function<bool(long, char*)>& read,
                      std::vector<TagEntries>& out)
{
    std::vector<char> buf(size_t(width_) + 1, ' ');
    out.assign(tags_.size(), TagEntries());
    for (long r = 1; r <= recCount; ++r) {
        if (!read(r, buf.data())) {
            report(e4read, "Cannot read record " + std::to_string(r) + " to index it");
            return false;
        }
        for (size_t t = 0; t < tags_.size(); ++t) {
            if (!tags_[t]->includes(buf.data()))
                continue;
            out[t].keys += tags_[t]->keyOf(buf.data());
            out[t].recs.push_back(uint32_t(r));
        }
    }
    for (size_t t = 0; t < tags_.size(); ++t)
        sortEntries(tags_[t]->def().fmt, out[t]);
    return true;
}

int MdxFile::rebuild(long recCount, const std::function<bool(long, char*)>& read)
{
    if (file_.inMemory())
        return report(e4write, "Index cannot be rebuilt: its table is open read-only");
    std::fill(deferred_.begin(), deferred_.end(), Deferred());   // every tag is built from the records
    std::vector<TagEntries> entries;
    if (!collect(recCount, read, entries))
        return e4read;
    std::vector<TagDef> defs;
    for (auto& t : tags_) {
        TagDef d = t->def();
        // A rebuilt tag takes our own block size.
        d.fmt = formatFor(d.fmt.type, d.fmt.keyLen, d.fmt.descending);
        defs.push_back(d);
    }
    std::string err;
    // Pending changes go out first, so a rebuild that fails leaves the old
    // index as current as it was.
    file_.flush(false, err);
    err.clear();
    file_.close();
    // A rebuilt index is synced in either mode: it stands for the whole
    // index, which a power cut must not leave half written under its name.
    if (!writeIndexFile(path_, defs, entries, true, err)) {
        report(e4write, "Index cannot be rebuilt: " + err);
        std::string reopenErr;
        if (file_.open(path_, reopenErr))
            bindTrees(reopenErr);
        return e4write;
    }
    for (size_t i = 0; i < tags_.size(); ++i)
        tags_[i]->setFormat(defs[i].fmt);
    if (!file_.open(path_, err) || !bindTrees(err))
        return report(e4index, "Rebuilt index cannot be opened: " + err);
    return r4success;
}

int MdxFile::orderFromRecords(TAG4* tag, long recCount, const std::function<bool(long, char*)>& read,
                              std::vector<long>& out)
{
    out.clear();
    const MdxTag* t = nullptr;
    for (const auto& own : tags_)
        if (own.get() == tag)
            t = own.get();
    if (!t)
        return report(e4parm, "The tag is not one of this index's");
    TagEntries entries;
    std::vector<char> buf(size_t(width_) + 1, ' ');
    std::string key;
    for (long r = 1; r <= recCount; ++r) {
        if (!read(r, buf.data()))
            return report(e4read, "Cannot read record " + std::to_string(r) + " to order it");
        if (!t->includes(buf.data()))
            continue;
        t->keyInto(buf.data(), key);
        entries.keys += key;
        entries.recs.push_back(uint32_t(r));
    }
    sortEntries(t->def().fmt, entries);
    out.assign(entries.recs.begin(), entries.recs.end());
    return r4success;
}

int MdxFile::check(long recCount, const std::function<bool(long, char*)>& read)
{
    if (!file_.isOpen())
        return report(e4index, "Index is not open");
    if (const int rc = buildDeferred(nullptr); rc < 0)
        return rc;
    std::vector<TagEntries> entries;
    if (!collect(recCount, read, entries))
        return e4read;
    trim();
    for (size_t t = 0; t < tags_.size(); ++t) {
        MdxTag& tag = *tags_[t];
        const TagEntries& te = entries[t];
        size_t kl = size_t(tag.keyLen());
        mdx::TreePos pos;
        std::string err, key;
        long rec = 0;
        if (!tag.tree().verify(err) || !tag.tree().first(pos, err))
            return tag.fail(err);
        size_t i = 0;
        for (; !pos.atEnd; ++i) {
            if (!tag.tree().entry(pos, key, rec, err))
                return tag.fail(err);
            if (i >= te.recs.size() || rec != long(te.recs[i]) ||
                key.compare(0, kl, te.keys, i * kl, kl) != 0)
                return report(e4index, "Index tag " + tag.name() + " does not match the table at entry " +
                                           std::to_string(i + 1) + " (record " + std::to_string(rec) +
                                           ")\nReindex the table to repair it.");
            if (!tag.tree().next(pos, err))
                return tag.fail(err);
        }
        if (i != te.recs.size())
            return report(e4index, "Index tag " + tag.name() + " holds " + std::to_string(i) +
                                       " entries, the table " + std::to_string(te.recs.size()) +
                                       "\nReindex the table to repair it.");
    }
    return r4success;
}

int MdxFile::flushSynced(bool sync)
{
    // The tags left behind go out whole: the index on disk holds every key.
    if (const int rc = buildDeferred(nullptr); rc < 0)
        return rc;
    std::string err;
    if (!file_.flush(sync, err))
        return report(e4write, "Index cannot be written: " + err);
    return r4success;
}

int MdxFile::close()
{
    if (!file_.isOpen())
        return r4success;
    int rc = flush();
    endDeferral();
    file_.close();
    return rc;
}

bool MdxFile::rootsSound(std::string* why)
{
    for (auto& t : tags_) {
        std::string err;
        if (!t->tree().rootSound(err)) {
            *why = "index tag " + t->name() + ": " + err;
            return false;
        }
    }
    return true;
}

// ---- MdxTag ---------------------------------------------------------------------------

TagPos MdxTag::at(const mdx::TreePos& pos, int endCode)
{
    TagPos r;
    if (pos.atEnd) {
        r.code = endCode;
        return r;
    }
    std::string err;
    long rec = 0;
    if (!tree_->entry(pos, entryKey_, rec, err)) {
        walk_.valid = false;
        r.code = fail(err);
        return r;
    }
    walk_.valid = true;
    walk_.changes = owner_.treeChanges();
    walk_.pos = pos;
    walk_.key.swap(entryKey_);
    walk_.recNo = rec;
    r.code = r4success;
    r.recNo = rec;
    return r;
}

TagPos MdxTag::first()
{
    if (const int rc = owner_.ready(*this); rc < 0)
        return TagPos{rc, 0};
    mdx::TreePos pos;
    std::string err;
    if (!tree_->first(pos, err))
        return TagPos{fail(err), 0};
    return at(pos, r4eof);
}

int MdxTag::recordNumbers(std::vector<long>& out)
{
    out.clear();
    if (const int rc = owner_.ready(*this); rc < 0)
        return rc;
    std::string err;
    if (!tree_->recordNumbers(out, err)) {
        out.clear();
        return fail(err);
    }
    return r4success;
}

TagPos MdxTag::last()
{
    if (const int rc = owner_.ready(*this); rc < 0)
        return TagPos{rc, 0};
    mdx::TreePos pos;
    std::string err;
    if (!tree_->last(pos, err))
        return TagPos{fail(err), 0};
    return at(pos, r4eof);
}

TagPos MdxTag::next(const std::string& key, long recNo)
{
    if (const int rc = owner_.ready(*this); rc < 0)
        return TagPos{rc, 0};
    if (int(key.size()) != def_.fmt.keyLen)
        return TagPos{owner_.report(e4parm, "Key of the wrong length for tag " + def_.name), 0};
    mdx::TreePos pos;
    std::string err;
    if (walk_.valid && walk_.changes == owner_.treeChanges() && walk_.recNo == recNo &&
        walk_.key == key) {
        // The entry last returned: its successor is the next one in the tree.
        stepPos_ = walk_.pos;
        if (!tree_->next(stepPos_, err))
            return TagPos{fail(err), 0};
        return at(stepPos_, r4eof);
    }
    if (!tree_->lowerBound(key.data(), def_.fmt.keyLen, recNo + 1, pos, err))
        return TagPos{fail(err), 0};
    return at(pos, r4eof);
}

TagPos MdxTag::prev(const std::string& key, long recNo)
{
    if (const int rc = owner_.ready(*this); rc < 0)
        return TagPos{rc, 0};
    if (int(key.size()) != def_.fmt.keyLen)
        return TagPos{owner_.report(e4parm, "Key of the wrong length for tag " + def_.name), 0};
    mdx::TreePos pos;
    std::string err;
    if (!tree_->lowerBound(key.data(), def_.fmt.keyLen, recNo, pos, err))
        return TagPos{fail(err), 0};
    if (pos.atEnd) {
        if (!tree_->last(pos, err))
            return TagPos{fail(err), 0};
        return at(pos, r4bof);
    }
    if (!tree_->prev(pos, err))
        return TagPos{fail(err), 0};
    return at(pos, r4bof);
}

TagPos MdxTag::seekKey(const std::string& key, int len)
{
    if (const int rc = owner_.ready(*this); rc < 0)
        return TagPos{rc, 0};
    mdx::TreePos pos;
    std::string err, found;
    long rec = 0;
    if (!tree_->lowerBound(key.data(), len, 0, pos, err))
        return TagPos{fail(err), 0};
    if (pos.atEnd)
        return TagPos{r4eof, 0};
    if (!tree_->entry(pos, found, rec, err))
        return TagPos{fail(err), 0};
    bool equal = def_.fmt.compare(found.data(), key.data(), len) == 0;
    return TagPos{equal ? r4success : r4after, rec};
}

TagPos MdxTag::seek(const std::string& keyText)
{
    if (def_.fmt.type == 'D') {
        if (keyText.size() < 8)
            return TagPos{owner_.report(e4parm, "Seek on date tag " + def_.name +
                                                    " needs a CCYYMMDD date, got \"" + keyText + "\""),
                          0};
        return seekDouble(double(julianDay(keyText.c_str())));
    }
    int len = std::min(int(keyText.size()), def_.fmt.keyLen);
    if (len == 0)
        return first();
    return seekKey(keyText.substr(0, size_t(len)), len);
}

TagPos MdxTag::seekDouble(double value)
{
    if (def_.fmt.type != 'D')
        return TagPos{owner_.report(e4parm, "Seek of a number on character tag " + def_.name), 0};
    return seekKey(dateKey(value), 8);
}

// Checks a creation list; fills defs and the compiled expressions.
bool compileTags(CODE4* c4, const std::string& path, const std::vector<FieldLayout>& fields,
                 const TAG4INFO* tags, std::vector<TagDef>& defs)
{
    for (const TAG4INFO* t = tags; t && t->name; ++t) {
        std::string name = t->name;
        std::string expr = t->expression ? t->expression : "";
        std::string filter = t->filter ? t->filter : "";
        auto bad = [&](int code, const std::string& why) {
            error4(c4, code, "Index tag " + name + ": " + why + "\n" + path);
            return false;
        };
        if (name.empty() || name.size() > 10)
            return bad(e4parm, "a tag name has 1 to 10 characters");
        for (const auto& d : defs)
            if (sameNameCI(d.name, name))
                return bad(e4parm, "the name is used twice");
        if (defs.size() >= size_t(mdx::kMaxTags))
            return bad(e4parm, "at most 47 tags fit an index");
        if (t->unique)
            return bad(e4expr, "unique tags are not supported");
        if (expr.size() > size_t(mdx::kThKeyExprMax) - 1 || filter.size() > size_t(mdx::kThFilterExprMax) - 1)
            return bad(e4expr, "expression too long");
        std::string err;
        auto key = KeyExpr::compile(expr, fields, err);
        if (!key)
            return bad(e4expr, "key \"" + expr + "\": " + err);
        KeyFilter f;
        if (!f.compile(filter, err))
            return bad(e4expr, err);
        TagDef d;
        d.name = name;
        d.expr = expr;
        d.filter = filter;
        d.fmt = formatFor(key->type(), key->length(), t->descending != 0);
        defs.push_back(d);
    }
    if (defs.empty()) {
        error4(c4, e4parm, "An index needs at least one tag\n" + path);
        return false;
    }
    return true;
}

}  // namespace

std::unique_ptr<MdxIndex> MdxIndex::open(CODE4* c4, const std::string& path,
                                         const std::vector<FieldLayout>& fields, bool inMemory)
{
    if (::access(path.c_str(), F_OK) != 0) {
        error4(c4, e4open, "Index file not found:\n" + path);
        return nullptr;
    }
    auto idx = std::make_unique<MdxFile>(c4, path, fields);
    if (!idx->load())
        return nullptr;
    if (inMemory)
        idx->file().keepInMemory();
    return idx;
}

std::unique_ptr<MdxIndex> MdxIndex::create(CODE4* c4, const std::string& path,
                                           const std::vector<FieldLayout>& fields,
                                           const TAG4INFO* tags)
{
    std::vector<TagDef> defs;
    if (!compileTags(c4, path, fields, tags, defs))
        return nullptr;
    if (::access(path.c_str(), F_OK) == 0) {
        error4(c4, e4create, "Index file exists already:\n" + path);
        return nullptr;
    }
    std::vector<TagEntries> empty(defs.size());
    std::string err;
    if (!writeIndexFile(path, defs, empty, c4 && c4->syncWrites, err)) {
        error4(c4, e4create, "Index cannot be created: " + err + "\n" + path);
        return nullptr;
    }
    return open(c4, path, fields);
}

}  // namespace dbase
