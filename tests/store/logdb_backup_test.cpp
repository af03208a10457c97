// The backup mirror: save, edit, delete, rebuild of a missing or older mirror,
// and the pack.
#include "logdb_testkit.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>

#include "store/msgroad.h"
#include "support/iofaults.h"

#include <signal.h>
#include <sys/resource.h>

#include <filesystem>
#include <set>

using namespace logdbtest;

namespace {

class LogDbBackup : public LogDbTest {
protected:
    // Opens the log and appends one contact, as a save routine does.
    void SaveContact(const char* call, long seq)
    {
        OpenLogDB(folder(), "TeskFrame::SaveRDContact");
        ASSERT_NE(LogTable, nullptr);
        ASSERT_TRUE(AddContact(call, "20260101", "03:00:00 ", seq));
    }
    std::string LastLogImage()
    {
        const DbfImage log = ReadDbf(logPath());
        return log.records.empty() ? std::string() : log.records.back();
    }
};

// Limits the size of files this process may write, so that a write past it fails
// as on a full disk.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &saved_);
        previous_ = signal(SIGXFSZ, SIG_IGN);
        rlimit lim = saved_;
        lim.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &lim);
    }
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &saved_);
        signal(SIGXFSZ, previous_);
    }

private:
    rlimit saved_{};
    sighandler_t previous_;
};

}  // namespace

TEST_F(LogDbBackup, SaveAddsOneIdenticalMirrorRecord)
{
    MakeLog(3, {}, true);
    SaveContact("VK9NEW", 2001);
    ASSERT_TRUE(BackupLogRecord(folder(), -1));
    EXPECT_EQ(LogTable, nullptr);
    const DbfImage mirror = ReadDbf(mirrorPath());
    ASSERT_EQ(mirror.records.size(), 4u);
    EXPECT_EQ(mirror.records.back(), LastLogImage());
    EXPECT_EQ(SeqOf(mirror.records.back()), 2001);
    EXPECT_TRUE(messages.shown.empty());
}

