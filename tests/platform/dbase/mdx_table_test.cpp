// The log's twelve tags through the table layer: appends, deletes and edits
// made with d4 calls, walks in both directions, partial-key seeks.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include "mdx_testlog.h"
#include "support/iofaults.h"
#include "support/testutil.h"

using namespace mdxtest;

namespace {

struct LogTable {
    CODE4 c4;
    testutil::TempDir dir;
    MemTable mt{logFieldDefs()};
    DATA4* d = nullptr;

    LogTable()
    {
        std::vector<FIELD4INFO> fi;
        for (const auto& f : logFieldDefs())
            fi.push_back({f.name, f.type, (unsigned short)f.len, 0, 0});
        fi.push_back({nullptr, 0, 0, 0, 0});
        d = d4create(&c4, dir.file("Dazizi").c_str(), fi.data(), logTags());
    }
    ~LogTable()
    {
        if (d)
            d4close(d);
    }
    // Closes the table (writing what it holds) and opens it again.
    void reopen()
    {
        ASSERT_EQ(d4close(d), r4success);
        d = d4open(&c4, dir.file("Dazizi").c_str());
        ASSERT_TRUE(d);
    }
    void append(const std::string& rec)
    {
        mt.recs.push_back(rec);
        d4appendStart(d);
        std::memcpy(d4record(d), rec.data(), rec.size());
        ASSERT_EQ(d4append(d), r4success);
    }
    void remove(long r)
    {
        d4tagSelect(d, nullptr);
        ASSERT_EQ(d4go(d, r), r4success);
        d4delete(d);
        ASSERT_EQ(d4flush(d), r4success);
        mt.recs[size_t(r)][0] = '*';
    }
    void setCall(long r, const std::string& call)
    {
        d4tagSelect(d, nullptr);
        ASSERT_EQ(d4go(d, r), r4success);
        f4assign(d4field(d, "callSign"), call.c_str());
        ASSERT_EQ(d4flush(d), r4success);
        mt.set(mt.recs[size_t(r)], "callSign", call);
    }
    std::vector<long> walkTag(TAG4* t, bool backwards)
    {
        std::vector<long> out;
        d4tagSelect(d, t);
        int rc = backwards ? d4bottom(d) : d4top(d);
        while (rc == r4success && !d4eof(d) && !d4bof(d) && out.size() <= size_t(mt.count())) {
            out.push_back(d4recNo(d));
            rc = d4skip(d, backwards ? -1 : 1);
        }
        return out;
    }
    void expectTagsMatch(const char* when)
    {
        int tags = 0;
        for (TAG4* t = d4tagNext(d, nullptr); t; t = d4tagNext(d, t), ++tags) {
            std::vector<long> want = modelOrder(t, mt);
            EXPECT_EQ(walkTag(t, false), want) << t4alias(t) << " " << when;
            std::reverse(want.begin(), want.end());
            EXPECT_EQ(walkTag(t, true), want) << t4alias(t) << " backwards " << when;
        }
        EXPECT_EQ(tags, 12);
    }
};

}  // namespace

TEST(MdxTable, TwelveTagsFollowAppendsDeletesAndEditsMadeThroughTheTable)
{
    testutil::ErrorCapture errors;
    LogTable lt;
    ASSERT_TRUE(lt.d);
    std::mt19937 rng(1101);
    for (int i = 0; i < 700; ++i)
        lt.append(randomContact(lt.mt, rng, i));
    for (long r = 3; r <= 700; r += 9)
        lt.remove(r);
    for (long r = 5; r <= 700; r += 31)
        lt.setCall(r, "VK0NEW" + std::to_string(r % 7));
    lt.expectTagsMatch("while open");
    EXPECT_EQ(d4check(lt.d), r4success);

    lt.reopen();
    lt.expectTagsMatch("after reopening");
    EXPECT_TRUE(errors.empty()) << errors.reports().front().message;
}

// The records of the table as the file holds them (python3-dbfread reads
// the same bytes), 1-based.
std::vector<std::string> recordsOnDisk(const std::string& path, const MemTable& mt)
{
    const std::string bytes = testutil::readFile(path);
    const size_t header = size_t(uint8_t(bytes[8])) | size_t(uint8_t(bytes[9])) << 8;
    std::vector<std::string> out{std::string()};
    for (long r = 1; r <= mt.count(); ++r)
        out.push_back(bytes.substr(header + size_t(r - 1) * size_t(mt.width), size_t(mt.width)));
    return out;
}

