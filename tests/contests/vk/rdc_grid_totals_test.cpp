// The Remembrance Day grid keeps the whole-log totals between refreshes and
// reads only what was appended since. Whatever happens to the log in between
// (saves, edits, deletions, recalls, rescoring, a pack, another folder's log,
// a write by another program), a refresh shows what a count of the whole log
// gives.
#include <cstddef>
#include <cstdio>
#include <functional>
#include <fcntl.h>
#include <sys/stat.h>

#include "contests/vk/rd_testkit.h"
#include "contests/vk/rdc_grid.h"
#include "store/globls.h"

using namespace rdtest;

namespace {

class RDGridTotals : public RDLogTest {
protected:
    static RDGridInput Input(const wxString& folder)
    {
        RDGridInput in;
        in.folder = folder;
        in.band = " 40 m ";
        in.mode = "CW ";
        in.qsoDate = "20260815";
        in.qsoTime = "13:00:00";
        return in;
    }

    // One refresh with no call typed, then a count of the whole log from its
    // first record; the two must agree in every number.
    static RDTotals ExpectRefreshCountsWholeLog(const wxString& folder, const std::string& step)
    {
        SCOPED_TRACE(step);
        const RDGridResult r = ComputeRDGrid(Input(folder));
        EXPECT_EQ(LogTable, nullptr);
        OpenLogDB(folder, "test");
        EXPECT_NE(LogTable, nullptr);
        const RDTotals full = RDCountOpenLog();
        CloseLogDB();
        EXPECT_EQ(r.contacts, full.contacts);
        EXPECT_EQ(r.points, full.points);
        for (int b = 0; b < RDSummaryBands; ++b) {
            SCOPED_TRACE(HFVHFBands21[b]);
            EXPECT_EQ(r.counts.qso[b], full.counts.qso[b]);
            EXPECT_EQ(r.counts.cw[b], full.counts.cw[b]);
            EXPECT_EQ(r.counts.dig[b], full.counts.dig[b]);
            EXPECT_EQ(r.counts.ssb[b], full.counts.ssb[b]);
            EXPECT_EQ(r.counts.fm[b], full.counts.fm[b]);
        }
        return full;
    }

    void Save(const wxString& folder, const char* call, const char* band, const char* mode,
              const char* time)
    {
        RDEntry e = Entry(call, band, mode, "20260815", time);
        e.folder = folder;
        ASSERT_TRUE(SaveRD(e).Stored()) << call;
    }

    // Opens the log, lets `change` work on it, closes it.
    static void Change(const wxString& folder, const std::function<void()>& change)
    {
        OpenLogDB(folder, "test");
        ASSERT_NE(LogTable, nullptr);
        change();
        ASSERT_TRUE(CloseLogDB());
    }
};

int Band(const char* label)
{
    for (int b = 0; b < RDSummaryBands; ++b)
        if (HFVHFBands21[b] == label)
            return b;
    return -1;
}

}  // namespace

