// Navigation through a selected tag, against an in-memory stand-in for the
// production index (the real .MDX is tested in mdx_*_test.cpp): the table's
// side of the TAG4 boundary (first/last/next/prev/seek, maintenance calls
// with the on-disk old image).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "dbf_test_support.h"
#include "platform/dbase/index.h"
#include "platform/dbase/table.h"   // test seam: attach the stand-in index
#include "support/testutil.h"

using dbase::FieldLayout;
using dbase::TagPos;
using testutil::TempDir;

namespace {

// Key = the named fields' bytes, concatenated; filter ".NOT. DELETED()".
class FakeTag : public TAG4 {
public:
    FakeTag(std::string name, std::vector<FieldLayout> parts, bool desc)
        : name_(std::move(name)), desc_(desc), parts_(std::move(parts))
    {
        // The loop reads parts_, since the parameter has already been moved from. Names are joined
        // with a plus sign, so Band and zTime give "Band+zTime".
        for (const auto& p : parts_)
            expr_ += (expr_.empty() ? "" : "+") + p.name;
    }
    const std::string& name() const override { return name_; }
    const std::string& expression() const override { return expr_; }
    const std::string& filter() const override { return filter_; }
    bool descending() const override { return desc_; }
    char keyType() const override { return 'C'; }
    int keyLen() const override
    {
        int n = 0;
        for (const auto& p : parts_)
            n += p.len;
        return n;
    }
    // Copies raw record bytes by offset and length, blanks included. Each part has a fixed width,
    // so joined parts need no separator and every key of a tag has keyLen() bytes.
    std::string keyOf(const char* record) const override
    {
        std::string k;
        for (const auto& p : parts_)
            k.append(record + p.offset, size_t(p.len));
        return k;
    }
    bool sameKey(const char* a, const char* b) const override { return keyOf(a) == keyOf(b); }
    // Byte 0 of a record is its deletion flag, and '*' marks it deleted; field data starts at byte
    // 1.
    bool includes(const char* record) const override { return record[0] != '*'; }

    // Tag order: key (descending tags reversed), then record number.
    bool before(const std::string& ka, long ra, const std::string& kb, long rb) const
    {
        // Only the key comparison is reversed for a descending tag. Equal keys still run by
        // ascending record number, so the order is strict and total, which both std::sort and the
        // searches in next() and prev() need.
        if (ka != kb)
            return desc_ ? ka > kb : ka < kb;
        return ra < rb;
    }
    // The set holds its pairs in ascending byte order whatever the tag's direction, so the
    // navigation methods go through this sorted copy instead of iterating over entries directly.
    std::vector<std::pair<std::string, long>> sorted() const
    {
        std::vector<std::pair<std::string, long>> v(entries.begin(), entries.end());
        std::sort(v.begin(), v.end(), [this](const auto& a, const auto& b) {
            return before(a.first, a.second, b.first, b.second);
        });
        return v;
    }
    int recordNumbers(std::vector<long>& out) override
    {
        out.clear();
        for (const auto& e : sorted())
            out.push_back(e.second);
        return r4success;
    }
    TagPos first() override
    {
        auto v = sorted();
        return v.empty() ? TagPos{r4eof, 0} : TagPos{r4success, v.front().second};
    }
    TagPos last() override
    {
        auto v = sorted();
        return v.empty() ? TagPos{r4eof, 0} : TagPos{r4success, v.back().second};
    }
    // Finds the first entry strictly after the given position. The pair itself need not be in the
    // tag, so a walk can continue from a record that has just been deleted or whose key has
    // changed.
    TagPos next(const std::string& key, long recNo) override
    {
        for (const auto& e : sorted())
            if (before(key, recNo, e.first, e.second))
                return {r4success, e.second};
        return {r4eof, 0};
    }
    // Mirror of next(): scans from the back for the nearest entry strictly before the given
    // position, which again need not exist. Running out gives r4bof, also on an empty tag.
    TagPos prev(const std::string& key, long recNo) override
    {
        auto v = sorted();
        for (auto it = v.rbegin(); it != v.rend(); ++it)
            if (before(it->first, it->second, key, recNo))
                return {r4success, it->second};
        return {r4bof, 0};
    }
    // Compares only as many key bytes as the text has, so "VK3" matches "VK3C". The first match in
    // tag order wins, which for duplicate keys is the lowest record number. Without a match, the
    // first entry past the text's place is returned with r4after: "VK2B" among VK2A, VK3C, VK4D
    // gives VK3C. If none lies beyond it, the result is r4eof.
    TagPos seek(const std::string& text) override
    {
        ++seeks;
        for (const auto& e : sorted()) {
            std::string prefix = e.first.substr(0, text.size());
            if (prefix == text)
                return {r4success, e.second};
            // In a descending tag the keys shrink along the walk, so a smaller prefix means the
            // text's place has been passed.
            if (desc_ ? prefix < text : prefix > text)
                return {r4after, e.second};
        }
        return {r4eof, 0};
    }
    TagPos seekDouble(double) override { return {r4eof, 0}; }