// A rescoring pass under held writes: records rewritten on a walk in tag
// order (a scored field, and now and then a key field) stay out of the file
// until the hold ends and then land in one write for the run; the walks and
// the index see them meanwhile. A failed write is told and its records stay
// held until a later write (here the one d4go makes to read the file) lands.
TEST(MdxTable, HeldWritesLandInRunsWhenTheHoldEnds)
{
    testutil::ErrorCapture errors;
    LogTable lt;
    ASSERT_TRUE(lt.d);
    std::mt19937 rng(4242);
    for (int i = 1; i <= 3000; ++i)
        lt.append(randomContact(lt.mt, rng, i));
    ASSERT_EQ(d4flush(lt.d), r4success);
    const std::string dbf = lt.dir.file("Dazizi.DBF");
    const std::vector<std::string> unscored = recordsOnDisk(dbf, lt.mt);
    ASSERT_EQ(unscored, lt.mt.recs);

    ASSERT_EQ(d4readAhead(lt.d), r4success);
    ASSERT_EQ(d4holdWrites(lt.d, 1), r4success);
    d4tagSelect(lt.d, d4tag(lt.d, "BandC"));
    for (int rc = d4top(lt.d); rc == r4success && !d4eof(lt.d); rc = d4skip(lt.d, 1)) {
        const long r = d4recNo(lt.d);
        if (r % 3 != 0)
            continue;
        std::string& rec = lt.mt.recs[size_t(r)];
        f4assignLong(d4field(lt.d, "Points"), 100000 + r);
        lt.mt.set(rec, "Points", std::to_string(100000 + r));
        if (r % 300 == 0) {
            const std::string call = "VK0H" + std::to_string(r);
            f4assign(d4field(lt.d, "callSign"), call.c_str());
            lt.mt.set(rec, "callSign", call);
        }
    }
    EXPECT_EQ(recordsOnDisk(dbf, lt.mt), unscored);
    lt.expectTagsMatch("while the writes are held");
    {
        testutil::IoFaults count;
        ASSERT_EQ(d4holdWrites(lt.d, 0), r4success);
        EXPECT_EQ(count.calls(), 1);
    }
    EXPECT_EQ(recordsOnDisk(dbf, lt.mt), lt.mt.recs);

    // Two records far apart: two runs, the first write failing once.
    ASSERT_EQ(d4holdWrites(lt.d, 1), r4success);
    d4tagSelect(lt.d, nullptr);
    for (int rc = d4top(lt.d); rc == r4success && !d4eof(lt.d); rc = d4skip(lt.d, 1)) {
        const long r = d4recNo(lt.d);
        if (r == 10 || r == 2990) {
            f4assign(d4field(lt.d, "Status"), "D");
            lt.mt.set(lt.mt.recs[size_t(r)], "Status", "D");
        }
    }
    const std::vector<std::string> firstPass = recordsOnDisk(dbf, lt.mt);
    EXPECT_NE(firstPass, lt.mt.recs);
    {
        testutil::IoFaults fail(testutil::FaultPlan{1, EIO, false, false, false, false, ""});
        EXPECT_EQ(d4holdWrites(lt.d, 0), e4write);
        ASSERT_EQ(errors.reports().size(), 1u);
        EXPECT_NE(errors.reports()[0].message.find("Cannot write record 10:"), std::string::npos)
            << errors.reports()[0].message;
        errors.clear();
    }
    EXPECT_EQ(recordsOnDisk(dbf, lt.mt), firstPass);
    ASSERT_EQ(d4go(lt.d, 2990), r4success);
    EXPECT_EQ(std::string(f4ptr(d4field(lt.d, "Status")), 1), "D");
    EXPECT_EQ(recordsOnDisk(dbf, lt.mt), lt.mt.recs);
    EXPECT_EQ(d4check(lt.d), r4success);

    lt.reopen();
    lt.expectTagsMatch("after reopening");
    EXPECT_TRUE(errors.empty()) << errors.reports().front().message;
}