TEST_F(RDGridTotals, RefreshAfterAppendsEditsDeletesAndRescoringEqualsAWholeCount)
{
    MakeLog({
        {"VK3AAA", " 40 m ", "CW ", "20260815", "10:01:00"},
        {"VK3BBB", " 40 m ", "SSB", "20260815", "10:05:00"},
        {"VK3CCC", " 80 m ", "FM ", "20260815", "11:10:00"},
        {"VK3DDD", " 40 m ", "DIG", "20260815", "11:00:00", "D"},
        {"W1AW", " 20 m ", "CW ", "20260815", "12:00:00", "I"},
        {"VK4EEE", "160 m ", "AM ", "20260815", "12:30:00"},
        {"VK2AAA", " 40 m ", "SSB", "20260815", "12:31:00"},
    });
    RDTotals t = ExpectRefreshCountsWholeLog(folder(), "made");
    EXPECT_EQ(t.contacts, 5);
    EXPECT_EQ(t.points, 5);
    EXPECT_EQ(t.counts.qso[Band(" 40 m ")], 3);
    EXPECT_EQ(t.counts.ssb[Band("160 m ")], 1) << "AM counts with SSB";

    // Saves: valid ones, a repeat and an invalid station.
    Save(folder(), "VK5ZZZ", " 40 m ", "CW ", "12:40:00");
    ExpectRefreshCountsWholeLog(folder(), "save 1");
    Save(folder(), "VK5ZZZ", " 40 m ", "DIG", "12:41:00");
    ExpectRefreshCountsWholeLog(folder(), "repeat");
    Save(folder(), "K1ABC", " 20 m ", "SSB", "12:42:00");
    ExpectRefreshCountsWholeLog(folder(), "invalid");
    Save(folder(), "VK6AAA", " 10 m ", "FM ", "12:43:00");
    Save(folder(), "VK7AAA", " 15 m ", "DIG", "12:44:00");
    t = ExpectRefreshCountsWholeLog(folder(), "two saves");
    EXPECT_EQ(t.contacts, 8);
    EXPECT_EQ(ExpectRefreshCountsWholeLog(folder(), "unchanged").contacts, 8);

    // Edits of stored contacts: band, points, status.
    Change(folder(), [] {
        ASSERT_EQ(d4go(LogTable, 3), r4success);
        FldBand.assign(" 20 m ");
        FldMode.assign("CW ");
        FldPoints.assignLong(7);
    });
    t = ExpectRefreshCountsWholeLog(folder(), "edit band, mode and points");
    EXPECT_EQ(t.points, 10 - 1 + 7);
    Change(folder(), [] {
        ASSERT_EQ(d4go(LogTable, 2), r4success);
        FldStatus.assign("D");
    });
    EXPECT_EQ(ExpectRefreshCountsWholeLog(folder(), "edit status").contacts, 7);

    // Deletion and recall of a record in the middle; the last one taken out
    // (Recall Last) and logged again.
    Change(folder(), [] {
        ASSERT_EQ(d4go(LogTable, 6), r4success);
        d4delete(LogTable);
    });
    EXPECT_EQ(ExpectRefreshCountsWholeLog(folder(), "delete").contacts, 6);
    Change(folder(), [] {
        ASSERT_EQ(d4go(LogTable, 6), r4success);
        d4recall(LogTable);
    });
    EXPECT_EQ(ExpectRefreshCountsWholeLog(folder(), "recall").contacts, 7);
    long last = 0;
    Change(folder(), [&last] {
        last = d4recCount(LogTable);
        ASSERT_EQ(d4go(LogTable, last), r4success);
        d4delete(LogTable);
    });
    ExpectRefreshCountsWholeLog(folder(), "recall last");
    Save(folder(), "VK7AAA", " 15 m ", "CW ", "12:45:00");
    ExpectRefreshCountsWholeLog(folder(), "logged again");

    // A change and a save with no refresh between them: the log grew, and an
    // older record changed too.
    Change(folder(), [] {
        ASSERT_EQ(d4go(LogTable, 1), r4success);
        FldBand.assign(" 10 m ");
    });
    Save(folder(), "VK8AAA", " 40 m ", "SSB", "12:46:00");
    ExpectRefreshCountsWholeLog(folder(), "edit, then a save");
    Change(folder(), [] {
        ASSERT_EQ(d4go(LogTable, 1), r4success);
        d4delete(LogTable);
    });
    Save(folder(), "VK8BBB", " 40 m ", "SSB", "12:47:00");
    ExpectRefreshCountsWholeLog(folder(), "delete, then a save");

    // Rescoring rewrites Status and Points of the whole log.
    Change(folder(), [] {
        ASSERT_EQ(d4go(LogTable, 1), r4success);
        d4recall(LogTable);
        RDRescoreOpenLog("VK5XYZ", StandardBiasMinutes(std::time(nullptr)));
    });
    Save(folder(), "VK8CCC", " 40 m ", "SSB", "12:48:00");
    ExpectRefreshCountsWholeLog(folder(), "rescore, then a save");

    // Another folder's log in between, and saves in both.
    testutil::TempDir otherDir;
    const wxString other = wxString::FromUTF8(otherDir.path().c_str());
    MakeLogIn(other, {{"VK3QQQ", " 40 m ", "CW ", "20260815", "12:00:00"}});
    EXPECT_EQ(ExpectRefreshCountsWholeLog(other, "other folder").contacts, 1);
    ExpectRefreshCountsWholeLog(folder(), "back");
    Save(other, "VK3RRR", " 80 m ", "SSB", "12:50:00");
    Save(folder(), "VK3RRR", " 80 m ", "SSB", "12:50:00");
    EXPECT_EQ(ExpectRefreshCountsWholeLog(other, "save in the other folder").contacts, 2);
    ExpectRefreshCountsWholeLog(folder(), "save in this folder");

    // A pack drops the deleted record.
    ASSERT_TRUE(PackLogDB(folder()));
    ExpectRefreshCountsWholeLog(folder(), "pack");
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_TRUE(errors.empty());
}

// Another program (or a copy restored by hand) may change a record without the
// table library: the log's time stamp moves, so the totals are counted again.
TEST_F(RDGridTotals, LogWrittenByAnotherProgramIsCountedAgain)
{
    MakeLog({
        {"VK3AAA", " 40 m ", "CW ", "20260815", "10:01:00"},
        {"VK3BBB", " 40 m ", "SSB", "20260815", "10:05:00"},
    });
    EXPECT_EQ(ExpectRefreshCountsWholeLog(folder(), "made").contacts, 2);

    // The Status byte of record 1 becomes "I"; the time stamp is set later than
    // any write of this test, as a write a moment later would leave it.
    const std::string path = logPath();
    const std::string bytes = testutil::readFile(path);
    const int headerLen = (unsigned char)bytes[8] | (unsigned char)bytes[9] << 8;
    const long statusAt = headerLen + long(offsetof(LogRecord, Status));
    ASSERT_EQ(bytes[size_t(statusAt)], ' ');
    FILE* f = std::fopen(path.c_str(), "r+b");
    ASSERT_NE(f, nullptr);
    ASSERT_EQ(std::fseek(f, statusAt, SEEK_SET), 0);
    ASSERT_EQ(std::fputc('I', f), 'I');
    ASSERT_EQ(std::fclose(f), 0);
    struct stat st;
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    struct timespec times[2] = {st.st_atim, st.st_mtim};
    times[1].tv_sec += 10;
    ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);

    EXPECT_EQ(ExpectRefreshCountsWholeLog(folder(), "written outside").contacts, 1);
}
