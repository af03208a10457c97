// The log and its mirror are ordinary dBASE files that other programs may
// change between two runs. A change in place keeps every size and count, so
// the index is checked against the log's keys whenever the clean-close stamp
// does not name the log as it stands, and an index that does not match is
// rebuilt, never used or stamped. Log and mirror are brought back in step
// record by record: the mirror follows the log for a Seq whose records
// differ (an edit a crash stopped between its two writes, or a foreign
// change). An index so checked is stamped by a clean close even when the run
// only read, so the start after it trusts the stamp.
#include "logdb_testkit.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <utime.h>

#include <cstdio>

using namespace logdbtest;

namespace {

class LogDbForeign : public LogDbTest {
protected:
    // Writes bytes into a file in place, from outside the program (another
    // dBASE tool): the file keeps its size.
    static void PatchFromOutside(const std::string& path, long at, const std::string& bytes)
    {
        char script[512];
        std::snprintf(script, sizeof script,
                      "/usr/bin/python3 -c \"import sys; f=open(sys.argv[1],'r+b'); f.seek(%ld); "
                      "f.write(sys.argv[2].encode('latin-1')); f.close()\" '%s' '%s'",
                      at, path.c_str(), bytes.c_str());
        int rc = -1;
        const std::string out = testutil::run(script, &rc);
        ASSERT_EQ(rc, 0) << out;
    }
    // Where a field of record recNo (1-based) lies in a table of the log's layout.
    static long FieldAt(const std::string& path, long recNo, int offset)
    {
        const DbfImage img = ReadDbf(path);
        return img.headerLen + (recNo - 1) * img.recLen + offset;
    }
    std::string LiveImage(const std::string& path, long seq) const
    {
        for (const std::string& r : LiveRecords(ReadDbf(path)))
            if (SeqOf(r) == seq)
                return r;
        return std::string();
    }
    // PatchFromOutside, then the file's last-write time put back as it was
    // (a tool that keeps the times of the files it edits).
    static void PatchKeepingTheTime(const std::string& path, long at, const std::string& bytes)
    {
        struct stat st;
        ASSERT_EQ(::stat(path.c_str(), &st), 0);
        PatchFromOutside(path, at, bytes);
        const struct timespec times[2] = {st.st_atim, st.st_mtim};
        ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
        struct stat after;
        ASSERT_EQ(::stat(path.c_str(), &after), 0);
        ASSERT_EQ(after.st_mtim.tv_nsec, st.st_mtim.tv_nsec);
        ASSERT_EQ(after.st_size, st.st_size);
    }
    bool SeekCall(const char* call)
    {
        d4tagSelect(LogTable, TagCSignT.handle());
        char key[13];
        std::snprintf(key, sizeof key, "%-12s", call);
        return d4seek(LogTable, key) == r4success;
    }
};

}  // namespace

// Fault guarded against: the open compared only the number of keys, so a
// same-size change of a call stayed out of the index for good (typed again,
// the new call was no repeat), and the next clean close stamped that index.
TEST_F(LogDbForeign, AnInPlaceChangeOfAnIndexedFieldIsFoundAndTheIndexRebuilt)
{
    MakeLog(12, {}, true);
    PatchFromOutside(logPath(), FieldAt(logPath(), 5, 44), "VK7NEWCALL  ");
    ResetStore();
    OpenLogDB(folder(), "TeskFrame::OnInit");
    ASSERT_NE(LogTable, nullptr);
    EXPECT_TRUE(SeekCall("VK7NEWCALL"));
    EXPECT_FALSE(SeekCall("VK5ABC"));
    EXPECT_EQ(d4check(LogTable), r4success);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_TRUE(messages.shown[0].text.Contains("has been rebuilt from the log")) << messages.shown[0].text;
    // A repair that worked, told in the program's words: not under an error
    // caption, and without the table library's advice to reindex (done).
    EXPECT_EQ(messages.shown[0].caption, logstore::StoreNoticeTitle);
    EXPECT_TRUE(messages.shown[0].text.Contains("another program may have changed the log"))
        << messages.shown[0].text;
    EXPECT_FALSE(messages.shown[0].text.Contains("Reindex")) << messages.shown[0].text;
    // The mirror follows the log's record.
    EXPECT_EQ(LiveImage(mirrorPath(), 1005).substr(1), LiveImage(logPath(), 1005).substr(1));
    ResetStore();
    // The next start trusts what this run's close stamped, and it is right.
    OpenLogDB(folder(), "TeskFrame::OnInit");
    ASSERT_NE(LogTable, nullptr);
    EXPECT_EQ(d4indexTrusted(LogTable), 1);
    EXPECT_TRUE(SeekCall("VK7NEWCALL"));
    EXPECT_EQ(d4check(LogTable), r4success);
}