// A read-ahead of some records (cut to the table's) caches those: the writes
// to them are held until the hold ends or a read passes the cache by, and
// the file and the index agree after.
TEST(MdxTable, ARangeReadAheadHoldsTheWritesOfItsRecordsOnly)
{
    testutil::ErrorCapture errors;
    LogTable lt;
    ASSERT_TRUE(lt.d);
    std::mt19937 rng(6161);
    for (int i = 1; i <= 1000; ++i)
        lt.append(randomContact(lt.mt, rng, i));
    ASSERT_EQ(d4flush(lt.d), r4success);
    const std::string dbf = lt.dir.file("Dazizi.DBF");
    const auto rewrite = [&](long r) {
        ASSERT_EQ(d4skip(lt.d, r - d4recNo(lt.d)), r4success);
        f4assignLong(d4field(lt.d, "Points"), 5000 + r);
        lt.mt.set(lt.mt.recs[size_t(r)], "Points", std::to_string(5000 + r));
        if (r % 100 == 0) {   // a key field too
            const std::string call = "VK0R" + std::to_string(r);
            f4assign(d4field(lt.d, "callSign"), call.c_str());
            lt.mt.set(lt.mt.recs[size_t(r)], "callSign", call);
        }
        ASSERT_EQ(d4skip(lt.d, 0), r4success);   // the record written
    };

    d4tagSelect(lt.d, nullptr);
    ASSERT_EQ(d4top(lt.d), r4success);
    ASSERT_EQ(d4skip(lt.d, 199), r4success);
    EXPECT_EQ(d4readAheadRange(lt.d, 600, 500), r4success);   // no records
    ASSERT_EQ(d4readAheadRange(lt.d, 200, 400), r4success);
    ASSERT_EQ(d4holdWrites(lt.d, 1), r4success);
    const std::vector<std::string> before = lt.mt.recs;
    for (long r : {200L, 250L, 399L, 400L})
        rewrite(r);
    EXPECT_EQ(recordsOnDisk(dbf, lt.mt), before) << "held";
    ASSERT_EQ(d4skip(lt.d, 1), r4success);   // the read of record 401 writes them out first
    EXPECT_EQ(recordsOnDisk(dbf, lt.mt), lt.mt.recs);
    ASSERT_EQ(d4holdWrites(lt.d, 0), r4success);

    // A range past the table's ends reads every record.
    ASSERT_EQ(d4readAheadRange(lt.d, -5, 5000), r4success);
    ASSERT_EQ(d4holdWrites(lt.d, 1), r4success);
    const std::vector<std::string> unheld = lt.mt.recs;
    rewrite(1000);
    rewrite(3);
    EXPECT_EQ(recordsOnDisk(dbf, lt.mt), unheld) << "held";
    ASSERT_EQ(d4holdWrites(lt.d, 0), r4success);
    EXPECT_EQ(recordsOnDisk(dbf, lt.mt), lt.mt.recs);

    lt.expectTagsMatch("after the writes");
    lt.reopen();
    lt.expectTagsMatch("after reopening");
    EXPECT_TRUE(errors.empty()) << errors.reports().front().message;
}

// A pass that goes to record after record with d4go (which reads the file,
// so writes out what is held first) and writes each: every go finds the
// records written before it on disk, records held again after a write-out
// are written by the next one, and the hold's end and a reopen agree.
TEST(MdxTable, HeldWritesLandAtEachGoOfAPassInRandomOrder)
{
    testutil::ErrorCapture errors;
    LogTable lt;
    ASSERT_TRUE(lt.d);
    std::mt19937 rng(5150);
    for (int i = 1; i <= 800; ++i)
        lt.append(randomContact(lt.mt, rng, i));
    ASSERT_EQ(d4flush(lt.d), r4success);
    const std::string dbf = lt.dir.file("Dazizi.DBF");
    std::vector<long> order;
    for (long r = 1; r <= 800; ++r)
        order.push_back(r);
    std::shuffle(order.begin(), order.end(), rng);

    ASSERT_EQ(d4readAhead(lt.d), r4success);
    ASSERT_EQ(d4holdWrites(lt.d, 1), r4success);
    std::vector<std::string> expected = lt.mt.recs;
    for (size_t i = 0; i < order.size(); ++i) {
        const long r = order[i];
        ASSERT_EQ(d4go(lt.d, r), r4success);
        // Everything written before this go is in the file now.
        EXPECT_EQ(recordsOnDisk(dbf, lt.mt), expected) << "at go " << i;
        f4assignLong(d4field(lt.d, "Points"), 7000 + r);
        lt.mt.set(lt.mt.recs[size_t(r)], "Points", std::to_string(7000 + r));
        // The record before it, written after it with a skip: held below
        // the first record held.
        if (r > 1 && i % 5 == 0) {
            ASSERT_EQ(d4skip(lt.d, -1), r4success);
            f4assign(d4field(lt.d, "Status"), "D");
            lt.mt.set(lt.mt.recs[size_t(r - 1)], "Status", "D");
        }
        ASSERT_EQ(d4skip(lt.d, 0), r4success);   // the record is written (held)
        expected = lt.mt.recs;
        if (i % 100 == 99) {
            EXPECT_TRUE(errors.empty());
        }
    }
    ASSERT_EQ(d4holdWrites(lt.d, 0), r4success);
    EXPECT_EQ(recordsOnDisk(dbf, lt.mt), lt.mt.recs);
    lt.expectTagsMatch("after the pass");
    lt.reopen();
    lt.expectTagsMatch("after reopening");
    EXPECT_EQ(d4check(lt.d), r4success);
    EXPECT_TRUE(errors.empty()) << errors.reports().front().message;
}

