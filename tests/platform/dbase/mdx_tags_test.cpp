// The production index driven directly with record images: tag order,
// seeks, maintenance against a fresh rebuild, reopening.
#include <sys/stat.h>

#include <cstring>
#include <filesystem>

#include <gtest/gtest.h>

#include "mdx_testlog.h"
#include "platform/dbase/keyexpr.h"
#include "support/iofaults.h"
#include "support/testutil.h"

using namespace mdxtest;
using dbase::MdxIndex;

namespace {

// Pairs the index with an in-memory table and applies each change to both, so the order worked out
// from the records can be compared with what the index walks. The index is driven without a table
// file: it sees records only as the images handed to it. c4 and dir stand before idx because
// members are destroyed in reverse order, so both outlive the index that uses them.
struct LogIndex {
    CODE4 c4;
    testutil::TempDir dir;
    MemTable table{logFieldDefs()};
    std::unique_ptr<MdxIndex> idx;
    // The initializer calls dir.file, so path has to stay declared after dir; the constructor body
    // then reads it, once all members are set.
    std::string path = dir.file("Dazizi.mdx");

    LogIndex() { idx = MdxIndex::create(&c4, path, table.fields, logTags()); }
    // The record goes into the model first, so count() is already the new record's number when the
    // index is told. Numbers start at 1, and the returned one also indexes table.recs.
    long append(const std::string& rec)
    {
        table.recs.push_back(rec);
        long n = table.count();
        EXPECT_EQ(idx->recordAppended(n, rec.data()), r4success);
        return n;
    }
    // The index gets the image before and the image after the change. The old one is copied out
    // before the model is overwritten; a reference into table.recs would show the new bytes by the
    // time recordChanged runs. For the same reason callers pass a copy of the record they edit,
    // not the element itself.
    void change(long r, const std::string& rec)
    {
        std::string old = table.recs[size_t(r)];
        table.recs[size_t(r)] = rec;
        EXPECT_EQ(idx->recordChanged(r, old.data(), rec.data()), r4success);
    }
    // Closes first and checks the result, so a failed write shows here and not as a puzzling
    // mismatch later. Assigning the newly opened index destroys the old one, so callers look their
    // TAG4 pointers up again afterwards. A failed ASSERT leaves only this method, not the test
    // that called it.
    void reopen()
    {
        ASSERT_EQ(idx->close(), r4success);
        idx = MdxIndex::open(&c4, path, table.fields);
        ASSERT_TRUE(idx);
    }
    // The backward walk must be the exact reverse of the forward one, also among equal keys: if
    // records 1 and 2 share a key and walk as 1, 2, then backwards they must come as 2, 1.
    void expectAllTagsMatchModel(const char* when)
    {
        for (int i = 0; i < idx->tagCount(); ++i) {
            TAG4* t = idx->tag(i);
            std::vector<long> want = modelOrder(t, table);
            EXPECT_EQ(walk(t, table), want) << t->name() << " " << when;
            std::reverse(want.begin(), want.end());
            EXPECT_EQ(walk(t, table, true), want) << t->name() << " backwards " << when;
        }
    }
};

}  // namespace

TEST(MdxTags, EveryTagWalksInKeyOrderSkippingDeletedAcrossReopen)
{
    testutil::ErrorCapture errors;
    LogIndex li;
    ASSERT_TRUE(li.idx);
    ASSERT_EQ(li.idx->tagCount(), 12);
    EXPECT_EQ(walk(li.idx->tag(0), li.table), std::vector<long>{});   // empty tags
    std::mt19937 rng(7);
    // Enough records for several levels in every tag.
    for (int i = 0; i < 3000; ++i) {
        std::string r = randomContact(li.table, rng, i);
        // Marks i = 0, 13, 26 and so on, which are records 1, 14, 27: 231 of the 3000, leaving at
        // most 2769 entries in a tag.
        if (i % 13 == 0)
            r[0] = '*';   // appended already deleted: no tag holds it
        li.append(r);
    }
    // The same comparison runs before and after the reopen, so an error in the trees as maintained
    // can be told from one in writing or reading the file.
    li.expectAllTagsMatchModel("after appends");
    li.reopen();
    li.expectAllTagsMatchModel("after reopen");
    EXPECT_EQ(li.idx->check(li.table.count(), li.table.reader()), r4success);
    EXPECT_TRUE(errors.empty()) << errors.reports().front().message;
}

