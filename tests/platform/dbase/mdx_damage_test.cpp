// Damaged index files: every fault is reported, nothing crashes, and a
// rebuild from the records repairs what can be opened.
#include <gtest/gtest.h>

#include "mdx_testlog.h"
#include "support/testutil.h"

using namespace mdxtest;
using dbase::MdxIndex;

namespace {

uint32_t u32(const std::string& s, size_t off)
{
    uint32_t v = 0;
    for (int i = 3; i >= 0; --i)
        v = v << 8 | uint8_t(s[off + size_t(i)]);
    return v;
}
void put32(std::string& s, size_t off, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        s[off + size_t(i)] = char(v >> (8 * i));
}

// A closed index of the log layout with enough records for interior blocks.
struct Fixture {
    CODE4 c4;
    testutil::TempDir dir;
    MemTable table{logFieldDefs()};
    std::string path = dir.file("Dazizi.MDX");
    std::string good;

    Fixture()
    {
        auto idx = MdxIndex::create(&c4, path, table.fields, logTags());
        std::mt19937 rng(3);
        for (int i = 0; i < 800; ++i) {
            table.recs.push_back(randomContact(table, rng, i));
            idx->recordAppended(table.count(), table.recs.back().data());
        }
        idx->close();
        good = testutil::readFile(path);
    }
    // First tag's header and root block offsets.
    size_t tagHeader() const { return size_t(u32(good, 544)) * 512; }
    size_t root() const { return size_t(u32(good, tagHeader())) * 512; }

    // Opens the damaged file and uses every tag. Returns the open index (or null).
    std::unique_ptr<MdxIndex> exercise()
    {
        auto idx = MdxIndex::open(&c4, path, table.fields);
        if (!idx)
            return idx;
        for (int i = 0; i < idx->tagCount(); ++i) {
            TAG4* t = idx->tag(i);
            walk(t, table);
            walk(t, table, true);
            std::vector<long> recs;
            t->recordNumbers(recs);
            t->seek("VK");
            t->seek(std::string(200, 'z'));
        }
        std::string r = table.recs[5];
        idx->recordChanged(5, table.recs[5].data(), table.blank().data());
        idx->recordAppended(table.count() + 1, r.data());
        idx->check(table.count(), table.reader());
        idx->flush();
        return idx;
    }
};

// A log table "Dazizi" in dir with 600 random contacts, held in mt too; left open.
DATA4* createLog(CODE4& c4, testutil::TempDir& dir, MemTable& mt)
{
    std::vector<FIELD4INFO> fi;
    for (const auto& fd : logFieldDefs())
        fi.push_back({fd.name, fd.type, (unsigned short)fd.len, 0, 0});
    fi.push_back({nullptr, 0, 0, 0, 0});
    DATA4* d = d4create(&c4, dir.file("Dazizi").c_str(), fi.data(), logTags());
    EXPECT_TRUE(d);
    std::mt19937 rng(5);
    for (int i = 0; d && i < 600; ++i) {
        std::string r = randomContact(mt, rng, i);
        mt.recs.push_back(r);
        d4appendStart(d);
        std::memcpy(d4record(d), r.data(), r.size());
        EXPECT_EQ(d4append(d), r4success);
    }
    return d;
}

}  // namespace