// A pass under held writes that rewrites the keys of most records in tags it
// does not walk (Country, nPref): those tags are built once from the records
// at the hold's end, in the blocks their old trees gave back, so a pass run
// again leaves the index file its size. A tag sought in the middle of the
// pass already holds the changes made so far and follows the later ones. A
// kill after the hold's end, before the index reached the disk, leaves the
// log marked: the next open builds the index from the records.
TEST(MdxTable, KeyChangesOfAHeldPassBuildTheirTagsOnceInTheFreedBlocks)
{
    testutil::ErrorCapture errors;
    LogTable lt;
    ASSERT_TRUE(lt.d);
    std::mt19937 rng(6060);
    for (int i = 1; i <= 3000; ++i)
        lt.append(randomContact(lt.mt, rng, i));
    ASSERT_EQ(d4flush(lt.d), r4success);
    const std::string mdx = lt.dir.file("Dazizi.MDX");

    // One pass: every record's Country and nPref rewritten on a walk in
    // BandC order; `seekAt` > 0 seeks the Country tag at that many records.
    auto pass = [&lt](int round, int seekAt) {
        ASSERT_EQ(d4readAhead(lt.d), r4success);
        ASSERT_EQ(d4holdWrites(lt.d, 1), r4success);
        TAG4* bandC = d4tag(lt.d, "BandC");
        d4tagSelect(lt.d, bandC);
        int seen = 0;
        for (int rc = d4top(lt.d); rc == r4success && !d4eof(lt.d); rc = d4skip(lt.d, 1)) {
            const long r = d4recNo(lt.d);
            std::string& rec = lt.mt.recs[size_t(r)];
            const std::string country = "Land " + std::to_string((r * 7 + round) % 23);
            const std::string pref = "P" + std::to_string((r * 13 + round) % 401);
            f4assign(d4field(lt.d, "Country"), country.c_str());
            f4assign(d4field(lt.d, "nPref"), pref.c_str());
            lt.mt.set(rec, "Country", country);
            lt.mt.set(rec, "nPref", pref);
            if (++seen == seekAt) {
                ASSERT_EQ(d4skip(lt.d, 0), r4success);   // the record is written (held)
                d4tagSelect(lt.d, d4tag(lt.d, "Country"));
                EXPECT_EQ(walk(d4tag(lt.d, "Country"), lt.mt), modelOrder(d4tag(lt.d, "Country"), lt.mt))
                    << "Country sought in the middle of pass " << round;
                d4tagSelect(lt.d, bandC);
                ASSERT_EQ(d4go(lt.d, r), r4success);
            }
        }
        ASSERT_EQ(d4holdWrites(lt.d, 0), r4success);
        lt.expectTagsMatch(("after pass " + std::to_string(round)).c_str());
        EXPECT_EQ(d4check(lt.d), r4success) << "pass " << round;
    };
    pass(1, 1200);
    ASSERT_EQ(d4flush(lt.d), r4success);
    pass(2, 0);
    ASSERT_EQ(d4flush(lt.d), r4success);
    const size_t size = testutil::readFile(mdx).size();
    pass(3, 0);
    ASSERT_EQ(d4flush(lt.d), r4success);
    EXPECT_EQ(testutil::readFile(mdx).size(), size) << "a pass run again grew the index file";

    lt.reopen();
    EXPECT_EQ(d4indexPending(lt.d), 0);
    lt.expectTagsMatch("after reopening");
    EXPECT_EQ(d4check(lt.d), r4success);
    ASSERT_EQ(d4close(lt.d), r4success);
    lt.d = nullptr;

    // Killed after the hold's end: the records are on disk, the index not.
    for (long r = 1; r <= lt.mt.count(); ++r)
        lt.mt.set(lt.mt.recs[size_t(r)], "Country", "Killed " + std::to_string(r % 11));
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        DATA4* d = d4open(&lt.c4, lt.dir.file("Dazizi").c_str());
        if (!d || d4readAhead(d) != r4success || d4holdWrites(d, 1) != r4success)
            _exit(3);
        d4tagSelect(d, d4tag(d, "Time"));
        for (int rc = d4top(d); rc == r4success && !d4eof(d); rc = d4skip(d, 1))
            f4assign(d4field(d, "Country"), ("Killed " + std::to_string(d4recNo(d) % 11)).c_str());
        _exit(d4holdWrites(d, 0) == r4success ? 0 : 4);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_EQ(testutil::readFile(lt.dir.file("Dazizi.DBF"))[14], 1) << "the log is not marked";
    lt.d = d4open(&lt.c4, lt.dir.file("Dazizi").c_str());
    ASSERT_TRUE(lt.d);
    lt.expectTagsMatch("after the kill");
    EXPECT_EQ(d4check(lt.d), r4success);
    EXPECT_TRUE(errors.empty()) << errors.reports().front().message;
}

