// Walks, seeks and edits through the table layer as the contest modules mix
// them: a tag selected, key fields edited while walking it, deletes and
// recalls, appends while an edited record is still pending, close and reopen.
// A model of the records gives every expected position; the index is checked
// against the records after each reopen.
#include <gtest/gtest.h>

#include "mdx_testlog.h"
#include "support/testutil.h"

using namespace mdxtest;

namespace {

// Tag order of (key, recNo) pairs, as modelOrder sorts them.
int tagCompare(TAG4* t, const std::string& ka, long ra, const std::string& kb, long rb)
{
    int c = ka.compare(kb);
    c = c < 0 ? -1 : c > 0;
    if (t->descending())
        c = -c;
    if (c != 0)
        return c;
    return ra < rb ? -1 : ra > rb;
}

struct Walker {
    CODE4 c4;
    testutil::TempDir dir;
    MemTable mt{logFieldDefs()};
    DATA4* d = nullptr;
    std::mt19937 rng{4242};
    int seq = 0;
    bool eof = false;     // where the model says the table stands
    long cur = 0;

    Walker()
    {
        std::vector<FIELD4INFO> fi;
        for (const auto& f : logFieldDefs())
            fi.push_back({f.name, f.type, (unsigned short)f.len, 0, 0});
        fi.push_back({nullptr, 0, 0, 0, 0});
        d = d4create(&c4, dir.file("Dazizi").c_str(), fi.data(), logTags());
    }
    ~Walker()
    {
        if (d)
            d4close(d);
    }
    TAG4* tagAt(unsigned i)
    {
        TAG4* t = d4tagNext(d, nullptr);
        while (i-- && t)
            t = d4tagNext(d, t);
        return t;
    }
    std::string keyOf(TAG4* t, long r) { return t->keyOf(mt.recs[size_t(r)].data()); }
    std::vector<long> order(TAG4* t) { return modelOrder(t, mt); }

    // Where one step from the current record lands in the model.
    void modelStep(TAG4* t, int dir)
    {
        std::vector<long> o = order(t);
        if (eof) {
            if (dir > 0)
                return;
            if (o.empty())
                return;
            eof = false;
            cur = o.back();
            return;
        }
        const std::string k = keyOf(t, cur);
        if (dir > 0) {
            for (long r : o)
                if (tagCompare(t, keyOf(t, r), r, k, cur) > 0) {
                    cur = r;
                    return;
                }
            eof = true;
            cur = 0;
        } else {
            long before = 0;
            for (long r : o)
                if (tagCompare(t, keyOf(t, r), r, k, cur) < 0)
                    before = r;
            cur = before ? before : (o.empty() ? cur : o.front());
        }
    }

    void expectAt(const std::string& when)
    {
        if (eof) {
            EXPECT_TRUE(d4eof(d)) << when;
            return;
        }
        ASSERT_FALSE(d4eof(d)) << when << " (model on record " << cur << ")";
        ASSERT_EQ(d4recNo(d), cur) << when;
        EXPECT_EQ(std::string(d4record(d), size_t(mt.width)), mt.recs[size_t(cur)]) << when;
    }

    std::string randomKeyEdit()
    {
        static const char* calls[] = {"VK2ABC", "ZL1AA", "W1AW", "VK3XYZ", "DL1ABC", "AA1AA"};
        static const char* bands[] = {" 80 m ", " 40 m ", " 20 m ", "  2 m "};
        switch (rng() % 4) {
        case 0: return std::string("callSign=") + calls[rng() % 6];
        case 1: return std::string("Band=") + bands[rng() % 4];
        case 2: {
            char t[10];
            std::snprintf(t, sizeof t, "%02d:%02d:00 ", int(rng() % 24), int(rng() % 60));
            return std::string("zTime=") + t;
        }
        default: return std::string("zDate=2024081") + char('6' + rng() % 3);
        }
    }
};

}  // namespace