// A new log folder holds its files under exactly the names the users' scripts
// look for, also after the first save builds the mirror, a later save, and a pack.
TEST_F(LogDbBackup, NewFolderFilesHaveTheirDocumentedNames)
{
    const auto names = [this] {
        std::set<std::string> out;
        for (const auto& e : std::filesystem::directory_iterator(folder()))
            out.insert(e.path().filename().string());
        return out;
    };
    OpenLogDB(folder(), "TeskFrame::OnInit");
    ASSERT_NE(LogTable, nullptr);
    EXPECT_EQ(names(), (std::set<std::string>{"Dazizi.DBF", "Dazizi.MDX"}));

    ASSERT_TRUE(AddContact("VK1ABC", "20260101", "01:00:00 ", 1001));
    ASSERT_TRUE(BackupLogRecord(folder(), -1));   // no mirror yet: built from the log
    EXPECT_EQ(names(), (std::set<std::string>{"Dazizi.DBF", "Dazizi.MDX", "TeskBck.DBF"}));

    SaveContact("VK2ABC", 1002);
    ASSERT_TRUE(BackupLogRecord(folder(), -1));
    EXPECT_EQ(names(), (std::set<std::string>{"Dazizi.DBF", "Dazizi.MDX", "TeskBck.DBF"}));
    EXPECT_EQ(ReadDbf(dir.file("TeskBck.DBF")).records.size(), 2u);

    ASSERT_TRUE(PackLogDB(folder()));
    EXPECT_EQ(names(), (std::set<std::string>{"Dazizi.DBF", "Dazizi.MDX", "TeskBck.DBF"}));
    EXPECT_EQ(ReadDbf(dir.file("Dazizi.DBF")).records.size(), 2u);
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(LogDbBackup, EditRewritesTheMirrorRecordInPlaceAndUnknownSeqAppends)
{
    MakeLog(3, {}, true);
    OpenLogDB(folder(), "EditDialog::OnSave");
    ASSERT_EQ(d4go(LogTable, 2), r4success);
    FldName.assign("Edited name");
    const long seq = FldSeq.getLong();
    ASSERT_TRUE(BackupLogRecord(folder(), seq));
    EXPECT_EQ(LogTable, nullptr);
    DbfImage mirror = ReadDbf(mirrorPath());
    ASSERT_EQ(mirror.records.size(), 3u);
    DbfImage log = ReadDbf(logPath());
    ASSERT_EQ(log.records.size(), 3u);
    EXPECT_EQ(mirror.records[1], log.records[1]);
    EXPECT_NE(mirror.records[1].find("Edited name"), std::string::npos);

    OpenLogDB(folder(), "EditDialog::OnSave");
    ASSERT_EQ(d4go(LogTable, 3), r4success);
    ASSERT_TRUE(BackupLogRecord(folder(), 999999));
    mirror = ReadDbf(mirrorPath());
    ASSERT_EQ(mirror.records.size(), 4u);
    log = ReadDbf(logPath());
    ASSERT_EQ(log.records.size(), 3u);
    EXPECT_EQ(mirror.records[3], log.records[2]);
}

// Without a mirror, or with one of another revision, the next backup or
// delete makes a current mirror of every live log record.
TEST_F(LogDbBackup, MissingOrOlderMirrorIsRebuiltFromTheLog)
{
    static const FIELD4INFO revJ[] = {{"J", 'C', 1, 0, 0}, {"zDate", 'D', 8, 0, 0}, {"Seq", 'N', 10, 0, 0},
                                      {nullptr, 0, 0, 0, 0}};
    for (int variant = 0; variant < 4; ++variant) {
        SCOPED_TRACE(variant);
        const bool older = variant >= 2;
        const bool viaDelete = variant % 2 == 1;
        LogDbFolder.clear();
        testutil::TempDir d;
        OpenLogDB(d.path(), "a");
        ASSERT_NE(LogTable, nullptr);
        for (int i = 0; i < 4; ++i)
            ASSERT_TRUE(AddContact("VK2AAA", "20260101", "04:00:00 ", 300 + i));
        ASSERT_EQ(d4go(LogTable, 2), r4success);
        if (older) {
            CloseLogDB();
            ASSERT_TRUE(MakeTable(d.path() + "/TeskBck", revJ, {{{"Seq", "300"}}}));
            OpenLogDB(d.path(), "a");
            ASSERT_EQ(d4go(LogTable, 2), r4success);
        }
        if (viaDelete) {
            d4delete(LogTable);
            ASSERT_TRUE(DeleteBackupRecord(d.path(), 301));
        } else {
            ASSERT_TRUE(BackupLogRecord(d.path(), 12345));
        }
        EXPECT_EQ(LogTable, nullptr);
        const DbfImage log = ReadDbf(d.path() + "/Dazizi.DBF");
        const DbfImage mirror = ReadDbf(file4::findIgnoreCase(d.path() + "/TeskBck.DBF"));
        ASSERT_TRUE(mirror.ok);
        EXPECT_EQ(mirror.fieldNames.front(), "K");
        EXPECT_EQ(mirror.recLen, 190);
        EXPECT_EQ(mirror.records, LiveRecords(log));
        EXPECT_EQ(mirror.records.size(), viaDelete ? 3u : 4u);
    }
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(LogDbBackup, DeleteMarksTheMirrorRecordAndUnknownSeqChangesNothing)
{
    MakeLog(4, {}, true);
    OpenLogDB(folder(), "EditDialog::OnDelete");
    ASSERT_EQ(d4go(LogTable, 3), r4success);
    d4delete(LogTable);
    const long seq = FldSeq.getLong();
    ASSERT_TRUE(DeleteBackupRecord(folder(), seq));
    EXPECT_EQ(LogTable, nullptr);
    DbfImage mirror = ReadDbf(mirrorPath());
    ASSERT_EQ(mirror.records.size(), 4u);
    EXPECT_EQ(mirror.records[2][0], '*');
    EXPECT_EQ(LiveRecords(mirror).size(), 3u);

    const std::string before = testutil::readFile(mirrorPath());
    ASSERT_TRUE(DeleteBackupRecord(folder(), 424242));
    EXPECT_EQ(testutil::readFile(mirrorPath()), before);
    // A second delete of the same Seq finds no live record for it either.
    ASSERT_TRUE(DeleteBackupRecord(folder(), seq));
    EXPECT_EQ(testutil::readFile(mirrorPath()), before);
}

// Two contacts saved in one second share a Seq in files written before Seq was
// kept unique; an edit finds the later one.
TEST_F(LogDbBackup, SharedSeqFindsTheLaterRecord)
{
    OpenLogDB(folder(), "a");
    ASSERT_TRUE(AddContact("VK3AAA", "20260101", "05:00:00 ", 777));
    ASSERT_TRUE(AddContact("VK3BBB", "20260101", "05:00:00 ", 777));
    ASSERT_TRUE(CopyLogToBackup(folder()));
    OpenLogDB(folder(), "a");
    ASSERT_EQ(d4go(LogTable, 2), r4success);
    FldName.assign("Second");
    ASSERT_TRUE(BackupLogRecord(folder(), 777));
    const DbfImage mirror = ReadDbf(mirrorPath());
    ASSERT_EQ(mirror.records.size(), 2u);
    EXPECT_EQ(mirror.records[0].find("Second"), std::string::npos);
    EXPECT_NE(mirror.records[1].find("Second"), std::string::npos);
}

// A log or mirror that cannot grow (the disk is full) is reported, and the save
// is not taken as done; the mirror keeps its earlier records.
TEST_F(LogDbBackup, FailedWriteOfLogOrMirrorIsReported)
{
    for (const bool logFails : {true, false}) {
        SCOPED_TRACE(logFails ? "log" : "mirror");
        ResetStore();
        testutil::TempDir d;
        OpenLogDB(d.path(), "a");
        for (int i = 0; i < 3; ++i)
            ASSERT_TRUE(AddContact("VK6AAA", "20260101", "09:00:00 ", 1001 + i));
        ASSERT_TRUE(CopyLogToBackup(d.path()));
        const std::string mirrorFile = file4::findIgnoreCase(d.path() + "/TeskBck.DBF");
        const size_t sizeBefore = testutil::readFile(mirrorFile).size();
        OpenLogDB(d.path(), "TeskFrame::SaveRDContact");
        ASSERT_TRUE(AddContact("VK9FUL", "20260101", "09:10:00 ", 4001));
        if (!logFails) {
            ASSERT_EQ(d4flush(LogTable), r4success);
        }
        messages.shown.clear();
        bool ok;
        {
            FileSizeLimit limit(sizeBefore);
            ok = BackupLogRecord(d.path(), -1);
        }
        EXPECT_FALSE(ok);
        EXPECT_EQ(LogTable, nullptr);
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_TRUE(messages.shown[0].text.Contains(logFails ? "contest log" : "TeskBck.DBF"))
            << messages.shown[0].text;
        const DbfImage mirror = ReadDbf(mirrorFile);
        ASSERT_GE(mirror.records.size(), 3u);
        for (size_t i = 0; i < 3; ++i)
            EXPECT_EQ(SeqOf(mirror.records[i]), long(1001 + i));
    }
}

// Fault guarded against: a backup log that could not be opened for writing
// during a save (made unchangeable while the program ran) was taken for one
// of an older revision: the table library said so in its own box, and the
// store tried to remove it to make a new one ("the backup log of an older
// revision cannot be removed"). Now the save says, once and in the store's
// words, that the backup log cannot be opened and why, with that in short
// for the entry's error line; the backup log is left as it is.
TEST_F(LogDbBackup, ABackupLogThatCannotBeOpenedIsToldSoAndLeftAsItIs)
{
    MakeLog(3, {}, true);
    const std::string mirrorFile = mirrorPath();
    const std::string before = testutil::readFile(mirrorFile);
    SaveContact("VK9NEW", 2001);
    // Made unchangeable under the program (which changes its inode's time):
    // it cannot be opened for writing any more.
    ASSERT_EQ(::chmod(mirrorFile.c_str(), 0444), 0);
    messages.shown.clear();
    bool ok;
    wxString line;
    {
        testutil::FailIo unchangeable(dbase::IoOp::OpenWrite, EPERM);
        EntryStepNote step;
        ok = BackupLogRecord(folder(), -1);
        line = step.line();
    }
    EXPECT_FALSE(ok);
    EXPECT_EQ(LogTable, nullptr);
    ASSERT_EQ(messages.shown.size(), 1u) << messages.shown.back().caption << ": " << messages.shown.back().text;
    const wxString text = messages.shown[0].text;
    EXPECT_EQ(messages.shown[0].caption, "Tesk Error!!");
    EXPECT_TRUE(text.Contains("The contact is saved in the contest log")) << text;
    EXPECT_TRUE(text.Contains("TeskBck.DBF\ncannot be opened (" + wxString(std::strerror(EPERM)) + ")")) << text;
    EXPECT_FALSE(text.Contains("revision")) << text;
    EXPECT_EQ(line, "ERR: QSO saved; TeskBck.DBF cannot be opened: " + wxString(std::strerror(EPERM)));
    EXPECT_EQ(testutil::readFile(mirrorFile), before) << "the backup log was changed";
    EXPECT_EQ(LiveSeqs(logPath()).size(), 4u);
}

TEST_F(LogDbBackup, PackKeepsLiveRecordsInOrderAndLeavesTheMirror)
{
    MakeLog(6, {1, 4}, true);
    const DbfImage before = ReadDbf(logPath());
    const std::string mirrorBefore = testutil::readFile(mirrorPath());
    // A file of another kind under the work file's name is not the pack's:
    // it is moved out of the way, never removed.
    testutil::writeFile(dir.file("ToPack.dbf"), "not a table of this log");
    ASSERT_TRUE(PackLogDB(folder()));
    EXPECT_EQ(LogTable, nullptr);
    const DbfImage after = ReadDbf(logPath());
    EXPECT_EQ(after.records, LiveRecords(before));
    EXPECT_EQ(after.mdxFlag, before.mdxFlag);
    EXPECT_EQ(testutil::readFile(mirrorPath()), mirrorBefore);
    EXPECT_FALSE(file4::exists(dir.file("ToPack.dbf")));
    const std::vector<std::string> kept = KeptFiles(folder());
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(testutil::readFile(kept[0]), "not a table of this log");
    EXPECT_NE(kept[0].find("/ToPack-kept-"), std::string::npos);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_TRUE(messages.shown[0].text.Contains(kept[0])) << messages.shown[0].text;

    testutil::TempDir empty;
    EXPECT_TRUE(PackLogDB(empty.path()));
    EXPECT_TRUE(std::filesystem::is_empty(empty.path()));
}

// A pack or an open that finds the log gone and its work file present (the
// process died in the middle of a pack) puts the work file back as the log.
TEST_F(LogDbBackup, LogLeftInWorkFileIsPutBack)
{
    for (const char* how : {"pack", "open"}) {
        SCOPED_TRACE(how);
        testutil::TempDir d;
        LogDbFolder.clear();
        OpenLogDB(d.path(), "a");
        for (int i = 0; i < 3; ++i)
            ASSERT_TRUE(AddContact("VK4AAA", "20260101", "06:00:00 ", 50 + i));
        d4delete(LogTable);
        CloseLogDB();
        const DbfImage before = ReadDbf(d.path() + "/Dazizi.DBF");
        ASSERT_EQ(::rename((d.path() + "/Dazizi.DBF").c_str(), (d.path() + "/ToPack.dbf").c_str()), 0);
        if (std::string(how) == "pack") {
            ASSERT_TRUE(PackLogDB(d.path()));
        } else {
            OpenLogDB(d.path(), "a");
            ASSERT_NE(LogTable, nullptr);
            EXPECT_EQ(d4recCount(LogTable), 2);
            CloseLogDB();
        }
        EXPECT_EQ(ReadDbf(d.path() + "/Dazizi.DBF").records, LiveRecords(before));
        EXPECT_FALSE(file4::exists(d.path() + "/ToPack.dbf"));
    }
}

// A process that died while a pack was filling the new log leaves a partial log
// beside the work file: the next open puts the work file back and packs again.
// A complete new log beside a leftover keeps its place.
TEST_F(LogDbBackup, PartialLogBesideWorkFileIsReplacedByIt)
{
    // The log before the pack: 5 records, the second deleted.
    testutil::TempDir before;
    OpenLogDB(before.path(), "a");
    for (int i = 0; i < 5; ++i)
        ASSERT_TRUE(AddContact("VK5AAA", "20260101", "06:00:00 ", 60 + i));
    ASSERT_EQ(d4go(LogTable, 2), r4success);
    d4delete(LogTable);
    CloseLogDB();
    const std::string full = testutil::readFile(before.path() + "/Dazizi.DBF");

    for (const bool partial : {true, false}) {
        SCOPED_TRACE(partial ? "partial" : "complete");
        // The new log as the pack left it: the first live records only, or all.
        testutil::TempDir packed;
        LogDbFolder.clear();
        OpenLogDB(packed.path(), "a");
        for (long seq : {60, 62, 63, 64})
            if (!partial || seq < 63) {
                ASSERT_TRUE(AddContact("VK5AAA", "20260101", "06:00:00 ", seq));
            }
        CloseLogDB();

        testutil::TempDir d;
        testutil::writeFile(d.path() + "/ToPack.dbf", full);
        for (const char* f : {"/Dazizi.DBF", "/Dazizi.MDX"})
            testutil::writeFile(d.path() + f, testutil::readFile(packed.path() + f));

        LogDbFolder.clear();
        OpenLogDB(d.path(), "a");
        ASSERT_NE(LogTable, nullptr);
        EXPECT_EQ(d4recCount(LogTable), 4);
        CloseLogDB();
        EXPECT_EQ(LiveRecords(ReadDbf(d.path() + "/Dazizi.DBF")),
                  LiveRecords(ReadDbf(before.path() + "/Dazizi.DBF")));
        EXPECT_FALSE(file4::exists(d.path() + "/ToPack.dbf"));
        // The next pack removes a leftover beside a complete log.
        ASSERT_TRUE(PackLogDB(d.path()));
        EXPECT_FALSE(file4::exists(d.path() + "/ToPack.dbf"));
        EXPECT_EQ(ReadDbf(d.path() + "/Dazizi.DBF").records.size(), 4u);
    }
}

// A pack that cannot write the new log (the disk is full) puts the old log
// and its index back unchanged and says so.
TEST_F(LogDbBackup, FailedPackPutsTheLogBack)
{
    MakeLog(40, {3}, true);
    CloseAllTables();
    const std::string before = testutil::readFile(logPath());
    const std::string index = testutil::readFile(mdxPath());
    bool ok;
    {
        FileSizeLimit limit(2000);
        ok = PackLogDB(folder());
    }
    EXPECT_FALSE(ok);
    EXPECT_EQ(LogTable, nullptr);
    EXPECT_EQ(testutil::readFile(logPath()), before);
    EXPECT_EQ(testutil::readFile(mdxPath()), index);
    EXPECT_FALSE(file4::exists(dir.file("ToPack.dbf")));
    EXPECT_FALSE(file4::exists(dir.file("ToPack.mdx")));
    ASSERT_FALSE(messages.shown.empty());
    EXPECT_TRUE(messages.shown.back().text.Contains("cannot be packed"));
    EXPECT_TRUE(messages.shown.back().text.Contains("left as it was"));
}

// A current-revision log of another record width is packed field by field on
// its first open: every field carried by name, the old mirror kept as
// "TeskBck.DBK" and a new one built from the packed log.
TEST_F(LogDbBackup, LogOfAnotherWidthIsPackedFieldByField)
{
    static const FIELD4INFO narrow[] = {
        {"K", 'C', 1, 0, 0},        {"zDate", 'D', 8, 0, 0},   {"zTime", 'C', 9, 0, 0},
        {"callSign", 'C', 10, 0, 0}, {"Country", 'C', 20, 0, 0}, {"Points", 'N', 4, 0, 0},
        {"Name", 'C', 12, 0, 0},    {"Seq", 'N', 10, 0, 0},    {nullptr, 0, 0, 0, 0},
    };
    ASSERT_TRUE(MakeTable(folder() + "/Dazizi", narrow,
                          {{{"zDate", "20250505"}, {"zTime", "10:11:12 "}, {"callSign", "VK5XYZ"},
                            {"Country", "Australia"}, {"Points", "12"}, {"Name", "Ann"}, {"Seq", "9001"}},
                           {{"callSign", "GONE"}, {"Seq", "9002"}},
                           {{"zDate", "20250506"}, {"callSign", "ZL1AAA"}, {"Seq", "9003"}}},
                          {1}));
    testutil::writeFile(dir.file("TeskBck.DBF"), "old mirror");

    OpenLogDB(folder(), "a");
    ASSERT_NE(LogTable, nullptr);
    EXPECT_EQ(d4recWidth(LogTable), 190);
    ASSERT_EQ(d4recCount(LogTable), 2);
    EXPECT_STREQ(FldZDate.str(), "20250505");
    EXPECT_STREQ(FldZTime.str(), "10:11:12 ");
    EXPECT_STREQ(FldCallSign.str(), "VK5XYZ      ");
    EXPECT_EQ(FldPoints.getLong(), 12);
    EXPECT_EQ(FldSeq.getLong(), 9001);
    EXPECT_STREQ(FldMode.str(), "   ");
    CloseLogDB();

    EXPECT_EQ(testutil::readFile(dir.file("TeskBck.DBK")), "old mirror");
    const DbfImage mirror = ReadDbf(mirrorPath());
    ASSERT_TRUE(mirror.ok);
    EXPECT_EQ(mirror.records, ReadDbf(logPath()).records);
    EXPECT_FALSE(file4::exists(dir.file("ToPack.dbf")));
    EXPECT_TRUE(messages.shown.empty());
}

// Fault guarded against: when the converted log's new index could not take
// every record (a disk too full for the index to grow) the conversion was
// taken for a failure and the old log put back, though every record of the
// new layout was written. Now the conversion keeps the records it wrote and
// their new mirror, as a save does; the index is rebuilt from the log, and
// while that cannot be done the log stays closed, with one message.
TEST_F(LogDbBackup, LogOfAnotherWidthIsConvertedWhenItsIndexCannotFollow)
{
    static const FIELD4INFO narrow[] = {
        {"K", 'C', 1, 0, 0},         {"zDate", 'D', 8, 0, 0}, {"zTime", 'C', 9, 0, 0},
        {"callSign", 'C', 10, 0, 0}, {"Seq", 'N', 10, 0, 0}, {nullptr, 0, 0, 0, 0},
    };
    std::vector<std::vector<FieldValue>> rows;
    std::vector<long> seqs;
    for (int i = 0; i < 120; ++i) {
        rows.push_back({{"zDate", "20250505"},
                        {"zTime", "10:" + std::to_string(10 + i % 50) + ":" + std::to_string(10 + i / 50) + " "},
                        {"callSign", "VK" + std::to_string(i % 9 + 1) + "C" + std::to_string(i)},
                        {"Seq", std::to_string(9001 + i)}});
        seqs.push_back(9001 + i);
    }
    ASSERT_TRUE(MakeTable(folder() + "/Dazizi", narrow, rows, {}));
    testutil::writeFile(dir.file("TeskBck.DBF"), "old mirror");
    // Room for the log and its mirror of the new layout, none for its index
    // to grow past a new empty one.
    rlim_t emptyIndex = 0;
    {
        testutil::TempDir probe;
        OpenLogDB(probe.path(), "a");
        ASSERT_NE(LogTable, nullptr);
        CloseAllTables();
        LogDbFolder.clear();
        emptyIndex = rlim_t(file4::size(probe.file("Dazizi.MDX")));
    }
    ASSERT_GT(emptyIndex, rlim_t(769 + 120 * 190 + 1));
    {
        FileSizeLimit limit(emptyIndex);
        OpenLogDB(folder(), "a");
    }
    EXPECT_EQ(LogTable, nullptr);
    const DbfImage log = ReadDbf(logPath());
    ASSERT_EQ(log.recLen, 190) << (messages.shown.empty() ? wxString() : messages.shown[0].text);
    EXPECT_EQ(LiveSeqs(logPath()), seqs);
    EXPECT_EQ(ReadDbf(mirrorPath()).records, log.records);
    EXPECT_EQ(testutil::readFile(dir.file("TeskBck.DBK")), "old mirror");
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_TRUE(messages.shown[0].text.Contains("stays closed until its index is rebuilt")) << messages.shown[0].text;

    // With room again, the next use of the log builds its index.
    messages.shown.clear();
    ExpectInStep(Reopen(folder()), seqs, {});
    EXPECT_TRUE(messages.shown.empty());
}