// A close while writes are held writes them first, before the index.
TEST(MdxTable, CloseWritesHeldRecordsBeforeTheIndex)
{
    testutil::ErrorCapture errors;
    LogTable lt;
    ASSERT_TRUE(lt.d);
    std::mt19937 rng(77);
    for (int i = 1; i <= 500; ++i)
        lt.append(randomContact(lt.mt, rng, i));
    ASSERT_EQ(d4readAhead(lt.d), r4success);
    ASSERT_EQ(d4holdWrites(lt.d, 1), r4success);
    d4tagSelect(lt.d, d4tag(lt.d, "Time"));
    for (int rc = d4top(lt.d); rc == r4success && !d4eof(lt.d); rc = d4skip(lt.d, 1)) {
        const std::string base = "VK9C" + std::to_string(d4recNo(lt.d) % 50);
        f4assign(d4field(lt.d, "baseSign"), base.c_str());
        lt.mt.set(lt.mt.recs[size_t(d4recNo(lt.d))], "baseSign", base);
    }
    ASSERT_EQ(d4close(lt.d), r4success);
    EXPECT_EQ(recordsOnDisk(lt.dir.file("Dazizi.DBF"), lt.mt), lt.mt.recs);
    lt.d = d4open(&lt.c4, lt.dir.file("Dazizi").c_str());
    ASSERT_TRUE(lt.d);
    EXPECT_EQ(d4indexPending(lt.d), 0);
    lt.expectTagsMatch("after reopening");
    EXPECT_EQ(d4check(lt.d), r4success);
    EXPECT_TRUE(errors.empty()) << errors.reports().front().message;
}

// A bulk load leaves the index alone and builds it once at its end: the index
// is the one a reindex of the same records writes, byte for byte, and walks
// and checks like one kept record by record. A walk, a seek or a close in the
// middle ends the load first, so nothing ever reads a lagging index; while
// the load lasts, the table says its index lags (a crash rebuilds it).
TEST(MdxTable, BulkLoadBuildsTheIndexOnceAsAReindexDoes)
{
    testutil::ErrorCapture errors;
    LogTable kept, bulk;
    ASSERT_TRUE(kept.d && bulk.d);
    std::mt19937 rng(1103);
    std::vector<std::string> recs;
    for (int i = 0; i < 1500; ++i)
        recs.push_back(randomContact(kept.mt, rng, i));
    for (const std::string& r : recs)
        kept.append(r);
    kept.expectTagsMatch("record by record");

    ASSERT_EQ(d4appendBulk(bulk.d, 1), r4success);
    for (size_t i = 0; i < 700; ++i)
        bulk.append(recs[i]);
    EXPECT_EQ(d4indexPending(bulk.d), 1);
    bulk.expectTagsMatch("a walk in the middle of the load");
    ASSERT_EQ(d4appendBulk(bulk.d, 1), r4success);
    for (size_t i = 700; i < 1000; ++i)
        bulk.append(recs[i]);
    d4tagSelect(bulk.d, d4tag(bulk.d, "cSignT"));
    EXPECT_NE(d4seek(bulk.d, " "), r4eof) << "a seek in the middle of the load";
    ASSERT_EQ(d4appendBulk(bulk.d, 1), r4success);
    for (size_t i = 1000; i < recs.size(); ++i)
        bulk.append(recs[i]);
    ASSERT_EQ(d4appendBulk(bulk.d, 0), r4success);
    EXPECT_EQ(d4indexPending(bulk.d), 0);
    bulk.expectTagsMatch("after the load");
    EXPECT_EQ(d4check(bulk.d), r4success);

    ASSERT_EQ(d4reindex(kept.d), r4success);
    ASSERT_EQ(d4close(kept.d), r4success);
    kept.d = nullptr;
    ASSERT_EQ(d4appendBulk(bulk.d, 1), r4success);   // ended by the close
    ASSERT_EQ(d4close(bulk.d), r4success);
    bulk.d = nullptr;
    EXPECT_EQ(testutil::readFile(bulk.dir.file("Dazizi.MDX")), testutil::readFile(kept.dir.file("Dazizi.MDX")));
    EXPECT_EQ(testutil::readFile(bulk.dir.file("Dazizi.DBF")), testutil::readFile(kept.dir.file("Dazizi.DBF")));

    bulk.d = d4open(&bulk.c4, bulk.dir.file("Dazizi").c_str());
    ASSERT_TRUE(bulk.d);
    EXPECT_EQ(d4indexPending(bulk.d), 0);
    bulk.expectTagsMatch("after reopening");
    EXPECT_TRUE(errors.empty()) << errors.reports().front().message;
}