// A descending tag is not simply an ascending one read backwards. Records 1 and 2 share a key, so
// the plain reverse of 1, 2, 3 would be 3, 2, 1, while the descending tag must give 3, 1, 2.
TEST(MdxTags, DescendingTagsKeepEqualKeysInRecordOrder)
{
    LogIndex li;
    MemTable& t = li.table;
    std::string a = t.blank();
    t.set(a, "Band", " 20 m ");
    t.set(a, "zDate", "20240818");
    t.set(a, "zTime", "00:10:00 ");
    li.append(a);       // 1
    li.append(a);       // 2, same key
    std::string b = a;
    t.set(b, "zTime", "00:11:00 ");
    li.append(b);       // 3, newer
    // Looked up in lower case although the tag is called RBandT elsewhere: find ignores case in
    // tag names.
    TAG4* r = li.idx->find("rbandt");
    ASSERT_TRUE(r);
    EXPECT_EQ(walk(r, t), (std::vector<long>{3, 1, 2}));
    EXPECT_EQ(walk(li.idx->find("BandT"), t), (std::vector<long>{1, 2, 3}));
}

TEST(MdxTags, SeekFindsFirstMatchInTagOrder)
{
    LogIndex li;
    MemTable& t = li.table;
    struct Row {
        const char* band;
        const char* date;
        const char* time;
        const char* call;
    } rows[] = {
        {" 20 m ", "20240817", "08:00:00 ", "VK2ABC"},   // 1
        {" 40 m ", "20240817", "08:01:00 ", "VK3XYZ"},   // 2
        {" 20 m ", "20240817", "09:00:00 ", "ZL1AA"},    // 3
        {" 20 m ", "20240818", "01:00:00 ", "VK2ABC"},   // 4
        {" 80 m ", "20240818", "02:00:00 ", "JA1NUT"},   // 5
    };
    // Rows are appended in array order, so the number beside each row is the record number the
    // cases below expect.
    for (const Row& row : rows) {
        std::string r = t.blank();
        t.set(r, "Band", row.band);
        t.set(r, "zDate", row.date);
        t.set(r, "zTime", row.time);
        t.set(r, "callSign", row.call);
        li.append(r);
    }
    std::string gone = t.recs[4];
    gone[0] = '*';
    li.change(4, gone);   // deleted: seeks never land on it

    // With record 4 deleted, RBandT runs 5 (80 m), 2 (40 m), 3, 1 (both 20 m, later time first). A
    // seek for 30 m passes 80 and 40 and stops at record 3 with r4after, as no key matches. Band
    // text compares as characters, so "160 m " starts with a digit where the stored bands have a
    // blank and sorts after them all.
    struct Case {
        const char* tag;
        std::string key;
        int code;
        long rec;
    } cases[] = {
        {"BandT", " 20 m ", r4success, 1},               // prefix: first of the band
        {"RBandT", " 20 m ", r4success, 3},              // descending: newest live one of the band
        {"RBandT", " 40 m 20240817", r4success, 2},
        {"RBandT", " 30 m ", r4after, 3},                // next in descending order: newest 20 m
        {"RBandT", " 10 m ", r4eof, 0},                  // nothing below 10 m
        {"BandT", " 30 m ", r4after, 2},                 // next greater: 40 m
        {"BandT", "160 m ", r4eof, 0},
        {"BandT", "", r4success, 1},                     // empty key: the first
        {"cSignT", "VK2ABC", r4success, 1},
        {"cSignT", "VK2ABC      20240818", r4after, 2},  // the 18th one is deleted
        {"cSignT", "VK", r4success, 1},
        {"cSignT", "VK3XYZ      2024081708:01:00 and more", r4success, 2},   // longer than the key: cut
        {"Time", "2024081709", r4success, 3},
        {"Time", "20240819", r4eof, 0},
    };
    for (const Case& c : cases) {
        TAG4* tag = li.idx->find(c.tag);
        ASSERT_TRUE(tag) << c.tag;
        dbase::TagPos p = tag->seek(c.key);
        EXPECT_EQ(p.code, c.code) << c.tag << " \"" << c.key << "\"";
        // At r4eof there is no record to land on, so the 0 in those cases is only a filler and is
        // not compared.
        if (c.code != r4eof) {
            EXPECT_EQ(p.recNo, c.rec) << c.tag << " \"" << c.key << "\"";
        }
    }
}