TEST(MdxDamage, EachFaultIsReportedAndARebuildRepairsWhatOpens)
{
    struct Case {
        const char* what;
        std::function<void(Fixture&, std::string&)> harm;
        bool opens;
    } cases[] = {
        {"truncated header", [](Fixture&, std::string& s) { s.resize(100); }, false},
        {"block size garbage", [](Fixture&, std::string& s) { put32(s, 20, 0xffffffff); }, false},
        {"tag count garbage", [](Fixture&, std::string& s) { s[28] = char(200); }, false},
        {"page count past the end", [](Fixture&, std::string& s) { put32(s, 32, 0x7fffffff); }, false},
        {"file cut short", [](Fixture&, std::string& s) { s.resize(s.size() / 2); }, false},
        {"tag header pointer", [](Fixture&, std::string& s) { put32(s, 544, 0xfffffff0); }, false},
        {"key length zero", [](Fixture& f, std::string& s) { s[f.tagHeader() + 12] = s[f.tagHeader() + 13] = 0; }, false},
        {"key expression garbage", [](Fixture& f, std::string& s) { s.replace(f.tagHeader() + 24, 4, "%$#@"); }, false},
        {"root pointer", [](Fixture& f, std::string& s) { put32(s, f.tagHeader(), 0x00ffffff); }, false},
        // Damage that used to open without a word, each tag then walking
        // another tag's keys or the halves of two blocks.
        {"version byte 0", [](Fixture&, std::string& s) { s[0] = 0; }, false},
        {"no tags in use", [](Fixture&, std::string& s) { s[28] = s[29] = 0; }, false},
        {"two tags share a header page", [](Fixture&, std::string& s) { put32(s, 544 + 32, u32(s, 544)); }, false},
        {"tag header between blocks", [](Fixture&, std::string& s) { put32(s, 544, u32(s, 544) + 1); }, false},
        {"root between blocks", [](Fixture& f, std::string& s) { put32(s, f.tagHeader(), u32(s, f.tagHeader()) + 1); }, false},
        {"root pointing at the tag header", [](Fixture& f, std::string& s) { put32(s, f.tagHeader(), uint32_t(f.tagHeader() / 512)); }, true},
        {"key count garbage", [](Fixture& f, std::string& s) { put32(s, f.root(), 0xffff); }, true},
        {"child loops to the root", [](Fixture& f, std::string& s) { put32(s, f.root() + 8, uint32_t(f.root() / 512)); }, true},
        {"child past the end", [](Fixture& f, std::string& s) { put32(s, f.root() + 8, 0x0fffffff); }, true},
        {"free chain garbage", [](Fixture&, std::string& s) { put32(s, 36, 0x12345); }, true},
    };
    for (const Case& c : cases) {
        Fixture f;
        std::string bytes = f.good;
        c.harm(f, bytes);
        testutil::writeFile(f.path, bytes);
        testutil::ErrorCapture errors;
        auto idx = f.exercise();
        EXPECT_EQ(bool(idx), c.opens) << c.what;
        if (c.what != std::string("free chain garbage")) {
            EXPECT_FALSE(errors.empty()) << c.what;
        }
        for (const auto& r : errors.reports())
            EXPECT_TRUE(r.code == e4index || r.code == e4expr || r.code == e4open) << c.what << ": " << r.message;
        if (!idx)
            continue;
        errors.clear();
        ASSERT_EQ(idx->rebuild(f.table.count(), f.table.reader()), r4success) << c.what;
        EXPECT_EQ(idx->check(f.table.count(), f.table.reader()), r4success) << c.what;
        for (int i = 0; i < idx->tagCount(); ++i)
            EXPECT_EQ(walk(idx->tag(i), f.table), modelOrder(idx->tag(i), f.table)) << c.what;
        EXPECT_TRUE(errors.empty()) << c.what << ": " << errors.reports().front().message;
    }
}

TEST(MdxDamage, RandomByteFlipsNeverCrash)
{
    Fixture f;
    std::mt19937 rng(12345);
    for (int round = 0; round < 300; ++round) {
        std::string bytes = f.good;
        int flips = 1 + int(rng() % 16);
        for (int i = 0; i < flips; ++i) {
            // Mostly the header pages and the first blocks, where pointers are dense.
            size_t at = rng() % 4 ? rng() % std::min<size_t>(bytes.size(), 16384) : rng() % bytes.size();
            bytes[at] = char(rng());
        }
        testutil::writeFile(f.path, bytes);
        testutil::ErrorCapture errors;
        auto idx = f.exercise();
        if (idx) {
            ASSERT_EQ(idx->rebuild(f.table.count(), f.table.reader()), r4success) << round;
            EXPECT_EQ(idx->check(f.table.count(), f.table.reader()), r4success) << round;
        }
    }
}