TEST(MdxTable, PartialKeySeeksLandOnTheFirstMatchInTagOrder)
{
    testutil::ErrorCapture errors;
    LogTable lt;
    ASSERT_TRUE(lt.d);
    std::mt19937 rng(42);
    for (int i = 0; i < 400; ++i)
        lt.append(randomContact(lt.mt, rng, i));
    for (long r = 2; r <= 400; r += 5)
        lt.remove(r);

    // For every tag and a few prefixes of live keys, the model's first match.
    for (TAG4* t = d4tagNext(lt.d, nullptr); t; t = d4tagNext(lt.d, t)) {
        std::vector<long> order = modelOrder(t, lt.mt);
        for (size_t probe : {size_t(0), order.size() / 3, order.size() - 1}) {
            std::string key = t->keyOf(lt.mt.recs[size_t(order[probe])].data());
            for (size_t len : {size_t(6), size_t(10), key.size()}) {
                std::string prefix = key.substr(0, len);
                long want = 0;
                for (long r : order)
                    if (t->keyOf(lt.mt.recs[size_t(r)].data()).compare(0, len, prefix) == 0) {
                        want = r;
                        break;
                    }
                d4tagSelect(lt.d, t);
                EXPECT_EQ(d4seek(lt.d, prefix.c_str()), r4success) << t4alias(t) << " " << prefix;
                EXPECT_EQ(d4recNo(lt.d), want) << t4alias(t) << " \"" << prefix << "\"";
            }
        }
    }
    // The newest contact of a band through the descending tag, and one saved
    // just now is found by the next seek.
    d4tagSelect(lt.d, d4tag(lt.d, "RBandT"));
    std::string r = randomContact(lt.mt, rng, 1000);
    lt.mt.set(r, "Band", " 40 m ");
    lt.mt.set(r, "zDate", "20240819");
    lt.append(r);
    EXPECT_EQ(d4seek(lt.d, " 40 m "), r4success);
    EXPECT_EQ(d4recNo(lt.d), lt.mt.count());
    EXPECT_EQ(d4seek(lt.d, " 30 m "), r4after);   // lands on the newest 20 m contact
    EXPECT_EQ(std::string(f4str(d4field(lt.d, "Band"))), " 20 m ");
    EXPECT_EQ(d4seek(lt.d, "  0 m "), r4eof);   // below the lowest band, "  2 m "
    EXPECT_TRUE(errors.empty()) << errors.reports().front().message;
}

TEST(MdxTable, TenThousandRandomChangesThroughTheTableEqualAFreshRebuild)
{
    testutil::ErrorCapture errors;
    LogTable lt;
    ASSERT_TRUE(lt.d);
    std::mt19937 rng(10000);
    int seq = 0;
    for (int op = 0; op < 10000; ++op) {
        unsigned what = rng() % 10;
        long n = lt.mt.count();
        long r = n ? 1 + long(rng() % unsigned(n)) : 0;
        if (n < 20 || what < 4) {
            lt.append(randomContact(lt.mt, rng, ++seq));
        } else if (what < 7) {
            // New keys written over a record through its fields' bytes.
            std::string rec = randomContact(lt.mt, rng, ++seq);
            rec[0] = lt.mt.recs[size_t(r)][0];
            d4tagSelect(lt.d, nullptr);
            ASSERT_EQ(d4go(lt.d, r), r4success);
            std::memcpy(d4record(lt.d), rec.data(), rec.size());
            d4changed(lt.d, 1);
            lt.mt.recs[size_t(r)] = rec;
        } else if (what < 9) {
            lt.remove(r);
        } else {
            d4tagSelect(lt.d, nullptr);
            ASSERT_EQ(d4go(lt.d, r), r4success);
            d4recall(lt.d);
            lt.mt.recs[size_t(r)][0] = ' ';
        }
        if (op % 2500 == 2499) {   // the log is closed and opened again now and then
            lt.reopen();
        }
    }
    ASSERT_EQ(d4flush(lt.d), r4success);
    EXPECT_EQ(d4check(lt.d), r4success);
    std::vector<std::vector<long>> before;
    for (TAG4* t = d4tagNext(lt.d, nullptr); t; t = d4tagNext(lt.d, t)) {
        before.push_back(lt.walkTag(t, false));
        EXPECT_EQ(before.back(), modelOrder(t, lt.mt)) << t4alias(t);
    }
    ASSERT_EQ(d4reindex(lt.d), r4success);
    size_t i = 0;
    for (TAG4* t = d4tagNext(lt.d, nullptr); t; t = d4tagNext(lt.d, t), ++i)
        EXPECT_EQ(lt.walkTag(t, false), before[i]) << t4alias(t) << " after rebuild";
    EXPECT_TRUE(errors.empty()) << errors.reports().front().message;
}