TEST(MdxTags, DateKeysAreJulianDoublesAndSeekByDate)
{
    std::vector<FieldDef> defs = {{"Call", 'C', 6}, {"Day", 'D', 8}};
    MemTable t(defs);
    // The second tag spells the field "day" while the table has "Day", so the expression must
    // resolve field names without regard to case. The entry of null pointers ends the list.
    static const TAG4INFO tags[] = {{"Day", "Day", "", 0, 0},
                                    {"DayDesc", "day", nullptr, 0, r4descending},
                                    {nullptr, nullptr, nullptr, 0, 0}};
    CODE4 c4;
    testutil::TempDir dir;
    auto idx = MdxIndex::create(&c4, dir.file("d.mdx"), t.fields, tags);
    ASSERT_TRUE(idx);
    ASSERT_EQ(idx->tag(0)->keyType(), 'D');
    const char* days[] = {"20240301", "19991231", "20240229", "        "};
    // Appended out of date order, with a blank date last, so that walking in record order could
    // not pass for key order.
    for (const char* d : days) {
        std::string r = t.blank();
        t.set(r, "Day", d);
        t.recs.push_back(r);
        idx->recordAppended(t.count(), r.data());
    }
    std::string k = idx->tag(0)->keyOf(t.recs[1].data());
    double v;
    // The key's bytes are a double in the machine's own byte order. They are copied out because a
    // string's data need not be aligned for a double.
    std::memcpy(&v, k.data(), 8);
    EXPECT_EQ(v, 2460371.0);   // 1 March 2024
    // The blank date, record 4, sorts before every real date and so comes last in the descending
    // tag. The others go by day number: 31 December 1999 is 2451544, 29 February 2024 is 2460370,
    // and 1 March is 2460371.
    EXPECT_EQ(walk(idx->tag(0), t), (std::vector<long>{4, 2, 3, 1}));
    EXPECT_EQ(walk(idx->tag(1), t), (std::vector<long>{1, 3, 2, 4}));
    EXPECT_EQ(idx->tag(0)->seek("20240229").recNo, 3);
    // 28 February is day 2460369, which no record has, so the seek stops at the next greater key,
    // 29 February, and says r4after. A day past the largest key gives r4eof.
    EXPECT_EQ(idx->tag(0)->seek("20240228").code, r4after);
    EXPECT_EQ(idx->tag(0)->seekDouble(2460371.0).recNo, 1);
    EXPECT_EQ(idx->tag(0)->seek("20250101").code, r4eof);
}

