// A close that leaves a table's index complete stamps the index file with
// the table file as it stands; the next open trusts that index without a walk
// of its trees only while the table file is exactly as that close left it.
// Whatever can make the index wrong takes the trust away: a process that died
// before its close, another program's write, an index file of another time,
// the table file replaced, a damaged root block, an unsynced close in an
// earlier boot.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <functional>

#include "mdx_testlog.h"
#include "support/testutil.h"

using namespace mdxtest;

namespace {

uint32_t u32(const std::string& s, size_t off)
{
    uint32_t v = 0;
    for (int i = 3; i >= 0; --i)
        v = v << 8 | uint8_t(s[off + size_t(i)]);
    return v;
}

// A log table of 300 contacts in a folder, closed cleanly, with a note.
struct Folder {
    CODE4 c4;
    testutil::TempDir dir;
    MemTable mt{logFieldDefs()};
    std::string base = dir.file("Dazizi");
    std::string earlyIndex;   // the index file as it stood with 100 contacts

    explicit Folder(bool synced = true)
    {
        c4.cleanStamp = 1;
        c4.syncWrites = synced ? 1 : 0;
        std::vector<FIELD4INFO> fi;
        for (const auto& f : logFieldDefs())
            fi.push_back({f.name, f.type, (unsigned short)f.len, 0, 0});
        fi.push_back({nullptr, 0, 0, 0, 0});
        DATA4* d = d4create(&c4, base.c_str(), fi.data(), logTags());
        std::mt19937 rng(41);
        for (int i = 1; i <= 300; ++i) {
            mt.recs.push_back(randomContact(mt, rng, i));
            d4appendStart(d);
            std::memcpy(d4record(d), mt.recs.back().data(), mt.recs.back().size());
            d4append(d);
            if (i == 100) {
                d4flush(d);
                earlyIndex = testutil::readFile(base + ".MDX");
            }
        }
        d4setStampNote(d, "mirror as it was");
        d4close(d);
    }

    // Opens the table; with `trusted` and `note` as the open found them.
    DATA4* open(int* trusted, std::string* note = nullptr)
    {
        DATA4* d = d4open(&c4, base.c_str());
        *trusted = d ? d4indexTrusted(d) : -1;
        if (d && note)
            *note = d4stampNote(d);
        return d;
    }
};

}  // namespace