    // Pairs of key and record number. Records sharing a key remain separate entries, and inserting
    // the same pair twice changes nothing.
    std::set<std::pair<std::string, long>> entries;
    int seeks = 0;

private:
    std::string name_, expr_, filter_ = ".NOT. DELETED()";
    bool desc_;
    std::vector<FieldLayout> parts_;
};

class FakeIndex : public dbase::MdxIndex {
public:
    std::vector<std::unique_ptr<FakeTag>> tags;
    int appended = 0, changed = 0, flushed = 0, closed = 0;
    // Full copies of the old records passed to recordChanged(), in call order, so a test can check
    // which bytes the table reported as the previous state.
    std::vector<std::string> oldImages;

    int tagCount() const override { return int(tags.size()); }
    TAG4* tag(int i) override { return i >= 0 && i < tagCount() ? tags[size_t(i)].get() : nullptr; }
    // Ignores case, so "CSIGN" finds the tag named "cSign". The index keeps ownership of the
    // returned tag.
    TAG4* find(const std::string& name) override
    {
        for (auto& t : tags)
            if (strcasecmp(t->name().c_str(), name.c_str()) == 0)
                return t.get();
        return nullptr;
    }
    int recordAppended(long recNo, const char* record) override
    {
        ++appended;
        for (auto& t : tags)
            if (t->includes(record))
                t->entries.insert({t->keyOf(record), recNo});
        return 0;
    }
    // The old entry can only be found by the key built from the old image, so that image must
    // match what was last indexed. Erasing a pair that isn't there does nothing, which covers a
    // record that was deleted before. A new image flagged as deleted is removed and not inserted
    // again.
    int recordChanged(long recNo, const char* oldRecord, const char* newRecord) override
    {
        ++changed;
        // The length is given explicitly because a record is raw bytes without a terminator; 190
        // is the record length of the logFields() table.
        oldImages.emplace_back(oldRecord, 190);
        for (auto& t : tags) {
            t->entries.erase({t->keyOf(oldRecord), recNo});
            if (t->includes(newRecord))
                t->entries.insert({t->keyOf(newRecord), recNo});
        }
        return 0;
    }
    // Empties the tags, then feeds records 1 to count through recordAppended(), so the appended
    // counter rises here too. A failed read stops with e4read and leaves the tags holding just the
    // records read so far.
    int rebuild(long count, const std::function<bool(long, char*)>& read) override
    {
        std::vector<char> buf(190);
        for (auto& t : tags)
            t->entries.clear();
        for (long r = 1; r <= count; ++r) {
            if (!read(r, buf.data()))
                return e4read;
            recordAppended(r, buf.data());
        }
        return 0;
    }
    // Compares the entries before and after a rebuild. The rebuilt entries stay in place, so a
    // check that reports e4index has also refilled the tags.
    int check(long count, const std::function<bool(long, char*)>& read) override
    {
        std::vector<std::set<std::pair<std::string, long>>> saved;
        for (auto& t : tags)
            saved.push_back(t->entries);
        rebuild(count, read);
        for (size_t i = 0; i < tags.size(); ++i)
            if (saved[i] != tags[i]->entries)
                return e4index;
        return 0;
    }
    int checkCounts(long count, const std::function<bool(long, char*)>& read) override
    {
        return check(count, read);
    }
    void setBeforeWrite(std::function<bool()>) override {}
    // The comma operator bumps the counter and then yields 0 as the result.
    int flush() override { return ++flushed, 0; }
    int close() override { return ++closed, 0; }
};

FieldLayout layout(DATA4* d, const char* name)
{
    FIELD4* f = d4field(d, name);
    // The offset is measured from the start of the record buffer, so it counts the deletion flag:
    // callSign lies at 44. The field must exist in the table.
    return FieldLayout{f4name(f), char(f4type(f)), int(f4ptr(f) - d4record(d)), int(f4len(f)), 0};
}

// A new, empty table with two tags. The index is attached before records are added, because it
// learns of them through recordAppended().
struct Fixture {
    TempDir dir;
    CODE4 c4;
    DATA4* d = nullptr;
    FakeIndex* index = nullptr;
    TAG4* call = nullptr;    // callSign, ascending
    TAG4* rband = nullptr;   // Band + zTime, descending