TEST(MdxTags, RandomAppendsUpdatesDeletesMatchAFreshRebuild)
{
    testutil::ErrorCapture errors;
    LogIndex li;
    std::mt19937 rng(20240817);
    int seq = 0;
    for (int op = 0; op < 10000; ++op) {
        // Out of ten draws, four append, three rewrite keys, two delete and one recalls. Below 20
        // records each step appends, so rng() % n never divides by zero. The fixed seed repeats
        // the same sequence on each run.
        unsigned what = rng() % 10;
        long n = li.table.count();
        if (n < 20 || what < 4) {
            li.append(randomContact(li.table, rng, ++seq));
        } else if (what < 7) {
            long r = 1 + long(rng() % unsigned(n));
            std::string rec = randomContact(li.table, rng, ++seq);
            // Byte 0 is the deletion mark. Keeping the old one means this branch changes keys
            // alone, and a deleted record given new keys must still stay out of the tags.
            rec[0] = li.table.recs[size_t(r)][0];
            li.change(r, rec);   // new keys, same deletion state
        } else if (what < 9) {
            // The record drawn may be deleted already, and a recall below may draw a live one. The
            // old and new images are then equal, and the index must neither drop nor add an entry.
            long r = 1 + long(rng() % unsigned(n));
            std::string rec = li.table.recs[size_t(r)];
            rec[0] = '*';
            li.change(r, rec);
        } else {
            long r = 1 + long(rng() % unsigned(n));
            std::string rec = li.table.recs[size_t(r)];
            rec[0] = ' ';
            li.change(r, rec);   // recall
        }
        if (op == 5000)
            li.reopen();   // half the changes land on blocks read back from disk
    }
    // The index's own check comes before the walks, so a damaged tree stops the test with the
    // reported reason instead of many walk mismatches.
    ASSERT_EQ(li.idx->check(li.table.count(), li.table.reader()), r4success)
        << (errors.empty() ? "" : errors.reports().back().message);
    li.expectAllTagsMatchModel("after random changes");

    // The same tags rebuilt from the records walk the same way.
    std::vector<std::vector<long>> before;
    // These orders come from trees shaped by thousands of single changes. The rebuild makes new
    // trees from the records alone, so equal walks show that upkeep lost and added nothing.
    for (int i = 0; i < li.idx->tagCount(); ++i)
        before.push_back(walk(li.idx->tag(i), li.table));
    ASSERT_EQ(li.idx->rebuild(li.table.count(), li.table.reader()), r4success);
    for (int i = 0; i < li.idx->tagCount(); ++i)
        EXPECT_EQ(walk(li.idx->tag(i), li.table), before[size_t(i)]) << li.idx->tag(i)->name();
    EXPECT_TRUE(errors.empty());
}

TEST(MdxTags, ManyEqualKeysDeleteAndReinsertInTheMiddle)
{
    // Every key equal: only record numbers order the entries, and they span
    // many blocks whose separators are all the same key.
    testutil::ErrorCapture errors;
    LogIndex li;
    std::string r = li.table.blank();
    for (int i = 0; i < 2000; ++i)
        li.append(r);
    std::string del = r;
    del[0] = '*';
    // Takes an entry from the middle, both ends and two more places. With all keys equal, the
    // right entry can be found only by its record number.
    for (long n : {1000L, 1L, 2000L, 57L, 1500L})
        li.change(n, del);
    // The recalled record must return between 999 and 1001, not at the end of the run of equal
    // keys. That leaves 1996 live entries.
    li.change(1000, r);
    TAG4* country = li.idx->find("Country");
    std::vector<long> want = modelOrder(country, li.table);
    EXPECT_EQ(walk(country, li.table), want);
    EXPECT_EQ(li.idx->check(li.table.count(), li.table.reader()), r4success);
    EXPECT_TRUE(errors.empty());
}

TEST(MdxTags, CreateRefusesBadTagLists)
{
    CODE4 c4;
    testutil::TempDir dir;
    MemTable t(logFieldDefs());
    struct Case {
        TAG4INFO tag;
        int code;
    } cases[] = {
        {{"T", "Nothere", "", 0, 0}, e4expr},
        {{"T", "Freq", "", 0, 0}, e4expr},                     // numeric keys
        {{"T", "callSign", "Status='D'", 0, 0}, e4expr},       // other filters
        {{"T", "SUBSTR(callSign,0,2)", "", 0, 0}, e4expr},
        {{"T", "callSign+", "", 0, 0}, e4expr},
        {{"T", "zDate+callSign", "", 0, 0}, e4expr},
        {{"T", "callSign", "", 1, 0}, e4expr},                  // unique
        {{"ElevenChars", "callSign", "", 0, 0}, e4parm},
    };
    // The capture is made anew for each case, so exactly one report per refused list can be
    // asserted.
    for (const Case& c : cases) {
        testutil::ErrorCapture errors;
        TAG4INFO list[] = {c.tag, {nullptr, nullptr, nullptr, 0, 0}};
        EXPECT_FALSE(MdxIndex::create(&c4, dir.file("x.mdx"), t.fields, list)) << c.tag.expression;
        ASSERT_EQ(errors.reports().size(), 1u) << c.tag.expression;
        EXPECT_EQ(errors.reports()[0].code, c.code) << c.tag.expression;
        // A refused create must leave nothing behind. All cases share the name x.mdx, so a
        // leftover file would make the next create fail because the file exists and not because of
        // its tag.
        EXPECT_FALSE(testutil::readFile(dir.file("x.mdx")).size()) << c.tag.expression;
    }
    // An existing file is never overwritten.
    testutil::writeFile(dir.file("y.mdx"), "keep");
    testutil::ErrorCapture errors;
    EXPECT_FALSE(MdxIndex::create(&c4, dir.file("y.mdx"), t.fields, logTags()));
    EXPECT_EQ(testutil::readFile(dir.file("y.mdx")), "keep");
}

