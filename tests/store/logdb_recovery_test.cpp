// Recovery after a process died in the middle of a pack: a complete new log
// beside the pack's work file. The work file must never later replace that log
// (and the changes made to it since), and the new log's index, which the dying
// pack may not have finished writing, is rebuilt.
#include "logdb_testkit.h"

using namespace logdbtest;

namespace {

class LogDbRecovery : public LogDbTest {
protected:
    // The folder as a pack leaves it when killed after filling the new log:
    // "ToPack.dbf" holds the old log (5 records, the second deleted), the new
    // log holds its 4 live records. With emptyIndex the new log's index is
    // still the empty one the pack created (its close never ran).
    void MakeInterruptedPack(bool emptyIndex)
    {
        testutil::TempDir before;
        LogDbFolder.clear();
        OpenLogDB(before.path(), "a");
        ASSERT_NE(LogTable, nullptr);
        for (int i = 0; i < 5; ++i)
            ASSERT_TRUE(AddContact(("VK" + std::to_string(i) + "PAK").c_str(), "20260101", "06:00:00 ", 60 + i));
        ASSERT_EQ(d4go(LogTable, 2), r4success);
        d4delete(LogTable);
        ASSERT_TRUE(CloseLogDB());
        testutil::writeFile(dir.file("ToPack.dbf"), testutil::readFile(before.path() + "/Dazizi.DBF"));

        testutil::TempDir packed;
        LogDbFolder.clear();
        OpenLogDB(packed.path(), "a");
        ASSERT_NE(LogTable, nullptr);
        ASSERT_TRUE(CloseLogDB());
        const std::string emptyMdx = testutil::readFile(packed.path() + "/Dazizi.MDX");
        LogDbFolder.clear();
        OpenLogDB(packed.path(), "a");
        for (int i : {0, 2, 3, 4})
            ASSERT_TRUE(AddContact(("VK" + std::to_string(i) + "PAK").c_str(), "20260101", "06:00:00 ", 60 + i));
        ASSERT_TRUE(CloseLogDB());
        testutil::writeFile(logPath(), testutil::readFile(packed.path() + "/Dazizi.DBF"));
        testutil::writeFile(mdxPath(), emptyIndex ? emptyMdx : testutil::readFile(packed.path() + "/Dazizi.MDX"));
        LogDbFolder.clear();
    }
};

}  // namespace

// Fault guarded against: the leftover was kept beside the complete log, and a
// later run that found the log with fewer live records than the leftover (the
// operator had deleted a contact meanwhile) moved the leftover back over it,
// undoing the deletion and every edit made since the pack.
TEST_F(LogDbRecovery, LeftoverWorkFileNeverReplacesTheLogChangedSince)
{
    MakeInterruptedPack(false);
    OpenLogDB(folder(), "a");
    ASSERT_NE(LogTable, nullptr);
    ASSERT_EQ(d4recCount(LogTable), 4);
    EXPECT_FALSE(file4::exists(dir.file("ToPack.dbf")));
    // The operator deletes one contact and edits another.
    ASSERT_EQ(d4go(LogTable, 1), r4success);
    d4delete(LogTable);
    ASSERT_EQ(d4go(LogTable, 2), r4success);
    FldName.assign("Edited");
    ASSERT_TRUE(CloseLogDB());
    ASSERT_TRUE(DeleteBackupRecord(folder(), 60));

    LogDbFolder.clear();   // the next run of the program
    OpenLogDB(folder(), "a");
    ASSERT_NE(LogTable, nullptr);
    CloseLogDB();
    const DbfImage log = ReadDbf(logPath());
    ASSERT_EQ(log.records.size(), 4u);
    EXPECT_EQ(log.records[0][0], '*');
    EXPECT_EQ(log.records[1].substr(150, 6), "Edited");
}

// Fault guarded against: a new log whose index had not been written when the
// pack died was used with that index (a small log's index file is larger than
// the log, so the size test did not catch it); only its last record was added
// on open, and seeks missed the others.
TEST_F(LogDbRecovery, CompleteLogBesideWorkFileGetsAFreshIndex)
{
    MakeInterruptedPack(true);
    OpenLogDB(folder(), "a");
    ASSERT_NE(LogTable, nullptr);
    EXPECT_EQ(d4recCount(LogTable), 4);
    EXPECT_EQ(d4check(LogTable), r4success);
    d4tagSelect(LogTable, TagCSignT.handle());
    EXPECT_EQ(d4seek(LogTable, "VK0PAK"), r4success);
    EXPECT_EQ(FldSeq.getLong(), 60);
    EXPECT_FALSE(file4::exists(dir.file("ToPack.dbf")));
}
