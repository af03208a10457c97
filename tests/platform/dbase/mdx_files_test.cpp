// The production index through the table layer, against files of other
// programs: a table and index written by another dBASE library, and the Perl
// XBase module's index_dump reading the indexes we write.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "mdx_testlog.h"
#include "support/testutil.h"

using namespace mdxtest;

namespace {

std::vector<long> walkTable(DATA4* d, TAG4* tag)
{
    std::vector<long> out;
    d4tagSelect(d, tag);
    for (int rc = d4top(d); rc == r4success && !d4eof(d) && out.size() < 1000000; rc = d4skip(d, 1))
        out.push_back(d4recNo(d));
    return out;
}

void copyPeer(const testutil::TempDir& dir)
{
    for (const char* f : {"PEERLOG.DBF", "PEERLOG.MDX"})
        testutil::writeFile(dir.file(f), testutil::readFile(testutil::fixture(std::string("peer-mdx/") + f)));
}

// "Tag: 1 2 3" lines of the peer's listing.
std::vector<std::pair<std::string, std::vector<long>>> peerOrders()
{
    std::vector<std::pair<std::string, std::vector<long>>> out;
    std::istringstream in(testutil::readFile(testutil::fixture("peer-mdx/PEERLOG.txt")));
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#')
            continue;
        std::istringstream ls(line);
        std::string name;
        ls >> name;
        name.pop_back();   // the ':'
        std::vector<long> recs;
        long r;
        while (ls >> r)
            recs.push_back(r);
        out.emplace_back(name, recs);
    }
    return out;
}

}  // namespace

TEST(MdxFiles, PeerIndexOpensAndEveryTagWalksInThePeersOrder)
{
    testutil::ErrorCapture errors;
    testutil::TempDir dir;
    copyPeer(dir);
    CODE4 c4;
    DATA4* d = d4open(&c4, dir.file("peerlog").c_str());
    ASSERT_TRUE(d);
    auto orders = peerOrders();
    ASSERT_EQ(orders.size(), 12u);
    for (const auto& o : orders) {
        TAG4* t = d4tag(d, o.first.c_str());
        ASSERT_TRUE(t) << o.first;
        EXPECT_EQ(walkTable(d, t), o.second) << o.first;
    }
    EXPECT_EQ(d4check(d), r4success);
    EXPECT_TRUE(errors.empty()) << errors.reports().front().message;
    d4close(d);
}

TEST(MdxFiles, PeerIndexTakesNewRecordsAndTheTwoLevelTagStaysOrdered)
{
    testutil::ErrorCapture errors;
    testutil::TempDir dir;
    copyPeer(dir);
    CODE4 c4;
    DATA4* d = d4open(&c4, dir.file("PEERLOG").c_str());
    ASSERT_TRUE(d);
    // Country already has two levels in the peer's file; blank countries pile
    // up at its front, and descending tags take the newest contact first.
    for (int i = 0; i < 60; ++i) {
        d4appendStart(d);
        d4blank(d);
        f4assign(d4field(d, "Band"), i % 2 ? " 40 m " : " 20 m ");
        f4assign(d4field(d, "zDate"), "20240819");
        char time[16];
        std::snprintf(time, sizeof time, "%02d:%02d:00 ", i / 60, i % 60);
        f4assign(d4field(d, "zTime"), time);
        ASSERT_EQ(d4append(d), r4success);
    }
    EXPECT_EQ(d4check(d), r4success);
    d4tagSelect(d, d4tag(d, "RBandT"));
    EXPECT_EQ(d4seek(d, " 20 m "), r4success);
    EXPECT_EQ(d4recNo(d), 25 + 59);   // the last 20 m contact appended
    ASSERT_EQ(d4close(d), r4success);

    d = d4open(&c4, dir.file("PEERLOG").c_str());
    ASSERT_TRUE(d);
    EXPECT_EQ(d4check(d), r4success);
    EXPECT_TRUE(errors.empty()) << errors.reports().front().message;
    d4close(d);
}