// Fault guarded against: another program's change in place that also put
// the log's last-write time back went unnoticed, at the next start (the
// clean-close stamp still matched, and the stale index was trusted) and
// between two uses of the open log. The inode's change time, which no
// program can put back, now tells.
TEST_F(LogDbForeign, AChangeThatPutsTheTimeBackIsFound)
{
    MakeLog(12, {}, true);
    ResetStore();
    // At the next start.
    PatchKeepingTheTime(logPath(), FieldAt(logPath(), 5, 44), "VK7NEWCALL  ");
    OpenLogDB(folder(), "TeskFrame::OnInit");
    ASSERT_NE(LogTable, nullptr);
    EXPECT_TRUE(SeekCall("VK7NEWCALL"));
    EXPECT_EQ(d4check(LogTable), r4success);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_TRUE(messages.shown[0].text.Contains("has been rebuilt from the log")) << messages.shown[0].text;
    // Between two uses of the log the program keeps open.
    ASSERT_TRUE(CloseLogDB());
    messages.shown.clear();
    PatchKeepingTheTime(logPath(), FieldAt(logPath(), 7, 44), "VK8OTHER    ");
    OpenLogDB(folder(), "TeskFrame::SaveRDContact");
    ASSERT_NE(LogTable, nullptr);
    EXPECT_TRUE(SeekCall("VK8OTHER"));
    EXPECT_EQ(d4check(LogTable), r4success);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_TRUE(messages.shown[0].text.Contains("has been rebuilt from the log")) << messages.shown[0].text;
}

// Another program's change of the mirror in place, or an edit stopped
// between the log's write and the mirror's: the open makes the mirror hold
// the log's contact again.
TEST_F(LogDbForeign, AMirrorRecordThatDiffersFollowsTheLog)
{
    MakeLog(6, {}, true);
    const std::string mirrorBefore = testutil::readFile(mirrorPath());
    // An edit of the call whose mirror write never happened.
    ASSERT_TRUE(EditContact(folder(), 3, "edited", "VK3EDIT"));
    ResetStore();
    testutil::writeFile(mirrorPath(), mirrorBefore);
    // And another program's change of a name in another mirror record.
    PatchFromOutside(mirrorPath(), FieldAt(mirrorPath(), 5, 150), "changed elsewhere");
    OpenLogDB(folder(), "TeskFrame::OnInit");
    ASSERT_NE(LogTable, nullptr);
    CloseLogDB();
    for (long seq : {1003L, 1005L}) {
        ASSERT_FALSE(LiveImage(logPath(), seq).empty());
        EXPECT_EQ(LiveImage(mirrorPath(), seq).substr(1), LiveImage(logPath(), seq).substr(1)) << seq;
    }
    EXPECT_EQ(LiveSeqs(mirrorPath()), LiveSeqs(logPath()));
}

// Fault guarded against: after a start that had to check the index (the
// stamp no longer named the log), a run that only read left the index
// unstamped, and every later start walked the whole index again.
TEST_F(LogDbForeign, AReadOnlyRunAfterACheckStampsTheIndex)
{
    MakeLog(8, {}, true);
    // The log's time moved on (a copy, a backup tool): the stamp no longer
    // names it.
    struct stat st;
    ASSERT_EQ(::stat(logPath().c_str(), &st), 0);
    struct utimbuf times{st.st_atime, st.st_mtime + 5};
    ASSERT_EQ(::utime(logPath().c_str(), &times), 0);
    ResetStore();
    OpenLogDB(folder(), "TeskFrame::OnInit");
    ASSERT_NE(LogTable, nullptr);
    EXPECT_EQ(d4indexTrusted(LogTable), 0);
    EXPECT_TRUE(SeekCall("VK3ABC"));   // a use that only reads
    CloseLogDB();
    ResetStore();
    OpenLogDB(folder(), "TeskFrame::OnInit");
    ASSERT_NE(LogTable, nullptr);
    EXPECT_EQ(d4indexTrusted(LogTable), 1);
    EXPECT_TRUE(messages.shown.empty());
}