// Fault guarded against: a table opened read-only, with a header longer than
// its descriptors need and bytes past its count that were no whole record,
// took those bytes for a record and wrote a key for it into every tag of the
// index file. Now only whole records are counted in, and a table that cannot
// be written leaves its index file alone: the missing key of a whole record
// past the count is added in memory only.
TEST(MdxTable, ReadOnlyOpenNeverWritesTheIndexAndCountsOnlyWholeRecords)
{
    std::string dbf, mdx;
    MemTable model{logFieldDefs()};
    testutil::TempDir src;
    {
        LogTable lt;
        std::mt19937 rng(808);
        for (int i = 0; i < 40; ++i)
            lt.append(randomContact(lt.mt, rng, i));
        model = lt.mt;
        ASSERT_EQ(d4close(lt.d), r4success);
        lt.d = nullptr;
        dbf = testutil::readFile(lt.dir.file("Dazizi.DBF"));
        mdx = testutil::readFile(lt.dir.file("Dazizi.MDX"));
        // A header padded as some writers pad it.
        const int headerLen = uint8_t(dbf[8]) | uint8_t(dbf[9]) << 8;
        dbf.insert(size_t(headerLen), std::string(263, '\0'));
        dbf[8] = char((headerLen + 263) & 0xff);
        dbf[9] = char((headerLen + 263) >> 8);
    }
    std::mt19937 rng(909);
    const std::string whole = randomContact(model, rng, 41);
    std::string garbage = whole;
    garbage.replace(50, 20, std::string(20, '\0'));   // no writer puts NULs in a text field
    struct Case {
        const char* what;
        std::string past;   // bytes after the 40 records (the end mark taken off)
        long count;
    } cases[] = {
        {"bytes past the count that are no record", garbage + "\x1a", 40},
        {"a whole record past the count", whole + "\x1a", 41},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testutil::TempDir dir;
        const std::string bytes = dbf.substr(0, dbf.size() - 1) + c.past;
        testutil::writeFile(dir.file("Dazizi.DBF"), bytes);
        testutil::writeFile(dir.file("Dazizi.MDX"), mdx);
        MemTable want = model;
        if (c.count == 41)
            want.recs.push_back(whole);
        CODE4 c4;
        testutil::ErrorCapture errors;
        {
            testutil::FailIo readOnly(dbase::IoOp::OpenWrite, EROFS);
            DATA4* d = d4open(&c4, dir.file("Dazizi").c_str());
            ASSERT_TRUE(d);
            EXPECT_EQ(d4recCount(d), c.count);
            for (TAG4* t = d4tagNext(d, nullptr); t; t = d4tagNext(d, t)) {
                std::vector<long> got;
                d4tagSelect(d, t);
                for (int rc = d4top(d); rc == r4success && !d4eof(d); rc = d4skip(d, 1))
                    got.push_back(d4recNo(d));
                EXPECT_EQ(got, modelOrder(t, want)) << t4alias(t);
            }
            EXPECT_EQ(d4close(d), r4success);
        }
        EXPECT_TRUE(errors.empty()) << errors.reports().front().message;
        EXPECT_EQ(testutil::readFile(dir.file("Dazizi.DBF")), bytes);
        EXPECT_EQ(testutil::readFile(dir.file("Dazizi.MDX")), mdx);
        // A writable open afterwards agrees with the records.
        DATA4* d = d4open(&c4, dir.file("Dazizi").c_str());
        ASSERT_TRUE(d);
        EXPECT_EQ(d4recCount(d), c.count);
        EXPECT_EQ(d4check(d), r4success);
        d4close(d);
    }
}