TEST(MdxTags, KeyExpressionsOfTheReferenceTables)
{
    std::vector<FieldDef> defs = {{"paPref", 'C', 8}, {"cName", 'C', 32}, {"Type", 'C', 1},
                                  {"Shire_Code", 'C', 3}, {"Shire_Name", 'C', 20}};
    MemTable t(defs);
    std::string r = t.blank();
    t.set(r, "paPref", "vk9x");
    t.set(r, "Type", "a");
    t.set(r, "Shire_Code", "BRI");
    // Holds bytes above 0x7F to test upper-casing beyond ASCII. 0xE9 becomes 0xC9 and 0x9A becomes
    // 0x8A, but 0xD7 and 0xF7 are the multiplication and division signs and must stay; merely
    // subtracting 0x20 would turn 0xF7 into 0xD7.
    t.set(r, "cName", "m\xE9lanie \x9A\xD7\xF7");
    struct Case {
        const char* expr;
        const char* key;
    } cases[] = {
        {"paPref+Type", "vk9x    a"},
        {"paPref + type", "vk9x    a"},
        {"UPPER(paPref)", "VK9X    "},
        {"SUBSTR(Shire_Code,3,1)+Shire_Code", "IBRI"},
        {"substr( shire_code , 2 , 5 )", "RI"},
        {"UPPER(SUBSTR(paPref,1,2))+Type", "VKa"},
        {"UPPER(cName)", "M\xC9LANIE \x8A\xD7\xF7                     "},   // Windows-1252 letters
    };
    // Fields enter a key at full width, so paPref gives "vk9x" and four blanks before Type. SUBSTR
    // counts from 1 and is cut at the field's end: from "BRI", start 2 and length 5 give "RI".
    for (const Case& c : cases) {
        std::string err;
        auto e = dbase::KeyExpr::compile(c.expr, t.fields, err);
        ASSERT_TRUE(e) << c.expr << ": " << err;
        EXPECT_EQ(e->eval(r.data()), c.key) << c.expr;
        // The length comes from the expression and the field widths, not from a record's content,
        // and must equal what eval returns, blanks included.
        EXPECT_EQ(e->length(), int(std::strlen(c.key))) << c.expr;
    }
    dbase::KeyFilter f;
    std::string err;
    // Spacing and case vary, and "!" stands for .NOT., yet all four must give the same filter.
    // includes reads the deletion mark at the start of the image it is given, so one character is
    // enough here.
    for (const char* text : {".NOT. DELETED()", ".not.deleted()", " .NOT.  DELETED( ) ", "!DELETED()"}) {
        ASSERT_TRUE(f.compile(text, err)) << text;
        EXPECT_FALSE(f.includes("*"));
        EXPECT_TRUE(f.includes(" "));
    }
    ASSERT_TRUE(f.compile("", err));
    EXPECT_TRUE(f.includes("*"));
}