TEST(MdxFiles, IndexDumpReadsTheTagsWeWrite)
{
    int rc = -1;
    testutil::run("command -v index_dump >/dev/null", &rc);
    if (rc != 0)
        FAIL() << "index_dump (Debian package libdbd-xbase-perl) is not installed";

    testutil::ErrorCapture errors;
    testutil::TempDir dir;
    CODE4 c4;
    std::vector<FIELD4INFO> fi;
    for (const auto& f : logFieldDefs())
        fi.push_back({f.name, f.type, (unsigned short)f.len, 0, 0});
    fi.push_back({nullptr, 0, 0, 0, 0});
    DATA4* d = d4create(&c4, dir.file("Dazizi").c_str(), fi.data(), logTags());
    ASSERT_TRUE(d);
    MemTable mt(logFieldDefs());
    std::mt19937 rng(99);
    // Enough for interior blocks in every tag; some deleted.
    for (int i = 0; i < 1500; ++i) {
        std::string r = randomContact(mt, rng, i);
        d4appendStart(d);
        std::memcpy(d4record(d), r.data(), r.size());
        ASSERT_EQ(d4append(d), r4success);
        if (i % 11 == 0) {
            d4delete(d);
            d4flush(d);
        }
    }
    // Deletions and edits leave freed blocks, emptier blocks and separators
    // above keys that have gone: the reader must still follow the tree.
    for (long r = 1; r <= 1500; ++r) {
        if (r % 3 && r % 7)
            continue;
        ASSERT_EQ(d4go(d, r), r4success);
        if (r % 3 == 0)
            d4delete(d);
        else
            f4assign(d4field(d, "callSign"), ("ZZ" + std::to_string(r)).c_str());
    }
    ASSERT_EQ(d4flush(d), r4success);
    ASSERT_EQ(d4check(d), r4success);
    // Walk every tag through the layer: (key, record) in order.
    std::map<std::string, std::vector<std::pair<std::string, long>>> ours;
    for (TAG4* t = d4tagNext(d, nullptr); t; t = d4tagNext(d, t)) {
        d4tagSelect(d, t);
        auto& v = ours[t->name()];
        for (int c = d4top(d); c == r4success && !d4eof(d); c = d4skip(d, 1))
            v.emplace_back(t->keyOf(d4record(d)), d4recNo(d));
    }
    ASSERT_EQ(d4close(d), r4success);

    std::string mdx = dir.file("Dazizi.MDX");
    std::string names = testutil::run("index_dump '" + mdx + "' 2>&1", &rc);
    ASSERT_EQ(rc, 0) << names;
    std::vector<std::string> listed;
    std::istringstream ns(names);
    for (std::string l; std::getline(ns, l);)
        listed.push_back(l);
    std::vector<std::string> want;
    for (const auto& kv : ours)
        want.push_back(kv.first);
    std::sort(listed.begin(), listed.end());
    EXPECT_EQ(listed, want);

    for (const auto& kv : ours) {
        std::string out = testutil::run("index_dump '" + mdx + "' " + kv.first + " 2>&1", &rc);
        ASSERT_EQ(rc, 0) << out;
        std::vector<std::pair<std::string, long>> theirs;
        std::istringstream in(out);
        for (std::string l; std::getline(in, l);) {
            size_t sp = l.rfind(' ');
            ASSERT_NE(sp, std::string::npos) << l;
            theirs.emplace_back(l.substr(0, sp), std::stol(l.substr(sp + 1)));
        }
        EXPECT_GT(kv.second.size(), 800u) << kv.first;
        ASSERT_EQ(theirs.size(), kv.second.size()) << kv.first;
        EXPECT_TRUE(theirs == kv.second) << kv.first;
    }
    EXPECT_TRUE(errors.empty()) << errors.reports().front().message;
}

TEST(MdxFiles, RebuildingThePeersTableWritesThePeersLayout)
{
    // Header, tag table (with its tree of tag names) and tag headers as the
    // other library writes them; only dates, page counts and the places of
    // blocks differ. Single-block tags hold byte-identical blocks.
    testutil::TempDir dir;
    copyPeer(dir);
    CODE4 c4;
    DATA4* d = d4open(&c4, dir.file("PEERLOG").c_str());
    ASSERT_TRUE(d);
    ASSERT_EQ(d4reindex(d), r4success);
    ASSERT_EQ(d4close(d), r4success);
    std::string peer = testutil::readFile(testutil::fixture("peer-mdx/PEERLOG.MDX"));
    std::string ours = testutil::readFile(dir.file("PEERLOG.MDX"));
    ASSERT_GE(ours.size(), 2048u);
    auto u32 = [](const std::string& s, size_t at) {
        return uint32_t(uint8_t(s[at])) | uint32_t(uint8_t(s[at + 1])) << 8 |
               uint32_t(uint8_t(s[at + 2])) << 16 | uint32_t(uint8_t(s[at + 3])) << 24;
    };
    auto differences = [](const std::string& a, size_t pa, const std::string& b, size_t pb, size_t len,
                          std::initializer_list<std::pair<size_t, size_t>> skip) {
        std::vector<size_t> out;
        for (size_t i = 0; i < len; ++i) {
            bool skipped = false;
            for (auto r : skip)
                skipped = skipped || (i >= r.first && i < r.second);
            if (!skipped && a[pa + i] != b[pb + i])
                out.push_back(i);
        }
        return out;
    };
    EXPECT_EQ(differences(peer, 0, ours, 0, 2048, {{1, 4}, {32, 36}, {44, 47}}), std::vector<size_t>{});
    int sameBlocks = 0;
    for (size_t t = 0; t < 12; ++t) {
        size_t pth = size_t(u32(peer, 544 + 32 * t)) * 512, oth = size_t(u32(ours, 544 + 32 * t)) * 512;
        ASSERT_LE(oth + 1024, ours.size());
        EXPECT_EQ(differences(peer, pth, ours, oth, 1024, {{0, 8}, {0xF8, 0x100}, {0x101, 0x104}}),
                  std::vector<size_t>{}) << "tag " << t;
        size_t pr = size_t(u32(peer, pth)) * 512, orr = size_t(u32(ours, oth)) * 512;
        if (u32(peer, pth + 4) == 2 && u32(ours, oth + 4) == 2) {   // one block each
            EXPECT_EQ(peer.substr(pr, 1024), ours.substr(orr, 1024)) << "tag " << t;
            ++sameBlocks;
        }
    }
    EXPECT_EQ(sameBlocks, 11);   // all but Country, which the peer split
}