TEST(MdxDamage, TableReportsADamagedTagAndReindexRecovers)
{
    testutil::TempDir dir;
    CODE4 c4;
    MemTable mt(logFieldDefs());
    DATA4* d = nullptr;
    ASSERT_NO_FATAL_FAILURE(d = createLog(c4, dir, mt));
    ASSERT_TRUE(d);
    ASSERT_EQ(d4close(d), r4success);

    // Garbage over the first tag's root block.
    std::string path = dir.file("Dazizi.MDX");
    std::string bytes = testutil::readFile(path);
    ASSERT_GT(bytes.size(), 1024u);
    size_t root = size_t(u32(bytes, size_t(u32(bytes, 544)) * 512)) * 512;
    ASSERT_LE(root + 1024, bytes.size());
    for (size_t i = 0; i < 1024; ++i)
        bytes[root + i] = char(0xA5 ^ i);
    testutil::writeFile(path, bytes);

    testutil::ErrorCapture errors;
    d = d4open(&c4, dir.file("Dazizi").c_str());
    ASSERT_TRUE(d);
    TAG4* time = d4tag(d, "Time");
    d4tagSelect(d, time);
    d4top(d);
    ASSERT_FALSE(errors.empty());
    EXPECT_EQ(errors.reports().front().caption, "CODEBASE ERROR");
    EXPECT_NE(d4check(d), r4success);

    errors.clear();
    ASSERT_EQ(d4reindex(d), r4success);
    EXPECT_EQ(d4check(d), r4success);
    std::vector<long> got;
    d4tagSelect(d, time);
    for (int rc = d4top(d); rc == r4success && !d4eof(d); rc = d4skip(d, 1))
        got.push_back(d4recNo(d));
    EXPECT_EQ(got, modelOrder(time, mt));
    EXPECT_TRUE(errors.empty()) << errors.reports().front().message;
    d4close(d);
}

// A tree whose leaves name a record twice, or one past the table, would have
// a pass that visits the list judge a contact twice or read past the records:
// the list is refused and nothing is handed out.
TEST(MdxDamage, ARecordListOfATreeThatDoesNotMatchTheTableIsRefused)
{
    struct Case {
        const char* what;
        std::function<void(std::string&, size_t leaf, size_t itemLen)> harm;
    } cases[] = {
        {"a record named twice", [](std::string& s, size_t leaf, size_t item) { put32(s, leaf + 8 + item, u32(s, leaf + 8)); }},
        {"a record past the table", [](std::string& s, size_t leaf, size_t) { put32(s, leaf + 8, 601); }},
    };
    for (const Case& c : cases) {
        testutil::TempDir dir;
        CODE4 c4;
        MemTable mt(logFieldDefs());
        DATA4* d = nullptr;
        ASSERT_NO_FATAL_FAILURE(d = createLog(c4, dir, mt));
        ASSERT_TRUE(d);
    ASSERT_TRUE(d);
        std::vector<long> got;
        TAG4* first = d4tagNext(d, nullptr);
        ASSERT_EQ(d4tagRecords(d, first, got), r4success);
        EXPECT_EQ(got, modelOrder(first, mt));
        ASSERT_EQ(d4close(d), r4success);

        const std::string path = dir.file("Dazizi.MDX");
        std::string bytes = testutil::readFile(path);
        const size_t header = size_t(u32(bytes, 544)) * 512;
        const size_t leaf = size_t(u32(bytes, header + 0xF8)) * 512;
        const size_t item = size_t(uint8_t(bytes[header + 18]) | uint8_t(bytes[header + 19]) << 8);
        ASSERT_GE(u32(bytes, leaf), 2u) << c.what;
        c.harm(bytes, leaf, item);
        testutil::writeFile(path, bytes);

        testutil::ErrorCapture errors;
        d = d4open(&c4, dir.file("Dazizi").c_str());
        ASSERT_TRUE(d) << c.what;
        got.assign(3, 1);
        EXPECT_EQ(d4tagRecords(d, d4tagNext(d, nullptr), got), e4index) << c.what;
        EXPECT_TRUE(got.empty()) << c.what;
        ASSERT_FALSE(errors.empty()) << c.what;
        EXPECT_NE(errors.reports().front().message.find("does not match the table"), std::string::npos) << c.what;
        d4close(d);
    }
}