    Fixture()
    {
        d = d4create(&c4, dir.file("Dazizi").c_str(), dbftest::logFields(), nullptr);
        auto idx = std::make_unique<FakeIndex>();
        idx->tags.push_back(std::make_unique<FakeTag>("cSign", std::vector<FieldLayout>{layout(d, "callSign")}, false));
        idx->tags.push_back(std::make_unique<FakeTag>(
            "RBandT", std::vector<FieldLayout>{layout(d, "Band"), layout(d, "zTime")}, true));
        // The plain pointer is taken before the move; afterwards the table owns the index and this
        // pointer merely observes it.
        index = idx.get();
        d->index = std::move(idx);
        call = d4tag(d, "CSIGN");
        rband = d4tag(d, "RBandT");
    }
    void add(const char* callSign, const char* band, const char* time)
    {
        d4appendStart(d);
        d4blank(d);
        f4assign(d4field(d, "callSign"), callSign);
        f4assign(d4field(d, "Band"), band);
        f4assign(d4field(d, "zTime"), time);
        // A failing ASSERT leaves add() but not the calling test.
        ASSERT_EQ(d4append(d), 0);
    }
    // Lists the record numbers met, each followed by a space. It ends on the first result other
    // than r4success, leaving the table at eof or bof for the caller to examine.
    std::string walk(int dir = 1)
    {
        std::string out;
        for (int rc = dir > 0 ? d4top(d) : d4bottom(d); rc == r4success; rc = d4skip(d, dir))
            out += std::to_string(d4recNo(d)) + " ";
        return out;
    }
};

}  // namespace

TEST(DbfTag, TagsAndAccessors)
{
    Fixture f;
    ASSERT_TRUE(f.call && f.rband);
    EXPECT_EQ(d4tagNext(f.d, nullptr), f.call);
    EXPECT_EQ(d4tagNext(f.d, f.call), f.rband);
    EXPECT_EQ(d4tagNext(f.d, f.rband), nullptr);
    EXPECT_STREQ(t4alias(f.call), "cSign");
    EXPECT_STREQ(t4expr(f.rband), "Band+zTime");
    EXPECT_STREQ(t4filter(f.rband), ".NOT. DELETED()");
    EXPECT_EQ(t4descending(f.rband), 1);
    EXPECT_EQ(t4descending(f.call), 0);
    testutil::ErrorCapture errors;
    EXPECT_EQ(d4tag(f.d, "nothing"), nullptr);
    EXPECT_EQ(f.c4.errorCode, e4tagName);
}

TEST(DbfTag, EmptyTagGivesEof)
{
    Fixture f;
    d4tagSelect(f.d, f.call);
    EXPECT_EQ(d4top(f.d), r4eof);
    EXPECT_TRUE(d4eof(f.d));
    EXPECT_EQ(d4bottom(f.d), r4eof);
    EXPECT_EQ(d4seek(f.d, "VK"), r4eof);
    EXPECT_EQ(d4skip(f.d, -1), r4bof);
}