TEST(MdxTags, EmptiedBlocksAreFreedAndReused)
{
    testutil::ErrorCapture errors;
    LogIndex li;
    std::mt19937 rng(8);
    for (int i = 0; i < 3000; ++i)
        li.append(randomContact(li.table, rng, i));
    li.reopen();
    // Measured after the reopen, whose close has written out the changed blocks, so this is the
    // full size of the index with its records live.
    int64_t full = int64_t(testutil::readFile(li.path).size());
    for (long r = 1; r <= li.table.count(); ++r) {
        std::string rec = li.table.recs[size_t(r)];
        rec[0] = '*';
        li.change(r, rec);
    }
    for (int i = 0; i < li.idx->tagCount(); ++i)
        EXPECT_EQ(li.idx->tag(i)->first().code, r4eof) << li.idx->tag(i)->name();
    ASSERT_EQ(li.idx->check(li.table.count(), li.table.reader()), r4success);
    li.reopen();
    std::string bytes = testutil::readFile(li.path);
    // Reads the count of free blocks straight from the file's header, three bytes with the lowest
    // first: 0x2C, 0x01, 0x00 would be 300.
    uint32_t freeBlocks = uint8_t(bytes[40]) | uint8_t(bytes[41]) << 8 | uint8_t(bytes[42]) << 16;
    EXPECT_GT(freeBlocks, 100u);

    // Live again: the freed blocks take the entries, the file does not grow.
    for (long r = 1; r <= li.table.count(); ++r) {
        std::string rec = li.table.recs[size_t(r)];
        rec[0] = ' ';
        li.change(r, rec);
    }
    li.expectAllTagsMatchModel("after recall");
    ASSERT_EQ(li.idx->check(li.table.count(), li.table.reader()), r4success);
    li.reopen();
    // The bound leaves room for half as much again, because entries put back one by one need not
    // fill the blocks as they did before.
    EXPECT_LE(int64_t(testutil::readFile(li.path).size()), full * 3 / 2);
    EXPECT_TRUE(errors.empty()) << errors.reports().front().message;
}

TEST(MdxTags, ALongRunOfWritesWithoutFlushOutgrowsTheCacheAndStaysSound)
{
    // More changed blocks than the cache keeps: they go to disk early, and the
    // index read back after close is whole.
    testutil::ErrorCapture errors;
    LogIndex li;
    std::mt19937 rng(31);
    for (int i = 0; i < 25000; ++i)
        li.append(randomContact(li.table, rng, i));
    // Checked twice: here blocks that went to disk early have to be read back among those still in
    // memory, and after the reopen everything comes from the file.
    EXPECT_EQ(li.idx->check(li.table.count(), li.table.reader()), r4success);
    li.reopen();
    EXPECT_EQ(li.idx->check(li.table.count(), li.table.reader()), r4success);
    EXPECT_TRUE(errors.empty()) << errors.reports().front().message;
}

TEST(MdxTags, AFailedRebuildLeavesTheOriginalIndex)
{
    LogIndex li;
    std::mt19937 rng(4);
    for (int i = 0; i < 500; ++i)
        li.append(randomContact(li.table, rng, i));
    // The rebuild's new file cannot be made (the disk is full).
    {
        // File creation fails only inside this block. The later append and reopen run with normal
        // file calls and show that the old index is still usable, not merely readable.
        testutil::FailIo full(dbase::IoOp::Create, ENOSPC);
        testutil::ErrorCapture errors;
        EXPECT_EQ(li.idx->rebuild(li.table.count(), li.table.reader()), e4write);
        ASSERT_EQ(errors.reports().size(), 1u);
        EXPECT_EQ(errors.reports()[0].code, e4write);
    }
    // A new capture, so the error expected from the rebuild does not count against the final check
    // that nothing else was reported.
    testutil::ErrorCapture errors;
    li.expectAllTagsMatchModel("after a failed rebuild");
    li.append(randomContact(li.table, rng, 501));
    li.reopen();
    EXPECT_EQ(li.idx->check(li.table.count(), li.table.reader()), r4success);
    EXPECT_TRUE(errors.empty()) << errors.reports().front().message;
}