// Fault guarded against: when the open's rebuild of an index left behind by a
// process that died (header byte 14 set) failed, the stale index was kept,
// and the next successful write cleared byte 14 over it: tag walks missed the
// records it lacked for good. The flag now stays until the index holds every
// record, and the next open rebuilds it.
TEST(MdxTable, IndexThatCouldNotBeRebuiltIsRebuiltByALaterOpen)
{
    testutil::ErrorCapture errors;
    LogTable lt;
    std::mt19937 rng(77);
    for (int i = 0; i < 30; ++i)
        lt.append(randomContact(lt.mt, rng, i));
    ASSERT_EQ(d4close(lt.d), r4success);
    lt.d = nullptr;
    // A process appends five records and dies before its index is written.
    std::vector<std::string> more;
    for (int i = 0; i < 5; ++i)
        more.push_back(randomContact(lt.mt, rng, 30 + i));
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        DATA4* d = d4open(&lt.c4, lt.dir.file("Dazizi").c_str());
        for (const std::string& r : more) {
            d4appendStart(d);
            std::memcpy(d4record(d), r.data(), r.size());
            if (d4append(d) != r4success)
                _exit(3);
        }
        _exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    for (const std::string& r : more)
        lt.mt.recs.push_back(r);
    ASSERT_EQ(testutil::readFile(lt.dir.file("Dazizi.DBF"))[14], 1);

    // The next open cannot rebuild it (the disk is full) ...
    {
        testutil::FailIo full(dbase::IoOp::Create, ENOSPC);
        lt.d = d4open(&lt.c4, lt.dir.file("Dazizi").c_str());
        ASSERT_TRUE(lt.d);
    }
    EXPECT_FALSE(errors.empty());
    EXPECT_EQ(d4indexPending(lt.d), 1);
    // ... and then writes succeed again.
    lt.append(randomContact(lt.mt, rng, 99));
    EXPECT_EQ(d4close(lt.d), r4success);
    lt.d = nullptr;
    EXPECT_EQ(testutil::readFile(lt.dir.file("Dazizi.DBF"))[14], 1);

    errors.clear();
    lt.d = d4open(&lt.c4, lt.dir.file("Dazizi").c_str());
    ASSERT_TRUE(lt.d);
    EXPECT_EQ(d4check(lt.d), r4success);
    lt.expectTagsMatch("after the next open");
    EXPECT_EQ(d4close(lt.d), r4success);
    lt.d = nullptr;
    EXPECT_EQ(testutil::readFile(lt.dir.file("Dazizi.DBF"))[14], 0);
    EXPECT_TRUE(errors.empty()) << errors.reports().front().message;
}

// A read-ahead over a cache that already holds every record keeps it: the
// records written and appended through the table since are in it, so a walk
// after the second read-ahead reads what the file holds.
TEST(MdxTable, AReadAheadKeptFromBeforeHoldsWhatWasWrittenSince)
{
    testutil::ErrorCapture errors;
    LogTable lt;
    ASSERT_TRUE(lt.d);
    std::mt19937 rng(6061);
    for (int i = 1; i <= 400; ++i)
        lt.append(randomContact(lt.mt, rng, i));
    ASSERT_EQ(d4flush(lt.d), r4success);
    const std::string dbf = lt.dir.file("Dazizi.DBF");
    const auto walkReads = [&lt] {
        std::vector<std::string> out{std::string()};
        d4tagSelect(lt.d, nullptr);
        for (int rc = d4top(lt.d); rc == r4success && !d4eof(lt.d); rc = d4skip(lt.d, 1))
            out.push_back(std::string(d4record(lt.d), size_t(lt.mt.width)));
        return out;
    };
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        ASSERT_EQ(d4readAhead(lt.d), r4success);
        EXPECT_EQ(walkReads(), recordsOnDisk(dbf, lt.mt));
        // Written through the table: a scored field, a call (a key), a
        // deletion, and a new contact.
        for (long r = 7 + round; r <= lt.mt.count(); r += 37) {
            ASSERT_EQ(d4go(lt.d, r), r4success);
            f4assignLong(d4field(lt.d, "Points"), 500 + r);
            lt.mt.set(lt.mt.recs[size_t(r)], "Points", std::to_string(500 + r));
        }
        lt.setCall(11 + round, "VK0RA" + std::to_string(round));
        lt.remove(20 + round);
        lt.append(randomContact(lt.mt, rng, 500 + round));
        ASSERT_EQ(d4flush(lt.d), r4success);
        ASSERT_EQ(d4readAhead(lt.d), r4success);
        EXPECT_EQ(walkReads(), recordsOnDisk(dbf, lt.mt));
        EXPECT_EQ(recordsOnDisk(dbf, lt.mt), lt.mt.recs);
    }
    lt.expectTagsMatch("after the read-aheads");
    EXPECT_TRUE(errors.empty()) << errors.reports().front().message;
}