TEST(DbfTag, WalksInTagOrderAndSkipsDeleted)
{
    Fixture f;
    f.add("VK3C", " 20 m ", "10:00:00 ");   // 1
    f.add("VK2A", " 40 m ", "10:01:00 ");   // 2
    f.add("VK4D", " 20 m ", "10:02:00 ");   // 3
    f.add("VK2B", " 40 m ", "10:03:00 ");   // 4
    f.add("VK2A", " 20 m ", "10:04:00 ");   // 5 (duplicate key: record order)
    EXPECT_EQ(f.index->appended, 5);
    d4tagSelect(f.d, f.call);
    EXPECT_EQ(d4tagSelected(f.d), f.call);
    EXPECT_EQ(f.walk(1), "2 5 4 1 3 ");
    EXPECT_TRUE(d4eof(f.d));
    // At eof the record number is one past the last: 5 records give 6.
    EXPECT_EQ(d4recNo(f.d), 6);
    EXPECT_EQ(f.walk(-1), "3 1 4 5 2 ");
    EXPECT_TRUE(d4bof(f.d));
    EXPECT_EQ(d4recNo(f.d), 2);   // stays on the first record
    // descending tag
    d4tagSelect(f.d, f.rband);
    // Band decides first, then time, both reversed: 40 m at 10:03 and 10:01, then 20 m at 10:04,
    // 10:02 and 10:00.
    EXPECT_EQ(f.walk(1), "4 2 5 3 1 ");
    // deleting through a walk: the skip goes on from the deleted record's key
    d4tagSelect(f.d, f.call);
    d4top(f.d);
    d4skip(f.d, 1);
    EXPECT_EQ(d4recNo(f.d), 5);
    d4delete(f.d);
    EXPECT_EQ(d4skip(f.d, 1), r4success);
    // Record 5 has left the tag, but its key VK2A with number 5 still marks a place, and the next
    // entry is VK2B, record 4.
    EXPECT_EQ(d4recNo(f.d), 4);
    EXPECT_EQ(f.walk(1), "2 4 1 3 ");
    // record order still holds it
    d4tagSelect(f.d, nullptr);
    EXPECT_EQ(f.walk(1), "1 2 3 4 5 ");
    EXPECT_EQ(d4check(f.d), 0);
}

TEST(DbfTag, SelectKeepsCurrentRecordAndSkipFromEof)
{
    Fixture f;
    f.add("VK3C", " 20 m ", "1");
    f.add("VK2A", " 40 m ", "2");
    f.add("VK4D", " 20 m ", "3");
    d4go(f.d, 1);
    d4tagSelect(f.d, f.call);
    // Tag order here is 2, 1, 3. Selecting a tag doesn't move the table, so the skips below start
    // from record 1 in the middle.
    EXPECT_EQ(d4recNo(f.d), 1);
    EXPECT_EQ(d4skip(f.d, 1), r4success);
    EXPECT_EQ(d4recNo(f.d), 3);
    EXPECT_EQ(d4skip(f.d, -2), r4success);
    EXPECT_EQ(d4recNo(f.d), 2);
    EXPECT_EQ(d4skip(f.d, 5), r4eof);
    EXPECT_EQ(d4skip(f.d, 1), r4eof);
    EXPECT_EQ(d4skip(f.d, -1), r4success);   // from eof: the last entry
    EXPECT_EQ(d4recNo(f.d), 3);
    d4tagSelect(f.d, nullptr);
    // Dropping the tag keeps record 3 current, and the next skip back follows record numbers to 2.
    EXPECT_EQ(d4recNo(f.d), 3);
    EXPECT_EQ(d4skip(f.d, -1), r4success);
    EXPECT_EQ(d4recNo(f.d), 2);
}

TEST(DbfTag, EditedKeyIsWrittenWithOldImageAndWalkGoesOn)
{
    Fixture f;
    f.add("VK1A", " 20 m ", "1");
    f.add("VK1B", " 20 m ", "2");
    f.add("VK1C", " 20 m ", "3");
    f.add("VK1D", " 20 m ", "4");
    d4tagSelect(f.d, f.call);
    d4top(f.d);
    d4skip(f.d, 1);   // VK1B, record 2
    f4assign(d4field(f.d, "callSign"), "VK1Z");
    EXPECT_EQ(f.index->changed, 0);   // not before the move
    // The skip first writes the edited record, then searches from VK1Z. Starting from the old key
    // VK1B would have reached VK1C instead.
    EXPECT_EQ(d4skip(f.d, 1), r4eof);
    EXPECT_EQ(f.index->changed, 1);
    ASSERT_EQ(f.index->oldImages.size(), 1u);
    // callSign occupies 12 bytes from offset 44, padded with blanks; the image must show the value
    // before the edit.
    EXPECT_EQ(f.index->oldImages[0].substr(44, 12), "VK1B        ");
    // from the new key's place: the next after VK1Z is nothing
    EXPECT_EQ(d4recNo(f.d), 5);
    EXPECT_TRUE(d4eof(f.d));
    EXPECT_EQ(f.walk(1), "1 3 4 2 ");
    EXPECT_EQ(d4check(f.d), 0);
    // an unchanged assignment writes nothing
    d4top(f.d);
    f4assign(d4field(f.d, "callSign"), "VK1A");
    d4skip(f.d, 1);
    EXPECT_EQ(f.index->changed, 1);
}