// Every file call of the index goes through the table layer's file shim:
// each call on the rebuild's new file can fail (full disk, failing device,
// short write) and leaves the old index and no new file behind, with the
// shim's reason in the message; a failing write of the block file is
// reported the same way. A rebuilt index has mode 0644 under umask 022.
TEST(MdxTags, IndexFileCallsGoThroughTheFileShim)
{
    LogIndex li;
    // Makes the sync one of the calls the rebuild issues, so that it too can be made to fail
    // below.
    li.c4.syncWrites = 1;
    std::mt19937 rng(5);
    for (int i = 0; i < 300; ++i)
        li.append(randomContact(li.table, rng, i));
    ASSERT_EQ(li.idx->flush(), r4success);
    int calls = 0;
    {
        // A plan with failAt 0 fails nothing and only counts the calls on paths containing ".tmp".
        // That count then sets the range of calls to fail.
        testutil::IoFaults count(testutil::FaultPlan{0, EIO, false, false, false, false, ".tmp"});
        ASSERT_EQ(li.idx->rebuild(li.table.count(), li.table.reader()), r4success);
        calls = count.calls();
    }
    EXPECT_GE(calls, 4) << "create, writes, sync and rename of the new file";
    // The umask belongs to the whole process, so the old one is kept and put back after the last
    // rebuild. With 022, a file made with 0666 ends as 0644.
    const mode_t mask = umask(022);
    // The create, the first and a middle write, and the last calls (the
    // header's write, the sync, the rename).
    std::vector<testutil::FaultPlan> plans;
    // Keeps the runs few. If the rebuild makes 10 calls, the plans that fail call 1, 2, 5, 9 or 10
    // stay.
    for (const testutil::FaultPlan& plan : testutil::SweepPlans(calls))
        if (plan.failAt <= 2 || plan.failAt == calls / 2 || plan.failAt >= calls - 1)
            plans.push_back(plan);
    for (testutil::FaultPlan plan : plans) {
        plan.pathPart = ".tmp";
        SCOPED_TRACE(testutil::Describe(plan));
        testutil::ErrorCapture errors;
        {
            testutil::IoFaults faults(plan);
            const int rc = li.idx->rebuild(li.table.count(), li.table.reader());
            // A plan whose fault never came up must leave a rebuild that succeeded. The new index
            // then takes the old one's place, and the next plan works on that.
            if (!faults.fired()) {   // a full disk fails no sync
                EXPECT_EQ(rc, r4success);
                continue;
            }
            EXPECT_EQ(rc, e4write);
        }
        ASSERT_EQ(errors.reports().size(), 1u);
        const std::string why = std::strerror(plan.error);
        EXPECT_NE(errors.reports()[0].message.find(why), std::string::npos) << errors.reports()[0].message;
        // Looks through the whole directory, so a leftover new file is found whatever the rest of
        // its name is.
        for (const auto& entry : std::filesystem::directory_iterator(li.dir.path()))
            EXPECT_EQ(entry.path().string().find(".tmp"), std::string::npos) << entry.path();
        li.expectAllTagsMatchModel("after a failed rebuild");
    }
    ASSERT_EQ(li.idx->rebuild(li.table.count(), li.table.reader()), r4success);
    umask(mask);
    struct stat st {};
    ASSERT_EQ(stat(li.path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0644u);

    // Gives the flush something to write; the index was just rebuilt, so without a change the
    // failing write might never be reached.
    li.append(randomContact(li.table, rng, 300));
    testutil::ErrorCapture errors;
    {
        testutil::FailIo failing(dbase::IoOp::Write, EIO);
        EXPECT_EQ(li.idx->flush(), e4write);
    }
    ASSERT_EQ(errors.reports().size(), 1u);
    EXPECT_NE(errors.reports()[0].message.find("cannot write the index: write: Input/output error"),
              std::string::npos)
        << errors.reports()[0].message;
    // The blocks that could not be written must still count as changed after the failure. This
    // flush has to write them, or the check after the reopen would miss record 301.
    ASSERT_EQ(li.idx->flush(), r4success);
    li.reopen();
    EXPECT_EQ(li.idx->check(li.table.count(), li.table.reader()), r4success);
}