TEST(MdxCleanClose, AnIndexIsTrustedOnlyWhileItsTableIsAsTheCleanCloseLeftIt)
{
    struct Case {
        const char* what;
        std::function<void(Folder&)> after;   // what happens between the close and the open
        bool trusted;
    } cases[] = {
        {"nothing", [](Folder&) {}, true},
        {"an open and close that wrote nothing",
         [](Folder& f) {
             int t = 0;
             d4close(f.open(&t));
         },
         true},
        {"a process that died after an append",
         [](Folder& f) {
             if (fork() == 0) {
                 int t = 0;
                 DATA4* d = f.open(&t);
                 std::mt19937 rng(7);
                 d4appendStart(d);
                 const std::string r = randomContact(f.mt, rng, 301);
                 std::memcpy(d4record(d), r.data(), r.size());
                 d4append(d);
                 d4flush(d);
                 _exit(0);
             }
             int status = 0;
             wait(&status);
         },
         false},
        {"another program rewrote a record in place",
         [](Folder& f) {
             std::string bytes = testutil::readFile(f.base + ".DBF");
             bytes[size_t(u32(bytes, 8) & 0xffff) + 190 * 4] = '*';
             testutil::writeFile(f.base + ".DBF", bytes);
         },
         false},
        {"another program appended a record",
         [](Folder& f) {
             std::string bytes = testutil::readFile(f.base + ".DBF");
             bytes.pop_back();
             bytes += f.mt.recs[1] + "\x1a";
             bytes[4] = char(uint8_t(bytes[4]) + 1);
             testutil::writeFile(f.base + ".DBF", bytes);
         },
         false},
        {"the index file of an earlier state put back",
         [](Folder& f) { testutil::writeFile(f.base + ".MDX", f.earlyIndex); },
         false},
        {"the table file replaced by a copy of itself",
         [](Folder& f) {
             const std::string bytes = testutil::readFile(f.base + ".DBF");
             testutil::writeFile(f.base + ".copy", bytes);
             ASSERT_EQ(std::rename((f.base + ".copy").c_str(), (f.base + ".DBF").c_str()), 0);
         },
         false},
        {"the first tag's root block out of order",
         [](Folder& f) {
             // Its first and last keys change places (17-byte keys, 24-byte items).
             std::string mdx = testutil::readFile(f.base + ".MDX");
             const size_t root = size_t(u32(mdx, size_t(u32(mdx, 544)) * 512)) * 512;
             const size_t n = u32(mdx, root);
             ASSERT_GE(n, 2u);
             const std::string first = mdx.substr(root + 12, 17), last = mdx.substr(root + 12 + (n - 1) * 24, 17);
             ASSERT_NE(first, last);
             mdx.replace(root + 12, 17, last);
             mdx.replace(root + 12 + (n - 1) * 24, 17, first);
             testutil::writeFile(f.base + ".MDX", mdx);
         },
         false},
        {"the stamp of a boot that is over",
         [](Folder& f) {
             // An unsynced close: the stamp holds its boot's id (bytes 96-111 of the file).
             std::string mdx = testutil::readFile(f.base + ".MDX");
             ASSERT_NE(mdx.substr(96, 16), std::string(16, '\0'));
             mdx[96] = char(mdx[96] ^ 0x5a);
             testutil::writeFile(f.base + ".MDX", mdx);
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testutil::ErrorCapture errors;
        Folder f(std::string(c.what) != "the stamp of a boot that is over");
        c.after(f);
        int trusted = -1;
        std::string note;
        DATA4* d = f.open(&trusted, &note);
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(trusted, c.trusted ? 1 : 0);
        EXPECT_EQ(note, c.trusted ? "mirror as it was" : "");
        d4close(d);
    }
}

// An index the open could not trust is stamped again by a close once a check
// found it whole (or a rebuild made it), even by a use that only read (the
// next open need not check it again), never by one that did not check it;
// and a use that only reads a trusted index leaves the files as they were,
// their times included.
TEST(MdxCleanClose, OnlyACheckedIndexIsStamped)
{
    testutil::ErrorCapture errors;
    Folder f;
    std::mt19937 rng(9);
    auto append = [&f, &rng](DATA4* d) {
        const std::string r = randomContact(f.mt, rng, int(f.mt.count()) + 1);
        f.mt.recs.push_back(r);
        d4appendStart(d);
        std::memcpy(d4record(d), r.data(), r.size());
        ASSERT_EQ(d4append(d), r4success);
    };
    auto times = [&f] {
        return std::to_string(file4::lastWrite(f.base + ".DBF")) + "/" + std::to_string(file4::lastWrite(f.base + ".MDX"));
    };
    testutil::writeFile(f.base + ".DBF", testutil::readFile(f.base + ".DBF"));   // another writer
    int trusted = -1;
    DATA4* d = f.open(&trusted);
    ASSERT_EQ(trusted, 0);
    append(d);
    d4close(d);
    d = f.open(&trusted);
    EXPECT_EQ(trusted, 0) << "written but never checked: not stamped";

    ASSERT_EQ(d4check(d), r4success);
    d4close(d);
    d = f.open(&trusted);
    EXPECT_EQ(trusted, 1) << "checked whole and closed, though it only read";
    const std::string dbf = testutil::readFile(f.base + ".DBF"), mdx = testutil::readFile(f.base + ".MDX");
    const std::string when = times();
    d4close(d);
    EXPECT_EQ(testutil::readFile(f.base + ".DBF"), dbf);
    EXPECT_EQ(testutil::readFile(f.base + ".MDX"), mdx);
    EXPECT_EQ(times(), when) << "a use that only read a trusted index wrote nothing";

    d = f.open(&trusted);
    append(d);
    d4close(d);
    d = f.open(&trusted);
    EXPECT_EQ(trusted, 1) << "checked whole, written, closed";
    d4close(d);

    // The index of 100 contacts beside the table: rebuilt, then stamped.
    testutil::writeFile(f.base + ".MDX", f.earlyIndex);
    d = f.open(&trusted);
    ASSERT_EQ(trusted, 0);
    ASSERT_EQ(d4reindex(d), r4success);
    d4close(d);
    d = f.open(&trusted);
    EXPECT_EQ(trusted, 1);
    EXPECT_EQ(d4check(d), r4success);
    d4close(d);
    EXPECT_TRUE(errors.empty()) << errors.reports().front().message;
}

// A handle that keeps its files open between uses learns of another
// program's write from d4changedOnDisk, and then writes nothing more: the
// other program's change stays as it made it.
TEST(MdxCleanClose, AChangeOnDiskIsSeenAndLeftAsItIs)
{
    struct Case {
        const char* what;
        std::function<void(Folder&)> change;
    } cases[] = {
        {"a record rewritten in place",
         [](Folder& f) {
             std::string bytes = testutil::readFile(f.base + ".DBF");
             bytes[size_t(u32(bytes, 8) & 0xffff) + 190 * 9] = '*';
             testutil::writeFile(f.base + ".DBF", bytes);
         }},
        {"the table file replaced", [](Folder& f) {
             const std::string bytes = testutil::readFile(f.base + ".DBF");
             testutil::writeFile(f.base + ".copy", bytes);
             ASSERT_EQ(std::rename((f.base + ".copy").c_str(), (f.base + ".DBF").c_str()), 0);
         }},
        {"the index file replaced", [](Folder& f) { testutil::writeFile(f.base + ".MDX", f.earlyIndex); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testutil::ErrorCapture errors;
        Folder f;
        int trusted = -1;
        DATA4* d = f.open(&trusted);
        ASSERT_EQ(trusted, 1);
        d4tagSelect(d, d4tag(d, "Time"));
        d4top(d);
        ASSERT_EQ(d4flush(d), r4success);
        EXPECT_EQ(d4changedOnDisk(d), 0);
        c.change(f);
        const std::string dbf = testutil::readFile(f.base + ".DBF");
        const std::string mdx = testutil::readFile(f.base + ".MDX");
        EXPECT_EQ(d4changedOnDisk(d), 1);
        EXPECT_EQ(d4close(d), r4success);
        EXPECT_EQ(testutil::readFile(f.base + ".DBF"), dbf);
        EXPECT_EQ(testutil::readFile(f.base + ".MDX"), mdx);
        d = f.open(&trusted);
        EXPECT_EQ(trusted, 0);
        d4close(d);
    }
}