TEST(DbfTag, SeekFoundAfterEof)
{
    Fixture f;
    f.add("VK3C", " 20 m ", "10:00:00 ");
    f.add("VK2A", " 40 m ", "10:01:00 ");
    f.add("VK4D", " 20 m ", "10:02:00 ");
    f.add("VK2A", " 80 m ", "10:03:00 ");
    d4tagSelect(f.d, f.call);
    EXPECT_EQ(d4seek(f.d, "VK2A"), r4success);
    EXPECT_EQ(d4recNo(f.d), 2);
    EXPECT_EQ(d4skip(f.d, 1), r4success);
    EXPECT_EQ(d4recNo(f.d), 4);
    EXPECT_EQ(d4seek(f.d, "VK3"), r4success);   // partial key
    EXPECT_EQ(d4recNo(f.d), 1);
    EXPECT_EQ(d4seek(f.d, "VK2B"), r4after);
    EXPECT_EQ(d4recNo(f.d), 1);
    EXPECT_EQ(d4seek(f.d, "VK9"), r4eof);
    EXPECT_TRUE(d4eof(f.d));
    // Only the first 4 characters count, so the trailing "xx" doesn't spoil the match.
    EXPECT_EQ(d4seekN(f.d, "VK4Dxx", 4), r4success);
    EXPECT_EQ(d4recNo(f.d), 3);
    // descending: a band label finds the newest contact on it
    d4tagSelect(f.d, f.rband);
    EXPECT_EQ(d4seek(f.d, " 20 m "), r4success);
    EXPECT_EQ(d4recNo(f.d), 3);
    // no tag selected: the first tag is used
    d4tagSelect(f.d, nullptr);
    EXPECT_EQ(d4seek(f.d, "VK4"), r4success);
    EXPECT_EQ(d4recNo(f.d), 3);
}

TEST(DbfTag, AppendIsSeenBySeekInTheSameWalk)
{
    Fixture f;
    f.add("VK1A", " 20 m ", "1");
    d4tagSelect(f.d, f.call);
    d4top(f.d);
    f.add("VK1B", " 20 m ", "2");
    EXPECT_EQ(d4seek(f.d, "VK1B"), r4success);
    EXPECT_EQ(d4recNo(f.d), 2);
}

TEST(DbfTag, ReindexAndCloseReachTheIndex)
{
    Fixture f;
    f.add("VK1A", " 20 m ", "1");
    f.add("VK1B", " 20 m ", "2");
    static_cast<FakeTag*>(f.call)->entries.clear();
    EXPECT_NE(d4check(f.d), 0);
    // The check above rebuilt the entries, so they are emptied again to give the reindex something
    // to restore.
    static_cast<FakeTag*>(f.call)->entries.clear();
    EXPECT_EQ(d4reindex(f.d), 0);
    EXPECT_EQ(d4check(f.d), 0);
    EXPECT_EQ(d4flush(f.d), 0);
    EXPECT_EQ(f.index->flushed, 1);
    EXPECT_EQ(f.index->closed, 0);
    // a tag of another table is refused
    testutil::ErrorCapture errors;
    // This tag belongs to no index, so selecting it must fail with e4parm and leave no tag
    // selected.
    FakeTag stranger("x", {}, false);
    d4tagSelect(f.d, &stranger);
    EXPECT_EQ(d4tagSelected(f.d), nullptr);
    EXPECT_EQ(f.c4.errorCode, e4parm);
}