TEST(MdxWalk, RandomWalksSeeksAndKeyEditsKeepTableAndIndexInStep)
{
    testutil::ErrorCapture errors;
    Walker w;
    ASSERT_TRUE(w.d);
    for (int i = 0; i < 60; ++i) {
        std::string rec = randomContact(w.mt, w.rng, ++w.seq);
        w.mt.recs.push_back(rec);
        d4appendStart(w.d);
        std::memcpy(d4record(w.d), rec.data(), rec.size());
        ASSERT_EQ(d4append(w.d), r4success);
    }
    TAG4* tag = w.tagAt(0);
    d4tagSelect(w.d, tag);
    ASSERT_EQ(d4top(w.d), r4success);
    w.cur = w.order(tag).front();
    w.expectAt("first top");

    for (int op = 0; op < 4000 && !HasFatalFailure(); ++op) {
        const unsigned what = w.rng() % 100;
        const std::string when = "op " + std::to_string(op) + " (" + std::to_string(what) + ")";
        if (what < 8) {
            // Another tag: the current record stays. Its record list (any
            // pending edit written first) is the order a walk would take.
            tag = w.tagAt(w.rng() % 12);
            d4tagSelect(w.d, tag);
            std::vector<long> listed;
            ASSERT_EQ(d4tagRecords(w.d, tag, listed), r4success) << when;
            EXPECT_EQ(listed, w.order(tag)) << when << " on " << t4alias(tag);
        } else if (what < 35) {
            int n = int(w.rng() % 3) + 1;
            int dir = w.rng() % 3 ? 1 : -1;
            d4skip(w.d, dir * n);
            for (int k = 0; k < n; ++k)
                w.modelStep(tag, dir);
        } else if (what < 55 && !w.eof) {
            // A key field of the current record changes; it is written by the next move.
            std::string e = w.randomKeyEdit();
            std::string name = e.substr(0, e.find('=')), value = e.substr(e.find('=') + 1);
            f4assign(d4field(w.d, name.c_str()), value.c_str());
            w.mt.set(w.mt.recs[size_t(w.cur)], name.c_str(), value);
        } else if (what < 62 && !w.eof) {
            d4delete(w.d);
            w.mt.recs[size_t(w.cur)][0] = '*';
        } else if (what < 66 && !w.eof) {
            d4recall(w.d);
            w.mt.recs[size_t(w.cur)][0] = ' ';
        } else if (what < 76) {
            // Append, sometimes with an edit of the current record still pending.
            std::string rec = randomContact(w.mt, w.rng, ++w.seq);
            w.mt.recs.push_back(rec);
            ASSERT_EQ(d4appendStart(w.d), r4success) << when;
            d4blank(w.d);
            std::memcpy(d4record(w.d), rec.data(), rec.size());
            ASSERT_EQ(d4append(w.d), r4success) << when;
            w.eof = false;
            w.cur = w.mt.count();
        } else if (what < 86) {
            // Seek a prefix of some record's key.
            long r = 1 + long(w.rng() % unsigned(w.mt.count()));
            std::string key = w.keyOf(tag, r);
            size_t len = 1 + w.rng() % key.size();
            if (w.rng() % 4 == 0)
                key[len - 1] = char(key[len - 1] + (w.rng() % 2 ? 1 : -1));
            std::string prefix = key.substr(0, len);
            int rc = d4seek(w.d, prefix.c_str());
            // The pending edit is written first; then the first key >= prefix in tag order.
            std::vector<long> o = w.order(tag);
            long hit = 0;
            int want = r4eof;
            for (long x : o) {
                int c = w.keyOf(tag, x).compare(0, len, prefix);
                c = c < 0 ? -1 : c > 0;
                if (tag->descending())
                    c = -c;
                if (c >= 0) {
                    hit = x;
                    want = c == 0 ? r4success : r4after;
                    break;
                }
            }
            EXPECT_EQ(rc, want) << when << " seek \"" << prefix << "\" on " << t4alias(tag);
            w.eof = hit == 0;
            w.cur = hit;
        } else if (what < 92) {
            long r = 1 + long(w.rng() % unsigned(w.mt.count()));
            ASSERT_EQ(d4go(w.d, r), r4success) << when;
            w.eof = false;
            w.cur = r;
        } else if (what < 96) {
            int rc = w.rng() % 2 ? d4top(w.d) : d4bottom(w.d);
            (void)rc;
            std::vector<long> o = w.order(tag);
            // d4top / d4bottom: which one ran is read back from the table.
            w.eof = o.empty();
            w.cur = o.empty() ? 0 : d4recNo(w.d);
            if (!o.empty()) {
                EXPECT_TRUE(w.cur == o.front() || w.cur == o.back()) << when;
            }
        } else {
            // Close (writing the pending record), check, reopen on the same tag.
            const char* name = t4alias(tag);
            std::string tagName = name;
            ASSERT_EQ(d4close(w.d), r4success) << when;
            w.d = d4open(&w.c4, w.dir.file("Dazizi").c_str());
            ASSERT_TRUE(w.d) << when;
            EXPECT_EQ(d4check(w.d), r4success) << when;
            EXPECT_EQ(d4recCount(w.d), w.mt.count()) << when;
            tag = d4tag(w.d, tagName.c_str());
            d4tagSelect(w.d, tag);
            d4top(w.d);
            std::vector<long> o = w.order(tag);
            w.eof = o.empty();
            w.cur = o.empty() ? 0 : o.front();
        }
        w.expectAt(when);
    }
    ASSERT_EQ(d4flush(w.d), r4success);
    EXPECT_EQ(d4check(w.d), r4success);
    for (long r = 1; r <= w.mt.count(); ++r) {
        ASSERT_EQ(d4go(w.d, r), r4success);
        EXPECT_EQ(std::string(d4record(w.d), size_t(w.mt.width)), w.mt.recs[size_t(r)]) << "record " << r;
    }
    EXPECT_TRUE(errors.empty()) << errors.reports().front().message;
}
